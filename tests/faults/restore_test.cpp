// A restore whose copy cannot be written beside the live file (the disk fills while it is copied) tells the
// user so and leaves the live file, its connection and the folder as they were.

#include "filestate.h"
#include "refusedwrites.h"

#include "data/filecopies.h"
#include "sampleschool/sampleschool.h"
#include "support/runningprogram.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace testing_support;

TEST(RestoreUnderFaults, ADiskThatFillsDuringTheCopyLeavesTheLiveFileAsItWas)
{
    RunningProgram program;
    sample::fillSchool(program.db(), {.classes = 6});
    const QString copyPath = QDir(program.folder()).filePath(QStringLiteral("copy.mdb"));
    QByteArray copied;
    {
        const auto copy = data::Database::open(copyPath, data::FileKind::Live);
        sample::fillSchool(*copy, {.classes = 4, .seed = 2});
        copied = faults::contentDigest(*copy);
    }
    const QByteArray before = faults::contentDigest(program.db());
    program.logIn();
    const QStringList folderBefore = QDir(program.folder()).entryList(QDir::Files | QDir::Hidden);
    program.click(QStringLiteral("main"), QStringLiteral("Command10"));
    QWidget* window = program.shown(QStringLiteral("frm1"));
    ASSERT_TRUE(window);
    const QStringList listed = {QStringLiteral("copy.mdb")};

    const qint64 size = QFileInfo(copyPath).size();
    for (const qint64 room : {qint64(0), size / 2, size - 1}) {
        MessageScript script;
        {
            const faults::FileSizeLimit full(room);
            program.type(QStringLiteral("frm1"), QStringLiteral("Text1"), QStringLiteral("copy.mdb"));
            program.click(QStringLiteral("frm1"), QStringLiteral("Command2"));
        }
        const std::string when = "room for " + std::to_string(room) + " bytes";
        ASSERT_EQ(script.texts().size(), 1) << when;
        // The user is told which file could not be written: the live one, not a name of our own making.
        EXPECT_EQ(script.texts()[0], QStringLiteral("บันทึกลงแฟ้ม teach_tableV2.mdb ไม่ได้ (แฟ้มหรือโฟลเดอร์ห้ามเขียน หรือดิสก์เต็ม)"
                                                    " ข้อมูลยังเหมือนเดิม"))
            << when;
        EXPECT_EQ(faults::contentDigest(program.db()), before) << when;
        EXPECT_EQ(QDir(program.folder()).entryList(QDir::Files | QDir::Hidden), folderBefore) << when;
        const auto* list = child<QListWidget>(window, QStringLiteral("List1"));
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), listed[0]);
    }
    // The live connection still writes, and the restore goes through once there is room.
    program.db().exec(QStringLiteral("update year set term = 1"));
    MessageScript script;
    program.click(QStringLiteral("frm1"), QStringLiteral("Command2"));
    EXPECT_EQ(script.texts().value(1), QStringLiteral("เสร็จเรียบร้อย"));
    EXPECT_EQ(faults::contentDigest(program.db()), copied);
}
