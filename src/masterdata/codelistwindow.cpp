/*
 * Serves two code lists with one window: the table given to the constructor picks the wording and
 * the functions that read and write. Rows of both tables travel as CodeEntry, so the rest of the
 * window knows a single record type. The boxes are read-only while a row is merely shown and open
 * up in add or edit mode. Enter in either box looks its text up in the table and then shows the
 * row found or moves on to the other box.
 */
#include "masterdata/codelistwindow.h"

#include "ui/widgets.h"

#include <QGridLayout>

namespace masterdata {

namespace {

// Points at UTF-8 string literals, which last as long as the program, so it can be copied freely.
// The texts need fromUtf8() before they are shown.
struct Words {
    const char* objectName;
    const char* caption;
    const char* codeLabel;
    const char* nameLabel;
    const char* gridCaption;
    const char* nameHead;
};

// Any table other than StudyPlans gets the words for learning areas, so a third list would need
// its own branch here and in codeListTable().
Words wordsFor(data::MasterTable table)
{
    if (table == data::MasterTable::StudyPlans)
        return {"section", "------||||----------รายการหมวดหนังสือ", "รหัสแผน", "แผนการเรียน", "รายการ", "แผนการเรียน"};
    return {"group",          "--------||||----------กลุ่มสาระการเรียนรู้", "รหัสกลุ่ม", "กลุ่มสาระ ฯ", "กลุ่มสาระการเรียนรู้",
            "กลุ่มสาระการเรียนรู้"};
}

EditorRules codeListRules(data::MasterTable table)
{
    const Words words = wordsFor(table);
    const Notice notice{{}, QStringLiteral("ชี้แจง"), ui::Icon::Information};
    EditorRules rules;
    rules.objectName = QString::fromUtf8(words.objectName);
    rules.caption = QString::fromUtf8(words.caption);
    rules.table = table;
    rules.closeBoxRemoved = false;
    rules.commands = {
        {Command::Add, QStringLiteral("Comnew"), QStringLiteral("เพิ่มใหม่")},
        {Command::Edit, QStringLiteral("Comedit"), QStringLiteral("แก้ไข")},
        {Command::Save, QStringLiteral("Comsave"), QStringLiteral("บันทึก")},
        {Command::Delete, QStringLiteral("Comdel"), QStringLiteral("ลบ")},
        {Command::Cancel, QStringLiteral("Command1"), QStringLiteral("ยกเลิก")},
    };
    rules.commandsInRow = true;
    rules.gridCaption = QString::fromUtf8(words.gridCaption);
    rules.gridHeads = {QStringLiteral("รหัส"), QString::fromUtf8(words.nameHead)};
    rules.stretchColumn = 1;
    // Coming back to the window goes to the first row instead of staying on the current one.
    rules.activationGoesToFirstRow = true;
    // What a mode switches off has to be listed again in savedEnables and cancelEnables below, or
    // the button stays off after the save or cancel.
    rules.addDisables = Command::Delete | Command::Edit;
    rules.editDisables = Command::Delete | Command::Add;
    // With no notice set, edit() does not stop on an empty table but enters its mode as usual.
    rules.editOnEmptyTable.reset();
    rules.saveWithoutMode = {QStringLiteral("เลือกป้อนใหม่หรือแก้ไข"), notice.title, notice.icon};
    // Nothing looks for a duplicate before the save; the database refuses it and report() shows
    // these words.
    rules.refusals = {{data::Failure::DuplicateKey, refusal(QStringLiteral("ข้อมูลซ้ำ"))}};
    rules.keyRefusesSeparators = false;
    rules.savedEnables = Command::Delete | Command::Edit | Command::Add;
    rules.cancelEnables = Command::Delete | Command::Add | Command::Edit;
    // A delete on a table with rows ends add and edit mode even when the question is answered No.
    rules.deleteEndsModes = true;
    return rules;
}

RecordTable<CodeEntry> codeListTable(data::MasterTable table)
{
    // Captured by value below, because the functions are kept by the editor and run long after
    // this call has returned.
    const bool plans = table == data::MasterTable::StudyPlans;
    return {
        .read =
            [plans](data::Database& db) {
                std::vector<CodeEntry> entries;
                if (plans) {
                    for (const data::StudyPlan& plan : data::readStudyPlans(db))
                        entries.push_back({plan.code, plan.name});
                } else {
                    for (const data::LearningArea& area : data::readLearningAreas(db))
                        entries.push_back({area.code, area.name});
                }
                return entries;
            },
        .key = &CodeEntry::code,
        .cells =
            [](const CodeEntry& entry) {
                return QStringList{entry.code, entry.name};
            },
        .write =
            [plans](data::Database& db, const CodeEntry& entry, const std::optional<QString>& rewrite) {
                // rewrite is empty for an add; otherwise it is the key the edited row had when the
                // boxes were filled, so a changed code still reaches the old row.
                if (plans)
                    storeRecord(db, data::StudyPlan{entry.code, entry.name}, rewrite);
                else
                    storeRecord(db, data::LearningArea{entry.code, entry.name}, rewrite);
            },
    };
}

} // namespace

CodeListWindow::CodeListWindow(ui::Session& session, data::MasterTable table)
    : TableEditor(session, codeListRules(table), codeListTable(table))
{
    const Words words = wordsFor(table);
    m_code = ui::lineEdit(QStringLiteral("Text1"), 5);
    m_name = ui::lineEdit(QStringLiteral("Text2"), 50);
    m_code->setMaximumWidth(120);
    m_name->setMinimumWidth(360);

    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(10);
    boxes->setVerticalSpacing(8);
    boxes->addWidget(ui::label(QString::fromUtf8(words.codeLabel)), 0, 0);
    boxes->addWidget(m_code, 0, 1);
    boxes->addWidget(ui::label(QString::fromUtf8(words.nameLabel)), 1, 0);
    boxes->addWidget(m_name, 1, 1);
    boxes->setColumnStretch(2, 1);
    arrange(boxes);
    setTabOrder(m_code, m_name);
    // The commands lie in a row between the boxes and the grid, so the tab order goes from the
    // name to the first of them.
    setTabOrder(m_name, commandButton(Command::Add));
    setPreferredSize({620, 560});

    onEnter(m_code, [this] { lookUp(m_code); });
    onEnter(m_name, [this] { lookUp(m_name); });
}

void CodeListWindow::clearBoxes()
{
    m_code->clear();
    m_name->clear();
}

void CodeListWindow::fillBoxes(const CodeEntry& entry)
{
    m_code->setText(entry.code);
    m_name->setText(entry.name);
}

// showRow() calls this last, also when there is no row to show, so a cancel on an empty table
// locks the boxes too.
void CodeListWindow::boxesShown()
{
    setBoxesLocked(true);
}

void CodeListWindow::enteredAddMode()
{
    setBoxesLocked(false);
}

void CodeListWindow::enteredEditMode()
{
    setBoxesLocked(false);
}

// Read-only and not disabled: the text can still be selected, and Enter still starts lookUp().
void CodeListWindow::setBoxesLocked(bool locked)
{
    m_code->setReadOnly(locked);
    m_name->setReadOnly(locked);
}

bool CodeListWindow::checkBeforeMode()
{
    if (!m_code->text().isEmpty() && !m_name->text().isEmpty())
        return true;
    notify({QStringLiteral("กรุณาป้อนข้อมูลให้ครบ:"), QStringLiteral("ชี้แจง"), ui::Icon::Information});
    return false;
}

CodeEntry CodeListWindow::typedRecord() const
{
    return {m_code->text(), m_name->text()};
}

// Finds a row by code or by name, depending on the box, and gets its code either way, as
// showExisting() needs. A match replaces what was typed with the stored row and ends an add.
void CodeListWindow::lookUp(QLineEdit* box)
{
    std::optional<QString> found;
    const bool byCode = box == m_code;
    // A failed lookup is not the same as no match: the focus and both boxes stay as they are.
    if (!ui::runCommand(this, [&] {
            found = byCode ? data::findKey(db(), rules().table, box->text())
                           : data::findKeyByName(db(), rules().table, box->text());
        }))
        return;
    if (found)
        showExisting(*found);
    else
        (byCode ? m_name : m_code)->setFocus(Qt::TabFocusReason);
}

} // namespace masterdata
