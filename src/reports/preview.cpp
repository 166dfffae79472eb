/*
 * Shows a finished report in a window of its own and sends it to paper or to a PDF file. One
 * QPrinter serves both jobs: the preview widget draws on it by asking paintPages, which calls
 * Report::print, and the print dialog edits that same printer before the real output. A page range
 * or paper chosen for printing therefore stays on the printer, which is why the range is put back
 * to all pages before the preview is drawn again. Callers come in through makeAndShowReport, which
 * builds the report first, or showReport, which takes a ready one.
 */
#include "reports/preview.h"

#include "ui/messages.h"
#include "ui/widgets.h"
#include "ui/window.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace reports {

namespace {

// The factor travels as the item data of the zoom box, and the box's handler tests it there: zero,
// then negative, then a plain zoom factor such as 0.75.
struct ZoomChoice {
    const char* caption;
    double factor; // 0: fit the width, -1: fit the whole page
};

// The first entry must stay the fit to width, because the constructor opens the view that way
// without setting the box.
const ZoomChoice zoomChoices[] = {
    {"พอดีความกว้าง", 0}, {"พอดีหน้า", -1}, {"50%", 0.5},  {"75%", 0.75},
    {"100%", 1.0},      {"125%", 1.25}, {"150%", 1.5}, {"200%", 2.0},
};

} // namespace

// The report must not be null: its title and orientation are read at once.
Preview::Preview(std::shared_ptr<const Report> report, QWidget* parent)
    : QWidget(parent, Qt::Window), m_report(std::move(report)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("reportPreview"));
    setWindowTitle(m_report->title());
    // Closing deletes the window, so a pointer returned by showReport must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Coming back from the preview activates the window that showed it, as a return from any window does.
    ui::countAsProgramWindow(this);

    m_printer->setPageSize(QPageSize(QPageSize::A4));
    m_printer->setPageOrientation(m_report->orientation());
    m_printer->setFullPage(true);
    m_printer->setDocName(m_report->title());

    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("pages"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    // Connected before updatePreview runs below, since that call draws the pages by way of this
    // signal.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &Preview::paintPages);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &Preview::updatePageLabel);

    QPushButton* first = ui::button(QStringLiteral("firstPage"), QStringLiteral("|<"));
    QPushButton* previous = ui::button(QStringLiteral("previousPage"), QStringLiteral("<"));
    QPushButton* next = ui::button(QStringLiteral("nextPage"), QStringLiteral(">"));
    QPushButton* last = ui::button(QStringLiteral("lastPage"), QStringLiteral(">|"));
    for (QPushButton* button : {first, previous, next, last})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">|")) * 4);
    first->setToolTip(QStringLiteral("หน้าแรก"));
    previous->setToolTip(QStringLiteral("หน้าก่อน"));
    next->setToolTip(QStringLiteral("หน้าถัดไป"));
    last->setToolTip(QStringLiteral("หน้าสุดท้าย"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pageNumber"));
    // Wide enough for four-digit numbers, so the buttons beside the label stay put while paging.
    m_pageLabel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("หน้า 9999 จาก 9999")));
    m_pageLabel->setAlignment(Qt::AlignCenter);

    m_zoomBox = ui::comboBox(QStringLiteral("zoom"));
    for (const ZoomChoice& choice : zoomChoices)
        m_zoomBox->addItem(QString::fromUtf8(choice.caption), choice.factor);
    QPushButton* print = ui::button(QStringLiteral("print"), QStringLiteral("พิมพ์..."));
    QPushButton* close = ui::button(QStringLiteral("close"), QStringLiteral("ปิด"));

    auto* tools = new QHBoxLayout;
    // The casts give the braced list one element type; buttons and a label together would not
    // deduce one.
    for (QWidget* widget :
         {static_cast<QWidget*>(first), static_cast<QWidget*>(previous), static_cast<QWidget*>(m_pageLabel),
          static_cast<QWidget*>(next), static_cast<QWidget*>(last)})
        tools->addWidget(widget);
    tools->addSpacing(16);
    tools->addWidget(ui::label(QStringLiteral("ขนาด")));
    tools->addWidget(m_zoomBox);
    tools->addStretch();
    tools->addWidget(print);
    tools->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_view, 1);

    // The four handlers need no bounds checks: showPage brings any number back into range.
    connect(first, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(previous, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const double factor = m_zoomBox->itemData(index).toDouble();
        if (factor == 0)
            m_view->fitToWidth();
        else if (factor < 0)
            m_view->fitInView();
        else
            m_view->setZoomFactor(factor);
    });
    connect(print, &QPushButton::clicked, this, &Preview::print);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, next, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, previous, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Print, this), &QShortcut::activated, this, &Preview::print);

    // A portrait page whole in height on the screen, a landscape page whole in width.
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // Already turned for a landscape report. With 1920 x 1080 available the height is 972; a
    // portrait page gives 687 + 120 = 807 wide, a landscape one 1374 + 120 = 1494, both under the
    // limit of 1728.
    const QSizeF page = m_report->pageSize();
    const int height = screen.height() * 9 / 10;
    const int width = std::max(int(height * page.width() / page.height()) + 120, 800);
    resize(std::min(width, screen.width() * 9 / 10), height);

    m_view->fitToWidth();
    m_view->updatePreview();
    updatePageLabel();
}

// Defined here because the header only declares QPrinter, and unique_ptr needs the whole type to
// delete it.
Preview::~Preview() = default;

int Preview::pageCount() const
{
    return m_view->pageCount();
}

int Preview::currentPage() const
{
    return m_view->currentPage();
}

void Preview::showPage(int page)
{
    // On page 12 of 12, next asks for 13 and stays on 12. The inner max keeps the upper bound at 1
    // when the view has no pages, as std::clamp requires bounds in order.
    m_view->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageLabel();
}

double Preview::zoom() const
{
    return m_view->zoomFactor();
}

void Preview::print()
{
    // The dialog writes its choices straight into m_printer.
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(QStringLiteral("พิมพ์ ") + m_report->title());
    dialog.setMinMax(1, m_report->pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A PDF file is written by the program's own writer, which sets text as runs of glyphs; Qt's writes each
    // glyph on its own.
    const bool toFile = m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty();
    bool printed = false;
    {
        // The block ends the wait cursor before a failure message opens.
        const ui::WaitCursor wait;
        // Both calls take the page range from the printer, so it may be reset only after them.
        printed = toFile ? m_report->writePdf(*m_printer) : m_report->print(*m_printer);
    }
    if (!printed)
        ui::message(this,
                    toFile ? QStringLiteral("บันทึกแฟ้ม %1 ไม่ได้ กรุณาเลือกที่เก็บแฟ้มอื่น")
                                 .arg(QDir::toNativeSeparators(m_printer->outputFileName()))
                           : QStringLiteral("พิมพ์ไม่ได้ กรุณาตรวจสอบเครื่องพิมพ์"),
                    ui::programTitle, ui::Icon::Warning);
    // The preview goes on showing every page, whatever range was printed.
    m_printer->setPrintRange(QPrinter::AllPages);
    m_view->updatePreview();
}

void Preview::paintPages(QPrinter* printer)
{
    // The pages are laid out, then drawn, on their first showing and again after each printing.
    const ui::WaitCursor wait;
    // Report::print obeys the printer's range: with pages 2 to 3 left set, the preview would
    // shrink to two pages.
    printer->setPrintRange(QPrinter::AllPages);
    m_report->print(*printer);
}

void Preview::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("หน้า %1 จาก %2").arg(currentPage()).arg(pageCount()));
}

Preview* showReport(QWidget* parent, std::shared_ptr<const Report> report)
{
    // The parent is the whole window, not the widget inside it that asked; without one the preview
    // stands alone.
    auto* preview = new Preview(std::move(report), parent ? parent->window() : nullptr);
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}

Preview* makeAndShowReport(QWidget* parent, const std::function<std::shared_ptr<Report>()>& make)
{
    std::shared_ptr<Report> report;
    // The report is filled in by reference, and showReport is reached only when the command
    // succeeds. A make that returns null without throwing would break the constructor's
    // precondition.
    if (!ui::runCommand(parent, [&] { report = make(); }))
        return nullptr;
    return showReport(parent, std::move(report));
}

} // namespace reports
