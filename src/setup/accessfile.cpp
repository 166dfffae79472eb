#include "setup/accessfile.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <mdbtools.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace setup {

namespace {

constexpr qint64 jet3PageSize = 2048;
constexpr qint64 jet4PageSize = 4096;

/// The page size of an Access file by its header, or 0 when the file does not start like one. A file cut
/// short (not a whole number of pages) counts as no Access file: its reader would run past its end.
qint64 pageSizeOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(0x20);
    if (header.size() < 0x20 || !header.startsWith(QByteArray("\0\1\0\0", 4)))
        return 0;
    const QByteArray engine = header.mid(4, 15);
    if (engine != "Standard Jet DB" && engine != "Standard ACE DB")
        return 0;
    const qint64 pageSize = header.at(0x14) == 0 ? jet3PageSize : jet4PageSize;
    const qint64 size = file.size();
    return size >= 3 * pageSize && size % pageSize == 0 ? pageSize : 0;
}

/// Texts come out as UTF-8 whatever the environment asks of the library: Access 97 stored them in the
/// Thai code page, later versions in UCS-2.
bool readTextsAsUtf8(MdbHandle* mdb)
{
    mdb_iconv_close(mdb);
    const char* stored = IS_JET3(mdb) ? "CP874" : "UCS-2LE";
    mdb->iconv_in = iconv_open("UTF-8", stored);
    mdb->iconv_out = iconv_open(stored, "UTF-8");
    return mdb->iconv_in != iconv_t(-1) && mdb->iconv_out != iconv_t(-1);
}

QVariant number(const QByteArray& text)
{
    bool ok = false;
    const double value =
        QLocale::c().toDouble(QString::fromLatin1(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok ? QVariant(value) : QVariant();
}

/// A bound value as the library hands it over (as text), in the type of its column.
QVariant valueOf(int columnType, const char* text, int length)
{
    if (length <= 0)
        return {};
    const QByteArray bytes(text, length);
    switch (columnType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
        bool ok = false;
        const qlonglong value = bytes.toLongLong(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return number(bytes);
    case MDB_TEXT:
    case MDB_DATETIME:
    case MDB_REPID:
        return QString::fromUtf8(bytes);
    default: // pictures and other binary values have no place in the school's tables
        return {};
    }
}

} // namespace

struct AccessFile::Handle {
    MdbHandle* mdb = nullptr;
    struct Entry {
        QString name;
        unsigned long page = 0;
    };
    std::vector<Entry> tables; // the file's own tables, in the file's order

    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }

    /// An entry of the file's catalog, for the library to read the table at that page.
    MdbCatalogEntry entry(const QByteArray& name, unsigned long page) const
    {
        MdbCatalogEntry made;
        std::memset(&made, 0, sizeof made);
        made.mdb = mdb;
        made.object_type = MDB_TABLE;
        made.table_pg = page;
        std::snprintf(made.object_name, sizeof made.object_name, "%s", name.constData());
        return made;
    }

    /// Reads the catalog (MSysObjects, on page 2) for the user tables. The library's own catalog reader
    /// also parses every object's property blob, and on a damaged blob it runs for ever; the tables'
    /// names and pages are all that a reading needs.
    bool readCatalog()
    {
        MdbCatalogEntry objects = entry("MSysObjects", 2);
        const std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> table(mdb_read_table(&objects), mdb_free_tabledef);
        if (!table || !mdb_read_columns(table.get()))
            return false;
        char id[256] = {}, name[MDB_BIND_SIZE] = {}, type[256] = {}, flags[256] = {};
        if (mdb_bind_column_by_name(table.get(), const_cast<gchar*>("Id"), id, nullptr) == -1 ||
            mdb_bind_column_by_name(table.get(), const_cast<gchar*>("Name"), name, nullptr) == -1 ||
            mdb_bind_column_by_name(table.get(), const_cast<gchar*>("Type"), type, nullptr) == -1 ||
            mdb_bind_column_by_name(table.get(), const_cast<gchar*>("Flags"), flags, nullptr) == -1)
            return false;
        mdb_rewind_table(table.get());
        const std::size_t expected = table->num_rows;
        std::size_t rows = 0;
        while (mdb_fetch_row(table.get())) {
            if (++rows > expected)
                return false;
            // System and hidden objects carry these flags; linked tables have a type of their own.
            constexpr unsigned long systemFlags = 0x80000002;
            if ((std::atoi(type) & 0x7F) == MDB_TABLE && (std::strtoul(flags, nullptr, 10) & systemFlags) == 0)
                tables.push_back({QString::fromUtf8(name), std::strtoul(id, nullptr, 10) & 0x00FFFFFF});
        }
        return rows == expected;
    }
};

int OldTable::column(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::unique_ptr<AccessFile> AccessFile::open(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo(path).isFile())
        throw OldFileError(QStringLiteral("ไม่พบแฟ้ม %1 ในโฟลเดอร์ของโปรแกรม").arg(name));
    const QString unreadable = QStringLiteral("แฟ้ม %1 ไม่ใช่ฐานข้อมูล Access หรือแฟ้มเสียหาย อ่านไม่ได้").arg(name);
    if (pageSizeOf(path) == 0)
        throw OldFileError(unreadable);
    auto handle = std::make_unique<Handle>();
    handle->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!handle->mdb || !readTextsAsUtf8(handle->mdb) || !handle->readCatalog())
        throw OldFileError(unreadable);
    mdb_set_boolean_fmt_numbers(handle->mdb);
    mdb_set_date_fmt(handle->mdb, "%Y-%m-%d %H:%M:%S");
    return std::unique_ptr<AccessFile>(new AccessFile(path, std::move(handle)));
}

AccessFile::AccessFile(QString path, std::unique_ptr<Handle> handle)
    : m_path(std::move(path)), m_handle(std::move(handle))
{
}

AccessFile::~AccessFile() = default;

QStringList AccessFile::tableNames() const
{
    QStringList names;
    for (const Handle::Entry& entry : m_handle->tables)
        names << entry.name;
    return names;
}

std::optional<OldTable> AccessFile::table(const QString& name)
{
    const auto found = std::find_if(m_handle->tables.begin(), m_handle->tables.end(), [&](const Handle::Entry& entry) {
        return entry.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == m_handle->tables.end())
        return std::nullopt;

    const QString unreadable =
        QStringLiteral("ตาราง %1 ในแฟ้ม %2 เสียหาย อ่านได้ไม่ครบ").arg(found->name, QFileInfo(m_path).fileName());
    MdbCatalogEntry entry = m_handle->entry(found->name.toUtf8(), found->page);
    const std::unique_ptr<MdbTableDef, void (*)(MdbTableDef*)> definition(mdb_read_table(&entry), mdb_free_tabledef);
    if (!definition || !mdb_read_columns(definition.get()))
        throw OldFileError(unreadable);
    mdb_rewind_table(definition.get());

    MdbTableDef* def = definition.get();
    const int columnCount = int(def->num_cols);
    OldTable table;
    std::vector<int> types(columnCount);
    std::vector<QByteArray> buffers(columnCount, QByteArray(qsizetype(m_handle->mdb->bind_size), '\0'));
    std::vector<int> lengths(columnCount, 0);
    for (int c = 0; c < columnCount; ++c) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(def->columns, c));
        table.columns << QString::fromUtf8(column->name);
        types[c] = column->col_type;
        // Long texts and pictures live on chains of pages that a damaged file can send in a circle; the
        // school's tables have none, so they are not followed.
        if (types[c] != MDB_MEMO && types[c] != MDB_OLE)
            mdb_bind_column(def, c + 1, buffers[c].data(), &lengths[c]);
    }
    // The table's own count of its rows tells a whole reading from one cut short by a damaged page.
    const std::size_t expected = def->num_rows;
    while (mdb_fetch_row(def)) {
        if (table.rows.size() == expected)
            throw OldFileError(unreadable);
        data::Row row;
        row.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            row.append(valueOf(types[c], buffers[c].constData(), lengths[c]));
        table.rows.push_back(std::move(row));
    }
    if (table.rows.size() != expected)
        throw OldFileError(unreadable);
    return table;
}

} // namespace setup
