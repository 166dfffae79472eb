/*
 * Carries a database failure from where it is thrown to where it is shown. The kind of failure
 * picks one fixed Thai sentence, while the technical detail stays in what() and detail().
 */
#include "data/errors.h"

#include <QDir>
#include <QFileInfo>

namespace data {

// The base is built before the members, so what() copies the text while `detail` is still whole;
// only then is it moved from.
DbError::DbError(Failure failure, QString file, QString detail)
    : std::runtime_error(detail.toStdString()), m_failure(failure), m_file(std::move(file)), m_detail(std::move(detail))
{
}

QString DbError::userMessage() const
{
    const QString name = QFileInfo(m_file).fileName();
    switch (m_failure) {
    case Failure::DuplicateKey:
        return QStringLiteral("มีข้อมูลนี้อยู่แล้ว บันทึกซ้ำไม่ได้");
    case Failure::EmptyRequired:
        return QStringLiteral("กรุณาป้อนข้อมูลให้ครบ");
    case Failure::NoRow:
        return QStringLiteral("ไม่พบข้อมูลที่ต้องการแก้ไข อาจถูกลบไปแล้ว");
    case Failure::NotOurs:
        return QStringLiteral("แฟ้ม %1 ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงไม่ได้เปิดและไม่ได้แก้ไขแฟ้มนั้น").arg(name);
    case Failure::Damaged:
        return QStringLiteral("แฟ้ม %1 เสียหาย อ่านไม่ได้ทั้งแฟ้ม จึงไม่ได้แก้ไขแฟ้มนั้น").arg(name);
    case Failure::NotWritable:
        return QStringLiteral("บันทึกลงแฟ้ม %1 ไม่ได้ (แฟ้มหรือโฟลเดอร์ห้ามเขียน หรือดิสก์เต็ม) ข้อมูลยังเหมือนเดิม").arg(name);
    case Failure::InUse:
        // The folder lock passes the folder itself as the file, so the whole path is shown here
        // instead of its last part.
        return QStringLiteral("โปรแกรมเปิดอยู่แล้วในโฟลเดอร์นี้ (%1) จึงเปิดซ้ำอีกไม่ได้ กรุณาใช้โปรแกรมที่เปิดอยู่")
            .arg(QDir::toNativeSeparators(m_file));
    case Failure::Other:
        break;
    }
    return QStringLiteral("บันทึกลงแฟ้ม %1 ไม่สำเร็จ ข้อมูลยังเหมือนเดิม").arg(name);
}

} // namespace data
