// Removing a lesson through the cell menu of the arranging screen while the file refuses the store: the user
// reads why, the lesson stays on the grid, and the screen and the file agree, also after the next edit.

#include "filestate.h"
#include "refusedwrites.h"

#include "arranging/arrangement.h"
#include "arranging/editing/lessons.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/timetablegrid.h"
#include "arranging/screen/timetablemodel.h"
#include "sampleschool/sampleschool.h"
#include "support/arrangingscreen.h"
#include "support/runningprogram.h"

#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;
using namespace arranging;

namespace {

const QString screenName = QStringLiteral("creattable");

class HandEditOnTheScreenUnderFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        sample::fillSchool(program.db(), {.classes = 3});
        screen = static_cast<ArrangingWindow*>(program.window(screenName));
        screen->setClock(Clock::fixed(17, {0.3, 0.8}));
        MessageScript script;
        ASSERT_EQ(openArrangingScreen(program, true, std::nullopt), screen);
        program.click(screenName, QStringLiteral("Command36"));
        for (int day = 1; day <= dayCount && !lessonAt; ++day)
            for (int period = 1; period <= 8 && !lessonAt; ++period)
                if (editing::classCellLesson(*screen->week(), 0, {day, period}))
                    lessonAt = Slot{day, period};
        ASSERT_TRUE(lessonAt);
        before = faults::contentDigest(program.db());
    }

    /// What the class grid shows in the lesson's cell.
    QString shownCell()
    {
        const QAbstractItemModel* model = screen->classGrid()->view()->model();
        return model->index(TimetableModel::rowOf(0, lessonAt->day), lessonAt->period + 1).data().toString();
    }

    /// Opens the cell menu on the lesson and takes "ลบวิชาเรียน", confirming; the messages shown.
    std::vector<ui::ShownMessage> removeTheLesson()
    {
        MessageScript script;
        takeCellMenuItem(screen, 0, *lessonAt, QStringLiteral("del"));
        return script.shown();
    }

    /// The confirmation, then the error; the lesson still on the grid; the screen and the file as before.
    void expectNothingChanged(const std::vector<ui::ShownMessage>& shown, const QString& lesson,
                              const std::string& when)
    {
        ASSERT_EQ(shown.size(), 2u) << when;
        EXPECT_EQ(shown[1].title, QStringLiteral("ผิดพลาด")) << when;
        EXPECT_EQ(shownCell(), lesson) << when;
        EXPECT_EQ(faults::contentDigest(program.db()), before) << when;
        EXPECT_EQ(faults::weekAgainstFile(*screen->week(), program.db()), QStringList()) << when;
    }

    RunningProgram program;
    ArrangingWindow* screen = nullptr;
    std::optional<Slot> lessonAt;
    QByteArray before;
};

} // namespace

TEST_F(HandEditOnTheScreenUnderFaults, AReadOnlyFileAFullDiskAndAFailureAtEachStatementChangeNothing)
{
    const QString lesson = shownCell();
    ASSERT_FALSE(lesson.isEmpty());
    const faults::QuietWarnings quiet;
    std::vector<ui::ShownMessage> shown;
    {
        const faults::RefusedWrites refused(program.db(), faults::Refusal::ReadOnly);
        shown = removeTheLesson();
    }
    expectNothingChanged(shown, lesson, "read-only file");
    {
        // Room for the journal, none for the pages of the timetable: the disk is full at the commit.
        const faults::FileSizeLimit full(64 * 1024);
        shown = removeTheLesson();
    }
    expectNothingChanged(shown, lesson, "full disk");
    int statement = 1;
    for (;; ++statement) {
        program.db().failStatement(statement);
        shown = removeTheLesson();
        program.db().failStatement(0);
        if (shown.size() == 1)
            break; // the removal ran fewer statements than that
        expectNothingChanged(shown, lesson, "statement " + std::to_string(statement));
        ASSERT_LT(statement, 100);
    }
    EXPECT_GE(statement, 4); // the rows of three tables and the counts
    // The lesson has gone, and its counts are stored with it.
    EXPECT_EQ(shownCell(), QString());
    EXPECT_NE(faults::contentDigest(program.db()), before);
    EXPECT_EQ(faults::weekAgainstFile(*screen->week(), program.db()), QStringList());
    EXPECT_EQ(sample::timetableFaults(program.db()), QStringList());
}
