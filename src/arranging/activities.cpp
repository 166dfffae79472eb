#include "arranging/activities.h"

#include "arranging/numbers.h"
#include "data/markers.h"

namespace arranging {

namespace {

void layDown(Arrangement& week, Side side, int entity, const data::Activity& activity)
{
    const std::vector<int> periods = activityPeriods(activity.periods);
    for (int day : activityDays(activity.day))
        for (int period : periods)
            week.layDownEntry(side, entity, {day, period}, activity.name);
}

} // namespace

std::vector<int> activityDays(const QString& dayName)
{
    static const QString names[] = {QStringLiteral("วันจันทร์"), QStringLiteral("วันอังคาร"), QStringLiteral("วันพุธ"),
                                    QStringLiteral("วันพฤหัสบดี"), QStringLiteral("วันศุกร์")};
    if (dayName == data::marker::everyDay)
        return {1, 2, 3, 4, 5};
    for (int day = 1; day <= dayCount; ++day)
        if (dayName == names[day - 1])
            return {day};
    return {};
}

std::vector<int> activityPeriods(const QString& periodList)
{
    std::vector<int> periods;
    for (const QString& entry : periodList.split(QLatin1Char(','))) {
        const long long period = roundHalfEven(leadingNumber(entry));
        if (period >= 1 && period <= maxPeriods)
            periods.push_back(int(period));
    }
    return periods;
}

void placeClassActivities(Arrangement& week, const std::vector<data::Activity>& activities)
{
    for (const data::Activity& activity : activities)
        for (const QString& classKey : activity.classes.split(QLatin1Char(',')))
            if (const auto classIndex = week.indexOf(Side::Class, classKey))
                layDown(week, Side::Class, *classIndex, activity);
}

void placeStaffActivities(Arrangement& week, const std::vector<data::ActivityStaff>& staff,
                          const std::vector<data::Activity>& activities)
{
    // The activity of a staff row is found by name as the database finds its key.
    QHash<QString, const data::Activity*> byName;
    for (const data::Activity& activity : activities)
        if (!byName.contains(data::foldedKey(activity.name)))
            byName.insert(data::foldedKey(activity.name), &activity);

    for (const data::ActivityStaff& row : staff) {
        const data::Activity* activity = byName.value(data::foldedKey(row.activity));
        if (!activity)
            continue;
        if (const auto teacherIndex = week.indexOf(Side::Teacher, row.teacher))
            layDown(week, Side::Teacher, *teacherIndex, *activity);
        if (row.room != data::marker::noRoom)
            if (const auto roomIndex = week.indexOf(Side::Room, row.room))
                layDown(week, Side::Room, *roomIndex, *activity);
    }
}

} // namespace arranging
