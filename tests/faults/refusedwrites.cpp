#include "refusedwrites.h"

#include <QFileInfo>

#include <csignal>

namespace faults {

namespace {

QtMessageHandler previousHandler = nullptr;

void dropWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtWarningMsg && previousHandler)
        previousHandler(type, context, text);
}

} // namespace

QuietWarnings::QuietWarnings()
{
    previousHandler = qInstallMessageHandler(dropWarnings);
}

QuietWarnings::~QuietWarnings()
{
    qInstallMessageHandler(previousHandler);
}

const char* nameOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::ReadOnly:
        return "read-only file";
    case Refusal::FullAtStatement:
        return "full file";
    case Refusal::FullAtCommit:
        return "full disk";
    }
    return "";
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // By default this signal ends the process; once ignored, a write past the limit fails with an
    // error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_before);
    rlimit limit = m_before;
    // Only the soft limit is lowered, so the destructor can raise it again without special rights.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_before);
}

RefusedWrites::RefusedWrites(data::Database& db, Refusal refusal) : m_db(db), m_refusal(refusal)
{
    switch (refusal) {
    case Refusal::ReadOnly:
        db.exec(QStringLiteral("pragma query_only = 1"));
        break;
    case Refusal::FullAtStatement:
        // With 50 pages in the file the cap is 50: statements can still rewrite those pages, but
        // one needing a 51st fails.
        db.exec(
            QStringLiteral("pragma max_page_count = %1").arg(db.scalar(QStringLiteral("pragma page_count")).toInt()));
        break;
    case Refusal::FullAtCommit:
        m_limit = std::make_unique<FileSizeLimit>(QFileInfo(db.path()).size());
        break;
    }
}

RefusedWrites::~RefusedWrites()
{
    switch (m_refusal) {
    case Refusal::ReadOnly:
        m_db.exec(QStringLiteral("pragma query_only = 0"));
        break;
    case Refusal::FullAtStatement:
        m_db.exec(QStringLiteral("pragma max_page_count = 1073741823"));
        break;
    case Refusal::FullAtCommit:
        m_limit.reset();
        break;
    }
}

} // namespace faults
