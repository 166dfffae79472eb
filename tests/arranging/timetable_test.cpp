/*
 * Checks how a week is built from a school's file, filled with activities, saved, loaded again and
 * edited by hand. The tests share one path: fillSchool writes the records, allocateWeek turns them
 * into classes, teachers, rooms and assignments, and then a new timetable is started, a saved one
 * is loaded, or cells are set directly. Results are compared on both ends, as cell text in the
 * week and as rows in the three timetable tables. Several tests let a chosen statement fail to
 * show that week and file change together or not at all. The activity tests at the end need no
 * file and work on lists.
 */
#include "arranging/activities.h"
#include "arranging/editing/lessons.h"
#include "arranging/timetable.h"
#include "data/records.h"

#include "arranging/weekbuilder.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using testing_support::TempDatabase;
using testing_support::text;

namespace {

// A little school: classes 1/01 (home room R5) and 1/02, rooms R1 and R5, teachers T01 and T02, a lunch break
// for both classes every day at period 5 supervised by T02 in R1, and one assembly on Monday at 1.
void fillSchool(data::Database& db)
{
    const auto run = [&](const char* sql, const data::Values& values = {}) { db.exec(QString::fromUtf8(sql), values); };
    run("insert into class values ('1/01', 'ไม่มี', 'R5', '-'), ('1/02', 'ไม่มี', 'ไม่มี', '-')");
    run("insert into lab (idLAB, namelab, Type) values ('R1', 'ห้องแลบ', '1'), ('R5', 'ห้อง 5', '2')");
    run("insert into teacher (idtea, nametea) values ('T01', 'สมชาย ใจดี'), ('T02', 'สมหญิง ใจงาม')");
    run("insert into subject (idsubject, name_sub, hweek, help, stype) values ('S101', 'คณิต', 4, 2, 1),"
        " ('S102', 'ไทย', 3, 1, 3)");
    // The stored counts are deliberately out of step with hweek, 0 against 4 for S101 and 1
    // against 3 for S102, so a reset shows. The last two rows must stay out of the assignments:
    // one is marked as an activity by ac = 1, the other names a subject with no row of its own.
    run("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values"
        " ('T01', '1/01', 'S101', 'R1', 0, 4, 0), ('T02', '1/02', 'S102', 'ไม่จอง', 1, 2, 0),"
        " ('T02', '1/01,1/02', 'พักเที่ยง', 'ไม่จอง', 7, 7, 1), ('T01', '1/02', 'S999', 'ไม่จอง', 5, 5, 0)");
    run("insert into \"Union\" values ('พักเที่ยง', '1/01,1/02', 'ทุกวัน', '5', 1),"
        " ('เข้าแถว', '1/01', 'วันจันทร์', '1', 1)");
    // T09 has no row in the teacher table and is known from here alone.
    run("insert into subunion values ('T02', 'พักเที่ยง', 'R1'), ('T09', 'พักเที่ยง', 'R5')");
}

/// The rows of the three saved tables, each as one line, sorted.
QStringList savedRows(data::Database& db)
{
    QStringList lines;
    for (const data::TimetableTable table : data::timetableTables)
        for (const data::TimetableRow& r : data::readTimetable(db, table))
            lines << QStringLiteral("%1 %2|%3|%4|%5 %6.%7")
                         .arg(data::tableName(table), r.classKey, r.teacher, r.subject, r.room)
                         .arg(r.day)
                         .arg(r.period);
    // Sorting makes the comparison independent of the order in which rows were stored. A line
    // reads like "tablelab 1/02|T02|S102|R9 5.3", with day 5 and period 3 at the end.
    lines.sort();
    return lines;
}

int kab(data::Database& db, const char* sub)
{
    return db.scalar(QStringLiteral("select kab from kabforuse where sub = ?"), {QString::fromUtf8(sub)}).toInt();
}

} // namespace

TEST(Timetable, AllocatesTheSchoolsEntitiesAndAssignments)
{
    TempDatabase temp;
    fillSchool(temp.db());
    const auto week = allocateWeek(temp.db(), 8);
    ASSERT_TRUE(week);
    EXPECT_EQ(week->count(Side::Class), 2);
    EXPECT_EQ(week->count(Side::Room), 2);
    // T09 teaches nothing, but supervises the lunch break.
    ASSERT_EQ(week->count(Side::Teacher), 3);
    EXPECT_EQ(week->teachers()[0].name, "สมชาย ใจดี");
    // The supervisor without a teacher row comes behind the listed teachers and has an empty name.
    EXPECT_EQ(week->teachers()[2].id, "T09");
    EXPECT_EQ(week->teachers()[2].name, "");
    // The activity row and the row without a subject are no subject assignments.
    ASSERT_EQ(week->assignments().size(), 2u);
    EXPECT_EQ(week->assignment(1).periodsPerWeek, 3);

    TempDatabase empty;
    // A file without a school gives no week at all, so callers must test the result before using
    // it.
    EXPECT_FALSE(allocateWeek(empty.db(), 8));
}

TEST(Timetable, NewTimetableLaysDownActivitiesResetsCountsAndSavesTogether)
{
    TempDatabase temp;
    fillSchool(temp.db());
    // A leftover row in the table that holds the timetable by class, despite its name. Starting
    // anew must clear it.
    temp.db().exec(QStringLiteral("insert into tableroom values ('1/02', 'old', 'old', '-', 3, 3)"));
    auto week = allocateWeek(temp.db(), 8);
    // Set to true first, so that the check below shows the start putting it back.
    week->setLunchMayMove(true);
    startNewTimetable(*week, temp.db());

    EXPECT_FALSE(week->lunchMayMove());
    EXPECT_EQ(text(*week, Side::Class, 0, 3, 5), "-||พักเที่ยง||-");
    EXPECT_TRUE(week->isLaidDownActivity(1, {5, 5}));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), "-||เข้าแถว||-");
    EXPECT_EQ(text(*week, Side::Teacher, 1, 2, 5), "-||พักเที่ยง||-");
    // T09 teaches nothing and has no row, but supervises it, in a room of its own.
    EXPECT_EQ(text(*week, Side::Teacher, 2, 2, 5), "-||พักเที่ยง||-");
    // Room index 1 is R5, taken through T09's staff row; index 0 is R1, taken through T02's. The
    // classes' own home rooms play no part in this.
    EXPECT_EQ(text(*week, Side::Room, 1, 2, 5), "-||พักเที่ยง||-");
    EXPECT_EQ(text(*week, Side::Room, 0, 2, 5), "-||พักเที่ยง||-");

    EXPECT_EQ(kab(temp.db(), "S101"), 4);
    EXPECT_EQ(kab(temp.db(), "S102"), 3);
    EXPECT_EQ(kab(temp.db(), "พักเที่ยง"), 7); // activity row untouched
    EXPECT_EQ(kab(temp.db(), "S999"), 5);   // no subject row: untouched
    const auto saved = data::readTimetable(temp.db(), data::TimetableTable::ByClass);
    EXPECT_EQ(saved.size(), 11u); // 2 × 5 breaks and the assembly; the old row is gone

    // A failed start leaves the file and the week as they were.
    auto again = allocateWeek(temp.db(), 8);
    // The fifth statement fails, after others have already run, so the file can only keep its 11
    // rows if the earlier ones are undone too. The week was newly allocated, so its Monday
    // assembly slot must be free again.
    temp.db().failStatement(5);
    EXPECT_THROW(startNewTimetable(*again, temp.db()), data::DbError);
    temp.db().failStatement(0);
    EXPECT_TRUE(again->isFree(Side::Class, 0, {1, 1}));
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByClass).size(), 11u);
}

TEST(Timetable, SavedCellsLoadBackUnchanged)
{
    TempDatabase temp;
    fillSchool(temp.db());
    auto week = allocateWeek(temp.db(), 8);
    // The file says 0 periods to place for S101. The reset takes the count from the 4 weekly
    // periods, and placing one leaves the 3 that is read back after the save.
    week->resetCounts();
    ASSERT_TRUE(week->place(0, {1, 3}));
    // The week has 8 periods a day, yet cells exist beyond them and can be filled, saved and
    // loaded.
    ASSERT_TRUE(week->place(1, {1, 9})); // beyond the day
    // The comma belongs to the text. Split pairs are joined by a comma as well, so this entry
    // shows that it isn't taken apart on the way through the file.
    ASSERT_TRUE(week->setEntry(Side::Class, 1, {2, 2}, QStringLiteral("ทัศนศึกษา, ชุมนุม")));
    ASSERT_TRUE(week->setEntry(Side::Teacher, 0, {2, 2}, QStringLiteral("ล็อก")));
    const Lesson halfA =
        *week->halfLesson(QStringLiteral("1/02"), QStringLiteral("T01"), QStringLiteral("S1"), QStringLiteral("R1"));
    const Lesson halfB =
        *week->halfLesson(QStringLiteral("1/02"), QStringLiteral("T02"), QStringLiteral("S2"), data::marker::noRoom);
    // Two halves of one class share a slot. They make one class row but separate teacher cells,
    // and only the first half has a room cell.
    ASSERT_TRUE(week->placeHalf(Group::A, halfA, {4, 10}));
    ASSERT_TRUE(week->placeHalf(Group::B, halfB, {4, 10}));
    saveTimetable(*week, temp.db());

    const auto byClass = data::readTimetable(temp.db(), data::TimetableTable::ByClass);
    // Two lessons, the class entry and one row for the split pair. The entry set on the teacher's
    // side adds no class row.
    ASSERT_EQ(byClass.size(), 4u);
    EXPECT_EQ(byClass[0].room, "R1");
    EXPECT_EQ(byClass[2].subject, "ทัศนศึกษา, ชุมนุม");
    // A pair is stored column by column: each of teacher, subject and room holds both halves with
    // their group marks, the missing room included.
    EXPECT_EQ(byClass[3].teacher, "(ก)T01,(ข)T02");
    EXPECT_EQ(byClass[3].subject, "(ก)S1,(ข)S2");
    EXPECT_EQ(byClass[3].room, "(ก)R1,(ข)ไม่จอง");
    EXPECT_EQ(kab(temp.db(), "S101"), 3);

    auto loaded = allocateWeek(temp.db(), 8);
    ASSERT_TRUE(loadSavedTimetable(*loaded, temp.db()));
    EXPECT_EQ(text(*loaded, Side::Class, 0, 1, 3), "T01||S101||R1");
    EXPECT_EQ(text(*loaded, Side::Class, 1, 1, 9), "T02||S102||ไม่จอง");
    EXPECT_EQ(text(*loaded, Side::Class, 1, 2, 2), "-||ทัศนศึกษา, ชุมนุม||-");
    EXPECT_EQ(text(*loaded, Side::Teacher, 0, 2, 2), "-||ล็อก||-");
    EXPECT_EQ(text(*loaded, Side::Room, 0, 4, 10), "1/02||S1||T01");
    // The split pair comes back joined field by field, still holding ",", and saves to the same row.
    EXPECT_EQ(text(*loaded, Side::Class, 1, 4, 10), "(ก)T01,(ข)T02||(ก)S1,(ข)S2||(ก)R1,(ข)ไม่จอง");
    EXPECT_EQ(loaded->assignment(0).toPlace, 3);

    // The rows of the original week are taken before the loaded one is saved, then compared in
    // order, field by field. A difference on any side would mean that a cycle of loading and
    // saving changes the timetable.
    const auto first = timetableRows(*week);
    saveTimetable(*loaded, temp.db());
    const auto second = timetableRows(*loaded);
    for (const auto& [a, b] :
         {std::pair(&first.byClass, &second.byClass), std::pair(&first.byTeacher, &second.byTeacher),
          std::pair(&first.byRoom, &second.byRoom)}) {
        // Must be an ASSERT: the loop indexes both lists by the first one's size.
        ASSERT_EQ(a->size(), b->size());
        for (size_t i = 0; i < a->size(); ++i) {
            EXPECT_EQ((*a)[i].classKey, (*b)[i].classKey);
            EXPECT_EQ((*a)[i].teacher, (*b)[i].teacher);
            EXPECT_EQ((*a)[i].subject, (*b)[i].subject);
            EXPECT_EQ((*a)[i].room, (*b)[i].room);
            EXPECT_EQ((*a)[i].day, (*b)[i].day);
            EXPECT_EQ((*a)[i].period, (*b)[i].period);
        }
    }
}

TEST(Timetable, ContinuingKeepsTheRowsOfUnlistedEntitiesSkipsOthersAndNeedsClassRows)
{
    TempDatabase temp;
    fillSchool(temp.db());
    // A teacher row alone is no saved timetable. Loading reports false and must leave the week
    // untouched, so the teacher's cell is still free.
    temp.db().exec(QStringLiteral("insert into tableteacher values ('1/01', 'T01', 'S101', 'R1', 1, 1)"));
    auto week = allocateWeek(temp.db(), 8);
    EXPECT_FALSE(loadSavedTimetable(*week, temp.db()));
    EXPECT_TRUE(week->isFree(Side::Teacher, 0, {1, 1}));

    // One row of an unlisted class, one on day 6, one at period 11, and two for the same slot 2.2.
    // The later of those two wins, so the cell shows B and not A.
    temp.db().exec(QStringLiteral("insert into tableroom values ('9/99', 'T01', 'S101', 'R1', 1, 1),"
                                  " ('1/01', 'T01', 'S101', 'R1', 6, 1), ('1/01', 'T01', 'S101', 'R1', 1, 11),"
                                  " ('1/01', 'T01', 'A', 'R1', 2, 2), ('1/01', 'T01', 'B', 'R1', 2, 2)"));
    ASSERT_TRUE(loadSavedTimetable(*week, temp.db()));
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), "T01||B||R1");
    // The teacher row refused before is loaded now that class rows exist.
    EXPECT_EQ(text(*week, Side::Teacher, 0, 1, 1), "1/01||S101||R1");
    // The class that is not in the week keeps its row; those outside the week's days and periods are dropped.
    const auto byClass = timetableRows(*week).byClass;
    // What is left of the five rows is 1/01 at 2.2 and the row of 9/99, which comes behind those
    // of the listed classes.
    ASSERT_EQ(byClass.size(), 2u);
    EXPECT_EQ(byClass[1].classKey, "9/99");
}

TEST(Timetable, TheLessonsOfADeletedClassTeacherOrRoomStayOnEverySideUntilTakenOff)
{
    TempDatabase temp;
    fillSchool(temp.db());
    // A lesson each of class 1/09, teacher T07 and room R9, none of which the school lists any more.
    for (const char* table : {"tableroom", "tableteacher", "tablelab"})
        temp.db().exec(QStringLiteral("insert into %1 values ('1/09', 'T01', 'S101', 'R1', 3, 3),"
                                      " ('1/01', 'T07', 'S102', 'R5', 4, 4), ('1/02', 'T02', 'S102', 'R9', 5, 2)")
                           .arg(QString::fromUtf8(table)));
    const QStringList saved = savedRows(temp.db());
    auto week = allocateWeek(temp.db(), 8);
    ASSERT_TRUE(loadSavedTimetable(*week, temp.db()));
    ASSERT_FALSE(week->indexOf(Side::Class, QStringLiteral("1/09")));
    // Looked up in small letters although the row says T07: keys of entities outside the school's
    // lists fold case as well.
    EXPECT_EQ(week->unlistedCell(Side::Teacher, QStringLiteral("t07"), {4, 4}).text(), "1/01||S102||R5");

    saveTimetable(*week, temp.db());
    // Nine rows, three in each table, must survive a whole store unchanged, although each lesson
    // names an entity that the week has no index for.
    EXPECT_EQ(savedRows(temp.db()).join('\n').toStdString(), saved.join('\n').toStdString());

    // Taken off from the teacher grid, the deleted class's lesson leaves all three tables, also at the next
    // whole store; a failed removal keeps it in the week.
    const int t01 = *week->indexOf(Side::Teacher, QStringLiteral("T01"));
    // The very first statement of the edit fails, so nothing reaches the file and the removal must
    // be taken back in the week.
    temp.db().failStatement(1);
    EXPECT_THROW(runEditCommand(*week, temp.db(),
                                [&] {
                                    editing::remove(*week, Side::Teacher, t01, {3, 3});
                                }),
                 data::DbError);
    temp.db().failStatement(0);
    EXPECT_FALSE(week->unlistedCell(Side::Class, QStringLiteral("1/09"), {3, 3}).isFree());
    runEditCommand(*week, temp.db(), [&] { editing::remove(*week, Side::Teacher, t01, {3, 3}); });
    // Confirms that the deleted class had one row in each of the three tables; otherwise the
    // filtered list expected below could equal the full one and prove nothing.
    QStringList left = saved.filter(QStringLiteral("1/09"));
    ASSERT_EQ(left.size(), 3);
    left = saved;
    left.removeIf([](const QString& line) { return line.contains(QStringLiteral("1/09")); });
    EXPECT_EQ(savedRows(temp.db()).join('\n').toStdString(), left.join('\n').toStdString());
    // A whole store writes from the week, so this shows that the lesson is gone there too and
    // doesn't come back.
    saveTimetable(*week, temp.db());
    EXPECT_EQ(savedRows(temp.db()).join('\n').toStdString(), left.join('\n').toStdString());

    // The lesson in the deleted room moves with its room row, and holds that room against another lesson.
    const Lesson inR9 = *editing::classCellLesson(*week, 1, {5, 2});
    // A room outside the school's list has no index, so hasRoom is false, but its name stays in
    // the lesson. Code that tests hasRoom alone would overlook such a room.
    ASSERT_TRUE(!inR9.hasRoom() && inR9.room == "R9");
    runEditCommand(*week, temp.db(), [&] { ASSERT_TRUE(week->moveLesson(inR9, {5, 2}, {5, 3})); });
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByRoom).back().period, 3);
    // Class 1/01 and teacher T01 both have nothing at 5.3, so the refusal can only come from R9,
    // which is held by name.
    Lesson other = inR9;
    other.classKey = QStringLiteral("1/01");
    other.classIndex = 0;
    other.teacher = QStringLiteral("T01");
    other.teacherIndex = t01;
    EXPECT_FALSE(week->canPlace(other, {5, 3}));
    saveTimetable(*week, temp.db());
    EXPECT_EQ(savedRows(temp.db()).filter(QStringLiteral("R9")).join('\n').toStdString(),
              "tablelab 1/02|T02|S102|R9 5.3\ntableroom 1/02|T02|S102|R9 5.3\ntableteacher 1/02|T02|S102|R9 5.3");
}

TEST(Timetable, SavedRowsAndAssignmentsFindTheirEntitiesAsTheFileComparesKeys)
{
    TempDatabase temp;
    fillSchool(temp.db());
    // Room R1 and teacher T01 written in small letters, as rows brought from another file may name them.
    temp.db().exec(QStringLiteral("update kabforuse set tea = 't01', lab = 'r1' where sub = 'S101'"));
    for (const char* table : {"tableroom", "tableteacher", "tablelab"})
        temp.db().exec(
            QStringLiteral("insert into %1 values ('1/01', 't01', 'S101', 'r1', 3, 3)").arg(QString::fromUtf8(table)));
    auto week = allocateWeek(temp.db(), 8);
    ASSERT_TRUE(loadSavedTimetable(*week, temp.db()));
    // An ASSERT here and on the next line, since the lookups below dereference the results. Either
    // spelling must lead to the same index.
    ASSERT_TRUE(week->indexOf(Side::Teacher, QStringLiteral("T01")));
    ASSERT_TRUE(week->indexOf(Side::Room, QStringLiteral("r1")));
    const int t01 = *week->indexOf(Side::Teacher, QStringLiteral("T01"));
    const int r1 = *week->indexOf(Side::Room, QStringLiteral("R1"));
    EXPECT_EQ(week->indexOf(Side::Teacher, QStringLiteral("t01")), t01);
    EXPECT_FALSE(week->indexOf(Side::Teacher, QStringLiteral("Ｔ01"))) << "only ASCII letters fold";
    EXPECT_FALSE(week->isFree(Side::Teacher, t01, {3, 3}));
    EXPECT_FALSE(week->isFree(Side::Room, r1, {3, 3}));

    // The lesson stands whole: its room is known, and a whole store keeps it in all three tables.
    const auto lesson = editing::classCellLesson(*week, 0, {3, 3});
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->teacherIndex, t01);
    EXPECT_EQ(lesson->roomIndex, r1);
    EXPECT_TRUE(week->holds(*lesson, {3, 3}));
    saveTimetable(*week, temp.db());
    for (const data::TimetableTable table : data::timetableTables) {
        const auto rows = data::readTimetable(temp.db(), table);
        // Exactly one row in each table: were the two spellings taken for different teachers or
        // rooms, rows could be doubled or lost.
        ASSERT_EQ(rows.size(), 1u) << data::tableName(table).toStdString();
        // Compared by sameKey, so the test leaves open which spelling the store writes.
        EXPECT_TRUE(data::sameKey(rows[0].teacher, QStringLiteral("T01")));
        EXPECT_TRUE(data::sameKey(rows[0].room, QStringLiteral("R1")));
    }
}

TEST(Activities, PeriodListsAndDayNames)
{
    EXPECT_EQ(activityPeriods(QStringLiteral("4,5")), (std::vector<int>{4, 5}));
    EXPECT_EQ(activityPeriods(QStringLiteral("9")), (std::vector<int>{9}));
    // Empty pieces, 0 and 11 are dropped, and the blank before 7 does no harm. Fractions are
    // rounded with halves going to the even number, so 2.5 gives 2 and 3.5 gives 4. Order and
    // duplicates stay, which is why 4 appears twice.
    EXPECT_EQ(activityPeriods(QStringLiteral("4,,0,11, 7,2.5,3.5,10,")), (std::vector<int>{4, 7, 2, 4, 10}));
    EXPECT_EQ(activityDays(QStringLiteral("วันพุธ")), (std::vector<int>{3}));
    EXPECT_EQ(activityDays(QStringLiteral("ทุกวัน")), (std::vector<int>{1, 2, 3, 4, 5}));
    // The day name counts only with its leading word; the bare name gives no days.
    EXPECT_TRUE(activityDays(QStringLiteral("พุธ")).empty());
}

TEST(Activities, LayDownOnTheirOwnClassesTeachersRoomsAndDaysOnly)
{
    // Six periods a day: an activity at period 9 still takes its cells, and the rows after it are laid down too.
    auto week = testing_support::WeekBuilder()
                    .classes({"1/01", "1/02"})
                    .teachers({"T01", "T02"})
                    .rooms({"R1"})
                    .periods(6)
                    .build();
    const std::vector<data::Activity> activities = {
        {"พักเที่ยง", "1/01, 1/02", "ทุกวัน", "5", 1}, // " 1/02", with its blank, is no class
        {"สอบ", "1/01", "วันจันทร์", "5", 1},        // later in the table: it holds the cell
        {"ชุมนุม", "1/02", "วันพุธ", "7", 1},         {"ลูกเสือ", "1/02", "วันพุธ", "9", 1},
        {"ประชุม", "1/01", "วันเสาร์", "1", 1}, // no day of the week
    };
    const std::vector<data::ActivityStaff> staff = {
        {"T01", "ลูกเสือ", "R1"},
        {"T02", "พักเที่ยง", "ไม่จอง"},
        {"T02", "ทัศนศึกษา", "R1"}, // no such activity
        {"T09", "ชุมนุม", "R1"},    // teaches nothing, yet books the room
    };
    placeClassActivities(*week, activities);
    // Works from the staff rows, looking up each activity's days and periods by name. Teacher and
    // room are handled apart: T09 is not in this week, yet R1 is still taken at 3.7, while T02 is
    // busy during lunch without any room.
    placeStaffActivities(*week, staff, activities);

    // Lists each occupied cell up to maxPeriods, so the comparison also fails on a cell that
    // should have stayed free, including those past the sixth period.
    QStringList laid;
    for (Side side : {Side::Class, Side::Teacher, Side::Room})
        for (int entity = 0; entity < week->count(side); ++entity)
            for (int day = 1; day <= dayCount; ++day)
                for (int period = 1; period <= maxPeriods; ++period)
                    if (!week->isFree(side, entity, {day, period}))
                        laid << QStringLiteral("%1 %2 %3.%4 %5")
                                    .arg(int(side))
                                    .arg(week->key(side, entity))
                                    .arg(day)
                                    .arg(period)
                                    .arg(text(*week, side, entity, day, period));
    // A line gives side, key, day.period and text. On Monday the exam has replaced the break for
    // class 1/01, but T02 keeps the break in 1.5, since the teacher's cells don't follow what the
    // class cell ends up holding.
    EXPECT_EQ(laid, (QStringList{
                        "0 1/01 1.5 -||สอบ||-",
                        "0 1/01 2.5 -||พักเที่ยง||-",
                        "0 1/01 3.5 -||พักเที่ยง||-",
                        "0 1/01 4.5 -||พักเที่ยง||-",
                        "0 1/01 5.5 -||พักเที่ยง||-",
                        "0 1/02 3.7 -||ชุมนุม||-",
                        "0 1/02 3.9 -||ลูกเสือ||-",
                        "1 T01 3.9 -||ลูกเสือ||-",
                        "1 T02 1.5 -||พักเที่ยง||-",
                        "1 T02 2.5 -||พักเที่ยง||-",
                        "1 T02 3.5 -||พักเที่ยง||-",
                        "1 T02 4.5 -||พักเที่ยง||-",
                        "1 T02 5.5 -||พักเที่ยง||-",
                        "2 R1 3.7 -||ชุมนุม||-",
                        "2 R1 3.9 -||ลูกเสือ||-",
                    }));
}

TEST(Timetable, AHandEditStoresOnlyTheSlotsItChanged)
{
    TempDatabase temp;
    fillSchool(temp.db());
    auto week = allocateWeek(temp.db(), 8);
    startNewTimetable(*week, temp.db());
    // Changes made inside the callback are stored when it returns: the lesson lowers S101 from 4
    // to 3, and the lock touches the teacher side alone. Class rows therefore go from 11 to 12,
    // not 13.
    runEditCommand(*week, temp.db(), [&] {
        ASSERT_TRUE(week->place(0, {2, 1}));
        ASSERT_TRUE(week->setEntry(Side::Teacher, 1, {2, 2}, QStringLiteral("ล็อก")));
    });
    EXPECT_EQ(kab(temp.db(), "S101"), 3);
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByClass).size(), 12u);
    const auto byRoom = data::readTimetable(temp.db(), data::TimetableTable::ByRoom);
    // The Tuesday lesson comes last although breaks of later days are stored as well: it was added
    // behind the rows already there, and the table was not written anew.
    EXPECT_EQ(byRoom.back().subject, "S101");
    EXPECT_EQ(byRoom.back().teacher, "T01");

    // Moving it rewrites both slots; a failure keeps the week and the file as they were.
    const Lesson lesson = *week->lessonOf(week->assignment(0));
    // The move needs several statements; failing at the third leaves it half written unless
    // everything is undone.
    temp.db().failStatement(3);
    EXPECT_THROW(runEditCommand(*week, temp.db(), [&] { week->moveLesson(lesson, {2, 1}, {3, 3}); }), data::DbError);
    temp.db().failStatement(0);
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), "T01||S101||R1");
    runEditCommand(*week, temp.db(), [&] { week->moveLesson(lesson, {2, 1}, {3, 3}); });
    const auto byClass = data::readTimetable(temp.db(), data::TimetableTable::ByClass);
    // Still 12 rows, as the old slot's row goes when the new one comes. A move doesn't touch the
    // count, so 3 periods remain to place.
    EXPECT_EQ(byClass.size(), 12u);
    EXPECT_EQ(byClass.back().day, 3);
    EXPECT_EQ(byClass.back().period, 3);
    EXPECT_EQ(kab(temp.db(), "S101"), 3);
}
