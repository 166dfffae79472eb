/*
 * Runs thousands of random edits on a generated, already arranged school and checks after each one
 * that the week, its saved tables and its counts still agree. RandomEditor draws a kind of edit,
 * looks for a place where the rules allow it, and carries it out through runEdit; it returns the
 * kind as a text, or an empty one when nothing came of it. The test shares the editor's generator
 * to choose steps at which a database statement fails, and tallies the kinds to show that each was
 * exercised. With one fixed seed for the school and the edits, the order of the draws decides the
 * whole run.
 */
#include "arranging/doubles/doubles.h"
#include "arranging/editing/editcommand.h"
#include "arranging/editing/exchange.h"
#include "arranging/editing/fillgap.h"
#include "arranging/editing/lessons.h"
#include "arranging/editing/placing.h"
#include "arranging/editing/teacherchange.h"
#include "arranging/singles/singleperiods.h"
#include "data/markers.h"

#include "arranging/timetable.h"
#include "editedschool.h"
#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

#include <random>

using namespace arranging;
using namespace arranging::editing;

namespace {

/// Drives the rules with random edits of every kind, as a user at the grids would.
class RandomEditor {
public:
    // Keeps references to the week and the database, so both must outlive the editor. The school
    // reference and the teacher list are read once, here: teachers added to the file later would
    // not be drawn.
    RandomEditor(Arrangement& week, data::Database& db, unsigned seed) : m_week(week), m_db(db), m_random(seed)
    {
        m_school = SchoolReference::read(db);
        for (const data::Row& row : db.select(QStringLiteral("select idtea from teacher")))
            m_teacherIds << row[0].toString();
    }

    /// One edit; returns its kind, or an empty text when no draw led to one.
    QString edit()
    {
        // Many draws hit an empty cell or a refused move, so up to 20 are tried before the step
        // counts as having done nothing.
        for (int attempt = 0; attempt < 20; ++attempt)
            if (const QString kind = tryEdit(); !kind.isEmpty())
                return kind;
        return {};
    }

    // Gives 0 to n - 1. n must be above zero, since it is the divisor. The test draws from here
    // too, so one seed covers both.
    int draw(int n) { return int(m_random() % unsigned(n)); }

private:
    QString tryEdit()
    {
        // Out of 32 draws, on average 11 are exchanges, 8 placings, 4 each removals, entries and
        // fills, and 1 a change of teacher: case 7 passes three times in four to an exchange.
        switch (draw(8)) {
        case 0:
        case 1:
            return exchangeSomething();
        case 2:
            return removeSomething();
        case 3:
        case 4:
            return placeSomething();
        case 5:
            return enterSomething();
        case 6:
            return fillSomething();
        default:
            return draw(4) == 0 ? changeSomeTeacher() : exchangeSomething();
        }
    }

    // Days and periods count from 1. Braces evaluate their parts from left to right, so the day is
    // drawn before the period with any compiler and the run stays repeatable.
    Slot anySlot() { return {draw(dayCount) + 1, draw(m_week.periodsPerDay()) + 1}; }
    bool run(const std::function<void()>& edit) { return runEdit(m_week, m_db, edit); }

    QString exchangeSomething()
    {
        const int c = draw(m_week.count(Side::Class));
        // Targets come from the pick itself, so the exchange tried is one the rules have offered.
        const auto pick = pickLesson(m_week, m_school, c, anySlot());
        if (!pick || pick->targets.empty())
            return {};
        const Slot target = pick->targets[size_t(draw(int(pick->targets.size())))];
        return run([&] { exchange(m_week, *pick, target); }) ? QStringLiteral("exchange") : QString();
    }

    QString removeSomething()
    {
        // Relies on Side having the values 0 to 2.
        const Side side = Side(draw(3));
        const int entity = draw(m_week.count(side));
        const Slot slot = anySlot();
        if (removalAt(m_week, side, entity, slot) == Removal::Nothing)
            return {};
        // A refused edit gives an empty text, so edit() draws again instead of counting it.
        return run([&] { remove(m_week, side, entity, slot); }) ? QStringLiteral("remove") : QString();
    }

    QString placeSomething()
    {
        // Assignments with nothing left to place are left out, since mayPlace would turn them down
        // at each slot.
        std::vector<int> open;
        for (int i = 0; i < int(m_week.assignments().size()); ++i)
            if (m_week.assignment(i).toPlace > 0)
                open.push_back(i);
        if (open.empty())
            return {};
        Selection selection = select(m_week, open[size_t(draw(int(open.size())))]);
        const Side grid = Side(draw(3));
        // The row hovered is the selection's own on the chosen grid. It is negative when there is
        // none, as for a lesson without a room.
        int hovered = grid == Side::Class     ? selection.classIndex
                      : grid == Side::Teacher ? selection.teacherIndex
                                              : selection.roomIndex;
        if (grid == Side::Room) {
            // Now and then the user confirms a room the assignment did not book.
            if (hovered < 0 || draw(3) == 0)
                hovered = draw(m_week.count(Side::Room));
            selection.placementRoom = m_week.key(Side::Room, hovered);
        }
        // Reached with a negative index on the class or teacher grid; the room grid has drawn a
        // listed room by now.
        if (hovered < 0)
            return {};
        for (int attempt = 0; attempt < 20; ++attempt) {
            const Slot slot = anySlot();
            const SlotStatus status = slotStatus(m_week, selection, grid, hovered, slot);
            // The hovered cell and the status are both tested, as at the grids. An unsuitable slot
            // costs one of the 20 attempts, not the whole edit.
            if (!mayPlace(m_week, selection, m_week.cell(grid, hovered, slot), status))
                continue;
            const auto lesson = placementLesson(m_week, selection, grid);
            if (!lesson)
                return {};
            return run([&] { placeSelection(m_week, selection, *lesson, slot); }) ? QStringLiteral("place") : QString();
        }
        return {};
    }

    QString enterSomething()
    {
        const bool lock = draw(2) == 0;
        // A lock goes to a teacher; a free text goes to a teacher or a class with equal chance. No
        // entry is drawn for a room.
        const Side side = lock || draw(2) == 0 ? Side::Teacher : Side::Class;
        const int entity = draw(m_week.count(side));
        const Slot slot = anySlot();
        if (!m_week.isFree(side, entity, slot))
            return {};
        const QString text = lock ? data::marker::teacherLock : QStringLiteral(" ประชุม %1 ").arg(draw(9));
        return run([&] { writeEntry(m_week, side, entity, slot, text); }) ? QStringLiteral("entry") : QString();
    }

    QString fillSomething()
    {
        const int c = draw(m_week.count(Side::Class));
        const Slot slot = anySlot();
        const FillFrom from = FillFrom(draw(3));
        // A drawn second from 0 to 59 lets ByClock take both its even and its odd range.
        const auto fill = findGapFill(m_week, c, slot, from, [this] { return draw(60); });
        if (!fill)
            return {};
        return run([&] { fillGap(m_week, *fill); }) ? QStringLiteral("fill") : QString();
    }

    QString changeSomeTeacher()
    {
        // A copy, because the two edits below change the assignments while its class, subject and
        // teacher are still needed.
        const Assignment a = m_week.assignment(draw(int(m_week.assignments().size())));
        const QString to = m_teacherIds[draw(int(m_teacherIds.size()))];
        // The command takes the placed lessons out first, then the dialog names the new teacher.
        if (const auto c = m_week.indexOf(Side::Class, a.classKey))
            if (!run([&] { removeSubjectFromClass(m_week, *c, a.subject); }))
                return {};
        // Set from inside the edit. If the edit never gets that far, the starting value makes the
        // step count as nothing done.
        TeacherChange outcome = TeacherChange::NoAssignment;
        run([&] { outcome = changeTeacher(m_week, m_db, a.classKey, a.subject, a.teacher, to); });
        if (outcome != TeacherChange::Changed)
            return {};
        const int load = m_db.scalar(QStringLiteral("select maxh from teacher where idtea = ?"), {to}).toInt();
        // The stored load must equal the weekly hours summed over the teacher's assignments to
        // subjects with ac = 0. coalesce gives 0 for a teacher who has none.
        const int wanted = m_db.scalar(QStringLiteral("select coalesce(sum(hweek), 0) from kabforuse join subject"
                                                      " on sub = idsubject where ac = 0 and tea = ?"),
                                       {to})
                               .toInt();
        // A mismatch is returned as a text beginning "teacher load", which the test looks for and
        // reports with both numbers.
        return load == wanted ? QStringLiteral("teacher")
                              : QStringLiteral("teacher load %1, not %2").arg(load).arg(wanted);
    }

    Arrangement& m_week;
    data::Database& m_db;
    std::mt19937 m_random;
    SchoolReference m_school;
    QStringList m_teacherIds;
};

} // namespace

TEST(RandomEdits, AfterEveryEditTheWeekItsSavedTablesAndItsCountsAgree)
{
    const unsigned seed = 20240611;
    testing_support::TempDatabase file;
    data::Database& db = file.db();
    // A scratch file: no need to wait for the disk at every edit.
    db.exec(QStringLiteral("pragma synchronous = off"));
    sample::fillSchool(db, {.classes = 12, .seed = seed});
    // Two teachers without assignments, one of whom supervises the Tuesday club.
    db.exec(QStringLiteral("insert into teacher (idtea, nametea) values ('900', 'ครู ใหม่'), ('901', 'ครู สำรอง')"));
    db.exec(QStringLiteral("insert into subunion (idtea, idunion, idLAB) values ('900', 'ชุมนุม', 'ไม่จอง')"));
    auto week = allocateWeek(db, 8);
    ASSERT_TRUE(week);
    startNewTimetable(*week, db);
    // A fixed clock in place of the real one keeps the two stages from varying between runs.
    const Clock clock = Clock::fixed(17, {0.3, 0.8, 0.6});
    doubles::runDoublePeriodStage(*week, db, clock);
    singles::runSinglePeriodStage(*week, db, clock);
    // Agreement before the first edit means that a later disagreement was brought in by an edit.
    ASSERT_EQ(testing_support::disagreements(*week, db).join('\n').toStdString(), "");

    // Created after the two teachers were inserted, so that they are among those drawn.
    RandomEditor editor(*week, db, seed);
    QMap<QString, int> done;
    int failures = 0;
    for (int step = 0; step < 2500; ++step) {
        // Now and then the file refuses a write part-way: the edit must leave nothing behind.
        const bool failing = editor.draw(40) == 0;
        const QStringList before = failing ? testing_support::rowTexts(timetableRows(*week).byClass) : QStringList();
        // Arms the failure of the first, second or third statement from here. An edit with fewer
        // statements finishes normally, so not each armed step throws.
        if (failing)
            db.failStatement(editor.draw(3) + 1);
        QString kind;
        bool failed = false;
        try {
            kind = editor.edit();
        } catch (const data::DbError&) {
            failed = true;
            ++failures;
        }
        // Disarmed whether or not the edit threw; a failure still pending would otherwise strike
        // the queries of the checks below.
        db.failStatement(0);
        if (failed) {
            ASSERT_EQ(testing_support::rowTexts(timetableRows(*week).byClass), before) << "step " << step;
        }
        if (!kind.isEmpty())
            ++done[kind];
        ASSERT_FALSE(kind.startsWith(QStringLiteral("teacher load"))) << kind.toStdString() << " at step " << step;
        const QStringList wrong = testing_support::disagreements(*week, db);
        // Shows the first five differences at most, with the step and the kind of edit that led to
        // them.
        ASSERT_TRUE(wrong.isEmpty()) << "step " << step << " (" << kind.toStdString()
                                     << "): " << wrong.mid(0, 5).join('\n').toStdString();
        // Looks for faults in the saved timetable itself at steps 0, 250 and so on up to 2250, ten
        // times in all.
        if (step % 250 == 0) {
            ASSERT_EQ(sample::timetableFaults(db).join('\n').toStdString(), "") << "step " << step;
        }
    }
    // Every kind of edit took place, many times over, and some failed writes were undone.
    for (const char* kind : {"exchange", "remove", "place", "entry", "fill", "teacher"})
        EXPECT_GE(done.value(QString::fromUtf8(kind)), 20) << kind;
    // One step in 40 is armed, about 62 of the 2500, so more than five failures leaves ample room
    // for those that never strike.
    EXPECT_GT(failures, 5);
    int edits = 0;
    for (int n : done)
        edits += n;
    // Up to 500 steps may end without an edit, whether by a failed write or because 20 draws led
    // to nothing.
    EXPECT_GE(edits, 2000);
    RecordProperty("edits", edits);
}
