#include "setup/oldtimetable.h"

#include "data/markers.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace setup::oldimport {

namespace {

using data::TimetableRow;
using data::TimetableTable;
using data::marker::missing;

using data::timetableTables;
using data::marker::withoutHalfMarks;

/// The owner's slot, its key folded as the file compares keys: two spellings of one owner take one slot.
QString slotOf(TimetableTable table, const TimetableRow& row)
{
    return QStringLiteral("%1|%2|%3").arg(data::foldedKey(data::ownerOf(table, row))).arg(row.day).arg(row.period);
}

bool isEntry(const TimetableRow& row)
{
    return row.classKey == missing || row.teacher == missing;
}

QString joined(const QStringList& parts)
{
    return parts.join(QLatin1Char('|')); // "|" stands in no copied row
}

/// One lesson as a table tells it, whichever half of a split class it is.
struct Lesson {
    QString classKey, teacher, subject;
    QString assignedClass; // the class as the lesson's assignment names it: with ก or ข after it for a half
    QString key;           // class, teacher, subject, room, day and period
    bool booksRoom = false;
};

/// The class as the assignment of a lesson names it, from the class key and the teacher of one part of a
/// row: a half's assignment names the class with the half's letter after it.
QString assignedClass(const QString& classKey, const QString& teacherPart)
{
    for (const QString& marker : {data::marker::groupA, data::marker::groupB})
        if (teacherPart.contains(marker) || classKey.contains(marker))
            return withoutHalfMarks(classKey) + marker.mid(1, 1);
    return classKey;
}

/// The lessons a row tells: one, or one for each half of a split class; nothing for an entry, and nothing
/// when the halves of teachers, subjects and rooms do not pair up.
std::optional<std::vector<Lesson>> lessonsOf(const TimetableRow& row)
{
    std::vector<Lesson> lessons;
    if (isEntry(row))
        return lessons;
    const QStringList teacherParts = row.teacher.split(QLatin1Char(','));
    const QStringList subjects = withoutHalfMarks(row.subject).split(QLatin1Char(','));
    const QStringList rooms = withoutHalfMarks(row.room).split(QLatin1Char(','));
    if (subjects.size() != teacherParts.size() || rooms.size() != teacherParts.size())
        return std::nullopt;
    const QString classKey = withoutHalfMarks(row.classKey);
    for (qsizetype i = 0; i < teacherParts.size(); ++i) {
        const QString teacher = withoutHalfMarks(teacherParts[i]);
        lessons.push_back(
            {classKey, teacher, subjects[i], assignedClass(row.classKey, teacherParts[i]),
             joined({classKey, teacher, subjects[i], rooms[i], QString::number(row.day), QString::number(row.period)}),
             rooms[i] != data::marker::noRoom});
    }
    return lessons;
}

/// How many times each table tells each lesson.
struct Told {
    std::array<QHash<QString, int>, 3> counts;

    void add(TimetableTable table, const std::vector<Lesson>& lessons, int by)
    {
        for (const Lesson& lesson : lessons)
            counts[size_t(table)][lesson.key] += by;
    }
    int of(TimetableTable table, const Lesson& lesson) const { return counts[size_t(table)].value(lesson.key); }

    /// Whether the other tables tell at least as often each lesson this table's row tells.
    bool agrees(TimetableTable table, const std::vector<Lesson>& lessons) const
    {
        for (const Lesson& lesson : lessons) {
            const int here = of(table, lesson);
            switch (table) {
            case TimetableTable::ByClass:
                if (here > of(TimetableTable::ByTeacher, lesson) ||
                    (lesson.booksRoom && here > of(TimetableTable::ByRoom, lesson)))
                    return false;
                break;
            case TimetableTable::ByTeacher:
                if (here > of(TimetableTable::ByClass, lesson))
                    return false;
                break;
            case TimetableTable::ByRoom:
                if (!lesson.booksRoom || here > of(TimetableTable::ByClass, lesson))
                    return false;
                break;
            }
        }
        return true;
    }
};

QString lessonKey(const QString& classKey, const QString& teacher, const QString& subject)
{
    return data::foldedKey(joined({classKey, teacher, subject}));
}

} // namespace

int TimetablePlan::periodsOf(const QString& classKey, const QString& teacher, const QString& subject) const
{
    return periods.value(lessonKey(classKey, teacher, subject));
}

TimetablePlan planTimetable(const TimetableRows& live, const TimetableRows& old, const UnsafeRow& isUnsafe,
                            const AssignedSubject& isAssigned)
{
    TimetablePlan plan;
    auto& fates = plan.fates;
    std::array<std::vector<std::vector<Lesson>>, 3> lessons;
    Told told;
    for (const TimetableTable table : timetableTables) {
        const auto t = size_t(table);
        QSet<QString> taken;
        for (const TimetableRow& row : live[t]) {
            taken.insert(slotOf(table, row));
            told.add(table, lessonsOf(row).value_or(std::vector<Lesson>{}), 1);
        }
        fates[t].resize(old[t].size());
        lessons[t].resize(old[t].size());
        for (size_t i = 0; i < old[t].size(); ++i) {
            const TimetableRow& row = old[t][i];
            const QString slot = slotOf(table, row);
            const auto rowLessons = lessonsOf(row);
            if (isUnsafe(table, row))
                fates[t][i] = Refusal::UnsafeKey;
            else if (taken.contains(slot))
                fates[t][i] = Refusal::SlotTaken;
            else if (!rowLessons)
                fates[t][i] = Refusal::Unmatched;
            else if (std::any_of(rowLessons->begin(), rowLessons->end(), [&](const Lesson& lesson) {
                         return isAssigned(lesson.assignedClass, lesson.subject);
                     }))
                fates[t][i] = Refusal::Assigned;
            if (fates[t][i])
                continue;
            taken.insert(slot);
            lessons[t][i] = *rowLessons;
            told.add(table, lessons[t][i], 1);
        }
    }

    for (bool changed = true; changed;) {
        changed = false;
        for (const TimetableTable table : timetableTables) {
            const auto t = size_t(table);
            for (size_t i = 0; i < old[t].size(); ++i) {
                if (fates[t][i] || told.agrees(table, lessons[t][i]))
                    continue;
                fates[t][i] = Refusal::Unmatched;
                told.add(table, lessons[t][i], -1);
                changed = true;
            }
        }
    }

    const auto count = [&](const std::vector<Lesson>& told) {
        for (const Lesson& lesson : told)
            ++plan.periods[lessonKey(lesson.classKey, lesson.teacher, lesson.subject)];
    };
    const auto byClass = size_t(TimetableTable::ByClass);
    for (const TimetableRow& row : live[byClass])
        count(lessonsOf(row).value_or(std::vector<Lesson>{}));
    for (size_t i = 0; i < old[byClass].size(); ++i)
        if (!fates[byClass][i])
            count(lessons[byClass][i]);
    return plan;
}

} // namespace setup::oldimport
