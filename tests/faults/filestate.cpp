#include "filestate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace faults {

QByteArray contentDigest(data::Database& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const data::Rows tables =
        db.select(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    for (const data::Row& table : tables) {
        hash.addData(table[0].toString().toUtf8() + '\n');
        for (const data::Row& row :
             db.select(QStringLiteral("select * from \"%1\" order by rowid").arg(table[0].toString()))) {
            for (const QVariant& value : row)
                hash.addData(value.isNull() ? QByteArray("\x01|") : value.toString().toUtf8() + '|');
            hash.addData("\n");
        }
    }
    return hash.result().toHex();
}

QByteArray contentDigest(const QString& path)
{
    return contentDigest(*data::Database::open(path, data::FileKind::Live));
}

void copyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files | QDir::Hidden))
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            ADD_FAILURE() << "cannot copy " << name.toStdString();
}

} // namespace faults
