#pragma once

#include "ui/session.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace ui {

/// A window asked of the shell by its object name.
struct OpenRequest {
    QString name;
    QVariantMap arguments; // handed to the window's receive() before it loads
    bool modal = false;    // the opener waits: other windows take no input meanwhile
    /// Runs once a modally opened window has closed. The opener takes the front back: the closing window
    /// does not bring the main menu, whether its own command or its title-bar box closed it.
    std::function<void()> whenClosed;
};

/// A window of the program, with the life of a form: load, activation, unload.
///
/// The shell keeps one object per window. Opening loads it (when it is not loaded) and shows it; closing
/// unloads it: the load handler runs again on the next opening, while members that a window keeps across
/// closings stay as they were.
///
/// Activation runs when the window is opened or shown again, and when the user comes to it from another
/// window of the program; not when a message box, input box or popup menu closes, nor on return from
/// another application.
class Window : public QWidget {
    Q_OBJECT
public:
    struct Style {
        bool maximised = false;       // opens maximised
        bool fixed = true;            // fixed border and size, no minimise and maximise boxes
        bool closeBoxRemoved = false; // the title bar cannot close it; it is left by its own commands
        bool closeShowsMenu = false;  // shows the main menu whenever it closes, by any way
        bool endsOthers = false;      // opening it first ends every other window (the login: what they
                                      // offered was for the rights held before)
    };

    Window(Session& session, const QString& objectName, const QString& caption, Style style, QWidget* parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    const Style& style() const { return m_style; }

    /// Loads the window when it is not loaded, shows it and activates it.
    void open(const QVariantMap& arguments = {});
    /// Closes the window as its own command does (never refused by the close box rule).
    /// Returns false when the window keeps itself open.
    bool closeWindow();
    /// Ends the window without running any handler, as when the program ends.
    void discard();

Q_SIGNALS:
    void openRequested(const ui::OpenRequest& request);
    void mainMenuRequested();
    void endRequested();
    /// The live database's file has been replaced (a restore): a window loaded before holds the old data.
    void liveDataReplaced();
    /// This window starts (true) or stops (false) holding the others: meanwhile no other window takes input
    /// or opens. A long command that lets window messages through while it writes holds them, so that none
    /// writes into the middle of it, and so does a window whose work stands on what the file held when it
    /// began, so that none changes that under it.
    void othersHeld(bool held);
    /// The window has been unloaded; `byCloseBox` when the title bar closed it.
    void unloaded(ui::Window* window, bool byCloseBox);

protected:
    Session& session() const { return m_session; }
    data::Database& db() const { return m_session.db(); }

    /// Asks the shell for another window.
    void request(const QString& name, const QVariantMap& arguments = {});
    /// Closes this window, then shows the main menu: what a window's close command does.
    void closeToMainMenu();

    virtual void receive(const QVariantMap& arguments) { Q_UNUSED(arguments) }
    virtual void load() {}
    virtual void activate() {}
    /// Asked before the window unloads; false keeps it open.
    virtual bool queryUnload(bool byCloseBox)
    {
        Q_UNUSED(byCloseBox)
        return true;
    }
    virtual void unload() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Session& m_session;
    Style m_style;
    bool m_loaded = false;
    bool m_discarding = false;
    bool m_placed = false; // centred on its first opening; later openings keep where the user left it
};

/// Counts a top-level widget that is not a Window, a report preview say, as one of the program's windows:
/// coming back from it activates a Window, as coming back from another Window does. When it closes while it
/// is the active window, the window it was shown above becomes the active one again.
void countAsProgramWindow(QWidget* window);

/// The windows a feature adds to the program: each name (the window's object name) with its maker.
using WindowFactories = std::vector<std::pair<QString, std::function<Window*()>>>;

} // namespace ui
