/*
 * Stores the printed timetable in the three report tables and reads it back, whole or one teacher
 * day at a time. A row is flattened into key columns followed by the cells in the order of
 * reportCellColumns, and reading walks the same nesting to rebuild it. The week's dimensions and
 * those column names must therefore change together.
 */
#include "data/timetablereport.h"

#include "data/rows.h"
#include "data/schema.h"

namespace data {

namespace {

/// The key columns of each table, before its cells.
QStringList keyColumns(ReportTable table)
{
    // The order returned here fixes the order of the leading values in writeReportTable and their
    // positions in readReportTable.
    switch (table) {
    case ReportTable::ByClass:
        return {QStringLiteral("hong")};
    case ReportTable::ByTeacher:
        return {QStringLiteral("tea"), QStringLiteral("ntea"), QStringLiteral("sara")};
    case ReportTable::ByRoom:
        return {QStringLiteral("lab")};
    }
    return {};
}

QString quoted(const QStringList& columns)
{
    QStringList names;
    for (const QString& column : columns)
        names << quotedName(column);
    return names.join(QStringLiteral(", "));
}

// Indexed by day - 1. The names must match the views that liveSchema creates.
const char* const dayQueries[] = {"แบบสอบถาม3", "tues", "wed", "thur", "fri"};

} // namespace

QString tableName(ReportTable table)
{
    switch (table) {
    case ReportTable::ByClass:
        return QStringLiteral("troom");
    case ReportTable::ByTeacher:
        return QStringLiteral("ttea");
    case ReportTable::ByRoom:
        return QStringLiteral("tlab");
    }
    return {};
}

void writeReportTable(Database& db, ReportTable table, const std::vector<TimetableReportRow>& rows)
{
    const QStringList keys = keyColumns(table);
    const QStringList columns = keys + reportCellColumns();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(tableName(table), quoted(columns), marks.join(QStringLiteral(", ")));

    // Emptying and refilling share one transaction, so a table with only some of its rows is never
    // committed.
    Transaction transaction(db);
    db.exec(QStringLiteral("delete from %1").arg(tableName(table)));
    for (const TimetableReportRow& row : rows) {
        // The values follow the column list: key first, name and learning area for teachers only,
        // then 150 cells.
        Values values{row.key};
        if (table == ReportTable::ByTeacher)
            values << row.name << row.learningArea;
        for (const ReportDay& day : row.week)
            for (const ReportLines& lines : day)
                for (const QString& line : lines)
                    values << line;
        db.exec(insert, values);
    }
    transaction.commit();
}

std::vector<TimetableReportRow> readReportTable(Database& db, ReportTable table)
{
    const QStringList keys = keyColumns(table);
    const Rows rows = db.select(
        QStringLiteral("select %1 from %2 order by rowid").arg(quoted(keys + reportCellColumns()), tableName(table)));
    std::vector<TimetableReportRow> records;
    records.reserve(rows.size());
    for (const Row& r : rows) {
        TimetableReportRow record;
        record.key = text(r[0]);
        if (table == ReportTable::ByTeacher) {
            record.name = text(r[1]);
            record.learningArea = text(r[2]);
        }
        // Cells start after the key columns, at 1 for classes and rooms and at 3 for teachers. In
        // `ttea`, Tuesday's first line is thus at 3 + 30 = 33.
        qsizetype at = keys.size();
        for (ReportDay& day : record.week)
            for (ReportLines& lines : day)
                for (QString& line : lines)
                    line = text(r[at++]);
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<TeacherDayRow> readTeacherDay(Database& db, int day)
{
    QStringList cells;
    for (int period = 1; period <= maxPeriods; ++period)
        for (int line = 1; line <= 3; ++line)
            cells << reportCellColumn(day, period, line);
    // The day must be 1 to 5, as it indexes the query names unchecked. The rows come in the order
    // set inside the view.
    const Rows rows = db.select(
        QStringLiteral("select sara, ntea, %1 from \"%2\"").arg(quoted(cells), QString::fromUtf8(dayQueries[day - 1])));
    std::vector<TeacherDayRow> records;
    records.reserve(rows.size());
    for (const Row& r : rows) {
        TeacherDayRow record{text(r[0]), text(r[1]), {}};
        // The learning area and the name take positions 0 and 1.
        qsizetype at = 2;
        for (ReportLines& lines : record.periods)
            for (QString& line : lines)
                line = text(r[at++]);
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace data
