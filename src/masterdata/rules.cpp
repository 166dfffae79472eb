/*
 * Converts between the text typed in boxes and the values that are stored: codes, numbers and
 * paired names, plus a search for the class that holds a home room. The functions keep no data
 * between calls and report unusable input through their return value, as zero or an empty
 * optional.
 */
#include "masterdata/rules.h"

#include "data/database.h"
#include "data/markers.h"

#include <QRegularExpression>

#include <cmath>

namespace masterdata {

// "007" gives "008"; no code, or one without leading digits, gives "001". Three is a minimum
// width, so "999" gives "1000". The limit of 15 digits keeps the number within qlonglong.
QString nextTeacherCode(const std::optional<QString>& lastCode)
{
    qlonglong last = 0;
    if (lastCode) {
        static const QRegularExpression leadingDigits(QStringLiteral("^\\s*(\\d{1,15})"));
        if (const auto match = leadingDigits.match(*lastCode); match.hasMatch())
            last = match.captured(1).toLongLong();
    }
    return QStringLiteral("%1").arg(last + 1, 3, 10, QLatin1Char('0'));
}

// "12 ab" gives 12, and text that doesn't start with digits gives 0. At most nine digits are read,
// which always fit an int.
int leadingWholeNumber(const QString& text)
{
    static const QRegularExpression leadingDigits(QStringLiteral("^\\s*(\\d{1,9})"));
    const auto match = leadingDigits.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Accepts "3", "3.", ".5" and surrounding spaces; signs, exponents and commas are refused.
std::optional<double> plainNumber(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    const auto match = plain.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    return digits.toDouble();
}

std::optional<int> plainWholeNumber(const QString& text)
{
    const std::optional<double> number = plainNumber(text);
    // Periods and blocks end up in the 16-bit counts of an assignment and a teacher's load.
    constexpr double largestCount = 32767;
    // "2.0" passes as 2, while "2.5" and "32768" are refused. The range is tested before the cast,
    // which is undefined for values an int can't hold.
    if (!number || *number != std::floor(*number) || *number > largestCount)
        return std::nullopt;
    return int(*number);
}

QString periodsForCredits(double credits)
{
    // The 'g' format drops trailing zeros: 1.5 credits give "3", 0.75 give "1.5".
    return QString::number(2 * credits, 'g', 12);
}

// Splits at the first comma only: "A,B,C" becomes "A" and "B,C".
NamePair splitNames(const QString& joined)
{
    const qsizetype comma = joined.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {joined, {}};
    return {joined.left(comma), joined.mid(comma + 1)};
}

// A second name that is empty or repeats the first is dropped, so "A" with "A" is stored as "A"
// and splits back with an empty second.
QString joinNames(const NamePair& names)
{
    if (names.second.isEmpty() || names.second == names.first)
        return names.first;
    return names.first + QLatin1Char(',') + names.second;
}

// With the none marker first, the second plan is ignored.
QString joinStudyPlans(const NamePair& plans)
{
    if (plans.first == data::marker::none)
        return plans.first;
    return joinNames(plans);
}

// Returns the first match in list order. `except` lets a class keep its own room without clashing
// with itself; when empty, no class is skipped.
std::optional<QString> classWithHomeRoom(const std::vector<data::SchoolClass>& classes, const QString& room,
                                         const QString& except)
{
    for (const data::SchoolClass& schoolClass : classes) {
        if (!except.isEmpty() && data::sameKey(schoolClass.key, except))
            continue;
        if (data::sameKey(schoolClass.homeRoom, room))
            return schoolClass.key;
    }
    return std::nullopt;
}

} // namespace masterdata
