#include "data/filecopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace data::copies {

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

QString folderOf(const Database& live)
{
    return QFileInfo(live.path()).absolutePath();
}

QString pathIn(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

// The files written beside a target are hidden, so that no list of copies shows them, and named so that a
// later start knows them for leftovers.
const QString besidePrefix = QStringLiteral(".kalvora-");
const QString besideEnding = QStringLiteral(".part");

/// A file of a unique name in the folder, for writing a new file beside its target. It goes with the object
/// unless it has been renamed away.
std::unique_ptr<QTemporaryFile> besideIn(const QString& folder, const QString& forFile)
{
    auto file =
        std::make_unique<QTemporaryFile>(pathIn(folder, besidePrefix + QStringLiteral("XXXXXX") + besideEnding));
    if (!file->open())
        throw DbError(Failure::NotWritable, pathIn(folder, forFile), file->errorString());
    return file;
}

/// Waits until what was written to the file is on the disk, so that a rename never puts a file in place
/// whose data a power cut could still lose.
bool syncToDisk(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
#if defined(Q_OS_WIN)
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

void renameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(fsPath(from), fsPath(to), error);
    if (error)
        throw DbError(Failure::NotWritable, to, QString::fromStdString(error.message()));
}

void copyWhole(const QString& source, QFile& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw DbError(Failure::Other, source, in.errorString());
    constexpr qint64 chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError)
            throw DbError(Failure::Damaged, source, in.errorString());
        if (target.write(bytes) != bytes.size())
            throw DbError(Failure::NotWritable, target.fileName(), target.errorString());
    }
    if (!target.flush())
        throw DbError(Failure::NotWritable, target.fileName(), target.errorString());
}

} // namespace

bool isLiveName(const QString& name)
{
    return name == liveFileName || name == passwordFileName;
}

bool isPlainName(const QString& name)
{
    // A leading dot would also hide the file from the folder's listing.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    for (const QChar ch : name)
        if (ch.unicode() < 0x20 || refused.contains(ch))
            return false;
    // Some file systems drop a name's last blanks and dots, and would take it for another.
    return !name.endsWith(QLatin1Char(' ')) && !name.endsWith(QLatin1Char('.'));
}

bool reachesLiveFile(const QString& folder, const QString& name)
{
    for (const QString& live : {liveFileName, passwordFileName}) {
        if (name.compare(live, Qt::CaseInsensitive) == 0)
            return true;
        std::error_code error;
        if (std::filesystem::equivalent(fsPath(pathIn(folder, name)), fsPath(pathIn(folder, live)), error))
            return true;
    }
    return false;
}

QStringList list(const QString& folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (!reachesLiveFile(folder, name))
            names << name;
    return names;
}

void backUp(Database& live, const QString& fileName)
{
    const QString folder = folderOf(live);
    const QString target = pathIn(folder, fileName);
    const auto partial = besideIn(folder, fileName);
    partial->close();
    try {
        live.copyTo(partial->fileName());
    } catch (const DbError& error) {
        throw DbError(error.failure(), target, error.detail());
    }
    if (!syncToDisk(partial->fileName()))
        throw DbError(Failure::NotWritable, target, QStringLiteral("sync failed"));
    renameOver(partial->fileName(), target);
}

void restore(Database& live, const QString& fileName)
{
    const QString folder = folderOf(live);
    const QString source = pathIn(folder, fileName);
    const auto partial = besideIn(folder, liveFileName);
    try {
        copyWhole(source, *partial);
    } catch (const DbError& error) {
        // The user knows the file that was to be replaced, not the one written beside it.
        if (error.failure() != Failure::NotWritable)
            throw;
        throw DbError(error.failure(), live.path(), error.detail());
    }
    partial->close();
    try {
        Database::inspect(partial->fileName(), live.kind());
    } catch (const DbError& error) {
        throw DbError(error.failure(), source, error.detail());
    }
    if (!syncToDisk(partial->fileName()))
        throw DbError(Failure::NotWritable, live.path(), QStringLiteral("sync failed"));
    live.replaceWith(partial->fileName());
}

void clearLeftovers(const QString& folder)
{
    const QDir dir(folder);
    const QStringList patterns = {besidePrefix + QStringLiteral("??????") + besideEnding,
                                  besidePrefix + QStringLiteral("??????") + besideEnding + QStringLiteral("-journal")};
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
}

void remove(const QString& folder, const QString& fileName)
{
    QFile file(pathIn(folder, fileName));
    if (!file.remove())
        throw DbError(Failure::NotWritable, file.fileName(), file.errorString());
}

bool looksLikeAccessFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(19);
    return header.startsWith(QByteArray("\0\1\0\0", 4)) &&
           (header.mid(4) == "Standard Jet DB" || header.mid(4) == "Standard ACE DB");
}

} // namespace data::copies
