/*
 * Builds the window that checks the weekly periods of one class or one teacher, stores and shows
 * the totals of all, and starts the reports. Two pieces of state steer it: m_view decides what the
 * show and summary-report buttons do, while the radio buttons decide which tick list the tick-all,
 * untick-all and chosen-report buttons work on. load clears the window and drops m_listsFilled,
 * and the next activate refills pickers and tick lists. Checks and summaries read fresh
 * CountSources, compute the result and then change the grid.
 */
#include "assignments/periodcountwindow.h"

#include "data/markers.h"
#include "reports/assignmentreports.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace assignments {

namespace {

// The prompts double as the mark for "nothing chosen": showCheck compares the picker texts with
// them, so whatever resets a picker has to write exactly these strings.
const QString classPrompt = QStringLiteral("เลือกห้องเรียน");
const QString teacherPrompt = QStringLiteral("เลือกอาจารย์");

/// The teacher id of a picker text: what stands before its first two-blank gap; nothing without a gap.
QString teacherIdOf(const QString& item)
{
    // For "12  abc" the gap is at 2 and the result is "12"; indexOf stops at the first gap, so
    // double blanks further on do not matter. The teacher prompt has no gap and gives an empty id.
    const qsizetype gap = item.indexOf(QStringLiteral("  "));
    return gap < 0 ? QString() : item.left(gap).trimmed();
}

QListWidget* tickList(const QString& objectName)
{
    // The list has no parent yet; the stacked widget takes ownership when the constructor adds it
    // as a page.
    auto* list = new QListWidget;
    list->setObjectName(objectName);
    return list;
}

void fillTickList(QListWidget* list, const QStringList& items)
{
    // clear deletes the old items, so ticks do not survive a refill.
    list->clear();
    // Lines as high as the grids', with room for the marks above and below.
    const QSize lineSize(list->fontMetrics().horizontalAdvance(QLatin1Char('0')), ui::thaiLineHeight(list->font()));
    for (const QString& text : items) {
        // Constructing the item with the list as parent appends it and hands over ownership; no
        // addItem is needed.
        auto* item = new QListWidgetItem(text, list);
        item->setSizeHint(lineSize);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The check box appears only once the item has a check state; the checkable flag alone
        // just permits toggling.
        item->setCheckState(Qt::Unchecked);
    }
}

} // namespace

PeriodCountWindow::PeriodCountWindow(ui::Session& session)
    : ui::Window(session, name, QStringLiteral("ตรวจสอบความถูกต้องของการจัดครูเข้าสอน"), {.maximised = true})
{
    m_title = ui::label(QStringLiteral("รายการจัดครูเข้าสอน"));
    m_title->setObjectName(QStringLiteral("Label1"));
    m_title->installEventFilter(this);
    m_close = ui::button(QStringLiteral("Command8"), QString());
    m_close->setIcon(QWidget::style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_close->setIconSize({32, 32});
    m_close->setToolTip(QStringLiteral("ปิด"));
    m_close->setAccessibleName(QStringLiteral("ปิด"));
    m_teacherSummary = ui::button(QStringLiteral("Command2"), QStringLiteral("สรุปคาบสอนทุกคน"));
    m_classSummary = ui::button(QStringLiteral("Command3"), QStringLiteral("สรุปคาบทุกห้อง"));
    m_report = ui::button(QStringLiteral("Command4"), QStringLiteral("รายงาน"));
    m_classPicker = ui::comboBox(QStringLiteral("DBCombo1"), true);
    m_teacherPicker = ui::comboBox(QStringLiteral("Combo1"), true);
    m_show = ui::button(QStringLiteral("Command1"), QStringLiteral("แสดงข้อมูล"));
    m_byClass = new QRadioButton(QStringLiteral("ชั้นเรียน"));
    m_byClass->setObjectName(QStringLiteral("Option1"));
    m_byTeacher = new QRadioButton(QStringLiteral("อาจารย์"));
    m_byTeacher->setObjectName(QStringLiteral("Option2"));
    m_classes = tickList(QStringLiteral("List1"));
    m_teachers = tickList(QStringLiteral("List2"));
    m_tickLists = new QStackedWidget;
    m_tickLists->addWidget(m_classes);
    m_tickLists->addWidget(m_teachers);
    m_tickAll = ui::button(QStringLiteral("Command5"), QStringLiteral("เลือกทั้งหมด"));
    m_untickAll = ui::button(QStringLiteral("Command6"), QStringLiteral("ไม่เลือกทั้งหมด"));
    m_showReport = ui::button(QStringLiteral("Command7"), QStringLiteral("แสดงรายงาน"));
    m_heading = ui::label({});
    m_heading->setObjectName(QStringLiteral("Label3"));
    m_grid = new LookupList(QStringLiteral("MSFlexGrid2"), {});
    // The widgets have to exist by now, as buildLayout places them and chains them in tab order.
    buildLayout();

    // With auto-default on, a QPushButton answers Enter as well as Space while it has the focus.
    for (QPushButton* command :
         {m_close, m_teacherSummary, m_classSummary, m_report, m_show, m_tickAll, m_untickAll, m_showReport})
        command->setAutoDefault(true);
    connect(m_close, &QPushButton::clicked, this, &PeriodCountWindow::closeToMainMenu);
    connect(m_show, &QPushButton::clicked, this, &PeriodCountWindow::showCheck);
    connect(m_teacherSummary, &QPushButton::clicked, this, &PeriodCountWindow::summariseTeachers);
    connect(m_classSummary, &QPushButton::clicked, this, &PeriodCountWindow::summariseClasses);
    connect(m_report, &QPushButton::clicked, this, &PeriodCountWindow::printSummary);
    connect(m_showReport, &QPushButton::clicked, this, &PeriodCountWindow::printChosen);
    connect(m_tickAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(m_untickAll, &QPushButton::clicked, this, [this] { tickAll(false); });
    // clicked is not emitted by setChecked, so code that checks a radio button has to switch the
    // view and the list itself.
    connect(m_byClass, &QRadioButton::clicked, this, &PeriodCountWindow::chooseClasses);
    connect(m_byTeacher, &QRadioButton::clicked, this, &PeriodCountWindow::chooseTeachers);
    // activated fires for a choice by the user, not for changes made in code, so filling the
    // picker in activate does not run this handler and leaves m_view alone.
    connect(m_classPicker, &QComboBox::activated, this, [this] {
        m_byClass->setChecked(true);
        chooseClasses();
    });
    connect(m_teacherPicker, &QComboBox::activated, this, [this] {
        m_byTeacher->setChecked(true);
        chooseTeachers();
    });
    // Arriving in one picker puts the other back to its prompt, so an older choice there is not
    // taken for the current one. The radio buttons and the visible tick list are left as they are
    // here.
    handleBox(m_classPicker, {.arrive = [this] {
                  m_teacherPicker->setEditText(teacherPrompt);
                  m_view = View::ClassCheck;
              }});
    handleBox(m_teacherPicker, {.arrive = [this] {
                  m_classPicker->setEditText(classPrompt);
                  m_view = View::TeacherCheck;
              }});
}

bool PeriodCountWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the title tells how the teacher-assignment report asks for its rows; nothing else happens.
    if (watched == m_title && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ui::message(this, QString::number(reports::teacherAssignmentCommandKind));
        // Returning true ends the event here, before the label handles it.
        return true;
    }
    return ui::Window::eventFilter(watched, event);
}

void PeriodCountWindow::buildLayout()
{
    QFont titleFont = m_title->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    // Worked out from the enlarged font, so it has to follow the changes of size and weight above.
    m_title->setMinimumHeight(ui::thaiLineHeight(titleFont) + 8);
    auto* top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_close);

    QGroupBox* summaries = ui::groupBox(QStringLiteral("สรุปรายการ"));
    auto* summaryLayout = new QVBoxLayout(summaries);
    for (QPushButton* command : {m_teacherSummary, m_classSummary, m_report})
        summaryLayout->addWidget(command);

    QGroupBox* singles = ui::groupBox(QStringLiteral("รายการย่อย"));
    auto* singleLayout = new QGridLayout(singles);
    singleLayout->addWidget(m_classPicker, 0, 0);
    singleLayout->addWidget(m_teacherPicker, 1, 0);
    // One button serves both pickers, so it spans their two rows.
    singleLayout->addWidget(m_show, 0, 1, 2, 1);
    singleLayout->setColumnStretch(0, 1);
    m_teacherPicker->setMinimumWidth(m_teacherPicker->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28);

    // Both radio buttons end up as children of this window, and Qt makes sibling radio buttons
    // exclusive by default. chosenList depends on that when it asks m_byTeacher alone.
    auto* options = new QHBoxLayout;
    options->addWidget(m_byClass);
    options->addWidget(m_byTeacher);
    options->addStretch();

    // Room around the captions of the commands beside the pickers and the tick lists.
    for (QPushButton* command : {m_show, m_tickAll, m_untickAll, m_showReport})
        command->setMinimumWidth(command->fontMetrics().horizontalAdvance(command->text()) + 32);

    QGroupBox* reports = ui::groupBox(QString());
    auto* reportLayout = new QGridLayout(reports);
    reportLayout->addWidget(m_tickLists, 0, 0, 4, 1);
    reportLayout->addWidget(m_tickAll, 0, 1);
    reportLayout->addWidget(m_untickAll, 1, 1);
    reportLayout->addWidget(m_showReport, 2, 1);
    // The tick list spans rows 0 to 3 and the buttons take rows 0 to 2; the stretch on the empty
    // row 3 absorbs spare height, so the buttons stay together at the top.
    reportLayout->setRowStretch(3, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(summaries);
    left->addWidget(singles);
    left->addLayout(options);
    left->addWidget(reports, 1);

    m_heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* right = new QVBoxLayout;
    right->addWidget(m_heading);
    right->addWidget(m_grid, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addSpacing(16);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns, 1);
    setMinimumSize(1024, 640);

    // setTabOrder links two widgets at a time and needs both in the same window, so the chain is
    // walked pair by pair once the layouts have given the widgets their parent. The close button
    // comes last although it stands at the top.
    QWidget* previous = m_teacherSummary;
    for (QWidget* next : std::initializer_list<QWidget*>{m_classSummary, m_report, m_classPicker, m_teacherPicker,
                                                         m_show, m_byClass, m_byTeacher, m_tickLists, m_tickAll,
                                                         m_untickAll, m_showReport, m_grid, m_close}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void PeriodCountWindow::load()
{
    ui::runCommand(this, [this] { rebuildAssignmentReports(db()); });
    // Makes the next activate read teachers and classes again; until then the tick lists keep
    // their old lines.
    m_listsFilled = false;
    m_heading->setText(QStringLiteral("จำนวนคาบห้องเรียน"));
    // Even without lines the grid gets the one empty row that showGrid appends.
    showGrid({}, {});
    m_classPicker->clear();
    // clear also empties the edit text, so the prompt has to be written after it.
    m_classPicker->setEditText(classPrompt);
    m_teacherPicker->clear();
    m_teacherPicker->setEditText(teacherPrompt);
    m_byClass->setChecked(true);
    // setChecked does not run chooseClasses, so the page is turned here.
    m_tickLists->setCurrentWidget(m_classes);
}

void PeriodCountWindow::activate()
{
    // Later activations return at once, which keeps the picks and ticks made since the lists were
    // filled.
    if (m_listsFilled)
        return;
    ui::runCommand(this, [this] {
        const CountSources sources = CountSources::read(db());
        // The same texts feed the picker and the tick list, so teacherIdOf can cut the id from
        // either.
        QStringList teachers;
        for (const data::Teacher& teacher : assignedTeachers(sources))
            teachers << data::marker::teacherItem(teacher.id, teacher.name);
        m_teacherPicker->clear();
        m_teacherPicker->addItems(teachers);
        fillTickList(m_teachers, teachers);
        QStringList classes;
        for (const data::SchoolClass& schoolClass : sources.classes)
            classes << schoolClass.key;
        ui::replaceItems(m_classPicker, classes);
        fillTickList(m_classes, classes);
        // QComboBox selects the first item when items are added to an empty box; without this step
        // and the prompt the first teacher would look chosen.
        m_teacherPicker->setCurrentIndex(-1);
        m_teacherPicker->setEditText(teacherPrompt);
        // Set last: an exception further up leaves it false, and the next activation tries again.
        m_listsFilled = true;
    });
}

void PeriodCountWindow::chooseClasses()
{
    // View and page change together, so the show button and the tick list both turn to classes;
    // the picker texts stay untouched.
    m_view = View::ClassCheck;
    m_tickLists->setCurrentWidget(m_classes);
}

void PeriodCountWindow::chooseTeachers()
{
    m_view = View::TeacherCheck;
    m_tickLists->setCurrentWidget(m_teachers);
}

void PeriodCountWindow::showCheck()
{
    const QString classKey = m_classPicker->currentText();
    if (classKey == classPrompt && m_teacherPicker->currentText() == teacherPrompt) {
        ui::message(this, QStringLiteral("กรุณาเลือกห้องเรียน   หรืออาจารย์"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    // Just the two check views act here. After a summary the button does nothing until a picker or
    // a radio button sets a check view again.
    if (m_view == View::TeacherCheck) {
        checkTeacher();
    } else if (m_view == View::ClassCheck) {
        // Reached, for example, when a teacher was picked and the class radio button clicked
        // afterwards: the first test passes because one picker has left its prompt, yet there is
        // no class to check.
        if (classKey == classPrompt)
            ui::message(this, QStringLiteral("กรุณาเลือกห้องเรียนก่อน เด้อ.........."), QStringLiteral("ผิดแล่วเด้อ....."));
        else
            checkClass(classKey);
    }
}

void PeriodCountWindow::checkClass(const QString& classKey)
{
    // The lambda holds classKey by reference, so it has to run before this method returns.
    ui::runCommand(this, [&] {
        // The sheet is complete before heading and grid change, so a failed read leaves the
        // earlier result on show.
        const CountSheet sheet = classCheck(CountSources::read(db()), classKey);
        m_heading->setText(sheet.heading);
        showSheet(sheet, QStringLiteral("อาจารย์"));
    });
}

void PeriodCountWindow::checkTeacher()
{
    ui::runCommand(this, [this] {
        const std::optional<CountSheet> sheet =
            teacherCheck(CountSources::read(db()), teacherIdOf(m_teacherPicker->currentText()));
        // A teacher with no assignment leaves what is shown as it is.
        if (!sheet)
            return;
        m_heading->setText(sheet->heading);
        showSheet(*sheet, QStringLiteral("ชั้นเรียน"));
        reportMissingActivities(sheet->missingActivities);
    });
}

// Builds its last row itself instead of calling showGrid, because here that row carries the total:
// a sheet with total 5 ends in an empty code, the word รวม and 5.
void PeriodCountWindow::showSheet(const CountSheet& sheet, const QString& besideHeading)
{
    std::vector<QStringList> rows;
    rows.reserve(sheet.lines.size());
    for (const CountLine& line : sheet.lines)
        rows.push_back({line.code, line.beside, line.periods});
    rows.push_back({QString(), QStringLiteral("รวม"), QString::number(sheet.total)});
    m_grid->table().setHeads({QStringLiteral("รหัสวิชา"), besideHeading, QStringLiteral("จำนวนคาบ")});
    m_grid->setRows(std::move(rows));
    m_grid->setCurrentRow(-1);
    m_grid->setColumnWidthsInCharacters({10, 26, 8});
    // The code column also names the activities, whose names are longer than any code.
    int codeWidth = m_grid->columnWidth(0);
    // Starting from the width just set, the column can only grow: at 100 pixels a text of 70 needs
    // 86 and changes nothing, while one of 130 gives 146. This has to follow
    // setColumnWidthsInCharacters, which sets the same column.
    for (const CountLine& line : sheet.lines)
        codeWidth = std::max(codeWidth, m_grid->fontMetrics().horizontalAdvance(line.code) + 16);
    m_grid->setColumnWidth(0, codeWidth);
}

// The rows come by value, so the row added here does not reach the caller's own data.
void PeriodCountWindow::showGrid(const QStringList& headings, std::vector<QStringList> rows)
{
    // The row below the lines stays empty, as after a check it holds the total.
    rows.push_back({});
    m_grid->table().setHeads(headings);
    m_grid->setRows(std::move(rows));
    m_grid->setCurrentRow(-1);
}

void PeriodCountWindow::reportMissingActivities(int count)
{
    // One message for each missing activity: 0 shows nothing, 3 shows the same text three times.
    // The callers fill the grid first.
    for (int i = 0; i < count; ++i)
        ui::message(this, QStringLiteral("ไม่พบ"), ui::programTitle, ui::Icon::Warning);
}

void PeriodCountWindow::summariseTeachers()
{
    // From here on printSummary prints the teacher totals.
    m_view = View::TeacherSummary;
    ui::runCommand(this, [this] {
        int missing = 0;
        const std::vector<data::TeacherTotal> totals = teacherTotals(CountSources::read(db()), &missing);
        // The totals are computed before the transaction opens, so it spans just the replacement.
        // It is committed before the grid is filled, so what appears there has been stored.
        data::Transaction transaction(db());
        data::replaceTeacherTotals(db(), totals);
        transaction.commit();
        std::vector<QStringList> rows;
        rows.reserve(totals.size());
        for (const data::TeacherTotal& total : totals)
            rows.push_back({total.teacher, total.teacherName, QString::number(total.periods)});
        showGrid({QStringLiteral("รหัสอาจารย์"), QStringLiteral("ชื่อ-สกุล"), QStringLiteral("จำนวนคาบ")}, std::move(rows));
        m_grid->setColumnWidthsInCharacters({10, 22, 8});
        reportMissingActivities(missing);
    });
}

void PeriodCountWindow::summariseClasses()
{
    m_view = View::ClassSummary;
    ui::runCommand(this, [this] {
        // Same order as in summariseTeachers: compute, store, commit, show. classTotals reports no
        // missing activities, so no messages follow.
        const std::vector<data::ClassTotal> totals = classTotals(CountSources::read(db()));
        data::Transaction transaction(db());
        data::replaceClassTotals(db(), totals);
        transaction.commit();
        std::vector<QStringList> rows;
        rows.reserve(totals.size());
        for (const data::ClassTotal& total : totals)
            rows.push_back({total.classKey, QString::number(total.periods)});
        showGrid({QStringLiteral("ชั้น"), QStringLiteral("จำนวนคาบ")}, std::move(rows));
        m_grid->setColumnWidthsInCharacters({10, 22});
    });
}

QListWidget* PeriodCountWindow::chosenList() const
{
    // Goes by the radio buttons and not by m_view, because a summary changes m_view while the tick
    // list on screen stays the same.
    return m_byTeacher->isChecked() ? m_teachers : m_classes;
}

void PeriodCountWindow::tickAll(bool ticked)
{
    // The other list keeps its ticks, but printChosen ignores them as long as its radio button is
    // off.
    QListWidget* list = chosenList();
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

QStringList PeriodCountWindow::tickedItems(QListWidget* list) const
{
    QStringList ticked;
    // Collects in list order, whatever the order of ticking.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    return ticked;
}

void PeriodCountWindow::printSummary()
{
    // The reports receive the session but none of the grid's rows; m_view just tells which totals
    // to print. After a check, or before anything was shown, the message asks for a summary first.
    if (m_view == View::TeacherSummary)
        reports::showTeacherTotals(this, session());
    else if (m_view == View::ClassSummary)
        reports::showClassTotals(this, session());
    else
        ui::message(this, QStringLiteral("กรุณาคลิกปุ่มเพื่อแสดงข้อมูลก่อน"), ui::programTitle, ui::Icon::Warning);
}

void PeriodCountWindow::printChosen()
{
    const QStringList ticked = tickedItems(chosenList());
    if (ticked.isEmpty()) {
        ui::message(this, QStringLiteral("กรุณาเลือกรายการ"), ui::programTitle, ui::Icon::Warning);
        return;
    }
    // Class lines are plain class keys and go on unchanged; teacher lines also hold the name and
    // are first cut down to their ids.
    if (chosenList() == m_classes) {
        reports::showClassAssignments(this, session(), ticked);
        return;
    }
    QStringList teachers;
    for (const QString& item : ticked)
        teachers << teacherIdOf(item);
    reports::showTeacherAssignments(this, session(), teachers);
}

} // namespace assignments
