/*
 * Drives the program through its login window and checks who gets in, with which rights, and what
 * is left on disk. Tests that need several starts share one TempFolder and put each earlier
 * RunningProgram in its own scope, so that it has ended before the next opens the same folder. A
 * MessageScript collects the messages put up while it exists and supplies queued answers. Outcomes
 * are read from three places: the window shown, session().isAdmin and the messages.
 */
#include "support/runningprogram.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The menu buttons a user without administrator rights finds disabled. The order here carries no
// meaning, as both sides are sorted before they are compared.
const QStringList sevenAdminCommands = {
    QStringLiteral("Command5"),  QStringLiteral("Command6"),  QStringLiteral("Command10"), QStringLiteral("Command16"),
    QStringLiteral("Command15"), QStringLiteral("Command12"), QStringLiteral("Command20"),
};

// Collects the names of all disabled buttons under the menu, so one disabled by mistake fails a
// comparison just as a missing one does. The sort is by text, which puts "Command10" before
// "Command5"; an expected list has to be sorted the same way.
QStringList disabledCommands(QWidget* menu)
{
    QStringList disabled;
    for (QPushButton* button : menu->findChildren<QPushButton*>())
        if (!button->isEnabled())
            disabled << button->objectName();
    disabled.sort();
    return disabled;
}

} // namespace

TEST(Login, FirstRunStoresThePasswordAndLaterRunsCheckIt)
{
    // Declared outside the scope below: the password stored by the first program has to be there
    // for the later ones.
    TempFolder folder;
    {
        RunningProgram first(folder.path());
        // Without a school name the login would lead to the school window instead of the menu
        // expected further down.
        first.nameSchool();
        first.program().start();
        settle();
        QWidget* login = first.shown(QStringLiteral("frmLogin"));
        ASSERT_TRUE(login);
        // There is no old password to check or change yet, so only the two boxes for the new one
        // are of use.
        EXPECT_FALSE(child<QLineEdit>(login, QStringLiteral("txtPassword"))->isEnabled());
        EXPECT_FALSE(child<QPushButton>(login, QStringLiteral("Command1"))->isEnabled());
        EXPECT_EQ(child<QPushButton>(login, QStringLiteral("cmdOK"))->text(), QStringLiteral("ถูกต้อง"));

        MessageScript script;
        first.type(QStringLiteral("frmLogin"), QStringLiteral("Text1"), QStringLiteral("ครูใหญ่1"));
        // Differs from Text1 in the last character alone. It is eight characters long, the Thai
        // vowel and tone marks counted singly, hence the eight stars.
        first.type(QStringLiteral("frmLogin"), QStringLiteral("Text2"), QStringLiteral("ครูใหญ่2"));
        // Every typed character shows as "*".
        EXPECT_EQ(child<QLineEdit>(login, QStringLiteral("Text2"))->displayText(), QStringLiteral("********"));
        first.click(QStringLiteral("frmLogin"), QStringLiteral("cmdOK"));
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral(" รหัสผ่านไม่ตรงกัน")});
        // Only the second box is typed again, so the login succeeds only if the refusal left the
        // first as it was.
        first.type(QStringLiteral("frmLogin"), QStringLiteral("Text2"), QStringLiteral("ครูใหญ่1"));
        first.click(QStringLiteral("frmLogin"), QStringLiteral("cmdOK"));
        EXPECT_TRUE(first.session().isAdmin);
        EXPECT_TRUE(first.shown(QStringLiteral("main")));
        EXPECT_FALSE(first.shown(QStringLiteral("frmLogin")));
        // Masks out all but the two read bits and expects neither: group and others may not read
        // the password file.
        EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("password.mdb"))).permissions() &
                      (QFile::ReadGroup | QFile::ReadOther),
                  QFile::Permissions());
    }

    // Entry and administrator rights are separate outcomes. The second case is the right password
    // without its last character, so a comparison of the beginning alone would wrongly let it in.
    const struct {
        const char* typed;
        bool entered;
        bool admin;
        QStringList messages;
    } cases[] = {
        {"ครูใหญ่1", true, true, {}},
        {"ครูใหญ่", false, false, {QStringLiteral("รหัสผ่านไม่ถูกต้อง")}},
        {"", true, false, {}},
    };
    for (const auto& c : cases) {
        // A new program for each case, since a successful login would leave the window and the
        // rights changed for the next.
        RunningProgram again(folder.path());
        again.program().start();
        settle();
        MessageScript script;
        again.type(QStringLiteral("frmLogin"), QStringLiteral("txtPassword"), QString::fromUtf8(c.typed));
        again.click(QStringLiteral("frmLogin"), QStringLiteral("cmdOK"));
        EXPECT_EQ(script.texts(), c.messages) << c.typed;
        EXPECT_EQ(bool(again.shown(QStringLiteral("main"))), c.entered) << c.typed;
        EXPECT_EQ(again.session().isAdmin, c.admin) << c.typed;
        // A refused login shows no menu, so the buttons are compared only for the cases that got
        // in.
        if (QWidget* menu = again.shown(QStringLiteral("main"))) {
            QStringList expected = c.admin ? QStringList{} : sevenAdminCommands;
            expected.sort();
            EXPECT_EQ(disabledCommands(menu), expected) << c.typed;
        }
    }
}

TEST(Login, ChangeOfPasswordNeedsTheOldOneAndTwoEqualNewOnes)
{
    TempFolder folder;
    {
        // Stores "old" as the password by a first login, then ends, so the second program meets an
        // existing password.
        RunningProgram first(folder.path());
        first.nameSchool();
        first.logIn(QStringLiteral("old"));
    }
    {
        RunningProgram program(folder.path());
        program.program().start();
        settle();
        const QString login = QStringLiteral("frmLogin");
        // Switches the login window from entering to changing the password; the same cmdOK then
        // confirms the change.
        program.click(login, QStringLiteral("Command1"));
        EXPECT_EQ(child<QPushButton>(program.shown(login), QStringLiteral("cmdOK"))->text(), QStringLiteral("ถูกต้อง"));

        // Each row breaks one rule and keeps the others: a wrong old password, no new one, two
        // unequal new ones, and a character outside the permitted set. The last three give the
        // right old password, so their message can only concern the new one.
        const struct {
            const char *old, *fresh, *again, *message;
        } refusals[] = {
            {"wrong", "new", "new", "รหัสผ่านไม่ถูกต้อง"},
            {"old", "", "", "กรุณาป้อนรหัสผ่านใหม่"},
            {"old", "new", "newer", "รหัสผ่านใหม่ไม่ตรงกัน"},
            {"old", "new😀", "new😀", "รหัสผ่านใช้ได้เฉพาะตัวอักษรไทย อังกฤษ ตัวเลข และเครื่องหมายทั่วไป"},
        };
        for (const auto& r : refusals) {
            // A new script each round, so that texts() holds this round's message alone.
            MessageScript script;
            program.type(login, QStringLiteral("txtPassword"), QString::fromUtf8(r.old));
            program.type(login, QStringLiteral("Text1"), QString::fromUtf8(r.fresh));
            program.type(login, QStringLiteral("Text2"), QString::fromUtf8(r.again));
            program.click(login, QStringLiteral("cmdOK"));
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(r.message)});
            // A refusal keeps the window open with its boxes filled, so the user can correct the
            // entry.
            ASSERT_TRUE(program.shown(login));
            EXPECT_EQ(child<QLineEdit>(program.shown(login), QStringLiteral("Text2"))->text(),
                      QString::fromUtf8(r.again));
        }
        program.type(login, QStringLiteral("txtPassword"), QStringLiteral("old"));
        program.type(login, QStringLiteral("Text1"), QStringLiteral("ใหม่"));
        program.type(login, QStringLiteral("Text2"), QStringLiteral("ใหม่"));
        program.click(login, QStringLiteral("cmdOK"));
        EXPECT_TRUE(program.session().isAdmin);
    }
    // A later start, once that copy has ended, takes the new password.
    RunningProgram later(folder.path());
    later.logIn(QStringLiteral("ใหม่"));
    EXPECT_TRUE(later.session().isAdmin);
}

// The same empty entry is made in two starts. The first stores it and gives rights; the second
// finds a password stored and enters without them. Rights then come back only by changing the
// password.
TEST(Login, AnEmptyFirstPasswordGivesRightsOnceAndAfterwardsOnlyThroughItsChange)
{
    TempFolder folder;
    {
        RunningProgram first(folder.path());
        first.nameSchool();
        first.logIn(QString());
        EXPECT_TRUE(first.session().isAdmin);
    }
    {
        RunningProgram plain(folder.path());
        plain.logIn(QString());
        EXPECT_FALSE(plain.session().isAdmin);
        EXPECT_TRUE(plain.shown(QStringLiteral("main")));
    }
    RunningProgram program(folder.path());
    program.program().start();
    settle();
    const QString login = QStringLiteral("frmLogin");
    program.click(login, QStringLiteral("Command1"));
    // The empty old password is compared like any other: it is right here.
    MessageScript script;
    program.type(login, QStringLiteral("Text1"), QStringLiteral("ใหม่"));
    program.type(login, QStringLiteral("Text2"), QStringLiteral("ใหม่"));
    program.click(login, QStringLiteral("cmdOK"));
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_TRUE(program.session().isAdmin);
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
}

TEST(Login, QuitAsksFirstAndEndsTheProgram)
{
    RunningProgram program;
    program.program().start();
    settle();
    bool ended = false;
    QObject::connect(&program.shell(), &app::Shell::ended, [&] { ended = true; });
    MessageScript script;
    // Answers are taken in the order queued: the first click on cmdCancel meets Cancel and the
    // program goes on, the second meets Ok and ends it.
    script.answer(ui::Answer::Cancel);
    script.answer(ui::Answer::Ok);
    program.click(QStringLiteral("frmLogin"), QStringLiteral("cmdCancel"));
    EXPECT_FALSE(ended);
    EXPECT_TRUE(program.shown(QStringLiteral("frmLogin")));
    program.click(QStringLiteral("frmLogin"), QStringLiteral("cmdCancel"));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(program.shown(QStringLiteral("frmLogin")));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("ยืนยัน"));
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("ท่านต้องการออกจากโปรแกรมหรือไม่"));
}

// A first run stores whatever password is typed and gives rights, so an unreadable file must not
// pass for a missing one.
TEST(Login, DamagedPasswordFileNeverCountsAsAFirstRun)
{
    TempFolder folder;
    QFile garbage(folder.file(QStringLiteral("password.mdb")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'z'));
    // Closed before the program starts, so that all 4096 bytes are on disk when it reads them.
    garbage.close();
    RunningProgram program(folder.path());
    program.nameSchool();
    // Set up before start(), because the message about the file appears during the start.
    MessageScript script;
    program.program().start();
    settle();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("password.mdb")));
    QWidget* login = program.shown(QStringLiteral("frmLogin"));
    ASSERT_TRUE(login);
    // The old-password box is enabled here, whereas on a true first run it is disabled.
    EXPECT_TRUE(child<QLineEdit>(login, QStringLiteral("txtPassword"))->isEnabled());
    program.type(QStringLiteral("frmLogin"), QStringLiteral("txtPassword"), QStringLiteral("guess"));
    program.click(QStringLiteral("frmLogin"), QStringLiteral("cmdOK"));
    EXPECT_FALSE(program.session().isAdmin);
    EXPECT_TRUE(program.shown(QStringLiteral("frmLogin")));
    // Read back byte for byte: neither the start nor the refused login may have replaced the
    // damaged file.
    QFile again(folder.file(QStringLiteral("password.mdb")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray(4096, 'z'));
}
