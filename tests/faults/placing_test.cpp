// "ลงคาบคู่" on the arranging screen while the file refuses its writes: each time the user reads a message, and
// the screen and the file both hold the timetable as it was before the command.

#include "filestate.h"
#include "refusedwrites.h"

#include "arranging/arrangement.h"
#include "arranging/screen/arrangingwindow.h"
#include "sampleschool/sampleschool.h"
#include "support/arrangingscreen.h"
#include "support/runningprogram.h"

#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const QString screenName = QStringLiteral("creattable");
const QString placedMessage = QStringLiteral("จัดคาบคู่แล้ว  ตรวจสอบและโยกย้ายได้ ตามเหมาะสม ก่อนจัดคาบเดี่ยว");

/// Every cell text of the three grids, as the user sees them.
QStringList gridTexts(QWidget* screen)
{
    QStringList texts;
    for (const char* name : {"MSFlexGrid2", "MSFlexGrid3", "MSFlexGrid4"}) {
        const QAbstractItemModel* model = child<QTableView>(screen, QString::fromUtf8(name))->model();
        for (int r = 0; r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                texts << model->index(r, c).data().toString();
    }
    return texts;
}

class PlacingUnderFaults : public ::testing::Test {
protected:
    /// Opens the arranging screen on a new timetable of a school of that many classes.
    void open(int classes)
    {
        sample::fillSchool(program.db(), {.classes = classes});
        screen = static_cast<arranging::ArrangingWindow*>(program.window(screenName));
        screen->setClock(arranging::Clock::fixed(17, {0.3, 0.8}));
        MessageScript script;
        ASSERT_EQ(openArrangingScreen(program, true, std::nullopt), screen);
        before = faults::contentDigest(program.db());
        gridsBefore = gridTexts(screen);
    }

    /// Presses "ลงคาบคู่" and gives the messages shown.
    std::vector<ui::ShownMessage> placeDoubles()
    {
        MessageScript script;
        program.click(screenName, QStringLiteral("Command36"));
        return script.shown();
    }

    /// After a refused command: one error message, and the screen, its commands and the file as before.
    void expectNothingChanged(const std::vector<ui::ShownMessage>& shown, const std::string& when)
    {
        ASSERT_EQ(shown.size(), 1u) << when;
        EXPECT_EQ(shown[0].title, QStringLiteral("ผิดพลาด")) << when;
        EXPECT_EQ(shown[0].icon, ui::Icon::Error) << when;
        EXPECT_EQ(faults::contentDigest(program.db()), before) << when;
        EXPECT_EQ(gridTexts(screen), gridsBefore) << when;
        EXPECT_EQ(faults::weekAgainstFile(*screen->week(), program.db()), QStringList()) << when;
        EXPECT_TRUE(child<QPushButton>(screen, QStringLiteral("Command36"))->isEnabled()) << when;
        EXPECT_FALSE(child<QPushButton>(screen, QStringLiteral("Command37"))->isEnabled()) << when;
        EXPECT_EQ(child<QLabel>(screen, QStringLiteral("panel1"))->text(), QString()) << when;
    }

    /// The command goes through once the file takes writes again.
    void expectItWorksNow()
    {
        const auto shown = placeDoubles();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, placedMessage);
        EXPECT_NE(faults::contentDigest(program.db()), before);
        EXPECT_EQ(faults::weekAgainstFile(*screen->week(), program.db()), QStringList());
        EXPECT_EQ(sample::timetableFaults(program.db()), QStringList());
    }

    RunningProgram program;
    arranging::ArrangingWindow* screen = nullptr;
    QByteArray before;
    QStringList gridsBefore;
};

} // namespace

TEST_F(PlacingUnderFaults, AFailureAtEachStatementInTurnChangesNothing)
{
    open(3);
    const faults::QuietWarnings quiet; // each failure is logged
    int statement = 1;
    for (;; ++statement) {
        program.db().failStatement(statement);
        const auto shown = placeDoubles();
        program.db().failStatement(0);
        if (shown.size() == 1 && shown[0].text == placedMessage)
            break; // the command ran fewer statements than that
        expectNothingChanged(shown, "statement " + std::to_string(statement));
        if (HasFailure())
            return;
        ASSERT_LT(statement, 5000);
    }
    EXPECT_GT(statement, 100); // every row of the timetable was one of them
    EXPECT_NE(faults::contentDigest(program.db()), before);
    EXPECT_EQ(faults::weekAgainstFile(*screen->week(), program.db()), QStringList());
    EXPECT_EQ(sample::timetableFaults(program.db()), QStringList());
}

TEST_F(PlacingUnderFaults, AFileThatRefusesWritesChangesNothing)
{
    open(12); // a timetable that needs more room in the file than the lay-down took
    for (const faults::Refusal refusal :
         {faults::Refusal::ReadOnly, faults::Refusal::FullAtStatement, faults::Refusal::FullAtCommit}) {
        std::vector<ui::ShownMessage> shown;
        {
            const faults::RefusedWrites refused(program.db(), refusal);
            shown = placeDoubles();
        }
        expectNothingChanged(shown, faults::nameOf(refusal));
        if (!shown.empty()) {
            EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("บันทึกลงแฟ้ม teach_tableV2.mdb ไม่ได้")))
                << shown[0].text.toStdString();
        }
    }
    expectItWorksNow();
}
