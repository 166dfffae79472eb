#include "app/shell.h"

#include <QTimer>

#include <utility>

namespace app {

const QString mainMenuName = QStringLiteral("main");

Shell::Shell(ui::Session& session) : m_session(session) {}

Shell::~Shell()
{
    for (auto& [name, window] : m_windows)
        delete window;
}

void Shell::add(const QString& name, Factory factory)
{
    m_factories[name] = std::move(factory);
}

ui::Window* Shell::existing(const QString& name) const
{
    const auto found = m_windows.find(name);
    return found == m_windows.end() ? nullptr : found->second;
}

ui::Window* Shell::window(const QString& name)
{
    if (ui::Window* made = existing(name))
        return made;
    const auto factory = m_factories.find(name);
    if (factory == m_factories.end())
        return nullptr;
    ui::Window* made = factory->second();
    m_windows[name] = made;
    connect(made, &ui::Window::openRequested, this, &Shell::open);
    connect(made, &ui::Window::mainMenuRequested, this, [this, made] {
        // A close command asks for the menu after its window has gone; the opener may have the front already.
        if (std::exchange(m_handedBack, nullptr) != made)
            showMainMenu();
    });
    connect(made, &ui::Window::endRequested, this, &Shell::end);
    connect(made, &ui::Window::unloaded, this, &Shell::unloaded);
    connect(made, &ui::Window::liveDataReplaced, this, [this, made] { forgetWindows(made, Which::Hidden); });
    connect(made, &ui::Window::othersHeld, this, [this, made](bool held) { holdOthers(made, held); });
    return made;
}

void Shell::open(const ui::OpenRequest& request)
{
    // While a window holds the others, none opens beside it.
    if (m_ended || (m_holder && request.name != m_holder->objectName()))
        return;
    m_handedBack = nullptr;
    ui::Window* target = window(request.name);
    if (!target) {
        // Not part of this program yet: the menu comes back rather than leaving no window.
        QTimer::singleShot(0, this, &Shell::showMainMenu);
        return;
    }
    if (target->style().endsOthers)
        forgetWindows(target, Which::Every);
    target->setWindowModality(request.modal ? Qt::ApplicationModal : Qt::NonModal);
    if (request.whenClosed)
        m_whenClosed[target] = request.whenClosed;
    target->open(request.arguments);
}

void Shell::showMainMenu()
{
    if (!m_ended)
        open({mainMenuName});
}

void Shell::end()
{
    if (m_ended)
        return;
    m_ended = true;
    for (auto& [name, window] : m_windows)
        window->discard();
    Q_EMIT ended();
}

void Shell::forgetWindows(const ui::Window* except, Which which)
{
    // Opened again, each loads afresh: it reads the new file, and offers what the rights now held allow.
    for (auto& [name, window] : m_windows)
        if (window != except && window->isLoaded() && (which == Which::Every || !window->isVisible()))
            window->discard();
}

void Shell::holdOthers(ui::Window* holder, bool held)
{
    m_holder = held ? holder : nullptr;
    // No window is made meanwhile, since none may open.
    for (auto& [name, window] : m_windows)
        if (window != holder)
            window->setEnabled(!held);
}

bool Shell::anyVisible(const ui::Window* except) const
{
    for (const auto& [name, window] : m_windows)
        if (window != except && window->isVisible())
            return true;
    return false;
}

void Shell::unloaded(ui::Window* window, bool byCloseBox)
{
    window->setWindowModality(Qt::NonModal);
    m_handedBack = nullptr;
    if (const auto closed = m_whenClosed.find(window); closed != m_whenClosed.end()) {
        const auto whenClosed = std::move(closed->second);
        m_whenClosed.erase(closed);
        whenClosed();
        m_handedBack = window;
    }
    if (m_ended)
        return;
    Q_UNUSED(byCloseBox)
    if (window->style().closeShowsMenu && m_handedBack != window) {
        showMainMenu();
        return;
    }
    // The program never runs on unseen: with no window left in sight, the menu comes back.
    QTimer::singleShot(0, this, [this] {
        if (!m_ended && !anyVisible())
            showMainMenu();
    });
}

} // namespace app
