/*
 * Checks the rules for saving, editing, deleting and counting teaching assignments directly on a
 * temporary database, with no window involved. A test builds an AssignmentForm with adding() or
 * editing(), changes some fields and passes it to saveAssignment(), then looks at the refusal, the
 * labels, the stored rows and the teacher's load. Rows made by add() go through the same save and
 * so keep the loads right, while school::addAssignment() puts in rows the rules would refuse. The
 * last test covers the search for teachers by typed text.
 */
#include "assignments/assignmentrules.h"
#include "data/assignments.h"

#include "school.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

#include <tuple>

using assignments::AssignmentForm;
using assignments::SaveRefusal;
using testing_support::TempDatabase;

namespace {

// A new fixture object is made for each test, so each starts from its own freshly filled database.
class AssignmentRules : public ::testing::Test {
protected:
    void SetUp() override { school::fillSmall(db()); }
    data::Database& db() { return m_temp.db(); }

    // A form in add mode with the given keys. The default room ไม่จอง means that no room is
    // booked. hasAssignments is read from the table at the moment of the call, so a form built
    // before another save can be out of date.
    AssignmentForm adding(const QString& teacher, const QString& subject, const QString& classKey,
                          const QString& room = QStringLiteral("ไม่จอง"))
    {
        AssignmentForm form;
        form.adding = true;
        form.hasAssignments = !data::readAssignmentsByTeacher(db()).empty();
        form.teacher = teacher;
        form.teacherName = QStringLiteral("ครู");
        form.subject = subject;
        form.classKey = classKey;
        form.room = room;
        return form;
    }

    /// The form as the window makes it after showing the assignment `rowId`, not in add mode.
    AssignmentForm editing(qint64 rowId)
    {
        AssignmentForm form;
        form.hasAssignments = true;
        form.teacherName = QStringLiteral("ครู");
        for (const data::Assignment& a : data::readAssignmentsByTeacher(db()))
            if (a.rowId == rowId) {
                // current keeps the row as stored, while the fields below are what a test goes on
                // to change; the save needs both to know which row to rewrite. An unknown rowId
                // leaves all of them as constructed.
                form.current = a;
                form.teacher = a.teacher;
                form.subject = a.subject;
                form.classKey = a.classKey;
                form.room = a.room;
            }
        return form;
    }

    qint64 add(const QString& teacher, const QString& subject, const QString& classKey,
               const QString& room = QStringLiteral("ไม่จอง"))
    {
        const assignments::SaveResult result =
            assignments::saveAssignment(db(), adding(teacher, subject, classKey, room));
        // Expected rather than asserted, because an assertion returns without a value and cannot
        // stand in a function that gives back a row id.
        EXPECT_FALSE(result.refusal) << subject.toStdString() << " " << classKey.toStdString();
        return result.rowId;
    }

    TempDatabase m_temp;
};

// Rows as tuples, to compare in one go: teacher, class, subject, room, periods still to place,
// periods placed, and whether it is an activity.
std::vector<std::tuple<QString, QString, QString, QString, int, int, bool>> rowsOf(data::Database& db)
{
    std::vector<std::tuple<QString, QString, QString, QString, int, int, bool>> rows;
    for (const data::Assignment& a : data::readAssignments(db))
        rows.emplace_back(a.teacher, a.classKey, a.subject, a.room, a.toPlace, a.placed, a.isActivity);
    return rows;
}

} // namespace

TEST_F(AssignmentRules, SaveRefusesInTheOrderOfItsChecksAndWritesNothing)
{
    // This row makes the two AlreadyTaught cases possible.
    add(QStringLiteral("T01"), QStringLiteral("M101"), QStringLiteral("1/01"));
    const auto before = rowsOf(db());
    // Several cases have more than one fault, and the refusal shows which check comes first. No
    // teacher with the unknown class 1/99 gives NoClass; no subject with no room gives NoSubject.
    // The flag labels tells whether the load labels were already worked out when the save was
    // refused.
    const struct {
        const char *teacher, *subject, *classKey, *room;
        SaveRefusal refusal;
        bool labels;
    } cases[] = {
        {"T01", "M102", "", "ไม่จอง", SaveRefusal::NoClass, false},
        {"T01", "M102", "1/99", "ไม่จอง", SaveRefusal::NoClass, false},
        {"", "M102", "1/99", "ไม่จอง", SaveRefusal::NoClass, false},
        {"", "M102", "1/02", "ไม่จอง", SaveRefusal::NoTeacher, false},
        {"T01", "", "1/02", "", SaveRefusal::NoSubject, false},
        {"T01", "M102", "1/02", "", SaveRefusal::NoRoom, false},
        {"T01", "M102", "1/02", "LAB9", SaveRefusal::NoRoom, false},
        {"T01", "X999", "1/02", "ไม่จอง", SaveRefusal::UnknownSubject, false},
        {"T02", "M101", "1/01", "ไม่จอง", SaveRefusal::AlreadyTaught, true},
        {"T01", "m101", "1/01", "LAB1", SaveRefusal::AlreadyTaught, true},
        {"T99", "M102", "1/02", "ไม่จอง", SaveRefusal::UnknownTeacher, true},
    };
    for (const auto& c : cases) {
        const auto result =
            assignments::saveAssignment(db(), adding(QString::fromUtf8(c.teacher), QString::fromUtf8(c.subject),
                                                     QString::fromUtf8(c.classKey), QString::fromUtf8(c.room)));
        // The refusal is an optional, and an empty one equals no value, so a save that went
        // through by mistake fails here too.
        EXPECT_EQ(result.refusal, c.refusal) << c.teacher << " " << c.subject << " " << c.classKey << " " << c.room;
        EXPECT_EQ(result.labels.has_value(), c.labels) << c.subject << " " << c.classKey;
    }
    // One comparison for all eleven cases: none may have added or changed a row.
    EXPECT_EQ(rowsOf(db()), before);

    // The table does hold a row, but the form says it has none and is not in add mode, so there is
    // nothing it could rewrite. The form's own flags decide.
    AssignmentForm browse = adding(QStringLiteral("T01"), QStringLiteral("M102"), QStringLiteral("1/02"));
    browse.adding = false;
    browse.hasAssignments = false;
    EXPECT_EQ(assignments::saveAssignment(db(), browse).refusal, SaveRefusal::PressAddFirst);
}

TEST_F(AssignmentRules, SavedRowSpellsKeysAsTheirTablesAndSetsTheTeachersLoad)
{
    add(QStringLiteral("T01"), QStringLiteral("TH101"), QStringLiteral("1/02"));
    // All keys are typed in small letters; the stored row must have them as T01, M101 and LAB1.
    const auto result = assignments::saveAssignment(
        db(), adding(QStringLiteral("t01"), QStringLiteral("m101"), QStringLiteral("1/01"), QStringLiteral("lab1")));
    ASSERT_FALSE(result.refusal);
    const auto rows = rowsOf(db());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], std::make_tuple(QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("M101"),
                                       QStringLiteral("LAB1"), 3, 0, false));
    // TH101 has 4 periods and M101 has 3, so the load is 7.
    EXPECT_EQ(school::loadOf(db(), QStringLiteral("T01")), 7);
    // What the labels already showed before the write: the teacher with the new row, the room without it.
    EXPECT_EQ(result.labels->teacher, QStringLiteral(" ครู = 7 คาบ กิจกรรม = 0 คาบ  รวม =7 คาบ  "));
    // Still 0, although the new row books LAB1 for 3 periods.
    EXPECT_EQ(result.labels->room, QStringLiteral("ห้องปฏิบัติการ  LAB1 = 0 คาบ"));
}

TEST_F(AssignmentRules, LoadLabelsCountSubjectAndActivityPeriods)
{
    // 15 subject periods, then a subject of 3: the load is 18 whatever the activities add to the label.
    add(QStringLiteral("T01"), QStringLiteral("SC101"), QStringLiteral("1/01"), QStringLiteral("LAB1"));
    add(QStringLiteral("T01"), QStringLiteral("SC101"), QStringLiteral("1/02"));
    add(QStringLiteral("T01"), QStringLiteral("SC101"), QStringLiteral("11/01"));
    school::addActivity(db(), QStringLiteral("ชุมนุม"), QStringLiteral("1/01,1/02"), QStringLiteral("วันอังคาร"),
                        QStringLiteral("7,8"));
    school::addStaff(db(), QStringLiteral("T01"), QStringLiteral("ชุมนุม"));
    school::addStaff(db(), QStringLiteral("T02"), QStringLiteral("ชุมนุม"), QStringLiteral("LAB1"));
    const auto result = assignments::saveAssignment(
        db(), adding(QStringLiteral("T01"), QStringLiteral("M101"), QStringLiteral("1/01"), QStringLiteral("LAB1")));
    ASSERT_FALSE(result.refusal);
    EXPECT_EQ(school::loadOf(db(), QStringLiteral("T01")), 18);
    // 18 subject periods and the 2 of the activity make 20. Only the 18 is stored as the load.
    EXPECT_EQ(result.labels->teacher, QStringLiteral(" ครู = 18 คาบ กิจกรรม = 2 คาบ  รวม =20 คาบ  "));
    // The 7 is SC101 for 1/01 with 5, and the activity T02 staffs in this room with 2. The 3 of
    // the row being saved are not in it yet.
    EXPECT_EQ(result.labels->room, QStringLiteral("ห้องปฏิบัติการ  LAB1 = 7 คาบ"));
    // "ไม่จอง" counts the staffing without a room, never the subject rows that book none.
    EXPECT_EQ(assignments::roomLoadText(db(), QStringLiteral("ไม่จอง")), QStringLiteral("ห้องปฏิบัติการ  ไม่จอง = 2 คาบ"));
}

TEST_F(AssignmentRules, EditRewritesTheShownRowAndRecountsBothTeachers)
{
    const qint64 first = add(QStringLiteral("T01"), QStringLiteral("M101"), QStringLiteral("1/01"));
    add(QStringLiteral("T01"), QStringLiteral("TH101"), QStringLiteral("1/01"));
    const qint64 other = add(QStringLiteral("T02"), QStringLiteral("M102"), QStringLiteral("1/02"));
    // Makes the row look partly placed: 1 period to go and 2 placed. The edit below must start it
    // over at 3 to go and 0 placed.
    db().exec(QStringLiteral("update kabforuse set kab = 1, kabin = 2 where rowid = ?"), {first});

    // Same subject and class, another teacher and room: the row itself changes hands.
    AssignmentForm form = editing(first);
    form.teacher = QStringLiteral("T02");
    form.room = QStringLiteral("LAB2");
    const auto result = assignments::saveAssignment(db(), form);
    ASSERT_FALSE(result.refusal);
    EXPECT_TRUE(result.rewroteCurrent);
    EXPECT_EQ(result.rowId, first);
    EXPECT_EQ(school::count(db(), QStringLiteral("kabforuse")), 3);
    EXPECT_EQ(rowsOf(db())[0], std::make_tuple(QStringLiteral("T02"), QStringLiteral("1/01"), QStringLiteral("M101"),
                                               QStringLiteral("LAB2"), 3, 0, false));
    // T01 had 3 + 4 and gives away the 3; T02 had 2 and now has 5. The teacher who loses the row
    // must be recounted as well, or the old load would stay at 7.
    EXPECT_EQ(school::loadOf(db(), QStringLiteral("T01")), 4);
    EXPECT_EQ(school::loadOf(db(), QStringLiteral("T02")), 5);
    EXPECT_EQ(result.labels->teacher, QStringLiteral(" ครู = 5 คาบ กิจกรรม = 0 คาบ  รวม =5 คาบ  "));

    // Onto the subject and class of another row: refused.
    form = editing(other);
    // M101 for 1/01 is the row rewritten above, so this edit would have the same subject taught
    // twice to one class.
    form.subject = QStringLiteral("M101");
    form.classKey = QStringLiteral("1/01");
    EXPECT_EQ(assignments::saveAssignment(db(), form).refusal, SaveRefusal::AlreadyTaught);
    EXPECT_EQ(rowsOf(db())[2], std::make_tuple(QStringLiteral("T02"), QStringLiteral("1/02"), QStringLiteral("M102"),
                                               QStringLiteral("ไม่จอง"), 2, 0, false));
}

// For an activity row, an edit may change the teacher and the room; name, classes and periods come
// from the stored row.
TEST_F(AssignmentRules, EditOfAnActivityRowKeepsItsNameAndClasses)
{
    school::addAssignment(db(), QStringLiteral("T01"), QStringLiteral("1/01,1/02"), QStringLiteral("ชุมนุม"),
                          QStringLiteral("ไม่จอง"), 1);
    db().exec(QStringLiteral("update kabforuse set kab = 2"));
    const qint64 row = data::readAssignments(db()).front().rowId;
    AssignmentForm form = editing(row);
    form.teacher = QStringLiteral("T10");
    form.room = QStringLiteral("LAB1");
    // An empty subject would be refused for a subject row. Here the save must go through and
    // ignore both this and the other class.
    form.subject.clear();
    form.classKey = QStringLiteral("1/02");
    ASSERT_FALSE(assignments::saveAssignment(db(), form).refusal);
    EXPECT_EQ(rowsOf(db()).front(), std::make_tuple(QStringLiteral("T10"), QStringLiteral("1/01,1/02"),
                                                    QStringLiteral("ชุมนุม"), QStringLiteral("LAB1"), 2, 0, true));
    // T10 now has the row, but activity periods do not count towards the load.
    EXPECT_EQ(school::loadOf(db(), QStringLiteral("T10")), 0);
}

TEST_F(AssignmentRules, DeleteAndClearAllLeaveEveryLoadEqualToItsRows)
{
    const qint64 a = add(QStringLiteral("T01"), QStringLiteral("M101"), QStringLiteral("1/01"));
    const qint64 b = add(QStringLiteral("T01"), QStringLiteral("M102"), QStringLiteral("1/01"));
    add(QStringLiteral("T02"), QStringLiteral("TH101"), QStringLiteral("1/01"));
    add(QStringLiteral("T10"), QStringLiteral("SC101"), QStringLiteral("1/01"));
    ASSERT_EQ(school::loadOf(db(), QStringLiteral("T01")), 5);

    // Just the row id and the teacher are filled in: one finds the row, the other tells whose load
    // to recount.
    data::Assignment gone;
    gone.rowId = a;
    gone.teacher = QStringLiteral("T01");
    EXPECT_TRUE(assignments::deleteAssignment(db(), gone));
    EXPECT_EQ(school::loadOf(db(), QStringLiteral("T01")), 2);
    gone.rowId = b;
    EXPECT_TRUE(assignments::deleteAssignment(db(), gone));
    // With the last row gone the load must go down to 0 and not keep its old value.
    EXPECT_EQ(school::loadOf(db(), QStringLiteral("T01")), 0);

    // T77 is not among the teachers, so the row is put in directly; saveAssignment() would refuse
    // it.
    school::addAssignment(db(), QStringLiteral("T77"), QStringLiteral("1/02"), QStringLiteral("M101"));
    gone = data::readAssignments(db()).back();
    EXPECT_FALSE(assignments::deleteAssignment(db(), gone));
    // The row is deleted although the call returned false, as there was no teacher whose load
    // could be set. What remains is the rows of T02 and T10.
    EXPECT_EQ(school::count(db(), QStringLiteral("kabforuse")), 2);

    EXPECT_TRUE(assignments::clearAllAssignments(db()));
    EXPECT_EQ(school::count(db(), QStringLiteral("kabforuse")), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("select sum(maxh) from teacher")).toInt(), 0);
    // False here means that there was nothing left to clear.
    EXPECT_FALSE(assignments::clearAllAssignments(db()));
}

TEST_F(AssignmentRules, RoomIsFullAboveFortyPeriods)
{
    // One subject of 38 periods brings the room close to the limit of 40 in a single row.
    school::addSubject(db(), QStringLiteral("BIG"), QStringLiteral("ใหญ่"), 38);
    add(QStringLiteral("T01"), QStringLiteral("BIG"), QStringLiteral("1/01"), QStringLiteral("LAB1"));
    add(QStringLiteral("T02"), QStringLiteral("BIG"), QStringLiteral("1/02"));
    // An activity row in the same room, which must add nothing to the 38.
    school::addAssignment(db(), QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("BIG"),
                          QStringLiteral("LAB1"), 1);
    // 38 + 2 = 40 still fits, and 38 + 3 = 41 is too many.
    EXPECT_FALSE(assignments::roomIsOverbooked(db(), QStringLiteral("LAB1"), 2));
    EXPECT_TRUE(assignments::roomIsOverbooked(db(), QStringLiteral("LAB1"), 3));
    EXPECT_TRUE(assignments::roomIsOverbooked(db(), QStringLiteral("lab1"), 3));
    // T02's row of 38 books no room. Together with 30 more it would pass the limit, but ไม่จอง is
    // not a room and never fills up.
    EXPECT_FALSE(assignments::roomIsOverbooked(db(), QStringLiteral("ไม่จอง"), 30));
}

TEST(TeacherLookup, TypedPrefixMatchesLiterallyButForStarAndQuestionMark)
{
    TempDatabase temp;
    // The ids hold the characters that could be mistaken for part of a query: %, _, the quote and
    // the star. They are added in the order in which the results below list them.
    for (const char* id : {"0%1", "0_1", "001", "010", "O'Neil", "1*2", "A1", "a2"})
        school::addTeacher(temp.db(), QString::fromUtf8(id), QStringLiteral("ครู ") + QString::fromUtf8(id));
    // The signs % and _ stand for themselves, so "0%" finds just 0%1. A question mark takes
    // exactly one character: "0?1" finds 001 but not 010. A star takes a run of characters, and
    // the rest is still a prefix, so "*1" finds 010, where a 0 follows the 1. The letter case is
    // ignored, and a typed quote is plain text.
    const struct {
        const char* typed;
        QStringList ids;
    } cases[] = {
        {"0", {"0%1", "0_1", "001", "010"}},
        {"0%", {"0%1"}},
        {"0_", {"0_1"}},
        {"0?1", {"0%1", "0_1", "001"}},
        {"*1", {"0%1", "0_1", "001", "010", "1*2", "A1"}},
        {"O'", {"O'Neil"}},
        {"' or 1=1 --", {}},
        {"a", {"A1", "a2"}},
        {"", {"0%1", "0_1", "001", "010", "O'Neil", "1*2", "A1", "a2"}},
    };
    for (const auto& c : cases) {
        QStringList found;
        for (const data::Teacher& t :
             data::teachersStartingWith(temp.db(), data::TeacherField::Id, QString::fromUtf8(c.typed)))
            found << t.id;
        EXPECT_EQ(found, c.ids) << c.typed;
    }
}
