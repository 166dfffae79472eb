#pragma once

#include "ui/window.h"

#include <QObject>

#include <functional>
#include <map>

namespace app {

/// Opens the program's windows by name and takes them back: each window exists once, made on first use.
class Shell : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<ui::Window*()>;

    explicit Shell(ui::Session& session);
    ~Shell() override;

    void add(const QString& name, Factory factory);
    bool knows(const QString& name) const { return m_factories.count(name) > 0; }

    /// The window of that name, made when first asked for (not loaded by that).
    ui::Window* window(const QString& name);
    /// The window if it has been made; nothing is made.
    ui::Window* existing(const QString& name) const;

    void open(const ui::OpenRequest& request);
    /// Shows the main menu, loading it first when it is not loaded.
    void showMainMenu();
    /// Ends the program at once: every window goes without its handlers running.
    void end();

    /// A window of the program that is visible now, other than `except`.
    bool anyVisible(const ui::Window* except = nullptr) const;

Q_SIGNALS:
    void ended();

private:
    void unloaded(ui::Window* window, bool byCloseBox);
    enum class Which { Hidden, Every };
    /// Unloads, without their handlers, the loaded windows other than `except`: those kept out of sight, which
    /// hold data of a live file that has just been replaced, or every one, before a new login.
    void forgetWindows(const ui::Window* except, Which which);
    /// Takes input from every window but `holder` while it holds the others, or gives it back.
    void holdOthers(ui::Window* holder, bool held);

    ui::Session& m_session;
    std::map<QString, Factory> m_factories;
    std::map<QString, ui::Window*> m_windows;
    std::map<ui::Window*, std::function<void()>> m_whenClosed;
    ui::Window* m_handedBack = nullptr; // closed just now and gave the front back to the window that opened it
    ui::Window* m_holder = nullptr;
    bool m_ended = false;
};

} // namespace app
