#pragma once

#include "arranging/arrangement.h"
#include "data/database.h"

#include <functional>
#include <stdexcept>

/// The rules of editing the timetable by hand. None of them shows anything: a window asks, a rule decides and
/// changes the week through its writers, and the edit is stored at once.
namespace arranging::editing {

/// Thrown inside an edit when a writer of the week refuses: the edit is undone whole.
class EditRefused : public std::runtime_error {
public:
    EditRefused() : std::runtime_error("the week refused a hand edit") {}
};

/// Throws EditRefused unless the writer agreed.
inline void require(bool agreed)
{
    if (!agreed)
        throw EditRefused();
}

/// Runs a hand edit as one command and one transaction: the week's changes, the saved rows of the slots it
/// changed, the counts it moved and whatever the edit writes to the file itself. False when the edit was
/// refused; then nothing of it stays. A database error propagates, likewise with nothing left of the edit.
bool runEdit(Arrangement& week, data::Database& db, const std::function<void()>& edit);

} // namespace arranging::editing
