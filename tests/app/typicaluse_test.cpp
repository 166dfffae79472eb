// A school's first timetable, from an empty program folder to the printed sheets, through the program's own
// windows: the road a teacher takes in the first days with the program.

#include "arranging/clock.h"
#include "arranging/screen/arrangingwindow.h"
#include "data/records.h"
#include "reports/pdftext.h" // from tests/reports: a PDF read back with the poppler tools
#include "reports/preview.h"
#include "sampleschool/sampleschool.h"
#include "support/user.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

using namespace testing_support;

namespace {

// The school, as its teacher types it in.

const QString schoolName = QStringLiteral("หนองบัวพิทยาคม");
const QString heading = QStringLiteral("โรงเรียนหนองบัวพิทยาคม  อ.เมือง  จ.อุดรธานี");
const QString termLine = QStringLiteral("ภาคเรียนที่ 1  ปีการศึกษา 2568");
const char* const periodTimes[] = {"8.30",  "9.20",  "10.10", "11.00", "12.00",
                                   "12.50", "13.40", "14.30", "15.20", "16.10"};
constexpr int periodsPerDay = 7;

struct Room {
    const char *id, *name, *place, *note;
    bool laboratory;
};
const Room rooms[] = {
    {"SCI1", "ห้องวิทยาศาสตร์", "อาคาร 2", "ชั้นล่าง", true},
    {"R101", "ห้อง 1/1", "อาคาร 1", "ชั้น 1", false},
    {"R102", "ห้อง 1/2", "อาคาร 1", "ชั้น 1", false},
    {"R103", "ห้อง 1/3", "อาคาร 1", "ชั้น 2", false},
};

struct Subject {
    const char *id, *name, *credits;
    int periods; // what the window proposes for the credits
    int block;   // periods of one lesson
    int type;    // 1 mathematics, 2 physical education, 3 other
};
const Subject subjects[] = {
    {"ท21101", "ภาษาไทย 1", "1.5", 3, 1, 3},       {"ค21101", "คณิตศาสตร์ 1", "1.5", 3, 1, 1},
    {"ว21101", "วิทยาศาสตร์ 1", "2", 4, 2, 3},       {"อ21101", "ภาษาอังกฤษ 1", "1.5", 3, 1, 3},
    {"พ21101", "สุขศึกษาและพลศึกษา 1", "1", 2, 1, 2}, {"ส21101", "สังคมศึกษา 1", "1.5", 3, 1, 3},
};

struct Entry {
    const char *code, *name;
};
const std::vector<Entry> learningAreas = {{"1", "คณิตศาสตร์และวิทยาศาสตร์"}, {"2", "ภาษาและสังคมศึกษา"}};
const std::vector<Entry> studyPlans = {{"1", "ทั่วไป"}, {"2", "วิทย์-คณิต"}};

struct Teacher {
    const char *id, *name, *area, *level;
};
const Teacher teachers[] = {
    {"001", "สมชาย ใจดี", "ภาษาและสังคมศึกษา", "7"},       {"002", "มาลี ศรีสุข", "คณิตศาสตร์และวิทยาศาสตร์", "6"},
    {"003", "วิชัย แก้วงาม", "คณิตศาสตร์และวิทยาศาสตร์", "5"}, {"004", "สุดา รักเรียน", "ภาษาและสังคมศึกษา", "5"},
    {"005", "ประเสริฐ มั่นคง", "ภาษาและสังคมศึกษา", "8"},
};

struct SchoolClass {
    const char *grade, *room, *plan, *homeRoom, *adviser;
    QString key() const { return QString::fromUtf8(grade) + QLatin1Char('/') + QString::fromUtf8(room); }
};
const SchoolClass classes[] = {
    {"1", "01", "ทั่วไป", "R101", "สมชาย ใจดี"},
    {"1", "02", "วิทย์-คณิต", "R102", "มาลี ศรีสุข"},
    {"1", "03", "ทั่วไป", "R103", "สุดา รักเรียน"},
};

struct Activity {
    const char *name, *day;
    int period;
    std::vector<const char*> staff;
};
const Activity activities[] = {
    {"พักเที่ยง", "ทุกวัน", 4, {"005"}},
    {"ชุมนุม", "วันพุธ", 7, {"001", "004"}},
};

/// Who teaches a subject, to every class.
struct Teaching {
    const char *teacher, *subject, *room;
};
const Teaching teaching[] = {
    {"001", "ท21101", "ไม่จอง"}, {"002", "ค21101", "ไม่จอง"}, {"003", "ว21101", "SCI1"},
    {"004", "อ21101", "ไม่จอง"}, {"005", "พ21101", "ไม่จอง"}, {"005", "ส21101", "ไม่จอง"},
};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

const Subject& subjectOf(const Teaching& line)
{
    return *std::find_if(std::begin(subjects), std::end(subjects),
                         [&](const Subject& s) { return qstrcmp(s.id, line.subject) == 0; });
}

const Teacher& teacherOf(const Teaching& line)
{
    return *std::find_if(std::begin(teachers), std::end(teachers),
                         [&](const Teacher& t) { return qstrcmp(t.id, line.teacher) == 0; });
}

const Room& roomById(const char* id)
{
    return *std::find_if(std::begin(rooms), std::end(rooms), [&](const Room& r) { return qstrcmp(r.id, id) == 0; });
}

/// Compares lines of text and shows both sides, readable, when they differ.
void expectLines(const QStringList& actual, const QStringList& expected, const char* what)
{
    EXPECT_TRUE(actual == expected) << what << "\n  are: " << actual.join(QStringLiteral(" / ")).toStdString()
                                    << "\n  not: " << expected.join(QStringLiteral(" / ")).toStdString();
}

/// The messages shown since the last look; each look starts afresh.
void expectMessages(MessageScript& script, const QStringList& expected, const char* when)
{
    expectLines(script.texts(), expected, when);
    script.clear();
}

/// One row as a line, its fields joined by "|".
QString line(const QStringList& fields)
{
    return fields.join(QLatin1Char('|'));
}

/// The rows of a table as the file holds them, a line each.
QStringList stored(data::Database& db, const char* query)
{
    QStringList rows;
    for (const data::Row& row : db.select(QString::fromUtf8(query))) {
        QStringList fields;
        for (const QVariant& field : row)
            fields << field.toString();
        rows << line(fields);
    }
    return rows;
}

// The steps of the road, each through its window.

void logInForTheFirstTime(RunningProgram& program, User& user)
{
    program.program().start();
    settle();
    const QString form = QStringLiteral("frmLogin");
    EXPECT_FALSE(user.control(form, QStringLiteral("txtPassword"))->isEnabled()) << "no password to give yet";
    user.type(form, QStringLiteral("Text1"), QStringLiteral("ครูใหญ่2568"));
    user.type(form, QStringLiteral("Text2"), QStringLiteral("ครูใหญ่2568"));
    user.click(form, QStringLiteral("cmdOK"));
}

void nameTheSchool(User& user)
{
    const QString form = QStringLiteral("Form5");
    const std::pair<const char*, QString> boxes[] = {
        {"Text1", schoolName},
        {"Text2", QStringLiteral("หมากแข้ง")},
        {"Text5", QStringLiteral("เมือง")},
        {"Text6", QStringLiteral("อุดรธานี")},
        {"Text3", QStringLiteral("042-123456")},
        {"Text4", QStringLiteral("นายสมศักดิ์ ใจดี")},
        {"Text9", QStringLiteral("2568")},
        {"Text8", QStringLiteral("1")},
    };
    for (const auto& [box, text] : boxes)
        user.type(form, u(box), text);
    // One time after the other: each is checked against the one before as it is left.
    for (int i = 0; i < 10; ++i)
        user.type(form, QStringLiteral("Text7_%1").arg(i), u(periodTimes[i]));
    user.click(form, QStringLiteral("Command2"));
}

void registerRooms(User& user)
{
    const QString form = QStringLiteral("frm3");
    for (const Room& room : rooms) {
        if (&room != rooms) // the empty list has started the first one by itself
            user.click(form, QStringLiteral("Comnew"));
        user.type(form, QStringLiteral("Text1"), u(room.id));
        user.type(form, QStringLiteral("Text2"), u(room.name));
        user.type(form, QStringLiteral("Text3"), u(room.place));
        user.type(form, QStringLiteral("Text4"), u(room.note));
        user.click(form, room.laboratory ? QStringLiteral("Option1") : QStringLiteral("Option2"));
        user.click(form, QStringLiteral("Comsave"));
    }
    user.click(form, QStringLiteral("Command2"));
}

void registerSubjects(User& user)
{
    const QString form = QStringLiteral("frm4");
    for (const Subject& subject : subjects) {
        if (&subject != subjects)
            user.click(form, QStringLiteral("Comnew"));
        user.type(form, QStringLiteral("Text1"), u(subject.id));
        user.type(form, QStringLiteral("Text2"), u(subject.name));
        user.type(form, QStringLiteral("Text3"), u(subject.credits));
        EXPECT_EQ(user.control<QComboBox>(form, QStringLiteral("Text4"))->currentText(),
                  QString::number(subject.periods))
            << "twice the credits " << subject.credits;
        if (subject.block != 1)
            user.type(form, QStringLiteral("Text5"), QString::number(subject.block));
        user.click(form, QStringLiteral("Option%1").arg(subject.type));
        user.click(form, QStringLiteral("Comsave"));
    }
    user.click(form, QStringLiteral("Command2"));
}

/// The learning areas or the study plans: codes and names, in a window closed by its title bar.
void registerCodeList(User& user, const QString& form, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (&entry != &entries.front())
            user.click(form, QStringLiteral("Comnew"));
        user.type(form, QStringLiteral("Text1"), u(entry.code));
        user.type(form, QStringLiteral("Text2"), u(entry.name));
        user.click(form, QStringLiteral("Comsave"));
    }
    user.closeByTitleBar(form);
}

void registerTeachers(User& user)
{
    const QString form = QStringLiteral("frm2");
    for (const Teacher& teacher : teachers) {
        if (&teacher != teachers)
            user.click(form, QStringLiteral("Comnew"));
        user.click(form, QStringLiteral("Command3")); // "Auto": the next free code
        EXPECT_EQ(user.control<QLineEdit>(form, QStringLiteral("Text1"))->text(), u(teacher.id));
        user.type(form, QStringLiteral("Text2"), u(teacher.name));
        user.type(form, QStringLiteral("Text3"), u(teacher.area));
        user.type(form, QStringLiteral("Text6"), QStringLiteral("1"));
        user.type(form, QStringLiteral("Text4"), u(teacher.level));
        user.click(form, QStringLiteral("Comsave"));
    }
    user.click(form, QStringLiteral("Command2"));
}

void registerClasses(User& user)
{
    const QString form = QStringLiteral("classroom");
    for (const SchoolClass& schoolClass : classes) {
        user.click(form, QStringLiteral("Command1"));
        user.type(form, QStringLiteral("Combo1"), u(schoolClass.grade));
        user.type(form, QStringLiteral("Combo2"), u(schoolClass.room));
        user.type(form, QStringLiteral("DBCombo3"), u(schoolClass.plan));
        user.type(form, QStringLiteral("DBCombo5"), u(roomById(schoolClass.homeRoom).name)); // rooms go by name
        user.type(form, QStringLiteral("DBCombo1"), u(schoolClass.adviser));
        user.click(form, QStringLiteral("Command3"));
    }
    user.click(form, QStringLiteral("Command7"));
}

void expectMasterDataAsTyped(data::Database& db)
{
    QStringList typed;
    for (const Room& r : rooms)
        typed << line({u(r.id), u(r.name), u(r.place), u(r.note), r.laboratory ? "1" : "2"});
    expectLines(stored(db, "select idLAB, namelab, locate, comment, Type from lab order by rowid"), typed, "rooms");
    typed.clear();
    for (const Subject& s : subjects)
        typed << line({u(s.id), u(s.name), u(s.credits), QString::number(s.periods), QString::number(s.block),
                       QString::number(s.type)});
    expectLines(stored(db, "select idsubject, name_sub, unit, hweek, help, stype from subject order by rowid"), typed,
                "subjects");
    typed.clear();
    for (const Entry& e : learningAreas)
        typed << line({u(e.code), u(e.name)});
    expectLines(stored(db, "select \"group\", group_name from \"Group\" order by rowid"), typed, "learning areas");
    typed.clear();
    for (const Entry& e : studyPlans)
        typed << line({u(e.code), u(e.name)});
    expectLines(stored(db, "select sect, section from section order by rowid"), typed, "study plans");
    typed.clear();
    for (const Teacher& t : teachers)
        typed << line({u(t.id), u(t.name), u(t.area), u(t.level), QStringLiteral("1")});
    expectLines(stored(db, "select idtea, nametea, groupp, Level, pos from teacher order by rowid"), typed, "teachers");
    typed.clear();
    for (const SchoolClass& c : classes)
        typed << line({c.key(), u(c.plan), u(c.homeRoom), u(c.adviser)});
    expectLines(stored(db, "select * from class order by rowid"), typed, "classes");
}

void defineActivities(User& user)
{
    const QString form = QStringLiteral("funion2");
    for (const Activity& activity : activities) {
        user.click(form, QStringLiteral("Command2"));
        user.type(form, QStringLiteral("Text1"), u(activity.name));
        user.click(form, QStringLiteral("Command10")); // ">>": every class
        user.type(form, QStringLiteral("Combo2"), u(activity.day));
        user.tickRow(form, QStringLiteral("List1"), QStringLiteral("คาบที่%1").arg(activity.period));
        user.click(form, QStringLiteral("Command5"));
    }
    user.click(form, QStringLiteral("Command6"));
}

void staffActivities(User& user)
{
    const QString form = QStringLiteral("Funion");
    for (const Activity& activity : activities) {
        user.clickRow(form, QStringLiteral("List2"), u(activity.name));
        for (const char* teacher : activity.staff)
            user.clickRow(form, QStringLiteral("MSFlexGrid1"), u(teacher), 1); // ticks the teacher
        user.click(form, QStringLiteral("Command7"));
    }
    user.click(form, QStringLiteral("Command6"));
}

/// Each teacher's subject to each class, from the keyboard: the lists narrow at every key and Enter takes the
/// row they stand on.
void assignTeachers(User& user)
{
    const QString form = QStringLiteral("Fm100");
    for (const Teaching& line : teaching) {
        user.type(form, QStringLiteral("Text1"), u(line.teacher));
        user.press(Qt::Key_Return); // takes the teacher, on to the subject
        user.typeHere(u(line.subject));
        user.press(Qt::Key_Return); // takes the subject, on to the class
        for (const SchoolClass& schoolClass : classes) {
            user.click(form, QStringLiteral("Command1"));
            user.typeHere(schoolClass.key());
            user.press(Qt::Key_Return); // on to the room
            user.type(form, QStringLiteral("Combo2"), u(line.room));
            user.press(Qt::Key_Return); // on to the save command
            user.press(Qt::Key_Return);
        }
    }
    user.click(form, QStringLiteral("Command6"));
}

void expectActivitiesAndAssignmentsAsTyped(data::Database& db)
{
    QStringList everyClass;
    for (const SchoolClass& c : classes)
        everyClass << c.key();
    QStringList typed;
    QStringList staff;
    for (const Activity& a : activities) {
        typed << line({u(a.name), everyClass.join(','), u(a.day), QString::number(a.period), QStringLiteral("1")});
        for (const char* teacher : a.staff)
            staff << line({u(teacher), u(a.name), QStringLiteral("ไม่จอง")});
    }
    expectLines(stored(db, "select * from \"Union\" order by rowid"), typed, "activities");
    expectLines(stored(db, "select idtea, idunion, idLAB from subunion order by rowid"), staff, "staff");

    typed.clear();
    std::map<QString, int> loads;
    for (const Teaching& t : teaching) {
        for (const SchoolClass& c : classes)
            typed << line({u(t.teacher), c.key(), u(t.subject), u(t.room), QString::number(subjectOf(t).periods),
                           QStringLiteral("0"), QStringLiteral("0")});
        loads[u(t.teacher)] += subjectOf(t).periods * int(std::size(classes));
    }
    expectLines(stored(db, "select tea, hong, sub, lab, kab, kabin, ac from kabforuse order by rowid"), typed,
                "assignments");
    QStringList weekly;
    for (const auto& [teacher, load] : loads)
        weekly << line({teacher, QString::number(load)});
    expectLines(stored(db, "select idtea, maxh from teacher order by idtea"), weekly, "the teachers' weekly loads");
}

void checkPeriodCounts(User& user)
{
    const QString form = QStringLiteral("Form1");
    user.type(form, QStringLiteral("DBCombo1"), classes[0].key());
    user.click(form, QStringLiteral("Command1")); // "แสดงข้อมูล"
    auto* sheet = user.control<QTableView>(form, QStringLiteral("MSFlexGrid2"));
    QStringList shown;
    for (int row = 0; row < sheet->model()->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 3; ++column)
            cells << sheet->model()->index(row, column).data().toString();
        shown << cells.join('|');
    }
    QStringList expected;
    int total = 0;
    for (const Teaching& line : teaching) {
        expected << QStringList{u(line.subject), u(teacherOf(line).name), QString::number(subjectOf(line).periods)}
                        .join('|');
        total += subjectOf(line).periods;
    }
    // The club counts; the lunch break does not.
    expected << QStringLiteral("ชุมนุม||1") << QStringLiteral("|รวม|%1").arg(total + 1);
    expectLines(shown, expected, "the periods of a class");
    user.click(form, QStringLiteral("Command8"));
}

void launchANewTimetable(User& user)
{
    const QString form = QStringLiteral("Form4");
    user.type(form, QStringLiteral("Text1"), QStringLiteral("2568"));
    user.type(form, QStringLiteral("Text2"), QStringLiteral("1"));
    user.type(form, QStringLiteral("Text3"), QString::number(periodsPerDay));
    user.click(form, QStringLiteral("Option1"));
    user.click(form, QStringLiteral("Command1"));
}

void arrangeTheWeek(User& user)
{
    const QString screen = QStringLiteral("creattable");
    user.click(screen, QStringLiteral("Command36")); // "ลงคาบคู่"
    user.click(screen, QStringLiteral("Command37")); // "ลงคาบเดี่ยว"
    // The list under the grids, of what is left to place.
    auto* list = user.control<QTableView>(screen, QStringLiteral("MSFlexGrid5"));
    for (int row = 0; row < list->model()->rowCount(); ++row)
        EXPECT_EQ(list->model()->index(row, 4).data().toString().toStdString(), "0") << "left in row " << row;
    user.click(screen, QStringLiteral("GradientButton3"));
}

/// A lesson of a class's week: day, period and subject.
using Lesson = std::tuple<int, int, QString>;

std::vector<Lesson> savedLessons(data::Database& db, const QString& classKey)
{
    std::vector<Lesson> saved;
    for (const data::TimetableRow& row : data::readTimetable(db, data::TimetableTable::ByClass))
        if (row.classKey == classKey && row.teacher != QStringLiteral("-"))
            saved.emplace_back(row.day, row.period, row.subject);
    std::sort(saved.begin(), saved.end());
    return saved;
}

void expectEveryLessonPlaced(data::Database& db)
{
    for (const SchoolClass& schoolClass : classes) {
        std::map<QString, int> held;
        for (const auto& [day, period, subject] : savedLessons(db, schoolClass.key()))
            ++held[subject];
        for (const Subject& subject : subjects)
            EXPECT_EQ(held[u(subject.id)], subject.periods) << schoolClass.key().toStdString() << " " << subject.id;
    }
}

/// Prints the ticked timetables in one size from the print dialog, through the preview, to a PDF file.
void printTimetables(User& user, const QString& size, const QString& path)
{
    user.click(QStringLiteral("Form6"), size);
    auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
    ASSERT_TRUE(preview) << size.toStdString();
    EXPECT_TRUE(user.printToPdf(preview, path)) << path.toStdString();
    QTest::mouseClick(child<QPushButton>(preview, QStringLiteral("close")), Qt::LeftButton);
    settle();
}

void printClassTimetables(User& user, const QString& folder)
{
    const QString view = QStringLiteral("fTableroom");
    user.clickRow(view, QStringLiteral("picker"), classes[1].key());
    EXPECT_EQ(user.control<QLabel>(view, QStringLiteral("heading"))->text(), heading);
    EXPECT_EQ(user.control<QLabel>(view, QStringLiteral("title"))->text(),
              QStringLiteral("ตารางเรียน  ชั้น ") + classes[1].key());
    user.click(view, QStringLiteral("report"));

    const QString dialog = QStringLiteral("Form6");
    // Each ticked as it comes to hand: on its box, on its name, from the keyboard.
    user.clickTickBox(dialog, QStringLiteral("list"), classes[0].key());
    user.clickRow(dialog, QStringLiteral("list"), classes[1].key());
    user.press(Qt::Key_Down);
    user.press(Qt::Key_Return);
    auto* list = user.control<QListWidget>(dialog, QStringLiteral("list"));
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->item(row)->checkState(), Qt::Checked) << "row " << row;
    printTimetables(user, QStringLiteral("printSmall"), folder + QStringLiteral("/small.pdf"));
    printTimetables(user, QStringLiteral("printLarge"), folder + QStringLiteral("/large.pdf"));
    user.click(dialog, QStringLiteral("close"));
    user.click(view, QStringLiteral("close"));
}

// Reading the printed sheets back.

/// A text without its blanks: the PDF's text layer keeps every letter and mark, but its blanks are where the
/// words stand on the sheet.
QString withoutBlanks(const QString& text)
{
    QString kept;
    for (const QChar ch : text)
        if (!ch.isSpace())
            kept += ch;
    return kept;
}

/// The lessons a printed week shows between two heights of a page: each subject id in the column of the
/// period head nearest to it and the row of the day head nearest to it.
std::vector<Lesson> printedLessons(const std::vector<pdf::Word>& words, double top, double bottom)
{
    std::vector<const pdf::Word*> inside;
    for (const pdf::Word& word : words)
        if (word.box.center().y() >= top && word.box.center().y() < bottom)
            inside.push_back(&word);
    // The period heads: each period's time reads "start - end", its dash in the middle of the column.
    std::vector<double> columns;
    double headRow = 0;
    for (const pdf::Word* word : inside)
        if (word->text == QStringLiteral("-")) {
            columns.push_back(word->box.center().x());
            headRow = word->box.bottom();
        }
    std::sort(columns.begin(), columns.end());
    if (columns.size() != std::size_t(periodsPerDay)) {
        ADD_FAILURE() << columns.size() << " period heads";
        return {};
    }
    // The day heads: the texts left of the first period, below the heads, a row for each height.
    const double dayColumnEnd = columns[0] - (columns[1] - columns[0]) / 2;
    std::vector<double> rows;
    for (const pdf::Word* word : inside)
        if (word->box.right() < dayColumnEnd && word->box.top() > headRow &&
            std::none_of(rows.begin(), rows.end(), [&](double y) { return std::abs(y - word->box.center().y()) < 2; }))
            rows.push_back(word->box.center().y());
    std::sort(rows.begin(), rows.end());
    if (rows.size() != 5) {
        ADD_FAILURE() << rows.size() << " day heads";
        return {};
    }
    const auto nearest = [](const std::vector<double>& centres, double at) {
        const auto closest = std::min_element(centres.begin(), centres.end(),
                                              [at](double a, double b) { return std::abs(a - at) < std::abs(b - at); });
        return int(closest - centres.begin()) + 1;
    };
    std::vector<Lesson> lessons;
    for (const pdf::Word* word : inside)
        if (std::any_of(std::begin(subjects), std::end(subjects),
                        [&](const Subject& s) { return word->text == u(s.id); }))
            lessons.emplace_back(nearest(rows, word->box.center().y()), nearest(columns, word->box.center().x()),
                                 word->text);
    std::sort(lessons.begin(), lessons.end());
    return lessons;
}

std::string describe(const std::vector<Lesson>& lessons)
{
    QStringList all;
    for (const auto& [day, period, subject] : lessons)
        all << QStringLiteral("%1.%2 %3").arg(day).arg(period).arg(subject);
    return all.join(QStringLiteral(", ")).toStdString();
}

/// Each sheet says whose week it is and of which school and term; every lesson saved stands in its day and
/// period.
void expectSheet(const QString& pageText, const std::vector<pdf::Word>& words, double top, double bottom,
                 const SchoolClass& schoolClass, data::Database& db)
{
    SCOPED_TRACE(schoolClass.key().toStdString());
    const QString text = withoutBlanks(pageText);
    EXPECT_TRUE(text.contains(withoutBlanks(heading)));
    EXPECT_TRUE(text.contains(withoutBlanks(QStringLiteral("ตารางเรียน  ชั้น ") + schoolClass.key())));
    EXPECT_TRUE(text.contains(withoutBlanks(termLine)));
    const std::vector<Lesson> saved = savedLessons(db, schoolClass.key());
    const std::vector<Lesson> printed = printedLessons(words, top, bottom);
    EXPECT_TRUE(printed == saved) << "printed " << describe(printed) << "\n  saved " << describe(saved);
}

/// The large sheets: a landscape page for each class.
void expectLargeSheets(const QString& path, data::Database& db)
{
    ASSERT_EQ(pdf::pageCount(path), int(std::size(classes)));
    for (int page = 1; page <= int(std::size(classes)); ++page)
        expectSheet(pdf::pageText(path, page), pdf::pageWords(path, page), 0, 1e6, classes[page - 1], db);
}

/// The small sheets: three to a portrait page, one above the other, each from its title down.
void expectSmallSheets(const QString& path, data::Database& db)
{
    ASSERT_EQ(pdf::pageCount(path), 1);
    const std::vector<pdf::Word> words = pdf::pageWords(path, 1);
    const QString text = pdf::pageText(path, 1);
    EXPECT_EQ(withoutBlanks(text).count(withoutBlanks(heading)), int(std::size(classes)));
    std::vector<double> titles;
    for (const SchoolClass& schoolClass : classes)
        for (const pdf::Word& word : words)
            if (word.text == schoolClass.key())
                titles.push_back(word.box.top());
    ASSERT_EQ(titles.size(), std::size(classes));
    EXPECT_TRUE(std::is_sorted(titles.begin(), titles.end())) << "in the order ticked";
    titles.push_back(1e6);
    for (std::size_t i = 0; i < std::size(classes); ++i)
        expectSheet(text, words, titles[i], titles[i + 1], classes[i], db);
}

} // namespace

TEST(TypicalUse, FromAnEmptyFolderToThePrintedTimetables)
{
    RunningProgram program;
    User user(program);
    MessageScript script;

    // The first start: a password for the administrator, then the school and its periods.
    logInForTheFirstTime(program, user);
    ASSERT_TRUE(program.session().isAdmin);
    ASSERT_TRUE(program.shown(QStringLiteral("Form5"))) << "an unnamed school is named first";
    nameTheSchool(user);
    ASSERT_TRUE(program.shown(QStringLiteral("main")));
    EXPECT_EQ(program.session().heading.text(), heading);
    expectMessages(script, {}, "naming the school");

    // The master data, each list from its command of the main menu.
    user.click(QStringLiteral("main"), QStringLiteral("Command3"));
    registerRooms(user);
    user.click(QStringLiteral("main"), QStringLiteral("Command4"));
    registerSubjects(user);
    user.click(QStringLiteral("main"), QStringLiteral("Command16"));
    registerCodeList(user, QStringLiteral("group"), learningAreas);
    user.click(QStringLiteral("main"), QStringLiteral("Command15"));
    registerCodeList(user, QStringLiteral("section"), studyPlans);
    user.click(QStringLiteral("main"), QStringLiteral("Command1"));
    registerTeachers(user);
    user.click(QStringLiteral("main"), QStringLiteral("Command2"));
    registerClasses(user);
    ASSERT_TRUE(program.shown(QStringLiteral("main")));
    // Each empty list but the classes' said so as its window first opened.
    expectMessages(script, QStringList(5, QStringLiteral("ยังไม่มีข้อมูลในฐานข้อมูล")), "the master data");
    expectMasterDataAsTyped(program.db());

    // The activities and who watches over them; then who teaches what to whom.
    user.click(QStringLiteral("main"), QStringLiteral("Command12"));
    defineActivities(user);
    user.click(QStringLiteral("main"), QStringLiteral("Command20"));
    staffActivities(user);
    user.click(QStringLiteral("main"), QStringLiteral("Command5"));
    assignTeachers(user);
    ASSERT_TRUE(program.shown(QStringLiteral("main")));
    expectMessages(script, QStringList(int(std::size(teaching) * std::size(classes)), QStringLiteral("เสร็จสิ้นการบันทึก")),
                   "the activities and assignments");
    expectActivitiesAndAssignmentsAsTyped(program.db());

    user.click(QStringLiteral("main"), QStringLiteral("Command14"));
    checkPeriodCounts(user);
    ASSERT_TRUE(program.shown(QStringLiteral("main")));

    // A new timetable: the doubles, then the singles, each saved as it is placed. The clock's second and the
    // draws choose between equal places; fixed, the week comes out the same on every run.
    static_cast<arranging::ArrangingWindow*>(program.window(QStringLiteral("creattable")))
        ->setClock(arranging::Clock::fixed(17, {0.3, 0.8}));
    user.click(QStringLiteral("main"), QStringLiteral("Command6"));
    script.answer(ui::Answer::Ok); // the old timetable may go
    launchANewTimetable(user);
    ASSERT_TRUE(program.shown(QStringLiteral("creattable")));
    script.answer(ui::Answer::Ok);
    script.answer(ui::Answer::Ok);
    script.answer(ui::Answer::Yes); // leave the screen
    arrangeTheWeek(user);
    ASSERT_TRUE(program.shown(QStringLiteral("main")));
    expectMessages(script,
                   {QStringLiteral("หากต้องการสร้างตารางใหม่ท่านควรสำรองข้อมูลก่อน \r\n"
                                   "เพราะถ้าหากท่านเลือกสร้างใหม่   ข้อมูลของท่านจะถูกลบทิ้งทั้งหมดครับ"),
                    QStringLiteral("จัดคาบคู่แล้ว  ตรวจสอบและโยกย้ายได้ ตามเหมาะสม ก่อนจัดคาบเดี่ยว"),
                    QStringLiteral("จัดตารางลงคาบเดี่ยวแล้ว   คาบที่เหลืออยู่ในตารางด้านล่างนี้"),
                    QStringLiteral("คุณต้องการออกจากVeltranoหรือไม่ ")},
                   "arranging");
    expectEveryLessonPlaced(program.db());

    // The class timetables, small and large, printed to PDF files.
    user.click(QStringLiteral("main"), QStringLiteral("Command7"));
    printClassTimetables(user, program.folder());
    ASSERT_TRUE(program.shown(QStringLiteral("main")));
    expectMessages(script, {}, "printing");
    expectSmallSheets(program.folder() + QStringLiteral("/small.pdf"), program.db());
    expectLargeSheets(program.folder() + QStringLiteral("/large.pdf"), program.db());

    // The day's work ends at the main menu, and the week saved is sound on every side.
    bool ended = false;
    QObject::connect(&program.shell(), &app::Shell::ended, [&ended] { ended = true; });
    script.answer(ui::Answer::Yes);
    user.click(QStringLiteral("main"), QStringLiteral("Command11"));
    EXPECT_TRUE(ended);
    expectLines(sample::timetableFaults(program.db()), {}, "faults of the saved timetable");
}
