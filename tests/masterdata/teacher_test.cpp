/*
 * Drives the teacher window with keys, clicks and typed text, then compares what the controls
 * show, which messages came up and which rows the database holds. Teachers a test needs at the
 * start go straight into the table before the window opens, because an empty table opens in add
 * mode while a filled one shows its first row. A MessageScript records messages and prompts and
 * gives the answers queued in it, so an answer has to be queued before the action that asks for
 * it. Saves are checked by reading the table again, not by trusting the grid alone.
 */
#include "masterdatatest.h"

#include <QLineEdit>

using namespace testing_support;

namespace {

const QString frm2 = QStringLiteral("frm2");

// Both learning areas are stored before a test body runs. Their order matters: the tests pick
// index 1 of the Text3 list and expect the second area to be saved.
class TeacherWindow : public MasterDataTest {
protected:
    void SetUp() override
    {
        data::insertRecord(db(), data::LearningArea{QStringLiteral("1"), QStringLiteral("ภาษาไทย")});
        data::insertRecord(db(), data::LearningArea{QStringLiteral("2"), QStringLiteral("คณิตศาสตร์")});
    }
    // Writes past the window and its checks. The load is stored as 0, so a test that needs another
    // one sets it by SQL afterwards.
    void addTeacher(const QString& id, const QString& name, const QString& area = QStringLiteral("ภาษาไทย"))
    {
        data::insertRecord(db(), data::Teacher{id, name, area, QStringLiteral("5"), QStringLiteral("1"), 0});
    }
    // Reads the table anew on each call, so the result is what was saved and not what the window
    // holds. The code must match exactly, letter case included, and a missing teacher gives
    // nullopt, which callers test before they rely on the fields of a new row.
    std::optional<data::Teacher> stored(const QString& id)
    {
        for (const data::Teacher& teacher : data::readTeachers(db()))
            if (teacher.id == id)
                return teacher;
        return std::nullopt;
    }
};

// The code and the name carry a quote and a piece of SQL, so a statement put together by pasting
// text would fail or touch the wrong rows at one of the four steps: add, find, edit or delete.
TEST_F(TeacherWindow, AddsFindsEditsAndDeletesByKeyboardAlone)
{
    addTeacher(QStringLiteral("001"), QStringLiteral("สมชาย ใจดี"));
    ASSERT_TRUE(open(frm2));
    MessageScript script;

    // Focus is set in code, and the key press then works the button that has it.
    control(frm2, QStringLiteral("Comnew"))->setFocus();
    press(Qt::Key_Space);
    EXPECT_TRUE(enabled(frm2, QStringLiteral("Command3"))); // "Auto"
    ASSERT_EQ(focused(), control(frm2, QStringLiteral("Text1")));
    // Enter leads from Text3 to Text6 and only then to Text4, so the order of the boxes is not the
    // order of their numbers. The last step ends on the save button.
    const struct {
        const char* box;
        const char* typed;
        const char* next;
    } steps[] = {
        {"Text1", "O'Neil", "Text2"}, {"Text2", "' or 1=1 --", "Text3"}, {"Text3", "คณิตศาสตร์", "Text6"},
        {"Text6", "2", "Text4"},      {"Text4", "7", "Comsave"},
    };
    // The text goes to whatever has the focus, not to the box named in the step, which only labels
    // a failure. A wrong jump therefore has to stop the test at once, or later texts would land in
    // the wrong boxes.
    for (const auto& step : steps) {
        typeText(focused(), QString::fromUtf8(step.typed));
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control(frm2, QString::fromUtf8(step.next))) << step.box;
    }
    // The focus is on Comsave by now, so this Enter saves.
    press(Qt::Key_Return);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    const auto added = stored(QStringLiteral("O'Neil"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name, QStringLiteral("' or 1=1 --"));
    EXPECT_EQ(added->learningArea, QStringLiteral("คณิตศาสตร์"));
    EXPECT_EQ(added->position, QStringLiteral("2"));
    EXPECT_EQ(added->level, QStringLiteral("7"));
    EXPECT_EQ(added->load, 0);
    // Teacher 001 is in row 0, so row 1 is the new one: the grid moves to what was just saved.
    EXPECT_EQ(currentGridRow(frm2), 1);
    EXPECT_FALSE(enabled(frm2, QStringLiteral("Command3")));
    EXPECT_EQ(focused(), control(frm2, QStringLiteral("Comnew")));

    // Find the first teacher again, then the new one, by the codes as typed.
    for (const char* code : {"001", "O'Neil"}) {
        control(frm2, QStringLiteral("Comfind"))->setFocus();
        // The answer is queued first, because the key press below brings up the prompt that takes
        // it.
        script.type(QString::fromUtf8(code));
        press(Qt::Key_Space);
        EXPECT_EQ(text(frm2, QStringLiteral("Text1")), QString::fromUtf8(code));
    }
    EXPECT_EQ(text(frm2, QStringLiteral("Text2")), QStringLiteral("' or 1=1 --"));
    EXPECT_EQ(script.prompts().back(), QStringLiteral("รหัสอาจารย์ที่ต้องการค้นหา"));

    // The last search left O'Neil in the boxes, so that is the teacher the edit works on.
    control(frm2, QStringLiteral("Comshow"))->setFocus();
    press(Qt::Key_Space);
    type(frm2, QStringLiteral("Text2"), QStringLiteral("O'Neil, Mary"));
    control(frm2, QStringLiteral("Comsave"))->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(stored(QStringLiteral("O'Neil"))->name, QStringLiteral("O'Neil, Mary"));
    // The other teacher keeps his name, which shows that the update reached one row only.
    EXPECT_EQ(stored(QStringLiteral("001"))->name, QStringLiteral("สมชาย ใจดี"));

    control(frm2, QStringLiteral("Comdel"))->setFocus();
    // Yes has to be given explicitly, since the question offers No as its default and a bare Enter
    // would keep the teacher.
    script.answer(Answer::Yes);
    press(Qt::Key_Space);
    EXPECT_FALSE(stored(QStringLiteral("O'Neil")));
    EXPECT_EQ(column(frm2, 0), QStringList{QStringLiteral("001")});
    EXPECT_EQ(script.shown().back().text, QStringLiteral("ต้องการลบข้อมูลหรือไม่"));
    EXPECT_EQ(script.shown().back().defaultAnswer, Answer::No);
}

// The proposal follows the last row and not the highest code: 020 followed by 015 gives 016. It is
// padded to three digits, so 009 gives 010, but a longer number keeps its length. An empty table
// and a code that is no number, such as T1, both give 001.
TEST_F(TeacherWindow, AutoProposesTheCodeAfterTheLastRow)
{
    const struct {
        std::vector<const char*> codes;
        const char* proposed;
    } cases[] = {
        {{}, "001"}, {{"009"}, "010"}, {{"T1"}, "001"}, {{"020", "015"}, "016"}, {{"1234"}, "1235"},
    };
    // The cases share one database, so each first removes the teachers of the case before it.
    for (const auto& c : cases) {
        for (const data::Teacher& teacher : data::readTeachers(db()))
            data::deleteRecord(db(), data::MasterTable::Teachers, teacher.id);
        for (const char* code : c.codes)
            addTeacher(QString::fromUtf8(code), QStringLiteral("ครู ") + QString::fromUtf8(code));
        MessageScript script;
        ASSERT_TRUE(open(frm2));
        // Without teachers the window is already adding, so Comnew is pressed only when there are
        // rows.
        if (!c.codes.empty())
            click(frm2, QStringLiteral("Comnew"));
        click(frm2, QStringLiteral("Command3"));
        EXPECT_EQ(text(frm2, QStringLiteral("Text1")), QString::fromUtf8(c.proposed));
        // Closing the window makes the next case open it afresh on its own rows.
        click(frm2, QStringLiteral("Command2"));
    }
}

// Either box can identify a teacher: a known code in Text1 or a known name in Text2, confirmed
// with Enter, brings up the stored record in place of the one being typed.
TEST_F(TeacherWindow, EnterOnAKnownCodeOrNameShowsThatTeacherAndLeavesAddMode)
{
    addTeacher(QStringLiteral("001"), QStringLiteral("สมชาย ใจดี"));
    addTeacher(QStringLiteral("002"), QStringLiteral("มาลี ศรีสุข"));
    ASSERT_TRUE(open(frm2));
    for (const auto& [box, typed] : {std::pair{"Text1", "002"}, std::pair{"Text2", "มาลี ศรีสุข"}}) {
        MessageScript script;
        click(frm2, QStringLiteral("Comnew"));
        // An unused code goes in first, so only the name can lead to teacher 002, and 777 must
        // give way to the stored code.
        if (QString::fromUtf8(box) == QLatin1String("Text2"))
            type(frm2, QStringLiteral("Text1"), QStringLiteral("777"));
        type(frm2, QString::fromUtf8(box), QString::fromUtf8(typed));
        press(Qt::Key_Return);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("มีข้อมูลแล้ว")});
        EXPECT_EQ(text(frm2, QStringLiteral("Text1")), QStringLiteral("002"));
        EXPECT_EQ(text(frm2, QStringLiteral("Text2")), QStringLiteral("มาลี ศรีสุข"));
        EXPECT_EQ(currentGridRow(frm2), 1);
        EXPECT_TRUE(enabled(frm2, QStringLiteral("Comdel")));
        EXPECT_FALSE(enabled(frm2, QStringLiteral("Comnew")));
        // Add mode is over: the save has no mode to save in.
        click(frm2, QStringLiteral("Comsave"));
        EXPECT_EQ(script.texts().back(), QStringLiteral("เลือกป้อนใหม่หรือแก้ไข"));
        // Comnew stays disabled while the found teacher is shown. Command1 enables it again, which
        // the second pass needs to start adding.
        click(frm2, QStringLiteral("Command1"));
        EXPECT_TRUE(enabled(frm2, QStringLiteral("Comnew")));
    }
    // Neither pass may have stored anything, 777 included.
    EXPECT_EQ(data::readTeachers(db()).size(), 2u);
}

// The area is checked when the focus leaves Text3, before any save is asked for.
TEST_F(TeacherWindow, LearningAreaMustComeFromTheListWhereverTheFocusGoes)
{
    MessageScript script;
    ASSERT_TRUE(open(frm2)); // an empty table: add mode at once
    script.clear();
    type(frm2, QStringLiteral("Text3"), QStringLiteral("ดนตรี"));
    // On to the next box, and to cancel and close as well: the user is held in the list each time.
    for (const char* next : {"Text6", "Command1", "Command2"}) {
        script.clear();
        // Only the focus moves here, as with the Tab key. Command1 and Command2 are never pressed,
        // so add mode has to survive.
        control(frm2, QString::fromUtf8(next))->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("เลือกหมวดวิชาจากช่องรายการ")}) << next;
        EXPECT_EQ(focused(), control(frm2, QStringLiteral("Text3"))) << next;
        EXPECT_TRUE(adding(frm2)) << next;
    }
    script.clear();
    // A listed area lets the focus go, and the click on Command1 then cancels without a message.
    control<QComboBox>(frm2, QStringLiteral("Text3"))->setCurrentIndex(0);
    click(frm2, QStringLiteral("Command1"));
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_FALSE(adding(frm2));
    EXPECT_TRUE(enabled(frm2, QStringLiteral("Comnew")));
}

// A mouse click both moves the focus and presses the button. The message caused by the first must
// keep the second from taking effect, or an unlisted area would be saved or the typed text lost
// with the window.
TEST_F(TeacherWindow, AClickThatLeavesAnUnlistedLearningAreaDoesNotRunItsCommand)
{
    MessageScript script;
    ASSERT_TRUE(open(frm2)); // an empty table: add mode at once
    type(frm2, QStringLiteral("Text1"), QStringLiteral("101"));
    type(frm2, QStringLiteral("Text2"), QStringLiteral("วิไล ดนตรีไทย"));
    // The save first, then the close: each click only brings the message, and the user stays in the list.
    for (const char* command : {"Comsave", "Command2"}) {
        type(frm2, QStringLiteral("Text3"), QStringLiteral("ดนตรี"));
        script.clear();
        click(frm2, QString::fromUtf8(command));
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("เลือกหมวดวิชาจากช่องรายการ")}) << command;
        // For Command2 this is the main check: the window must still be there before its controls
        // are read below.
        ASSERT_TRUE(window(frm2)) << command;
        EXPECT_EQ(focused(), control(frm2, QStringLiteral("Text3"))) << command;
        EXPECT_TRUE(adding(frm2)) << command;
        EXPECT_EQ(text(frm2, QStringLiteral("Text1")), QStringLiteral("101"));
        EXPECT_EQ(text(frm2, QStringLiteral("Text2")), QStringLiteral("วิไล ดนตรีไทย"));
        EXPECT_EQ(text(frm2, QStringLiteral("Text3")), QStringLiteral("ดนตรี"));
        EXPECT_TRUE(data::readTeachers(db()).empty()) << command;
    }
    // Once the area is one of the list, the next click saves.
    control<QComboBox>(frm2, QStringLiteral("Text3"))->setCurrentIndex(1);
    script.clear();
    click(frm2, QStringLiteral("Comsave"));
    EXPECT_TRUE(script.texts().isEmpty());
    ASSERT_TRUE(stored(QStringLiteral("101")));
    EXPECT_EQ(stored(QStringLiteral("101"))->learningArea, QStringLiteral("คณิตศาสตร์"));
}

TEST_F(TeacherWindow, LevelTakesDigitsAndASpecialTeacherIsLevelZero)
{
    MessageScript script;
    ASSERT_TRUE(open(frm2));
    type(frm2, QStringLiteral("Text4"), QStringLiteral("x"));
    EXPECT_EQ(text(frm2, QStringLiteral("Text4")), QString());
    // Only the letter is dropped, and the digits on both sides of it stay: 1a0 becomes 10.
    type(frm2, QStringLiteral("Text4"), QStringLiteral("1a0"));
    EXPECT_EQ(text(frm2, QStringLiteral("Text4")), QStringLiteral("10"));

    type(frm2, QStringLiteral("Text1"), QStringLiteral("101"));
    type(frm2, QStringLiteral("Text2"), QStringLiteral("วิไล พิเศษ"));
    control<QComboBox>(frm2, QStringLiteral("Text3"))->setCurrentIndex(0);
    control<QComboBox>(frm2, QStringLiteral("Text4"))->setCurrentIndex(0); // อาจารย์พิเศษ
    click(frm2, QStringLiteral("Comsave"));
    // The entry chosen from the list is stored as the digit 0 and not as its caption, and the grid
    // shows the same digit.
    EXPECT_EQ(stored(QStringLiteral("101"))->level, QStringLiteral("0"));
    EXPECT_EQ(column(frm2, 3), QStringList{QStringLiteral("0")});
}

// A save must go to the teacher the edit began with, here 001, even though its code was changed
// and the grid has moved to 002.
TEST_F(TeacherWindow, EditRewritesTheTeacherShownEvenAfterAnotherRowIsChosen)
{
    addTeacher(QStringLiteral("001"), QStringLiteral("สมชาย ใจดี"));
    addTeacher(QStringLiteral("002"), QStringLiteral("มาลี ศรีสุข"));
    // A load other than 0 shows whether the edit carries it over, since a reset would leave 0.
    db().exec(QStringLiteral("update teacher set maxh = 18 where idtea = '001'"));
    ASSERT_TRUE(open(frm2));
    MessageScript script;
    click(frm2, QStringLiteral("Comshow"));
    type(frm2, QStringLiteral("Text1"), QStringLiteral("001A"));
    type(frm2, QStringLiteral("Text2"), QStringLiteral("สมชาย ใจงาม"));
    clickRow(frm2, 1); // the boxes keep what was typed
    EXPECT_EQ(text(frm2, QStringLiteral("Text2")), QStringLiteral("สมชาย ใจงาม"));
    click(frm2, QStringLiteral("Comsave"));
    EXPECT_TRUE(script.texts().isEmpty());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(column(frm2, 0), (QStringList{QStringLiteral("001A"), QStringLiteral("002")}));
    EXPECT_EQ(stored(QStringLiteral("001A"))->name, QStringLiteral("สมชาย ใจงาม"));
    EXPECT_EQ(stored(QStringLiteral("001A"))->load, 18);
    EXPECT_EQ(stored(QStringLiteral("002"))->name, QStringLiteral("มาลี ศรีสุข"));
    // The grid returns to the edited teacher in row 0, although row 1 was clicked last.
    EXPECT_EQ(currentGridRow(frm2), 0);
}

TEST_F(TeacherWindow, DuplicateAndRefusedSavesAreReportedAndKeepWhatWasTyped)
{
    addTeacher(QStringLiteral("001"), QStringLiteral("สมชาย ใจดี"));
    ASSERT_TRUE(open(frm2));
    // A failAt of 0 leaves the database working, so the window itself must turn the save down.
    // With 1 the code is acceptable and the failure comes from the database.
    const struct {
        const char* code;
        int failAt;
        const char* message;
    } cases[] = {
        {"001", 0, "ข้อมูลรหัส ซ้ำ"},
        {"", 0, "กรุณาป้อนข้อมูลให้ครบ"},
        {"A|B", 0, "ห้ามมีเครื่องหมาย  < | >  ครับ"},
        {"A,B", 0, "ห้ามมีเครื่องหมาย  < , >  ครับ"},
        {"002", 1, nullptr}, // the disk refuses: the file's own message
    };
    for (const auto& c : cases) {
        // A new script for each case makes the first message shown the one of this case.
        MessageScript script;
        click(frm2, QStringLiteral("Comnew"));
        // The code is set without Enter, because Enter on the known 001 would show that teacher
        // and end add mode before the save.
        control<QLineEdit>(frm2, QStringLiteral("Text1"))->setText(QString::fromUtf8(c.code));
        control<QLineEdit>(frm2, QStringLiteral("Text2"))->setText(QStringLiteral("ครูใหม่"));
        db().failStatement(c.failAt);
        click(frm2, QStringLiteral("Comsave"));
        // Switched off right after the click, so that reading the table below and the next case
        // work normally.
        db().failStatement(0);
        ASSERT_EQ(script.shown().size(), 1u) << c.code;
        if (c.message)
            EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("teach_tableV2.mdb")));
        EXPECT_EQ(text(frm2, QStringLiteral("Text1")), QString::fromUtf8(c.code));
        EXPECT_EQ(text(frm2, QStringLiteral("Text2")), QStringLiteral("ครูใหม่"));
        EXPECT_FALSE(enabled(frm2, QStringLiteral("Comnew"))) << "still adding";
        EXPECT_EQ(data::readTeachers(db()).size(), 1u);
        // Leaves add mode, so that Comnew can be clicked in the next case.
        click(frm2, QStringLiteral("Command1"));
    }
}

TEST_F(TeacherWindow, OpenedFromTheAssignmentsItStartsAddingTheCodeTypedThere)
{
    addTeacher(QStringLiteral("001"), QStringLiteral("สมชาย ใจดี"));
    MessageScript script;
    // The code passed along puts the window in add mode although the table has a teacher, whom a
    // plain opening would show.
    ASSERT_TRUE(open(frm2, {{QStringLiteral("addFromAssignment"), QStringLiteral("055")}}));
    EXPECT_EQ(text(frm2, QStringLiteral("Text1")), QStringLiteral("055"));
    EXPECT_EQ(text(frm2, QStringLiteral("Text2")), QString());
    EXPECT_FALSE(enabled(frm2, QStringLiteral("Comnew")));
    EXPECT_TRUE(enabled(frm2, QStringLiteral("Command3")));
    click(frm2, QStringLiteral("Command2"));
    EXPECT_TRUE(window(QStringLiteral("main")));
    ASSERT_TRUE(open(frm2)); // a later opening is a plain one
    EXPECT_EQ(text(frm2, QStringLiteral("Text1")), QStringLiteral("001"));
    EXPECT_TRUE(enabled(frm2, QStringLiteral("Comnew")));
    EXPECT_TRUE(script.texts().isEmpty());
}

// Takes the same route from the other side: the assignment window itself hands over the code typed
// in it.
TEST_F(TeacherWindow, TheAssignmentWindowAddsATeacherThroughIt)
{
    MessageScript script;
    ASSERT_TRUE(open(QStringLiteral("Fm100")));
    click(QStringLiteral("Fm100"), QStringLiteral("Command1"));
    control<QLineEdit>(QStringLiteral("Fm100"), QStringLiteral("Text1"))->setText(QStringLiteral("T55"));
    click(QStringLiteral("Fm100"), QStringLiteral("Command8"));
    ASSERT_TRUE(window(frm2));
    // The assignment window cannot be used until the teacher window is closed.
    EXPECT_EQ(window(frm2)->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(text(frm2, QStringLiteral("Text1")), QStringLiteral("T55"));
    // Drops what was recorded on the way here, so that the check below covers only the save.
    script.clear();
    type(frm2, QStringLiteral("Text2"), QStringLiteral("ครูใหม่ จากงานสอน"));
    control<QComboBox>(frm2, QStringLiteral("Text3"))->setCurrentIndex(1);
    click(frm2, QStringLiteral("Comsave"));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(stored(QStringLiteral("T55")));
    EXPECT_EQ(stored(QStringLiteral("T55"))->learningArea, QStringLiteral("คณิตศาสตร์"));
    click(frm2, QStringLiteral("Command2"));
    EXPECT_FALSE(window(frm2));
    // Closing leads back to the assignment window that opened this one.
    EXPECT_TRUE(window(QStringLiteral("Fm100")));
}

} // namespace
