#include "arranging/pipeline/pipeline.h"

#include "arranging/activities.h"
#include "arranging/doubles/doubles.h"
#include "arranging/doubles/repairstages.h"
#include "arranging/repair/repair.h"
#include "arranging/singles/leftoverretry.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/timetable.h"
#include "data/worktables.h"

namespace arranging::pipeline {

bool StageTables::periodsLeft() const
{
    return leftovers.hasRowAbove(0) || halves.periodsLeft();
}

StageTables StageTables::read(data::Database& db)
{
    return {
        repair::WorkTable::read(db),
        {data::readLeftovers(db, data::LeftoverTable::GroupA), data::readLeftovers(db, data::LeftoverTable::GroupB)}};
}

void StageTables::write(data::Database& db) const
{
    data::Transaction transaction(db);
    leftovers.write(db);
    data::replaceLeftovers(db, data::LeftoverTable::GroupA, halves.groupA);
    data::replaceLeftovers(db, data::LeftoverTable::GroupB, halves.groupB);
    transaction.commit();
}

void saveArrangedWeek(Arrangement& week, const StageTables& tables, data::Database& db)
{
    saveTimetable(week, db, [&] { tables.write(db); });
}

void runAsOneCommand(Arrangement& week, StageTables& tables, const std::function<void()>& stages)
{
    const StageTables before = tables;
    try {
        arranging::runAsOneCommand(week, stages);
    } catch (...) {
        tables = before;
        throw;
    }
}

std::optional<ArrangedWeek> runFullPipeline(data::Database& db, const Arrangement& current, const Clock& clock)
{
    std::unique_ptr<Arrangement> fresh = allocateWeek(db, current.periodsPerDay());
    if (!fresh)
        return std::nullopt;
    const auto activities = data::readActivities(db);
    const auto staff = data::readActivityStaff(db);
    fresh->scanCounter().set(current.scanCounter().value());
    fresh->setLunchMayMove(current.lunchMayMove());

    ArrangedWeek run{std::move(fresh), {}};
    Arrangement& week = *run.week;
    StageTables& tables = run.tables;
    Arrangement::Command command(week);
    placeClassActivities(week, activities);
    placeStaffActivities(week, staff, activities);
    // Every lesson placed before is gone from the fresh week, so its period is to place again; and nothing is
    // left over from this run yet.
    week.resetCounts();

    split::runSplitStages(week, tables.halves);

    doubles::placeDoublePeriods(week, clock);
    doubles::resolveStuckDoubles(week);
    doubles::placeDoubleLeftovers(week);
    doubles::placeDoubleLeftoversWithLunchShift(week);
    doubles::resolveStuckDoubleLeftovers(week);
    doubles::placeOverflowInPeriod9(week);

    // The leftover table is empty until the retry fills it, so there is nothing to stop for between the
    // groups of stages. The passes leave out the four-periods-a-week group; the retry takes those lessons.
    for (int periodsPerWeek : {5, 3, 2, 1})
        singles::placeSinglePeriods(week, periodsPerWeek, clock);
    singles::retryUnplacedLessons(week, tables.leftovers, clock);

    repair::resolveStuckLessons(week, tables.leftovers);
    repair::placeLeftoversInPeriod9(week, tables.leftovers);
    command.commit();
    return run;
}

} // namespace arranging::pipeline
