#pragma once

#include "ui/recordgrid.h"

#include <QTableView>

#include <functional>

namespace assignments {

/// A read-only grid of text rows with a current row, as the lists and grids of these windows are.
///
/// The lists raised by a typing box also move their current row from the box: Up and Down cycle through the
/// rows on display and never scroll.
class LookupList : public QTableView {
    Q_OBJECT
public:
    LookupList(const QString& objectName, const QStringList& headings, QWidget* parent = nullptr);

    ui::RecordTableModel& table() { return m_table; }
    /// Replaces the rows; the first becomes current and the list is scrolled to the top.
    void setRows(std::vector<QStringList> rows);
    int rows() const { return m_table.rowCount(); }

    /// The current row, or -1.
    int currentRow() const;
    /// Whether there is a current row and it is on display.
    bool hasCurrentOnDisplay() const;
    QString currentCell(int column) const { return m_table.cell(currentRow(), column); }
    void setCurrentRow(int row);

    void moveUp();
    void moveDown();

    /// Column widths in characters of the font, for the columns in order.
    void setColumnWidthsInCharacters(std::initializer_list<int> widths);
    /// The column that takes the room left over, in place of the last one.
    void setStretchColumn(int column);

private:
    /// The first and last row on display.
    std::pair<int, int> displayed() const;

    ui::RecordTableModel m_table;
};

/// What a typing box does as the focus arrives in it and with the keys it handles. The focus coming back
/// after a message box or a popup is no arrival.
struct BoxHandlers {
    std::function<void()> arrive;
    std::function<void()> enter;
    std::function<void()> up;
    std::function<void()> down;
};
void handleBox(QWidget* box, BoxHandlers handlers);

/// Selects a line edit's whole text, so that typing replaces it, also after the mouse has placed the caret.
void selectWholeText(QWidget* box);

} // namespace assignments
