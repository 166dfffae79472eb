/*
 * Writes, deletes and looks up rows of six tables by building one SQL statement per call, with
 * only table and column names in its text and the values bound. Each insertRecord and updateRecord
 * overload pairs a field list with the valuesOf overload for its record and hands both to insert
 * or update. namesOf gives the writers and the lookups the same table and key column, so they
 * agree on what a key is. Nothing is kept between calls. An update or delete that matches no row
 * throws, while a lookup that matches none returns nothing.
 */
#include "data/masterdata.h"

namespace data {

namespace {

struct TableNames {
    const char* table;
    const char* key;
    const char* name; // the field looked up by name, or nullptr
};

// A new MasterTable value needs a case here, since the statements take their table name from this
// mapping; without one the result holds null names.
TableNames namesOf(MasterTable table)
{
    switch (table) {
    case MasterTable::Subjects:
        return {"subject", "idsubject", nullptr};
    case MasterTable::Rooms:
        return {"lab", "idLAB", nullptr};
    case MasterTable::Teachers:
        return {"teacher", "idtea", "nametea"};
    case MasterTable::LearningAreas:
        return {"Group", "group", "group_name"};
    case MasterTable::StudyPlans:
        return {"section", "sect", "section"};
    case MasterTable::Classes:
        return {"class", "ชั้น", nullptr};
    }
    return {};
}

// The quotes let SQL keywords such as Group serve as identifiers, and the UTF-8 decoding is needed
// for the Thai key column of class. Quotes inside the identifier are not doubled, so it must hold
// none.
QString quoted(const char* identifier)
{
    return QLatin1Char('"') + QString::fromUtf8(identifier) + QLatin1Char('"');
}

/// "insert into t (a, b) values (?, ?)" over the fields, in that order.
void insert(Database& db, MasterTable table, const QStringList& fields, const Values& values)
{
    // One placeholder per field, so `values` must hold as many entries as `fields`, in the same
    // order.
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    // Field names go in as written, so one that needs quotes must bring its own. A study plan
    // gives: insert into "section" (sect, section) values (?, ?).
    db.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(quoted(namesOf(table).table), fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            values);
}

/// "update t set a = ?, b = ? where key = ?": the row named by `key`, which must be there.
void update(Database& db, MasterTable table, const QString& key, const QStringList& fields, Values values)
{
    QStringList assignments;
    for (const QString& field : fields)
        assignments << field + QStringLiteral(" = ?");
    const TableNames names = namesOf(table);
    // The where clause holds the last placeholder, so the old key follows the field values.
    // Recoding learning area "1" to "2" binds "2", the name, then "1": the first is set, the last
    // selects the row.
    values << key;
    const int changed =
        db.exec(QStringLiteral("update %1 set %2 where %3 = ?")
                    .arg(quoted(names.table), assignments.join(QStringLiteral(", ")), quoted(names.key)),
                values);
    // SQLite counts a matched row as changed even when its new values equal the old ones, so 0
    // means that no row has the key.
    if (changed == 0)
        throw DbError(Failure::NoRow, db.path(), QStringLiteral("no row %1 in %2").arg(key, quoted(names.table)));
}

// Each of these lists matches the valuesOf overload of its record by position. A column added,
// dropped or moved in one must follow in the other, or values land in the wrong columns.
const QStringList subjectFields = {QStringLiteral("idsubject"), QStringLiteral("name_sub"), QStringLiteral("unit"),
                                   QStringLiteral("hweek"),     QStringLiteral("help"),     QStringLiteral("stype")};
const QStringList roomFields = {QStringLiteral("idLAB"), QStringLiteral("namelab"), QStringLiteral("locate"),
                                QStringLiteral("comment"), QStringLiteral("Type")};
// maxh is left out so that an update cannot touch it; the insert adds it separately.
const QStringList teacherFields = {QStringLiteral("idtea"), QStringLiteral("nametea"), QStringLiteral("groupp"),
                                   QStringLiteral("Level"), QStringLiteral("pos")};
// group is an SQL keyword and carries its own quotes, because these lists are joined into the
// statement as they stand.
const QStringList learningAreaFields = {QStringLiteral("\"group\""), QStringLiteral("group_name")};
const QStringList studyPlanFields = {QStringLiteral("sect"), QStringLiteral("section")};
const QStringList classFields = {QStringLiteral("\"ชั้น\""), QStringLiteral("\"แผนก\""), QStringLiteral("\"ห้องเรียน\""),
                                 QStringLiteral("\"อาจารย์ที่ปรึกษา\"")};

Values valuesOf(const Subject& s)
{
    return {s.id, s.name, s.credits, s.periodsPerWeek, s.blockLength, s.type};
}
Values valuesOf(const Room& r)
{
    return {r.id, r.name, r.location, r.comment, r.type};
}
Values valuesOf(const Teacher& t)
{
    return {t.id, t.name, t.learningArea, t.level, t.position};
}
Values valuesOf(const LearningArea& a)
{
    return {a.code, a.name};
}
Values valuesOf(const StudyPlan& p)
{
    return {p.code, p.name};
}
Values valuesOf(const SchoolClass& c)
{
    return {c.key, c.studyPlans, c.homeRoom, c.advisers};
}

} // namespace

void insertRecord(Database& db, const Subject& subject)
{
    insert(db, MasterTable::Subjects, subjectFields, valuesOf(subject));
}

void insertRecord(Database& db, const Room& room)
{
    insert(db, MasterTable::Rooms, roomFields, valuesOf(room));
}

void insertRecord(Database& db, const Teacher& teacher)
{
    // The column and its value are both appended last, so they meet as the sixth of each list;
    // teacher.load is not read.
    insert(db, MasterTable::Teachers, teacherFields + QStringList{QStringLiteral("maxh")},
           valuesOf(teacher) << QVariant(0));
}

void insertRecord(Database& db, const LearningArea& area)
{
    insert(db, MasterTable::LearningAreas, learningAreaFields, valuesOf(area));
}

void insertRecord(Database& db, const StudyPlan& plan)
{
    insert(db, MasterTable::StudyPlans, studyPlanFields, valuesOf(plan));
}

void insertRecord(Database& db, const SchoolClass& schoolClass)
{
    insert(db, MasterTable::Classes, classFields, valuesOf(schoolClass));
}

void updateRecord(Database& db, const QString& key, const Subject& subject)
{
    update(db, MasterTable::Subjects, key, subjectFields, valuesOf(subject));
}

void updateRecord(Database& db, const QString& key, const Room& room)
{
    update(db, MasterTable::Rooms, key, roomFields, valuesOf(room));
}

void updateRecord(Database& db, const QString& key, const Teacher& teacher)
{
    update(db, MasterTable::Teachers, key, teacherFields, valuesOf(teacher));
}

void updateRecord(Database& db, const QString& key, const LearningArea& area)
{
    update(db, MasterTable::LearningAreas, key, learningAreaFields, valuesOf(area));
}

void updateRecord(Database& db, const QString& key, const StudyPlan& plan)
{
    update(db, MasterTable::StudyPlans, key, studyPlanFields, valuesOf(plan));
}

void updateRecord(Database& db, const QString& key, const SchoolClass& schoolClass)
{
    update(db, MasterTable::Classes, key, classFields, valuesOf(schoolClass));
}

void deleteRecord(Database& db, MasterTable table, const QString& key)
{
    const TableNames names = namesOf(table);
    // The number of deleted rows doubles as the check that the key existed, so no lookup has to
    // come first.
    if (db.exec(QStringLiteral("delete from %1 where %2 = ?").arg(quoted(names.table), quoted(names.key)), {key}) == 0)
        throw DbError(Failure::NoRow, db.path(), QStringLiteral("no row %1 in %2").arg(key, quoted(names.table)));
}

std::optional<QString> findKey(Database& db, MasterTable table, const QString& key)
{
    const TableNames names = namesOf(table);
    // Selecting the key column itself gives the caller the table's spelling of the key instead of
    // its own.
    const QVariant found =
        db.scalar(QStringLiteral("select %2 from %1 where %2 = ?").arg(quoted(names.table), quoted(names.key)), {key});
    if (!found.isValid())
        return std::nullopt;
    return found.toString();
}

std::optional<QString> findKeyByName(Database& db, MasterTable table, const QString& name)
{
    const TableNames names = namesOf(table);
    // This has to come before the query: subjects, rooms and classes have a null name column,
    // which cannot be put into the statement.
    if (!names.name)
        return std::nullopt;
    // nocase folds only the letters A to Z, so "science" finds "Science". When several rows share
    // the name, the lowest rowid decides which key is returned.
    const QVariant found =
        db.scalar(QStringLiteral("select %2 from %1 where %3 = ? collate nocase order by rowid limit 1")
                      .arg(quoted(names.table), quoted(names.key), quoted(names.name)),
                  {name});
    if (!found.isValid())
        return std::nullopt;
    return found.toString();
}

} // namespace data
