#pragma once

#include "data/database.h"

#include <QStringList>

namespace data {

/// Rows as a report reads them: each value is found by its field's name, without regard to letter case
/// (`level` reads `Level`). The rows are a copy: a report made from them keeps them as they were.
struct Records {
    QStringList fields;
    Rows rows;

    /// The position of the field in each row, or -1 when there is no such field.
    int indexOf(const QString& field) const;
    /// The row's value of the field; an invalid QVariant when there is no such field.
    QVariant value(const Row& row, const QString& field) const;
};

/// Rows of a query with the field names it selects, in that order.
Records selectRecords(Database& db, const QStringList& fields, const QString& sql, const Values& values = {});

/// The teacher list: every teacher in the table's own order.
Records teacherListRows(Database& db);
/// The subject list: every subject by code.
Records subjectListRows(Database& db);
/// The special-room list, in the table's own order.
Records labListRows(Database& db);
/// The class list, in the table's own order.
Records classListRows(Database& db);

} // namespace data
