/*
 * Checks which moves of a RecordGrid's current row are signalled: those by key or mouse are, those
 * by setRows and setCurrentRow are not. The steps build on each other, each starting from the
 * position the one before has left.
 */
#include "ui/recordgrid.h"

#include "support/tempprogram.h"

#include <QSignalSpy>

using namespace testing_support;

namespace {

std::vector<QStringList> rows(int count)
{
    std::vector<QStringList> made;
    for (int i = 0; i < count; ++i)
        made.push_back({QString::number(i), QStringLiteral("แถว %1").arg(i)});
    return made;
}

TEST(RecordGrid, TheUserMovesTheCurrentRowAndTheProgramMovesItQuietly)
{
    ui::RecordGrid grid(QStringLiteral("DBGrid1"), QStringLiteral("ตาราง"),
                        {QStringLiteral("รหัส"), QStringLiteral("ชื่อ")});
    grid.resize(400, 300);
    grid.show();
    // The spy is in place before the first setRows, so a signal sent while the grid is filled
    // would be counted as well.
    QSignalSpy moved(&grid, &ui::RecordGrid::currentRowChanged);
    grid.setRows(rows(5));
    EXPECT_EQ(grid.currentRow(), -1);
    grid.setCurrentRow(2);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(moved.count(), 0);

    grid.view()->setFocus();
    QTest::keyClick(grid.view(), Qt::Key_Down);
    ASSERT_EQ(moved.count(), 1);
    // Down leads from row 2 to row 3. takeFirst also empties the spy, so the next count starts
    // from zero.
    EXPECT_EQ(moved.takeFirst().at(0).toInt(), 3);
    // The click goes into column 1, which leaves the Left key below a column to move to within row
    // 0.
    const QRect first = grid.view()->visualRect(grid.view()->model()->index(0, 1));
    QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, first.center());
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).toInt(), 0);
    // Along the row is a move of its own.
    QSignalSpy along(&grid, &ui::RecordGrid::cellChangedInRow);
    QTest::keyClick(grid.view(), Qt::Key_Left);
    ASSERT_EQ(along.count(), 1);
    EXPECT_EQ(along.takeFirst().at(0).toInt(), 0);
    EXPECT_EQ(moved.count(), 0);

    // New rows keep the position, or the last row when the old one is gone; no row when there is none.
    grid.setCurrentRow(4);
    // Row 4 does not exist among three rows, so the position falls back to row 2.
    grid.setRows(rows(3));
    EXPECT_EQ(grid.currentRow(), 2);
    grid.setRows({});
    EXPECT_EQ(grid.currentRow(), -1);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(grid.view()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

} // namespace
