/*
 * Reads the assignments and teachers a timetable is built from, and keeps the saved timetable in
 * its class, teacher and room tables. A lesson is stored once per side, so a change has to reach
 * each table that holds it. The save functions open a transaction and leave the row work to
 * helpers that open none. The removal functions run several statements without a transaction of
 * their own, so a caller that needs all or nothing must hold one.
 */
#include "data/timetablestore.h"

#include "data/assignments.h"
#include "data/markers.h"
#include "data/rows.h"

#include <QSet>

namespace data {

namespace {

// The column order is shared with valuesOf, which supplies the values by position.
QString insertStatement(TimetableTable table)
{
    return QStringLiteral("insert into %1 (hong, teacher, Sub, lab, day, kab) values (?, ?, ?, ?, ?, ?)")
        .arg(tableName(table));
}

Values valuesOf(const TimetableRow& row)
{
    return {row.classKey, row.teacher, row.subject, row.room, row.day, row.period};
}

void replaceRows(Database& db, TimetableTable table, const std::vector<TimetableRow>& rows)
{
    db.exec(QStringLiteral("delete from %1").arg(tableName(table)));
    const QString insert = insertStatement(table);
    for (const TimetableRow& row : rows)
        db.exec(insert, valuesOf(row));
}

// A count whose row no longer exists updates nothing.
void writeCounts(Database& db, const std::vector<AssignmentCounts>& counts)
{
    for (const AssignmentCounts& c : counts)
        db.exec(QStringLiteral("update kabforuse set kab = ?, kabin = ? where rowid = ?"),
                {c.toPlace, c.placed, c.rowId});
}

/// Takes one half's periods of the subject off the class's week; `mark` is the half's prefix, `otherMark` the
/// other half's.
void removeSavedHalfLessons(Database& db, const QString& classKey, const QString& mark, const QString& otherMark,
                            const QString& subject)
{
    // The pattern finds the mark anywhere in the cell, first or second in a pair. It only narrows
    // the search; the checks in the loop decide.
    const Rows classRows = db.select(QStringLiteral("select rowid, teacher, Sub, lab, day, kab from tableroom"
                                                    " where hong = ? collate nocase and teacher like ?"),
                                     {classKey, QLatin1Char('%') + mark + QLatin1Char('%')});
    for (const Row& r : classRows) {
        // A half alone reads "(ก)T", "S", "R"; a pair reads "(ก)T1,(ข)T2", "(ก)S1,(ข)S2", "(ก)R1,(ข)R2".
        const QStringList teachers = text(r[1]).split(QLatin1Char(','));
        const QStringList subjects = text(r[2]).split(QLatin1Char(','));
        const QStringList rooms = text(r[3]).split(QLatin1Char(','));
        // Cells that do not split into the same number of parts, or split into more than two, do
        // not have the form of a half lesson and stay untouched.
        if (teachers.size() != subjects.size() || teachers.size() != rooms.size() || teachers.size() > 2)
            continue;
        // For the second mark in "(ก)T1,(ข)T2" the first part does not match, so the last, index
        // 1, is tried and tested on the next line.
        const qsizetype own = teachers.front().startsWith(mark) ? 0 : teachers.size() - 1;
        // The subject is compared without its mark, so "(ข)S2" matches S2, and another subject of
        // the same half is left alone.
        if (!teachers[own].startsWith(mark) || !sameKey(marker::withoutHalfMarks(subjects[own]), subject))
            continue;
        const QString teacher = teachers[own].mid(mark.size());
        const QString room = marker::withoutHalfMarks(rooms[own]);
        const Values slot{r[4], r[5]};
        // Taking the first half out of "(ก)T1,(ข)T2" leaves "(ข)T2", S2 and R2: the teacher keeps
        // the mark while subject and room lose theirs, which is how a half alone is written.
        if (teachers.size() == 2 && teachers[1 - own].startsWith(otherMark)) {
            // The other half stays in the period, alone.
            const qsizetype other = 1 - own;
            db.exec(QStringLiteral("update tableroom set teacher = ?, Sub = ?, lab = ? where rowid = ?"),
                    {teachers[other], marker::withoutHalfMarks(subjects[other]), marker::withoutHalfMarks(rooms[other]),
                     r[0]});
        } else {
            db.exec(QStringLiteral("delete from tableroom where rowid = ?"), {r[0]});
        }
        // The half's teacher and room cells name the class bare; a room cell may carry the half's mark after it.
        db.exec(QStringLiteral("delete from tableteacher where teacher = ? collate nocase and day = ? and kab = ?"
                               " and hong = ? collate nocase and Sub = ? collate nocase"),
                {teacher, slot[0], slot[1], classKey, subject});
        // The teacher is part of the match because the class may be written bare, and then only
        // the teacher tells the two halves apart.
        db.exec(QStringLiteral("delete from tablelab where lab = ? collate nocase and day = ? and kab = ?"
                               " and (hong = ? collate nocase or hong = ? collate nocase) and Sub = ? collate nocase"
                               " and teacher = ? collate nocase"),
                {room, slot[0], slot[1], classKey, classKey + mark, subject, teacher});
    }
}

} // namespace

// The inner join leaves out an assignment whose subject is not in `subject`. NULL counts read as
// 0.
std::vector<SubjectAssignment> readSubjectAssignments(Database& db)
{
    const Rows rows = db.select(
        QStringLiteral("select k.rowid, k.tea, k.hong, k.sub, k.lab, k.kab, k.kabin, s.hweek, s.help, s.stype"
                       " from kabforuse k join subject s on k.sub = s.idsubject where k.ac = 0 order by k.rowid"));
    return recordsOf<SubjectAssignment>(rows, [](const Row& r) {
        SubjectAssignment a;
        a.row = Assignment{r[0].toLongLong(), text(r[1]),   text(r[2]),   text(r[3]),
                           text(r[4]),        r[5].toInt(), r[6].toInt(), false};
        a.periodsPerWeek = r[7].toInt();
        a.blockLength = r[8].toInt();
        a.subjectType = r[9].toInt();
        return a;
    });
}

// Teachers with assignments come first, ordered by their earliest row, then those who only
// supervise activities. `tea` collates nocase, so "t1" and "T1" form one group. A teacher missing
// from `teacher` is still listed, with an empty name.
std::vector<AssignedTeacher> readAssignedTeachers(Database& db)
{
    // With min(), SQLite takes the bare column from the row of the minimum: the first spelling of each id.
    const Rows rows =
        db.select(QStringLiteral("select k.tea, (select t.nametea from teacher t where t.idtea = k.tea order by t.rowid"
                                 " limit 1), min(k.rowid) from kabforuse k where k.tea is not null group by k.tea"
                                 " order by 3"));
    std::vector<AssignedTeacher> teachers = recordsOf<AssignedTeacher>(rows, [](const Row& r) {
        return AssignedTeacher{text(r[0]), text(r[1])};
    });
    // A supervisor keeps a week of their own for their activities, whether or not they teach an assignment.
    const Rows supervisors = db.select(QStringLiteral(
        "select s.idtea, (select t.nametea from teacher t where t.idtea = s.idtea order by t.rowid limit 1)"
        " from subunion s where s.idtea is not null and not exists (select 1 from kabforuse k where k.tea = s.idtea)"
        " order by s.rowid"));
    // A supervisor can have several `subunion` rows; the folded id keeps the first and drops later
    // ones that differ only in letter case.
    QSet<QString> listed;
    for (const Row& r : supervisors)
        if (const QString id = text(r[0]); !listed.contains(foldedKey(id))) {
            listed.insert(foldedKey(id));
            teachers.push_back({id, text(r[1])});
        }
    return teachers;
}

void saveTimetable(Database& db, const SavedTimetable& timetable, const std::vector<AssignmentCounts>& counts)
{
    // The three tables and the counts are committed together, so the counts cannot disagree with
    // the saved rows.
    Transaction transaction(db);
    replaceRows(db, TimetableTable::ByClass, timetable.byClass);
    replaceRows(db, TimetableTable::ByTeacher, timetable.byTeacher);
    replaceRows(db, TimetableTable::ByRoom, timetable.byRoom);
    writeCounts(db, counts);
    transaction.commit();
}

// Replaces one table only; the other sides and the counts in `kabforuse` stay as they are.
void saveTimetableTable(Database& db, TimetableTable table, const std::vector<TimetableRow>& rows)
{
    Transaction transaction(db);
    replaceRows(db, table, rows);
    transaction.commit();
}

void saveSlots(Database& db, const std::vector<SlotRow>& changedSlots, const std::vector<AssignmentCounts>& counts)
{
    Transaction transaction(db);
    for (const SlotRow& slot : changedSlots) {
        const QString name = tableName(slot.table);
        // The slot is cleared before it is filled, so a new row replaces the old one instead of
        // joining it, and a slot given without a row ends up empty.
        db.exec(
            QStringLiteral("delete from %1 where %2 = ? and day = ? and kab = ?").arg(name, ownerColumn(slot.table)),
            {slot.entity, slot.day, slot.period});
        if (slot.row)
            db.exec(insertStatement(slot.table), valuesOf(*slot.row));
    }
    writeCounts(db, counts);
    transaction.commit();
}

// In the pattern '(_)%' the underscore stands for any one character, so a teacher cell such as
// "(ก)T1" is passed over and half lessons survive the removal of a whole-class one. A row whose
// teacher is NULL meets neither condition and stays too.
void removeSavedLessons(Database& db, const QString& classKey, const QString& subject)
{
    // Every side of a lesson names its class and subject; an activity or entered text has "-" for a teacher.
    for (const TimetableTable table : timetableTables)
        db.exec(QStringLiteral("delete from %1 where hong = ? collate nocase and Sub = ? collate nocase"
                               " and teacher <> '-' and teacher not like '(_)%'")
                    .arg(tableName(table)),
                {classKey, subject});
}

void removeSavedLessonsOf(Database& db, const Assignment& assignment)
{
    if (assignment.isActivity)
        return;
    const QString& entry = assignment.classKey;
    // An entry that is itself a class of the school is the whole class.
    const QString classKey = entry.size() > 1 ? entry.chopped(1) : QString();
    // An entry counts as a half only if it is no stored class itself but is one without its last
    // character. The size test above keeps a one-character entry from being cut to an empty key.
    if (!classKey.isEmpty() && !storedClassKey(db, entry) && storedClassKey(db, classKey)) {
        if (entry.endsWith(marker::halfLetterA))
            return removeSavedHalfLessons(db, classKey, marker::groupA, marker::groupB, assignment.subject);
        if (entry.endsWith(marker::halfLetterB))
            return removeSavedHalfLessons(db, classKey, marker::groupB, marker::groupA, assignment.subject);
    }
    // Reached for a whole class, and for any entry that does not resolve to a half of a stored
    // class.
    removeSavedLessons(db, entry, assignment.subject);
}

bool hasSavedTimetable(Database& db)
{
    // Looks at the class table alone, so rows only in the teacher or room table do not count as a
    // saved timetable.
    return db.scalar(QStringLiteral("select exists (select 1 from tableroom)")).toBool();
}

} // namespace data
