/*
 * Shows the saved timetable of one class, teacher or room at a time, in a window whose kind is
 * fixed when it is made. Each activation runs refresh(), which rebuilds the report table, keeps
 * rows, roster and frame in members and fills the picker. showPicked() then turns the picked row
 * into a WeekSheet for the labels and the grid, from those members and without reading the
 * database. The two print commands differ: one prints the sheet area as it looks on the screen,
 * the other hands over to the print dialog.
 */
#include "views/timetableview.h"

#include "ui/widgets.h"
#include "views/printdialog.h"
#include "views/timetablesheets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace views {

namespace {

QString captionOf(Kind kind)
{
    switch (kind) {
    case Kind::Class:
        return QStringLiteral("ตารางชั้นเรียน");
    case Kind::Teacher:
        return QStringLiteral("ตารางอาจารย์");
    case Kind::Room:
        return QStringLiteral("ตารางห้องปฎิบัติการ");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace

QString TimetableView::nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Class:
        return QStringLiteral("fTableroom");
    case Kind::Teacher:
        return QStringLiteral("Tableteache");
    case Kind::Room:
        return QStringLiteral("Tablelab2");
    }
    return {};
}

// The base class is built before m_kind is set, so name and caption come from the parameter.
TimetableView::TimetableView(ui::Session& session, Kind kind)
    : ui::Window(session, nameOf(kind), captionOf(kind), {.maximised = true, .fixed = false, .closeBoxRemoved = true}),
      m_kind(kind)
{
    m_picker = new QListWidget;
    m_picker->setObjectName(QStringLiteral("picker"));
    // Classes are listed by their key alone, teachers and rooms by id and name, which need twice
    // the width.
    m_picker->setMinimumWidth(kind == Kind::Class ? 120 : 240);
    m_picker->setMaximumWidth(kind == Kind::Class ? 160 : 320);

    m_heading = new QLabel;
    m_heading->setObjectName(QStringLiteral("heading"));
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("title"));
    m_term = new QLabel;
    m_term->setObjectName(QStringLiteral("term"));
    m_notice = new QLabel(QStringLiteral("ยังไม่ได้จัดตาราง"));
    m_notice->setObjectName(QStringLiteral("notice"));
    m_notice->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    for (QLabel* line : {m_heading, m_title, m_term, m_notice})
        line->setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    m_heading->setFont(big);
    QFont bold = font();
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    bold.setBold(true);
    m_title->setFont(bold);
    m_grid = new WeekGrid;

    // Heading, grid and notice have a widget of their own so that printImage() can draw them
    // without the picker and the buttons.
    m_sheetArea = new QWidget;
    m_sheetArea->setObjectName(QStringLiteral("sheet"));
    m_sheetArea->setAutoFillBackground(true);
    QPalette paper = m_sheetArea->palette();
    // Fixed colours keep the sheet black on white under a dark desktop theme too, on the screen
    // and in the printed image.
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    m_sheetArea->setPalette(paper);
    auto* sheetLayout = new QVBoxLayout(m_sheetArea);
    sheetLayout->setContentsMargins(12, 8, 12, 12);
    sheetLayout->addWidget(m_heading);
    sheetLayout->addWidget(m_title);
    sheetLayout->addWidget(m_term);
    sheetLayout->addWidget(m_notice);
    sheetLayout->addSpacing(4);
    sheetLayout->addWidget(m_grid, 1);

    m_print = ui::button(QStringLiteral("print"), QStringLiteral("พิมพ์"));
    m_report = ui::button(QStringLiteral("report"), QStringLiteral("รายงาน"));
    m_close = ui::button(QStringLiteral("close"), QStringLiteral("ปิด"));
    for (QPushButton* command : {m_print, m_report, m_close})
        command->setMinimumWidth(120);

    auto* left = new QVBoxLayout;
    left->addWidget(ui::label(kindName(kind)));
    left->addWidget(m_picker, 1);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(m_print);
    commands->addWidget(m_report);
    commands->addWidget(m_close);
    auto* right = new QVBoxLayout;
    right->addWidget(m_sheetArea, 1);
    right->addLayout(commands);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    setMinimumSize(1000, 640);

    setTabOrder(m_picker, m_print);
    setTabOrder(m_print, m_report);
    setTabOrder(m_report, m_close);

    connect(m_picker, &QListWidget::currentRowChanged, this, &TimetableView::showPicked);
    connect(m_print, &QPushButton::clicked, this, &TimetableView::printImage);
    connect(m_report, &QPushButton::clicked, this, &TimetableView::openPrintDialog);
    connect(m_close, &QPushButton::clicked, this, &TimetableView::closeToMainMenu);
}

// Only places the focus; the data comes with activate().
void TimetableView::load()
{
    m_picker->setFocus();
}

void TimetableView::activate()
{
    refresh();
}

void TimetableView::refresh()
{
    // A failed rebuild is shown, and the week stays as it was last read.
    const bool built = ui::runCommand(this, [&] {
        // Held in a local first: if the rebuild throws, the rows, the roster and the notice's
        // state keep their last values.
        Rebuilt rebuilt = rebuildReportTable(db(), m_kind);
        m_rows = std::move(rebuilt.rows);
        m_arranged = rebuilt.arranged;
        m_roster = std::move(rebuilt.roster);
        m_frame = SheetFrame::read(db(), session().heading.text());
    });
    m_notice->setVisible(!m_arranged);
    // After a failure the old week can still be seen but not printed.
    m_print->setEnabled(built);
    m_report->setEnabled(built);

    // Otherwise setCurrentRow() would run showPicked() through the signal as well as through the
    // call at the end.
    const QSignalBlocker quiet(m_picker);
    m_picker->clear();
    // The first row unless the entity picked before is found again: if its key is now in row 4,
    // row 4 is chosen, and if it has gone, row 0. An empty list gives -1.
    int current = m_rows.empty() ? -1 : 0;
    // Lines with room for the marks above and below, as in the print dialog's list.
    const int line = ui::thaiLineHeight(m_picker->font());
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        auto* item = new QListWidgetItem(entityCaption(m_kind, m_rows[i], m_roster), m_picker);
        // A size hint sets both dimensions, so the caption's width has to be given along with the
        // line height.
        item->setSizeHint(QSize(m_picker->fontMetrics().horizontalAdvance(item->text()), line));
        if (m_rows[i].key == m_picked)
            current = int(i);
    }
    m_picker->setCurrentRow(current);
    // Called directly because the signal is blocked, and because the week may have changed even
    // where the row has not.
    showPicked();
}

void TimetableView::showPicked()
{
    const int row = m_picker->currentRow();
    WeekSheet sheet = row >= 0 && row < int(m_rows.size())
                          ? weekSheet(m_kind, m_rows[std::size_t(row)], m_roster, m_frame)
                          : weekSheet(m_kind, {}, m_roster, m_frame);
    // No entity, so no title. m_picked is left alone here, so an entity that is back after a later
    // refresh is picked again.
    if (row < 0)
        sheet.title.clear();
    else
        m_picked = m_rows[std::size_t(row)].key;
    m_heading->setText(sheet.schoolHeading);
    m_title->setText(sheet.title);
    m_term->setText(sheet.term);
    m_grid->setSheet(sheet);
}

void TimetableView::printImage()
{
    showSheetImage(this, *m_sheetArea, windowTitle());
}

void TimetableView::openPrintDialog()
{
    // The kind travels as its number, 3 for rooms, which is the print dialog's own numbering.
    Q_EMIT openRequested(ui::OpenRequest{PrintDialog::name, {{PrintDialog::kindArgument, int(m_kind)}}, true, {}});
}

} // namespace views
