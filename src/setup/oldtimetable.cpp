#include "setup/oldtimetable.h"

#include "data/markers.h"

#include <QHash>
#include <QSet>

namespace setup::oldimport {

namespace {

using data::TimetableRow;
using data::TimetableTable;
using data::marker::missing;

constexpr TimetableTable tables[] = {TimetableTable::ByClass, TimetableTable::ByTeacher, TimetableTable::ByRoom};

const QString& owner(TimetableTable table, const TimetableRow& row)
{
    return table == TimetableTable::ByClass     ? row.classKey
           : table == TimetableTable::ByTeacher ? row.teacher
                                                : row.room;
}

QString slotOf(TimetableTable table, const TimetableRow& row)
{
    return QStringLiteral("%1|%2|%3").arg(owner(table, row)).arg(row.day).arg(row.period);
}

bool isEntry(const TimetableRow& row)
{
    return row.classKey == missing || row.teacher == missing;
}

QString withoutHalfMarks(QString text)
{
    return text.remove(data::marker::groupA).remove(data::marker::groupB);
}

/// One lesson as a table tells it, whichever half of a split class it is.
struct Lesson {
    QString key; // class, teacher, subject, room, day and period, joined by "|" (which no copied row holds)
    bool booksRoom = false;
};

/// The lessons a row tells: one, or one for each half of a split class; nothing for an entry, and nothing
/// when the halves of teachers, subjects and rooms do not pair up.
std::optional<std::vector<Lesson>> lessonsOf(const TimetableRow& row)
{
    std::vector<Lesson> lessons;
    if (isEntry(row))
        return lessons;
    const QStringList teachers = withoutHalfMarks(row.teacher).split(QLatin1Char(','));
    const QStringList subjects = withoutHalfMarks(row.subject).split(QLatin1Char(','));
    const QStringList rooms = withoutHalfMarks(row.room).split(QLatin1Char(','));
    if (subjects.size() != teachers.size() || rooms.size() != teachers.size())
        return std::nullopt;
    const QString classKey = withoutHalfMarks(row.classKey);
    for (qsizetype i = 0; i < teachers.size(); ++i)
        lessons.push_back({QStringList{classKey, teachers[i], subjects[i], rooms[i], QString::number(row.day),
                                       QString::number(row.period)}
                               .join(QLatin1Char('|')),
                           rooms[i] != data::marker::noRoom});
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

} // namespace

std::array<std::vector<std::optional<Refusal>>, 3> planTimetable(const TimetableRows& live, const TimetableRows& old,
                                                                 const UnsafeRow& isUnsafe)
{
    std::array<std::vector<std::optional<Refusal>>, 3> fates;
    std::array<std::vector<std::vector<Lesson>>, 3> lessons;
    Told told;
    for (const TimetableTable table : tables) {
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
            if (fates[t][i])
                continue;
            taken.insert(slot);
            lessons[t][i] = *rowLessons;
            told.add(table, lessons[t][i], 1);
        }
    }

    for (bool changed = true; changed;) {
        changed = false;
        for (const TimetableTable table : tables) {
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
    return fates;
}

} // namespace setup::oldimport
