/*
 * Shows rows of text in a table view with one current row, and lets a separate text box drive that
 * row while the focus stays in the box. handleBox puts an event filter on the box that turns focus
 * and key events into callbacks; a caller can point these at moveUp and moveDown. Both moves ask
 * displayed() for the visible range and go through setCurrentRow, which also serves setRows after
 * new rows are in.
 */
#include "assignments/lookuplist.h"

#include "ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace assignments {

// setModel leaves ownership with the caller, so the model is a member and lives as long as the
// list.
LookupList::LookupList(const QString& objectName, const QStringList& headings, QWidget* parent)
    : QTableView(parent), m_table(headings)
{
    setObjectName(objectName);
    setModel(&m_table);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // Tab leaves the list for the next control rather than walking its cells.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(ui::thaiLineHeight(font()));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumHeight(ui::thaiLineHeight(font()));
}

void LookupList::setRows(std::vector<QStringList> rows)
{
    m_table.setRows(std::move(rows));
    scrollToTop();
    setCurrentRow(m_table.rowCount() > 0 ? 0 : -1);
}

int LookupList::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

// A row out of range clears both selection and current index, after which currentRow() gives -1;
// setRows relies on this for an empty table.
void LookupList::setCurrentRow(int row)
{
    if (row < 0 || row >= m_table.rowCount()) {
        selectionModel()->clear();
        return;
    }
    // Keeps the current column, so moving between rows does not jump sideways. Without a current
    // index column() is -1, which max turns into 0.
    const int column = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(m_table.index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::pair<int, int> LookupList::displayed() const
{
    const int rows = m_table.rowCount();
    if (rows == 0)
        return {-1, -1};
    // rowAt gives -1 where no row lies. Five rows in a view with room for twelve give -1 at the
    // bottom edge, so last becomes 4. A row partly in view counts as displayed.
    int first = rowAt(0);
    if (first < 0)
        first = 0;
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    // A list not laid out yet shows its first rows as far as it would show them.
    if (viewport()->height() <= 1)
        last = rows - 1;
    return {first, last};
}

bool LookupList::hasCurrentOnDisplay() const
{
    const int row = currentRow();
    const auto [first, last] = displayed();
    return row >= 0 && row >= first && row <= last;
}

void LookupList::moveUp()
{
    const auto [first, last] = displayed();
    if (first < 0)
        return;
    const int row = currentRow();
    // With rows 10 to 19 on display, 15 goes to 14 and 10 wraps to 19. No current row (-1), or one
    // scrolled out of view, also lands on 19.
    setCurrentRow(row <= first || row > last ? last : row - 1);
}

void LookupList::moveDown()
{
    const auto [first, last] = displayed();
    if (first < 0)
        return;
    const int row = currentRow();
    // The mirror of moveUp: with rows 10 to 19 on display, 19 wraps to 10, and a missing or hidden
    // current row also starts at 10.
    setCurrentRow(row < first || row >= last ? first : row + 1);
}

void LookupList::setColumnWidthsInCharacters(std::initializer_list<int> widths)
{
    const int character = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const QFontMetrics heading(horizontalHeader()->font());
    int column = 0;
    for (int width : widths) {
        const int headingWidth = heading.horizontalAdvance(m_table.headerData(column, Qt::Horizontal).toString());
        // A width of 10 with digits 8 pixels wide and a 60 pixel heading gives max(80, 60) + 16 =
        // 96, so a heading is not cut off by a narrow column.
        setColumnWidth(column, std::max(width * character, headingWidth) + 16);
        ++column;
    }
}

void LookupList::setStretchColumn(int column)
{
    // Switched off first, or the last column would go on sharing the spare room with the chosen
    // one.
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

namespace {

// A child of its box, so it is deleted with the box and needs no other owner.
class BoxFilter : public QObject {
public:
    BoxFilter(QWidget* box, BoxHandlers handlers) : QObject(box), m_handlers(std::move(handlers)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (m_handlers.arrive && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_handlers.arrive();
            // Returning false passes the event on: the box still does its own focus handling,
            // after arrive has run.
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // True swallows the key, so the box does not act on it as well. A key without a handler
        // gives false and keeps its usual effect in the box.
        const auto run = [](const std::function<void()>& handler) {
            if (!handler)
                return false;
            handler();
            return true;
        };
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return run(m_handlers.enter);
        case Qt::Key_Up:
            return run(m_handlers.up);
        case Qt::Key_Down:
            return run(m_handlers.down);
        default:
            return false;
        }
    }

private:
    BoxHandlers m_handlers;
};

} // namespace

void handleBox(QWidget* box, BoxHandlers handlers)
{
    box->installEventFilter(new BoxFilter(box, std::move(handlers)));
}

void selectWholeText(QWidget* box)
{
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        edit = combo->lineEdit();
    // A combo box that is not editable has no line edit, so nothing is selected.
    if (!edit)
        return;
    edit->selectAll();
    // A click places the caret after the focus has arrived: select again once it has.
    if (QApplication::mouseButtons() != Qt::NoButton)
        QTimer::singleShot(0, edit, [edit = QPointer<QLineEdit>(edit)] {
            if (edit)
                edit->selectAll();
        });
}

} // namespace assignments
