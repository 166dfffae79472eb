/*
 * Works the program's windows by simulated mouse and key events and reads back what their controls
 * show. Controls are looked up by name on every call, so tests hold on to names rather than
 * pointers that closing a window could leave dangling. Each action ends with settle(), so the
 * caller can check its result straight away. The queries give a neutral answer when a control is
 * absent: empty text, an empty list, -1 or false.
 */
#include "masterdatatest.h"

#include "masterdata/recordeditor.h"

#include <QLineEdit>

namespace testing_support {

// The test framework builds a new fixture for each test, so each one starts from this state.
MasterDataTest::MasterDataTest()
{
    m_program.nameSchool();
    m_program.logIn();
}

// Settles once so the window can appear before it is looked up, and again so its activation has
// taken effect. Returns null if no window of that name is showing, which callers assert on.
QWidget* MasterDataTest::open(const QString& name, const QVariantMap& arguments)
{
    m_program.shell().open({name, arguments});
    settle();
    QWidget* shown = m_program.shown(name);
    if (shown)
        shown->activateWindow();
    settle();
    return shown;
}

void MasterDataTest::close(const QString& name)
{
    // Needs an existing window of that name, as the result is used without a check.
    m_program.window(name)->closeWindow();
    settle();
}

// A button that is not found is passed over silently; the test notices only through its next
// check.
void MasterDataTest::click(const QString& window, const QString& name)
{
    if (auto* button = child<QAbstractButton>(m_program.shown(window), name))
        QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

void MasterDataTest::type(const QString& window, const QString& box, const QString& text)
{
    auto* widget = child<QWidget>(m_program.shown(window), box);
    if (!widget)
        return;
    // The focus moves before the box is emptied, so the keys arrive in a box that has been entered
    // as a user would enter it. A combo box must be editable, since its inner line edit is
    // cleared.
    widget->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->clear();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->lineEdit()->clear();
    typeText(widget, text);
    settle();
}

void MasterDataTest::press(Qt::Key key)
{
    if (QWidget* target = focused())
        QTest::keyClick(target, key);
    settle();
}

QWidget* MasterDataTest::focused() const
{
    return QApplication::focusWidget();
}

QString MasterDataTest::text(const QString& window, const QString& box)
{
    auto* widget = child<QWidget>(m_program.shown(window), box);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    // A control that is missing or of another kind also reads as empty text.
    return {};
}

QStringList MasterDataTest::column(const QString& window, int column)
{
    QStringList cells;
    if (auto* grid = child<QTableView>(m_program.shown(window), QStringLiteral("DBGrid1")))
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            cells << grid->model()->index(row, column).data().toString();
    return cells;
}

// Returns -1 both when there is no grid and when no row is current, so that it cannot be mistaken
// for row 0.
int MasterDataTest::currentGridRow(const QString& window)
{
    auto* grid = child<QTableView>(m_program.shown(window), QStringLiteral("DBGrid1"));
    return grid && grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
}

void MasterDataTest::clickRow(const QString& window, int row)
{
    auto* grid = child<QTableView>(m_program.shown(window), QStringLiteral("DBGrid1"));
    if (!grid)
        return;
    // visualRect() gives a position within the viewport, so the row must be scrolled into view
    // before its centre can be clicked. Item views take their mouse events on the viewport, not on
    // the view itself.
    grid->scrollTo(grid->model()->index(row, 0));
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle();
}

bool MasterDataTest::enabled(const QString& window, const QString& name)
{
    auto* widget = child<QWidget>(m_program.shown(window), name);
    return widget && widget->isEnabled();
}

bool MasterDataTest::adding(const QString& window)
{
    // The cast gives null for a window that is not a RecordEditor, and the answer is then false.
    auto* editor = qobject_cast<masterdata::RecordEditor*>(m_program.window(window));
    return editor && editor->isAdding();
}

bool MasterDataTest::editing(const QString& window)
{
    auto* editor = qobject_cast<masterdata::RecordEditor*>(m_program.window(window));
    return editor && editor->isEditing();
}

} // namespace testing_support
