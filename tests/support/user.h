#pragma once

#include "support/runningprogram.h"

#include <QAbstractItemView>
#include <QString>

namespace reports {
class Preview;
}

namespace testing_support {

/// A person at the mouse and the keyboard of a running program: every step goes through the real controls
/// of the window it names, found by their object names, as they stand on the screen.
class User {
public:
    explicit User(RunningProgram& program) : m_program(program) {}

    /// The window of that name, which must be showing; made the active one, as a person's glance at it is.
    QWidget* window(const QString& name);
    /// A control of the showing window.
    template <typename T = QWidget>
    T* control(const QString& window, const QString& name)
    {
        return child<T>(this->window(window), name);
    }

    /// Clicks a button, option or check box of the window with the mouse.
    void click(const QString& window, const QString& name);
    /// Clicks into a line edit or editable combo box, selects what it holds and types the text key by key.
    void type(const QString& window, const QString& box, const QString& text);
    /// Types where the focus is, key by key.
    void typeHere(const QString& text);
    /// Presses a key where the focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    /// Clicks the row of a list or table whose cell in `column` reads `text`; false when there is none.
    bool clickRow(const QString& window, const QString& view, const QString& text, int column = 0);
    /// Clicks the row as above, then presses the space bar on it: what ticks a row of a tick list.
    void tickRow(const QString& window, const QString& view, const QString& text);
    /// Clicks the tick box of the row whose first cell reads `text`.
    void clickTickBox(const QString& window, const QString& view, const QString& text);

    /// Closes the window by its title-bar box.
    void closeByTitleBar(const QString& window);

    /// Prints the report of the preview through its print command, answering the print dialog as a person
    /// who prints to a PDF file does. True when the file was written.
    bool printToPdf(reports::Preview* preview, const QString& path);

private:
    RunningProgram& m_program;
};

/// The row of the view whose cell in `column` reads `text`, or -1.
int rowWith(const QAbstractItemView* view, const QString& text, int column = 0);

} // namespace testing_support
