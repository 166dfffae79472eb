/*
 * Carries the week between memory and the database: builds it from the school's tables, fills it
 * with activities or saved rows, and writes it back whole, by side or by changed cell. Where a
 * command both changes and stores the week, the save runs before the command commits, so a
 * database error undoes the change in memory as well. The saved mark links the two: runEditCommand
 * stores single cells only while the week counts as saved.
 */
#include "arranging/timetable.h"

#include "arranging/activities.h"
#include "data/records.h"

namespace arranging {

namespace {

// Each side is restored from its own table and not worked out from the other two. The side decides
// which column of the row is the key: for the teacher side it is the teacher.
void restoreRows(Arrangement& week, Side side, const std::vector<data::TimetableRow>& rows)
{
    for (const data::TimetableRow& row : rows) {
        const QString& key = side == Side::Class ? row.classKey : side == Side::Teacher ? row.teacher : row.room;
        if (const auto entity = week.indexOf(side, key))
            week.restoreCell(side, *entity, {row.day, row.period}, Cell::fromRow(side, row));
        else
            week.restoreUnlistedCell(side, key, {row.day, row.period}, Cell::fromRow(side, row));
    }
}

void appendRows(const Arrangement& week, Side side, std::vector<data::TimetableRow>& rows)
{
    // Runs to maxPeriods and not to the week's periods a day, so an occupied cell beyond the
    // length of the day is written too.
    for (int entity = 0; entity < week.count(side); ++entity)
        for (int day = 1; day <= dayCount; ++day)
            for (int period = 1; period <= maxPeriods; ++period)
                if (const Cell& cell = week.cell(side, entity, {day, period}); !cell.isFree())
                    rows.push_back(cell.toRow(side, week.key(side, entity), {day, period}));
    // The other sides of their lessons are among the rows above: without these the file would tell them apart.
    for (const Arrangement::UnlistedCell& unlisted : week.unlistedCells())
        if (unlisted.side == side)
            rows.push_back(unlisted.cell.toRow(side, unlisted.key, unlisted.slot));
}

// Takes only the assignments that the week reports as changed, with their present counts, under
// the row id by which the database knows them.
std::vector<data::AssignmentCounts> changedCounts(const Arrangement& week)
{
    std::vector<data::AssignmentCounts> counts;
    for (int index : week.changedCounts()) {
        const Assignment& a = week.assignment(index);
        counts.push_back({a.rowId, a.toPlace, a.placed});
    }
    return counts;
}

data::TimetableTable tableOf(Side side)
{
    return side == Side::Class     ? data::TimetableTable::ByClass
           : side == Side::Teacher ? data::TimetableTable::ByTeacher
                                   : data::TimetableTable::ByRoom;
}

} // namespace

std::unique_ptr<Arrangement> allocateWeek(data::Database& db, int periodsPerDay, QObject* parent)
{
    Entities entities;
    for (const data::SchoolClass& schoolClass : data::readClasses(db))
        entities.classes.push_back({schoolClass.key, schoolClass.homeRoom});
    // Leaves before rooms, teachers and assignments are read; a caller has to be ready for a null
    // week.
    if (entities.classes.empty())
        return nullptr;
    for (const data::Room& room : data::readRooms(db))
        entities.rooms.push_back({room.id});
    for (const data::AssignedTeacher& teacher : data::readAssignedTeachers(db))
        entities.teachers.push_back({teacher.id, teacher.name});

    // The counts to place and placed are taken over as stored, so a continued timetable picks up
    // where it stopped; startNewTimetable resets them.
    std::vector<Assignment> assignments;
    for (const data::SubjectAssignment& a : data::readSubjectAssignments(db))
        assignments.push_back({a.row.rowId, a.row.teacher, a.row.classKey, a.row.subject, a.row.room, a.row.toPlace,
                               a.row.placed, a.periodsPerWeek, a.blockLength, a.subjectType});
    return std::make_unique<Arrangement>(std::move(entities), std::move(assignments), periodsPerDay, parent);
}

void startNewTimetable(Arrangement& week, data::Database& db)
{
    // Both lists are read before the command opens, so a failed read ends the call before the week
    // is touched.
    const auto activities = data::readActivities(db);
    const auto staff = data::readActivityStaff(db);
    runPlacingCommand(week, db, [&] {
        week.setLunchMayMove(false);
        placeClassActivities(week, activities);
        placeStaffActivities(week, staff, activities);
        // Done inside the stages, so the save that runPlacingCommand adds after them stores the
        // reset counts along with the activities.
        week.resetCounts();
    });
}

bool loadSavedTimetable(Arrangement& week, data::Database& db)
{
    if (!data::hasSavedTimetable(db))
        return false;
    // All three tables are read before the first cell is restored; an error while reading leaves
    // the week as it was.
    const auto byClass = data::readTimetable(db, data::TimetableTable::ByClass);
    const auto byTeacher = data::readTimetable(db, data::TimetableTable::ByTeacher);
    const auto byRoom = data::readTimetable(db, data::TimetableTable::ByRoom);
    Arrangement::Command command(week);
    restoreRows(week, Side::Class, byClass);
    restoreRows(week, Side::Teacher, byTeacher);
    restoreRows(week, Side::Room, byRoom);
    // From here the week counts as what the file holds, which lets a following hand edit store
    // just its own cells.
    week.markSaved();
    command.commit();
    return true;
}

data::SavedTimetable timetableRows(const Arrangement& week)
{
    data::SavedTimetable rows;
    appendRows(week, Side::Class, rows.byClass);
    appendRows(week, Side::Teacher, rows.byTeacher);
    appendRows(week, Side::Room, rows.byRoom);
    return rows;
}

void saveTimetable(Arrangement& week, data::Database& db, const std::function<void()>& alongside)
{
    data::Transaction transaction(db);
    data::saveTimetable(db, timetableRows(week), changedCounts(week));
    // Runs after the timetable is written and before the commit: if it throws, neither its own
    // writes nor the timetable are committed.
    if (alongside)
        alongside();
    transaction.commit();
    // Only once the file holds them are the cells and counts the stored ones. Inside a command the mark is
    // undone with the command, should a transaction around this one fail after it.
    week.markSaved();
}

// The week is not marked saved here, since its other sides and its counts may still differ from
// the file. A week that was unsaved stays so, and the next hand edit stores it whole.
void saveTimetableSide(const Arrangement& week, data::Database& db, Side side)
{
    std::vector<data::TimetableRow> rows;
    appendRows(week, side, rows);
    data::saveTimetableTable(db, tableOf(side), rows);
}

void runEditCommand(Arrangement& week, data::Database& db, const std::function<void()>& edit)
{
    Arrangement::Command command(week);
    // A week that a stage changed without storing it is stored whole with the edit: the edit's slots and
    // counts alone would leave the file telling of lessons it does not hold.
    if (!week.isSaved()) {
        edit();
        saveTimetable(week, db);
        command.commit();
        return;
    }
    // Set before the edit, so that the two queries below report the cells touched since then and
    // no earlier ones.
    const size_t mark = week.mark();
    edit();
    std::vector<data::SlotRow> changedSlots;
    for (const Arrangement::CellRef& ref : week.changedCellsSince(mark)) {
        const QString& entity = week.key(ref.side, ref.entity);
        const Cell& cell = week.cell(ref.side, ref.entity, ref.slot);
        // Starts without a row, and a cell that the edit emptied stays that way. Moving a lesson
        // from day 1 period 2 to day 3 period 4 gives the class side two slots: the first without
        // a row, the second with the lesson's row.
        data::SlotRow slot{tableOf(ref.side), entity, ref.slot.day, ref.slot.period, std::nullopt};
        if (!cell.isFree())
            slot.row = cell.toRow(ref.side, entity, ref.slot);
        changedSlots.push_back(std::move(slot));
    }
    // Unlisted cells have no entity index, so they are tracked by key and need their own pass;
    // otherwise the edit's changes to them would not reach the file.
    for (const Arrangement::UnlistedRef& ref : week.unlistedChangesSince(mark)) {
        data::SlotRow slot{tableOf(ref.side), ref.key, ref.slot.day, ref.slot.period, std::nullopt};
        if (const Cell& cell = week.unlistedCell(ref.side, ref.key, ref.slot); !cell.isFree())
            slot.row = cell.toRow(ref.side, ref.key, ref.slot);
        changedSlots.push_back(std::move(slot));
    }
    // Storing comes before the mark and the commit: if it throws, the week is not marked saved and
    // the command ends uncommitted.
    data::saveSlots(db, changedSlots, changedCounts(week));
    week.markSaved();
    command.commit();
}

void runAsOneCommand(Arrangement& week, const std::function<void()>& stages)
{
    // The scan counter and the lunch setting are not cells or counts: the command's journal does not hold them.
    const int scanCounter = week.scanCounter().value();
    const bool lunchMayMove = week.lunchMayMove();
    try {
        // Lives inside the try block on purpose: when something throws, the command is gone before
        // the handler runs, so cells and counts are already back when the counter and the lunch
        // setting follow.
        Arrangement::Command command(week);
        stages();
        command.commit();
    } catch (...) {
        week.scanCounter().set(scanCounter);
        week.setLunchMayMove(lunchMayMove);
        throw;
    }
}

void runPlacingCommand(Arrangement& week, data::Database& db, const std::function<void()>& stages)
{
    // Saving is the last step inside the command, so an error from the database undoes the stages
    // just as an error in a stage does.
    runAsOneCommand(week, [&] {
        stages();
        saveTimetable(week, db);
    });
}

} // namespace arranging
