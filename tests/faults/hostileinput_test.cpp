// The text boxes of the windows fed what a careless or mischievous user might type: quotes, the cell separator
// "|", the list separator ",", very long text, huge and negative numbers, and emoji. Each is either stored and
// shown back exactly, or refused with a message; none ends the program or damages the file.

#include "filestate.h"

#include "arranging/arrangement.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/timetablegrid.h"
#include "arranging/screen/timetablemodel.h"
#include "data/filecopies.h"
#include "data/records.h"
#include "data/settings.h"
#include "sampleschool/sampleschool.h"
#include "support/arrangingscreen.h"
#include "support/runningprogram.h"

#include <QDir>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// The tests loop over rows of this type. Several of them work out the expected outcome from the
// text itself, by a character it holds or starts with, or from inexactNumber. The label serves
// only to name the row when a check fails.
struct Hostile {
    const char* what;
    QString text;
    /// A number that a number field would hold only as one near it.
    bool inexactNumber = false;
};

// Adding a row here means checking every test that picks its branch by a character. A "0" sends
// the school window down the path of a refused name, a first "1" makes the launch dialog expect
// the timetable to open, a first "3" makes it expect the message about the year, and a "|" or ","
// makes a teacher's or room's key one to be refused.
const std::vector<Hostile>& hostileTexts()
{
    // Static, so that the reference handed out stays valid after the call and the texts are built
    // once. Rows that leave out the third member get false from its default.
    static const std::vector<Hostile> texts = {
        {"quotes", QStringLiteral("O'Neil \"ครู\" ''--")},
        {"bars", QStringLiteral("ก|ข||ค")},
        {"commas", QStringLiteral("1/01,1/02")},
        {"long text", QStringLiteral("ภาษาไทยยาวมาก").repeated(25)},
        {"huge number", QStringLiteral("99999999999999999999"), true},
        {"many decimals", QStringLiteral("3.14159265358979323846"), true},
        {"beyond any number", QStringLiteral("9e999"), true},
        {"negative number", QStringLiteral("-7")},
        {"emoji", QStringLiteral("ครู😀👍🏽")},
    };
    // Callers share this one list and can only read it, so no test can change what another is fed.
    return texts;
}

/// The file is whole and opens as the program opens it.
void expectSoundFile(data::Database& db, const char* what)
{
    EXPECT_EQ(db.scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok")) << what;
    // The digest is asked for by path, which opens the file anew beside the connection db already
    // holds. Its value is dropped: what counts is that opening the file and reading every row
    // throws nothing.
    EXPECT_NO_THROW(faults::contentDigest(db.path())) << what;
}

} // namespace

// One program goes through all the texts, so each round starts from the school the last one
// stored. Form5 has to be closed at the end of a round, because the next one opens it again from
// main.
TEST(HostileInput, TheSchoolWindowStoresEveryTextAsTypedOrSaysWhatIsWrong)
{
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    // These boxes are the ones compared with the six text fields of the stored school further
    // down. Text9 and Text8, the year and the term, are typed apart from them: they take a text
    // that is no number, such as the emoji, but refuse a number that the file would change.
    const char* const boxes[] = {"Text1", "Text2", "Text5", "Text6", "Text3", "Text4"};
    for (const Hostile& hostile : hostileTexts()) {
        // A new script for each text, so that the messages read below belong to this round alone.
        MessageScript script;
        program.click(QStringLiteral("main"), QStringLiteral("Command18"));
        ASSERT_TRUE(program.shown(QStringLiteral("Form5"))) << hostile.what;
        for (const char* box : boxes)
            program.type(QStringLiteral("Form5"), QString::fromUtf8(box), hostile.text);
        program.type(QStringLiteral("Form5"), QStringLiteral("Text9"), hostile.text);
        program.type(QStringLiteral("Form5"), QStringLiteral("Text8"), hostile.text);
        program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
        // Of the texts only "1/01,1/02" holds a "0". The three inexact numbers have none, not even
        // among the decimals of 3.14159265358979323846, so they get past this branch to their own
        // one.
        if (hostile.text.contains(QLatin1Char('0'))) {
            // A name with a "0" still reads as the placeholder: the window says so and stays.
            ASSERT_TRUE(program.shown(QStringLiteral("Form5"))) << hostile.what;
            EXPECT_EQ(script.texts().value(0), QStringLiteral("กรุณาป้อนชื่อโรงเรียนให้ถูกต้อง")) << hostile.what;
            // Only the six names are replaced. The year and the term still hold "1/01,1/02", and
            // the window is expected to close with them, since that is no number the file would
            // round. The round then ends without comparing the stored school.
            for (const char* box : boxes)
                program.type(QStringLiteral("Form5"), QString::fromUtf8(box), QStringLiteral("บ้านนา"));
            program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
            ASSERT_FALSE(program.shown(QStringLiteral("Form5"))) << hostile.what;
            continue;
        }
        // What Text9 and Text8 have to show when the window is opened again: the typed text, or
        // the number that takes its place after a refusal.
        QString year = hostile.text;
        QString term = hostile.text;
        if (hostile.inexactNumber) {
            // The file would give back another number: the window says which box, keeps what was typed and
            // stays, by the close command and by the close box alike.
            const data::AcademicYear before = data::readAcademicYear(program.db());
            ASSERT_TRUE(program.shown(QStringLiteral("Form5"))) << hostile.what;
            // Exactly one message, although the term box holds the same bad number: the check
            // stops at the year, and the term gets its turn only once the year is mended.
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาป้อนปีการศึกษาให้ถูกต้อง")}) << hostile.what;
            EXPECT_EQ(child<QLineEdit>(program.shown(QStringLiteral("Form5")), QStringLiteral("Text9"))->text(),
                      hostile.text)
                << hostile.what;
            year = QStringLiteral("2569");
            program.type(QStringLiteral("Form5"), QStringLiteral("Text9"), year);
            // Emptied so that the comparison after the close sees the term's message and not the
            // year's again.
            script.clear();
            // QWidget::close() returns false when the window turns the close event down, so this
            // is the close box being refused.
            EXPECT_FALSE(program.shown(QStringLiteral("Form5"))->close()) << hostile.what;
            EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาป้อนภาคเรียนให้ถูกต้อง")}) << hostile.what;
            // By now the year box holds an acceptable 2569 while the term is still refused. Both
            // values must be what they were before, which shows that a good year is not written
            // ahead of a bad term.
            const data::AcademicYear after = data::readAcademicYear(program.db());
            EXPECT_EQ(after.year, before.year) << hostile.what;
            EXPECT_EQ(after.term, before.term) << hostile.what;
            term = QStringLiteral("1");
            program.type(QStringLiteral("Form5"), QStringLiteral("Text8"), term);
            // The refusals are dropped here, so that the check for an empty list below covers the
            // successful close alone.
            script.clear();
            program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
        }
        // Both paths meet here: an ordinary text after one click, an inexact number after its year
        // and term were mended. A store that worked must close the window and report nothing.
        ASSERT_FALSE(program.shown(QStringLiteral("Form5"))) << hostile.what;
        EXPECT_TRUE(script.texts().isEmpty()) << hostile.what;
        // All six fields must equal the typed text, for the inexact numbers too. A name is kept as
        // text, so "9e999" comes back as "9e999", and only the year and the term are refused for
        // it.
        const data::School school = *data::readSchool(program.db());
        for (const QString& stored :
             {school.name, school.subDistrict, school.district, school.province, school.telephone, school.director})
            EXPECT_EQ(stored, hostile.text) << hostile.what;
        // Opened again, the window shows what was typed.
        program.click(QStringLiteral("main"), QStringLiteral("Command18"));
        // Two of the six names and both number boxes are looked at. After an inexact number the
        // last two must show "2569" and "1", after any other text the text itself.
        const struct {
            const char* box;
            QString typed;
        } shownBoxes[] = {{"Text1", hostile.text}, {"Text4", hostile.text}, {"Text9", year}, {"Text8", term}};
        for (const auto& [box, typed] : shownBoxes)
            EXPECT_EQ(child<QLineEdit>(program.shown(QStringLiteral("Form5")), QString::fromUtf8(box))->text(), typed)
                << hostile.what << " in " << box;
        // Saves unchanged what the window has just read back, so the file check that follows
        // covers a second store of the same text as well.
        program.click(QStringLiteral("Form5"), QStringLiteral("Command2"));
        expectSoundFile(program.db(), hostile.what);
    }
}

// The three boxes get the same text, so the order of the dialog's checks decides which message
// comes first. That order differs between the start command, Command1, and the cancel command,
// Command2, and the expectations below depend on it.
TEST(HostileInput, TheLaunchDialogRefusesWhatIsNoYearTermOrLengthOfDay)
{
    RunningProgram program;
    sample::fillSchool(program.db(), {.classes = 2});
    program.logIn();
    for (const Hostile& hostile : hostileTexts()) {
        MessageScript script;
        program.click(QStringLiteral("main"), QStringLiteral("Command6"));
        ASSERT_TRUE(program.shown(QStringLiteral("Form4"))) << hostile.what;
        // Text1 takes the year, Text2 the term and Text3 the periods of a day, as the 2569, 1 and
        // 8 typed further down show.
        for (const char* box : {"Text1", "Text2", "Text3"})
            program.type(QStringLiteral("Form4"), QString::fromUtf8(box), hostile.text);
        program.click(QStringLiteral("Form4"), QStringLiteral("Command1"));
        // Only "1/01,1/02" starts with a number that is a length of day, a year and a term: it opens the
        // saved timetable, which there is not yet. "3.14…" is a length of day too, but a year the file would
        // change.
        if (hostile.text.startsWith(QLatin1Char('1'))) {
            EXPECT_EQ(script.texts().value(0), QStringLiteral("ยังไม่ได้จัดตาราง")) << hostile.what;
            ASSERT_TRUE(program.shown(QStringLiteral("creattable"))) << hostile.what;
            // The answer has to be in the script before the click, because the question is put
            // while the click is being handled.
            script.answer(ui::Answer::Yes);
            program.click(QStringLiteral("creattable"), QStringLiteral("GradientButton3"));
        } else {
            // The start command looks at the length of day before the year. The long row of nines
            // and 9e999 are inexact numbers too, yet they already fail as a length of day. Only
            // 3.14159265358979323846 gets as far as the year and its message.
            EXPECT_EQ(script.texts().value(0), hostile.text.startsWith(QLatin1Char('3'))
                                                   ? QStringLiteral("ป้อนค่าที่เป็นไปได้หน่อยซิ")
                                                   : QStringLiteral("กรุณาตรวจสอบคาบเรียนให้แน่ชัดครับ   "))
                << hostile.what;
            ASSERT_TRUE(program.shown(QStringLiteral("Form4"))) << hostile.what;
            // The messages of the start command are dropped, so that what follows is what
            // cancelling alone brings up.
            script.clear();
            program.click(QStringLiteral("Form4"), QStringLiteral("Command2"));
            // Cancelling reaches the year first, so all three inexact numbers get the year's
            // message here, including the two that were stopped at the length of day a moment ago.
            if (hostile.inexactNumber) {
                // The boxes are written back however the dialog closes, so even "ยกเลิก" stops at a number the
                // file would change, keeping what was typed.
                EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ป้อนค่าที่เป็นไปได้หน่อยซิ")}) << hostile.what;
                ASSERT_TRUE(program.shown(QStringLiteral("Form4"))) << hostile.what;
                EXPECT_EQ(child<QLineEdit>(program.shown(QStringLiteral("Form4")), QStringLiteral("Text1"))->text(),
                          hostile.text)
                    << hostile.what;
                // Asks the file as well as the box: the refused text must not have become the
                // stored year through the writing back.
                EXPECT_NE(data::readAcademicYear(program.db()).year.toString(), hostile.text) << hostile.what;
                program.type(QStringLiteral("Form4"), QStringLiteral("Text1"), QStringLiteral("2569"));
                program.type(QStringLiteral("Form4"), QStringLiteral("Text2"), QStringLiteral("1"));
                // With the year and the term mended, Text3 is the one box that still holds the
                // hostile text, so the next cancel must complain about the length of day and
                // nothing else. An 8 is typed there before the last click.
                script.clear();
                program.click(QStringLiteral("Form4"), QStringLiteral("Command2"));
                EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาตรวจสอบคาบเรียนให้แน่ชัดครับ   ")})
                    << hostile.what;
                program.type(QStringLiteral("Form4"), QStringLiteral("Text3"), QStringLiteral("8"));
                program.click(QStringLiteral("Form4"), QStringLiteral("Command2"));
            }
        }
        // Every way out of the dialog has to end at main, through creattable for the text starting
        // with "1" and by cancelling for the others. The next round clicks Command6 there and
        // could not begin without it.
        ASSERT_TRUE(program.shown(QStringLiteral("main"))) << hostile.what;
        expectSoundFile(program.db(), hostile.what);
    }
}

// Each text gets a folder of its own, so that the first login in it sets the password and no
// password from an earlier round stands in the way.
TEST(HostileInput, APasswordOfAnyKeptTextOpensTheProgramAgain)
{
    for (const Hostile& hostile : hostileTexts()) {
        TempFolder folder;
        {
            // The first program lives in a block of its own, so it is gone before the second one
            // starts on the same folder. The second can then know the password only from the file.
            RunningProgram first(folder.path());
            first.nameSchool();
            first.logIn(hostile.text);
            // The test asks the window whether the text was accepted instead of listing the texts
            // that are. A refusal must leave the login open and nobody signed in as administrator,
            // and there is then no password to try a second time.
            if (!first.shown(QStringLiteral("main"))) {
                // A password the file cannot keep (emoji) is refused, and the login waits for another.
                EXPECT_TRUE(first.shown(QStringLiteral("frmLogin"))) << hostile.what;
                EXPECT_FALSE(first.session().isAdmin) << hostile.what;
                continue;
            }
        }
        // The same text has to match what was stored. A password cut short or altered on its way
        // into the file, yet reported as accepted, would show up here as a login that fails.
        RunningProgram again(folder.path());
        again.logIn(hostile.text);
        EXPECT_TRUE(again.shown(QStringLiteral("main"))) << hostile.what;
        EXPECT_TRUE(again.session().isAdmin) << hostile.what;
    }
}

// The test does not fix which texts make a good file name. It checks that the message and the
// folder tell the same story: success means one complete, listed copy, and refusal means a folder
// that has not changed.
TEST(HostileInput, ABackupTakesAnyPlainNameAndRefusesTheRestWithAMessage)
{
    RunningProgram program;
    sample::fillSchool(program.db(), {.classes = 2});
    program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command10"));
    QWidget* window = program.shown(QStringLiteral("frm1"));
    ASSERT_TRUE(window);
    // Taken once, because making a backup must not alter the live file. Each copy is compared with
    // this digest, and so is the live file when all the texts are through.
    const QByteArray live = faults::contentDigest(program.db());
    for (const Hostile& hostile : hostileTexts()) {
        MessageScript script;
        // Hidden files are listed too, so that a half-written copy under a hidden name would be
        // noticed. The list is made anew in each round because accepted copies stay in the folder.
        const QStringList before = QDir(program.folder()).entryList(QDir::Files | QDir::Hidden);
        program.type(QStringLiteral("frm1"), QStringLiteral("Text1"), hostile.text);
        program.click(QStringLiteral("frm1"), QStringLiteral("Command1"));
        ASSERT_EQ(script.texts().size(), 1) << hostile.what;
        // The window adds the ending to the typed name itself, so the file to look for is the text
        // followed by that ending.
        const QString copy = hostile.text + data::copies::ending;
        if (script.texts()[0] == QStringLiteral("เสร็จเรียบร้อย")) {
            EXPECT_TRUE(data::copies::isPlainName(copy)) << hostile.what;
            // The digest opens the copy as a live file is opened, so equal digests mean that the
            // copy can be used and that no row is missing from it.
            EXPECT_EQ(faults::contentDigest(QDir(program.folder()).filePath(copy)), live) << hostile.what;
            EXPECT_TRUE(child<QListWidget>(window, QStringLiteral("List1"))->findItems(copy, Qt::MatchExactly).size() ==
                        1)
                << hostile.what;
        } else {
            // Refused: nothing new in the folder, no part of a copy either.
            EXPECT_EQ(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden), before) << hostile.what;
        }
    }
    EXPECT_EQ(faults::contentDigest(program.db()), live);
}

// A box may hold less than was typed into it, so the expectations rest on what the boxes hold just
// before the save and not on the hostile text.
TEST(HostileInput, TheTeacherAndRoomWindowsStoreWhatTheirBoxesHoldOrRefuseIt)
{
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    // Opens the window by its name through the shell instead of by a button on main. Events are
    // settled before the lookup, and a window that did not appear gives a null pointer, which the
    // ASSERT around the call catches.
    const auto open = [&](const QString& name) {
        program.shell().open({name, {}});
        settle();
        return program.shown(name);
    };
    const auto text = [&](const QString& window, const char* box) {
        return child<QLineEdit>(program.shown(window), QString::fromUtf8(box))->text();
    };
    for (const Hostile& hostile : hostileTexts()) {
        const QString teachers = QStringLiteral("frm2");
        ASSERT_TRUE(open(teachers)) << hostile.what;
        MessageScript script;
        program.click(teachers, QStringLiteral("Comnew"));
        program.type(teachers, QStringLiteral("Text1"), hostile.text);
        program.type(teachers, QStringLiteral("Text2"), hostile.text);
        // Read before Comsave is clicked, because this is what the stored teacher must match,
        // whatever the window does with its boxes after saving.
        const QString code = text(teachers, "Text1");
        const QString name = text(teachers, "Text2");
        program.click(teachers, QStringLiteral("Comsave"));
        const auto stored = data::readTeachers(program.db());
        // The code and the name must match in the same row. A code stored with another name does
        // not count as kept.
        const bool kept = std::any_of(stored.begin(), stored.end(), [&](const data::Teacher& teacher) {
            return teacher.id == code && teacher.name == name;
        });
        // The key goes into the timetable's cells and lists, so "|" and "," are refused in it.
        if (code.contains(QLatin1Char('|')) || code.contains(QLatin1Char(','))) {
            EXPECT_FALSE(kept) << hostile.what;
            EXPECT_TRUE(script.texts().value(0).startsWith(QStringLiteral("ห้ามมีเครื่องหมาย"))) << hostile.what;
        } else {
            EXPECT_TRUE(kept) << hostile.what << ": " << script.texts().join(QLatin1Char('/')).toStdString();
            // A box may cut a text short but not change it, so what it held must be the beginning
            // of what was typed.
            EXPECT_TRUE(hostile.text.startsWith(code) && hostile.text.startsWith(name)) << hostile.what;
        }
        program.click(teachers, QStringLiteral("Command1"));
        program.click(teachers, QStringLiteral("Command2"));

        const QString rooms = QStringLiteral("frm3");
        ASSERT_TRUE(open(rooms)) << hostile.what;
        // The script is shared with the teacher's half of the round, so its messages go first. A
        // failure below then prints those of the room window alone.
        script.clear();
        program.click(rooms, QStringLiteral("Comnew"));
        for (const char* box : {"Text1", "Text2", "Text3", "Text4"})
            program.type(rooms, QString::fromUtf8(box), hostile.text);
        // Only the id and the comment are compared with the stored room. Text2 and Text3 are
        // filled with the hostile text as well, to see that it does not stop the save.
        const QString roomId = text(rooms, "Text1");
        const QString comment = text(rooms, "Text4");
        program.click(rooms, QStringLiteral("Comsave"));
        const auto storedRooms = data::readRooms(program.db());
        const bool roomKept = std::any_of(storedRooms.begin(), storedRooms.end(), [&](const data::Room& room) {
            return room.id == roomId && room.comment == comment;
        });
        // One comparison covers both outcomes: an id with neither separator must be stored, and an
        // id with either of them must not be.
        EXPECT_EQ(roomKept, !roomId.contains(QLatin1Char('|')) && !roomId.contains(QLatin1Char(',')))
            << hostile.what << ": " << script.texts().join(QLatin1Char('/')).toStdString();
        program.click(rooms, QStringLiteral("Command1"));
        program.click(rooms, QStringLiteral("Command2"));
        expectSoundFile(program.db(), hostile.what);
    }
}

namespace {

/// The arranging screen on a new timetable with its double periods placed.
class HostileInputOnTheScreen : public ::testing::Test {
protected:
    // The window is fetched and given its fixed clock before the timetable is started, so that
    // Command36 places the double periods the same way in every run. The ASSERT_EQ makes sure that
    // the window opened is the very one that got the clock.
    void SetUp() override
    {
        sample::fillSchool(program.db(), {.classes = 2});
        screen = static_cast<arranging::ArrangingWindow*>(program.window(QStringLiteral("creattable")));
        screen->setClock(arranging::Clock::fixed(17, {0.3, 0.8}));
        MessageScript script;
        ASSERT_EQ(openArrangingScreen(program, true, std::nullopt), screen);
        program.click(QStringLiteral("creattable"), QStringLiteral("Command36"));
    }

    /// The first free cell of a class, Monday to Friday.
    arranging::Slot freeSlot(int classIndex)
    {
        // A cell that a refused text left empty is still free, so the next round finds the same
        // one again.
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period <= 8; ++period)
                if (screen->week()->isFree(arranging::Side::Class, classIndex, {day, period}))
                    return {day, period};
        // ADD_FAILURE marks the test as failed without leaving the function, and an ASSERT cannot
        // stand in a function that returns a value. The cell returned next only lets the caller
        // carry on.
        ADD_FAILURE() << "no free cell";
        return {1, 1};
    }

    // Reads the grid's model, so it gives what the user sees and not what the week holds. The
    // column is the period plus one: period 1 is in column 2.
    QString shown(int classIndex, arranging::Slot slot)
    {
        const QAbstractItemModel* model = screen->classGrid()->view()->model();
        return model->index(arranging::TimetableModel::rowOf(classIndex, slot.day), slot.period + 1).data().toString();
    }

    /// Opens the cell menu on a class cell and takes "ป้อนค่า", typing the text into its input box.
    std::vector<ui::ShownMessage> enterFreeText(int classIndex, arranging::Slot slot, const QString& text)
    {
        // The text is put in the script first, because the input box opens while the menu item is
        // being taken. The input box is not among the messages returned, so an accepted text gives
        // an empty list.
        MessageScript script;
        script.type(text);
        takeCellMenuItem(screen, classIndex, slot, QStringLiteral("diret"));
        return script.shown();
    }

    RunningProgram program;
    arranging::ArrangingWindow* screen = nullptr;
};

} // namespace

// Only the bar is refused here. "1/01,1/02" must be stored as it is, although its comma would be
// refused in the key of a teacher or a room.
TEST_F(HostileInputOnTheScreen, AFreeTextIsStoredAndShownAsTypedOrRefusedForItsBar)
{
    for (const Hostile& hostile : hostileTexts()) {
        const arranging::Slot slot = freeSlot(0);
        const auto shownMessages = enterFreeText(0, slot, hostile.text);
        if (hostile.text.contains(QLatin1Char('|'))) {
            // An ASSERT, since the first message is read on the next line and an empty list would
            // have none.
            ASSERT_EQ(shownMessages.size(), 1u) << hostile.what;
            EXPECT_EQ(shownMessages[0].text, QStringLiteral("ห้ามมีเครื่องหมาย  < | >  ครับ"));
            EXPECT_EQ(shown(0, slot), QString()) << hostile.what;
        } else {
            EXPECT_TRUE(shownMessages.empty()) << hostile.what;
            // The free text is the second of the cell's parts. The bar separates those parts, so a
            // text holding one could not be read back whole.
            EXPECT_EQ(screen->week()->cell(arranging::Side::Class, 0, slot).parts().second, hostile.text)
                << hostile.what;
            // The week was compared exactly above. The grid only has to contain the text, which
            // leaves room for anything else it shows in the cell.
            EXPECT_TRUE(shown(0, slot).contains(hostile.text)) << hostile.what;
        }
        // Checked after refusals too: a text turned away must leave no trace in the file that the
        // week does not have, nor the other way round.
        EXPECT_EQ(faults::weekAgainstFile(*screen->week(), program.db()), QStringList()) << hostile.what;
    }
    EXPECT_EQ(sample::timetableFaults(program.db()), QStringList());

    // The period check and the weekly filter take any answer without harm.
    for (const Hostile& hostile : hostileTexts()) {
        // Only the window still being open is checked in this loop. A crash or an escaping
        // exception would end the test before that line.
        MessageScript script;
        script.type(hostile.text);
        program.click(QStringLiteral("creattable"), QStringLiteral("Command35"));
        program.click(QStringLiteral("creattable"), QStringLiteral("Command39"));
        program.click(QStringLiteral("creattable"), QStringLiteral("Command35"));
        program.type(QStringLiteral("creattable"), QStringLiteral("Text5"), hostile.text);
        // Called directly, so that the list is built while Text5 still holds the hostile text.
        screen->showAssignmentList();
        EXPECT_TRUE(program.shown(QStringLiteral("creattable"))) << hostile.what;
    }
}
