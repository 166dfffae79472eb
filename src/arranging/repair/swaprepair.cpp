#include "arranging/repair/repair.h"

#include "arranging/placement.h"
#include "arranging/repair/unplaced.h"
#include "data/markers.h"

namespace arranging::repair {

namespace {

/// What a partner day does with a candidate whose lesson already stands on the empty period's day.
enum class MovedOnSlotDay {
    EndsPartnerDay,         // gives the partner day up (so nothing moves within its day)
    Allowed,                // moves all the same
    PassedOverFromOtherDay, // passed over, unless it moves within its own day
};

/// How the swap repairs over the class row differ.
struct SwapRepair {
    int fixedLastPeriod;            // 0: the day's last period; else the periods 1 to this, whatever the day
    bool onlyDaysHoldingTheLesson;  // only the empty periods of days that already hold the lesson
    bool partnerNotOnSlotDay;       // a lesson is never taken from the empty period's own day
    bool singleEntryEndsPartnerDay; // an activity or break of one period ends the partner day
    MovedOnSlotDay movedOnSlotDay;
};

constexpr SwapRepair acrossDays{0, false, false, false, MovedOnSlotDay::EndsPartnerDay};
constexpr SwapRepair acrossFullDays{0, true, true, false, MovedOnSlotDay::Allowed};
constexpr SwapRepair stuckLessons{0, false, false, true, MovedOnSlotDay::PassedOverFromOtherDay};
constexpr SwapRepair stuckLeftovers{9, false, false, true, MovedOnSlotDay::PassedOverFromOtherDay};

enum class Verdict { Next, EndDay, Take };

class Repair {
public:
    Repair(Arrangement& week, WorkTable& leftovers, const SwapRepair& rules)
        : m_week(week), m_leftovers(leftovers), m_rules(rules), m_dayLength(week.periodsPerDay()),
          m_last(rules.fixedLastPeriod ? rules.fixedLastPeriod : week.periodsPerDay())
    {
    }

    void run(const std::vector<Unplaced>& work)
    {
        for (const Unplaced& unplaced : work)
            repair(unplaced);
    }

private:
    int left(const Unplaced& u) const { return periodsLeft(m_week, m_leftovers, u); }

    bool dayHolds(int classIndex, int day, const QString& text) const
    {
        return dayContains(m_week, Side::Class, classIndex, day, m_last, text);
    }

    void repair(const Unplaced& u)
    {
        const QString lessonText = Cell::lesson(Side::Class, u.lesson).text();
        for (int day = 1; day <= dayCount; ++day) {
            for (int period = 1; period <= m_last; ++period) {
                if (left(u) < 1)
                    return;
                const Slot slot{day, period};
                if (!m_week.isFree(Side::Class, u.lesson.classIndex, slot))
                    continue;
                if (m_rules.onlyDaysHoldingTheLesson && !dayHolds(u.lesson.classIndex, day, lessonText))
                    continue;
                fillSlot(u, lessonText, slot);
            }
        }
    }

    /// The empty period takes at most one lesson.
    void fillSlot(const Unplaced& u, const QString& lessonText, Slot slot)
    {
        for (int day = 1; day <= dayCount && left(u) >= 1; ++day) {
            if (m_rules.partnerNotOnSlotDay && day == slot.day)
                continue;
            if (dayHolds(u.lesson.classIndex, day, lessonText))
                continue;
            for (int period = 1; period <= m_last && left(u) >= 1; ++period) {
                const Slot from{day, period};
                if (from == slot)
                    continue;
                Lesson moved;
                const Verdict verdict = candidate(u, slot, from, moved);
                if (verdict == Verdict::EndDay)
                    break;
                if (verdict == Verdict::Take && swap(u, moved, slot, from))
                    return;
            }
        }
    }

    /// The class cell at `from` as a lesson that moves into the empty period while the unplaced lesson takes
    /// its place.
    Verdict candidate(const Unplaced& u, Slot slot, Slot from, Lesson& moved) const
    {
        const int classIndex = u.lesson.classIndex;
        const Cell& cell = m_week.cell(Side::Class, classIndex, from);
        // Never an empty cell, a split class, or either half of a double period.
        if (cell.isFree() || cell.isSplit() || !isSingle(m_week, Side::Class, classIndex, from, m_last))
            return Verdict::Next;
        if (cell.parts().third == data::marker::missing)
            return m_rules.singleEntryEndsPartnerDay ? Verdict::EndDay : Verdict::Next;
        // A half of a split class stays where its other half may join it.
        if (cell.isEntry() || !cell.contains(data::marker::cellSeparator) || cell.isHalf())
            return Verdict::Next;
        const auto standing = standingLesson(m_week, classIndex, from);
        if (!standing)
            return Verdict::Next;
        if (!staffFree(u.lesson, from))
            return Verdict::Next;
        if (dayContains(m_week, Side::Class, classIndex, slot.day, m_dayLength, cell.text())) {
            if (m_rules.movedOnSlotDay == MovedOnSlotDay::EndsPartnerDay)
                return Verdict::EndDay;
            if (m_rules.movedOnSlotDay == MovedOnSlotDay::PassedOverFromOtherDay && from.day != slot.day)
                return Verdict::Next;
        }
        if (!staffFree(*standing, slot))
            return Verdict::Next;
        moved = *standing;
        return Verdict::Take;
    }

    /// The lesson's teacher, and its room when it has one, are free at the slot.
    bool staffFree(const Lesson& lesson, Slot slot) const
    {
        return m_week.isFree(Side::Teacher, lesson.teacherIndex, slot) &&
               (!lesson.hasRoom() || m_week.isFree(Side::Room, lesson.roomIndex, slot));
    }

    /// The moved lesson goes to the empty period, the unplaced one takes its place: both or neither.
    bool swap(const Unplaced& u, const Lesson& moved, Slot slot, Slot from)
    {
        const size_t mark = m_week.mark();
        if (m_week.moveLesson(moved, from, slot) && placePeriod(m_week, m_leftovers, u, from))
            return true;
        m_week.undoTo(mark); // the work table changes only once the period is placed
        return false;
    }

    Arrangement& m_week;
    WorkTable& m_leftovers;
    const SwapRepair& m_rules;
    const int m_dayLength; // the day's periods, over which a moved lesson is looked for on the slot's day
    const int m_last;      // the periods the slots, the partners and the day tests cover
};

void runSwapRepair(Arrangement& week, WorkTable& leftovers, const SwapRepair& rules, const std::vector<Unplaced>& work)
{
    Arrangement::Command command(week);
    Repair(week, leftovers, rules).run(work);
    command.commit();
}

} // namespace

void swapAcrossDays(Arrangement& week, WorkTable& leftovers)
{
    runSwapRepair(week, leftovers, acrossDays, unplacedAssignments(week, {SortKey::Class}));
}

void swapAcrossFullDays(Arrangement& week, WorkTable& leftovers)
{
    runSwapRepair(week, leftovers, acrossFullDays, unplacedAssignments(week, {SortKey::Class}));
}

void resolveStuckLessons(Arrangement& week, WorkTable& leftovers)
{
    runSwapRepair(week, leftovers, stuckLessons, unplacedAssignments(week, {}));
}

bool rearrangeLeftovers(Arrangement& week, WorkTable& leftovers)
{
    Arrangement::Command command(week);
    fillSinglesFromWorkTable(week, leftovers);
    runSwapRepair(week, leftovers, stuckLeftovers, unplacedLeftovers(week, leftovers, WorkTable::Order::ByClass));
    command.commit();
    return leftovers.rowsLeft(WorkTable::Order::Table).empty();
}

} // namespace arranging::repair
