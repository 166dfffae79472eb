/*
 * Writes a made-up school into a database and checks a timetable saved in one. fillSchool lays
 * down rooms and subjects first, then walks through the classes and adds teachers as their periods
 * call for them, all inside one transaction. timetableFaults reads the three timetable tables
 * back, turns their rows into comparable lessons and holds the class table against the other two
 * and against the counts kept with the assignments. The two functions share nothing but the
 * database: the counts fillSchool writes are the ones timetableFaults expects while no lesson is
 * saved.
 */
#pragma once

#include "data/database.h"
#include "data/markers.h"
#include "data/records.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <map>
#include <span>
#include <tuple>

namespace testing_support {

/// Fills a database with a made-up school of `classCount` classes (a multiple of 6 works best): grades 1 to 3
/// with a junior plan, 4 to 6 with a senior plan, a home room per class, special rooms, teachers of each area
/// with at most 20 periods a week, a lunch break at period 5 every day and an assembly on Monday at period 1.
/// Nothing is arranged; every assignment has all its periods still to place.
inline void fillSchool(data::Database& db, int classCount)
{
    // One subject of a weekly plan. The area decides which teachers share the subject, and room
    // names a kind of special room, not a single one; null means that no room is booked.
    struct Plan {
        const char* subject;
        const char* area;
        int periodsPerWeek, blockLength, type;
        const char* room;
    };
    // The junior periods add up to 28. A week of five days with 7 periods has 35 - 5 lunch breaks
    // - 1 assembly = 29 slots, so even that short day can hold a class's plan.
    static const Plan junior[] = {
        {"ท1", "ท", 3, 1, 3, nullptr}, {"ค1", "ค", 4, 1, 1, nullptr}, {"ว1", "ว", 3, 2, 3, "SCI"},
        {"ว2", "ว", 2, 2, 3, "COM"},   {"ส1", "ส", 3, 1, 3, nullptr}, {"ส2", "ส", 1, 1, 3, nullptr},
        {"พ1", "พ", 1, 1, 2, "GYM"},   {"ศ1", "ศ", 2, 2, 3, "ART"},   {"ง1", "ง", 2, 2, 3, nullptr},
        {"อ1", "อ", 5, 1, 3, nullptr}, {"อ2", "อ", 2, 1, 3, nullptr},
    };
    static const Plan senior[] = {
        {"ท4", "ท", 2, 1, 3, nullptr}, {"ค4", "ค", 2, 1, 1, nullptr}, {"ค5", "ค", 4, 1, 1, nullptr},
        {"ว4", "ว", 4, 2, 3, "SCI"},   {"ว5", "ว", 3, 2, 3, "SCI"},   {"ว6", "ว", 3, 2, 3, nullptr},
        {"ว7", "ว", 2, 2, 3, "COM"},   {"ส4", "ส", 2, 1, 3, nullptr}, {"พ4", "พ", 1, 1, 2, "GYM"},
        {"ศ4", "ศ", 1, 1, 3, "ART"},   {"อ4", "อ", 3, 1, 3, nullptr},
    };
    const auto exec = [&](const QString& sql, const data::Values& values) { db.exec(sql, values); };
    data::Transaction transaction(db);
    // Below 6 classes the division gives 0, and perGrade is a divisor further down, so it is kept
    // at 1 or more.
    const int perGrade = std::max(1, classCount / 6);
    const int specials = classCount / 3 + 1; // no room is wanted for more than about 24 periods a week
    for (const char* kind : {"SCI", "COM", "ART", "GYM"})
        for (int i = 1; i <= specials; ++i)
            exec(QStringLiteral("insert into lab (idLAB, namelab, Type) values (?, ?, '1')"),
                 {QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(i), QString::fromUtf8(kind)});
    // The braced list needs both pointers to have one type, which holds only because the two plans
    // are arrays of the same length, 11 entries. A subject added to one plan alone stops this line
    // from compiling.
    for (const auto* plan : {&junior, &senior})
        for (const Plan& p : *plan)
            exec(QStringLiteral("insert into subject (idsubject, name_sub, hweek, help, stype) values (?, ?, ?, ?, ?)"),
                 {QString::fromUtf8(p.subject), QString::fromUtf8(p.subject), p.periodsPerWeek, p.blockLength, p.type});

    std::map<QString, std::pair<int, int>> teachers; // area → (number of teachers, load of the last)
    std::map<QString, int> roomTurn;
    QStringList classes;
    for (int n = 0; n < classCount; ++n) {
        // With 12 classes perGrade is 2: n = 0 and 1 give 1/01 and 1/02, n = 2 gives 2/01 and n =
        // 11 gives 6/02.
        const int grade = n / perGrade + 1 > 6 ? 6 : n / perGrade + 1;
        const QString key = QStringLiteral("%1/%2").arg(grade).arg(n % perGrade + 1, 2, 10, QLatin1Char('0'));
        const QString home = QStringLiteral("H%1").arg(n + 1);
        classes << key;
        exec(QStringLiteral("insert into lab (idLAB, namelab, Type) values (?, ?, '2')"), {home, home});
        exec(QStringLiteral("insert into class values (?, 'ทั่วไป', ?, '-')"), {key, home});
        for (const Plan& p : grade <= 3 ? std::span<const Plan>(junior) : std::span<const Plan>(senior)) {
            // These are references into the map, so the changes below carry over to the next
            // class, and a teacher begun in the junior grades goes on into the senior ones.
            auto& [count, load] = teachers[QString::fromUtf8(p.area)];
            // Only the newest teacher of an area takes on work. In area อ a junior class adds 5
            // and then 2 periods: 5, 7, 12, 14, 19, and the next 2 would make 21, so อ02 begins
            // with the third class's second subject.
            if (count == 0 || load + p.periodsPerWeek > 20) {
                ++count;
                load = 0;
                const QString id =
                    QStringLiteral("%1%2").arg(QString::fromUtf8(p.area)).arg(count, 2, 10, QLatin1Char('0'));
                exec(QStringLiteral("insert into teacher (idtea, nametea) values (?, ?)"),
                     {id, QStringLiteral("ครู ") + id});
            }
            load += p.periodsPerWeek;
            const QString teacher =
                QStringLiteral("%1%2").arg(QString::fromUtf8(p.area)).arg(count, 2, 10, QLatin1Char('0'));
            QString room = data::marker::noRoom;
            if (p.room) {
                // Rooms of one kind are handed out in turn across the classes. With 12 classes
                // there are 5 of each kind, so the sixth request for SCI gets SCI1 again.
                int& turn = roomTurn[QString::fromUtf8(p.room)];
                room = QStringLiteral("%1%2").arg(QString::fromUtf8(p.room)).arg(turn++ % specials + 1);
            }
            // The periods to place equal the subject's hweek and the placed count is 0; their sum
            // is what timetableFaults checks later.
            exec(QStringLiteral(
                     "insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values (?, ?, ?, ?, ?, 0, 0)"),
                 {teacher, key, QString::fromUtf8(p.subject), room, p.periodsPerWeek});
        }
    }
    const QString all = classes.join(QLatin1Char(','));
    // The table name stands in quotes because UNION is an SQL keyword. One row covers the whole
    // school through the comma-separated class list.
    exec(QStringLiteral("insert into \"Union\" values (?, ?, ?, ?, ?)"),
         {QStringLiteral("พักเที่ยง"), all, data::marker::everyDay, QStringLiteral("5"), 1});
    exec(QStringLiteral("insert into \"Union\" values (?, ?, ?, ?, ?)"),
         {QStringLiteral("เข้าแถว"), all, QStringLiteral("วันจันทร์"), QStringLiteral("1"), 1});
    // The assembly also gets an assignment row, marked by ac = 1 and without periods, so the count
    // check passes over it. Its teacher ท01 exists because the first class's plan opens with a
    // subject of area ท.
    exec(QStringLiteral("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values ('ท01', ?, ?, ?, 0, 0, 1)"),
         {all, QStringLiteral("เข้าแถว"), data::marker::noRoom});
    exec(QStringLiteral("insert into subunion values ('ท01', 'เข้าแถว', ?)"), {data::marker::noRoom});
    transaction.commit();
}

/// What is wrong with the saved timetable: two rows for one slot, a lesson that the class, teacher and room
/// tables do not tell alike, or counts of a subject assignment that differ from the periods saved.
inline QStringList timetableFaults(data::Database& db)
{
    using Lesson =
        std::tuple<QString, QString, QString, QString, int, int>; // class, teacher, subject, room, day, period
    QStringList faults;
    const auto rows = [&](data::TimetableTable table) { return data::readTimetable(db, table); };
    std::map<Lesson, int> byClass, byTeacher, byRoom;
    QSet<QString> seen;
    // The table's name is part of the key, so one set serves the three tables. A slot is reported
    // again for each further row that falls on it.
    const auto once = [&](const QString& table, const QString& owner, const data::TimetableRow& r) {
        const QString slot = QStringLiteral("%1 %2 %3 %4").arg(table, owner).arg(r.day).arg(r.period);
        if (seen.contains(slot))
            faults << QStringLiteral("two rows for ") + slot;
        seen.insert(slot);
    };
    for (const auto& r : rows(data::TimetableTable::ByClass)) {
        once(QStringLiteral("class"), r.classKey, r);
        // A row without a teacher still takes up its slot but is no lesson to compare. The teacher
        // and room tables leave out rows without a class in the same way.
        if (r.teacher != data::marker::missing)
            ++byClass[{r.classKey, r.teacher, r.subject, r.room, r.day, r.period}];
    }
    for (const auto& r : rows(data::TimetableTable::ByTeacher)) {
        once(QStringLiteral("teacher"), r.teacher, r);
        if (r.classKey != data::marker::missing)
            ++byTeacher[{r.classKey, r.teacher, r.subject, r.room, r.day, r.period}];
    }
    for (const auto& r : rows(data::TimetableTable::ByRoom)) {
        once(QStringLiteral("room"), r.room, r);
        if (r.classKey != data::marker::missing)
            ++byRoom[{r.classKey, r.teacher, r.subject, r.room, r.day, r.period}];
    }
    // Lessons without a room have no counterpart in the room table, so they are taken out before
    // that comparison.
    std::map<Lesson, int> withRoom;
    for (const auto& [lesson, n] : byClass)
        if (std::get<3>(lesson) != data::marker::noRoom)
            withRoom[lesson] = n;
    // The maps compare the number of times a lesson occurs as well as the lesson itself, so a row
    // saved twice in one table alone is a difference too.
    if (byTeacher != byClass)
        faults << QStringLiteral("the teacher table tells other lessons than the class table");
    if (byRoom != withRoom)
        faults << QStringLiteral("the room table tells other lessons than the class table");

    // Periods saved per class, teacher and subject, whatever their room, day or period.
    QHash<QString, int> held;
    for (const auto& [lesson, n] : byClass)
        held[std::get<0>(lesson) + QLatin1Char('|') + std::get<1>(lesson) + QLatin1Char('|') + std::get<2>(lesson)] +=
            n;
    const data::Rows counts = db.select(QStringLiteral(
        "select hong, tea, sub, kab, kabin, hweek from kabforuse join subject on sub = idsubject where ac = 0"));
    for (const data::Row& r : counts) {
        // An assignment with nothing saved is not in the hash and reads as 0.
        const int n =
            held.value(r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString());
        // Both counts must follow from the saved cells: with hweek 4 and 3 periods saved, kabin
        // has to be 3 and kab 1.
        if (r[4].toInt() != n || r[3].toInt() != r[5].toInt() - n)
            faults << QStringLiteral("counts of %1 %2: kab %3, kabin %4, %5 saved")
                          .arg(r[0].toString(), r[2].toString())
                          .arg(r[3].toInt())
                          .arg(r[4].toInt())
                          .arg(n);
    }
    return faults;
}

} // namespace testing_support
