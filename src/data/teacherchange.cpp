/*
 * Holds the database steps for giving an assignment another teacher. The recount reads
 * `kabforuse`, so it must run after the assignment's teacher is written, for the old and the new
 * teacher alike.
 */
#include "data/teacherchange.h"

#include "data/rows.h"

namespace data {

std::optional<QString> findTeacherName(Database& db, const QString& teacherId)
{
    const Rows rows =
        db.select(QStringLiteral("select nametea from teacher where idtea = ? order by rowid limit 1"), {teacherId});
    if (rows.empty())
        return std::nullopt;
    return text(rows.front().at(0));
}

void writeAssignmentTeacher(Database& db, qint64 rowId, const QString& teacherId)
{
    db.exec(QStringLiteral("update kabforuse set tea = ? where rowid = ?"), {teacherId, rowId});
}

void recountTeacherLoad(Database& db, const QString& teacherId)
{
    // The sum is NULL when no subject is left, and coalesce turns that into 0.
    db.exec(QStringLiteral("update teacher set maxh = (select coalesce(sum(s.hweek), 0) from kabforuse k"
                           " join subject s on s.idsubject = k.sub where k.ac = 0 and k.tea = teacher.idtea)"
                           " where idtea = ?"),
            {teacherId});
}

} // namespace data
