#pragma once

#include <QString>
#include <stdexcept>

namespace data {

/// What went wrong with a database file or a statement, in the terms the windows report.
enum class Failure {
    DuplicateKey,  // a second row with the same key
    EmptyRequired, // a required field left empty
    NoRow,         // the row to change is not there any more
    NotOurs,       // the file is not a database of this program
    Damaged,       // the file is ours but cannot be read whole
    NotWritable,   // the file or its folder refuses writes
    InUse,         // the program folder is held by another running copy of the program
    Other,
};

/// A database error. Thrown by everything in data/, caught where a command is run.
class DbError : public std::runtime_error {
public:
    DbError(Failure failure, QString file, QString detail);

    Failure failure() const { return m_failure; }
    const QString& file() const { return m_file; }
    const QString& detail() const { return m_detail; }

    /// A sentence in Thai for the user, naming the file.
    QString userMessage() const;

private:
    Failure m_failure;
    QString m_file;
    QString m_detail;
};

} // namespace data
