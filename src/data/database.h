#pragma once

#include "data/errors.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace data {

using Values = QVariantList;
using Row = QVariantList;
using Rows = std::vector<Row>;

/// Which of the program's two database files a connection is for.
enum class FileKind {
    Live,     // teach_tableV2.mdb: the school's data
    Password, // password.mdb: the administrator password
};

/// One open database file of the program.
///
/// Every value goes in bound, so a quote is a character like any other. A statement that fails throws
/// DbError; a Transaction rolls back what the command wrote before that.
///
/// Row order, for every reader: a plain table reads in insertion order (`order by rowid`); rows with
/// equal sort keys, and joins without an order, come in insertion order of the leading table; texts
/// sort by code point. Keys compare without regard to letter case (their columns collate `nocase`).
class Database {
public:
    /// Opens the file, first creating it whole (or not at all) when it does not exist.
    /// A file that is not ours, is damaged or cannot be written is left untouched and throws. The journal of a
    /// command that was cut off (the program killed) is played back first, so the file holds the state before it.
    static std::unique_ptr<Database> open(const QString& path, FileKind kind);

    /// Throws unless the file is a sound, writable database of this program of that kind.
    static void inspect(const QString& path, FileKind kind);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return m_path; }
    FileKind kind() const { return m_kind; }

    /// Runs a query and returns all its rows.
    Rows select(const QString& sql, const Values& values = {});
    /// The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Values& values = {});
    /// Runs a statement that changes rows and returns how many it changed.
    int exec(const QString& sql, const Values& values = {});

    bool inTransaction() const { return m_depth > 0; }

    /// Tests only: the n-th statement from now on (counted from 1) fails as a full disk would; 0 stops it.
    void failStatement(int n) { m_failAt = n; }

    /// The database's own image as a consistent copy written to another file (for backups).
    void copyTo(const QString& target);

    /// Puts another file in place of this one and goes on with it (a restore): `replacement` must be a sound
    /// database of this kind. The connection closes, the replacement is renamed over this file in one step
    /// and the connection opens again, so every later statement reads the new data. Throws with this file
    /// and its connection as they were when the replacement is not sound or cannot take its place.
    void replaceWith(const QString& replacement);

private:
    friend class Transaction;
    Database(QString path, FileKind kind, QString connection);

    void connectAgain();
    void disconnect();
    QSqlQuery& run(const QString& sql, const Values& values);
    void plain(const QString& sql);
    [[noreturn]] void fail(const QSqlError& error, const QString& sql) const;

    void begin();
    void commit();
    void rollback();

    QString m_path;
    FileKind m_kind;
    QString m_connection;
    QHash<QString, QSqlQuery*> m_prepared;
    int m_depth = 0;
    int m_failAt = 0;
};

/// A key as the file compares keys (`collate nocase`): ASCII letters without their case, every other character
/// as it stands. Two keys name the same row when their folded texts are equal.
QString foldedKey(const QString& key);
/// Whether two keys name the same row, as the file compares them.
inline bool sameKey(const QString& a, const QString& b)
{
    return foldedKey(a) == foldedKey(b);
}

/// A table's or column's name as a statement names it: in double quotes, a quote in it doubled.
QString quotedName(const QString& name);

/// One command's writes: rolled back when the guard leaves scope uncommitted.
/// Guards nest; only the outermost one reaches the file.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace data
