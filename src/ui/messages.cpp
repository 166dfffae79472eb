/*
 * Puts messages and questions to the user in modal boxes with Thai captions, or has a test script
 * answer them. message() and inputBox() first look at the shared pointer `current`. While it
 * points to a MessageScript, they record the request, take the next queued reply and return
 * without building a widget. Otherwise they get a box from messageBox() or inputDialog(), which
 * widen it to suit its title, run it with exec(), and turn the outcome into an Answer or a text.
 */
#include "ui/messages.h"

#include <QGridLayout>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

namespace ui {

namespace {

MessageScript* current = nullptr;

// The order matters to message(): the first answer is the default when the caller names none, and
// the last is returned when no button was clicked. YesNoCancel thus defaults to Yes and falls back
// to Cancel.
std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    return {Answer::Ok};
}

QString captionOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QStringLiteral("ตกลง");
    case Answer::Cancel:
        return QStringLiteral("ยกเลิก");
    case Answer::Yes:
        return QStringLiteral("ใช่");
    case Answer::No:
        return QStringLiteral("ไม่ใช่");
    }
    return {};
}

// Qt places buttons by role in the platform's own order, so the order in answersOf() does not
// settle where they appear.
QMessageBox::ButtonRole roleOf(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
    case Answer::Yes:
        return QMessageBox::AcceptRole;
    case Answer::No:
        return QMessageBox::NoRole;
    case Answer::Cancel:
        return QMessageBox::RejectRole;
    }
    return QMessageBox::AcceptRole;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

/// Keeps a box's layout at least `width` wide, whatever its own sizing decides from the text.
void holdWidth(QLayout* layout, int width)
{
    // The strut has no height, so it raises the layout's minimum width and draws nothing.
    auto* strut = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // In a grid the strut takes a new row below the last and spans all columns: the existing cells
    // stay put and no single column has to take the whole width.
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(strut);
}

// The strut lies inside the layout's margins, so they come off the window's width: 500 with
// margins of 10 on each side leaves 480.
int boxWidthFor(const QString& title, const QWidget* box)
{
    const QMargins margins = box->layout() ? box->layout()->contentsMargins() : QMargins();
    return titleBarWidth(title, box) - margins.left() - margins.right();
}

} // namespace

int titleBarWidth(const QString& title, const QWidget* window)
{
    QFont font = window->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    // The controls' width is counted twice below because a centred title needs equal room on both
    // sides. With a line height of 20, controls are 140, so a title 300 wide asks for 580, if the
    // screen has that much.
    const QFontMetrics metrics(font);
    // Icon and menu on one side, three buttons on the other, each about two lines of the title high.
    const int controls = 3 * 2 * metrics.height() + metrics.height();
    const QScreen* screen = window->screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    return std::min(metrics.horizontalAdvance(title) + 2 * controls, screenWidth);
}

// The box comes without buttons; message() adds them. It has a Qt parent besides the returned
// pointer, so it must be released before that parent is destroyed.
std::unique_ptr<QMessageBox> messageBox(QWidget* parent, const QString& text, const QString& title, Icon icon)
{
    auto box = std::make_unique<QMessageBox>(qtIcon(icon), title.isEmpty() ? programTitle : title, text,
                                             QMessageBox::NoButton, parent);
    holdWidth(box->layout(), boxWidthFor(box->windowTitle(), box.get()));
    return box;
}

std::unique_ptr<QInputDialog> inputDialog(QWidget* parent, const QString& prompt, const QString& title)
{
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(title.isEmpty() ? programTitle : title);
    dialog->setLabelText(prompt);
    dialog->setOkButtonText(QStringLiteral("ตกลง"));
    dialog->setCancelButtonText(QStringLiteral("ยกเลิก"));
    // holdWidth() needs an existing layout, so it comes after the label and the button captions
    // are set.
    holdWidth(dialog->layout(), boxWidthFor(dialog->windowTitle(), dialog.get()));
    return dialog;
}

Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
               std::optional<Answer> defaultAnswer)
{
    const std::vector<Answer> answers = answersOf(buttons);
    const Answer chosenDefault = defaultAnswer.value_or(answers.front());
    if (MessageScript* script = current) {
        // The title is recorded as passed, even when empty, since only messageBox() puts the
        // program's title in its place. The default is recorded as resolved, never as missing.
        script->m_shown.push_back({text, title, icon, buttons, chosenDefault});
        if (script->m_answers.empty())
            return chosenDefault;
        const Answer answer = script->m_answers.front();
        script->m_answers.pop_front();
        return answer;
    }

    const std::unique_ptr<QMessageBox> shown = messageBox(parent, text, title, icon);
    QMessageBox& box = *shown;
    std::vector<std::pair<QAbstractButton*, Answer>> made;
    for (Answer answer : answers) {
        QPushButton* button = box.addButton(captionOf(answer), roleOf(answer));
        made.emplace_back(button, answer);
        if (answer == chosenDefault)
            box.setDefaultButton(button);
        // Escape and closing the window count as this button. With YesNoCancel that is Cancel, and
        // No stays an answer to be clicked.
        if (answer == Answer::Cancel || (answer == Answer::No && buttons == Buttons::YesNo))
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button)
            return answer;
    return answers.back();
}

QString inputBox(QWidget* parent, const QString& prompt, const QString& title, const QString& initial)
{
    // Only the prompt is recorded, and `initial` plays no part: with no text queued the result is
    // empty, as if the user had cancelled.
    if (MessageScript* script = current) {
        script->m_prompts.push_back(prompt);
        if (script->m_inputs.empty())
            return {};
        const QString typed = script->m_inputs.front();
        script->m_inputs.pop_front();
        return typed;
    }
    const std::unique_ptr<QInputDialog> dialog = inputDialog(parent, prompt, title);
    dialog->setTextValue(initial);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->textValue();
}

MessageScript::MessageScript() : m_previous(current)
{
    current = this;
}

// Scripts nest, and must be destroyed in the reverse order of their creation, as local variables
// are. The end of an inner script puts the outer one back in force.
MessageScript::~MessageScript()
{
    current = m_previous;
}

MessageScript* MessageScript::active()
{
    return current;
}

QStringList MessageScript::texts() const
{
    QStringList texts;
    for (const ShownMessage& shown : m_shown)
        texts << shown.text;
    return texts;
}

// Forgets what was recorded; queued answers and texts stay for the boxes still to come.
void MessageScript::clear()
{
    m_shown.clear();
    m_prompts.clear();
}

} // namespace ui
