/*
 * Drives the import window through its buttons and checks both what the user sees and what reaches
 * the database. The fixture starts one program for each test and opens the window; the later tests
 * manage their own folder, so that several programs or connections can use it one after another.
 * An import runs inside the click that starts it, so its messages are collected by a script set up
 * beforehand, and the state midway is read from a zero-delay timer. Tests that need the sample
 * Access files skip themselves when the environment names no folder for them.
 */
#include "arranging/pipeline/pipeline.h"
#include "arranging/timetable.h"
#include "data/filecopies.h"
#include "data/records.h"
#include "sampleschool/sampleschool.h"
#include "support/runningprogram.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const QString importWindow = QStringLiteral("Form2");

// Each test begins with the window open and no import run. The way there is a user's: name the
// school, log in, then Command10 on the menu and Command3 on the copy window, in that order.
struct ImportWindow : ::testing::Test {
    RunningProgram program;
    QWidget* window = nullptr;
    bool ended = false;

    void SetUp() override
    {
        program.nameSchool();
        program.logIn();
        program.click(QStringLiteral("main"), QStringLiteral("Command10"));
        program.click(QStringLiteral("frm1"), QStringLiteral("Command3"));
        window = program.shown(importWindow);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use
        // `window` without checking it for null.
        ASSERT_TRUE(window);
        QObject::connect(&program.shell(), &app::Shell::ended, [this] { ended = true; });
    }

    QStringList progress() const
    {
        QStringList lines;
        auto* list = child<QListWidget>(window, QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    bool enabled(const QString& button) const { return child<QPushButton>(window, button)->isEnabled(); }
    // The table name is quoted because one of the tables is called Union, which is a keyword in
    // SQL.
    int rows(const char* table)
    {
        return program.db().scalar(QStringLiteral("select count(*) from \"%1\"").arg(QString::fromUtf8(table))).toInt();
    }
    void place(const QString& sample, const QString& as) const
    {
        // QFile::copy does not overwrite, so the target must not exist yet. A failed assertion
        // leaves only this helper; the test goes on with the failure recorded.
        ASSERT_TRUE(QFile::copy(QDir(qEnvironmentVariable("KALVORA_ACCESS_SAMPLES")).filePath(sample),
                                QDir(program.folder()).filePath(as)));
    }
    /// Presses the start command; the messages shown meanwhile.
    std::vector<ui::ShownMessage> start()
    {
        // The script has to exist before the click, because the messages are shown before the
        // click returns.
        MessageScript script;
        program.click(importWindow, QStringLiteral("Command1"));
        return script.shown();
    }
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would leave only the helper and the test would run on.
#define NEED_SAMPLES()                                                                                                 \
    if (qEnvironmentVariable("KALVORA_ACCESS_SAMPLES").isEmpty())                                                      \
    GTEST_SKIP() << "KALVORA_ACCESS_SAMPLES names no folder of sample Access files"

} // namespace

TEST_F(ImportWindow, MissingOrUnreadableOldFileEndsInAMessageWithNothingCopied)
{
    EXPECT_TRUE(progress().isEmpty());
    EXPECT_FALSE(child<QLabel>(window, QStringLiteral("Label1"))->isVisible());
    // A null name places no file, and the message then gives the name in capitals; the other cases
    // expect the name as it is spelt on disk. The last case starts with the bytes of a Jet header
    // and goes on with zeros, so looking at the header alone would not be enough to refuse it. Its
    // length of 20 is given because the text starts with a zero byte, where a plain C string would
    // end.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {nullptr, {}, QStringLiteral("ไม่พบแฟ้ม TEACH_TABLE.MDB ในโฟลเดอร์ของโปรแกรม\nไม่ได้คัดลอกข้อมูลใดเลย")},
        {"teach_table.mdb", QByteArray(8192, 'z'),
         QStringLiteral("แฟ้ม teach_table.mdb ไม่ใช่ฐานข้อมูล Access หรือแฟ้มเสียหาย อ่านไม่ได้\nไม่ได้คัดลอกข้อมูลใดเลย")},
        {"TEACH_TABLE.MDB", QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(4096 * 3 - 20, '\0'),
         QStringLiteral("แฟ้ม TEACH_TABLE.MDB ไม่ใช่ฐานข้อมูล Access หรือแฟ้มเสียหาย อ่านไม่ได้\nไม่ได้คัดลอกข้อมูลใดเลย")},
    };
    for (const auto& c : cases) {
        if (c.name) {
            // Name filters of QDir ignore letter case by default, so this removes the previous
            // case's file under either spelling. Where the file system tells case apart, two old
            // files would otherwise lie side by side.
            for (const QString& old : QDir(program.folder()).entryList({QStringLiteral("teach_table.mdb")}))
                QFile::remove(QDir(program.folder()).filePath(old));
            QFile file(QDir(program.folder()).filePath(QString::fromUtf8(c.name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        const auto shown = start();
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].text, c.message);
        EXPECT_EQ(shown[0].icon, ui::Icon::Error);
        // An empty list shows that not even the opening line of a copy is left standing, and the
        // enabled buttons below let the user put the right file in place and try again.
        EXPECT_TRUE(progress().isEmpty());
        EXPECT_TRUE(enabled(QStringLiteral("Command1")));
        EXPECT_TRUE(enabled(QStringLiteral("Command6")));
        EXPECT_TRUE(child<QPushButton>(program.shown(QStringLiteral("frm1")), QStringLiteral("Command1"))->isEnabled());
    }
    // Closed without an import, only the window goes.
    program.click(importWindow, QStringLiteral("Command6"));
    EXPECT_FALSE(program.shown(importWindow));
    // Closing ends the program only after an import; compare the test that follows, where the same
    // button does.
    EXPECT_FALSE(ended);
    EXPECT_TRUE(program.shown(QStringLiteral("frm1")));
}

TEST_F(ImportWindow, ImportsTheSharedOldFileAndThenEndsTheProgramOnClose)
{
    NEED_SAMPLES();
    place(QStringLiteral("TEACH_TABLE.MDB"), QStringLiteral("Teach_Table.mdb"));
    // While the copy runs, the copy window holds its commands off.
    QWidget* copies = program.shown(QStringLiteral("frm1"));
    // Three states are told apart: empty means the timer did not fire during the import, true that
    // a command was usable, false that both were held off. Comparing with an optional holding
    // false therefore fails in the first two.
    std::optional<bool> copiesUsable;
    QTimer::singleShot(0, [&] {
        copiesUsable = child<QPushButton>(copies, QStringLiteral("Command2"))->isEnabled() ||
                       child<QPushButton>(copies, QStringLiteral("Command5"))->isEnabled();
    });
    const auto shown = start();
    EXPECT_EQ(copiesUsable, std::optional<bool>(false));
    EXPECT_TRUE(child<QPushButton>(copies, QStringLiteral("Command2"))->isEnabled());

    // Twelve lines are expected: the opening one, one for each of the ten tables in the order of
    // copying, and the closing one. The teacher line and the closing line speak of a gap, since
    // one teacher row was refused.
    EXPECT_EQ(progress(), (QStringList{
                              QStringLiteral("|=|=|=|=|   กรุณารอสักครู่  |=|=|=|=|  "),
                              QStringLiteral("คัดลอกข้อมูลชั้นเรียน เรียบร้อย"),
                              QStringLiteral("คัดลอกข้อมูลห้องปฏิบัติการ เรียบร้อย"),
                              QStringLiteral("คัดลอกข้อมูลรายวิชา  รียบร้อย"),
                              QStringLiteral("คัดลอกข้อมูลอาจารย์ ไม่ครบ: ไม่ได้คัดลอก 1 แถว"),
                              QStringLiteral("คัดลอกข้อมูลกิจกรรม   เรียบร้อย"),
                              QStringLiteral("คัดลอกข้อมูลจัดครูเข้ากิจกรรม  เรียบร้อย"),
                              QStringLiteral("คัดลอกข้อมูลแบบจัดครูเข้าสอน  เรียบร้อย"),
                              QStringLiteral("คัดลอกข้อมูลตารางห้องปฏิบัติการ เรียบร้อย"),
                              QStringLiteral("คัดลอกข้อมูลห้องสอนห้องเรียน เรียบร้อย"),
                              QStringLiteral("คัดลอกข้อมูลตารางสอน อาจารย์  เรียบร้อย"),
                              QStringLiteral("|=|=|=|=|   คัดลอกข้อมูลแล้ว แต่ไม่ครบ |=|=|=|=|  "),
                          }));
    // One message tells what was not copied: the teacher whose code stands twice.
    ASSERT_EQ(shown.size(), 1u);
    // The icon is a warning and not an error, because the rest of the data did come in.
    EXPECT_EQ(shown[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("001 ซ้ำ O'Neil"))) << shown[0].text.toStdString();
    auto* notice = child<QLabel>(window, QStringLiteral("Label1"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("คัดลอกข้อมูลแล้ว แต่ไม่ครบ"));
    // After an import that wrote data the start button stays off and only closing is left, unlike
    // after the failures tested above.
    EXPECT_FALSE(enabled(QStringLiteral("Command1")));
    EXPECT_TRUE(enabled(QStringLiteral("Command6")));

    EXPECT_EQ(rows("class"), 7);
    EXPECT_EQ(rows("teacher"), 13);
    EXPECT_EQ(rows("kabforuse"), 80);
    EXPECT_EQ(rows("Union"), 5);
    EXPECT_EQ(rows("tableteacher"), 196);
    EXPECT_EQ(program.db().scalar(QStringLiteral("select \"ห้องเรียน\" from class where \"ชั้น\" = '6/02'")).toString(),
              QStringLiteral("ไม่มี"));

    // A fresh script is needed for the message that closing shows; the one inside start() has
    // ended with that call.
    MessageScript script;
    program.click(importWindow, QStringLiteral("Command6"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("เข้าโปรแกรมใหม่เพื่อ รีเฟรส ฐานข้อมูล"));
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Kalvora"));
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(ended);
}

TEST_F(ImportWindow, GivesTheOtherWindowsBackHoweverTheCopyEnds)
{
    NEED_SAMPLES();
    place(QStringLiteral("TEACH_TABLE.MDB"), QStringLiteral("TEACH_TABLE.MDB"));
    // A fault that no handler expects, thrown as the first table's line is added.
    auto* list = child<QListWidget>(window, QStringLiteral("List1"));
    // The list holds the opening line first, so a count of 2 is reached when the first table's
    // line is added, in the middle of the copy. The exception passes through the import and out of
    // the click.
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [list] {
        if (list->count() == 2)
            throw std::runtime_error("unexpected");
    });
    EXPECT_THROW(program.click(importWindow, QStringLiteral("Command1")), std::runtime_error);
    // The copy window must be given back while the exception unwinds too, not only when the import
    // returns normally.
    EXPECT_TRUE(program.shown(QStringLiteral("frm1"))->isEnabled());
}

TEST_F(ImportWindow, Access97FileWithoutTheSchoolsTablesChangesNothing)
{
    NEED_SAMPLES();
    place(QStringLiteral("access97-thai.mdb"), QStringLiteral("TEACH_TABLE.MDB"));
    const auto shown = start();
    // The file can be read as Access, so its message differs from the one for a damaged file: it
    // says that none of the expected tables are there.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("แฟ้ม TEACH_TABLE.MDB ไม่มีตารางข้อมูลของโปรแกรมเดิมเลย\nไม่ได้คัดลอกข้อมูลใดเลย"));
    EXPECT_TRUE(progress().isEmpty());
    EXPECT_EQ(rows("class"), 0);
}

namespace {

/// Puts the shared old file into the folder, where the import looks for it.
bool placeOldFile(const TempFolder& folder)
{
    // The result is returned instead of asserted here, so that the caller's own ASSERT_TRUE can
    // stop the test.
    return QFile::copy(QDir(qEnvironmentVariable("KALVORA_ACCESS_SAMPLES")).filePath(QStringLiteral("TEACH_TABLE.MDB")),
                       folder.file(QStringLiteral("TEACH_TABLE.MDB")));
}

/// Starts the program on the folder, imports its old file through the window and closes it, as a user retrying
/// an import does; the messages the import showed.
std::vector<ui::ShownMessage> importOnce(const QString& folder)
{
    // The program lives only as long as this call, so the live file is free again when the caller
    // opens it or starts the next program.
    RunningProgram program(folder);
    program.nameSchool();
    program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command10"));
    program.click(QStringLiteral("frm1"), QStringLiteral("Command3"));
    MessageScript script;
    program.click(importWindow, QStringLiteral("Command1"));
    // Taken before the closing click, which shows a message of its own that does not belong to the
    // import.
    const std::vector<ui::ShownMessage> shown = script.shown();
    program.click(importWindow, QStringLiteral("Command6"));
    return shown;
}

} // namespace

TEST(ImportWindowAgain, WhileTheImportRunsNoOtherWindowTakesInput)
{
    NEED_SAMPLES();
    TempFolder folder;
    ASSERT_TRUE(placeOldFile(folder));
    RunningProgram program(folder.path());
    program.nameSchool();
    // A staff row that the old file does not bring, so that its loss would be noticed.
    program.db().exec(QStringLiteral("insert into subunion values ('900', 'พักเที่ยง', 'ไม่จอง')"));
    program.logIn();
    // The activity staff stay open beside the menu, and on through the backup command to the import.
    program.click(QStringLiteral("main"), QStringLiteral("Command20"));
    program.click(QStringLiteral("main"), QStringLiteral("Command10"));
    program.click(QStringLiteral("frm1"), QStringLiteral("Command3"));
    QWidget* staff = program.shown(QStringLiteral("Funion"));
    QWidget* copies = program.shown(QStringLiteral("frm1"));
    ASSERT_TRUE(staff && copies);

    std::optional<bool> usable;
    // Queued now, the call runs once events are handled inside the import. It both reads the
    // windows' state and tries a press that would destroy data if a window still took input.
    QTimer::singleShot(0, [&] {
        usable = staff->isEnabled() || copies->isEnabled();
        // "ลบทั้งหมด" pressed meanwhile, its question answered with OK, would empty the staff rows.
        MessageScript yes;
        yes.answer(Answer::Ok);
        QTest::mouseClick(child<QPushButton>(staff, QStringLiteral("Command3")), Qt::LeftButton);
    });
    MessageScript script;
    program.click(importWindow, QStringLiteral("Command1"));
    EXPECT_EQ(usable, std::optional<bool>(false));
    EXPECT_TRUE(staff->isEnabled());
    EXPECT_EQ(program.db().scalar(QStringLiteral("select count(*) from subunion where idtea = '900'")).toInt(), 1);
    // The 19 staff rows of the old file and the row 900 added above make 20.
    EXPECT_EQ(program.db().scalar(QStringLiteral("select count(*) from subunion")).toInt(), 20);
}

TEST(ImportWindowAgain, ImportingTheOldFileASecondTimeDoublesNothing)
{
    NEED_SAMPLES();
    TempFolder folder;
    ASSERT_TRUE(placeOldFile(folder));
    importOnce(folder.path());
    const std::vector<ui::ShownMessage> shown = importOnce(folder.path());

    // Opened only after both programs have ended. The counts below are those of a single import.
    const auto db = data::Database::open(folder.file(data::copies::liveFileName), data::FileKind::Live);
    const struct {
        const char* table;
        int rows;
    } cases[] = {{"tableroom", 222}, {"tableteacher", 196}, {"tablelab", 138},
                 {"subunion", 19},   {"kabforuse", 80},     {"Union", 5}};
    for (const auto& [table, rows] : cases)
        EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from \"%1\"").arg(QString::fromUtf8(table))).toInt(), rows)
            << table;
    EXPECT_EQ(sample::timetableFaults(*db), QStringList());
    // The second import tells what it left out.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(
        shown[0].text.contains(QStringLiteral("- ตารางชั้นเรียน (tableroom): ไม่ได้คัดลอก 222 แถว เพราะคาบนั้นมีข้อมูลอยู่แล้ว")))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("- ครูในกิจกรรม (subunion): ไม่ได้คัดลอก 19 แถว เพราะซ้ำกับที่มีอยู่")));
}

TEST(ImportWindowAgain, ImportingIntoAnArrangedWeekKeepsEverySlotToOneLessonToldAlikeBySides)
{
    NEED_SAMPLES();
    // The split school assigns some of the old file's subjects to the halves of its classes, and has no free
    // slot for the old file's other lessons.
    const struct {
        int classes;
        bool split;
        bool roomForOldLessons;
    } cases[] = {{4, false, true}, {12, true, false}};
    // The two cases prove opposite things: with 4 classes there are free slots and the timetable
    // must grow, with 12 split classes it must not gain a row. The week is built, arranged and
    // saved in a block of its own, so its connection is closed before the import starts.
    for (const auto& [classes, split, roomForOldLessons] : cases) {
        TempFolder folder;
        ASSERT_TRUE(placeOldFile(folder));
        {
            const auto db = data::Database::open(folder.file(data::copies::liveFileName), data::FileKind::Live);
            sample::fillSchool(*db, {.classes = classes, .split = split});
            const auto current = arranging::allocateWeek(*db, 8);
            auto arranged = arranging::pipeline::runFullPipeline(*db, *current, arranging::Clock::fixed(17));
            ASSERT_TRUE(arranged);
            arranging::pipeline::saveArrangedWeek(*arranged->week, arranged->tables, *db);
        }
        // Counted inside a function called at once, so that this connection too is closed before
        // the program opens the file.
        const size_t before = [&] {
            const auto db = data::Database::open(folder.file(data::copies::liveFileName), data::FileKind::Live);
            return data::readTimetable(*db, data::TimetableTable::ByClass).size();
        }();
        // Makes sure a real week was saved; on a nearly empty timetable the checks for clashes
        // would pass without proving much.
        ASSERT_GT(before, 100u);
        importOnce(folder.path());

        const auto db = data::Database::open(folder.file(data::copies::liveFileName), data::FileKind::Live);
        EXPECT_EQ(sample::timetableFaults(*db), QStringList()) << classes;
        // Old lessons came in beside the week where their slots were free.
        EXPECT_EQ(data::readTimetable(*db, data::TimetableTable::ByClass).size() > before, roomForOldLessons)
            << classes;
    }
}
