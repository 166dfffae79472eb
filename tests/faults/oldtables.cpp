/*
 * Copies the tables named by the import steps into memory at construction, so later lookups are
 * answered without going to the database again.
 */
#include "oldtables.h"

#include "setup/oldimport.h"

namespace faults {

OldTablesOfLiveFile::OldTablesOfLiveFile(data::Database& db)
{
    for (const setup::oldimport::Step& step : setup::oldimport::steps()) {
        setup::OldTable table;
        for (const data::Row& column :
             db.select(QStringLiteral("select name from pragma_table_info(?) order by cid"), {step.table}))
            table.columns << column[0].toString();
        table.rows = db.select(QStringLiteral("select * from \"%1\" order by rowid").arg(step.table));
        m_tables[step.table] = std::move(table);
    }
}

std::optional<setup::OldTable> OldTablesOfLiveFile::table(const QString& name)
{
    // The keys keep the spelling used by the steps, so a name in another letter case needs this
    // scan.
    for (const auto& [stored, table] : m_tables)
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    return std::nullopt;
}

} // namespace faults
