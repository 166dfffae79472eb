#pragma once

#include <QStringList>

namespace data {

/// The characters a class key (`class.ชั้น`) holds.
constexpr int classKeyWidth = 10;

/// The statements that make a new live database: every table and stored query, and the one-row
/// settings tables with their placeholders.
QStringList liveSchema();

/// The statements that make a new password file: table `user`, empty (the first run).
QStringList passwordSchema();

/// Names of the 150 cell columns of the timetable report tables, in column order: for each day prefix
/// (m, TU, W, TH, F), periods 1 to 10, each with its three lines (suffix "", "2", "3").
QStringList reportCellColumns();
/// The cell column of one line (1 to 3) of a day (1 Monday to 5 Friday) and period (1 to 10): "TU43".
QString reportCellColumn(int day, int period, int line);

} // namespace data
