/*
 * Takes a sample school of 36 classes through the arranging screen in one long test whose steps
 * build on each other. Both placing commands run, the share of placed periods and the stored
 * timetable are checked, and the screen is then left and reopened to show the same grids.
 */
#include "arranging/arrangement.h"
#include "arranging/screen/arrangingwindow.h"

#include "sampleschool/sampleschool.h"
#include "smallschool.h"

#include <QDir>
#include <QPixmap>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

/// Arranges a real-sized school from the real screen, and photographs the screen into KALVORA_SCREENSHOTS if
/// that names a folder.
TEST(RealSchool, BothCommandsArrangeItFromTheScreen)
{
    const QString shots = qEnvironmentVariable("KALVORA_SCREENSHOTS");
    // Does nothing when the variable is unset or the window is null, so the checks do not depend
    // on it.
    const auto photograph = [&shots](QWidget* window, const QString& name) {
        if (!shots.isEmpty() && window)
            window->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
    };

    RunningProgram program;
    sample::fillSchool(program.db(), {.classes = 36});
    MessageScript script;
    auto* screen = openArrangingScreen(program, true, 8);
    ASSERT_TRUE(screen);
    photograph(screen, QStringLiteral("new"));
    program.click(QStringLiteral("creattable"), QStringLiteral("Command36"));
    photograph(screen, QStringLiteral("doubles"));
    program.click(QStringLiteral("creattable"), QStringLiteral("Command37"));
    photograph(screen, QStringLiteral("singles"));

    int wanted = 0, placed = 0;
    for (const arranging::Assignment& assignment : screen->week()->assignments()) {
        wanted += assignment.periodsPerWeek;
        placed += assignment.placed;
    }
    // Whole-number form of "more than 99 percent": of 1000 wanted periods 990 fail and 991 pass. A
    // week without assignments fails too, as 0 is not above 0.
    EXPECT_GT(placed * 100, wanted * 99) << placed << " of " << wanted;
    EXPECT_EQ(sample::timetableFaults(program.db()), QStringList());

    // The pointer is captured by value, so the second call reads the window of the first opening;
    // this relies on the program reusing that window.
    auto gridTexts = [screen] {
        QStringList all;
        for (const char* name : {"MSFlexGrid2", "MSFlexGrid3", "MSFlexGrid4"}) {
            auto* view = screen->findChild<QTableView*>(QString::fromUtf8(name));
            for (int r = 0; r < view->model()->rowCount(); ++r)
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    all << view->model()->index(r, c).data().toString();
        }
        return all;
    };
    const QStringList before = gridTexts();
    script.answer(Answer::Yes);
    program.click(QStringLiteral("creattable"), QStringLiteral("GradientButton3"));
    ASSERT_TRUE(program.shown(QStringLiteral("main")));
    // With false the saved timetable is continued, so equal texts show that leaving and loading
    // lose nothing.
    screen = openArrangingScreen(program, false, 8);
    ASSERT_TRUE(screen);
    EXPECT_EQ(gridTexts(), before);
    photograph(screen, QStringLiteral("continued"));
}

} // namespace
