/*
 * Checks that backing up and restoring the live database leave the folder and the data whole when
 * something goes wrong: a statement that fails, an open transaction, or a program killed while it
 * wrote. The tests compare the folder's file names before and after, and count teacher rows to
 * tell which state of the database they are looking at.
 */
#include "data/filecopies.h"

#include "support/runningprogram.h"
#include "support/tempprogram.h"

#include <QDir>

#include <gtest/gtest.h>

namespace copies = data::copies;
using testing_support::TempDatabase;

namespace {

int teachers(data::Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from teacher")).toInt();
}

// Hidden files are listed too, because a half-written copy bears a name that starts with a dot.
// Name order makes two listings comparable.
QStringList everyFile(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(FileCopies, AFailedBackUpLeavesTheOlderCopyWholeAndNoPartOfTheNewOne)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    copies::backUp(db, QStringLiteral("copy.mdb"));
    db.exec(QStringLiteral("insert into teacher (idtea) values ('001')"));
    const QStringList files = everyFile(temp.folder());

    db.failStatement(1);
    EXPECT_THROW(copies::backUp(db, QStringLiteral("copy.mdb")), data::DbError);
    EXPECT_EQ(everyFile(temp.folder()), files);
    copies::restore(db, QStringLiteral("copy.mdb"));
    // Teacher 001 was added after the first copy, so 0 rows prove that the older copy came back; 1
    // would mean the failed backup had replaced it.
    EXPECT_EQ(teachers(db), 0);
    EXPECT_EQ(everyFile(temp.folder()), files);
}

TEST(FileCopies, NoRestoreInTheMiddleOfACommand)
{
    TempDatabase temp;
    data::Database& db = temp.db();
    copies::backUp(db, QStringLiteral("copy.mdb"));
    db.exec(QStringLiteral("insert into teacher (idtea) values ('001')"));
    {
        data::Transaction command(db);
        db.exec(QStringLiteral("insert into teacher (idtea) values ('002')"));
        EXPECT_THROW(copies::restore(db, QStringLiteral("copy.mdb")), data::DbError);
        command.commit();
    }
    // Both inserts count: 0 would mean the restore went through, 1 that its refusal undid the open
    // command.
    EXPECT_EQ(teachers(db), 2);
}

TEST(FileCopies, TheNextStartClearsWhatABackUpCutOffLeftAndNothingElse)
{
    testing_support::TempFolder folder;
    {
        // The block ends the first program, so that the listing below shows the folder as a normal
        // close leaves it.
        testing_support::RunningProgram first(folder.path());
        copies::backUp(first.db(), QStringLiteral("copy.mdb"));
    }
    const QStringList kept = everyFile(folder.path());
    // A backup or restore killed while it wrote: its hidden file beside the target, and what the engine kept
    // beside that file.
    const auto write = [&](const QString& name) {
        QFile file(folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    };
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        write(QStringLiteral(".kalvora-Ab12Cd.part") + QLatin1String(side));
    // Files of other names stay, hidden or not.
    for (const char* other : {"notes.part", ".kalvora-notes.txt", ".part"})
        write(QString::fromUtf8(other));
    const QStringList others = {QStringLiteral(".kalvora-notes.txt"), QStringLiteral(".part"),
                                QStringLiteral("notes.part")};

    {
        testing_support::RunningProgram next(folder.path());
        EXPECT_EQ(teachers(next.db()), 0);
    }
    QStringList expected = kept + others;
    expected.sort();
    EXPECT_EQ(everyFile(folder.path()), expected);
}
