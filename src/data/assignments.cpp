/*
 * Looks up teachers, subjects, classes and rooms, and reads, changes and sums the assignments in
 * kabforuse. Lists of lines share one select that joins teacher and subject, to which each reader
 * adds its own condition and order. Rows are identified by SQLite's rowid: addAssignment returns
 * it, and rewriting, deleting and the except parameters rely on it. Changing assignments does not
 * update the load in teacher.maxh; recountTeacherLoads does that from the remaining rows.
 */
#include "data/assignments.h"

#include "data/rows.h"

#include <QSet>

namespace data {

namespace {

// A line: the assignment with its teacher's name and its subject's periods per week.
const QString lineSelect = QStringLiteral("select k.tea, t.nametea, k.hong, k.sub, k.lab, s.hweek from kabforuse k"
                                          " join teacher t on t.idtea = k.tea join subject s on s.idsubject = k.sub"
                                          " where k.ac is not 1");
// A subject row: anything but an activity row.
const QString subjectRowsOfTeacher = QStringLiteral("select coalesce(sum(s.hweek), 0) from kabforuse k"
                                                    " join subject s on s.idsubject = k.sub"
                                                    " where k.ac is not 1 and k.tea = ? and k.rowid <> ?");

std::vector<AssignmentLine> linesOf(const Rows& rows)
{
    // Fields are taken by position and follow the column order of lineSelect; a null hweek becomes
    // 0.
    return recordsOf<AssignmentLine>(rows, [](const Row& r) {
        return AssignmentLine{text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), r[5].toInt()};
    });
}

QStringList firstColumn(const Rows& rows)
{
    QStringList values;
    values.reserve(qsizetype(rows.size()));
    for (const Row& r : rows)
        values << text(r[0]);
    return values;
}

// Returns the key as the table holds it, not as it was passed in, so the caller gets the stored
// spelling.
std::optional<QString> storedKey(Database& db, const QString& sql, const QString& key)
{
    const QVariant found = db.scalar(sql, {key});
    if (!found.isValid())
        return std::nullopt;
    return text(found);
}

} // namespace

QString prefixPattern(const QString& typed)
{
    // Typed * and ? become the wildcards of like, while its own special characters are escaped:
    // "a*5_" turns into "a%5\_%". Empty input gives "%", which matches any text. The escapes work
    // only in queries that declare escape '\'.
    QString pattern;
    pattern.reserve(typed.size() + 1);
    for (const QChar c : typed) {
        if (c == QLatin1Char('*'))
            pattern += QLatin1Char('%');
        else if (c == QLatin1Char('?'))
            pattern += QLatin1Char('_');
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\') + c;
        else
            pattern += c;
    }
    return pattern + QLatin1Char('%');
}

std::vector<Teacher> teachersStartingWith(Database& db, TeacherField field, const QString& typed)
{
    // A column name cannot be a bound parameter, so it is picked from three literals; the typed
    // text goes in through the bound pattern.
    const char* column = field == TeacherField::Id ? "idtea" : field == TeacherField::Name ? "nametea" : "groupp";
    return readAll<Teacher>(db,
                            QStringLiteral("select %1 from teacher where %2 like ? escape '\\' order by rowid")
                                .arg(teacherColumns, QLatin1String(column)),
                            teacherFromRow, {prefixPattern(typed)});
}

std::vector<Subject> subjectsStartingWith(Database& db, const QString& typed)
{
    return readAll<Subject>(
        db,
        QStringLiteral("select %1 from subject where idsubject like ? escape '\\' order by rowid").arg(subjectColumns),
        subjectFromRow, {prefixPattern(typed)});
}

std::optional<Teacher> teacherById(Database& db, const QString& id)
{
    const Rows rows = db.select(QStringLiteral("select %1 from teacher where idtea = ?").arg(teacherColumns), {id});
    if (rows.empty())
        return std::nullopt;
    return teacherFromRow(rows.front());
}

std::optional<Subject> subjectById(Database& db, const QString& id)
{
    const Rows rows = db.select(QStringLiteral("select %1 from subject where idsubject = ?").arg(subjectColumns), {id});
    if (rows.empty())
        return std::nullopt;
    return subjectFromRow(rows.front());
}

std::optional<QString> storedClassKey(Database& db, const QString& key)
{
    return storedKey(db, QStringLiteral("select \"ชั้น\" from class where \"ชั้น\" = ?"), key);
}

std::optional<QString> storedRoomId(Database& db, const QString& id)
{
    return storedKey(db, QStringLiteral("select idLAB from lab where idLAB = ?"), id);
}

QStringList classKeys(Database& db)
{
    return firstColumn(db.select(QStringLiteral("select \"ชั้น\" from class order by rowid")));
}

QStringList roomIds(Database& db)
{
    return firstColumn(db.select(QStringLiteral("select idLAB from lab order by rowid")));
}

std::vector<Assignment> readAssignmentsByTeacher(Database& db)
{
    // Sorting by teacher first keeps the rows of one teacher together; rowid settles ties, so the
    // order is repeatable.
    return readAll<Assignment>(
        db, QStringLiteral("select %1 from kabforuse order by tea, hong, sub, rowid").arg(assignmentColumns),
        assignmentFromRow);
}

std::vector<AssignmentLine> readAssignmentOverview(Database& db)
{
    // lineSelect already ends in a where clause, so an addition may start with "and" or "order
    // by". Its inner joins leave out assignments whose teacher or subject does not exist.
    return linesOf(db.select(lineSelect + QStringLiteral(" order by k.tea, k.hong, k.sub, k.rowid")));
}

std::vector<AssignmentLine> assignmentLinesOfTeacher(Database& db, const QString& teacher)
{
    return linesOf(db.select(lineSelect + QStringLiteral(" and k.tea = ? order by k.rowid"), {teacher}));
}

std::vector<AssignmentLine> assignmentLinesOfSubject(Database& db, const QString& subject)
{
    return linesOf(db.select(lineSelect + QStringLiteral(" and k.sub = ? order by k.rowid"), {subject}));
}

QStringList assignedSubjects(Database& db)
{
    // Activity rows are not filtered out here. The binary collation sorts by bytes, whatever
    // collation the column has.
    return firstColumn(db.select(QStringLiteral("select distinct sub from kabforuse order by sub collate binary")));
}

std::optional<Assignment> assignmentOf(Database& db, const QString& teacher, const QString& subject,
                                       const QString& classKey)
{
    // If the same teacher, subject and class occur more than once, the row with the lowest rowid
    // wins.
    const Rows rows = db.select(
        QStringLiteral("select %1 from kabforuse where tea = ? and sub = ? and hong = ? order by rowid limit 1")
            .arg(assignmentColumns),
        {teacher, subject, classKey});
    if (rows.empty())
        return std::nullopt;
    return assignmentFromRow(rows.front());
}

bool subjectIsTaught(Database& db, const QString& subject, const QString& classKey, qint64 except)
{
    // "is not 1" also accepts a null ac, which "<> 1" would drop. The row given as except is
    // skipped, so an assignment being edited does not count as its own duplicate.
    return db
        .scalar(QStringLiteral("select 1 from kabforuse where sub = ? and hong = ? and ac is not 1 and rowid <> ?"
                               " limit 1"),
                {subject, classKey, except})
        .isValid();
}

qint64 addAssignment(Database& db, const Assignment& a)
{
    db.exec(QStringLiteral("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values (?, ?, ?, ?, ?, ?, ?)"),
            {a.teacher, a.classKey, a.subject, a.room, a.toPlace, a.placed, a.isActivity ? 1 : 0});
    // last_insert_rowid belongs to the connection and changes with the next insert, so it has to
    // be read straight after this one.
    return db.scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

void rewriteAssignment(Database& db, const Assignment& a)
{
    const int changed =
        db.exec(QStringLiteral("update kabforuse set tea = ?, hong = ?, sub = ?, lab = ?, kab = ?, kabin = ?, ac = ?"
                               " where rowid = ?"),
                {a.teacher, a.classKey, a.subject, a.room, a.toPlace, a.placed, a.isActivity ? 1 : 0, a.rowId});
    // No changed row means the rowid no longer exists; throwing keeps the edit from being lost
    // silently.
    if (changed == 0)
        throw DbError(Failure::NoRow, db.path(), QStringLiteral("kabforuse row %1 is gone").arg(a.rowId));
}

void deleteAssignment(Database& db, qint64 rowId)
{
    db.exec(QStringLiteral("delete from kabforuse where rowid = ?"), {rowId});
}

QStringList deleteAllAssignments(Database& db)
{
    // Collected before the delete, since afterwards nothing tells whose loads have changed. Each
    // teacher comes once, in order of first appearance, ready for recountTeacherLoads.
    const QStringList teachers =
        firstColumn(db.select(QStringLiteral("select tea from kabforuse group by tea order by min(rowid)")));
    db.exec(QStringLiteral("delete from kabforuse"));
    return teachers;
}

void recountTeacherLoads(Database& db, const QStringList& teachers)
{
    QSet<QString> done;
    for (const QString& teacher : teachers) {
        // Spellings that fold to the same key are counted once.
        if (done.contains(foldedKey(teacher)))
            continue;
        done.insert(foldedKey(teacher));
        // The load is summed anew rather than adjusted, so a teacher left without subject rows
        // gets 0.
        db.exec(QStringLiteral("update teacher set maxh = ? where idtea = ?"),
                {subjectPeriodsOfTeacher(db, teacher), teacher});
    }
}

qint64 subjectPeriodsOfTeacher(Database& db, const QString& teacher, qint64 except)
{
    // Counts per assignment, not per subject: a subject of 2 periods taught to two classes adds 4.
    // With rows of 3, 2 and 4 periods and the last one as except, the result is 5. No rows give 0
    // through coalesce.
    return db.scalar(subjectRowsOfTeacher, {teacher, except}).toLongLong();
}

qint64 subjectPeriodsInRoom(Database& db, const QString& room, qint64 except)
{
    // The same sum by room: activity rows and the excepted row stay out, and an unused room gives
    // 0.
    return db
        .scalar(QStringLiteral("select coalesce(sum(s.hweek), 0) from kabforuse k join subject s on s.idsubject = k.sub"
                               " where k.ac is not 1 and k.lab = ? and k.rowid <> ?"),
                {room, except})
        .toLongLong();
}

qint64 activityPeriodsOfTeacher(Database& db, const QString& teacher)
{
    // Activity periods come from the staffing rows in Qunion, so they add to the subject periods
    // above without counting activity rows of kabforuse.
    return db.scalar(QStringLiteral("select coalesce(sum(\"จำนวนคาบ\"), 0) from Qunion where idtea = ?"), {teacher})
        .toLongLong();
}

qint64 activityPeriodsInRoom(Database& db, const QString& room)
{
    return db.scalar(QStringLiteral("select coalesce(sum(\"จำนวนคาบ\"), 0) from Qunion where idlab = ?"), {room})
        .toLongLong();
}

qint64 periodsBookedInRoom(Database& db, const QString& room)
{
    return db
        .scalar(QStringLiteral("select coalesce(sum(\"จำนวนคาบ\"), 0) from teachclass where \"จองห้อง\" = ?"), {room})
        .toLongLong();
}

QString staffedSubjectOf(Database& db, const QString& teacher, const QString& activity)
{
    // limit 1 without an order takes whichever matching row SQLite yields first.
    return text(db.scalar(QStringLiteral("select idsub from Qunion where idtea = ? and idunion = ? limit 1"),
                          {teacher, activity}));
}

} // namespace data
