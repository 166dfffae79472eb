#pragma once

#include "data/records.h"

#include <optional>

/// The writers and lookups of the six tables that the record editors keep. A row is named by its key, which
/// the tables keep unique; every value is bound.
namespace data {

enum class MasterTable {
    Subjects,      // subject
    Rooms,         // lab
    Teachers,      // teacher
    LearningAreas, // Group
    StudyPlans,    // section
    Classes,       // class
};

/// Adds a row at the end of its table. A key that is there already throws DuplicateKey, an empty one
/// EmptyRequired.
void insertRecord(Database& db, const Subject& subject);
void insertRecord(Database& db, const Room& room);
/// A new teacher's load (`maxh`) is 0 whatever the record says: the assignments keep it.
void insertRecord(Database& db, const Teacher& teacher);
void insertRecord(Database& db, const LearningArea& area);
void insertRecord(Database& db, const StudyPlan& plan);
void insertRecord(Database& db, const SchoolClass& schoolClass);

/// Rewrites the row whose key is `key`, in its place, the key included; throws NoRow when no row has it.
void updateRecord(Database& db, const QString& key, const Subject& subject);
void updateRecord(Database& db, const QString& key, const Room& room);
/// The teacher's load (`maxh`) is left as it is.
void updateRecord(Database& db, const QString& key, const Teacher& teacher);
void updateRecord(Database& db, const QString& key, const LearningArea& area);
void updateRecord(Database& db, const QString& key, const StudyPlan& plan);
void updateRecord(Database& db, const QString& key, const SchoolClass& schoolClass);

/// Deletes the row with that key and nothing else; throws NoRow when no row has it.
void deleteRecord(Database& db, MasterTable table, const QString& key);

/// The stored key of the row whose key equals `key`, compared as the table compares its keys.
std::optional<QString> findKey(Database& db, MasterTable table, const QString& key);

/// The key of the first row, in table order, whose name equals `name` letter case aside: teachers
/// (`nametea`), learning areas (`group_name`) and study plans (`section`); the other tables have no name
/// that is looked up and give nothing.
std::optional<QString> findKeyByName(Database& db, MasterTable table, const QString& name);

} // namespace data
