/*
 * Builds the subject editing window on top of TableEditor, giving it the captions, notices, grid
 * columns and table reader, and supplying the boxes a record is shown in and read from. The boxes
 * act on one another: a change of credits proposes the periods and resets the block, and leaving
 * the block box caps it at the periods. Because of that, code that fills or clears the boxes has
 * to write the credits first. For a save, checkBoxes and typedRecord parse the same texts with the
 * same functions, so a record that passed the check holds the numbers typed.
 */
#include "masterdata/subjectwindow.h"

#include "data/settings.h"
#include "masterdata/rules.h"
#include "reports/masterlists.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace masterdata {

namespace {

EditorRules subjectRules()
{
    EditorRules rules;
    rules.objectName = SubjectWindow::name;
    rules.caption = QStringLiteral("ป้อนข้อมูลวิชาเรียน");
    rules.table = data::MasterTable::Subjects;
    rules.commands = listWindowCommands(QStringLiteral("Command3"));
    rules.gridCaption = QStringLiteral("ตารางแสดงรายวิชา");
    rules.gridHeads = {QStringLiteral("รหัสวิชา"), QStringLiteral("ชื่อรายวิชา"), QStringLiteral("หน่วยกิต"),
                       QStringLiteral("คาบ/สัปดาห์")};
    rules.stretchColumn = 1;
    rules.takesHandOver = true;
    rules.saveWithoutMode = {QStringLiteral("กรุณาเลือกว่าจะป้อนใหม่ หรือแก้ไข")};
    rules.refusals = {
        {data::Failure::DuplicateKey, refusal(QStringLiteral("ข้อมูลรหัส ซ้ำ"))},
        {data::Failure::EmptyRequired, refusal(QStringLiteral("กรุณาป้อนข้อมูลให้ครบ"))},
    };
    rules.deleteOnEmptyTable = Notice{QStringLiteral("ไม่มีข้อมูล"), QStringLiteral("ผิดพลาด"), ui::Icon::Information};
    rules.findPrompt = QStringLiteral("รหัสวิชาที่ต้องการค้นหา");
    rules.showList = reports::showSubjectList;
    return rules;
}

// The texts of a row must stay in the order of gridHeads in subjectRules: code, name, credits,
// periods. The block length and the type belong to the record but have no column.
RecordTable<data::Subject> subjectTable()
{
    return {data::readSubjects, &data::Subject::id, [](const data::Subject& s) {
                return QStringList{s.id, s.name, s.credits.toString(), QString::number(s.periodsPerWeek)};
            }};
}

/// Removes the last character of the box's text unless it is a digit or a point; true when it was kept.
bool keepsNumberTyped(QComboBox* box, const QString& text)
{
    // The test for an empty text has to come first, since back() needs a character. Only the last
    // character is judged, so a text such as "1.2.3" stays in the box until checkBoxes refuses it.
    if (text.isEmpty() || isBoxDigit(text.back()) || text.back() == QLatin1Char('.'))
        return true;
    // Setting the text emits editTextChanged again before this call returns, so the handler runs
    // nested on the shorter text. A pasted "12ab" becomes "12a" and then "12" this way.
    box->setEditText(text.chopped(1));
    // lineEdit() is null for a combo box that is not editable, so this helper takes editable boxes
    // only.
    box->lineEdit()->end(false);
    return false;
}

QComboBox* numberList(const char* objectName, const QStringList& items)
{
    QComboBox* box = ui::comboBox(QString::fromUtf8(objectName), true);
    box->addItems(items);
    box->setCompleter(nullptr); // "2." is two credits and a point, not 2.5
    // Adding items to an empty combo box selects the first of them. Dropping the selection and the
    // text makes the box start blank instead of at "0.5" or "1".
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    box->setMinimumWidth(110);
    return box;
}

} // namespace

SubjectWindow::SubjectWindow(ui::Session& session) : TableEditor(session, subjectRules(), subjectTable())
{
    m_code = ui::lineEdit(QStringLiteral("Text1"), 10);
    m_name = ui::lineEdit(QStringLiteral("Text2"), 50);
    m_credits = numberList("Text3", {QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("1.5"),
                                     QStringLiteral("2"), QStringLiteral("2.5"), QStringLiteral("3")});
    const QStringList oneToFour = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    m_periods = numberList("Text4", oneToFour);
    m_block = numberList("Text5", oneToFour);
    const char* typeNames[] = {"คณิตศาสตร์", "พละศึกษา", "อื่น ๆ"};
    auto* typeFrame = ui::groupBox(QStringLiteral("ประเภทวิชา"));
    auto* typeLayout = new QHBoxLayout(typeFrame);
    for (int i = 0; i < 3; ++i) {
        m_types[i] = new QRadioButton(QString::fromUtf8(typeNames[i]));
        m_types[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        typeLayout->addWidget(m_types[i]);
    }
    // Type 3 is chosen at the start, and chosenType falls back to the same type.
    m_types[2]->setChecked(true);
    m_code->setMinimumWidth(140);
    m_name->setMinimumWidth(340);

    auto* left = new QGridLayout;
    left->setHorizontalSpacing(10);
    left->setVerticalSpacing(8);
    left->addWidget(ui::label(QStringLiteral("รหัสวิชา")), 0, 0);
    left->addWidget(m_code, 0, 1, Qt::AlignLeft);
    left->addWidget(ui::label(QStringLiteral("ชื่อวิชา")), 1, 0);
    left->addWidget(m_name, 1, 1);
    left->addWidget(typeFrame, 2, 0, 1, 2);
    auto* right = new QGridLayout;
    right->setHorizontalSpacing(10);
    right->setVerticalSpacing(8);
    right->addWidget(ui::label(QStringLiteral("หน่วยกิต")), 0, 0);
    right->addWidget(m_credits, 0, 1);
    right->addWidget(ui::label(QStringLiteral("จำนวนคาบ/สัปดาห์")), 1, 0);
    right->addWidget(m_periods, 1, 1);
    right->addWidget(ui::label(QStringLiteral("จำนวนคาบติดต่อ(1,2)")), 2, 0);
    right->addWidget(m_block, 2, 1);
    right->setRowStretch(3, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addLayout(left);
    boxes->addSpacing(24);
    boxes->addLayout(right);
    boxes->addStretch();
    arrange(boxes);
    // setTabOrder links two widgets at a time and needs both in one window, so the chain is laid
    // pair by pair after arrange() has taken the layouts.
    QWidget* previous = m_code;
    for (QWidget* next : std::initializer_list<QWidget*>{m_name, m_credits, m_periods, m_block, m_types[0], m_types[1],
                                                         m_types[2], grid()->view()}) {
        setTabOrder(previous, next);
        previous = next;
    }
    setPreferredSize({1000, 640});

    onEnter(m_code, [this] { lookUpCode(); });
    enterMovesFocus({m_name, m_credits, m_periods, m_block});
    // Connected only now, when the periods and block boxes exist, because creditsChanged writes to
    // both.
    connect(m_credits, &QComboBox::editTextChanged, this, &SubjectWindow::creditsChanged);
    connect(m_periods, &QComboBox::editTextChanged, this,
            [this](const QString& text) { keepsNumberTyped(m_periods, text); });
    // A block longer than the week's periods falls back to one: block 3 with 2 periods becomes
    // "1". The handler corrects without objecting, so it returns true either way.
    ui::onLeave(m_block, [this] {
        if (data::leadingNumber(m_block->currentText()) > data::leadingNumber(m_periods->currentText()))
            m_block->setEditText(QStringLiteral("1"));
        return true;
    });
}

void SubjectWindow::creditsChanged(const QString& text)
{
    if (!keepsNumberTyped(m_credits, text))
        return; // the shortened text has had its own change
    // Credits "1.5" put "3" into the periods. "1.25" puts "2.5" there, which checkBoxes refuses
    // because periods must be whole. A text that is no number, such as an empty one, leaves the
    // periods alone, yet the block still goes back to 1.
    if (const std::optional<double> credits = plainNumber(text))
        m_periods->setEditText(periodsForCredits(*credits));
    m_block->setEditText(QStringLiteral("1"));
}

void SubjectWindow::clearBoxes()
{
    m_code->clear();
    m_name->clear();
    // The credits must be cleared before the block: their change handler writes "1" into the block
    // box, and clearing that box afterwards removes it. The chosen type stays as it was.
    for (QComboBox* box : {m_credits, m_periods, m_block})
        box->setEditText(QString());
}

void SubjectWindow::fillBoxes(const data::Subject& subject)
{
    m_code->setText(subject.id);
    m_name->setText(subject.name);
    // The credits come first: they propose periods and block, which the stored values then replace.
    m_credits->setEditText(subject.credits.toString());
    m_periods->setEditText(QString::number(subject.periodsPerWeek));
    m_block->setEditText(QString::number(subject.blockLength));
    // Type 1 is the button at index 0. A stored type outside 1 to 3 leaves the present choice
    // standing, and the test keeps the index inside the array.
    if (subject.type >= 1 && subject.type <= 3)
        m_types[size_t(subject.type - 1)]->setChecked(true);
}

bool SubjectWindow::checkBoxes()
{
    // An empty optional stands for text that does not parse, so it is tested before its value is
    // read. Code and name are not looked at here; subjectRules has a refusal with the same words
    // for Failure::EmptyRequired.
    const std::optional<double> credits = plainNumber(m_credits->currentText());
    const std::optional<int> periods = plainWholeNumber(m_periods->currentText());
    const std::optional<int> block = plainWholeNumber(m_block->currentText());
    // Credits the file would keep only as a number near the one typed are refused as well.
    if (credits && *credits > 0 && data::numberFieldKeeps(m_credits->currentText()) && periods && *periods > 0 &&
        block && *block > 0)
        return true;
    notify({QStringLiteral("กรุณาป้อนข้อมูลให้ครบ")});
    return false;
}

int SubjectWindow::chosenType() const
{
    for (int i = 0; i < 3; ++i)
        if (m_types[size_t(i)]->isChecked())
            return i + 1;
    return 3;
}

data::Subject SubjectWindow::typedRecord() const
{
    data::Subject subject;
    subject.id = m_code->text();
    subject.name = m_name->text();
    // The zeros stand in for text that does not parse, and checkBoxes turns such text and a typed
    // zero down alike.
    subject.credits = plainNumber(m_credits->currentText()).value_or(0);
    subject.periodsPerWeek = plainWholeNumber(m_periods->currentText()).value_or(0);
    subject.blockLength = plainWholeNumber(m_block->currentText()).value_or(0);
    subject.type = chosenType();
    return subject;
}

void SubjectWindow::lookUpCode()
{
    std::optional<QString> found;
    if (!ui::runCommand(this, [&] { found = data::findKey(db(), data::MasterTable::Subjects, m_code->text()); }))
        return;
    // A code not yet in the table can belong to a new subject, so entry goes on to the name.
    if (!found) {
        m_name->setFocus(Qt::TabFocusReason);
        return;
    }
    if (ui::message(this, QStringLiteral("มีรหัสวิชานี้แล้วต้องการแสดงข้อมูลหรือไม่"), ui::programTitle, ui::Icon::Information,
                    ui::Buttons::YesNo) == ui::Answer::Yes) {
        moveTo(rowOfKey(*found));
        showRow(rowOfKey(*found));
    } else {
        clear();
    }
}

} // namespace masterdata
