/*
 * Turns the week's assignments into the two tables of half rows and holds the steps that the split
 * stages share: resolving a row to a lesson, finding a partner and booking halves all or nothing.
 * runSplitStages chains the stages, and its first one fills the tables that the other five count
 * down.
 */
#include "arranging/split/halves.h"

#include "data/markers.h"

#include <algorithm>

namespace arranging::split {

namespace {

/// The group of the half that a class entry names, or nothing for a whole class (also one whose key happens to
/// end in a group letter) or no entry at all.
std::optional<Group> halfGroup(const Arrangement& week, const QString& entry)
{
    // Splitting an empty class key gives one empty entry, which ends here. The lookup has to come
    // before the letter tests, or a listed class whose key ends in a group letter would be taken
    // for a half.
    if (entry.isEmpty() || week.indexOf(Side::Class, entry))
        return std::nullopt;
    if (entry.endsWith(data::marker::halfLetterA))
        return Group::A;
    if (entry.endsWith(data::marker::halfLetterB))
        return Group::B;
    return std::nullopt;
}

} // namespace

bool isTaughtInHalves(const Arrangement& week, const Assignment& assignment)
{
    const QStringList entries = assignment.classKey.split(QLatin1Char(','));
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& entry) { return halfGroup(week, entry).has_value(); });
}

bool SplitWorkTables::periodsLeft() const
{
    const auto left = [](const data::Leftover& row) { return row.periods > 0; };
    return std::any_of(groupA.begin(), groupA.end(), left) || std::any_of(groupB.begin(), groupB.end(), left);
}

SplitWorkTables rebuildSplitWorkTables(const Arrangement& week)
{
    SplitWorkTables tables;
    for (const Assignment& assignment : week.assignments()) {
        for (const QString& entry : assignment.classKey.split(QLatin1Char(','))) {
            // An entry list "1/01ก,1/01ข" with 2 periods a week gives the key "1/01" with count 2
            // in each table; a whole class in the list adds no row.
            if (const auto group = halfGroup(week, entry))
                tables.rows(*group).push_back({entry.chopped(1), assignment.teacher, assignment.subject,
                                               assignment.bookedRoom, assignment.periodsPerWeek,
                                               assignment.blockLength});
        }
    }
    return tables;
}

namespace detail {

std::optional<Lesson> halfOf(const Arrangement& week, const data::Leftover& row)
{
    return week.halfLesson(row.classKey, row.teacher, row.subject, row.room);
}

bool shareStaff(const Lesson& a, const Lesson& b)
{
    // Rooms are compared only when the first half has one, so two halves without a room do not
    // clash over it.
    return a.teacherIndex == b.teacherIndex || (a.hasRoom() && a.roomIndex == b.roomIndex);
}

std::optional<Partner> findPartner(const Arrangement& week, std::vector<data::Leftover>& rows, const Lesson& leader,
                                   const std::function<bool(const data::Leftover&)>& takes)
{
    // Rows are tried in table order and the first that fits wins. The result points into the table
    // so that the caller can lower the count there; it holds only while the table is not resized.
    for (data::Leftover& row : rows) {
        if (row.classKey != leader.classKey || !takes(row))
            continue;
        if (const auto lesson = halfOf(week, row); lesson && !shareStaff(leader, *lesson))
            return Partner{&row, *lesson};
    }
    return std::nullopt;
}

bool placeHalves(Arrangement& week, std::initializer_list<std::pair<Group, const Lesson*>> halves,
                 std::initializer_list<Slot> cells, Arrangement::HalfRoomLabel roomLabel)
{
    // Taken before the first write. For a paired double, a refusal at the fourth booking undoes
    // the three before it, so no half is left behind without its partner.
    const size_t mark = week.mark();
    for (Slot slot : cells) {
        for (const auto& [group, lesson] : halves) {
            if (!week.placeHalf(group, *lesson, slot, roomLabel)) {
                week.undoTo(mark);
                return false;
            }
        }
    }
    return true;
}

} // namespace detail

void runSplitStages(Arrangement& week, SplitWorkTables& tables)
{
    // Has to stay first, since it replaces whatever the tables held. Doubles go before singles,
    // while more neighbouring periods are still free.
    placeSplitDoublesA(week, tables);
    placeSplitDoublesB(week, tables);
    spreadSplitGroup(week, tables, Group::A);
    spreadSplitGroup(week, tables, Group::B);
    placeSplitSingles(week, tables, Group::A);
    placeSplitSingles(week, tables, Group::B);
}

} // namespace arranging::split
