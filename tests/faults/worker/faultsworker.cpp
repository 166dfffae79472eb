// A helper of the fault tests: runs one command on a program folder and tells on its standard output how far
// it has come, so that a test can kill it at a chosen moment of the command.
//
//   faults_worker place FOLDER    "ลงคาบคู่" over the timetable saved in the folder's live file
//   faults_worker restore FOLDER  restores the copy copy.mdb of the folder over its live file
//   faults_worker import FOLDER   imports the ten old tables, read from the live file old-school.db, into the
//                                 folder's live file
//   faults_worker hold FOLDER     takes the folder as a running program does and keeps it until killed
//
// It says "ready" when the command starts, "saving" when the command's last part begins (the save of a placing
// command, the commit of an import) and "done" when the command has returned. It ends with 0 when the command
// succeeded.

#include "arranging/doubles/doubles.h"
#include "arranging/timetable.h"
#include "data/filecopies.h"
#include "data/folderlock.h"
#include "setup/oldimport.h"

#include "oldtables.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <cstdio>

namespace {

void say(const char* word)
{
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void place(data::Database& db)
{
    using namespace arranging;
    const auto week = allocateWeek(db, 8);
    loadSavedTimetable(*week, db);
    week->scanCounter().set(7);
    const Clock clock = Clock::fixed(7, {0.25, 0.5, 0.75});
    say("ready");
    // The stages of "ลงคาบคู่", through the command that saves them.
    runPlacingCommand(*week, db, [&] {
        doubles::placeDoublePeriods(*week, clock);
        doubles::placeDoubleLeftovers(*week);
        doubles::placeDoubleLeftoversWithLunchShift(*week);
        doubles::resolveStuckDoubleLeftovers(*week);
        doubles::resolveStuckDoubleLeftovers(*week);
        say("saving");
    });
}

void import(data::Database& db, const QString& folder)
{
    const auto source =
        data::Database::open(QDir(folder).filePath(QStringLiteral("old-school.db")), data::FileKind::Live);
    faults::OldTablesOfLiveFile old(*source);
    say("ready");
    setup::oldimport::run(db, old, [](int step, const setup::oldimport::StepOutcome&) {
        if (step == setup::oldimport::stepCount - 1)
            say("saving");
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    try {
        if (command == QLatin1String("hold")) {
            const data::FolderLock lock(folder);
            say("ready");
            for (;;)
                QThread::sleep(60);
        }
        const auto db = data::Database::open(QDir(folder).filePath(data::copies::liveFileName), data::FileKind::Live);
        if (command == QLatin1String("place")) {
            place(*db);
        } else if (command == QLatin1String("restore")) {
            say("ready");
            data::copies::restore(*db, QStringLiteral("copy.mdb"));
        } else if (command == QLatin1String("import")) {
            import(*db, folder);
        } else {
            return 2;
        }
    } catch (const data::DbError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.detail()));
        return 1;
    } catch (const setup::OldFileError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.userMessage()));
        return 1;
    }
    say("done");
    return 0;
}
