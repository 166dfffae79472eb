/*
 * Drives the program from login through the main menu to the windows behind it, and checks which
 * windows are shown, which stay loaded and what reaches the database. A RunningProgram begins with
 * an unnamed school, so tests that want the menu call nameSchool() before logIn(); those that
 * leave it out land in the school window, Form5. Being shown and being loaded are checked apart,
 * since a hidden window keeps its state while an unloaded one does not count as open. Messages are
 * caught by a MessageScript, which must exist before the click that causes them.
 */
#include "support/runningprogram.h"

#include "app/adminpassword.h"
#include "data/settings.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

/// Closes a window by its title-bar box: a close event that no command of the window sent.
void closeByTitleBar(QWidget* window)
{
    window->close();
    settle();
}

} // namespace

TEST(MainMenu, AnUnnamedSchoolSendsEveryEntryToTheSchoolWindowFirst)
{
    RunningProgram program;
    program.logIn();
    EXPECT_FALSE(program.shown(QStringLiteral("main")));
    QWidget* school = program.shown(QStringLiteral("Form5"));
    ASSERT_TRUE(school);

    MessageScript script;
    program.type(QStringLiteral("Form5"), QStringLiteral("Text1"), QStringLiteral("บ้านริมธารวิทยา"));
    // The name alone is filled, so the command stops at the next box, reports it and moves the
    // focus there.
    program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาป้อนตำบลให้ถูกต้อง")});
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(school, QStringLiteral("Text2")));
    // The remaining boxes the command insists on. They share one text, so the labels below show
    // which parts are used, not which box each came from.
    for (const char* box : {"Text2", "Text5", "Text6", "Text4"})
        program.type(QStringLiteral("Form5"), QString::fromUtf8(box), QStringLiteral("ทดสอบ"));
    program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));

    QWidget* menu = program.shown(QStringLiteral("main"));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(program.shown(QStringLiteral("Form5")));
    EXPECT_EQ(child<QLabel>(menu, QStringLiteral("Label1"))->text(), QStringLiteral("โรงเรียนบ้านริมธารวิทยา"));
    EXPECT_EQ(child<QLabel>(menu, QStringLiteral("Label2"))->text(), QStringLiteral("ต.ทดสอบ  อ.ทดสอบ  จ.ทดสอบ"));
    // The session's heading leaves out the "ต." part that the menu's Label2 shows.
    EXPECT_EQ(program.session().heading.text(), QStringLiteral("โรงเรียนบ้านริมธารวิทยา  อ.ทดสอบ  จ.ทดสอบ"));
    // The stored name is bare; the word "โรงเรียน" before it is added for display.
    EXPECT_EQ(data::readSchool(program.db())->name, QStringLiteral("บ้านริมธารวิทยา"));
}

TEST(MainMenu, PlaceholderAnywhereInTheNameCounts)
{
    RunningProgram program;
    // The placeholder stands behind other text here, so a comparison with the whole name would
    // miss it and open the menu.
    program.nameSchool(QStringLiteral("วัด10007"));
    program.logIn();
    EXPECT_TRUE(program.shown(QStringLiteral("Form5")));
    EXPECT_FALSE(program.shown(QStringLiteral("main")));
}

TEST(MainMenu, LogInAgainUnloadsTheMenuAndDropsTheRights)
{
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    ASSERT_TRUE(program.session().isAdmin);
    program.click(QStringLiteral("main"), QStringLiteral("Command13"));
    ASSERT_TRUE(program.shown(QStringLiteral("frmLogin")));
    // Asks for more than a hidden menu: it has to be unloaded, so that the next login builds it
    // for the new rights.
    EXPECT_FALSE(program.window(QStringLiteral("main"))->isLoaded());
    EXPECT_FALSE(program.session().isAdmin);
    // Nothing is typed, so this login enters without rights, which the disabled Command5 confirms.
    // Command13 stays enabled, leaving a way to log in again as administrator.
    program.click(QStringLiteral("frmLogin"), QStringLiteral("cmdOK"));
    QWidget* menu = program.shown(QStringLiteral("main"));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(child<QPushButton>(menu, QStringLiteral("Command5"))->isEnabled());
    EXPECT_TRUE(child<QPushButton>(menu, QStringLiteral("Command13"))->isEnabled());
}

// Funion is opened by Command20, which is closed to users without rights. Were it left open across
// a new login, such a user would still have the window that the menu refuses.
TEST(MainMenu, LogInAgainEndsEveryWindowLeftBesideTheMenuBeforeTheLoginShows)
{
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    ASSERT_TRUE(program.session().isAdmin);
    // The activity staff and the day-sheet dialog stay beside the menu.
    const QStringList beside = {QStringLiteral("Funion"), QStringLiteral("Form7")};
    program.click(QStringLiteral("main"), QStringLiteral("Command20"));
    program.click(QStringLiteral("main"), QStringLiteral("Command17"));
    // Confirms that both windows are loaded beforehand; otherwise the checks after the new login
    // would pass without proving anything.
    for (const QString& name : beside)
        ASSERT_TRUE(program.window(name)->isLoaded()) << name.toStdString();
    ASSERT_TRUE(program.shown(QStringLiteral("Funion")));

    program.click(QStringLiteral("main"), QStringLiteral("Command13"));
    ASSERT_TRUE(program.shown(QStringLiteral("frmLogin")));
    for (const QString& name : beside) {
        // Both states are tested, as a window that is merely hidden would still be loaded.
        EXPECT_FALSE(program.window(name)->isLoaded()) << name.toStdString();
        EXPECT_FALSE(program.window(name)->isVisible()) << name.toStdString();
    }

    // Entered without rights, the menu is all there is, its administrator commands closed.
    program.click(QStringLiteral("frmLogin"), QStringLiteral("cmdOK"));
    QWidget* menu = program.shown(QStringLiteral("main"));
    ASSERT_TRUE(menu);
    EXPECT_FALSE(child<QPushButton>(menu, QStringLiteral("Command20"))->isEnabled());
    for (const QString& name : beside)
        EXPECT_FALSE(program.shown(name)) << name.toStdString();
}

TEST(MainMenu, NonAdminWithPlaceholderCannotEditTheNameAndIsSentToTheLogin)
{
    RunningProgram program;
    // Storing a password beforehand keeps the login from being a first run, which would give
    // rights. The school is left unnamed on purpose, so the login leads to Form5.
    app::AdminPassword(program.program().passwordFile(), program.program().keyWord()).store(QStringLiteral("pw"));
    program.logIn(QString());
    QWidget* school = program.shown(QStringLiteral("Form5"));
    ASSERT_TRUE(school);
    EXPECT_FALSE(program.session().isAdmin);
    EXPECT_TRUE(child<QLineEdit>(school, QStringLiteral("Text1"))->isReadOnly());
    // Only the name is locked; the other boxes can still be filled without rights.
    EXPECT_FALSE(child<QLineEdit>(school, QStringLiteral("Text9"))->isReadOnly());
    MessageScript script;
    program.type(QStringLiteral("Form5"), QStringLiteral("Text9"), QStringLiteral("2569"));
    // The close command still tests the locked name; the title-bar box is the way out.
    program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาป้อนชื่อโรงเรียนให้ถูกต้อง")});
    ASSERT_TRUE(program.shown(QStringLiteral("Form5")));
    // This way out skips the name test but still saves the boxes, as the year read at the end
    // shows. It leads to the login, not the menu: the name is still the placeholder, and only an
    // administrator can change it.
    school->close();
    settle();
    EXPECT_TRUE(program.shown(QStringLiteral("frmLogin")));
    EXPECT_FALSE(program.shown(QStringLiteral("Form5")));
    EXPECT_EQ(data::readAcademicYear(program.db()).year.toInt(), 2569);
}

TEST(MainMenu, EachCommandOpensItsWindowAndThenHidesStaysOrCloses)
{
    // What becomes of the menu: Hides leaves it loaded but not shown, Stays leaves it shown,
    // Closes unloads it.
    enum class Then { Hides, Stays, Closes };
    const struct {
        const char* command;
        const char* window;
        Then then;
    } cases[] = {
        {"Command16", "group", Then::Hides},     {"Command1", "frm2", Then::Hides},
        {"Command15", "section", Then::Hides},   {"Command3", "frm3", Then::Hides},
        {"Command2", "classroom", Then::Hides},  {"Command4", "frm4", Then::Hides},
        {"Command18", "Form5", Then::Hides},     {"Command12", "funion2", Then::Hides},
        {"Command20", "Funion", Then::Stays},    {"Command5", "Fm100", Then::Hides},
        {"Command14", "Form1", Then::Hides},     {"Command6", "Form4", Then::Hides},
        {"Command7", "fTableroom", Then::Hides}, {"Command8", "Tableteache", Then::Hides},
        {"Command9", "Tablelab2", Then::Hides},  {"Command17", "Form7", Then::Stays},
        {"Command10", "frm1", Then::Closes},
    };
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    MessageScript script;
    for (const auto& c : cases) {
        const QString window = QString::fromUtf8(c.window);
        ASSERT_TRUE(program.shown(QStringLiteral("main"))) << c.command;
        program.click(QStringLiteral("main"), QString::fromUtf8(c.command));
        EXPECT_TRUE(program.shown(window)) << c.command;
        // Traced by kind: Command16 expects the menu loaded but not shown, Command17 both loaded
        // and shown, Command10 neither.
        EXPECT_EQ(bool(program.shown(QStringLiteral("main"))), c.then == Then::Stays) << c.command;
        EXPECT_EQ(program.window(QStringLiteral("main"))->isLoaded(), c.then != Then::Closes) << c.command;
        // Puts the menu back for the next row, whichever state this one left it in; the assertion
        // at the head of the loop relies on it.
        program.window(window)->closeWindow();
        program.shell().showMainMenu();
        settle();
    }
}

TEST(MainMenu, CommandsThatStayOrEnd)
{
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    ASSERT_TRUE(program.shown(QStringLiteral("main")));
    bool ended = false;
    QObject::connect(&program.shell(), &app::Shell::ended, [&] { ended = true; });

    MessageScript script;
    // Only informs: one message appears and the menu stays as it was.
    program.click(QStringLiteral("main"), QStringLiteral("Command19"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("รอ Update โปรแกรม เร็ว ๆ นี้"));
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(program.shown(QStringLiteral("main")));

    script.answer(ui::Answer::No);
    program.click(QStringLiteral("main"), QStringLiteral("Command11"));
    EXPECT_FALSE(ended);
    // Reads the last message, because the same script already holds the one from Command19.
    EXPECT_EQ(script.shown().back().defaultAnswer, ui::Answer::No);
    EXPECT_EQ(script.shown().back().title, QStringLiteral("โปรแกรมKalvora"));
    script.answer(ui::Answer::Yes);
    program.click(QStringLiteral("main"), QStringLiteral("Command11"));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(program.shown(QStringLiteral("main")));
}

// The two values typed belong to different records, the telephone to the school and the term to
// the academic year, so both writes are checked.
TEST(MainMenu, SchoolWindowReturnsToTheMenuAndWritesItsBoxesWhicheverWayItCloses)
{
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command18"));
    QWidget* school = program.shown(QStringLiteral("Form5"));
    ASSERT_TRUE(school);
    EXPECT_FALSE(program.shown(QStringLiteral("main")));
    program.type(QStringLiteral("Form5"), QStringLiteral("Text3"), QStringLiteral("043-000111"));
    program.type(QStringLiteral("Form5"), QStringLiteral("Text8"), QStringLiteral("2"));
    // No command of the window runs here, so the saving has to hang on the closing itself. With
    // the school named, the way back is the menu.
    closeByTitleBar(school);
    EXPECT_FALSE(program.shown(QStringLiteral("Form5")));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
    EXPECT_EQ(data::readSchool(program.db())->telephone, QStringLiteral("043-000111"));
    EXPECT_EQ(data::readAcademicYear(program.db()).term.toInt(), 2);
}

// Closing either window this way must leave it shown, as otherwise the program could go on running
// with no window to work in. The login is used afterwards, which shows that the refused close left
// it in working order.
TEST(MainMenu, TitleBarCannotCloseTheMenuOrTheLogin)
{
    RunningProgram program;
    program.nameSchool();
    program.program().start();
    settle();
    closeByTitleBar(program.shown(QStringLiteral("frmLogin")));
    ASSERT_TRUE(program.shown(QStringLiteral("frmLogin")));
    program.logIn();
    closeByTitleBar(program.shown(QStringLiteral("main")));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
}

TEST(MainMenu, AFailedWriteOfTheSchoolWindowIsShownAndKeepsItOpen)
{
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command18"));
    program.type(QStringLiteral("Form5"), QStringLiteral("Text4"), QStringLiteral("ผอ.ใหม่"));
    MessageScript script;
    // Set after the typing and just before the click, so that the failure falls in the write made
    // by closing.
    program.db().failStatement(2);
    program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("ผิดพลาด"));
    QWidget* school = program.shown(QStringLiteral("Form5"));
    ASSERT_TRUE(school);
    // The box keeps the new director while the database still has the old one: nothing typed is
    // lost and nothing of the failed write remains.
    EXPECT_EQ(child<QLineEdit>(school, QStringLiteral("Text4"))->text(), QStringLiteral("ผอ.ใหม่"));
    EXPECT_EQ(data::readSchool(program.db())->director, QStringLiteral("สมศักดิ์ ใจดี"));
    // The same click again, with nothing retyped, now succeeds: the text kept in the box is enough
    // to save it.
    program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
    EXPECT_EQ(data::readSchool(program.db())->director, QStringLiteral("ผอ.ใหม่"));
}
