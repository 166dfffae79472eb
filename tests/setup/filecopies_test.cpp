#include "data/filecopies.h"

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
    EXPECT_EQ(teachers(db), 2);
}
