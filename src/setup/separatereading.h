#pragma once

#include "setup/oldfile.h"

#include <functional>
#include <memory>
#include <vector>

namespace setup {

/// An Access file read whole, table by table, in a process of its own: a damaged file can crash or hang the
/// library that reads it, and so it takes down only that process, never the program and its open database.
class SeparatelyReadFile final : public OldFile {
public:
    /// Reads every table of the Access file. `whileWaiting` runs now and then until the reading is done.
    /// Throws OldFileError when the file is missing, is no sound Access file, or its reading fails.
    static std::unique_ptr<SeparatelyReadFile> read(const QString& path,
                                                    const std::function<void()>& whileWaiting = {});

    std::optional<OldTable> table(const QString& name) override;

private:
    struct Table {
        QString name;
        OldTable table;
        QString unreadable; // why the table could not be read; empty when it was
    };
    std::vector<Table> m_tables;
};

} // namespace setup
