#include "data/filecopies.h"

#include "data/filereplace.h"
#include "data/keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>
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

/// Throws (Failure::NotOurs) unless every row of the open copy is one the program could have written: the
/// engine finds every rule of its tables kept, every text is UTF-8, and no key holds a separator of the cells
/// or lists it goes into. The structure was checked when the copy was opened.
void refuseRowsNotOurs(Database& copy)
{
    const auto refuse = [&](const QString& detail) { throw DbError(Failure::NotOurs, copy.path(), detail); };

    const Rows check = copy.select(QStringLiteral("pragma integrity_check"));
    if (check.size() != 1 || check[0].value(0).toString() != QLatin1String("ok"))
        refuse(QStringLiteral("integrity_check: ") + (check.empty() ? QString() : check[0].value(0).toString()));

    const Rows tables = copy.select(QStringLiteral("select name from sqlite_master where type = 'table'"
                                                   " and name not like 'sqlite\\_%' escape '\\'"));
    for (const Row& table : tables) {
        const QString name = table.value(0).toString();
        QStringList columns;
        for (const Row& column : copy.select(QStringLiteral("select name from pragma_table_info(?)"), {name}))
            columns << QStringLiteral("cast(%1 as blob)").arg(quotedName(column.value(0).toString()));
        for (const Row& row :
             copy.select(QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), quotedName(name))))
            for (const QVariant& value : row) {
                QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                [[maybe_unused]] const QString text = utf8(value.toByteArray());
                if (utf8.hasError())
                    refuse(QStringLiteral("a text of %1 is not UTF-8").arg(name));
            }
    }

    for (const KeyColumn& key : keyColumns) {
        const QString rows = QString::fromUtf8(key.rows);
        const QString table = quotedName(QString::fromUtf8(key.table));
        const QString column = quotedName(QString::fromUtf8(key.column));
        for (const Row& row :
             copy.select(QStringLiteral("select distinct %1 from %2%3")
                             .arg(column, table, rows.isEmpty() ? QString() : QStringLiteral(" where ") + rows)))
            if (refusedSeparator(row.value(0).toString(), key.kind))
                refuse(QStringLiteral("%1.%2 holds a separator: %3").arg(table, column, row.value(0).toString()));
    }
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
    const auto noSideFiles = qScopeGuard([path = partial->fileName()] { removeSideFiles(path); });
    try {
        live.copyTo(partial->fileName());
    } catch (const DbError& error) {
        throw DbError(error.failure(), target, error.detail());
    }
    if (!syncToDisk(partial->fileName()))
        throw DbError(Failure::NotWritable, target, QStringLiteral("sync failed"));
    replaceFile(partial->fileName(), target);
}

void restore(Database& live, const QString& fileName)
{
    const QString folder = folderOf(live);
    const QString source = pathIn(folder, fileName);
    const auto partial = besideIn(folder, liveFileName);
    // The check of the copy opens it, and a copy kept in write-ahead-log mode gets its log and shared memory.
    const auto noSideFiles = qScopeGuard([path = partial->fileName()] { removeSideFiles(path); });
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
        const auto copy = Database::open(partial->fileName(), live.kind());
        if (live.kind() == FileKind::Live)
            refuseRowsNotOurs(*copy);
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
    QStringList patterns;
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        patterns << besidePrefix + QStringLiteral("??????") + besideEnding + QLatin1String(side);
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
