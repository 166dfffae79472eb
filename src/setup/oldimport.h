#pragma once

#include "data/database.h"
#include "setup/oldfile.h"

#include <array>
#include <functional>

/// The import of the previous version's file TEACH_TABLE.MDB into the live database: ten tables copied
/// row by row and field by field, appended to what the live tables hold.
namespace setup::oldimport {

/// One step of the import: an old table copied into the live table of the same name (letter case aside).
struct Step {
    QString table;      // the live table's name
    QString title;      // what the table holds, for the report
    QStringList fields; // copied in this order
    QList<int> naming;  // the fields (by position) that name a refused row in the report
    QString doneLine;   // the progress list's line once the step is done
};

inline constexpr int stepCount = 10;
const std::array<Step, stepCount>& steps();

inline const QString oldFileName = QStringLiteral("TEACH_TABLE.MDB");
inline const QString waitingLine = QStringLiteral("|=|=|=|=|   กรุณารอสักครู่  |=|=|=|=|  ");
inline const QString finishedLine = QStringLiteral("|=|=|=|=|   คัดลอกข้อมูลเรียบร้อยทั้งหมด |=|=|=|=|  ");
inline const QString unfinishedLine = QStringLiteral("|=|=|=|=|   คัดลอกข้อมูลแล้ว แต่ไม่ครบ |=|=|=|=|  ");

/// Why an old row was not copied.
enum class Refusal {
    Duplicate,   // the live table holds it already, or it has no key
    UnsafeKey,   // its key, or a key it names, holds "|" or ",", which would break timetable cells and lists
    SlotTaken,   // a saved-timetable row for a slot that holds a row already
    Assigned,    // an assignment, or a saved-timetable row, of a subject that the live file assigns to the class,
                 // to a half of it or to the whole of a half, already
    Unmatched,   // a saved-timetable row that the other two saved tables do not tell alike
    Surplus,     // a saved-timetable row of a lesson beyond the periods a week of its subject
    NotAssigned, // a saved-timetable row of a lesson that the assignment of its subject to the class, which
                 // the import brings, does not teach: another teacher's, or a half's of a class taught whole
};
inline constexpr int refusalCount = 7;

/// The rows refused for one reason.
struct Refused {
    int count = 0;
    QStringList names; // the first few of them, named by their leading fields
};

/// What one step did.
struct StepOutcome {
    bool missing = false; // the old file has no such table
    QString unreadable;   // why the old table could not be read; empty when it was read whole
    int added = 0;
    std::array<Refused, refusalCount> refusals; // by Refusal
    int dropped = 0;                            // values the live fields did not take (a text too long, a
                                                // negative count), left to their defaults
    QStringList missingFields;                  // fields the old table lacks, left to their defaults

    /// Every row not copied.
    int refused() const;
    /// The table there and read, every row and value taken.
    bool whole() const;
};

struct Report {
    std::array<StepOutcome, stepCount> steps;

    /// Every table there and read, every row and value taken.
    bool whole() const;
    /// The message that tells what was not copied (one line per table), or "" when the import was whole.
    QString gaps() const;
};

/// The progress list's line for a finished step: its own line when the step took all, otherwise what it did not
/// take, the number of rows refused first.
QString progressLine(int step, const StepOutcome& outcome);
/// The progress list's last line, which tells all copied only when it was.
QString closingLine(const Report& report);

/// The old file of the folder: TEACH_TABLE.MDB in any letter case, or "" when there is none.
QString findOldFile(const QString& folder);

/// The home room of an imported class: "ไม่มี" stays, a room id of the old file's rooms is kept (letter case
/// aside, as the old file compared it), anything else becomes "ไม่มี".
QVariant homeRoom(const QVariant& oldValue, const QStringList& oldRoomIds);

/// Runs the import in one transaction. The old tables are read first; `stepDone(i, outcome)` follows each step
/// and `rowDone()` each row. A row is refused, and counted by its reason, when it would double one the live file
/// holds, when it is or names a key that the data windows refuse, when it is an assignment of a subject that
/// the live file gives the class, its half or its whole class already, or when it is a saved-timetable row that
/// would share a slot, that the other two saved tables do not tell alike, or whose lesson would count with
/// another assignment's periods or beyond its subject's periods a week; so after any import the three saved
/// tables agree slot for slot and side for side, and each assignment counts the periods they hold of it. An
/// imported subject assignment counts as placed the periods of its lesson that the saved tables then hold, and
/// the rest of its subject's periods a week as still to place. Throws OldFileError, with nothing written, when
/// the file holds none of the ten tables that can be read; throws data::DbError, with nothing kept, when the
/// live file fails.
Report run(data::Database& live, OldFile& old, const std::function<void(int, const StepOutcome&)>& stepDone = {},
           const std::function<void()>& rowDone = {});

} // namespace setup::oldimport
