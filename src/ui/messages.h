#pragma once

#include <QInputDialog>
#include <QMessageBox>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

enum class Icon { None, Information, Question, Warning, Error };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

/// The program's title, used by a message that names none.
inline const QString programTitle = QStringLiteral("Kalvora");

/// Shows a message box with Thai button captions and waits for the answer.
/// `defaultAnswer` is the button Enter presses; by default the first one.
Answer message(QWidget* parent, const QString& text, const QString& title = programTitle, Icon icon = Icon::None,
               Buttons buttons = Buttons::Ok, std::optional<Answer> defaultAnswer = std::nullopt);

/// Shows an input box; returns the typed text, or "" when cancelled (as the user sees it: nothing to find).
QString inputBox(QWidget* parent, const QString& prompt, const QString& title, const QString& initial = {});

/// The boxes that message() and inputBox() show, before they are shown. Each carries its title as given (a
/// message without one the program's) and is at least as wide as its title needs in a title bar.
std::unique_ptr<QMessageBox> messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon);
std::unique_ptr<QInputDialog> inputDialog(QWidget* parent, const QString& prompt, const QString& title);

/// The width a window needs to show a title whole: the title in a title bar's bold type, and room on both
/// sides for the window manager's icon and buttons, as a centred title needs. At most the screen's width.
int titleBarWidth(const QString& title, const QWidget* window);

/// A message box as it was asked for, for tests to read.
struct ShownMessage {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;
};

/// Lets a test answer the next message and input boxes instead of a person. While a script is active no box
/// is shown: every message is recorded and given the next scripted answer, or its default when none is left.
class MessageScript {
public:
    MessageScript();
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void answer(Answer a) { m_answers.push_back(a); }
    void type(const QString& text) { m_inputs.push_back(text); }

    const std::vector<ShownMessage>& shown() const { return m_shown; }
    const std::vector<QString>& prompts() const { return m_prompts; }
    /// The texts shown so far.
    QStringList texts() const;
    void clear();

    static MessageScript* active();

private:
    friend Answer message(QWidget*, const QString&, const QString&, Icon, Buttons, std::optional<Answer>);
    friend QString inputBox(QWidget*, const QString&, const QString&, const QString&);
    std::deque<Answer> m_answers;
    std::deque<QString> m_inputs;
    std::vector<ShownMessage> m_shown;
    std::vector<QString> m_prompts;
    MessageScript* m_previous = nullptr;
};

} // namespace ui
