/*
 * Checks how saved timetable rows turn into printed report rows, first in memory and then through
 * a database. The in-memory tests hand a few rows and a small roster to `buildReportRows` and read
 * single slots of the week that comes back. The database tests write an arranged school, rebuild
 * the report tables from it and compare what is stored with what the rebuild returned, also after
 * a statement has failed halfway. The last tests cover the helpers a sheet's layout rests on: the
 * periods to show, their times, split cells and runs of one activity over several days.
 */
#include "arrangedschool.h"
#include "support/tempprogram.h"
#include "views/reporttables.h"

#include <gtest/gtest.h>

using namespace testing_support;
using views::Kind;

namespace {

// The default day 2 and period 3 are the slot the first test reads back with `linesAt(*row, 2,
// 3)`, so the two must change together.
data::TimetableRow slot(const char* classKey, const char* teacher, const char* subject, const char* room, int day = 2,
                        int period = 3)
{
    return {QString::fromUtf8(classKey),
            QString::fromUtf8(teacher),
            QString::fromUtf8(subject),
            QString::fromUtf8(room),
            day,
            period};
}

// T99 and 9/09 are absent here, and the cases of an unknown teacher and an unknown class rest on
// that. The room has a name besides its key L01, so a result of "L01" shows that the key is what
// gets printed.
views::Roster smallRoster()
{
    views::Roster roster;
    roster.classes = {{QStringLiteral("1/01"), {}, {}, {}}, {QStringLiteral("1/02"), {}, {}, {}}};
    roster.teachers = {{QStringLiteral("T01"), QStringLiteral("นายสมชาย ใจดี"), QStringLiteral("คณิตศาสตร์"), {}, {}, 0},
                       {QStringLiteral("T02"), QStringLiteral("นางสาวมาลี ศรีสุข"), QStringLiteral("ศิลปะ"), {}, {}, 0}};
    roster.rooms = {{QStringLiteral("L01"), QStringLiteral("ห้องวิทยาศาสตร์"), {}, {}, QStringLiteral("1")}};
    return roster;
}

// Day and period count from 1 while the week is indexed from 0: day 2, period 3 reads
// `week[1][2]`. Neither is checked, so both must lie within the week.
data::ReportLines linesAt(const data::TimetableReportRow& row, int day, int period)
{
    return row.week[std::size_t(day - 1)][std::size_t(period - 1)];
}

} // namespace

TEST(ReportRows, EachKindOfSlotGivesItsThreeLines)
{
    const struct {
        Kind kind;
        data::TimetableRow saved;
        data::ReportLines lines;
    } cases[] = {
        // A lesson of a class: subject, teacher's name, room; no room and the marks of nothing print as nothing.
        {Kind::Class, slot("1/01", "T01", "ค21101", "L01"), {"ค21101", "นายสมชาย ใจดี", "L01"}},
        {Kind::Class, slot("1/01", "T01", "ค21101", "ไม่จอง"), {"ค21101", "นายสมชาย ใจดี", ""}},
        {Kind::Class, slot("1/01", "t01", "ค21101", "L01"), {"ค21101", "นายสมชาย ใจดี", "L01"}},
        {Kind::Class, slot("1/01", "T99", "ค21101", "L01"), {"ค21101", "T99", "L01"}},
        // An activity or a free text shows its text alone, commas and all.
        {Kind::Class, slot("1/01", "-", "พักเที่ยง", "-"), {"พักเที่ยง", "", ""}},
        {Kind::Class, slot("1/01", "-", "สอบย่อย, ห้องสมุด", "-"), {"สอบย่อย, ห้องสมุด", "", ""}},
        // A half alone keeps its marker; both halves give each line as "(ก)a,(ข)b".
        {Kind::Class, slot("1/01", "(ข)T02", "ศ21102", "ไม่จอง"), {"(ข)ศ21102", "นางสาวมาลี ศรีสุข", ""}},
        {Kind::Class,
         slot("1/01", "(ก)T01,(ข)T02", "(ก)ง21101,(ข)ศ21102", "(ก)L01,(ข)ไม่จอง"),
         {"(ก)ง21101,(ข)ศ21102", "(ก)นายสมชาย ใจดี,(ข)นางสาวมาลี ศรีสุข", "(ก)L01,(ข)"}},
        {Kind::Class,
         slot("1/01", "(ก)(ก)T01,(ข)(ข)T02", "(ก)ง21101,(ข)ศ21102", "(ก)L01,(ข)L01"),
         {"(ก)ง21101,(ข)ศ21102", "(ก)นายสมชาย ใจดี,(ข)นางสาวมาลี ศรีสุข", "(ก)L01,(ข)L01"}},
        // A teacher's lesson shows the class and the room; an activity or a lock its text.
        {Kind::Teacher, slot("1/01", "T01", "ค21101", "L01"), {"ค21101", "1/01", "L01"}},
        {Kind::Teacher, slot("1/01", "T01", "ค21101", "ไม่จอง"), {"ค21101", "1/01", ""}},
        {Kind::Teacher, slot("-", "T01", "ชุมนุม", "-"), {"ชุมนุม", "", ""}},
        {Kind::Teacher, slot("-", "T01", "ล็อก", "-"), {"ล็อก", "", ""}},
        // A room's lesson shows the class and the teacher's name.
        {Kind::Room, slot("1/01", "T02", "ศ21102", "L01"), {"ศ21102", "1/01", "นางสาวมาลี ศรีสุข"}},
        {Kind::Room, slot("-", "-", "กิจกรรมหน้าเสาธง", "L01"), {"กิจกรรมหน้าเสาธง", "", ""}},
    };
    const views::Roster roster = smallRoster();
    // Each saved row is built alone, so one case cannot overwrite another's slot.
    for (const auto& [kind, saved, lines] : cases) {
        const auto rows = views::buildReportRows(kind, {saved}, roster);
        // The field that owns the row depends on the kind. The result also holds roster entries
        // without a lesson, so the row is looked up by this key and not by position.
        const QString owner = kind == Kind::Class ? saved.classKey : kind == Kind::Teacher ? saved.teacher : saved.room;
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const auto& r) { return r.key.compare(owner, Qt::CaseInsensitive) == 0; });
        // Stops the test here, because the next line dereferences the iterator.
        ASSERT_NE(row, rows.end()) << saved.subject.toStdString();
        EXPECT_EQ(linesAt(*row, 2, 3), lines) << saved.subject.toStdString() << " " << saved.teacher.toStdString();
    }
}

TEST(ReportRows, OneRowPerEntityInTableOrderAndNoSavedRowLeftOut)
{
    const views::Roster roster = smallRoster();
    // The rows come in the order 1/02, 9/09, 1/01, so the expected order can't come from the saved
    // rows: the roster's classes lead and the unknown one follows.
    const std::vector<data::TimetableRow> saved = {
        slot("1/02", "T01", "ค21101", "L01", 1, 1), slot("9/09", "T02", "ศ21102", "L01", 5, 10),
        slot("1/02", "T02", "ศ21102", "L01", 1, 1), // the later row for a slot wins
        slot("1/01", "T01", "ค21101", "L01", 6, 1), slot("1/01", "T01", "ค21101", "L01", 1, 11), // no such slot
    };
    const auto classes = views::buildReportRows(Kind::Class, saved, roster);
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0].key, QStringLiteral("1/01"));
    EXPECT_EQ(classes[1].key, QStringLiteral("1/02"));
    EXPECT_EQ(classes[2].key, QStringLiteral("9/09")); // a class no longer in the class table still shows
    // Both rows of 1/01 lie outside the week, on day 6 and in period 11. They are dropped, yet the
    // class keeps its row with an empty week.
    EXPECT_EQ(classes[0].week, data::ReportWeek{});
    EXPECT_EQ(linesAt(classes[1], 1, 1)[0], QStringLiteral("ศ21102"));
    EXPECT_EQ(linesAt(classes[2], 5, 10)[1], QStringLiteral("นางสาวมาลี ศรีสุข"));

    // With nothing saved, the teachers still get their rows, with name and learning area taken
    // from the roster.
    const auto teachers = views::buildReportRows(Kind::Teacher, {}, roster);
    ASSERT_EQ(teachers.size(), 2u);
    EXPECT_EQ(teachers[1].name, QStringLiteral("นางสาวมาลี ศรีสุข"));
    EXPECT_EQ(teachers[1].learningArea, QStringLiteral("ศิลปะ"));
}

TEST(ReportTables, RebuildReplacesTheTableWholeAndTheDayQueriesReadIt)
{
    TempDatabase temp;
    const ArrangedSchool school(12);
    school.writeTo(temp.db());
    // The second round rebuilds tables that are already full. If the rows were added to the old
    // ones, the stored count would exceed `rebuilt.rows`.
    for (int round = 0; round < 2; ++round)
        for (Kind kind : {Kind::Class, Kind::Teacher, Kind::Room}) {
            const views::Rebuilt rebuilt = views::rebuildReportTable(temp.db(), kind);
            EXPECT_TRUE(rebuilt.arranged);
            const auto stored = data::readReportTable(temp.db(), views::reportTable(kind));
            ASSERT_EQ(stored.size(), rebuilt.rows.size());
            for (std::size_t i = 0; i < stored.size(); ++i) {
                EXPECT_EQ(stored[i].key, rebuilt.rows[i].key);
                EXPECT_EQ(stored[i].name, rebuilt.rows[i].name);
                EXPECT_EQ(stored[i].week, rebuilt.rows[i].week) << stored[i].key.toStdString();
            }
        }
    EXPECT_EQ(data::readReportTable(temp.db(), data::ReportTable::ByClass).size(), school.classes.size());

    // Period 10 keeps all three lines.
    const auto classes = data::readReportTable(temp.db(), data::ReportTable::ByClass);
    EXPECT_EQ(linesAt(classes[1], ArrangedSchool::lateDay, ArrangedSchool::latePeriod),
              (data::ReportLines{QStringLiteral("ท21001"), school.teachers[0].name, QStringLiteral("GYM001")}));

    const auto teachers = data::readReportTable(temp.db(), data::ReportTable::ByTeacher);
    for (int day = 1; day <= 5; ++day) {
        // A day's query must return the teachers who are free that day too, in the table's order,
        // as the rows are compared index by index.
        const auto rows = data::readTeacherDay(temp.db(), day);
        ASSERT_EQ(rows.size(), teachers.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].name, teachers[i].name);
            EXPECT_EQ(rows[i].learningArea, teachers[i].learningArea);
            EXPECT_EQ(rows[i].periods, teachers[i].week[std::size_t(day - 1)]);
        }
    }
}

TEST(ReportTables, AFailedRebuildLeavesTheTableAsItWas)
{
    TempDatabase temp;
    ArrangedSchool(6).writeTo(temp.db());
    views::newtable(temp.db());
    const auto before = data::readReportTable(temp.db(), data::ReportTable::ByTeacher);
    // With the lessons gone, a completed rebuild would store empty weeks. Finding the old weeks
    // afterwards therefore shows that the failed one was undone, not that it wrote the same again.
    temp.db().exec(QStringLiteral("delete from tableteacher"));
    // The number depends on how many statements run before the rows are written, so a change to
    // those statements may need another number here.
    temp.db().failStatement(8); // among the rows written
    EXPECT_THROW(views::newtable(temp.db()), data::DbError);
    // Lifts the failure before the table is read and rebuilt again.
    temp.db().failStatement(0);
    const auto after = data::readReportTable(temp.db(), data::ReportTable::ByTeacher);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].week, before[i].week);

    // Without lessons the result is marked as not arranged but still has a row for each teacher.
    const views::Rebuilt empty = views::rebuildReportTable(temp.db(), Kind::Teacher);
    EXPECT_FALSE(empty.arranged);
    EXPECT_EQ(empty.rows.size(), before.size());
}

TEST(ReportRows, PeriodsShownAreTheSchoolsAndAnyLaterOneInUse)
{
    EXPECT_EQ(views::schoolPeriods(7), 7);
    // A missing value, 0, 11 and a word all fall back to 8 periods.
    for (const QVariant& odd : {QVariant(), QVariant(0), QVariant(11), QVariant(QStringLiteral("แปด"))})
        EXPECT_EQ(views::schoolPeriods(odd), 8);

    data::ReportWeek week{};
    EXPECT_EQ(views::periodsShown(6, week), 6);
    // Indexes 3, 8 and 2 are day 4, period 9 and the third line. The larger of the setting and the
    // last period in use wins: 6 gives 9, while 10 stays 10.
    week[3][8][2] = QStringLiteral("L01"); // only the room line of Thursday's period 9
    EXPECT_EQ(views::periodsShown(6, week), 9);
    EXPECT_EQ(views::periodsShown(10, week), 10);

    data::PeriodTimes times{"8.30", "9.20", "10.10", "11.00", "11.50", "12.40", "13.30", "14.20", "15.10", "16.00"};
    EXPECT_EQ(views::periodTime(times, 1), QStringLiteral("8.30 - 9.20"));
    EXPECT_EQ(views::periodTime(times, 9), QStringLiteral("15.10 - 16.00"));
    // A period ends where the next one starts, so the tenth, with no time after it, gets an empty
    // text.
    EXPECT_EQ(views::periodTime(times, 10), QString());
}

TEST(ReportRows, HalvesAndRunsOfTheSameActivity)
{
    // The second name contains a comma itself, so the text has to be split at the marker and not
    // at the last comma.
    const auto split = views::halves(QStringLiteral("(ก)นายสมชาย ใจดี,(ข)นางสาวมาลี, ศรีสุข"));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->groupA, QStringLiteral("นายสมชาย ใจดี"));
    EXPECT_EQ(split->groupB, QStringLiteral("นางสาวมาลี, ศรีสุข"));
    EXPECT_FALSE(views::halves(QStringLiteral("สอบย่อย, ห้องสมุด")));
    // One marked half is not a pair, so there is no result.
    EXPECT_FALSE(views::halves(QStringLiteral("(ก)ง21101")));

    data::ReportWeek week{};
    for (int day = 0; day < 5; ++day)
        week[std::size_t(day)][3] = {QStringLiteral("พักเที่ยง"), {}, {}};
    // These equal neighbours have a teacher line, which keeps them from being joined as the
    // activities are.
    week[1][7] = week[2][7] = {QStringLiteral("ค21101"), QStringLiteral("นายสมชาย ใจดี"), {}}; // lessons stay apart
    week[3][7] = week[4][7] = {QStringLiteral("ชุมนุม"), {}, {}};
    week[0][9] = week[1][9] = {QStringLiteral("ชุมนุม"), {}, {}}; // beyond the periods shown
    const auto runs = views::dayRuns(week, 8);
    ASSERT_EQ(runs.size(), 2u);
    // Runs are numbered from 1 and come in order of period: index 3 on all five days gives period
    // 4, first day 1, 5 days. Index 7 on day indexes 3 and 4 gives period 8, first day 4, 2 days.
    EXPECT_EQ(std::tie(runs[0].period, runs[0].firstDay, runs[0].days), std::tuple(4, 1, 5));
    EXPECT_EQ(std::tie(runs[1].period, runs[1].firstDay, runs[1].days), std::tuple(8, 4, 2));
}
