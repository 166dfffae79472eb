/*
 * Checks how a chosen assignment is put into the week by hand, and how free texts and locks are
 * written. select turns an assignment's index into a Selection, slotStatus tells whether a hovered
 * slot suits it, mayPlace decides whether to offer the slot, and placementLesson builds the lesson
 * for the grid in use. placeSelection and writeEntry then run inside runEdit, which returns false
 * when an edit is refused. Tests that save first store the week with storeSchool, so that
 * disagreements can later compare the file with the week.
 */
#include "arranging/editing/editcommand.h"
#include "arranging/editing/lessons.h"
#include "arranging/editing/placing.h"
#include "arranging/timetable.h"

#include "arranging/weekbuilder.h"
#include "editedschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::editing;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

// 1/01 has home room R1, 1/02 none. S1 (T01) unbooked, S2 (T02) booked in LAB, S3 (T01) for 1/02 unbooked.
std::unique_ptr<Arrangement> school()
{
    // Indexes in the tests follow the order given here: LAB is room 0 and R1 room 1, while S1, S2
    // and S3 are assignments 0, 1 and 2.
    return WeekBuilder()
        .classes({QStringLiteral("1/01=R1"), QStringLiteral("1/02=ไม่มี")})
        .teachers({QStringLiteral("T01"), QStringLiteral("T02")})
        .rooms({QStringLiteral("LAB"), QStringLiteral("R1")})
        .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 2)
        .assign(QStringLiteral("1/01"), QStringLiteral("T02"), QStringLiteral("S2"), 2, 2, QStringLiteral("LAB"))
        .assign(QStringLiteral("1/02"), QStringLiteral("T01"), QStringLiteral("S3"), 1)
        .build();
}

} // namespace

TEST(Placing, TheSelectionTakesItsRoomFromTheBookingElseTheHomeRoom)
{
    auto week = school();
    // One case for each source of the room: S1 has no booking and falls back on home room R1, S2
    // keeps its booked LAB, and S3 has neither, which shows as the no-booking text with index -1.
    const struct {
        int assignment;
        QString room;
        int roomIndex;
    } cases[] = {{0, "R1", 1}, {1, "LAB", 0}, {2, "ไม่จอง", -1}};
    for (const auto& c : cases) {
        const Selection selection = select(*week, c.assignment);
        EXPECT_EQ(selection.room, c.room);
        EXPECT_EQ(selection.placementRoom, c.room);
        EXPECT_EQ(selection.roomIndex, c.roomIndex);
        EXPECT_TRUE(selection.isChosen());
        // The selection's own room needs no confirming; a different one does.
        EXPECT_FALSE(asksForRoom(selection, c.room));
        EXPECT_TRUE(asksForRoom(selection, QStringLiteral("ห้องอื่น")));
    }
    // With nothing chosen there is nothing to place, so no room is asked about.
    EXPECT_FALSE(asksForRoom(Selection{}, QStringLiteral("LAB")));
}

TEST(Placing, TheStatusTellsTheSelectionsTeacherClassAndRoomWhicheverGridIsHovered)
{
    auto week = school();
    const Selection s1 = select(*week, 0);
    // Each entry blocks one thing at one period: T01 at 1/2, R1 at 1/3 and LAB at 1/4. A wrong
    // answer below therefore shows which cell was looked at.
    ASSERT_TRUE(week->setEntry(Side::Teacher, 0, {1, 2}, QStringLiteral("ล็อก")));
    ASSERT_TRUE(week->setEntry(Side::Room, 1, {1, 3}, QStringLiteral("ชุมนุม")));
    ASSERT_TRUE(week->setEntry(Side::Room, 0, {1, 4}, QStringLiteral("ชุมนุม")));
    // The row hovered is class 1/02, yet the status gives the cell of T01, the selection's
    // teacher.
    EXPECT_EQ(slotStatus(*week, s1, Side::Class, 1, {1, 2}).teacher, QStringLiteral("-||ล็อก||-"));
    EXPECT_FALSE(slotStatus(*week, s1, Side::Teacher, 1, {1, 3}).isFree()); // its home room R1 is busy
    // LAB is busy here, but S1 goes to R1, so away from the room grid LAB does not matter.
    EXPECT_TRUE(slotStatus(*week, s1, Side::Class, 0, {1, 4}).isFree());
    // On the room grid the room hovered is tested instead: LAB is busy at 1/4.
    EXPECT_FALSE(slotStatus(*week, s1, Side::Room, 0, {1, 4}).isFree());
    // R1 is busy at 1/3 and LAB is not: with LAB hovered, the home room is left out of the test.
    EXPECT_TRUE(slotStatus(*week, s1, Side::Room, 0, {1, 3}).isFree());
    // A lesson without a room needs no free room.
    const Selection s3 = select(*week, 2);
    // R1 is taken at this period too, and T01 is locked at 1/2 but not here.
    EXPECT_TRUE(slotStatus(*week, s3, Side::Class, 1, {1, 3}).isFree());
}

TEST(Placing, OneChoicePlacesOnePeriodInItsRoomAndCountsIt)
{
    testing_support::TempDatabase file;
    auto week = school();
    testing_support::storeSchool(file.db(), *week);
    Selection selection = select(*week, 0);
    // The lesson is built once and used for both placings below, so the second refusal cannot come
    // from a different lesson.
    const auto lesson = placementLesson(*week, selection, Side::Teacher);
    ASSERT_TRUE(lesson);
    EXPECT_TRUE(mayPlace(*week, selection, {}, slotStatus(*week, selection, Side::Teacher, 0, {2, 2})));
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { placeSelection(*week, selection, *lesson, {2, 2}); }));
    // The test marks the selection as spent itself, after the edit has succeeded.
    selection.spent = true;
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), QStringLiteral("T01||S1||R1"));
    EXPECT_EQ(text(*week, Side::Room, 1, 2, 2), QStringLiteral("1/01||S1||T01"));
    // S1 has two periods a week: one is now placed and one is left.
    EXPECT_EQ(week->assignment(0).toPlace, 1);
    EXPECT_EQ(week->assignment(0).placed, 1);
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");
    // Spent, the selection offers no second placement.
    EXPECT_FALSE(mayPlace(*week, selection, {}, {}));
    // S1 still has a period to place and the slot is another one, so it is the spent selection
    // that causes the refusal.
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { placeSelection(*week, selection, *lesson, {2, 3}); }));
}

TEST(Placing, ARoomConfirmedOnTheRoomGridIsUsedOnEverySide)
{
    testing_support::TempDatabase file;
    auto week = school();
    testing_support::storeSchool(file.db(), *week);
    Selection selection = select(*week, 0);
    // Only placementRoom changes. The selection's own room stays R1, which is what the other grids
    // go by.
    selection.placementRoom = QStringLiteral("LAB");
    const auto lesson = placementLesson(*week, selection, Side::Room);
    ASSERT_TRUE(lesson);
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { placeSelection(*week, selection, *lesson, {3, 1}); }));
    EXPECT_EQ(text(*week, Side::Class, 0, 3, 1), QStringLiteral("T01||S1||LAB"));
    EXPECT_EQ(text(*week, Side::Teacher, 0, 3, 1), QStringLiteral("1/01||S1||LAB"));
    EXPECT_EQ(text(*week, Side::Room, 0, 3, 1), QStringLiteral("1/01||S1||T01"));
    // R1 gets no cell: the confirmed room replaces the home room rather than joining it.
    EXPECT_EQ(text(*week, Side::Room, 1, 3, 1), QString());
    // From the class grid the lesson keeps its own room.
    EXPECT_EQ(placementLesson(*week, selection, Side::Class)->room, QStringLiteral("R1"));
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");
}

TEST(Placing, ALessonInARoomNoLongerListedIsNotPlacedButOnePlacedBeforeComesOffAgain)
{
    testing_support::TempDatabase file;
    // Two periods a week with one counted as placed leave one to place, so a refusal below is not
    // for want of periods.
    auto week = WeekBuilder()
                    .classes({QStringLiteral("1/01=R1")})
                    .teachers({QStringLiteral("T02")})
                    .rooms({QStringLiteral("R1")})
                    .assign(QStringLiteral("1/01"), QStringLiteral("T02"), QStringLiteral("S2"), 2, 1,
                            QStringLiteral("LAB")) // LAB has been deleted since it was booked
                    .alreadyPlaced(1)
                    .build();
    testing_support::storeSchool(file.db(), *week);
    const Selection selection = select(*week, 0);
    EXPECT_EQ(selection.room, QStringLiteral("LAB"));
    // The booked name is kept in the selection though the week has no such room, and missingRoom
    // gives that name back.
    EXPECT_EQ(missingRoom(*week, selection, Side::Class), QStringLiteral("LAB"));
    EXPECT_FALSE(placementLesson(*week, selection, Side::Class));
    // Nor does the week take a new lesson that has no room cell to go to.
    const auto orphan =
        handLesson(*week, QStringLiteral("1/01"), QStringLiteral("T02"), QStringLiteral("S2"), QStringLiteral("LAB"));
    // handLesson still builds a lesson for the unlisted room; it is place() that turns it down.
    ASSERT_TRUE(orphan);
    EXPECT_FALSE(week->place(0, *orphan, {1, 2}));
    // The refusal comes before anything is written, so the class cell is still free.
    EXPECT_TRUE(week->isFree(Side::Class, 0, {1, 2}));

    // The period placed while LAB was listed stands in its class and teacher cells, and comes off with the row
    // LAB's own timetable kept.
    for (const char* table : {"tableroom", "tableteacher", "tablelab"})
        file.db().exec(QStringLiteral("insert into %1 (hong, teacher, Sub, lab, day, kab) "
                                      "values ('1/01', 'T02', 'S2', 'LAB', 1, 1)")
                           .arg(QString::fromUtf8(table)));
    // The rows are put straight into the three tables and then loaded, because place() would not
    // accept a lesson in LAB.
    ASSERT_TRUE(loadSavedTimetable(*week, file.db()));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QStringLiteral("T02||S2||LAB"));
    EXPECT_EQ(text(*week, Side::Teacher, 0, 1, 1), QStringLiteral("1/01||S2||LAB"));
    ASSERT_EQ(removalAt(*week, Side::Class, 0, {1, 1}), Removal::Lesson);
    // Removed from the teacher grid although the kind was asked on the class grid: either cell
    // leads to the same lesson.
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { remove(*week, Side::Teacher, 0, {1, 1}); }));
    EXPECT_TRUE(week->isFree(Side::Class, 0, {1, 1}));
    EXPECT_TRUE(week->isFree(Side::Teacher, 0, {1, 1}));
    // The period comes back to the assignment: one was left, now both are.
    EXPECT_EQ(week->assignment(0).toPlace, 2);
    // The week has no cell for LAB, so its saved row has to be deleted by what the lesson names;
    // otherwise it would stay in the file.
    EXPECT_EQ(file.db().scalar(QStringLiteral("select count(*) from tablelab where lab = 'LAB'")).toInt(), 0);
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");
}

TEST(Placing, OffersNoPlacementOfAnAssignmentWhoseClassHasBeenDeleted)
{
    // Class 9/09 is missing from the list of classes, but its assignment is still there with two
    // periods to place.
    auto week = WeekBuilder()
                    .classes({QStringLiteral("1/01")})
                    .teachers({QStringLiteral("T01")})
                    .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 2)
                    .assign(QStringLiteral("9/09"), QStringLiteral("T01"), QStringLiteral("S1"), 2)
                    .build();
    const Selection kept = select(*week, 0);
    // The same call at the same slot is allowed for the class that exists, so the refusal below is
    // due to the deleted class.
    EXPECT_TRUE(mayPlace(*week, kept, {}, slotStatus(*week, kept, Side::Class, 0, {1, 1})));
    const Selection gone = select(*week, 1);
    EXPECT_FALSE(placementLesson(*week, gone, Side::Class));
    EXPECT_FALSE(mayPlace(*week, gone, {}, slotStatus(*week, gone, Side::Class, 0, {1, 1})));
}

TEST(Placing, NeverOverwritesACellAndKeepsKabAtZeroOrAbove)
{
    testing_support::TempDatabase file;
    auto week = school();
    testing_support::storeSchool(file.db(), *week);
    // Set after the week was stored, so this entry is in memory only; the test makes no comparison
    // with the file.
    ASSERT_TRUE(week->setEntry(Side::Room, 1, {1, 1}, QStringLiteral("ชุมนุม")));
    const Selection selection = select(*week, 0);
    const auto lesson = placementLesson(*week, selection, Side::Class);
    // Class 1/01 and T01 are free at 1/1 and only R1 is taken. One occupied side refuses the
    // lesson on all of them.
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { placeSelection(*week, selection, *lesson, {1, 1}); }));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QString());
    // S3 has a single period a week, so one placing brings its count to zero.
    const Selection single = select(*week, 2);
    const auto other = placementLesson(*week, single, Side::Class);
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { placeSelection(*week, single, *other, {1, 2}); }));
    EXPECT_EQ(periodsLeft(*week, single), 0);
    EXPECT_FALSE(mayPlace(*week, single, {}, {}));
    // This selection is not marked as spent and the slot is a new one; the count of zero is what
    // refuses it. Without that the next check would find -1.
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { placeSelection(*week, single, *other, {1, 3}); }));
    EXPECT_EQ(week->assignment(2).toPlace, 0);
}

TEST(Placing, TheSameDayCheckLooksAtTheRowThatWasClicked)
{
    auto week = school();
    // S1 on Tuesday fills the rows of class 0, teacher 0 and room 1, which are the rows asked
    // about below.
    ASSERT_TRUE(week->place(0, {2, 1}));
    const Selection selection = select(*week, 0);
    EXPECT_TRUE(subjectOnDay(*week, selection, Side::Class, 0, 2));
    EXPECT_FALSE(subjectOnDay(*week, selection, Side::Class, 0, 3));
    EXPECT_TRUE(subjectOnDay(*week, selection, Side::Teacher, 0, 2));
    EXPECT_TRUE(subjectOnDay(*week, selection, Side::Room, 1, 2));
    EXPECT_FALSE(subjectOnDay(*week, selection, Side::Class, 1, 2)); // the other class's row
}

TEST(Entries, AFreeTextOrALockStandsOnItsOwnSideAndNeverHoldsABar)
{
    testing_support::TempDatabase file;
    auto week = school();
    testing_support::storeSchool(file.db(), *week);
    // A bar is refused wherever it stands, because a cell's text separates its three parts with a
    // double bar.
    for (const QString& text : {QStringLiteral("ประชุม"), QStringLiteral("a|b"), QStringLiteral("||")})
        EXPECT_EQ(isAcceptableFreeText(text), !text.contains('|'));
    ASSERT_TRUE(runEdit(*week, file.db(), [&] {
        writeEntry(*week, Side::Class, 1, {1, 1}, QStringLiteral(" ทัศนศึกษา "));
    }));
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { writeEntry(*week, Side::Teacher, 1, {1, 1}, QStringLiteral("ล็อก")); }));
    // The spaces around the text are kept as typed. The dashes fill the parts that a lesson would
    // use for its teacher and room.
    EXPECT_EQ(text(*week, Side::Class, 1, 1, 1), QStringLiteral("-|| ทัศนศึกษา ||-"));
    EXPECT_EQ(text(*week, Side::Teacher, 1, 1, 1), QStringLiteral("-||ล็อก||-"));
    // The lock is T02's alone; T01 stays free at the same period.
    EXPECT_TRUE(week->isFree(Side::Teacher, 0, {1, 1}));
    const auto byTeacher = data::readTimetable(file.db(), data::TimetableTable::ByTeacher);
    // One row: the class's entry at the same slot has not been written to the teachers' table.
    ASSERT_EQ(byTeacher.size(), 1u);
    EXPECT_EQ(byTeacher[0].classKey, QStringLiteral("-"));
    EXPECT_EQ(byTeacher[0].subject, QStringLiteral("ล็อก"));
    // The saved row names the teacher whose grid was locked, though the cell's own text does not.
    EXPECT_EQ(byTeacher[0].teacher, QStringLiteral("T02"));
    EXPECT_EQ(byTeacher[0].room, QStringLiteral("-"));
    // An occupied cell and a text with a bar are refused.
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { writeEntry(*week, Side::Class, 1, {1, 1}, QStringLiteral("x")); }));
    // Period 2 is free, so the bar is the sole reason for this refusal.
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { writeEntry(*week, Side::Class, 1, {1, 2}, QStringLiteral("a|b")); }));
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");
}
