/*
 * Fills a database with the small school by running fixed SQL inserts in order, then sets the
 * academic year. The rows refer to each other by plain text keys, so a changed id has to be
 * changed in every statement that names it.
 */
#include "smallschool.h"

#include "data/settings.h"

namespace testing_support {

// Nothing is deleted first, so the tables must not hold these rows yet.
void fillSmallSchool(data::Database& db)
{
    // Neighbouring literals without a comma between them form one statement. The lunch break
    // appears in kabforuse, "Union" and subunion under the same name.
    const char* statements[] = {
        "insert into lab (idLAB, namelab, Type) values ('SCI', 'ห้องวิทยาศาสตร์', '1'), ('R101', 'ห้อง 101', '2'),"
        " ('R102', 'ห้อง 102', '2')",
        "insert into class values ('1/01', 'ทั่วไป', 'R101', ''), ('1/02', 'ทั่วไป', 'R102', ''),"
        " ('1/03', 'ทั่วไป', 'ไม่มี', '')",
        "insert into teacher (idtea, nametea) values ('T01', 'สมชาย ใจดี'), ('T02', 'มาลี ศรีงาม'), ('T03', 'ปิยะ')",
        "insert into subject (idsubject, name_sub, unit, hweek, help, stype) values"
        " ('S1', 'คณิต', 2, 4, 1, 1), ('S2', 'วิทย์', 1, 2, 2, 3), ('S3', 'การงาน', 1.5, 3, 3, 3),"
        " ('S4', 'พละ', 0.5, 1, 1, 2)",
        "insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values"
        " ('T01', '1/01', 'S1', 'ไม่จอง', 0, 0, 0), ('T01', '1/02', 'S1', 'ไม่จอง', 0, 0, 0),"
        " ('T02', '1/01', 'S2', 'SCI', 0, 0, 0), ('T02', '1/02', 'S2', 'SCI', 0, 0, 0),"
        " ('T03', '1/03', 'S4', 'ไม่จอง', 0, 0, 0), ('T03', '1/01', 'S3', 'ไม่จอง', 0, 0, 0),"
        " ('T03', '1/01,1/02,1/03', 'พักเที่ยง', 'ไม่จอง', 0, 0, 1)",
        "insert into \"Union\" values ('พักเที่ยง', '1/01,1/02,1/03', 'ทุกวัน', '5', 5)",
        "insert into subunion values ('T03', 'พักเที่ยง', 'ไม่จอง')",
    };
    for (const char* statement : statements)
        db.exec(QString::fromUtf8(statement));
    data::writeAcademicYear(db, {2567, 1});
}

} // namespace testing_support
