/*
 * Drives the copies window as a user would, by typing a name and pressing a button, against real
 * files in the program's folder. The fixture logs in and opens the window from the main menu, and
 * its helpers return the messages that each press brings up. Tests then compare those messages
 * with the list, the number of teachers in the live database and the state of the folder. Since
 * backups, planted files and the live database share that folder, most refusal checks take a
 * snapshot once their files are in place and expect it unchanged at the end.
 */
#include "setup/copieswindow.h"
#include "support/runningprogram.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const QString copiesWindow = QStringLiteral("frm1");
// Shown alone after a backup, and as the second of two messages after a restore.
const QString done = QStringLiteral("เสร็จเรียบร้อย");

// Starts a program of its own for each test, so teachers and copies made in one test do not reach
// the next. The window pointer is null until SetUp has found the window.
struct CopiesWindow : ::testing::Test {
    RunningProgram program;
    QWidget* window = nullptr;

    // A failed assertion here keeps the test body from running, which is why the tests use the
    // window pointer without checking it. The main menu must be out of sight once the copies
    // window is open.
    void SetUp() override
    {
        program.nameSchool();
        program.logIn();
        program.click(QStringLiteral("main"), QStringLiteral("Command10"));
        window = program.shown(copiesWindow);
        ASSERT_TRUE(window);
        ASSERT_FALSE(program.shown(QStringLiteral("main")));
    }

    // Gives the names in the order of the list, so comparing the result checks the sorting too.
    QStringList listed() const
    {
        QStringList names;
        auto* list = child<QListWidget>(window, QStringLiteral("List1"));
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    QString nameBox() const { return child<QLineEdit>(window, QStringLiteral("Text1"))->text(); }

    /// Puts the name in the box and presses the command; the messages shown meanwhile.
    QStringList command(const QString& button, const QString& name, std::initializer_list<Answer> answers = {})
    {
        child<QLineEdit>(window, QStringLiteral("Text1"))->setText(name);
        // The answers are queued before the click because the messages come up while the click is
        // being handled; the texts can be collected only afterwards.
        MessageScript script;
        for (Answer answer : answers)
            script.answer(answer);
        program.click(copiesWindow, button);
        return script.texts();
    }
    QStringList backUp(const QString& name) { return command(QStringLiteral("Command1"), name); }
    QStringList restore(const QString& name) { return command(QStringLiteral("Command2"), name); }

    // Asks the program for its database at each call, so a count taken after a restore comes from
    // the data then in use.
    int teachers() { return program.db().scalar(QStringLiteral("select count(*) from teacher")).toInt(); }
    void addTeacher(const QString& id)
    {
        program.db().exec(QStringLiteral("insert into teacher (idtea, nametea) values (?, 'ครูใหม่')"), {id});
    }

    /// Every file of the folder with a digest of its bytes: what must not change.
    QStringList folderState() const
    {
        // Sorting by name makes two snapshots comparable, and hidden files are included so that a
        // leftover side file shows up. A link is read through to its target, so its digest is that
        // of the file it points to. Times and permissions are not part of the state.
        QStringList state;
        const QDir dir(program.folder());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::ReadOnly);
            state << name + QLatin1Char(' ') +
                         QString::fromLatin1(
                             QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        }
        return state;
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        // Opening for writing empties a file that already exists. If it fails, the assertion
        // leaves only this helper, and the test goes on with the failure recorded.
        QFile file(QDir(program.folder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

/// A window of no use but to be left loaded out of sight.
class ProbeWindow : public ui::Window {
public:
    explicit ProbeWindow(ui::Session& session)
        : ui::Window(session, QStringLiteral("probe"), QStringLiteral("probe"), {})
    {
    }
};

} // namespace

TEST_F(CopiesWindow, BackUpChangeAndRestoreBringTheEarlierDataBack)
{
    EXPECT_TRUE(listed().isEmpty());
    // A typed ".mdb" is not added a second time: the file is copy1.mdb, and the box is left
    // showing the bare name.
    EXPECT_EQ(backUp(QStringLiteral("copy1.mdb")), QStringList{done});
    EXPECT_EQ(nameBox(), QStringLiteral("copy1"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("copy1.mdb")});
    EXPECT_TRUE(QFileInfo::exists(program.session().pathOf(QStringLiteral("copy1.mdb"))));
    EXPECT_FALSE(QFileInfo::exists(program.session().pathOf(QStringLiteral("copy1.mdb.mdb"))));

    // The copies differ in their number of teachers: copy1 holds none, copy2 first one and then
    // two, and the live data ends with three. Restoring copy1 must therefore give 0 and copy2 must
    // give 2; a 1 would mean the second backup had not replaced the first.
    addTeacher(QStringLiteral("001"));
    // Backing up under an existing name replaces the copy without a question.
    EXPECT_EQ(backUp(QStringLiteral("copy2")), QStringList{done});
    addTeacher(QStringLiteral("002"));
    EXPECT_EQ(backUp(QStringLiteral("copy2")), QStringList{done});
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("copy1.mdb"), QStringLiteral("copy2.mdb")}));

    // A window kept loaded out of sight holds the old data; after the restore it loads afresh.
    program.shell().add(QStringLiteral("probe"), [&] { return new ProbeWindow(program.session()); });
    // Opening and then hiding the window leaves it loaded but unseen, the state in which it could
    // go on holding old data. The copies window is then made active again before its buttons are
    // used.
    ui::Window* probe = program.window(QStringLiteral("probe"));
    probe->open();
    probe->hide();
    window->activateWindow();

    addTeacher(QStringLiteral("003"));
    ASSERT_EQ(teachers(), 3);
    EXPECT_EQ(restore(QStringLiteral("copy1.mdb")),
              (QStringList{QStringLiteral("การเรียกใช้ฐานข้อมูลสำรอง เรียบร้อย"), done}));
    EXPECT_EQ(teachers(), 0);
    // The restore has to unload even windows that are out of sight, so that they read the restored
    // data when next opened.
    EXPECT_FALSE(probe->isLoaded());
    EXPECT_EQ(restore(QStringLiteral("copy2.mdb")).size(), 2);
    EXPECT_EQ(teachers(), 2);
    // Unlike a backup, a restore leaves the name in the box as it was typed, extension included.
    EXPECT_EQ(nameBox(), QStringLiteral("copy2.mdb"));
    // The restored file is the live file: a program started later reads it too.
    EXPECT_EQ(program.db().scalar(QStringLiteral("select count(*) from teacher")).toInt(), 2);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("copy1.mdb"), QStringLiteral("copy2.mdb")}));
}

TEST_F(CopiesWindow, NamesThatReachALiveFileOrLeaveTheFolderChangeNothing)
{
    ASSERT_EQ(backUp(QStringLiteral("copy1")), QStringList{done});
    // Differs from the copy only in the case of its extension, so this needs a file system that
    // tells the two names apart.
    write(QStringLiteral("copy1.MDB"), "upper case");
    // A link whose own name looks harmless but which leads to the live database. Backup, restore
    // and delete must all recognise it by where it leads, and the list must leave it out.
    ASSERT_TRUE(QFile::link(program.session().pathOf(QStringLiteral("teach_tableV2.mdb")),
                            program.session().pathOf(QStringLiteral("link.mdb"))));
    // Taken after the planted files are written, so that whatever differs at the end was caused by
    // the commands below.
    const QStringList before = folderState();
    // The files were written behind the window's back, so the list has to be filled again.
    static_cast<setup::CopiesWindow*>(window)->showCopies();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("copy1.MDB"), QStringLiteral("copy1.mdb")}));

    const QString live = QStringLiteral("ไม่สามารถสำรองในชื่อฐานข้อมูลปัจจุบัน");
    const QString plain = QStringLiteral("ชื่อฐานข้อมูลต้องเป็นชื่อแฟ้มธรรมดา ห้ามขึ้นต้นด้วยจุด ห้ามลงท้ายด้วยช่องว่าง"
                                         " และห้ามมีเครื่องหมาย / \\ : * ? \" < > |");
    const QString empty = QStringLiteral("กรุณาป้อนชื่อฐานข้อมูล");
    // Live names are matched without regard to case and with or without the extension, as
    // "teach_tablev2" and "PASSWORD" show. The name ".mdb" has nothing left once its extension is
    // taken off, so it counts as empty and not as a name starting with a dot.
    const struct {
        const char *name, *refusal;
        QString message;
    } backUps[] = {
        {"teach_tableV2.mdb", nullptr, live},
        {"password.mdb", nullptr, live},
        {"teach_tablev2", nullptr, live},
        {"PASSWORD", nullptr, live},
        {"link", nullptr, live},
        {"", nullptr, empty},
        {".mdb", nullptr, empty},
        {"../copy", nullptr, plain},
        {"sub/copy", nullptr, plain},
        {"c:copy", nullptr, plain},
        {"*", nullptr, plain},
        {"copy?", nullptr, plain},
        {".hidden", nullptr, plain},
    };
    // Comparing with a list of one message also proves that no success message follows the
    // refusal.
    for (const auto& c : backUps)
        EXPECT_EQ(backUp(QString::fromUtf8(c.name)), QStringList{c.message}) << c.name;

    const QString current = QStringLiteral("ฐานข้อมูลปัจจุบัน");
    const QString choose = QStringLiteral("กรุณาเลือกฐานข้อมูลในรายการ");
    // The order of the checks shows in the messages: a live name is reported as current whatever
    // its case, a name that cannot be picked asks for a choice from the list, and only an
    // acceptable name without a file, none.mdb, is reported as not found. The copy1.MDB file
    // exists and is listed, yet it is answered with the request to choose.
    const struct {
        const char* name;
        QString message;
    } restores[] = {
        {"teach_tableV2.mdb", current},
        {"TEACH_TABLEV2.mdb", current},
        {"password.mdb", current},
        {"link.mdb", current},
        {"copy1.MDB", choose},
        {"", choose},
        {"../copy1.mdb", choose},
        {"*.mdb", choose},
        {"none.mdb", QStringLiteral("ไม่พบแฟ้ม none.mdb ในโฟลเดอร์ของโปรแกรม")},
    };
    for (const auto& c : restores)
        EXPECT_EQ(restore(QString::fromUtf8(c.name)), QStringList{c.message}) << c.name;

    const QString question = QStringLiteral("ถ้าลบฐานข้อมูล จะไม่สามารถนำกลับมาได้ คุณแน่ใจหรือไม่");
    const QString kept = QStringLiteral("ฐานข้อมูลปัจจุบัน ไม่สามารถลบได้");
    // Delete asks its question before it looks at the name, so even a refused name gives two
    // messages, the question and then the reason.
    for (const char* name : {"teach_tableV2.mdb", "Teach_TableV2.MDB", "password.mdb", "link.mdb"})
        EXPECT_EQ(command(QStringLiteral("Command4"), QString::fromUtf8(name), {Answer::Yes}),
                  (QStringList{question, kept}))
            << name;
    // Here a missing file gets the same request to choose as a malformed name, while restore has a
    // message of its own for it.
    for (const char* name : {"kalvora.ini", "*.mdb", "", "../copy1.mdb", "none.mdb"})
        EXPECT_EQ(command(QStringLiteral("Command4"), QString::fromUtf8(name), {Answer::Yes}),
                  (QStringList{question, choose}))
            << name;
    // One comparison covers all the refused backups, restores and deletions above, including any
    // stray file they might have left.
    EXPECT_EQ(folderState(), before);
}

TEST_F(CopiesWindow, DeleteAsksFirstThenRemovesTheListedCopy)
{
    ASSERT_EQ(backUp(QStringLiteral("old")), QStringList{done});
    const QString question = QStringLiteral("ถ้าลบฐานข้อมูล จะไม่สามารถนำกลับมาได้ คุณแน่ใจหรือไม่");
    MessageScript script;
    // The first press is answered No, so the question must be the only message and the copy must
    // stay in the list.
    script.answer(Answer::No);
    child<QLineEdit>(window, QStringLiteral("Text1"))->setText(QStringLiteral("old.mdb"));
    program.click(copiesWindow, QStringLiteral("Command4"));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, question);
    EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::YesNo);
    // No is the default answer, so deleting takes a deliberate Yes.
    EXPECT_EQ(script.shown()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::None);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("old.mdb")});

    // Clearing the script makes the count of messages start from zero for the second press. The
    // name is not typed again, so this press also relies on the box having kept it.
    script.clear();
    script.answer(Answer::Yes);
    program.click(copiesWindow, QStringLiteral("Command4"));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("ลบฐานข้อมูลเรียบร้อยแล้ว"));
    EXPECT_EQ(script.shown()[1].icon, ui::Icon::Information);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(program.session().pathOf(QStringLiteral("old.mdb"))));
    EXPECT_EQ(nameBox(), QStringLiteral("old.mdb"));
}

TEST_F(CopiesWindow, RestoreRefusesWhatIsNoSoundDatabaseOfOurs)
{
    ASSERT_EQ(backUp(QStringLiteral("whole")), QStringList{done});
    QFile whole(program.session().pathOf(QStringLiteral("whole.mdb")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // These bytes of a sound backup are the base of both the cut file and the altered copies, so
    // each of those differs from an acceptable copy in one respect only.
    const QByteArray bytes = whole.readAll();
    // Half a backup still begins like a database and must be reported as damaged, while the block
    // of one repeated letter is reported as not belonging to the program.
    write(QStringLiteral("cut.mdb"), bytes.left(bytes.size() / 2));
    write(QStringLiteral("garbage.mdb"), QByteArray(8192, 'z'));
    // The length is given because the header begins with a null byte, at which a plain C string
    // would end. It counts 4 bytes, the 15 letters and spaces of the name, and 1 closing null.
    write(QStringLiteral("access.mdb"), QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(8192, '\0'));
    {
        // Made as the program's other kind of database, so it is sound but holds the wrong tables.
        // The block closes it before the folder is recorded and the restore is tried.
        const auto foreign =
            data::Database::open(program.session().pathOf(QStringLiteral("foreign.mdb")), data::FileKind::Password);
    }
    // Copies of ours whose tables are not the program's: a planted trigger, a table missing, an older layout.
    const struct {
        const char* name;
        QString statement;
    } altered[] = {
        {"trigger.mdb",
         QStringLiteral("create trigger plant after insert on teacher begin delete from kabforuse; end")},
        {"nokab.mdb", QStringLiteral("drop table kabforuse")},
        {"oldreport.mdb", QStringLiteral("alter table troom drop column F10")},
    };
    // Each file starts as a full backup and is changed by a single statement, so a refusal can
    // come from that change alone.
    for (const auto& [name, statement] : altered) {
        write(QString::fromUtf8(name), bytes);
        data::Database::open(program.session().pathOf(QString::fromUtf8(name)), data::FileKind::Live)->exec(statement);
    }
    // Added after the backup was taken, so the copies have no teacher and the live data has one. A
    // count still at 1 after each refusal shows that the live data was not replaced.
    addTeacher(QStringLiteral("001"));
    // The insert above changes the live file, so the snapshot has to come after it.
    const QStringList before = folderState();

    const struct {
        const char* name;
        QString message;
    } cases[] = {
        {"cut.mdb", QStringLiteral("แฟ้ม cut.mdb เสียหาย อ่านไม่ได้ทั้งแฟ้ม จึงไม่ได้นำมาใช้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม")},
        {"garbage.mdb", QStringLiteral("แฟ้ม garbage.mdb ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงไม่ได้นำมาใช้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม")},
        {"foreign.mdb", QStringLiteral("แฟ้ม foreign.mdb ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงไม่ได้นำมาใช้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม")},
        {"trigger.mdb", QStringLiteral("แฟ้ม trigger.mdb ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงไม่ได้นำมาใช้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม")},
        {"nokab.mdb", QStringLiteral("แฟ้ม nokab.mdb ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงไม่ได้นำมาใช้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม")},
        {"oldreport.mdb",
         QStringLiteral("แฟ้ม oldreport.mdb ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงไม่ได้นำมาใช้ ฐานข้อมูลปัจจุบันยังเหมือนเดิม")},
        {"access.mdb", QStringLiteral("แฟ้ม access.mdb เป็นฐานข้อมูลของโปรแกรมเวอร์ชันเดิม จึงนำมาใช้แทนไม่ได้"
                                      " ฐานข้อมูลปัจจุบันยังเหมือนเดิม (ดึงข้อมูลจากแฟ้มนี้ได้ด้วยปุ่ม"
                                      " \"ดึงข้อมูลจากฐานเวอร์ชัน 1 เดิม\")")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(restore(QString::fromUtf8(c.name)), QStringList{c.message}) << c.name;
        EXPECT_EQ(teachers(), 1) << c.name;
    }
    // Matching digests show that the refused files were left as they were too, and that checking
    // them left nothing behind in the folder.
    EXPECT_EQ(folderState(), before);
}

TEST_F(CopiesWindow, RestoreTakesACopyOfOursThatTheEngineAnalysedOrWhoseStatementsAreSpacedOtherwise)
{
    addTeacher(QStringLiteral("001"));
    ASSERT_EQ(backUp(QStringLiteral("analysed")), QStringList{done});
    ASSERT_EQ(backUp(QStringLiteral("spaced")), QStringList{done});
    // Analysing makes SQLite add a statistics table of its own, which the program did not create;
    // the check on a copy's tables must allow for it.
    data::Database::open(program.session().pathOf(QStringLiteral("analysed.mdb")), data::FileKind::Live)
        ->exec(QStringLiteral("analyze"));
    {
        const auto spaced =
            data::Database::open(program.session().pathOf(QStringLiteral("spaced.mdb")), data::FileKind::Live);
        // SQLite lets its schema table be updated only with this setting on. The update puts a
        // second space before the parenthesis in the stored statement for teacher, so the text
        // differs while the columns stay the same.
        spaced->exec(QStringLiteral("pragma writable_schema = 1"));
        spaced->exec(QStringLiteral("update sqlite_master set sql = replace(sql, 'teacher (', 'teacher  (')"
                                    " where name = 'teacher'"));
    }
    for (const char* name : {"analysed.mdb", "spaced.mdb"}) {
        // Both copies hold one teacher. Each round raises the live data to two, and the restore
        // must bring it back to one, which also frees the id 002 for the next round.
        addTeacher(QStringLiteral("002"));
        EXPECT_EQ(restore(QString::fromUtf8(name)),
                  (QStringList{QStringLiteral("การเรียกใช้ฐานข้อมูลสำรอง เรียบร้อย"), done}))
            << name;
        EXPECT_EQ(teachers(), 1) << name;
    }
}

TEST_F(CopiesWindow, AFilePutInPlaceKeepsTheModeOfTheOneItReplacesAndLeavesNoSideFile)
{
    const auto path = [&](const char* name) { return program.session().pathOf(QString::fromUtf8(name)); };
    // The User flags stand beside the Owner ones because Qt reports the rights of the current user
    // separately, and the comparison below is for equality.
    const QFileDevice::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther;
    // What the folder gives a file made in it the usual way.
    write(QStringLiteral("usual.txt"), "x");
    // Measured rather than written down, since the mode of a new file depends on the settings the
    // tests run under.
    const QFileDevice::Permissions usual = QFile::permissions(path("usual.txt"));

    ASSERT_EQ(backUp(QStringLiteral("fresh")), QStringList{done});
    EXPECT_EQ(QFile::permissions(path("fresh.mdb")), usual);
    // The first backup makes a new file and gets the usual mode; the second replaces a file whose
    // mode was changed in between and must keep that mode.
    ASSERT_TRUE(QFile::setPermissions(path("fresh.mdb"), shared));
    ASSERT_EQ(backUp(QStringLiteral("fresh")), QStringList{done});
    EXPECT_EQ(QFile::permissions(path("fresh.mdb")), shared);

    // A copy kept in write-ahead-log mode, and one of them that is refused.
    ASSERT_EQ(backUp(QStringLiteral("logged")), QStringList{done});
    // Added after the backup, so the live data has 001 and the logged copy does not. Finding 002
    // after the restore proves that the data came from the copy.
    addTeacher(QStringLiteral("001"));
    ASSERT_TRUE(QFile::copy(path("logged.mdb"), path("loggedforeign.mdb")));
    // The two copies differ only in the id of their teacher, and the one with "0|2" is the one
    // expected to be refused.
    for (const auto& [name, teacher] : {std::pair{"logged.mdb", "002"}, std::pair{"loggedforeign.mdb", "0|2"}}) {
        const auto copy = data::Database::open(path(name), data::FileKind::Live);
        // SQLite stores this mode in the file itself, so opening the copy later can create log
        // files beside it. The listings compared below would show any that stayed.
        copy->exec(QStringLiteral("pragma journal_mode = wal"));
        copy->exec(QStringLiteral("insert into teacher (idtea, nametea) values (?, 'ครูบันทึก')"),
                   {QString::fromUtf8(teacher)});
    }
    ASSERT_TRUE(QFile::setPermissions(path("teach_tableV2.mdb"), shared));
    // Only names are recorded here, because the restore that succeeds is meant to change the
    // contents of the live file.
    const QStringList before = QDir(program.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    // A refusal gives a single message, where a completed restore gives two.
    EXPECT_EQ(restore(QStringLiteral("loggedforeign.mdb")).size(), 1);
    EXPECT_EQ(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    // If the list is too short, value gives an empty text instead of reading past its end, so a
    // refusal shows up as an ordinary test failure.
    EXPECT_EQ(restore(QStringLiteral("logged.mdb")).value(1), done);
    EXPECT_EQ(program.db().scalar(QStringLiteral("select idtea from teacher")).toString(), QStringLiteral("002"));
    EXPECT_EQ(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), before);
    // The live file keeps the mode it had before the restore and does not take over that of the
    // copy.
    EXPECT_EQ(QFile::permissions(path("teach_tableV2.mdb")), shared);
}

TEST_F(CopiesWindow, HintLineTellsWhatTheControlUnderThePointerDoes)
{
    auto* hint = child<QLabel>(window, QStringLiteral("Label1"));
    EXPECT_TRUE(hint->text().isEmpty());
    // Moves the pointer to the middle of the control and lets pending events run before reading
    // the hint, which changes in answer to the move.
    const auto over = [&](const QString& name) {
        auto* control = child<QWidget>(window, name);
        QTest::mouseMove(control, control->rect().center());
        settle();
        return hint->text();
    };
    EXPECT_EQ(over(QStringLiteral("Command2")), QStringLiteral("เรียกใช้ฐานข้อมูลสำรองที่เลือก  และจะทับฐานข้อมูลปัจจุบัน"));
    EXPECT_EQ(over(QStringLiteral("List1")), QStringLiteral("เรียกใช้ฐานข้อมูลสำรองที่เลือก  และจะทับฐานข้อมูลปัจจุบัน"));
    EXPECT_EQ(over(QStringLiteral("Text1")), QStringLiteral("ป้อนชื่อฐานข้อมูล"));
    EXPECT_EQ(over(QStringLiteral("Command5")), QStringLiteral("ออกจากหน้าจอสำรองข้อมูล"));
    EXPECT_EQ(over(QStringLiteral("Command3")), QStringLiteral("ออกจากหน้าจอสำรองข้อมูล"));
    // This point in the corner of the window lies over no control that has a hint, so the line
    // must become empty again.
    QTest::mouseMove(window, QPoint(2, 2));
    settle();
    EXPECT_TRUE(hint->text().isEmpty());
}

TEST_F(CopiesWindow, CloseShowsTheMainMenuAndTheImportOpensBehindNothing)
{
    // Opening Form2 must leave the copies window in view, unlike the main menu, which went out of
    // sight when this window was opened.
    program.click(copiesWindow, QStringLiteral("Command3"));
    EXPECT_TRUE(program.shown(QStringLiteral("Form2")));
    EXPECT_TRUE(program.shown(copiesWindow));
    // Pressed without closing Form2 first: the copies window must still close and bring the main
    // menu back.
    program.click(copiesWindow, QStringLiteral("Command5"));
    EXPECT_FALSE(program.shown(copiesWindow));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
}
