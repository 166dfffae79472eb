/*
 * Fills a test database with a small or a large school and computes expected period counts
 * straight from its tables. The add functions each insert one row and do not check that the
 * teachers, subjects or activities named exist, which the large school uses to plant dangling
 * rows. The functions ending in OnTables work the sums out in SQL, giving tests figures to hold
 * against the program's own. They differ in which rows they let count, so they are not
 * interchangeable.
 */
#include "school.h"

#include <QRegularExpression>

namespace school {

void addTeacher(data::Database& db, const QString& id, const QString& name, const QString& area, int load)
{
    db.exec(
        QStringLiteral("insert into teacher (idtea, nametea, groupp, Level, pos, maxh) values (?, ?, ?, '3', '1', ?)"),
        {id, name, area, load});
}

void addSubject(data::Database& db, const QString& id, const QString& name, int periods)
{
    // Dividing by 2.0 keeps the half units: 3 periods give 1.5, where integer division would give
    // 1.
    db.exec(
        QStringLiteral("insert into subject (idsubject, name_sub, unit, hweek, help, stype) values (?, ?, ?, ?, 1, 3)"),
        {id, name, periods / 2.0, periods});
}

void addClass(data::Database& db, const QString& key)
{
    db.exec(QStringLiteral(
                "insert into class (\"ชั้น\", \"แผนก\", \"ห้องเรียน\", \"อาจารย์ที่ปรึกษา\") values (?, 'ทั่วไป', 'ไม่มี', '')"),
            {key});
}

void addRoom(data::Database& db, const QString& id, const QString& type)
{
    db.exec(QStringLiteral("insert into lab (idLAB, namelab, locate, comment, Type) values (?, ?, '', '', ?)"),
            {id, QStringLiteral("ห้อง ") + id, type});
}

// With ac 0, subject holds a subject id; with ac 1 it holds an activity's name, and the counting
// queries join to a different table accordingly. Both kab and kabin start at 0.
void addAssignment(data::Database& db, const QString& teacher, const QString& classKey, const QString& subject,
                   const QString& room, int ac)
{
    db.exec(QStringLiteral("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values (?, ?, ?, ?, 0, 0, ?)"),
            {teacher, classKey, subject, room, ac});
}

void addActivity(data::Database& db, const QString& name, const QString& classes, const QString& day,
                 const QString& periods)
{
    // The number of periods is the number of comma-separated parts: "7,8" stores 2 and "4" stores
    // 1. The day plays no part, so a daily activity in period 4 also stores 1.
    db.exec(QStringLiteral(
                "insert into \"Union\" (\"กิจกรรม\", \"ชั้น\", \"วัน\", \"คาบ\", \"จำนวนคาบ\") values (?, ?, ?, ?, ?)"),
            {name, classes, day, periods, int(periods.split(QLatin1Char(',')).size())});
}

void addStaff(data::Database& db, const QString& teacher, const QString& activity, const QString& room)
{
    db.exec(QStringLiteral("insert into subunion (idtea, idunion, idLAB) values (?, ?, ?)"), {teacher, activity, room});
}

// Adds no assignments or activities, which leaves each test to seed its own.
void fillSmall(data::Database& db)
{
    addTeacher(db, QStringLiteral("T01"), QStringLiteral("สมชาย ใจดี"), QStringLiteral("คณิตศาสตร์"));
    addTeacher(db, QStringLiteral("T02"), QStringLiteral("สุดา รักเรียน"), QStringLiteral("ภาษาไทย"));
    addTeacher(db, QStringLiteral("T10"), QStringLiteral("มาลี ศรีสุข"), QStringLiteral("คณิตศาสตร์"));
    addSubject(db, QStringLiteral("M101"), QStringLiteral("คณิตศาสตร์"), 3);
    addSubject(db, QStringLiteral("M102"), QStringLiteral("คณิตศาสตร์เพิ่มเติม"), 2);
    addSubject(db, QStringLiteral("TH101"), QStringLiteral("ภาษาไทย"), 4);
    addSubject(db, QStringLiteral("SC101"), QStringLiteral("วิทยาศาสตร์"), 5);
    // "1/01" is also the tail of "11/01", so code that looks for a class key by plain substring
    // would mix the two up.
    for (const char* key : {"1/01", "1/02", "11/01"})
        addClass(db, QString::fromUtf8(key));
    addRoom(db, QStringLiteral("LAB1"));
    addRoom(db, QStringLiteral("LAB2"));
}

// Needs at least one class, because keys.front() is used further down.
void fillLarge(data::Database& db, int classes)
{
    data::Transaction transaction(db);
    QStringList keys;
    // Classes are dealt to grades 1 to 6 in turn: i = 0 gives 1/01, i = 5 gives 6/01 and i = 6
    // gives 1/02. The two-digit padding makes the text sort below follow class numbers within a
    // grade.
    for (int i = 0; i < classes; ++i)
        keys << QStringLiteral("%1/%2").arg(i % 6 + 1).arg(i / 6 + 1, 2, 10, QLatin1Char('0'));
    keys.sort();
    for (const QString& key : keys)
        addClass(db, key);
    for (int room = 1; room <= 8; ++room)
        addRoom(db, QStringLiteral("LAB%1").arg(room));
    int teachers = 0;
    // Starting at the limit makes the first call open teacher 001 without a special case.
    int load = 20;
    // Hands out teachers greedily, opening a new one when the periods would pass 20. In class 1/01
    // the first seven subjects take 4 + 1 + 3 + 5 + 2 + 4 + 1 = 20, so the eighth, with 3, goes to
    // teacher 002. The teacher's row is inserted here, before the assignment that names it.
    const auto teacherFor = [&](int periods) {
        if (load + periods > 20) {
            ++teachers;
            load = 0;
            addTeacher(db, QStringLiteral("%1").arg(teachers, 3, 10, QLatin1Char('0')),
                       QStringLiteral("ครู %1").arg(teachers), QStringLiteral("หมวด %1").arg(teachers % 8));
        }
        load += periods;
        return QStringLiteral("%1").arg(teachers, 3, 10, QLatin1Char('0'));
    };
    for (int grade = 1; grade <= 6; ++grade)
        for (int n = 1; n <= 12; ++n)
            addSubject(db, QStringLiteral("S%1%2").arg(grade).arg(n, 2, 10, QLatin1Char('0')),
                       QStringLiteral("วิชา %1-%2").arg(grade).arg(n), 1 + (n * 7 + grade) % 5);
    for (const QString& key : keys) {
        const int grade = key.section(QLatin1Char('/'), 0, 0).toInt();
        for (int n = 1; n <= 12; ++n) {
            // Must stay the same formula as the one that set the subject's periods above, or the
            // running load would no longer match the stored hours.
            const int periods = 1 + (n * 7 + grade) % 5;
            // Every fourth subject books a room: n = 4 and n = 12 give LAB5, n = 8 gives LAB1.
            const QString room = n % 4 == 0 ? QStringLiteral("LAB%1").arg(1 + n % 8) : QStringLiteral("ไม่จอง");
            addAssignment(db, teacherFor(periods), key,
                          QStringLiteral("S%1%2").arg(grade).arg(n, 2, 10, QLatin1Char('0')), room);
        }
    }
    // What the counts must not be misled by: a subject and a teacher that are gone, and imported activity rows.
    addAssignment(db, QStringLiteral("001"), keys.front(), QStringLiteral("GONE1"));
    // The first class is 1/01, so a grade 2 subject cannot repeat one of its own. S201 has 1 + (7
    // + 2) % 5 = 5 periods, which classCountsOnTables() includes and classLessonsOnTables() drops,
    // as it requires the teacher to exist.
    addAssignment(db, QStringLiteral("999"), keys.front(), QStringLiteral("S201"));
    // One row can name up to three classes, joined by commas. teacherCountsOnTables() adds the
    // activity's 2 periods once for this row, not once per class.
    addAssignment(db, QStringLiteral("002"), keys.mid(0, 3).join(QLatin1Char(',')), QStringLiteral("ชุมนุม"),
                  QStringLiteral("ไม่จอง"), 1);
    addAssignment(db, QStringLiteral("003"), keys.front(), QStringLiteral("กิจกรรมที่ไม่มีแล้ว"), QStringLiteral("ไม่จอง"), 1);

    const QStringList juniors = keys.filter(QRegularExpression(QStringLiteral("^[1-3]/")));
    // With fewer than four classes there are no seniors, and their break is stored with an empty
    // class list that matches no class.
    const QStringList seniors = keys.filter(QRegularExpression(QStringLiteral("^[4-6]/")));
    addActivity(db, QStringLiteral("พักเที่ยง1"), juniors.join(QLatin1Char(',')), QStringLiteral("ทุกวัน"),
                QStringLiteral("4"));
    addActivity(db, QStringLiteral("พักเที่ยง2"), seniors.join(QLatin1Char(',')), QStringLiteral("ทุกวัน"),
                QStringLiteral("5"));
    addActivity(db, QStringLiteral("ชุมนุม"), keys.join(QLatin1Char(',')), QStringLiteral("วันอังคาร"),
                QStringLiteral("7,8"));
    addActivity(db, QStringLiteral("ลูกเสือ"), juniors.join(QLatin1Char(',')), QStringLiteral("วันพฤหัสบดี"),
                QStringLiteral("8"));
    for (int t = 1; t <= teachers; ++t) {
        const QString id = QStringLiteral("%1").arg(t, 3, 10, QLatin1Char('0'));
        addStaff(db, id, QStringLiteral("ชุมนุม"));
        if (t % 3 == 0)
            addStaff(db, id, QStringLiteral("ลูกเสือ"), QStringLiteral("LAB1"));
    }
    addStaff(db, QStringLiteral("001"), QStringLiteral("พักเที่ยง1"));
    // A staff row for a teacher who has no row in the teacher table; teacherDutiesOnTables()
    // selects from that table, so it gives no entry for 999.
    addStaff(db, QStringLiteral("999"), QStringLiteral("ชุมนุม"));
    transaction.commit();
}

namespace {

// Expects the key in the first column and the number in the second. Values are assigned, not added
// up, so a repeated key keeps its last row.
std::map<QString, int> sums(data::Database& db, const QString& sql)
{
    std::map<QString, int> sum;
    for (const data::Row& row : db.select(sql))
        sum[row[0].toString()] = row[1].toInt();
    return sum;
}

// A fragment to append to a sum in a query that names the class table c. Commas around both the
// list and the key force whole-key matches: ",11/01," does not contain ",1/01,". Activities with
// the word for a break in their name are left out.
const QString activitiesOfClass =
    QStringLiteral(" + (select coalesce(sum(u.\"จำนวนคาบ\"), 0) from \"Union\" u"
                   " where (',' || u.\"ชั้น\" || ',') like ('%,' || c.\"ชั้น\" || ',%') and u.\"กิจกรรม\" not like '%พัก%')");

} // namespace

// Limited to teachers with an assignment. One whose subjects have all gone still appears, with 0,
// because coalesce turns the empty sum into a number.
std::map<QString, int> teacherCountsOnTables(data::Database& db)
{
    return sums(db, QStringLiteral("select t.idtea, (select coalesce(sum(s.hweek), 0) from kabforuse k join subject s"
                                   " on s.idsubject = k.sub where k.tea = t.idtea and k.ac = 0)"
                                   " + (select coalesce(sum(u.\"จำนวนคาบ\"), 0) from kabforuse k join \"Union\" u"
                                   " on u.\"กิจกรรม\" = k.sub where k.tea = t.idtea and k.ac = 1)"
                                   " from teacher t where t.idtea in (select tea from kabforuse)"));
}

// Lists all classes, even those at 0. The key must equal the assignment's class field exactly, so
// a row naming several classes adds nothing through the subject part.
std::map<QString, int> classCountsOnTables(data::Database& db)
{
    return sums(db, QStringLiteral("select c.\"ชั้น\", (select coalesce(sum(s.hweek), 0) from kabforuse k"
                                   " join subject s on s.idsubject = k.sub where k.hong = c.\"ชั้น\" and k.ac = 0)") +
                        activitiesOfClass + QStringLiteral(" from class c"));
}

// Takes activity periods from Qunion instead of the activity assignments, and so also lists
// teachers who have duties there but no assignment.
std::map<QString, int> teacherDutiesOnTables(data::Database& db)
{
    return sums(db, QStringLiteral("select t.idtea, (select coalesce(sum(s.hweek), 0) from kabforuse k join subject s"
                                   " on s.idsubject = k.sub where k.tea = t.idtea)"
                                   " + (select coalesce(sum(\"จำนวนคาบ\"), 0) from Qunion q where q.idtea = t.idtea)"
                                   " from teacher t where t.idtea in (select tea from kabforuse)"
                                   " or t.idtea in (select idtea from Qunion)"));
}

std::map<QString, int> classLessonsOnTables(data::Database& db)
{
    return sums(db, QStringLiteral("select c.\"ชั้น\", (select coalesce(sum(s.hweek), 0) from kabforuse k"
                                   " join subject s on s.idsubject = k.sub join teacher t on t.idtea = k.tea"
                                   " where k.hong = c.\"ชั้น\" and k.ac = 0)") +
                        activitiesOfClass + QStringLiteral(" from class c"));
}

int count(data::Database& db, const QString& table)
{
    // A table name cannot be a bound parameter, so it is put into the text. The quotes let a
    // keyword such as Union serve as a name.
    return db.scalar(QStringLiteral("select count(*) from \"%1\"").arg(table)).toInt();
}

int loadOf(data::Database& db, const QString& teacher)
{
    return db.scalar(QStringLiteral("select maxh from teacher where idtea = ?"), {teacher}).toInt();
}

} // namespace school
