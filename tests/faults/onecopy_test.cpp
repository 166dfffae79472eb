// One running copy of the program per program folder: a second start on a folder in use ends at once and
// touches nothing, and a copy that was killed leaves the folder free.

#include "filestate.h"

#include "support/runningprogram.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

/// Every file of the folder, hidden ones included, with a digest of its bytes.
QStringList folderState(const QString& folder)
{
    QStringList state;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        state << name + QLatin1Char(' ') +
                     QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return state;
}

/// The error of a start of the program on the folder; nothing when it starts.
std::optional<data::DbError> refusalOfAStart(const QString& folder)
{
    try {
        app::Program second(folder);
    } catch (const data::DbError& error) {
        return error;
    }
    return std::nullopt;
}

void expectRefusedAsInUse(const QString& folder)
{
    const QStringList before = folderState(folder);
    const auto refusal = refusalOfAStart(folder);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->failure(), data::Failure::InUse);
    EXPECT_TRUE(refusal->userMessage().startsWith(QStringLiteral("โปรแกรมเปิดอยู่แล้วในโฟลเดอร์นี้")))
        << refusal->userMessage().toStdString();
    EXPECT_EQ(folderState(folder), before);
}

} // namespace

TEST(OneCopyPerFolder, ASecondStartInTheSameProcessIsRefusedUntilTheFirstHasEnded)
{
    TempFolder folder;
    {
        RunningProgram first(folder.path());
        first.nameSchool();
        first.logIn();
        ASSERT_TRUE(first.shown(QStringLiteral("main")));
        // What the first copy is writing beside its files stays too.
        QFile backingUp(folder.file(QStringLiteral(".kalvora-Ab12Cd.part")));
        ASSERT_TRUE(backingUp.open(QIODevice::WriteOnly));
        backingUp.write("part of a copy");
        backingUp.close();
        expectRefusedAsInUse(folder.path());
        // The first copy goes on as before.
        first.click(QStringLiteral("main"), QStringLiteral("Command1"));
        EXPECT_TRUE(first.shown(QStringLiteral("frm2")));
    }
    EXPECT_FALSE(refusalOfAStart(folder.path()));
}

TEST(OneCopyPerFolder, AnotherProcessHoldsTheFolderUntilItIsKilled)
{
    TempFolder folder;
    QProcess holder;
    holder.setProgram(QStringLiteral(KALVORA_FAULTS_WORKER));
    holder.setArguments({QStringLiteral("hold"), folder.path()});
    holder.start();
    ASSERT_TRUE(holder.waitForReadyRead(60000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("ready"));

    expectRefusedAsInUse(folder.path());
    // Nothing was made in the folder: no database, no password file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{data::FolderLock::fileName});

    // Killed, the holder leaves its lock file behind, which holds the folder no more.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    ASSERT_TRUE(QFileInfo::exists(folder.file(data::FolderLock::fileName)));
    RunningProgram next(folder.path());
    next.nameSchool();
    next.logIn();
    EXPECT_TRUE(next.shown(QStringLiteral("main")));
}
