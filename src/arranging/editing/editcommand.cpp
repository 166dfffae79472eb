#include "arranging/editing/editcommand.h"

#include "arranging/timetable.h"

namespace arranging::editing {

bool runEdit(Arrangement& week, data::Database& db, const std::function<void()>& edit)
{
    // The outer command and transaction take in what the edit writes to the file besides its slots and counts.
    Arrangement::Command command(week);
    data::Transaction transaction(db);
    try {
        runEditCommand(week, db, edit);
    } catch (const EditRefused&) {
        return false;
    }
    transaction.commit();
    command.commit();
    return true;
}

} // namespace arranging::editing
