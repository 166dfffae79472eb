/*
 * Checks the printed lists of four windows: what the preview and its PDF contain, and what happens
 * to the window behind the preview. Rows are inserted directly, a report command opens the
 * preview, and the preview is found as the visible window named reportPreview. Opening a list must
 * leave the window's mode alone, whereas coming back to the window makes it load again. The
 * preview therefore has to be closed before the next list is opened, or the lookup could meet the
 * earlier one.
 */
#include "masterdatatest.h"
#include "reports/pdftext.h"
#include "reports/preview.h"

using namespace testing_support;

namespace {

TEST_F(MasterDataTest, EachListPrintsTheTableAsItStandsAndTheWindowKeepsItsMode)
{
    // The same name goes into all four tables, so one check serves each page. Its apostrophe is
    // also the character that ends a string in SQL.
    data::insertRecord(db(), data::Teacher{QStringLiteral("T01"), QStringLiteral("Mary O'Neil"), {}, {}, {}, 0});
    data::insertRecord(db(), data::Subject{QStringLiteral("S01"), QStringLiteral("Mary O'Neil"), 1, 2, 1, 3});
    data::insertRecord(db(), data::Room{QStringLiteral("R01"), QStringLiteral("Mary O'Neil"), QStringLiteral("-"),
                                        QStringLiteral("-"), QStringLiteral("2")});
    data::insertRecord(db(), data::SchoolClass{QStringLiteral("1/01"), QStringLiteral("ทั่วไป"), QStringLiteral("R01"),
                                               QStringLiteral("Mary O'Neil")});
    const struct {
        const char *window, *add, *report, *title;
    } lists[] = {
        {"frm2", "Comnew", "Command4", "รายชื่ออาจารย์"},
        {"frm4", "Comnew", "Command3", "รายวิชาทั้งหมด"},
        {"frm3", "Comnew", "Command3", "รายชื่อห้องปฏิบัติการ"},
        {"classroom", "Command1", "Command10", "ข้อมูลชั้นเรียน"},
    };
    TempFolder pdfs;
    for (const auto& list : lists) {
        const QString name = QString::fromUtf8(list.window);
        MessageScript script;
        ASSERT_TRUE(open(name));
        // Add mode is entered first so that there is a mode the report could disturb.
        click(name, QString::fromUtf8(list.add));
        // The report is started from the keyboard: a focused push button is pressed by the space
        // bar.
        control(name, QString::fromUtf8(list.report))->setFocus();
        press(Qt::Key_Space);
        auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
        ASSERT_TRUE(preview) << list.window;
        EXPECT_EQ(preview->windowTitle(), QString::fromUtf8(list.title));
        EXPECT_TRUE(window(name)) << "the window stays open behind it";
        EXPECT_TRUE(adding(name)) << list.window;
        const QString pdf = pdfs.file(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(preview->report().writePdf(pdf));
        const QString page = pdf::pageText(pdf, 1);
        EXPECT_TRUE(page.contains(QStringLiteral("Mary O'Neil"))) << list.window;
        // None of the rows inserted above holds this text, so it has to reach the page from
        // outside the printed table.
        EXPECT_TRUE(page.contains(QStringLiteral("บ้านริมธารวิทยา"))) << list.window;
        EXPECT_TRUE(script.texts().isEmpty()) << list.window;
        preview->close();
        // Cancels the add mode before closing. The window whose add command is Command1 cancels
        // with Command5; the other three cancel with Command1.
        click(name, QStringLiteral("Command1") == QString::fromUtf8(list.add) ? QStringLiteral("Command5")
                                                                              : QStringLiteral("Command1"));
        close(name);
    }
}

} // namespace

namespace {

/// Leaves the list's preview as the user does: by a click on the window behind it, or by closing it.
void comeBack(QWidget* window, bool byClosing)
{
    // A failed assertion leaves only this helper, and the calling test carries on with its own
    // checks.
    auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
    ASSERT_TRUE(preview);
    // The preview must be active first. Otherwise the window behind it might still be active, and
    // the wait for its return would pass without any activation having happened.
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    if (byClosing)
        QTest::mouseClick(child<QPushButton>(preview, QStringLiteral("close")), Qt::LeftButton);
    else
        window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    settle();
    // When the user clicks the window behind, the preview is still open; it is closed only after
    // the window has been activated, so that closing it is not what brought the window back.
    if (!byClosing)
        preview->close();
    settle();
}

TEST_F(MasterDataTest, ComingBackFromAListActivatesTheWindowAgain)
{
    for (const char* id : {"T01", "T02", "T03"})
        data::insertRecord(
            db(), data::Teacher{QString::fromUtf8(id), QStringLiteral("ครู ") + QString::fromUtf8(id), {}, {}, {}, 0});
    data::insertRecord(db(), data::StudyPlan{QStringLiteral("1"), QStringLiteral("ทั่วไป")});
    data::insertRecord(db(), data::SchoolClass{QStringLiteral("1/01"), QStringLiteral("ทั่วไป"), QStringLiteral("ไม่มี"),
                                               QStringLiteral("ครู T01")});
    // One script spans both rounds, and the last check of the test shows that neither produced a
    // message.
    MessageScript script;
    for (const bool byClosing : {false, true}) {
        // The teacher window goes back to its first row.
        const QString teachers = QStringLiteral("frm2");
        ASSERT_TRUE(open(teachers));
        // Row 2, counted from zero, is T03. Starting away from the first row makes the return to
        // T01 visible.
        clickRow(teachers, 2);
        ASSERT_EQ(text(teachers, QStringLiteral("Text1")), QStringLiteral("T03"));
        click(teachers, QStringLiteral("Command4"));
        comeBack(window(teachers), byClosing);
        EXPECT_EQ(currentGridRow(teachers), 0) << byClosing;
        EXPECT_EQ(text(teachers, QStringLiteral("Text1")), QStringLiteral("T01")) << byClosing;
        close(teachers);

        // The class window leaves edit mode and shows the stored class again.
        const QString classes = QStringLiteral("classroom");
        ASSERT_TRUE(open(classes));
        click(classes, QStringLiteral("Command4"));
        // Differs from the stored value, so the check below fails if the window keeps the unsaved
        // text after coming back.
        type(classes, QStringLiteral("DBCombo3"), QStringLiteral("วิทย์"));
        click(classes, QStringLiteral("Command10"));
        comeBack(window(classes), byClosing);
        EXPECT_FALSE(editing(classes)) << byClosing;
        EXPECT_EQ(text(classes, QStringLiteral("DBCombo3")), QStringLiteral("ทั่วไป")) << byClosing;
        click(classes, QStringLiteral("Command5"));
        close(classes);
    }
    EXPECT_TRUE(script.texts().isEmpty());
}

} // namespace
