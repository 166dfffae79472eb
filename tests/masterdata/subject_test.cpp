/*
 * Drives the window frm4 by keyboard and mouse and checks its boxes, its messages and the subjects
 * stored. Subjects are put in the database before the window is opened, and replies to prompts are
 * queued in a MessageScript before the action that asks for them. Much of the code deals with the
 * link between boxes, where credits propose the periods and the block, and with the add and edit
 * modes that decide what a save does. The last test looks at pixels instead: it grabs grid cells
 * and measures how far the drawn letters differ.
 */
#include "masterdatatest.h"

#include <QLineEdit>

using namespace testing_support;

namespace {

const QString frm4 = QStringLiteral("frm4");

class SubjectWindow : public MasterDataTest {
protected:
    void addSubject(const QString& id, double credits, int periods, int block, int type = 3)
    {
        data::insertRecord(db(), data::Subject{id, QStringLiteral("วิชา ") + id, credits, periods, block, type});
    }
    // Compares ids exactly, so a hit also proves that the code was stored as typed. It reads the
    // table on each call and therefore sees the latest save; an absent subject gives an empty
    // optional.
    std::optional<data::Subject> stored(const QString& id)
    {
        for (const data::Subject& subject : data::readSubjects(db()))
            if (subject.id == id)
                return subject;
        return std::nullopt;
    }
    QString periods() { return text(frm4, QStringLiteral("Text4")); }
    QString block() { return text(frm4, QStringLiteral("Text5")); }
};

TEST_F(SubjectWindow, AddsFindsEditsAndDeletesByKeyboardAlone)
{
    addSubject(QStringLiteral("ท21101"), 1.5, 3, 1);
    ASSERT_TRUE(open(frm4));
    MessageScript script;
    control(frm4, QStringLiteral("Comnew"))->setFocus();
    press(Qt::Key_Space);
    ASSERT_EQ(focused(), control(frm4, QStringLiteral("Text1")));
    // Code, name, credits, periods and block, in the order Return walks the boxes. One credit
    // proposes 2 periods and a block of 1, so the stored 3 and 2 prove that typed values win over
    // the proposal.
    const char* typed[] = {"O'Neil", "' or 1=1 --", "1", "3", "2"};
    for (const char* t : typed) {
        typeText(focused(), QString::fromUtf8(t));
        press(Qt::Key_Return);
    }
    ASSERT_EQ(focused(), control(frm4, QStringLiteral("Comsave")));
    // The subject shown before has type 3, so the stored type 1 can only come from this choice.
    control(frm4, QStringLiteral("Option1"))->setFocus();
    press(Qt::Key_Space);
    control(frm4, QStringLiteral("Comsave"))->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    const auto added = stored(QStringLiteral("O'Neil"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name, QStringLiteral("' or 1=1 --"));
    EXPECT_EQ(added->credits.toDouble(), 1.0);
    EXPECT_EQ(added->periodsPerWeek, 3);
    EXPECT_EQ(added->blockLength, 2);
    EXPECT_EQ(added->type, 1);

    control(frm4, QStringLiteral("Comfind"))->setFocus();
    script.type(QStringLiteral("ท21101"));
    press(Qt::Key_Space);
    EXPECT_EQ(text(frm4, QStringLiteral("Text1")), QStringLiteral("ท21101"));
    control(frm4, QStringLiteral("Comfind"))->setFocus();
    script.type(QStringLiteral("O'Neil"));
    press(Qt::Key_Space);
    EXPECT_EQ(text(frm4, QStringLiteral("Text2")), QStringLiteral("' or 1=1 --"));
    control(frm4, QStringLiteral("Comfind"))->setFocus();
    script.type(QStringLiteral("' or '1'='1"));
    // A search without a hit gives one message and leaves the subject shown before, O'Neil, in the
    // boxes.
    press(Qt::Key_Space);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ไม่พบข้อมูลที่ค้นหา")});
    EXPECT_EQ(script.shown().back().title, QStringLiteral("ค้นหาไม่พบ"));
    EXPECT_EQ(text(frm4, QStringLiteral("Text1")), QStringLiteral("O'Neil"));

    control(frm4, QStringLiteral("Comshow"))->setFocus();
    press(Qt::Key_Space);
    // Only the periods change here. The save must write them to the current subject and leave the
    // other one at 3.
    type(frm4, QStringLiteral("Text4"), QStringLiteral("4"));
    control(frm4, QStringLiteral("Comsave"))->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(stored(QStringLiteral("O'Neil"))->periodsPerWeek, 4);
    EXPECT_EQ(stored(QStringLiteral("ท21101"))->periodsPerWeek, 3);

    control(frm4, QStringLiteral("Comdel"))->setFocus();
    script.answer(Answer::Yes);
    press(Qt::Key_Space);
    EXPECT_FALSE(stored(QStringLiteral("O'Neil")));
    EXPECT_EQ(text(frm4, QStringLiteral("Text1")), QStringLiteral("ท21101"));
}

TEST_F(SubjectWindow, CreditsProposePeriodsAndBlockAsTheyAreTyped)
{
    MessageScript script;
    ASSERT_TRUE(open(frm4));
    auto* credits = control<QComboBox>(frm4, QStringLiteral("Text3"));
    credits->setFocus();
    // The periods expected after each key, as the text grows: "2" gives 4, "2." still 4 and "2.5"
    // gives 5. The "x" is not accepted, so text and periods stay as they are.
    const struct {
        char key;
        const char* periods;
    } keys[] = {{'2', "4"}, {'.', "4"}, {'5', "5"}, {'x', "5"}};
    for (const auto& k : keys) {
        // Puts the block at 3 before each key so that its return to 1 can be seen; it returns even
        // after the refused "x".
        control<QComboBox>(frm4, QStringLiteral("Text5"))->setEditText(QStringLiteral("3"));
        QTest::keyClick(credits, k.key);
        EXPECT_EQ(periods(), QString::fromUtf8(k.periods)) << k.key;
        EXPECT_EQ(block(), QStringLiteral("1")) << k.key;
    }
    EXPECT_EQ(credits->currentText(), QStringLiteral("2.5"));

    // Choosing from the list proposes periods just as typing does: 1.5 gives 3.
    credits->setCurrentIndex(credits->findText(QStringLiteral("1.5")));
    EXPECT_EQ(periods(), QStringLiteral("3"));
    // Empty credits propose nothing, so the earlier periods and block stay.
    credits->lineEdit()->clear();
    EXPECT_EQ(periods(), QStringLiteral("3"));
    EXPECT_EQ(block(), QStringLiteral("1"));

    // The letter does not get into the box, so the periods read 2.
    type(frm4, QStringLiteral("Text4"), QStringLiteral("2y"));
    EXPECT_EQ(periods(), QStringLiteral("2"));
    // With 2 periods, a block of 3 does not last: it is set to 1 once the focus leaves the box.
    type(frm4, QStringLiteral("Text5"), QStringLiteral("3"));
    control(frm4, QStringLiteral("Text1"))->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(block(), QStringLiteral("1"));
    EXPECT_TRUE(script.texts().size() == 1u); // only the empty table's notice
}

TEST_F(SubjectWindow, ShowsTheStoredPeriodsNotTheDerivedOnes)
{
    // Half a credit would propose 1 period and a block of 1. The stored 2 and 2 show whether
    // filling the boxes from a record wrongly sets off the proposal.
    addSubject(QStringLiteral("พ21108"), 0.5, 2, 2, 2);
    ASSERT_TRUE(open(frm4));
    EXPECT_EQ(text(frm4, QStringLiteral("Text3")), QStringLiteral("0.5"));
    EXPECT_EQ(periods(), QStringLiteral("2"));
    EXPECT_EQ(block(), QStringLiteral("2"));
    EXPECT_TRUE(control<QRadioButton>(frm4, QStringLiteral("Option2"))->isChecked());
    // A new subject starts with the type shown before.
    click(frm4, QStringLiteral("Comnew"));
    EXPECT_TRUE(control<QRadioButton>(frm4, QStringLiteral("Option2"))->isChecked());
    EXPECT_EQ(text(frm4, QStringLiteral("Text1")), QString());
}

// Each case tries to add under the taken code ค21102. The last two hold valid numbers and get as
// far as the duplicate message, which shows that the numbers are checked before the code and that
// 32767 is still allowed while 32768 is not.
TEST_F(SubjectWindow, SaveWantsCreditsPeriodsAndBlockAboveZero)
{
    addSubject(QStringLiteral("ค21102"), 2, 4, 1);
    ASSERT_TRUE(open(frm4));
    const struct {
        const char *credits, *periods, *block, *message;
    } cases[] = {
        {"0", "2", "1", "กรุณาป้อนข้อมูลให้ครบ"},
        {"1", "", "1", "กรุณาป้อนข้อมูลให้ครบ"},
        {"1", "2", "ก", "กรุณาป้อนข้อมูลให้ครบ"},
        {"1", "2.5", "1", "กรุณาป้อนข้อมูลให้ครบ"},
        // Credits the file would give back as another number ("1e+20").
        {"99999999999999999999", "2", "1", "กรุณาป้อนข้อมูลให้ครบ"},
        {"1.00000000000000000001", "2", "1", "กรุณาป้อนข้อมูลให้ครบ"},
        // More periods or a longer block than the count fields hold.
        {"1", "32768", "1", "กรุณาป้อนข้อมูลให้ครบ"},
        {"1", "1000000000", "1", "กรุณาป้อนข้อมูลให้ครบ"},
        {"1", "2", "32768", "กรุณาป้อนข้อมูลให้ครบ"},
        {"1", "32767", "1", "ข้อมูลรหัส ซ้ำ"},
        {"1", "2", "1", "ข้อมูลรหัส ซ้ำ"}, // the code is taken
    };
    for (const auto& c : cases) {
        // A new script for each case, so that its texts hold the message of this save alone.
        MessageScript script;
        click(frm4, QStringLiteral("Comnew"));
        control<QLineEdit>(frm4, QStringLiteral("Text1"))->setText(QStringLiteral("ค21102"));
        // Credits go in before periods and block, because a change of credits can overwrite both.
        control<QComboBox>(frm4, QStringLiteral("Text3"))->setEditText(QString::fromUtf8(c.credits));
        control<QComboBox>(frm4, QStringLiteral("Text4"))->setEditText(QString::fromUtf8(c.periods));
        control<QComboBox>(frm4, QStringLiteral("Text5"))->setEditText(QString::fromUtf8(c.block));
        click(frm4, QStringLiteral("Comsave"));
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)}) << c.credits << c.periods << c.block;
        EXPECT_TRUE(adding(frm4));
        EXPECT_EQ(stored(QStringLiteral("ค21102"))->credits.toDouble(), 2.0);
        // Leaves add mode, so that the next case starts afresh and the save after the loop finds
        // no mode on.
        click(frm4, QStringLiteral("Command1"));
    }
    MessageScript script;
    click(frm4, QStringLiteral("Comsave"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกว่าจะป้อนใหม่ หรือแก้ไข")});
}

TEST_F(SubjectWindow, EnterOnAKnownCodeOffersToShowIt)
{
    addSubject(QStringLiteral("ท21101"), 1.5, 3, 1);
    addSubject(QStringLiteral("ค21102"), 2, 4, 1);
    ASSERT_TRUE(open(frm4));
    // Yes fills the boxes with the stored subject and No empties them. Add mode stays on either
    // way, so after Yes a save is still an insert and fails on the taken code.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        MessageScript script;
        script.answer(answer);
        click(frm4, QStringLiteral("Comnew"));
        type(frm4, QStringLiteral("Text1"), QStringLiteral("ค21102"));
        // A name unlike the stored one, so that both replies visibly replace what was typed.
        type(frm4, QStringLiteral("Text2"), QStringLiteral("อื่น"));
        control(frm4, QStringLiteral("Text1"))->setFocus();
        press(Qt::Key_Return);
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("มีรหัสวิชานี้แล้วต้องการแสดงข้อมูลหรือไม่")});
        EXPECT_TRUE(adding(frm4));
        if (answer == Answer::Yes) {
            EXPECT_EQ(text(frm4, QStringLiteral("Text2")), QStringLiteral("วิชา ค21102"));
            click(frm4, QStringLiteral("Comsave"));
            EXPECT_EQ(script.texts().back(), QStringLiteral("ข้อมูลรหัส ซ้ำ"));
        } else {
            EXPECT_EQ(text(frm4, QStringLiteral("Text1")), QString());
            EXPECT_EQ(text(frm4, QStringLiteral("Text2")), QString());
        }
        click(frm4, QStringLiteral("Command1"));
    }
    // Neither reply may add or remove a subject.
    EXPECT_EQ(data::readSubjects(db()).size(), 2u);
}

TEST_F(SubjectWindow, AnEditWhoseBoxesWereEmptiedByNoStillRewritesTheCurrentSubject)
{
    addSubject(QStringLiteral("ท21101"), 1.5, 3, 1);
    addSubject(QStringLiteral("ค21102"), 2, 4, 1);
    ASSERT_TRUE(open(frm4));
    // The first pass types the same code again and the second a new one. The first therefore
    // leaves the key at ค21102, and the second can start from the same row and rename it to
    // ค21109.
    for (const char* retyped : {"ค21102", "ค21109"}) {
        clickRow(frm4, 1);
        MessageScript script;
        script.answer(Answer::No);
        click(frm4, QStringLiteral("Comshow"));
        control(frm4, QStringLiteral("Text1"))->setFocus();
        // In edit mode the box holds the subject's own code, which counts as known, so Return asks
        // here as well.
        press(Qt::Key_Return);
        EXPECT_EQ(text(frm4, QStringLiteral("Text1")), QString());
        EXPECT_TRUE(editing(frm4));
        // Every box has to be typed again after No emptied them. Text3 comes before Text4 and
        // Text5 because credits propose the values of those two.
        const std::pair<const char*, const char*> boxes[] = {
            {"Text1", retyped}, {"Text2", "คณิตศาสตร์"}, {"Text3", "1"}, {"Text4", "2"}, {"Text5", "1"}};
        for (const auto& [box, typed] : boxes)
            type(frm4, QString::fromUtf8(box), QString::fromUtf8(typed));
        click(frm4, QStringLiteral("Comsave"));
        // The one text is the question from Return. Typing the known code again and saving it must
        // not ask a second time.
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("มีรหัสวิชานี้แล้วต้องการแสดงข้อมูลหรือไม่")}) << retyped;
        const std::vector<data::Subject> subjects = data::readSubjects(db());
        // Still two subjects, with the edited one in its old place: the save rewrote the current
        // row and added none, although the boxes had been empty in between.
        ASSERT_EQ(subjects.size(), 2u);
        EXPECT_EQ(subjects[0].id, QStringLiteral("ท21101"));
        EXPECT_EQ(subjects[1].id, QString::fromUtf8(retyped));
        EXPECT_EQ(subjects[1].name, QStringLiteral("คณิตศาสตร์"));
        EXPECT_FALSE(editing(frm4));
    }
}

TEST_F(SubjectWindow, ACodeOfWholeCharactersIsStoredShownFoundAndDeletedAsTyped)
{
    addSubject(QStringLiteral("ท21101"), 1.5, 3, 1);
    ASSERT_TRUE(open(frm4));
    MessageScript script;
    // The emoji takes two UTF-16 units, so the first code has ten characters but a QString size of
    // 11; counting or cutting by units could split it. The second begins with U+FEFF, the byte
    // order mark, which is invisible and which text decoders commonly drop at the start of a text.
    const QString codes[] = {QStringLiteral("ABCDEFGHI😀"), QString(QChar(0xFEFF)) + QStringLiteral("ว21101")};
    for (const QString& code : codes) {
        click(frm4, QStringLiteral("Comnew"));
        const std::pair<const char*, QString> boxes[] = {{"Text1", code},
                                                         {"Text2", QStringLiteral("วิชาใหม่")},
                                                         {"Text3", QStringLiteral("1")},
                                                         {"Text4", QStringLiteral("2")},
                                                         {"Text5", QStringLiteral("1")}};
        for (const auto& [box, typed] : boxes)
            type(frm4, QString::fromUtf8(box), typed);
        click(frm4, QStringLiteral("Comsave"));
        EXPECT_TRUE(stored(code)) << code.toStdString();
        EXPECT_EQ(column(frm4, 0).back(), code);

        // Moves to another row first, so that the find has to bring the new subject back into the
        // boxes.
        clickRow(frm4, 0);
        script.type(code);
        click(frm4, QStringLiteral("Comfind"));
        EXPECT_EQ(text(frm4, QStringLiteral("Text1")), code);
        script.answer(Answer::Yes);
        click(frm4, QStringLiteral("Comdel"));
        EXPECT_FALSE(stored(code)) << code.toStdString();
    }
    // Two questions about deleting and nothing else: both codes were saved and found without a
    // message.
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("ต้องการลบข้อมูลหรือไม่"), QStringLiteral("ต้องการลบข้อมูลหรือไม่")}));
    EXPECT_EQ(data::readSubjects(db()).size(), 1u);
}

TEST_F(SubjectWindow, OpenedFromTheAssignmentsItStartsAddingTheCodeTypedThere)
{
    addSubject(QStringLiteral("ท21101"), 1.5, 3, 1);
    // The second argument hands the window a code under the name addFromAssignment. It must open
    // with that code in the box and add mode on, although the table is not empty.
    ASSERT_TRUE(open(frm4, {{QStringLiteral("addFromAssignment"), QStringLiteral("ว21103")}}));
    EXPECT_EQ(text(frm4, QStringLiteral("Text1")), QStringLiteral("ว21103"));
    EXPECT_TRUE(adding(frm4));
    EXPECT_FALSE(enabled(frm4, QStringLiteral("Comfind")));
}

} // namespace

namespace {

/// The ink of a cell's text, from its first inked column on.
QImage textInk(QTableView* view, int row, int column)
{
    // Takes one pixel off each side to keep the cell's edges, where grid lines may run, out of the
    // ink.
    const QRect cell = view->visualRect(view->model()->index(row, column)).adjusted(1, 1, -1, -1);
    const QImage image = view->viewport()->grab(cell).toImage().convertToFormat(QImage::Format_Grayscale8);
    // Ink is what is more than 32 grey levels darker than the view's base colour, which passes
    // over faint smoothing at the edges of letters. This takes dark text on a light base for
    // granted.
    const int paper = qGray(view->palette().color(QPalette::Base).rgb());
    QImage ink(image.size(), QImage::Format_Grayscale8);
    ink.fill(0);
    // Stays at -1 until ink is met. The scan goes column by column, so the first hit has the
    // smallest x and x - first cannot be negative. Letters are lined up by their left edge this
    // way but keep their height in the cell; a cell without ink gives an all-black image.
    int first = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < paper - 32) {
                if (first < 0)
                    first = x;
                ink.setPixel(x - first, y, qRgb(255, 255, 255));
            }
    return ink;
}

/// The pixels inked in one image and not in the other, and those inked in the first.
std::pair<int, int> inkApart(const QImage& a, const QImage& b)
{
    // Both images are read at the coordinates of the first, so the second must be at least as
    // large. Ink missing from either side counts as apart, which means that the first number can
    // exceed the second.
    int apart = 0, inked = 0;
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y) {
            apart += (qGray(a.pixel(x, y)) > 0) != (qGray(b.pixel(x, y)) > 0);
            inked += qGray(a.pixel(x, y)) > 0;
        }
    return {apart, inked};
}

} // namespace

TEST_F(SubjectWindow, AThaiCodeInTheGridDrawsApartFromTheLatinLetterItResembles)
{
    // Subject codes start with the letter of their learning area, which a loopless face draws as the Latin
    // letter it resembles, within a pixel: a teacher must read "ท21101", not "n21101".
    const std::pair<QString, QString> lookAlikes[] = {{QStringLiteral("ท"), QStringLiteral("n")},
                                                      {QStringLiteral("ว"), QStringLiteral("ɔ")}};
    for (const auto& [thai, latin] : lookAlikes) {
        // Thai first, then its Latin double: the pairs take rows 0 and 1, and rows 2 and 3.
        addSubject(thai, 1, 2, 1);
        addSubject(latin, 1, 2, 1);
    }
    ASSERT_TRUE(open(frm4));
    auto* grid = control<QTableView>(frm4, QStringLiteral("DBGrid1"));
    // A selected cell is painted in highlight colours, which would upset the comparison with the
    // base colour.
    grid->selectionModel()->clear();
    // Lets pending events, repaints among them, run before the cells are grabbed.
    QApplication::processEvents();
    for (int row = 0; row < 4; row += 2) {
        const QString thai = lookAlikes[row / 2].first;
        // Makes sure that the even row holds the Thai letter; in any other order the wrong cells
        // would be compared.
        ASSERT_EQ(column(frm4, 0).at(row), thai);
        const auto [apart, inked] = inkApart(textInk(grid, row, 0), textInk(grid, row + 1, 0));
        // Without ink the next check would hold trivially, as 0 >= 0.
        ASSERT_GT(inked, 0) << thai.toStdString();
        // At least a fifth of the Thai letter's ink must differ: with 100 inked pixels, 20 apart
        // pass and 19 fail.
        EXPECT_GE(apart * 5, inked) << thai.toStdString() << ": " << apart << " of " << inked << " pixels apart";
    }
}
