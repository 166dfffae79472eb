/*
 * Drives the classroom window through its controls, as a user would, and compares the class table,
 * the messages and the choosers with what is expected. The fixture stores plans, teachers and
 * rooms; a test adds the classes it needs straight to the table, opens the window and works its
 * commands. Command1 starts adding, Command4 starts editing the class shown, and Command3 saves in
 * either mode. A MessageScript collects the messages and supplies the answers, so an answer has to
 * be queued before the command that asks for it.
 */
#include "masterdatatest.h"

#include <QLineEdit>

using namespace testing_support;

namespace {

const QString classroom = QStringLiteral("classroom");

class ClassWindow : public MasterDataTest {
protected:
    // Stores the records that the choosers refer to, but no class, so each test decides which
    // classes exist when the window opens.
    void SetUp() override
    {
        for (const auto& [code, name] : {std::pair{"1", "ทั่วไป"}, std::pair{"2", "วิทย์-คณิต"}})
            data::insertRecord(db(), data::StudyPlan{QString::fromUtf8(code), QString::fromUtf8(name)});
        for (const auto& [id, name] : {std::pair{"001", "สมชาย ใจดี"}, std::pair{"002", "มาลี ศรีสุข"}})
            data::insertRecord(db(), data::Teacher{QString::fromUtf8(id), QString::fromUtf8(name), {}, {}, {}, 0});
        // The rooms differ in their last field as well as in code and name: R101 and R102 have "2"
        // and are accepted as home rooms, SCI1 has "1" and is not.
        data::insertRecord(db(), data::Room{QStringLiteral("R101"), QStringLiteral("ห้อง 1/1"), QStringLiteral("-"),
                                            QStringLiteral("-"), QStringLiteral("2")});
        data::insertRecord(db(), data::Room{QStringLiteral("R102"), QStringLiteral("ห้อง 1/2"), QStringLiteral("-"),
                                            QStringLiteral("-"), QStringLiteral("2")});
        data::insertRecord(db(), data::Room{QStringLiteral("SCI1"), QStringLiteral("ห้องวิทย์"), QStringLiteral("-"),
                                            QStringLiteral("-"), QStringLiteral("1")});
    }
    // Writes the row without the window's checks, so a test can store what the choosers cannot
    // show whole, such as the key "10/123". The room is given as stored, by its code (R101) or as
    // "ไม่มี"; plans and advisers are lists joined by commas.
    void addClass(const QString& key, const QString& plans, const QString& room, const QString& advisers)
    {
        data::insertRecord(db(), data::SchoolClass{key, plans, room, advisers});
    }
    // Reads the table anew on each call, so a check sees what was saved and not what the window
    // shows. Classes come in the order they were added, which the tests rely on when they index
    // the result.
    std::vector<data::SchoolClass> classes() { return data::readClasses(db()); }
    /// Fills the choosers as a user does, each left for the next.
    void choose(const QString& grade, const QString& room, const QString& plan1, const QString& plan2,
                const QString& homeRoom, const QString& adviser1, const QString& adviser2 = {})
    {
        // The order counts: moving on to the next box makes the window react to the one just left,
        // and what is in one box can limit another.
        const std::pair<const char*, const QString*> boxes[] = {
            {"Combo1", &grade},      {"Combo2", &room},       {"DBCombo3", &plan1},    {"DBCombo4", &plan2},
            {"DBCombo5", &homeRoom}, {"DBCombo1", &adviser1}, {"dbCombo2", &adviser2},
        };
        // Empty values are typed as well. They clear what an earlier class left in the box, so a
        // case with no second plan really has none.
        for (const auto& [box, typed] : boxes)
            type(classroom, QString::fromUtf8(box), *typed);
        // The last box has no successor in the table, so the focus moves on to the save command to
        // make the window handle that box too. A caller can then save with a plain Space.
        control(classroom, QStringLiteral("Command3"))->setFocus(Qt::TabFocusReason);
        settle();
    }
};

TEST_F(ClassWindow, AddsFindsEditsAndDeletesByKeyboardAlone)
{
    addClass(QStringLiteral("1/01"), QStringLiteral("ทั่วไป"), QStringLiteral("R101"), QStringLiteral("สมชาย ใจดี"));
    MessageScript script;
    ASSERT_TRUE(open(classroom));
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo5")), QStringLiteral("ห้อง 1/1")) << "the room by its name";

    control(classroom, QStringLiteral("Command1"))->setFocus();
    press(Qt::Key_Space);
    // Starting to add moves the focus to the grade, so the user can type at once.
    ASSERT_EQ(focused(), control(classroom, QStringLiteral("Combo1")));
    // The quotes and the SQL-like adviser must reach the table letter by letter. A statement
    // pasted together from these texts would break or change its meaning. The adviser is also no
    // stored teacher, so the box accepts free text.
    choose(QStringLiteral("O'N"), QStringLiteral("02"), QStringLiteral("ทั่วไป"), QStringLiteral("วิทย์-คณิต"),
           QStringLiteral("ห้อง 1/2"), QStringLiteral("' or 1=1 --"), QStringLiteral("มาลี ศรีสุข"));
    // Saves: choose() has left the focus on Command3.
    press(Qt::Key_Space);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(classes().size(), 2u);
    const data::SchoolClass added = classes()[1];
    // The key is the grade, a slash and the room number: "O'N" and "02" give "O'N/02".
    EXPECT_EQ(added.key, QStringLiteral("O'N/02"));
    EXPECT_EQ(added.studyPlans, QStringLiteral("ทั่วไป,วิทย์-คณิต"));
    // The name "ห้อง 1/2" was typed, but the code of that room is what gets stored.
    EXPECT_EQ(added.homeRoom, QStringLiteral("R102"));
    EXPECT_EQ(added.advisers, QStringLiteral("' or 1=1 --,มาลี ศรีสุข"));
    // Rows count from 0, so the grid has moved to the class just added.
    EXPECT_EQ(currentGridRow(classroom), 1);

    // The rows build on each other. The third search finds nothing and must leave the class of the
    // second, O'N/02, on show.
    const struct {
        const char* answer;
        const char* shownKey;
        QStringList messages;
    } finds[] = {
        {"1/01", "1/01", {}},
        {"O'N/02", "O'N/02", {}},
        {"' or '1'='1", "O'N/02", {QStringLiteral("ไม่พบข้อมูล")}},
    };
    for (const auto& f : finds) {
        // Also empties the recorded prompts, so the count of one below holds in every round.
        script.clear();
        control(classroom, QStringLiteral("Command6"))->setFocus();
        // Queued first, because the search asks for the key while the key press is being handled.
        script.type(QString::fromUtf8(f.answer));
        press(Qt::Key_Space);
        EXPECT_EQ(script.texts(), f.messages) << f.answer;
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0], QStringLiteral("กรุณป้องห้องเรียนที่ต้องการค้นหา"));
        EXPECT_EQ(text(classroom, QStringLiteral("Combo1")) + QLatin1Char('/') +
                      text(classroom, QStringLiteral("Combo2")),
                  QString::fromUtf8(f.shownKey));
    }

    // Edits O'N/02, the class the searches have left on show.
    control(classroom, QStringLiteral("Command4"))->setFocus();
    press(Qt::Key_Space);
    type(classroom, QStringLiteral("dbCombo2"), QString());
    control(classroom, QStringLiteral("Command3"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    // With the second adviser cleared, the list is the first name alone, with no comma after it.
    EXPECT_EQ(classes()[1].advisers, QStringLiteral("' or 1=1 --"));
    // The other class must not have been touched by the save.
    EXPECT_EQ(classes()[0].advisers, QStringLiteral("สมชาย ใจดี"));

    control(classroom, QStringLiteral("Command2"))->setFocus();
    script.answer(Answer::Yes);
    press(Qt::Key_Space);
    ASSERT_EQ(classes().size(), 1u);
    EXPECT_EQ(classes()[0].key, QStringLiteral("1/01"));
    EXPECT_EQ(script.shown().back().text, QStringLiteral("ยืนยันการลบ"));
}

TEST_F(ClassWindow, SaveChecksEachPartInTurn)
{
    addClass(QStringLiteral("1/01"), QStringLiteral("ทั่วไป"), QStringLiteral("R101"), QStringLiteral("สมชาย ใจดี"));
    MessageScript script;
    ASSERT_TRUE(open(classroom));
    // Each case has one fault, so its message can come from that part alone. The fourth builds the
    // key 1/01, which exists; its room is "ไม่มี" so that the room cannot be the reason. The fifth
    // has the free key 1/02 but the room of 1/01. The last two put a separator of stored lists
    // into the grade.
    const struct {
        const char *grade, *room, *plan, *homeRoom, *adviser, *message;
    } cases[] = {
        {"1", "02", "", "ห้อง 1/2", "มาลี ศรีสุข", "กรุณาป้อนแผนกวิชา"},
        {"1", "02", "ทั่วไป", "", "มาลี ศรีสุข", "กรุณาป้อนห้องเรียน"},
        {"1", "02", "ทั่วไป", "ห้อง 1/2", "", "กรุณาป้อนอาจารย์ที่ปรึกษา"},
        {"1", "01", "ทั่วไป", "ไม่มี", "มาลี ศรีสุข", "ชั้นเรียนนี้มีข้อมูลแล้ว"},
        {"1", "02", "ทั่วไป", "ห้อง 1/1", "มาลี ศรีสุข", "ห้องเรียนซ้ำ กับ1/01"},
        {"1|2", "02", "ทั่วไป", "ไม่มี", "มาลี ศรีสุข", "ห้ามมีเครื่องหมาย  < | >  ครับ"},
        {"1,2", "02", "ทั่วไป", "ไม่มี", "มาลี ศรีสุข", "ห้ามมีเครื่องหมาย  < , >  ครับ"},
    };
    for (const auto& c : cases) {
        script.clear();
        // Each round starts adding anew and ends with Command5, so a refused entry does not leave
        // its mode to the next case.
        click(classroom, QStringLiteral("Command1"));
        choose(QString::fromUtf8(c.grade), QString::fromUtf8(c.room), QString::fromUtf8(c.plan), {},
               QString::fromUtf8(c.homeRoom), QString::fromUtf8(c.adviser));
        click(classroom, QStringLiteral("Command3"));
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)}) << c.message;
        // A refusal must keep add mode, so that the user can correct the entry and save again.
        EXPECT_TRUE(adding(classroom));
        EXPECT_EQ(classes().size(), 1u);
        click(classroom, QStringLiteral("Command5"));
    }
    script.clear();
    click(classroom, QStringLiteral("Command3"));
    // Outside both modes the save asks for a mode first and looks at nothing else.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("คุณต้องคลิกปุ่มเพิ่ม หรือ แก้ไขก่อน")});

    // Any number of classes may have no home room.
    for (const char* room : {"02", "03"}) {
        click(classroom, QStringLiteral("Command1"));
        // Both classes take "ไม่มี", which the test for a room already in use has to leave out.
        choose(QStringLiteral("1"), QString::fromUtf8(room), QStringLiteral("ทั่วไป"), {}, QStringLiteral("ไม่มี"),
               QStringLiteral("มาลี ศรีสุข"));
        click(classroom, QStringLiteral("Command3"));
    }
    // The class stored at the start and the two added here.
    EXPECT_EQ(classes().size(), 3u);
}

TEST_F(ClassWindow, AnEditStaysInItsRowAndNeverTakesAnotherClassesKey)
{
    addClass(QStringLiteral("1/01"), QStringLiteral("ทั่วไป"), QStringLiteral("R101"), QStringLiteral("สมชาย ใจดี"));
    addClass(QStringLiteral("1/02"), QStringLiteral("ทั่วไป"), QStringLiteral("R102"), QStringLiteral("มาลี ศรีสุข"));
    MessageScript script;
    ASSERT_TRUE(open(classroom));
    // The window opens on the first class, so this edits 1/01.
    click(classroom, QStringLiteral("Command4"));
    // Makes the key 1/02, which belongs to the other class.
    type(classroom, QStringLiteral("Combo2"), QStringLiteral("02"));
    control(classroom, QStringLiteral("Command3"))->setFocus(Qt::TabFocusReason);
    click(classroom, QStringLiteral("Command3"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ชั้นเรียนนี้มีข้อมูลแล้ว")});
    // Edit mode survives the refusal, and the next step corrects the same edit without starting
    // another.
    EXPECT_TRUE(editing(classroom));

    // A new key that keeps the home room is accepted and lands in the edited row.
    script.clear();
    type(classroom, QStringLiteral("Combo2"), QStringLiteral("05"));
    // Moving in the grid must not change the target of the edit. If it did, the save would write
    // 1/05 over the class 1/02.
    clickRow(classroom, 1); // the choosers keep what was chosen
    click(classroom, QStringLiteral("Command3"));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(classes().size(), 2u);
    // 1/05 stands before 1/02: the row was changed in place, neither sorted by key nor deleted and
    // added again at the end.
    EXPECT_EQ(classes()[0].key, QStringLiteral("1/05"));
    // The class's own room must not count as taken when its key changes.
    EXPECT_EQ(classes()[0].homeRoom, QStringLiteral("R101"));
    EXPECT_EQ(classes()[1].key, QStringLiteral("1/02"));
    // The save brings the grid back from the row clicked meanwhile to the row that was edited.
    EXPECT_EQ(currentGridRow(classroom), 0);

    // Without a change of key the home room is not compared.
    clickRow(classroom, 1);
    click(classroom, QStringLiteral("Command4"));
    // R101 already belongs to 1/05. When a class is added the same choice is refused, but here the
    // key stays 1/02 and the save goes through.
    type(classroom, QStringLiteral("DBCombo5"), QStringLiteral("ห้อง 1/1"));
    control(classroom, QStringLiteral("Command3"))->setFocus(Qt::TabFocusReason);
    click(classroom, QStringLiteral("Command3"));
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(classes()[1].homeRoom, QStringLiteral("R101"));
}

TEST_F(ClassWindow, PlansAndAdvisersSplitAtTheFirstCommaAndJoinWithoutRepeats)
{
    // Every field is awkward on purpose: a room number of three digits, three plans for two
    // choosers, a home room that is no classroom and an empty first adviser.
    addClass(QStringLiteral("10/123"), QStringLiteral("ก,ข,ค"), QStringLiteral("SCI1"), QStringLiteral(",มาลี ศรีสุข"));
    MessageScript script;
    ASSERT_TRUE(open(classroom));
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(text(classroom, QStringLiteral("Combo1")), QStringLiteral("10"));
    // The list shows the first two characters of "123". The stored key stays whole and must not be
    // rebuilt from this text.
    EXPECT_EQ(text(classroom, QStringLiteral("Combo2")), QStringLiteral("12"));
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo3")), QStringLiteral("ก"));
    // The split is at the first comma only, so the second chooser takes all the rest of "ก,ข,ค".
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo4")), QStringLiteral("ข,ค"));
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo5")), QStringLiteral("SCI1"))
        << "not a classroom: shown as stored";
    // The stored list begins with a comma, so the part before it is empty and the name goes to the
    // second chooser.
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo1")), QString());
    EXPECT_EQ(text(classroom, QStringLiteral("dbCombo2")), QStringLiteral("มาลี ศรีสุข"));

    // An edit of the advisers alone keeps the key the lists cannot show whole, though the lists are visited.
    click(classroom, QStringLiteral("Command4"));
    // Visits the room list without changing it. If the key were built from the lists here, 10/123
    // would become 10/12.
    control(classroom, QStringLiteral("Combo2"))->setFocus(Qt::TabFocusReason);
    type(classroom, QStringLiteral("DBCombo1"), QStringLiteral("มาลี ศรีสุข"));
    control(classroom, QStringLiteral("Command3"))->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(text(classroom, QStringLiteral("dbCombo2")), QString()) << "the same adviser twice is one";
    // Gives the second plan a new value, so that the next command has something to clear in both
    // choosers.
    type(classroom, QStringLiteral("DBCombo4"), QStringLiteral("ทั่วไป"));
    click(classroom, QStringLiteral("Command8")); // plans: none
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo3")), QStringLiteral("ไม่มี"));
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo4")), QString());
    click(classroom, QStringLiteral("Command3"));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    // The whole key is back in the table although the lists showed 10 and 12.
    EXPECT_EQ(classes()[0].key, QStringLiteral("10/123"));
    EXPECT_EQ(classes()[0].studyPlans, QStringLiteral("ไม่มี"));
    // One name without a comma: neither the old empty part nor the repeated adviser has been
    // stored.
    EXPECT_EQ(classes()[0].advisers, QStringLiteral("มาลี ศรีสุข"));
    EXPECT_EQ(classes()[0].homeRoom, QStringLiteral("SCI1"));

    // A key without "/" is shown whole as the grade.
    addClass(QStringLiteral("ม1ก"), QStringLiteral("ทั่วไป"), QStringLiteral("ไม่มี"), QStringLiteral("มาลี ศรีสุข"));
    // The last class was written past the window, so the window is left and opened again to show
    // it.
    click(classroom, QStringLiteral("Command7"));
    ASSERT_TRUE(open(classroom));
    clickRow(classroom, 1);
    EXPECT_EQ(text(classroom, QStringLiteral("Combo1")), QStringLiteral("ม1ก"));
    EXPECT_EQ(text(classroom, QStringLiteral("Combo2")), QString());
}

TEST_F(ClassWindow, AHomeRoomMustBeAClassroomOfTheList)
{
    MessageScript script;
    ASSERT_TRUE(open(classroom));
    EXPECT_TRUE(script.texts().isEmpty()) << "an empty table waits without a word";
    EXPECT_FALSE(adding(classroom));
    // With no class there is nothing to edit, and the window says so.
    click(classroom, QStringLiteral("Command4"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ไม่มีข้อมูลเก่าให้แก้ไข")});
    script.clear();
    click(classroom, QStringLiteral("Command1"));
    // The room exists, but it is the SCI1 of the fixture, which is not offered as a home room.
    type(classroom, QStringLiteral("DBCombo5"), QStringLiteral("ห้องวิทย์"));
    // The room is checked when its box is left, not while it is typed.
    control(classroom, QStringLiteral("DBCombo1"))->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกข้อมูลจากรายการ หรือ คลิกเลือก ไม่มี")});
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo5")), QString());
    // After the refusal the focus is back in the emptied box, so the user cannot pass it by
    // accident.
    EXPECT_EQ(focused(), control(classroom, QStringLiteral("DBCombo5")));
    click(classroom, QStringLiteral("Command9"));
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo5")), QStringLiteral("ไม่มี"));
    // A code is accepted as well as a name, and in lower case too.
    type(classroom, QStringLiteral("DBCombo5"), QStringLiteral("r102"));
    control(classroom, QStringLiteral("DBCombo1"))->setFocus(Qt::TabFocusReason);
    settle();
    // Still the one message from before: the script has not been cleared since.
    EXPECT_EQ(script.texts().size(), 1u) << "a typed room code of the list is taken";
    // The message asks for "ไม่มี": a click on it from the refused room, which the message empties, takes it at once.
    type(classroom, QStringLiteral("DBCombo5"), QStringLiteral("ห้องวิทย์"));
    script.clear();
    // One click does two things: leaving the box brings the message, and the command must still
    // take effect afterwards. If the message swallowed the click, the box would stay empty.
    click(classroom, QStringLiteral("Command9"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกข้อมูลจากรายการ หรือ คลิกเลือก ไม่มี")});
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo5")), QStringLiteral("ไม่มี"));
}

TEST_F(ClassWindow, AStoredKeyShowsInTheTwoListsAndPassingThroughThemKeepsIt)
{
    // 1/01 and 1/012 look the same in the lists, since the room is cut to two characters. Only the
    // stored key tells them apart.
    const struct {
        const char *key, *grade, *room;
    } keys[] = {{"1/01", "1", "01"}, {"10/5", "10", "5"}, {"1/012", "1", "01"}};
    for (const auto& k : keys)
        addClass(QString::fromUtf8(k.key), QStringLiteral("ทั่วไป"), QStringLiteral("ไม่มี"), QStringLiteral("สมชาย ใจดี"));
    MessageScript script;
    ASSERT_TRUE(open(classroom));
    // Ends on row 2, and the edit below relies on it: it changes the class 1/012.
    for (int row = 0; row < 3; ++row) {
        clickRow(classroom, row);
        EXPECT_EQ(text(classroom, QStringLiteral("Combo1")), QString::fromUtf8(keys[row].grade)) << keys[row].key;
        EXPECT_EQ(text(classroom, QStringLiteral("Combo2")), QString::fromUtf8(keys[row].room)) << keys[row].key;
    }

    // Tabbing through the lists of a key they cannot show whole renames nothing: the class keeps its key,
    // and with it its lessons.
    click(classroom, QStringLiteral("Command4"));
    control(classroom, QStringLiteral("Combo1"))->setFocus(Qt::TabFocusReason);
    // Two Tabs pass through both lists, grade and room, with nothing chosen in either.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    type(classroom, QStringLiteral("dbCombo2"), QStringLiteral("มาลี ศรีสุข"));
    control(classroom, QStringLiteral("Command3"))->setFocus(Qt::TabFocusReason);
    click(classroom, QStringLiteral("Command3"));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    // Built from the lists, the key would have been 1/01, which the first class already has.
    EXPECT_EQ(classes()[2].key, QStringLiteral("1/012"));
    EXPECT_EQ(classes()[2].advisers, QStringLiteral("สมชาย ใจดี,มาลี ศรีสุข"));

    // A room number chosen in the list makes the key anew.
    click(classroom, QStringLiteral("Command4"));
    // A real choice replaces the whole room part: 1/012 becomes 1/03, and the digit the list did
    // not show is gone.
    type(classroom, QStringLiteral("Combo2"), QStringLiteral("03"));
    control(classroom, QStringLiteral("Command3"))->setFocus(Qt::TabFocusReason);
    click(classroom, QStringLiteral("Command3"));
    EXPECT_EQ(classes()[2].key, QStringLiteral("1/03"));
}

TEST_F(ClassWindow, AKeyChangedAndChangedBackIsTheKeyTheListsShow)
{
    // The grade goes to 9 and comes back to 1, each list left in turn; the save keeps the class where it was,
    // also when a class 9 stands in the way and when the lists cannot show the stored key whole.
    const struct {
        const char* stored;
        // Adds a class 9/01, the key the edited class has for a moment on its way back to 1.
        bool nineTaken;
    } cases[] = {{"1/01", false}, {"1/01", true}, {"1/012", false}};
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        // All cases share one database, so each starts by removing the classes of the one before.
        db().exec(QStringLiteral("delete from class"));
        addClass(stored, QStringLiteral("ทั่วไป"), QStringLiteral("ไม่มี"), QStringLiteral("สมชาย ใจดี"));
        if (c.nineTaken)
            addClass(QStringLiteral("9/01"), QStringLiteral("ทั่วไป"), QStringLiteral("ไม่มี"), QStringLiteral("มาลี ศรีสุข"));
        MessageScript script;
        ASSERT_TRUE(open(classroom));
        click(classroom, QStringLiteral("Command4"));
        // With 9/01 stored, the step to 9 makes a key that is taken. No message may come from it,
        // as the final key is the class's own.
        for (const char* grade : {"9", "1"}) {
            type(classroom, QStringLiteral("Combo1"), QString::fromUtf8(grade));
            // Leaving the grade makes the window take it over, so 9 is really applied before 1 is
            // typed.
            control(classroom, QStringLiteral("Combo2"))->setFocus(Qt::TabFocusReason);
            settle();
        }
        click(classroom, QStringLiteral("Command3"));
        EXPECT_TRUE(script.texts().isEmpty())
            << c.stored << ": " << script.texts().join(QLatin1Char('|')).toStdString();
        // For 1/012 the lists again show 1 and 01 at the end, as they did at the start. That must
        // count as unchanged and not as a new key 1/01.
        EXPECT_EQ(classes().front().key, stored);
        EXPECT_EQ(classes().size(), c.nineTaken ? 2u : 1u);
        // Leaves the window, so that the next round opens it on the table as refilled.
        click(classroom, QStringLiteral("Command7"));
    }
}

TEST_F(ClassWindow, TypedGradeAndRoomGoIntoTheKeyAsTypedUpToWhatTheKeyHolds)
{
    // The lists keep their text from one class to the next: the grade is typed beside the room shown before.
    const struct {
        // The keys here hold ten characters, slash included. With an empty room the grade can have
        // nine: 123456789. Beside "ม.1" the room can have six: 123456. In the last case the grade
        // is typed while those six are still shown, so just three fit, 123, and clearing the room
        // afterwards does not bring the rest back. The cases must therefore keep their order.
        const char *grade, *room, *key;
    } cases[] = {
        {"123456789012", "", "123456789/"}, {"1", "4", "1/4"},       {"1", "0", "1/0"}, {"2", "123", "2/123"},
        {"ม.1", "1234567", "ม.1/123456"},   {"1234567", "", "123/"},
    };
    MessageScript script;
    ASSERT_TRUE(open(classroom));
    for (const auto& c : cases) {
        script.clear();
        // The window stays open between the cases, because the text left in the lists is part of
        // what is tested.
        click(classroom, QStringLiteral("Command1"));
        choose(QString::fromUtf8(c.grade), QString::fromUtf8(c.room), QStringLiteral("ทั่วไป"), {}, QStringLiteral("ไม่มี"),
               QStringLiteral("สมชาย ใจดี"));
        click(classroom, QStringLiteral("Command3"));
        EXPECT_TRUE(script.texts().isEmpty()) << c.key << ": " << script.texts().join(QLatin1Char('|')).toStdString();
        // A new class comes last in the table, so back() is the one just saved.
        EXPECT_EQ(classes().back().key, QString::fromUtf8(c.key));
    }
    EXPECT_EQ(classes().size(), std::size(cases));
}

TEST_F(ClassWindow, DeleteAlwaysEndsOnTheFirstClass)
{
    addClass(QStringLiteral("1/01"), QStringLiteral("ทั่วไป"), QStringLiteral("R101"), QStringLiteral("สมชาย ใจดี"));
    addClass(QStringLiteral("1/02"), QStringLiteral("ทั่วไป"), QStringLiteral("R102"), QStringLiteral("มาลี ศรีสุข"));
    MessageScript script;
    ASSERT_TRUE(open(classroom));
    // Starts on the second class, so that a return to the first can be seen.
    clickRow(classroom, 1);
    script.answer(Answer::No);
    click(classroom, QStringLiteral("Command2"));
    EXPECT_EQ(classes().size(), 2u);
    // Even a refused delete leaves the second class and goes to the first.
    EXPECT_EQ(currentGridRow(classroom), 0);
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo1")), QStringLiteral("สมชาย ใจดี"));
    // Each confirmed delete removes the class now shown, the first: 1/01 and then 1/02, leaving
    // one class and then none.
    for (int left : {1, 0}) {
        script.answer(Answer::Yes);
        click(classroom, QStringLiteral("Command2"));
        EXPECT_EQ(int(classes().size()), left);
    }
    // With the last class gone there is nothing to show, so the choosers must be empty and not
    // keep the deleted class's values.
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo1")), QString());
    EXPECT_EQ(text(classroom, QStringLiteral("DBCombo5")), QString());
}

} // namespace
