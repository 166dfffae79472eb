/*
 * Checks the text form of a timetable cell: how it turns into a saved row and back, and how its
 * kind is told from the text. The parts are divided by "||", and the owner of the cell is not
 * among them, so toRow() is given the owner's key and the side. A pair of halves has two
 * spellings, half by half or column by column, and both must mean the same.
 */
#include "arranging/cell.h"
#include "data/records.h"

#include <gtest/gtest.h>

using namespace arranging;

TEST(Cell, BecomesASavedRowAndComesBack)
{
    // A comma alone does not make a pair: the entry with a comma stays one subject, while the (ก)
    // and (ข) marks split a cell. A room cell naming two classes is saved with "-" as its class,
    // so it loads without them.
    const struct {
        Side side;
        QString cell;
        QString classKey, teacher, subject, room; // the row
        QString loaded;                           // the cell the row gives back
    } cases[] = {
        {Side::Class, "T01||S01||R1", "1/01", "T01", "S01", "R1", "T01||S01||R1"},
        {Side::Class, "-||พักเที่ยง||-", "1/01", "-", "พักเที่ยง", "-", "-||พักเที่ยง||-"},
        {Side::Class, "-||ทัศนศึกษา, ชุมนุม||-", "1/01", "-", "ทัศนศึกษา, ชุมนุม", "-", "-||ทัศนศึกษา, ชุมนุม||-"},
        {Side::Class, "ข้อความ", "1/01", "-", "ข้อความ", "-", "-||ข้อความ||-"},
        {Side::Class, "(ก)T01||S01||L01", "1/01", "(ก)T01", "S01", "L01", "(ก)T01||S01||L01"},
        {Side::Class, "(ก)T01||S01||L01,(ข)T02||S02||L02", "1/01", "(ก)T01,(ข)T02", "(ก)S01,(ข)S02", "(ก)L01,(ข)L02",
         "(ก)T01,(ข)T02||(ก)S01,(ข)S02||(ก)L01,(ข)L02"},
        // A pair loaded back saves to the same row again.
        {Side::Class, "(ก)T01,(ข)T02||(ก)S01,(ข)S02||(ก)L01,(ข)L02", "1/01", "(ก)T01,(ข)T02", "(ก)S01,(ข)S02",
         "(ก)L01,(ข)L02", "(ก)T01,(ข)T02||(ก)S01,(ข)S02||(ก)L01,(ข)L02"},
        {Side::Teacher, "1/01||S01||ไม่จอง", "1/01", "T01", "S01", "ไม่จอง", "1/01||S01||ไม่จอง"},
        {Side::Teacher, "-||ล็อก||-", "-", "T01", "ล็อก", "-", "-||ล็อก||-"},
        {Side::Room, "1/01||S01||T01", "1/01", "T01", "S01", "R1", "1/01||S01||T01"},
        {Side::Room, "1/01,1/02||S01||T01", "-", "T01", "S01", "R1", "-||S01||T01"},
    };
    for (const auto& c : cases) {
        const QString owner = c.side == Side::Class ? c.classKey : c.side == Side::Teacher ? c.teacher : c.room;
        // Day and period differ, so swapping them would show in the checks below.
        const data::TimetableRow row = Cell::raw(c.cell).toRow(c.side, owner == "-" ? "1/01" : owner, {2, 9});
        EXPECT_EQ(row.classKey, c.classKey) << c.cell.toStdString();
        EXPECT_EQ(row.teacher, c.teacher) << c.cell.toStdString();
        EXPECT_EQ(row.subject, c.subject) << c.cell.toStdString();
        EXPECT_EQ(row.room, c.room) << c.cell.toStdString();
        EXPECT_EQ(row.day, 2);
        EXPECT_EQ(row.period, 9);
        // The comparison is with the loaded column because the text may change on the way: bare
        // text comes back with "-" on both sides, and a pair comes back column by column.
        EXPECT_EQ(Cell::fromRow(c.side, row).text(), c.loaded) << c.cell.toStdString();
    }
}

TEST(Cell, KnowsItsKinds)
{
    const Cell lunch = Cell::entry(QStringLiteral("พักเที่ยง"));
    EXPECT_TRUE(lunch.isBreak());
    EXPECT_TRUE(lunch.isEntry());
    EXPECT_FALSE(lunch.isSplit());
    const Cell pair = Cell::raw(QStringLiteral("(ก)T01||S01||L01,(ข)T02||S02||L02"));
    EXPECT_TRUE(pair.isSplit());
    // A pair is not a half, so code that handles both kinds has to ask for each.
    EXPECT_FALSE(pair.isHalf());
    EXPECT_EQ(pair.halfOf(Group::B).text(), "(ข)T02||S02||L02");
    // The same pair as loaded back from its saved row.
    const Cell loaded = Cell::raw(QStringLiteral("(ก)T01,(ข)T02||(ก)S01,(ข)S02||(ก)L01,(ข)L02"));
    EXPECT_TRUE(loaded.isSplit());
    // The half is put together from the (ก) piece of each column and reads the same as one taken
    // from the other spelling.
    EXPECT_EQ(loaded.halfOf(Group::A).text(), "(ก)T01||S01||L01");
    EXPECT_EQ(loaded.halfOf(Group::B).text(), "(ข)T02||S02||L02");
    EXPECT_TRUE(Cell::raw(QStringLiteral("(ข)T02||S02||L02")).isHalf());
    // Asking for the half that is not there gives a free cell.
    EXPECT_TRUE(Cell::raw(QStringLiteral("(ข)T02||S02||L02")).halfOf(Group::A).isFree());
    // With a part absent, the remaining ones keep their places and the third is empty.
    const Cell::Parts parts = Cell::raw(QStringLiteral("a||b")).parts();
    EXPECT_EQ(parts.first, "a");
    EXPECT_EQ(parts.second, "b");
    EXPECT_TRUE(parts.third.isEmpty());
}
