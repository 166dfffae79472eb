#pragma once

#include <QLockFile>
#include <QString>

namespace data {

/// Keeps a program folder for one running copy of the program, so that two copies never work on one live
/// file from two memories. The lock file beside the database names the process that holds it; a lock whose
/// process has ended, however it ended, is taken over by the next start.
class FolderLock {
public:
    static inline const QString fileName = QStringLiteral("kalvora.lock");

    /// Takes the folder. Throws DbError (Failure::InUse) when another running copy holds it. A folder in which
    /// no lock file can be written is not held: its database refuses writes anyway, and says so on opening.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    QLockFile m_file;
};

} // namespace data
