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
    List,     // keys joined by "," (the classes of an activity, the teachers of a split lesson)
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

/// A column of the live file that holds keys, of one kind, in the rows that `rows` selects (every row when
/// empty).
struct KeyColumn {
    const char* table;
    const char* column;
    KeyKind kind;
    const char* rows = "";
};

/// Where the live file keeps keys: each of them goes into timetable cells as it stands.
inline constexpr KeyColumn keyColumns[] = {
    {"class", "ชั้น", KeyKind::Record},
    {"lab", "idLAB", KeyKind::Record},
    {"subject", "idsubject", KeyKind::Record},
    {"teacher", "idtea", KeyKind::Record},
    {"Union", "กิจกรรม", KeyKind::Activity},
    {"Union", "ชั้น", KeyKind::List},
    {"subunion", "idtea", KeyKind::Record},
    {"subunion", "idunion", KeyKind::Activity},
    {"subunion", "idLAB", KeyKind::Record},
    {"kabforuse", "tea", KeyKind::Record},
    {"kabforuse", "lab", KeyKind::Record},
    {"kabforuse", "hong", KeyKind::Record, "ac = 0"},
    {"kabforuse", "sub", KeyKind::Record, "ac = 0"},
    {"kabforuse", "hong", KeyKind::List, "coalesce(ac, 1) <> 0"},
    {"kabforuse", "sub", KeyKind::Activity, "coalesce(ac, 1) <> 0"},
    // A saved cell's row belongs to one class, teacher or room; its other texts are parts of the cell, an
    // entry typed on the teacher's grid among them, which may hold ",".
    {"tableroom", "hong", KeyKind::Record},
    {"tableteacher", "teacher", KeyKind::Record},
    {"tablelab", "lab", KeyKind::Record},
    {"tableroom", "teacher", KeyKind::List},
    {"tableroom", "Sub", KeyKind::List},
    {"tableroom", "lab", KeyKind::List},
    {"tableteacher", "hong", KeyKind::List},
    {"tableteacher", "Sub", KeyKind::List},
    {"tableteacher", "lab", KeyKind::List},
    {"tablelab", "hong", KeyKind::List},
    {"tablelab", "teacher", KeyKind::List},
    {"tablelab", "Sub", KeyKind::List},
};

} // namespace data
