#pragma once

#include "data/database.h"

#include <QHash>
#include <QString>

#include <optional>

namespace arranging::editing {

/// What hand editing looks up while the mouse moves: the block length of each subject and the name of each
/// teacher. It is read once when the screen comes up, so that hovering and picking ask the file nothing.
class SchoolReference {
public:
    SchoolReference() = default;
    static SchoolReference read(data::Database& db);

    /// The subject's periods per block (`help`), 0 for a subject that has no row; keys compare letter case aside.
    int blockLength(const QString& subject) const;
    /// The teacher's name, or nothing when there is no such teacher (an empty name is a name).
    std::optional<QString> teacherName(const QString& teacherId) const;

    void addSubject(const QString& subject, int blockLength);
    void addTeacher(const QString& teacherId, const QString& name);

private:
    QHash<QString, int> m_blockLength;
    QHash<QString, QString> m_teacherName;
};

} // namespace arranging::editing
