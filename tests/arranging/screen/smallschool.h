#pragma once

#include "support/arrangingscreen.h"
#include "support/runningprogram.h"

#include <QString>

namespace testing_support {

/// A school of three classes, three rooms and three teachers with a lunch break every day at period 5:
///   classes 1/01 (home room R101), 1/02 (home room R102), 1/03 (no home room);
///   rooms SCI, R101, R102; teachers T01 "สมชาย ใจดี", T02 "มาลี ศรีงาม", T03 "ปิยะ";
///   subjects S1 (4 a week, single), S2 (2 a week, double, booked in SCI), S3 (3 a week, blocks of 3),
///   S4 (1 a week, single).
void fillSmallSchool(data::Database& db);

} // namespace testing_support
