/*
 * Drives the report preview as a user would: it opens lists from a small school in a temporary
 * database, clicks buttons found by name and answers the print dialog. The dialog is modal, so its
 * answer is queued before the click that opens it, and the checks after the click rely on the
 * dialog being closed and the printing done. Bands that look at the cursor record whether the
 * hourglass was up during layout and painting. Messages and written PDF files are then checked for
 * what the user would get.
 */
#include "pdftext.h"
#include "reports/masterlists.h"
#include "support/tempprogram.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace reports;
using namespace testing_support;

namespace {

/// A school of `count` teachers and a window to print from.
struct PrintingWindow {
    // The session holds a pointer into temp, so temp is declared first: members are destroyed in
    // reverse order, and the database outlives both the session and the window.
    TempDatabase temp;
    ui::Session session;
    QWidget window;

    explicit PrintingWindow(int count)
    {
        // Ids are padded to three digits, 1 becoming "001" and 120 staying "120", so their order
        // as text is also their order as numbers up to 999.
        for (int i = 1; i <= count; ++i)
            temp.db().exec(QStringLiteral("insert into teacher (idtea, nametea) values (?, ?)"),
                           {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("ครูคนที่ %1").arg(i)});
        session.live = &temp.db();
        window.setObjectName(QStringLiteral("Form1"));
        window.show();
    }
};

/// Runs `answer` on the print dialog once it is showing.
void whenPrintDialogShows(const std::function<void(QPrintDialog*)>& answer)
{
    // A timer of 0 ms fires once an event loop runs, which here is the dialog's own loop inside
    // the click. It must therefore be set before the click. The answer is copied into the timer,
    // but what it captures by reference must live until the dialog closes.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // The cast also gives null when some other modal window is in front, so the test fails
        // with a message instead of crashing in the answer.
        if (!dialog) {
            ADD_FAILURE() << "no print dialog";
            return;
        }
        answer(dialog);
    });
}

/// A band that notes, each time it is measured or painted, whether the hourglass is showing.
class CursorWatchingBand : public Band {
public:
    CursorWatchingBand(std::vector<bool>& waiting, double height) : m_waiting(waiting), m_height(height) {}
    double height(double) const override
    {
        note();
        return m_height;
    }
    void paint(QPainter& painter, const QRectF& rect, const PageInfo&) const override
    {
        note();
        painter.drawRect(rect);
    }

private:
    void note() const
    {
        // overrideCursor() gives null when no override is set; both that and an override of
        // another shape are noted as false.
        const QCursor* cursor = QApplication::overrideCursor();
        m_waiting.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    }
    // Belongs to the test, which must keep it alive as long as the report may measure or paint.
    // Being a reference, it can be added to from the const methods.
    std::vector<bool>& m_waiting;
    double m_height;
};

} // namespace

TEST(Preview, TheHourglassShowsWhileThePagesAreLaidOutAndPrintedAndNotInTheDialog)
{
    QWidget window;
    window.show();
    std::vector<bool> waiting;
    auto report = std::make_shared<Report>(QStringLiteral("ตารางสอน"));
    // At a quarter of the body height each, four bands fill a page and twelve fill three.
    for (int i = 0; i < 12; ++i)
        report->add(std::make_shared<CursorWatchingBand>(waiting, report->bodyHeight() / 4));

    Preview* preview = showReport(&window, report);
    ASSERT_TRUE(preview);
    ASSERT_GE(preview->pageCount(), 3);
    // With no notes at all, the count of false ones below would be 0 and prove nothing.
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), false), 0) << "laid out and drawn without the hourglass";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Forget the notes from layout and display, so that the next count speaks of printing alone.
    waiting.clear();
    TempFolder folder;
    // Starts as true so that the test fails if the dialog's answer never runs.
    bool waitingInDialog = true;
    whenPrintDialogShows([&](QPrintDialog* dialog) {
        waitingInDialog = QApplication::overrideCursor() != nullptr;
        // Printing to a PDF file makes the test independent of any installed printer.
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(folder.path() + QStringLiteral("/sheets.pdf"));
        dialog->done(QDialog::Accepted);
    });
    child<QPushButton>(preview, QStringLiteral("print"))->click();
    EXPECT_FALSE(waitingInDialog);
    ASSERT_FALSE(waiting.empty());
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), false), 0) << "printed without the hourglass";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    preview->close();
}

TEST(Preview, ShowsTheReportModelessWithPagingAndZoom)
{
    PrintingWindow school(120);
    Preview* preview = showTeacherList(&school.window, school.session);
    ASSERT_TRUE(preview);
    settle();
    EXPECT_EQ(visibleWindow(QStringLiteral("reportPreview")), preview);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("รายชื่ออาจารย์"));
    EXPECT_TRUE(school.window.isVisible());
    // No modal window is active, so the window behind the preview can still be used.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const int pages = preview->report().pageCount();
    // The steps below click through to page 3 before they ask for the last page, so a shorter list
    // would break them.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(preview->pageCount(), pages);
    auto* label = child<QLabel>(preview, QStringLiteral("pageNumber"));
    EXPECT_EQ(label->text(), QStringLiteral("หน้า 1 จาก %1").arg(pages));

    // Each step goes on from the page the one before it reached: 1, 2, 3, 2, last, last, 1, 1. The
    // fifth and the seventh click find no further page and must leave the preview where it is.
    const struct {
        const char* button;
        int page;
    } steps[] = {{"nextPage", 2},     {"nextPage", 3},  {"previousPage", 2}, {"lastPage", pages},
                 {"nextPage", pages}, {"firstPage", 1}, {"previousPage", 1}};
    for (const auto& [button, page] : steps) {
        child<QPushButton>(preview, QString::fromUtf8(button))->click();
        EXPECT_EQ(preview->currentPage(), page) << button;
        EXPECT_EQ(label->text(), QStringLiteral("หน้า %1 จาก %2").arg(page).arg(pages)) << button;
    }

    auto* zoom = child<QComboBox>(preview, QStringLiteral("zoom"));
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
    // A combo box sends activated only when a user picks an entry, not when code changes the
    // index, so the signal is sent by hand.
    emit zoom->activated(zoom->currentIndex());
    EXPECT_DOUBLE_EQ(preview->zoom(), 2.0);

    child<QPushButton>(preview, QStringLiteral("close"))->click();
    settle();
    EXPECT_EQ(visibleWindow(QStringLiteral("reportPreview")), nullptr);
}

TEST(Preview, KeepsShowingTheDataAsTheyWereWhenTheReportWasMade)
{
    PrintingWindow school(100);
    Preview* preview = showTeacherList(&school.window, school.session);
    ASSERT_TRUE(preview);
    // Noted before the rows are deleted, to compare with once they are gone.
    const int pages = preview->pageCount();
    school.temp.db().exec(QStringLiteral("delete from teacher"));

    Preview* later = showTeacherList(&school.window, school.session);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->pageCount(), 1);
    // bandsOnPage counts pages from 0, whereas currentPage and the page label count from 1.
    EXPECT_TRUE(later->report().bandsOnPage(0).empty());
    // Going to the last page makes the older preview show a page it had not opened on, after its
    // rows have left the database.
    child<QPushButton>(preview, QStringLiteral("lastPage"))->click();
    EXPECT_EQ(preview->pageCount(), pages);
    EXPECT_EQ(preview->currentPage(), pages);
    preview->close();
    later->close();
}

TEST(Preview, PrintsThroughThePrintDialogAlsoToAPdfFile)
{
    PrintingWindow school(80);
    Preview* preview = showTeacherList(&school.window, school.session);
    ASSERT_TRUE(preview);
    const QString path = school.temp.folder() + QStringLiteral("/printed.pdf");

    // Turning the dialog down must write nothing. The path is not even set on the printer yet, so
    // this only shows that no file appears there by itself.
    whenPrintDialogShows([](QPrintDialog* dialog) { dialog->reject(); });
    child<QPushButton>(preview, QStringLiteral("print"))->click();
    EXPECT_FALSE(QFile::exists(path));

    whenPrintDialogShows([&](QPrintDialog* dialog) {
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(path);
        dialog->done(QDialog::Accepted);
    });
    child<QPushButton>(preview, QStringLiteral("print"))->click();
    const int pages = preview->pageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(pdf::pageCount(path), pages);
    EXPECT_TRUE(pdf::pageText(path, 2).contains(QStringLiteral("หน้า 2")));

    const QString range = school.temp.folder() + QStringLiteral("/range.pdf");
    whenPrintDialogShows([&](QPrintDialog* dialog) {
        // No output format is set here: a file name ending in .pdf makes QPrinter choose PDF by
        // itself.
        dialog->printer()->setOutputFileName(range);
        dialog->printer()->setPrintRange(QPrinter::PageRange);
        dialog->printer()->setFromTo(2, 3);
        dialog->done(QDialog::Accepted);
    });
    child<QPushButton>(preview, QStringLiteral("print"))->click();
    EXPECT_EQ(pdf::pageCount(range), 2);
    // The first page of the file is page 2 of the report and keeps that number on paper.
    EXPECT_TRUE(pdf::pageText(range, 1).contains(QStringLiteral("หน้า 2")));
    EXPECT_EQ(preview->pageCount(), pages) << "the preview goes on showing every page";

    const QString nowhere = school.temp.folder() + QStringLiteral("/no such folder/printed.pdf");
    whenPrintDialogShows([&](QPrintDialog* dialog) {
        dialog->printer()->setOutputFileName(nowhere);
        // Set explicitly, so that this print does not depend on the range chosen for the one
        // before.
        dialog->printer()->setPrintRange(QPrinter::AllPages);
        dialog->done(QDialog::Accepted);
    });
    {
        // The script lives only in this block, around the one print that must bring up a message.
        // Comparing the whole list means that exactly one message may appear.
        ui::MessageScript script;
        child<QPushButton>(preview, QStringLiteral("print"))->click();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้ กรุณาเลือกที่เก็บแฟ้มอื่น").arg(nowhere)});
    }
    EXPECT_FALSE(QFile::exists(nowhere));
    preview->close();
}

TEST(Preview, AListThatCannotBeReadIsReportedAndNotShown)
{
    PrintingWindow school(3);
    ui::MessageScript script;
    // Asked for only after the window has been filled, so that the failure meets the reading of
    // the list and not the inserts.
    school.temp.db().failStatement(1);
    EXPECT_EQ(showSubjectList(&school.window, school.session), nullptr);
    // Has to be an assertion that stops the test, since the next line reads the first message.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("ผิดพลาด"));
    EXPECT_EQ(visibleWindow(QStringLiteral("reportPreview")), nullptr);
}
