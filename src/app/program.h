#pragma once

#include "app/shell.h"
#include "data/filecopies.h"
#include "data/folderlock.h"
#include "ui/session.h"

#include <QSettings>

#include <memory>

namespace app {

/// A whole program over one program folder: its two database files, its settings, its windows.
class Program {
public:
    static inline const QString& liveFileName = data::copies::liveFileName;
    static inline const QString& passwordFileName = data::copies::passwordFileName;
    static inline const QString settingsFileName = QStringLiteral("kalvora.ini");

    /// Takes the folder for this copy of the program, then opens (creating when missing) its live database.
    /// Throws data::DbError, without touching a file, when another running copy holds the folder. A lock whose
    /// holder this computer cannot check (on another computer, or not told) is the user's to judge: asked,
    /// they say whether that copy is really open; if not, its lock is taken over.
    explicit Program(const QString& folder);
    ~Program();

    ui::Session& session() { return m_session; }
    Shell& shell() { return *m_shell; }
    QSettings& settings() { return m_settings; }

    /// The password file, opened (or created, readable by its owner only) when first needed. Throws.
    data::Database& passwordFile();
    /// The scrambler's key word: a setting, with the built-in word as its default.
    QByteArray keyWord();

    /// Opens the login window.
    void start();

private:
    void addWindows();

    data::FolderLock m_lock;
    ui::Session m_session;
    QSettings m_settings;
    std::unique_ptr<data::Database> m_live;
    std::unique_ptr<data::Database> m_passwordFile;
    std::unique_ptr<Shell> m_shell;
};

} // namespace app
