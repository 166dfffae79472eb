/*
 * Pairs query rows with field names, so that reports can fetch values by name, and supplies such
 * lists for teachers, subjects, rooms and classes.
 */
#include "data/reportrows.h"

namespace data {

int Records::indexOf(const QString& field) const
{
    // The first match wins: with fields "idtea" and "nametea", "NameTea" gives 1.
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant Records::value(const Row& row, const QString& field) const
{
    const int index = indexOf(field);
    // An unknown field or a row shorter than the field list gives an invalid QVariant instead of
    // an out-of-range access.
    return index >= 0 && index < row.size() ? row.at(index) : QVariant();
}

Records selectRecords(Database& db, const QStringList& fields, const QString& sql, const Values& values)
{
    // Nothing compares the names with the statement, so `fields` must follow the order of its
    // select list.
    return {fields, db.select(sql, values)};
}

Records teacherListRows(Database& db)
{
    return selectRecords(db, {"idtea", "nametea", "groupp", "Level", "pos", "maxh"},
                         QStringLiteral("select idtea, nametea, groupp, Level, pos, maxh from teacher order by rowid"));
}

Records subjectListRows(Database& db)
{
    // Unlike the other lists, this one is sorted by id, not by insertion.
    return selectRecords(
        db, {"idsubject", "name_sub", "unit", "hweek", "help", "stype"},
        QStringLiteral("select idsubject, name_sub, unit, hweek, help, stype from subject order by idsubject, rowid"));
}

Records labListRows(Database& db)
{
    return selectRecords(db, {"idLAB", "namelab", "locate", "comment", "Type"},
                         QStringLiteral("select idLAB, namelab, locate, comment, Type from lab order by rowid"));
}

Records classListRows(Database& db)
{
    return selectRecords(
        db, {"ชั้น", "แผนก", "ห้องเรียน", "อาจารย์ที่ปรึกษา"},
        QStringLiteral("select \"ชั้น\", \"แผนก\", \"ห้องเรียน\", \"อาจารย์ที่ปรึกษา\" from class order by rowid"));
}

} // namespace data
