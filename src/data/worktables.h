#pragma once

#include "data/database.h"
#include "data/records.h"

#include <vector>

/// Writing the work tables of the automatic stages (`hoho`, `aa`, `bb`); records.h reads them.
namespace data {

/// Replaces the whole content of a work table with these rows, in their order, in one transaction (nested in
/// the caller's, if there is one).
void replaceLeftovers(Database& db, LeftoverTable table, const std::vector<Leftover>& rows);

} // namespace data
