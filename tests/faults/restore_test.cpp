// A restore whose copy cannot be written beside the live file (the disk fills while it is copied) tells the
// user so and leaves the live file, its connection and the folder as they were.

#include "filestate.h"
#include "refusedwrites.h"

#include "data/filecopies.h"
#include "sampleschool/sampleschool.h"
#include "support/arrangingscreen.h"
#include "support/runningprogram.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace testing_support;

// Three restores run under a file size limit too small for the copy, then one without a limit.
// After each failure the test compares the live content, the folder listing and the window's list
// with what they were before.
TEST(RestoreUnderFaults, ADiskThatFillsDuringTheCopyLeavesTheLiveFileAsItWas)
{
    RunningProgram program;
    // The live file gets six classes and the copy four from another seed, so the two digests can
    // tell which content the live file holds.
    sample::fillSchool(program.db(), {.classes = 6});
    const QString copyPath = QDir(program.folder()).filePath(QStringLiteral("copy.mdb"));
    // Kept for the very end: after the restore that succeeds, the live file must have this digest.
    QByteArray copied;
    {
        // The inner block ends this connection before the size of copy.mdb is measured and before
        // the program reads the file.
        const auto copy = data::Database::open(copyPath, data::FileKind::Live);
        sample::fillSchool(*copy, {.classes = 4, .seed = 2});
        copied = faults::contentDigest(*copy);
    }
    const QByteArray before = faults::contentDigest(program.db());
    program.logIn();
    // Listed after the login, so that a file the login may create is not taken for a leftover of
    // the restore. Hidden files are listed too, as a half-written copy could have a hidden name.
    const QStringList folderBefore = QDir(program.folder()).entryList(QDir::Files | QDir::Hidden);
    program.click(QStringLiteral("main"), QStringLiteral("Command10"));
    QWidget* window = program.shown(QStringLiteral("frm1"));
    ASSERT_TRUE(window);
    const QStringList listed = {QStringLiteral("copy.mdb")};

    const qint64 size = QFileInfo(copyPath).size();
    // The limit holds for each file, not for the folder. None of the three sizes can take the
    // whole copy: for a copy of 40960 bytes they would be 0, 20480 and 40959, so writing fails at
    // the first byte, midway or at the last byte.
    for (const qint64 room : {qint64(0), size / 2, size - 1}) {
        MessageScript script;
        {
            // The limit holds for the whole process, so it lives just for the restore. The checks
            // below run after it is lifted.
            const faults::FileSizeLimit full(room);
            program.type(QStringLiteral("frm1"), QStringLiteral("Text1"), QStringLiteral("copy.mdb"));
            program.click(QStringLiteral("frm1"), QStringLiteral("Command2"));
        }
        const std::string when = "room for " + std::to_string(room) + " bytes";
        // This one asserts, since the next check indexes the list.
        ASSERT_EQ(script.texts().size(), 1) << when;
        // The user is told which file could not be written: the live one, not a name of our own making.
        EXPECT_EQ(script.texts()[0], QStringLiteral("บันทึกลงแฟ้ม teach_tableV2.mdb ไม่ได้ (แฟ้มหรือโฟลเดอร์ห้ามเขียน หรือดิสก์เต็ม)"
                                                    " ข้อมูลยังเหมือนเดิม"))
            << when;
        // The digest is read through the program's own connection, so this also shows that the
        // connection still reads after the failure.
        EXPECT_EQ(faults::contentDigest(program.db()), before) << when;
        EXPECT_EQ(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden), folderBefore) << when;
        // The window must still offer the one copy. The count is asserted first because item(0) is
        // null in an empty list.
        const auto* list = child<QListWidget>(window, QStringLiteral("List1"));
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), listed[0]);
    }
    // The live connection still writes, and the restore goes through once there is room.
    program.db().exec(QStringLiteral("update year set term = 1"));
    MessageScript script;
    // Nothing is typed this time: the restore uses the name the last round left in Text1.
    program.click(QStringLiteral("frm1"), QStringLiteral("Command2"));
    // The closing message is the second one. value(1) gives an empty string when there are fewer,
    // so a missing message fails the check without an index out of range.
    EXPECT_EQ(script.texts().value(1), QStringLiteral("เสร็จเรียบร้อย"));
    // Equality with the copy also means that the change to the year table above has been replaced.
    EXPECT_EQ(faults::contentDigest(program.db()), copied);
}

TEST(RestoreOfACopyFromOutside, TakesAnArrangedCopyOfOursAndRefusesRowsTheProgramNeverWrites)
{
    // Both programs below use this one folder, so it is declared first and outlives them.
    TempFolder folder;
    const QString arranged = folder.file(QStringLiteral("arranged.mdb"));
    {
        // A week the program arranged itself: activities over lists of classes, split classes.
        RunningProgram first(folder.path());
        sample::fillSchool(first.db(), {.classes = 6, .split = true});
        MessageScript script;
        ASSERT_TRUE(openArrangingScreen(first, true, 8));
        first.click(QStringLiteral("creattable"), QStringLiteral("Command36"));
        first.click(QStringLiteral("creattable"), QStringLiteral("Command37"));
        // The week must be free of faults before it is backed up. Otherwise the last restore would
        // not show that a good copy is accepted.
        ASSERT_EQ(sample::timetableFaults(first.db()), QStringList());
        data::copies::backUp(first.db(), QStringLiteral("arranged.mdb"));
    }
    // Copies of it changed from outside, each with a row that no window, stage or import would write.
    const struct {
        const char* name;
        QStringList statements;
    } foreign[] = {
        {"cells.mdb", {QStringLiteral("update class set \"ชั้น\" = \"ชั้น\" || '||x' where rowid = 1")}},
        {"comma.mdb", {QStringLiteral("update teacher set idtea = idtea || ',1' where rowid = 1")}},
        {"activity.mdb", {QStringLiteral("update \"Union\" set \"ชั้น\" = \"ชั้น\" || '|1/02' where rowid = 1")}},
        {"owner.mdb", {QStringLiteral("update tableteacher set teacher = teacher || ',x' where rowid = 1")}},
        {"long.mdb",
         {QStringLiteral("pragma ignore_check_constraints = 1"),
          QStringLiteral("update class set \"ชั้น\" = '1/01-abcdefghijklmnopqrs' where rowid = 1")}},
        {"bytes.mdb", {QStringLiteral("update teacher set nametea = cast(x'e0b8ff41' as text) where rowid = 1")}},
    };
    for (const auto& [name, statements] : foreign) {
        const QString path = folder.file(QString::fromUtf8(name));
        // Every changed file starts from the same good copy, so its one altered row is the sole
        // reason to refuse it.
        ASSERT_TRUE(QFile::copy(arranged, path));
        const auto copy = data::Database::open(path, data::FileKind::Live);
        // An update must report exactly one changed row. If it matched none, the file would still
        // be a good copy and the refusal below would be expected for nothing.
        for (const QString& statement : statements)
            ASSERT_EQ(copy->exec(statement), statement.startsWith(QLatin1String("pragma")) ? 0 : 1) << name;
    }

    RunningProgram program(folder.path());
    program.nameSchool();
    program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command10"));
    ASSERT_TRUE(program.shown(QStringLiteral("frm1")));
    const QByteArray before = faults::contentDigest(program.db());
    const QStringList folderBefore = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // Each call has a script of its own, so the returned texts belong to that restore alone.
    const auto restore = [&](const QString& name) {
        MessageScript script;
        program.type(QStringLiteral("frm1"), QStringLiteral("Text1"), name);
        program.click(QStringLiteral("frm1"), QStringLiteral("Command2"));
        return script.texts();
    };
    for (const auto& c : foreign) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(restore(name), QStringList{QStringLiteral("แฟ้ม %1 ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงไม่ได้นำมาใช้"
                                                            " ฐานข้อมูลปัจจุบันยังเหมือนเดิม")
                                                 .arg(name)})
            << c.name;
        EXPECT_EQ(faults::contentDigest(program.db()), before) << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), folderBefore) << c.name;
    }
    // The counterpart of the refusals: the unchanged file they were all made from is accepted in
    // the same session.
    EXPECT_EQ(restore(QStringLiteral("arranged.mdb")).value(1), QStringLiteral("เสร็จเรียบร้อย"));
    EXPECT_EQ(faults::contentDigest(program.db()), faults::contentDigest(arranged));
    EXPECT_EQ(sample::timetableFaults(program.db()), QStringList());
}
