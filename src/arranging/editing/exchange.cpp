/*
 * Works out which slots of a class a picked cell may change places with, and later carries out one
 * such exchange. pickLesson copies the cell, its lesson and the week's revision into a Pick, then
 * tests the class's other slots one by one and lists those that pass. exchange first asks
 * mayExchange, which refuses once the revision has moved on, so the tests are not repeated. It
 * then takes lessons out and puts them back through the week's writers, and a refusal throws for
 * runEdit to undo.
 */
#include "arranging/editing/exchange.h"

#include "arranging/editing/editcommand.h"
#include "arranging/editing/lessons.h"

#include <algorithm>

namespace arranging::editing {

namespace {

/// What stands in a candidate slot, as far as an exchange is concerned.
struct Candidate {
    enum Kind { Empty, Lesson, Break, None } kind = None;
    std::optional<arranging::Lesson> lesson;
};

Candidate candidateAt(const Arrangement& week, int classIndex, Slot slot)
{
    const Cell& cell = week.cell(Side::Class, classIndex, slot);
    if (cell.isFree())
        return {Candidate::Empty, std::nullopt};
    // Only an unsplit break can take part among the entries, since it is the one kind that
    // exchange moves with moveClassEntry.
    if (cell.isEntry())
        return {cell.isBreak() && !cell.isSplit() ? Candidate::Break : Candidate::None, std::nullopt};
    if (auto lesson = classCellLesson(week, classIndex, slot))
        return {Candidate::Lesson, std::move(lesson)};
    return {};
}

// How many periods of one lesson a day may hold. An empty slot passes 0 and gets 1, which does no
// harm because free cells are never counted.
int limitOf(int blockLength)
{
    return blockLength >= 2 ? 2 : 1;
}

/// The cells of one side the two lessons of an exchange hold, taken out while they are tested.
struct TakenOut {
    // The lessons are held by reference, so both optionals must outlive this object.
    const std::optional<Lesson>& a;
    Slot slotA;
    const std::optional<Lesson>& b;
    Slot slotB;

    bool isFree(const Arrangement& week, Side side, int entity, Slot slot) const
    {
        // A negative index means the lesson has no such entity, as with a missing room, so nothing
        // can clash.
        if (entity < 0 || week.isFree(side, entity, slot))
            return true;
        const auto own = [side](const Lesson& lesson) {
            return side == Side::Teacher ? lesson.teacherIndex : lesson.roomIndex;
        };
        // A busy cell still counts as free when one of the two lessons fills it. If both share
        // teacher 3, that teacher is busy in both slots, yet each lesson may take the other's
        // place.
        return (a && slot == slotA && own(*a) == entity) || (b && slot == slotB && own(*b) == entity);
    }
};

} // namespace

bool Pick::offers(Slot target) const
{
    return std::find(targets.begin(), targets.end(), target) != targets.end();
}

std::optional<Pick> pickLesson(const Arrangement& week, const SchoolReference& school, int classIndex, Slot slot)
{
    // These bounds come before any cell is read.
    if (classIndex < 0 || classIndex >= week.count(Side::Class) || slot.period < 1 ||
        slot.period > week.periodsPerDay() || slot.day < 1 || slot.day > dayCount)
        return std::nullopt;
    const Candidate picked = candidateAt(week, classIndex, slot);
    if (picked.kind != Candidate::Empty && picked.kind != Candidate::Lesson)
        return std::nullopt;

    Pick pick;
    pick.classIndex = classIndex;
    pick.slot = slot;
    pick.cell = week.cell(Side::Class, classIndex, slot);
    pick.lesson = picked.lesson;
    pick.revision = week.revision();

    const int periods = week.periodsPerDay();
    const Cell& a = pick.cell;
    const int limitA = limitOf(pick.lesson ? school.blockLength(pick.lesson->subject) : 0);
    const auto classCell = [&](int day, int period) -> const Cell& {
        return week.cell(Side::Class, classIndex, {day, period});
    };

    for (int day = 1; day <= dayCount; ++day) {
        if (day != slot.day && !a.isFree()) {
            bool holdsA = false;
            for (int period = 1; period <= periods; ++period)
                if (classCell(day, period) == a) {
                    // Recorded before the day can be skipped, so the list is complete for single
                    // lessons too. The skip also matters for the targets: the count below leaves
                    // out the target cell, so a day's only copy of the lesson would count 0 and
                    // pass.
                    pick.otherPeriods.push_back({day, period});
                    holdsA = true;
                }
            // A single lesson may not go to a day that holds it already.
            if (holdsA && limitA < 2)
                continue;
        }
        for (int period = 1; period <= periods; ++period) {
            const Slot target{day, period};
            if (target == slot)
                continue;
            const Candidate b = candidateAt(week, classIndex, target);
            if (b.kind == Candidate::None)
                continue;
            if (b.kind == Candidate::Break &&
                !(week.lunchMayMove() && (slot.period == 4 || slot.period == 5) && day == slot.day))
                continue;
            const Cell& cellB = classCell(day, period);

            // The day counts, with both cells taken out.
            if (day != slot.day) {
                // Each lesson is counted on the day it would move to, leaving out the cell the
                // other vacates. With a limit of 2 and the picked lesson in periods 1 and 2 of the
                // target day, target 3 counts 2 and is refused, while target 2 counts 1 and
                // passes.
                int countA = 0;
                int countB = 0;
                for (int p = 1; p <= periods; ++p) {
                    if (!a.isFree() && p != period && classCell(day, p) == a)
                        ++countA;
                    if (!cellB.isFree() && p != slot.period && classCell(slot.day, p) == cellB)
                        ++countB;
                }
                const int limitB = limitOf(b.lesson ? school.blockLength(b.lesson->subject) : 0);
                if (countA >= limitA || countB >= limitB)
                    continue;
            }

            const TakenOut out{pick.lesson, slot, b.lesson, target};
            const bool free = (!pick.lesson || (out.isFree(week, Side::Teacher, pick.lesson->teacherIndex, target) &&
                                                out.isFree(week, Side::Room, pick.lesson->roomIndex, target))) &&
                              (!b.lesson || (out.isFree(week, Side::Teacher, b.lesson->teacherIndex, slot) &&
                                             out.isFree(week, Side::Room, b.lesson->roomIndex, slot)));
            if (!free)
                continue;
            pick.targets.push_back(target);
            if (!a.isFree() && cellB == a)
                pick.ownTargets.push_back(target);
        }
    }
    return pick;
}

bool mayExchange(const Arrangement& week, const Pick& pick, Slot target)
{
    return pick.inForce(week) && pick.offers(target);
}

void exchange(Arrangement& week, const Pick& pick, Slot target)
{
    require(mayExchange(week, pick, target));
    // The Pick stores target slots without their contents, so the target is read again; the
    // unchanged revision means it is what pickLesson tested.
    const Candidate b = candidateAt(week, pick.classIndex, target);
    // Both come out before either goes in, so that a teacher or a room the two share changes its two cells.
    if (pick.lesson)
        require(week.removeLesson(*pick.lesson, pick.slot));
    if (b.lesson)
        require(week.removeLesson(*b.lesson, target));
    // The picked lesson has already left its cell, so the break moves into an empty one and clears
    // the target before the picked lesson is placed there. Both slots share a day, as pickLesson
    // offers a break only on the picked day.
    if (b.kind == Candidate::Break)
        require(week.moveClassEntry(pick.classIndex, target.day, target.period, pick.slot.period));
    else if (b.lesson)
        require(week.placeLesson(*b.lesson, pick.slot));
    if (pick.lesson)
        require(week.placeLesson(*pick.lesson, target));
}

} // namespace arranging::editing
