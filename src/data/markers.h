#pragma once

#include <QString>

/// Texts with a meaning of their own, shared by every part of the program and stored as they are.
namespace data::marker {

inline const QString noRoom = QStringLiteral("ไม่จอง");    // no room booked
inline const QString none = QStringLiteral("ไม่มี");        // no home room, no study plan
inline const QString missing = QStringLiteral("-");       // missing part of a non-lesson cell
inline const QString teacherLock = QStringLiteral("ล็อก"); // a locked teacher slot
inline const QString groupA = QStringLiteral("(ก)");      // first half of a split class
inline const QString groupB = QStringLiteral("(ข)");      // second half of a split class
// After a class key in an assignment's class entry, the letter that names one of its halves ("1/01ก").
inline const QString halfLetterA = QStringLiteral("ก");
inline const QString halfLetterB = QStringLiteral("ข");
inline const QString everyDay = QStringLiteral("ทุกวัน");
inline const QString breakWord = QStringLiteral("พัก"); // inside an activity name: a break
inline const QString lunchWord = QStringLiteral("พักเที่ยง");
inline const QString placeholder = QStringLiteral("000"); // school not named yet
inline const QString cellSeparator = QStringLiteral("||");

/// The text without the marks of the two halves of a split class.
inline QString withoutHalfMarks(QString text)
{
    return text.remove(groupA).remove(groupB);
}

/// Lists choosing a teacher by code show id + two blanks + name; the id is what stands before the gap.
inline QString teacherItem(const QString& id, const QString& name)
{
    return id + QStringLiteral("  ") + name;
}
inline QString idOfTeacherItem(const QString& item)
{
    const qsizetype gap = item.indexOf(QStringLiteral("  "));
    return (gap < 0 ? item : item.left(gap)).trimmed();
}

} // namespace data::marker
