/*
 * Tells whether a database file has changed and whether it agrees with a week held in memory. The
 * digest reduces all tables to one hash, for comparing a file before and after. The comparison
 * turns timetable rows into texts and returns a readable list of differences, which is empty when
 * both sides agree.
 */
#include "filestate.h"

#include "arranging/timetable.h"
#include "data/records.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace faults {

// Tables are taken by name and rows by rowid, so equal content gives an equal digest. Views and
// indexes are left out, but tables that SQLite itself adds, such as statistics, count as content.
QByteArray contentDigest(data::Database& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const data::Rows tables =
        db.select(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    for (const data::Row& table : tables) {
        hash.addData(table[0].toString().toUtf8() + '\n');
        for (const data::Row& row :
             db.select(QStringLiteral("select * from \"%1\" order by rowid").arg(table[0].toString()))) {
            // A NULL adds the byte 1 before the bar and an empty text only the bar, so the two
            // give different digests. Values are hashed as text, which makes the number 3 and the
            // text "3" look the same.
            for (const QVariant& value : row)
                hash.addData(value.isNull() ? QByteArray("\x01|") : value.toString().toUtf8() + '|');
            hash.addData("\n");
        }
    }
    return hash.result().toHex();
}

QByteArray contentDigest(const QString& path)
{
    // The opened database lives until the end of this statement, long enough for the digest to be
    // computed.
    return contentDigest(*data::Database::open(path, data::FileKind::Live));
}

namespace {

QStringList rowTexts(const char* table, const std::vector<data::TimetableRow>& rows)
{
    QStringList texts;
    for (const data::TimetableRow& r : rows)
        texts << QStringLiteral("%1: %2|%3|%4|%5 day %6 period %7")
                     .arg(QLatin1String(table), r.classKey, r.teacher, r.subject, r.room)
                     .arg(r.day)
                     .arg(r.period);
    // Sorting makes the order of rows irrelevant, so the lists differ only by what they hold.
    texts.sort();
    return texts;
}

// Expects both lists sorted and adds to differences, which may already hold entries from an
// earlier table.
void compare(const QStringList& inMemory, const QStringList& inFile, QStringList& differences)
{
    if (inMemory == inFile)
        return;
    for (const QString& row : inMemory)
        if (!inFile.contains(row))
            differences << QStringLiteral("only in memory: ") + row;
    for (const QString& row : inFile)
        if (!inMemory.contains(row))
            differences << QStringLiteral("only in the file: ") + row;
    // contains() does not count copies: with a, a, b against a, b the lists are unequal, yet
    // neither loop reports a row. This entry keeps the result from being empty in that case.
    if (differences.isEmpty())
        differences << QStringLiteral("a row twice on one side");
}

} // namespace

QStringList weekAgainstFile(const arranging::Arrangement& week, data::Database& db)
{
    QStringList differences;
    const data::SavedTimetable rows = arranging::timetableRows(week);
    compare(rowTexts("tableroom", rows.byClass),
            rowTexts("tableroom", data::readTimetable(db, data::TimetableTable::ByClass)), differences);
    compare(rowTexts("tableteacher", rows.byTeacher),
            rowTexts("tableteacher", data::readTimetable(db, data::TimetableTable::ByTeacher)), differences);
    compare(rowTexts("tablelab", rows.byRoom),
            rowTexts("tablelab", data::readTimetable(db, data::TimetableTable::ByRoom)), differences);
    for (const data::Assignment& stored : data::readAssignments(db)) {
        // Assignments are matched by their row id in the file; a row the week does not hold is
        // passed over.
        const std::optional<int> index = week.assignmentOfRow(stored.rowId);
        if (!index)
            continue;
        const arranging::Assignment& held = week.assignment(*index);
        if (held.toPlace != stored.toPlace || held.placed != stored.placed)
            differences << QStringLiteral("counts of %1 %2: %3/%4 in memory, %5/%6 in the file")
                               .arg(held.classKey, held.subject)
                               .arg(held.toPlace)
                               .arg(held.placed)
                               .arg(stored.toPlace)
                               .arg(stored.placed);
    }
    return differences;
}

// Copies the files directly in the folder, hidden ones included, but no subfolders. The target
// folder must exist, and QFile::copy does not overwrite, so a name already there is reported as a
// failure and the rest is still copied.
void copyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            ADD_FAILURE() << "cannot copy " << name.toStdString();
}

} // namespace faults
