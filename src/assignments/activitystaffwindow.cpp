/*
 * Lets a user pick one activity and tick the teachers who supervise it, each with a room, then
 * stores that staff list. Activation rebuilds the teacher grid, the activity list and the room
 * choices from the database; picking an activity then ticks the teachers stored for it. The grid
 * cells themselves hold the unsaved state: tick() and untick() write them, and save() reads them
 * back. One combo box floats over the room cell of the teacher just ticked, and m_roomRow ties it
 * to that row. Rows must therefore be built by rebuild() before the other methods touch them.
 */
#include "assignments/activitystaffwindow.h"

#include "data/activities.h"
#include "data/assignments.h"
#include "data/database.h"
#include "data/markers.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace assignments {

namespace {

enum Column { TickColumn, IdColumn, NameColumn, RoomColumn };
// This text is the tick state as well as its display: isTicked() compares the cell with it, so
// tick() and isTicked() must share the one constant.
const QString tickMark = QStringLiteral("OK");

// The flags leave out editing, so cells change only through code. rebuild() puts such an item in
// all four columns of a row, which is why the other methods can use item(row, column) without a
// null check.
QTableWidgetItem* cell(const QString& text = {})
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ActivityStaffWindow::ActivityStaffWindow(ui::Session& session)
    : ui::Window(session, name, QStringLiteral("จัดรายการครูลงคาบกิจกรรม"), {.fixed = false})
{
    m_activities = new QListWidget;
    m_activities->setObjectName(QStringLiteral("List2"));
    m_activities->setSelectionMode(QAbstractItemView::SingleSelection);
    m_teachers = new QTableWidget(0, 4);
    m_teachers->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_teachers->setHorizontalHeaderLabels(
        {QStringLiteral("เลือก"), QStringLiteral("รหัส"), QStringLiteral("ชื่อ-สกุล"), QStringLiteral("ห้องปฏิบัติการ")});
    m_teachers->verticalHeader()->hide();
    m_teachers->verticalHeader()->setDefaultSectionSize(ui::thaiLineHeight(font()) + 4);
    m_teachers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_teachers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_teachers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_teachers->horizontalHeader()->setHighlightSections(false);
    m_teachers->horizontalHeader()->setStretchLastSection(true);
    const int character = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int columnsWidth = 0;
    for (const auto& [column, width] : {std::pair{TickColumn, 5}, {IdColumn, 6}, {NameColumn, 24}, {RoomColumn, 14}}) {
        // Widths are counted in digits plus 12 pixels of padding. With a digit 8 pixels wide the
        // columns ask for 52, 60, 204 and 124 pixels. The sum uses the width read back from the
        // table, in case the header adjusts what was asked.
        m_teachers->setColumnWidth(column, width * character + 12);
        columnsWidth += m_teachers->columnWidth(column);
    }
    // Every column whole, the room box included, and a good part of the staff in sight at once.
    const int frame = 2 * m_teachers->frameWidth();
    m_teachers->setMinimumSize(columnsWidth + m_teachers->verticalScrollBar()->sizeHint().width() + frame,
                               m_teachers->horizontalHeader()->sizeHint().height() +
                                   14 * m_teachers->verticalHeader()->defaultSectionSize() + frame);
    // The parent is the viewport, not the table, because placeRoomBox() positions the box with
    // visualRect(), which answers in viewport coordinates.
    m_roomBox = ui::comboBox(QStringLiteral("Combo1"), false, m_teachers->viewport());
    m_roomBox->hide();

    m_tickAll = ui::button(QStringLiteral("Command1"), QStringLiteral("เลือกทั้งหมด"));
    m_untickAll = ui::button(QStringLiteral("Command2"), QStringLiteral("ไม่เลือกทั้งหมด"));
    m_deleteAll = ui::button(QStringLiteral("Command3"), QStringLiteral("ลบทั้งหมด"));
    m_save = ui::button(QStringLiteral("Command7"), QStringLiteral("บันทึก"));
    m_close = ui::button(QStringLiteral("Command6"), QStringLiteral("ปิด"));
    m_unpick = ui::button(QStringLiteral("Command4"), QStringLiteral("ไม่เลือกทั้งหมด"), this);
    m_unpick->hide();

    auto* activities = new QVBoxLayout;
    activities->addWidget(ui::label(QStringLiteral("เลือกกิจกรรม")));
    activities->addWidget(m_activities, 1);
    auto* teachers = new QVBoxLayout;
    teachers->addWidget(ui::label(QStringLiteral("เลือกอาจารย์")));
    teachers->addWidget(m_teachers, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(activities, 2);
    lists->addSpacing(12);
    lists->addLayout(teachers, 5);
    auto* commands = new QHBoxLayout;
    for (QPushButton* command : {m_tickAll, m_untickAll, m_deleteAll})
        commands->addWidget(command);
    commands->addStretch();
    commands->addWidget(m_save);
    commands->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(commands);

    for (QPushButton* command : {m_tickAll, m_untickAll, m_deleteAll, m_save, m_close}) {
        command->setAutoDefault(true);
        // Short captions share a floor of 96 pixels and long ones grow: a text of 50 pixels gives
        // 96, one of 80 gives 112.
        command->setMinimumWidth(std::max(96, command->fontMetrics().horizontalAdvance(command->text()) + 32));
    }
    connect(m_activities, &QListWidget::itemSelectionChanged, this, &ActivityStaffWindow::pickActivity);
    connect(m_teachers, &QTableWidget::cellClicked, this, [this](int row) { toggle(row); });
    // activated fires for a choice by the user only, so the setCurrentIndex() in placeRoomBox()
    // does not write to the grid. The row test covers -1, the value while no row owns the box.
    connect(m_roomBox, &QComboBox::activated, this, [this] {
        if (m_roomRow >= 0 && m_roomRow < m_teachers->rowCount())
            m_teachers->item(m_roomRow, RoomColumn)->setText(m_roomBox->currentText());
    });
    // The box does not follow its cell when the grid scrolls; left visible, it would stand over
    // another teacher's row while still writing to the old one.
    connect(m_teachers->verticalScrollBar(), &QScrollBar::valueChanged, this, &ActivityStaffWindow::hideRoomBox);
    connect(m_teachers->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ActivityStaffWindow::hideRoomBox);
    connect(m_tickAll, &QPushButton::clicked, this, &ActivityStaffWindow::tickAll);
    connect(m_untickAll, &QPushButton::clicked, this, &ActivityStaffWindow::untickAll);
    connect(m_deleteAll, &QPushButton::clicked, this, &ActivityStaffWindow::deleteAll);
    connect(m_save, &QPushButton::clicked, this, &ActivityStaffWindow::save);
    connect(m_close, &QPushButton::clicked, this, &ActivityStaffWindow::closeToMainMenu);
    connect(m_unpick, &QPushButton::clicked, this, [this] { m_activities->clearSelection(); });
    // Space ticks the current teacher, as a click does.
    m_teachers->installEventFilter(this);
}

// The type is tested before the cast, since only key events may be read as QKeyEvent. Returning
// true consumes the key, so the table does not also apply its own handling of Space.
bool ActivityStaffWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_teachers && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && m_teachers->currentRow() >= 0) {
        toggle(m_teachers->currentRow());
        return true;
    }
    return ui::Window::eventFilter(watched, event);
}

// Each activation starts afresh: the pick and any ticks not yet saved are dropped by the rebuild.
void ActivityStaffWindow::activate()
{
    ui::runCommand(this, [this] { rebuild(); });
}

void ActivityStaffWindow::rebuild()
{
    hideRoomBox();
    const std::vector<data::Teacher> teachers = data::readTeachers(db());
    // Going through zero rows discards the old items, so no tick or room survives from the
    // previous filling. m_rowTeachers is refilled in step with the rows: its entry n is the
    // teacher of row n.
    m_teachers->setRowCount(0);
    m_rowTeachers.clear();
    m_teachers->setRowCount(int(teachers.size()));
    for (int row = 0; row < int(teachers.size()); ++row) {
        const data::Teacher& teacher = teachers[size_t(row)];
        m_teachers->setItem(row, TickColumn, cell());
        m_teachers->setItem(row, IdColumn, cell(teacher.id));
        m_teachers->setItem(row, NameColumn, cell(teacher.name));
        m_teachers->setItem(row, RoomColumn, cell());
        m_rowTeachers << teacher.id;
    }

    // Clearing and refilling the list can change the selection, which would call pickActivity()
    // halfway through. The blocker lasts to the end of the method.
    const QSignalBlocker quiet(m_activities);
    m_activities->clear();
    for (const data::Activity& activity : data::readActivities(db()))
        m_activities->addItem(activity.name);
    m_activities->setCurrentRow(-1);
    m_activities->clearSelection();

    m_roomBox->clear();
    // This entry comes first and must be there: placeRoomBox() looks it up as the starting choice
    // for a newly ticked teacher.
    m_roomBox->addItem(data::marker::noRoom);
    m_roomBox->addItems(data::roomIds(db()));
}

QString ActivityStaffWindow::pickedActivity() const
{
    const QList<QListWidgetItem*> picked = m_activities->selectedItems();
    return picked.isEmpty() ? QString() : picked.front()->text();
}

// Ticks are wiped before the early return, so losing the pick also empties the grid. Rooms and
// ticks of the previous activity can't leak into the next one.
void ActivityStaffWindow::pickActivity()
{
    hideRoomBox();
    for (int row = 0; row < m_teachers->rowCount(); ++row)
        untick(row);
    const QString activity = pickedActivity();
    if (activity.isEmpty())
        return;
    ui::runCommand(this, [&] {
        // Matches each stored entry to grid rows with data::sameKey rather than plain equality. An
        // entry whose teacher has no row ticks nothing; if a teacher occurs twice, the room of the
        // later entry stands.
        for (const data::ActivityStaff& staff : data::staffOf(db(), activity))
            for (int row = 0; row < m_rowTeachers.size(); ++row)
                if (data::sameKey(m_rowTeachers[row], staff.teacher))
                    tick(row, staff.room);
    });
}

bool ActivityStaffWindow::isTicked(int row) const
{
    return m_teachers->item(row, TickColumn)->text() == tickMark;
}

void ActivityStaffWindow::tick(int row, const QString& room)
{
    QTableWidgetItem* mark = m_teachers->item(row, TickColumn);
    mark->setText(tickMark);
    mark->setForeground(QColor(255, 0, 0));
    QFont bold = mark->font();
    bold.setBold(true);
    mark->setFont(bold);
    m_teachers->item(row, RoomColumn)->setText(room);
}

// Colour and bold font stay on the emptied cell, where they show nothing; tick() sets them again
// anyway.
void ActivityStaffWindow::untick(int row)
{
    m_teachers->item(row, TickColumn)->setText({});
    m_teachers->item(row, RoomColumn)->setText({});
}

// Shared by mouse click and Space. A ticked row loses both tick and room, so giving a ticked
// teacher another room takes two steps: untick, then tick again, which starts from noRoom and
// opens the room box.
void ActivityStaffWindow::toggle(int row)
{
    if (row < 0 || row >= m_teachers->rowCount())
        return;
    if (isTicked(row)) {
        untick(row);
        hideRoomBox();
        return;
    }
    tick(row, data::marker::noRoom);
    placeRoomBox(row);
}

// m_roomRow must be set along with the position, because the activated handler uses it to find the
// cell to write.
void ActivityStaffWindow::placeRoomBox(int row)
{
    m_roomRow = row;
    m_roomBox->setGeometry(m_teachers->visualRect(m_teachers->model()->index(row, RoomColumn)));
    m_roomBox->setCurrentIndex(m_roomBox->findText(data::marker::noRoom));
    m_roomBox->show();
    m_roomBox->raise();
}

void ActivityStaffWindow::hideRoomBox()
{
    m_roomBox->hide();
    m_roomRow = -1;
}

// Gives every row noRoom, including rows that were ticked with a room before.
void ActivityStaffWindow::tickAll()
{
    for (int row = 0; row < m_teachers->rowCount(); ++row)
        tick(row, data::marker::noRoom);
}

void ActivityStaffWindow::untickAll()
{
    for (int row = 0; row < m_teachers->rowCount(); ++row)
        untick(row);
}

void ActivityStaffWindow::save()
{
    const QString activity = pickedActivity();
    if (activity.isEmpty()) {
        ui::message(this, QStringLiteral("กรุณาเลือกรายการกิจกรรม"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    std::vector<data::ActivityStaff> staff;
    // Rows are gathered in grid order as teacher code, activity, room. The room is the cell text,
    // so a teacher ticked without choosing a room is stored with noRoom.
    for (int row = 0; row < m_teachers->rowCount(); ++row)
        if (isTicked(row))
            staff.push_back(
                {m_teachers->item(row, IdColumn)->text(), activity, m_teachers->item(row, RoomColumn)->text()});
    // An empty selection is refused, so this command can't be used to strip an activity of all its
    // teachers.
    if (staff.empty()) {
        ui::message(this, QStringLiteral("กรุณาเลือกรายชื่ออาจารย์"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    ui::runCommand(this, [&] {
        // The commit comes last: if replaceStaff() throws, it is never reached.
        data::Transaction transaction(db());
        data::replaceStaff(db(), activity, staff);
        transaction.commit();
    });
}

// Takes no account of the picked activity: the call below names none and covers the staff of all
// activities. Any answer but Ok leaves the data alone.
void ActivityStaffWindow::deleteAll()
{
    if (ui::message(this, QStringLiteral("คุณต้องการลบ ข้อมูลเก่าเพื่อจัดใหม่ทั้งหมดหรือไม่"), QStringLiteral("ยืนยันหน่อย"),
                    ui::Icon::None, ui::Buttons::OkCancel) != ui::Answer::Ok)
        return;
    ui::runCommand(this, [this] {
        data::Transaction transaction(db());
        data::deleteAllStaff(db());
        transaction.commit();
    });
}

} // namespace assignments
