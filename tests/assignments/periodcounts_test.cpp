/*
 * Checks the period counts for classes and teachers against a small school whose rows are chosen
 * to trip up a careless count. Most tests fill a temporary database, read it once into
 * CountSources, and pass that to the counting functions, so rows added after the read would not be
 * seen. Expected lines are compared as text or tuples, order included. The later tests write the
 * totals to the report tables and compare them with sums made on the tables, and use counts too
 * large for an int.
 */
#include "assignments/periodcounts.h"

#include "assignments/assignmentrules.h"
#include "data/assignments.h"

#include "school.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

#include <map>

using assignments::CountSources;
using testing_support::TempDatabase;

namespace {

// Flattens a sheet to "code|beside|periods". What stands beside the code depends on the check: the
// teacher's name for a class, the classes for a teacher.
QStringList linesOf(const assignments::CountSheet& sheet)
{
    QStringList lines;
    for (const assignments::CountLine& line : sheet.lines)
        lines << line.code + QLatin1Char('|') + line.beside + QLatin1Char('|') + line.periods;
    return lines;
}

/// Assignments and activities of the small school that the checks must tell apart.
void fillCounted(data::Database& db)
{
    school::fillSmall(db);
    school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("M101"));
    school::addAssignment(db, QStringLiteral("T02"), QStringLiteral("1/01"), QStringLiteral("TH101"));
    // The key 11/01 contains the text 1/01, so a count that matched part of a key would give this
    // lesson to the wrong class.
    school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("11/01"), QStringLiteral("M101"));
    school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/02"), QStringLiteral("M101"));
    // GONE is not among the subjects. On the next row it is the teacher, T99, who does not exist.
    school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("GONE"));
    school::addAssignment(db, QStringLiteral("T99"), QStringLiteral("1/01"), QStringLiteral("SC101"));
    school::addAssignment(db, QStringLiteral("T02"), QStringLiteral("1/01,1/02"), QStringLiteral("ชุมนุม"),
                          QStringLiteral("ไม่จอง"), 1);
    // An activity row whose activity does not exist. It is the one that shows up as a missing
    // activity in the teacher counts; GONE, a subject row, does not.
    school::addAssignment(db, QStringLiteral("T02"), QStringLiteral("1/01"), QStringLiteral("ลบไปแล้ว"),
                          QStringLiteral("ไม่จอง"), 1);
    // A break that covers all three classes and has T10 on duty. Some counts leave it out and
    // others include it, so it tells them apart.
    school::addActivity(db, QStringLiteral("พักเที่ยง1"), QStringLiteral("1/01,1/02,11/01"), QStringLiteral("ทุกวัน"),
                        QStringLiteral("4"));
    school::addActivity(db, QStringLiteral("ชุมนุม"), QStringLiteral("1/01,1/02"), QStringLiteral("วันอังคาร"),
                        QStringLiteral("7,8"));
    school::addActivity(db, QStringLiteral("แนะแนว"), QStringLiteral("11/01"), QStringLiteral("วันพุธ"),
                        QStringLiteral("6"));
    school::addStaff(db, QStringLiteral("T10"), QStringLiteral("พักเที่ยง1"));
    // T01 is on duty for ชุมนุม while the assignment row for it belongs to T02, which shows
    // whether a count follows duties or assignments.
    school::addStaff(db, QStringLiteral("T01"), QStringLiteral("ชุมนุม"), QStringLiteral("LAB1"));
    school::addStaff(db, QStringLiteral("T99"), QStringLiteral("ชุมนุม"));
    school::addStaff(db, QStringLiteral("T01"), QStringLiteral("ไม่มีกิจกรรมนี้"));
}

} // namespace

TEST(PeriodCounts, ClassCheckCountsTheClassAloneAndLeavesBreaksOut)
{
    TempDatabase temp;
    fillCounted(temp.db());
    const CountSources sources = CountSources::read(temp.db());

    const auto first = assignments::classCheck(sources, QStringLiteral("1/01"));
    EXPECT_EQ(first.heading, QStringLiteral("สรุปคาบเรียนชั้น 1/01"));
    // The lines come to 3 + 4 + 0 + 2 = 9. An unknown subject counts 0, T99's row is left out, and
    // ชุมนุม gives 2 for its periods "7,8". The activity row without an activity is missing here:
    // activities are taken from their own table and not from the assignments.
    EXPECT_EQ(linesOf(first), (QStringList{QStringLiteral("M101|สมชาย ใจดี|3"), QStringLiteral("TH101|สุดา รักเรียน|4"),
                                           QStringLiteral("GONE|สมชาย ใจดี|0"), QStringLiteral("ชุมนุม||2")}));
    EXPECT_EQ(first.total, 9);

    const auto eleventh = assignments::classCheck(sources, QStringLiteral("11/01"));
    // แนะแนว has no assignment row and is still counted, 3 + 1 = 4. The break covers 11/01 too but
    // gets no line.
    EXPECT_EQ(linesOf(eleventh), (QStringList{QStringLiteral("M101|สมชาย ใจดี|3"), QStringLiteral("แนะแนว||1")}));
    EXPECT_EQ(eleventh.total, 4);

    const auto empty = assignments::classCheck(sources, QStringLiteral("9/09"));
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.total, 0);
}

TEST(PeriodCounts, TeacherCheckCountsSubjectRowsAndTheActivitiesOfActivityRows)
{
    TempDatabase temp;
    fillCounted(temp.db());
    const CountSources sources = CountSources::read(temp.db());

    const auto second = assignments::teacherCheck(sources, QStringLiteral("T02"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->heading, QStringLiteral("T02สุดา รักเรียน"));
    // The total is 4 + 2 + 0 = 6. The row whose activity is gone stays listed with 0 and is
    // reported through missingActivities.
    EXPECT_EQ(linesOf(*second), (QStringList{QStringLiteral("TH101|1/01|4"), QStringLiteral("ชุมนุม|1/01,1/02|2"),
                                             QStringLiteral("ลบไปแล้ว|1/01|0")}));
    EXPECT_EQ(second->total, 6);
    EXPECT_EQ(second->missingActivities, 1);

    // Staffing alone gives no count here, and a teacher who is gone has no check.
    EXPECT_FALSE(assignments::teacherCheck(sources, QStringLiteral("T10")));
    EXPECT_FALSE(assignments::teacherCheck(sources, QStringLiteral("T99")));
    // An id in lower case finds T01. The total is three times M101 at 3, and neither GONE nor the
    // duty at ชุมนุม adds to it.
    EXPECT_EQ(assignments::teacherCheck(sources, QStringLiteral("t01"))->total, 9);
}

TEST(PeriodCounts, SummariesGiveEveryAssignedTeacherAndEveryClassOneTotal)
{
    TempDatabase temp;
    fillCounted(temp.db());
    const CountSources sources = CountSources::read(temp.db());
    int missing = 0;
    const auto teachers = assignments::teacherTotals(sources, &missing);
    // T10 has a duty but no assignment, and T99 has an assignment but no teacher record, so
    // neither gets a total.
    ASSERT_EQ(teachers.size(), 2u);
    EXPECT_EQ(teachers[0].teacher, QStringLiteral("T01"));
    EXPECT_EQ(teachers[0].learningArea, QStringLiteral("คณิตศาสตร์"));
    EXPECT_EQ(teachers[0].periods, 9);
    EXPECT_EQ(teachers[1].teacher, QStringLiteral("T02"));
    EXPECT_EQ(teachers[1].periods, 6);
    EXPECT_EQ(missing, 1);

    std::vector<std::pair<QString, int>> classes;
    for (const data::ClassTotal& total : assignments::classTotals(sources))
        classes.emplace_back(total.classKey, total.periods);
    // 1/01 counts the assignment whose teacher is gone (SC101, 5), unlike the class check.
    EXPECT_EQ(classes, (std::vector<std::pair<QString, int>>{
                           {QStringLiteral("1/01"), 14}, {QStringLiteral("1/02"), 5}, {QStringLiteral("11/01"), 4}}));
}

TEST(PeriodCounts, TeachersWhoseIdsDifferInTheCaseOfANonAsciiLetterAreCountedApart)
{
    TempDatabase temp;
    fillCounted(temp.db());
    school::addTeacher(temp.db(), QStringLiteral("Ä01"), QStringLiteral("ครูเอก"), QStringLiteral("ภาษาไทย"));
    school::addTeacher(temp.db(), QStringLiteral("ä01"), QStringLiteral("ครูบุญ"), QStringLiteral("ภาษาไทย"));
    school::addAssignment(temp.db(), QStringLiteral("Ä01"), QStringLiteral("1/02"), QStringLiteral("TH101"));
    school::addAssignment(temp.db(), QStringLiteral("ä01"), QStringLiteral("11/01"), QStringLiteral("M102"));
    const CountSources sources = CountSources::read(temp.db());

    std::vector<std::pair<QString, qint64>> totals;
    for (const auto& total : assignments::teacherTotals(sources))
        totals.emplace_back(total.teacher, total.periods);
    // Case is ignored for ASCII letters alone: t01 finds T01 elsewhere, but Ä01 and ä01 are two
    // teachers. Merged, they would share 4 + 2 = 6 periods.
    EXPECT_EQ(totals, (std::vector<std::pair<QString, qint64>>{{QStringLiteral("T01"), 9},
                                                               {QStringLiteral("T02"), 6},
                                                               {QStringLiteral("Ä01"), 4},
                                                               {QStringLiteral("ä01"), 2}}));
    const auto second = assignments::teacherCheck(sources, QStringLiteral("ä01"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->heading, QStringLiteral("ä01ครูบุญ"));
    EXPECT_EQ(linesOf(*second), QStringList{QStringLiteral("M102|11/01|2")});
}

TEST(PeriodCounts, TeacherSubjectLinesJoinTheClassesOfEachSubjectThenListTheDuties)
{
    TempDatabase temp;
    fillCounted(temp.db());
    std::vector<std::tuple<QString, QString, QString, QString, QString, std::optional<int>>> lines;
    for (const data::TeacherSubjectLine& l : assignments::teacherSubjectLines(CountSources::read(temp.db())))
        lines.emplace_back(l.teacher, l.teacherName, l.subject, l.subjectName, l.classes, l.periods);
    const QString t01 = QStringLiteral("สมชาย ใจดี");
    const QString t02 = QStringLiteral("สุดา รักเรียน");
    // Three groups in a fixed order. Known subjects come first, with their classes sorted and
    // joined: 3 classes at 3 periods make 9. Rows whose code is no subject follow, with no name
    // and no count. Duties close the list, with "-" for a name and the activity's periods; here
    // the break does count, 1 for T10. Duties of T99 or at an activity that does not exist give no
    // line.
    const decltype(lines) expected = {
        {QStringLiteral("T01"), t01, QStringLiteral("M101"), QStringLiteral("คณิตศาสตร์"),
         QStringLiteral("1/01,1/02,11/01"), 9},
        {QStringLiteral("T02"), t02, QStringLiteral("TH101"), QStringLiteral("ภาษาไทย"), QStringLiteral("1/01"), 4},
        {QStringLiteral("T01"), t01, QStringLiteral("GONE"), QString(), QStringLiteral("1/01"), std::nullopt},
        {QStringLiteral("T02"), t02, QStringLiteral("ลบไปแล้ว"), QString(), QStringLiteral("1/01"), std::nullopt},
        {QStringLiteral("T02"), t02, QStringLiteral("ชุมนุม"), QString(), QStringLiteral("1/01,1/02"), std::nullopt},
        {QStringLiteral("T10"), QStringLiteral("มาลี ศรีสุข"), QStringLiteral("พักเที่ยง1"), QStringLiteral("-"),
         QStringLiteral("1/01,1/02,11/01"), 1},
        {QStringLiteral("T01"), t01, QStringLiteral("ชุมนุม"), QStringLiteral("-"), QStringLiteral("1/01,1/02"), 2},
    };
    EXPECT_EQ(lines, expected);
}

TEST(PeriodCounts, ClassSubjectLinesListKnownAssignmentsThenEachClassesActivities)
{
    TempDatabase temp;
    fillCounted(temp.db());
    QStringList lines;
    for (const data::ClassSubjectLine& l : assignments::classSubjectLines(CountSources::read(temp.db())))
        lines << QStringList{l.classKey, l.subject, l.subjectName, l.teacherName, QString::number(l.periods)}.join(
            QLatin1Char('|'));
    // A row needs both a known subject and a known teacher, so GONE and T99's SC101 are absent,
    // and the rest keep the order they were added in. An activity is split into one line per
    // class, ชุมนุม into two, and the break is left out.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("1/01|M101|คณิตศาสตร์|สมชาย ใจดี|3"),
                         QStringLiteral("1/01|TH101|ภาษาไทย|สุดา รักเรียน|4"),
                         QStringLiteral("11/01|M101|คณิตศาสตร์|สมชาย ใจดี|3"),
                         QStringLiteral("1/02|M101|คณิตศาสตร์|สมชาย ใจดี|3"),
                         QStringLiteral("1/01|ชุมนุม|-|-|2"),
                         QStringLiteral("1/02|ชุมนุม|-|-|2"),
                         QStringLiteral("11/01|แนะแนว|-|-|1"),
                     }));
}

TEST(PeriodCounts, ReportTablesAgreeWithSumsMadeOnTheTables)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    school::fillLarge(db, 96);
    // Builds the tables of subject lines read further down. The two tables of totals are written
    // separately below, from sources read out of the same database.
    assignments::rebuildAssignmentReports(db);
    const CountSources sources = CountSources::read(db);
    data::replaceTeacherTotals(db, assignments::teacherTotals(sources));
    data::replaceClassTotals(db, assignments::classTotals(sources));

    // A key that comes up twice keeps its last value, so a query has to return each key once. The
    // queries on tables with several rows per key group them for that reason.
    const auto sums = [&db](const QString& sql) {
        std::map<QString, int> sum;
        for (const data::Row& row : db.select(sql))
            sum[row[0].toString()] = row[1].toInt();
        return sum;
    };
    EXPECT_EQ(sums(QStringLiteral("select tea, kab from reporttea")), school::teacherCountsOnTables(db));
    EXPECT_EQ(sums(QStringLiteral("select Class, kab from reportclass")), school::classCountsOnTables(db));
    EXPECT_EQ(sums(QStringLiteral("select tea, sum(kab) from repotrteachclass group by tea")),
              school::teacherDutiesOnTables(db));
    EXPECT_EQ(sums(QStringLiteral("select Class, sum(kab) from reportkabclass group by Class")),
              school::classLessonsOnTables(db));
    // The map comparison would not notice a class written twice, but the row count does: 96
    // classes, 96 rows. The next check makes sure that the teachers compared were not just a
    // handful.
    EXPECT_EQ(school::count(db, QStringLiteral("reportclass")), 96);
    EXPECT_GT(school::count(db, QStringLiteral("reporttea")), 50);
}

TEST(PeriodCounts, TotalsHoldCountsBeyondTheRangeOfAnInt)
{
    // A file written before the subject window refused such counts may still hold them.
    TempDatabase temp;
    data::Database& db = temp.db();
    school::fillSmall(db);
    // Each subject fits an int by itself; the sums do not. Three subjects in two classes make
    // 6,000,000,000, and one class has 3,000,000,000, both above the int limit of 2,147,483,647.
    for (const char* subject : {"BIG1", "BIG2", "BIG3"}) {
        school::addSubject(db, QString::fromUtf8(subject), QStringLiteral("ใหญ่"), 1'000'000'000);
        school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/01"), QString::fromUtf8(subject));
        school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/02"), QString::fromUtf8(subject),
                              QStringLiteral("LAB1"));
    }
    const qint64 six = 6'000'000'000;
    const CountSources sources = CountSources::read(db);
    EXPECT_EQ(assignments::teacherCheck(sources, QStringLiteral("T01"))->total, six);
    EXPECT_EQ(assignments::classCheck(sources, QStringLiteral("1/01")).total, six / 2);
    data::replaceTeacherTotals(db, assignments::teacherTotals(sources));
    data::replaceClassTotals(db, assignments::classTotals(sources));
    // The totals must also survive being written and read back, so the columns are checked as well
    // as the functions. T01 is the one teacher with assignments, which makes front() the right
    // row.
    EXPECT_EQ(data::readTeacherTotals(db).front().periods, six);
    EXPECT_EQ(db.scalar(QStringLiteral("select kab from reportclass where Class = '1/01'")).toLongLong(), six / 2);
    // One subject in two classes, 2 x 1,000,000,000.
    EXPECT_EQ(assignments::teacherSubjectLines(sources).front().periods, six / 3);

    EXPECT_EQ(assignments::teacherLoadText(db, QStringLiteral("T01"), QStringLiteral("สมชาย ใจดี")),
              QStringLiteral(" สมชาย ใจดี = 6000000000 คาบ กิจกรรม = 0 คาบ  รวม =6000000000 คาบ  "));
    // LAB1 is booked for the three rows of 1/02 and not for those of 1/01, hence half the
    // teacher's total.
    EXPECT_EQ(assignments::roomLoadText(db, QStringLiteral("LAB1")),
              QStringLiteral("ห้องปฏิบัติการ  LAB1 = 3000000000 คาบ"));
    // The last argument adds no periods, so the room has to be over its limit from the stored
    // bookings alone.
    EXPECT_TRUE(assignments::roomIsOverbooked(db, QStringLiteral("LAB1"), 0));
    // Recounts the teachers named in the list from their assignments and stores the result, which
    // is then read back from the teacher's record.
    data::recountTeacherLoads(db, {QStringLiteral("T01")});
    EXPECT_EQ(data::teacherById(db, QStringLiteral("T01"))->load, six);
}
