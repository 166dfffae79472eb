/*
 * Runs the common course of the master data windows: a grid of rows, boxes for one row and a set
 * of commands, steered by EditorRules and by hooks that the derived windows override. The add and
 * edit flags decide whether a move in the grid refills the boxes, and m_filledFrom keeps the key
 * of the row the boxes stand for, which an edit rewrites. Saves and deletes run in a transaction,
 * after which reload() reads the rows again and finds its place by key. The constructor makes the
 * grid and the buttons; a derived window then creates its boxes and hands them to arrange().
 */
#include "masterdata/recordeditor.h"

#include "data/keys.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace masterdata {

namespace {

// These need mayChange(). Find, Report and Close are left out and stay usable without that right.
constexpr Commands changingCommands = Command::Add | Command::Edit | Command::Delete | Command::Save | Command::Cancel;

const QString errorTitle = QStringLiteral("ผิดพลาด");

// Runs an action on Return or the keypad's Enter. As a child of the box it watches, it is deleted
// with that box.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_action();
        // The key stops here, so it neither reaches the box nor goes on to press a default button.
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

// The buttons are laid out in this order.
std::vector<CommandButton> listWindowCommands(const QString& reportName)
{
    return {
        {Command::Add, QStringLiteral("Comnew"), QStringLiteral("เพิ่ม")},
        {Command::Edit, QStringLiteral("Comshow"), QStringLiteral("แก้ไข")},
        {Command::Delete, QStringLiteral("Comdel"), QStringLiteral("ลบ")},
        {Command::Save, QStringLiteral("Comsave"), QStringLiteral("บันทึก")},
        {Command::Find, QStringLiteral("Comfind"), QStringLiteral("ค้นหา")},
        {Command::Report, reportName, QStringLiteral("รายงาน")},
        {Command::Close, QStringLiteral("Command2"), QStringLiteral("ปิด")},
        {Command::Cancel, QStringLiteral("Command1"), QStringLiteral("ยกเลิก")},
    };
}

Notice refusal(const QString& text)
{
    return {text, errorTitle, ui::Icon::Error};
}

// The base class takes its texts from the parameter before m_rules is moved out of it; in the body
// only m_rules may be read.
RecordEditor::RecordEditor(ui::Session& session, EditorRules rules)
    : ui::Window(session, rules.objectName, rules.caption,
                 {.closeBoxRemoved = rules.closeBoxRemoved, .closeShowsMenu = !rules.closeBoxRemoved}),
      m_rules(std::move(rules))
{
    m_grid = new ui::RecordGrid(QStringLiteral("DBGrid1"), m_rules.gridCaption, m_rules.gridHeads);
    m_grid->setStretchColumn(m_rules.stretchColumn);
    connect(m_grid, &ui::RecordGrid::currentRowChanged, this, &RecordEditor::currentRowChanged);
    if (m_rules.showsInEveryMode)
        connect(m_grid, &ui::RecordGrid::cellChangedInRow, this, &RecordEditor::showRow);

    // Looked up with at(), which throws if a command in the rules has no action, so a new Command
    // needs an entry here.
    const std::map<Command, std::function<void()>> actions = {
        {Command::Add, [this] { add(); }},
        {Command::Edit, [this] { edit(); }},
        {Command::Delete, [this] { deleteCurrent(); }},
        {Command::Save, [this] { save(); }},
        {Command::Find, [this] { find(); }},
        {Command::Cancel, [this] { cancel(); }},
        {Command::Report, [this] { showList(); }},
        {Command::Close, [this] { closeToMainMenu(); }},
    };
    for (const CommandButton& command : m_rules.commands) {
        QPushButton* button = ui::button(command.objectName, command.caption);
        button->setAutoDefault(true); // Enter presses the command that has the focus
        button->setMinimumHeight(ui::thaiLineHeight(button->font()) + 10);
        button->setMinimumWidth(96);
        connect(button, &QPushButton::clicked, this, actions.at(command.command));
        m_commands[command.command] = button;
    }
}

void RecordEditor::arrange(QLayout* boxes, QWidget* belowGrid)
{
    // The cast gives both branches of the conditional the common type it needs.
    auto* commands = m_rules.commandsInRow ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    commands->setSpacing(8);
    for (const CommandButton& command : m_rules.commands)
        commands->addWidget(m_commands.at(command.command));
    commands->addStretch();

    auto* main = new QVBoxLayout;
    main->addLayout(boxes);
    if (m_rules.commandsInRow)
        main->addLayout(commands);
    main->addSpacing(6);
    main->addWidget(m_grid, 1);
    if (belowGrid)
        main->addWidget(belowGrid);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(14);
    layout->addLayout(main, 1);
    if (!m_rules.commandsInRow)
        layout->addLayout(commands);

    // The tab order follows the eye: the boxes, a row of commands above the grid, the grid and what lies below
    // it, then a column of commands beside them.
    QWidget* previous = nullptr;
    // Links a widget to the one before it. The first has none, so the order among the boxes, and
    // from them onwards, is left to the derived window.
    const auto follow = [&previous](QWidget* next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    const auto followCommands = [this, &follow] {
        for (const CommandButton& command : m_rules.commands)
            follow(m_commands.at(command.command));
    };
    if (m_rules.commandsInRow)
        followCommands();
    follow(m_grid->view());
    if (belowGrid) {
        for (QWidget* inside : belowGrid->findChildren<QWidget*>())
            if (inside->focusPolicy() & Qt::TabFocus)
                follow(inside);
    }
    if (!m_rules.commandsInRow)
        followCommands();
}

QSize RecordEditor::sizeHint() const
{
    return ui::Window::sizeHint().expandedTo(m_preferredSize);
}

void RecordEditor::setPreferredSize(QSize size)
{
    m_preferredSize = size;
    setMinimumSize(size);
}

// A key box that is neither a line edit nor a combo box gives an empty key. A window whose key is
// not simply the text of its box overrides this together with typeKey().
QString RecordEditor::typedKey() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(keyBox()))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(keyBox()))
        return combo->currentText();
    return {};
}

void RecordEditor::typeKey(const QString& key)
{
    if (auto* edit = qobject_cast<QLineEdit*>(keyBox()))
        edit->setText(key);
    else if (auto* combo = qobject_cast<QComboBox*>(keyBox()))
        combo->setCurrentText(key);
}

void RecordEditor::showList()
{
    // The list is read as the table stands now; the window keeps its mode behind the preview.
    if (m_rules.showList)
        m_rules.showList(this, session());
}

// The value is only kept here; activate() acts on it once the rows are read.
void RecordEditor::receive(const QVariantMap& arguments)
{
    if (m_rules.takesHandOver && arguments.contains(handOverArgument))
        m_handOver = arguments.value(handOverArgument).toString();
}

void RecordEditor::load()
{
    // The modes go off before the rows are read, because currentRowChanged() fills the boxes only
    // outside them unless showsInEveryMode is set.
    m_adding = false;
    m_editing = false;
    for (const auto& [command, button] : m_commands)
        button->setEnabled(mayChange() || !changingCommands.testFlag(command));
    reload();
    if (rowCount() > 0)
        m_grid->setCurrentRow(0);
}

void RecordEditor::activate()
{
    reload();
    if (m_handOver) {
        // Emptied as it is taken, so the next activation does not start another add with the same
        // code.
        const QString code = *std::exchange(m_handOver, std::nullopt);
        // add() clears the boxes, so the code can be typed only after it.
        add();
        typeKey(code);
        return;
    }
    if (rowCount() == 0) {
        // The notice also decides about the mode: without one, an empty table does not lead into
        // an add.
        if (m_rules.emptyTableNotice) {
            notify(*m_rules.emptyTableNotice);
            add();
        }
        return;
    }
    if (m_rules.activationGoesToFirstRow)
        moveTo(0);
    // Called directly because moveTo() may hold the row back while a mode is on.
    showRow(currentRow());
}

void RecordEditor::add()
{
    clearBoxes();
    m_filledFrom.clear(); // a new row stands for none of those there
    keyBox()->setFocus();
    setCommandsEnabled(m_rules.addDisables, false);
    m_adding = true;
    m_editing = false;
    enteredAddMode();
}

void RecordEditor::edit()
{
    if (!mayChange())
        return;
    // The boxes are not refilled, so the edit applies to the row they already show. The add flag
    // is left alone, so both flags can be on.
    m_editing = true;
    if (rowCount() == 0 && m_rules.editOnEmptyTable) {
        notify(*m_rules.editOnEmptyTable);
        m_editing = false;
        return;
    }
    setCommandsEnabled(m_rules.editDisables, false);
    enteredEditMode();
}

void RecordEditor::save()
{
    // The check comes before the mode test, so a missing field is reported even when no mode is
    // on.
    if (!mayChange() || !checkBeforeMode())
        return;
    if (!m_adding && !m_editing) {
        notify(m_rules.saveWithoutMode);
        return;
    }
    if (!checkBoxes() || !keyHasNoSeparator())
        return;
    // With both modes on the typed row is added: it never goes over a row the user did not choose to edit.
    const std::optional<QString> rewrite = m_adding ? std::nullopt : std::optional(m_filledFrom);
    QString written;
    try {
        // An exception leaves this block before commit(). The return that follows keeps the boxes
        // and the mode, so the user can correct the entry and save again.
        data::Transaction transaction(db());
        written = writeRecord(rewrite);
        transaction.commit();
    } catch (const data::DbError& error) {
        report(error);
        return;
    }
    reload();
    // The modes are still on, so this selects the row but leaves the boxes alone unless
    // showsInEveryMode is set.
    moveTo(rowOfKey(written));
    m_filledFrom = written; // the boxes hold the row as it now stands
    m_adding = false;
    m_editing = false;
    setCommandsEnabled(m_rules.savedEnables, true);
    if (m_rules.focusAddAfterSave)
        commandButton(Command::Add)->setFocus();
    saved();
}

void RecordEditor::deleteCurrent()
{
    if (!mayChange())
        return;
    const bool yes = confirm(m_rules.deleteQuestion);
    // Noted before the delete, which may itself empty the table.
    const bool empty = rowCount() == 0;
    if (yes && !empty) {
        // The row to delete is the grid's current one, which during an edit need not be the row in
        // the boxes.
        const QString key = keyAt(currentRow());
        const bool deleted = ui::runCommand(this, [&] {
            data::Transaction transaction(db());
            data::deleteRecord(db(), m_rules.table, key);
            transaction.commit();
        });
        // Read again even after a failure, so that the grid shows what the table really holds.
        reload();
        if (!deleted)
            return;
    } else if (yes && m_rules.deleteOnEmptyTable) {
        notify(*m_rules.deleteOnEmptyTable);
    }
    if (!empty && m_rules.deleteEndsModes)
        setModes(false, false);

    const bool anyAnswer = m_rules.afterDelete == AfterDelete::FirstRowAfterAnyAnswer;
    // Under the other rule a No, or a table that was already empty, leaves the window where it is.
    if (!anyAnswer && (!yes || empty))
        return;
    if (rowCount() == 0) {
        clear();
        return;
    }
    // The other rule goes to the last row: with 5 rows left, index 4.
    const int row = anyAnswer ? 0 : rowCount() - 1;
    moveTo(row);
    // Needed when a mode is still on, since moveTo() then leaves the boxes unfilled.
    showRow(row);
}

void RecordEditor::cancel()
{
    if (!mayChange())
        return;
    if (m_adding && m_rules.cancelInAddModeGoesToLastRow && rowCount() > 0)
        moveTo(rowCount() - 1);
    // The flags are still on, so the row is shown directly; this also sets m_filledFrom back to
    // the current row.
    showRow(currentRow());
    m_adding = false;
    m_editing = false;
    setCommandsEnabled(m_rules.cancelEnables, true);
}

void RecordEditor::find()
{
    const QString answer = ui::inputBox(this, m_rules.findPrompt, m_rules.findTitle);
    if (answer.isEmpty())
        return;
    std::optional<QString> key;
    if (!ui::runCommand(this, [&] { key = data::findKey(db(), m_rules.table, answer); }))
        return;
    // The grid is searched for the key as findKey() returned it, not as the user typed it. A key
    // that is in the table but not in the grid was added since the last read, so the rows are read
    // once more.
    int row = key ? rowOfKey(*key) : -1;
    if (key && row < 0 && reload())
        row = rowOfKey(*key);
    if (row < 0) {
        notify(m_rules.findMiss);
        if (m_rules.findShowsCurrentAfterMiss)
            showRow(currentRow());
        return;
    }
    moveTo(row);
    showRow(row);
}

// Called when a typed code or name turns out to be taken. Showing that row fills the boxes with
// stored values, and the add ends, so a later save() needs edit mode to write.
void RecordEditor::showExisting(const QString& key)
{
    int row = rowOfKey(key);
    if (row < 0 && reload())
        row = rowOfKey(key);
    notify({QStringLiteral("มีข้อมูลแล้ว")});
    moveTo(row);
    showRow(row);
    m_adding = false;
    setCommandsEnabled(Command::Delete, true);
}

// Reads the rows again and stays on the same record by key, even if its position changed. A failed
// read leaves the grid as it was and returns false.
bool RecordEditor::reload()
{
    const int current = currentRow();
    // Noted before setRows() replaces the rows it is read from.
    const QString currentKey = current >= 0 ? keyAt(current) : QString();
    std::vector<QStringList> rows;
    if (!ui::runCommand(this, [&] { rows = readRows(); }))
        return false;
    m_grid->setRows(std::move(rows));
    const int same = currentKey.isEmpty() ? -1 : rowOfKey(currentKey);
    // If the record is gone and no row is current, the old index is fitted to the new count:
    // deleting the last of 5 rows turns index 4 into 3, and -1 becomes 0.
    if (same >= 0)
        m_grid->setCurrentRow(same);
    else if (currentRow() < 0 && rowCount() > 0)
        m_grid->setCurrentRow(std::clamp(current, 0, rowCount() - 1));
    return true;
}

// The comparison is exact, letter case included, so callers pass the key as it is stored. The
// result is -1 if no row has it.
int RecordEditor::rowOfKey(const QString& key) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (keyAt(row) == key)
            return row;
    return -1;
}

// A row out of range is ignored, so the -1 of rowOfKey() can be passed straight in.
void RecordEditor::moveTo(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    m_grid->setCurrentRow(row);
    // Called here as well, so that the boxes are filled even when the row was already current.
    currentRowChanged(row);
}

// Protects typed text: while "1/01" is edited, a click on "1/02" moves the grid, but the boxes and
// m_filledFrom stay with "1/01", and the save goes there. With showsInEveryMode the boxes follow
// the click instead.
void RecordEditor::currentRowChanged(int row)
{
    if (m_rules.showsInEveryMode || (!m_adding && !m_editing))
        showRow(row);
}

void RecordEditor::showRow(int row)
{
    if (row >= 0 && row < rowCount()) {
        showRecord(row);
        // Has to change together with the boxes, because save() rewrites the row with this key.
        m_filledFrom = keyAt(row);
    }
    boxesShown();
}

void RecordEditor::clear()
{
    clearBoxes();
    // Emptied boxes of an edit still stand for the row being edited: the save rewrites that row.
    if (!m_editing)
        m_filledFrom.clear();
}

void RecordEditor::setModes(bool adding, bool editing)
{
    m_adding = adding;
    m_editing = editing;
}

// Null for a command the rules leave out. A window with focusAddAfterSave therefore needs an Add
// button, and one that calls enterMovesFocus() a Save button.
QPushButton* RecordEditor::commandButton(Command command) const
{
    const auto found = m_commands.find(command);
    return found == m_commands.end() ? nullptr : found->second;
}

void RecordEditor::setCommandsEnabled(Commands commands, bool enabled)
{
    // Switching off works for the whole set; switching on a changing command also needs
    // mayChange(), so the rules can list Delete without giving it to a user who may not change
    // data.
    for (const auto& [command, button] : m_commands)
        if (commands.testFlag(command))
            button->setEnabled(enabled && (mayChange() || !changingCommands.testFlag(command)));
}

void RecordEditor::notify(const Notice& notice)
{
    ui::message(this, notice.text, notice.title, notice.icon);
}

// Anything but an explicit Yes counts as a refusal.
bool RecordEditor::confirm(const Notice& question)
{
    return ui::message(this, question.text, question.title, question.icon, ui::Buttons::YesNo, ui::Answer::No) ==
           ui::Answer::Yes;
}

void RecordEditor::onEnter(QWidget* box, std::function<void()> action)
{
    auto* filter = new EnterFilter(box, std::move(action));
    box->installEventFilter(filter);
    // An editable combo box takes its text through an inner line edit, so both are watched. The
    // filter consumes the key, so one press runs the action once.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(filter);
}

// Chains the boxes in the order given: with three boxes, Enter goes from the first to the second,
// then the third, then the Save button, where Enter presses it.
void RecordEditor::enterMovesFocus(const QList<QWidget*>& boxes)
{
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QWidget* next = i + 1 < boxes.size() ? boxes[i + 1] : commandButton(Command::Save);
        // Like Tab: the next box's text is selected, so typing replaces it.
        onEnter(boxes[i], [next] { next->setFocus(Qt::TabFocusReason); });
    }
}

// The last check in save(). A refusal happens before anything is written and leaves the mode on,
// with the focus back on the key.
bool RecordEditor::keyHasNoSeparator()
{
    if (!m_rules.keyRefusesSeparators)
        return true;
    const std::optional<QChar> separator = data::refusedSeparator(typedKey());
    if (!separator)
        return true;
    notify({QStringLiteral("ห้ามมีเครื่องหมาย  < %1 >  ครับ").arg(*separator)});
    keyBox()->setFocus();
    return false;
}

// The window's own words for this kind of failure come first; a kind without an entry gets the
// general message of the error.
void RecordEditor::report(const data::DbError& error)
{
    const auto words = m_rules.refusals.find(error.failure());
    if (words != m_rules.refusals.end())
        notify(words->second);
    else
        ui::message(this, error.userMessage(), errorTitle, ui::Icon::Error);
}

} // namespace masterdata
