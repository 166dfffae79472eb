#include "arranging/repair/repair.h"

#include "arranging/placement.h"
#include "arranging/repair/unplaced.h"
#include "data/markers.h"

namespace arranging::repair {

namespace {

constexpr int mostPasses = 100;

/// A single lesson of the class that gives its period up, and the assignment that takes it back.
struct Displaced {
    int assignment;
    Lesson lesson;
};

class Eviction {
public:
    Eviction(Arrangement& week, WorkTable& leftovers) : m_week(week), m_leftovers(leftovers) {}

    /// One pass over the assignments with periods to place; whether it placed a period.
    bool pass()
    {
        bool changed = false;
        for (const int index :
             selectAssignments(m_week, [](const Assignment& a) { return a.toPlace >= 1; }, {SortKey::Class})) {
            // A lesson whose class, teacher or room the week lacks (a half of a split class among them) stays.
            if (const auto lesson = m_week.lessonOf(m_week.assignment(index)))
                changed = placeByEviction(index, *lesson) || changed;
        }
        return changed;
    }

private:
    bool placeByEviction(int assignment, const Lesson& lesson)
    {
        const int last = m_week.periodsPerDay();
        DayCounts free{};
        countFreeCells(m_week, Side::Teacher, lesson.teacherIndex, last, free);
        const QString teacherCell = Cell::lesson(Side::Teacher, lesson).text();
        for (const int day : orderDaysByFreeCount(free)) {
            if (dayContains(m_week, Side::Teacher, lesson.teacherIndex, day, last, teacherCell))
                continue;
            for (int period = 1; period <= last; ++period) {
                const Slot slot{day, period};
                const auto displaced = displaceable(lesson, slot);
                if (displaced && evict(assignment, lesson, *displaced, slot))
                    return true;
            }
        }
        return false;
    }

    /// The class cell at the slot as a single lesson that may go back to its assignment while the lesson takes
    /// its period.
    std::optional<Displaced> displaceable(const Lesson& lesson, Slot slot) const
    {
        const Cell& cell = m_week.cell(Side::Class, lesson.classIndex, slot);
        if (cell.isFree() || cell.contains(data::marker::missing + data::marker::cellSeparator) || cell.isSplit() ||
            !isSingle(m_week, Side::Class, lesson.classIndex, slot, m_week.periodsPerDay()))
            return std::nullopt;
        if (!m_week.isFree(Side::Teacher, lesson.teacherIndex, slot) ||
            (lesson.hasRoom() && !m_week.isFree(Side::Room, lesson.roomIndex, slot)))
            return std::nullopt;
        const auto standing = standingLesson(m_week, lesson.classIndex, slot, true);
        if (!standing)
            return std::nullopt; // a half of a split class, or a cell naming what the week lacks
        // Only a lesson that its assignment counts as placed can go back to it: no lesson is lost.
        for (size_t i = 0; i < m_week.assignments().size(); ++i) {
            const Assignment& a = m_week.assignments()[i];
            if (a.classKey == standing->classKey && a.teacher == standing->teacher && a.subject == standing->subject)
                return a.placed >= 1 && m_week.holds(*standing, slot)
                           ? std::optional<Displaced>(Displaced{int(i), *standing})
                           : std::nullopt;
        }
        return std::nullopt;
    }

    /// The displaced lesson goes back to its count and the lesson takes its period: both or neither.
    bool evict(int assignment, const Lesson& lesson, const Displaced& displaced, Slot slot)
    {
        const size_t mark = m_week.mark();
        if (m_week.unplace(displaced.assignment, displaced.lesson, slot) && m_week.place(assignment, lesson, slot)) {
            m_leftovers.countReturned(m_week, m_week.assignment(displaced.assignment));
            m_leftovers.countPlaced(m_week.assignment(assignment));
            return true;
        }
        m_week.undoTo(mark);
        return false;
    }

    Arrangement& m_week;
    WorkTable& m_leftovers;
};

bool somethingLeft(const Arrangement& week)
{
    for (const Assignment& a : week.assignments())
        if (a.toPlace >= 1)
            return true;
    return false;
}

} // namespace

int evictAndRequeue(Arrangement& week, WorkTable& leftovers)
{
    Arrangement::Command command(week);
    Eviction eviction(week, leftovers);
    int passes = 0;
    while (passes < mostPasses && somethingLeft(week)) {
        ++passes;
        if (!eviction.pass())
            break;
    }
    command.commit();
    return passes;
}

} // namespace arranging::repair
