/*
 * Drives the window that assigns teachers to subjects, classes and rooms: the boxes hold one
 * assignment, the rule functions check and write it, and the grids are then read again from the
 * database. A text change refilters the shared teacher list or the subject list whether a user or
 * setText caused it, so takeTeacher and takeSubject read the chosen row before they write to the
 * boxes. m_current is a position in m_assignments, while m_shownRowId names the row the boxes were
 * filled from; save and remove go by the row id, so a re-read list cannot redirect them. While
 * m_adding or m_editing is set, activate refreshes the lists but leaves the boxes as the user has
 * them.
 */
#include "assignments/assignmentwindow.h"

#include "data/markers.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace assignments {

namespace {

const QString scheduleTitle = QStringLiteral("ตารางสอน");
const QString noticeTitle = QStringLiteral("แจ้งให้ทราบ");
// Key under which openEditor hands the code in the box to the editor window.
const QString addFromAssignment = QStringLiteral("addFromAssignment");

// Columns of the teacher and subject lists.
enum TeacherColumn { TeacherId, TeacherName, TeacherArea, TeacherLevel, TeacherLoad };
// Both enums number the cells in the order in which filterTeachers and filterSubjects push them,
// which is also the order of the headers given in the constructor. A column that moves in one
// place has to move in all three.
enum SubjectColumn { SubjectId, SubjectName, SubjectCredits, SubjectPeriods };

QLabel* caption(const QString& text)
{
    QLabel* label = ui::label(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

// The layout makes the caption and the list children of the page, and the page has no parent until
// it is put in the stack.
QWidget* listPage(const QString& title, LookupList* list)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption(title));
    layout->addWidget(list, 1);
    return page;
}

// A null value gives an empty cell, while a stored 0 still reads "0".
QString periodsText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

// Creates the widgets first, because buildLayout and wireLookups use the pointers as they find
// them; the command connections come last.
AssignmentWindow::AssignmentWindow(ui::Session& session)
    : ui::Window(session, name, QStringLiteral("แบบจัดสรรครูเข้าสอน"), {.maximised = true, .closeBoxRemoved = true})
{
    m_teacherId = ui::lineEdit(QStringLiteral("Text1"), 10);
    m_teacherName = ui::lineEdit(QStringLiteral("Text2"));
    m_learningArea = ui::lineEdit(QStringLiteral("Text3"));
    m_subject = ui::lineEdit(QStringLiteral("Text4"), 50);
    m_classBox = ui::comboBox(QStringLiteral("Combo1"), true);
    m_roomBox = ui::comboBox(QStringLiteral("Combo2"), true);
    m_teacherEditor = ui::button(QStringLiteral("Command8"), QStringLiteral("..."));
    m_subjectEditor = ui::button(QStringLiteral("Command9"), QStringLiteral("..."));
    m_classEditor = ui::button(QStringLiteral("Command10"), QStringLiteral("..."));
    m_roomEditor = ui::button(QStringLiteral("Command11"), QStringLiteral("..."));
    m_overview = new LookupList(QStringLiteral("MSFlexGrid1"),
                                {QStringLiteral("###"), QStringLiteral("อาจารย์"), QStringLiteral("ชั้นเรียน"),
                                 QStringLiteral("รหัสวิชา"), QStringLiteral("ห้องปฏิบัติการ"), QStringLiteral("คาบ")});
    m_teacherLoad = ui::label({});
    m_teacherLoad->setObjectName(QStringLiteral("Label14"));

    m_teacherList = new LookupList(QStringLiteral("DBGrid1"),
                                   {QStringLiteral("รหัสอาจารย์"), QStringLiteral("ชื่อ-สกุล"), QStringLiteral("หมวดวิชา"),
                                    QStringLiteral("ระดับ"), QStringLiteral("จำนวนคาบสอน")});
    m_subjectList = new LookupList(QStringLiteral("DBGrid2"), {QStringLiteral("รหัสวิชา"), QStringLiteral("รายวิชา"),
                                                               QStringLiteral("หน่วยกิต"), QStringLiteral("คาบ/สัปดาห์")});
    m_add = ui::button(QStringLiteral("Command1"), QStringLiteral("เพิ่มข้อมูล"));
    m_delete = ui::button(QStringLiteral("Command2"), QStringLiteral("ลบ"));
    m_cancel = ui::button(QStringLiteral("Command5"), QStringLiteral("ยกเลิก"));
    m_save = ui::button(QStringLiteral("Command3"), QStringLiteral("บันทึก"));
    m_close = ui::button(QStringLiteral("Command6"), QStringLiteral("ปิด"));
    m_searchTeacher = ui::lineEdit(QStringLiteral("Text8"));
    m_searchSubject = ui::comboBox(QStringLiteral("text9"), true);
    m_show = ui::button(QStringLiteral("Command4"), QStringLiteral("แสดงข้อมูล"));
    m_results = new LookupList(QStringLiteral("DBGrid3"),
                               {QStringLiteral("รหัสอาจารย์"), QStringLiteral("ชื่อ-สกุล"), QStringLiteral("รหัสวิชา"),
                                QStringLiteral("ห้องเรียน"), QStringLiteral("จำนวนคาบ"), QStringLiteral("จองห้อง")});
    m_roomLoad = ui::label({});
    m_roomLoad->setObjectName(QStringLiteral("Label15"));
    m_clearAll = ui::button(QStringLiteral("Command7"), QStringLiteral("ล้างข้อมูลทั้งหมด"));
    // No layout takes this button, so the window is named as its parent here; otherwise nothing
    // would own it.
    m_overviewCommand = ui::button(QStringLiteral("Command12"), QString(), this);
    m_overviewCommand->hide();

    buildLayout();
    wireLookups();

    // Enter presses a command that has the focus, so an assignment goes in without the mouse.
    for (QPushButton* command : {m_add, m_delete, m_cancel, m_save, m_close, m_show, m_clearAll, m_teacherEditor,
                                 m_subjectEditor, m_classEditor, m_roomEditor})
        command->setAutoDefault(true);

    connect(m_add, &QPushButton::clicked, this, &AssignmentWindow::add);
    connect(m_delete, &QPushButton::clicked, this, &AssignmentWindow::remove);
    connect(m_cancel, &QPushButton::clicked, this, &AssignmentWindow::cancel);
    connect(m_save, &QPushButton::clicked, this, &AssignmentWindow::save);
    connect(m_close, &QPushButton::clicked, this, &AssignmentWindow::closeToMainMenu);
    connect(m_show, &QPushButton::clicked, this, &AssignmentWindow::showFound);
    connect(m_clearAll, &QPushButton::clicked, this, &AssignmentWindow::clearAll);
    connect(m_overviewCommand, &QPushButton::clicked, this, &AssignmentWindow::rebuildOverview);
    connect(m_teacherEditor, &QPushButton::clicked, this,
            [this] { openEditor(QStringLiteral("frm2"), m_teacherId->text()); });
    connect(m_subjectEditor, &QPushButton::clicked, this, [this] {
        // The mode is looked at when the button is pressed. For an activity row the subject box
        // holds the staffed subject, so the editor gets the stored activity name from
        // m_activityName instead.
        if (m_activityMode)
            openEditor(QStringLiteral("funion2"), m_activityName);
        else
            openEditor(QStringLiteral("frm4"), m_subject->text());
    });
    connect(m_classEditor, &QPushButton::clicked, this, [this] { openEditor(QStringLiteral("classroom"), {}); });
    connect(m_roomEditor, &QPushButton::clicked, this, [this] { openEditor(QStringLiteral("frm3"), {}); });
    connect(m_overview, &QTableView::clicked, this, &AssignmentWindow::overviewClicked);
    // Follows the keyboard as well as the mouse. showFound silences this same selection model
    // while it refills the grid, then calls the slot itself.
    connect(m_results->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &AssignmentWindow::resultRowChanged);
    // QComboBox::activated comes from a user's choice and not from setEditText, so filling the box
    // from a stored row raises no warning.
    connect(m_roomBox, &QComboBox::activated, this, &AssignmentWindow::warnIfRoomFull);
    connect(m_teacherList, &QTableView::doubleClicked, this, [this] {
        if (!takeTeacher()) {
            ui::message(this, QStringLiteral("ไม่มีข้อมูล"), noticeTitle, ui::Icon::Error);
            return;
        }
        // The focus moves on to the subject box except in activity mode, where the subject is not
        // chosen in this window.
        if (!m_activityMode)
            m_subject->setFocus();
    });
    connect(m_subjectList, &QTableView::doubleClicked, this, [this] {
        if (m_subjectList->currentRow() < 0) {
            ui::message(this, QStringLiteral("ไม่มีข้อมูล"), noticeTitle, ui::Icon::Error);
            return;
        }
        m_subject->setText(m_subjectList->currentCell(SubjectId));
        m_chosenPeriods = m_subjectList->currentCell(SubjectPeriods).toInt();
        (m_classBox->isEnabled() ? static_cast<QWidget*>(m_classBox) : m_roomBox)->setFocus();
    });
}

// Puts the widgets made by the constructor into two columns: the boxes and overview on the left,
// the lists, commands, search and results on the right. The layouts also give the widgets their
// parent.
void AssignmentWindow::buildLayout()
{
    auto* form = new QGridLayout;
    form->setVerticalSpacing(8);
    const auto row = [form](int line, const QString& text, QWidget* box, QWidget* editor = nullptr) {
        form->addWidget(ui::label(text), line, 0);
        form->addWidget(box, line, 1);
        if (editor)
            form->addWidget(editor, line, 2);
    };
    row(0, QStringLiteral("รหัสอาจารย์"), m_teacherId, m_teacherEditor);
    row(1, QStringLiteral("ชื่อ-สกุล"), m_teacherName);
    row(2, QStringLiteral("หมวดวิชา"), m_learningArea);
    row(3, QStringLiteral("วิชาที่สอน"), m_subject, m_subjectEditor);
    row(4, QStringLiteral("ห้องเรียน"), m_classBox, m_classEditor);
    row(5, QStringLiteral("ห้องปฏิบัติการ"), m_roomBox, m_roomEditor);
    form->setColumnStretch(1, 1);
    for (QPushButton* editor : {m_teacherEditor, m_subjectEditor, m_classEditor, m_roomEditor})
        editor->setFixedWidth(editor->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 24);

    m_overview->setColumnWidthsInCharacters({4, 18, 6, 8, 10, 4});
    m_overview->setStretchColumn(1);
    m_teacherLoad->setStyleSheet(QStringLiteral("color: #0000c0; font-weight: bold;"));
    m_teacherLoad->setMinimumHeight(ui::thaiLineHeight(m_teacherLoad->font()) + 4);

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addSpacing(6);
    left->addWidget(m_overview, 1);
    left->addWidget(m_teacherLoad);

    m_prompt = new QLabel(QStringLiteral("เลือกข้อมูลได้ในตารางที่ปรากฏตรงนี้"));
    m_prompt->setObjectName(QStringLiteral("Label7"));
    static_cast<QLabel*>(m_prompt)->setAlignment(Qt::AlignCenter);
    m_prompt->setStyleSheet(QStringLiteral("color: #808080; border: 1px dashed #a0a0a0;"));
    m_teacherPage = listPage(QStringLiteral("รายชื่ออาจารย์"), m_teacherList);
    m_subjectPage = listPage(QStringLiteral("ตารางรายวิชา"), m_subjectList);
    // The pages share one place and one is visible at a time. The prompt is added first, so it is
    // the page shown until a box raises its list.
    m_lists = new QStackedWidget;
    m_lists->addWidget(m_prompt);
    m_lists->addWidget(m_teacherPage);
    m_lists->addWidget(m_subjectPage);
    m_teacherList->setColumnWidthsInCharacters({8, 20, 14, 5, 8});
    m_teacherList->setStretchColumn(1);
    m_subjectList->setColumnWidthsInCharacters({8, 22, 6, 8});
    m_subjectList->setStretchColumn(1);

    auto* commands = new QHBoxLayout;
    for (QPushButton* command : {m_add, m_delete, m_cancel, m_save, m_close})
        commands->addWidget(command);

    QGroupBox* search = ui::groupBox(QStringLiteral("ค้นหาข้อมูล"));
    auto* searchLayout = new QHBoxLayout(search);
    searchLayout->addWidget(ui::label(QStringLiteral("รหัสอาจารย์")));
    searchLayout->addWidget(m_searchTeacher, 1);
    searchLayout->addWidget(ui::label(QStringLiteral("วิชาที่สอน")));
    searchLayout->addWidget(m_searchSubject, 1);
    searchLayout->addWidget(m_show);

    m_results->setColumnWidthsInCharacters({8, 18, 8, 6, 6, 8});
    m_results->setStretchColumn(1);
    m_roomLoad->setStyleSheet(QStringLiteral("color: #0000c0; font-weight: bold;"));
    m_clearAll->setStyleSheet(QStringLiteral("color: #ff0000; font-size: 14pt; font-weight: bold; padding: 4px 16px;"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_roomLoad, 1);
    bottom->addWidget(m_clearAll);

    auto* right = new QVBoxLayout;
    right->addWidget(m_lists, 5);
    right->addLayout(commands);
    right->addWidget(search);
    right->addWidget(caption(QStringLiteral("ข้อมูลจัดสรรห้องเรียน")));
    right->addWidget(m_results, 4);
    right->addLayout(bottom);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 5);
    layout->addSpacing(12);
    layout->addLayout(right, 6);
    setMinimumSize(1024, 640);

    // Links the widgets in pairs, each to the one before it, so the order of this list is the
    // order of the Tab key. It runs after the layouts are installed, since setTabOrder needs both
    // widgets in the same window.
    QWidget* previous = m_teacherId;
    for (QWidget* next : std::initializer_list<QWidget*>{
             m_teacherEditor, m_teacherName, m_learningArea, m_subject,  m_subjectEditor, m_classBox,
             m_classEditor,   m_roomBox,     m_roomEditor,   m_overview, m_teacherList,   m_subjectList,
             m_add,           m_delete,      m_cancel,       m_save,     m_close,         m_searchTeacher,
             m_searchSubject, m_show,        m_results,      m_clearAll}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// Ties the boxes to the lists beside them: typing filters, the arrow keys move the list's row
// while the focus stays in the box, Enter takes the row, and leaving the box checks or completes
// what was typed. These handlers also run when other methods call setText with a different text.
void AssignmentWindow::wireLookups()
{
    using data::TeacherField;
    connect(m_teacherId, &QLineEdit::textChanged, this, [this](const QString& text) {
        // A changed id is no longer the one taken by Enter, so leaving the box looks it up again.
        // takeTeacherByEnter therefore raises the flag after its own setText calls, not before.
        m_teacherTakenByEnter = false;
        filterTeachers(TeacherField::Id, text);
    });
    connect(m_teacherName, &QLineEdit::textChanged, this,
            [this](const QString& text) { filterTeachers(TeacherField::Name, text); });
    // textEdited reports typing alone, unlike textChanged. A name put in by showCurrent or
    // takeTeacher thus does not count as a choice made in this box.
    connect(m_teacherName, &QLineEdit::textEdited, this, [this] { m_nameChosen = true; });
    connect(m_learningArea, &QLineEdit::textChanged, this,
            [this](const QString& text) { filterTeachers(TeacherField::LearningArea, text); });
    connect(m_subject, &QLineEdit::textChanged, this, [this](const QString& text) {
        filterSubjects(text);
        // The periods follow the row that is current after filtering. When no row matches, the
        // former value stays, and warnIfRoomFull goes on counting with it.
        if (m_subjectList->hasCurrentOnDisplay())
            m_chosenPeriods = m_subjectList->currentCell(SubjectPeriods).toInt();
    });
    connect(m_searchTeacher, &QLineEdit::textChanged, this,
            [this](const QString& text) { filterTeachers(TeacherField::Id, text); });

    // Builds the handler for the up or the down key, so that the id and learning area boxes share
    // it. The name box has its own pair because moving the row there also counts as choosing.
    const auto moveTeachers = [this](bool up) {
        return [this, up] { up ? m_teacherList->moveUp() : m_teacherList->moveDown(); };
    };
    handleBox(m_teacherId, {.arrive =
                                [this] {
                                    // The name and learning area boxes filter the same list, so on
                                    // arrival it may still show their matches; it is filtered by
                                    // the id again before it is raised.
                                    filterTeachers(data::TeacherField::Id, m_teacherId->text());
                                    raiseList(m_teacherPage);
                                    selectWholeText(m_teacherId);
                                },
                            .enter = [this] { takeTeacherByEnter(true); },
                            .up = moveTeachers(true),
                            .down = moveTeachers(false)});
    handleBox(m_teacherName, {.arrive =
                                  [this] {
                                      // Each visit starts with nothing chosen. Typing or an arrow
                                      // key sets the flag, and the leave handler acts on it.
                                      m_nameChosen = false;
                                      raiseList(m_teacherPage);
                                      selectWholeText(m_teacherName);
                                  },
                              .enter = [this] { takeTeacherByEnter(false); },
                              .up =
                                  [this] {
                                      m_teacherList->moveUp();
                                      m_nameChosen = true;
                                  },
                              .down =
                                  [this] {
                                      m_teacherList->moveDown();
                                      m_nameChosen = true;
                                  }});
    handleBox(m_learningArea, {.arrive =
                                   [this] {
                                       raiseList(m_teacherPage);
                                       selectWholeText(m_learningArea);
                                   },
                               .enter = [this] { takeTeacherByEnter(false); },
                               .up = moveTeachers(true),
                               .down = moveTeachers(false)});
    handleBox(m_subject, {.arrive =
                              [this] {
                                  raiseList(m_subjectPage);
                                  selectWholeText(m_subject);
                              },
                          .enter = [this] { takeSubject(); },
                          .up = [this] { m_subjectList->moveUp(); },
                          .down = [this] { m_subjectList->moveDown(); }});
    handleBox(m_searchTeacher, {.arrive =
                                    [this] {
                                        // One search at a time: arriving here empties the subject
                                        // search, as fillSearchSubjects empties this box.
                                        m_searchSubject->setEditText({});
                                        raiseList(m_teacherPage);
                                    },
                                .enter = [this] { searchByTeacher(); }});
    handleBox(m_searchSubject, {.arrive = [this] { fillSearchSubjects(); }});
    handleBox(m_classBox, {.enter = [this] { m_roomBox->setFocus(); }});
    handleBox(m_roomBox, {.enter = [this] { m_save->setFocus(); }});

    // Leaving the box takes the list's current row, which completes a partial id: with "T1" typed
    // and the row "T12" current, the box ends up holding "T12". Without a current row the typed id
    // stays, and the name and learning area are emptied so that they do not describe another
    // teacher.
    ui::onLeave(m_teacherId, [this] {
        // The teacher just taken by Enter stays taken: the list has moved on to the teacher's learning area.
        if (m_teacherTakenByEnter)
            m_teacherTakenByEnter = false;
        else if (!takeTeacher()) {
            ui::message(this, QStringLiteral("ไม่พบข้อมูลอาจารย์"), noticeTitle, ui::Icon::Error);
            m_teacherName->clear();
            m_learningArea->clear();
        }
        return true;
    });
    ui::onLeave(m_teacherName, [this] {
        hideTeacherList();
        // Passing through the box changes nothing: only a typed name, or a row moved to, chooses a teacher.
        if (!m_nameChosen)
            return true;
        m_nameChosen = false;
        if (!m_teacherList->hasCurrentOnDisplay()) {
            ui::message(this, QStringLiteral("ไม่พบข้อมูลอาจารย์"), noticeTitle, ui::Icon::Error);
            m_teacherName->clear();
            m_learningArea->clear();
            return true;
        }
        // A new id refilters the list by id, and takeTeacher then reads the current row of that
        // list. If the box held this id already, no change is signalled and the row found by name
        // is read instead.
        m_teacherId->setText(m_teacherList->currentCell(TeacherId));
        if (!takeTeacher())
            ui::message(this, QStringLiteral("ไม่พบข้อมูลอาจารย์"), noticeTitle, ui::Icon::Error);
        return true;
    });
    ui::onLeave(m_learningArea, [this] {
        hideTeacherList();
        return true;
    });
    ui::onLeave(m_subject, [this] {
        // The result is not used: a subject that is not found brings a message, and the save makes
        // its own check of the whole id.
        checkSubject();
        return true;
    });
}

// Puts the window back to its starting state without reading assignments. With both mode flags
// down, the next activate fills the boxes from the first assignment.
void AssignmentWindow::load()
{
    m_adding = false;
    m_editing = false;
    m_activityMode = false;
    m_teacherTakenByEnter = false;
    m_lists->setCurrentWidget(m_prompt);
    m_teacherLoad->clear();
    m_roomLoad->clear();
    m_results->setRows({});
    // Emptied together with the grid, because resultRowChanged uses a grid row as an index into
    // this vector.
    m_resultLines.clear();
    m_searchTeacher->clear();
    m_searchSubject->clear();
    setCommandsEnabled(true);
}

// Reads again what other windows may have changed. It runs when an editor opened from here closes
// and after clearAll, so it has to cope with an assignment that is half entered.
void AssignmentWindow::activate()
{
    ui::runCommand(this, [this] {
        ui::replaceItems(m_classBox, data::classKeys(db()));
        QStringList rooms = data::roomIds(db());
        // The no-room marker is offered even when no rooms are stored; it is added in front unless
        // the stored list already starts with it.
        if (rooms.isEmpty() || rooms.front() != data::marker::noRoom)
            rooms.prepend(data::marker::noRoom);
        ui::replaceItems(m_roomBox, rooms);
        readAssignments();
        m_current = m_assignments.empty() ? -1 : 0;
        // During an add or an edit the boxes and m_shownRowId stay as they are, although m_current
        // has gone back to the first row. The save then still rewrites the row that the boxes came
        // from.
        if (!m_adding && !m_editing)
            showCurrent();
        rebuildOverview();
        m_teacherId->setFocus();
        // Needed even when the id has not changed. showCurrent fills the learning area last, which
        // leaves the list filtered by area, and a teacher edited under the same id sends no text
        // change.
        filterTeachers(data::TeacherField::Id, m_teacherId->text());
        raiseList(m_teacherPage);
        selectWholeText(m_teacherId);
    });
}

// Fills the boxes from the row at m_current and remembers its row id for save and remove. With no
// assignment the id becomes 0, which stands for no row, and the boxes keep their text.
void AssignmentWindow::showCurrent()
{
    if (m_current < 0) {
        m_shownRowId = 0;
        return;
    }
    const data::Assignment& shown = m_assignments[size_t(m_current)];
    m_shownRowId = shown.rowId;
    m_teacherId->setText(shown.teacher);
    // A teacher id that is not in the teacher table is still shown, with the name and learning
    // area left blank.
    const std::optional<data::Teacher> teacher = data::teacherById(db(), shown.teacher);
    m_teacherName->setText(teacher ? teacher->name : QString());
    m_learningArea->setText(teacher ? teacher->learningArea : QString());
    // Has to come before the activity's name is stored, because setActivityMode clears
    // m_activityName. While adding, the mode stays off whatever kind of row is current.
    setActivityMode(shown.isActivity && !m_adding);
    if (m_activityMode) {
        m_activityName = shown.subject;
        m_subject->setText(data::staffedSubjectOf(db(), shown.teacher, shown.subject));
    } else {
        m_classBox->setEditText(shown.classKey);
        m_subject->setText(shown.subject);
    }
    m_roomBox->setEditText(shown.room);
    m_teacherTakenByEnter = false;
    // A name typed earlier must not choose a teacher for the row now shown.
    m_nameChosen = false;
}

// Activity rows have their classes stored elsewhere than in the class box, so the box is disabled
// for them. The activity name is cleared on each call, and a caller that switches the mode on sets
// it afterwards.
void AssignmentWindow::setActivityMode(bool on)
{
    m_activityMode = on;
    m_activityName.clear();
    m_classBox->setEnabled(!on);
}

// Shows the loads as stored for the teacher and room in the boxes, with nothing added and no row
// left out. A save uses the texts in its result instead, which count the subject being saved and
// leave out the row it rewrites.
void AssignmentWindow::rewriteLoadLabels()
{
    ui::runCommand(this, [this] {
        m_teacherLoad->setText(teacherLoadText(db(), m_teacherId->text(), m_teacherName->text()));
        m_roomLoad->setText(roomLoadText(db(), m_roomBox->currentText()));
    });
}

// Replaces the list and keeps m_current within it. If position 2 was current and two rows remain,
// it falls back to 0; with no rows it becomes -1. A position still in range may now mean another
// row, so callers that need a certain one use makeCurrent.
void AssignmentWindow::readAssignments()
{
    m_assignments = data::readAssignmentsByTeacher(db());
    // The size is cast to int so that a position of -1 compares as less than it; as an unsigned
    // number it would count as past the end.
    if (m_current >= int(m_assignments.size()))
        m_current = m_assignments.empty() ? -1 : 0;
}

// Turns a row id into a position in the list as last read. An id that is not there leaves
// m_current unchanged.
void AssignmentWindow::makeCurrent(qint64 rowId)
{
    for (size_t i = 0; i < m_assignments.size(); ++i)
        if (m_assignments[i].rowId == rowId)
            m_current = int(i);
}

// Finds the row the boxes were filled from by its id and returns a copy. If it has gone from the
// list the result is empty, and an edit is then refused with PressAddFirst.
std::optional<data::Assignment> AssignmentWindow::shownAssignment() const
{
    for (const data::Assignment& assignment : m_assignments)
        if (assignment.rowId == m_shownRowId)
            return assignment;
    return std::nullopt;
}

void AssignmentWindow::rebuildOverview()
{
    ui::runCommand(this, [this] {
        const std::vector<data::AssignmentLine> lines = data::readAssignmentOverview(db());
        std::vector<QStringList> rows;
        rows.reserve(lines.size());
        for (const data::AssignmentLine& line : lines)
            rows.push_back({line.teacher, line.teacherName, line.classKey, line.subject, line.room,
                            QString::number(line.periodsPerWeek)});
        // Spans belong to grid positions, not to the data, so those of the former rows go before
        // new rows come in.
        m_overview->clearSpans();
        m_overview->setRows(std::move(rows));
        m_overview->setCurrentRow(-1);
        // Each teacher's id and name stand once beside the teacher's rows.
        for (int column : {0, 1}) {
            int start = 0;
            // Runs one step past the last row so that the last group is closed too. For the ids A,
            // A, B the group A ends at r = 2 and spans two rows; B ends at r = 3 and, being a
            // single row, gets no span. An empty grid skips the loop.
            for (int r = 1; r <= m_overview->rows(); ++r) {
                if (r < m_overview->rows() &&
                    m_overview->table().cell(r, column) == m_overview->table().cell(start, column))
                    continue;
                if (r - start > 1)
                    m_overview->setSpan(start, column, r - start, 1);
                start = r;
            }
        }
    });
}

// These four are unavailable while a new assignment is being entered. Save and cancel are left out
// because they are the ways to finish it.
void AssignmentWindow::setCommandsEnabled(bool enabled)
{
    for (QPushButton* command : {m_delete, m_show, m_add, m_close})
        command->setEnabled(enabled);
}

// Starts a new assignment but clears the class box alone: teacher, subject and room stay, so the
// same subject can be given to another class by choosing that class.
void AssignmentWindow::add()
{
    m_adding = true;
    m_editing = false;
    // Enables the class box before it is given the focus, which a disabled widget cannot take.
    setActivityMode(false);
    m_classBox->setFocus();
    setCommandsEnabled(false);
    m_classBox->setEditText({});
}

// Goes back to the first assignment in the list, not to the one shown before the add began.
void AssignmentWindow::cancel()
{
    setCommandsEnabled(true);
    m_save->setEnabled(true);
    // Out of add mode first, so that an activity row comes back as an activity.
    m_adding = false;
    ui::runCommand(this, [this] {
        m_current = m_assignments.empty() ? -1 : 0;
        showCurrent();
    });
}

// Hands the contents of the boxes to saveAssignment, which does the checking and writing, then
// turns its result into labels, messages and focus. Add mode ends after a successful save; a
// refusal leaves it on so that the entry can be corrected.
void AssignmentWindow::save()
{
    AssignmentForm form;
    form.adding = m_adding;
    form.hasAssignments = !m_assignments.empty();
    // While an edit is under way the list may have moved on (an editor closing re-reads it); the boxes have not.
    form.current = shownAssignment();
    form.teacher = m_teacherId->text();
    form.teacherName = m_teacherName->text();
    form.subject = m_subject->text();
    form.classKey = m_classBox->currentText();
    form.room = m_roomBox->currentText();

    SaveResult result;
    // When the command fails the result means nothing, so the boxes and the mode are left as they
    // were.
    if (!ui::runCommand(this, [&] { result = saveAssignment(db(), form); }))
        return;
    if (result.labels) {
        m_teacherLoad->setText(result.labels->teacher);
        m_roomLoad->setText(result.labels->room);
    }
    if (result.unchanged)
        return;
    // Of the refusals, only UnknownTeacher comes with this set. The edit then stays under way, so
    // the user can open the teacher editor, add the teacher and return to the boxes unchanged,
    // because activate skips showCurrent.
    if (result.rewroteCurrent)
        m_editing = true;
    if (result.refusal) {
        // By default a refusal is an information message that leaves the focus where it is; the
        // cases below name a box when one has to be filled in.
        const auto refuse = [this](const QString& text, QWidget* focus = nullptr, const QString& title = scheduleTitle,
                                   ui::Icon icon = ui::Icon::Information) {
            ui::message(this, text, title, icon);
            if (focus)
                focus->setFocus();
        };
        switch (*result.refusal) {
        case SaveRefusal::PressAddFirst:
            refuse(QStringLiteral("กรุณากดปุ่มป้อนข้อมูล"));
            break;
        case SaveRefusal::NoClass:
            refuse(QStringLiteral("เลือกห้องเรียน "), m_classBox);
            break;
        case SaveRefusal::NoTeacher:
            refuse(QStringLiteral("ป้อนรหัสอาจารย์"), m_teacherId);
            break;
        case SaveRefusal::NoSubject:
            refuse(QStringLiteral("ป้อนรหัสวิชาเรียน"), m_subject);
            break;
        case SaveRefusal::NoRoom:
            refuse(QStringLiteral("เลือกห้องปฏิบัติการ"), m_roomBox);
            break;
        case SaveRefusal::UnknownSubject:
            refuse(QStringLiteral("รหัสวิชาไม่ถูกต้อง"), nullptr, QStringLiteral("พบข้อผิดพลาด"), ui::Icon::Warning);
            break;
        case SaveRefusal::AlreadyTaught:
            refuse(QStringLiteral("ห้องเรียนนี้มีอาจารย์สอนอยู่แล้วในวิชานี้") + QString(17, QLatin1Char(' ')));
            break;
        case SaveRefusal::UnknownTeacher:
            refuse(QStringLiteral("รหัสอาจารย์น่าจะผิดนะครับ"), nullptr, ui::programTitle, ui::Icon::None);
            break;
        }
        return;
    }

    setCommandsEnabled(true);
    m_add->setFocus();
    m_editing = false;
    ui::runCommand(this, [&] {
        // The list is read before the id is looked up, since a row just added is not in the old
        // list.
        readAssignments();
        makeCurrent(result.rowId);
    });
    ui::message(this, QStringLiteral("เสร็จสิ้นการบันทึก"), QStringLiteral("แบบจัดครูเข้าสอน"), ui::Icon::Information);
    rebuildOverview();
    m_adding = false;
    // The boxes show the row as stored, keys spelt as their tables spell them; the teacher list its new load.
    ui::runCommand(this, [this] {
        showCurrent();
        filterTeachers(data::TeacherField::Id, m_teacherId->text());
    });
}

// Asks first, with No as the default answer, then deletes the row the boxes show.
void AssignmentWindow::remove()
{
    const bool confirmed = ui::message(this, QStringLiteral("ยืนยันการลบ"), ui::programTitle, ui::Icon::Question,
                                       ui::Buttons::YesNo, ui::Answer::No) == ui::Answer::Yes;
    const std::optional<data::Assignment> shown = shownAssignment();
    if (confirmed && shown) {
        bool known = true;
        if (!ui::runCommand(this, [&] { known = deleteAssignment(db(), *shown); }))
            return;
        // The assignment is deleted all the same; the message says that its teacher is not in the
        // teacher table.
        if (!known)
            ui::message(this, QStringLiteral("ไม่พบข้อมูล"), ui::programTitle, ui::Icon::Warning);
    }
    // Also runs when the answer was No, so the window returns to the first assignment in either
    // case.
    ui::runCommand(this, [this] {
        readAssignments();
        rebuildOverview();
        m_current = m_assignments.empty() ? -1 : 0;
        showCurrent();
    });
    showFound();
    // Comes last because showFound may have put another assignment in the boxes, and the labels
    // are built from what the boxes hold.
    rewriteLoadLabels();
}

void AssignmentWindow::clearAll()
{
    if (ui::message(this, QStringLiteral("คุณต้องการลบข้อมูลทั้งหมดหรือไม่"), QStringLiteral("ยืนยันให้แน่ใจ"), ui::Icon::Warning,
                    ui::Buttons::OkCancel) != ui::Answer::Ok)
        return;
    bool cleared = false;
    // A failed command and an empty assignment table both end here, with the window left as it
    // was. Otherwise activate reads everything again.
    if (!ui::runCommand(this, [&] { cleared = clearAllAssignments(db()); }) || !cleared)
        return;
    activate();
}

// Fills the result grid for the teacher searched for or, when that box is empty, for the subject.
// The rows are pushed in the order of m_resultLines, so a grid row is also an index into it.
void AssignmentWindow::showFound()
{
    ui::runCommand(this, [this] {
        const QString teacher = m_searchTeacher->text();
        m_resultLines = teacher.isEmpty() ? data::assignmentLinesOfSubject(db(), m_searchSubject->currentText())
                                          : data::assignmentLinesOfTeacher(db(), teacher);
        std::vector<QStringList> rows;
        rows.reserve(m_resultLines.size());
        for (const data::AssignmentLine& line : m_resultLines)
            rows.push_back({line.teacher, line.teacherName, line.subject, line.classKey,
                            QString::number(line.periodsPerWeek), line.room});
        // Replacing the rows can move the current row, and the slot would then fill the boxes in
        // the middle of the refill. The blocker ends with this lambda, before the single call
        // below.
        const QSignalBlocker quiet(m_results->selectionModel());
        m_results->setRows(std::move(rows));
    });
    // Stands in for the signal held back above. With no current row it returns at once, and the
    // boxes keep what they show.
    resultRowChanged();
}

void AssignmentWindow::resultRowChanged()
{
    const int row = m_results->currentRow();
    if (row < 0 || row >= int(m_resultLines.size()))
        return;
    const data::AssignmentLine& line = m_resultLines[size_t(row)];
    ui::runCommand(this, [&] {
        // A result line carries no row id here, so the assignment is looked up by teacher, subject
        // and class. If none is found, m_current stays and showCurrent fills the boxes from the
        // former row.
        if (const auto found = data::assignmentOf(db(), line.teacher, line.subject, line.classKey))
            makeCurrent(found->rowId);
        // The subject text set by showCurrent may replace this with the periods of the matching
        // subject row; where no row matches or the text does not change, the value from the result
        // line holds.
        m_chosenPeriods = line.periodsPerWeek;
        showCurrent();
    });
}

void AssignmentWindow::overviewClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Ends add mode and enables the commands before the search, so that an activity row among the
    // results is shown as an activity.
    cancel();
    m_searchTeacher->setText(m_overview->table().cell(index.row(), index.column()));
    showFound();
}

// Asks for another window to be opened and gives it a callback that brings this one forward and
// refreshes it. The class and room editors get no code, so their argument map is empty.
void AssignmentWindow::openEditor(const QString& window, const QString& code)
{
    QVariantMap arguments;
    if (window == QLatin1String("frm2") || window == QLatin1String("frm4") || window == QLatin1String("funion2"))
        arguments.insert(addFromAssignment, code);
    Q_EMIT openRequested(ui::OpenRequest{window, arguments, true, [this] {
                                             // This window may have been unloaded while the editor
                                             // was open; it is then neither raised nor filled
                                             // again.
                                             if (!isLoaded())
                                                 return;
                                             QWidget::raise();
                                             activateWindow();
                                             activate();
                                         }});
}

// Refills the one teacher list that the id, name, learning area and search boxes share, so the
// latest call decides what it shows. Any row read from the list earlier may be gone afterwards.
void AssignmentWindow::filterTeachers(data::TeacherField field, const QString& typed)
{
    ui::runCommand(this, [&] {
        m_teachers = data::teachersStartingWith(db(), field, typed);
        std::vector<QStringList> rows;
        rows.reserve(m_teachers.size());
        for (const data::Teacher& t : m_teachers)
            rows.push_back({t.id, t.name, t.learningArea, t.level, QString::number(t.load)});
        m_teacherList->setRows(std::move(rows));
    });
}

// Does for the subject list what filterTeachers does for teachers; the subject box is what filters
// it.
void AssignmentWindow::filterSubjects(const QString& typed)
{
    ui::runCommand(this, [&] {
        m_subjects = data::subjectsStartingWith(db(), typed);
        std::vector<QStringList> rows;
        rows.reserve(m_subjects.size());
        for (const data::Subject& s : m_subjects)
            rows.push_back({s.id, s.name, periodsText(s.credits), QString::number(s.periodsPerWeek)});
        m_subjectList->setRows(std::move(rows));
    });
}

void AssignmentWindow::raiseList(QWidget* page)
{
    m_lists->setCurrentWidget(page);
}

// Leaves any other page alone: when the focus goes to the subject box, that box may already have
// raised its own list, and the prompt must not cover it.
void AssignmentWindow::hideTeacherList()
{
    if (m_lists->currentWidget() == m_teacherPage)
        m_lists->setCurrentWidget(m_prompt);
}

// Copies the list's current teacher into the three boxes. With no current row on display it
// returns false and changes nothing, and the caller chooses the message.
bool AssignmentWindow::takeTeacher()
{
    if (!m_teacherList->hasCurrentOnDisplay())
        return false;
    // All three cells are read before any box is written, because each changed text refilters the
    // list: after the id is set, the current row may already be another teacher.
    const QString id = m_teacherList->currentCell(TeacherId);
    const QString teacherName = m_teacherList->currentCell(TeacherName);
    const QString area = m_teacherList->currentCell(TeacherArea);
    m_teacherId->setText(id);
    m_teacherName->setText(teacherName);
    m_learningArea->setText(area);
    // The id box lowers the flag when its text changes; this covers the case where it already held
    // the same id.
    m_teacherTakenByEnter = false;
    return true;
}

void AssignmentWindow::takeTeacherByEnter(bool fromIdBox)
{
    if (!takeTeacher()) {
        if (fromIdBox) {
            ui::message(this, QStringLiteral("ไม่พบข้อมูลอาจารย์"), noticeTitle, ui::Icon::Error);
            m_teacherName->clear();
            m_learningArea->clear();
        } else {
            ui::message(this, QStringLiteral("ไม่มีข้อมูล"), noticeTitle, ui::Icon::Error);
        }
        return;
    }
    // Set after takeTeacher, which lowers the flag, and before setFocus, which runs the id box's
    // leave handler. That handler would otherwise take the current row of a list now filtered by
    // learning area, possibly another teacher.
    m_teacherTakenByEnter = fromIdBox;
    // Keeps the name box's leave handler from choosing a second time out of the refiltered list.
    m_nameChosen = false;
    // In activity mode the focus is meant for the activity's name, which is not shown: it stays.
    if (!m_activityMode)
        m_subject->setFocus();
}

// Takes the current subject and moves on to the class box, or to the room box when an activity has
// the class box disabled. Without a match the typed text stays and the focus still moves, so
// checkSubject reports it on leaving.
void AssignmentWindow::takeSubject()
{
    if (m_subjectList->hasCurrentOnDisplay()) {
        // Read before setText, which refilters the list and may make another row current. It is
        // stored after setText for the same reason: the text handler writes m_chosenPeriods too.
        const int periods = m_subjectList->currentCell(SubjectPeriods).toInt();
        m_subject->setText(m_subjectList->currentCell(SubjectId));
        m_chosenPeriods = periods;
    }
    (m_classBox->isEnabled() ? static_cast<QWidget*>(m_classBox) : m_roomBox)->setFocus();
}

// Checks that the typed text matches a row and takes over its periods. The box is not completed,
// so a mere beginning of an id passes here; saveAssignment still looks up the text as a whole id.
bool AssignmentWindow::checkSubject()
{
    if (m_activityMode)
        return true;
    // An empty box is refused even if the list has a current row, since nothing was typed to
    // choose it.
    if (!m_subjectList->hasCurrentOnDisplay() || m_subject->text().isEmpty()) {
        ui::message(this, QStringLiteral("ไม่พบข้อมูลรายวิชา"), noticeTitle, ui::Icon::Error);
        return false;
    }
    m_chosenPeriods = m_subjectList->currentCell(SubjectPeriods).toInt();
    return true;
}

void AssignmentWindow::searchByTeacher()
{
    if (!m_teacherList->hasCurrentOnDisplay()) {
        ui::message(this, QStringLiteral("ไม่พบข้อมูลอาจารย์"), noticeTitle, ui::Icon::Error);
        return;
    }
    // Completes a partial id from the list first, so the search runs for the teacher whose row is
    // current.
    m_searchTeacher->setText(m_teacherList->currentCell(TeacherId));
    showFound();
}

void AssignmentWindow::fillSearchSubjects()
{
    // showFound prefers the teacher whenever that box holds text, so a leftover id would keep the
    // chosen subject from being searched.
    m_searchTeacher->clear();
    ui::runCommand(this, [this] {
        const QStringList subjects = data::assignedSubjects(db());
        // With nothing assigned the box keeps the items it had, and the message explains why there
        // is nothing to choose.
        if (subjects.isEmpty()) {
            ui::message(this, QStringLiteral("ไม่มีรายการอาจารย์หรือป้อนอาจารย์ไม่ถูกต้อง"), scheduleTitle,
                        ui::Icon::Information);
            return;
        }
        ui::replaceItems(m_searchSubject, subjects);
    });
}

// A warning and nothing more: the room stays chosen and can be saved. With 38 periods booked, a
// subject of 3 makes 41 and warns, while one of 2 makes exactly 40 and does not. The no-room
// marker does not warn, and neither does a failed check, since full then stays false.
void AssignmentWindow::warnIfRoomFull()
{
    bool full = false;
    ui::runCommand(this, [&] { full = roomIsOverbooked(db(), m_roomBox->currentText(), m_chosenPeriods); });
    if (full)
        ui::message(this, QStringLiteral("ห้องถูกจองเต็มแล้ว"), ui::programTitle, ui::Icon::Warning);
}

} // namespace assignments
