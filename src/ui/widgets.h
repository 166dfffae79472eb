#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <initializer_list>

/// Small makers of controls: each control gets its object name (by which tests and accessibility tools find
/// it) and its caption in one line.
namespace ui {

QPushButton* button(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
/// A text box; a `maxLength` above 0 bounds it as limitLength does.
QLineEdit* lineEdit(const QString& objectName, int maxLength = 0, QWidget* parent = nullptr);
/// Bounds what a box takes to `characters` whole characters, as a text column of the file counts them: a
/// character beyond the two halves of one in memory counts once and is never cut in two. What is typed or
/// pasted beyond the bound is dropped; a text put in by the program is cut at its end. Either way a letter
/// as the reader sees it (a consonant with its marks, an accented letter, a joined emoji) goes whole: the
/// bound never keeps a base without its marks.
void limitLength(QLineEdit* box, int characters);
/// As above, with a bound that may change: it is asked for each time the text changes.
void limitLength(QLineEdit* box, std::function<int()> characters);
/// The characters of a text as a text column of the file counts them: the two halves of one count once.
qsizetype characterCount(const QString& text);
QLabel* label(const QString& text, QWidget* parent = nullptr);
QCheckBox* checkBox(const QString& objectName, const QString& caption, QWidget* parent = nullptr);
QComboBox* comboBox(const QString& objectName, bool editable = false, QWidget* parent = nullptr);
QGroupBox* groupBox(const QString& caption, QWidget* parent = nullptr);

/// Gives an editable combo box new items and keeps the text it shows; no item is chosen.
void replaceItems(QComboBox* box, const QStringList& items);

/// Runs `check` when the focus leaves `box` for another control of the same window; never when the window
/// itself loses the focus (to a message box, a popup or another program) and never while another such check
/// is showing its message. When `check` returns false the focus goes back to the box, and a click that took it
/// away does nothing: the command clicked does not run while the box holds what it refused.
void onLeave(QWidget* box, std::function<bool()> check);

/// Runs one command of a window. A database error is shown in Thai, titled "ผิดพลาด", and the command counts
/// as not done; what the command wrote has been rolled back by its transaction.
bool runCommand(QWidget* parent, const std::function<void()>& command);

/// A text box, and the warning shown when its text is refused.
struct CheckedBox {
    QLineEdit* box;
    const char* warning;
};
/// Whether the text of every box passes `test`; at the first box whose text fails, shows that box's warning
/// and puts the focus there.
bool boxesPass(QWidget* parent, std::initializer_list<CheckedBox> boxes,
               const std::function<bool(const QString&)>& test);
/// Whether the file keeps the number of every box as typed (boxesPass with data::numberFieldKeeps).
bool numbersAreKept(QWidget* parent, std::initializer_list<CheckedBox> boxes);

/// The hourglass while long work runs (a long step, sheets laid out or printed), whichever way it ends.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

/// Thai text with its vowels and tone marks: a line height that leaves room above and below.
int thaiLineHeight(const QFont& font);

} // namespace ui
