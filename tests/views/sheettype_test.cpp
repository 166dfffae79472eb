#include "arrangedschool.h"
#include "printedsheets.h"
#include "support/runningprogram.h"
#include "support/thaiwords.h"

#include "data/markers.h"
#include "data/settings.h"
#include "reports/preview.h"
#include "views/reporttables.h"

#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QTableView>
#include <QTextBoundaryFinder>

#include <map>
#include <optional>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const QStringList dayNames = {QStringLiteral("จันทร์"), QStringLiteral("อังคาร"), QStringLiteral("พุธ"),
                              QStringLiteral("พฤหัสบดี"), QStringLiteral("ศุกร์")};

// Forty Thai characters and not one blank, and forty-two.
const QString longText = QStringLiteral("กิจกรรมพัฒนาคุณธรรมจริยธรรมและจิตสาธารณะ");
const QString longerText = QStringLiteral("กิจกรรมพัฒนาคุณธรรมจริยธรรมและมีจิตสาธารณะ");
constexpr int textDay = 2, textPeriod = 2;

/// The school, with the first class and its teacher at an activity of that name where they had a lesson.
struct SchoolWithLongText {
    explicit SchoolWithLongText(const QString& activity, int periods = 8)
    {
        auto lesson = std::find_if(school.byClass.begin(), school.byClass.end(), [](const data::TimetableRow& row) {
            return row.classKey == QStringLiteral("1/01") && row.day == textDay && row.period == textPeriod;
        });
        teacher = school.teacher(lesson->teacher);
        const QString room = lesson->room;
        *lesson = {lesson->classKey, QStringLiteral("-"), activity, QStringLiteral("-"), textDay, textPeriod};
        for (data::TimetableRow& row : school.byTeacher)
            if (row.teacher == teacher.id && row.day == textDay && row.period == textPeriod)
                row = {QStringLiteral("-"), teacher.id, activity, QStringLiteral("-"), textDay, textPeriod};
        std::erase_if(school.byRoom, [&](const data::TimetableRow& row) {
            return row.room == room && row.day == textDay && row.period == textPeriod;
        });
        school.writeTo(program.db());
        data::writePeriodsPerDay(program.db(), periods);
        program.logIn();
    }

    RunningProgram program;
    ArrangedSchool school;
    data::Teacher teacher;
};

/// The first page of the report in the preview, which it closes.
PrintedPage firstPage()
{
    auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
    if (!preview) {
        ADD_FAILURE() << "no preview";
        return {};
    }
    const std::vector<PrintedPage> pages = printedPages(preview->report());
    preview->close();
    settle();
    return pages.front();
}

/// The cells of the first page of the report in the preview, which it closes.
std::vector<PrintedCell> firstPageCells(const std::function<bool(const QString&)>& isTitle, const QStringList& rowHeads)
{
    return printedCells(firstPage(), isTitle, rowHeads);
}

void printClassSheet(RunningProgram& program, const char* size)
{
    program.click(QStringLiteral("main"), QStringLiteral("Command7"));
    program.click(QStringLiteral("fTableroom"), QStringLiteral("report"));
    QWidget* dialog = program.shown(QStringLiteral("Form6"));
    child<QListWidget>(dialog, QStringLiteral("list"))->item(0)->setCheckState(Qt::Checked);
    program.click(QStringLiteral("Form6"), QString::fromUtf8(size));
}

void printDaySheet(RunningProgram& program, const QString& learningArea, int day)
{
    program.click(QStringLiteral("main"), QStringLiteral("Command17"));
    QWidget* dialog = program.shown(QStringLiteral("Form7"));
    auto* areas = child<QListWidget>(dialog, QStringLiteral("areas"));
    for (int i = 0; i < areas->count(); ++i)
        if (areas->item(i)->text() == learningArea)
            areas->item(i)->setCheckState(Qt::Checked);
    child<QListWidget>(dialog, QStringLiteral("days"))->item(day - 1)->setCheckState(Qt::Checked);
    program.click(QStringLiteral("Form7"), QStringLiteral("print"));
}

std::vector<PrintedCell> classSheet(RunningProgram& program, const char* size)
{
    printClassSheet(program, size);
    const QString title = QStringLiteral("ตารางเรียน  ชั้น 1/01");
    return firstPageCells([&](const QString& text) { return text == title; }, dayNames);
}

std::vector<PrintedCell> daySheet(SchoolWithLongText& school)
{
    printDaySheet(school.program, school.teacher.learningArea, textDay);
    QStringList names;
    for (const data::Teacher& teacher : school.school.teachers)
        names << teacher.name;
    std::vector<PrintedCell> cells =
        firstPageCells([](const QString& text) { return text.startsWith(QStringLiteral("กลุ่มสาระการเรียนรู้")); }, names);
    // The teacher's row stands for the day of the text, the other rows for the days of lessons.
    for (PrintedCell& cell : cells)
        cell.row = cell.row == school.teacher.name ? dayNames[textDay - 1] : QString();
    return cells;
}

/// The cells of the class view on a screen of 1366 by 768, as drawn.
std::vector<PrintedCell> classView(RunningProgram& program)
{
    program.click(QStringLiteral("main"), QStringLiteral("Command7"));
    QWidget* view = program.shown(QStringLiteral("fTableroom"));
    view->resize(1366, 740);
    settle();
    auto* grid = child<QTableView>(view, QStringLiteral("grid"));
    PaintRecorder screen(grid->viewport()->size(), 96);
    grid->viewport()->render(&screen);
    std::vector<PrintedCell> cells;
    for (int day = 1; day <= 5; ++day)
        for (int period = 1; period < grid->model()->columnCount(); ++period) {
            PrintedCell cell{{}, dayNames[day - 1], period, grid->rowSpan(day, period), {}, {}};
            const QRect box = grid->visualRect(grid->model()->index(day, period));
            for (const PaintRecorder::Text& text : screen.texts())
                if (box.contains(text.box.center().toPoint())) {
                    cell.texts << text.text;
                    cell.pixels.push_back(text.pixels);
                }
            cells.push_back(std::move(cell));
        }
    return cells;
}

struct SheetCase {
    const char* name;
    std::function<std::vector<PrintedCell>(SchoolWithLongText&)> cells;
    double share; // of the lessons' size that the text keeps at least
    int periods = 8;
    const QString* text = &longText;
};

} // namespace

TEST(SheetType, ALongTextWithoutBlanksIsBrokenAtItsWordsAndSetAsLargeAsTheLessonsBesideIt)
{
    ASSERT_TRUE(thaiWordBoundariesAvailable());
    const SheetCase cases[] = {
        {"large sheet", [](SchoolWithLongText& school) { return classSheet(school.program, "printLarge"); }, 1.0},
        {"small sheet", [](SchoolWithLongText& school) { return classSheet(school.program, "printSmall"); }, 1.0},
        // The periods of a day sheet are narrower: the text takes four lines where a lesson takes three.
        {"day sheet", daySheet, 0.75},
        // Ten periods leave a period a tenth of the page across and 3.3 lines of 9 points high: the text
        // takes six lines there, and six lines fit at 0.73 of the lessons' size.
        {"day sheet of ten periods", daySheet, 0.72, 10, &longerText},
        {"class view", [](SchoolWithLongText& school) { return classView(school.program); }, 1.0},
    };
    for (const SheetCase& sheet : cases) {
        SCOPED_TRACE(sheet.name);
        const QString& activity = *sheet.text;
        SchoolWithLongText school(activity, sheet.periods);
        const std::vector<PrintedCell> cells = sheet.cells(school);
        const auto text = std::find_if(cells.begin(), cells.end(), [](const PrintedCell& cell) {
            return cell.row == dayNames[textDay - 1] && cell.period == textPeriod;
        });
        ASSERT_NE(text, cells.end());
        EXPECT_GT(text->texts.size(), 1);
        EXPECT_EQ(text->texts.join(QString()), activity);
        // Every line ends where a word of the text ends.
        QTextBoundaryFinder words(QTextBoundaryFinder::Line, activity);
        qsizetype end = 0;
        for (const QString& line : text->texts) {
            end += line.size();
            words.setPosition(end);
            EXPECT_TRUE(words.isAtBoundary()) << line.toStdString();
        }

        // The lessons' second lines: the teacher, or the class on a day sheet.
        double lessonLine = 0;
        for (const PrintedCell& cell : cells)
            if (&cell != &*text && cell.rows == 1 && cell.texts.size() >= 3)
                lessonLine = std::max(lessonLine, cell.pixels[1]);
        ASSERT_GT(lessonLine, 0);
        EXPECT_GE(*std::min_element(text->pixels.begin(), text->pixels.end()), lessonLine * sheet.share)
            << text->texts.join(QLatin1Char('/')).toStdString();
    }
}

TEST(SheetType, PeriodHeadsKeepAMarginFromTheirRulesAndPutTheTimeUnderItselfRatherThanShrink)
{
    // Ten periods to a day, each but the last with its time ("10.10 - 11.00").
    struct HeadCase {
        const char* name;
        std::function<void(RunningProgram&, const ArrangedSchool&)> print;
        double points; // the size the heads keep, where the row is high enough for three lines of it
    };
    const HeadCase cases[] = {
        {"large sheet", [](RunningProgram& program, const ArrangedSchool&) { printClassSheet(program, "printLarge"); },
         0},
        {"small sheet", [](RunningProgram& program, const ArrangedSchool&) { printClassSheet(program, "printSmall"); },
         0},
        {"day sheet",
         [](RunningProgram& program, const ArrangedSchool& school) {
             printDaySheet(program, school.teachers[0].learningArea, 1);
         },
         9},
    };
    // A period's head: its number, after "คาบที่" on a day sheet, then its time.
    static const QRegularExpression periodHead(QStringLiteral("^(คาบที่)?\\d"));
    for (const HeadCase& sheet : cases) {
        SCOPED_TRACE(sheet.name);
        RunningProgram program;
        const ArrangedSchool school;
        school.writeTo(program.db());
        data::writePeriodsPerDay(program.db(), 10);
        program.logIn();
        sheet.print(program, school);
        const PrintedPage page = firstPage();

        // The texts of each cell: of the smallest box that holds the text's middle.
        std::map<std::size_t, std::vector<const PaintRecorder::Text*>> cells;
        for (const PaintRecorder::Text& text : page.texts) {
            std::optional<std::size_t> cell;
            for (std::size_t i = 0; i < page.rects.size(); ++i)
                if (page.rects[i].contains(text.box.center()) &&
                    (!cell || page.rects[i].width() < page.rects[*cell].width()))
                    cell = i;
            if (cell)
                cells[*cell].push_back(&text);
        }
        int heads = 0;
        for (const auto& [cell, lines] : cells) {
            const QRectF& box = page.rects[cell];
            QString head;
            for (const PaintRecorder::Text* line : lines)
                head += line->text;
            if (!periodHead.match(PrintedCell::withoutBlanks(head)).hasMatch())
                continue;
            ++heads;
            for (const PaintRecorder::Text* line : lines) {
                // A third of the type's size or more from the rules at either side.
                EXPECT_GE(std::min(line->box.left() - box.left(), box.right() - line->box.right()), line->pixels / 3)
                    << line->text.toStdString();
                if (sheet.points > 0) {
                    EXPECT_GE(line->pixels, sheet.points * reports::unitsPerPoint) << line->text.toStdString();
                }
            }
        }
        EXPECT_EQ(heads, 10);
    }
}

TEST(SheetType, TheHalvesOfASplitCellAreBrokenIntoLinesAndShareTheCellRatherThanShrink)
{
    struct Half {
        QString teacher, subject, room;
    };
    struct SplitCase {
        const char* name;
        Half a, b;
        bool longNames = false; // the other teachers keep the school's long names
    };
    const SplitCase splits[] = {
        {"a name too wide in the half below",
         {QStringLiteral("รัตนา แก้ววิไล"), QStringLiteral("ง21110"), data::marker::noRoom},
         {QStringLiteral("จันทร์เพ็ญ จันทร์เจริญ"), QStringLiteral("ง21110"), data::marker::noRoom}},
        {"a room beside the subject in the half above",
         {QStringLiteral("ศิริพร แก้วรักษา"), QStringLiteral("ศ21109"), QStringLiteral("ART001")},
         {QStringLiteral("มาลี ทองงาม"), QStringLiteral("ศ21109"), data::marker::noRoom}},
        {"a room beside the subject among lessons of long names",
         {QStringLiteral("ศิริพร แก้วรักษา"), QStringLiteral("ศ21109"), QStringLiteral("ART001")},
         {QStringLiteral("มาลี ทองงาม"), QStringLiteral("ศ21109"), data::marker::noRoom},
         true},
    };
    // A large sheet's cell holds four lines of a lesson, a small sheet's or the view's three; the halves need
    // five or four, and the rule between them a little room. Broken into lines and sharing the height, no line
    // of theirs is set smaller than this share of a lesson's teacher line.
    struct Sheet {
        const char* name;
        int periods;
        std::function<std::vector<PrintedCell>(RunningProgram&)> cells;
        double share;
    };
    const auto large = [](RunningProgram& program) { return classSheet(program, "printLarge"); };
    const auto small = [](RunningProgram& program) { return classSheet(program, "printSmall"); };
    const Sheet sheets[] = {
        {"large sheet", 8, large, 0.75},   {"large sheet of ten periods", 10, large, 0.75},
        {"small sheet", 8, small, 0.75},   {"small sheet of ten periods", 10, small, 0.75},
        {"class view", 8, classView, 0.7},
    };
    for (const SplitCase& split : splits)
        for (const Sheet& sheet : sheets) {
            SCOPED_TRACE(std::string(split.name) + ", " + sheet.name);
            RunningProgram program;
            ArrangedSchool school;
            constexpr int day = ArrangedSchool::splitDay, period = ArrangedSchool::splitPeriod;
            const auto inSlot = [](const data::TimetableRow& row) { return row.day == day && row.period == period; };
            auto row = std::find_if(school.byClass.begin(), school.byClass.end(), [&](const data::TimetableRow& r) {
                return r.classKey == QStringLiteral("1/01") && inSlot(r);
            });
            const views::Halves ids = *views::halves(row->teacher);
            // Names of two short words, as most are: a lesson takes three lines at the sheet's size.
            for (data::Teacher& teacher : school.teachers)
                teacher.name = teacher.id == ids.groupA   ? split.a.teacher
                               : teacher.id == ids.groupB ? split.b.teacher
                               : split.longNames          ? teacher.name
                                                          : QStringLiteral("วรรณา ทองงาม");
            row->subject = QStringLiteral("(ก)%1,(ข)%2").arg(split.a.subject, split.b.subject);
            row->room = QStringLiteral("(ก)%1,(ข)%2").arg(split.a.room, split.b.room);
            std::erase_if(school.byTeacher,
                          [&](const data::TimetableRow& r) { return r.classKey == row->classKey && inSlot(r); });
            std::erase_if(school.byRoom,
                          [&](const data::TimetableRow& r) { return r.classKey == row->classKey && inSlot(r); });
            for (const auto& [id, half] : {std::pair{ids.groupA, split.a}, std::pair{ids.groupB, split.b}}) {
                const data::TimetableRow lesson{row->classKey, id, half.subject, half.room, day, period};
                school.byTeacher.push_back(lesson);
                if (half.room != data::marker::noRoom)
                    school.byRoom.push_back(lesson);
            }
            school.writeTo(program.db());
            data::writePeriodsPerDay(program.db(), sheet.periods);
            program.logIn();

            const std::vector<PrintedCell> cells = sheet.cells(program);
            const auto cell = std::find_if(cells.begin(), cells.end(), [](const PrintedCell& c) {
                return c.row == dayNames[day - 1] && c.period == period;
            });
            ASSERT_NE(cell, cells.end());
            for (const Half& half : {split.a, split.b})
                for (const QString& word : half.teacher.split(QLatin1Char(' ')) + QStringList{half.subject})
                    EXPECT_TRUE(cell->joined().contains(word)) << word.toStdString();

            double lessonLine = 0;
            for (const PrintedCell& c : cells)
                if (&c != &*cell && c.rows == 1 && c.texts.size() >= 3)
                    lessonLine = std::max(lessonLine, c.pixels[1]);
            ASSERT_GT(lessonLine, 0);
            for (qsizetype i = 0; i < cell->texts.size(); ++i)
                EXPECT_GE(cell->pixels[std::size_t(i)], lessonLine * sheet.share) << cell->texts[i].toStdString();
        }
}

TEST(SheetType, APersonsNameIsBrokenAtItsBlankRatherThanInsideItsParts)
{
    const QString given = QStringLiteral("นายประเสริฐศักดิ์");
    const QString family = QStringLiteral("ศรีสุขสวัสดิ์วิไลวงศ์");
    struct NameCase {
        const char* name;
        int periods;
        std::function<std::vector<PrintedCell>(RunningProgram&)> cells;
    };
    const auto large = [](RunningProgram& program) { return classSheet(program, "printLarge"); };
    const auto small = [](RunningProgram& program) { return classSheet(program, "printSmall"); };
    const NameCase cases[] = {
        {"large sheet", 8, large},
        {"large sheet of ten periods", 10, large},
        {"small sheet", 8, small},
        {"small sheet of ten periods", 10, small},
        {"class view of ten periods", 10, classView},
    };
    for (const NameCase& sheet : cases) {
        SCOPED_TRACE(sheet.name);
        RunningProgram program;
        ArrangedSchool school;
        const auto lesson = std::find_if(school.byClass.begin(), school.byClass.end(), [](const data::TimetableRow& r) {
            return r.classKey == QStringLiteral("1/01") && r.day == 1 && r.period == 1;
        });
        for (data::Teacher& teacher : school.teachers)
            if (teacher.id == lesson->teacher)
                teacher.name = given + QLatin1Char(' ') + family;
        school.writeTo(program.db());
        data::writePeriodsPerDay(program.db(), sheet.periods);
        program.logIn();

        const std::vector<PrintedCell> cells = sheet.cells(program);
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [](const PrintedCell& c) { return c.row == dayNames[0] && c.period == 1; });
        ASSERT_NE(cell, cells.end());
        // Where each line of the cell lies in the name, read without its blank: no line runs from inside
        // one part over the blank into the other, unless it holds the whole name.
        const QString name = given + family;
        const qsizetype start = cell->joined().indexOf(name);
        ASSERT_GE(start, 0) << cell->texts.join(QLatin1Char('/')).toStdString();
        const qsizetype blank = start + given.size();
        const qsizetype end = start + name.size();
        qsizetype from = 0;
        for (const QString& line : cell->texts) {
            const qsizetype to = from + PrintedCell::withoutBlanks(line).size();
            if (from < blank && to > blank) {
                EXPECT_TRUE(from <= start && to >= end) << cell->texts.join(QLatin1Char('/')).toStdString();
            }
            from = to;
        }
    }
}
