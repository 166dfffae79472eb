/*
 * Checks that writing a leftover table replaces its whole content in the given order, leaves the
 * other tables alone, and changes nothing if it fails midway. Rows are compared as tuples of their
 * fields.
 */
#include "data/worktables.h"

#include "support/tempprogram.h"

#include <gtest/gtest.h>

using data::Leftover;
using data::LeftoverTable;
using testing_support::TempDatabase;

namespace {

using Fields = std::tuple<QString, QString, QString, QString, int, int>;

std::vector<Fields> fields(const std::vector<Leftover>& rows)
{
    std::vector<Fields> all;
    for (const Leftover& r : rows)
        all.emplace_back(r.classKey, r.teacher, r.subject, r.room, r.periods, r.blockLength);
    return all;
}

std::vector<Fields> stored(data::Database& db, LeftoverTable table)
{
    return fields(data::readLeftovers(db, table));
}

} // namespace

TEST(WorkTables, ReplaceTheWholeTableInOrderAndKeepDuplicates)
{
    TempDatabase temp;
    // Two equal rows: a key or a distinct select on the way would leave only one.
    const std::vector<Leftover> first = {{"1/01", "T1", "S1", "ไม่จอง", 2, 2}, {"1/01", "T1", "S1", "ไม่จอง", 2, 2}};
    // An apostrophe, a zero and a negative number must come back unchanged, and 2/01 ahead of 1/01
    // shows that nothing is sorted.
    const std::vector<Leftover> second = {{"2/01", "T2", "S'2", "L1", -1, 1}, {"1/01", "T3", "S3", "ไม่จอง", 0, 2}};
    for (LeftoverTable table : {LeftoverTable::Unplaced, LeftoverTable::GroupA, LeftoverTable::GroupB}) {
        data::replaceLeftovers(temp.db(), table, first);
        EXPECT_EQ(stored(temp.db(), table), fields(first));
        data::replaceLeftovers(temp.db(), table, second);
        EXPECT_EQ(stored(temp.db(), table), fields(second));
    }
    // An empty list clears its own table, while GroupB still holds the rows from the loop.
    data::replaceLeftovers(temp.db(), LeftoverTable::GroupA, {});
    EXPECT_TRUE(data::readLeftovers(temp.db(), LeftoverTable::GroupA).empty());
    EXPECT_EQ(stored(temp.db(), LeftoverTable::GroupB), fields(second));
}

TEST(WorkTables, AFailedWriteLeavesTheTableAsItWas)
{
    TempDatabase temp;
    const std::vector<Leftover> rows = {{"1/01", "T1", "S1", "ไม่จอง", 2, 2}, {"1/02", "T1", "S1", "ไม่จอง", 2, 2}};
    data::replaceLeftovers(temp.db(), LeftoverTable::GroupB, rows);
    temp.db().failStatement(3); // the delete and the first row pass, the second row fails
    // The rows are swapped so that an emptied or half-written table would differ from the old
    // content.
    EXPECT_THROW(data::replaceLeftovers(temp.db(), LeftoverTable::GroupB, {rows[1], rows[0]}), data::DbError);
    temp.db().failStatement(0);
    EXPECT_EQ(stored(temp.db(), LeftoverTable::GroupB), fields(rows));
}
