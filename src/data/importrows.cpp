/*
 * Adds rows to a table by trying them, so that the table's own constraints decide what fits. The
 * whole row goes first; only when a check refuses it is each value outside the key probed alone,
 * and what passes is inserted in one last statement.
 */
#include "data/importrows.h"

namespace data {

namespace {

QString insertStatement(const QString& table, const QStringList& columns)
{
    // SQL allows no empty column list, so a row made of defaults alone needs this form.
    if (columns.isEmpty())
        return QStringLiteral("insert into %1 default values").arg(quotedName(table));
    QStringList names;
    for (const QString& column : columns)
        names << quotedName(column);
    QStringList marks(columns.size(), QStringLiteral("?"));
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quotedName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// A failed check has no Failure of its own; it is known only by the engine's wording, which the
// detail must therefore keep.
bool refusesValue(const DbError& error)
{
    return error.failure() == Failure::Other && error.detail().contains(QLatin1String("CHECK constraint failed"));
}

bool refusesRow(const DbError& error)
{
    return error.failure() == Failure::DuplicateKey || error.failure() == Failure::EmptyRequired;
}

/// Whether a check of the table refuses the row, tried inside a savepoint that is always rolled back.
bool checkRefuses(Database& db, const QString& table, const QStringList& columns, const Values& values)
{
    // Never committed, so the trial row is gone on every way out, also when the insert succeeds.
    Transaction probe(db);
    try {
        db.exec(insertStatement(table, columns), values);
    } catch (const DbError& error) {
        if (refusesValue(error))
            return true;
        // A duplicate or empty key says nothing against the value on trial; the last insert in
        // appendRow settles that.
        if (!refusesRow(error))
            throw;
    }
    return false;
}

/// The table's columns that refuse an empty value: its key.
QStringList requiredColumns(Database& db, const QString& table)
{
    QStringList required;
    for (const Row& column :
         db.select(QStringLiteral("select name from pragma_table_info(?) where \"notnull\""), {table}))
        required << column[0].toString();
    return required;
}

} // namespace

// `values` runs parallel to `columns`: both are read by the same index.
Appended appendRow(Database& db, const QString& table, const QStringList& columns, const Values& values)
{
    try {
        db.exec(insertStatement(table, columns), values);
        return {true, {}};
    } catch (const DbError& error) {
        if (refusesRow(error))
            return {false, {}};
        if (!refusesValue(error))
            throw;
    }

    // Each column's check concerns that column alone: a value is tried with the key and nothing else.
    const QStringList required = requiredColumns(db, table);
    QStringList keyColumns;
    Values keyValues;
    for (int i = 0; i < columns.size(); ++i) {
        if (required.contains(columns[i], Qt::CaseInsensitive)) {
            keyColumns << columns[i];
            keyValues << values[i];
        }
    }
    Appended appended;
    QStringList kept;
    Values keptValues;
    // With a key and columns a and b, where b is too long, the trials are (key, a) and (key, b); b
    // is dropped and (key, a) is inserted.
    for (int i = 0; i < columns.size(); ++i) {
        if (!required.contains(columns[i], Qt::CaseInsensitive) &&
            checkRefuses(db, table, keyColumns + QStringList{columns[i]}, keyValues + Values{values[i]})) {
            appended.dropped << columns[i];
        } else {
            kept << columns[i];
            keptValues << values[i];
        }
    }
    try {
        db.exec(insertStatement(table, kept), keptValues);
        appended.added = true;
    } catch (const DbError& error) {
        if (!refusesRow(error) && !refusesValue(error))
            throw;
        // When the key itself fails a check, every trial fails with it and all other columns land
        // in `dropped`; no row was added, so the list is emptied.
        appended.dropped.clear();
    }
    return appended;
}

bool holdsRow(Database& db, const QString& table, const QStringList& columns, const Values& values)
{
    QStringList matches;
    // `is` matches a null with a null, where `=` would match nothing.
    for (const QString& column : columns)
        matches << quotedName(column) + QStringLiteral(" is ?");
    const QString where =
        matches.isEmpty() ? QString() : QStringLiteral(" where ") + matches.join(QStringLiteral(" and "));
    return db.scalar(QStringLiteral("select 1 from %1%2 limit 1").arg(quotedName(table), where), values).isValid();
}

} // namespace data
