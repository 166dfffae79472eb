#pragma once

#include "data/records.h"
#include "data/reportrows.h"

#include <optional>

/// The activities (`Union`), their staff (`subunion`) and the stored query `Qunion` that joins the two.
namespace data {

/// A row of `Qunion`: a staffing row whose teacher and activity both exist, with the teacher's name and the
/// activity's classes and periods.
struct ActivityDuty {
    QString teacher;     // idtea
    QString teacherName; // nametea
    QString activity;    // idunion
    QString room;        // idlab: a room id, or "ไม่จอง"
    QString classes;     // ชั้น
    int periodCount{};   // จำนวนคาบ
};

std::vector<ActivityDuty> readActivityDuties(Database& db);

/// Every activity with every field of `Union`, in table order, as the activity list prints it.
Records activityRecords(Database& db);

/// Appends the activity; a stored name throws DuplicateKey.
void addActivity(Database& db, const Activity& activity);
/// Rewrites the activity stored under `storedName`, its name included; throws NoRow when it is gone.
void rewriteActivity(Database& db, const QString& storedName, const Activity& activity);
/// Deletes the activity; its staff rows stay.
void deleteActivity(Database& db, const QString& name);

/// The staff rows of one activity, in table order.
std::vector<ActivityStaff> staffOf(Database& db, const QString& activity);
/// Replaces the staff rows of the activity by these.
void replaceStaff(Database& db, const QString& activity, const std::vector<ActivityStaff>& staff);
/// Deletes the staff rows of every activity.
void deleteAllStaff(Database& db);

} // namespace data
