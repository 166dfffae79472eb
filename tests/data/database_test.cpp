/*
 * Tests how a database file is created, checked on opening, written to and rolled back, and which
 * Failure each refusal reports. The tests on a fresh database work through a TempDatabase, while
 * those on opening put files into a TempFolder and open them by path. Several of those files are
 * made by running statements on a good live file, among them edits of the stored schema text. The
 * refusals are read through one helper that turns a thrown DbError into its Failure value.
 */
#include "data/database.h"
#include "data/schema.h"
#include "data/settings.h"

#include "support/tempprogram.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <gtest/gtest.h>

using data::Database;
using data::DbError;
using data::Failure;
using data::FileKind;
using testing_support::TempDatabase;
using testing_support::TempFolder;

namespace {

// Runs the action and hands back the kind of the DbError it throws; an exception of another type
// passes through to the test. If nothing is thrown, the test is marked as failed here, so the
// Other returned afterwards cannot make it pass.
Failure failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& error) {
        return error.failure();
    }
    ADD_FAILURE() << "no error";
    return Failure::Other;
}

// The quotes around the name are needed because some tables are called by SQL keywords, such as
// Group and Union. The name goes into the statement as text, so it must not hold a double quote
// itself.
int count(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("select count(*) from \"%1\"").arg(table)).toInt();
}

/// The statements that replace, in the stored statement of one table, index or view, a text by another, as
/// a file made by an earlier or later build of the program would hold it.
QStringList editedStatement(const char* name, const char* from, const char* to)
{
    return {QStringLiteral("pragma writable_schema = 1"),
            QStringLiteral("update sqlite_master set sql = replace(sql, '%1', '%2') where name = '%3'")
                .arg(QString::fromUtf8(from), QString::fromUtf8(to), QString::fromUtf8(name))};
}

/// A live file of ours in a folder of its own, after the statements; its path.
QString liveFileAfter(const TempFolder& folder, const QString& name, const QStringList& statements)
{
    // The file does not exist yet, so opening it creates a complete live file before the
    // statements run. The handle ends with this function, and the caller must open the path again;
    // only then is an edited schema text read afresh.
    const QString path = folder.file(name);
    const auto db = Database::open(path, FileKind::Live);
    for (const QString& statement : statements)
        db->exec(statement);
    return path;
}

} // namespace

TEST(Database, NewFileHoldsEveryTableAndThePlaceholderRows)
{
    TempDatabase temp;
    Database& db = temp.db();
    // Counting is enough to prove that a name exists, because a select on an unknown table or view
    // throws. The list mixes both: teachclass and Qunion, for example, are views.
    for (const char* table : {"school",
                              "tim",
                              "year",
                              "subject",
                              "lab",
                              "teacher",
                              "Group",
                              "section",
                              "class",
                              "kabforuse",
                              "Union",
                              "subunion",
                              "Qunion",
                              "teachclass",
                              "tableroom",
                              "tableteacher",
                              "tablelab",
                              "troom",
                              "ttea",
                              "tlab",
                              "แบบสอบถาม3",
                              "tues",
                              "wed",
                              "thur",
                              "fri",
                              "repotrteachclass",
                              "reportkabclass",
                              "reporttea",
                              "reportclass",
                              "hoho",
                              "aa",
                              "bb"})
        EXPECT_NO_THROW(count(db, QString::fromUtf8(table))) << table;

    // This has to be an ASSERT, as the lines below dereference the result.
    const auto school = data::readSchool(db);
    ASSERT_TRUE(school);
    EXPECT_TRUE(school->name.contains(QStringLiteral("000")));
    EXPECT_EQ(school->periodsPerDay.toInt(), 8);
    EXPECT_EQ(data::readPeriodTimes(db)[0], QStringLiteral("8.30"));
    EXPECT_EQ(data::reportCellColumns().size(), 150);
    EXPECT_EQ(db.select(QStringLiteral("select * from ttea")).size(), 0u);
    // No file with the .new suffix may be left beside the finished database.
    EXPECT_FALSE(QFile::exists(temp.path() + QStringLiteral(".new")));
}

TEST(Database, KeysIgnoreLetterCaseAndFailuresAreToldApart)
{
    TempDatabase temp;
    Database& db = temp.db();
    const QString insert = QStringLiteral("insert into teacher (idtea, nametea) values (?, ?)");
    // The apostrophe needs no doubling because the name is bound as a parameter and is not part of
    // the statement's text.
    db.exec(insert, {QStringLiteral("t01"), QStringLiteral("O'Neil")});
    // "T01" collides with the stored "t01", since the key compares without letter case.
    EXPECT_EQ(failureOf([&] { db.exec(insert, {QStringLiteral("T01"), QStringLiteral("x")}); }), Failure::DuplicateKey);
    // A null string and an empty one must both be reported as a missing required value, so each is
    // tried on its own.
    EXPECT_EQ(failureOf([&] { db.exec(insert, {QString(), QStringLiteral("x")}); }), Failure::EmptyRequired);
    EXPECT_EQ(failureOf([&] { db.exec(insert, {QStringLiteral(""), QStringLiteral("x")}); }), Failure::EmptyRequired);
    EXPECT_EQ(db.scalar(QStringLiteral("select nametea from teacher where idtea = ?"), {QStringLiteral("T01")}),
              QStringLiteral("O'Neil"));
}

TEST(Database, ReadsPlainTablesInInsertionOrder)
{
    TempDatabase temp;
    Database& db = temp.db();
    // The ids are chosen so that sorting would show: inserted as c, A, b, they would come back as
    // A, b, c if ordered by text.
    for (const char* id : {"c", "A", "b"})
        db.exec(QStringLiteral("insert into lab (idLAB) values (?)"), {QString::fromUtf8(id)});
    const data::Rows rows = db.select(QStringLiteral("select idLAB from lab order by rowid"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0], QStringLiteral("c"));
    EXPECT_EQ(rows[2][0], QStringLiteral("b"));
}

TEST(Database, StoresEveryTextAsValidUtf8AndKeepsALeadingByteOrderMark)
{
    TempDatabase temp;
    Database& db = temp.db();
    const QString bom(QChar(0xFEFF));
    const QString swappedBom(QChar(0xFFFE));
    // The two halves of one surrogate pair: together they write the character U+1F600, but either
    // one alone has no valid UTF-8 form.
    const QString high(QChar(0xD83D));
    const QString low(QChar(0xDE00));
    const QString replacement(QChar(0xFFFD));
    // Each case pairs the text handed to the database with the text the file must hold. A whole
    // surrogate pair stays, while a half without its partner becomes U+FFFD: low, A, high, B is
    // stored as U+FFFD, A, U+FFFD, B. Byte order marks are ordinary characters here and must
    // survive, even two in a row.
    const struct {
        QString bound;
        QString stored;
    } cases[] = {
        {QStringLiteral("ห้อง") + high + low, QStringLiteral("ห้อง") + high + low},
        {QStringLiteral("ABCDEFGHI") + high, QStringLiteral("ABCDEFGHI") + replacement},
        {low + QStringLiteral("A") + high + QStringLiteral("B"), replacement + QStringLiteral("A") + replacement + "B"},
        {bom + QStringLiteral("T01"), bom + QStringLiteral("T01")},
        {bom + bom, bom + bom},
        {swappedBom + QStringLiteral("T01"), swappedBom + QStringLiteral("T01")},
    };
    for (const auto& [bound, stored] : cases) {
        // Emptying the table lets every case use the key '1' again and leaves a single row for the
        // scalar query below.
        db.exec(QStringLiteral("delete from teacher"));
        db.exec(QStringLiteral("insert into teacher (idtea, nametea) values ('1', ?)"), {bound});
        // Read as the file holds it, not through a reader that mends what it cannot decode.
        const QByteArray bytes =
            QByteArray::fromHex(db.scalar(QStringLiteral("select hex(nametea) from teacher")).toByteArray());
        // Stateless makes a sequence cut off at the end count as an error instead of being kept
        // for a next call. ConvertInitialBom keeps a leading byte order mark in the result;
        // without it the decoder would drop the mark and the comparison would fail for the cases
        // that start with one.
        QStringDecoder strict(QStringDecoder::Utf8,
                              QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString decoded = strict.decode(bytes);
        EXPECT_FALSE(strict.hasError()) << bytes.toHex().toStdString();
        EXPECT_EQ(decoded, stored) << bytes.toHex().toStdString();
        // Searching with the text as first bound must still find the row, so a query's parameters
        // have to be mended in the same way as an insert's.
        EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from teacher where nametea = ?"), {bound}).toInt(), 1)
            << bytes.toHex().toStdString();
    }
}

TEST(Database, TransactionKeepsNothingUnlessCommitted)
{
    TempDatabase temp;
    Database& db = temp.db();
    const QString insert = QStringLiteral("insert into section (sect, section) values (?, ?)");
    {
        data::Transaction outer(db);
        db.exec(insert, {QStringLiteral("1"), QStringLiteral("a")});
        {
            // The inner transaction ends without a commit, so row 2 goes while row 1, written
            // before it by the outer one, stays.
            data::Transaction inner(db);
            db.exec(insert, {QStringLiteral("2"), QStringLiteral("b")});
        } // the inner part is undone, the outer goes on
        db.exec(insert, {QStringLiteral("3"), QStringLiteral("c")});
        // Rows 1 and 3 are kept from here on, which gives the count of 2 below.
        outer.commit();
    }
    EXPECT_EQ(count(db, QStringLiteral("section")), 2);
    {
        data::Transaction failed(db);
        db.exec(insert, {QStringLiteral("4"), QStringLiteral("d")});
        // Makes the very next statement fail. Row 4 had been written without error, yet it must
        // vanish too, because the transaction ends uncommitted; the count therefore stays at 2.
        db.failStatement(1);
        EXPECT_EQ(failureOf([&] {
                      db.exec(insert, {QStringLiteral("5"), QStringLiteral("e")});
                  }),
                  Failure::NotWritable);
    }
    EXPECT_EQ(count(db, QStringLiteral("section")), 2);
    // The failed statement must not leave a transaction open on the connection.
    EXPECT_FALSE(db.inTransaction());
}

TEST(Database, RefusesFilesThatAreNotSoundDatabasesOfOursAndLeavesThemAlone)
{
    TempFolder folder;
    // A live file of ours, after the statements.
    const auto liveFile = [](const QStringList& statements) {
        TempDatabase temp;
        for (const QString& statement : statements)
            temp.db().exec(statement);
        QFile file(temp.path());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    const QByteArray sound = liveFile({});
    QByteArray access(2048, '\0');
    // The length 19 is given because the text starts with a zero byte, at which a plain C string
    // would end: four bytes, then the 15 letters of the name. As many bytes are replaced as are
    // put in, so the block stays 2048 long.
    access.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    // NotOurs means the content is not what the program makes, Damaged that it is but cannot be
    // read whole. The truncated file keeps its first third, header included, and so counts as
    // damaged. An existing file of no bytes is refused, whereas a path with no file gets a new
    // database.
    const struct {
        const char* name;
        QByteArray bytes;
        Failure failure;
    } cases[] = {
        {"access", access, Failure::NotOurs},
        {"garbage", QByteArray(5000, 'x'), Failure::NotOurs},
        {"empty", QByteArray(), Failure::NotOurs},
        {"truncated", sound.left(sound.size() / 3), Failure::Damaged},
        // Ours by its header, but not by what it holds: a trigger would change what every statement does.
        {"trigger",
         liveFile({QStringLiteral("create trigger keep after delete on subunion begin"
                                  " insert into subunion values (old.idtea, old.idunion, old.idLAB); end")}),
         Failure::NotOurs},
        {"no assignments", liveFile({QStringLiteral("drop table kabforuse")}), Failure::NotOurs},
        {"old report layout",
         liveFile({QStringLiteral("drop table troom"), QStringLiteral("create table troom (hong text, m1 text)")}),
         Failure::NotOurs},
        {"column missing", liveFile({QStringLiteral("alter table teacher drop column maxh")}), Failure::NotOurs},
        {"view of its own", liveFile({QStringLiteral("create view every as select * from teacher")}), Failure::NotOurs},
        {"index of its own", liveFile({QStringLiteral("create index byname on teacher (nametea)")}), Failure::NotOurs},
        // Statements edited in place: each changes what the program's statements would do.
        {"collation lost", liveFile(editedStatement("kabforuse", "tea text collate nocase", "tea text")),
         Failure::NotOurs},
        {"default changed", liveFile(editedStatement("teacher", "maxh integer default 0", "maxh integer default 1")),
         Failure::NotOurs},
        {"index no longer partial", liveFile(editedStatement("kabforuse_subject", " where ac = 0", "")),
         Failure::NotOurs},
        {"index no longer unique", liveFile(editedStatement("kabforuse_subject", "CREATE UNIQUE", "CREATE")),
         Failure::NotOurs},
        {"view reads otherwise", liveFile(editedStatement("teachclass", "order by k.rowid", "order by k.tea")),
         Failure::NotOurs},
    };
    for (const auto& c : cases) {
        const QString path = folder.file(QString::fromUtf8(c.name) + QStringLiteral(".mdb"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing writes out what is still buffered, so that open() sees the whole content.
        file.close();
        EXPECT_EQ(failureOf([&] { Database::open(path, FileKind::Live); }), c.failure) << c.name;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A refused file must be left byte for byte as it was, which rules out any repair or added
        // table during the check.
        EXPECT_EQ(file.readAll(), c.bytes) << c.name;
    }
    // A password file is no live file, nor the other way round.
    const QString passwords = folder.file(QStringLiteral("password.mdb"));
    // Creates the password file; the returned handle is dropped at the end of the statement,
    // before the file is inspected as a live one.
    Database::open(passwords, FileKind::Password);
    EXPECT_EQ(failureOf([&] { Database::inspect(passwords, FileKind::Live); }), Failure::NotOurs);
}

TEST(Database, TakesAFileOfOursWhateverTheEngineAddedAndHoweverItsStatementsAreWritten)
{
    TempFolder folder;
    // What must not matter: the statistics table that "analyze" adds to the schema, and blanks,
    // line breaks and the case of keywords in a stored statement. Compare the refused edits in the
    // test above, which change what a statement means.
    const struct {
        const char* name;
        QStringList statements;
    } cases[] = {
        {"analysed",
         {QStringLiteral("insert into kabforuse (tea, hong, sub) values ('001', '1/01', 'ท101')"),
          QStringLiteral("analyze")}},
        {"blank more", editedStatement("teacher", "teacher (", "teacher  (")},
        {"capitals and line breaks", editedStatement("Qunion", "Qunion as select", "Qunion AS\n  SELECT")},
        {"index spaced", editedStatement("kabforuse_subject", "on kabforuse (sub, hong)", "ON kabforuse(sub,hong)")},
    };
    for (const auto& c : cases) {
        const QString path = liveFileAfter(folder, QString::fromUtf8(c.name) + QStringLiteral(".mdb"), c.statements);
        // The file is inspected before it is opened, so that both ways in are shown to accept it.
        EXPECT_NO_THROW(Database::inspect(path, FileKind::Live)) << c.name;
        const auto db = Database::open(path, FileKind::Live);
        // A write shows that the file is usable and not merely accepted. No teacher is stored
        // beforehand, so the count must be exactly 1.
        db->exec(QStringLiteral("insert into teacher (idtea, nametea) values ('002', 'ครูสอง')"));
        EXPECT_EQ(count(*db, QStringLiteral("teacher")), 1) << c.name;
    }
}

TEST(Database, ReadOnlyFileIsRefused)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("teach_tableV2.mdb"));
    // The file has to be created while writing is still allowed; the permission is taken away
    // afterwards.
    Database::open(path, FileKind::Live);
    QFile::setPermissions(path, QFile::ReadOwner);
    // Some users, such as root, may write in spite of the permissions; for them the refusal cannot
    // be provoked, so the test is skipped.
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "running as a user whom permissions do not stop";
    EXPECT_EQ(failureOf([&] { Database::open(path, FileKind::Live); }), Failure::NotWritable);
}
