#pragma once

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace setup {

/// One table of the previous version's file, read whole.
struct OldTable {
    QStringList columns; // as the file names them
    data::Rows rows;     // in the order the file returns them; an empty or unreadable value is null

    /// The position of a column, letter case aside, or -1 when the table has no such column.
    int column(const QString& name) const;
};

/// The previous version's file, read table by table. The import knows it only through this.
class OldFile {
public:
    virtual ~OldFile() = default;

    /// The table of that name, letter case aside, or nothing when the file has no such table.
    /// Throws OldFileError when the table is there but cannot be read.
    virtual std::optional<OldTable> table(const QString& name) = 0;
};

/// The old file, or one of its tables, cannot be read. The text is a sentence in Thai for the user.
class OldFileError : public std::runtime_error {
public:
    explicit OldFileError(const QString& userMessage)
        : std::runtime_error(userMessage.toStdString()), m_userMessage(userMessage)
    {
    }
    const QString& userMessage() const { return m_userMessage; }

private:
    QString m_userMessage;
};

} // namespace setup
