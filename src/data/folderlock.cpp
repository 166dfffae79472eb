#include "data/folderlock.h"

#include "data/errors.h"

namespace data {

FolderLock::FolderLock(const QString& folder) : m_file(folder + QLatin1Char('/') + fileName)
{
    // Only a holder that has ended frees the folder, never the age of its lock: a copy may stay open for days.
    m_file.setStaleLockTime(0);
    if (m_file.tryLock(0) || m_file.error() != QLockFile::LockFailedError)
        return;
    throw DbError(Failure::InUse, folder, QStringLiteral("the folder is held by another running copy"));
}

FolderLock::~FolderLock() = default;

} // namespace data
