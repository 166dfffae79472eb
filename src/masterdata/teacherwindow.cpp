/*
 * Builds the teacher editing window on top of TableEditor, adding a row navigator, a button that
 * proposes the next code, and a learning area box filled from its own table. Pressing Enter in the
 * code or name box looks the text up: a match shows the existing teacher, otherwise the focus
 * moves on. The code button follows the editor's state, switched on when add mode is entered and
 * off again by a load or a save. Level and position are free text in their boxes, and typedRecord
 * reduces them to whole numbers when the record is read.
 */
#include "masterdata/teacherwindow.h"

#include "masterdata/rules.h"
#include "reports/masterlists.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace masterdata {

namespace {

// As a level this text is stored as "0", because leadingWholeNumber finds no digit at its start. A
// record read back therefore shows "0" in the box, not these words.
const QString specialTeacher = QStringLiteral("อาจารย์พิเศษ");

EditorRules teacherRules()
{
    EditorRules rules;
    rules.objectName = TeacherWindow::name;
    rules.caption = QStringLiteral("ป้อนข้อมูลอาจารย์");
    rules.table = data::MasterTable::Teachers;
    rules.commands = listWindowCommands(QStringLiteral("Command4"));
    rules.gridCaption = QStringLiteral("ตารางแสดงรายละเอียดอาจารย์");
    rules.gridHeads = {QStringLiteral("รหัสอาจารย์"), QStringLiteral("ชื่อ-สกุล"),  QStringLiteral("อาจารย์"),
                       QStringLiteral("ระดับ"),      QStringLiteral("หมวดวิชา"), QStringLiteral("สอนคาบ/สัปดาห์")};
    rules.stretchColumn = 1;
    rules.takesHandOver = true;
    rules.activationGoesToFirstRow = true;
    rules.editOnEmptyTable = Notice{QStringLiteral("ไม่มีข้อมูลให้แก้ไข")};
    rules.saveWithoutMode = {QStringLiteral("เลือกป้อนใหม่หรือแก้ไข")};
    rules.refusals = {
        {data::Failure::DuplicateKey, refusal(QStringLiteral("ข้อมูลรหัส ซ้ำ"))},
        {data::Failure::EmptyRequired, refusal(QStringLiteral("กรุณาป้อนข้อมูลให้ครบ"))},
        {data::Failure::NoRow, refusal(QStringLiteral("ไม่มีข้อมูลเก่า"))},
    };
    rules.findPrompt = QStringLiteral("รหัสอาจารย์ที่ต้องการค้นหา");
    rules.showList = reports::showTeacherList;
    return rules;
}

// The six texts must keep the order of gridHeads in teacherRules. The load appears in the grid but
// has no box.
RecordTable<data::Teacher> teacherTable()
{
    return {data::readTeachers, &data::Teacher::id, [](const data::Teacher& t) {
                return QStringList{t.id, t.name, t.position, t.level, t.learningArea, QString::number(t.load)};
            }};
}

/// Only a digit may end the text that is typed into the box.
void keepDigitsTyped(QComboBox* box)
{
    QLineEdit* edit = box->lineEdit();
    // textEdited follows the user's typing but not setText, so shortening the text does not call
    // this again, and the special teacher's words can be set from code or picked from the list
    // although they end in no digit.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!text.isEmpty() && !isBoxDigit(text.back())) {
            edit->setText(text.chopped(1));
            edit->end(false);
        }
    });
}

} // namespace

TeacherWindow::TeacherWindow(ui::Session& session) : TableEditor(session, teacherRules(), teacherTable())
{
    m_code = ui::lineEdit(QStringLiteral("Text1"), 10);
    m_auto = ui::button(QStringLiteral("Command3"), QStringLiteral("Auto"));
    m_name = ui::lineEdit(QStringLiteral("Text2"), 50);
    m_learningArea = ui::comboBox(QStringLiteral("Text3"), true);
    m_position = ui::comboBox(QStringLiteral("Text6"), true);
    m_position->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    m_position->setCurrentText(QStringLiteral("1"));
    m_level = ui::comboBox(QStringLiteral("Text4"), true);
    m_level->addItem(specialTeacher);
    for (int level = 3; level <= 11; ++level)
        m_level->addItem(QString::number(level));
    m_level->setCurrentText(specialTeacher);
    keepDigitsTyped(m_level);
    // Completing a typed number to a longer item would change what the user meant.
    m_position->setCompleter(nullptr);
    m_level->setCompleter(nullptr);

    m_code->setMinimumWidth(140);
    m_name->setMinimumWidth(320);
    m_learningArea->setMinimumWidth(260);
    m_position->setMinimumWidth(140);
    m_level->setMinimumWidth(160);

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(10);
    boxes->setVerticalSpacing(8);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code);
    codeRow->addWidget(m_auto);
    codeRow->addStretch();
    boxes->addWidget(ui::label(QStringLiteral("รหัสอาจารย์")), 0, 0);
    boxes->addLayout(codeRow, 0, 1);
    boxes->addWidget(ui::label(QStringLiteral("ชื่ออาจารย์")), 1, 0);
    boxes->addWidget(m_name, 1, 1);
    boxes->addWidget(ui::label(QStringLiteral("หมวดวิชา")), 2, 0);
    boxes->addWidget(m_learningArea, 2, 1);
    boxes->addWidget(ui::label(QStringLiteral("ตำแหน่ง อาจารย์")), 0, 3);
    boxes->addWidget(m_position, 0, 4);
    boxes->addWidget(ui::label(QStringLiteral("ระดับ")), 1, 3);
    boxes->addWidget(m_level, 1, 4);
    boxes->setColumnMinimumWidth(2, 24);
    boxes->setColumnStretch(5, 1);
    arrange(boxes, makeNavigator());
    // The Auto button is placed in the chain by hand, between the code it fills and the name.
    setTabOrder(m_code, m_auto);
    setTabOrder(m_auto, m_name);
    setTabOrder(m_name, m_learningArea);
    setTabOrder(m_learningArea, m_position);
    setTabOrder(m_position, m_level);
    setTabOrder(m_level, grid()->view());
    setPreferredSize({1060, 660});

    onEnter(m_code, [this] { lookUpCode(); });
    onEnter(m_name, [this] { lookUpName(); });
    enterMovesFocus({m_learningArea, m_position, m_level});
    // Enter only moves the focus on from this box; the check against the list runs when the box is
    // left.
    ui::onLeave(m_learningArea, [this] { return learningAreaIsListed(); });
    connect(m_auto, &QPushButton::clicked, this, &TeacherWindow::proposeCode);
}

QWidget* TeacherWindow::makeNavigator()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("Data1"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 4, 0, 0);
    // Each step works out its target row when clicked, because rows come and go while the window
    // is open. The middle two stop at the ends: with 5 rows and row 4 current, ">" gives min(4, 5)
    // = 4 and stays there.
    const struct {
        const char* objectName;
        const char* caption;
        std::function<int()> row;
    } steps[] = {
        {"navFirst", "<<", [] { return 0; }},
        {"navPrevious", "<", [this] { return std::max(0, currentRow() - 1); }},
        {"navNext", ">", [this] { return std::min(rowCount() - 1, currentRow() + 1); }},
        {"navLast", ">>", [this] { return rowCount() - 1; }},
    };
    for (const auto& step : steps) {
        QPushButton* button = ui::button(QString::fromUtf8(step.objectName), QString::fromUtf8(step.caption));
        button->setMaximumWidth(56);
        // The function is copied into the connection. The steps array ends with makeNavigator, so
        // a reference to it would dangle at the first click.
        connect(button, &QPushButton::clicked, this, [this, row = step.row] { moveTo(row()); });
        layout->addWidget(button);
    }
    layout->addStretch();
    return bar;
}

void TeacherWindow::load()
{
    TableEditor::load();
    m_auto->setEnabled(false);
    // Clearing the list, and then adding its first item, changes the text of the box. The typed
    // text is put aside before that and put back afterwards, even when it is no longer among the
    // areas or reading them failed.
    const QString typed = m_learningArea->currentText();
    m_learningArea->clear();
    ui::runCommand(this, [this] {
        for (const data::LearningArea& area : data::readLearningAreas(db()))
            m_learningArea->addItem(area.name);
    });
    m_learningArea->setCurrentText(typed);
}

void TeacherWindow::clearBoxes()
{
    for (QLineEdit* box : {m_code, m_name})
        box->clear();
    // Level and position end up empty rather than at the values the constructor gave them, and
    // typedRecord reads an empty box as 0.
    for (QComboBox* box : {m_learningArea, m_level, m_position})
        box->setCurrentText(QString());
}

void TeacherWindow::fillBoxes(const data::Teacher& teacher)
{
    m_code->setText(teacher.id);
    m_name->setText(teacher.name);
    m_learningArea->setCurrentText(teacher.learningArea);
    m_level->setCurrentText(teacher.level);
    m_position->setCurrentText(teacher.position);
}

data::Teacher TeacherWindow::typedRecord() const
{
    data::Teacher teacher;
    teacher.id = m_code->text();
    teacher.name = m_name->text();
    teacher.learningArea = m_learningArea->currentText();
    // "7" stays "7", while "อาจารย์พิเศษ" and an empty box both give "0". Anything after the
    // leading digits is dropped. The load is not set here, since no box holds it.
    teacher.level = QString::number(leadingWholeNumber(m_level->currentText()));
    teacher.position = QString::number(leadingWholeNumber(m_position->currentText()));
    return teacher;
}

void TeacherWindow::enteredAddMode()
{
    // A proposal overwrites the code box, so outside add mode the button would change the code of
    // the record on show.
    m_auto->setEnabled(mayChange());
}

void TeacherWindow::saved()
{
    m_auto->setEnabled(false);
}

void TeacherWindow::proposeCode()
{
    if (rowCount() == 0) {
        m_code->setText(nextTeacherCode(std::nullopt));
        return;
    }
    // The code is written after the move, so whatever the move puts into the boxes cannot replace
    // the proposal. It continues from the last row in table order: a last code "015" gives "016",
    // whatever larger number stands further up.
    moveTo(rowCount() - 1);
    m_code->setText(nextTeacherCode(keyAt(rowCount() - 1)));
}

void TeacherWindow::lookUpCode()
{
    std::optional<QString> found;
    if (!ui::runCommand(this, [&] { found = data::findKey(db(), data::MasterTable::Teachers, m_code->text()); }))
        return;
    if (found)
        showExisting(*found);
    else
        m_name->setFocus(Qt::TabFocusReason);
}

void TeacherWindow::lookUpName()
{
    std::optional<QString> found;
    // The search is by name but yields the teacher's code, which is what showExisting takes in
    // both lookups.
    if (!ui::runCommand(this, [&] { found = data::findKeyByName(db(), data::MasterTable::Teachers, m_name->text()); }))
        return;
    if (found)
        showExisting(*found);
    else
        m_learningArea->setFocus(Qt::TabFocusReason);
}

bool TeacherWindow::learningAreaIsListed()
{
    // The empty text is refused separately, because an area with an empty name in the list would
    // match it exactly.
    if (m_learningArea->findText(m_learningArea->currentText(), Qt::MatchExactly) >= 0 &&
        !m_learningArea->currentText().isEmpty())
        return true;
    notify({QStringLiteral("เลือกหมวดวิชาจากช่องรายการ")});
    return false;
}

} // namespace masterdata
