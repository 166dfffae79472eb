/*
 * Checks two windows that edit lists of codes with names, mostly by running the same steps on each
 * in a loop over codeLists. The fixture hides which table is behind a window: rows go in through
 * add() and come back as text through names(). Comnew and Comedit start a mode, Comsave saves,
 * Comdel deletes and Command1 cancels. The tests follow how the two boxes are locked and opened,
 * where the focus goes, and which messages appear.
 */
#include "masterdatatest.h"

#include <QLineEdit>
#include <QWindow>

using namespace testing_support;

namespace {

/// The study-plan and learning-area windows behave alike; each test runs on both.
struct CodeList {
    const char* window;
    // The table behind the window, which tells add() and names() where to write and read.
    data::MasterTable table;
    const char* title;
};
const CodeList codeLists[] = {
    {"section", data::MasterTable::StudyPlans, "------||||----------รายการหมวดหนังสือ"},
    {"group", data::MasterTable::LearningAreas, "--------||||----------กลุ่มสาระการเรียนรู้"},
};

class CodeListWindow : public MasterDataTest {
protected:
    // Goes past the window straight to the table. Any table other than StudyPlans is treated as
    // the learning areas, here and in names().
    void add(data::MasterTable table, const QString& code, const QString& name)
    {
        if (table == data::MasterTable::StudyPlans)
            data::insertRecord(db(), data::StudyPlan{code, name});
        else
            data::insertRecord(db(), data::LearningArea{code, name});
    }
    // Gives each row as "code=name", for example "1=ภาษาไทย", so that one comparison covers the
    // codes, the names, their order and the number of rows.
    QStringList names(data::MasterTable table)
    {
        QStringList names;
        if (table == data::MasterTable::StudyPlans)
            for (const data::StudyPlan& plan : data::readStudyPlans(db()))
                names << plan.code + QLatin1Char('=') + plan.name;
        else
            for (const data::LearningArea& area : data::readLearningAreas(db()))
                names << area.code + QLatin1Char('=') + area.name;
        return names;
    }
    // True only when both boxes are read-only. A false result therefore means that at least one is
    // open, not that both are.
    bool locked(const QString& window)
    {
        return control<QLineEdit>(window, QStringLiteral("Text1"))->isReadOnly() &&
               control<QLineEdit>(window, QStringLiteral("Text2"))->isReadOnly();
    }
};

TEST_F(CodeListWindow, StartsAddingOnAnEmptyListAndAddsByKeyboard)
{
    for (const CodeList& list : codeLists) {
        const QString name = QString::fromUtf8(list.window);
        MessageScript script;
        QWidget* shown = open(name);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8(list.title));
        // On an empty list the window says so and starts adding by itself, with no click on
        // Comnew.
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ยังไม่มีข้อมูลในฐานข้อมูล")});
        EXPECT_TRUE(adding(name));
        EXPECT_FALSE(locked(name));
        EXPECT_EQ(focused(), control(name, QStringLiteral("Text1")));
        click(name, QStringLiteral("Command1")); // cancel
        EXPECT_FALSE(adding(name));
        EXPECT_TRUE(locked(name));
        EXPECT_EQ(text(name, QStringLiteral("Text1")), QString());

        script.clear();
        control(name, QStringLiteral("Comnew"))->setFocus();
        press(Qt::Key_Space);
        // Typed into whatever has the focus, so this also needs Comnew to have moved it to the
        // code box.
        typeText(focused(), QStringLiteral("O'N"));
        // An unknown code is no error while adding: Enter just goes on to the name.
        press(Qt::Key_Return);
        ASSERT_EQ(focused(), control(name, QStringLiteral("Text2")));
        typeText(focused(), QStringLiteral("' or 1=1 --"));
        press(Qt::Key_Return); // an unknown name sends the focus back to the code
        ASSERT_EQ(focused(), control(name, QStringLiteral("Text1")));
        control(name, QStringLiteral("Comsave"))->setFocus();
        press(Qt::Key_Space);
        EXPECT_TRUE(script.texts().isEmpty());
        // Quotes and SQL-like text must be stored exactly as typed and not act as part of a
        // statement.
        EXPECT_EQ(names(list.table), QStringList{QStringLiteral("O'N=' or 1=1 --")});
        EXPECT_EQ(focused(), control(name, QStringLiteral("Comnew")));
        EXPECT_FALSE(locked(name)) << "the boxes stay open until a row is shown";

        // Edit, then delete, by keyboard.
        control(name, QStringLiteral("Comedit"))->setFocus();
        press(Qt::Key_Space);
        // Just the name is changed; the code O'N stays, so the result must still be one row.
        type(name, QStringLiteral("Text2"), QStringLiteral("O'Neil"));
        control(name, QStringLiteral("Comsave"))->setFocus();
        press(Qt::Key_Space);
        EXPECT_EQ(names(list.table), QStringList{QStringLiteral("O'N=O'Neil")});
        control(name, QStringLiteral("Comdel"))->setFocus();
        // The answer is queued before the key press, as the question comes while the delete is
        // running.
        script.answer(Answer::Yes);
        press(Qt::Key_Space);
        EXPECT_TRUE(names(list.table).isEmpty());
        EXPECT_EQ(text(name, QStringLiteral("Text1")), QString());
        // The title bar's close box closes it and brings the main menu back.
        window(name)->windowHandle()->close();
        settle();
        EXPECT_FALSE(window(name));
        EXPECT_TRUE(window(QStringLiteral("main")));
    }
}

TEST_F(CodeListWindow, SaveTestsTheBoxesBeforeTheModeAndReportsADuplicate)
{
    for (const CodeList& list : codeLists) {
        const QString name = QString::fromUtf8(list.window);
        add(list.table, QStringLiteral("1"), QStringLiteral("ภาษาไทย"));
        MessageScript script;
        ASSERT_TRUE(open(name));
        EXPECT_TRUE(locked(name));
        // A null command means that no mode is started. The first case has both an empty name and
        // no mode, and the message about the boxes shows which test comes first. The second fills
        // the boxes and gets the message about the mode. The third is complete and adding, so the
        // code 1, already stored, is what stops it.
        const struct {
            const char* command;
            const char *code, *name, *message;
        } cases[] = {
            {nullptr, "1", "", "กรุณาป้อนข้อมูลให้ครบ:"},
            {nullptr, "1", "ภาษาไทย", "เลือกป้อนใหม่หรือแก้ไข"},
            {"Comnew", "1", "อื่น", "ข้อมูลซ้ำ"},
        };
        for (const auto& c : cases) {
            script.clear();
            if (c.command)
                click(name, QString::fromUtf8(c.command));
            // Set directly, because the boxes are read-only outside a mode and typed keys would
            // not change them.
            control<QLineEdit>(name, QStringLiteral("Text1"))->setText(QString::fromUtf8(c.code));
            control<QLineEdit>(name, QStringLiteral("Text2"))->setText(QString::fromUtf8(c.name));
            click(name, QStringLiteral("Comsave"));
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        }
        EXPECT_TRUE(adding(name));
        // The refused entry stays in the boxes in add mode, so the user can change the code
        // without typing the name again.
        EXPECT_EQ(text(name, QStringLiteral("Text2")), QStringLiteral("อื่น"));
        // The duplicate neither added a row nor replaced the stored name.
        EXPECT_EQ(names(list.table), QStringList{QStringLiteral("1=ภาษาไทย")});
    }
}

TEST_F(CodeListWindow, EnterOnAKnownCodeOrNameShowsItLockedAndEndsAddMode)
{
    for (const CodeList& list : codeLists) {
        const QString name = QString::fromUtf8(list.window);
        add(list.table, QStringLiteral("1"), QStringLiteral("ภาษาไทย"));
        add(list.table, QStringLiteral("2"), QStringLiteral("คณิตศาสตร์"));
        ASSERT_TRUE(open(name));
        for (const char* box : {"Text1", "Text2"}) {
            MessageScript script;
            click(name, QStringLiteral("Comnew"));
            // box[4] is the digit in "Text1" or "Text2": '1' types the code 2, otherwise the name
            // of that same record is typed. Both ways must lead to the second row.
            type(name, QString::fromUtf8(box), QString::fromUtf8(box[4] == '1' ? "2" : "คณิตศาสตร์"));
            press(Qt::Key_Return);
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("มีข้อมูลแล้ว")});
            // Enter on a known value turns the entry into a search: the record found is shown
            // locked, so it cannot be overwritten as if it were new.
            EXPECT_FALSE(adding(name));
            EXPECT_TRUE(locked(name));
            EXPECT_EQ(text(name, QStringLiteral("Text1")), QStringLiteral("2"));
            EXPECT_EQ(currentGridRow(name), 1);
            EXPECT_TRUE(enabled(name, QStringLiteral("Comdel")));
            EXPECT_TRUE(enabled(name, QStringLiteral("Comnew")));
        }
        // In edit mode the row's own code is found in the same way, and edit mode stays.
        MessageScript script;
        EXPECT_FALSE(enabled(name, QStringLiteral("Comedit"))) << "add mode disabled it";
        // Cancelling makes Comedit available again; without it the next click would meet a
        // disabled button.
        click(name, QStringLiteral("Command1"));
        click(name, QStringLiteral("Comedit"));
        control(name, QStringLiteral("Text1"))->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("มีข้อมูลแล้ว")});
        EXPECT_TRUE(editing(name));
        click(name, QStringLiteral("Command1"));
    }
}

TEST_F(CodeListWindow, ARenameChangesNoTeacherOrClass)
{
    add(data::MasterTable::LearningAreas, QStringLiteral("1"), QStringLiteral("ภาษาไทย"));
    // The teacher holds the learning area as text, by its name and not by its code 1.
    data::insertRecord(db(), data::Teacher{QStringLiteral("001"), QStringLiteral("สมชาย"), QStringLiteral("ภาษาไทย"),
                                           QStringLiteral("3"), QStringLiteral("1"), 0});
    MessageScript script;
    ASSERT_TRUE(open(QStringLiteral("group")));
    click(QStringLiteral("group"), QStringLiteral("Comedit"));
    type(QStringLiteral("group"), QStringLiteral("Text2"), QStringLiteral("ภาษาไทยและวรรณคดี"));
    click(QStringLiteral("group"), QStringLiteral("Comsave"));
    EXPECT_EQ(names(data::MasterTable::LearningAreas), QStringList{QStringLiteral("1=ภาษาไทยและวรรณคดี")});
    // The teacher keeps the old name: saving the list does not carry the new one over to records
    // that mention it.
    EXPECT_EQ(data::readTeachers(db())[0].learningArea, QStringLiteral("ภาษาไทย"));
}

} // namespace

TEST_F(CodeListWindow, TabGoesFromTheBoxesAlongTheRowOfCommandsAndThenDownToTheList)
{
    for (const CodeList& list : codeLists) {
        const QString name = QString::fromUtf8(list.window);
        add(list.table, QStringLiteral("1"), QStringLiteral("ทั่วไป"));
        MessageScript script;
        ASSERT_TRUE(open(name));
        // The walk starts in Text1, so the first stop expected is Text2.
        QStringList expected{QStringLiteral("Text2")};
        // Tab skips disabled buttons, so the expected stops depend on the state of the window
        // after opening. They are worked out before the walk begins.
        for (const char* command : {"Comnew", "Comedit", "Comsave", "Comdel", "Command1"})
            if (control(name, QString::fromUtf8(command))->isEnabled())
                expected << QString::fromUtf8(command);
        expected << QStringLiteral("DBGrid1");

        control(name, QStringLiteral("Text1"))->setFocus();
        QStringList visited;
        // The list keeps Tab for moving between its cells: the walk ends there.
        while (visited.size() < expected.size() && !visited.contains(QStringLiteral("DBGrid1"))) {
            press(Qt::Key_Tab);
            // An empty name is recorded when nothing has the focus. The list still grows, so the
            // loop ends after at most as many presses as there are expected stops.
            visited << (focused() ? focused()->objectName() : QString());
        }
        EXPECT_EQ(visited, expected) << name.toStdString();
        close(name);
    }
}

namespace {

TEST_F(CodeListWindow, HasAFixedFrameWithACloseBoxAndNoMinimiseOrMaximiseBox)
{
    for (const CodeList& list : codeLists) {
        const QString name = QString::fromUtf8(list.window);
        // With a row stored, the window opens in its ordinary state and not with the message and
        // add mode of an empty list.
        add(list.table, QStringLiteral("1"), QStringLiteral("ทั่วไป"));
        MessageScript script;
        ASSERT_TRUE(open(name));
        // What a window manager is told: the boxes it may draw, and sizes that leave it nothing to maximise.
        const QWindow* handle = window(name)->windowHandle();
        // windowHandle() is null for a widget without a native window, and the checks below all go
        // through it.
        ASSERT_TRUE(handle);
        // The two flags are joined into one mask, so the check fails if either of the boxes is
        // offered.
        EXPECT_FALSE(handle->flags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << list.window;
        EXPECT_TRUE(handle->flags() & Qt::WindowCloseButtonHint) << list.window;
        // Equal limits fix the size. The next check makes sure that the window really has that
        // size.
        EXPECT_EQ(handle->minimumSize(), handle->maximumSize()) << list.window;
        EXPECT_EQ(window(name)->size(), handle->minimumSize()) << list.window;
        close(name);
    }
}

} // namespace
