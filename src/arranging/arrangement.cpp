#include "arranging/arrangement.h"

#include "data/database.h"
#include "data/markers.h"

#include <QSet>

#include <algorithm>
#include <set>
#include <tuple>

namespace arranging {

namespace {

constexpr int cellsPerEntity = dayCount * maxPeriods;

template <typename Entity, typename KeyOf>
QHash<QString, int> indexByKey(const std::vector<Entity>& entities, KeyOf keyOf)
{
    QHash<QString, int> index;
    index.reserve(qsizetype(entities.size()));
    for (size_t i = 0; i < entities.size(); ++i) {
        const QString key = data::foldedKey(keyOf(entities[i]));
        index.insert(key, index.value(key, int(i))); // the first one stays
    }
    return index;
}

int sideIndex(Side side)
{
    return static_cast<int>(side);
}

size_t slotWithin(Slot slot)
{
    return size_t(slot.day - 1) * maxPeriods + size_t(slot.period - 1);
}

Slot slotAt(size_t within)
{
    return {int(within / maxPeriods) + 1, int(within % maxPeriods) + 1};
}

/// A lesson that names a room the week does not list.
bool hasUnlistedRoom(const Lesson& lesson)
{
    return !lesson.hasRoom() && lesson.room != data::marker::noRoom;
}

} // namespace

Arrangement::Arrangement(Entities entities, std::vector<Assignment> assignments, int periodsPerDay, QObject* parent)
    : QObject(parent), m_entities(std::move(entities)), m_assignments(std::move(assignments)),
      m_periodsPerDay(std::clamp(periodsPerDay, 1, maxPeriods))
{
    m_classIndex = indexByKey(m_entities.classes, [](const ClassEntity& c) { return c.key; });
    m_teacherIndex = indexByKey(m_entities.teachers, [](const TeacherEntity& t) { return t.id; });
    m_roomIndex = indexByKey(m_entities.rooms, [](const RoomEntity& r) { return r.id; });
    for (const ClassEntity& schoolClass : m_entities.classes)
        if (!m_homeRoom.contains(data::foldedKey(schoolClass.key)))
            m_homeRoom.insert(data::foldedKey(schoolClass.key), schoolClass.homeRoom);
    for (size_t i = 0; i < m_assignments.size(); ++i)
        m_assignmentOfRow.insert(m_assignments[i].rowId, int(i));
    for (Side side : {Side::Class, Side::Teacher, Side::Room})
        m_cells[sideIndex(side)].resize(size_t(count(side)) * cellsPerEntity);
    m_laidDown.resize(m_cells[sideIndex(Side::Class)].size());
    markCountsSaved();
}

Arrangement::~Arrangement() = default;

int Arrangement::count(Side side) const
{
    switch (side) {
    case Side::Class:
        return int(m_entities.classes.size());
    case Side::Teacher:
        return int(m_entities.teachers.size());
    case Side::Room:
        return int(m_entities.rooms.size());
    }
    return 0;
}

const QString& Arrangement::key(Side side, int index) const
{
    switch (side) {
    case Side::Class:
        return m_entities.classes.at(size_t(index)).key;
    case Side::Teacher:
        return m_entities.teachers.at(size_t(index)).id;
    case Side::Room:
        break;
    }
    return m_entities.rooms.at(size_t(index)).id;
}

std::optional<int> Arrangement::indexOf(Side side, const QString& key) const
{
    const QHash<QString, int>& index = side == Side::Class     ? m_classIndex
                                       : side == Side::Teacher ? m_teacherIndex
                                                               : m_roomIndex;
    const auto found = index.constFind(data::foldedKey(key));
    if (found == index.constEnd())
        return std::nullopt;
    return *found;
}

QString Arrangement::lessonRoom(const QString& bookedRoom, const QString& classKey) const
{
    QString room = bookedRoom;
    if (room == data::marker::noRoom)
        room = m_homeRoom.value(data::foldedKey(classKey), data::marker::none);
    if (room == data::marker::none)
        room = data::marker::noRoom;
    return room;
}

std::optional<Lesson> Arrangement::halfLesson(const QString& classKey, const QString& teacher, const QString& subject,
                                              const QString& bookedRoom) const
{
    const auto classIndex = indexOf(Side::Class, classKey);
    const auto teacherIndex = indexOf(Side::Teacher, teacher);
    if (!classIndex || !teacherIndex)
        return std::nullopt;
    Lesson lesson{classKey, teacher, subject, bookedRoom, *classIndex, *teacherIndex, -1};
    if (bookedRoom != data::marker::noRoom) {
        const auto roomIndex = indexOf(Side::Room, bookedRoom);
        if (!roomIndex)
            return std::nullopt;
        lesson.roomIndex = *roomIndex;
    }
    return lesson;
}

std::optional<Lesson> Arrangement::lesson(const QString& classKey, const QString& teacher, const QString& subject,
                                          const QString& bookedRoom) const
{
    return halfLesson(classKey, teacher, subject, lessonRoom(bookedRoom, classKey));
}

std::optional<Lesson> Arrangement::lessonOf(const Assignment& assignment) const
{
    return lesson(assignment.classKey, assignment.teacher, assignment.subject, assignment.bookedRoom);
}

size_t Arrangement::cellIndex(int entity, Slot slot) const
{
    return size_t(entity) * cellsPerEntity + size_t(slot.day - 1) * maxPeriods + size_t(slot.period - 1);
}

bool Arrangement::inRange(Side side, int entity, Slot slot) const
{
    return entity >= 0 && entity < count(side) && slot.day >= 1 && slot.day <= dayCount && slot.period >= 1 &&
           slot.period <= maxPeriods;
}

const Cell& Arrangement::cell(Side side, int entity, Slot slot) const
{
    static const Cell outside;
    if (!inRange(side, entity, slot))
        return outside;
    return m_cells[sideIndex(side)][cellIndex(entity, slot)];
}

bool Arrangement::canPlace(const Lesson& lesson, Slot slot) const
{
    if (!inRange(Side::Class, lesson.classIndex, slot) || !inRange(Side::Teacher, lesson.teacherIndex, slot))
        return false;
    if (lesson.hasRoom() && !inRange(Side::Room, lesson.roomIndex, slot))
        return false;
    if (hasUnlistedRoom(lesson) && !unlistedCell(Side::Room, lesson.room, slot).isFree())
        return false;
    return isFree(Side::Class, lesson.classIndex, slot) && isFree(Side::Teacher, lesson.teacherIndex, slot) &&
           (!lesson.hasRoom() || isFree(Side::Room, lesson.roomIndex, slot));
}

bool Arrangement::isEmpty() const
{
    for (const std::vector<Cell>& side : m_cells)
        if (!std::all_of(side.begin(), side.end(), [](const Cell& cell) { return cell.isFree(); }))
            return false;
    return true;
}

bool Arrangement::isLaidDownActivity(int classIndex, Slot slot) const
{
    return inRange(Side::Class, classIndex, slot) && m_laidDown[cellIndex(classIndex, slot)];
}

bool Arrangement::isListed(Side side, const QString& key) const
{
    return indexOf(side, key).has_value();
}

std::vector<Arrangement::UnlistedCell> Arrangement::unlistedCells() const
{
    std::vector<UnlistedCell> cells;
    cells.reserve(m_unlisted.size());
    for (const auto& [where, unlisted] : m_unlisted)
        cells.push_back(unlisted);
    return cells;
}

const Cell& Arrangement::unlistedCell(Side side, const QString& key, Slot slot) const
{
    static const Cell free;
    const auto found = m_unlisted.find({sideIndex(side), data::foldedKey(key), slotWithin(slot)});
    return found == m_unlisted.end() ? free : found->second.cell;
}

std::optional<int> Arrangement::assignmentOfRow(qint64 rowId) const
{
    const auto found = m_assignmentOfRow.constFind(rowId);
    if (found == m_assignmentOfRow.constEnd())
        return std::nullopt;
    return *found;
}

// --- Writing --------------------------------------------------------------------------------------------------

void Arrangement::write(Side side, int entity, Slot slot, const Cell& cell, bool laidDown)
{
    const size_t index = cellIndex(entity, slot);
    Cell& target = m_cells[sideIndex(side)][index];
    const bool wasLaidDown = side == Side::Class && m_laidDown[index];
    if (target == cell && wasLaidDown == laidDown)
        return;
    if (m_commandDepth > 0)
        m_journal.push_back({Change::CellText, sideIndex(side), index, target, wasLaidDown, 0, 0});
    setCellsSaved(false);
    target = cell;
    if (side == Side::Class)
        m_laidDown[index] = laidDown;
    touched();
}

void Arrangement::setCounts(int assignment, int toPlace, int placed)
{
    Assignment& row = m_assignments[size_t(assignment)];
    if (row.toPlace == toPlace && row.placed == placed)
        return;
    if (m_commandDepth > 0)
        m_journal.push_back({Change::Counts, 0, size_t(assignment), {}, false, row.toPlace, row.placed});
    row.toPlace = toPlace;
    row.placed = placed;
    touched();
}

void Arrangement::countPeriods(int assignment, int periods)
{
    const Assignment& row = m_assignments[size_t(assignment)];
    setCounts(assignment, row.toPlace - periods, row.placed + periods);
}

void Arrangement::touched()
{
    ++m_revision;
    if (m_commandDepth > 0)
        m_pendingSignal = true;
    else
        emit changed();
}

void Arrangement::writeLesson(const Lesson& lesson, Slot slot, const Cell& classCell)
{
    write(Side::Class, lesson.classIndex, slot, classCell);
    write(Side::Teacher, lesson.teacherIndex, slot, Cell::lesson(Side::Teacher, lesson));
    if (lesson.hasRoom())
        write(Side::Room, lesson.roomIndex, slot, Cell::lesson(Side::Room, lesson));
    else if (hasUnlistedRoom(lesson))
        writeUnlisted(Side::Room, lesson.room, slot, Cell::lesson(Side::Room, lesson));
}

void Arrangement::clearLesson(const Lesson& lesson, Slot slot)
{
    write(Side::Class, lesson.classIndex, slot, {});
    write(Side::Teacher, lesson.teacherIndex, slot, {});
    if (lesson.hasRoom())
        write(Side::Room, lesson.roomIndex, slot, {});
    clearUnlistedSides(lesson, slot);
}

void Arrangement::writeUnlisted(Side side, const QString& key, Slot slot, const Cell& cell)
{
    if (isListed(side, key))
        return;
    const std::tuple where{sideIndex(side), data::foldedKey(key), slotWithin(slot)};
    const auto found = m_unlisted.find(where);
    const Cell before = found == m_unlisted.end() ? Cell() : found->second.cell;
    // Taking a lesson off is recorded even where nothing was kept: the file may hold a row there all the same.
    if (m_commandDepth > 0)
        m_journal.push_back({Change::UnlistedText, sideIndex(side), slotWithin(slot), before, false, 0, 0,
                             found == m_unlisted.end() ? key : found->second.key});
    if (cell.isFree()) {
        if (found != m_unlisted.end())
            m_unlisted.erase(found);
    } else {
        m_unlisted.insert_or_assign(where, UnlistedCell{side, key, slot, cell});
    }
    if (before != cell) {
        setCellsSaved(false);
        touched();
    }
}

void Arrangement::clearUnlistedSides(const Lesson& lesson, Slot slot)
{
    if (lesson.classIndex < 0)
        writeUnlisted(Side::Class, lesson.classKey, slot, {});
    if (lesson.teacherIndex < 0)
        writeUnlisted(Side::Teacher, lesson.teacher, slot, {});
    if (hasUnlistedRoom(lesson))
        writeUnlisted(Side::Room, lesson.room, slot, {});
}

bool Arrangement::holdsLesson(const Lesson& lesson, Slot slot) const
{
    if (!inRange(Side::Class, lesson.classIndex, slot) || !inRange(Side::Teacher, lesson.teacherIndex, slot))
        return false;
    if (lesson.hasRoom() && (!inRange(Side::Room, lesson.roomIndex, slot) ||
                             cell(Side::Room, lesson.roomIndex, slot) != Cell::lesson(Side::Room, lesson)))
        return false;
    return cell(Side::Class, lesson.classIndex, slot) == Cell::lesson(Side::Class, lesson) &&
           cell(Side::Teacher, lesson.teacherIndex, slot) == Cell::lesson(Side::Teacher, lesson);
}

bool Arrangement::place(int assignment, Slot slot)
{
    if (assignment < 0 || size_t(assignment) >= m_assignments.size() || m_assignments[size_t(assignment)].toPlace < 1)
        return false;
    const auto lesson = lessonOf(m_assignments[size_t(assignment)]);
    if (!lesson || !placeLesson(*lesson, slot))
        return false;
    countPeriods(assignment, 1);
    return true;
}

bool Arrangement::placeDouble(int assignment, int day, int period, int otherPeriod)
{
    if (assignment < 0 || size_t(assignment) >= m_assignments.size() || m_assignments[size_t(assignment)].toPlace < 2 ||
        period == otherPeriod)
        return false;
    const auto lesson = lessonOf(m_assignments[size_t(assignment)]);
    if (!lesson || !canPlace(*lesson, {day, period}) || !canPlace(*lesson, {day, otherPeriod}))
        return false;
    const Cell classCell = Cell::lesson(Side::Class, *lesson);
    writeLesson(*lesson, {day, period}, classCell);
    writeLesson(*lesson, {day, otherPeriod}, classCell);
    countPeriods(assignment, 2);
    return true;
}

bool Arrangement::unplace(int assignment, Slot slot)
{
    if (assignment < 0 || size_t(assignment) >= m_assignments.size() || m_assignments[size_t(assignment)].placed < 1)
        return false;
    const auto lesson = lessonOf(m_assignments[size_t(assignment)]);
    if (!lesson || !removeLesson(*lesson, slot))
        return false;
    countPeriods(assignment, -1);
    return true;
}

bool Arrangement::isLessonOf(int assignment, const Lesson& lesson) const
{
    if (assignment < 0 || size_t(assignment) >= m_assignments.size())
        return false;
    const Assignment& row = m_assignments[size_t(assignment)];
    return indexOf(Side::Class, row.classKey) == lesson.classIndex &&
           indexOf(Side::Teacher, row.teacher) == lesson.teacherIndex && row.subject == lesson.subject &&
           key(Side::Class, lesson.classIndex) == lesson.classKey &&
           key(Side::Teacher, lesson.teacherIndex) == lesson.teacher;
}

bool Arrangement::place(int assignment, const Lesson& lesson, Slot slot)
{
    // A lesson that names a room the week lacks would stand in its class and teacher cells only.
    if (!isLessonOf(assignment, lesson) || hasUnlistedRoom(lesson) || m_assignments[size_t(assignment)].toPlace < 1 ||
        !placeLesson(lesson, slot))
        return false;
    countPeriods(assignment, 1);
    return true;
}

bool Arrangement::unplace(int assignment, const Lesson& lesson, Slot slot)
{
    if (!isLessonOf(assignment, lesson) || m_assignments[size_t(assignment)].placed < 1 || !removeLesson(lesson, slot))
        return false;
    countPeriods(assignment, -1);
    return true;
}

bool Arrangement::placeLesson(const Lesson& lesson, Slot slot)
{
    if (!canPlace(lesson, slot))
        return false;
    writeLesson(lesson, slot, Cell::lesson(Side::Class, lesson));
    return true;
}

bool Arrangement::removeLesson(const Lesson& lesson, Slot slot)
{
    if (!holdsLesson(lesson, slot))
        return false;
    clearLesson(lesson, slot);
    return true;
}

bool Arrangement::isOrphaned(const Lesson& lesson) const
{
    // Each index is the entity of its key, or -1 for a key the week does not list.
    const auto listedAs = [this](Side side, const QString& entity, int index) {
        return indexOf(side, entity) ? index >= 0 && index < count(side) && key(side, index) == entity : index == -1;
    };
    return (!indexOf(Side::Class, lesson.classKey) || !indexOf(Side::Teacher, lesson.teacher)) &&
           listedAs(Side::Class, lesson.classKey, lesson.classIndex) &&
           listedAs(Side::Teacher, lesson.teacher, lesson.teacherIndex) &&
           (!lesson.hasRoom() ||
            (lesson.roomIndex < count(Side::Room) && key(Side::Room, lesson.roomIndex) == lesson.room));
}

bool Arrangement::removeOrphanedLesson(const Lesson& lesson, Slot slot)
{
    if (!isOrphaned(lesson))
        return false;
    bool removed = false;
    const std::pair<Side, int> sides[] = {
        {Side::Class, lesson.classIndex}, {Side::Teacher, lesson.teacherIndex}, {Side::Room, lesson.roomIndex}};
    for (const auto& [side, entity] : sides)
        if (entity >= 0 && inRange(side, entity, slot) && cell(side, entity, slot) == Cell::lesson(side, lesson)) {
            write(side, entity, slot, {});
            removed = true;
        }
    if (removed)
        clearUnlistedSides(lesson, slot);
    return removed;
}

bool Arrangement::unplaceOrphanedLesson(int assignment, const Lesson& lesson, Slot slot)
{
    if (assignment < 0 || size_t(assignment) >= m_assignments.size())
        return false;
    const Assignment& row = m_assignments[size_t(assignment)];
    if (row.classKey != lesson.classKey || row.teacher != lesson.teacher || row.subject != lesson.subject ||
        row.placed < 1 || !removeOrphanedLesson(lesson, slot))
        return false;
    countPeriods(assignment, -1);
    return true;
}

bool Arrangement::moveLesson(const Lesson& lesson, Slot from, Slot to)
{
    if (from == to)
        return holdsLesson(lesson, from);
    if (!holdsLesson(lesson, from) || !canPlace(lesson, to))
        return false;
    clearLesson(lesson, from);
    writeLesson(lesson, to, Cell::lesson(Side::Class, lesson));
    return true;
}

bool Arrangement::placeHalf(Group group, const Lesson& lesson, Slot slot, HalfRoomLabel roomLabel)
{
    if (!inRange(Side::Class, lesson.classIndex, slot) || !inRange(Side::Teacher, lesson.teacherIndex, slot) ||
        (lesson.hasRoom() && !inRange(Side::Room, lesson.roomIndex, slot)))
        return false;
    if (!isFree(Side::Teacher, lesson.teacherIndex, slot) ||
        (lesson.hasRoom() && !isFree(Side::Room, lesson.roomIndex, slot)))
        return false;
    const Cell& current = cell(Side::Class, lesson.classIndex, slot);
    const Cell half = Cell::half(group, lesson);
    Cell classCell;
    if (current.isFree())
        classCell = half;
    else if (current.isHalf() && !current.halfOf(group == Group::A ? Group::B : Group::A).isFree())
        classCell = group == Group::A ? Cell::pair(half, current) : Cell::pair(current, half);
    else
        return false;
    writeLesson(lesson, slot, classCell);
    if (roomLabel == HalfRoomLabel::Marked && lesson.hasRoom()) {
        Lesson labelled = lesson;
        labelled.classKey += groupMarker(group);
        write(Side::Room, lesson.roomIndex, slot, Cell::lesson(Side::Room, labelled));
    }
    return true;
}

bool Arrangement::setEntry(Side side, int entity, Slot slot, const QString& text)
{
    if (!inRange(side, entity, slot) || !isFree(side, entity, slot))
        return false;
    write(side, entity, slot, Cell::entry(text));
    return true;
}

bool Arrangement::clearEntry(Side side, int entity, Slot slot)
{
    if (!inRange(side, entity, slot) || !cell(side, entity, slot).isEntry())
        return false;
    write(side, entity, slot, {});
    return true;
}

bool Arrangement::removeHalves(int classIndex, Slot slot)
{
    if (!inRange(Side::Class, classIndex, slot))
        return false;
    const Cell current = cell(Side::Class, classIndex, slot);
    if (!current.isSplit() && !current.isHalf())
        return false;
    for (Group group : {Group::A, Group::B}) {
        const Cell half = current.halfOf(group);
        if (half.isFree())
            continue;
        const Cell::Parts parts = Cell::raw(half.text().mid(groupMarker(group).size())).parts();
        const auto lesson = halfLesson(key(Side::Class, classIndex), parts.first, parts.second, parts.third);
        if (!lesson)
            continue;
        if (cell(Side::Teacher, lesson->teacherIndex, slot) == Cell::lesson(Side::Teacher, *lesson))
            write(Side::Teacher, lesson->teacherIndex, slot, {});
        // The room cell names the class bare, or with the half's mark (HalfRoomLabel).
        Lesson marked = *lesson;
        marked.classKey += groupMarker(group);
        if (const Cell& room = cell(Side::Room, lesson->roomIndex, slot);
            lesson->hasRoom() &&
            (room == Cell::lesson(Side::Room, *lesson) || room == Cell::lesson(Side::Room, marked)))
            write(Side::Room, lesson->roomIndex, slot, {});
    }
    write(Side::Class, classIndex, slot, {});
    return true;
}

bool Arrangement::moveClassEntry(int classIndex, int day, int fromPeriod, int toPeriod)
{
    const Slot from{day, fromPeriod};
    const Slot to{day, toPeriod};
    if (from == to || !inRange(Side::Class, classIndex, from) || !inRange(Side::Class, classIndex, to))
        return false;
    const Cell entry = cell(Side::Class, classIndex, from);
    if (!entry.isEntry() || !isFree(Side::Class, classIndex, to))
        return false;
    const bool laidDown = isLaidDownActivity(classIndex, from);
    write(Side::Class, classIndex, to, entry, laidDown);
    write(Side::Class, classIndex, from, {});
    return true;
}

void Arrangement::layDownEntry(Side side, int entity, Slot slot, const QString& text)
{
    if (!inRange(side, entity, slot))
        return;
    if (const Cell& current = cell(side, entity, slot); current.isFree() || current.isEntry())
        write(side, entity, slot, Cell::entry(text), side == Side::Class);
}

void Arrangement::restoreCell(Side side, int entity, Slot slot, const Cell& cell)
{
    if (inRange(side, entity, slot))
        write(side, entity, slot, cell);
}

bool Arrangement::restoreUnlistedCell(Side side, const QString& key, Slot slot, const Cell& cell)
{
    if (isListed(side, key) || slot.day < 1 || slot.day > dayCount || slot.period < 1 || slot.period > maxPeriods)
        return false;
    writeUnlisted(side, key, slot, cell);
    return true;
}

void Arrangement::resetCounts()
{
    for (size_t i = 0; i < m_assignments.size(); ++i)
        setCounts(int(i), m_assignments[i].periodsPerWeek, 0);
}

int Arrangement::addTeacher(const TeacherEntity& teacher)
{
    if (const auto known = indexOf(Side::Teacher, teacher.id))
        return *known;
    const int index = int(m_entities.teachers.size());
    m_entities.teachers.push_back(teacher);
    m_teacherIndex.insert(data::foldedKey(teacher.id), index);
    m_cells[sideIndex(Side::Teacher)].resize(size_t(index + 1) * cellsPerEntity);
    if (m_commandDepth > 0)
        m_journal.push_back({Change::TeacherAdded, sideIndex(Side::Teacher), size_t(index), {}, false, 0, 0, {}});
    touched();
    std::vector<UnlistedCell> kept;
    for (const auto& [where, unlisted] : m_unlisted)
        if (unlisted.side == Side::Teacher && data::sameKey(unlisted.key, teacher.id))
            kept.push_back(unlisted);
    for (const UnlistedCell& unlisted : kept) {
        const std::tuple where{sideIndex(Side::Teacher), data::foldedKey(unlisted.key), slotWithin(unlisted.slot)};
        if (m_commandDepth > 0)
            m_journal.push_back({Change::UnlistedText, sideIndex(Side::Teacher), std::get<2>(where), unlisted.cell,
                                 false, 0, 0, unlisted.key});
        m_unlisted.erase(where);
        write(Side::Teacher, index, unlisted.slot, unlisted.cell);
    }
    return index;
}

bool Arrangement::reassign(int assignment, const QString& teacher)
{
    if (assignment < 0 || size_t(assignment) >= m_assignments.size() || !indexOf(Side::Teacher, teacher))
        return false;
    Assignment& row = m_assignments[size_t(assignment)];
    // Its lessons may stand in any room, so a class cell of its teacher and subject is one of them.
    if (const auto classIndex = indexOf(Side::Class, row.classKey)) {
        for (int day = 1; day <= dayCount; ++day)
            for (int period = 1; period <= maxPeriods; ++period) {
                const Cell& current = cell(Side::Class, *classIndex, {day, period});
                if (current.isFree() || current.isEntry() || current.isSplit() || current.isHalf())
                    continue;
                const Cell::Parts parts = current.parts();
                if (parts.first == row.teacher && parts.second == row.subject)
                    return false;
            }
    }
    if (row.teacher != teacher) {
        if (m_commandDepth > 0)
            m_journal.push_back({Change::AssignedTeacher, 0, size_t(assignment), {}, false, 0, 0, row.teacher});
        row.teacher = teacher;
        touched();
    }
    setCounts(assignment, row.periodsPerWeek, 0);
    return true;
}

// --- Commands -------------------------------------------------------------------------------------------------

Arrangement::Command::Command(Arrangement& week) : m_week(week), m_mark(week.m_journal.size())
{
    ++m_week.m_commandDepth;
}

void Arrangement::Command::commit()
{
    m_done = true;
}

Arrangement::Command::~Command()
{
    if (!m_done)
        m_week.undoTo(m_mark);
    if (--m_week.m_commandDepth == 0) {
        m_week.m_journal.clear();
        if (m_week.m_pendingSignal) {
            m_week.m_pendingSignal = false;
            emit m_week.changed();
        }
    }
}

void Arrangement::undoTo(size_t mark)
{
    while (m_journal.size() > mark) {
        const Change change = std::move(m_journal.back());
        m_journal.pop_back();
        if (change.kind == Change::CellText) {
            m_cells[change.side][change.index] = change.cell;
            if (change.side == sideIndex(Side::Class))
                m_laidDown[change.index] = change.laidDown;
        } else if (change.kind == Change::SavedCounts) {
            m_savedCounts[change.index] = {change.toPlace, change.placed};
        } else if (change.kind == Change::SavedCells) {
            m_cellsSaved = change.laidDown;
        } else if (change.kind == Change::AssignedTeacher) {
            m_assignments[change.index].teacher = change.teacher;
        } else if (change.kind == Change::TeacherAdded) {
            m_teacherIndex.remove(data::foldedKey(m_entities.teachers.back().id));
            m_entities.teachers.pop_back();
            m_cells[sideIndex(Side::Teacher)].resize(change.index * cellsPerEntity);
        } else if (change.kind == Change::UnlistedText) {
            const std::tuple where{change.side, data::foldedKey(change.teacher), change.index};
            if (change.cell.isFree())
                m_unlisted.erase(where);
            else
                m_unlisted.insert_or_assign(where, UnlistedCell{static_cast<Side>(change.side), change.teacher,
                                                                slotAt(change.index), change.cell});
        } else {
            Assignment& row = m_assignments[change.index];
            row.toPlace = change.toPlace;
            row.placed = change.placed;
        }
        ++m_revision;
        m_pendingSignal = m_commandDepth > 0;
    }
}

std::vector<Arrangement::CellRef> Arrangement::changedCellsSince(size_t mark) const
{
    std::vector<CellRef> cells;
    QSet<std::pair<int, size_t>> seen;
    for (size_t i = mark; i < m_journal.size(); ++i) {
        const Change& change = m_journal[i];
        if (change.kind != Change::CellText || seen.contains({change.side, change.index}))
            continue;
        seen.insert({change.side, change.index});
        const int entity = int(change.index / cellsPerEntity);
        const int within = int(change.index % cellsPerEntity);
        cells.push_back({static_cast<Side>(change.side), entity, {within / maxPeriods + 1, within % maxPeriods + 1}});
    }
    return cells;
}

std::vector<Arrangement::UnlistedRef> Arrangement::unlistedChangesSince(size_t mark) const
{
    std::vector<UnlistedRef> changed;
    std::set<std::tuple<int, QString, size_t>> seen;
    for (size_t i = mark; i < m_journal.size(); ++i) {
        const Change& change = m_journal[i];
        if (change.kind != Change::UnlistedText ||
            !seen.insert({change.side, data::foldedKey(change.teacher), change.index}).second)
            continue;
        changed.push_back({static_cast<Side>(change.side), change.teacher, slotAt(change.index)});
    }
    return changed;
}

std::vector<int> Arrangement::changedCounts() const
{
    std::vector<int> changed;
    for (size_t i = 0; i < m_assignments.size(); ++i)
        if (m_savedCounts[i] != std::pair(m_assignments[i].toPlace, m_assignments[i].placed))
            changed.push_back(int(i));
    return changed;
}

void Arrangement::markCountsSaved()
{
    // Inside a command the mark is undone with the command: when the transaction around the save fails after
    // it, the file keeps the counts it had, and the next save must still find these changed.
    m_savedCounts.resize(m_assignments.size());
    for (size_t i = 0; i < m_assignments.size(); ++i) {
        const std::pair counts(m_assignments[i].toPlace, m_assignments[i].placed);
        if (m_savedCounts[i] == counts)
            continue;
        if (m_commandDepth > 0)
            m_journal.push_back(
                {Change::SavedCounts, 0, i, {}, false, m_savedCounts[i].first, m_savedCounts[i].second, {}});
        m_savedCounts[i] = counts;
    }
}

void Arrangement::setCellsSaved(bool saved)
{
    if (m_cellsSaved == saved)
        return;
    if (m_commandDepth > 0)
        m_journal.push_back({Change::SavedCells, 0, 0, {}, m_cellsSaved, 0, 0, {}});
    m_cellsSaved = saved;
}

void Arrangement::markSaved()
{
    markCountsSaved();
    setCellsSaved(true);
}

} // namespace arranging
