#pragma once

#include "arranging/cell.h"
#include "arranging/scancounter.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace arranging {

/// A class of table `class`, in table order.
struct ClassEntity {
    QString key;      // ชั้น
    QString homeRoom; // ห้องเรียน: a room id, or marker::none
};

/// A teacher of the assignments (`kabforuse`.`tea`, activity rows included), in order of first appearance, or
/// after them a supervisor of an activity (`subunion`) who teaches none.
struct TeacherEntity {
    QString id;
    QString name; // `teacher`.`nametea`; empty when the teacher has no row there
};

/// A room of table `lab`, laboratories and classrooms alike, in table order.
struct RoomEntity {
    QString id;
};

/// What a timetable is arranged for.
struct Entities {
    std::vector<ClassEntity> classes;
    std::vector<TeacherEntity> teachers;
    std::vector<RoomEntity> rooms;
};

/// A subject assignment (a row of `kabforuse` with `ac` 0) joined with its subject. Rows whose subject has no
/// row in `subject` are not among them, as no stage or list selects them.
struct Assignment {
    qint64 rowId = 0;       // rowid of the `kabforuse` row
    QString teacher;        // tea
    QString classKey;       // hong
    QString subject;        // sub
    QString bookedRoom;     // lab: a room id, or marker::noRoom
    int toPlace = 0;        // kab
    int placed = 0;         // kabin
    int periodsPerWeek = 0; // subject.hweek (hpw)
    int blockLength = 0;    // subject.help (tid): 1 single periods, 2 or more double periods
    int subjectType = 0;    // subject.stype: 1 mathematics, 2 physical education, 3 other
};

/// The week's timetable while it is arranged: the class, teacher and room timetables (entity × day 1-5 ×
/// period 1-10 text cells, "" free), the entity lists and the subject assignments with their counts.
///
/// The model is the one writer of the timetable. Its few operations write every side of a lesson at once
/// (class, teacher and, when the lesson has a room, room) and refuse, writing nothing, when a cell they would
/// fill is occupied or an entity is missing. Operations that place or remove periods of an assignment move its
/// `toPlace` and `placed` by the periods actually written, so the counts always equal the cells and `toPlace`
/// never falls below 0.
///
/// Entity look-ups compare keys as the file does (data::sameKey) and find the first entity of that key.
/// Entity indexes count from 0 in list order; days and periods count from 1.
///
/// Change notification: every change raises the revision; changed() is emitted once at the end of the
/// outermost Command (or at once for a change made outside any command), so views repaint once per command.
class Arrangement : public QObject {
    Q_OBJECT
public:
    /// An empty week for these entities. Periods per day are clamped to 1..10.
    Arrangement(Entities entities, std::vector<Assignment> assignments, int periodsPerDay, QObject* parent = nullptr);
    ~Arrangement() override;

    // --- Settings of this arrangement ---------------------------------------------------------------------

    /// The periods of a school day in use (1 to 10); the stages work on periods 1 to this.
    int periodsPerDay() const { return m_periodsPerDay; }
    /// The lunch break may move to a neighbouring period (read by the main double-period placement and the
    /// hand swap).
    bool lunchMayMove() const { return m_lunchMayMove; }
    void setLunchMayMove(bool mayMove) { m_lunchMayMove = mayMove; }
    /// The counter whose parity gives the stages their scan direction; it carries from stage to stage.
    ScanCounter& scanCounter() { return m_scanCounter; }
    const ScanCounter& scanCounter() const { return m_scanCounter; }

    // --- Entities ------------------------------------------------------------------------------------------

    const std::vector<ClassEntity>& classes() const { return m_entities.classes; }
    const std::vector<TeacherEntity>& teachers() const { return m_entities.teachers; }
    const std::vector<RoomEntity>& rooms() const { return m_entities.rooms; }
    int count(Side side) const;
    /// The class key, teacher id or room id of an entity.
    const QString& key(Side side, int index) const;
    /// The first entity of that key, as the file compares keys, or nothing.
    std::optional<int> indexOf(Side side, const QString& key) const;
    /// The week lists an entity of that key, as the file compares keys.
    bool isListed(Side side, const QString& key) const;

    /// The room of a lesson: the booked room, else the home room of the class (the first class of that key,
    /// letter case aside); a home room marker::none, or no class row at all, means no room (marker::noRoom).
    QString lessonRoom(const QString& bookedRoom, const QString& classKey) const;

    /// The lesson of a class, teacher and subject with its room (lessonRoom), or nothing when its class,
    /// teacher or room is not in the model.
    std::optional<Lesson> lesson(const QString& classKey, const QString& teacher, const QString& subject,
                                 const QString& bookedRoom) const;
    /// The lesson of a half of a split class: the room is the booked room as it stands, never the home room.
    std::optional<Lesson> halfLesson(const QString& classKey, const QString& teacher, const QString& subject,
                                     const QString& bookedRoom) const;
    std::optional<Lesson> lessonOf(const Assignment& assignment) const;

    // --- Cells ---------------------------------------------------------------------------------------------

    const Cell& cell(Side side, int entity, Slot slot) const;
    bool isFree(Side side, int entity, Slot slot) const { return cell(side, entity, slot).isFree(); }
    /// The lesson's class and teacher cells are free at the slot, and so is its room cell when it has a room.
    bool canPlace(const Lesson& lesson, Slot slot) const;
    /// Every side of the lesson holds exactly this lesson at the slot.
    bool holds(const Lesson& lesson, Slot slot) const { return holdsLesson(lesson, slot); }
    /// No cell of any side is occupied.
    bool isEmpty() const;
    /// A class cell that the activity lay-down wrote in this session (the grid shows these in red).
    bool isLaidDownActivity(int classIndex, Slot slot) const;

    /// A cell of a class, teacher or room that the week does not list: one deleted since its lessons were
    /// saved, or one that only the saved rows name. The week has no grid row for it, but keeps its cells, so
    /// that every side of a lesson it shares with listed entities is still written whole: a store of the whole
    /// week saves them with the rest, and the writers that take such a lesson off or move it take them along.
    struct UnlistedCell {
        Side side;
        QString key;
        Slot slot;
        Cell cell;
    };
    /// The occupied ones, by side, key (letter case aside) and slot.
    std::vector<UnlistedCell> unlistedCells() const;
    /// The cell of an unlisted entity at the slot; the free cell when it keeps none there.
    const Cell& unlistedCell(Side side, const QString& key, Slot slot) const;

    // --- Assignments ---------------------------------------------------------------------------------------

    /// In `kabforuse` row order.
    const std::vector<Assignment>& assignments() const { return m_assignments; }
    const Assignment& assignment(int index) const { return m_assignments.at(size_t(index)); }
    /// The assignment of that `kabforuse` row, or nothing.
    std::optional<int> assignmentOfRow(qint64 rowId) const;

    // --- The writers ---------------------------------------------------------------------------------------

    /// Places one period of the assignment's lesson and counts it (toPlace − 1, placed + 1).
    /// Refuses when nothing is left to place, the lesson cannot be made or a cell is occupied.
    bool place(int assignment, Slot slot);
    /// Places two periods of the assignment on one day, both or neither, and counts 2.
    bool placeDouble(int assignment, int day, int period, int otherPeriod);
    /// Takes one counted period of the assignment off the slot (toPlace + 1, placed − 1); refuses unless the
    /// slot holds that assignment's lesson on every side and a period is counted as placed.
    bool unplace(int assignment, Slot slot);
    /// The same for a lesson of the assignment in a room of the user's choice (by hand, a lesson may stand in a
    /// room other than its own): the lesson must be of the assignment's class, teacher and subject.
    bool place(int assignment, const Lesson& lesson, Slot slot);
    bool unplace(int assignment, const Lesson& lesson, Slot slot);

    /// Places a lesson that is counted elsewhere (in a work table), or not at all.
    bool placeLesson(const Lesson& lesson, Slot slot);
    /// Takes such a lesson off the slot; refuses unless every side holds exactly this lesson.
    bool removeLesson(const Lesson& lesson, Slot slot);
    /// Takes off the slot a lesson whose class or teacher is no longer among the week's entities (deleted since
    /// the lesson was placed; its index is -1): each cell of the sides the week holds that names exactly this
    /// lesson, a cell naming anything else left as it is. Refuses when the week lists both its class and its
    /// teacher, or when no cell names it.
    bool removeOrphanedLesson(const Lesson& lesson, Slot slot);
    /// The same, one counted period going back to the assignment of the lesson's class, teacher and subject
    /// (toPlace + 1, placed − 1); refuses unless a period is counted as placed.
    bool unplaceOrphanedLesson(int assignment, const Lesson& lesson, Slot slot);
    /// Moves a lesson from one slot to another, on every side; refuses unless every side holds exactly the
    /// lesson at `from` and every cell it needs at `to` is free. Counts do not change.
    bool moveLesson(const Lesson& lesson, Slot from, Slot to);

    /// How the room cell of a half names its class: by the bare class key, or by the key followed by the
    /// half's prefix ("1/01(ก)"), as the stages that add a half beside the other one write it.
    enum class HalfRoomLabel { Bare, Marked };

    /// Places one half of a split class: into a free class cell as the half alone, or beside the other half
    /// standing alone in the cell (group A always first); the half's teacher and room cells as for a lesson.
    bool placeHalf(Group group, const Lesson& lesson, Slot slot, HalfRoomLabel roomLabel = HalfRoomLabel::Bare);

    /// Writes an entry (activity, free text, lock) into one cell of one side; refuses an occupied cell.
    bool setEntry(Side side, int entity, Slot slot, const QString& text);
    /// Empties one cell holding an entry; refuses any other cell.
    bool clearEntry(Side side, int entity, Slot slot);
    /// Empties a class cell holding one or both halves of a split class, and the teacher and room cells that hold
    /// those halves at the slot. Nothing is counted: the halves are counted in their own work tables.
    bool removeHalves(int classIndex, Slot slot);

    /// Moves an entry of a class (a break) to another period of the same day; only the class cell moves, and
    /// the target must be free. The lay-down mark goes with it.
    bool moveClassEntry(int classIndex, int day, int fromPeriod, int toPeriod);

    /// The activity lay-down: writes the entry into a free cell or over an entry (a later activity replaces an
    /// earlier one) and, on the class side, marks the cell as laid down. A lesson keeps its cell, since its
    /// other sides would be left without it. Meant for building a fresh week.
    void layDownEntry(Side side, int entity, Slot slot, const QString& text);
    /// Loading a saved timetable: writes the stored cell into one side as it stands. Only for building a week.
    void restoreCell(Side side, int entity, Slot slot, const Cell& cell);
    /// The same for the cell of an entity that the week does not list (as the file compares keys); refuses a key
    /// the week lists.
    bool restoreUnlistedCell(Side side, const QString& key, Slot slot, const Cell& cell);
    /// A new timetable: every assignment gets all its periods to place (toPlace = periods a week, placed 0).
    void resetCounts();

    // --- Changing who teaches -----------------------------------------------------------------------------

    /// Adds a teacher at the end of the teacher list and gives its index; a teacher of that id already in the
    /// list is not added again. The cells the week kept for the id while it was unlisted become its week.
    int addTeacher(const TeacherEntity& teacher);
    /// Gives the assignment another teacher of the list. Refuses while a lesson of the assignment still stands
    /// in its class's week; afterwards all its periods are to place (toPlace = periods a week, placed 0).
    bool reassign(int assignment, const QString& teacher);

    // --- Commands and change notification ------------------------------------------------------------------

    /// One command on the model. Its changes are undone unless it is committed, and changed() is emitted once
    /// when the outermost command ends. Commands nest; only the outermost one decides.
    class Command {
    public:
        explicit Command(Arrangement& week);
        ~Command();
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;
        void commit();

    private:
        Arrangement& m_week;
        size_t m_mark;
        bool m_done = false;
    };

    /// A point in the current command to which its changes can be undone (for a stage that must make a
    /// group of writes whole or not at all). Only valid inside a Command: a stage opens its own.
    size_t mark() const { return m_journal.size(); }
    void undoTo(size_t mark);

    /// A cell of the timetable, by side, entity and slot.
    struct CellRef {
        Side side;
        int entity;
        Slot slot;
    };
    /// The cells the current command changed since the mark, each once (what a hand edit must store).
    std::vector<CellRef> changedCellsSince(size_t mark) const;
    /// A slot of an entity the week does not list, by its key.
    struct UnlistedRef {
        Side side;
        QString key;
        Slot slot;
    };
    /// The slots of unlisted entities whose cell the current command wrote or took off since the mark, each
    /// once: with changedCellsSince, what a hand edit must store. A lesson taken off counts its unlisted sides
    /// even where the week kept no cell, since the file may hold a row there all the same.
    std::vector<UnlistedRef> unlistedChangesSince(size_t mark) const;

    /// Rises with every change of a cell or a count.
    quint64 revision() const { return m_revision; }

    /// The assignments whose counts differ from those last loaded or saved (what a save must write).
    std::vector<int> changedCounts() const;
    /// After a save: the counts as they stand are the stored ones. Inside a command that is then undone, the
    /// counts stored before count again.
    void markCountsSaved();

    /// The file holds the week as it stands: its cells as last loaded or saved whole, and its counts. A week
    /// just built does not, whatever the file holds; nor does one that a command changed without storing it.
    bool isSaved() const { return m_cellsSaved && changedCounts().empty(); }
    /// After the week was loaded from the file or stored in it whole (or a change that the file holds already
    /// was stored): the cells and the counts as they stand are the stored ones. Undone with its command.
    void markSaved();

signals:
    /// The timetable or the counts changed; sent once per command.
    void changed();

private:
    struct Change {
        enum Kind { CellText, Counts, AssignedTeacher, TeacherAdded, SavedCounts, SavedCells, UnlistedText } kind;
        int side = 0;
        size_t index = 0;
        Cell cell;
        bool laidDown = false; // CellText: the class cell's lay-down mark before; SavedCells: the saved state before
        int toPlace = 0;
        int placed = 0;
        QString teacher; // AssignedTeacher: the teacher before; UnlistedText: the unlisted entity's key
    };

    size_t cellIndex(int entity, Slot slot) const;
    bool inRange(Side side, int entity, Slot slot) const;
    void write(Side side, int entity, Slot slot, const Cell& cell, bool laidDown = false);
    void writeLesson(const Lesson& lesson, Slot slot, const Cell& classCell);
    void clearLesson(const Lesson& lesson, Slot slot);
    void writeUnlisted(Side side, const QString& key, Slot slot, const Cell& cell);
    void clearUnlistedSides(const Lesson& lesson, Slot slot);
    bool holdsLesson(const Lesson& lesson, Slot slot) const;
    bool isLessonOf(int assignment, const Lesson& lesson) const;
    bool isOrphaned(const Lesson& lesson) const;
    void setCounts(int assignment, int toPlace, int placed);
    void setCellsSaved(bool saved);
    void countPeriods(int assignment, int periods);
    void touched();

    Entities m_entities;
    std::vector<Assignment> m_assignments;
    std::vector<std::pair<int, int>> m_savedCounts;
    int m_periodsPerDay;
    bool m_lunchMayMove = false;
    ScanCounter m_scanCounter;

    QHash<QString, int> m_classIndex, m_teacherIndex, m_roomIndex;
    QHash<QString, QString> m_homeRoom; // by data::foldedKey of the class key
    QHash<qint64, int> m_assignmentOfRow;

    std::vector<Cell> m_cells[3];
    std::vector<bool> m_laidDown; // class cells
    // By side, data::foldedKey of the key and slot within the entity's week.
    std::map<std::tuple<int, QString, size_t>, UnlistedCell> m_unlisted;
    bool m_cellsSaved = false; // the file holds the cells as they stand

    std::vector<Change> m_journal;
    int m_commandDepth = 0;
    bool m_pendingSignal = false;
    quint64 m_revision = 0;
};

} // namespace arranging
