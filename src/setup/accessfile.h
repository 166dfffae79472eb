#pragma once

#include "setup/oldfile.h"

#include <memory>

namespace setup {

/// An Access database file, read only: Access 97 (its texts in the Thai code page 874) or Access 2000 and later.
class AccessFile final : public OldFile {
public:
    /// Opens the file for reading. Throws OldFileError when it is missing or not a sound Access file.
    static std::unique_ptr<AccessFile> open(const QString& path);
    ~AccessFile() override;
    AccessFile(const AccessFile&) = delete;
    AccessFile& operator=(const AccessFile&) = delete;

    /// The names of the file's own tables, in the file's order.
    QStringList tableNames() const;
    std::optional<OldTable> table(const QString& name) override;

private:
    struct Handle;
    AccessFile(QString path, std::unique_ptr<Handle> handle);

    QString m_path;
    std::unique_ptr<Handle> m_handle;
};

} // namespace setup
