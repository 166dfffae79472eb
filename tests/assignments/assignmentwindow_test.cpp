#include "data/assignments.h"
#include "ui/window.h"

#include "windowtest.h"

#include <QLabel>

using testing_support::settle;
using ui::Answer;
using ui::MessageScript;

namespace {

// The key the window is opened under, and the one the program is asked for when a test needs the
// shown window itself.
const QString fm100 = QStringLiteral("Fm100");

/// Another part's editor, as the "..." buttons open it: it records what it was given and may add a row.
class StandInEditor : public ui::Window {
public:
    // onLoad plays the part of work done in the editor. Left out, the stored function is empty and
    // load() skips the call.
    StandInEditor(ui::Session& session, const QString& name, std::function<void(data::Database&)> onLoad = {})
        : ui::Window(session, name, name, {}), m_onLoad(std::move(onLoad))
    {
    }
    // Holds the whole argument map, so a test can also check that nothing was passed: the map is
    // then empty.
    QVariantMap received;
    // Taken inside load(), so modality has to be set before the window loads; set afterwards, this
    // would stay false.
    bool wasModal = false;

protected:
    void receive(const QVariantMap& arguments) override { received = arguments; }
    void load() override
    {
        wasModal = isModal();
        if (m_onLoad)
            m_onLoad(db());
    }

private:
    std::function<void(data::Database&)> m_onLoad;
};

class AssignmentWindow : public WindowTest {
protected:
    void SetUp() override { open(fm100); }

    // Reads the table through the database, so it shows what was really written, whatever the
    // boxes say. The fields are teacher, class, subject, room and toPlace. Rows keep the order
    // they were added in: a row edited in place keeps its index, which the edit test relies on
    // when it looks at stored()[2].
    std::vector<QStringList> stored()
    {
        std::vector<QStringList> rows;
        for (const data::Assignment& a : data::readAssignments(program.db()))
            rows.push_back({a.teacher, a.classKey, a.subject, a.room, QString::number(a.toPlace)});
        return rows;
    }
    // The text comes back untrimmed, so expected strings must keep the labels' leading, trailing
    // and double spaces.
    QString label(const QString& name) { return find<QLabel>(name)->text(); }

    // Messages pile up here until clear(), so a test that compares the whole list clears it before
    // the step it checks.
    MessageScript script;
};

class AssignmentWindowWithRows : public AssignmentWindow {
protected:
    void prepare(data::Database& db) override
    {
        // The order added differs from the order by teacher and class. The window opens on the
        // third of these rows, while a search lists them as added, so the tests can tell the two
        // orders apart.
        school::addAssignment(db, QStringLiteral("T02"), QStringLiteral("1/01"), QStringLiteral("TH101"));
        school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/02"), QStringLiteral("M101"));
        school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("M101"),
                              QStringLiteral("LAB1"));
        // The loads agree with the rows above: T01 teaches M101 twice, 3 + 3 = 6 periods, and T02
        // teaches TH101 once, 4 periods. Changing a row here means changing these as well.
        db.exec(QStringLiteral("update teacher set maxh = 6 where idtea = 'T01'"));
        db.exec(QStringLiteral("update teacher set maxh = 4 where idtea = 'T02'"));
    }
};

} // namespace

TEST_F(AssignmentWindow, AnAssignmentGoesInFromTheKeyboardAloneWithTheListsNarrowingAtEachKey)
{
    // typeHere and press name no widget and act on whatever has the focus. The focus checks are
    // therefore ASSERTs: with the focus elsewhere, the keys that follow would land in the wrong
    // box.
    ASSERT_EQ(QApplication::focusWidget(), box(QStringLiteral("Text1")));
    EXPECT_EQ(column(QStringLiteral("DBGrid1"), 0),
              (QStringList{QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("T10")}));
    typeHere(QStringLiteral("T"));
    typeHere(QStringLiteral("0"));
    // The list keeps the ids that begin with what is typed: "T" leaves all three teachers, "T0"
    // drops T10.
    EXPECT_EQ(column(QStringLiteral("DBGrid1"), 0), (QStringList{QStringLiteral("T01"), QStringLiteral("T02")}));
    // Up and Down go round the rows on display.
    press(Qt::Key_Down);
    // With two rows left the moves run 0 to 1, 1 round to 0, and Up from 0 round to 1. The last
    // one leaves T02 current, which is the row Enter then takes.
    EXPECT_EQ(currentRow(QStringLiteral("DBGrid1")), 1);
    press(Qt::Key_Down);
    EXPECT_EQ(currentRow(QStringLiteral("DBGrid1")), 0);
    press(Qt::Key_Up);
    EXPECT_EQ(currentRow(QStringLiteral("DBGrid1")), 1);
    press(Qt::Key_Return);
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T02"));
    EXPECT_EQ(box(QStringLiteral("Text2"))->text(), QStringLiteral("สุดา รักเรียน"));
    EXPECT_EQ(box(QStringLiteral("Text3"))->text(), QStringLiteral("ภาษาไทย"));
    ASSERT_EQ(QApplication::focusWidget(), box(QStringLiteral("Text4")));

    typeHere(QStringLiteral("M"));
    EXPECT_EQ(column(QStringLiteral("DBGrid2"), 0), (QStringList{QStringLiteral("M101"), QStringLiteral("M102")}));
    // Down moves from M101 to M102, so Enter has to take the current row and not the first match.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(box(QStringLiteral("Text4"))->text(), QStringLiteral("M102"));
    ASSERT_EQ(QApplication::focusWidget(), combo(QStringLiteral("Combo1")));

    tabTo(button(QStringLiteral("Command1")));
    // Enter on Command1 starts the add mode. Command1 and Command6 stay disabled until the save
    // ends it, which is checked again after the message.
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), combo(QStringLiteral("Combo1")));
    EXPECT_FALSE(button(QStringLiteral("Command1"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("Command6"))->isEnabled());
    typeHere(QStringLiteral("1/02"));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), combo(QStringLiteral("Combo2")));
    typeHere(QStringLiteral("ไม่จอง"));
    press(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), button(QStringLiteral("Command3")));
    press(Qt::Key_Return);

    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("เสร็จสิ้นการบันทึก")});
    // The final "2" is M102's number of periods, stored with the row when it is saved. The
    // teacher's load and the label's sum, 2 + 0 = 2, come from the same figure.
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"T02", "1/02", "M102", "ไม่จอง", "2"}}));
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T02")), 2);
    EXPECT_EQ(label(QStringLiteral("Label14")), QStringLiteral(" สุดา รักเรียน = 2 คาบ กิจกรรม = 0 คาบ  รวม =2 คาบ  "));
    EXPECT_EQ(QApplication::focusWidget(), button(QStringLiteral("Command1")));
    EXPECT_TRUE(button(QStringLiteral("Command6"))->isEnabled());
    EXPECT_EQ(column(QStringLiteral("MSFlexGrid1"), 3), QStringList{QStringLiteral("M102")});

    // The next one: only the class changes.
    press(Qt::Key_Return);
    EXPECT_EQ(combo(QStringLiteral("Combo1"))->currentText(), QString());
    EXPECT_EQ(box(QStringLiteral("Text4"))->text(), QStringLiteral("M102"));
    typeHere(QStringLiteral("1/01"));
    // The three Enters go from the class box to the room box, on to Command3, and then save. No
    // room is typed this time, so the one from the previous assignment must still be there; an
    // empty room would be refused. T02's load grows from 2 to 2 + 2 = 4.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T02")), 4);
}

TEST_F(AssignmentWindow, TheTeacherTakenStaysTakenWhenTheBoxesAreLeft)
{
    // T10 shares its learning area with T01, which comes first in the list that taking T10 leaves behind.
    typeHere(QStringLiteral("T1"));
    press(Qt::Key_Return);
    EXPECT_EQ(column(QStringLiteral("DBGrid1"), 0), (QStringList{QStringLiteral("T01"), QStringLiteral("T10")}));
    ASSERT_EQ(QApplication::focusWidget(), box(QStringLiteral("Text4")));
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T10"));

    // Passing through the name box without typing keeps the teacher too (the empty subject box complains).
    box(QStringLiteral("Text4"))->setText(QStringLiteral("M101"));
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), box(QStringLiteral("Text2")));
    press(Qt::Key_Tab);
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T10"));
    EXPECT_EQ(box(QStringLiteral("Text2"))->text(), QStringLiteral("มาลี ศรีสุข"));

    // A teacher chosen in the list with the arrow keys is taken when the box is left.
    press(Qt::Key_Backtab);
    // The list holds the two teachers of the learning area, so two Downs go 0 to 1 and round to 0
    // again. Row 0 was current before as well, yet T10 was kept then: using the arrows is what
    // makes the row a choice, not the row having changed.
    ASSERT_EQ(currentRow(QStringLiteral("DBGrid1")), 0);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T01"));
    EXPECT_EQ(box(QStringLiteral("Text2"))->text(), QStringLiteral("สมชาย ใจดี"));

    // A typed name chooses its teacher when the box is left.
    press(Qt::Key_Backtab);
    // Typing replaces the selected name. "สุ" begins just one teacher's name, สุดา รักเรียน, and
    // taking her changes the id and the learning area as well.
    box(QStringLiteral("Text2"))->selectAll();
    typeHere(QStringLiteral("สุ"));
    press(Qt::Key_Tab);
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T02"));
    EXPECT_EQ(box(QStringLiteral("Text3"))->text(), QStringLiteral("ภาษาไทย"));
    // Nothing in the whole walk may raise a message. That is why the subject box was filled before
    // the focus left it.
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(AssignmentWindow, BoxesThatFindNothingSaySo)
{
    typeHere(QStringLiteral("T1"));
    press(Qt::Key_Return);
    // Filled directly so that moving the focus out of the subject box adds no message of its own
    // to the script.
    box(QStringLiteral("Text4"))->setText(QStringLiteral("M101"));
    // A quote filters like any other character: nothing begins with it.
    box(QStringLiteral("Text1"))->setFocus();
    box(QStringLiteral("Text1"))->selectAll();
    typeHere(QStringLiteral("T'"));
    EXPECT_EQ(grid(QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
    // With no rows on display Down has nowhere to go and must do no harm. Enter then reports the
    // missing teacher, empties the name and learning area left from T10, and keeps the focus in
    // the box.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ไม่พบข้อมูลอาจารย์")});
    EXPECT_EQ(box(QStringLiteral("Text2"))->text(), QString());
    EXPECT_EQ(box(QStringLiteral("Text3"))->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), box(QStringLiteral("Text1")));

    script.clear();
    // A learning area is put back so the next check can show a difference: Enter on an unknown
    // name leaves it alone, while Enter on an unknown id clears it.
    box(QStringLiteral("Text3"))->setText(QStringLiteral("คณิตศาสตร์"));
    box(QStringLiteral("Text2"))->setFocus();
    typeHere(QStringLiteral("ไม่มีใคร"));
    press(Qt::Key_Return);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ไม่มีข้อมูล")});
    EXPECT_EQ(box(QStringLiteral("Text3"))->text(), QStringLiteral("คณิตศาสตร์"));
    // Leaving the box with a typed name that names nobody.
    box(QStringLiteral("Text4"))->setFocus();
    // last() is used because the message from pressing Enter is still in the script. The two
    // differ: Enter in the name box says there is no data, leaving the box says the teacher was
    // not found.
    EXPECT_EQ(script.texts().last(), QStringLiteral("ไม่พบข้อมูลอาจารย์"));

    // Enter in the subject box with no match moves on, and leaving the box says so.
    script.clear();
    typeHere(QStringLiteral("ZZ"));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), combo(QStringLiteral("Combo1")));
    // Enter moves the focus, which also leaves the box, and the two together must give a single
    // message.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ไม่พบข้อมูลรายวิชา")});
    // Empty, it says so even when the list shows subjects.
    script.clear();
    box(QStringLiteral("Text4"))->setFocus();
    box(QStringLiteral("Text4"))->clear();
    // Clearing the box lifts the filter and all four subjects are listed again. A current row in
    // that list does not count as a choice.
    EXPECT_EQ(grid(QStringLiteral("DBGrid2"))->model()->rowCount(), 4);
    press(Qt::Key_Tab);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ไม่พบข้อมูลรายวิชา")});
}

TEST_F(AssignmentWindow, SaveReportsWhatIsMissingAndWritesNothing)
{
    // No assignments are stored, so there is none to edit, and outside the add mode Save can do no
    // more than ask for Command1 first. With an assignment on show the same button rewrites it, as
    // the edit test does.
    click(QStringLiteral("Command3"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณากดปุ่มป้อนข้อมูล")});
    click(QStringLiteral("Command1"));
    // Each case departs from the valid set T01, M101, 1/01, ไม่จอง in one field, so the message
    // can be put down to that field. A null focus means that where the focus goes is not checked.
    const struct {
        const char *teacher, *subject, *classKey, *room, *message, *focus;
    } cases[] = {
        {"T01", "M101", "1/09", "ไม่จอง", "เลือกห้องเรียน ", "Combo1"},
        {"", "M101", "1/01", "ไม่จอง", "ป้อนรหัสอาจารย์", "Text1"},
        {"T01", "", "1/01", "ไม่จอง", "ป้อนรหัสวิชาเรียน", "Text4"},
        {"T01", "M101", "1/01", "", "เลือกห้องปฏิบัติการ", "Combo2"},
        {"T01", "X1", "1/01", "ไม่จอง", "รหัสวิชาไม่ถูกต้อง", nullptr},
        {"T77", "M101", "1/01", "ไม่จอง", "รหัสอาจารย์น่าจะผิดนะครับ", nullptr},
    };
    for (const auto& c : cases) {
        script.clear();
        box(QStringLiteral("Text1"))->setText(QString::fromUtf8(c.teacher));
        box(QStringLiteral("Text4"))->setText(QString::fromUtf8(c.subject));
        combo(QStringLiteral("Combo1"))->setEditText(QString::fromUtf8(c.classKey));
        combo(QStringLiteral("Combo2"))->setEditText(QString::fromUtf8(c.room));
        // Starting each case from the button means that a focus found on a box afterwards was put
        // there by the refused save, and not left over from the case before.
        button(QStringLiteral("Command3"))->setFocus();
        click(QStringLiteral("Command3"));
        ASSERT_EQ(script.shown().size(), 1u) << c.message;
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.focus)) << c.message;
        }
    }
    // clear() runs at the start of a case, so the last case's message is still here to be looked
    // at.
    EXPECT_EQ(script.shown()[0].title, ui::programTitle);
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::None);
    EXPECT_TRUE(stored().empty());
}

TEST_F(AssignmentWindowWithRows, AnEditRewritesTheShownRowAndADuplicateIsRefused)
{
    // The first assignment by teacher, class and subject: T01, 1/01, M101 in LAB1.
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T01"));
    EXPECT_EQ(combo(QStringLiteral("Combo1"))->currentText(), QStringLiteral("1/01"));
    EXPECT_EQ(combo(QStringLiteral("Combo2"))->currentText(), QStringLiteral("LAB1"));
    EXPECT_EQ(column(QStringLiteral("MSFlexGrid1"), 2),
              (QStringList{QStringLiteral("1/01"), QStringLiteral("1/02"), QStringLiteral("1/01")}));

    // Typed in lower case, the id still finds T10, and both the stored row and the box end up with
    // the teacher's own spelling.
    box(QStringLiteral("Text1"))->setText(QStringLiteral("t10"));
    click(QStringLiteral("Command3"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("เสร็จสิ้นการบันทึก")});
    EXPECT_EQ(stored()[2], (QStringList{"T10", "1/01", "M101", "LAB1", "3"}));
    // Both teachers are recounted: T01 drops from 6 to 3 by losing one M101, and T10 goes from
    // nothing to 3.
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T01")), 3);
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T10")), 3);
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T10"));

    // Adding a subject that the class has already: the labels show what it would give, nothing is written.
    script.clear();
    click(QStringLiteral("Command1"));
    // Command1 keeps T10 and M101 in the boxes, so the class is the one thing to change. T01
    // already teaches M101 in 1/02, and the clash is on class and subject: a different teacher
    // does not make it allowed.
    combo(QStringLiteral("Combo1"))->setEditText(QStringLiteral("1/02"));
    click(QStringLiteral("Command3"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ห้องเรียนนี้มีอาจารย์สอนอยู่แล้วในวิชานี้                 ")});
    // T10's stored load is 3, and the refused row would add M101's 3, hence 6 in the label while
    // the table keeps its three rows.
    EXPECT_EQ(label(QStringLiteral("Label14")), QStringLiteral(" มาลี ศรีสุข = 6 คาบ กิจกรรม = 0 คาบ  รวม =6 คาบ  "));
    EXPECT_EQ(stored().size(), 3u);

    // Cancel goes back to the first assignment and the commands.
    click(QStringLiteral("Command5"));
    EXPECT_TRUE(button(QStringLiteral("Command1"))->isEnabled());
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T01"));
}

TEST_F(AssignmentWindowWithRows, DeleteAndClearAllAskFirstAndRecountTheLoads)
{
    // The answer has to be waiting before the click, since the question comes up while the click
    // is being handled.
    script.answer(Answer::No);
    click(QStringLiteral("Command2"));
    EXPECT_EQ(stored().size(), 3u);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("ยืนยันการลบ"));
    EXPECT_EQ(script.shown()[0].defaultAnswer, Answer::No);

    script.answer(Answer::Yes);
    click(QStringLiteral("Command2"));
    // The row deleted is the one on show, T01 with 1/01 in LAB1. T01 keeps 1/02, so the load is 6
    // - 3 = 3.
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T01")), 3);
    // The first assignment now, with its own teacher's name and learning area.
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T01"));
    EXPECT_EQ(combo(QStringLiteral("Combo1"))->currentText(), QStringLiteral("1/02"));
    EXPECT_EQ(box(QStringLiteral("Text2"))->text(), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(label(QStringLiteral("Label14")), QStringLiteral(" สมชาย ใจดี = 3 คาบ กิจกรรม = 0 คาบ  รวม =3 คาบ  "));
    EXPECT_EQ(label(QStringLiteral("Label15")), QStringLiteral("ห้องปฏิบัติการ  ไม่จอง = 0 คาบ"));

    // Clearing everything is confirmed with Ok or Cancel, where deleting one row takes Yes or No.
    script.answer(Answer::Cancel);
    click(QStringLiteral("Command7"));
    EXPECT_EQ(stored().size(), 2u);
    script.answer(Answer::Ok);
    click(QStringLiteral("Command7"));
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T01")), 0);
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T02")), 0);
    EXPECT_EQ(grid(QStringLiteral("MSFlexGrid1"))->model()->rowCount(), 0);
}

TEST_F(AssignmentWindowWithRows, AfterARefusedEditSaveAndDeleteActOnTheAssignmentShown)
{
    program.shell().add(QStringLiteral("classroom"),
                        [this] { return new StandInEditor(program.session(), QStringLiteral("classroom")); });
    // The activation after an editor closes makes the first assignment current; the boxes still show another.
    const struct {
        const char* command;
        std::vector<QStringList> after;
    } cases[] = {
        {"Command3",
         {{"T10", "1/01", "TH101", "ไม่จอง", "4"},
          {"T01", "1/02", "M101", "ไม่จอง", "0"},
          {"T01", "1/01", "M101", "LAB1", "0"}}},
        {"Command2", {{"T01", "1/02", "M101", "ไม่จอง", "0"}, {"T01", "1/01", "M101", "LAB1", "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The search puts the TH101 row in the boxes, which makes the shown assignment differ from
        // the first one before the refused save.
        combo(QStringLiteral("text9"))->setEditText(QStringLiteral("TH101"));
        click(QStringLiteral("Command4"));
        ASSERT_EQ(box(QStringLiteral("Text4"))->text(), QStringLiteral("TH101"));
        box(QStringLiteral("Text1"))->setText(QStringLiteral("T77"));
        script.clear();
        click(QStringLiteral("Command3"));
        ASSERT_TRUE(script.texts().contains(QStringLiteral("รหัสอาจารย์น่าจะผิดนะครับ")));
        // Opening and closing the class editor brings the window back to the front. The boxes must
        // come through that unchanged.
        click(QStringLiteral("Command10"));
        ASSERT_TRUE(program.shown(QStringLiteral("classroom")));
        program.window(QStringLiteral("classroom"))->closeWindow();
        settle();
        ASSERT_EQ(box(QStringLiteral("Text4"))->text(), QStringLiteral("TH101"));

        box(QStringLiteral("Text1"))->setText(QStringLiteral("T10"));
        script.clear();
        // Meant for the delete's question; the answer is set in both passes to keep them alike.
        script.answer(Answer::Yes);
        click(QString::fromUtf8(c.command));
        EXPECT_EQ(stored(), c.after);
    }
    // T01's two rows were untouched, 3 + 3 = 6. T10 held 4 after the first pass and is back to 0
    // once that row is deleted.
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T01")), 6);
    EXPECT_EQ(school::loadOf(program.db(), QStringLiteral("T10")), 0);
}

TEST_F(AssignmentWindowWithRows, TheOverviewAndTheSearchListOneTeachersOrOneSubjectsAssignments)
{
    QTableView* overview = grid(QStringLiteral("MSFlexGrid1"));
    // Each teacher's id stands once beside the teacher's rows.
    EXPECT_EQ(overview->rowSpan(0, 0), 2);
    EXPECT_EQ(overview->rowSpan(2, 0), 1);
    // Row 2 is T02's single row, below the two of T01. Clicking it fills the search teacher, runs
    // the search and shows the assignment found.
    QTest::mouseClick(overview->viewport(), Qt::LeftButton, {},
                      overview->visualRect(overview->model()->index(2, 0)).center());
    settle();
    EXPECT_EQ(box(QStringLiteral("Text8"))->text(), QStringLiteral("T02"));
    EXPECT_EQ(column(QStringLiteral("DBGrid3"), 2), QStringList{QStringLiteral("TH101")});
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T02"));

    find<QComboBox>(QStringLiteral("text9"))->setFocus();
    settle();
    // The search goes by teacher or by subject: entering the subject box empties the teacher box.
    EXPECT_EQ(box(QStringLiteral("Text8"))->text(), QString());
    QComboBox* subjects = combo(QStringLiteral("text9"));
    // Every assigned subject once, ascending.
    ASSERT_EQ(subjects->count(), 2);
    EXPECT_EQ(subjects->itemText(0), QStringLiteral("M101"));
    EXPECT_EQ(subjects->itemText(1), QStringLiteral("TH101"));
    subjects->setEditText(QStringLiteral("M101"));
    click(QStringLiteral("Command4"));
    // The result stands in the order the rows were added, 1/02 before 1/01, unlike the overview,
    // which sorts by teacher and class.
    EXPECT_EQ(column(QStringLiteral("DBGrid3"), 3), (QStringList{QStringLiteral("1/02"), QStringLiteral("1/01")}));
    // The result's first row is shown, and choosing another shows that one.
    EXPECT_EQ(combo(QStringLiteral("Combo1"))->currentText(), QStringLiteral("1/02"));
    grid(QStringLiteral("DBGrid3"))->setCurrentIndex(grid(QStringLiteral("DBGrid3"))->model()->index(1, 0));
    EXPECT_EQ(combo(QStringLiteral("Combo2"))->currentText(), QStringLiteral("LAB1"));

    // Enter in the search teacher box takes the teacher and searches.
    box(QStringLiteral("Text8"))->setFocus();
    // "T0" matches T01 and T02, and Enter takes the first of them.
    typeHere(QStringLiteral("T0"));
    press(Qt::Key_Return);
    EXPECT_EQ(box(QStringLiteral("Text8"))->text(), QStringLiteral("T01"));
    EXPECT_EQ(column(QStringLiteral("DBGrid3"), 0), (QStringList{QStringLiteral("T01"), QStringLiteral("T01")}));

    // The hidden overview command rebuilds the overview.
    QPushButton* rebuild = find<QPushButton>(QStringLiteral("Command12"));
    EXPECT_FALSE(rebuild->isVisible());
    school::addAssignment(program.db(), QStringLiteral("T10"), QStringLiteral("11/01"), QStringLiteral("SC101"));
    // click() is called on the button itself because a hidden button cannot be reached with the
    // mouse. The row added behind the window's back makes 3 + 1 = 4 rows.
    rebuild->click();
    EXPECT_EQ(overview->model()->rowCount(), 4);
    EXPECT_TRUE(script.texts().isEmpty());
}

TEST_F(AssignmentWindowWithRows, PickingAFullRoomWarns)
{
    school::addSubject(program.db(), QStringLiteral("BIG"), QStringLiteral("ใหญ่"), 36);
    school::addAssignment(program.db(), QStringLiteral("T10"), QStringLiteral("11/01"), QStringLiteral("BIG"),
                          QStringLiteral("LAB1"));
    // LAB1 holds 3 + 36 periods; the subject chosen last adds its own.
    const struct {
        // M101 in LAB1 comes to 39 + 3 = 42 periods and warns. LAB2 has no bookings, and ไม่จอง,
        // the entry for booking no room, does not warn whatever the subject.
        const char* subject;
        const char* room;
        bool warns;
    } cases[] = {{"M101", "LAB1", true}, {"M102", "LAB2", false}, {"M101", "ไม่จอง", false}};
    for (const auto& c : cases) {
        script.clear();
        box(QStringLiteral("Text4"))->setFocus();
        box(QStringLiteral("Text4"))->setText(QString::fromUtf8(c.subject));
        press(Qt::Key_Return);
        QComboBox* rooms = combo(QStringLiteral("Combo2"));
        rooms->setCurrentIndex(rooms->findText(QString::fromUtf8(c.room)));
        // Setting the index from code does not emit activated, which Qt keeps for a choice made by
        // the user, so it is emitted by hand.
        Q_EMIT rooms->activated(rooms->currentIndex());
        EXPECT_EQ(script.texts().contains(QStringLiteral("ห้องถูกจองเต็มแล้ว")), c.warns) << c.subject << c.room;
    }
    EXPECT_EQ(combo(QStringLiteral("Combo2"))->itemText(0), QStringLiteral("ไม่จอง"));
}

TEST_F(AssignmentWindow, TheEditorButtonsOpenTheirWindowsModallyAndTheListsFollow)
{
    // Filled when the shell builds an editor. Looking up a window that was not opened gives a null
    // pointer, which the ASSERT in the loop catches before it is used.
    std::map<QString, StandInEditor*> editors;
    for (const char* name : {"frm2", "frm4", "classroom", "frm3"}) {
        const QString window = QString::fromUtf8(name);
        program.shell().add(window, [this, window, &editors] {
            auto* editor = new StandInEditor(program.session(), window, [window](data::Database& db) {
                // The rows are added while the editor loads, after the assignment window filled
                // its lists, so finding them later proves that the lists were read again.
                if (window == QLatin1String("classroom"))
                    school::addClass(db, QStringLiteral("2/01"));
                if (window == QLatin1String("frm3"))
                    school::addRoom(db, QStringLiteral("GYM"));
            });
            editors[window] = editor;
            return editor;
        });
    }
    click(QStringLiteral("Command1"));
    box(QStringLiteral("Text1"))->setText(QStringLiteral("T55"));
    box(QStringLiteral("Text4"))->setText(QStringLiteral("ART1"));
    const struct {
        const char *button, *window, *code;
    } cases[] = {{"Command8", "frm2", "T55"},
                 {"Command9", "frm4", "ART1"},
                 {"Command10", "classroom", nullptr},
                 {"Command11", "frm3", nullptr}};
    for (const auto& c : cases) {
        click(QString::fromUtf8(c.button));
        StandInEditor* editor = editors[QString::fromUtf8(c.window)];
        ASSERT_TRUE(editor && editor->isVisible()) << c.window;
        EXPECT_TRUE(editor->wasModal);
        QVariantMap expected;
        // The two editors without a code are compared with an empty map, so passing them any
        // argument would fail.
        if (c.code)
            expected.insert(QStringLiteral("addFromAssignment"), QString::fromUtf8(c.code));
        EXPECT_EQ(editor->received, expected) << c.window;
        editor->closeWindow();
        settle();
    }
    // Back in front, in add mode still, with the new class and room in the lists.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("T55"));
    EXPECT_NE(combo(QStringLiteral("Combo1"))->findText(QStringLiteral("2/01")), -1);
    EXPECT_NE(combo(QStringLiteral("Combo2"))->findText(QStringLiteral("GYM")), -1);
    EXPECT_FALSE(button(QStringLiteral("Command1"))->isEnabled());
}

TEST(AssignmentWindowEditors, AnEditorOpenedByItsButtonGivesTheFrontBackWhenItsCloseCommandIsPressed)
{
    // Uses a program of its own without the fixture, and the order matters: the school is named
    // and filled, the log-in follows, and the window is opened from the main window's button. That
    // hides the main window, so a main window seen later would have come up wrongly.
    testing_support::RunningProgram program;
    program.nameSchool();
    school::fillSmall(program.db());
    program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command5"));
    QWidget* assignments = program.shown(fm100);
    ASSERT_TRUE(assignments);
    ASSERT_FALSE(program.shown(QStringLiteral("main")));
    const struct {
        const char *button, *window, *cancel, *close;
    } cases[] = {{"Command8", "frm2", "Command1", "Command2"},
                 {"Command9", "frm4", "Command1", "Command2"},
                 {"Command10", "classroom", "Command5", "Command7"},
                 {"Command11", "frm3", "Command1", "Command2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        MessageScript script;
        QTest::mouseClick(testing_support::child<QPushButton>(assignments, QString::fromUtf8(c.button)),
                          Qt::LeftButton);
        settle();
        const QString editor = QString::fromUtf8(c.window);
        ASSERT_TRUE(program.shown(editor));
        // Out of the add mode it may have started in, then closed by its own command.
        program.click(editor, QString::fromUtf8(c.cancel));
        program.click(editor, QString::fromUtf8(c.close));
        settle();
        EXPECT_FALSE(program.shown(editor));
        EXPECT_FALSE(program.shown(QStringLiteral("main")));
        // Being hidden is not enough for the editor: the window that opened it has to be the
        // active one again, and not the main window.
        EXPECT_EQ(QApplication::activeWindow(), assignments);
    }
}

namespace {

class AssignmentWindowWithActivityRow : public AssignmentWindow {
protected:
    void prepare(data::Database& db) override
    {
        school::addActivity(db, QStringLiteral("ลูกเสือ"), QStringLiteral("1/01,1/02"), QStringLiteral("วันพุธ"),
                            QStringLiteral("7"));
        school::addStaff(db, QStringLiteral("T01"), QStringLiteral("ลูกเสือ"));
        // The last argument makes this an activity row, as opposed to one for a subject. Its class
        // field lists two classes, which is why the class box is locked while the row is shown.
        school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/01,1/02"), QStringLiteral("ลูกเสือ"),
                              QStringLiteral("ไม่จอง"), 1);
    }
};

} // namespace

TEST_F(AssignmentWindowWithActivityRow, AnActivityRowIsShownAsAnActivityAlsoAfterAnAddIsCancelled)
{
    StandInEditor* activities = nullptr;
    program.shell().add(QStringLiteral("funion2"), [this, &activities] {
        activities = new StandInEditor(program.session(), QStringLiteral("funion2"));
        return activities;
    });
    QComboBox* classBox = combo(QStringLiteral("Combo1"));
    EXPECT_FALSE(classBox->isEnabled());

    click(QStringLiteral("Command1"));
    // A new assignment starts as one for a subject, so the class box opens up even though an
    // activity was on show.
    EXPECT_TRUE(classBox->isEnabled());
    click(QStringLiteral("Command5"));
    // Cancel shows the first assignment again, as an activity: its classes are not the class box's to change.
    EXPECT_FALSE(classBox->isEnabled());
    EXPECT_EQ(box(QStringLiteral("Text4"))->text(), QStringLiteral("ลูกเสือ"));

    // The subject's "..." opens the activity window for the activity shown.
    click(QStringLiteral("Command9"));
    ASSERT_TRUE(activities && activities->isVisible());
    EXPECT_EQ(activities->received.value(QStringLiteral("addFromAssignment")).toString(), QStringLiteral("ลูกเสือ"));
    activities->closeWindow();
    settle();
}
