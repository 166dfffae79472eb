#include "data/settings.h"

#include <QRegularExpression>

namespace data {

namespace {

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

const QString firstRow = QStringLiteral(" where rowid = (select min(rowid) from %1)");

} // namespace

std::optional<School> readSchool(Database& db)
{
    const Rows rows =
        db.select(QStringLiteral("select school, tam, am, pro, tel, boss, code from school order by rowid limit 1"));
    if (rows.empty())
        return std::nullopt;
    const Row& r = rows.front();
    return School{text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), text(r[5]), r[6]};
}

void writeSchool(Database& db, const School& s)
{
    db.exec(QStringLiteral("update school set school = ?, tam = ?, am = ?, pro = ?, tel = ?, boss = ?") +
                firstRow.arg(QStringLiteral("school")),
            {s.name, s.subDistrict, s.district, s.province, s.telephone, s.director});
}

void writePeriodsPerDay(Database& db, const QVariant& periods)
{
    db.exec(QStringLiteral("update school set code = ?") + firstRow.arg(QStringLiteral("school")), {periods});
}

PeriodTimes readPeriodTimes(Database& db)
{
    PeriodTimes times;
    const Rows rows =
        db.select(QStringLiteral("select k1, k2, k3, k4, k5, k6, k7, k8, k9, k10 from tim order by rowid limit 1"));
    if (!rows.empty())
        for (int i = 0; i < 10; ++i)
            times[i] = text(rows.front()[i]);
    return times;
}

void writePeriodTimes(Database& db, const PeriodTimes& times)
{
    Values values;
    for (const QString& time : times)
        values << time;
    db.exec(QStringLiteral("update tim set k1 = ?, k2 = ?, k3 = ?, k4 = ?, k5 = ?, k6 = ?, k7 = ?, k8 = ?, k9 = ?,"
                           " k10 = ?") +
                firstRow.arg(QStringLiteral("tim")),
            values);
}

AcademicYear readAcademicYear(Database& db)
{
    const Rows rows = db.select(QStringLiteral("select year, term from year order by rowid limit 1"));
    if (rows.empty())
        return {};
    return {rows.front()[0], rows.front()[1]};
}

void writeAcademicYear(Database& db, const AcademicYear& year)
{
    db.exec(QStringLiteral("update year set year = ?, term = ?") + firstRow.arg(QStringLiteral("year")),
            {year.year, year.term});
}

double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

std::optional<QString> readStoredPassword(Database& passwordFile)
{
    const Rows rows = passwordFile.select(QStringLiteral("select password from user order by rowid limit 1"));
    if (rows.empty())
        return std::nullopt;
    return text(rows.front()[0]);
}

void writeStoredPassword(Database& passwordFile, const QString& scrambled)
{
    Transaction transaction(passwordFile);
    if (passwordFile.exec(QStringLiteral("update user set user = 'Admin', password = ?") +
                              firstRow.arg(QStringLiteral("user")),
                          {scrambled}) == 0)
        passwordFile.exec(QStringLiteral("insert into user (user, password) values ('Admin', ?)"), {scrambled});
    transaction.commit();
}

} // namespace data
