/*
 * Maintains the activities: a form with name, classes, day and periods above a list of the stored
 * records. readActivities() loads the records into m_activities and into the list in the same
 * order, so m_current indexes both, and showCurrent() copies that record into the form. add() and
 * edit() only set a mode and switch buttons; save() then packs the form and the mode into an
 * ActivityForm and leaves checking and storing to saveActivity(). m_shownName remembers which
 * stored record the form came from, and is what an edit rewrites and what a reload looks for.
 */
#include "assignments/activitywindow.h"

#include "assignments/activityrules.h"
#include "data/activities.h"
#include "data/assignments.h"
#include "data/database.h"
#include "reports/assignmentreports.h"
#include "ui/columns.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace assignments {

namespace {

// A prompt, not a day. save() passes the text of the day box on as it stands, so this string
// reaches saveActivity() when the user has chosen nothing.
const QString noDayChosen = QStringLiteral("เลือกวัน");
// Sets the rows of the period list, 1 to 9. A stored period outside that range has no row to tick.
constexpr int periodsOffered = 9;

QString periodItem(int period)
{
    return QStringLiteral("คาบที่") + QString::number(period);
}

QString advice()
{
    // Tells the user that the lunch break must be entered as an activity containing the quoted
    // words, with a number added when classes break at different times.
    return QStringLiteral("คำแนะนำ\n") + QString(9, QLatin1Char(' ')) +
           QStringLiteral("ท่านต้องกำหนดเวลาพักรับประทานอาหารกลางวัน  ด้วย โดยต้องกำหนดให้มี คำว่า ") +
           QStringLiteral("\"พักเที่ยง\"") +
           QStringLiteral("  อยู่ด้วย  ในกรณีที่มีการพักเที่ยงไม่ตรงกัน ท่านต้องกำหนดเป็น  พักเที่ยง1  พักเที่ยง2  "
                          "พักเที่ยง3 ......") +
           QLatin1Char('\n');
}

/// The class text as shown: a long list wraps after a comma, never inside a class key.
QString wrappable(const QString& classes)
{
    // The zero-width space gives the text box a place to break the line: "a,b" keeps its look but
    // may wrap after the comma. It is for display only; saving takes the classes from m_chosen,
    // never from this text, so the invisible character doesn't reach the records.
    return QString(classes).replace(QLatin1Char(','), QStringLiteral(",\u200b"));
}

QListWidget* listWidget(const QString& objectName)
{
    auto* list = new QListWidget;
    list->setObjectName(objectName);
    return list;
}

} // namespace

ActivityWindow::ActivityWindow(ui::Session& session)
    : ui::Window(session, name, QStringLiteral("กิจกรรม"), {.closeBoxRemoved = true})
{
    m_name = ui::lineEdit(QStringLiteral("Text1"));
    m_allClasses = listWidget(QStringLiteral("List2"));
    m_chosen = listWidget(QStringLiteral("List3"));
    m_chooseAll = ui::button(QStringLiteral("Command10"), QStringLiteral(">>"));
    m_choose = ui::button(QStringLiteral("Command12"), QStringLiteral(">"));
    m_drop = ui::button(QStringLiteral("Command13"), QStringLiteral("<"));
    m_dropAll = ui::button(QStringLiteral("Command11"), QStringLiteral("<<"));
    m_chooseAll->setToolTip(QStringLiteral("เลือกทั้งหมด"));
    m_choose->setToolTip(QStringLiteral("เลือกรายการ"));
    m_drop->setToolTip(QStringLiteral("ลบรายการนี้"));
    m_dropAll->setToolTip(QStringLiteral("ลบทั้งหมด"));
    m_day = ui::comboBox(QStringLiteral("Combo2"), true);
    m_periods = listWidget(QStringLiteral("List1"));
    m_classText = new QPlainTextEdit;
    m_classText->setObjectName(QStringLiteral("Text3"));
    m_classText->setReadOnly(true);
    m_classText->setFocusPolicy(Qt::NoFocus);
    m_list =
        new LookupList(QStringLiteral("dbgrid1"), {QStringLiteral("กิจกรรม"), QStringLiteral("ชั้น"), QStringLiteral("วัน"),
                                                   QStringLiteral("คาบ"), QStringLiteral("จำนวนคาบ")});
    m_add = ui::button(QStringLiteral("Command2"), QStringLiteral("เพิ่ม"));
    m_edit = ui::button(QStringLiteral("Command7"), QStringLiteral("แก้ไข"));
    m_delete = ui::button(QStringLiteral("Command3"), QStringLiteral("ลบ"));
    m_cancel = ui::button(QStringLiteral("Command1"), QStringLiteral("ยกเลิก"));
    m_save = ui::button(QStringLiteral("Command5"), QStringLiteral("บันทึก"));
    m_find = ui::button(QStringLiteral("Command4"), QStringLiteral("ค้นหา"));
    m_printCommand = ui::button(QStringLiteral("Command8"), QStringLiteral("พิมพ์"));
    m_close = ui::button(QStringLiteral("Command6"), QStringLiteral("ปิด"));
    // Has to follow the creation of the widgets above, because the layout code measures and places
    // them through the members.
    buildLayout();

    for (QPushButton* command : {m_add, m_edit, m_delete, m_cancel, m_save, m_find, m_printCommand, m_close})
        command->setAutoDefault(true);
    connect(m_add, &QPushButton::clicked, this, &ActivityWindow::add);
    connect(m_edit, &QPushButton::clicked, this, &ActivityWindow::edit);
    connect(m_delete, &QPushButton::clicked, this, &ActivityWindow::remove);
    connect(m_cancel, &QPushButton::clicked, this, &ActivityWindow::cancel);
    connect(m_save, &QPushButton::clicked, this, &ActivityWindow::save);
    connect(m_find, &QPushButton::clicked, this, &ActivityWindow::find);
    connect(m_printCommand, &QPushButton::clicked, this, &ActivityWindow::print);
    connect(m_close, &QPushButton::clicked, this, &ActivityWindow::closeToMainMenu);
    connect(m_chooseAll, &QPushButton::clicked, this, &ActivityWindow::chooseAllClasses);
    connect(m_choose, &QPushButton::clicked, this, &ActivityWindow::chooseClass);
    connect(m_drop, &QPushButton::clicked, this, &ActivityWindow::dropClass);
    connect(m_dropAll, &QPushButton::clicked, this, &ActivityWindow::dropAllClasses);
    connect(m_allClasses, &QListWidget::itemDoubleClicked, this, &ActivityWindow::chooseClass);
    // Enter on the class list does the same as a double click or the ">" button.
    handleBox(m_allClasses, {.enter = [this] { chooseClass(); }});
    connect(m_chosen, &QListWidget::itemDoubleClicked, this, &ActivityWindow::dropClass);
    connect(m_list, &QTableView::clicked, this, &ActivityWindow::listClicked);
    connect(m_name, &QLineEdit::returnPressed, this, [this] { m_day->setFocus(); });
}

void ActivityWindow::buildLayout()
{
    m_name->setMinimumWidth(320);
    m_classText->setFixedHeight(ui::thaiLineHeight(m_classText->font()) * 2 + 12);
    for (QListWidget* list : {m_allClasses, m_chosen}) {
        list->setMinimumWidth(150);
        list->setMinimumHeight(220);
    }
    // Sized on the item text with 64 pixels to spare, since each row also carries a check box.
    m_periods->setFixedWidth(m_periods->fontMetrics().horizontalAdvance(periodItem(9)) + 64);
    m_day->setMinimumWidth(m_day->fontMetrics().horizontalAdvance(QStringLiteral("วันพฤหัสบดี")) + 48);

    auto* moving = new QVBoxLayout;
    moving->addStretch();
    for (QPushButton* command : {m_chooseAll, m_choose, m_drop, m_dropAll}) {
        // All four buttons are measured on the same ">>>", so the single and double arrows come
        // out equally wide.
        command->setFixedWidth(command->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 28);
        moving->addWidget(command);
    }
    moving->addStretch();

    auto* classes = new QGridLayout;
    // The heading over both class lists, a word over each.
    classes->addWidget(ui::label(QStringLiteral("ห้องเรียนทั้งหมด")), 0, 0);
    classes->addWidget(ui::label(QStringLiteral("ห้องเรียนที่ทำกิจกรรม")), 0, 2);
    classes->addWidget(m_allClasses, 1, 0);
    classes->addLayout(moving, 1, 1);
    classes->addWidget(m_chosen, 1, 2);

    auto* dayAndPeriods = new QGridLayout;
    dayAndPeriods->addWidget(ui::label(QStringLiteral("วัน")), 0, 0);
    dayAndPeriods->addWidget(m_day, 0, 1);
    dayAndPeriods->addWidget(ui::label(QStringLiteral("คาบที่")), 1, 0, Qt::AlignTop);
    dayAndPeriods->addWidget(m_periods, 1, 1);
    dayAndPeriods->setRowStretch(1, 1);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(ui::label(QStringLiteral("กิจกรรม")));
    nameRow->addWidget(m_name, 1);

    auto* choices = new QHBoxLayout;
    choices->addLayout(classes, 3);
    choices->addSpacing(16);
    choices->addLayout(dayAndPeriods, 1);

    auto* adviceBox = new QPlainTextEdit(advice());
    adviceBox->setObjectName(QStringLiteral("Text2"));
    adviceBox->setReadOnly(true);
    adviceBox->setStyleSheet(QStringLiteral("QPlainTextEdit { color: #ffff00; background: #000000; }"));
    adviceBox->setFixedHeight(ui::thaiLineHeight(adviceBox->font()) * 3 + 16);
    adviceBox->setFocusPolicy(Qt::NoFocus);

    // The classes take what the names, days and periods leave.
    ui::shareColumnsByNeed(m_list, 1);
    m_list->setMinimumHeight(200);

    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addLayout(choices, 3);
    left->addWidget(m_classText);
    left->addWidget(m_list, 2);
    left->addWidget(adviceBox);

    auto* commands = new QVBoxLayout;
    for (QPushButton* command : {m_add, m_edit, m_delete, m_cancel, m_save, m_find, m_printCommand, m_close}) {
        command->setMinimumWidth(110);
        commands->addWidget(command);
    }
    commands->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(12);
    layout->addLayout(commands);
    setMinimumWidth(1000);

    // Chains the widgets pairwise, each after the one before, starting from the name box. The
    // class text and the advice box are left out because they take no focus. A new input needs a
    // place in this list as well as in the layout.
    QWidget* previous = m_name;
    for (QWidget* next : std::initializer_list<QWidget*>{m_allClasses, m_chooseAll, m_choose, m_drop, m_dropAll,
                                                         m_chosen, m_day, m_periods, m_list, m_add, m_edit, m_delete,
                                                         m_cancel, m_save, m_find, m_printCommand, m_close}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// Only stores the name; activate() acts on it, so the arguments must arrive before activation. The
// test is for the key, not the value: an empty name still opens the window in add mode, while a
// missing key leaves m_fromAssignment as it was.
void ActivityWindow::receive(const QVariantMap& arguments)
{
    if (arguments.contains(QStringLiteral("addFromAssignment")))
        m_fromAssignment = arguments.value(QStringLiteral("addFromAssignment")).toString();
}

// Sets the starting state of all eight command buttons. Searching, printing and closing are open
// to everyone, the rest to administrators only.
void ActivityWindow::load()
{
    m_adding = false;
    const bool admin = session().isAdmin;
    for (QPushButton* command : {m_add, m_delete, m_edit, m_save, m_cancel})
        command->setEnabled(admin);
    for (QPushButton* command : {m_find, m_printCommand, m_close})
        command->setEnabled(true);
}

// Switching off works for any button, switching on is subject to the rights. When cancel() passes
// delete, add, save, edit and find for a user without administrator rights, only find comes on.
// Mode changes should go through here, as a direct setEnabled(true) would bypass that rule.
void ActivityWindow::enable(std::initializer_list<QPushButton*> commands, bool on)
{
    const bool admin = session().isAdmin;
    for (QPushButton* command : commands) {
        const bool changesActivities = command != m_find && command != m_printCommand && command != m_close;
        command->setEnabled(on && (admin || !changesActivities));
    }
}

// The period rows must exist before showCurrent() ticks them, and the records must be read before
// it looks up m_current.
void ActivityWindow::activate()
{
    m_editing = false;
    ui::replaceItems(m_day, dayChoices());
    m_allClasses->clear();
    m_chosen->clear();
    ui::runCommand(this, [this] {
        m_allClasses->addItems(data::classKeys(db()));
        readActivities();
    });
    resetPeriods();
    if (m_fromAssignment) {
        // add() empties the form, so the name handed over can only be filled in after it. The
        // reset makes the request count once; the next activation shows the current record again.
        add();
        m_name->setText(*m_fromAssignment);
        m_fromAssignment.reset();
    } else {
        showCurrent();
    }
}

// Refreshes the records, the list rows and m_current together, which keeps row n of the list equal
// to m_activities[n]. The form is not touched; callers fill it when they need to.
void ActivityWindow::readActivities()
{
    m_activities = data::readActivities(db());
    std::vector<QStringList> rows;
    rows.reserve(m_activities.size());
    for (const data::Activity& a : m_activities)
        rows.push_back({a.name, a.classes, a.day, a.periods, QString::number(a.periodCount)});
    m_list->setRows(std::move(rows));
    // The current activity stays current while it is there.
    const auto kept = std::find_if(m_activities.begin(), m_activities.end(),
                                   [this](const data::Activity& a) { return a.name == m_shownName; });
    // If the name last shown is the third record, m_current becomes 2; if it is gone, the first
    // record takes over with 0; with no records it is -1.
    m_current = kept != m_activities.end() ? int(kept - m_activities.begin()) : m_activities.empty() ? -1 : 0;
    m_list->setCurrentRow(m_current);
}

// Row i stands for period i + 1. showCurrent() and tickedPeriods() both rely on that offset, so
// the rows must stay complete and in order.
void ActivityWindow::resetPeriods()
{
    m_periods->clear();
    for (int period = 1; period <= periodsOffered; ++period) {
        auto* item = new QListWidgetItem(periodItem(period), m_periods);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Leaves m_current and m_shownName alone. That is what allows cancel() to bring the record back
// after add() has emptied the form.
void ActivityWindow::clearBoxes()
{
    m_name->clear();
    m_classText->clear();
    m_chosen->clear();
    m_day->setEditText(noDayChosen);
    for (int i = 0; i < m_periods->count(); ++i)
        m_periods->item(i)->setCheckState(Qt::Unchecked);
}

void ActivityWindow::showCurrent()
{
    clearBoxes();
    // With nothing to show, the remembered name is dropped too, so no later edit refers to a
    // record that is no longer on display.
    if (m_current < 0 || m_current >= int(m_activities.size())) {
        m_shownName.clear();
        return;
    }
    const data::Activity& shown = m_activities[size_t(m_current)];
    m_shownName = shown.name;
    m_classText->setPlainText(wrappable(shown.classes));
    m_day->setEditText(shown.day);
    m_name->setText(shown.name);
    // Periods are stored as a comma-separated text. "3, 4" ticks rows 2 and 3; an entry that is no
    // number converts to 0 and is skipped by the range test, as is anything past the last row.
    for (const QString& entry : shown.periods.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int period = entry.trimmed().toInt();
        if (period >= 1 && period <= m_periods->count())
            m_periods->item(period - 1)->setCheckState(Qt::Checked);
    }
    QStringList classes = shown.classes.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // The list is sorted while the class text above shows the stored order; the two agree again
    // once joinClasses() runs after a change.
    setChosenClasses(classes);
}

// Has to be called after each change to m_chosen by the user, since the text box does not follow
// the list by itself.
void ActivityWindow::joinClasses()
{
    m_classText->setPlainText(wrappable(chosenClasses().join(QLatin1Char(','))));
}

QStringList ActivityWindow::chosenClasses() const
{
    QStringList classes;
    for (int i = 0; i < m_chosen->count(); ++i)
        classes << m_chosen->item(i)->text();
    return classes;
}

void ActivityWindow::setChosenClasses(QStringList classes)
{
    // The chosen list keeps its entries in text order.
    std::sort(classes.begin(), classes.end());
    m_chosen->clear();
    m_chosen->addItems(classes);
}

// The result is ascending because the rows are, whatever order the user ticked them in.
std::vector<int> ActivityWindow::tickedPeriods() const
{
    std::vector<int> periods;
    for (int i = 0; i < m_periods->count(); ++i)
        if (m_periods->item(i)->checkState() == Qt::Checked)
            periods.push_back(i + 1);
    return periods;
}

void ActivityWindow::chooseClass()
{
    QListWidgetItem* picked = m_allClasses->currentItem();
    // A list can have a current item that is not selected; only a class that is visibly marked may
    // be moved.
    if (!picked || !picked->isSelected())
        return;
    QStringList classes = chosenClasses();
    // Refusing duplicates here keeps a class from appearing twice in the joined text and in the
    // saved record.
    if (classes.contains(picked->text())) {
        ui::message(this, QStringLiteral("ห้องเรียนซ้ำ"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    classes << picked->text();
    setChosenClasses(classes);
    joinClasses();
}

// Replaces the chosen list instead of adding to it, so classes already chosen are not doubled and
// no warning is needed.
void ActivityWindow::chooseAllClasses()
{
    QStringList classes;
    for (int i = 0; i < m_allClasses->count(); ++i)
        classes << m_allClasses->item(i)->text();
    setChosenClasses(classes);
    joinClasses();
}

void ActivityWindow::dropClass()
{
    QListWidgetItem* picked = m_chosen->currentItem();
    // Deleting a QListWidgetItem also takes it out of its list, so the join below no longer sees
    // it.
    if (picked && picked->isSelected())
        delete picked;
    joinClasses();
}

void ActivityWindow::dropAllClasses()
{
    m_chosen->clear();
    joinClasses();
}

// Save keeps its state, since it completes the mode. The adding and editing flags exclude each
// other, so each mode sets one and clears the other. m_shownName still holds the record shown
// before; cancel() goes back to that record.
void ActivityWindow::add()
{
    m_adding = true;
    m_editing = false;
    enable({m_delete, m_edit, m_find}, false);
    clearBoxes();
}

// Does not touch the form: the user edits what is shown, and m_shownName is the record that will
// be rewritten even if the name box is changed.
void ActivityWindow::edit()
{
    m_editing = true;
    m_adding = false;
    enable({m_find, m_delete, m_add}, false);
}

// Refilling the form from m_activities throws away whatever was typed or ticked, without reading
// the database again.
void ActivityWindow::cancel()
{
    enable({m_delete, m_add, m_save, m_edit, m_find}, true);
    m_adding = false;
    m_editing = false;
    showCurrent();
}

void ActivityWindow::save()
{
    ActivityForm form;
    form.adding = m_adding;
    form.editing = m_editing;
    // The stored name travels beside the typed one, so that a rename can be told from a new
    // record: storedName may be "A" while name is already "B".
    form.storedName = m_shownName;
    form.name = m_name->text();
    form.classes = chosenClasses();
    form.day = m_day->currentText();
    form.periods = tickedPeriods();

    ActivitySaveResult result;
    // When the command fails the method stops here, with form and mode untouched, so the input is
    // not lost.
    if (!ui::runCommand(this, [&] { result = saveActivity(db(), form); }))
        return;
    // A refusal also keeps the mode and the form, letting the user correct the entry and save
    // again. Where the name is missing or contains a bar, focus moves to the name box.
    if (result.refusal) {
        const auto refuse = [this](const QString& text, ui::Icon icon) {
            ui::message(this, text, ui::programTitle, icon);
        };
        switch (*result.refusal) {
        case ActivityRefusal::NoClasses:
            refuse(QStringLiteral("กรุณาเลือกระดับชั้นต้องการ"), ui::Icon::Information);
            break;
        case ActivityRefusal::NoName:
            refuse(QStringLiteral("กรุณาป้อนชื่อกิจกรรม"), ui::Icon::Information);
            m_name->setFocus();
            break;
        case ActivityRefusal::BarInName:
            refuse(QStringLiteral("ห้ามมีเครื่องหมาย  < | >  ครับ"), ui::Icon::Warning);
            m_name->setFocus();
            break;
        case ActivityRefusal::NoDay:
            refuse(QStringLiteral("กรุณาเลือกวันที่ต้องการ"), ui::Icon::Warning);
            break;
        case ActivityRefusal::NoPeriods:
            refuse(QStringLiteral("กรุณาเลือกคาบเรียน"), ui::Icon::Information);
            break;
        case ActivityRefusal::NameTaken:
            refuse(QStringLiteral("กิจกรรมนี้มีแล้ว"), ui::Icon::Warning);
            break;
        case ActivityRefusal::NoMode:
            refuse(QStringLiteral("คุณต้องเลือกจะป้อนใหม่ หรือ แก้ไขก่อน"), ui::Icon::Warning);
            break;
        // The clash is dereferenced in this case only; saveActivity() must supply it whenever it
        // reports this refusal.
        case ActivityRefusal::Clashes:
            refuse(clashMessage(form.day, *result.clash), ui::Icon::Warning);
            break;
        }
        return;
    }
    // The saved activity becomes the current one: the boxes show it and a later edit rewrites it.
    m_shownName = result.saved.name;
    ui::runCommand(this, [this] { readActivities(); });
    m_adding = false;
    m_editing = false;
    // Save is missing from this list because neither add() nor edit() switches it off.
    enable({m_delete, m_find, m_cancel, m_add, m_edit}, true);
    m_classText->setPlainText(wrappable(result.saved.classes));
}

void ActivityWindow::remove()
{
    const bool confirmed = ui::message(this, QStringLiteral("ยืนยันการลบ"), ui::programTitle, ui::Icon::Question,
                                       ui::Buttons::YesNo, ui::Answer::No) == ui::Answer::Yes;
    ui::runCommand(this, [&] {
        if (confirmed && m_current >= 0) {
            data::Transaction transaction(db());
            // Uses the name from the loaded record, not the name box, which may hold text that was
            // typed but never saved. The index test above covers an empty list.
            data::deleteActivity(db(), m_activities[size_t(m_current)].name);
            transaction.commit();
        }
        m_shownName.clear();
        readActivities();
    });
    // Index and list row are settled before showCurrent(), which fills the form from m_current and
    // handles -1 by leaving it empty.
    m_current = m_activities.empty() ? -1 : 0;
    m_list->setCurrentRow(m_current);
    showCurrent();
}

void ActivityWindow::find()
{
    const QString answer = ui::inputBox(this, QStringLiteral("ป้อนกิจกรรมที่ต้องการค้นหา"), QStringLiteral("ค้นหา"));
    if (answer.isEmpty())
        return;
    // Searches the records already loaded, not the database, and stops at the first match in list
    // order. Names are compared with data::sameKey, whereas the reload in readActivities() uses
    // plain equality.
    const auto found = std::find_if(m_activities.begin(), m_activities.end(),
                                    [&answer](const data::Activity& a) { return data::sameKey(a.name, answer); });
    if (found == m_activities.end()) {
        ui::message(this, QStringLiteral("    ไม่พบข้อมูล"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    m_current = int(found - m_activities.begin());
    m_list->setCurrentRow(m_current);
    showCurrent();
}

void ActivityWindow::listClicked(const QModelIndex& index)
{
    // A click that hits no record empties the form but leaves m_current as it was. The upper bound
    // guards the direct indexing of m_activities in showCurrent().
    if (!index.isValid() || index.row() >= int(m_activities.size())) {
        clearBoxes();
        return;
    }
    m_current = index.row();
    showCurrent();
}

void ActivityWindow::print()
{
    reports::showActivityList(this, session());
}

} // namespace assignments
