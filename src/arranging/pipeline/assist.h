#pragma once

#include "arranging/arrangement.h"
#include "arranging/clock.h"
#include "data/database.h"

namespace arranging::pipeline {

/// The assist item "ลองจัดวิชาคาบคู่": the double periods and their swap repair, then the whole timetable and
/// the counts saved, in one transaction. On a database error the week and the file are as before and the
/// error propagates.
void assistDoublePeriods(Arrangement& week, data::Database& db, const Clock& clock);

} // namespace arranging::pipeline
