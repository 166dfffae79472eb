// The import while the live file refuses its writes: nothing of it stays, the user reads why, and the window
// says nothing was copied. And an old file whose keys hold the timetable's separators: they stay out, so the
// week arranged afterwards is sound. And an import into a week arranged already, which it leaves sound.

#include "filestate.h"
#include "oldtables.h"
#include "refusedwrites.h"

#include "data/records.h"
#include "sampleschool/sampleschool.h"
#include "setup/accessfile.h"
#include "setup/oldimport.h"
#include "support/arrangingscreen.h"
#include "support/runningprogram.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace testing_support;
namespace oldimport = setup::oldimport;

// Each round makes a statement one number further on fail, so the import breaks off a little later
// every time. The loop ends with the first number the import does not reach, and in that round the
// import runs through and is kept. A failed round must leave the digest as it was, so all rounds
// start from the same file.
TEST(ImportUnderFaults, AFailureAtEachStatementInTurnKeepsNothingOfTheImport)
{
    // The old school shares codes with the live one, so that some rows are refused and their values tried.
    TempDatabase oldSchool;
    sample::fillSchool(oldSchool.db(), {.classes = 2});
    // Offers the tables of an ordinary live database as if they were the old file's, so this test
    // needs no real old file. The database is declared first and therefore outlives it.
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
            // The forced failure must be reported as a file that cannot be written. An exception
            // of another type is not caught here and fails the test.
            failed = true;
            EXPECT_EQ(error.failure(), data::Failure::NotWritable);
        }
        // Switched off before the digest is taken, since reading the file runs statements of its
        // own.
        live.db().failStatement(0);
        if (!failed)
            break;
        ASSERT_EQ(faults::contentDigest(live.db()), before) << "statement " << statement;
        // Keeps the loop from running for ever should the import fail at every number.
        ASSERT_LT(statement, 20000);
    }
    // The loop stopped at the first number without a failure, so a value above 100 means that at
    // least 100 different points of failure were tried.
    EXPECT_GT(statement, 100);
    // The last round of the loop stored the whole import, so this run meets the rows it brought
    // in, and some must be refused.
    const oldimport::Report report = oldimport::run(live.db(), old); // a second import, refused rows and all
    EXPECT_GT(report.steps[3].refused(), 0);
}

namespace {

// Runs the import through its window on a real old file, taken from the folder that an environment
// variable names.
struct ImportWindowUnderFaults : ::testing::Test {
    RunningProgram program;
    QWidget* window = nullptr;
    QByteArray before;

    void SetUp() override
    {
        const QString samples = qEnvironmentVariable("KALVORA_ACCESS_SAMPLES");
        // A skip in SetUp also keeps the test body from running, so the window pointer is not used
        // while it is still null.
        if (samples.isEmpty())
            GTEST_SKIP() << "KALVORA_ACCESS_SAMPLES names no folder of old files";
        // The import looks for the old file in the program's folder under this name. A copy is put
        // there, so the sample itself is left alone.
        ASSERT_TRUE(QFile::copy(QDir(samples).filePath(oldimport::oldFileName),
                                QDir(program.folder()).filePath(oldimport::oldFileName)));
        sample::fillSchool(program.db(), {.classes = 2});
        program.logIn();
        program.click(QStringLiteral("main"), QStringLiteral("Command10"));
        program.click(QStringLiteral("frm1"), QStringLiteral("Command3"));
        window = program.shown(QStringLiteral("Form2"));
        ASSERT_TRUE(window);
        // Taken when the sample data, the login and the opening of the window are all done, so
        // that a later difference can come only from the import.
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
        // An ASSERT, because the checks below read the first message.
        ASSERT_EQ(shown.size(), 1u) << when;
        EXPECT_EQ(shown[0].title, QStringLiteral("ผิดพลาด")) << when;
        // Only the closing line is fixed. The reason before it depends on how the write was
        // refused.
        EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("\nไม่ได้คัดลอกข้อมูลใดเลย"))) << when;
        EXPECT_EQ(faults::contentDigest(program.db()), before) << when;
        EXPECT_EQ(child<QListWidget>(window, QStringLiteral("List1"))->count(), 0) << when;
        EXPECT_FALSE(child<QLabel>(window, QStringLiteral("Label1"))->isVisible()) << when;
        EXPECT_TRUE(child<QPushButton>(window, QStringLiteral("Command1"))->isEnabled()) << when;
        EXPECT_TRUE(child<QPushButton>(window, QStringLiteral("Command6"))->isEnabled()) << when;
    }
};

} // namespace

// The same window is started again after each failure, so every round also shows that the one
// before left it fit for use. The last start, with nothing refused, must go through.
TEST_F(ImportWindowUnderFaults, AFileThatRefusesWritesKeepsNothingAndSaysSo)
{
    for (const faults::Refusal refusal :
         {faults::Refusal::ReadOnly, faults::Refusal::FullAtStatement, faults::Refusal::FullAtCommit}) {
        std::vector<ui::ShownMessage> shown;
        {
            // Lives in a block of its own, so the file accepts writes again before the checks look
            // at it.
            const faults::RefusedWrites refused(program.db(), refusal);
            shown = start();
        }
        expectNothingKept(shown, faults::nameOf(refusal));
    }
    // Failures at the first statement, early, and late in the copy.
    for (const int statement : {1, 2, 50, 400}) {
        // The import has to run at least 400 statements for the last of these to fail. If it ran
        // fewer, it would succeed and the check for nothing kept would report it.
        program.db().failStatement(statement);
        const auto shown = start();
        program.db().failStatement(0);
        expectNothingKept(shown, "statement " + std::to_string(statement));
    }
    // Nothing is refused this time. The label that stayed hidden after each failure must now show,
    // and the file must have changed.
    start();
    EXPECT_TRUE(child<QLabel>(window, QStringLiteral("Label1"))->isVisible());
    EXPECT_NE(faults::contentDigest(program.db()), before);
}

TEST(ImportOfUnsafeKeys, KeysHoldingTheCellSeparatorsNeverReachTheArrangedWeek)
{
    // An old school whose first teacher is "5||" and whose first class is "2,01", in every table naming them.
    TempDatabase oldSchool;
    data::Database& odb = oldSchool.db();
    sample::fillSchool(odb, {.classes = 2});
    // Picked from the assignments and not from the list of teachers, so that at least one
    // assignment is sure to carry the bad key.
    const QString teacher = odb.scalar(QStringLiteral("select tea from kabforuse order by rowid limit 1")).toString();
    const QString classKey = odb.scalar(QStringLiteral("select \"ชั้น\" from class order by rowid limit 1")).toString();
    const QString badTeacher = QStringLiteral("5||");
    const QString badClass = QStringLiteral("2,01");
    // The key is changed in every table that names the teacher, so the old school still fits
    // together. Its rows are then refused for the key itself and not for naming a teacher who does
    // not exist.
    for (const char* update :
         {"update teacher set idtea = ? where idtea = ?", "update kabforuse set tea = ? where tea = ?",
          "update subunion set idtea = ? where idtea = ?"})
        odb.exec(QString::fromUtf8(update), {badTeacher, teacher});
    for (const char* update :
         {"update class set \"ชั้น\" = ? where \"ชั้น\" = ?", "update kabforuse set hong = ? where hong = ?"})
        odb.exec(QString::fromUtf8(update), {badClass, classKey});
    // Made after the updates, so that the import meets the changed keys.
    faults::OldTablesOfLiveFile old(odb);

    RunningProgram program;
    program.nameSchool();
    // This live file was given a school name but no sample data, so its year and term are set by
    // hand before the import and the arranging.
    program.db().exec(QStringLiteral("update year set year = 2569, term = 2"));
    const oldimport::Report report = oldimport::run(program.db(), old);
    // The bad teacher and the bad class are one row each in their own tables, hence counts of
    // exactly one. Assignments name such keys repeatedly, hence more than one at the later step.
    EXPECT_EQ(report.steps[0].refusals[size_t(oldimport::Refusal::UnsafeKey)].count, 1);
    EXPECT_EQ(report.steps[3].refusals[size_t(oldimport::Refusal::UnsafeKey)].count, 1);
    EXPECT_GT(report.steps[6].refusals[size_t(oldimport::Refusal::UnsafeKey)].count, 1);

    {
        MessageScript script;
        // The school being arranged consists of imported rows, so a bad key that had slipped in
        // could now turn up in the week's cells.
        ASSERT_TRUE(openArrangingScreen(program, true, 8));
        program.click(QStringLiteral("creattable"), QStringLiteral("Command36"));
        program.click(QStringLiteral("creattable"), QStringLiteral("Command37"));
    }
    EXPECT_EQ(sample::timetableFaults(program.db()), QStringList());
    const sample::Placed placed = sample::placedPeriods(program.db());
    // Without this the search below could pass on an empty timetable, which has no key to find.
    EXPECT_GT(placed.placed, 20) << placed.wanted;
    // Each field is searched for the bad key inside it and not compared with it whole, because a
    // field can hold a list of several keys.
    for (const data::TimetableTable table :
         {data::TimetableTable::ByClass, data::TimetableTable::ByTeacher, data::TimetableTable::ByRoom})
        for (const data::TimetableRow& row : data::readTimetable(program.db(), table))
            for (const QString& field : {row.classKey, row.teacher, row.subject, row.room})
                ASSERT_FALSE(field.contains(badTeacher) || field.contains(badClass)) << field.toStdString();
}

TEST(ImportIntoAnArrangedWeek, DoublesNoLessonAndLeavesCountsThatTellTheSavedTables)
{
    const QString samples = qEnvironmentVariable("KALVORA_ACCESS_SAMPLES");
    if (samples.isEmpty())
        GTEST_SKIP() << "KALVORA_ACCESS_SAMPLES names no folder of old files";
    // The live school shares the old one's keys: its first classes are the old file's, its later ones not.
    RunningProgram program;
    sample::fillSchool(program.db(), {.classes = 3});
    {
        MessageScript script;
        ASSERT_TRUE(openArrangingScreen(program, true, 8));
        program.click(QStringLiteral("creattable"), QStringLiteral("Command36"));
        program.click(QStringLiteral("creattable"), QStringLiteral("Command37"));
    }
    // The week must be sound before the import, so that a fault found afterwards is one the import
    // caused.
    ASSERT_EQ(sample::timetableFaults(program.db()), QStringList());
    const sample::Placed arranged = sample::placedPeriods(program.db());
    // Reads the three saved tables in a fixed order, so that the same index means the same table
    // before and after the import.
    const auto savedRows = [&] {
        std::vector<std::vector<data::TimetableRow>> rows;
        for (const data::TimetableTable table :
             {data::TimetableTable::ByClass, data::TimetableTable::ByTeacher, data::TimetableTable::ByRoom})
            rows.push_back(data::readTimetable(program.db(), table));
        return rows;
    };
    const auto before = savedRows();

    const auto old = setup::AccessFile::open(QDir(samples).filePath(oldimport::oldFileName));
    const oldimport::Report report = oldimport::run(program.db(), *old);
    EXPECT_EQ(sample::timetableFaults(program.db()), QStringList()) << report.gaps().toStdString();
    // The live week stands as it was, and the old classes that the live file lacks come with part of theirs.
    const auto after = savedRows();
    for (size_t t = 0; t < before.size(); ++t) {
        // Also needed by the comparison below: std::equal is given no end for the second range, so
        // that one must be at least as long as the first.
        ASSERT_GT(after[t].size(), before[t].size()) << t;
        EXPECT_TRUE(std::equal(before[t].begin(), before[t].end(), after[t].begin(),
                               [](const data::TimetableRow& a, const data::TimetableRow& b) {
                                   // All six fields must agree, row by row from the start, so the
                                   // imported rows may only follow the ones that were there.
                                   return std::tie(a.classKey, a.teacher, a.subject, a.room, a.day, a.period) ==
                                          std::tie(b.classKey, b.teacher, b.subject, b.room, b.day, b.period);
                               }))
            << t;
    }
    const sample::Placed placed = sample::placedPeriods(program.db());
    EXPECT_GT(placed.placed, arranged.placed);
    // The old classes bring more wanted periods than lessons already placed. If the import adds 60
    // wanted periods and 45 placed ones, this holds, as 45 is less than 60.
    EXPECT_LT(placed.placed - arranged.placed, placed.wanted - arranged.wanted);
    // Old lessons of assignments that the live school has already must be refused in each of these
    // steps. Taking them in would give those assignments their lessons twice.
    for (const int step : {7, 8, 9})
        EXPECT_GT(report.steps[step].refusals[size_t(oldimport::Refusal::Assigned)].count, 0) << step;
}
