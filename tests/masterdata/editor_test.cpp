/*
 * Runs shared user scenarios against six editing windows that one table describes by the names of
 * their controls. Most tests loop over that table: they insert rows straight into the database,
 * open the window, click its commands by position in the list, and compare the boxes, the grid,
 * the messages and the stored rows. The three tests on what a box accepts carry their own small
 * tables of windows, limits and inputs. Rows stay in the database from one pass of a loop to the
 * next, while a new test starts with a new fixture.
 */
#include "masterdatatest.h"

#include <QLineEdit>

using namespace testing_support;

namespace {

/// One window of the editing pattern, with a way to fill its table.
struct Editor {
    // The name the window is opened by; failed checks print it to tell which pass of the loop they
    // belong to.
    const char* window;
    const char* keyBox;
    const char* deleteCommand;
    const char* cancelCommand;
    // Inserts row i directly through the database, without the window, with a key built from n(i).
    // Tests call it before opening the window, because four of the tables' six list windows and
    // more open in add mode when empty.
    std::function<void(data::Database&, int)> addRow;
    // The order matters, because tests pick commands by index: 0 adds, 1 edits, 2 deletes, 3 saves
    // and 4 cancels. Extra commands may only follow these five.
    QStringList changing; // the commands that change data
    // Empty for section and group. The test without rights also uses that emptiness to recognise
    // the windows whose key box may be locked.
    QStringList free;     // the ones that only look or leave
    // Handed to failStatement() just before the save is clicked. It is 2 for classroom, whose
    // write is not the first statement of its save, and 1 for the others.
    int failingStatement; // the save's write, counted among its statements
};

// Makes the key of row i, counted from one and padded to three digits: n(0) is "001" and n(1) is
// "002". With equal lengths, the keys sort as text in the same order as the numbers.
QString n(int i)
{
    return QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

// The table is built on the first call and shared by the tests, so it must stay constant.
const std::vector<Editor>& editors()
{
    // The names frm2, frm4 and frm3 have in common. frm2 appends Command3 as a sixth entry, which
    // leaves the five positions used by index unchanged.
    static const QStringList listChanging = {QStringLiteral("Comnew"), QStringLiteral("Comshow"),
                                             QStringLiteral("Comdel"), QStringLiteral("Comsave"),
                                             QStringLiteral("Command1")};
    static const std::vector<Editor> all = {
        {"frm2",
         "Text1",
         "Comdel",
         "Command1",
         [](data::Database& db, int i) {
             data::insertRecord(
                 db,
                 data::Teacher{n(i), QStringLiteral("ครู ") + n(i), {}, QStringLiteral("3"), QStringLiteral("1"), 0});
         },
         listChanging + QStringList{QStringLiteral("Command3")},
         {QStringLiteral("Comfind"), QStringLiteral("Command4"), QStringLiteral("Command2")},
         1},
        {"frm4",
         "Text1",
         "Comdel",
         "Command1",
         [](data::Database& db, int i) {
             data::insertRecord(db, data::Subject{n(i), n(i), 1, 2, 1, 3});
         },
         listChanging,
         {QStringLiteral("Comfind"), QStringLiteral("Command3"), QStringLiteral("Command2")},
         1},
        {"frm3",
         "Text1",
         "Comdel",
         "Command1",
         [](data::Database& db, int i) {
             data::insertRecord(db,
                                data::Room{n(i), n(i), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("2")});
         },
         listChanging,
         {QStringLiteral("Comfind"), QStringLiteral("Command3"), QStringLiteral("Command2")},
         1},
        {"classroom",
         "Combo1",
         "Command2",
         "Command5",
         [](data::Database& db, int i) {
             // The number after the slash keeps the last two digits of n(i), so row 0 is "1/01"
             // and row 1 is "1/02". The other three values are the same in each row.
             data::insertRecord(db, data::SchoolClass{QStringLiteral("1/") + n(i).right(2), QStringLiteral("ทั่วไป"),
                                                      QStringLiteral("ไม่มี"), QStringLiteral("ครู")});
         },
         {QStringLiteral("Command1"), QStringLiteral("Command4"), QStringLiteral("Command2"),
          QStringLiteral("Command3"), QStringLiteral("Command5")},
         {QStringLiteral("Command6"), QStringLiteral("Command10"), QStringLiteral("Command7")},
         2},
        {"section",
         "Text1",
         "Comdel",
         "Command1",
         [](data::Database& db, int i) {
             data::insertRecord(db, data::StudyPlan{n(i), QStringLiteral("แผน ") + n(i)});
         },
         {QStringLiteral("Comnew"), QStringLiteral("Comedit"), QStringLiteral("Comdel"), QStringLiteral("Comsave"),
          QStringLiteral("Command1")},
         {},
         1},
        {"group",
         "Text1",
         "Comdel",
         "Command1",
         [](data::Database& db, int i) {
             data::insertRecord(db, data::LearningArea{n(i), QStringLiteral("กลุ่ม ") + n(i)});
         },
         {QStringLiteral("Comnew"), QStringLiteral("Comedit"), QStringLiteral("Comdel"), QStringLiteral("Comsave"),
          QStringLiteral("Command1")},
         {},
         1},
    };
    return all;
}

// Named like masterdata::RecordEditor, but this is the test fixture; that other class is the one
// adding() and editing() ask for the window's mode.
class RecordEditor : public MasterDataTest {
protected:
    /// Every row of the six tables, to show that nothing changed.
    QStringList everything()
    {
        // Turns each row into one string, the table name, a colon and the cells joined by bars, so
        // two snapshots can be compared as plain lists. Group needs its quotes because it is a
        // reserved word in SQL.
        QStringList rows;
        for (const char* table : {"subject", "lab", "teacher", "\"Group\"", "section", "class"})
            for (const data::Row& row : db().select(QStringLiteral("select * from %1").arg(QString::fromUtf8(table)))) {
                QStringList cells;
                // Cells are compared as text, so a null and an empty string look the same in a
                // snapshot.
                for (const QVariant& cell : row)
                    cells << cell.toString();
                rows << QString::fromUtf8(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        return rows;
    }
    QStringList keys(const char* window) { return column(QString::fromUtf8(window), 0); }
};

TEST_F(RecordEditor, WithoutRightsNoCommandCanChangeAnything)
{
    // Two rows per table keep the windows out of the add mode an empty table brings, and give the
    // search for "002" below something to find.
    for (const Editor& e : editors())
        for (int i = 0; i < 2; ++i)
            e.addRow(db(), i);
    const QStringList before = everything();
    // Taken away before the first window opens, so each window in the loop starts without the
    // rights.
    program().session().isAdmin = false;
    for (const Editor& e : editors()) {
        const QString name = QString::fromUtf8(e.window);
        MessageScript script;
        ASSERT_TRUE(open(name)) << e.window;
        for (const QString& command : e.changing)
            EXPECT_FALSE(enabled(name, command)) << e.window << ' ' << command.toStdString();
        for (const QString& command : e.free)
            EXPECT_TRUE(enabled(name, command)) << e.window << ' ' << command.toStdString();
        // A known code found on Enter shows its row but opens no delete.
        auto* key = qobject_cast<QLineEdit*>(control(name, QString::fromUtf8(e.keyBox)));
        // The cast gives null when the key box is not a line edit, and then neither branch runs. A
        // read-only key box is accepted only for an entry that starts with Comnew and has no free
        // commands, which means section and group.
        if (key && key->isReadOnly()) {
            EXPECT_TRUE(e.changing[0] == QLatin1String("Comnew") && e.free.isEmpty()) << e.window << ": locked boxes";
        } else if (key) {
            // A Yes is ready in case a delete question does appear: the row would then go, and the
            // comparison at the end of the test would show it.
            script.answer(Answer::Yes);
            type(name, QString::fromUtf8(e.keyBox), QStringLiteral("002"));
            press(Qt::Key_Return);
            EXPECT_EQ(key->text(), QStringLiteral("002")) << e.window;
            EXPECT_FALSE(enabled(name, QString::fromUtf8(e.deleteCommand))) << e.window;
        }
        for (const QString& command : e.changing + QStringList{QString::fromUtf8(e.cancelCommand)})
            click(name, command); // disabled: nothing happens
        close(name);
    }
    // Compared once after all windows, so a change made through one window to another window's
    // table is noticed too.
    EXPECT_EQ(everything(), before);
}

TEST_F(RecordEditor, ARefusedSaveIsReportedAndKeepsTheModeAndTheBoxes)
{
    for (const Editor& e : editors()) {
        const QString name = QString::fromUtf8(e.window);
        // One row is enough here: the window opens on it and the edit command has something to
        // edit.
        e.addRow(db(), 0);
        MessageScript script;
        ASSERT_TRUE(open(name));
        const QStringList before = everything();
        click(name, e.changing[1]); // edit
        // Armed after the edit click, so the count starts with the statements of the save itself,
        // and disarmed right after the save so that the retry can succeed.
        db().failStatement(e.failingStatement);
        click(name, e.changing[3]); // save
        db().failStatement(0);
        // An assertion rather than an expectation, because the next line reads the first message.
        ASSERT_EQ(script.texts().size(), 1u) << e.window;
        EXPECT_TRUE(script.texts()[0].contains(QStringLiteral("teach_tableV2.mdb"))) << e.window;
        EXPECT_TRUE(editing(name)) << e.window;
        EXPECT_EQ(everything(), before) << e.window;
        // The second click works only if the first failure left the window in edit mode with its
        // boxes filled. The message count staying at one shows that this save reported nothing.
        click(name, e.changing[3]);
        EXPECT_EQ(script.texts().size(), 1u) << e.window << ": the same save goes through now";
        EXPECT_FALSE(editing(name)) << e.window;
        close(name);
    }
}

TEST_F(RecordEditor, AnEmptyTableIsAnnouncedAndOpensInAddMode)
{
    for (const Editor& e : editors()) {
        const QString name = QString::fromUtf8(e.window);
        MessageScript script;
        ASSERT_TRUE(open(name));
        // The class window is the exception: it opens on an empty table without a message and not
        // in add mode, so the remaining checks do not apply to it.
        if (name == QLatin1String("classroom")) {
            EXPECT_TRUE(script.texts().isEmpty());
            EXPECT_FALSE(adding(name));
            continue;
        }
        ASSERT_EQ(script.shown().size(), 1u) << e.window << script.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("ยังไม่มีข้อมูลในฐานข้อมูล"));
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("ชี้แจง"));
        EXPECT_TRUE(adding(name)) << e.window;
        EXPECT_EQ(focused(), control(name, QString::fromUtf8(e.keyBox))) << e.window;
        click(name, QString::fromUtf8(e.cancelCommand)); // cancel on an empty table: browse, boxes empty
        EXPECT_FALSE(adding(name)) << e.window;
        EXPECT_EQ(text(name, QString::fromUtf8(e.keyBox)), QString()) << e.window;
        // The delete question comes even though there is no row, and only the Yes leads to the
        // notice that there is no data. With the announcement from opening the window, that makes
        // three messages.
        script.answer(Answer::Yes);
        click(name, QString::fromUtf8(e.deleteCommand));
        ASSERT_EQ(script.texts().size(), 3u) << e.window;
        EXPECT_EQ(script.texts()[1], QStringLiteral("ต้องการลบข้อมูลหรือไม่"));
        EXPECT_EQ(script.texts()[2], QStringLiteral("ไม่มีข้อมูล"));
        close(name);
    }
}

TEST_F(RecordEditor, DeleteAsksThenShowsTheLastRow)
{
    for (const Editor& e : editors()) {
        if (QString::fromUtf8(e.window) == QLatin1String("classroom"))
            continue; // it ends on the first row: its own test
        const QString name = QString::fromUtf8(e.window);
        for (int i = 0; i < 3; ++i)
            e.addRow(db(), i);
        MessageScript script;
        ASSERT_TRUE(open(name));
        // The No comes first, while all three keys are still there to be checked.
        script.answer(Answer::No);
        click(name, QString::fromUtf8(e.deleteCommand));
        EXPECT_EQ(keys(e.window), (QStringList{n(0), n(1), n(2)})) << e.window;
        script.answer(Answer::Yes);
        // The window opened on its first row, so this removes "001". Two rows remain, and the
        // window moves to the last one: key "003", grid row 1 counted from zero.
        click(name, QString::fromUtf8(e.deleteCommand));
        EXPECT_EQ(keys(e.window), (QStringList{n(1), n(2)})) << e.window;
        EXPECT_EQ(text(name, QString::fromUtf8(e.keyBox)), n(2)) << e.window;
        EXPECT_EQ(currentGridRow(name), 1) << e.window;
        close(name);
    }
}

TEST_F(RecordEditor, AKeyBoxCountsWholeCharactersAndNeverSplitsOne)
{
    // QString stores it as a surrogate pair, so its size() is 2 and a limit counted in QChar units
    // would come out one too high.
    const QString emoji = QStringLiteral("😀"); // one character, two halves in memory
    const struct {
        const char* window;
        int limit;
    } boxes[] = {{"frm2", 10}, {"frm4", 10}, {"frm3", 10}, {"section", 5}, {"group", 5}};
    // The tables are empty here, so these windows open in add mode, where the key box takes input.
    for (const auto& [window, limit] : boxes) {
        const QString name = QString::fromUtf8(window);
        MessageScript script;
        ASSERT_TRUE(open(name));
        // With a limit of 10 this is nine letters and the emoji: ten characters but eleven QChar
        // units, and it must be kept whole.
        const QString fits = QString(limit - 1, QLatin1Char('A')) + emoji;
        const QString full = QString(limit, QLatin1Char('A'));
        // In the second case the emoji would be the eleventh character and is dropped entirely,
        // with no half left behind. In the third, the mark U+FEFF counts as a character although
        // it is invisible, so only nine of the ten letters fit after it.
        const struct {
            QString typed, kept;
        } cases[] = {{fits, fits},
                     {full + emoji, full},
                     {QString(QChar(0xFEFF)) + full, QString(QChar(0xFEFF)) + full.chopped(1)}};
        for (const auto& [typed, kept] : cases) {
            type(name, QStringLiteral("Text1"), typed);
            EXPECT_EQ(text(name, QStringLiteral("Text1")), kept) << window;
        }
        close(name);
    }
}

TEST_F(RecordEditor, ALimitedBoxTakesALetterWithItsMarksWholeOrNotAtAll)
{
    // What the reader sees as one letter: a consonant with its vowel and tone mark, a letter with a combining
    // accent, and a family of three joined into one picture by two joiners.
    const QString toned = QStringLiteral("กี้");
    const QString accented = QStringLiteral("e\u0301");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const struct {
        const char* window;
        const char* box;
        int limit;
    } boxes[] = {{"frm4", "Text1", 10}, {"frm3", "Text2", 30}, {"classroom", "Combo2", 9}, {"Fm100", "Text4", 50}};
    for (const auto& [window, box, limit] : boxes) {
        const QString name = QString::fromUtf8(window);
        MessageScript script;
        ASSERT_TRUE(open(name)) << window;
        QWidget* widget = control(name, QString::fromUtf8(box));
        // An editable combo box keeps its text in an inner line edit. A combo box that is not
        // editable has none, and the assertion below stops the test.
        auto* edit = qobject_cast<QComboBox*>(widget) ? qobject_cast<QComboBox*>(widget)->lineEdit()
                                                      : qobject_cast<QLineEdit*>(widget);
        ASSERT_TRUE(edit) << window;
        const auto letters = [](int count) { return QString(count, QLatin1Char('A')); };
        // With a limit of 10, eight letters and the three-part toned letter make eleven, so the
        // toned letter is refused whole; seven letters and the toned letter make exactly ten and
        // stay. In the second case the B would fit by itself, but nothing is taken after a letter
        // that was refused.
        const struct {
            QString given, kept;
        } cases[] = {
            {letters(limit - 2) + toned, letters(limit - 2)},
            {letters(limit - 2) + toned + QStringLiteral("B"), letters(limit - 2)},
            {letters(limit - 3) + toned, letters(limit - 3) + toned},
            {letters(limit - 1) + accented, letters(limit - 1)},
            {letters(limit - 4) + family, letters(limit - 4)},
            {letters(limit - 5) + family, letters(limit - 5) + family},
        };
        // The three ways of filling a box must agree. insert() adds at the cursor, so the box is
        // cleared before it, while type() and setText() replace what is there.
        for (const auto& [given, kept] : cases) {
            type(name, QString::fromUtf8(box), given);
            EXPECT_EQ(edit->text(), kept) << window << " typed";
            edit->clear();
            edit->insert(given);
            EXPECT_EQ(edit->text(), kept) << window << " pasted";
            edit->setText(given);
            EXPECT_EQ(edit->text(), kept) << window << " put in by the program";
        }
        close(name);
    }
}

TEST_F(RecordEditor, NumberBoxesTakeOnlyTheDigitsZeroToNine)
{
    // A Thai digit is filtered like a letter: it is dropped as it is typed.
    const struct {
        // The refusal works by character: from "1.๕" the "1." stays. The plain ASCII cases show
        // that the filter does not refuse ordinary numbers.
        const char *window, *box, *typed, *kept;
    } cases[] = {
        {"frm2", "Text4", "๕", ""}, {"frm2", "Text4", "1๐", "1"},   {"frm2", "Text4", "10", "10"},
        {"frm4", "Text3", "๒", ""}, {"frm4", "Text3", "1.๕", "1."}, {"frm4", "Text3", "1.5", "1.5"},
        {"frm4", "Text4", "๓", ""}, {"frm4", "Text4", "2๓", "2"},   {"frm4", "Text4", "23", "23"},
    };
    MessageScript script;
    for (const auto& c : cases) {
        const QString window = QString::fromUtf8(c.window);
        ASSERT_TRUE(open(window));
        type(window, QString::fromUtf8(c.box), QString::fromUtf8(c.typed));
        EXPECT_EQ(text(window, QString::fromUtf8(c.box)), QString::fromUtf8(c.kept)) << c.window << ' ' << c.typed;
        close(window);
    }
}

TEST_F(RecordEditor, CancelBringsBackTheStoredRow)
{
    for (const Editor& e : editors()) {
        const QString name = QString::fromUtf8(e.window);
        // The second row is there for the last step, which needs another row to move to.
        for (int i = 0; i < 2; ++i)
            e.addRow(db(), i);
        MessageScript script;
        ASSERT_TRUE(open(name));
        // The class window's grade is the same for both rows; its room number tells them apart.
        const QString box = name == QLatin1String("classroom") ? QStringLiteral("Combo2") : QString::fromUtf8(e.keyBox);
        const QString shown = text(name, box);
        click(name, e.changing[1]); // edit
        // "9" matches neither stored key, so the old text can come back only through the cancel.
        type(name, box, QStringLiteral("9"));
        click(name, QString::fromUtf8(e.cancelCommand));
        EXPECT_EQ(text(name, box), shown) << e.window;
        EXPECT_FALSE(editing(name)) << e.window;
        // Checks more than the mode flag: the boxes change to the clicked row only if cancel
        // really returned the window to browsing.
        clickRow(name, 1); // browse mode follows the grid again
        EXPECT_NE(text(name, box), shown) << e.window;
        EXPECT_TRUE(script.texts().isEmpty()) << e.window;
        close(name);
    }
}

} // namespace
