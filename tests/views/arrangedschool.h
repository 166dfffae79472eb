#pragma once

#include "data/records.h"

#include <vector>

namespace testing_support {

/// A school with its week arranged, as the arranging screen would have saved it: every class has a lesson in
/// every period but the lunch break of period 4, no teacher or room is in two places at once, and a few slots
/// hold what is rarer: a split class, a lesson in period 10, a free text with a comma, teacher and room
/// activities, a teacher lock and a lesson without a room. The teachers have long names.
struct ArrangedSchool {
    explicit ArrangedSchool(int classCount = 36, int periodsPerDay = 8);

    /// Writes the school, its master data and its saved timetable into an empty database.
    void writeTo(data::Database& db) const;

    int periodsPerDay;
    std::vector<data::SchoolClass> classes;
    std::vector<data::Teacher> teachers;
    std::vector<data::Room> rooms;
    std::vector<data::TimetableRow> byClass;   // tableroom
    std::vector<data::TimetableRow> byTeacher; // tableteacher
    std::vector<data::TimetableRow> byRoom;    // tablelab

    // The rare slots, for tests to find.
    static constexpr int splitDay = 1, splitPeriod = 5; // of the first class
    static constexpr int lateDay = 5, latePeriod = 10;  // of the second class
    static constexpr int freeTextDay = 3;               // the third class's last period
    static inline const QString freeText = QStringLiteral("สอบย่อย, ห้องสมุด");
    static inline const QString lunch = QStringLiteral("พักเที่ยง");

    const data::Teacher& teacher(const QString& id) const;
};

} // namespace testing_support
