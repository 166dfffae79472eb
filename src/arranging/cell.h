#pragma once

#include <QString>

namespace data {
struct TimetableRow;
}

namespace arranging {

/// The week: days 1 (Monday) to 5 (Friday), and room for ten periods a day whatever the school uses.
inline constexpr int dayCount = 5;
inline constexpr int maxPeriods = 10;

/// The three sides from which the timetable describes a lesson.
enum class Side { Class, Teacher, Room };

/// A day (1 to 5) and a period (1 to 10).
struct Slot {
    int day = 0;
    int period = 0;
    friend bool operator==(const Slot&, const Slot&) = default;
};

/// The two halves of a split class.
enum class Group { A, B }; // "(ก)", "(ข)"

/// One period of a teaching assignment, with its class, teacher and room found in the model.
/// Made by Arrangement::lesson() or Arrangement::lessonOf(), which also give it its room.
struct Lesson {
    QString classKey;
    QString teacher;
    QString subject;
    QString room;        // a room id, or marker::noRoom for a lesson without a room (also the id of a room no
                         // longer listed, which then has no room cell)
    int classIndex = -1; // positions in the model's entity lists
    int teacherIndex = -1;
    int roomIndex = -1; // -1 when the lesson has no room
    bool hasRoom() const { return roomIndex >= 0; }
    friend bool operator==(const Lesson&, const Lesson&) = default;
};

/// The text of one timetable cell, and the only code that knows its format.
///
/// A cell holds three parts joined by "||". A lesson reads teacher||subject||room on the class side,
/// class||subject||room on the teacher side and class||subject||teacher on the room side. Anything else that
/// stands in a cell (an activity, a free text, a teacher lock) is an entry, "-||text||-". A split class keeps
/// both halves in one class cell: "(ก)" + half A + "," + "(ข)" + half B, or one prefixed half alone. Loaded
/// back from its saved row, a pair reads part by part instead, "(ก)T1,(ข)T2||(ก)S1,(ข)S2||(ก)R1,(ข)R2"; both
/// forms are the same pair. The empty cell is a free slot.
class Cell {
public:
    Cell() = default;

    /// The lesson's cell on that side.
    static Cell lesson(Side side, const Lesson& lesson);
    /// An activity, free text or lock: "-||text||-".
    static Cell entry(const QString& text);
    /// A class cell of one half: "(ก)" or "(ข)" before the lesson's class cell.
    static Cell half(Group group, const Lesson& lesson);
    /// Both halves in one class cell, group A first.
    static Cell pair(const Cell& halfA, const Cell& halfB);
    /// A cell as stored, for loading a saved timetable.
    static Cell raw(const QString& text) { return Cell(text); }

    const QString& text() const { return m_text; }
    bool isFree() const { return m_text.isEmpty(); }
    bool contains(const QString& part) const { return m_text.contains(part); }
    bool contains(const Cell& other) const { return m_text.contains(other.m_text); }

    /// The three parts, split at the first and the second "||" (missing parts are empty).
    struct Parts {
        QString first, second, third;
    };
    Parts parts() const;

    /// A class cell holding a break ("พัก" anywhere in it).
    bool isBreak() const;
    /// An activity, free text or lock: it holds "-||" or "||-".
    bool isEntry() const;
    /// Holds ",": the two halves of a split class (or a text with a comma); such a cell is never moved.
    bool isSplit() const;
    /// One half of a split class, "(ก)..." or "(ข)...", without the other.
    bool isHalf() const;
    /// The half of that group in a split or half cell, prefix included; empty when there is none.
    Cell halfOf(Group group) const;

    /// The saved row of this cell, which stands on that side of the entity at the slot.
    data::TimetableRow toRow(Side side, const QString& entity, Slot slot) const;
    /// The cell a saved row gives on that side: its three text fields joined by "||".
    static Cell fromRow(Side side, const data::TimetableRow& row);

    friend bool operator==(const Cell&, const Cell&) = default;

private:
    explicit Cell(QString text) : m_text(std::move(text)) {}
    QString m_text;
};

/// The prefix of a split-class half.
const QString& groupMarker(Group group);

} // namespace arranging
