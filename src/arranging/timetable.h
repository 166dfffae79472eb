#pragma once

#include "arranging/arrangement.h"
#include "data/database.h"
#include "data/timetablestore.h"

#include <functional>
#include <memory>

/// Building the week from the database, starting or continuing a timetable, and saving it.
namespace arranging {

/// The empty week of the school: its classes and rooms in table order, the teachers of its assignments, and
/// its subject assignments with their counts as stored. Nothing when the school has no class. Its scan counter
/// starts at 0: the screen seeds it with the clock's second when it opens.
std::unique_ptr<Arrangement> allocateWeek(data::Database& db, int periodsPerDay, QObject* parent = nullptr);

/// A new timetable, as one command and one transaction: the lunch break may not move, the activities are laid
/// down, every assignment gets all its periods to place, and the fresh week replaces the saved timetable.
/// On a database error the week and the file are as before and the error propagates.
void startNewTimetable(Arrangement& week, data::Database& db);

/// Continues the saved timetable: its rows come back into the three timetables. False, loading nothing, when
/// `tableroom` has no row. The rows of an entity the week does not list are kept as its unlisted cells; rows
/// outside days 1-5 and periods 1-10, and those of a key the week lists in another letter case, are passed
/// over; a later row for the same cell replaces an earlier one.
bool loadSavedTimetable(Arrangement& week, data::Database& db);

/// The rows a save writes: one per occupied cell, entity by entity, day 1-5, period 1-10, then the unlisted
/// cells of that side.
data::SavedTimetable timetableRows(const Arrangement& week);

/// Replaces the saved timetable whole and stores the counts that changed, together with what `alongside` writes
/// (the work tables of the automatic stages), in one transaction. On a database error the file is as before,
/// the week still knows which counts are unsaved, and the error propagates.
void saveTimetable(Arrangement& week, data::Database& db, const std::function<void()>& alongside = {});

/// One side of the week replaces its saved table whole (the class side `tableroom`, the teacher side
/// `tableteacher`, the room side `tablelab`), in one transaction; the counts are not stored.
void saveTimetableSide(const Arrangement& week, data::Database& db, Side side);

/// Runs the stages as one command on the week: if anything throws, the week (cells, counts, scan counter and
/// lunch setting) is as before and the error propagates.
void runAsOneCommand(Arrangement& week, const std::function<void()>& stages);

/// A placing command: runs the stages on the week as one command and saves the timetable and the counts in
/// one transaction. If anything throws, the week, the file and the counts are as before and the error
/// propagates to the caller (which shows it).
void runPlacingCommand(Arrangement& week, data::Database& db, const std::function<void()>& stages);

/// A hand edit: runs as one command and stores the rows of the cells it changed and the counts it moved, in
/// one transaction; the other saved rows stay as they are. A week that the file does not hold as it stands
/// (changed by a stage that stores nothing) is stored whole instead. On failure nothing of it stays and the
/// error propagates.
void runEditCommand(Arrangement& week, data::Database& db, const std::function<void()>& edit);

} // namespace arranging
