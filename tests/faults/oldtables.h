#pragma once

#include "data/database.h"
#include "setup/oldfile.h"

#include <map>

namespace faults {

/// An old file for the import, read whole from a live file of this program, whose tables have the old names.
class OldTablesOfLiveFile : public setup::OldFile {
public:
    explicit OldTablesOfLiveFile(data::Database& db);
    std::optional<setup::OldTable> table(const QString& name) override;

private:
    std::map<QString, setup::OldTable> m_tables;
};

} // namespace faults
