/*
 * Reads numbers out of typed text in two ways. leadingNumber takes as much as it can from the
 * start and falls back to 0, while wholeNumber accepts the entire text or gives nothing, and
 * rounds through roundHalfEven.
 */
#include "arranging/numbers.h"

#include <cmath>
#include <limits>

namespace arranging {

double leadingNumber(const QString& text)
{
    // For " 1 2.5e+x" this collects "12.5e+", stops at the x, and the trimming below leaves
    // "12.5".
    QString number;
    bool digits = false, point = false, exponent = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            continue;
        // QChar::isDigit also accepts the digits of other scripts, such as Thai; the bound keeps
        // to ASCII, so those end the number.
        if (ch.unicode() < 128 && ch.isDigit()) {
            digits = true;
            number += ch;
        } else if ((ch == QLatin1Char('+') || ch == QLatin1Char('-')) &&
                   (number.isEmpty() || number.endsWith(QLatin1Char('e')))) {
            number += ch;
        } else if (ch == QLatin1Char('.') && !point && !exponent) {
            point = true;
            number += ch;
        } else if ((ch == QLatin1Char('e') || ch == QLatin1Char('E')) && digits && !exponent) {
            exponent = true;
            number += QLatin1Char('e');
        } else {
            break;
        }
    }
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != QLatin1Char('.'))
        number.chop(1); // a sign or an exponent without digits after it
    if (!digits)
        return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A number too large for a double, such as "1e999", fails the conversion and gives 0.
    return ok ? value : 0;
}

long long roundHalfEven(double value)
{
    return static_cast<long long>(std::nearbyint(value)); // the default rounding mode: to nearest, ties to even
}

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const long long whole = roundHalfEven(value);
    // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and
    // is refused.
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(whole);
}

} // namespace arranging
