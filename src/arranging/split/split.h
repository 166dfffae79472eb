#pragma once

#include "arranging/arrangement.h"
#include "data/records.h"

#include <vector>

/// The stages for split classes: classes taught some subjects in two halves, group A "(ก)" and group B "(ข)",
/// that share the class's row of the timetable. An assignment names a half by a class entry made of the class
/// key and the letter "ก" or "ข" ("1/01ก"); an entry that is itself a class of the school is a whole class.
///
/// The halves are counted in two work tables, `aa` (group A) and `bb` (group B), never in the assignments.
/// The stages place them into the week in the split cell format (cell.h): a pair cell holds both halves,
/// group A first, and a half may stand alone. Each half's teacher cell names the bare class key, and so does
/// its room cell, except where a half is added beside the other half alone (spreadSplitGroup), whose room cell
/// carries the half's prefix after the key. A half booked "ไม่จอง" has no room cell; a half never takes the
/// class's home room.
///
/// Two halves that share a teacher or a room are never paired: nobody can be in two places. A stage passes
/// over such a partner, and over one whose teacher or room the week lacks, for the next row that its query
/// takes; without one the half goes alone. A leading row whose class, teacher or room the week lacks is passed
/// over and keeps its count. Counts fall by the periods written and never below 0.
namespace arranging::split {

/// The work tables `aa` and `bb`, each in its row order.
struct SplitWorkTables {
    std::vector<data::Leftover> groupA; // aa
    std::vector<data::Leftover> groupB; // bb

    std::vector<data::Leftover>& rows(Group group) { return group == Group::A ? groupA : groupB; }
    const std::vector<data::Leftover>& rows(Group group) const { return group == Group::A ? groupA : groupB; }
    /// Some half has periods still to place.
    bool periodsLeft() const;
};

/// Whether the assignment is taught in halves: one of its class entries names a half of a class ("1/01ก"), not a
/// class of the week. Its periods are counted in the halves' work tables (rebuildSplitWorkTables).
bool isTaughtInHalves(const Arrangement& week, const Assignment& assignment);

/// The tables built afresh from the week's subject assignments, in their row order: one row for each class
/// entry that ends in "ก" (into `aa`) or "ข" (into `bb`), with the class key without that letter, the
/// assignment's teacher, subject and booked room, the subject's periods a week as the count and its block
/// length. The same entry in two assignments gives two rows.
SplitWorkTables rebuildSplitWorkTables(const Arrangement& week);

/// The double periods of one group's halves (rows with block length above 1) led by that group: for each
/// row, on the days whose class row has the most free cells, two neighbouring periods in the scan counter's
/// direction, at most one double a day. When the other group of the class has a row of block length 2 with
/// two or more periods left, its double goes into the same two periods as a pair cell; otherwise the leading
/// half goes alone, but only on a day where the query found no partner.
void placeSplitDoubles(Arrangement& week, SplitWorkTables& tables, Group leading);

/// The first split stage: rebuilds the work tables, then places group A's doubles.
void placeSplitDoublesA(Arrangement& week, SplitWorkTables& tables);
/// Group B's doubles, paired with group A's that are left (the tables as placeSplitDoublesA left them).
void placeSplitDoublesB(Arrangement& week, SplitWorkTables& tables);

/// Adds one group's halves with periods left beside the other half standing alone in a class cell: at most
/// one period per row and day, Monday to Friday, at the first period of a day that holds the other half but
/// not the subject, where the half's teacher and room are free.
void spreadSplitGroup(Arrangement& week, SplitWorkTables& tables, Group group);

/// The single periods of one group's halves with periods left, led by that group: one period a day at most,
/// on the days whose class row has the most free cells, into an empty class cell in the scan counter's
/// direction, paired with a period of the other group's first row of the class with periods left. A day that
/// holds the leading subject, or the partner's when there is one, is passed over.
void placeSplitSingles(Arrangement& week, SplitWorkTables& tables, Group leading);

/// The six split stages in the order the full arrangement runs them.
void runSplitStages(Arrangement& week, SplitWorkTables& tables);

} // namespace arranging::split
