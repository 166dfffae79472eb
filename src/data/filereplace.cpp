#include "data/filereplace.h"

#include "data/errors.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#endif

namespace data {

namespace {

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

/// The mode a file made in the usual way gets: readable and writable for all, less what the account's mask
/// takes away.
std::filesystem::perms usualMode()
{
    using std::filesystem::perms;
    const perms readWrite = perms::owner_read | perms::owner_write | perms::group_read | perms::group_write |
                            perms::others_read | perms::others_write;
#if defined(Q_OS_WIN)
    return readWrite;
#else
    // The mask can only be read by setting it; it is set back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return readWrite & ~perms(mask);
#endif
}

} // namespace

void replaceFile(const QString& from, const QString& to)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status replaced = fs::status(fsPath(to), error);
    const fs::perms mode = fs::exists(replaced) ? replaced.permissions() : usualMode();
    error.clear();
    fs::permissions(fsPath(from), mode, fs::perm_options::replace, error);
    if (!error)
        fs::rename(fsPath(from), fsPath(to), error);
    if (error)
        throw DbError(Failure::NotWritable, to, QString::fromStdString(error.message()));
}

void removeSideFiles(const QString& path)
{
    for (const char* ending : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(ending));
}

} // namespace data
