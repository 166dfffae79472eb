#include "ui/widgets.h"

#include "data/errors.h"
#include "data/settings.h"
#include "ui/messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QValidator>

#include <optional>

namespace ui {

QPushButton* button(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    return b;
}

namespace {

/// Keeps a box's text within a number of characters counted as the file counts them. A line edit's own
/// maximum counts halves of characters and would keep the first half of one that does not fit; and what the
/// reader sees as one letter may be several characters, a Thai consonant with its vowel and tone mark, an
/// accented letter, an emoji joined of several: such a letter is taken whole or not at all.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit* box, std::function<int()> characters)
        : QValidator(box), m_box(box), m_characters(std::move(characters))
    {
        box->installEventFilter(this);
    }

    State validate(QString& input, int& pos) const override
    {
        const qsizetype limit = std::max(0, m_characters());
        if (input == m_kept && characterCount(input) <= limit)
            return Acceptable;
        if (goesOnFromTheCut(input, pos)) {
            // Typed after a letter that did not fit: the box takes the typing as one text, and what follows
            // a letter left out is left out too, as it would be had it all been pasted at once.
            input = m_kept;
            pos = int(*m_cut);
            return Acceptable;
        }
        m_cut.reset();
        while (characterCount(input) > limit) {
            // The characters just typed or pasted stand before the cursor; a text set whole has it at its end.
            const qsizetype end = pos > 0 ? pos : input.size();
            QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, input);
            letters.setPosition(end);
            const qsizetype start = std::max<qsizetype>(0, letters.toPreviousBoundary());
            input.remove(start, end - start);
            if (pos > 0)
                pos = int(start);
            m_cut = start;
        }
        m_kept = input;
        return Acceptable;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Coming back to the box is new typing, wherever the cursor is put.
        if (event->type() == QEvent::FocusOut)
            m_cut.reset();
        return false;
    }

private:
    /// Whether the user has typed on at the place where the box last left something out, the rest of the text
    /// as it was. A text put in by the program clears the box's undo history and stands on its own.
    bool goesOnFromTheCut(const QString& input, int pos) const
    {
        if (!m_cut || !m_box->isUndoAvailable())
            return false;
        const qsizetype added = input.size() - m_kept.size();
        const QStringView kept(m_kept);
        const QStringView now(input);
        return added > 0 && pos == *m_cut + added && now.left(*m_cut) == kept.left(*m_cut) &&
               now.mid(pos) == kept.mid(*m_cut);
    }

    QLineEdit* m_box;
    std::function<int()> m_characters;
    mutable QString m_kept;                 // the text as last taken
    mutable std::optional<qsizetype> m_cut; // where it was last cut, while the user types on from there
};

} // namespace

QLineEdit* lineEdit(const QString& objectName, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    if (maxLength > 0)
        limitLength(e, maxLength);
    return e;
}

void limitLength(QLineEdit* box, int characters)
{
    limitLength(box, [characters] { return characters; });
}

void limitLength(QLineEdit* box, std::function<int()> characters)
{
    delete box->validator();
    box->setValidator(new LengthLimit(box, std::move(characters)));
}

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return count;
}

QLabel* label(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

QCheckBox* checkBox(const QString& objectName, const QString& caption, QWidget* parent)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(objectName);
    return c;
}

QComboBox* comboBox(const QString& objectName, bool editable, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

void replaceItems(QComboBox* box, const QStringList& items)
{
    const QString shown = box->currentText();
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

QGroupBox* groupBox(const QString& caption, QWidget* parent)
{
    return new QGroupBox(caption, parent);
}

namespace {

bool checking = false;

/// Drops the click whose press took the focus from a box that would not be let go: the press, which is on its
/// way to the control clicked, and the release that follows it. The box kept the focus, so what was clicked
/// must not act as if the user had left it.
class DroppedClick : public QObject {
public:
    DroppedClick() : QObject(qApp)
    {
        qApp->installEventFilter(this);
        // The press is delivered as soon as the focus has moved; if none comes, nothing is to be dropped.
        QTimer::singleShot(0, this, [this] {
            if (!m_pressDropped)
                finish();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_pressDropped) {
                // A new click, after a release that a message box took: it is the user's own.
                finish();
                return false;
            }
            m_pressDropped = true;
            return true;
        case QEvent::MouseButtonRelease:
            if (!m_pressDropped)
                return false;
            finish();
            return true;
        default:
            return false;
        }
    }

private:
    /// Stops dropping at once; the object itself goes when the event loop comes round.
    void finish()
    {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    bool m_pressDropped = false;
};

/// What a box shows: the text of a line edit, a list box or a number box.
QString shownText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (const auto* number = qobject_cast<const QAbstractSpinBox*>(box))
        return number->text();
    return {};
}

class LeaveFilter : public QObject {
public:
    LeaveFilter(QWidget* box, std::function<bool()> check) : QObject(box), m_box(box), m_check(std::move(check)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::FocusOut && !checking) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            const bool withinWindow = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                                      reason != Qt::MenuBarFocusReason;
            QWidget* next = QApplication::focusWidget();
            if (withinWindow && next && next != m_box && next->window() == m_box->window()) {
                const QString refused = shownText(m_box);
                checking = true;
                const bool passed = m_check();
                checking = false;
                if (!passed) {
                    m_box->setFocus(Qt::OtherFocusReason);
                    // A check that emptied or mended the box leaves nothing refused for the click to act beside.
                    if (reason == Qt::MouseFocusReason && shownText(m_box) == refused)
                        new DroppedClick;
                }
            }
        }
        return false;
    }

private:
    QWidget* m_box;
    std::function<bool()> m_check;
};

} // namespace

void onLeave(QWidget* box, std::function<bool()> check)
{
    box->installEventFilter(new LeaveFilter(box, std::move(check)));
}

bool runCommand(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const data::DbError& error) {
        // The user reads what happened in Thai; the engine's own words go to the log for whoever looks into it.
        qWarning("%s: %s", qPrintable(error.file()), qPrintable(error.detail()));
        message(parent, error.userMessage(), QStringLiteral("ผิดพลาด"), Icon::Error);
        return false;
    }
}

bool boxesPass(QWidget* parent, std::initializer_list<CheckedBox> boxes,
               const std::function<bool(const QString&)>& test)
{
    for (const CheckedBox& checked : boxes) {
        if (!test(checked.box->text())) {
            message(parent, QString::fromUtf8(checked.warning), programTitle, Icon::Warning);
            checked.box->setFocus();
            return false;
        }
    }
    return true;
}

bool numbersAreKept(QWidget* parent, std::initializer_list<CheckedBox> boxes)
{
    return boxesPass(parent, boxes, data::numberFieldKeeps);
}

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

int thaiLineHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    return metrics.height() + metrics.height() / 3;
}

} // namespace ui
