/*
 * Drives the window frm3 with key presses and clicks, then compares what its boxes show with the
 * rows left in the database. The rooms a test needs in advance go in before the window is opened.
 * Prompts and messages run through a MessageScript, which holds replies queued beforehand and
 * collects the texts shown, so a reply has to be queued before the key or click that asks for it.
 * Between them the tests cover adding, finding, editing, deleting and the state in which add and
 * edit mode are both on.
 */
#include "masterdatatest.h"

#include <QLineEdit>

using namespace testing_support;

namespace {

const QString frm3 = QStringLiteral("frm3");

class RoomWindow : public MasterDataTest {
protected:
    void addRoom(const QString& id, const QString& type = QStringLiteral("1"))
    {
        data::insertRecord(
            db(), data::Room{id, QStringLiteral("ห้อง ") + id, QStringLiteral("อาคาร 1"), QStringLiteral("-"), type});
    }
    // Reads the table afresh and compares ids exactly, letter case included, so a hit also proves
    // the stored spelling. An absent room gives an empty optional, which must not be dereferenced.
    std::optional<data::Room> stored(const QString& id)
    {
        for (const data::Room& room : data::readRooms(db()))
            if (room.id == id)
                return room;
        return std::nullopt;
    }
};

TEST_F(RoomWindow, AddsFindsEditsAndDeletesByKeyboardAlone)
{
    addRoom(QStringLiteral("SCI01"));
    ASSERT_TRUE(open(frm3));
    MessageScript script;
    control(frm3, QStringLiteral("Comnew"))->setFocus();
    press(Qt::Key_Space);
    // The loop below types into whatever has the focus, so it depends on this start and on Return
    // moving on by one box each time: four entries end on Comsave.
    ASSERT_EQ(focused(), control(frm3, QStringLiteral("Text1")));
    // Location and note are left empty: leaving them fills in "-".
    for (const char* typed : {"O'Neil", "' or 1=1 --", "", ""}) {
        typeText(focused(), QString::fromUtf8(typed));
        press(Qt::Key_Return);
    }
    ASSERT_EQ(focused(), control(frm3, QStringLiteral("Comsave")));
    EXPECT_EQ(text(frm3, QStringLiteral("Text3")), QStringLiteral("-"));
    EXPECT_EQ(text(frm3, QStringLiteral("Text4")), QStringLiteral("-"));
    press(Qt::Key_Return);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    const auto added = stored(QStringLiteral("O'Neil"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name, QStringLiteral("' or 1=1 --"));
    EXPECT_EQ(added->location, QStringLiteral("-"));
    EXPECT_EQ(added->comment, QStringLiteral("-"));
    EXPECT_EQ(added->type, QStringLiteral("1")) << "the type of the room shown before";

    control(frm3, QStringLiteral("Comfind"))->setFocus();
    // Queued first, because the key press below opens the prompt that takes this text.
    script.type(QStringLiteral("sci01"));
    press(Qt::Key_Space);
    EXPECT_EQ(text(frm3, QStringLiteral("Text1")), QStringLiteral("SCI01")) << "codes are found letter case aside";
    EXPECT_EQ(script.prompts().back(), QStringLiteral("รหัสห้องที่ต้องการค้นหา"));

    // The find left SCI01 as the current room, so the edit must reach that row and leave O'Neil as
    // it was.
    control(frm3, QStringLiteral("Comshow"))->setFocus();
    press(Qt::Key_Space);
    type(frm3, QStringLiteral("Text2"), QStringLiteral("ห้องเคมี"));
    control(frm3, QStringLiteral("Option2"))->setFocus();
    press(Qt::Key_Space);
    control(frm3, QStringLiteral("Comsave"))->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(stored(QStringLiteral("SCI01"))->name, QStringLiteral("ห้องเคมี"));
    EXPECT_EQ(stored(QStringLiteral("SCI01"))->type, QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("O'Neil"))->name, QStringLiteral("' or 1=1 --"));

    control(frm3, QStringLiteral("Comdel"))->setFocus();
    script.answer(Answer::Yes);
    press(Qt::Key_Space);
    EXPECT_FALSE(stored(QStringLiteral("SCI01")));
    // With SCI01 gone, the window shows the room that remains.
    EXPECT_EQ(text(frm3, QStringLiteral("Text1")), QStringLiteral("O'Neil"));
}

// Three saves are needed. The first stops at the empty location. The second click takes the focus
// off that box, which fills in "-", and stops at the note. The third fills the note the same way
// and stores the room. With neither type chosen, the room gets type 2.
TEST_F(RoomWindow, SaveNamesTheFirstEmptyBoxAndARoomWithoutTypeIsAClassroom)
{
    MessageScript script;
    ASSERT_TRUE(open(frm3)); // empty: add mode, neither type chosen
    // Drops whatever opening the empty table put in the script, so that the counts below cover the
    // saves alone.
    script.clear();
    type(frm3, QStringLiteral("Text1"), QStringLiteral("R101"));
    type(frm3, QStringLiteral("Text2"), QStringLiteral("ห้อง 1/1"));
    click(frm3, QStringLiteral("Comsave"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาป้อนข้อมูลให้ครบ")});
    EXPECT_EQ(focused(), control(frm3, QStringLiteral("Text3")));
    click(frm3, QStringLiteral("Comsave")); // leaving the location fills "-"; the note is next
    EXPECT_EQ(script.texts().size(), 2u);
    EXPECT_EQ(focused(), control(frm3, QStringLiteral("Text4")));
    click(frm3, QStringLiteral("Comsave"));
    // The script keeps adding up, so a count still at 2 shows that the third save raised no
    // message.
    EXPECT_EQ(script.texts().size(), 2u);
    ASSERT_TRUE(stored(QStringLiteral("R101")));
    EXPECT_EQ(stored(QStringLiteral("R101"))->type, QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("R101"))->location, QStringLiteral("-"));
}

TEST_F(RoomWindow, InAddModeAGridChoiceReplacesTheTypedRoom)
{
    addRoom(QStringLiteral("SCI01"));
    addRoom(QStringLiteral("SCI02"));
    ASSERT_TRUE(open(frm3));
    MessageScript script;
    click(frm3, QStringLiteral("Comnew"));
    type(frm3, QStringLiteral("Text1"), QStringLiteral("ART01"));
    // Rows count from zero, so row 1 is SCI02.
    clickRow(frm3, 1);
    EXPECT_EQ(text(frm3, QStringLiteral("Text1")), QStringLiteral("SCI02"));
    // So does a move along the row shown.
    type(frm3, QStringLiteral("Text1"), QStringLiteral("ART01"));
    auto* grid = control<QTableView>(frm3, QStringLiteral("DBGrid1"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    settle();
    EXPECT_EQ(text(frm3, QStringLiteral("Text1")), QStringLiteral("SCI02"));
    // Add mode is still on while the code box holds SCI02, so this save is an insert under a taken
    // code and is refused.
    click(frm3, QStringLiteral("Comsave"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("รหัสห้องซ้ำ")});
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("Kalvora"));
    EXPECT_TRUE(adding(frm3));
    EXPECT_EQ(data::readRooms(db()).size(), 2u);
}

TEST_F(RoomWindow, WithBothModesOnTheSaveAddsAndLeavesTheCurrentRoomAlone)
{
    addRoom(QStringLiteral("SCI01"));
    ASSERT_TRUE(open(frm3));
    MessageScript script;
    click(frm3, QStringLiteral("Comnew"));
    EXPECT_TRUE(enabled(frm3, QStringLiteral("Comshow")));
    for (const auto& [box, typed] : {std::pair{"Text1", "ART01"}, std::pair{"Text2", "ห้องศิลปะ"},
                                     std::pair{"Text3", "อาคาร 2"}, std::pair{"Text4", "ชั้น 3"}})
        type(frm3, QString::fromUtf8(box), QString::fromUtf8(typed));
    // Turning edit mode on after the typing must keep both the typed boxes and add mode.
    click(frm3, QStringLiteral("Comshow"));
    ASSERT_TRUE(adding(frm3) && editing(frm3));
    click(frm3, QStringLiteral("Comsave"));
    EXPECT_TRUE(script.texts().isEmpty());
    // The grid follows the order of insertion, not of code: ART01 stands after SCI01.
    EXPECT_EQ(column(frm3, 0), (QStringList{QStringLiteral("SCI01"), QStringLiteral("ART01")}));
    EXPECT_EQ(stored(QStringLiteral("SCI01"))->name, QStringLiteral("ห้อง SCI01"));
    EXPECT_FALSE(adding(frm3) || editing(frm3));
    // The save above ended both modes, so this one has nothing to carry out and asks for a mode
    // instead.
    click(frm3, QStringLiteral("Comsave"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือก ป้อนใหม่ หรือ แก้ไข")});
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::None);
}

} // namespace
