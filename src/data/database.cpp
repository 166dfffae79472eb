#include "data/database.h"

#include "data/filereplace.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>
#include <optional>

namespace data {

namespace {

constexpr int applicationId = 0x4B4C5652; // "KLVR" in the file header

QString newConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("kalvora-%1").arg(++counter);
}

bool looksLikeSqlite(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

/// A text as it is handed to the engine, which takes it as UTF-16 and stores it as UTF-8. A half of a
/// character pair standing alone has no UTF-8 form and becomes U+FFFD. A leading U+FEFF (or U+FFFE) would be
/// read as the byte-order mark of the UTF-16 text and dropped (or would turn the text's bytes round), so one
/// mark of the machine's own order goes before it, which the engine drops instead.
QVariant storable(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    const QChar replacement(QChar::ReplacementCharacter);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = replacement;
    }
    if (!text.isEmpty() && (text[0] == QChar(QChar::ByteOrderMark) || text[0] == QChar(QChar::ByteOrderSwapped)))
        text.prepend(QChar(QChar::ByteOrderMark));
    return text;
}

Failure classify(const QSqlError& error)
{
    const QString text = error.databaseText() + QLatin1Char(' ') + error.driverText();
    if (text.contains(QLatin1String("UNIQUE constraint")))
        return Failure::DuplicateKey;
    if (text.contains(QLatin1String("NOT NULL constraint")) ||
        text.contains(QLatin1String("constraint failed: required")))
        return Failure::EmptyRequired;
    if (text.contains(QLatin1String("not a database")))
        return Failure::NotOurs;
    if (text.contains(QLatin1String("malformed")) || text.contains(QLatin1String("corrupt")))
        return Failure::Damaged;
    if (text.contains(QLatin1String("readonly")) || text.contains(QLatin1String("read-only")) ||
        text.contains(QLatin1String("disk is full")) || text.contains(QLatin1String("unable to open")) ||
        text.contains(QLatin1String("disk I/O")))
        return Failure::NotWritable;
    return Failure::Other;
}

/// Opens a connection on an existing file without creating one.
QSqlDatabase connect(const QString& path, const QString& name, bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(classify(error) == Failure::Other ? Failure::NotWritable : classify(error), path, error.text());
    }
    return db;
}

void dropConnection(const QString& name)
{
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

/// A statement as the engine reads it: letters outside quotes in one case, every run of blanks and line breaks
/// one blank, none beside a bracket, comma or "=". Two statements that differ only there mean the same.
QString normalisedStatement(const QString& sql)
{
    static const QString tight = QStringLiteral("(),=");
    QString text;
    QChar quote;
    bool blank = false;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            text += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !text.isEmpty() && !tight.contains(ch) && !tight.contains(text.back()))
            text += QLatin1Char(' ');
        blank = false;
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('['))
            quote = ch == QLatin1Char('[') ? QLatin1Char(']') : ch;
        text += ch.unicode() < 128 ? ch.toLower() : ch;
    }
    return text;
}

/// The collation each of the table's columns compares its texts by, told by what a union over the column
/// merges: the engine keeps a column's declared collation in no pragma. One statement asks for every column.
std::optional<QStringList> collationsOf(QSqlQuery& query, const QString& table, const QStringList& columns)
{
    if (columns.isEmpty())
        return QStringList();
    QStringList merges;
    for (const QString& column : columns)
        for (const char* pair : {"'a' union select 'A'", "'b' union select 'b '"})
            merges << QStringLiteral("(select count(*) from (select %1 from %2 where 0 union select %3))")
                          .arg(quotedName(column), quotedName(table), QLatin1String(pair));
    if (!query.exec(QStringLiteral("select ") + merges.join(QLatin1Char(','))) || !query.next())
        return std::nullopt;
    QStringList collations;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const bool letterCase = query.value(int(2 * c)).toInt() == 1;
        const bool trailingBlanks = query.value(int(2 * c + 1)).toInt() == 1;
        collations << (letterCase       ? QStringLiteral("nocase")
                       : trailingBlanks ? QStringLiteral("rtrim")
                                        : QStringLiteral("binary"));
    }
    return collations;
}

/// The rows of a query as lines of their values; nothing when it fails.
std::optional<QStringList> linesOf(QSqlQuery& query, const QString& sql, const QString& value)
{
    QStringList lines;
    query.prepare(sql);
    query.addBindValue(value);
    if (!query.exec())
        return std::nullopt;
    const int columns = query.record().count();
    while (query.next()) {
        QStringList values;
        for (int c = 0; c < columns; ++c)
            values << (query.value(c).isNull() ? QStringLiteral("null") : query.value(c).toString());
        lines << values.join(QChar(0x1f));
    }
    return lines;
}

/// The structure of the file as the engine reads it, one line for each table, column, index, view and
/// trigger: what decides what the program's statements do, and not how the statements that made it were
/// written. The engine's own tables (the statistics an ANALYZE writes) are no part of it. Nothing when the file
/// cannot be read.
std::optional<QStringList> structureOf(QSqlQuery& query)
{
    if (!query.exec(QStringLiteral("select type, name, tbl_name, coalesce(sql, '') from sqlite_master"
                                   " where name not like 'sqlite\\_%' escape '\\'")))
        return std::nullopt;
    struct Entry {
        QString type, name, table, sql;
    };
    std::vector<Entry> entries;
    while (query.next())
        entries.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                           query.value(3).toString()});

    QStringList structure;
    const auto add = [&](const QString& prefix, const std::optional<QStringList>& lines) {
        if (!lines)
            return false;
        for (const QString& line : *lines)
            structure << prefix + QChar(0x1f) + line;
        return true;
    };
    for (const Entry& entry : entries) {
        const QString prefix = entry.type + QChar(0x1f) + entry.name;
        if (entry.type == QLatin1String("table")) {
            const auto columns = linesOf(query,
                                         QStringLiteral("select cid, name, upper(type), \"notnull\", dflt_value, pk,"
                                                        " hidden from pragma_table_xinfo(?) order by cid"),
                                         entry.name);
            if (!columns)
                return std::nullopt;
            structure << prefix;
            QStringList names;
            for (const QString& column : *columns)
                names << column.section(QChar(0x1f), 1, 1);
            const auto collations = collationsOf(query, entry.name, names);
            if (!collations)
                return std::nullopt;
            for (qsizetype c = 0; c < columns->size(); ++c)
                structure << prefix + QChar(0x1f) + QLatin1String("column") + QChar(0x1f) + columns->at(c) +
                                 QChar(0x1f) + collations->at(c);
            // Its indexes, the ones the engine made for its key and unique rules among them.
            const auto indexes = linesOf(query,
                                         QStringLiteral("select name, \"unique\", origin, partial"
                                                        " from pragma_index_list(?) order by name"),
                                         entry.name);
            if (!indexes)
                return std::nullopt;
            for (const QString& index : *indexes) {
                const QString name = index.section(QChar(0x1f), 0, 0);
                if (!add(prefix + QChar(0x1f) + QLatin1String("index") + QChar(0x1f) + index,
                         linesOf(query,
                                 QStringLiteral("select seqno, cid, name, \"desc\", lower(coll), key"
                                                " from pragma_index_xinfo(?) order by seqno"),
                                 name)))
                    return std::nullopt;
            }
        } else {
            // A view or trigger is what its statement says; so is an index beyond the columns that came with its
            // table, in the condition of a partial index or the expressions it is made over.
            structure << prefix + QChar(0x1f) + entry.table + QChar(0x1f) + normalisedStatement(entry.sql);
        }
    }
    structure.sort();
    return structure;
}

/// The schema a file of that kind holds when this program made it, read back from a database made in memory
/// by the same statements.
const QStringList& schemaOf(FileKind kind)
{
    static const auto make = [](FileKind of) {
        const QString name = newConnectionName();
        QStringList schema;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (db.open()) {
                QSqlQuery query(db);
                for (const QString& statement : of == FileKind::Live ? liveSchema() : passwordSchema())
                    query.exec(statement);
                schema = structureOf(query).value_or(QStringList());
            }
        }
        dropConnection(name);
        return schema;
    };
    static const QStringList live = make(FileKind::Live);
    static const QStringList password = make(FileKind::Password);
    return kind == FileKind::Live ? live : password;
}

/// Writes a whole new file beside the target and renames it, so a failure leaves no half-made file.
void createWhole(const QString& path, FileKind kind)
{
    const QString partial = path + QStringLiteral(".new");
    QFile::remove(partial);
    const QString name = newConnectionName();
    try {
        QSqlDatabase db = connect(partial, name, false);
        QSqlQuery query(db);
        const auto run = [&](const QString& sql) {
            if (!query.exec(sql))
                throw DbError(classify(query.lastError()), path, query.lastError().text());
        };
        run(QStringLiteral("pragma journal_mode = delete"));
        run(QStringLiteral("pragma application_id = %1").arg(applicationId));
        run(QStringLiteral("begin"));
        for (const QString& statement : kind == FileKind::Live ? liveSchema() : passwordSchema())
            run(statement);
        run(QStringLiteral("commit"));
        query.finish();
        db.close();
    } catch (...) {
        dropConnection(name);
        QFile::remove(partial);
        throw;
    }
    dropConnection(name);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw DbError(Failure::NotWritable, path, QStringLiteral("rename failed"));
    }
}

/// A command cut off in the middle of its commit (the program killed, the power gone) leaves its journal beside
/// the file, and the file holds the state before the command only once the journal has been played back. A
/// read-only connection cannot play it back and finds the file unreadable, so a connection that may write reads
/// it first, which plays the journal back. What goes wrong here is left for the inspection to tell.
void rollBackInterruptedCommand(const QString& path)
{
    if (!QFileInfo::exists(path + QStringLiteral("-journal")))
        return;
    const QString name = newConnectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("pragma schema_version"));
        }
    }
    dropConnection(name);
}

} // namespace

void Database::inspect(const QString& path, FileKind kind)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw DbError(Failure::Other, path, QStringLiteral("missing"));
    if (!looksLikeSqlite(path))
        throw DbError(Failure::NotOurs, path, QStringLiteral("no SQLite header"));
    const QString name = newConnectionName();
    Failure failure = Failure::Other;
    QString detail;
    {
        QSqlDatabase db;
        try {
            db = connect(path, name, true);
        } catch (const DbError& error) {
            QSqlDatabase::removeDatabase(name);
            throw DbError(error.failure() == Failure::NotWritable ? Failure::Damaged : error.failure(), path,
                          error.detail());
        }
        QSqlQuery query(db);
        const auto value = [&](const QString& sql) -> QVariant {
            if (!query.exec(sql) || !query.next())
                return {};
            return query.value(0);
        };
        const QVariant id = value(QStringLiteral("pragma application_id"));
        if (!id.isValid()) {
            failure = Failure::Damaged;
            detail = query.lastError().text();
        } else if (id.toInt() != applicationId) {
            failure = Failure::NotOurs;
            detail = QStringLiteral("foreign database");
        } else if (const auto schema = structureOf(query); !schema) {
            failure = Failure::Damaged;
            detail = query.lastError().text();
        } else if (*schema != schemaOf(kind)) {
            // The program's statements mean what they say only over its own tables: a table missing or laid
            // out otherwise, or a trigger or view brought in with the file, would change what they do.
            failure = Failure::NotOurs;
            detail = QStringLiteral("schema differs");
        } else if (const QString check = value(QStringLiteral("pragma quick_check")).toString();
                   check != QLatin1String("ok")) {
            // A row that breaks a rule of its table was written by no statement of ours: the file is whole,
            // but not a file of ours. Anything else the check finds is damage.
            const bool brokenRule = check.startsWith(QLatin1String("CHECK constraint failed")) ||
                                    check.startsWith(QLatin1String("NULL value in"));
            failure = brokenRule ? Failure::NotOurs : Failure::Damaged;
            detail = QStringLiteral("quick_check: ") + check;
        } else if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable()) {
            failure = Failure::NotWritable;
            detail = QStringLiteral("read-only");
        } else {
            failure = Failure::Other;
            detail.clear();
        }
        query.finish();
    }
    dropConnection(name);
    if (!detail.isEmpty())
        throw DbError(failure, path, detail);
}

std::unique_ptr<Database> Database::open(const QString& path, FileKind kind)
{
    if (!QFileInfo::exists(path))
        createWhole(path, kind);
    rollBackInterruptedCommand(path);
    inspect(path, kind);
    std::unique_ptr<Database> db(new Database(path, kind, {}));
    db->connectAgain();
    return db;
}

Database::Database(QString path, FileKind kind, QString connection)
    : m_path(std::move(path)), m_kind(kind), m_connection(std::move(connection))
{
}

Database::~Database()
{
    disconnect();
}

void Database::connectAgain()
{
    const QString name = newConnectionName();
    connect(m_path, name, false);
    m_connection = name;
    plain(QStringLiteral("pragma journal_mode = delete"));
    plain(QStringLiteral("pragma synchronous = full"));
}

void Database::disconnect()
{
    for (QSqlQuery* query : std::as_const(m_prepared))
        delete query;
    m_prepared.clear();
    dropConnection(m_connection);
}

void Database::replaceWith(const QString& replacement)
{
    if (m_depth > 0)
        throw DbError(Failure::Other, m_path, QStringLiteral("the file is in use by a command"));
    inspect(replacement, m_kind);
    disconnect();
    try {
        replaceFile(replacement, m_path);
    } catch (const DbError&) {
        connectAgain();
        throw;
    }
    connectAgain();
}

void Database::fail(const QSqlError& error, const QString& sql) const
{
    throw DbError(classify(error), m_path, error.text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

void Database::plain(const QString& sql)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(sql))
        fail(query.lastError(), sql);
}

QSqlQuery& Database::run(const QString& sql, const Values& values)
{
    if (m_failAt > 0 && --m_failAt == 0)
        throw DbError(Failure::NotWritable, m_path, QStringLiteral("injected failure [") + sql + QLatin1Char(']'));
    QSqlQuery*& query = m_prepared[sql];
    if (!query) {
        query = new QSqlQuery(QSqlDatabase::database(m_connection, false));
        query->setForwardOnly(true);
        if (!query->prepare(sql)) {
            const QSqlError error = query->lastError();
            delete query;
            m_prepared.remove(sql);
            fail(error, sql);
        }
    }
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, storable(values[i]));
    if (!query->exec()) {
        const QSqlError error = query->lastError();
        query->finish();
        fail(error, sql);
    }
    return *query;
}

Rows Database::select(const QString& sql, const Values& values)
{
    QSqlQuery& query = run(sql, values);
    Rows rows;
    const int columns = query.record().count();
    while (query.next()) {
        Row row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(query.value(c));
        rows.push_back(std::move(row));
    }
    query.finish();
    return rows;
}

QVariant Database::scalar(const QString& sql, const Values& values)
{
    QSqlQuery& query = run(sql, values);
    QVariant value;
    if (query.next())
        value = query.value(0);
    query.finish();
    return value;
}

int Database::exec(const QString& sql, const Values& values)
{
    QSqlQuery& query = run(sql, values);
    const int changed = query.numRowsAffected();
    query.finish();
    return changed;
}

void Database::copyTo(const QString& target)
{
    QFile::remove(target);
    run(QStringLiteral("vacuum into ?"), {target});
}

void Database::begin()
{
    if (m_depth == 0)
        plain(QStringLiteral("begin immediate"));
    else
        plain(QStringLiteral("savepoint level%1").arg(m_depth));
    ++m_depth;
}

void Database::commit()
{
    --m_depth;
    try {
        if (m_depth == 0)
            plain(QStringLiteral("commit"));
        else
            plain(QStringLiteral("release level%1").arg(m_depth));
    } catch (...) {
        ++m_depth;
        throw;
    }
}

void Database::rollback()
{
    --m_depth;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (m_depth == 0)
        query.exec(QStringLiteral("rollback"));
    else {
        query.exec(QStringLiteral("rollback to level%1").arg(m_depth));
        query.exec(QStringLiteral("release level%1").arg(m_depth));
    }
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString foldedKey(const QString& key)
{
    QString text = key;
    for (QChar& ch : text)
        if (ch.unicode() < 128)
            ch = ch.toLower();
    return text;
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    m_db.commit();
    m_done = true;
}

} // namespace data
