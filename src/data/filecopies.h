#pragma once

#include "data/database.h"

#include <QString>
#include <QStringList>

/// Whole-file copies of the live database in the program folder: their names, and backing up, restoring and
/// deleting them. Only plain file names of that one folder are ever touched.
namespace data::copies {

inline const QString liveFileName = QStringLiteral("teach_tableV2.mdb");
inline const QString passwordFileName = QStringLiteral("password.mdb");
inline const QString ending = QStringLiteral(".mdb");

/// One of the two live files, letter for letter.
bool isLiveName(const QString& name);

/// A name that stands for one visible file directly in the folder: not empty, no folder separator, no
/// wildcard or other character that file systems refuse, no dot at its start ("." and ".." included), no blank
/// or dot at its end.
bool isPlainName(const QString& name);

/// The name leads to a live file of the folder: in any letter case, or as a link to it.
bool reachesLiveFile(const QString& folder, const QString& name);

/// The copies in the folder: every file matching "*.mdb" (letter case aside) that leads to no live file,
/// sorted by name as a folder listing is.
QStringList list(const QString& folder);

/// Writes a consistent copy of the live database as `fileName` in its folder: beside it first, then renamed
/// over it, so a failure leaves an older copy of that name whole; it keeps that older copy's mode. Throws
/// DbError.
void backUp(Database& live, const QString& fileName);

/// Puts the copy `fileName` in place of the live database, which then reads the copy's data: the copy is
/// written beside the live file, checked to be a sound database of ours whose every row the program could have
/// written (Failure::NotOurs when not), and renamed over it, keeping the live file's mode. Throws DbError with
/// the live file as it was; nothing written beside it stays.
void restore(Database& live, const QString& fileName);

/// Deletes what a backup or restore cut off in the middle (the program killed, the power gone) left in the
/// folder: the hidden file it was writing beside its target, and what the engine kept beside that file. Only to be
/// called by the copy of the program that holds the folder, before it opens the live file.
void clearLeftovers(const QString& folder);

/// Deletes the one file `fileName` of the folder. Throws DbError.
void remove(const QString& folder, const QString& fileName);

/// The file starts like an Access database (of the program's previous version, say).
bool looksLikeAccessFile(const QString& path);

} // namespace data::copies
