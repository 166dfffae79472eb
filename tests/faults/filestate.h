#pragma once

#include "arranging/arrangement.h"
#include "data/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

/// Lets the tests' failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

/// What the fault tests compare a file by.
namespace faults {

/// A digest of every row of every table of the database, in table-name and row order: two files give the
/// same digest exactly when they hold the same data.
QByteArray contentDigest(data::Database& db);

/// The digest of the file at that path, opened as the program opens its live file.
QByteArray contentDigest(const QString& path);

/// Where the week in memory and the file disagree, one line each: saved rows that only one of them holds, and
/// counts of an assignment that differ. Empty when the screen shows what the file holds.
QStringList weekAgainstFile(const arranging::Arrangement& week, data::Database& db);

/// Copies every file of one folder into another.
void copyFolder(const QString& from, const QString& to);

} // namespace faults
