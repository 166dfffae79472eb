#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <optional>

namespace data {

/// Keeps a program folder for one running copy of the program, so that two copies never work on one live
/// file from two memories. The lock file beside the database names the process that holds it and its
/// computer; a lock whose process on this computer has ended, however it ended, is taken over by the next
/// start.
class FolderLock {
public:
    static inline const QString fileName = QStringLiteral("kalvora.lock");

    /// Asked about a holder that this computer cannot check: a copy on another computer (`computer` names it;
    /// the folder on a shared drive, say), or one that the lock file does not tell of at all (`computer` is
    /// empty: a start cut off right after it made the file). True when that copy is still running.
    using HolderStillRunning = std::function<bool(const QString& computer)>;

    /// Takes the folder. Throws DbError (Failure::InUse) when a running copy on this computer holds it, or a
    /// holder that cannot be checked does by `stillRunning` (always, without it); a lock of a holder that has
    /// ended is taken over. A folder in which no lock file can be written is not held: its database refuses
    /// writes anyway, and says so on opening.
    explicit FolderLock(const QString& folder, const HolderStillRunning& stillRunning = {});
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    /// The computer of a holder that the lock file names but this computer cannot check; empty when the file
    /// names none. Nothing when the holder is a running copy on this computer.
    std::optional<QString> uncheckableHolder() const;
    void takeOver();
    [[noreturn]] void refuse() const;

    QString m_folder;
    QString m_path;
    QLockFile m_file;
};

} // namespace data
