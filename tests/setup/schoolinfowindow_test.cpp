/*
 * Drives the school window, Form5, with simulated clicks and keys inside a running program,
 * checking what it refuses, where the focus goes and what gets stored. The fixture names the
 * school, logs in and opens the window from main, so its tests begin with that window active. They
 * fill boxes, start a MessageScript, act, then compare the collected texts. The last test does
 * without the fixture, running two programs in turn on one folder so that the second login can
 * lack rights.
 */
#include "data/settings.h"
#include "support/runningprogram.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

struct SchoolWindow : ::testing::Test {
    RunningProgram program;
    QWidget* window = nullptr;

    void SetUp() override
    {
        program.nameSchool();
        program.logIn();
        program.click(QStringLiteral("main"), QStringLiteral("Command18"));
        window = program.shown(QStringLiteral("Form5"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use window
        // without checking it for null.
        ASSERT_TRUE(window);
        window->activateWindow();
        // The focus checks depend on this: QApplication::focusWidget() returns null while no
        // window of the application is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QLineEdit* time(int index) { return child<QLineEdit>(window, QStringLiteral("Text7_%1").arg(index)); }
};

} // namespace

TEST_F(SchoolWindow, LeavingAPeriodTimeNotAfterTheOneBeforeIsRefused)
{
    // Times compare by value, not as text: 10.00 is accepted after 9.50 although it sorts before
    // it as a string, and 9.5 then 9.50 is refused as equal. An empty later time is refused, but
    // an empty earlier one is not.
    const struct {
        const char *before, *after;
        bool refused;
    } cases[] = {
        {"8.30", "8.20", true},   {"8.30", "8.30", true},  {"9.5", "9.50", true}, {"8.30", "", true},
        {"9.50", "10.00", false}, {"8.30", "9:20", false}, {"", "8.00", false},
    };
    for (const auto& c : cases) {
        time(0)->setText(QString::fromUtf8(c.before));
        time(1)->setText(QString::fromUtf8(c.after));
        // An accepted row leaves the focus on time(2), so it is brought back before the script
        // starts and before Tab is sent.
        time(1)->setFocus();
        MessageScript script;
        QTest::keyClick(time(1), Qt::Key_Tab);
        EXPECT_EQ(script.texts().size(), c.refused ? 1 : 0) << c.before << " " << c.after;
        if (c.refused) {
            EXPECT_EQ(script.texts().value(0), QStringLiteral("กรุณากรอกเวลาให้ถูกต้อง"));
            EXPECT_EQ(QApplication::focusWidget(), time(1)) << c.before << " " << c.after;
        } else {
            EXPECT_EQ(QApplication::focusWidget(), time(2)) << c.before << " " << c.after;
        }
    }
}

TEST_F(SchoolWindow, TheFirstTimeIsNeverTestedNorAreBoxesThatNeverHadTheFocus)
{
    time(0)->setText(QStringLiteral("23.00"));
    time(0)->setFocus();
    MessageScript script;
    program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
}

TEST_F(SchoolWindow, CloseCommandTestsTheNamesInOrderAndReportsOnlyTheFirst)
{
    // Rows follow the order in which the boxes are tested, which is not their numeric order: Text4
    // comes last.
    const struct {
        const char* box;
        const char* message;
    } order[] = {
        {"Text1", "กรุณาป้อนชื่อโรงเรียนให้ถูกต้อง"},   {"Text2", "กรุณาป้อนตำบลให้ถูกต้อง"},
        {"Text5", "กรุณาป้อนชื่ออำเภอให้ถูกต้อง"},     {"Text6", "กรุณาป้อนชื่อจังหวัดให้ถูกต้อง"},
        {"Text4", "กรุณาป้อนชื่อผู้อำนวยการให้ถูกต้อง"},
    };
    for (const auto& o : order)
        child<QLineEdit>(window, QString::fromUtf8(o.box))->setText(QStringLiteral("หมู่ 10"));
    // Text3 holds only digits, yet no row expects a message for it and the final close succeeds.
    child<QLineEdit>(window, QStringLiteral("Text3"))->setText(QStringLiteral("000"));
    for (const auto& o : order) {
        MessageScript script;
        program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(o.message)});
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(window, QString::fromUtf8(o.box)));
        // The replacement keeps the space but spells the number out, so the digits alone decide
        // the refusal. With this box passing, the next click reaches the following row.
        child<QLineEdit>(window, QString::fromUtf8(o.box))->setText(QStringLiteral("หมู่ สิบ"));
    }
    program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
    EXPECT_FALSE(program.shown(QStringLiteral("Form5")));
}

TEST(SchoolWindowWithoutRights, LocksTheNamesButStillTestsThemAndTheCloseBoxWritesTheRest)
{
    TempFolder folder;
    {
        // The inner block destroys the first program before the second one opens the same folder.
        RunningProgram first(folder.path());
        // The 10 in this name makes the close command refuse it later.
        first.nameSchool(QStringLiteral("บ้าน 10 วิทยา"));
        first.logIn();
    }
    RunningProgram program(folder.path());
    program.logIn(QString());
    ASSERT_FALSE(program.session().isAdmin);
    program.click(QStringLiteral("main"), QStringLiteral("Command18"));
    QWidget* window = program.shown(QStringLiteral("Form5"));
    ASSERT_TRUE(window);
    for (const char* box : {"Text1", "Text2", "Text5", "Text6", "Text3", "Text4"})
        EXPECT_TRUE(child<QLineEdit>(window, QString::fromUtf8(box))->isReadOnly()) << box;
    for (const char* box : {"Text9", "Text8", "Text7_0", "Text7_9"})
        EXPECT_FALSE(child<QLineEdit>(window, QString::fromUtf8(box))->isReadOnly()) << box;

    child<QLineEdit>(window, QStringLiteral("Text9"))->setText(QStringLiteral("2569"));
    {
        MessageScript script;
        program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
        // Text1 is read-only for this login, yet its stored name is still tested, so Command2
        // keeps the window open.
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาป้อนชื่อโรงเรียนให้ถูกต้อง")});
        EXPECT_TRUE(program.shown(QStringLiteral("Form5")));
    }
    MessageScript script;
    // Closing the window directly skips the name test: no message appears, the year 2569 is
    // written and the school name stays as it was.
    window->close();
    settle();
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_FALSE(program.shown(QStringLiteral("Form5")));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
    EXPECT_EQ(data::readAcademicYear(program.db()).year.toString(), QStringLiteral("2569"));
    EXPECT_EQ(data::readSchool(program.db())->name, QStringLiteral("บ้าน 10 วิทยา"));
}
