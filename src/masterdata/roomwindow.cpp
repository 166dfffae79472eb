/*
 * Puts together the editing window for room records. The constructor hands TableEditor the
 * window's rules and a description of the table, then creates and lays out the boxes. From there
 * the base class drives the window: fillBoxes turns a record into box contents, and typedRecord
 * turns the boxes back into the record that is written. The room type lives in two radio buttons,
 * but is stored as a short text code.
 */
#include "masterdata/roomwindow.h"

#include "data/markers.h"
#include "reports/masterlists.h"
#include "ui/widgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>

namespace masterdata {

namespace {

// The values of a room's type field. Only laboratoryType is compared on reading; both are written
// by typedRecord.
const QString laboratoryType = QStringLiteral("1");
const QString classroomType = QStringLiteral("2");

EditorRules roomRules()
{
    EditorRules rules;
    rules.objectName = RoomWindow::name;
    rules.caption = QStringLiteral("ป้อนข้อมูลห้องปฏิบัติการพิเศษ");
    rules.table = data::MasterTable::Rooms;
    rules.commands = listWindowCommands(QStringLiteral("Command3"));
    rules.gridCaption = QStringLiteral("ตารางแสดงห้องปฏิบัติการ");
    rules.gridHeads = {QStringLiteral("รหัสห้อง"), QStringLiteral("ชื่อห้องปฏิบัติการ"), QStringLiteral("สถานที่"),
                       QStringLiteral("หมายเหตุ")};
    // Counted from zero, so this is the last of the four heads, the remarks.
    rules.stretchColumn = 3;
    // Moving to another row refills the boxes even in add or edit mode, replacing what was typed
    // there.
    rules.showsInEveryMode = true;
    rules.addDisables = Command::Delete;
    rules.saveWithoutMode = {QStringLiteral("กรุณาเลือก ป้อนใหม่ หรือ แก้ไข"), ui::programTitle, ui::Icon::None};
    rules.refusals = {
        {data::Failure::DuplicateKey, {QStringLiteral("รหัสห้องซ้ำ"), ui::programTitle, ui::Icon::Error}},
    };
    // Edit is left out because neither addDisables here nor the default editDisables turns it off,
    // so there is nothing to turn back on. The same holds for cancelEnables.
    rules.savedEnables = Command::Delete | Command::Find | Command::Add;
    rules.focusAddAfterSave = false;
    rules.cancelEnables = Command::Delete | Command::Add | Command::Find;
    rules.findPrompt = QStringLiteral("รหัสห้องที่ต้องการค้นหา");
    rules.showList = reports::showLabList;
    return rules;
}

RecordTable<data::Room> roomTable()
{
    // The cells must follow the order of gridHeads. The room type has no column, and writing is
    // left to the default storeRecord.
    return {data::readRooms, &data::Room::id, [](const data::Room& r) {
                return QStringList{r.id, r.name, r.location, r.comment};
            }};
}

} // namespace

RoomWindow::RoomWindow(ui::Session& session) : TableEditor(session, roomRules(), roomTable())
{
    m_code = ui::lineEdit(QStringLiteral("Text1"), 10);
    m_name = ui::lineEdit(QStringLiteral("Text2"), 30);
    m_location = ui::lineEdit(QStringLiteral("Text3"), 30);
    m_comment = ui::lineEdit(QStringLiteral("Text4"), 50);
    m_laboratory = new QRadioButton(QStringLiteral("ห้องปฏิบัติการ"));
    m_laboratory->setObjectName(QStringLiteral("Option1"));
    m_classroom = new QRadioButton(QStringLiteral("ห้องเรียน"));
    m_classroom->setObjectName(QStringLiteral("Option2"));
    // Neither is chosen until a room is shown or the user chooses; a room saved so is a classroom.
    auto* types = new QButtonGroup(this);
    types->addButton(m_laboratory);
    types->addButton(m_classroom);
    QLabel* hint = ui::label(QStringLiteral("ห้องเรียนไม่ลงก็ได้"));
    hint->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_code->setMaximumWidth(160);
    m_name->setMinimumWidth(300);
    m_location->setMinimumWidth(300);
    m_comment->setMinimumWidth(300);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_laboratory);
    typeRow->addWidget(m_classroom);
    typeRow->addSpacing(12);
    typeRow->addWidget(hint);
    typeRow->addStretch();
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(10);
    boxes->setVerticalSpacing(8);
    boxes->addWidget(ui::label(QStringLiteral("รหัสห้อง")), 0, 0);
    boxes->addWidget(m_code, 0, 1);
    boxes->addWidget(ui::label(QStringLiteral("ชื่อห้องปฏิบัติการ")), 1, 0);
    boxes->addWidget(m_name, 1, 1);
    boxes->addWidget(ui::label(QStringLiteral("สถานที่")), 0, 3);
    boxes->addWidget(m_location, 0, 4);
    boxes->addWidget(ui::label(QStringLiteral("หมายเหตุ")), 1, 3);
    boxes->addWidget(m_comment, 1, 4);
    // The type row spans columns 1 to 4, under both pairs of boxes; column 2 is only a gap and
    // column 5 takes the spare width.
    boxes->addLayout(typeRow, 2, 1, 1, 4);
    boxes->setColumnMinimumWidth(2, 24);
    boxes->setColumnStretch(5, 1);
    // Must come before the tab order is set: the boxes were created without a parent, and Qt links
    // only widgets of the same window.
    arrange(boxes);
    QWidget* previous = m_code;
    for (QWidget* next :
         std::initializer_list<QWidget*>{m_name, m_location, m_comment, m_laboratory, m_classroom, grid()->view()}) {
        setTabOrder(previous, next);
        previous = next;
    }
    setPreferredSize({1060, 620});

    // Enter skips the radio buttons: from the remarks it goes straight to the save command, while
    // Tab passes through them to the grid.
    enterMovesFocus({m_code, m_name, m_location, m_comment});
    // Leaving either box empty fills in the marker, so these two optional texts then pass the test
    // in checkBoxes. Code and name get no such filler.
    for (QLineEdit* box : {m_location, m_comment}) {
        ui::onLeave(box, [box] {
            if (box->text().isEmpty())
                box->setText(data::marker::missing);
            return true;
        });
    }
}

// The radio buttons keep their state, so the type last shown or chosen still applies after
// clearing.
void RoomWindow::clearBoxes()
{
    for (QLineEdit* box : {m_code, m_name, m_location, m_comment})
        box->clear();
}

// Any type other than "1" selects the classroom button, so saving such a room again stores "2".
void RoomWindow::fillBoxes(const data::Room& room)
{
    m_code->setText(room.id);
    m_name->setText(room.name);
    m_location->setText(room.location);
    m_comment->setText(room.comment);
    (room.type == laboratoryType ? m_laboratory : m_classroom)->setChecked(true);
}

// Stops at the first empty box, in the order code, name, location, remarks, and puts the focus
// there. Text made only of spaces counts as filled.
bool RoomWindow::checkBoxes()
{
    for (QLineEdit* box : {m_code, m_name, m_location, m_comment}) {
        if (box->text().isEmpty()) {
            notify({QStringLiteral("กรุณาป้อนข้อมูลให้ครบ")});
            box->setFocus();
            return false;
        }
    }
    return true;
}

data::Room RoomWindow::typedRecord() const
{
    data::Room room;
    room.id = m_code->text();
    room.name = m_name->text();
    room.location = m_location->text();
    // The marker replaces empty remarks here too, so the record doesn't depend on the box having
    // been left first.
    room.comment = m_comment->text().isEmpty() ? data::marker::missing : m_comment->text();
    room.type = m_laboratory->isChecked() ? laboratoryType : classroomType;
    return room;
}

} // namespace masterdata
