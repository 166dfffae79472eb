// One running copy of the program per program folder: a second start on a folder in use ends at once and
// touches nothing, and a copy that was killed leaves the folder free.

#include "filestate.h"

#include "support/runningprogram.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QSysInfo>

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
    // A holder running on this computer is refused without a question.
    MessageScript script;
    const auto refusal = refusalOfAStart(folder);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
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

TEST(OneCopyPerFolder, ALockWhoseHolderCannotBeCheckedIsTheUsersToJudge)
{
    const QString otherComputer = QStringLiteral("staffroom-pc");
    const struct {
        const char* name;
        std::function<void(const QString& lock)> make;
        QString computer; // the computer the question names
    } locks[] = {
        {"empty file", [](const QString& lock) { QFile(lock).open(QIODevice::WriteOnly); }, {}},
        {"not a lock", [](const QString& lock) { QDir().mkdir(lock); }, {}},
        {"another computer",
         [&](const QString& lock) {
             QFile file(lock);
             file.open(QIODevice::WriteOnly);
             file.write("4242\nkalvora\n" + otherComputer.toUtf8() + "\n");
         },
         otherComputer},
        // Two computers of one name, told apart by their machine ids.
        {"another computer of this name",
         [](const QString& lock) {
             QFile file(lock);
             file.open(QIODevice::WriteOnly);
             file.write("4242\nkalvora\n" + QSysInfo::machineHostName().toUtf8() +
                        "\n00000000000000000000000000000000\n");
         },
         QSysInfo::machineHostName()},
    };
    for (const auto& [name, make, computer] : locks) {
        // Without a machine id of its own (a bare system may have none), this computer cannot tell another of its
        // name from itself.
        if (computer == QSysInfo::machineHostName() && QSysInfo::machineUniqueId().isEmpty())
            continue;
        TempFolder folder;
        const QString lock = folder.file(data::FolderLock::fileName);
        make(lock);
        const QStringList before = folderState(folder.path());

        // "Yes, it is open there": the start ends as for a copy running here, and touches nothing.
        {
            MessageScript script;
            script.answer(Answer::Yes);
            const auto refusal = refusalOfAStart(folder.path());
            ASSERT_TRUE(refusal) << name;
            EXPECT_EQ(refusal->failure(), data::Failure::InUse) << name;
            ASSERT_EQ(script.shown().size(), 1u) << name;
            const ui::ShownMessage& question = script.shown()[0];
            EXPECT_EQ(question.buttons, ui::Buttons::YesNo) << name;
            EXPECT_EQ(question.icon, ui::Icon::Question) << name;
            EXPECT_EQ(question.defaultAnswer, Answer::Yes) << name;
            EXPECT_TRUE(question.text.endsWith(QStringLiteral("จริงหรือไม่"))) << name;
            if (!computer.isEmpty()) {
                EXPECT_TRUE(question.text.contains(computer)) << question.text.toStdString();
            }
            EXPECT_EQ(folderState(folder.path()), before) << name;
        }
        // "No": the lock is taken over, and now holds the folder for this copy as any lock of a running copy.
        MessageScript script;
        script.answer(Answer::No);
        RunningProgram program(folder.path());
        EXPECT_EQ(script.shown().size(), 1u) << name;
        program.nameSchool();
        program.logIn();
        EXPECT_TRUE(program.shown(QStringLiteral("main"))) << name;
        expectRefusedAsInUse(folder.path());
    }
}
