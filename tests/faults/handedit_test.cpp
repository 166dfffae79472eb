// A hand edit whose store fails, at any statement or at its commit: the edit is undone in the week, the file
// is as before, and the next edit stores what it changes.

#include "filestate.h"
#include "refusedwrites.h"

#include "arranging/doubles/doubles.h"
#include "arranging/editing/editcommand.h"
#include "arranging/editing/lessons.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/timetable.h"
#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using testing_support::TempDatabase;

namespace {

class HandEditUnderFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample::fillSchool(file.db(), {.classes = 3});
        week = allocateWeek(file.db(), 8);
        startNewTimetable(*week, file.db());
        doubles::runDoublePeriodStage(*week, file.db(), Clock::fixed(5));
        for (int day = 1; day <= dayCount && !lessonAt; ++day)
            for (int period = 1; period <= 8 && !lessonAt; ++period)
                if (editing::classCellLesson(*week, 0, {day, period}))
                    lessonAt = Slot{day, period};
        ASSERT_TRUE(lessonAt);
        before = faults::contentDigest(file.db());
    }

    /// Takes the lesson off the first class's cell: its rows go and its assignment counts a period back.
    bool removeTheLesson()
    {
        return editing::runEdit(*week, file.db(), [&] { editing::remove(*week, Side::Class, 0, *lessonAt); });
    }

    /// The removal with the file refusing its statement of that number: true when the removal failed.
    bool removalFailsAt(int statement)
    {
        file.db().failStatement(statement);
        bool failed = false;
        try {
            EXPECT_TRUE(removeTheLesson());
        } catch (const data::DbError&) {
            failed = true;
        }
        file.db().failStatement(0);
        return failed;
    }

    TempDatabase file;
    std::unique_ptr<Arrangement> week;
    std::optional<Slot> lessonAt;
    QByteArray before;
};

} // namespace

TEST_F(HandEditUnderFaults, AFailureAtEachStatementInTurnLeavesTheWeekAsTheFile)
{
    int statement = 1;
    for (;; ++statement) {
        if (!removalFailsAt(statement))
            break;
        ASSERT_EQ(faults::contentDigest(file.db()), before) << "statement " << statement;
        ASSERT_EQ(faults::weekAgainstFile(*week, file.db()), QStringList()) << "statement " << statement;
        ASSERT_TRUE(editing::classCellLesson(*week, 0, *lessonAt));
        ASSERT_LT(statement, 100);
    }
    EXPECT_GE(statement, 5); // the three tables' rows and the counts
    EXPECT_FALSE(editing::classCellLesson(*week, 0, *lessonAt));
    EXPECT_EQ(faults::weekAgainstFile(*week, file.db()), QStringList());
}

TEST_F(HandEditUnderFaults, ACommitThatFailsLeavesTheWeekAsTheFileAndTheNextEditStoresItsCounts)
{
    {
        // Room for the journal, none for the pages of the timetable: the disk is full when they are written.
        const faults::FileSizeLimit full(64 * 1024);
        try {
            removeTheLesson();
            ADD_FAILURE() << "the edit was stored";
        } catch (const data::DbError& error) {
            EXPECT_TRUE(error.detail().endsWith(QStringLiteral("[commit]"))) << error.detail().toStdString();
        }
    }
    EXPECT_EQ(faults::contentDigest(file.db()), before);
    EXPECT_EQ(faults::weekAgainstFile(*week, file.db()), QStringList());

    ASSERT_TRUE(removeTheLesson());
    EXPECT_EQ(faults::weekAgainstFile(*week, file.db()), QStringList());
    EXPECT_EQ(sample::timetableFaults(file.db()), QStringList());
}

TEST_F(HandEditUnderFaults, AnEditAfterAStageThatStoredNothingStoresTheWholeWeekOrNothingAndTriesAgainNextTime)
{
    runAsOneCommand(*week, [&] { singles::runSinglePeriodPasses(*week, Clock::fixed(5)); });
    ASSERT_FALSE(week->isSaved());
    for (int statement = 1;; ++statement) {
        if (!removalFailsAt(statement))
            break;
        ASSERT_EQ(faults::contentDigest(file.db()), before) << "statement " << statement;
        ASSERT_FALSE(week->isSaved()) << "statement " << statement;
        ASSERT_TRUE(editing::classCellLesson(*week, 0, *lessonAt));
        ASSERT_LT(statement, 2000); // a statement for each saved row at most
    }
    EXPECT_TRUE(week->isSaved());
    EXPECT_EQ(faults::weekAgainstFile(*week, file.db()), QStringList());
    EXPECT_EQ(sample::timetableFaults(file.db()), QStringList());
}
