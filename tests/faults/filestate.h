#pragma once

#include "data/database.h"

#include <QByteArray>
#include <QString>

/// What the fault tests compare a file by.
namespace faults {

/// A digest of every row of every table of the database, in table-name and row order: two files give the
/// same digest exactly when they hold the same data.
QByteArray contentDigest(data::Database& db);

/// The digest of the file at that path, opened as the program opens its live file.
QByteArray contentDigest(const QString& path);

/// Copies every file of one folder into another.
void copyFolder(const QString& from, const QString& to);

} // namespace faults
