#pragma once

#include "data/database.h"
#include "data/records.h"

#include <vector>

/// Making records of the rows that queries give, for the readers of this folder.
namespace data {

/// A text field as it is read: NULL reads as the empty text.
inline QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

/// The rows made into records, one each, in their order.
template <typename Record, typename Make>
std::vector<Record> recordsOf(const Rows& rows, Make make)
{
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const Row& row : rows)
        records.push_back(make(row));
    return records;
}

/// The rows of a query made into records, one each, in their order.
template <typename Record, typename Make>
std::vector<Record> readAll(Database& db, const QString& sql, Make make, const Values& values = {})
{
    return recordsOf<Record>(db.select(sql, values), make);
}

/// The columns of the records that several readers select, and the records their rows make.
extern const QString subjectColumns;    // idsubject, name_sub, unit, hweek, help, stype
extern const QString teacherColumns;    // idtea, nametea, groupp, Level, pos, maxh
extern const QString assignmentColumns; // rowid, tea, hong, sub, lab, kab, kabin, ac
Subject subjectFromRow(const Row& row);
Teacher teacherFromRow(const Row& row);
Assignment assignmentFromRow(const Row& row);

} // namespace data
