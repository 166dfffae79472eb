/*
 * Copies the subjects and teachers into two hash tables, so that later lookups need no database.
 * Adding and looking up both pass the key through data::foldedKey; if one side skipped it, keys
 * differing in letter case would no longer meet.
 */
#include "arranging/editing/reference.h"

#include "data/records.h"

namespace arranging::editing {

SchoolReference SchoolReference::read(data::Database& db)
{
    SchoolReference reference;
    for (const data::Subject& subject : data::readSubjects(db))
        reference.addSubject(subject.id, subject.blockLength);
    for (const data::Teacher& teacher : data::readTeachers(db))
        reference.addTeacher(teacher.id, teacher.name);
    return reference;
}

int SchoolReference::blockLength(const QString& subject) const
{
    return m_blockLength.value(data::foldedKey(subject), 0);
}

std::optional<QString> SchoolReference::teacherName(const QString& teacherId) const
{
    const auto found = m_teacherName.constFind(data::foldedKey(teacherId));
    if (found == m_teacherName.constEnd())
        return std::nullopt;
    return *found;
}

void SchoolReference::addSubject(const QString& subject, int blockLength)
{
    // The first row of a key wins: "ab" with 2 and then "AB" with 1 leaves 2.
    if (!m_blockLength.contains(data::foldedKey(subject)))
        m_blockLength.insert(data::foldedKey(subject), blockLength);
}

void SchoolReference::addTeacher(const QString& teacherId, const QString& name)
{
    // The test is on the key and not on the name, so an empty name added first also stays.
    if (!m_teacherName.contains(data::foldedKey(teacherId)))
        m_teacherName.insert(data::foldedKey(teacherId), name);
}

} // namespace arranging::editing
