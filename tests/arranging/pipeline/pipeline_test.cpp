/*
 * Runs the arranging stages over a small school in a temporary database and checks the week, the
 * work tables and the stored rows. The full pipeline builds a new week and its tables from the
 * current week and the database without storing them; saveArrangedWeek then writes both in one go.
 * Further tests make a read, a save or a stage fail and expect the state from before, and one runs
 * a single assist item, which places and saves by itself.
 */
#include "arranging/pipeline/assist.h"
#include "arranging/pipeline/pipeline.h"

#include "arranging/timetable.h"
#include "data/records.h"
#include "data/worktables.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using pipeline::StageTables;
using testing_support::TempDatabase;

namespace {

// Stored as the room of an assignment that books none. A whole-class lesson then shows the class's
// home room, so S1 appears in R1, while 1/02 has no home room and keeps this text in its cells.
// The halves of 1/01 keep it too, despite R1.
const QString noRoom = QStringLiteral("ไม่จอง");

/// Two classes with a lunch break at period 5, one of them taught two subjects in halves:
///   1/01 (home room R1): S1 double by T1; group A: SA double in L1 and SC single by T3; group B: SB double by T4;
///   1/02: S2 three singles by T2.
class PipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto exec = [this](const char* sql, const data::Values& values = {}) {
            db().exec(QString::fromUtf8(sql), values);
        };
        exec("insert into lab (idLAB, namelab, Type) values ('R1', 'R1', '2'), ('L1', 'L1', '1')");
        exec("insert into class values ('1/01', 'ทั่วไป', 'R1', '-'), ('1/02', 'ทั่วไป', 'ไม่มี', '-')");
        // The help column holds the length of a block: 2 for the subjects taught as doubles, 1 for
        // S2 and SC, which go in as single periods.
        exec("insert into subject (idsubject, name_sub, hweek, help, stype) values ('S1', 'S1', 2, 2, 3),"
             " ('S2', 'S2', 3, 1, 3), ('SA', 'SA', 2, 2, 3), ('SB', 'SB', 2, 2, 3), ('SC', 'SC', 1, 1, 3)");
        for (const char* teacher : {"T1", "T2", "T3", "T4"})
            exec("insert into teacher (idtea, nametea) values (?, ?)",
                 {QString::fromUtf8(teacher), QStringLiteral("ครู")});
        const auto assign = [&](const char* teacher, const char* classKey, const char* subject, const QString& room,
                                int periods) {
            // kab counts the periods still to place and kabin those placed, so a fresh assignment
            // starts with all its periods in kab and 0 in kabin.
            exec("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values (?, ?, ?, ?, ?, 0, 0)",
                 {QString::fromUtf8(teacher), QString::fromUtf8(classKey), QString::fromUtf8(subject), room, periods});
        };
        assign("T1", "1/01", "S1", noRoom, 2);
        assign("T2", "1/02", "S2", noRoom, 3);
        // The letter after the class name marks the half: ก is group A and ข is group B of 1/01.
        assign("T3", "1/01ก", "SA", QStringLiteral("L1"), 2);
        assign("T4", "1/01ข", "SB", noRoom, 2);
        assign("T3", "1/01ก", "SC", noRoom, 1);
        // The lunch break needs three entries: the activity with its classes, day and period, the
        // teacher who attends it, and an assignment row with ac = 1 and no periods to place.
        exec("insert into \"Union\" values ('พักเที่ยง', '1/01,1/02', 'ทุกวัน', '5', 1)");
        exec("insert into subunion values ('T1', 'พักเที่ยง', 'ไม่จอง')");
        exec("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values ('T1', '1/01,1/02', 'พักเที่ยง',"
             " 'ไม่จอง', 0, 0, 1)");
    }

    data::Database& db() { return temp.db(); }

    std::unique_ptr<Arrangement> currentWeek()
    {
        auto week = allocateWeek(db(), 8);
        // A known value other than zero lets the tests tell whether a run carries the counter on,
        // and whether it leaves this week's own counter alone.
        week->scanCounter().set(7);
        return week;
    }

    TempDatabase temp;
};

// Sorting drops the day and period, so a test can state what a class is taught without fixing
// where; a double shows up as the same text twice.
QStringList classRow(const Arrangement& week, int classIndex)
{
    QStringList cells;
    for (int day = 1; day <= dayCount; ++day)
        for (int period = 1; period <= 8; ++period)
            if (const Cell& cell = week.cell(Side::Class, classIndex, {day, period}); !cell.isFree())
                cells << cell.text();
    cells.sort();
    return cells;
}

} // namespace

TEST_F(PipelineTest, ArrangesAFreshWeekFromEveryPeriodWithNothingLeftOverFromEarlierRuns)
{
    // What earlier arrangements left: a leftover that would stop every run, halves, a saved timetable, and an
    // assignment counted as placed.
    data::replaceLeftovers(db(), data::LeftoverTable::Unplaced, {{"1/02", "T2", "S2", noRoom, 3, 0}});
    data::replaceLeftovers(db(), data::LeftoverTable::GroupA, {{"9/09", "T9", "SX", noRoom, 4, 2}});
    db().exec(QStringLiteral("insert into tableroom values ('1/01', 'T1', 'S1', 'ไม่จอง', 1, 1)"));
    // S1 now looks fully placed, 0 to go and 2 done. The run must still place both periods, since
    // it starts from the periods per week and not from these counts.
    db().exec(QStringLiteral("update kabforuse set kab = 0, kabin = 2 where sub = 'S1'"));

    const auto current = currentWeek();
    const auto arranged = pipeline::runFullPipeline(db(), *current, Clock::fixed(17, {0.3, 0.8}));
    ASSERT_TRUE(arranged);
    const Arrangement& week = *arranged->week;

    // Ten cells: two of S1, two where SA and SB share a period, one of SC and five lunch breaks.
    // SC stands alone because both periods of SB are already paired with SA.
    EXPECT_EQ(classRow(week, 0), (QStringList{
                                     "(ก)T3||SA||L1,(ข)T4||SB||ไม่จอง",
                                     "(ก)T3||SA||L1,(ข)T4||SB||ไม่จอง",
                                     "(ก)T3||SC||ไม่จอง",
                                     "-||พักเที่ยง||-",
                                     "-||พักเที่ยง||-",
                                     "-||พักเที่ยง||-",
                                     "-||พักเที่ยง||-",
                                     "-||พักเที่ยง||-",
                                     "T1||S1||R1",
                                     "T1||S1||R1",
                                 }));
    EXPECT_EQ(classRow(week, 1).count(QStringLiteral("T2||S2||ไม่จอง")), 3);
    for (const Assignment& a : week.assignments()) {
        // Picks out the halves: "1/01ก" has five characters, the whole class "1/01" four.
        if (a.classKey.startsWith(QStringLiteral("1/01")) && a.classKey.size() == 5) {
            EXPECT_EQ(a.toPlace, a.periodsPerWeek) << a.subject.toStdString(); // halves count in their tables
        } else {
            EXPECT_EQ(a.toPlace, 0) << a.subject.toStdString();
            EXPECT_EQ(a.placed, a.periodsPerWeek);
        }
    }
    EXPECT_TRUE(week.isLaidDownActivity(0, {1, 5}));
    EXPECT_EQ(week.periodsPerDay(), 8);
    // The counter carried on from the current week's 7: the halves' double went first, Friday from period 1 up.
    EXPECT_EQ(week.cell(Side::Class, 0, {5, 1}).text(), "(ก)T3||SA||L1,(ข)T4||SB||ไม่จอง");
    EXPECT_EQ(week.cell(Side::Class, 0, {5, 2}).text(), "(ก)T3||SA||L1,(ข)T4||SB||ไม่จอง");
    // SA and SC are the rows of group A, SB the one of group B. Rows stay in the tables when their
    // periods reach 0, so the sizes say nothing about what is left; periodsLeft does.
    EXPECT_EQ(arranged->tables.halves.groupA.size(), 2u);
    EXPECT_EQ(arranged->tables.halves.groupB.size(), 1u);
    EXPECT_TRUE(arranged->tables.leftovers.rows().empty()); // nothing was left for the retry
    EXPECT_FALSE(arranged->tables.periodsLeft());

    // Nothing reached the file.
    EXPECT_EQ(data::readLeftovers(db(), data::LeftoverTable::Unplaced).size(), 1u);
    EXPECT_EQ(data::readLeftovers(db(), data::LeftoverTable::GroupA).front().classKey, "9/09");
    EXPECT_EQ(data::readTimetable(db(), data::TimetableTable::ByClass).size(), 1u);
    // The run worked on a week of its own, so the current one keeps its counter.
    EXPECT_EQ(current->scanCounter().value(), 7);
}

TEST_F(PipelineTest, NeverPairsHalvesOfOneTeacherAndCountsHalvesAmongWhatIsLeft)
{
    // T3 cannot teach both halves in the same period, so the pairing that the other tests see is
    // ruled out.
    db().exec(QStringLiteral("update kabforuse set tea = 'T3' where sub = 'SB'"));
    const auto current = currentWeek();
    const auto arranged = pipeline::runFullPipeline(db(), *current, Clock::fixed(17));
    ASSERT_TRUE(arranged);
    EXPECT_TRUE(arranged->tables.leftovers.rows().empty());
    // Group B now shares group A's teacher: never paired, it goes alone after group A.
    EXPECT_EQ(classRow(*arranged->week, 0).filter(QStringLiteral(",")).size(), 0);
    EXPECT_EQ(classRow(*arranged->week, 0).filter(QStringLiteral("(ข)T3||SB")).size(), 2);
    EXPECT_FALSE(arranged->tables.periodsLeft());

    // A copy with one source of open periods at a time: first a row of a half, then, with that row
    // back at 0, a leftover row. Either one alone must be enough.
    StageTables left = arranged->tables;
    left.halves.groupB[0].periods = 1;
    EXPECT_TRUE(left.periodsLeft());
    left.halves.groupB[0].periods = 0;
    left.leftovers.append({"1/02", "T2", "S2", noRoom, 1, 0});
    EXPECT_TRUE(left.periodsLeft());
}

TEST_F(PipelineTest, ASchoolWithoutClassesGivesNothingAndAFailedReadPropagates)
{
    // Built before the failure is set, because allocateWeek uses the database as well and would
    // run into it.
    const auto current = currentWeek();
    db().failStatement(1);
    EXPECT_THROW(pipeline::runFullPipeline(db(), *current, Clock::fixed(17)), data::DbError);
    // The failure is used up by the throw above, so this statement goes through without a reset.
    db().exec(QStringLiteral("delete from class"));
    // No classes is an empty result, not an error, unlike the failed read.
    EXPECT_FALSE(pipeline::runFullPipeline(db(), *current, Clock::fixed(17)));
}

TEST_F(PipelineTest, TheSaveStoresTheTimetableTheCountsAndTheWorkTablesOrNothing)
{
    const auto current = currentWeek();
    auto arranged = pipeline::runFullPipeline(db(), *current, Clock::fixed(17));
    ASSERT_TRUE(arranged);
    Arrangement& week = *arranged->week;
    // The run leaves nothing over, so a row is added by hand to give the Unplaced table something
    // to store.
    arranged->tables.leftovers.append({"1/02", "T2", "S2", noRoom, 1, 0});
    const data::SavedTimetable rows = timetableRows(week);

    db().failStatement(40); // somewhere among the timetable's rows
    EXPECT_THROW(pipeline::saveArrangedWeek(week, arranged->tables, db()), data::DbError);
    db().failStatement(0);
    // The rows written before the failing statement are gone again, and the work tables are as
    // empty as before.
    EXPECT_TRUE(data::readTimetable(db(), data::TimetableTable::ByClass).empty());
    EXPECT_TRUE(data::readLeftovers(db(), data::LeftoverTable::GroupA).empty());
    // The changed counts are forgotten after a successful save and not before, so the same call
    // can simply be repeated.
    EXPECT_FALSE(week.changedCounts().empty()); // still to be stored

    pipeline::saveArrangedWeek(week, arranged->tables, db());
    EXPECT_EQ(data::readTimetable(db(), data::TimetableTable::ByClass).size(), rows.byClass.size());
    EXPECT_EQ(data::readTimetable(db(), data::TimetableTable::ByTeacher).size(), rows.byTeacher.size());
    EXPECT_EQ(data::readTimetable(db(), data::TimetableTable::ByRoom).size(), rows.byRoom.size());
    EXPECT_EQ(data::readLeftovers(db(), data::LeftoverTable::Unplaced).size(), 1u);
    EXPECT_EQ(data::readLeftovers(db(), data::LeftoverTable::GroupA).size(), 2u);
    EXPECT_EQ(data::readLeftovers(db(), data::LeftoverTable::GroupB).size(), 1u);
    EXPECT_TRUE(week.changedCounts().empty());
    // All three periods of S2 moved from kab to kabin. The leftover row added above does not touch
    // these counts.
    EXPECT_EQ(db().scalar(QStringLiteral("select kab from kabforuse where sub = 'S2'")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select kabin from kabforuse where sub = 'S2'")).toInt(), 3);

    const StageTables stored = StageTables::read(db());
    EXPECT_EQ(stored.leftovers, arranged->tables.leftovers);
    EXPECT_EQ(stored.halves.groupA.size(), 2u);
}

TEST_F(PipelineTest, OneCommandLeavesTheWeekAndTheTablesAsBeforeWhenAStageFails)
{
    auto week = currentWeek();
    StageTables tables;
    tables.halves = split::rebuildSplitWorkTables(*week);
    ASSERT_EQ(tables.halves.groupA.size(), 2u);
    // The stage changes the week, the halves and the leftovers before it throws, so each of them
    // has something to be put back. The exception itself still reaches the caller.
    EXPECT_THROW(pipeline::runAsOneCommand(*week, tables,
                                           [&] {
                                               split::placeSplitDoublesA(*week, tables.halves);
                                               tables.leftovers.append({"1/02", "T2", "S2", noRoom, 1, 0});
                                               throw data::DbError(data::Failure::Other, {}, {});
                                           }),
                 data::DbError);
    // SA's row has both its periods to place again.
    EXPECT_EQ(tables.halves.groupA[0].periods, 2);
    EXPECT_TRUE(tables.leftovers.rows().empty());
    // Not even the lunch break is there: allocateWeek does not lay the activities down, so an
    // empty row is the state from before the command.
    EXPECT_TRUE(classRow(*week, 0).isEmpty());
    EXPECT_EQ(week->scanCounter().value(), 7);
}

TEST_F(PipelineTest, TheAssistItemForDoublesPlacesAndSavesThem)
{
    auto week = currentWeek();
    pipeline::assistDoublePeriods(*week, db(), Clock::fixed(17));
    // S1 is the one whole-class double. The doubles of the halves and the singles of S2 are left
    // to other stages.
    EXPECT_EQ(classRow(*week, 0), (QStringList{"T1||S1||R1", "T1||S1||R1"}));
    // One stored row for each period, so the double makes two.
    EXPECT_EQ(data::readTimetable(db(), data::TimetableTable::ByClass).size(), 2u);
    EXPECT_EQ(db().scalar(QStringLiteral("select kabin from kabforuse where sub = 'S1'")).toInt(), 2);
}
