/*
 * Empties one work table and refills it from the given rows in a single transaction.
 */
#include "data/worktables.h"

namespace data {

void replaceLeftovers(Database& db, LeftoverTable table, const std::vector<Leftover>& rows)
{
    Transaction transaction(db);
    const QString name = tableName(table);
    // A table name cannot be a bound parameter, so it goes into the statement text.
    db.exec(QStringLiteral("delete from %1").arg(name));
    const QString insert =
        QStringLiteral("insert into %1 (hong, tea, Sub, lab, kab, tid) values (?, ?, ?, ?, ?, ?)").arg(name);
    for (const Leftover& row : rows)
        db.exec(insert, {row.classKey, row.teacher, row.subject, row.room, row.periods, row.blockLength});
    transaction.commit();
}

} // namespace data
