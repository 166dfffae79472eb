/*
 * Fills a database with an invented school of a given size and checks timetables saved in it.
 * fillSchool empties the tables and then lets Builder write courses, teachers, rooms, classes and
 * activities in one transaction. Builder hands out teachers and rooms as it assigns courses,
 * adding one when those at hand are full, so their number follows from the number of classes. Its
 * draws come from a single seeded generator. timetableFaults compares the class, teacher and room
 * timetables with each other and with the counts kept in the assignments, and placedPeriods adds
 * those counts up.
 */
#include "sampleschool/sampleschool.h"

#include "data/markers.h"
#include "data/records.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <random>
#include <span>
#include <tuple>

namespace sample {

namespace {

// The letter opens the subject codes and is the key under which teachers are grouped; the name is
// what teacher rows store.
struct Area {
    const char* letter;
    const char* name;
};
const Area areas[] = {
    {"ท", "ภาษาไทย"},         {"ค", "คณิตศาสตร์"}, {"ว", "วิทยาศาสตร์"},  {"ส", "สังคมศึกษา"},
    {"พ", "สุขศึกษาและพลศึกษา"}, {"ศ", "ศิลปะ"},     {"ง", "การงานอาชีพ"}, {"อ", "ภาษาต่างประเทศ"},
};
// The order matters: junior classes take the first plan, senior ones the second or third, and the
// position plus 1 is the code in the section table.
const char* const plans[] = {"ทั่วไป", "วิทย์-คณิต", "ศิลป์-ภาษา"};
const std::pair<const char*, const char*> roomKinds[] = {
    {"SCI", "ห้องวิทยาศาสตร์"}, {"COM", "ห้องคอมพิวเตอร์"}, {"ART", "ห้องศิลปะ"}, {"GYM", "โรงพลศึกษา"}};

struct Course {
    const char* area;
    const char* name;
    // Periods in a week. It is the amount added to the load of both the teacher and the room, and
    // half of it is stored in the subject row as well.
    int periods;
    int block;
    int type;
    // A prefix from roomKinds, or null for a course that needs no special room.
    const char* room;
};
// These add up to 29 periods a week for a class, and the senior list to 30.
const Course junior[] = {
    {"ท", "ภาษาไทย", 3, 1, 3, nullptr},   {"ค", "คณิตศาสตร์พื้นฐาน", 4, 1, 1, nullptr},
    {"ว", "วิทยาศาสตร์", 3, 2, 3, "SCI"},   {"ว", "วิทยาการคำนวณ", 2, 2, 3, "COM"},
    {"ส", "สังคมศึกษา", 3, 1, 3, nullptr},  {"ส", "ประวัติศาสตร์", 1, 1, 3, nullptr},
    {"พ", "สุขศึกษา", 1, 1, 3, nullptr},    {"พ", "พลศึกษา", 1, 1, 2, "GYM"},
    {"ศ", "ทัศนศิลป์", 2, 2, 3, "ART"},      {"ง", "การงานอาชีพ", 2, 2, 3, nullptr},
    {"อ", "ภาษาอังกฤษ", 5, 1, 3, nullptr}, {"อ", "ภาษาจีน", 2, 1, 3, nullptr},
};
// Course numbers in the subject codes follow the position in the list, so a new entry in the
// middle changes the codes of those after it.
const Course senior[] = {
    {"ท", "ภาษาไทย", 2, 1, 3, nullptr},
    {"ค", "คณิตศาสตร์พื้นฐาน", 2, 1, 1, nullptr},
    {"ค", "คณิตศาสตร์เพิ่มเติม", 4, 1, 1, nullptr},
    {"ว", "ฟิสิกส์", 4, 2, 3, "SCI"},
    {"ว", "เคมี", 3, 2, 3, "SCI"},
    {"ว", "ชีววิทยา", 3, 2, 3, nullptr},
    {"ว", "วิทยาการคำนวณ", 2, 2, 3, "COM"},
    {"ส", "สังคมศึกษา", 2, 1, 3, nullptr},
    {"ส", "ประวัติศาสตร์", 1, 1, 3, nullptr},
    {"พ", "พลศึกษา", 1, 1, 2, "GYM"},
    {"ศ", "ดนตรี", 1, 1, 3, "ART"},
    {"ง", "การงานอาชีพ", 1, 1, 3, nullptr},
    {"อ", "ภาษาอังกฤษ", 3, 1, 3, nullptr},
    {"อ", "ภาษาอังกฤษฟัง-พูด", 1, 1, 3, nullptr},
};
// 20 given names with 8 × 8 family names make 1280 different full names.
const char* const givenNames[] = {"สมชาย", "วิชัย",   "ประเสริฐ", "อนันต์",  "ธนากร", "กิตติ",    "ณัฐพล",
                                  "สุรศักดิ์", "มาลี",   "สุดา",     "วรรณา", "พิมพ์ใจ", "กาญจนา", "รัตนา",
                                  "ศิริพร",  "น้ำทิพย์", "ปิยะ",     "อรุณี",   "เพ็ญศรี", "จันทร์เพ็ญ"};
const char* const familyStarts[] = {"ศรี", "บุญ", "ทอง", "แก้ว", "วงศ์", "สุข", "จันทร์", "พงษ์"};
const char* const familyEnds[] = {"สวัสดิ์", "มี", "เจริญ", "ประเสริฐ", "งาม", "ดี", "วิไล", "รักษา"};
// The most periods a week that a teacher already at hand may be brought up to.
constexpr int teacherLoad = 20;
// Must be at least the periods of the longest course with a special room, or roomFor would never
// find a place.
constexpr int roomLoad = 24;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

struct Teacher {
    QString id, name, area;
    // load grows while courses are assigned, so rows are written only once all courses are done.
    int level, position, load;
};

class Builder {
public:
    // Shuffling the names once means teachers can take them in turn without repeats until all are
    // used. The shuffle is the generator's first use, so a change to the name lists also changes
    // later draws.
    Builder(data::Database& db, const SchoolSize& size) : m_db(db), m_random(size.seed), m_size(size)
    {
        for (const char* given : givenNames)
            for (const char* start : familyStarts)
                for (const char* end : familyEnds)
                    m_names << u(given) + QLatin1Char(' ') + u(start) + u(end);
        std::shuffle(m_names.begin(), m_names.end(), m_random);
    }

    // Courses come first because they create the teachers; classes then pick advisers among them,
    // and teacher rows are written with their final loads. Activities come last, as they need both
    // the class keys and the teachers.
    void build()
    {
        // Up to 240 classes share 6 grades, at most 40 in each; larger schools use 12.
        const int grades = m_size.classes <= 240 ? 6 : 12;
        std::vector<std::pair<int, int>> keys;
        for (int i = 0; i < m_size.classes; ++i)
            keys.emplace_back(i % grades + 1, i / grades + 1);
        std::sort(keys.begin(), keys.end());
        const auto keyOf = [](int grade, int number) {
            return QStringLiteral("%1/%2").arg(grade).arg(number, 2, 10, QLatin1Char('0'));
        };
        for (int grade = 1; grade <= grades; ++grade) {
            QStringList members;
            for (const auto& [g, n] : keys)
                if (g == grade)
                    members << keyOf(g, n);
            addCourses(grade, members);
        }
        QStringList juniors, seniors;
        for (const auto& [grade, number] : keys) {
            const QString key = keyOf(grade, number);
            (isJunior(grade) ? juniors : seniors) << key;
            QString home = data::marker::none;
            // About 15 classes in 100 get no home room. For the others the room row is added as
            // well, grade 1 number 1 getting R0101.
            if (draw() >= 0.15) {
                home = QStringLiteral("R%1%2").arg(grade, 2, 10, QLatin1Char('0')).arg(number, 2, 10, QLatin1Char('0'));
                insert(QStringLiteral("lab"),
                       {home, QStringLiteral("ห้องเรียน %1/%2").arg(grade).arg(number),
                        QStringLiteral("อาคาร %1").arg(grade), data::marker::missing, QStringLiteral("2")});
            }
            // Odd class numbers of the senior grades get the third plan and even ones the second.
            const QString plan = u(plans[isJunior(grade) ? 0 : 1 + number % 2]);
            // Any class at all means that its courses have already created teachers, so there is
            // one to pick. The list no longer grows here, which keeps the reference valid.
            const Teacher& adviser = m_teachers[pick(int(m_teachers.size()))];
            insert(QStringLiteral("class"), {key, plan, home, adviser.name});
        }
        for (const Teacher& t : m_teachers)
            insert(QStringLiteral("teacher"), {t.id, t.name, t.area, t.level, t.position, t.load});
        addActivities(juniors, seniors);
    }

private:
    // Grades repeat in sixes: 1 to 3 and 7 to 9 are junior, 4 to 6 and 10 to 12 senior.
    static bool isJunior(int grade) { return (grade - 1) % 6 < 3; }

    double draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }
    // Gives 0 to count - 1, both included, so count must be at least 1.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    // Names no columns, so the values must match the table's columns in number and order. The
    // quotes are needed for tables such as Group and Union, whose names are SQL keywords.
    void insert(const QString& table, const data::Values& values)
    {
        QStringList marks;
        for (qsizetype i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        m_db.exec(QStringLiteral("insert into \"%1\" values (%2)").arg(table, marks.join(QLatin1Char(','))), values);
    }

    // Picks at random among the last three teachers of the area who can take the periods, and adds
    // a new one if none can. With loads of 18, 16 and 20 and a course of 4, only the second
    // qualifies, at exactly 20. Teachers before the last three are not considered again, even with
    // periods to spare.
    QString teacherFor(const QString& area, int periods, const QString& but = {})
    {
        // Holds positions in m_teachers rather than pointers, because adding a teacher may move
        // the whole list.
        std::vector<int>& busy = m_busy[area];
        std::vector<int> free;
        for (size_t i = busy.size() > 3 ? busy.size() - 3 : 0; i < busy.size(); ++i)
            if (m_teachers[busy[i]].load + periods <= teacherLoad && m_teachers[busy[i]].id != but)
                free.push_back(busy[i]);
        if (free.empty()) {
            const int n = int(m_teachers.size());
            QString areaName;
            for (const Area& a : areas)
                if (u(a.letter) == area)
                    areaName = u(a.name);
            // Ids count from "001". Names wrap round once the list is used up, so in a very large
            // school only the id tells teachers apart.
            m_teachers.push_back({QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0')), m_names[n % m_names.size()],
                                  areaName, 3 + pick(7), 1 + pick(3), 0});
            busy.push_back(n);
            free.push_back(n);
        }
        // Taken only after a possible addition above, which could have left an earlier reference
        // dangling.
        Teacher& teacher = m_teachers[free[pick(int(free.size()))]];
        teacher.load += periods;
        return teacher.id;
    }

    // Takes the first room of the kind with enough periods left. Starting from empty rooms, eight
    // classes at 3 periods fill SCI001 to 24 and the ninth opens SCI002. The loop ends because a
    // new room starts at 0, provided the course is no longer than roomLoad.
    QString roomFor(const char* kind, int periods)
    {
        if (!kind)
            return data::marker::noRoom;
        for (int n = 1;; ++n) {
            const QString room = QStringLiteral("%1%2").arg(u(kind)).arg(n, 3, 10, QLatin1Char('0'));
            // A room unknown to m_roomLoad has no row yet; it is written the first time it is
            // looked at.
            if (!m_roomLoad.contains(room)) {
                m_roomLoad[room] = 0;
                QString name;
                for (const auto& [k, roomName] : roomKinds)
                    if (qstrcmp(k, kind) == 0)
                        name = u(roomName);
                insert(QStringLiteral("lab"), {room, QStringLiteral("%1 %2").arg(name).arg(n),
                                               QStringLiteral("อาคาร 5"), data::marker::missing, QStringLiteral("1")});
            }
            if (m_roomLoad[room] + periods <= roomLoad) {
                m_roomLoad[room] += periods;
                return room;
            }
        }
    }

    void addCourses(int grade, const QStringList& members)
    {
        int n = 0;
        for (const Course& c : isJunior(grade) ? std::span<const Course>(junior) : std::span<const Course>(senior)) {
            ++n;
            // Area letter, 20 plus the grade, then 1 and the course's two-digit number: the first
            // junior course of grade 1 becomes ท21101. Grade and number together keep the codes
            // distinct.
            const QString code = QStringLiteral("%1%2%3")
                                     .arg(u(c.area))
                                     .arg(20 + grade)
                                     .arg(QStringLiteral("1%1").arg(n, 2, 10, QLatin1Char('0')));
            // Written for each grade even if it has no classes, in which case nothing is assigned
            // to it.
            insert(QStringLiteral("subject"), {code, u(c.name), c.periods / 2.0, c.periods, c.block, c.type});
            for (const QString& key : members) {
                // Only class 01 of a grade is split, and only in the areas ง and ศ.
                const bool halves =
                    m_size.split && key.endsWith(QLatin1String("/01")) && (u(c.area) == u("ง") || u(c.area) == u("ศ"));
                const QString area = u(c.area);
                if (halves) {
                    const QString first = teacherFor(area, c.periods);
                    // The first teacher is ruled out, so that the two halves never share one.
                    const QString second = teacherFor(area, c.periods, first);
                    // Each half gets a key of its own, such as 1/01ก, which is not in the class
                    // table. Only the first half takes the special room.
                    assign(first, key + QStringLiteral("ก"), code, roomFor(c.room, c.periods), c.periods);
                    assign(second, key + QStringLiteral("ข"), code, data::marker::noRoom, c.periods);
                } else {
                    // C++ leaves open which argument is worked out first. That does no harm here:
                    // teacherFor changes the generator and the teachers, roomFor the rooms, and
                    // neither uses the other's state.
                    assign(teacherFor(area, c.periods), key, code, roomFor(c.room, c.periods), c.periods);
                }
            }
        }
    }

    // A new assignment has all its periods still to place and none placed, which agrees with the
    // counts timetableFaults expects of an empty timetable.
    void assign(const QString& teacher, const QString& classKey, const QString& subject, const QString& room,
                int periods)
    {
        insert(QStringLiteral("kabforuse"), {teacher, classKey, subject, room, periods, 0, 0});
    }

    void addActivities(const QStringList& juniors, const QStringList& seniors)
    {
        QStringList all = juniors + seniors;
        // Sorted as text, so with 12 grades the keys of grade 10 come before those of grade 2.
        all.sort();
        // The member lists are held by reference, so this table must not outlive the call.
        const struct {
            const char* name;
            const QStringList& members;
            const char* day;
            const char* period;
        } activities[] = {
            {"พักเที่ยง1", juniors, "ทุกวัน", "4"},    {"พักเที่ยง2", seniors, "ทุกวัน", "5"},
            {"ชุมนุม", all, "วันอังคาร", "8"},        {"ลูกเสือ-เนตรนารี", juniors, "วันพฤหัสบดี", "8"},
            {"คุณธรรมจริยธรรม", all, "วันศุกร์", "8"},
        };
        // A very small school has no senior classes: three classes fill grades 1 to 3 only, and
        // the seniors' break is left out.
        for (const auto& a : activities)
            if (!a.members.isEmpty())
                insert(QStringLiteral("Union"),
                       {u(a.name), a.members.join(QLatin1Char(',')), u(a.day), u(a.period), 1});
        for (const Teacher& t : m_teachers) {
            insert(QStringLiteral("subunion"), {t.id, QStringLiteral("ชุมนุม"), data::marker::noRoom});
            // About four teachers in ten also join the second activity.
            if (draw() < 0.4)
                insert(QStringLiteral("subunion"), {t.id, QStringLiteral("ลูกเสือ-เนตรนารี"), data::marker::noRoom});
        }
        // Both course lists include a GYM course, so wherever there are teachers GYM001 has been
        // created.
        if (!m_teachers.empty())
            insert(QStringLiteral("subunion"),
                   {m_teachers.front().id, QStringLiteral("คุณธรรมจริยธรรม"), QStringLiteral("GYM001")});
    }

    data::Database& m_db;
    std::mt19937 m_random;
    SchoolSize m_size;
    QStringList m_names;
    std::vector<Teacher> m_teachers;
    // For each area letter, positions in m_teachers in the order they were added, which teacherFor
    // relies on to find the last three.
    std::map<QString, std::vector<int>> m_busy;
    // Periods given to each special room; being listed here also means that its row is written.
    QHash<QString, int> m_roomLoad;
};

} // namespace

// Replaces what the listed tables held. The school, year and tim tables are only updated, so they
// need their row beforehand: an update that matches no row changes nothing.
void fillSchool(data::Database& db, const SchoolSize& size)
{
    // Covers the deletes as well as the inserts, and is committed only after the last update.
    data::Transaction transaction(db);
    for (const char* table : {"Group", "section", "subject", "lab", "teacher", "class", "kabforuse", "Union",
                              "subunion", "tableroom", "tableteacher", "tablelab", "hoho", "aa", "bb"})
        db.exec(QStringLiteral("delete from \"%1\"").arg(u(table)));
    int code = 0;
    for (const Area& area : areas)
        db.exec(QStringLiteral("insert into \"Group\" values (?, ?)"), {QString::number(++code), u(area.name)});
    code = 0;
    for (const char* plan : plans)
        db.exec(QStringLiteral("insert into section values (?, ?)"), {QString::number(++code), u(plan)});
    // Runs after the deletes, since its ids and codes start from the beginning each time.
    Builder(db, size).build();
    db.exec(QStringLiteral("update school set school = 'บ้านริมธารวิทยา', tam = 'ในเมือง', am = 'เมือง',"
                           " pro = 'ขอนแก่น', tel = '043-000111', boss = 'สมศักดิ์ ใจดี', code = 8"));
    db.exec(QStringLiteral("update year set year = 2569, term = 2"));
    db.exec(QStringLiteral("update tim set k1 = '8.30', k2 = '9.20', k3 = '10.10', k4 = '11.00', k5 = '11.50',"
                           " k6 = '12.40', k7 = '13.30', k8 = '14.20', k9 = '15.10', k10 = '16.00'"));
    transaction.commit();
}

namespace {

// A lesson as the three tables tell it: class, teacher, subject, room, day, period (split halves apart).
using Lesson = std::tuple<QString, QString, QString, QString, int, int>;

// Takes the text by value because remove() changes it in place.
QString bare(QString text)
{
    return text.remove(data::marker::groupA).remove(data::marker::groupB);
}

} // namespace

// Returns one line for each fault and goes on after it, so an empty list means that no check
// failed.
QStringList timetableFaults(data::Database& db)
{
    QStringList faults;
    const QString integrity = db.scalar(QStringLiteral("pragma integrity_check")).toString();
    if (integrity != QLatin1String("ok"))
        faults << QStringLiteral("file: ") + integrity;
    // Counts rather than sets, so a lesson told twice in one table and once in another is noticed.
    std::map<Lesson, int> told[3];
    QHash<QString, int> wholeClass; // class|subject: the periods in which the whole class learns the subject
    const data::TimetableTable tables[] = {data::TimetableTable::ByClass, data::TimetableTable::ByTeacher,
                                           data::TimetableTable::ByRoom};
    for (int t = 0; t < 3; ++t) {
        QSet<QString> taken;
        for (const data::TimetableRow& r : data::readTimetable(db, tables[t])) {
            const QString& owner = t == 0 ? r.classKey : t == 1 ? r.teacher : r.room;
            // Class, teacher or room, depending on the table, may have only one row for a day and
            // period.
            const QString slot = QStringLiteral("%1 %2 %3").arg(owner).arg(r.day).arg(r.period);
            if (taken.contains(slot))
                faults << data::tableName(tables[t]) + QStringLiteral(": two rows for ") + slot;
            taken.insert(slot);
            // Skipped after the check for double rows, so such a row still occupies its slot.
            if (r.classKey == data::marker::missing || r.teacher == data::marker::missing)
                continue;
            // Only the class table is counted, and only rows whose teacher carries no group
            // marker, so split lessons stay out.
            if (t == 0 && bare(r.teacher) == r.teacher)
                ++wholeClass[r.classKey + QLatin1Char('|') + r.subject];
            // A row naming two teachers becomes two lessons, the first teacher with the first
            // subject and room, the second with the second. value() gives an empty text where a
            // list is shorter.
            const QStringList teachers = bare(r.teacher).split(QLatin1Char(','));
            const QStringList subjects = bare(r.subject).split(QLatin1Char(','));
            const QStringList rooms = bare(r.room).split(QLatin1Char(','));
            for (qsizetype i = 0; i < teachers.size(); ++i)
                ++told[t][{bare(r.classKey), teachers[i], subjects.value(i), rooms.value(i), r.day, r.period}];
        }
    }
    // Lessons without a room cannot appear in the room table, so they are left out before
    // comparing.
    std::map<Lesson, int> withRoom;
    for (const auto& [lesson, n] : told[0])
        if (std::get<3>(lesson) != data::marker::noRoom)
            withRoom[lesson] = n;
    if (told[1] != told[0])
        faults << QStringLiteral("the teacher table tells other lessons than the class table");
    if (told[2] != withRoom)
        faults << QStringLiteral("the room table tells other lessons than the class table");

    // Adds up lessons over rooms, days and periods, leaving the number saved for each class,
    // teacher and subject.
    QHash<QString, int> held;
    for (const auto& [lesson, n] : told[0])
        held[std::get<0>(lesson) + QLatin1Char('|') + std::get<1>(lesson) + QLatin1Char('|') + std::get<2>(lesson)] +=
            n;
    QSet<QString> classes;
    for (const data::SchoolClass& c : data::readClasses(db))
        classes.insert(c.key);
    // The columns are read by position below: 3 is kab, 4 kabin and 5 hweek.
    const data::Rows counts = db.select(QStringLiteral(
        "select hong, tea, sub, kab, kabin, hweek from kabforuse join subject on sub = idsubject where ac = 0"));
    for (const data::Row& r : counts) {
        // Halves of split classes have keys that are not in the class table, so their assignments
        // are not checked here.
        if (!classes.contains(r[0].toString()))
            continue;
        const int n =
            held.value(r[0].toString() + QLatin1Char('|') + r[1].toString() + QLatin1Char('|') + r[2].toString());
        // kabin must equal the periods found and kab the remainder. For a subject of 4 periods
        // with 3 saved, that is 3 and 1. Only if these agree is the class's own count compared,
        // which differs when it also has the subject with another teacher.
        if (r[4].toInt() != n || r[3].toInt() != r[5].toInt() - n || n > r[5].toInt())
            faults << QStringLiteral("kabforuse %1 %2: kab %3, kabin %4, but %5 of %6 periods are saved")
                          .arg(r[0].toString(), r[2].toString())
                          .arg(r[3].toInt())
                          .arg(r[4].toInt())
                          .arg(n)
                          .arg(r[5].toInt());
        else if (const int sits = wholeClass.value(r[0].toString() + QLatin1Char('|') + r[2].toString()); sits != n)
            faults << QStringLiteral("%1 sits in %2 periods of %3, %4 of them its assignment's")
                          .arg(r[0].toString())
                          .arg(sits)
                          .arg(r[2].toString())
                          .arg(n);
    }
    return faults;
}

// Adds up the recorded counts without looking at the timetables, so the result is only as good as
// kabin, which timetableFaults checks. Assignments of 3 out of 4 and 2 out of 2 periods give 5
// placed of 6 wanted.
Placed placedPeriods(data::Database& db)
{
    Placed result;
    QSet<QString> classes;
    for (const data::SchoolClass& c : data::readClasses(db))
        classes.insert(c.key);
    for (const data::Row& r : db.select(
             QStringLiteral("select hong, kabin, hweek from kabforuse join subject on sub = idsubject where ac = 0"))) {
        // The same rows are left out as in timetableFaults, so split halves count neither as
        // placed nor as wanted.
        if (!classes.contains(r[0].toString()))
            continue;
        result.placed += r[1].toInt();
        result.wanted += r[2].toInt();
    }
    return result;
}

} // namespace sample
