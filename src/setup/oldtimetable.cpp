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

QString lessonKey(const Lesson& lesson)
{
    return lessonKey(lesson.classKey, lesson.teacher, lesson.subject);
}

/// The letters that follow a class key to name one of its halves.
const QString halfLetters[] = {data::marker::halfLetterA, data::marker::halfLetterB};

QString assignedKey(const QString& assignedClass, const QString& subject)
{
    return data::foldedKey(joined({assignedClass, subject}));
}

/// The old rows' fates as they are decided, with the lessons of the rows still taken and what each table tells.
class Planner {
public:
    Planner(const TimetableRows& live, const TimetableRows& old, const PlanRules& rules)
        : m_live(live), m_old(old), m_rules(rules)
    {
        for (const TimetableTable table : timetableTables) {
            m_plan.fates[size_t(table)].resize(old[size_t(table)].size());
            m_lessons[size_t(table)].resize(old[size_t(table)].size());
        }
    }

    /// Takes each old row whose slot is free and whose lessons are the import's to bring, the live rows told
    /// first.
    void takeRowsOfFreeSlots()
    {
        for (const TimetableTable table : timetableTables) {
            const auto t = size_t(table);
            QSet<QString> taken;
            for (const TimetableRow& row : m_live[t]) {
                taken.insert(slotOf(table, row));
                m_told.add(table, lessonsOf(row).value_or(std::vector<Lesson>{}), 1);
            }
            for (size_t i = 0; i < m_old[t].size(); ++i) {
                const TimetableRow& row = m_old[t][i];
                const QString slot = slotOf(table, row);
                const auto rowLessons = lessonsOf(row);
                m_plan.fates[t][i] = refusalOnSight(table, row, taken.contains(slot), rowLessons);
                if (m_plan.fates[t][i])
                    continue;
                taken.insert(slot);
                m_lessons[t][i] = *rowLessons;
                m_told.add(table, m_lessons[t][i], 1);
            }
        }
    }

    /// Refuses the rows taken whose lessons the other tables do not tell alike, until all that stay agree.
    void refuseUnmatched()
    {
        for (bool changed = true; changed;) {
            changed = false;
            for (const TimetableTable table : timetableTables)
                for (size_t i = 0; i < m_old[size_t(table)].size(); ++i)
                    if (!m_plan.fates[size_t(table)][i] && !m_told.agrees(table, m_lessons[size_t(table)][i])) {
                        refuse(table, i, Refusal::Unmatched);
                        changed = true;
                    }
        }
    }

    /// Refuses the class rows that would give a lesson more periods than its subject has a week, and the rows of
    /// the other tables that tell the same lessons.
    void refuseSurplus()
    {
        const auto byClass = TimetableTable::ByClass;
        QHash<QString, int> held = periodsOfLiveLessons();
        QSet<QString> beyond; // the lessons refused, by Lesson::key
        for (size_t i = 0; i < m_old[size_t(byClass)].size(); ++i) {
            if (m_plan.fates[size_t(byClass)][i])
                continue;
            const std::vector<Lesson>& lessons = m_lessons[size_t(byClass)][i];
            if (!exceedsItsSubject(lessons, held)) {
                for (const Lesson& lesson : lessons)
                    ++held[lessonKey(lesson)];
                continue;
            }
            for (const Lesson& lesson : lessons)
                beyond.insert(lesson.key);
            refuse(byClass, i, Refusal::Surplus);
        }
        for (const TimetableTable table : {TimetableTable::ByTeacher, TimetableTable::ByRoom})
            for (size_t i = 0; i < m_old[size_t(table)].size(); ++i) {
                const std::vector<Lesson>& lessons = m_lessons[size_t(table)][i];
                if (!m_plan.fates[size_t(table)][i] &&
                    std::any_of(lessons.begin(), lessons.end(),
                                [&](const Lesson& l) { return beyond.contains(l.key); }))
                    refuse(table, i, Refusal::Surplus);
            }
    }

    /// The plan, with the periods of each lesson that the class table holds once the rows taken are copied.
    TimetablePlan plan()
    {
        m_plan.periods = periodsOfLiveLessons();
        const auto byClass = size_t(TimetableTable::ByClass);
        for (size_t i = 0; i < m_old[byClass].size(); ++i)
            if (!m_plan.fates[byClass][i])
                for (const Lesson& lesson : m_lessons[byClass][i])
                    ++m_plan.periods[lessonKey(lesson)];
        return m_plan;
    }

private:
    void refuse(TimetableTable table, size_t row, Refusal why)
    {
        m_plan.fates[size_t(table)][row] = why;
        m_told.add(table, m_lessons[size_t(table)][row], -1);
    }

    /// Why the row may not come in, by itself and the slot it would take: nothing when it may.
    std::optional<Refusal> refusalOnSight(TimetableTable table, const TimetableRow& row, bool slotTaken,
                                          const std::optional<std::vector<Lesson>>& lessons) const
    {
        if (m_rules.isUnsafe(table, row))
            return Refusal::UnsafeKey;
        if (slotTaken)
            return Refusal::SlotTaken;
        if (!lessons)
            return Refusal::Unmatched;
        if (std::any_of(lessons->begin(), lessons->end(), [&](const Lesson& lesson) {
                return m_rules.assigned.overlaps(lesson.assignedClass, lesson.subject);
            }))
            return Refusal::Assigned;
        if (!std::all_of(lessons->begin(), lessons->end(),
                         [&](const Lesson& lesson) { return isItsAssignments(lesson); }))
            return Refusal::NotAssigned;
        return std::nullopt;
    }

    /// Whether no imported assignment would count the lesson's periods but its own.
    bool isItsAssignments(const Lesson& lesson) const
    {
        return !m_rules.imported.overlaps(lesson.assignedClass, lesson.subject) ||
               m_rules.imported.teaches(lesson.assignedClass, lesson.subject, lesson.teacher);
    }

    QHash<QString, int> periodsOfLiveLessons() const
    {
        QHash<QString, int> periods;
        for (const TimetableRow& row : m_live[size_t(TimetableTable::ByClass)])
            for (const Lesson& lesson : lessonsOf(row).value_or(std::vector<Lesson>{}))
                ++periods[lessonKey(lesson)];
        return periods;
    }

    /// Whether one more period of any of the lessons would pass the periods a week of its subject; a subject the
    /// live file does not know sets no bound.
    bool exceedsItsSubject(const std::vector<Lesson>& lessons, const QHash<QString, int>& held) const
    {
        return std::any_of(lessons.begin(), lessons.end(), [&](const Lesson& lesson) {
            const auto week = m_rules.periodsAWeek.constFind(data::foldedKey(lesson.subject));
            return week != m_rules.periodsAWeek.constEnd() && held.value(lessonKey(lesson)) >= *week;
        });
    }

    const TimetableRows& m_live;
    const TimetableRows& m_old;
    const PlanRules& m_rules;
    TimetablePlan m_plan;
    std::array<std::vector<std::vector<Lesson>>, 3> m_lessons; // of each old row taken
    Told m_told;
};

} // namespace

void AssignedSubjects::add(const QString& assignedClass, const QString& subject, const QString& teacher)
{
    m_teachers.insert(assignedKey(assignedClass, subject), data::foldedKey(teacher));
}

bool AssignedSubjects::holds(const QString& assignedClass, const QString& subject) const
{
    return m_teachers.contains(assignedKey(assignedClass, subject));
}

bool AssignedSubjects::teaches(const QString& assignedClass, const QString& subject, const QString& teacher) const
{
    const auto assigned = m_teachers.constFind(assignedKey(assignedClass, subject));
    return assigned != m_teachers.constEnd() && *assigned == data::foldedKey(teacher);
}

bool AssignedSubjects::overlaps(const QString& assignedClass, const QString& subject) const
{
    if (holds(assignedClass, subject))
        return true;
    for (const QString& letter : halfLetters) {
        if (assignedClass.endsWith(letter))
            return holds(assignedClass.chopped(letter.size()), subject);
    }
    return std::any_of(std::begin(halfLetters), std::end(halfLetters),
                       [&](const QString& letter) { return holds(assignedClass + letter, subject); });
}

int TimetablePlan::periodsOf(const QString& classKey, const QString& teacher, const QString& subject) const
{
    return periods.value(lessonKey(classKey, teacher, subject));
}

TimetablePlan planTimetable(const TimetableRows& live, const TimetableRows& old, const PlanRules& rules)
{
    Planner planner(live, old, rules);
    planner.takeRowsOfFreeSlots();
    planner.refuseUnmatched();
    planner.refuseSurplus();
    // A row of the teacher or room table beyond its subject may tell a second lesson, which then stands alone.
    planner.refuseUnmatched();
    return planner.plan();
}

} // namespace setup::oldimport
