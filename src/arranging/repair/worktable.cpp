/*
 * Counts the periods still unplaced, in rows matched to assignments by class, teacher and subject.
 * Placing lowers the matching rows; returning a lesson raises them or adds a row. A row that
 * reaches 0 stays in the table, and rowsLeft leaves it out. Row indexes handed out by rowsLeft
 * survive countPlaced, which changes counts in place, but setLeft can shift them by erasing rows.
 * Reading and writing pass the whole list of rows.
 */
#include "arranging/repair/worktable.h"

#include "data/worktables.h"

#include <algorithm>

namespace arranging::repair {

namespace {

// The work table's class keys are plain text columns: they sort by code point.
bool byCodePoint(const QString& a, const QString& b)
{
    // QString compares UTF-16 units, which puts U+1F600 (stored as D83D DE00) before U+FF21; by
    // code point it comes after.
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

} // namespace

void WorkTable::append(Row row)
{
    row.periods = std::max(row.periods, 0);
    m_rows.push_back(std::move(row));
}

std::vector<int> WorkTable::rowsLeft(Order order) const
{
    std::vector<int> left;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].periods >= 1)
            left.push_back(int(i));
    // The sort is stable, so rows of the same class keep their table order.
    if (order == Order::ByClass)
        std::stable_sort(left.begin(), left.end(), [this](int a, int b) {
            return byCodePoint(m_rows[size_t(a)].classKey, m_rows[size_t(b)].classKey);
        });
    return left;
}

bool WorkTable::hasRowAbove(int periods) const
{
    // Strictly above: with 0 this asks whether a row has periods left, and an empty table gives
    // false.
    return std::any_of(m_rows.begin(), m_rows.end(), [periods](const Row& row) { return row.periods > periods; });
}

bool WorkTable::tellsOf(const Row& row, const Assignment& assignment)
{
    // The room takes no part: rowOf may fill in another room than the assignment's booked one, and
    // the row must still match.
    return row.classKey == assignment.classKey && row.teacher == assignment.teacher &&
           row.subject == assignment.subject;
}

std::optional<int> WorkTable::assignmentOf(const Arrangement& week, const Row& row)
{
    const std::vector<Assignment>& assignments = week.assignments();
    for (size_t i = 0; i < assignments.size(); ++i)
        if (tellsOf(row, assignments[i]))
            return int(i);
    return std::nullopt;
}

void WorkTable::countPlaced(const Assignment& assignment, int periods)
{
    // Every matching row is lowered by the full number, not a share of it: rows of 3 and 1 become
    // 1 and 0 when 2 periods are placed.
    for (Row& row : m_rows)
        if (tellsOf(row, assignment))
            row.periods = std::max(row.periods - periods, 0);
}

WorkTable::Row WorkTable::rowOf(const Arrangement& week, const Assignment& assignment, int periods)
{
    const QString room = week.lessonRoom(assignment.bookedRoom, assignment.classKey);
    return {assignment.classKey, assignment.teacher, assignment.subject, room, std::max(periods, 0), 0};
}

void WorkTable::setLeft(const Arrangement& week, const Assignment& assignment, int periods)
{
    const auto ofIt = [&assignment](const Row& row) { return tellsOf(row, assignment); };
    const auto first = std::find_if(m_rows.begin(), m_rows.end(), ofIt);
    if (first == m_rows.end()) {
        m_rows.push_back(rowOf(week, assignment, periods));
        return;
    }
    *first = rowOf(week, assignment, periods);
    // The search starts after the first row, because the row just written matches too and would be
    // erased with the duplicates.
    m_rows.erase(std::remove_if(std::next(first), m_rows.end(), ofIt), m_rows.end());
}

void WorkTable::countReturned(const Arrangement& week, const Assignment& assignment, int periods)
{
    bool counted = false;
    for (Row& row : m_rows) {
        if (tellsOf(row, assignment)) {
            // A row at 0 is used again here, so a returned period brings it back into rowsLeft.
            row.periods += periods;
            counted = true;
        }
    }
    // A lesson that was all placed has no row yet: without one, its period would be counted nowhere.
    if (!counted)
        m_rows.push_back(rowOf(week, assignment, periods));
}

WorkTable WorkTable::read(data::Database& db)
{
    return WorkTable(data::readLeftovers(db, data::LeftoverTable::Unplaced));
}

void WorkTable::write(data::Database& db) const
{
    data::replaceLeftovers(db, data::LeftoverTable::Unplaced, m_rows);
}

bool operator==(const WorkTable& a, const WorkTable& b)
{
    // Row order matters, and the four-iterator form makes tables of different lengths unequal.
    return std::equal(a.m_rows.begin(), a.m_rows.end(), b.m_rows.begin(), b.m_rows.end(),
                      [](const WorkTable::Row& x, const WorkTable::Row& y) {
                          return x.classKey == y.classKey && x.teacher == y.teacher && x.subject == y.subject &&
                                 x.room == y.room && x.periods == y.periods && x.blockLength == y.blockLength;
                      });
}

} // namespace arranging::repair
