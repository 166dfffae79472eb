#pragma once

#include "arranging/arrangement.h"
#include "data/database.h"
#include "data/records.h"

#include <optional>
#include <vector>

namespace arranging::repair {

/// `hoho`: the work table of the periods that the automatic stages left unplaced. It lives in memory beside the
/// week while the week is arranged and is stored together with the timetable (pipeline::saveArrangedWeek).
///
/// A row tells of the assignment of its class key, teacher and subject (compared exactly, as the stages compare
/// cells). Its room is the room the lesson stands in: the leftover retry writes the lesson's room, the booked
/// room or else the class's home room. Its count and the assignment's are one count: a stage that places a period
/// from a row also counts it on the assignment, and a stage that places a period of an assignment, or sends one
/// back, moves the assignment's rows with it (countPlaced, countReturned). A count never falls below 0.
/// Every period the retry leaves or a stage sends back is on a row, so that what reads the table sees it.
/// A row's block length (`tid`) is written by nobody and read by nobody; it stays 0.
class WorkTable {
public:
    using Row = data::Leftover;

    WorkTable() = default;
    explicit WorkTable(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    const std::vector<Row>& rows() const { return m_rows; }
    const Row& row(int index) const { return m_rows.at(size_t(index)); }
    int size() const { return int(m_rows.size()); }

    /// A new row at the end; a negative count is stored as 0.
    void append(Row row);
    /// Every row goes.
    void clear() { m_rows.clear(); }

    /// The order of the rows a stage reads: the table's own, or by class key (the stored text by code point,
    /// the rows of one class in table order).
    enum class Order { Table, ByClass };
    /// The rows with one period or more left.
    std::vector<int> rowsLeft(Order order) const;
    /// Whether some row counts more than `periods` periods: the full pipeline stops on rows above 1 after the
    /// doubles and on rows above 0 after their leftovers, and reports periods left by rows above 0.
    bool hasRowAbove(int periods) const;

    /// Whether the row tells of that assignment.
    static bool tellsOf(const Row& row, const Assignment& assignment);
    /// The assignment the row tells of, or nothing.
    static std::optional<int> assignmentOf(const Arrangement& week, const Row& row);

    /// The row that tells of the assignment with that many periods, its room the lesson's room (the booked
    /// room, else the class's home room), also when the week lacks the room.
    static Row rowOf(const Arrangement& week, const Assignment& assignment, int periods);

    /// What is left of the assignment: its first row, its room the lesson's room, takes that many periods and
    /// any further row of it goes, so that running a stage again never counts a period twice; an assignment
    /// without a row gets one at the end.
    void setLeft(const Arrangement& week, const Assignment& assignment, int periods);

    /// The shared count: periods of the assignment were placed (its rows fall, never below 0) or sent back to
    /// be placed again (its rows rise; an assignment without a row gets one).
    void countPlaced(const Assignment& assignment, int periods = 1);
    void countReturned(const Arrangement& week, const Assignment& assignment, int periods = 1);

    /// The table as stored.
    static WorkTable read(data::Database& db);
    /// Replaces the stored table with this one, in one transaction (nested in the caller's).
    void write(data::Database& db) const;

    friend bool operator==(const WorkTable& a, const WorkTable& b);

private:
    std::vector<Row> m_rows;
};

} // namespace arranging::repair
