#include "data/folderlock.h"

#include "data/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace data {

FolderLock::FolderLock(const QString& folder, const HolderStillRunning& stillRunning)
    : m_folder(folder), m_path(folder + QLatin1Char('/') + fileName), m_file(m_path)
{
    // Only a holder that has ended frees the folder, never the age of its lock: a copy may stay open for days.
    m_file.setStaleLockTime(0);
    if (m_file.tryLock(0) || m_file.error() != QLockFile::LockFailedError)
        return;
    const std::optional<QString> computer = uncheckableHolder();
    if (!computer || !stillRunning || stillRunning(*computer))
        refuse();
    takeOver();
}

FolderLock::~FolderLock() = default;

std::optional<QString> FolderLock::uncheckableHolder() const
{
    qint64 process = 0;
    QString computer, program;
    if (!m_file.getLockInfo(&process, &computer, &program))
        return QString();
    // The lock tells its computer by name and, on the line after it, by the machine's own id, which tells two
    // computers of one name apart: a process of this computer the lock tests itself, and found it running.
    QFile file(m_path);
    const QByteArray machine = file.open(QIODevice::ReadOnly) ? file.readAll().split('\n').value(3) : QByteArray();
    const QByteArray ours = QSysInfo::machineUniqueId();
    const bool here = !machine.isEmpty() && !ours.isEmpty()
                          ? machine == ours
                          : computer.isEmpty() || computer == QSysInfo::machineHostName();
    if (here)
        return std::nullopt;
    return computer;
}

void FolderLock::takeOver()
{
    // A folder in the lock file's place goes only when it is empty: what someone put in it stays.
    if (QFileInfo(m_path).isDir())
        QDir().rmdir(m_path);
    else
        m_file.removeStaleLockFile();
    if (m_file.tryLock(0) || m_file.error() != QLockFile::LockFailedError)
        return;
    refuse();
}

void FolderLock::refuse() const
{
    throw DbError(Failure::InUse, m_folder, QStringLiteral("the folder is held by another running copy"));
}

} // namespace data
