/*
 * Reads and writes the activities in Union and their staff in subunion, passing values as bound
 * parameters. Duties come from Qunion, which joins the two. Writers of activities share fieldsOf,
 * so their SQL has to keep its column order.
 */
#include "data/activities.h"

#include "data/rows.h"

namespace data {

namespace {

Values fieldsOf(const Activity& a)
{
    // This order has to match the placeholders in both addActivity and rewriteActivity.
    return {a.name, a.classes, a.day, a.periods, a.periodCount};
}

} // namespace

std::vector<ActivityDuty> readActivityDuties(Database& db)
{
    return readAll<ActivityDuty>(
        db, QStringLiteral("select idtea, nametea, idunion, idlab, \"ชั้น\", \"จำนวนคาบ\" from Qunion"),
        [](const Row& r) {
            // Fields are taken by position, so the select list and this initialiser have to change
            // together.
            return ActivityDuty{text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), r[5].toInt()};
        });
}

Records activityRecords(Database& db)
{
    return selectRecords(db, {"กิจกรรม", "ชั้น", "วัน", "คาบ", "จำนวนคาบ"},
                         QStringLiteral("select \"กิจกรรม\", \"ชั้น\", \"วัน\", \"คาบ\", \"จำนวนคาบ\" from \"Union\""
                                        " order by rowid"));
}

void addActivity(Database& db, const Activity& activity)
{
    db.exec(QStringLiteral("insert into \"Union\" (\"กิจกรรม\", \"ชั้น\", \"วัน\", \"คาบ\", \"จำนวนคาบ\")"
                           " values (?, ?, ?, ?, ?)"),
            fieldsOf(activity));
}

void rewriteActivity(Database& db, const QString& storedName, const Activity& activity)
{
    Values values = fieldsOf(activity);
    // The old name goes last because it fills the sixth placeholder, the one in the where clause;
    // the first holds the new name.
    values << storedName;
    const int changed = db.exec(QStringLiteral("update \"Union\" set \"กิจกรรม\" = ?, \"ชั้น\" = ?, \"วัน\" = ?,"
                                               " \"คาบ\" = ?, \"จำนวนคาบ\" = ? where \"กิจกรรม\" = ?"),
                                values);
    // An update that matches no row is no SQL error, so the count is what reveals a vanished
    // activity.
    if (changed == 0)
        throw DbError(Failure::NoRow, db.path(), QStringLiteral("activity %1 is gone").arg(storedName));
}

void deleteActivity(Database& db, const QString& name)
{
    db.exec(QStringLiteral("delete from \"Union\" where \"กิจกรรม\" = ?"), {name});
}

std::vector<ActivityStaff> staffOf(Database& db, const QString& activity)
{
    return readAll<ActivityStaff>(
        db, QStringLiteral("select idtea, idunion, idLAB from subunion where idunion = ? order by rowid"),
        [](const Row& r) {
            return ActivityStaff{text(r[0]), text(r[1]), text(r[2])};
        },
        {activity});
}

void replaceStaff(Database& db, const QString& activity, const std::vector<ActivityStaff>& staff)
{
    // The old rows go first, so an empty list simply clears the staff. New rows are stored under
    // row.activity, not under the parameter, so both have to name the same activity.
    db.exec(QStringLiteral("delete from subunion where idunion = ?"), {activity});
    for (const ActivityStaff& row : staff)
        db.exec(QStringLiteral("insert into subunion (idtea, idunion, idLAB) values (?, ?, ?)"),
                {row.teacher, row.activity, row.room});
}

void deleteAllStaff(Database& db)
{
    db.exec(QStringLiteral("delete from subunion"));
}

} // namespace data
