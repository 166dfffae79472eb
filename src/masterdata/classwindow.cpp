/*
 * Supplies the class-specific half of a table editor: the rules, the boxes, how a record goes into
 * them and comes out, and the checks before a save. The class key has no box of its own: leaving
 * the grade or room list composes it into m_key, which typedRecord() reads. The home room list
 * shows names but carries ids, so showHomeRoom() and homeRoomValue() translate between the two.
 * Plans and advisers are stored as joined pairs of names, and handlers empty a second name that
 * repeats the first.
 */
#include "masterdata/classwindow.h"

#include "data/database.h"
#include "data/markers.h"
#include "data/schema.h"
#include "reports/masterlists.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace masterdata {

namespace {

EditorRules classRules()
{
    EditorRules rules;
    rules.objectName = ClassWindow::name;
    rules.caption = QStringLiteral("ชั้นเรียน");
    rules.table = data::MasterTable::Classes;
    rules.commands = {
        {Command::Add, QStringLiteral("Command1"), QStringLiteral("เพิ่มใหม่")},
        {Command::Edit, QStringLiteral("Command4"), QStringLiteral("แก้ไข")},
        {Command::Delete, QStringLiteral("Command2"), QStringLiteral("ลบ")},
        {Command::Cancel, QStringLiteral("Command5"), QStringLiteral("ยกเลิก")},
        {Command::Save, QStringLiteral("Command3"), QStringLiteral("บันทึก")},
        {Command::Find, QStringLiteral("Command6"), QStringLiteral("ค้นหา")},
        {Command::Report, QStringLiteral("Command10"), QStringLiteral("รายงาน")},
        {Command::Close, QStringLiteral("Command7"), QStringLiteral("ปิด")},
    };
    rules.gridCaption = QStringLiteral("ตารางชั้นเรียน");
    rules.gridHeads = {QStringLiteral("ชั้น ม."), QStringLiteral("แผนก"), QStringLiteral("ห้องเรียน"),
                       QStringLiteral("อาจารย์ที่ปรึกษา")};
    rules.stretchColumn = 3;
    rules.emptyTableNotice.reset();
    rules.saveWithoutMode = {QStringLiteral("คุณต้องคลิกปุ่มเพิ่ม หรือ แก้ไขก่อน"), ui::programTitle, ui::Icon::Error};
    rules.focusAddAfterSave = false;
    // Cancelling an add shows the row the grid still stands on.
    rules.cancelInAddModeGoesToLastRow = false;
    rules.deleteQuestion = {QStringLiteral("ยืนยันการลบ"), ui::programTitle, ui::Icon::Question};
    rules.deleteOnEmptyTable.reset();
    // Even the answer No takes the window to the first row; with no rows left the boxes are
    // cleared.
    rules.afterDelete = AfterDelete::FirstRowAfterAnyAnswer;
    rules.findPrompt = QStringLiteral("กรุณป้องห้องเรียนที่ต้องการค้นหา");
    rules.findTitle = ui::programTitle;
    rules.findMiss = {QStringLiteral("ไม่พบข้อมูล")};
    rules.findShowsCurrentAfterMiss = true;
    rules.showList = reports::showClassList;
    return rules;
}

RecordTable<data::SchoolClass> classTable()
{
    // The cells must keep the order of gridHeads. The third one is the stored room id, not the
    // room's name.
    return {data::readClasses, &data::SchoolClass::key, [](const data::SchoolClass& c) {
                return QStringList{c.key, c.studyPlans, c.homeRoom, c.advisers};
            }};
}

// The callers use lineEdit() and setEditText(), which work only on an editable combo box.
QComboBox* chooser(const char* objectName, int width)
{
    QComboBox* box = ui::comboBox(QString::fromUtf8(objectName), true);
    box->setMinimumWidth(width);
    return box;
}

} // namespace

ClassWindow::ClassWindow(ui::Session& session) : TableEditor(session, classRules(), classTable())
{
    m_grade = chooser("Combo1", 90);
    for (int grade = 1; grade <= 12; ++grade)
        m_grade->addItem(QString::number(grade));
    m_roomNumber = chooser("Combo2", 90);
    // Rooms are padded to two digits, so grade 1 and room 4 picked from the lists give the key
    // "1/04".
    for (int room = 1; room <= 40; ++room)
        m_roomNumber->addItem(QStringLiteral("%1").arg(room, 2, 10, QLatin1Char('0')));
    // What is typed goes into the key as typed, "4" not completed to "40"; the two lists together take no more
    // than the key holds, with its "/".
    const auto roomFor = [](QComboBox* other) {
        // Worked out from the other list's text at the time of asking: with "10" as the grade, the
        // room may take classKeyWidth - 3 characters.
        return [other] { return data::classKeyWidth - 1 - int(ui::characterCount(other->currentText())); };
    };
    ui::limitLength(m_grade->lineEdit(), roomFor(m_roomNumber));
    ui::limitLength(m_roomNumber->lineEdit(), roomFor(m_grade));
    for (QComboBox* list : {m_grade, m_roomNumber}) {
        list->setCompleter(nullptr);
        // Qt makes the first item added to an empty combo box current, so without this a new
        // window would start at grade 1, room 01.
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
    m_plan1 = chooser("DBCombo3", 220);
    m_plan2 = chooser("DBCombo4", 220);
    m_homeRoom = chooser("DBCombo5", 220);
    m_adviser1 = chooser("DBCombo1", 280);
    m_adviser2 = chooser("dbCombo2", 280);
    m_noPlan = ui::button(QStringLiteral("Command8"), data::marker::none);
    m_noHomeRoom = ui::button(QStringLiteral("Command9"), data::marker::none);

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(10);
    boxes->setVerticalSpacing(8);
    auto* keyRow = new QHBoxLayout;
    keyRow->setSpacing(10);
    keyRow->addWidget(m_grade);
    keyRow->addSpacing(16);
    keyRow->addWidget(ui::label(QStringLiteral("ห้อง")));
    keyRow->addWidget(m_roomNumber);
    keyRow->addStretch();
    boxes->addWidget(ui::label(QStringLiteral("ชั้น")), 0, 0);
    boxes->addLayout(keyRow, 0, 1);
    boxes->addWidget(ui::label(QStringLiteral("แผนกวิชา  1")), 1, 0);
    boxes->addWidget(m_plan1, 1, 1);
    boxes->addWidget(m_noPlan, 1, 2);
    boxes->addWidget(ui::label(QStringLiteral("แผนกวิชา  2")), 1, 4);
    boxes->addWidget(m_plan2, 1, 5);
    boxes->addWidget(ui::label(QStringLiteral("ห้องเรียน")), 2, 0);
    boxes->addWidget(m_homeRoom, 2, 1);
    boxes->addWidget(m_noHomeRoom, 2, 2);
    boxes->addWidget(ui::label(QStringLiteral("อาจารย์ที่ปรึกษา....1")), 3, 0);
    boxes->addWidget(m_adviser1, 3, 1);
    boxes->addWidget(ui::label(QStringLiteral("อาจารย์ที่ปรึกษา....2")), 3, 4);
    boxes->addWidget(m_adviser2, 3, 5);
    // Column 3 holds no widget; it is the gap between the first and the second plan or adviser.
    // Column 6 takes the spare width.
    boxes->setColumnMinimumWidth(3, 24);
    boxes->setColumnStretch(6, 1);
    arrange(boxes);
    // This must follow arrange(): Qt orders tabs only between widgets of the same window, and the
    // boxes get their parent when the layout is installed.
    QWidget* previous = m_grade;
    for (QWidget* next : std::initializer_list<QWidget*>{m_roomNumber, m_plan1, m_noPlan, m_plan2, m_homeRoom,
                                                         m_noHomeRoom, m_adviser1, m_adviser2, grid()->view()}) {
        setTabOrder(previous, next);
        previous = next;
    }
    setPreferredSize({1120, 640});

    for (QComboBox* list : {m_grade, m_roomNumber}) {
        // With "10/123" shown the lists read "10" and "12". Leaving them so keeps "10/123";
        // changing the room to "13" makes the key "10/13".
        ui::onLeave(list, [this] {
            // Lists back at the values of the class shown stand for its stored key, which they may not show
            // whole; after add, any visit makes the key.
            if (m_keyListsShown && keyListsShown() == *m_keyListsShown)
                m_key = filledFrom();
            else
                m_key = m_grade->currentText() + QLatin1Char('/') + m_roomNumber->currentText();
            return true;
        });
    }
    for (QComboBox* plan : {m_plan1, m_plan2}) {
        // Qt sends activated only for a choice by the user, so filling the boxes from code does
        // not come here. Typed text is checked when the box is left.
        connect(plan, &QComboBox::activated, this, [this] {
            if (m_plan2->currentText() == m_plan1->currentText())
                m_plan2->setEditText(QString());
        });
        ui::onLeave(plan, [this] {
            dropRepeatedPlan();
            return true;
        });
    }
    for (QComboBox* adviser : {m_adviser1, m_adviser2}) {
        ui::onLeave(adviser, [this] {
            // Two empty boxes compare equal too; emptying the second again changes nothing.
            if (m_adviser2->currentText() == m_adviser1->currentText())
                m_adviser2->setEditText(QString());
            return true;
        });
    }
    ui::onLeave(m_homeRoom, [this] { return homeRoomIsListed(); });
    connect(m_noPlan, &QPushButton::clicked, this, [this] {
        m_plan1->setEditText(data::marker::none);
        m_plan2->setEditText(QString());
    });
    connect(m_noHomeRoom, &QPushButton::clicked, this, [this] { showHomeRoom(data::marker::none); });
}

void ClassWindow::load()
{
    TableEditor::load();
    ui::runCommand(this, [this] {
        // Both tables are read before a list is touched, so a failed read leaves the four lists as
        // they were.
        QStringList plans;
        for (const data::StudyPlan& plan : data::readStudyPlans(db()))
            plans << plan.name;
        QStringList teachers;
        for (const data::Teacher& teacher : data::readTeachers(db()))
            teachers << teacher.name;
        ui::replaceItems(m_plan1, plans);
        ui::replaceItems(m_plan2, plans);
        ui::replaceItems(m_adviser1, teachers);
        ui::replaceItems(m_adviser2, teachers);
    });
}

// Replaces the base activate() without calling it. The rooms must be read before the row is shown,
// so that fillBoxes() finds the stored id in the list and shows the room's name instead of the
// bare id.
void ClassWindow::activate()
{
    // The home rooms are read afresh each time: the room window may have changed them meanwhile.
    readHomeRooms();
    reload();
    // Coming back to the window ends an edit but keeps an add. Only the flags change here, not
    // which buttons are enabled.
    setModes(isAdding(), false);
    showRow(currentRow());
}

void ClassWindow::readHomeRooms()
{
    ui::runCommand(this, [this] {
        // Gathered apart from m_homeRooms, so a failed read leaves the member and the list in step
        // with each other.
        std::vector<data::Room> rooms;
        for (data::Room& room : data::readRooms(db()))
            if (room.type == QLatin1String("2"))
                rooms.push_back(std::move(room));
        // Taken as an id while the old items are still there, because clear() drops them together
        // with the text. If that room is no longer listed, its id then appears as plain text.
        const QString shown = homeRoomValue();
        m_homeRooms = std::move(rooms);
        m_homeRoom->clear();
        for (const data::Room& room : m_homeRooms)
            m_homeRoom->addItem(room.name, room.id);
        showHomeRoom(shown);
    });
}

// The grade and room lists keep their texts while the key is emptied. Until one of them is left
// there is no key, and checkBeforeMode() refuses the save; add() puts the focus on the grade list,
// so moving on from there makes one.
void ClassWindow::clearBoxes()
{
    m_key.clear();
    m_keyListsShown.reset();
    for (QComboBox* box : {m_plan1, m_plan2, m_adviser1, m_adviser2})
        box->setEditText(QString());
    showHomeRoom(QString());
}

void ClassWindow::fillBoxes(const data::SchoolClass& shown)
{
    m_key = shown.key;
    const qsizetype slash = shown.key.indexOf(QLatin1Char('/'));
    // A key without "/" (an imported one) is all grade. The room goes first, so that the grade is not cut to
    // what is left beside the room of the class shown before.
    m_roomNumber->setEditText(QString());
    m_grade->setEditText(slash < 0 ? shown.key : shown.key.left(slash));
    m_roomNumber->setEditText(slash < 0 ? QString() : shown.key.mid(slash + 1, 2));
    // Read back from the boxes after both are set, not derived from the key, so a later comparison
    // uses what the lists really display.
    m_keyListsShown = keyListsShown();
    const NamePair plans = splitNames(shown.studyPlans);
    m_plan1->setEditText(plans.first);
    m_plan2->setEditText(plans.second);
    showHomeRoom(shown.homeRoom);
    const NamePair advisers = splitNames(shown.advisers);
    m_adviser1->setEditText(advisers.first);
    m_adviser2->setEditText(advisers.second);
}

NamePair ClassWindow::keyListsShown() const
{
    return {m_grade->currentText(), m_roomNumber->currentText()};
}

// Selects the item that carries this id. An id not in the list, and the marker for no room, are
// shown as plain text with no item selected; an empty id empties the box.
void ClassWindow::showHomeRoom(const QString& roomId)
{
    for (int i = 0; i < m_homeRoom->count(); ++i) {
        if (!roomId.isEmpty() && data::sameKey(m_homeRoom->itemData(i).toString(), roomId)) {
            m_homeRoom->setCurrentIndex(i);
            return;
        }
    }
    // The index goes first: moving it to -1 clears the edit text, which would wipe out a text set
    // before.
    m_homeRoom->setCurrentIndex(-1);
    m_homeRoom->setEditText(roomId);
}

QString ClassWindow::homeRoomValue() const
{
    const QString text = m_homeRoom->currentText();
    if (text.isEmpty() || text == data::marker::none)
        return text;
    // Typing into the box can leave the index on the earlier item, so the index counts only while
    // its item still reads like the text. It also tells apart two rooms of the same name, where
    // the search below would give the first.
    const int current = m_homeRoom->currentIndex();
    if (current >= 0 && m_homeRoom->itemText(current) == text)
        return m_homeRoom->itemData(current).toString();
    if (const int named = m_homeRoom->findText(text, Qt::MatchExactly); named >= 0)
        return m_homeRoom->itemData(named).toString();
    // This may be an id typed by hand; homeRoomIsListed() compares it with the ids and accepts it
    // if a room has it.
    return text;
}

// Runs when the home room box is left. An empty box passes here and is caught by checkBeforeMode()
// at the save; a text that names no listed room is removed from the box after the notice.
bool ClassWindow::homeRoomIsListed()
{
    const QString value = homeRoomValue();
    if (value.isEmpty() || value == data::marker::none)
        return true;
    for (const data::Room& room : m_homeRooms)
        if (data::sameKey(room.id, value))
            return true;
    notify({QStringLiteral("กรุณาเลือกข้อมูลจากรายการ หรือ คลิกเลือก ไม่มี"), ui::programTitle, ui::Icon::Warning});
    showHomeRoom(QString());
    return false;
}

// Goes further than the handler for a picked item: a first plan of "ไม่มี" also rules out a second
// one.
void ClassWindow::dropRepeatedPlan()
{
    if (m_plan2->currentText() == m_plan1->currentText() || m_plan1->currentText() == data::marker::none)
        m_plan2->setEditText(QString());
}

// The key is taken from m_key and not from the lists, which may show a longer stored key cut
// short.
data::SchoolClass ClassWindow::typedRecord() const
{
    return {m_key, joinStudyPlans({m_plan1->currentText(), m_plan2->currentText()}), homeRoomValue(),
            joinNames({m_adviser1->currentText(), m_adviser2->currentText()})};
}

// save() has already set filledFrom() to the written key. It moves to the row while a mode is
// still on, which without showsInEveryMode does not refill the boxes, so what the lists show has
// to be noted here.
void ClassWindow::saved()
{
    // The lists now show the key just written, as they would had the class been shown afresh.
    m_keyListsShown = keyListsShown();
}

bool ClassWindow::checkBeforeMode()
{
    const data::SchoolClass typed = typedRecord();
    // The fields are references into typed, which has to outlive this array. The order decides
    // which message comes first when several boxes are empty, since the loop stops at the first.
    const struct {
        const QString& field;
        const char* message;
    } required[] = {
        {typed.key, "กรุณาป้อนชั้นเรียน"},
        {typed.studyPlans, "กรุณาป้อนแผนกวิชา"},
        {typed.homeRoom, "กรุณาป้อนห้องเรียน"},
        {typed.advisers, "กรุณาป้อนอาจารย์ที่ปรึกษา"},
    };
    for (const auto& [field, message] : required) {
        if (field.isEmpty()) {
            notify({QString::fromUtf8(message), ui::programTitle, ui::Icon::Information});
            return false;
        }
    }
    // With no mode on, save() answers with its own notice, so the lookup would be wasted.
    if (!isAdding() && !isEditing())
        return true;
    std::optional<QString> holder;
    if (!ui::runCommand(this, [&] { holder = data::findKey(db(), data::MasterTable::Classes, typed.key); }))
        return false;
    // An edit may keep its own key, never take another class's.
    if (holder && (isAdding() || !data::sameKey(*holder, filledFrom()))) {
        notify({QStringLiteral("ชั้นเรียนนี้มีข้อมูลแล้ว")});
        return false;
    }
    return true;
}

bool ClassWindow::checkBoxes()
{
    const data::SchoolClass typed = typedRecord();
    // Several classes may be without a home room, so the marker is not looked up among them.
    if (typed.homeRoom == data::marker::none || (!isAdding() && typed.key == filledFrom()))
        return true;
    // The class being edited is named by its stored key, because the typed one may be new. An add
    // has no such class and passes an empty string.
    const QString editedKey = isAdding() ? QString() : filledFrom();
    if (const std::optional<QString> other = classWithHomeRoom(records(), typed.homeRoom, editedKey)) {
        notify({QStringLiteral("ห้องเรียนซ้ำ กับ") + *other});
        return false;
    }
    return true;
}

} // namespace masterdata
