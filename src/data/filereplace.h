#pragma once

#include <QString>

namespace data {

/// Puts the file `from` in place of `to` in one step (a rename within one folder, so a failure leaves `to` as
/// it was). The file keeps the mode of the one it replaces, or takes the mode the folder gives any new file
/// when there is none: in a folder shared by several accounts the others keep their access. Throws DbError
/// (Failure::NotWritable) naming `to`.
void replaceFile(const QString& from, const QString& to);

/// Deletes what the engine keeps beside a database file that no connection has open: its journal, and in
/// write-ahead-log mode the log and its shared memory.
void removeSideFiles(const QString& path);

} // namespace data
