#pragma once

#include "data/records.h"

#include <QStringList>

#include <optional>

/// The rules of the activity window: what an activity's fields hold, and when a new activity clashes with a
/// stored one. No widgets.
namespace assignments {

/// The five weekdays as an activity names them; "ทุกวัน" stands for all of them.
const QStringList& weekDays();
/// What the day box offers: the five weekdays, then "ทุกวัน".
QStringList dayChoices();

/// The ticked periods, ascending, joined by ",".
QString periodList(std::vector<int> periods);

/// The first clash of a new activity with a stored one.
struct ActivityClash {
    QString classKey;
    int period = 0;
};

/// Looks, stored activity by stored activity (in list order), chosen class by chosen class, day by day and
/// period by period (ascending), for a class that a stored activity already holds at a shared day and period.
std::optional<ActivityClash> firstClash(const std::vector<data::Activity>& stored, const QStringList& classes,
                                        const QString& day, std::vector<int> periods);
/// "   day   คาบที่p   class,ไม่ว่าง"
QString clashMessage(const QString& day, const ActivityClash& clash);

/// What the activity window's boxes hold when "บันทึก" is pressed.
struct ActivityForm {
    bool adding = false;
    bool editing = false;
    QString storedName;       // the activity the boxes were filled from: the one an edit rewrites
    QString name;             // name box
    QStringList classes;      // chosen-classes list, in its order
    QString day;              // day box text
    std::vector<int> periods; // ticked periods
};

/// Why a save writes nothing, in the order the checks run.
enum class ActivityRefusal {
    NoClasses, // no class chosen
    NoName,    // the name box is empty
    BarInName, // the name holds "|", which would break timetable cells
    NoDay,     // the day box still reads "เลือกวัน"
    NoPeriods, // no period ticked
    NameTaken, // an added activity under a stored name
    NoMode,    // neither add nor edit
    Clashes,   // an added activity meets a stored one
};

struct ActivitySaveResult {
    std::optional<ActivityRefusal> refusal;
    std::optional<ActivityClash> clash; // with Clashes
    data::Activity saved;               // what was written
};

/// Adds or rewrites the activity: an add is checked against the stored names and activities, an edit is not.
ActivitySaveResult saveActivity(data::Database& db, const ActivityForm& form);

} // namespace assignments
