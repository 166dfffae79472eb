/*
 * Checks how records are inserted, updated, deleted and looked up, each test working on a
 * temporary database of its own. Writes go through insertRecord, updateRecord and deleteRecord,
 * and the outcome is read back as whole rows or as a row count, so an unwanted change to a
 * neighbouring row shows too. Writes that cannot be done must throw DbError, whose failure() tells
 * the reason.
 */
#include "data/masterdata.h"
#include "support/tempprogram.h"

using namespace testing_support;
using data::MasterTable;

namespace {

// Joins each teacher's fields into one text, in the order readTeachers gives them, so that a
// single comparison covers contents, row order and load.
QStringList teacherRows(data::Database& db)
{
    QStringList rows;
    for (const data::Teacher& t : data::readTeachers(db))
        rows << QStringList{t.id, t.name, t.learningArea, t.level, t.position, QString::number(t.load)}.join(
            QLatin1Char('|'));
    return rows;
}

// The load of 99 is there to be ignored: an insert stores 0 and an update keeps the stored load,
// so a 99 in any row would mean that the record's load had been written.
data::Teacher teacher(const char* id, const char* name)
{
    return {QString::fromUtf8(id), QString::fromUtf8(name), QStringLiteral("ภาษาไทย"),
            QStringLiteral("5"),   QStringLiteral("1"),     99};
}

TEST(MasterDataStorage, QuotesAndSqlLikeTextsAreStoredAndFoundAsTyped)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    data::insertRecord(db, teacher("O'Neil", "' or 1=1 --"));
    data::insertRecord(db, teacher("002", "สมชาย"));
    // findKey returns the key as it is stored, not as it was asked for: "o'neil" gives "O'Neil".
    // Quotes in the text are part of the value, so the text shaped like a condition matches no
    // teacher.
    EXPECT_EQ(data::findKey(db, MasterTable::Teachers, QStringLiteral("O'Neil")), QStringLiteral("O'Neil"));
    EXPECT_EQ(data::findKey(db, MasterTable::Teachers, QStringLiteral("o'neil")), QStringLiteral("O'Neil"));
    EXPECT_EQ(data::findKeyByName(db, MasterTable::Teachers, QStringLiteral("' or 1=1 --")), QStringLiteral("O'Neil"));
    EXPECT_EQ(data::findKey(db, MasterTable::Teachers, QStringLiteral("' or '1'='1")), std::nullopt);
    EXPECT_EQ(data::findKeyByName(db, MasterTable::Rooms, QStringLiteral("x")), std::nullopt);

    // The second argument is the key of the row to change; the record carries the key it has
    // afterwards, here the same one.
    data::updateRecord(db, QStringLiteral("O'Neil"), teacher("O'Neil", "Mary O'Neil"));
    // A delete that matches no row throws and does not pass in silence.
    EXPECT_THROW(data::deleteRecord(db, MasterTable::Teachers, QStringLiteral("' or 1=1 --")), data::DbError);
    EXPECT_EQ(teacherRows(db), (QStringList{QStringLiteral("O'Neil|Mary O'Neil|ภาษาไทย|5|1|0"),
                                            QStringLiteral("002|สมชาย|ภาษาไทย|5|1|0")}))
        << "a new teacher's load is 0; a delete by a text like SQL deletes nothing";
}

TEST(MasterDataStorage, AnUpdateRewritesItsOwnRowInPlaceAndLeavesTheLoad)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    for (const char* id : {"001", "002", "003"})
        data::insertRecord(db, teacher(id, id));
    // Set by plain SQL because insertRecord stores a load of 0 whatever the record says.
    db.exec(QStringLiteral("update teacher set maxh = 18 where idtea = '002'"));
    // Changes key and name at once. The row must stay between 001 and 003 and keep its load of 18,
    // which a delete followed by an insert would not ensure.
    data::updateRecord(db, QStringLiteral("002"), teacher("002A", "renamed"));
    EXPECT_EQ(teacherRows(db),
              (QStringList{QStringLiteral("001|001|ภาษาไทย|5|1|0"), QStringLiteral("002A|renamed|ภาษาไทย|5|1|18"),
                           QStringLiteral("003|003|ภาษาไทย|5|1|0")}));
    try {
        data::updateRecord(db, QStringLiteral("002"), teacher("002", "gone"));
        // Reached only if the update did not throw. Without this line, a write that wrongly went
        // through would pass unnoticed.
        ADD_FAILURE() << "no row 002 any more";
    } catch (const data::DbError& error) {
        EXPECT_EQ(error.failure(), data::Failure::NoRow);
    }
    try {
        data::deleteRecord(db, MasterTable::Teachers, QStringLiteral("002"));
        ADD_FAILURE() << "no row 002 any more";
    } catch (const data::DbError& error) {
        EXPECT_EQ(error.failure(), data::Failure::NoRow);
    }
}

TEST(MasterDataStorage, EveryTableRefusesASecondKeyAndAnEmptyOne)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    // One entry per table, with its record type hidden behind two functions, so that the same
    // checks can run on all six. The lambdas hold db by reference and must not outlive this test.
    const struct {
        const char* table;
        std::function<void(const QString&)> insert;
        std::function<void(const QString& from, const QString& to)> rekey;
    } tables[] = {
        {"subject",
         [&](const QString& k) {
             data::insertRecord(db, data::Subject{k, {}, 1.5, 3, 1, 3});
         },
         [&](const QString& f, const QString& t) {
             data::updateRecord(db, f, data::Subject{t, {}, 1, 2, 1, 3});
         }},
        {"lab",
         [&](const QString& k) {
             data::insertRecord(db, data::Room{k, {}, {}, {}, QStringLiteral("1")});
         },
         [&](const QString& f, const QString& t) {
             data::updateRecord(db, f, data::Room{t, {}, {}, {}, {}});
         }},
        {"teacher",
         [&](const QString& k) {
             data::insertRecord(db, data::Teacher{k, {}, {}, {}, {}, 0});
         },
         [&](const QString& f, const QString& t) {
             data::updateRecord(db, f, data::Teacher{t, {}, {}, {}, {}, 0});
         }},
        {"Group",
         [&](const QString& k) {
             // The name is filled here but left null in the update below, which must still be
             // reported as a duplicate key, not as an empty field.
             data::insertRecord(db, data::LearningArea{k, QStringLiteral("n")});
         },
         [&](const QString& f, const QString& t) {
             data::updateRecord(db, f, data::LearningArea{t, {}});
         }},
        {"section",
         [&](const QString& k) {
             data::insertRecord(db, data::StudyPlan{k, QStringLiteral("n")});
         },
         [&](const QString& f, const QString& t) {
             data::updateRecord(db, f, data::StudyPlan{t, {}});
         }},
        {"class",
         [&](const QString& k) {
             data::insertRecord(db, data::SchoolClass{k, {}, {}, {}});
         },
         [&](const QString& f, const QString& t) {
             data::updateRecord(db, f, data::SchoolClass{t, {}, {}, {}});
         }},
    };
    for (const auto& t : tables) {
        t.insert(QStringLiteral("A1"));
        t.insert(QStringLiteral("B2"));
        // With A1 and B2 stored, "a1" is a second A1 because keys ignore the case of ASCII
        // letters, a null key counts as empty, and renaming B2 to A1 hits the taken key. These
        // lambdas refer to t and are used up within this pass of the loop.
        const struct {
            std::function<void()> write;
            data::Failure failure;
        } refusals[] = {
            {[&] { t.insert(QStringLiteral("a1")); }, data::Failure::DuplicateKey},
            {[&] { t.insert(QString()); }, data::Failure::EmptyRequired},
            {[&] { t.rekey(QStringLiteral("B2"), QStringLiteral("A1")); }, data::Failure::DuplicateKey},
        };
        for (const auto& refusal : refusals) {
            try {
                refusal.write();
                ADD_FAILURE() << t.table << " took it";
            } catch (const data::DbError& error) {
                EXPECT_EQ(error.failure(), refusal.failure) << t.table;
            }
        }
        // Still two rows after three refusals: none of them left a row behind or removed one. The
        // quotes around the name are needed because Group is a reserved word in SQL.
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from \"%1\"").arg(QString::fromUtf8(t.table))).toInt(), 2)
            << t.table;
    }
}

} // namespace
