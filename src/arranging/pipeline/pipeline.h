#pragma once

#include "arranging/arrangement.h"
#include "arranging/clock.h"
#include "arranging/repair/worktable.h"
#include "arranging/split/split.h"
#include "data/database.h"

#include <functional>
#include <memory>
#include <optional>

/// The full automatic arrangement of the week, and the work tables that the automatic stages keep beside it.
namespace arranging::pipeline {

/// The work tables of the automatic stages: the periods left unplaced (`hoho`) and the halves of split classes
/// (`aa`, `bb`). They live in memory beside the week while it is arranged and are stored with the timetable.
struct StageTables {
    repair::WorkTable leftovers;   // hoho
    split::SplitWorkTables halves; // aa, bb

    /// Periods are left to place: a leftover row or a half counts one or more.
    bool periodsLeft() const;

    /// The tables as stored.
    static StageTables read(data::Database& db);
    /// Replaces the stored tables with these, in one transaction (nested in the caller's).
    void write(data::Database& db) const;
};

/// Stores the whole timetable, the counts that changed and the work tables, in one transaction. On a database
/// error the file is as before, the week still knows which counts are unsaved, and the error propagates.
void saveArrangedWeek(Arrangement& week, const StageTables& tables, data::Database& db);

/// Runs stages as one command on the week and the work tables: if anything throws, the week (cells, counts,
/// scan counter) and the tables are as before, and the error propagates.
void runAsOneCommand(Arrangement& week, StageTables& tables, const std::function<void()>& stages);

/// A week the full arrangement made, with its work tables.
struct ArrangedWeek {
    std::unique_ptr<Arrangement> week;
    StageTables tables;
};

/// The full automatic arrangement. It builds the week afresh from the database, with the current week's
/// periods a day, lunch setting and scan counter: the activities are laid down, and since the week starts
/// empty, every assignment gets all its periods to place again and the leftover table starts empty. Then the
/// stages run in this order: the six split stages (the first rebuilds the halves' tables); the double
/// periods, their swap repair, their leftover periods with and without the break shift, the leftovers' swap
/// repair once and the overflow into period 9; the single periods of 5 and more, 3, 2 and 1 periods a week
/// with their same-day swaps; the leftover retry, which fills the leftover table; the swap repair of what is
/// still unplaced; and the leftovers into period 9.
///
/// It reads the database and writes nothing to it: the arranged week and its tables reach the file when they
/// are saved. Nothing when the school has no class. On a database error the error propagates.
std::optional<ArrangedWeek> runFullPipeline(data::Database& db, const Arrangement& current, const Clock& clock);

} // namespace arranging::pipeline
