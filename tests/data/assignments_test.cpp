/*
 * Checks the recount of teacher loads against a database with three teachers whose ids differ only
 * in letter case or accent. Each teacher gets one assignment, the recount is asked for by name,
 * and the stored loads are read back and compared as a map.
 */
#include "data/assignments.h"
#include "data/masterdata.h"

#include "support/tempprogram.h"

#include <gtest/gtest.h>

using testing_support::TempDatabase;

TEST(TeacherLoads, EachTeacherNamedIsRecountedOnceWhateverItsSpelling)
{
    // "É1" and "é1" are two teachers to the file, which folds the letter case of ASCII letters alone; "t1" is
    // the teacher "T1".
    TempDatabase temp;
    data::Database& db = temp.db();
    for (const char* id : {"T1", "É1", "é1"})
        data::insertRecord(db, data::Teacher{QString::fromUtf8(id), QStringLiteral("ครู"), {}, {}, {}, 0});
    data::insertRecord(db, data::Subject{QStringLiteral("M101"), QStringLiteral("คณิต"), 1, 3, 1, 1});
    data::insertRecord(db, data::Subject{QStringLiteral("TH101"), QStringLiteral("ไทย"), 1, 2, 1, 3});
    const auto assign = [&](const char* teacher, const char* subject, const char* classKey) {
        data::addAssignment(db, data::Assignment{0, QString::fromUtf8(teacher), QString::fromUtf8(classKey),
                                                 QString::fromUtf8(subject), QStringLiteral("ไม่จอง"), 0, 0, false});
    };
    assign("T1", "M101", "1/01");
    assign("É1", "M101", "1/02");
    assign("é1", "TH101", "1/03");

    // Four names stand for three teachers, because "t1" and "T1" meet in one row while "É1" and
    // "é1" stay apart.
    data::recountTeacherLoads(db,
                              {QStringLiteral("T1"), QStringLiteral("t1"), QStringLiteral("É1"), QStringLiteral("é1")});
    std::map<QString, int> loads;
    for (const data::Teacher& teacher : data::readTeachers(db))
        loads[teacher.id] = teacher.load;
    // T1 ends at 3, the periods of its one M101 assignment, and not at 6 although it was named
    // twice.
    EXPECT_EQ(loads, (std::map<QString, int>{
                         {QStringLiteral("T1"), 3}, {QStringLiteral("É1"), 3}, {QStringLiteral("é1"), 2}}));
}
