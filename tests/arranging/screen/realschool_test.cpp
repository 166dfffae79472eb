#include "arranging/arrangement.h"
#include "arranging/screen/arrangingwindow.h"

#include "smallschool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

/// Arranges a whole school from the real screen, when KALVORA_SCHOOL names a program folder whose database
/// holds one (made with the school generator), and photographs the screen into KALVORA_SCREENSHOTS if it is
/// set. The folder's database is arranged in place, so it can be checked from outside afterwards.
TEST(RealSchool, BothCommandsArrangeItFromTheScreen)
{
    const QString folder = qEnvironmentVariable("KALVORA_SCHOOL");
    if (folder.isEmpty())
        GTEST_SKIP() << "KALVORA_SCHOOL is not set";
    const QString shots = qEnvironmentVariable("KALVORA_SCREENSHOTS");
    const auto photograph = [&shots](QWidget* window, const QString& name) {
        if (!shots.isEmpty() && window)
            window->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
    };

    RunningProgram program(folder);
    program.nameSchool();
    MessageScript script;
    QElapsedTimer clock;
    clock.start();
    auto* screen = static_cast<arranging::ArrangingWindow*>(openArrangingScreen(program, true, 8));
    ASSERT_TRUE(screen);
    std::cout << "opened a new timetable in " << clock.restart() << " ms\n";
    photograph(screen, QStringLiteral("new"));
    program.click(QStringLiteral("creattable"), QStringLiteral("Command36"));
    std::cout << "double periods in " << clock.restart() << " ms\n";
    photograph(screen, QStringLiteral("doubles"));
    program.click(QStringLiteral("creattable"), QStringLiteral("Command37"));
    std::cout << "single periods in " << clock.restart() << " ms\n";
    photograph(screen, QStringLiteral("singles"));

    int wanted = 0, placed = 0;
    for (const arranging::Assignment& assignment : screen->week()->assignments()) {
        wanted += assignment.periodsPerWeek;
        placed += assignment.placed;
    }
    std::cout << placed << " of " << wanted << " periods placed (" << 100.0 * placed / std::max(1, wanted) << "%)\n";
    EXPECT_GT(placed * 100, wanted * 99);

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
    screen = static_cast<arranging::ArrangingWindow*>(openArrangingScreen(program, false, 8));
    ASSERT_TRUE(screen);
    std::cout << "continued in " << clock.restart() << " ms\n";
    EXPECT_EQ(gridTexts(), before);
    photograph(screen, QStringLiteral("continued"));
}

} // namespace
