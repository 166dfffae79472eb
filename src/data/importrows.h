#pragma once

#include "data/database.h"

#include <QStringList>

namespace data {

/// What became of one row offered to a live table by the import of the previous version's file.
struct Appended {
    bool added = false;
    QStringList dropped; // columns whose value the table did not take; they keep the column's default
};

/// Adds one row to a live table field by field, as the import does. A value that its column does not accept
/// (a text too long for it, say) is left out, so that the column keeps its default, and the rest of the row
/// is added; a row that the table refuses as a whole (its key already there, or empty) is not added. Columns
/// left out of `columns` keep their defaults. Any other failure throws DbError.
Appended appendRow(Database& db, const QString& table, const QStringList& columns, const Values& values);

/// Whether the table holds a row whose columns hold these values, each compared as its column compares
/// (a null matching a null).
bool holdsRow(Database& db, const QString& table, const QStringList& columns, const Values& values);

} // namespace data
