#include "ui/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>

namespace ui {

namespace {

const char* const programWindowProperty = "ui.programWindow";

bool isProgramWindow(const QWidget* widget)
{
    return qobject_cast<const Window*>(widget) || widget->property(programWindowProperty).toBool();
}

/// Follows which top-level widget of the program was active before the one becoming active now,
/// message boxes and dialogs included.
class ActivationTracker : public QObject {
public:
    static ActivationTracker& instance()
    {
        static ActivationTracker* tracker = [] {
            auto* t = new ActivationTracker;
            qApp->installEventFilter(t);
            return t;
        }();
        return *tracker;
    }

    struct Active {
        QPointer<QWidget> widget;
        bool programWindow = false; // kept, for a widget that is deleted as soon as it closes
    };
    Active previous;
    Active current;
    QPointer<Window> openedJustNow; // activated by its opening; its own activation event is not another

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget != current.widget) {
                previous = current;
                current = {widget, isProgramWindow(widget)};
            }
        }
        return false;
    }
};

/// Gives the activation back to the window below a counted widget that closes while it is active, as a
/// desktop does; a bare display would leave no window active.
class ReturnOnClose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // By the time it is hidden, the window system has taken the activation away already.
        if (event->type() == QEvent::Close)
            m_closingActive = QApplication::activeWindow() == widget;
        if (event->type() == QEvent::Hide && std::exchange(m_closingActive, false)) {
            QWidget* below = widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
            if (below && below->isVisible())
                below->activateWindow();
        }
        return false;
    }

private:
    bool m_closingActive = false;
};

} // namespace

Window::Window(Session& session, const QString& objectName, const QString& caption, Style style, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_style(style)
{
    ActivationTracker::instance();
    setObjectName(objectName);
    setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (!style.fixed)
        flags |= Qt::WindowMinMaxButtonsHint;
    if (!style.closeBoxRemoved)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Window::open(const QVariantMap& arguments)
{
    receive(arguments);
    if (!m_loaded) {
        m_loaded = true;
        load();
        if (!m_loaded) // the load handler closed the window again
            return;
    }
    if (m_style.maximised) {
        // Without a window manager (a kiosk, a test display) maximising alone would do nothing.
        if (const QScreen* screen = this->screen())
            setGeometry(screen->availableGeometry());
        showMaximized();
    } else {
        if (!m_placed) {
            adjustSize();
            // A fixed border keeps the size the window opens with: a window manager that sees it could grow
            // would offer to maximise it, whatever boxes the window asks for.
            if (m_style.fixed)
                setFixedSize(size());
            if (const QScreen* screen = this->screen())
                move(screen->availableGeometry().center() - rect().center());
            m_placed = true;
        }
        show();
    }
    raise();
    activateWindow();
    ActivationTracker::instance().openedJustNow = this;
    activate();
}

bool Window::closeWindow()
{
    if (!m_loaded) {
        hide();
        return true;
    }
    if (!queryUnload(false))
        return false;
    m_loaded = false;
    unload();
    hide();
    Q_EMIT unloaded(this, false);
    return true;
}

void Window::discard()
{
    m_discarding = true;
    m_loaded = false;
    hide();
    m_discarding = false;
}

void Window::request(const QString& name, const QVariantMap& arguments)
{
    Q_EMIT openRequested(OpenRequest{name, arguments});
}

void Window::closeToMainMenu()
{
    if (closeWindow())
        Q_EMIT mainMenuRequested();
}

bool Window::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_loaded) {
        ActivationTracker& tracker = ActivationTracker::instance();
        const bool fromOpening = tracker.openedJustNow == this;
        tracker.openedJustNow = nullptr;
        // Another window of ours, not a message box or dialog, and not this window after another program.
        if (!fromOpening && tracker.previous.programWindow && tracker.previous.widget != this)
            activate();
    }
    return QWidget::event(event);
}

void countAsProgramWindow(QWidget* window)
{
    window->setProperty(programWindowProperty, true);
    window->installEventFilter(new ReturnOnClose(window));
}

void Window::closeEvent(QCloseEvent* event)
{
    // closeWindow() unloads without a close event, so one arriving here comes from the title-bar box (or the
    // window system's own close); discard() lets it through without handlers.
    if (m_discarding || !m_loaded) {
        event->accept();
        return;
    }
    if (m_style.closeBoxRemoved || !queryUnload(true)) {
        event->ignore();
        return;
    }
    m_loaded = false;
    unload();
    event->accept();
    Q_EMIT unloaded(this, true);
}

} // namespace ui
