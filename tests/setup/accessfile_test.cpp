/*
 * Opens Access files through AccessFile and checks the tables, columns and cells it finds by name.
 * Tests that need real files take them from a folder named in the environment and are skipped
 * without it, while the refusal test still runs on files it writes itself. The last test reads one
 * sample through both SeparatelyReadFile and AccessFile, then feeds each a spoilt copy: the first
 * must turn the damage into an OldFileError, the second must bring its process down.
 */
#include "setup/accessfile.h"
#include "setup/separatereading.h"

#include "support/tempprogram.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <unistd.h>

using setup::AccessFile;
using setup::OldFileError;
using testing_support::TempFolder;

namespace {

/// The folder of the sample Access files, or "" when this run has none.
QString samples()
{
    // An unset variable and one set to nothing both come out as an empty string, so either way the
    // sample tests are skipped.
    return qEnvironmentVariable("KALVORA_ACCESS_SAMPLES");
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper
// function it would leave the helper and let the test run on.
#define NEED_SAMPLES()                                                                                                 \
    if (samples().isEmpty())                                                                                           \
    GTEST_SKIP() << "KALVORA_ACCESS_SAMPLES names no folder of sample Access files"

QString sample(const char* name)
{
    return QDir(samples()).filePath(QString::fromUtf8(name));
}

} // namespace

// The column is asked for as "a" here and as "A" in the separate reading test, and both expect the
// same cell, so column lookup must not depend on case.
TEST(AccessFile, ReadsAccess97TextsInTheThaiCodePage)
{
    NEED_SAMPLES();
    const auto file = AccessFile::open(sample("access97-thai.mdb"));
    EXPECT_TRUE(file->tableNames().contains(QStringLiteral("ผลไม้1")));
    const auto fruit = file->table(QStringLiteral("ผลไม้1"));
    ASSERT_TRUE(fruit);
    const int a = fruit->column(QStringLiteral("a"));
    ASSERT_GE(a, 0);
    // The cells below are reached by plain indexing, so a short table has to stop the test here.
    ASSERT_GE(fruit->rows.size(), 2u);
    EXPECT_EQ(fruit->rows[1][a].toString(), QStringLiteral("ทุเรียน"));
    EXPECT_EQ(fruit->rows[1][fruit->column(QStringLiteral("D"))].toLongLong(), 222);
    EXPECT_DOUBLE_EQ(fruit->rows[1][fruit->column(QStringLiteral("F"))].toDouble(), 444.555);
    EXPECT_FALSE(file->table(QStringLiteral("teacher")));
}

TEST(AccessFile, ReadsAccess2000TablesWholeInTheirOrder)
{
    NEED_SAMPLES();
    const auto file = AccessFile::open(sample("TEACH_TABLE.MDB"));
    const struct {
        const char* table;
        std::size_t rows;
    } cases[] = {{"class", 7},     {"LAB", 9},        {"subject", 78},   {"teacher", 14},    {"Union", 5},
                 {"subunion", 19}, {"kabforuse", 80}, {"tablelab", 138}, {"tableroom", 222}, {"tableteacher", 196}};
    for (const auto& [name, rows] : cases) {
        const auto table = file->table(QString::fromUtf8(name));
        ASSERT_TRUE(table) << name;
        EXPECT_EQ(table->rows.size(), rows) << name;
    }
    const auto teachers = file->table(QStringLiteral("teacher"));
    const int id = teachers->column(QStringLiteral("IDTEA"));
    const int name = teachers->column(QStringLiteral("nametea"));
    // Checking the last row by position ties the test to the order of rows as well as to their
    // number.
    EXPECT_EQ(teachers->rows.back()[id].toString(), QStringLiteral("001"));
    EXPECT_EQ(teachers->rows.back()[name].toString(), QStringLiteral("ซ้ำ O'Neil"));
    const auto subjects = file->table(QStringLiteral("subject"));
    EXPECT_DOUBLE_EQ(subjects->rows.front()[subjects->column(QStringLiteral("unit"))].toDouble(), 1.5);
}

TEST(AccessFile, RefusesWhatIsNoWholeAccessFile)
{
    TempFolder folder;
    // The file closes when the lambda returns, so its bytes are on disk before anything opens the
    // path.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QStringList files = {
        folder.file(QStringLiteral("missing.mdb")), write(QStringLiteral("empty.mdb"), {}),
        write(QStringLiteral("garbage.mdb"), QByteArray(8192, 'z')),
        write(QStringLiteral("sqlite.mdb"), QByteArray("SQLite format 3\0", 16) + QByteArray(8192, 0))};
    // A sample is cut a little past its half, 8192 bytes to 4196 for instance, so it still begins
    // like a real Access file but ends inside a page.
    if (!samples().isEmpty()) {
        for (const char* name : {"TEACH_TABLE.MDB", "access97-thai.mdb"}) {
            QFile whole(sample(name));
            ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
            const QByteArray bytes = whole.readAll();
            files << write(QStringLiteral("cut-%1").arg(QLatin1String(name)), bytes.left(bytes.size() / 2 + 100));
        }
    }
    for (const QString& path : files)
        EXPECT_THROW(AccessFile::open(path), OldFileError) << path.toStdString();
}

TEST(SeparatelyReadFile, GivesWhatTheReaderGivesAndOutlivesAFileThatKillsIt)
{
    NEED_SAMPLES();
    const auto apart = setup::SeparatelyReadFile::read(sample("access97-thai.mdb"));
    const auto fruit = apart->table(QStringLiteral("ผลไม้1"));
    ASSERT_TRUE(fruit);
    EXPECT_EQ(fruit->rows.at(1).at(fruit->column(QStringLiteral("A"))).toString(), QStringLiteral("ทุเรียน"));
    EXPECT_EQ(apart->table(QStringLiteral("ผลไม้1"))->rows,
              AccessFile::open(sample("access97-thai.mdb"))->table(QStringLiteral("ผลไม้1"))->rows);
    EXPECT_FALSE(apart->table(QStringLiteral("class")));

    // A file spoilt at random until it kills the library that reads it: the 1452nd of this series.
    QFile whole(sample("access97-thai.mdb"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    constexpr int page = 2048;
    QRandomGenerator random(42);
    QByteArray spoilt;
    // Each pass starts again from the whole bytes, so only the last one shapes the file. The
    // earlier passes still matter because they advance the seeded generator: leaving one out or
    // reordering the draws gives a different file. The single bytes all fall after the first page,
    // and since 1452 divides by 3, the last pass also overwrites one whole later page.
    for (int trial = int(bytes.size() / page); trial <= 1452; ++trial) {
        spoilt = bytes;
        for (int i = random.bounded(1, 50); i > 0; --i)
            spoilt[random.bounded(page, int(bytes.size()))] = char(random.bounded(256));
        if (trial % 3 == 0) {
            const int at = random.bounded(1, int(bytes.size() / page));
            for (int i = 0; i < page; ++i)
                spoilt[at * page + i] = char(random.bounded(256));
        }
    }
    TempFolder folder;
    QFile file(folder.file(QStringLiteral("spoilt.mdb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(spoilt);
    file.close();

    try {
        setup::SeparatelyReadFile::read(file.fileName());
        ADD_FAILURE() << "the spoilt file was read";
    } catch (const OldFileError& error) {
        EXPECT_EQ(error.userMessage(), QStringLiteral("แฟ้ม spoilt.mdb เสียหาย อ่านไม่ได้"));
    }
    // Read in the program's own process, the same file ends it.
    GTEST_FLAG_SET(death_test_style, "fast");
    // Reaching exit(0) fails the test, since a death test wants an abnormal end. The alarm ends a
    // read that hangs, and the empty pattern accepts whatever the dying process prints.
    EXPECT_DEATH(
        {
            ::alarm(20);
            const auto old = AccessFile::open(file.fileName());
            for (const QString& table : old->tableNames())
                old->table(table);
            std::exit(0);
        },
        "");
}
