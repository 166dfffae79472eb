#pragma once

#include "data/records.h"

#include <QString>

#include <optional>
#include <vector>

/// The small rules of the master-data windows, apart from their widgets.
namespace masterdata {

/// The code that "Auto" proposes after the table's last code (none on an empty table): the whole number the
/// last code starts with, plus one, written with at least three digits ("015" gives "016", "T1" gives "001").
QString nextTeacherCode(const std::optional<QString>& lastCode);

/// A digit of a number box: "0" to "9". A Thai digit is a character like any other there.
constexpr bool isBoxDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

/// The whole number a box's text starts with, 0 when it starts with no digit ("อาจารย์พิเศษ" gives 0).
int leadingWholeNumber(const QString& text);

/// A decimal number written plainly ("1.5", "2.", ".5"), blanks around it allowed; nothing for any other text.
std::optional<double> plainNumber(const QString& text);
/// A plain number without a fraction ("6", "6.") that a count field of the file holds (16 bits, so at most
/// 32767); nothing for any other text.
std::optional<int> plainWholeNumber(const QString& text);

/// Periods per week for the credits: twice the credits, written plainly (0.5 gives "1", 1.25 gives "2.5").
QString periodsForCredits(double credits);

/// Two names joined by "," as a class stores them, and back.
struct NamePair {
    QString first;
    QString second;
    bool operator==(const NamePair&) const = default;
};
/// Splits at the first ","; everything after it, further commas included, is the second name.
NamePair splitNames(const QString& joined);
/// The first name, then "," and the second when there is one; a second equal to the first is dropped.
/// With only a second name the text is "," and that name.
QString joinNames(const NamePair& names);
/// As joinNames, but a first plan "ไม่มี" stands alone.
QString joinStudyPlans(const NamePair& plans);

/// The first class, in table order, whose home room is `room`, leaving out the class whose key is `except`.
std::optional<QString> classWithHomeRoom(const std::vector<data::SchoolClass>& classes, const QString& room,
                                         const QString& except = {});

} // namespace masterdata
