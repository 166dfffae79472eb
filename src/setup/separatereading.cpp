/*
 * Turns a whole Access file into one stream of records and rebuilds its tables from it in memory.
 * On Unix a forked child does the reading and sends the stream through a pipe, while the parent
 * waits with a time limit; elsewhere readAll runs in the calling process. read decodes the fields
 * in the order readAll writes them, so the two must change together. table then answers from
 * memory alone.
 */
#include "setup/separatereading.h"

#include "setup/accessfile.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace setup {

namespace {

enum Record : quint8 { NotOpened = 0, TableRead = 1, TableUnreadable = 2, End = 3 };

constexpr int secondsAllowed = 60;

/// The whole reading of the file, as records of a stream.
QByteArray readAll(const QString& path)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // An error in one table becomes that table's record and the rest are still read; one in
    // opening the file or listing its tables makes the only record before End.
    try {
        const auto file = AccessFile::open(path);
        for (const QString& name : file->tableNames()) {
            try {
                // Read in full before anything is written, so an error here leaves no half record
                // in the stream.
                const auto table = file->table(name);
                out << quint8(TableRead) << name << table->columns << quint64(table->rows.size());
                for (const data::Row& row : table->rows)
                    out << row;
            } catch (const OldFileError& error) {
                out << quint8(TableUnreadable) << name << error.userMessage();
            }
        }
    } catch (const OldFileError& error) {
        out << quint8(NotOpened) << error.userMessage();
    }
    out << quint8(End);
    return bytes;
}

#if defined(Q_OS_UNIX)
/// The address space the process holds now, where the system tells it.
std::optional<rlim_t> addressSpaceHeld()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qulonglong pages = statm.readLine().split(' ').value(0).toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The first number of statm counts pages: 50000 pages of 4096 bytes make 204800000 bytes.
    return rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
}

/// Runs the reading in a child process and returns what it wrote, or nothing when it did not end well.
std::optional<QByteArray> readInChild(const QString& path, const std::function<void()>& whileWaiting)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return std::nullopt;
    const std::optional<rlim_t> held = addressSpaceHeld();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        // A reading that runs away is stopped by its own clock, or by the memory it may take beyond what the
        // process holds already.
        ::alarm(secondsAllowed);
        if (held) {
            // The limit covers the whole address space, so 1 GiB is added to what is held: from 2
            // GiB held, the child may reach 3 GiB.
            const rlimit memory{*held + (rlim_t(1) << 30), *held + (rlim_t(1) << 30)};
            ::setrlimit(RLIMIT_AS, &memory);
        }
        const QByteArray bytes = readAll(path);
        qsizetype written = 0;
        // write may take fewer bytes than offered. _exit ends the child without running the exit
        // handlers it inherited from the program.
        while (written < bytes.size()) {
            const ssize_t n = ::write(pipeEnds[1], bytes.constData() + written, size_t(bytes.size() - written));
            if (n <= 0)
                ::_exit(1);
            written += n;
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    bool open = true;
    // The pipe is emptied before waitpid, since a child facing a full pipe would block in write.
    // poll returns after about 50 ms at the latest, so whileWaiting runs even when nothing
    // arrives.
    while (open && clock.elapsed() < secondsAllowed * 1000) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        if (::poll(&wait, 1, 50) > 0) {
            char buffer[65536];
            // 0 means the child's end is closed, which shows here only because this process closed
            // its own copy of that end.
            const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (n > 0)
                received.append(buffer, n);
            else
                open = false;
        }
        if (whileWaiting)
            whileWaiting();
    }
    ::close(pipeEnds[0]);
    if (open)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A crash or the alarm ends the child by a signal, a failed write with status 1; what had
    // arrived by then is dropped.
    if (open || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return received;
}
#endif

} // namespace

std::unique_ptr<SeparatelyReadFile> SeparatelyReadFile::read(const QString& path,
                                                             const std::function<void()>& whileWaiting)
{
    const QString damaged = QStringLiteral("แฟ้ม %1 เสียหาย อ่านไม่ได้").arg(QFileInfo(path).fileName());
#if defined(Q_OS_UNIX)
    const std::optional<QByteArray> bytes = readInChild(path, whileWaiting);
#else
    Q_UNUSED(whileWaiting)
    const std::optional<QByteArray> bytes = readAll(path);
#endif
    if (!bytes)
        throw OldFileError(damaged);

    auto file = std::unique_ptr<SeparatelyReadFile>(new SeparatelyReadFile);
    QDataStream in(*bytes);
    for (;;) {
        quint8 record = End;
        in >> record;
        // Tested before the tag is used: a failed read leaves 0, which is NotOpened.
        if (in.status() != QDataStream::Ok)
            throw OldFileError(damaged);
        if (record == End)
            return file;
        Table table;
        QString message;
        switch (record) {
        case NotOpened:
            in >> message;
            throw OldFileError(message);
        case TableRead: {
            quint64 rows = 0;
            in >> table.name >> table.table.columns >> rows;
            // A stream that breaks off ends the loop early; its status stays bad, and the next
            // turn of the outer loop throws.
            for (quint64 i = 0; i < rows && in.status() == QDataStream::Ok; ++i) {
                data::Row row;
                in >> row;
                table.table.rows.push_back(std::move(row));
            }
            break;
        }
        case TableUnreadable:
            in >> table.name >> table.unreadable;
            break;
        default:
            throw OldFileError(damaged);
        }
        file->m_tables.push_back(std::move(table));
    }
}

// The first name that matches, whatever its case, gives a copy. An unreadable table throws only
// when asked for, so the others stay usable; an unknown name gives nothing.
std::optional<OldTable> SeparatelyReadFile::table(const QString& name)
{
    for (const Table& table : m_tables) {
        if (table.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!table.unreadable.isEmpty())
            throw OldFileError(table.unreadable);
        return table.table;
    }
    return std::nullopt;
}

} // namespace setup
