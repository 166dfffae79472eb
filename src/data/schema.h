#pragma once

#include <QStringList>

namespace data {

/// The statements that make a new live database: every table and stored query, and the one-row
/// settings tables with their placeholders.
QStringList liveSchema();

/// The statements that make a new password file: table `user`, empty (the first run).
QStringList passwordSchema();

/// Names of the 140 cell columns of the timetable report tables, in column order:
/// day prefix (m, TU, W, TH, F), period 1 to 9, line suffix ("", "2", "3"), then line 1 of period 10.
QStringList reportCellColumns();

} // namespace data
