/*
 * Two dialogs built from lists of tick boxes turn the ticked rows into sheets and hand these to
 * showTimetables() or showDaySheets(). Both fill their lists in load() and use row numbers as the
 * link back to the data: a row of m_list is an index into m_rows, and a row of m_days is the day
 * number less one. The order of the items must therefore stay the order of what they stand for.
 * PrintDialog prints what load() read, while DaySheetDialog reads the lessons from the database
 * when its print command is given.
 */
#include "views/printdialog.h"

#include "ui/messages.h"
#include "ui/widgets.h"
#include "views/timetablesheets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <map>

namespace views {

namespace {

// The selection only marks the current row for the keyboard; what gets printed is decided by the
// ticks alone, which ticked() collects.
QListWidget* tickList(const QString& objectName)
{
    auto* list = new QListWidget;
    list->setObjectName(objectName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

void addTickItem(QListWidget* list, const QString& caption)
{
    auto* item = new QListWidgetItem(caption, list);
    // Lines with room for the marks above and below, the tick box beside the text.
    const int line = ui::thaiLineHeight(list->font());
    // The width adds two line heights to the text for the tick box and some air: a caption 200
    // pixels wide with a line of 30 asks for 260 by 30.
    item->setSizeHint(QSize(list->fontMetrics().horizontalAdvance(caption) + line * 2, line));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // An item shows a box only once it has a check state, so the state is set even though it is
    // just "unticked"; the flag alone would leave the line without one.
    item->setCheckState(Qt::Unchecked);
}

// The row numbers come out ascending, so sheets are printed in the order of the list and not in
// the order of ticking.
std::vector<int> ticked(const QListWidget* list)
{
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            rows.push_back(i);
    return rows;
}

void toggle(QListWidgetItem* item)
{
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

/// A click anywhere on an item's line ticks or unticks it, as a click on its box does; so do Enter and the
/// space bar on the current item.
class TickOnClick : public QObject {
public:
    // The list is the parent, so the helper lives exactly as long as the list it watches and needs
    // no other owner.
    explicit TickOnClick(QListWidget* list) : QObject(list), m_list(list)
    {
        list->installEventFilter(this);
        // The state is noted at the press, before the list can act on the box, which it does at
        // the release; the click handler below compares against it.
        connect(list, &QListWidget::itemPressed, this,
                [this](QListWidgetItem* item) { m_pressedState = item->checkState(); });
        // A click on the box has ticked it already by the time the click is told.
        connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            // An equal state means the click fell beside the box and nothing has been ticked yet.
            // Take an unticked item: a click on its text finds it still unticked and toggles it,
            // while a click on its box finds it ticked already; toggling again there would undo
            // the user's tick.
            if (item->checkState() == m_pressedState)
                toggle(item);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only the two Enter keys are handled here. The space bar passes through, because the list
        // view itself toggles the current item on it, and handling it here too would toggle twice.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || !m_list->currentItem())
            return false;
        toggle(m_list->currentItem());
        // The key is consumed, so that Enter ticks the item and does not go on to the list as
        // well.
        return true;
    }

private:
    QListWidget* m_list;
    Qt::CheckState m_pressedState = Qt::Unchecked;
};

void tickOnClick(QListWidget* list)
{
    new TickOnClick(list);
}

} // namespace

void showNothingTicked(QWidget* parent)
{
    ui::message(parent, QStringLiteral("กรุณาเลือกรายการ"), QStringLiteral("Veltrano"), ui::Icon::Warning);
}

PrintDialog::PrintDialog(ui::Session& session) : ui::Window(session, name, QStringLiteral("รายการพิมพ์ตารางสอน"), {})
{
    m_list = tickList(QStringLiteral("list"));
    tickOnClick(m_list);
    m_tickAll = ui::button(QStringLiteral("tickAll"), QStringLiteral("เลือกทั้งหมด"));
    m_untickAll = ui::button(QStringLiteral("untickAll"), QStringLiteral("ไม่เลือกทั้งหมด"));
    m_printSmall = ui::button(QStringLiteral("printSmall"), QStringLiteral("พิมพ์ตารางเล็ก"));
    m_printLarge = ui::button(QStringLiteral("printLarge"), QStringLiteral("พิมพ์ตารางใหญ่"));
    m_close = ui::button(QStringLiteral("close"), QStringLiteral("ปิด"));

    for (QPushButton* command : {m_tickAll, m_untickAll, m_printSmall, m_printLarge, m_close})
        command->setMinimumWidth(command->sizeHint().width() + 24);
    auto* commands = new QVBoxLayout;
    commands->addWidget(m_tickAll);
    commands->addWidget(m_untickAll);
    commands->addSpacing(16);
    commands->addWidget(m_printSmall);
    commands->addWidget(m_printLarge);
    commands->addStretch();
    commands->addWidget(m_close);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(commands);
    m_list->setMinimumSize(340, 480);

    setTabOrder(m_list, m_tickAll);
    setTabOrder(m_tickAll, m_untickAll);
    setTabOrder(m_untickAll, m_printSmall);
    setTabOrder(m_printSmall, m_printLarge);
    setTabOrder(m_printLarge, m_close);

    connect(m_tickAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(m_untickAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    connect(m_printSmall, &QPushButton::clicked, this, [this] { print(Size::Small); });
    connect(m_printLarge, &QPushButton::clicked, this, [this] { print(Size::Large); });
    connect(m_close, &QPushButton::clicked, this, &PrintDialog::closeWindow);
}

void PrintDialog::receive(const QVariantMap& arguments)
{
    // Without the argument the default is the present kind, so nothing changes. Text that is no
    // number becomes 0 and is dropped by the range check, which must come before the cast: a Kind
    // outside the enumerators would match no case in the switches on it. The check relies on Class
    // and Room being the lowest and highest values.
    const int kind = arguments.value(kindArgument, int(m_kind)).toInt();
    if (kind >= int(Kind::Class) && kind <= int(Kind::Room))
        m_kind = Kind(kind);
}

void PrintDialog::load()
{
    setWindowTitle(QStringLiteral("รายการพิมพ์ตาราง") + kindName(m_kind));
    m_list->clear();
    // Emptied before the read, so that if reading the report table fails, the rows of an earlier
    // kind are not listed under the new title.
    m_rows.clear();
    ui::runCommand(this, [this] {
        // Takes the report table as it was last written; the weeks are not rebuilt from the saved
        // timetable here.
        m_rows = data::readReportTable(db(), reportTable(m_kind));
        m_roster = Roster::read(db());
        m_frame = SheetFrame::read(db(), session().heading.text());
    });
    // One item for each row, in the same order and with none left out: print() uses the item's row
    // number as an index into m_rows. The roster must be read by now, since a room's name comes
    // from it.
    for (const data::TimetableReportRow& row : m_rows)
        addTickItem(m_list, entityCaption(m_kind, row, m_roster));
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->setFocus();
}

void PrintDialog::tickAll(bool tick)
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
}

void PrintDialog::print(Size size)
{
    const std::vector<int> rows = ticked(m_list);
    if (rows.empty()) {
        showNothingTicked(this);
        return;
    }
    std::vector<WeekSheet> sheets;
    // Built from the rows, roster and frame kept since load(), so the sheets match the captions
    // the user ticked.
    for (int row : rows)
        sheets.push_back(weekSheet(m_kind, m_rows[std::size_t(row)], m_roster, m_frame));
    showTimetables(this, windowTitle(), sheets, size == Size::Small ? SheetSize::Small : SheetSize::Large);
}

DaySheetDialog::DaySheetDialog(ui::Session& session)
    : ui::Window(session, name, QStringLiteral("รายการพิมพ์ตารางหมวด"), {})
{
    m_areas = tickList(QStringLiteral("areas"));
    m_days = tickList(QStringLiteral("days"));
    tickOnClick(m_areas);
    tickOnClick(m_days);
    // The days are fixed, so they are added once here and load() only clears their ticks. Row 0 is
    // day 1, which is why print() adds one.
    for (int day = 1; day <= data::weekDays; ++day)
        addTickItem(m_days, dayName(day));
    m_print = ui::button(QStringLiteral("print"), QStringLiteral("พิมพ์"));
    m_close = ui::button(QStringLiteral("close"), QStringLiteral("ปิด"));

    auto* lists = new QGridLayout;
    lists->addWidget(ui::label(QStringLiteral("กลุ่มสาระการเรียนรู้")), 0, 0);
    lists->addWidget(ui::label(QStringLiteral("วัน")), 0, 1);
    lists->addWidget(m_areas, 1, 0);
    lists->addWidget(m_days, 1, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 1);
    m_areas->setMinimumSize(300, 300);
    m_days->setMinimumWidth(140);
    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(m_print);
    commands->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(commands);

    setTabOrder(m_areas, m_days);
    setTabOrder(m_days, m_print);
    setTabOrder(m_print, m_close);

    connect(m_print, &QPushButton::clicked, this, &DaySheetDialog::print);
    connect(m_close, &QPushButton::clicked, this, &DaySheetDialog::closeToMainMenu);
}

void DaySheetDialog::load()
{
    m_areas->clear();
    for (int i = 0; i < m_days->count(); ++i)
        m_days->item(i)->setCheckState(Qt::Unchecked);
    ui::runCommand(this, [this] {
        QStringList areas;
        // Areas are gathered from the teachers, in order of first appearance. A teacher without an
        // area adds none, and an area shared by several teachers is listed once.
        for (const data::Teacher& teacher : data::readTeachers(db()))
            if (!teacher.learningArea.isEmpty() && !areas.contains(teacher.learningArea))
                areas << teacher.learningArea;
        for (const QString& area : areas)
            addTickItem(m_areas, area);
    });
    if (m_areas->count() > 0)
        m_areas->setCurrentRow(0);
    m_days->setCurrentRow(0);
    m_areas->setFocus();
}

void DaySheetDialog::print()
{
    const std::vector<int> areas = ticked(m_areas);
    const std::vector<int> days = ticked(m_days);
    if (areas.empty() || days.empty()) {
        showNothingTicked(this);
        return;
    }
    std::vector<DaySheet> sheets;
    // Reading and building happen inside the command, and the sheets are shown after it, so the
    // wait cursor is gone by the time they appear.
    const bool read = ui::runCommand(this, [&] {
        const ui::WaitCursor wait;
        const SheetFrame frame = SheetFrame::read(db(), QStringLiteral("โรงเรียน") + session().heading.schoolName);
        // Each day is read once, whatever number of areas it is printed for.
        std::map<int, std::vector<data::TeacherDayRow>> teachersOn;
        for (int dayRow : days)
            teachersOn[dayRow + 1] = data::readTeacherDay(db(), dayRow + 1);
        for (int area : areas) {
            const QString areaName = m_areas->item(area)->text();
            // Area outside, day inside: two areas and three days give six sheets, the three days
            // of the first area before those of the second.
            for (int dayRow : days) {
                const int day = dayRow + 1;
                DaySheet sheet{frame.schoolHeading,
                               QStringLiteral("กลุ่มสาระการเรียนรู้") + areaName + QStringLiteral("   วัน") + dayName(day),
                               frame.term,
                               frame.periods,
                               frame.times,
                               {}};
                // The item's text is the learning area exactly as the teacher records gave it in
                // load(), so plain equality is enough to pick its teachers.
                for (const data::TeacherDayRow& teacher : teachersOn[day])
                    if (teacher.learningArea == areaName)
                        sheet.teachers.push_back(teacher);
                // Must follow the loop above, as the count is widened by the lessons of these
                // teachers only: two areas may show different numbers of periods for the same day.
                sheet.periods = periodsShown(frame.periods, sheet.teachers);
                sheets.push_back(std::move(sheet));
            }
        }
    });
    if (read)
        showDaySheets(this, windowTitle(), sheets);
}

} // namespace views
