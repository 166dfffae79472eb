/*
 * Gives the automatic stages their shared queries on the week: which assignments to take and in
 * what order, which days to try first, and what a day's cells hold. Nothing here changes the week.
 * A stage can fill a DayCounts with countFreeCells, for one row or several, and pass it to
 * orderDaysByFreeCount for the order of days.
 */
#include "arranging/placement.h"

#include <algorithm>

namespace arranging {

namespace {

// The database compares key columns folding ASCII letter case only, then by code point.
int compareKeys(const QString& a, const QString& b)
{
    const qsizetype length = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < length; ++i) {
        char32_t x = a.at(i).unicode();
        char32_t y = b.at(i).unicode();
        if (x == y)
            continue;
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x == y)
            continue;
        // Surrogates stand for code points above every other unit of the basic plane.
        const auto rank = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF ? unit + 0x10000 : unit; };
        // UTF-16 units alone would misplace characters outside the basic plane: U+1F600 starts
        // with the unit 0xD83D, below 0xFF21, though its code point is higher. Lifting surrogates
        // by 0x10000 restores code point order.
        return rank(x) < rank(y) ? -1 : 1;
    }
    // When one key is the beginning of the other, the shorter comes first: "M1" before "M1A".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

void countFreeCells(const Arrangement& week, Side side, int entity, int lastPeriod, DayCounts& counts)
{
    for (int day = 1; day <= dayCount; ++day)
        for (int period = 1; period <= lastPeriod; ++period)
            if (week.isFree(side, entity, {day, period}))
                ++counts[size_t(day - 1)];
}

// The counts are taken by value, as they are used up here. For 2, 4, 4, 0, 1 the order is 3, 2, 1,
// 5, 5: day 3 beats day 2 on the tie, day 4 is never picked, and day 5 fills the last position
// once all counts are 0.
DayOrder orderDaysByFreeCount(DayCounts counts)
{
    DayOrder order{};
    for (size_t position = 0; position < order.size(); ++position) {
        // The starting value is itself one of the counts scanned, so the scan always reaches a day
        // that equals or beats it, and the initial pick of 1 never stands by default.
        int best = counts[position];
        int pick = 1;
        for (int day = 1; day <= dayCount; ++day) {
            // The "or equal" gives a tie to the later day, and with all counts at 0 it carries the
            // pick through to day 5.
            if (counts[size_t(day - 1)] >= best) {
                best = counts[size_t(day - 1)];
                pick = day;
            }
        }
        counts[size_t(pick - 1)] = 0;
        order[position] = pick;
    }
    return order;
}

std::vector<int> selectAssignments(const Arrangement& week, const std::function<bool(const Assignment&)>& where,
                                   const std::vector<SortKey>& orderBy)
{
    std::vector<int> rows;
    const std::vector<Assignment>& assignments = week.assignments();
    for (size_t i = 0; i < assignments.size(); ++i)
        if (where(assignments[i]))
            rows.push_back(int(i));
    if (orderBy.empty())
        return rows;
    // The rows were gathered in ascending order, and the stable sort keeps that order among equal
    // keys; a plain sort would not promise it.
    std::stable_sort(rows.begin(), rows.end(), [&](int left, int right) {
        const Assignment& a = assignments[size_t(left)];
        const Assignment& b = assignments[size_t(right)];
        for (SortKey key : orderBy) {
            int order = 0;
            switch (key) {
            case SortKey::Teacher:
                order = compareKeys(a.teacher, b.teacher);
                break;
            case SortKey::Class:
                order = compareKeys(a.classKey, b.classKey);
                break;
            case SortKey::ClassDescending:
                order = -compareKeys(a.classKey, b.classKey);
                break;
            case SortKey::PeriodsPerWeek:
                order = a.periodsPerWeek < b.periodsPerWeek ? -1 : a.periodsPerWeek > b.periodsPerWeek ? 1 : 0;
                break;
            }
            // The first key that differs decides; later keys only break ties.
            if (order != 0)
                return order < 0;
        }
        // Rows equal in every key must compare as not less, in both directions, or the sort's
        // ordering requirement is broken.
        return false;
    });
    return rows;
}

bool dayContains(const Arrangement& week, Side side, int entity, int day, int lastPeriod, const QString& text)
{
    // With lastPeriod below 1 no cell is looked at and the answer is false.
    for (int period = 1; period <= lastPeriod; ++period)
        if (week.cell(side, entity, {day, period}).contains(text))
            return true;
    return false;
}

bool isSingle(const Arrangement& week, Side side, int entity, Slot slot, int lastPeriod)
{
    const Cell& here = week.cell(side, entity, slot);
    if (here.isFree())
        return false;
    // Whole cells are compared. With equal cells in periods 3 and 4, each finds its twin beside
    // it, so neither is single.
    const auto differsFrom = [&](int period) { return week.cell(side, entity, {slot.day, period}) != here; };
    // This comes before the edge cases, because period 1 of a one-period day would otherwise be
    // compared with period 2, outside the range.
    if (lastPeriod <= 1)
        return true;
    if (slot.period == 1)
        return differsFrom(2);
    if (slot.period == lastPeriod)
        return differsFrom(lastPeriod - 1);
    return differsFrom(slot.period - 1) && differsFrom(slot.period + 1);
}

} // namespace arranging
