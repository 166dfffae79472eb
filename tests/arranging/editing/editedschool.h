/*
 * Gives editing tests a database that matches a week in memory, and a way to tell whether the two
 * still match after an edit. A test calls storeSchool once on a fresh file, edits the week, then
 * passes both to disagreements. That check trusts no running total: it recounts the grid, reads
 * the tables again and returns one line of text for each mismatch, so an empty list means
 * agreement. rowTexts brings the week's rows into the same text form as the saved ones.
 */
#pragma once

#include "arranging/arrangement.h"
#include "arranging/editing/lessons.h"
#include "arranging/timetable.h"
#include "data/database.h"
#include "data/records.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace testing_support {

/// Writes the school of a week into a fresh file as the arranging screen would find it: classes, rooms,
/// teachers, subjects and assignments (each under its own rowid), then saves the week as it stands.
inline void storeSchool(data::Database& db, arranging::Arrangement& week)
{
    data::Transaction transaction(db);
    for (const arranging::ClassEntity& c : week.classes())
        db.exec(QStringLiteral("insert into class (\"ชั้น\", \"ห้องเรียน\") values (?, ?)"), {c.key, c.homeRoom});
    for (const arranging::RoomEntity& r : week.rooms())
        db.exec(QStringLiteral("insert into lab (idLAB, Type) values (?, '1')"), {r.id});
    for (const arranging::TeacherEntity& t : week.teachers())
        db.exec(QStringLiteral("insert into teacher (idtea, nametea) values (?, ?)"), {t.id, t.name});
    // Several assignments may share a subject, but it gets one row, filled from the first of them:
    // with S1 at 3 periods in one class and 2 in a later one, hweek is 3.
    QSet<QString> subjects;
    for (const arranging::Assignment& a : week.assignments()) {
        if (!subjects.contains(a.subject)) {
            subjects.insert(a.subject);
            db.exec(QStringLiteral("insert into subject (idsubject, hweek, help, stype) values (?, ?, ?, ?)"),
                    {a.subject, a.periodsPerWeek, a.blockLength, a.subjectType});
        }
        // The rowid is written explicitly because disagreements looks each assignment up by it.
        // kab takes the periods still to place and kabin those placed: 3 a week with 1 placed is
        // stored as 2 and 1.
        db.exec(QStringLiteral("insert into kabforuse (rowid, tea, hong, sub, lab, kab, kabin, ac)"
                               " values (?, ?, ?, ?, ?, ?, ?, 0)"),
                {a.rowId, a.teacher, a.classKey, a.subject, a.bookedRoom, a.toPlace, a.placed});
    }
    transaction.commit();
    // The save starts after the commit, so the school and its timetable are not stored as one
    // unit.
    arranging::saveTimetable(week, db);
}

// Builds texts such as 1/01|T01|S1|R1|1|1, with the fields in the order of the select in
// disagreements; the two must change together. Sorting makes the order of rows irrelevant, while a
// row held twice still counts twice.
inline QStringList rowTexts(const std::vector<data::TimetableRow>& rows)
{
    QStringList texts;
    for (const data::TimetableRow& r : rows)
        texts
            << QStringList{r.classKey, r.teacher, r.subject, r.room, QString::number(r.day), QString::number(r.period)}
                   .join(QLatin1Char('|'));
    texts.sort();
    return texts;
}

/// Where the week, its saved tables and its counts disagree: a lesson missing from one of its sides, a saved
/// table that is not the week's, an assignment whose counts are not the periods it holds or not the stored ones.
inline QStringList disagreements(const arranging::Arrangement& week, data::Database& db)
{
    using namespace arranging;
    QStringList found;
    int classLessons = 0;
    for (int c = 0; c < week.count(Side::Class); ++c)
        for (int day = 1; day <= dayCount; ++day)
            for (int period = 1; period <= maxPeriods; ++period) {
                const Slot slot{day, period};
                const Cell& cell = week.cell(Side::Class, c, slot);
                if (cell.isFree() || cell.isEntry())
                    continue;
                ++classLessons;
                const Cell::Parts parts = cell.parts();
                const auto lesson =
                    editing::handLesson(week, week.key(Side::Class, c), parts.first, parts.second, parts.third);
                // A cell whose names give no lesson is reported just like one missing from its
                // teacher or room row.
                if (!lesson || !week.holds(*lesson, slot))
                    found << QStringLiteral("not whole: %1 %2/%3 %4")
                                 .arg(week.key(Side::Class, c))
                                 .arg(day)
                                 .arg(period)
                                 .arg(cell.text());
            }
    // The loop above starts from class cells and cannot see a teacher cell without a class cell.
    // Comparing the totals finds it: 4 teacher lessons against 3 class lessons.
    int teacherLessons = 0;
    for (int t = 0; t < week.count(Side::Teacher); ++t)
        for (int day = 1; day <= dayCount; ++day)
            for (int period = 1; period <= maxPeriods; ++period)
                if (const Cell& cell = week.cell(Side::Teacher, t, {day, period}); !cell.isFree() && !cell.isEntry())
                    ++teacherLessons;
    if (teacherLessons != classLessons)
        found << QStringLiteral("%1 teacher lessons, %2 class lessons").arg(teacherLessons).arg(classLessons);

    // The table list below holds references into rows, so rows must outlive it.
    const data::SavedTimetable rows = timetableRows(week);
    const struct {
        data::TimetableTable table;
        const std::vector<data::TimetableRow>& rows;
    } tables[] = {{data::TimetableTable::ByClass, rows.byClass},
                  {data::TimetableTable::ByTeacher, rows.byTeacher},
                  {data::TimetableTable::ByRoom, rows.byRoom}};
    for (const auto& [table, wanted] : tables) {
        QStringList saved;
        // A null column would make the joined text null, read here as an empty string. No wanted
        // row looks like that, so it shows up as a difference.
        for (const data::Row& row : db.select(QStringLiteral("select hong || '|' || teacher || '|' || Sub || '|' || lab"
                                                             " || '|' || day || '|' || kab from %1")
                                                  .arg(data::tableName(table))))
            saved << row[0].toString();
        saved.sort();
        if (saved != rowTexts(wanted))
            found << QStringLiteral("%1 is not the week's").arg(data::tableName(table));
    }

    // The periods each assignment holds: class cells of its teacher and subject, in whatever room.
    QHash<QString, int> held;
    for (int c = 0; c < week.count(Side::Class); ++c)
        for (int day = 1; day <= dayCount; ++day)
            for (int period = 1; period <= maxPeriods; ++period) {
                const Cell& cell = week.cell(Side::Class, c, {day, period});
                // Halves and split cells are left out, so only whole-class lessons count towards
                // an assignment.
                if (cell.isFree() || cell.isEntry() || cell.isHalf() || cell.isSplit())
                    continue;
                const Cell::Parts parts = cell.parts();
                // The room is not part of the key, so a lesson held in another room than the
                // booked one still counts. Class, teacher and subject together must therefore name
                // one assignment.
                ++held[week.key(Side::Class, c) + QLatin1Char('|') + parts.first + QLatin1Char('|') + parts.second];
            }
    QHash<qint64, data::Row> stored;
    for (const data::Row& row : db.select(QStringLiteral("select rowid, tea, kab, kabin from kabforuse")))
        stored.insert(row[0].toLongLong(), row);
    for (const Assignment& a : week.assignments()) {
        const int periods = held.value(a.classKey + QLatin1Char('|') + a.teacher + QLatin1Char('|') + a.subject);
        // With 3 periods a week and 2 held, placed must be 2 and toPlace 1. The last test is
        // needed for overfilled assignments: 4 held gives placed 4 and toPlace -1, which satisfies
        // the first two.
        if (a.placed != periods || a.toPlace != a.periodsPerWeek - periods || a.toPlace < 0)
            found << QStringLiteral("%1 %2: %3 to place, %4 placed, %5 held")
                         .arg(a.classKey, a.subject)
                         .arg(a.toPlace)
                         .arg(a.placed)
                         .arg(periods);
        const data::Row row = stored.value(a.rowId);
        // An assignment without a stored row yields an empty one, so the emptiness test has to
        // come before the columns are read.
        if (row.isEmpty() || row[1].toString() != a.teacher || row[2].toInt() != a.toPlace ||
            row[3].toInt() != a.placed)
            found << QStringLiteral("kabforuse %1 %2 is not stored as counted").arg(a.classKey, a.subject);
    }
    return found;
}

} // namespace testing_support
