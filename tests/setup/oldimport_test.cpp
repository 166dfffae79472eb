/*
 * Tests the import on the level below its window: an old file goes in, rows are added to the live
 * database and a report comes out. Most tests build the old file in memory, which lets them choose
 * odd rows, missing tables and tables that fail to read; one reads a real Access file if it is
 * available. They compare the rows kept with the refusals the report counts for each step, and the
 * three timetable tables have to agree afterwards. Expected steps are given by position, from 0
 * for class to 9 for tableteacher, so a change of the order of copying changes these numbers.
 */
#include "data/timetablestore.h"
#include "setup/accessfile.h"
#include "setup/oldimport.h"

#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

namespace oldimport = setup::oldimport;
using setup::OldFile;
using setup::OldFileError;
using setup::OldTable;
using testing_support::TempDatabase;
using testing_support::TempFolder;

namespace {

/// An old file made of tables in memory; a table named in `broken` cannot be read.
class FakeOldFile : public OldFile {
public:
    // Keyed by the name as the old file spells it, which may differ in letter case from the name
    // the import asks for.
    std::map<QString, OldTable> tables;
    QStringList broken;

    // Gives the three outcomes an import has to handle: an exception for a table that cannot be
    // read, the table, or nothing if it is not there. `broken` is looked at first, so a table
    // listed there fails even though its rows are still in `tables`.
    std::optional<OldTable> table(const QString& name) override
    {
        if (broken.contains(name, Qt::CaseInsensitive))
            throw OldFileError(QStringLiteral("ตาราง %1 เสียหาย").arg(name));
        for (const auto& [stored, table] : tables)
            if (stored.compare(name, Qt::CaseInsensitive) == 0)
                return table;
        return std::nullopt;
    }
};

// Lets a row be written as mixed text and numbers, each turned into a QVariant; an empty pair of
// braces makes a null value.
data::Row row(std::initializer_list<QVariant> values)
{
    return data::Row(values);
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList made;
    for (const char* name : list)
        made << QString::fromUtf8(name);
    return made;
}

/// A small old school: every table but `union`, with the oddities an old file brings.
FakeOldFile smallSchool()
{
    FakeOldFile old;
    // Four home rooms for the four ways the rule can go: the word for none, a room of the lab
    // table spelt in another letter case, a null, and a room that the lab table does not have. The
    // capitals of the table name test the lookup.
    old.tables[QStringLiteral("CLASS")] = {names({"ชั้น", "แผนก", "ห้องเรียน", "อาจารย์ที่ปรึกษา"}),
                                           {row({"1/01", "ทั่วไป", "ไม่มี", "ก"}), row({"1/02", "ทั่วไป", "r0201", "ข"}),
                                            row({"1/03", "ทั่วไป", {}, "ค"}), row({"1/04", "ทั่วไป", "R9999", "ง"})}};
    // The second room's name has 31 characters, more than its field takes. Only that value may be
    // lost, not the room.
    old.tables[QStringLiteral("lab")] = {names({"idLAB", "namelab", "locate", "comment", "Type"}),
                                         {row({"R0201", "ห้องเรียน 2/1", "อาคาร 2", "-", "2"}),
                                          row({"SCI001", QString(31, QLatin1Char('x')), "อาคาร 5", "-", "1"})}};
    // The second subject has -2 periods a week, a number that must not reach the live file.
    old.tables[QStringLiteral("subject")] = {
        names({"idsubject", "name_sub", "unit", "hweek", "help", "stype"}),
        {row({"ท21101", "ภาษาไทย", 1.5, 3, 1, 3}), row({"ค21101", "คณิตศาสตร์", 1, -2, 1, 1})}};
    // No `pos` column; teacher 001 twice, and once already in the live file.
    old.tables[QStringLiteral("teacher")] = {names({"idtea", "nametea", "groupp", "Level", "maxh"}),
                                             {row({"001", "สมชาย", "ภาษาไทย", 6, 15}),
                                              row({"002", "สมศรี", "คณิต", 4, 20}),
                                              row({"002", "ซ้ำ O'Neil", "คณิต", 3, 0})}};
    old.tables[QStringLiteral("subunion")] = {names({"idtea", "idunion", "idLAB"}), {row({"002", "ชุมนุม", "ไม่จอง"})}};
    // The last three values are the periods left to place, the periods placed, and the flag that
    // is 1 on the activity rows of later tests.
    old.tables[QStringLiteral("kabforuse")] = {
        names({"tea", "hong", "sub", "lab", "kab", "kabin", "ac"}),
        {row({"002", "1/01", "ท21101", "ไม่จอง", 2, 1, 0}), row({"002", "1/01", "ค21101", "ไม่จอง", 0, 0, 0})}};
    // Here with its columns but without rows, so it counts as copied with nothing in it and not as
    // missing, unlike `union`.
    old.tables[QStringLiteral("tablelab")] = {names({"hong", "teacher", "Sub", "lab", "day", "kab"}), {}};
    // The same lesson stands in the class table and the teacher table. It uses no room, so it
    // needs no row in tablelab to be accepted.
    for (const char* table : {"tableroom", "tableteacher"})
        old.tables[QString::fromUtf8(table)] = {names({"hong", "teacher", "Sub", "lab", "day", "kab"}),
                                                {row({"1/01", "002", "ท21101", "ไม่จอง", 1, 1})}};
    return old;
}

/// The rows of a query, each as its values joined by "|" (a null as "").
QStringList texts(const data::Rows& rows)
{
    QStringList lines;
    for (const data::Row& r : rows) {
        QStringList values;
        for (const QVariant& value : r)
            values << value.toString();
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

// The quotes let Union, a keyword in SQL, be counted like the other tables.
int count(data::Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("select count(*) from \"%1\"").arg(table)).toInt();
}

} // namespace

TEST(OldImport, AppendsEveryTableFieldByFieldAndReportsWhatItCouldNotTake)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    db.exec(QStringLiteral("insert into teacher (idtea, nametea) values ('001', 'ครูเดิม')"));
    FakeOldFile old = smallSchool();
    std::vector<int> done;
    int rows = 0;
    // The first callback reports a finished step, the second a single row. A caller can thus show
    // progress while a long table is still being copied.
    const oldimport::Report report = oldimport::run(
        db, old, [&](int step, const oldimport::StepOutcome&) { done.push_back(step); }, [&] { ++rows; });

    // Step 4 is reported as well, although the old file has no such table.
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Rows are counted whether they are kept or refused: 4 classes, 2 rooms, 2 subjects, 3
    // teachers, 1 staff row, 2 assignments and 1 lesson in each of two timetable tables make 16,
    // with 2 of the teachers refused.
    EXPECT_EQ(rows, 16);
    // The home-room rule, decided on the old file's rooms.
    const data::Rows classes = db.select(QStringLiteral("select \"ชั้น\", \"ห้องเรียน\" from class order by rowid"));
    ASSERT_EQ(classes.size(), 4u);
    // The room that matches keeps the old spelling r0201 though the lab table says R0201; the null
    // and the unknown R9999 both become the word for none.
    const QStringList rooms = {QStringLiteral("ไม่มี"), QStringLiteral("r0201"), QStringLiteral("ไม่มี"),
                               QStringLiteral("ไม่มี")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(classes[i][1].toString(), rooms[i]) << i;
    // A name too long for its field is left out; the room is added all the same.
    EXPECT_EQ(count(db, QStringLiteral("lab")), 2);
    EXPECT_TRUE(db.scalar(QStringLiteral("select namelab from lab where idLAB = 'SCI001'")).isNull());
    // The teacher already there and the second 002 are refused; the rest is appended.
    EXPECT_EQ(texts(db.select(QStringLiteral("select idtea, nametea, Level from teacher order by rowid"))),
              (QStringList{QStringLiteral("001|ครูเดิม|"), QStringLiteral("002|สมศรี|4")}));
    // An assignment takes the old flag; it counts as placed the one period the saved tables hold of it, and
    // the rest of its subject's three as still to place.
    EXPECT_EQ(
        texts(db.select(QStringLiteral("select tea, hong, sub, lab, kab, kabin, ac from kabforuse"))),
        (QStringList{QStringLiteral("002|1/01|ท21101|ไม่จอง|2|1|0"), QStringLiteral("002|1/01|ค21101|ไม่จอง|0|0|0")}));
    // A negative count of periods is no count: the subject comes without one, and the arranging has none to
    // place for it.
    EXPECT_EQ(texts(db.select(QStringLiteral("select idsubject, unit, hweek, help from subject order by rowid"))),
              (QStringList{QStringLiteral("ท21101|1.5|3|1"), QStringLiteral("ค21101|1||1")}));
    // Reads the assignments as the rest of the program does: the subject without a count must come
    // out as zero or more periods, not as -2.
    for (const data::SubjectAssignment& assignment : data::readSubjectAssignments(db))
        EXPECT_GE(assignment.periodsPerWeek, 0) << assignment.row.subject.toStdString();
    EXPECT_EQ(count(db, QStringLiteral("tableteacher")), 1);
    EXPECT_EQ(count(db, QStringLiteral("Union")), 0);

    EXPECT_FALSE(report.whole());
    // A missing table is marked on its step and the import goes on. The steps after it carry their
    // own results.
    EXPECT_TRUE(report.steps[4].missing);
    EXPECT_EQ(report.steps[3].added, 1);
    EXPECT_EQ(report.steps[3].refused(), 2);
    EXPECT_EQ(report.steps[3].missingFields, QStringList{QStringLiteral("pos")});
    // `dropped` counts single values left out of rows that were still added, while `refused()`
    // counts whole rows. Here it is the room name that is too long, and on step 2 the negative
    // number of periods.
    EXPECT_EQ(report.steps[1].dropped, 1);
    EXPECT_EQ(report.steps[2].added, 2);
    EXPECT_EQ(report.steps[2].dropped, 1);
    const QStringList lines = report.gaps().split(QLatin1Char('\n'));
    // A heading comes first, then one line for each table with a gap: lab, subject, teacher and
    // Union. The complete tables are not mentioned.
    ASSERT_EQ(lines.size(), 5) << report.gaps().toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("- ห้องปฏิบัติการ (lab): ค่าที่เก็บไม่ได้ 1 ค่า")));
    EXPECT_EQ(lines[2], QStringLiteral("- รายวิชา (subject): ค่าที่เก็บไม่ได้ 1 ค่า (เช่น ยาวเกิน หรือจำนวนติดลบ) ใช้ค่าตั้งต้นแทน"));
    EXPECT_EQ(lines[3], QStringLiteral("- อาจารย์ (teacher): ไม่มีช่อง pos ในแฟ้มเดิม; ไม่ได้คัดลอก 2 แถว"
                                       " เพราะซ้ำกับที่มีอยู่หรือไม่มีรหัส (001 สมชาย, 002 ซ้ำ O'Neil)"));
    EXPECT_EQ(lines[4], QStringLiteral("- กิจกรรม (Union): ไม่มีตารางนี้ในแฟ้มเดิม"));
}

TEST(OldImport, TellsOnATablesOwnLineWhatItDidNotTakeAndClosesWithoutClaimingAll)
{
    TempDatabase temp;
    temp.db().exec(QStringLiteral("insert into teacher (idtea, nametea) values ('001', 'ครูเดิม')"));
    FakeOldFile old = smallSchool();
    const oldimport::Report report = oldimport::run(temp.db(), old);

    QStringList lines;
    for (int step = 0; step < oldimport::stepCount; ++step)
        lines << oldimport::progressLine(step, report.steps[step]);
    // The same gaps as in the test before, in the short form for the window's list: a count or the
    // missing field, without the names of the rows. Tables copied whole keep their fixed wording,
    // uneven spaces included, so the texts must match to the character.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("คัดลอกข้อมูลชั้นเรียน เรียบร้อย"),
                         QStringLiteral("คัดลอกข้อมูลห้องปฏิบัติการ ไม่ครบ: ค่าที่เก็บไม่ได้ 1 ค่า"),
                         QStringLiteral("คัดลอกข้อมูลรายวิชา ไม่ครบ: ค่าที่เก็บไม่ได้ 1 ค่า"),
                         QStringLiteral("คัดลอกข้อมูลอาจารย์ ไม่ครบ: ไม่ได้คัดลอก 2 แถว, ไม่มีช่อง pos"),
                         QStringLiteral("คัดลอกข้อมูลกิจกรรม ไม่ครบ: ไม่มีตารางนี้ในแฟ้มเดิม"),
                         QStringLiteral("คัดลอกข้อมูลจัดครูเข้ากิจกรรม  เรียบร้อย"),
                         QStringLiteral("คัดลอกข้อมูลแบบจัดครูเข้าสอน  เรียบร้อย"),
                         QStringLiteral("คัดลอกข้อมูลตารางห้องปฏิบัติการ เรียบร้อย"),
                         QStringLiteral("คัดลอกข้อมูลห้องสอนห้องเรียน เรียบร้อย"),
                         QStringLiteral("คัดลอกข้อมูลตารางสอน อาจารย์  เรียบร้อย"),
                     }));
    EXPECT_EQ(oldimport::closingLine(report), QStringLiteral("|=|=|=|=|   คัดลอกข้อมูลแล้ว แต่ไม่ครบ |=|=|=|=|  "));
    // A fresh report has no gaps, so it must close with the line for a complete copy.
    EXPECT_EQ(oldimport::closingLine(oldimport::Report{}), oldimport::finishedLine);

    FakeOldFile damaged = smallSchool();
    damaged.broken << QStringLiteral("lab");
    // The live file already holds the first import's rows here. That does not matter for this
    // step, since reading the table fails before any row of it is looked at.
    EXPECT_EQ(oldimport::progressLine(1, oldimport::run(temp.db(), damaged).steps[1]),
              QStringLiteral("คัดลอกข้อมูลห้องปฏิบัติการ ไม่ครบ: อ่านตารางนี้ไม่ได้"));
}

TEST(OldImport, KeepsNothingWhenTheLiveFileFails)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    FakeOldFile old = smallSchool();
    // With 8 instead of 1 the import gets some way before it fails, so there can be earlier work
    // to take back.
    db.failStatement(8);
    EXPECT_THROW(oldimport::run(db, old), data::DbError);
    // Tables from the first steps are checked, because they are the ones that would hold rows if
    // each table were committed by itself.
    for (const char* table : {"class", "lab", "subject", "teacher"})
        EXPECT_EQ(count(db, QString::fromUtf8(table)), 0) << table;
}

TEST(OldImport, FileWithoutTheSchoolsTablesWritesNothing)
{
    TempDatabase temp;
    FakeOldFile foreign;
    foreign.tables[QStringLiteral("ผลไม้1")] = {names({"A"}), {row({"ทุเรียน"})}};
    // Not one known table is an error of the whole file, whereas one or several missing tables are
    // only gaps in the report.
    EXPECT_THROW(oldimport::run(temp.db(), foreign), OldFileError);

    // An unreadable table is told and its rows are not copied; the rest goes on.
    FakeOldFile damaged = smallSchool();
    damaged.broken << QStringLiteral("subject");
    const oldimport::Report report = oldimport::run(temp.db(), damaged);
    // The step keeps the text of the exception, and the report below builds its line from it.
    EXPECT_EQ(report.steps[2].unreadable, QStringLiteral("ตาราง subject เสียหาย"));
    EXPECT_EQ(count(temp.db(), QStringLiteral("subject")), 0);
    // The class table stands before the damaged one. Its 4 rows show that the failed read did not
    // undo the step already done, and that the foreign file left nothing behind.
    EXPECT_EQ(count(temp.db(), QStringLiteral("class")), 4);
    EXPECT_TRUE(report.gaps().contains(QStringLiteral("- รายวิชา (subject): ตาราง subject เสียหาย จึงไม่ได้คัดลอก")));
}

TEST(OldImport, FindsTheOldFileWhateverItsLetterCase)
{
    TempFolder folder;
    // No file gives an empty string and no exception.
    EXPECT_EQ(oldimport::findOldFile(folder.path()), QString());
    QFile file(folder.file(QStringLiteral("Teach_Table.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The path carries the spelling found on disk; with the expected spelling instead, the file
    // could not be opened where the file system tells letter case apart. The file is empty here,
    // so finding it depends on its name alone.
    EXPECT_EQ(oldimport::findOldFile(folder.path()), folder.file(QStringLiteral("Teach_Table.mdb")));
}

TEST(OldImport, SharedOldFileGivesTheWholeSchool)
{
    const QString samples = qEnvironmentVariable("KALVORA_ACCESS_SAMPLES");
    if (samples.isEmpty())
        GTEST_SKIP() << "KALVORA_ACCESS_SAMPLES names no folder of sample Access files";
    TempDatabase temp;
    data::Database& db = temp.db();
    const auto old = setup::AccessFile::open(QDir(samples).filePath(oldimport::oldFileName));
    const oldimport::Report report = oldimport::run(db, *old);

    EXPECT_EQ(count(db, QStringLiteral("class")), 7);
    EXPECT_EQ(db.scalar(QStringLiteral("select \"ห้องเรียน\" from class where \"ชั้น\" = '6/02'")).toString(),
              QStringLiteral("ไม่มี"));
    EXPECT_EQ(count(db, QStringLiteral("teacher")), 13);
    EXPECT_EQ(count(db, QStringLiteral("kabforuse")), 80);
    EXPECT_EQ(count(db, QStringLiteral("tableroom")), 222);
    // Arranged in full, it comes with counts that tell its saved tables.
    EXPECT_EQ(sample::timetableFaults(db), QStringList());
    const sample::Placed placed = sample::placedPeriods(db);
    EXPECT_EQ(placed.placed, 177);
    // Placed equals wanted, so no assignment has periods left to place after the import.
    EXPECT_EQ(placed.wanted, 177);
    const QStringList lines = report.gaps().split(QLatin1Char('\n'));
    // One heading and one gap: the only row left out of the whole file is the teacher whose code
    // stands twice.
    ASSERT_EQ(lines.size(), 2) << report.gaps().toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("- อาจารย์ (teacher): ไม่ได้คัดลอก 1 แถว")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("001 ซ้ำ O'Neil")));
}

namespace {

const QStringList timetableColumns = names({"hong", "teacher", "Sub", "lab", "day", "kab"});

// Rows come in the order they were added, so live rows stand before imported ones in the expected
// lists.
QStringList timetable(data::Database& db, const char* table)
{
    return texts(db.select(QStringLiteral("select hong, teacher, Sub, lab, day, kab from %1 order by rowid")
                               .arg(QString::fromUtf8(table))));
}

// The refusals of a step are kept in an array indexed by the reason. The result refers into the
// report, which therefore has to outlive it.
const oldimport::Refused& refusals(const oldimport::Report& report, int step, oldimport::Refusal why)
{
    return report.steps[step].refusals[size_t(why)];
}

} // namespace

TEST(OldImport, TakesTimetableRowsOnlyIntoFreeSlotsAndWhereTheThreeTablesAgree)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    // The live week: teacher T1 teaches 1/01 in period 1 of Monday.
    for (const char* table : {"tableroom", "tableteacher"})
        db.exec(
            QStringLiteral("insert into %1 values ('1/01', 'T1', 'S1', 'ไม่จอง', 1, 1)").arg(QString::fromUtf8(table)));

    FakeOldFile old;
    // Each row stands for one rule, noted beside it. The split class shows how the sides are
    // matched: at 2 2 its cells need the teacher rows T1 with S5 and T2 with S6, and one room row
    // for R1 under 1/03(ข), since the first half uses no room. The row at 3 1 names two teachers
    // but only one subject, without the marks of the halves, so it cannot be paired.
    old.tables[QStringLiteral("tableroom")] = {
        timetableColumns,
        {
            row({"1/01", "T2", "S2", "ไม่จอง", 1, 1}),                            // the class's slot is taken
            row({"1/01", "T1", "S1", "R1", 1, 2}),                               // told alike by all three tables
            row({"1/02", "T1", "S3", "ไม่จอง", 1, 1}),                            // its teacher's slot is taken
            row({"1/02", "-", "ชุมนุม", "-", 1, 3}),                               // an activity: the class side alone
            row({"1/02", "-", "ลูกเสือ", "-", 1, 3}),                              // a second row for that slot
            row({"1/02", "T3", "S4", "R1", 2, 1}),                               // its room does not tell of it
            row({"1/03", "(ก)T1,(ข)T2", "(ก)S5,(ข)S6", "(ก)ไม่จอง,(ข)R1", 2, 2}), // a split class
            row({"1/03", "T1,T2", "S5", "ไม่จอง", 3, 1}),                         // halves that do not pair up
        }};
    // A split class has one row for each half's teacher. The row of T4 has no class and belongs to
    // an activity, so it comes in without a partner in the class table.
    old.tables[QStringLiteral("tableteacher")] = {timetableColumns,
                                                  {
                                                      row({"1/01", "T2", "S2", "ไม่จอง", 1, 1}),
                                                      row({"1/01", "T1", "S1", "R1", 1, 2}),
                                                      row({"1/02", "T1", "S3", "ไม่จอง", 1, 1}),
                                                      row({"1/02", "T3", "S4", "R1", 2, 1}),
                                                      row({"1/03", "T1", "S5", "ไม่จอง", 2, 2}),
                                                      row({"1/03", "T2", "S6", "R1", 2, 2}),
                                                      row({"-", "T4", "ชุมนุม", "-", 1, 3}),
                                                      row({"1/03", "T1", "S5", "ไม่จอง", 3, 1}),
                                                  }};
    // The room side names the half that sits in the room, here 1/03(ข). There is no row for T3's
    // lesson in R1 at 2 1, which is enough to refuse that lesson on the class and teacher sides
    // too.
    old.tables[QStringLiteral("tablelab")] = {timetableColumns,
                                              {
                                                  row({"1/01", "T1", "S1", "R1", 1, 2}),
                                                  row({"1/03(ข)", "T2", "S6", "R1", 2, 2}),
                                                  row({"1/04", "T5", "S7", "R2", 3, 3}), // no class tells of it
                                              }};
    const oldimport::Report report = oldimport::run(db, old);

    // The live lesson and three of the eight old rows. Of the two activities for 1/02 at 1 3 the
    // first in the file wins.
    EXPECT_EQ(timetable(db, "tableroom"), (QStringList{
                                              QStringLiteral("1/01|T1|S1|ไม่จอง|1|1"),
                                              QStringLiteral("1/01|T1|S1|R1|1|2"),
                                              QStringLiteral("1/02|-|ชุมนุม|-|1|3"),
                                              QStringLiteral("1/03|(ก)T1,(ข)T2|(ก)S5,(ข)S6|(ก)ไม่จอง,(ข)R1|2|2"),
                                          }));
    EXPECT_EQ(timetable(db, "tableteacher"), (QStringList{
                                                 QStringLiteral("1/01|T1|S1|ไม่จอง|1|1"),
                                                 QStringLiteral("1/01|T1|S1|R1|1|2"),
                                                 QStringLiteral("1/03|T1|S5|ไม่จอง|2|2"),
                                                 QStringLiteral("1/03|T2|S6|R1|2|2"),
                                                 QStringLiteral("-|T4|ชุมนุม|-|1|3"),
                                             }));
    EXPECT_EQ(timetable(db, "tablelab"),
              (QStringList{QStringLiteral("1/01|T1|S1|R1|1|2"), QStringLiteral("1/03(ข)|T2|S6|R1|2|2")}));
    EXPECT_EQ(sample::timetableFaults(db), QStringList());

    using oldimport::Refusal;
    // Each table names a refused row by its own key, then day and period. The reason can differ
    // between sides of one lesson: T1 for 1/02 at 1 1 is SlotTaken on the teacher side, where T1
    // already teaches 1/01, and Unmatched on the class side, whose own slot was free. For T2 in
    // 1/01 at 1 1 it is the other way round.
    const struct {
        int step;
        Refusal why;
        QStringList named;
    } refused[] = {
        {7, Refusal::Unmatched, {QStringLiteral("R2 3 3")}},
        {8, Refusal::SlotTaken, {QStringLiteral("1/01 1 1"), QStringLiteral("1/02 1 3")}},
        {8, Refusal::Unmatched, {QStringLiteral("1/02 1 1"), QStringLiteral("1/02 2 1"), QStringLiteral("1/03 3 1")}},
        {9, Refusal::SlotTaken, {QStringLiteral("T1 1 1")}},
        {9, Refusal::Unmatched, {QStringLiteral("T2 1 1"), QStringLiteral("T3 2 1"), QStringLiteral("T1 3 1")}},
    };
    for (const auto& [step, why, named] : refused) {
        EXPECT_EQ(refusals(report, step, why).names, named) << step;
        EXPECT_EQ(refusals(report, step, why).count, named.size()) << step;
    }
    // Two taken slots and three unmatched rows: with the three rows added they account for the
    // eight rows of the old class table.
    EXPECT_EQ(report.steps[8].refused(), 5);
    const QStringList lines = report.gaps().split(QLatin1Char('\n')).filter(QStringLiteral("(tableroom)"));
    ASSERT_EQ(lines.size(), 1) << report.gaps().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("- ตารางชั้นเรียน (tableroom): ไม่ได้คัดลอก 2 แถว เพราะคาบนั้นมีข้อมูลอยู่แล้ว"
                                       " (1/01 1 1, 1/02 1 3); ไม่ได้คัดลอก 3 แถว เพราะไม่ตรงกับตารางด้านอื่น"
                                       " (1/02 1 1, 1/02 2 1, 1/03 3 1)"));
}

TEST(OldImport, ASlotIsTakenByAKeyThatDiffersOnlyInTheCaseOfAnAsciiLetter)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    // Live: T1 teaches 1/01 in room sci01 on Monday, Ä1 teaches 1/01 on Tuesday.
    for (const char* table : {"tableroom", "tableteacher", "tablelab"})
        db.exec(
            QStringLiteral("insert into %1 values ('1/01', 'T1', 'S1', 'sci01', 1, 1)").arg(QString::fromUtf8(table)));
    // Ä1 is put on Tuesday, in the very period for which the old file has ä1. Folding letters
    // beyond ASCII would make the two clash.
    for (const char* table : {"tableroom", "tableteacher"})
        db.exec(
            QStringLiteral("insert into %1 values ('1/01', 'Ä1', 'S3', 'ไม่จอง', 2, 1)").arg(QString::fromUtf8(table)));

    // Old: t1 and SCI01 are T1 and sci01, whose slot is taken; ä1 is another teacher than Ä1.
    FakeOldFile old;
    for (const char* table : {"tableroom", "tableteacher"})
        old.tables[QString::fromUtf8(table)] = {
            timetableColumns, {row({"1/02", "t1", "S2", "SCI01", 1, 1}), row({"1/02", "ä1", "S4", "ไม่จอง", 2, 1})}};
    old.tables[QStringLiteral("tablelab")] = {timetableColumns, {row({"1/02", "t1", "S2", "SCI01", 1, 1})}};
    const oldimport::Report report = oldimport::run(db, old);

    // The old room row is refused although class 1/02 was free, because SCI01 is the live sci01 in
    // that period. The live spelling stays as it was.
    EXPECT_EQ(timetable(db, "tablelab"), QStringList{QStringLiteral("1/01|T1|S1|sci01|1|1")});
    for (const char* table : {"tableroom", "tableteacher"})
        EXPECT_EQ(timetable(db, table),
                  (QStringList{QStringLiteral("1/01|T1|S1|sci01|1|1"), QStringLiteral("1/01|Ä1|S3|ไม่จอง|2|1"),
                               QStringLiteral("1/02|ä1|S4|ไม่จอง|2|1")}))
            << table;
    using oldimport::Refusal;
    // The report keeps the spelling of the old file, so that the user can find the row there.
    EXPECT_EQ(refusals(report, 7, Refusal::SlotTaken).names, QStringList{QStringLiteral("SCI01 1 1")});
    EXPECT_EQ(refusals(report, 9, Refusal::SlotTaken).names, QStringList{QStringLiteral("t1 1 1")});
    EXPECT_EQ(sample::timetableFaults(db), QStringList());
}

TEST(OldImport, ASecondImportAddsNothingTwice)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    FakeOldFile old = smallSchool();
    // An activity assignment, with the last value 1 and two classes in one cell. It is recognised
    // the second time in another way than the lesson assignments are.
    old.tables[QStringLiteral("kabforuse")].rows.push_back(row({"002", "1/01,1/02", "ชุมนุม", "ไม่จอง", 0, 1, 1}));
    old.tables[QStringLiteral("subunion")].rows.push_back(row({"002", "ชุมนุม", "ไม่จอง"})); // twice in the old file
    oldimport::run(db, old);
    QStringList before;
    for (const oldimport::Step& step : oldimport::steps())
        before << QStringLiteral("%1 %2").arg(step.table).arg(count(db, step.table));
    // The first import must already have settled the doubled staff row: subunion has 1 row though
    // the old file has 2.
    EXPECT_EQ(before, (QStringList{QStringLiteral("class 4"), QStringLiteral("lab 2"), QStringLiteral("subject 2"),
                                   QStringLiteral("teacher 2"), QStringLiteral("Union 0"), QStringLiteral("subunion 1"),
                                   QStringLiteral("kabforuse 3"), QStringLiteral("tablelab 0"),
                                   QStringLiteral("tableroom 1"), QStringLiteral("tableteacher 1")}));

    const oldimport::Report again = oldimport::run(db, old);
    QStringList after;
    for (const oldimport::Step& step : oldimport::steps())
        after << QStringLiteral("%1 %2").arg(step.table).arg(count(db, step.table));
    EXPECT_EQ(after, before);
    using oldimport::Refusal;
    // Both staff rows are now duplicates, since the first import left one like them. In kabforuse
    // only the activity counts as a duplicate; the two lesson rows are refused because the class
    // already has the subject.
    EXPECT_EQ(refusals(again, 5, Refusal::Duplicate).count, 2);
    EXPECT_EQ(refusals(again, 6, Refusal::Duplicate).count, 1);
    EXPECT_EQ(refusals(again, 6, Refusal::Assigned).count, 2);
    // Timetable rows are refused for their slot even if the same lesson stands in it, so the
    // second import cannot tell a repeat from a clash, and does not need to.
    EXPECT_EQ(refusals(again, 8, Refusal::SlotTaken).count, 1);
    EXPECT_EQ(refusals(again, 9, Refusal::SlotTaken).count, 1);
}

TEST(OldImport, RefusesKeysThatWouldBreakTimetableCellsWithEveryRowNamingThem)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    FakeOldFile old;
    // A separator matters only in a key: the comma between the two advisers of 1/01 does no harm,
    // while the classes 2,01 and 3|01 are refused. Class 1/02 stays but loses its home room, which
    // is a refused one.
    old.tables[QStringLiteral("class")] = {names({"ชั้น", "แผนก", "ห้องเรียน", "อาจารย์ที่ปรึกษา"}),
                                           {row({"1/01", "ทั่วไป", "R1", "ก,ข"}), row({"2,01", "ทั่วไป", "ไม่มี", "ค"}),
                                            row({"3|01", "ทั่วไป", "ไม่มี", "ง"}), row({"1/02", "ทั่วไป", "R|2", "จ"})}};
    old.tables[QStringLiteral("lab")] = {names({"idLAB", "namelab", "Type"}),
                                         {row({"R1", "ห้อง 1", "1"}), row({"R|2", "ห้อง 2", "2"})}};
    old.tables[QStringLiteral("subject")] = {names({"idsubject", "name_sub", "hweek"}),
                                             {row({"S1", "ไทย", 1}), row({"S,2", "คณิต", 2})}};
    old.tables[QStringLiteral("teacher")] = {names({"idtea", "nametea"}),
                                             {row({"T1", "สมชาย"}), row({"5||", "สมหญิง"})}};
    // For an activity's name the comma is allowed and only the bar refuses it. The last row has a
    // good name, but its list of classes contains the refused class 2,01.
    old.tables[QStringLiteral("union")] = {
        names({"กิจกรรม", "ชั้น", "วัน", "คาบ", "จำนวนคาบ"}),
        {row({"ชุมนุม", "1/01,1/02", "วันอังคาร", "8", 1}), row({"ชุมนุม, ลูกเสือ", "1/01", "วันพุธ", "8", 1}),
         row({"แนะ|แนว", "1/01", "วันพฤหัสบดี", "8", 1}), row({"จริยธรรม", "1/01,2,01", "วันศุกร์", "8", 1})}};
    old.tables[QStringLiteral("subunion")] = {names({"idtea", "idunion", "idLAB"}),
                                              {row({"T1", "ชุมนุม", "R1"}), row({"5||", "ชุมนุม", "ไม่จอง"}),
                                               row({"T1", "แนะ|แนว", "ไม่จอง"}), row({"T1", "ชุมนุม, ลูกเสือ", "R|2"})}};
    // Eight rows, six of them refused, each for one bad key: teacher 5||, class 2,01, subject S,2,
    // room R|2, the class list with 2,01 in it, and the activity with a bar. The first lesson and
    // the activity with a comma in its name stay.
    old.tables[QStringLiteral("kabforuse")] = {
        names({"tea", "hong", "sub", "lab", "kabin", "ac"}),
        {row({"T1", "1/01", "S1", "R1", 1, 0}), row({"5||", "1/02", "S1", "ไม่จอง", 0, 0}),
         row({"T1", "2,01", "S1", "ไม่จอง", 0, 0}), row({"T1", "1/02", "S,2", "ไม่จอง", 0, 0}),
         row({"T1", "3/01", "S1", "R|2", 0, 0}), row({"T1", "1/01,1/02", "ชุมนุม, ลูกเสือ", "ไม่จอง", 1, 1}),
         row({"T1", "1/01,2,01", "จริยธรรม", "ไม่จอง", 1, 1}), row({"T1", "1/01", "แนะ|แนว", "ไม่จอง", 1, 1})}};
    // Refusing a key has to reach the timetable as well: three of the four lessons name a refused
    // teacher, class or subject, and stay out of both tables.
    for (const char* table : {"tableroom", "tableteacher"})
        old.tables[QString::fromUtf8(table)] = {
            timetableColumns,
            {row({"1/01", "T1", "S1", "R1", 1, 1}), row({"1/02", "5||", "S1", "ไม่จอง", 1, 1}),
             row({"2,01", "T1", "S1", "ไม่จอง", 1, 2}), row({"1/01", "T1", "S,2", "ไม่จอง", 1, 3})}};
    old.tables[QStringLiteral("tablelab")] = {
        timetableColumns, {row({"1/01", "T1", "S1", "R1", 1, 1}), row({"1/02", "T1", "S1", "R|2", 1, 4})}};
    const oldimport::Report report = oldimport::run(db, old);

    const struct {
        const char* table;
        const char* kept; // the first column of the rows copied
        int refused;      // rows refused for a key with a separator
    } cases[] = {
        {"class", "1/01|1/02", 2},
        {"lab", "R1", 1},
        {"subject", "S1", 1},
        {"teacher", "T1", 1},
        {"Union", "ชุมนุม|ชุมนุม, ลูกเสือ", 2},
        {"subunion", "T1", 3},
        {"kabforuse", "T1|T1", 6},
        {"tablelab", "1/01", 1},
        {"tableroom", "1/01", 3},
        {"tableteacher", "1/01", 3},
    };
    for (int step = 0; step < oldimport::stepCount; ++step) {
        const auto& c = cases[step];
        // The cases rely on the order of the steps; this stops the test at once if the two lists
        // no longer run side by side.
        ASSERT_EQ(oldimport::steps()[step].table, QString::fromUtf8(c.table));
        // Each row becomes its values joined by bars, and the expression cuts everything from the
        // first bar on, leaving the first column. The bars in `kept` therefore separate rows:
        // 1/01|1/02 means two classes.
        EXPECT_EQ(texts(db.select(QStringLiteral("select * from \"%1\" order by rowid").arg(c.table)))
                      .replaceInStrings(QRegularExpression(QStringLiteral("\\|.*")), QString())
                      .join(QLatin1Char('|')),
                  QString::fromUtf8(c.kept))
            << c.table;
        EXPECT_EQ(refusals(report, step, oldimport::Refusal::UnsafeKey).count, c.refused) << c.table;
    }
    // A home room among the refused rooms is no room of the import.
    EXPECT_EQ(db.scalar(QStringLiteral("select \"ห้องเรียน\" from class where \"ชั้น\" = '1/02'")).toString(),
              QStringLiteral("ไม่มี"));
    EXPECT_EQ(sample::timetableFaults(db), QStringList());
    EXPECT_TRUE(report.gaps().contains(
        QStringLiteral("ไม่ได้คัดลอก 1 แถว เพราะรหัสมีเครื่องหมาย | หรือ , ซึ่งใช้ในตารางสอนไม่ได้ (5|| สมหญิง)")))
        << report.gaps().toStdString();
}

TEST(OldImport, AddsNoPeriodToASubjectTheClassHasAndCountsThePeriodsItTakes)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    // The live week: T1 teaches S1 to 1/01 in period 1 of Monday, one of its three periods.
    db.exec(QStringLiteral("insert into class (\"ชั้น\") values ('1/01'), ('1/02'), ('1/03')"));
    db.exec(QStringLiteral("insert into subject (idsubject, hweek) values ('S1', 3), ('S2', 2)"));
    // And 1/02's first half learns S2 with T4, nothing of it placed yet.
    db.exec(QStringLiteral("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac)"
                           " values ('T1', '1/01', 'S1', 'ไม่จอง', 2, 1, 0), ('T4', '1/02ก', 'S2', 'ไม่จอง', 2, 0, 0)"));
    for (const char* table : {"tableroom", "tableteacher"})
        db.exec(
            QStringLiteral("insert into %1 values ('1/01', 'T1', 'S1', 'ไม่จอง', 1, 1)").arg(QString::fromUtf8(table)));

    FakeOldFile old;
    // Three of the seven rows are refused because the class has the subject already: by the same
    // row, through one half, or through the whole class. T5 is taken, since the live file gives S2
    // only to the other half of 1/02. There is no column for the periods left to place.
    old.tables[QStringLiteral("kabforuse")] = {names({"tea", "hong", "sub", "lab", "kabin", "ac"}),
                                               {
                                                   row({"T1", "1/01", "S1", "ไม่จอง", 3, 0}), // the live file's
                                                   row({"T2", "1/01", "S2", "ไม่จอง", 2, 0}),
                                                   row({"T3", "1/02", "S1", "ไม่จอง", -1, 0}),
                                                   row({"T3", "1/03", "S3", "ไม่จอง", 2, 0}),  // no such subject
                                                   row({"T5", "1/02ข", "S2", "ไม่จอง", 1, 0}), // a half
                                                   row({"T6", "1/02", "S2", "ไม่จอง", 0, 0}),  // its half has it
                                                   row({"T7", "1/01ก", "S1", "ไม่จอง", 0, 0}), // its class has it
                                               }};
    // Used for both the class table and the teacher table. The lessons use no room, so the two
    // sides agree and each refusal comes from the rule noted beside the row.
    const data::Row lessons[] = {
        row({"1/01", "T1", "S1", "ไม่จอง", 2, 1}), // on top of the live file's lesson
        row({"1/01", "t1", "s1", "ไม่จอง", 2, 2}), // the same, spelt otherwise
        row({"1/01", "T2", "S1", "ไม่จอง", 3, 1}), // the class's subject, by another teacher
        row({"1/01", "T2", "S2", "ไม่จอง", 1, 1}), // the class's slot is taken
        row({"1/01", "T2", "S2", "ไม่จอง", 4, 1}),
        row({"1/02", "T3", "S1", "ไม่จอง", 5, 1}), // four periods of a subject of three
        row({"1/02", "T3", "S1", "ไม่จอง", 5, 2}),
        row({"1/02", "T3", "S1", "ไม่จอง", 5, 3}),
        row({"1/02", "T3", "S1", "ไม่จอง", 5, 4}),
        row({"1/02", "T6", "S2", "ไม่จอง", 4, 2}), // the whole class, of a subject its first half has
        row({"1/03", "T3", "S3", "ไม่จอง", 4, 1}),
    };
    for (const char* table : {"tableroom", "tableteacher"})
        old.tables[QString::fromUtf8(table)] = {timetableColumns, {std::begin(lessons), std::end(lessons)}};
    // 1/02 split, its first half learning the subject that the live file gives that half already.
    old.tables[QStringLiteral("tableroom")].rows.push_back(
        row({"1/02", "(ก)T4,(ข)T5", "(ก)S2,(ข)S2", "(ก)ไม่จอง,(ข)ไม่จอง", 3, 2}));
    // The teacher side of the split lesson: one row for each half, both with the plain class 1/02.
    for (const char* teacher : {"T4", "T5"})
        old.tables[QStringLiteral("tableteacher")].rows.push_back(row({"1/02", teacher, "S2", "ไม่จอง", 3, 2}));
    const oldimport::Report report = oldimport::run(db, old);

    // Where subject and class are known, the counts follow the lessons that came in: S2 has 2
    // periods and one was placed, which gives 1 left and 1 placed; S1 has 3 and all were placed,
    // giving 0 and 3. The row for S3 keeps its old 2 placed periods although only one lesson came
    // in.
    EXPECT_EQ(texts(db.select(QStringLiteral("select tea, hong, sub, kab, kabin from kabforuse order by rowid"))),
              (QStringList{
                  QStringLiteral("T1|1/01|S1|2|1"), // the live ones as they were
                  QStringLiteral("T4|1/02ก|S2|2|0"),
                  QStringLiteral("T2|1/01|S2|1|1"),  // one of two periods came in
                  QStringLiteral("T3|1/02|S1|0|3"),  // the periods of its subject, and no more
                  QStringLiteral("T3|1/03|S3|0|2"),  // no subject to count by: the old counts stand
                  QStringLiteral("T5|1/02ข|S2|0|1"), // nor a class
              }));
    // The live lesson and five old ones. Of the four periods of S1 for 1/02 the first three in
    // file order stay, as the subject has 3 periods a week.
    for (const char* table : {"tableroom", "tableteacher"})
        EXPECT_EQ(timetable(db, table), (QStringList{
                                            QStringLiteral("1/01|T1|S1|ไม่จอง|1|1"),
                                            QStringLiteral("1/01|T2|S2|ไม่จอง|4|1"),
                                            QStringLiteral("1/02|T3|S1|ไม่จอง|5|1"),
                                            QStringLiteral("1/02|T3|S1|ไม่จอง|5|2"),
                                            QStringLiteral("1/02|T3|S1|ไม่จอง|5|3"),
                                            QStringLiteral("1/03|T3|S3|ไม่จอง|4|1"),
                                        }))
            << table;
    EXPECT_EQ(sample::timetableFaults(db), QStringList());

    using oldimport::Refusal;
    // The lesson in a taken slot is refused by the class table, and so by the teacher table too; the split
    // class's halves go together, and a lesson's period beyond its subject's goes from every side.
    const struct {
        int step;
        Refusal why;
        int rows;
    } refused[] = {
        {6, Refusal::Assigned, 3}, {8, Refusal::Assigned, 5},  {8, Refusal::SlotTaken, 1}, {8, Refusal::Surplus, 1},
        {9, Refusal::Assigned, 6}, {9, Refusal::Unmatched, 1}, {9, Refusal::Surplus, 1},
    };
    // The class table has 12 old rows, 5 added and 7 refused. The teacher table has 13, because
    // the split lesson takes two rows there, with 5 added and 8 refused; that is also why it has 6
    // refusals as Assigned against 5.
    for (const auto& [step, why, rows] : refused)
        EXPECT_EQ(refusals(report, step, why).count, rows) << step << ' ' << int(why);
    // Seven refusals on the class side and eight on the teacher side; no row is counted under two
    // reasons.
    EXPECT_EQ(report.steps[8].refused() + report.steps[9].refused(), 15);
    EXPECT_EQ(report.steps[6].dropped, 0); // the negative old count is not what the row keeps
    EXPECT_TRUE(report.gaps().contains(QStringLiteral("- ตารางชั้นเรียน (tableroom): ไม่ได้คัดลอก 1 แถว"
                                                      " เพราะคาบนั้นมีข้อมูลอยู่แล้ว (1/01 1 1); ไม่ได้คัดลอก 5 แถว"
                                                      " เพราะชั้นนั้นมีวิชานั้นอยู่แล้วในแฟ้มนี้ (1/01 2 1, 1/01 2 2,"
                                                      " 1/01 3 1, 1/02 4 2, 1/02 3 2); ไม่ได้คัดลอก 1 แถว"
                                                      " เพราะเกินจำนวนคาบต่อสัปดาห์ของวิชานั้น (1/02 5 4)")))
        << report.gaps().toStdString();
}

TEST(OldImport, TakesNoLessonThatTheClassesAssignmentOfItsSubjectDoesNotTeach)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    db.exec(QStringLiteral("insert into class (\"ชั้น\") values ('1/01'), ('1/02')"));
    db.exec(QStringLiteral("insert into subject (idsubject, hweek) values ('S1', 3), ('S4', 2)"));
    FakeOldFile old;
    // Both classes learn S1 as a whole with T1, and S4 is assigned to neither. The old file claims
    // 2 placed periods for each.
    old.tables[QStringLiteral("kabforuse")] = {
        names({"tea", "hong", "sub", "lab", "kabin", "ac"}),
        {row({"T1", "1/01", "S1", "ไม่จอง", 2, 0}), row({"T1", "1/02", "S1", "ไม่จอง", 2, 0})}};
    // Two rows contradict these assignments: one by its teacher, the other because it splits a
    // class that is taught whole, though its first half has the right teacher and subject.
    old.tables[QStringLiteral("tableroom")] = {
        timetableColumns,
        {
            row({"1/01", "T1", "S1", "ไม่จอง", 1, 1}),
            row({"1/01", "T2", "S1", "ไม่จอง", 1, 2}), // another teacher than the assignment's
            row({"1/02", "T1", "S1", "ไม่จอง", 2, 1}),
            row({"1/02", "(ก)T1,(ข)T3", "(ก)S1,(ข)S4", "(ก)ไม่จอง,(ข)ไม่จอง", 2, 2}), // a half of a class taught whole
        }};
    old.tables[QStringLiteral("tableteacher")] = {
        timetableColumns,
        {row({"1/01", "T1", "S1", "ไม่จอง", 1, 1}), row({"1/01", "T2", "S1", "ไม่จอง", 1, 2}),
         row({"1/02", "T1", "S1", "ไม่จอง", 2, 1}), row({"1/02", "T1", "S1", "ไม่จอง", 2, 2}),
         row({"1/02", "T3", "S4", "ไม่จอง", 2, 2})}};
    const oldimport::Report report = oldimport::run(db, old);

    EXPECT_EQ(timetable(db, "tableroom"),
              (QStringList{QStringLiteral("1/01|T1|S1|ไม่จอง|1|1"), QStringLiteral("1/02|T1|S1|ไม่จอง|2|1")}));
    // The old 2 placed periods are replaced by what came in: S1 has 3 a week and one lesson was
    // taken for each class, so 2 are left and 1 is placed.
    EXPECT_EQ(texts(db.select(QStringLiteral("select tea, hong, sub, kab, kabin from kabforuse order by rowid"))),
              (QStringList{QStringLiteral("T1|1/01|S1|2|1"), QStringLiteral("T1|1/02|S1|2|1")}));
    EXPECT_EQ(sample::timetableFaults(db), QStringList());
    using oldimport::Refusal;
    const struct {
        int step;
        Refusal why;
        int rows;
    } refused[] = {{8, Refusal::NotAssigned, 2}, {9, Refusal::NotAssigned, 1}, {9, Refusal::Unmatched, 2}};
    // The teacher table reasons for itself first: T2 contradicts the assignment. The two rows of
    // the split lesson do not show a split on this side, so they fall only because their class row
    // was refused, and count as Unmatched.
    for (const auto& [step, why, rows] : refused)
        EXPECT_EQ(refusals(report, step, why).count, rows) << step << ' ' << int(why);
    EXPECT_TRUE(report.gaps().contains(
        QStringLiteral("ไม่ได้คัดลอก 2 แถว เพราะไม่ตรงกับครูที่จัดให้สอนวิชานั้นในชั้นนั้น (1/01 1 2, 1/02 2 2)")))
        << report.gaps().toStdString();
}
