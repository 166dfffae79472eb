/*
 * Turns finished reports back into lines of cell texts and compares them with sums made on the
 * tables, with lines written out by hand, or with the text of the printed PDF. bodyLines() does
 * the reading, and groupTotals() and lineValues() condense its result into maps by key. The
 * reports draw on prepared tables, so a test first calls rebuildAssignmentReports() and, for the
 * totals reports, also replaceTeacherTotals() and replaceClassTotals(). The two tests of onlyFor()
 * need no database and work on records in memory.
 */
#include "assignments/periodcounts.h"
#include "reports/assignmentreports.h"
#include "reports/pdftext.h"

#include "school.h"
#include "support/runningprogram.h"

#include <gtest/gtest.h>

using namespace reports;
using testing_support::TempDatabase;

namespace {

/// Every body line of the report, page by page, as its cell texts; other bands as an empty line.
std::vector<QStringList> bodyLines(const Report& report)
{
    std::vector<QStringList> lines;
    for (int page = 0; page < report.pageCount(); ++page)
        for (const Band* band : report.bandsOnPage(page)) {
            QStringList texts;
            if (const auto* line = dynamic_cast<const TableLineBand*>(band))
                for (const TableLineBand::Cell& cell : line->cells())
                    texts << cell.text;
            // Pushed for other bands too, so a caller must check the size before it reads a cell.
            lines.push_back(texts);
        }
    return lines;
}

/// A grouped report's totals, by a word (counted from 0) of each group's header line.
std::map<QString, int> groupTotals(const Report& report, int word)
{
    // A line of one cell opens a group, and the รวม line closes it with the total in its second
    // cell. With word 1, "ชั้น 1/02" followed by "รวม", "6" gives the entry 1/02 = 6. The group
    // stays set until the next header, so totals after a page break still go to the right key.
    std::map<QString, int> totals;
    QString group;
    for (const QStringList& line : bodyLines(report)) {
        if (line.size() == 1)
            group = line[0].section(QLatin1Char(' '), word, word);
        else if (!line.isEmpty() && line[0] == QStringLiteral("รวม"))
            totals[group] = line[1].toInt();
    }
    return totals;
}

/// A plain report's lines, by their first cell, with the number in the given column.
std::map<QString, int> lineValues(const Report& report, int column)
{
    // Lines too short for the column are skipped, which also drops the empty ones from other
    // bands. If a first cell comes twice, the later line wins.
    std::map<QString, int> values;
    for (const QStringList& line : bodyLines(report))
        if (line.size() > column)
            values[line[0]] = line[column].toInt();
    return values;
}

// The map hands out its keys in sorted order, so the reports below are asked for their groups in
// that order.
QStringList keysOf(const std::map<QString, int>& values)
{
    QStringList keys;
    for (const auto& [key, value] : values)
        keys << key;
    return keys;
}

} // namespace

TEST(AssignmentReports, ChosenRowsComeKeyByKeyInTheOrderChosen)
{
    const data::Records records{{QStringLiteral("Class"), QStringLiteral("sub")},
                                {{QStringLiteral("1/02"), QStringLiteral("a")},
                                 {QStringLiteral("1/01"), QStringLiteral("b")},
                                 {QStringLiteral("1/02"), QStringLiteral("c")},
                                 {QStringLiteral("2/01"), QStringLiteral("d")}}};
    // "class" finds the column headed "Class". The row of 1/01 comes first because that key was
    // chosen first; the two rows of 1/02 keep their own order, a before c. 9/09 has no rows and
    // adds none, and 2/01 was not chosen.
    const data::Records chosen = onlyFor(records, QStringLiteral("class"),
                                         {QStringLiteral("1/01"), QStringLiteral("1/02"), QStringLiteral("9/09")});
    QStringList subjects;
    for (const data::Row& row : chosen.rows)
        subjects << row[1].toString();
    EXPECT_EQ(subjects, (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
}

TEST(AssignmentReports, ChosenKeysCompareAsTheFileComparesThem)
{
    // The file folds the letter case of ASCII letters alone: "M/01" is "m/01", "é/01" is another key than "É/01".
    const data::Records records{{QStringLiteral("Class"), QStringLiteral("sub")},
                                {{QStringLiteral("É/01"), QStringLiteral("a")},
                                 {QStringLiteral("m/01"), QStringLiteral("b")},
                                 {QStringLiteral("é/01"), QStringLiteral("c")}}};
    // "é/01" picks row c and not row a, while "M/01" picks row b, spelt with a small m. The result
    // again follows the order of the keys, not of the records.
    const data::Records chosen =
        onlyFor(records, QStringLiteral("class"), {QStringLiteral("é/01"), QStringLiteral("M/01")});
    QStringList subjects;
    for (const data::Row& row : chosen.rows)
        subjects << row[1].toString();
    EXPECT_EQ(subjects, (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
}

// The expected sums are worked out on the tables by the school helpers, apart from the code that
// makes the reports, so a mistake in the reports cannot hide in both.
TEST(AssignmentReports, EveryReportAgreesWithSumsMadeOnTheTables)
{
    testing_support::RunningProgram program;
    program.nameSchool();
    data::Database& db = program.db();
    school::fillLarge(db, 96);
    assignments::rebuildAssignmentReports(db);
    // Read once and used for both totals, so teachers and classes are counted from the same state
    // of the data.
    const assignments::CountSources sources = assignments::CountSources::read(db);
    data::replaceTeacherTotals(db, assignments::teacherTotals(sources));
    data::replaceClassTotals(db, assignments::classTotals(sources));
    ui::Session& session = program.session();
    session.heading.schoolName = QStringLiteral("บ้านริมธารวิทยา");

    const std::map<QString, int> duties = school::teacherDutiesOnTables(db);
    const auto byTeacher = teacherAssignments(session, keysOf(duties));
    // The teacher's key is the first word of the header line; for classes below it is the second,
    // after the word ชั้น. Whole maps are compared, so a missing group fails as well as a wrong
    // sum.
    EXPECT_EQ(groupTotals(*byTeacher, 0), duties);
    // Makes sure the data is big enough for the totals to have been gathered across many pages.
    EXPECT_GT(byTeacher->pageCount(), 10);

    const std::map<QString, int> lessons = school::classLessonsOnTables(db);
    const auto byClass = classAssignments(session, keysOf(lessons));
    EXPECT_EQ(groupTotals(*byClass, 1), lessons);

    EXPECT_EQ(lineValues(*teacherTotals(session), 2), school::teacherCountsOnTables(db));
    EXPECT_EQ(lineValues(*classTotals(session), 1), school::classCountsOnTables(db));

    // The activity list keeps every class of an activity.
    const auto activities = activityList(session);
    bool wholeList = false;
    // The activity has 96 classes, one for each class asked of fillLarge(). A cell cut short
    // anywhere would split into fewer parts. The test for four cells comes first and guards the
    // reads after it.
    for (const QStringList& line : bodyLines(*activities))
        wholeList |= line.size() == 4 && line[0] == QStringLiteral("ชุมนุม") && line[1].split(',').size() == 96;
    EXPECT_TRUE(wholeList);
}

TEST(AssignmentReports, AClassReportListsItsLessonsThenItsActivities)
{
    TempDatabase temp;
    school::fillSmall(temp.db());
    school::addAssignment(temp.db(), QStringLiteral("T02"), QStringLiteral("1/02"), QStringLiteral("TH101"));
    school::addAssignment(temp.db(), QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("M101"));
    // An activity held every day gets no line in the expected report and adds nothing to the
    // totals, although it covers both classes.
    school::addActivity(temp.db(), QStringLiteral("พักเที่ยง"), QStringLiteral("1/01,1/02"), QStringLiteral("ทุกวัน"),
                        QStringLiteral("5"));
    school::addActivity(temp.db(), QStringLiteral("ชุมนุม"), QStringLiteral("1/01,1/02"), QStringLiteral("วันพุธ"),
                        QStringLiteral("7,8"));
    assignments::rebuildAssignmentReports(temp.db());
    ui::Session session;
    // The session only points to the database, so temp is declared first and outlives it.
    session.live = &temp.db();
    const auto report = classAssignments(session, {QStringLiteral("1/02"), QStringLiteral("1/01")});
    // Groups come in the order asked for, 1/02 before 1/01. The activity counts 2 for periods 7
    // and 8, so the totals are 4 + 2 = 6 and 3 + 2 = 5.
    const std::vector<QStringList> expected = {
        {QStringLiteral("ชั้น 1/02")},
        {QStringLiteral("TH101"), QStringLiteral("ภาษาไทย"), QStringLiteral("สุดา รักเรียน"), QStringLiteral("4")},
        {QStringLiteral("ชุมนุม"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("2")},
        {QStringLiteral("รวม"), QStringLiteral("6")},
        {QStringLiteral("ชั้น 1/01")},
        {QStringLiteral("M101"), QStringLiteral("คณิตศาสตร์"), QStringLiteral("สมชาย ใจดี"), QStringLiteral("3")},
        {QStringLiteral("ชุมนุม"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("2")},
        {QStringLiteral("รวม"), QStringLiteral("5")},
    };
    EXPECT_EQ(bodyLines(*report), expected);
    EXPECT_EQ(report->title(), QStringLiteral("แบบสรุปคาบสอนชั้นเรียน"));
}

TEST(AssignmentReports, EachIsHeadedByTheSchoolButTheActivityList)
{
    TempDatabase temp;
    school::fillSmall(temp.db());
    school::addAssignment(temp.db(), QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("M101"));
    school::addActivity(temp.db(), QStringLiteral("ชุมนุม"), QStringLiteral("1/01"), QStringLiteral("วันพุธ"),
                        QStringLiteral("7"));
    const assignments::CountSources sources = assignments::CountSources::read(temp.db());
    assignments::rebuildAssignmentReports(temp.db());
    data::replaceTeacherTotals(temp.db(), assignments::teacherTotals(sources));
    data::replaceClassTotals(temp.db(), assignments::classTotals(sources));
    ui::Session session;
    session.live = &temp.db();
    session.heading.schoolName = QStringLiteral("บ้านริมธารวิทยา");
    session.heading.districtName = QStringLiteral("เมือง");
    session.heading.provinceName = QStringLiteral("ลำปาง");

    // The reports are made while this array is filled, so the report tables and the session
    // heading must be complete before it.
    const struct {
        std::shared_ptr<Report> report;
        const char* title;
        bool headed;
    } cases[] = {
        {teacherAssignments(session, {QStringLiteral("T01")}), "คำสั่งจัดครูเจ้าสอน", true},
        {teacherTotals(session), "รายงานแสดงจำนวนคาบสอนครู-อาจารย์", true},
        {classTotals(session), "แบบสรุปคาบเรียนแต่ละชั้นเรียน", true},
        {classAssignments(session, {QStringLiteral("1/01")}), "แบบสรุปคาบสอนชั้นเรียน", true},
        {activityList(session), "รายการลงทะเบียนกิจกรรม", false},
    };
    testing_support::TempFolder pdfs;
    // Each pass writes over the same PDF, so the file has to be read before the next report is
    // printed.
    for (const auto& c : cases) {
        const QString pdf = pdfs.file(QStringLiteral("report.pdf"));
        ASSERT_TRUE(c.report->writePdf(pdf)) << c.title;
        EXPECT_EQ(c.report->title(), QString::fromUtf8(c.title));
        // Checked both ways: the school name must be on the first page of a headed report and must
        // be absent from the activity list.
        EXPECT_EQ(pdf::pageText(pdf, 1).contains(QStringLiteral("บ้านริมธารวิทยา")), c.headed) << c.title;
        pdf::expectDrawnAsQtDraws(*c.report, pdfs.file(QString()), c.title, 0.0005);
    }
}
