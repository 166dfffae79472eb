/*
 * Drives the launch dialog with simulated typing and clicks in a running program, then checks what
 * the dialog leaves in three places: the launch settings held by the arranging window, the
 * database and the messages shown. The fixture opens the dialog from the main menu before each
 * test. Command1 leads on to the arranging screen unless an input is refused, the warning is
 * cancelled or a write fails; Command2 leads back to the menu.
 */
#include "arranging/screen/arrangingwindow.h"
#include "data/settings.h"

#include "support/runningprogram.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const QString dialog = QStringLiteral("Form4");

/// A program at the main menu with the launch dialog opened from it.
class LaunchDialogTest : public ::testing::Test {
protected:
    // The school data goes in before the login and the opening of the dialog, since the boxes are
    // expected to start with the saved values 2567, 1 and 8. A failed ASSERT here keeps the test
    // body from running without a dialog.
    void SetUp() override
    {
        program.nameSchool();
        data::writeAcademicYear(program.db(), {2567, 1});
        data::writePeriodsPerDay(program.db(), 8);
        program.logIn();
        program.click(QStringLiteral("main"), QStringLiteral("Command6"));
        ASSERT_TRUE(program.shown(dialog));
        ASSERT_FALSE(program.shown(QStringLiteral("main")));
    }

    QWidget* form() { return program.shown(dialog); }
    template <typename T>
    T* control(const char* name)
    {
        return child<T>(form(), QString::fromUtf8(name));
    }
    const arranging::LaunchSettings& settings()
    {
        // The settings belong to the arranging window, not to the dialog, so they can be read
        // while the dialog is still open and that window is not shown. The static_cast checks
        // nothing: the name must stand for an ArrangingWindow.
        return static_cast<arranging::ArrangingWindow*>(program.window(QStringLiteral("creattable")))->settings();
    }
    void choose(const char* option)
    {
        // A radio button takes clicks only on its indicator and label, so the point lies near the
        // left edge at half height; the centre of a wide button could miss both.
        if (auto* button = control<QRadioButton>(option))
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    RunningProgram program;
};

TEST_F(LaunchDialogTest, OkAtOnceContinuesTheSavedTimetableWithoutAQuestion)
{
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("2567"));
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), QStringLiteral("1"));
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), QStringLiteral("8"));
    EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
    // The box is hidden but its state still counts: checked here, with lunchMayMove true after the
    // click, and cleared by Option1 in the next test, where lunchMayMove ends false.
    EXPECT_FALSE(control<QCheckBox>("Check1")->isVisible());
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(form()->windowTitle(), QStringLiteral("ปีการศึกษา"));
    const struct {
        const char* label;
        const char* text;
        const char* buddy;
    } labels[] = {
        {"Label1", "ปีการศึกษา", "Text1"}, {"Label2", "ภาคเรียนที่", "Text2"}, {"Label3", "โรงเรียนคุณเปิดสอน", "Text3"}};
    for (const auto& [name, text, buddy] : labels) {
        // Stops the test at a missing label, which the next two checks would dereference.
        ASSERT_TRUE(control<QLabel>(name)) << name;
        EXPECT_EQ(control<QLabel>(name)->text(), QString::fromUtf8(text));
        EXPECT_EQ(control<QLabel>(name)->buddy(), control<QLineEdit>(buddy));
    }

    MessageScript script;
    program.click(dialog, QStringLiteral("Command1"));
    EXPECT_FALSE(program.shown(dialog));
    EXPECT_TRUE(program.shown(QStringLiteral("creattable")));
    EXPECT_FALSE(settings().rebuildAll);
    EXPECT_TRUE(settings().lunchMayMove);
    EXPECT_EQ(settings().periodsPerDay, 8);
    // Other messages may appear on the way to the arranging screen; only one speaking of a new
    // timetable would be wrong here.
    for (const QString& text : script.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("สร้างตารางใหม่"))) << text.toStdString();
}

TEST_F(LaunchDialogTest, NewTimetableWarnsFirstAndClearsTheLunchShift)
{
    choose("Option1");
    EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(control<QLineEdit>("Text3")->isEnabled());
    // Differs from the saved 8, so that a 7 found later can only come from this box.
    program.type(dialog, QStringLiteral("Text3"), QStringLiteral("7"));

    MessageScript script;
    // The answer is queued before the click, because the question is raised and answered while the
    // click is being handled.
    script.answer(Answer::Cancel);
    program.click(dialog, QStringLiteral("Command1"));
    ASSERT_EQ(script.shown().size(), 1u);
    const ui::ShownMessage& warning = script.shown().front();
    EXPECT_EQ(warning.text, QStringLiteral("หากต้องการสร้างตารางใหม่ท่านควรสำรองข้อมูลก่อน \r\n"
                                           "เพราะถ้าหากท่านเลือกสร้างใหม่   ข้อมูลของท่านจะถูกลบทิ้งทั้งหมดครับ"));
    EXPECT_EQ(warning.buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(warning.defaultAnswer, Answer::Ok);
    EXPECT_EQ(warning.icon, ui::Icon::Warning);
    EXPECT_TRUE(program.shown(dialog));
    EXPECT_TRUE(settings().rebuildAll); // the settings stay written when the question stops
    EXPECT_EQ(settings().periodsPerDay, 7);

    script.clear();
    script.answer(Answer::Ok);
    program.click(dialog, QStringLiteral("Command1"));
    EXPECT_FALSE(program.shown(dialog));
    EXPECT_TRUE(program.shown(QStringLiteral("creattable")));
    EXPECT_TRUE(settings().rebuildAll);
    EXPECT_FALSE(settings().lunchMayMove);
    EXPECT_EQ(data::readSchool(program.db())->periodsPerDay.toInt(), 7);
}

TEST_F(LaunchDialogTest, TheSavedTimetableKeepsItsLengthOfDay)
{
    // Option2 is already checked when the dialog opens, with Text3 still enabled. It is the click
    // on it that locks the box, not the checked state.
    choose("Option2");
    EXPECT_FALSE(control<QLineEdit>("Text3")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    // Going back to Option1 clears Check1 but does not unlock Text3; in the test above, Option1
    // chosen first leaves the box enabled.
    choose("Option1");
    EXPECT_FALSE(control<QLineEdit>("Text3")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());

    // The next opening starts from the defaults again.
    program.click(dialog, QStringLiteral("Command2"));
    program.click(QStringLiteral("main"), QStringLiteral("Command6"));
    EXPECT_TRUE(control<QLineEdit>("Text3")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
}

TEST_F(LaunchDialogTest, PeriodsPerDayAreTheLeadingNumberRoundedAndAtMostTen)
{
    // Text after the leading number is ignored, and halves go to the even neighbour: 7.5 and 8.5
    // both give 8. The range of 1 to 10 applies after rounding, so 0.6 passes as 1 and 10.4 as 10,
    // while 0.4 becomes 0 and 10.6 becomes 11, both refused.
    const struct {
        const char* typed;
        int periods; // 0: refused
    } cases[] = {
        {"6abc", 6}, {"8.5", 8}, {"7.5", 8}, {" 9", 9},  {"10.4", 10}, {"0.6", 1},  {"", 0},
        {"0", 0},    {"abc", 0}, {"-3", 0},  {"0.4", 0}, {"11", 0},    {"10.6", 0},
    };
    for (const auto& c : cases) {
        // A refused case leaves the dialog open for the next one; an accepted case ends at the
        // menu, from which it is opened again.
        if (!program.shown(dialog))
            program.click(QStringLiteral("main"), QStringLiteral("Command6"));
        program.type(dialog, QStringLiteral("Text3"), QString::fromUtf8(c.typed));
        MessageScript script;
        program.click(dialog, QStringLiteral("Command1"));
        if (c.periods == 0) {
            // Comparing the whole list also proves that the refusal shows one message and no
            // second one.
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาตรวจสอบคาบเรียนให้แน่ชัดครับ   ")}) << c.typed;
            EXPECT_TRUE(program.shown(dialog)) << c.typed;
            continue;
        }
        EXPECT_EQ(settings().periodsPerDay, c.periods) << c.typed;
        EXPECT_FALSE(program.shown(dialog)) << c.typed;
        // Back to the menu for the next case; the arranging screen asks first.
        if (QWidget* screen = program.shown(QStringLiteral("creattable"))) {
            static_cast<ui::Window*>(screen)->closeWindow();
            program.shell().showMainMenu();
            settle();
        }
    }
}

TEST_F(LaunchDialogTest, YearAndTermMustBeAboveZeroYetThePeriodsAreAlreadySet)
{
    // An empty box and a text without a leading number are refused just like a zero.
    const struct {
        const char* year;
        const char* term;
    } cases[] = {{"2567", "0"}, {"0", "1"}, {"", "2"}, {"ปี", "1"}};
    // Counts up from 5 so that every case types a number other than the one set before it. A value
    // left over from the previous click would fail the check.
    int periods = 5;
    for (const auto& c : cases) {
        program.type(dialog, QStringLiteral("Text1"), QString::fromUtf8(c.year));
        program.type(dialog, QStringLiteral("Text2"), QString::fromUtf8(c.term));
        program.type(dialog, QStringLiteral("Text3"), QString::number(periods));
        MessageScript script;
        program.click(dialog, QStringLiteral("Command1"));
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ป้อนค่าที่เป็นไปได้หน่อยซิ")}) << c.year << c.term;
        EXPECT_TRUE(program.shown(dialog));
        EXPECT_EQ(settings().periodsPerDay, periods);
        ++periods;
    }
}

TEST_F(LaunchDialogTest, CancelWritesTheBoxesBackAndShowsTheMenu)
{
    program.type(dialog, QStringLiteral("Text1"), QStringLiteral("2568"));
    program.type(dialog, QStringLiteral("Text2"), QStringLiteral("2"));
    program.type(dialog, QStringLiteral("Text3"), QStringLiteral("9"));
    // Command2 stores the boxes instead of dropping them: all three values typed above differ from
    // the ones saved in SetUp and are read back from the database below.
    program.click(dialog, QStringLiteral("Command2"));
    EXPECT_FALSE(program.shown(dialog));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
    EXPECT_FALSE(program.shown(QStringLiteral("creattable")));
    const data::AcademicYear year = data::readAcademicYear(program.db());
    EXPECT_EQ(year.year.toInt(), 2568);
    EXPECT_EQ(year.term.toInt(), 2);
    EXPECT_EQ(data::readSchool(program.db())->periodsPerDay.toInt(), 9);
}

TEST_F(LaunchDialogTest, AFailedWriteKeepsTheDialogAndWhatWasTyped)
{
    program.type(dialog, QStringLiteral("Text1"), QStringLiteral("2570"));
    // Armed after the typing so that the failure falls into the click, and set back to 0 right
    // after it, before the test reads the database itself.
    program.db().failStatement(1);
    MessageScript script;
    program.click(dialog, QStringLiteral("Command1"));
    program.db().failStatement(0);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().front().title, QStringLiteral("ผิดพลาด"));
    EXPECT_TRUE(program.shown(dialog));
    EXPECT_FALSE(program.shown(QStringLiteral("creattable")));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("2570"));
    // The box still holds 2570 while the database keeps 2567, so the user can press Command1 again
    // without retyping.
    EXPECT_EQ(data::readAcademicYear(program.db()).year.toInt(), 2567);
}

} // namespace
