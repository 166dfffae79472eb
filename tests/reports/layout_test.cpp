/*
 * Builds reports from rows held in memory or in a temporary database and examines them in two
 * ways. Grouping, order and page breaks are read from the cell texts of the bands on each page,
 * without drawing anything. Positions and the text that really reaches the paper are read back
 * from a written PDF. The grouping tests share one layout and a helper that builds rows to match
 * it, while the list tests fill the tables first and then let a session lead the list functions to
 * them.
 */
#include "pdftext.h"
#include "reports/layout.h"
#include "reports/masterlists.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace reports;
using testing_support::TempDatabase;
using testing_support::TempFolder;

namespace {

/// The texts of a body line, or nothing for a band that is not a table line.
QStringList cellTexts(const Band* band)
{
    // The number of texts also tells the kind of line in the grouped reports: one for a group
    // header, two for a group total and four for an ordinary row.
    QStringList texts;
    if (const auto* line = dynamic_cast<const TableLineBand*>(band))
        for (const TableLineBand::Cell& cell : line->cells())
            texts << cell.text;
    return texts;
}

/// Every body line of the report, page by page, as its cell texts.
std::vector<QStringList> bodyLines(const Report& report)
{
    // The page boundaries are lost in the result, so a test about page breaks has to go through
    // bandsOnPage itself.
    std::vector<QStringList> lines;
    for (int page = 0; page < report.pageCount(); ++page)
        for (const Band* band : report.bandsOnPage(page))
            lines.push_back(cellTexts(band));
    return lines;
}

// The fields tea and ntea are no columns: they decide where a group begins and fill its header, so
// 001 and สมชาย give "001  ครูสมชาย". The values of kab are added up for the total under each
// group.
const Layout assignmentsByTeacher{
    .title = QStringLiteral("คำสั่งจัดครูเข้าสอน"),
    .columns = {{QStringLiteral("sub"), QStringLiteral("รหัสวิชา"), 1},
                {QStringLiteral("nsub"), QStringLiteral("ชื่อวิชา"), 3},
                {QStringLiteral("hong"), QStringLiteral("ชั้น"), 1},
                {QStringLiteral("kab"), QStringLiteral("คาบ"), 1, Align::Center}},
    .grouping =
        Grouping{{QStringLiteral("tea"), QStringLiteral("ntea")}, QStringLiteral("%1  ครู%2"), QStringLiteral("kab")},
};

// The values must stand in the order of assignmentFields below. The last one is a QVariant so that
// it can be empty or a fraction.
data::Row assignment(const char* tea, const char* ntea, const char* sub, const QVariant& kab)
{
    return {QString::fromUtf8(tea), QString::fromUtf8(ntea), QString::fromUtf8(sub),
            QStringLiteral("วิชา"),  QStringLiteral("1/1"),   kab};
}

// Field names in other letter cases than the layout's, as a report table may spell them.
const QStringList assignmentFields = {QStringLiteral("Tea"),  QStringLiteral("NTEA"), QStringLiteral("Sub"),
                                      QStringLiteral("nsub"), QStringLiteral("hong"), QStringLiteral("Kab")};

} // namespace

// Rows are not sorted or gathered: teacher 001 comes back after 002 and gets a second header and a
// total of its own.
TEST(TableLayout, GroupsConsecutiveRowsAndTotalsEachGroup)
{
    const data::Records records{assignmentFields,
                                {assignment("001", "สมชาย", "ค21101", 4), assignment("001", "สมชาย", "ค21102", 3),
                                 assignment("002", "สมหญิง", "ว21101", QVariant()),
                                 assignment("002", "สมหญิง", "ว21102", 2.5), assignment("001", "สมชาย", "ส21101", 2)}};
    const auto report = makeReport(assignmentsByTeacher, records);

    const QString sum = QStringLiteral("รวม");
    // The empty kab prints as an empty cell and adds nothing, so the second group totals 2.5. The
    // first gives 4 + 3 = 7.
    const std::vector<QStringList> expected = {
        {QStringLiteral("001  ครูสมชาย")},
        {QStringLiteral("ค21101"), QStringLiteral("วิชา"), QStringLiteral("1/1"), QStringLiteral("4")},
        {QStringLiteral("ค21102"), QStringLiteral("วิชา"), QStringLiteral("1/1"), QStringLiteral("3")},
        {sum, QStringLiteral("7")},
        {QStringLiteral("002  ครูสมหญิง")},
        {QStringLiteral("ว21101"), QStringLiteral("วิชา"), QStringLiteral("1/1"), QString()},
        {QStringLiteral("ว21102"), QStringLiteral("วิชา"), QStringLiteral("1/1"), QStringLiteral("2.5")},
        {sum, QStringLiteral("2.5")},
        {QStringLiteral("001  ครูสมชาย")},
        {QStringLiteral("ส21101"), QStringLiteral("วิชา"), QStringLiteral("1/1"), QStringLiteral("2")},
        {sum, QStringLiteral("2")},
    };
    EXPECT_EQ(bodyLines(*report), expected);
}

TEST(TableLayout, NeverLeavesAGroupHeaderAtThePageFootOrAGroupTotalAtThePageHead)
{
    data::Records records{assignmentFields, {}};
    // Groups of one to four rows make the page breaks fall at different places within a group.
    // Together they have 175 rows, which with 70 headers and 70 totals makes 315 lines.
    for (int teacher = 1; teacher <= 70; ++teacher)
        for (int line = 0; line < 1 + teacher % 4; ++line)
            records.rows.push_back(assignment(QByteArray::number(teacher).constData(), "ครู", "ค21101", 1));
    const auto report = makeReport(assignmentsByTeacher, records, QStringLiteral("โรงเรียนทดสอบ"));

    // With fewer pages there would be hardly a break to test.
    ASSERT_GT(report->pageCount(), 2);
    int headers = 0;
    for (int page = 0; page < report->pageCount(); ++page) {
        const std::vector<const Band*> bands = report->bandsOnPage(page);
        ASSERT_FALSE(bands.empty());
        // Adds 1 for each line with a single cell, that is, for each group header.
        for (const Band* band : bands)
            headers += cellTexts(band).size() == 1;
        EXPECT_NE(cellTexts(bands.back()).size(), 1) << "page " << page + 1 << " ends with a group header";
        // For a line without cells value(0) gives an empty string, so nothing is read out of
        // range.
        EXPECT_NE(cellTexts(bands.front()).value(0), QStringLiteral("รวม"))
            << "page " << page + 1 << " starts with a total";
    }
    // One header for each teacher: none is lost at a page break, and none is repeated where a
    // group runs on.
    EXPECT_EQ(headers, 70);
}

TEST(TableLayout, PrintsNumbersAsTheyAreMeant)
{
    const struct {
        QVariant value;
        const char* shown;
    } cases[] = {
        {QVariant(), ""}, {3, "3"}, {2.0, "2"}, {1.5, "1.5"}, {QStringLiteral("0.50"), "0.50"}, {-4.0, "-4"},
    };
    for (const auto& [value, shown] : cases)
        EXPECT_EQ(printed(value), QString::fromUtf8(shown)) << shown;
}

TEST(TableLayout, WrapsLongTextsInsideTheirColumn)
{
    // There is a single space between the Thai and the Latin part. Breaking at spaces alone would
    // give two lines, short of the four asked for at the end.
    const QString longName = QStringLiteral("นางสาวกัญญ์ณัฏฐ์ศรีสุวรรณ์ฤทธิ์ชัยกุลวงศ์ณอยุธยาผู้ช่วยผู้อำนวยการฝ่ายวิชาการ "
                                            "Supercalifragilisticexpialidocious-and-more-unbroken-latin-letters");
    const Layout layout{.title = QStringLiteral("ทดสอบ"),
                        .columns = {{QStringLiteral("a"), QStringLiteral("ก"), 1},
                                    {QStringLiteral("b"), QStringLiteral("ข"), 1},
                                    {QStringLiteral("c"), QStringLiteral("ค"), 1}}};
    const data::Records records{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                {{QStringLiteral("left"), longName, QStringLiteral("right")},
                                 {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}}};
    const auto report = makeReport(layout, records);
    const std::vector<const Band*> bands = report->bandsOnPage(0);
    // Only the two rows count as body bands, and the column heads are not among them. The indexes
    // below rely on this.
    ASSERT_EQ(bands.size(), 2u);
    const double width = report->contentRect().width();
    EXPECT_GT(bands[0]->height(width), 3 * bands[1]->height(width));

    TempFolder folder;
    const QString path = folder.file(QStringLiteral("wrap.pdf"));
    ASSERT_TRUE(report->writePdf(path));
    // The report measures in its own units and the words read back are in points, so everything is
    // converted before it is compared.
    const double left = report->contentRect().left() / unitsPerPoint;
    const double column = width / 3 / unitsPerPoint;
    const double padding = TableLineBand::padding() / unitsPerPoint;
    QList<double> lineTops;
    for (const pdf::Word& word : pdf::pageWords(path, 1)) {
        if (word.box.top() < 60)
            continue; // the title and the column heads
        // Finds the column from the word's left edge. The cast cuts towards zero, so a word
        // slightly left of the table still counts as column 0 and then fails the check on its left
        // side.
        const int at = int((word.box.left() - left) / column);
        EXPECT_GE(word.box.left(), left + at * column + padding - 0.5) << word.text.toStdString();
        EXPECT_LE(word.box.right(), left + (at + 1) * column - padding + 0.5) << word.text.toStdString();
        // Each different top edge in the middle column counts as one line of the long name.
        if (at == 1 && !lineTops.contains(word.box.top()))
            lineTops << word.box.top();
    }
    EXPECT_GE(lineTops.size(), 4) << "the long name over several lines";
}

TEST(MasterLists, ReadTheirRowsInTheirOrderWithFieldsInAnyCase)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    // The list prints the fifth value before the fourth, so the columns expected below are not in
    // the order of the table.
    db.exec(QStringLiteral("insert into teacher values (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("T2"), QStringLiteral("O'Neil"), QStringLiteral("คณิตศาสตร์"), QStringLiteral("คศ.2"),
             QStringLiteral("ครู"), 18});
    db.exec(QStringLiteral("insert into teacher values (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("t1"), QStringLiteral("' or 1=1 --"), QStringLiteral("ภาษาไทย"), QVariant(),
             QStringLiteral("ครูผู้ช่วย"), 0});
    // Stored out of order on purpose of the check: the subject list must come out by code, while
    // the labs and classes below are expected in the order they were inserted.
    for (const char* id : {"ว21101", "ค21101", "ท21101"})
        db.exec(QStringLiteral("insert into subject values (?, ?, 1.5, 3, 1, 3)"),
                {QString::fromUtf8(id), QStringLiteral("วิชา") + QString::fromUtf8(id)});
    db.exec(QStringLiteral("insert into lab values ('SCI2', 'ห้องวิทย์ 2', 'อาคาร 3', '', '1')"));
    db.exec(QStringLiteral("insert into lab values ('COM1', 'ห้องคอมพิวเตอร์', 'อาคาร 1', '', '1')"));
    db.exec(QStringLiteral("insert into class values ('2/1', 'ไม่มี', 'R201', 'ครูก,ครูข')"));
    db.exec(QStringLiteral("insert into class values ('1/1', 'วิทย์-คณิต', 'ไม่มี', 'ครูค')"));

    // The session only points to the database, so the temporary database has to outlive it.
    ui::Session session;
    session.live = &db;
    session.heading.schoolName = QStringLiteral("ทดสอบ");

    // The lists are made while this table is being filled, so all rows have to be inserted before
    // it.
    const struct {
        std::shared_ptr<Report> report;
        const char* title;
        std::vector<QStringList> lines;
    } cases[] = {
        {teacherList(session),
         "รายชื่ออาจารย์",
         {{"T2", "O'Neil", "คณิตศาสตร์", "ครู", "คศ.2", "18"}, {"t1", "' or 1=1 --", "ภาษาไทย", "ครูผู้ช่วย", "", "0"}}},
        {subjectList(session),
         "รายวิชาทั้งหมด",
         {{"ค21101", "วิชาค21101", "1.5", "3"},
          {"ท21101", "วิชาท21101", "1.5", "3"},
          {"ว21101", "วิชาว21101", "1.5", "3"}}},
        {labList(session), "รายชื่อห้องปฏิบัติการ", {{"SCI2", "ห้องวิทย์ 2", "อาคาร 3"}, {"COM1", "ห้องคอมพิวเตอร์", "อาคาร 1"}}},
        {classList(session), "ข้อมูลชั้นเรียน", {{"2/1", "ไม่มี", "R201", "ครูก,ครูข"}, {"1/1", "วิทย์-คณิต", "ไม่มี", "ครูค"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.report->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(bodyLines(*c.report), c.lines) << c.title;
    }
}

TEST(MasterLists, AHundredAndFiftyTeachersPrintWithHeadsAndNumbersOnEveryPage)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    const QStringList names = {QStringLiteral("นายสมศักดิ์ ใจดี"), QStringLiteral("นางสาวกัญญ์ณัฏฐ์ ศรีสุวรรณ์"),
                               QStringLiteral("นางพิมพ์ใจ แก้วเก้าประกาย"), QStringLiteral("นายปิยะ ทองคำ")};
    // Codes run from 001 to 150, and the loads stay between 10 and 19. With two digits a load
    // cannot be mistaken for a code when the text is searched below.
    for (int i = 1; i <= 150; ++i)
        db.exec(QStringLiteral("insert into teacher values (?, ?, 'วิทยาศาสตร์และเทคโนโลยี', 'คศ.1', 'ครู', ?)"),
                {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), names[i % names.size()], 10 + i % 10});

    ui::Session session;
    session.live = &db;
    session.heading.schoolName = QStringLiteral("Riverside");
    const auto report = teacherList(session);
    const QString path = temp.folder() + QStringLiteral("/teachers.pdf");
    ASSERT_TRUE(report->writePdf(path));

    const int pages = pdf::pageCount(path);
    // The pages in the file must agree with the report's own count, which is worked out without
    // reading the PDF.
    EXPECT_EQ(pages, report->pageCount());
    EXPECT_GE(pages, 4);
    QStringList ids;
    // Pages of the PDF are counted from 1, unlike those of bandsOnPage, which start at 0.
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdf::pageText(path, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Riverside"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("รหัส"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("คาบสอน"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("หน้า %1").arg(page))) << page;
        // Takes only lines made up of exactly three digits. The multiline option lets the anchors
        // match at each line instead of only at the ends of the page's text.
        static const QRegularExpression id(QStringLiteral("^\\d{3}$"), QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& match : id.globalMatch(text))
            ids << match.captured();
    }
    QStringList expected;
    for (int i = 1; i <= 150; ++i)
        expected << QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    // The order is compared too, so a teacher lost, printed twice or moved at a page break makes
    // this fail.
    EXPECT_EQ(ids, expected);
}
