#pragma once

#include "data/database.h"

#include <QtGlobal>

#include <sys/resource.h>

/// Ways for a file to refuse a command's writes, as the engine and the system refuse them.
namespace faults {

enum class Refusal {
    ReadOnly,        // the engine refuses every write (`pragma query_only`), as for a read-only file
    FullAtStatement, // the file may not grow (`pragma max_page_count`): the first statement that needs a page fails
    FullAtCommit,    // the system refuses to grow the file (the file size limit): the commit fails writing its pages
};

const char* nameOf(Refusal refusal);

/// Files of this process may not grow past `bytes` while the object lives: a write past it fails as on a full
/// disk (the signal that would end the process is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
};

/// The live file refuses writes in that way while the object lives.
class RefusedWrites {
public:
    RefusedWrites(data::Database& db, Refusal refusal);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

private:
    data::Database& m_db;
    Refusal m_refusal;
    std::unique_ptr<FileSizeLimit> m_limit;
};

/// Keeps warnings (the log of each failed write) out of the test's output while the object lives.
class QuietWarnings {
public:
    QuietWarnings();
    ~QuietWarnings();
    QuietWarnings(const QuietWarnings&) = delete;
    QuietWarnings& operator=(const QuietWarnings&) = delete;
};

} // namespace faults
