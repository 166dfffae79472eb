// The import while the live file refuses its writes: nothing of it stays, the user reads why, and the window
// says nothing was copied.

#include "filestate.h"
#include "oldtables.h"
#include "refusedwrites.h"

#include "sampleschool/sampleschool.h"
#include "setup/oldimport.h"
#include "support/runningprogram.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace testing_support;
namespace oldimport = setup::oldimport;

TEST(ImportUnderFaults, AFailureAtEachStatementInTurnKeepsNothingOfTheImport)
{
    // The old school shares codes with the live one, so that some rows are refused and their values tried.
    TempDatabase oldSchool;
    sample::fillSchool(oldSchool.db(), {.classes = 2});
    faults::OldTablesOfLiveFile old(oldSchool.db());
    TempDatabase live;
    sample::fillSchool(live.db(), {.classes = 1, .seed = 4});
    const QByteArray before = faults::contentDigest(live.db());

    int statement = 1;
    for (;; ++statement) {
        live.db().failStatement(statement);
        bool failed = false;
        try {
            oldimport::run(live.db(), old);
        } catch (const data::DbError& error) {
            failed = true;
            EXPECT_EQ(error.failure(), data::Failure::NotWritable);
        }
        live.db().failStatement(0);
        if (!failed)
            break;
        ASSERT_EQ(faults::contentDigest(live.db()), before) << "statement " << statement;
        ASSERT_LT(statement, 20000);
    }
    EXPECT_GT(statement, 100);
    const oldimport::Report report = oldimport::run(live.db(), old); // a second import, refused rows and all
    EXPECT_GT(report.steps[3].refused(), 0);
}

namespace {

struct ImportWindowUnderFaults : ::testing::Test {
    RunningProgram program;
    QWidget* window = nullptr;
    QByteArray before;

    void SetUp() override
    {
        const QString samples = qEnvironmentVariable("KALVORA_ACCESS_SAMPLES");
        if (samples.isEmpty())
            GTEST_SKIP() << "KALVORA_ACCESS_SAMPLES names no folder of old files";
        ASSERT_TRUE(QFile::copy(QDir(samples).filePath(oldimport::oldFileName),
                                QDir(program.folder()).filePath(oldimport::oldFileName)));
        sample::fillSchool(program.db(), {.classes = 2});
        program.logIn();
        program.click(QStringLiteral("main"), QStringLiteral("Command10"));
        program.click(QStringLiteral("frm1"), QStringLiteral("Command3"));
        window = program.shown(QStringLiteral("Form2"));
        ASSERT_TRUE(window);
        before = faults::contentDigest(program.db());
    }

    std::vector<ui::ShownMessage> start()
    {
        MessageScript script;
        program.click(QStringLiteral("Form2"), QStringLiteral("Command1"));
        return script.shown();
    }

    /// One error message, the file as before, and the window ready to start again with nothing said to be copied.
    void expectNothingKept(const std::vector<ui::ShownMessage>& shown, const std::string& when)
    {
        ASSERT_EQ(shown.size(), 1u) << when;
        EXPECT_EQ(shown[0].title, QStringLiteral("ผิดพลาด")) << when;
        EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("\nไม่ได้คัดลอกข้อมูลใดเลย"))) << when;
        EXPECT_EQ(faults::contentDigest(program.db()), before) << when;
        EXPECT_EQ(child<QListWidget>(window, QStringLiteral("List1"))->count(), 0) << when;
        EXPECT_FALSE(child<QLabel>(window, QStringLiteral("Label1"))->isVisible()) << when;
        EXPECT_TRUE(child<QPushButton>(window, QStringLiteral("Command1"))->isEnabled()) << when;
        EXPECT_TRUE(child<QPushButton>(window, QStringLiteral("Command6"))->isEnabled()) << when;
    }
};

} // namespace

TEST_F(ImportWindowUnderFaults, AFileThatRefusesWritesKeepsNothingAndSaysSo)
{
    for (const faults::Refusal refusal :
         {faults::Refusal::ReadOnly, faults::Refusal::FullAtStatement, faults::Refusal::FullAtCommit}) {
        std::vector<ui::ShownMessage> shown;
        {
            const faults::RefusedWrites refused(program.db(), refusal);
            shown = start();
        }
        expectNothingKept(shown, faults::nameOf(refusal));
    }
    // Failures at the first statement, early, and late in the copy.
    for (const int statement : {1, 2, 50, 400}) {
        program.db().failStatement(statement);
        const auto shown = start();
        program.db().failStatement(0);
        expectNothingKept(shown, "statement " + std::to_string(statement));
    }
    start();
    EXPECT_TRUE(child<QLabel>(window, QStringLiteral("Label1"))->isVisible());
    EXPECT_NE(faults::contentDigest(program.db()), before);
}
