/*
 * Stores computed period counts in four report tables and reads them back. Each replace function
 * passes its table, its insert statement and a lambda that turns a line into bound values to
 * replaceAll, which empties the table and fills it again. The readers sort by rowid, so lines come
 * back in the order in which they were written. Teacher totals can be read as typed structs, and
 * all four tables as generic Records.
 */
#include "data/periodreports.h"

#include "data/rows.h"

namespace data {

namespace {

QVariant optionalNumber(const std::optional<qint64>& value)
{
    // A missing count becomes a null of the 64-bit type, not 0, so it stays distinct from a count
    // of zero.
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<qint64>());
}

// `insert` must name the same table as `table`, and `fields` must return one value per
// placeholder, in column order.
template <typename Line, typename Fields>
void replaceAll(Database& db, const QString& table, const QString& insert, const std::vector<Line>& lines,
                Fields fields)
{
    // The old rows go first, so an empty `lines` leaves the table empty.
    db.exec(QStringLiteral("delete from %1").arg(table));
    for (const Line& line : lines)
        db.exec(insert, fields(line));
}

} // namespace

void replaceTeacherSubjectLines(Database& db, const std::vector<TeacherSubjectLine>& lines)
{
    replaceAll(
        db, QStringLiteral("repotrteachclass"),
        QStringLiteral("insert into repotrteachclass (tea, ntea, sub, nsub, hong, kab) values (?, ?, ?, ?, ?, ?)"),
        lines, [](const TeacherSubjectLine& l) -> Values {
            // periods is the one optional count among the four line types, so it alone needs
            // optionalNumber.
            return {l.teacher, l.teacherName, l.subject, l.subjectName, l.classes, optionalNumber(l.periods)};
        });
}

void replaceClassSubjectLines(Database& db, const std::vector<ClassSubjectLine>& lines)
{
    replaceAll(db, QStringLiteral("reportkabclass"),
               QStringLiteral("insert into reportkabclass (Class, sub, nsub, ntea, kab) values (?, ?, ?, ?, ?)"), lines,
               [](const ClassSubjectLine& l) -> Values {
                   return {l.classKey, l.subject, l.subjectName, l.teacherName, l.periods};
               });
}

void replaceTeacherTotals(Database& db, const std::vector<TeacherTotal>& totals)
{
    replaceAll(db, QStringLiteral("reporttea"),
               QStringLiteral("insert into reporttea (tea, nametea, \"group\", kab) values (?, ?, ?, ?)"), totals,
               [](const TeacherTotal& t) -> Values {
                   return {t.teacher, t.teacherName, t.learningArea, t.periods};
               });
}

void replaceClassTotals(Database& db, const std::vector<ClassTotal>& totals)
{
    replaceAll(db, QStringLiteral("reportclass"), QStringLiteral("insert into reportclass (Class, kab) values (?, ?)"),
               totals, [](const ClassTotal& t) -> Values {
                   return {t.classKey, t.periods};
               });
}

std::vector<TeacherTotal> readTeacherTotals(Database& db)
{
    return readAll<TeacherTotal>(
        db, QStringLiteral("select tea, nametea, \"group\", kab from reporttea order by rowid"), [](const Row& r) {
            // The indexes follow the select list, so the two must change together. A null kab
            // reads as 0.
            return TeacherTotal{text(r[0]), text(r[1]), text(r[2]), r[3].toLongLong()};
        });
}

Records teacherSubjectRecords(Database& db)
{
    return selectRecords(db, {"tea", "ntea", "sub", "nsub", "hong", "kab"},
                         QStringLiteral("select tea, ntea, sub, nsub, hong, kab from repotrteachclass order by rowid"));
}

Records classSubjectRecords(Database& db)
{
    return selectRecords(db, {"Class", "sub", "nsub", "ntea", "kab"},
                         QStringLiteral("select Class, sub, nsub, ntea, kab from reportkabclass order by rowid"));
}

Records teacherTotalRecords(Database& db)
{
    // The field list holds the bare name group, by which a report looks the value up; only the SQL
    // text needs the quotes around the keyword.
    return selectRecords(db, {"tea", "nametea", "group", "kab"},
                         QStringLiteral("select tea, nametea, \"group\", kab from reporttea order by rowid"));
}

Records classTotalRecords(Database& db)
{
    return selectRecords(db, {"Class", "kab"}, QStringLiteral("select Class, kab from reportclass order by rowid"));
}

} // namespace data
