/*
 * Checks a whole week for contradictions and returns them as text, so that a test can compare the
 * result with an empty string and see every fault at once. The cells are the yardstick: first the
 * class, teacher and room sides are held against each other, then the counts of the assignments
 * against the class cells, and last the work table against the assignments. Nothing is changed in
 * the week or the table.
 */
#include "arranging/repair/weekcheck.h"

#include "data/markers.h"

#include <algorithm>

using namespace arranging;

namespace testing_support {

namespace {

QString where(const Arrangement& week, Side side, int entity, Slot slot)
{
    // Indexed by the number of the side, so the names must stay in the order of the Side
    // enumerators.
    static const char* const sides[] = {"class", "teacher", "room"};
    return QStringLiteral("%1 %2 day %3 period %4: ")
        .arg(QLatin1String(sides[int(side)]), week.key(side, entity))
        .arg(slot.day)
        .arg(slot.period);
}

// The class-side texts of the lessons a class cell holds: one, or each half of a split class without its prefix.
QStringList lessonsOf(const Cell& cell)
{
    if (cell.isFree() || cell.isEntry())
        return {};
    QStringList texts;
    for (QString half : cell.text().split(QLatin1Char(','))) {
        // Both prefixes are cut by the length of groupA, which relies on the two being equally
        // long.
        if (half.startsWith(data::marker::groupA) || half.startsWith(data::marker::groupB))
            half = half.mid(data::marker::groupA.size());
        texts << half;
    }
    return texts;
}

// Looks both ways: from the class cells to the teacher and room, then back. The first pass alone
// would miss a teacher or room cell left behind after its lesson had gone from the class.
void checkSides(const Arrangement& week, QStringList& faults)
{
    for (int c = 0; c < week.count(Side::Class); ++c) {
        for (int day = 1; day <= dayCount; ++day) {
            // Goes to maxPeriods and not to the week's own day length, since some stages place
            // lessons past the end of the day.
            for (int period = 1; period <= maxPeriods; ++period) {
                const Slot slot{day, period};
                for (const QString& text : lessonsOf(week.cell(Side::Class, c, slot))) {
                    const Cell::Parts parts = Cell::raw(text).parts();
                    const auto teacher = week.indexOf(Side::Teacher, parts.first);
                    // Each side leaves out its own key: T1||S1||R5 in the row of 1/01 must stand
                    // as 1/01||S1||R5 with T1 and as 1/01||S1||T1 in R5.
                    const QString teacherCell = week.key(Side::Class, c) + QStringLiteral("||") + parts.second +
                                                QStringLiteral("||") + parts.third;
                    if (!teacher || week.cell(Side::Teacher, *teacher, slot).text() != teacherCell)
                        faults << where(week, Side::Class, c, slot) + text + QStringLiteral(" lacks its teacher");
                    if (parts.third == data::marker::noRoom || parts.third == data::marker::none)
                        continue;
                    const auto room = week.indexOf(Side::Room, parts.third);
                    const QString roomCell = week.key(Side::Class, c) + QStringLiteral("||") + parts.second +
                                             QStringLiteral("||") + parts.first;
                    if (!room || week.cell(Side::Room, *room, slot).text() != roomCell)
                        faults << where(week, Side::Class, c, slot) + text + QStringLiteral(" lacks its room");
                }
            }
        }
    }
    // Every lesson of a teacher or a room stands in its class row.
    for (Side side : {Side::Teacher, Side::Room}) {
        for (int e = 0; e < week.count(side); ++e) {
            for (int day = 1; day <= dayCount; ++day) {
                for (int period = 1; period <= maxPeriods; ++period) {
                    const Slot slot{day, period};
                    const Cell& cell = week.cell(side, e, slot);
                    if (cell.isFree() || cell.isEntry())
                        continue;
                    const Cell::Parts parts = cell.parts();
                    const auto c = week.indexOf(Side::Class, parts.first);
                    const QString classText = side == Side::Teacher
                                                  ? week.key(side, e) + QStringLiteral("||") + parts.second +
                                                        QStringLiteral("||") + parts.third
                                                  : parts.third + QStringLiteral("||") + parts.second +
                                                        QStringLiteral("||") + week.key(side, e);
                    // Searches the list of lessons, because a split class cell holds two and
                    // either half may be the one meant.
                    if (!c || !lessonsOf(week.cell(Side::Class, *c, slot)).contains(classText))
                        faults << where(week, side, e, slot) + cell.text() + QStringLiteral(" lacks its class");
                }
            }
        }
    }
}

} // namespace

// Counts from the class cells alone, by teacher and subject; the room plays no part. Split and
// half cells are passed over, and a key without a class row gives 0.
int periodsHeld(const Arrangement& week, const Assignment& assignment)
{
    const auto c = week.indexOf(Side::Class, assignment.classKey);
    if (!c)
        return 0;
    int held = 0;
    for (int day = 1; day <= dayCount; ++day) {
        for (int period = 1; period <= maxPeriods; ++period) {
            const Cell& cell = week.cell(Side::Class, *c, {day, period});
            if (cell.isFree() || cell.isEntry() || cell.isSplit() || cell.isHalf())
                continue;
            const Cell::Parts parts = cell.parts();
            held += parts.first == assignment.teacher && parts.second == assignment.subject;
        }
    }
    return held;
}

std::string weekFaults(const Arrangement& week, const repair::WorkTable* leftovers, WeekCheck check)
{
    QStringList faults;
    checkSides(week, faults);
    if (check.counts) {
        for (const Assignment& a : week.assignments()) {
            if (!week.indexOf(Side::Class, a.classKey))
                continue; // a half of a split class counts elsewhere
            const int held = periodsHeld(week, a);
            // With three periods a week and one held, placed must be 1 and toPlace 2. Four held
            // would make toPlace -1, which fits the subtraction, so the sign is tested as well.
            if (a.placed != held || a.toPlace != a.periodsPerWeek - held || a.toPlace < 0)
                faults << QStringLiteral("%1 %2 %3: kab %4, kabin %5, but %6 of %7 periods held")
                              .arg(a.classKey, a.teacher, a.subject)
                              .arg(a.toPlace)
                              .arg(a.placed)
                              .arg(held)
                              .arg(a.periodsPerWeek);
        }
    }
    if (leftovers && check.workTable) {
        for (const repair::WorkTable::Row& row : leftovers->rows()) {
            const auto a = repair::WorkTable::assignmentOf(week, row);
            // A row that matches no assignment need only be non-negative; the message then shows
            // -1 as what is left.
            if (row.periods < 0 || (a && row.periods != week.assignment(*a).toPlace))
                faults << QStringLiteral("hoho %1 %2 %3: kab %4, but the assignment has %5 left")
                              .arg(row.classKey, row.teacher, row.subject)
                              .arg(row.periods)
                              .arg(a ? week.assignment(*a).toPlace : -1);
        }
    }
    // The opposite direction to the check above, which starts from the rows and so cannot notice
    // an assignment that has none. It is asked for separately, as a test may pass a table that
    // does not list every lesson.
    if (leftovers && check.everyPeriodOnARow) {
        for (const Assignment& a : week.assignments()) {
            const auto& rows = leftovers->rows();
            if (a.toPlace > 0 && week.indexOf(Side::Class, a.classKey) &&
                std::none_of(rows.begin(), rows.end(),
                             [&](const repair::WorkTable::Row& row) { return repair::WorkTable::tellsOf(row, a); }))
                faults << QStringLiteral("%1 %2 %3: kab %4, but no hoho row")
                              .arg(a.classKey, a.teacher, a.subject)
                              .arg(a.toPlace);
        }
    }
    return faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace testing_support
