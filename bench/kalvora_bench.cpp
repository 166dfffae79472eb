// The benchmark: the placing commands, start-up, the heavy screens and the printed sheets on made-up schools of
// 36, 96 and 480 classes, with the figures the program holds itself to checked at the end.
//
//   build/release/bench/kalvora_bench [--benchmark_filter=...]

#include "app/program.h"
#include "app/shell.h"
#include "arranging/doubles/doubles.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/timetable.h"
#include "data/records.h"
#include "reports/preview.h"
#include "sampleschool/sampleschool.h"
#include "ui/style.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>
#include <string_view>

namespace {

const int sizes[] = {36, 96, 480};

/// A program folder holding a made-up school, made once per size and copied for each run that changes it.
class SchoolFolder {
public:
    static const SchoolFolder& of(int classes)
    {
        static std::map<int, std::unique_ptr<SchoolFolder>> made;
        auto& folder = made[classes];
        if (!folder)
            folder.reset(new SchoolFolder(classes));
        return *folder;
    }

    QString database() const { return m_dir.filePath(app::Program::liveFileName); }

    /// A fresh copy of the school's database in a folder of its own.
    std::unique_ptr<QTemporaryDir> copy() const
    {
        auto dir = std::make_unique<QTemporaryDir>();
        QFile::copy(database(), dir->filePath(app::Program::liveFileName));
        return dir;
    }

private:
    explicit SchoolFolder(int classes)
    {
        auto db = data::Database::open(database(), data::FileKind::Live);
        sample::fillSchool(*db, {.classes = classes});
    }
    QTemporaryDir m_dir;
};

const arranging::Clock clock = arranging::Clock::fixed(17, {0.3, 0.8, 0.6});

/// A copy of the school with a new timetable started on it: the state "ลงคาบคู่" begins from.
struct NewTimetable {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<data::Database> db;
    std::unique_ptr<arranging::Arrangement> week;

    explicit NewTimetable(const SchoolFolder& school)
        : dir(school.copy()), db(data::Database::open(dir->filePath(app::Program::liveFileName), data::FileKind::Live)),
          week(arranging::allocateWeek(*db, 8))
    {
        week->scanCounter().set(17);
        arranging::startNewTimetable(*week, *db);
    }
};

/// "ลงคาบคู่" then "ลงคาบเดี่ยว" on a new timetable, each with its save.
void placingCommands(benchmark::State& state)
{
    const SchoolFolder& school = SchoolFolder::of(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        NewTimetable fresh(school);
        state.ResumeTiming();
        arranging::doubles::runDoublePeriodStage(*fresh.week, *fresh.db, clock);
        arranging::singles::runSinglePeriodStage(*fresh.week, *fresh.db, clock);
    }
}

/// One placing command on its own: "ลงคาบคู่" on a new timetable, or "ลงคาบเดี่ยว" after it.
void placingCommand(benchmark::State& state, bool singles)
{
    const SchoolFolder& school = SchoolFolder::of(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        NewTimetable fresh(school);
        if (singles)
            arranging::doubles::runDoublePeriodStage(*fresh.week, *fresh.db, clock);
        state.ResumeTiming();
        if (singles)
            arranging::singles::runSinglePeriodStage(*fresh.week, *fresh.db, clock);
        else
            arranging::doubles::runDoublePeriodStage(*fresh.week, *fresh.db, clock);
    }
}

/// A program over a copy of the school whose timetable has been arranged and saved, logged in with rights.
struct ArrangedProgram {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<app::Program> program;

    explicit ArrangedProgram(int classes) : dir(SchoolFolder::of(classes).copy())
    {
        {
            auto db = data::Database::open(dir->filePath(app::Program::liveFileName), data::FileKind::Live);
            auto week = arranging::allocateWeek(*db, 8);
            arranging::startNewTimetable(*week, *db);
            arranging::doubles::runDoublePeriodStage(*week, *db, clock);
            arranging::singles::runSinglePeriodStage(*week, *db, clock);
        }
        program = std::make_unique<app::Program>(dir->path());
        program->session().isAdmin = true;
    }
    ~ArrangedProgram() { program->shell().end(); }

    ui::Window* window(const char* name) { return program->shell().window(QString::fromLatin1(name)); }
};

/// Opening the arranging screen on the saved timetable, through the launch dialog, and leaving it.
void arrangingScreen(benchmark::State& state)
{
    ArrangedProgram arranged(int(state.range(0)));
    for (auto _ : state) {
        arranged.program->shell().open({QStringLiteral("Form4")});
        ui::Window* dialog = arranged.window("Form4");
        dialog->findChild<QRadioButton*>(QStringLiteral("Option2"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QApplication::processEvents();
        state.PauseTiming();
        arranged.window("creattable")->closeWindow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

/// Opening the class timetable view, which rebuilds its report table from the saved timetable.
void classView(benchmark::State& state)
{
    ArrangedProgram arranged(int(state.range(0)));
    for (auto _ : state) {
        arranged.program->shell().open({QStringLiteral("fTableroom")});
        QApplication::processEvents();
        state.PauseTiming();
        arranged.window("fTableroom")->closeWindow();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

/// A print of the program as the user asks for it: the window and the commands that lead to its print dialog,
/// the lists to tick there, and the command that prints.
struct PrintRoute {
    const char* window;              // opened by the main menu's command
    const char* command;             // the main menu's command
    const char* view;                // a timetable view whose "รายงาน" opens the dialog, or nothing
    std::vector<const char*> before; // clicked in the dialog before the lists are ticked
    std::vector<const char*> lists;  // every item of these is ticked
    const char* print;
};

/// The prints of the whole school, by the names their figures go under.
const std::pair<const char*, PrintRoute> wholeSchoolPrints[] = {
    {"everyClassSmall", {"Form6", "Command7", "fTableroom", {}, {"list"}, "printSmall"}},
    {"everyClassLarge", {"Form6", "Command7", "fTableroom", {}, {"list"}, "printLarge"}},
    {"everyRoomLarge", {"Form6", "Command9", "Tablelab2", {}, {"list"}, "printLarge"}},
    {"everyDaySheet", {"Form7", "Command17", nullptr, {}, {"areas", "days"}, "print"}},
    {"everyTeachersAssignments", {"Form1", "Command14", nullptr, {"Option2"}, {"List2"}, "Command7"}},
};

void click(ui::Window* window, const char* button)
{
    window->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
    QApplication::processEvents();
}

/// Printing through the real windows at 480 classes: from the print command to its preview with every page
/// drawn, or, `toPdf`, from the preview's pages to a PDF file, as the preview's print command writes it.
void printing(benchmark::State& state, const PrintRoute& route, bool toPdf)
{
    ArrangedProgram arranged(int(state.range(0)));
    arranged.program->shell().open({QStringLiteral("main")});
    QApplication::processEvents();
    click(arranged.window("main"), route.command);
    if (route.view)
        click(arranged.window(route.view), "report");
    ui::Window* dialog = arranged.window(route.window);
    for (const char* button : route.before)
        click(dialog, button);
    for (const char* name : route.lists) {
        auto* list = dialog->findChild<QListWidget*>(QString::fromLatin1(name));
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
    }
    const QTemporaryDir out;
    for (auto _ : state) {
        if (toPdf)
            state.PauseTiming();
        click(dialog, route.print);
        auto* preview = dialog->window()->findChild<reports::Preview*>(QStringLiteral("reportPreview"));
        if (!preview) {
            state.SkipWithError("the print command opened no preview");
            break;
        }
        if (toPdf) {
            state.ResumeTiming();
            if (!preview->report().writePdf(out.filePath(QStringLiteral("sheets.pdf"))))
                state.SkipWithError("the PDF could not be written");
        }
        state.PauseTiming();
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

/// The floor the placing commands are measured against: inserting the rows they finally save, bare, in one
/// transaction.
void bareInsert(benchmark::State& state)
{
    const SchoolFolder& school = SchoolFolder::of(int(state.range(0)));
    data::SavedTimetable rows;
    {
        NewTimetable fresh(school);
        arranging::doubles::runDoublePeriodStage(*fresh.week, *fresh.db, clock);
        arranging::singles::runSinglePeriodStage(*fresh.week, *fresh.db, clock);
        rows = arranging::timetableRows(*fresh.week);
    }
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto db = data::Database::open(dir.filePath(app::Program::liveFileName), data::FileKind::Live);
        state.ResumeTiming();
        data::Transaction transaction(*db);
        for (const auto& [table, list] : {std::pair{QStringLiteral("tableroom"), &rows.byClass},
                                          std::pair{QStringLiteral("tableteacher"), &rows.byTeacher},
                                          std::pair{QStringLiteral("tablelab"), &rows.byRoom}})
            for (const data::TimetableRow& r : *list)
                db->exec(QStringLiteral("insert into %1 (hong, teacher, Sub, lab, day, kab) values (?, ?, ?, ?, ?, ?)")
                             .arg(table),
                         {r.classKey, r.teacher, r.subject, r.room, r.day, r.period});
        transaction.commit();
    }
}

/// From nothing to the login window: opening the database and making the first window.
void startUp(benchmark::State& state)
{
    const SchoolFolder& school = SchoolFolder::of(36);
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = school.copy();
        state.ResumeTiming();
        app::Program program(dir->path());
        program.start();
        QApplication::processEvents();
        state.PauseTiming();
        program.shell().end();
        state.ResumeTiming();
    }
}

/// A key typed into the assignment window's teacher id box and one into its subject box: each narrows its list.
void assignmentTyping(benchmark::State& state)
{
    const auto dir = SchoolFolder::of(int(state.range(0))).copy();
    app::Program program(dir->path());
    program.session().isAdmin = true;
    program.shell().open({QStringLiteral("Fm100")});
    QApplication::processEvents();
    QWidget* window = program.shell().existing(QStringLiteral("Fm100"));
    auto* teacher = window->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* subject = window->findChild<QLineEdit*>(QStringLiteral("Text4"));
    const auto type = [](QLineEdit* box, const QString& text) {
        box->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    };
    for (auto _ : state) {
        type(teacher, QStringLiteral("01"));
        type(subject, QStringLiteral("ค2"));
        QApplication::processEvents();
    }
    // Four keys, two clearings: the time of one key.
    state.SetItemsProcessed(state.iterations() * 6);
    program.shell().end();
}

/// Opening the period-count window, whose load rebuilds two report tables, and closing it again; with
/// `summaries`, its per-teacher and per-class summaries run between.
void periodCountWindow(benchmark::State& state, bool summaries)
{
    const auto dir = SchoolFolder::of(int(state.range(0))).copy();
    app::Program program(dir->path());
    program.session().isAdmin = true;
    for (auto _ : state) {
        program.shell().open({QStringLiteral("Form1")});
        QApplication::processEvents();
        ui::Window* window = program.shell().existing(QStringLiteral("Form1"));
        if (summaries)
            for (const char* command : {"Command2", "Command3"})
                window->findChild<QPushButton*>(QString::fromLatin1(command))->click();
        window->closeWindow();
        QApplication::processEvents();
    }
    program.shell().end();
}

BENCHMARK(placingCommands)->Arg(36)->Arg(96)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(placingCommand, doubles, false)->Arg(36)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(placingCommand, singles, true)->Arg(36)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(arrangingScreen)->Arg(36)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(classView)->Arg(36)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(assignmentTyping)->Arg(96)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(periodCountWindow, opening, false)
    ->Arg(36)
    ->Arg(96)
    ->Arg(480)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(periodCountWindow, summaries, true)->Arg(96)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(bareInsert)->Arg(36)->Arg(96)->Arg(480)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(startUp)->Unit(benchmark::kMillisecond)->Iterations(5);

/// Keeps every run's time per iteration, by name, for the checks at the end.
class Recorder : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> milliseconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            milliseconds[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1.0 : 1e-6);
        ConsoleReporter::ReportRuns(runs);
    }
};

int failures = 0;

void check(const std::string& what, double value, double limit, const char* unit)
{
    const bool met = value <= limit;
    failures += !met;
    std::printf("%-4s %-62s %10.2f %s (at most %.0f)\n", met ? "ok" : "over", what.c_str(), value, unit, limit);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::setUpApplication(application);
    for (const auto& [name, route] : wholeSchoolPrints)
        for (const bool toPdf : {false, true})
            benchmark::RegisterBenchmark((std::string("printing/") + name + (toPdf ? "_pdf" : "_preview")).c_str(),
                                         [&route, toPdf](benchmark::State& state) { printing(state, route, toPdf); })
                ->Arg(480)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);

    const auto ms = [&](const std::string& name) {
        const auto found = recorder.milliseconds.find(name);
        return found == recorder.milliseconds.end() ? 0.0 : found->second;
    };
    std::printf("\nThe figures:\n");
    for (int classes : sizes) {
        const std::string n = std::to_string(classes);
        if (ms("bareInsert/" + n) > 0)
            check("placing commands / bare insert of their rows, " + n + " classes",
                  ms("placingCommands/" + n) / ms("bareInsert/" + n), 4, "times");
    }
    if (ms("placingCommands/36") > 0) {
        check("placing commands, 480 classes / 36 classes", ms("placingCommands/480") / ms("placingCommands/36"), 20,
              "times");
        check("placing commands, both together, at 36 classes", ms("placingCommands/36"), 200, "ms");
        check("placing commands, both together, at 480 classes", ms("placingCommands/480"), 2000, "ms");
    }
    for (int classes : {96, 480}) {
        const std::string n = std::to_string(classes);
        if (ms("assignmentTyping/" + n) > 0)
            check("a key in the assignment window's lookup boxes, " + n + " classes", ms("assignmentTyping/" + n) / 6,
                  30, "ms");
        if (ms("periodCountWindow/opening/" + n) > 0)
            check("opening and closing the period-count window, " + n + " classes",
                  ms("periodCountWindow/opening/" + n), classes == 96 ? 150 : 600, "ms");
        if (ms("periodCountWindow/summaries/" + n) > 0)
            check("the same with both summaries, " + n + " classes", ms("periodCountWindow/summaries/" + n),
                  classes == 96 ? 300 : 1200, "ms");
    }
    // Each command on its own: under 100 ms at 36 classes and under 1 s at 480, and 480 classes at most 20 times
    // what 36 cost.
    for (const char* command : {"placingCommand/doubles", "placingCommand/singles", "arrangingScreen", "classView",
                                "periodCountWindow/opening"}) {
        const std::string name = command;
        if (ms(name + "/36") <= 0)
            continue;
        check(name + " at 36 classes", ms(name + "/36"), 100, "ms");
        check(name + " at 480 classes", ms(name + "/480"), 1000, "ms");
        check(name + ", 480 classes / 36 classes", ms(name + "/480") / ms(name + "/36"), 20, "times");
    }
    // Each print of the whole school at 480 classes: under a second to its preview, and under a second from
    // there to a PDF file.
    for (const auto& [print, route] : wholeSchoolPrints)
        for (const char* to : {"preview", "pdf"}) {
            const std::string name = std::string("printing/") + print + "_" + to + "/480";
            if (ms(name) > 0)
                check(std::string("printing ") + print + " to its " + to + ", 480 classes", ms(name), 1000, "ms");
        }
    if (ms("startUp") > 0)
        check("start-up", ms("startUp"), 300, "ms");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    check("peak memory", usage.ru_maxrss / 1024.0, 150, "MB");
    benchmark::Shutdown();
    return failures == 0 ? 0 : 1;
}
