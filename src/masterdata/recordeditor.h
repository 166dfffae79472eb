#pragma once

#include "data/errors.h"
#include "data/masterdata.h"
#include "ui/messages.h"
#include "ui/recordgrid.h"
#include "ui/window.h"

#include <QFlags>
#include <QPushButton>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLayout;
class QLineEdit;

namespace reports {
class Preview;
}

namespace masterdata {

enum class Command : unsigned {
    Add = 0x01,
    Edit = 0x02,
    Delete = 0x04,
    Save = 0x08,
    Find = 0x10,
    Cancel = 0x20,
    Report = 0x40,
    Close = 0x80,
};
Q_DECLARE_FLAGS(Commands, Command)
Q_DECLARE_OPERATORS_FOR_FLAGS(Commands)

/// A message box as a window's rules word it.
struct Notice {
    QString text;
    QString title = ui::programTitle;
    ui::Icon icon = ui::Icon::Warning;
};

struct CommandButton {
    Command command;
    QString objectName;
    QString caption;
};

enum class AfterDelete {
    LastRowAfterYes,        // a Yes that deleted shows the last row
    FirstRowAfterAnyAnswer, // every answer ends on the first row
};

/// How one window applies the editing pattern: its names and texts, and each place where its flow takes a
/// turn of its own. The defaults are the pattern as the teacher, subject and room windows share it.
struct EditorRules {
    QString objectName;
    QString caption;
    data::MasterTable table{};
    bool closeBoxRemoved = true; // else the title bar closes it, and the main menu comes back

    std::vector<CommandButton> commands; // in their order on screen
    bool commandsInRow = false;          // in a row under the boxes, else down the right edge
    QString gridCaption;
    QStringList gridHeads;
    int stretchColumn = -1;

    bool takesHandOver = false;            // opened by the assignment window to add the code typed there
    bool activationGoesToFirstRow = false; // else it shows the current row
    // An empty table is announced on activation, then add mode starts; nothing: the window just waits.
    std::optional<Notice> emptyTableNotice =
        Notice{QStringLiteral("ยังไม่มีข้อมูลในฐานข้อมูล"), QStringLiteral("ชี้แจง"), ui::Icon::Warning};
    // The row the user moves to is shown in add and edit mode too, and so is the current row again when the
    // user moves along it in the grid.
    bool showsInEveryMode = false;

    Commands addDisables = Command::Delete | Command::Add | Command::Find | Command::Edit;
    Commands editDisables = Command::Delete | Command::Add | Command::Find;
    // Refuses edit mode on an empty table; nothing: no test.
    std::optional<Notice> editOnEmptyTable = Notice{QStringLiteral("ไม่มีข้อมูลเก่าให้แก้ไข")};
    Notice saveWithoutMode;
    std::map<data::Failure, Notice> refusals; // the database's refusals in this window's words
    bool keyRefusesSeparators = true;         // the key goes into timetable cells and class lists
    Commands savedEnables = Command::Delete | Command::Find | Command::Edit | Command::Add;
    bool focusAddAfterSave = true;
    Commands cancelEnables = Command::Delete | Command::Add | Command::Find | Command::Edit;
    bool cancelInAddModeGoesToLastRow = true;

    Notice deleteQuestion{QStringLiteral("ต้องการลบข้อมูลหรือไม่"), QStringLiteral("เพื่อความแน่ใจ"), ui::Icon::Question};
    std::optional<Notice> deleteOnEmptyTable =
        Notice{QStringLiteral("ไม่มีข้อมูล"), QStringLiteral("ผิดพลาด"), ui::Icon::Error};
    AfterDelete afterDelete = AfterDelete::LastRowAfterYes;
    bool deleteEndsModes = false;

    QString findPrompt; // the key's label + "ที่ต้องการค้นหา"
    QString findTitle = QStringLiteral("ค้นหา");
    Notice findMiss{QStringLiteral("ไม่พบข้อมูลที่ค้นหา"), QStringLiteral("ค้นหาไม่พบ"), ui::Icon::Error};
    bool findShowsCurrentAfterMiss = false;

    // The report command: shows the table's printed list, without waiting.
    std::function<reports::Preview*(QWidget* parent, ui::Session& session)> showList;
};

/// The commands of the teacher, subject and room windows, down the right edge in this order.
std::vector<CommandButton> listWindowCommands(const QString& reportName);

/// A refusal of the database as the windows word it, titled "ผิดพลาด" with the stop icon.
Notice refusal(const QString& text);

/// One table edited in entry boxes above a grid of all its rows, through add, edit, delete, save, find,
/// cancel, report and close commands. Browse mode shows the current row; add mode appends the typed row
/// on save; edit mode rewrites the row that the boxes were last filled from.
///
/// Without administrator rights nothing is changed: the changing commands stay disabled and refuse to run.
/// A window gives its boxes, its rules and the steps that are its own; TableEditor below keeps its rows.
class RecordEditor : public ui::Window {
    Q_OBJECT
public:
    /// The argument with which the assignment window asks for add mode with a code already typed.
    static inline const QString handOverArgument = QStringLiteral("addFromAssignment");

    bool isAdding() const { return m_adding; }
    bool isEditing() const { return m_editing; }

    /// The size the window opens with: room for the boxes and a good part of the grid.
    QSize sizeHint() const override;

protected:
    RecordEditor(ui::Session& session, EditorRules rules);

    /// Lays the window out: `boxes` above the grid, `belowGrid` under it, the commands beside or below the
    /// boxes. Called once by the window's constructor.
    void arrange(QLayout* boxes, QWidget* belowGrid = nullptr);
    /// The window's size; a window opened on a small screen takes no less.
    void setPreferredSize(QSize size);

    /// Reads the table: the records kept by the window and the grid's cells for each.
    virtual std::vector<QStringList> readRows() = 0;
    virtual QString keyAt(int row) const = 0;
    /// Empties the entry boxes.
    virtual void clearBoxes() = 0;
    /// Fills the boxes from a row that is there.
    virtual void showRecord(int row) = 0;
    /// Writes the boxes into a new row, or over the row whose key is `rewrite`; returns the key written.
    virtual QString writeRecord(const std::optional<QString>& rewrite) = 0;
    /// Where add mode puts the focus.
    virtual QWidget* keyBox() const = 0;
    /// The key as the save would write it; the key box's text by default.
    virtual QString typedKey() const;
    virtual void typeKey(const QString& key);

    /// Checks made before the mode is tested, and after it; each shows its own message when it fails.
    virtual bool checkBeforeMode() { return true; }
    virtual bool checkBoxes() { return true; }
    virtual void enteredAddMode() {}
    virtual void enteredEditMode() {}
    /// After every showing, also of no row.
    virtual void boxesShown() {}
    virtual void saved() {}

    void load() override;
    void activate() override;
    void receive(const QVariantMap& arguments) override;

    // The commands, for windows that run them from elsewhere.
    void add();
    void edit();
    void save();
    void deleteCurrent();
    void cancel();
    void find();
    void showList();

    /// Reads the table again, keeping the current row where it can.
    bool reload();
    int rowCount() const { return m_grid->rowCount(); }
    int currentRow() const { return m_grid->currentRow(); }
    int rowOfKey(const QString& key) const;
    /// Makes the row current, as a choice in the grid does.
    void moveTo(int row);
    /// Fills the boxes from the row (none: only boxesShown runs).
    void showRow(int row);
    /// Empties the boxes. Outside edit mode they no longer stand for any row; in it they still stand for the
    /// row being edited.
    void clear();
    /// The key of the row the boxes were last filled from; empty after add and after clear() outside edit mode.
    const QString& filledFrom() const { return m_filledFrom; }
    void setModes(bool adding, bool editing);

    /// A row with the typed code or name is there already: it is shown, and add mode ends.
    void showExisting(const QString& key);

    QPushButton* commandButton(Command command) const;
    /// Enables or disables the commands; a command that changes data is never enabled without rights.
    void setCommandsEnabled(Commands commands, bool enabled);
    bool mayChange() const { return session().isAdmin; }

    void notify(const Notice& notice);
    bool confirm(const Notice& question);

    /// Enter in `box` runs `action` instead of reaching the box.
    void onEnter(QWidget* box, std::function<void()> action);
    /// Enter moves the focus along the boxes, and from the last one to the save command.
    void enterMovesFocus(const QList<QWidget*>& boxes);

    const EditorRules& rules() const { return m_rules; }
    ui::RecordGrid* grid() const { return m_grid; }

private:
    void currentRowChanged(int row);
    bool keyHasNoSeparator();
    void report(const data::DbError& error);

    EditorRules m_rules;
    ui::RecordGrid* m_grid;
    std::map<Command, QPushButton*> m_commands;
    bool m_adding = false;
    bool m_editing = false;
    QString m_filledFrom;
    std::optional<QString> m_handOver;
    QSize m_preferredSize;
};

/// Stores a record of one of the master tables: as a new row, or over the row whose key is `rewrite`.
template <typename Record>
void storeRecord(data::Database& db, const Record& record, const std::optional<QString>& rewrite)
{
    if (rewrite)
        data::updateRecord(db, *rewrite, record);
    else
        data::insertRecord(db, record);
}

/// The rows of a table as a record editor keeps them: how they are read and stored, and a row's key and cells.
template <typename Record>
struct RecordTable {
    std::function<std::vector<Record>(data::Database& db)> read;
    QString Record::*key = nullptr;
    std::function<QStringList(const Record& record)> cells; // in the order of the grid's heads
    std::function<void(data::Database& db, const Record& record, const std::optional<QString>& rewrite)> write =
        storeRecord<Record>;
};

/// A record editor over one type of record: it keeps the records it read, one for each row of the grid, and
/// saves the record that the boxes hold.
template <typename Record>
class TableEditor : public RecordEditor {
protected:
    TableEditor(ui::Session& session, EditorRules rules, RecordTable<Record> table)
        : RecordEditor(session, std::move(rules)), m_table(std::move(table))
    {
    }

    /// Fills the boxes from a record of the table.
    virtual void fillBoxes(const Record& record) = 0;
    /// The record as the boxes hold it, which the save writes.
    virtual Record typedRecord() const = 0;

    /// The records as last read, one for each row of the grid.
    const std::vector<Record>& records() const { return m_records; }
    QString keyAt(int row) const final { return m_records.at(size_t(row)).*m_table.key; }

private:
    std::vector<QStringList> readRows() final
    {
        std::vector<Record> records = m_table.read(db());
        std::vector<QStringList> rows;
        rows.reserve(records.size());
        for (const Record& record : records)
            rows.push_back(m_table.cells(record));
        m_records = std::move(records);
        return rows;
    }

    void showRecord(int row) final { fillBoxes(m_records.at(size_t(row))); }

    QString writeRecord(const std::optional<QString>& rewrite) final
    {
        const Record record = typedRecord();
        m_table.write(db(), record, rewrite);
        return record.*m_table.key;
    }

    RecordTable<Record> m_table;
    std::vector<Record> m_records;
};

} // namespace masterdata
