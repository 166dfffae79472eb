// A command killed at any moment leaves its file wholly as it was before or wholly as the command left it.
// Each command runs in a worker process of its own, started on a copy of a prepared folder and killed after a
// delay drawn from a seeded generator; the test then opens the file as the program would.

#include "filestate.h"

#include "arranging/doubles/doubles.h"
#include "arranging/timetable.h"
#include "data/filecopies.h"
#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>

using testing_support::TempFolder;

namespace {

const QString liveName = data::copies::liveFileName;
constexpr int killsPerCommand = 30;

/// One start of the worker on a folder, with the moments at which it said how far it had come.
class WorkerRun {
public:
    WorkerRun(const QString& command, const QString& folder)
    {
        m_process.setProgram(QStringLiteral(KALVORA_FAULTS_WORKER));
        m_process.setArguments({command, folder});
        m_clock.start();
        m_process.start();
    }
    ~WorkerRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    WorkerRun(const WorkerRun&) = delete;
    WorkerRun& operator=(const WorkerRun&) = delete;

    /// Waits until the worker says the word; false when it ended without saying it.
    bool waitFor(const QByteArray& word)
    {
        for (;;) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                m_said[line] = m_clock.nsecsElapsed() / 1000;
                if (line == word)
                    return true;
            }
            if (!m_process.waitForReadyRead(60000) && !m_process.canReadLine())
                return false;
        }
    }
    /// When the worker said the word, in microseconds from its start; -1 when it did not.
    qint64 when(const QByteArray& word) const
    {
        const auto said = m_said.find(word);
        return said == m_said.end() ? -1 : said->second;
    }
    void killAfter(qint64 microseconds)
    {
        QThread::usleep(quint64(microseconds));
        m_process.kill();
        m_process.waitForFinished();
    }
    /// Lets the worker run to its end; true when its command succeeded.
    bool succeeds()
    {
        waitFor("done");
        return m_process.waitForFinished(120000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QElapsedTimer m_clock;
    std::map<QByteArray, qint64> m_said;
};

/// A folder whose live file holds a school with a new timetable: activities laid down, nothing placed.
void schoolWithNewTimetable(const QString& path, const sample::SchoolSize& size, bool placeDoubles = false)
{
    const auto db = data::Database::open(path, data::FileKind::Live);
    sample::fillSchool(*db, size);
    const auto week = arranging::allocateWeek(*db, 8);
    week->scanCounter().set(3);
    arranging::startNewTimetable(*week, *db);
    if (placeDoubles)
        arranging::doubles::runDoublePeriodStage(*week, *db, arranging::Clock::fixed(3));
}

/// Kills the worker's command in copies of the prepared folder, measuring from its start or, every other time
/// when the worker tells where the command starts writing, from there.
void killAtRandomMoments(const QString& command, const QString& prepared, unsigned seed)
{
    const QByteArray before = faults::contentDigest(QDir(prepared).filePath(liveName));
    TempFolder left;
    faults::copyFolder(prepared, left.path());
    WorkerRun whole(command, left.path());
    ASSERT_TRUE(whole.succeeds()) << whole.errors().toStdString();
    const QByteArray after = faults::contentDigest(left.file(liveName));
    ASSERT_NE(before, after);
    const qint64 ready = whole.when("ready");
    const qint64 saving = whole.when("saving");
    const qint64 done = whole.when("done");
    ASSERT_GE(ready, 0);

    // The spans from which the delays are drawn follow the outcomes: longer after a kill that came too early to
    // leave the command's state, shorter after one that came too late. So the moments gather around the commit,
    // where it matters, however fast the machine runs at the time.
    qint64 spans[2] = {done - ready, saving >= 0 ? done - saving : 0};
    std::mt19937 generator(seed);
    int endedBefore = 0, endedAfter = 0, journalsLeft = 0;
    for (int kill = 0; kill < killsPerCommand; ++kill) {
        TempFolder folder;
        faults::copyFolder(prepared, folder.path());
        const int anchor = saving >= 0 && kill % 2 == 1 ? 1 : 0;
        const qint64 delay = std::uniform_int_distribution<qint64>(0, spans[anchor] * 3 / 2)(generator);
        {
            WorkerRun run(command, folder.path());
            ASSERT_TRUE(run.waitFor(anchor == 1 ? "saving" : "ready")) << run.errors().toStdString();
            run.killAfter(delay);
        }
        const QString live = folder.file(liveName);
        journalsLeft += QFile::exists(live + QStringLiteral("-journal"));
        QByteArray state;
        try {
            state = faults::contentDigest(live);
        } catch (const data::DbError& error) {
            ADD_FAILURE() << "kill " << kill << " after " << delay
                          << " us: the file does not open: " << error.detail().toStdString();
            continue;
        }
        EXPECT_TRUE(state == before || state == after) << "kill " << kill << " after " << delay << " us";
        endedBefore += state == before;
        endedAfter += state == after;
        spans[anchor] = state == after ? spans[anchor] * 2 / 3 : spans[anchor] * 3 / 2 + 1;
    }
    // The moments spanned the command: some kills came before it was stored, some after.
    EXPECT_GT(endedBefore, 0);
    EXPECT_GT(endedAfter, 0);
    std::cout << command.toStdString() << ": " << endedBefore << " kills left the state before, " << endedAfter
              << " the state after; " << journalsLeft << " left a journal to roll back (command " << (done - ready)
              << " us)" << std::endl;
}

} // namespace

TEST(KilledCommand, APlacingCommandLeavesTheTimetableAsBeforeOrAsPlaced)
{
    TempFolder prepared;
    schoolWithNewTimetable(prepared.file(liveName), {.classes = 36});
    killAtRandomMoments(QStringLiteral("place"), prepared.path(), 10);
}

TEST(KilledCommand, ARestoreLeavesTheLiveFileAsBeforeOrAsTheCopy)
{
    TempFolder prepared;
    schoolWithNewTimetable(prepared.file(liveName), {.classes = 36}, true);
    schoolWithNewTimetable(prepared.file(QStringLiteral("copy.mdb")), {.classes = 24, .seed = 2}, true);
    killAtRandomMoments(QStringLiteral("restore"), prepared.path(), 20);
}

TEST(KilledCommand, AnImportLeavesTheLiveFileAsBeforeOrWithEverythingImported)
{
    TempFolder prepared;
    data::Database::open(prepared.file(liveName), data::FileKind::Live);
    schoolWithNewTimetable(prepared.file(QStringLiteral("old-school.db")), {.classes = 36}, true);
    killAtRandomMoments(QStringLiteral("import"), prepared.path(), 30);
}
