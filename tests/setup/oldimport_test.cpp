#include "data/timetablestore.h"
#include "setup/accessfile.h"
#include "setup/oldimport.h"

#include "support/tempprogram.h"

#include <QDir>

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
    std::map<QString, OldTable> tables;
    QStringList broken;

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
    old.tables[QStringLiteral("CLASS")] = {names({"ชั้น", "แผนก", "ห้องเรียน", "อาจารย์ที่ปรึกษา"}),
                                           {row({"1/01", "ทั่วไป", "ไม่มี", "ก"}), row({"1/02", "ทั่วไป", "r0201", "ข"}),
                                            row({"1/03", "ทั่วไป", {}, "ค"}), row({"1/04", "ทั่วไป", "R9999", "ง"})}};
    old.tables[QStringLiteral("lab")] = {names({"idLAB", "namelab", "locate", "comment", "Type"}),
                                         {row({"R0201", "ห้องเรียน 2/1", "อาคาร 2", "-", "2"}),
                                          row({"SCI001", QString(31, QLatin1Char('x')), "อาคาร 5", "-", "1"})}};
    old.tables[QStringLiteral("subject")] = {
        names({"idsubject", "name_sub", "unit", "hweek", "help", "stype"}),
        {row({"ท21101", "ภาษาไทย", 1.5, 3, 1, 3}), row({"ค21101", "คณิตศาสตร์", 1, -2, 1, 1})}};
    // No `pos` column; teacher 001 twice, and once already in the live file.
    old.tables[QStringLiteral("teacher")] = {names({"idtea", "nametea", "groupp", "Level", "maxh"}),
                                             {row({"001", "สมชาย", "ภาษาไทย", 6, 15}),
                                              row({"002", "สมศรี", "คณิต", 4, 20}),
                                              row({"002", "ซ้ำ O'Neil", "คณิต", 3, 0})}};
    old.tables[QStringLiteral("subunion")] = {names({"idtea", "idunion", "idLAB"}), {row({"002", "ชุมนุม", "ไม่จอง"})}};
    old.tables[QStringLiteral("kabforuse")] = {
        names({"tea", "hong", "sub", "lab", "kab", "kabin", "ac"}),
        {row({"002", "1/01", "ท21101", "ไม่จอง", 2, 1, 0}), row({"002", "1/01", "ค21101", "ไม่จอง", 0, 0, 0})}};
    old.tables[QStringLiteral("tablelab")] = {names({"hong", "teacher", "Sub", "lab", "day", "kab"}), {}};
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
    const oldimport::Report report = oldimport::run(
        db, old, [&](int step) { done.push_back(step); }, [&] { ++rows; });

    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(rows, 16);
    // The home-room rule, decided on the old file's rooms.
    const data::Rows classes = db.select(QStringLiteral("select \"ชั้น\", \"ห้องเรียน\" from class order by rowid"));
    ASSERT_EQ(classes.size(), 4u);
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
    // An assignment takes the old periods placed and flag, but the column's default for the periods to place.
    EXPECT_EQ(
        texts(db.select(QStringLiteral("select tea, hong, sub, lab, kab, kabin, ac from kabforuse"))),
        (QStringList{QStringLiteral("002|1/01|ท21101|ไม่จอง|0|1|0"), QStringLiteral("002|1/01|ค21101|ไม่จอง|0|0|0")}));
    // A negative count of periods is no count: the subject comes without one, and the arranging has none to
    // place for it.
    EXPECT_EQ(texts(db.select(QStringLiteral("select idsubject, unit, hweek, help from subject order by rowid"))),
              (QStringList{QStringLiteral("ท21101|1.5|3|1"), QStringLiteral("ค21101|1||1")}));
    for (const data::SubjectAssignment& assignment : data::readSubjectAssignments(db))
        EXPECT_GE(assignment.periodsPerWeek, 0) << assignment.row.subject.toStdString();
    EXPECT_EQ(count(db, QStringLiteral("tableteacher")), 1);
    EXPECT_EQ(count(db, QStringLiteral("Union")), 0);

    EXPECT_FALSE(report.whole());
    EXPECT_TRUE(report.steps[4].missing);
    EXPECT_EQ(report.steps[3].added, 1);
    EXPECT_EQ(report.steps[3].refused(), 2);
    EXPECT_EQ(report.steps[3].missingFields, QStringList{QStringLiteral("pos")});
    EXPECT_EQ(report.steps[1].dropped, 1);
    EXPECT_EQ(report.steps[2].added, 2);
    EXPECT_EQ(report.steps[2].dropped, 1);
    const QStringList lines = report.gaps().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5) << report.gaps().toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("- ห้องปฏิบัติการ (lab): ค่าที่เก็บไม่ได้ 1 ค่า")));
    EXPECT_EQ(lines[2], QStringLiteral("- รายวิชา (subject): ค่าที่เก็บไม่ได้ 1 ค่า (เช่น ยาวเกิน หรือจำนวนติดลบ) ใช้ค่าตั้งต้นแทน"));
    EXPECT_EQ(lines[3], QStringLiteral("- อาจารย์ (teacher): ไม่มีช่อง pos ในแฟ้มเดิม; ไม่ได้คัดลอก 2 แถว"
                                       " เพราะซ้ำกับที่มีอยู่หรือไม่มีรหัส (001 สมชาย, 002 ซ้ำ O'Neil)"));
    EXPECT_EQ(lines[4], QStringLiteral("- กิจกรรม (Union): ไม่มีตารางนี้ในแฟ้มเดิม"));
}

TEST(OldImport, KeepsNothingWhenTheLiveFileFails)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    FakeOldFile old = smallSchool();
    db.failStatement(8);
    EXPECT_THROW(oldimport::run(db, old), data::DbError);
    for (const char* table : {"class", "lab", "subject", "teacher"})
        EXPECT_EQ(count(db, QString::fromUtf8(table)), 0) << table;
}

TEST(OldImport, FileWithoutTheSchoolsTablesWritesNothing)
{
    TempDatabase temp;
    FakeOldFile foreign;
    foreign.tables[QStringLiteral("ผลไม้1")] = {names({"A"}), {row({"ทุเรียน"})}};
    EXPECT_THROW(oldimport::run(temp.db(), foreign), OldFileError);

    // An unreadable table is told and its rows are not copied; the rest goes on.
    FakeOldFile damaged = smallSchool();
    damaged.broken << QStringLiteral("subject");
    const oldimport::Report report = oldimport::run(temp.db(), damaged);
    EXPECT_EQ(report.steps[2].unreadable, QStringLiteral("ตาราง subject เสียหาย"));
    EXPECT_EQ(count(temp.db(), QStringLiteral("subject")), 0);
    EXPECT_EQ(count(temp.db(), QStringLiteral("class")), 4);
    EXPECT_TRUE(report.gaps().contains(QStringLiteral("- รายวิชา (subject): ตาราง subject เสียหาย จึงไม่ได้คัดลอก")));
}

TEST(OldImport, FindsTheOldFileWhateverItsLetterCase)
{
    TempFolder folder;
    EXPECT_EQ(oldimport::findOldFile(folder.path()), QString());
    QFile file(folder.file(QStringLiteral("Teach_Table.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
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
    const QStringList lines = report.gaps().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << report.gaps().toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("- อาจารย์ (teacher): ไม่ได้คัดลอก 1 แถว")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("001 ซ้ำ O'Neil")));
}

namespace {

const oldimport::Refused& refusals(const oldimport::Report& report, int step, oldimport::Refusal why)
{
    return report.steps[step].refusals[size_t(why)];
}

} // namespace

TEST(OldImport, ASecondImportAddsNothingTwice)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    FakeOldFile old = smallSchool();
    old.tables[QStringLiteral("kabforuse")].rows.push_back(row({"002", "1/01,1/02", "ชุมนุม", "ไม่จอง", 0, 1, 1}));
    old.tables[QStringLiteral("subunion")].rows.push_back(row({"002", "ชุมนุม", "ไม่จอง"})); // twice in the old file
    oldimport::run(db, old);
    QStringList before;
    for (const oldimport::Step& step : oldimport::steps())
        before << QStringLiteral("%1 %2").arg(step.table).arg(count(db, step.table));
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
    EXPECT_EQ(refusals(again, 5, Refusal::Duplicate).count, 2);
    EXPECT_EQ(refusals(again, 6, Refusal::Duplicate).count, 3);
    EXPECT_EQ(refusals(again, 8, Refusal::SlotTaken).count, 1);
    EXPECT_EQ(refusals(again, 9, Refusal::SlotTaken).count, 1);
}
