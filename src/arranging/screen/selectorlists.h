#pragma once

#include "data/database.h"

#include <QStringList>

namespace arranging {

/// What the selectors of the arranging screen offer, read afresh at every activation.
struct SelectorLists {
    QStringList classKeys;    // the classes of the subject assignments
    QStringList teacherItems; // id + two blanks + name, of the assigned teachers who are in `teacher`
    QStringList bookedRooms;  // the rooms of every assignment row, "ไม่จอง" included
    QStringList rooms;        // every room of `lab`, in table order (the room grid's picker)
};

/// Each list holds a key once (as the file compares keys), in the order of its first row.
SelectorLists readSelectorLists(data::Database& db);

} // namespace arranging
