#pragma once

#include "data/masterdata.h"
#include "support/runningprogram.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTableView>

namespace testing_support {

/// A named school with its administrator logged in, and ways to work its master-data windows as a user does.
class MasterDataTest : public ::testing::Test {
protected:
    MasterDataTest();

    data::Database& db() { return m_program.db(); }
    RunningProgram& program() { return m_program; }

    /// Opens the window through the shell, as the main menu or the assignment window does.
    QWidget* open(const QString& name, const QVariantMap& arguments = {});
    /// Closes the window as its close command does, and lets the main menu come back.
    void close(const QString& name);
    /// The showing window of that name.
    QWidget* window(const QString& name) { return m_program.shown(name); }

    template <typename T = QWidget>
    T* control(const QString& window, const QString& name)
    {
        return child<T>(m_program.shown(window), name);
    }

    /// Clicks a command or option with the mouse.
    void click(const QString& window, const QString& name);
    /// Puts the focus into a box (line edit or combo box) and types into it key by key, after emptying it.
    void type(const QString& window, const QString& box, const QString& text);
    /// Presses a key in the control that has the focus.
    void press(Qt::Key key);
    QWidget* focused() const;
    QString text(const QString& window, const QString& box);

    /// The cells of one column of the window's grid, top to bottom.
    QStringList column(const QString& window, int column);
    int currentGridRow(const QString& window);
    /// Clicks a row of the window's grid.
    void clickRow(const QString& window, int row);
    bool enabled(const QString& window, const QString& name);
    /// The editor's modes, as its save will see them.
    bool adding(const QString& window);
    bool editing(const QString& window);

private:
    RunningProgram m_program;
};

} // namespace testing_support

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
