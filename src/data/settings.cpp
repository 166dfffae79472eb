/*
 * Reads and writes the one-row settings tables and the stored password, and judges numbers typed
 * as text. Readers and writers both address the row with the lowest rowid, so they meet on the
 * same row even if a table holds more. On an empty table the readers give nothing or blank values
 * and the updates change nothing; only the password writer then inserts. The number helpers need
 * no database: one group compares exact decimal forms, the other takes the number a text starts
 * with.
 */
#include "data/settings.h"

#include "data/rows.h"
#include "data/timetablereport.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace data {

namespace {

// Each writer fills in its table's name. In an empty table min(rowid) is NULL, which equals no
// rowid, so the update touches 0 rows.
const QString firstRow = QStringLiteral(" where rowid = (select min(rowid) from %1)");

/// A decimal number as its significant digits and the power of ten of the last one ("-25.60" is -256e-1).
struct Decimal {
    bool negative = false;
    QString digits;
    qlonglong exponent = 0;
    // Comparing field by field is comparing numbers only because decimalOf strips the zeros at
    // both ends and gives every zero the same form.
    bool operator==(const Decimal&) const = default;
};

/// The number a whole text writes, as a number field reads it (blanks around it allowed); nothing when the
/// text is no number.
std::optional<Decimal> decimalOf(const QString& text)
{
    // Every part is optional so that "5." and ".5" match. Blanks, a lone sign and "e5" match too,
    // and the digit count below turns them away.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([-+]?\\d+))?\\s*$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch() || match.capturedLength(2) + match.capturedLength(3) == 0)
        return std::nullopt;
    // Far beyond any double either way; the bound keeps the sums below from overflowing.
    constexpr qlonglong limit = 100000;
    // An exponent too long for 64 bits converts to 0, which would make a huge number look
    // ordinary, so its sign picks the bound instead.
    bool exponentFits = true;
    qlonglong exponent = match.capturedLength(4) == 0 ? 0 : match.captured(4).toLongLong(&exponentFits);
    if (!exponentFits)
        exponent = match.captured(4).startsWith(QLatin1Char('-')) ? -limit : limit;

    Decimal decimal;
    decimal.negative = match.captured(1) == QLatin1String("-");
    decimal.digits = match.captured(2) + match.captured(3);
    // The fraction's digits were joined to the whole ones, so its length comes off the exponent:
    // "25.60" becomes 2560 with -2, and the loop below makes that 256 with -1.
    decimal.exponent = std::clamp(exponent, -limit, limit) - match.capturedLength(3);
    while (decimal.digits.startsWith(QLatin1Char('0')))
        decimal.digits.remove(0, 1);
    if (decimal.digits.isEmpty())
        return Decimal{}; // zero, whatever its sign and exponent
    // Trailing zeros move into the exponent, so "100" and "1e2" both end as digit 1 with exponent
    // 2.
    while (decimal.digits.endsWith(QLatin1Char('0'))) {
        decimal.digits.chop(1);
        ++decimal.exponent;
    }
    return decimal;
}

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

// Leaves `code` alone: the struct's periodsPerDay is ignored here and is saved by
// writePeriodsPerDay.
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
    // Without a row the ten times stay empty texts.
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
    // Not anchored at the end, so what follows the number is ignored. An exponent counts only when
    // complete: "6e" gives 6.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

bool numberFieldKeeps(const QString& text)
{
    const std::optional<Decimal> typed = decimalOf(text);
    if (!typed || typed->digits.isEmpty())
        return true; // a text, or zero
    // The field holds the nearest double; it is the number typed when its shortest writing is.
    const QString plain = (typed->negative ? QStringLiteral("-") : QString()) + typed->digits + QLatin1Char('e') +
                          QString::number(typed->exponent);
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Beyond the range of a double the number is lost: 1e400 overflows and 1e-400 falls to zero.
    if (!ok || !std::isfinite(value) || value == 0)
        return false;
    // Comparing the shortest writing lets 0.1 pass although no double equals it exactly, while 20
    // nines come back as digit 1 with exponent 20 and fail.
    return decimalOf(QString::number(value, 'g', QLocale::FloatingPointShortest)) == typed;
}

std::optional<int> periodsPerDayOf(const QVariant& typed)
{
    const double periods = std::nearbyint(leadingNumber(typed.toString())); // ties to even
    // The range is tested after rounding, so "10.5" gives 10 and passes while "0.5" gives 0 and is
    // refused. It must precede the cast, since converting a double outside int's range is
    // undefined.
    if (!(periods >= 1 && periods <= maxPeriods))
        return std::nullopt;
    return int(periods);
}

std::optional<QString> readStoredPassword(Database& passwordFile)
{
    const Rows rows = passwordFile.select(QStringLiteral("select password from user order by rowid limit 1"));
    if (rows.empty())
        return std::nullopt;
    // A row whose password is NULL gives an empty text, which is not the same answer as no row.
    return text(rows.front()[0]);
}

void writeStoredPassword(Database& passwordFile, const QString& scrambled)
{
    // The update and the insert that may follow it are committed as one step. An update count of 0
    // means the table had no row.
    Transaction transaction(passwordFile);
    if (passwordFile.exec(QStringLiteral("update user set user = 'Admin', password = ?") +
                              firstRow.arg(QStringLiteral("user")),
                          {scrambled}) == 0)
        passwordFile.exec(QStringLiteral("insert into user (user, password) values ('Admin', ?)"), {scrambled});
    transaction.commit();
}

} // namespace data
