/*
 * Checks what the activity window holds and writes the activity when nothing is refused.
 * saveActivity runs the checks in a fixed order and stops at the first that fails; for an added
 * activity it also asks firstClash whether a chosen class is already taken at that time.
 * clashMessage words such a clash for the user.
 */
#include "assignments/activityrules.h"

#include "assignments/periodcounts.h"
#include "data/activities.h"
#include "data/keys.h"
#include "data/markers.h"

#include <algorithm>

namespace assignments {

namespace {

// Compared with the day box's text to tell that no day was picked, so it has to match the text
// shown there exactly.
const QString noDayChosen = QStringLiteral("เลือกวัน");

/// The weekdays a day text stands for: all five for "ทุกวัน", else the text itself.
QStringList daysOf(const QString& day)
{
    return day == data::marker::everyDay ? weekDays() : QStringList{day};
}

// Two day texts meet when they share a weekday: "ทุกวัน" meets "วันพุธ", while "วันจันทร์" and
// "วันพุธ" do not meet.
bool meet(const QString& storedDay, const QString& newDay)
{
    const QStringList stored = daysOf(storedDay);
    const QStringList added = daysOf(newDay);
    return std::any_of(stored.begin(), stored.end(), [&added](const QString& day) { return added.contains(day); });
}

} // namespace

const QStringList& weekDays()
{
    // These texts are compared with the days of stored activities; changing one would keep
    // activities stored under the old text from matching it.
    static const QStringList days = {QStringLiteral("วันจันทร์"), QStringLiteral("วันอังคาร"), QStringLiteral("วันพุธ"),
                                     QStringLiteral("วันพฤหัสบดี"), QStringLiteral("วันศุกร์")};
    return days;
}

QStringList dayChoices()
{
    return weekDays() + QStringList{data::marker::everyDay};
}

QString periodList(std::vector<int> periods)
{
    // Sorts its own copy, so the caller's order stays. Periods 3, 1, 2 become "1,2,3"; an empty
    // list gives an empty text.
    std::sort(periods.begin(), periods.end());
    QStringList numbers;
    for (int period : periods)
        numbers << QString::number(period);
    return numbers.join(QLatin1Char(','));
}

std::optional<ActivityClash> firstClash(const std::vector<data::Activity>& stored, const QStringList& classes,
                                        const QString& day, std::vector<int> periods)
{
    // Ascending order makes the lowest shared period of a class the one reported: periods 3 and 2
    // against a stored "2,3" give 2.
    std::sort(periods.begin(), periods.end());
    for (const data::Activity& activity : stored) {
        if (!meet(activity.day, day))
            continue;
        // Split into entries so that whole numbers are compared: period 1 does not match a stored
        // "10".
        const QStringList storedPeriods = activity.periods.split(QLatin1Char(','));
        for (const QString& classKey : classes) {
            if (!listHolds(activity.classes, classKey))
                continue;
            for (int period : periods)
                if (storedPeriods.contains(QString::number(period)))
                    return ActivityClash{classKey, period};
        }
    }
    return std::nullopt;
}

QString clashMessage(const QString& day, const ActivityClash& clash)
{
    const QString gap = QStringLiteral("   ");
    return gap + day + gap + QStringLiteral("คาบที่") + QString::number(clash.period) + gap + clash.classKey +
           QStringLiteral(",") + QStringLiteral("ไม่ว่าง");
}

ActivitySaveResult saveActivity(data::Database& db, const ActivityForm& form)
{
    ActivitySaveResult result;
    // Captures the result by reference, so a clash recorded before the call is returned along with
    // the refusal.
    const auto refuse = [&result](ActivityRefusal refusal) {
        result.refusal = refusal;
        return result;
    };
    if (form.classes.isEmpty())
        return refuse(ActivityRefusal::NoClasses);
    if (form.name.isEmpty())
        return refuse(ActivityRefusal::NoName);
    if (data::refusedSeparator(form.name, data::KeyKind::Activity))
        return refuse(ActivityRefusal::BarInName);
    if (form.day == noDayChosen)
        return refuse(ActivityRefusal::NoDay);
    if (form.periods.empty())
        return refuse(ActivityRefusal::NoPeriods);
    // An edit reads nothing and leaves the list empty, as only an add is compared with stored
    // activities.
    const std::vector<data::Activity> stored = form.adding ? data::readActivities(db) : std::vector<data::Activity>{};
    if (form.adding && std::any_of(stored.begin(), stored.end(),
                                   [&form](const data::Activity& activity) { return activity.name == form.name; }))
        return refuse(ActivityRefusal::NameTaken);
    if (!form.adding && !form.editing)
        return refuse(ActivityRefusal::NoMode);
    // Adding is asked first here and at the write below, so a form with both flags set is treated
    // as an add.
    if (form.adding) {
        result.clash = firstClash(stored, form.classes, form.day, form.periods);
        if (result.clash)
            return refuse(ActivityRefusal::Clashes);
    }

    // Filled only after the checks, so a refused save returns it empty. Periods 3 and 1 are stored
    // as "1,3" with a count of 2.
    result.saved = data::Activity{form.name, form.classes.join(QLatin1Char(',')), form.day, periodList(form.periods),
                                  int(form.periods.size())};
    // An edit finds its activity by the stored name, which lets the name itself change. An error
    // before the commit leaves nothing written.
    data::Transaction transaction(db);
    if (form.adding)
        data::addActivity(db, result.saved);
    else
        data::rewriteActivity(db, form.storedName, result.saved);
    transaction.commit();
    return result;
}

} // namespace assignments
