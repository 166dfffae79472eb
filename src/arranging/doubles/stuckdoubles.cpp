#include "arranging/doubles/repairstages.h"

#include "arranging/placement.h"
#include "data/markers.h"

namespace arranging::doubles {

namespace {

/// A double of the class that may trade places with the free pair.
struct Partner {
    Lesson lesson;
    int period; // its first period; it stands at period and period + 1
};

class StuckDouble {
public:
    StuckDouble(Arrangement& week, int assignment, const Lesson& lesson)
        : m_week(week), m_assignment(assignment), m_lesson(lesson), m_last(week.periodsPerDay()),
          m_text(Cell::lesson(Side::Class, lesson).text())
    {
    }

    void resolve()
    {
        const int c = m_lesson.classIndex;
        for (int day = 1; day <= dayCount; ++day) {
            for (int period = 1; period < m_last; ++period) {
                if (left() < 2)
                    return;
                if (m_week.isFree(Side::Class, c, {day, period}) && m_week.isFree(Side::Class, c, {day, period + 1}))
                    tradeInto(day, period);
            }
        }
    }

private:
    int left() const { return m_week.assignment(m_assignment).toPlace; }

    /// The free pair (day, period) takes the first double that passes; at most one.
    void tradeInto(int pairDay, int pairPeriod)
    {
        for (int day = 1; day <= dayCount; ++day) {
            if (dayContains(m_week, Side::Class, m_lesson.classIndex, day, m_last, m_text))
                continue;
            for (int period = 1; period < m_last; ++period) {
                const auto partner = partnerAt(pairDay, pairPeriod, day, period);
                if (partner && trade(*partner, pairDay, pairPeriod, day))
                    return;
            }
        }
    }

    std::optional<Partner> partnerAt(int pairDay, int pairPeriod, int day, int period) const
    {
        const int c = m_lesson.classIndex;
        const Cell& first = m_week.cell(Side::Class, c, {day, period});
        if (first.isFree() || first != m_week.cell(Side::Class, c, {day, period + 1}))
            return std::nullopt;
        const Cell::Parts parts = first.parts();
        if (parts.third == data::marker::missing)
            return std::nullopt; // an activity or a free text
        const auto teacher = m_week.indexOf(Side::Teacher, parts.first);
        if (!teacher)
            return std::nullopt; // a split class among them
        if (day != pairDay && dayContains(m_week, Side::Class, c, pairDay, m_last, first.text()))
            return std::nullopt;
        Lesson lesson{m_lesson.classKey, parts.first, parts.second, parts.third, c, *teacher, -1};
        if (parts.third != data::marker::noRoom) {
            const auto room = m_week.indexOf(Side::Room, parts.third);
            if (!room)
                return std::nullopt; // a room the week lacks
            lesson.roomIndex = *room;
        }
        const int pair[] = {pairPeriod, pairPeriod + 1};
        const int here[] = {period, period + 1};
        for (int i = 0; i < 2; ++i) {
            if (!m_week.isFree(Side::Teacher, m_lesson.teacherIndex, {day, here[i]}) ||
                !m_week.isFree(Side::Teacher, lesson.teacherIndex, {pairDay, pair[i]}))
                return std::nullopt;
        }
        const QString partnerRoomCell = Cell::lesson(Side::Room, lesson).text();
        for (int i = 0; i < 2; ++i) {
            // Our room is free where the partner stands, or holds the partner itself: the two share the room.
            if (m_lesson.hasRoom()) {
                const Cell& ours = m_week.cell(Side::Room, m_lesson.roomIndex, {day, here[i]});
                if (!ours.isFree() && ours.text() != partnerRoomCell)
                    return std::nullopt;
            }
            if (lesson.hasRoom() && !m_week.isFree(Side::Room, lesson.roomIndex, {pairDay, pair[i]}))
                return std::nullopt;
        }
        return Partner{lesson, period};
    }

    /// The partner moves into the pair and the lesson takes the partner's two periods: all or nothing.
    bool trade(const Partner& partner, int pairDay, int pairPeriod, int day)
    {
        const size_t mark = m_week.mark();
        if (m_week.moveLesson(partner.lesson, {day, partner.period}, {pairDay, pairPeriod}) &&
            m_week.moveLesson(partner.lesson, {day, partner.period + 1}, {pairDay, pairPeriod + 1}) &&
            m_week.placeDouble(m_assignment, day, partner.period, partner.period + 1))
            return true;
        m_week.undoTo(mark); // the sides of the partner disagree
        return false;
    }

    Arrangement& m_week;
    const int m_assignment;
    const Lesson m_lesson;
    const int m_last;
    const QString m_text;
};

} // namespace

void resolveStuckDoubles(Arrangement& week)
{
    Arrangement::Command command(week);
    for (const int index : selectAssignments(week, [](const Assignment& a) { return a.blockLength >= 2; })) {
        if (week.assignment(index).toPlace < 2)
            continue;
        // A lesson whose class, teacher or room the week lacks (a half of a split class among them) stays.
        if (const auto lesson = week.lessonOf(week.assignment(index)))
            StuckDouble(week, index, *lesson).resolve();
    }
    command.commit();
}

} // namespace arranging::doubles
