#pragma once

#include "arranging/arrangement.h"
#include "arranging/clock.h"
#include "data/database.h"

/// The automatic stages that place the subjects taught in blocks of adjacent periods (`help` 2 or more), and
/// the command "ลงคาบคู่" that runs them. Every stage works on the week in memory; only the command saves.
namespace arranging::doubles {

/// The doubles of every block subject with two or more periods to place, teacher by teacher and class by
/// class: at most one double a day, on the days where the class and the teacher are freest, until fewer than
/// two periods remain. Each double counts 2. While the lunch break may move, a break at period 4 or 5 may
/// trade places with the free period beside it to make room (never outside the day).
/// The scan counter is re-seeded from the clock's second at every day tried.
void placeDoublePeriods(Arrangement& week, const Clock& clock);

/// The single period left over from an odd count: on a day that does not hold the lesson yet, at the first
/// free period in the scan counter's direction.
void placeDoubleLeftovers(Arrangement& week);

/// A second pass over the leftovers still unplaced, which also may move the class's break between periods 4
/// and 5 to make room, whatever the lunch setting says; it tests the day by the lesson's room cell.
void placeDoubleLeftoversWithLunchShift(Arrangement& week);

/// The leftovers still unplaced after both passes, by a one-step swap in the lesson's room: a single lesson of
/// that room moves into a free period of the room, and the leftover takes its place. A break at period 4 or 5
/// of either class may trade places with the free period next to it. Lessons without a room, halves of split
/// classes, doubles and entries never move.
void resolveStuckDoubleLeftovers(Arrangement& week);

/// The command "ลงคาบคู่": the four stages (the swap repair twice), then the timetable and the counts are
/// saved in one transaction, and from then on the lunch break may move. On a database error nothing of it
/// stays, in memory or in the file, and the error propagates.
void runDoublePeriodStage(Arrangement& week, data::Database& db, const Clock& clock);

/// The assist item that places the leftover periods only (both passes), then saves.
void assistDoubleLeftovers(Arrangement& week, data::Database& db);

} // namespace arranging::doubles
