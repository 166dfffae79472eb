#include "arranging/repair/repair.h"

#include "arranging/singles/dayspread.h"
#include "data/markers.h"

#include <algorithm>

namespace arranging::repair {

namespace {

constexpr singles::DaySpread byClass{
    .rankedBy = Side::Class, .scanByClockSecond = false, .lastPeriodForNoOne = false, .breakRule = true};

/// The assignments of single-period subjects, the most periods a week first (equal ones in table order).
std::vector<int> singlePeriodAssignments(const Arrangement& week)
{
    std::vector<int> rows;
    for (size_t i = 0; i < week.assignments().size(); ++i)
        if (week.assignments()[i].blockLength == 1)
            rows.push_back(int(i));
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return week.assignment(a).periodsPerWeek > week.assignment(b).periodsPerWeek;
    });
    return rows;
}

} // namespace

void fillLeftoverTableByClass(Arrangement& week, WorkTable& leftovers)
{
    Arrangement::Command command(week);
    leftovers.clear();
    const std::vector<int> rows = singlePeriodAssignments(week);
    const Clock noClock = Clock::fixed(0); // the scan follows the week's counter alone
    for (int classIndex = 0; classIndex < week.count(Side::Class); ++classIndex) {
        const QString& name = week.key(Side::Class, classIndex);
        for (const int index : rows) {
            const Assignment& a = week.assignment(index);
            // The class list of an assignment, entry by entry; an entry names this class or is passed over, so a
            // half of a split class, which is no class of the week, never is placed here.
            for (const QString& entry : a.classKey.split(QLatin1Char(','))) {
                if (entry != name)
                    continue;
                // The booked room as it stands; a teacher or room the week lacks passes the entry over.
                const auto lesson = week.halfLesson(name, a.teacher, a.subject, a.bookedRoom);
                if (!lesson)
                    continue;
                // Counted nowhere but in the rows of this table.
                const int placed =
                    singles::spreadOverDays(week, *lesson, a.subjectType, a.periodsPerWeek, byClass, noClock,
                                            [&](Slot slot) { return week.placeLesson(*lesson, slot); });
                if (const int left = a.periodsPerWeek - placed; left >= 1)
                    leftovers.append({name, a.teacher, a.subject, a.bookedRoom, left, 0});
            }
        }
    }
    command.commit();
}

} // namespace arranging::repair
