#pragma once

#include <QString>

#include <optional>

namespace data {

/// What a key names, for the characters it may not hold. Every key is written into timetable cells, whose
/// parts are joined by "||"; the key of a class, teacher, subject or room also stands in lists joined by ","
/// (the classes of an activity, the two halves of a split class).
enum class KeyKind {
    Record,   // a class, teacher, subject or room
    Activity, // the name of an activity
};

/// The separator that `key` holds and its kind may not, "|" before ","; nothing when the key may stand.
inline std::optional<QChar> refusedSeparator(const QString& key, KeyKind kind = KeyKind::Record)
{
    if (key.contains(QLatin1Char('|')))
        return QLatin1Char('|');
    if (kind == KeyKind::Record && key.contains(QLatin1Char(',')))
        return QLatin1Char(',');
    return std::nullopt;
}

} // namespace data
