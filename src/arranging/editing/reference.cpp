#include "arranging/editing/reference.h"

#include "data/records.h"

namespace arranging::editing {

namespace {

// Keys compare as the file compares them: letter case of ASCII aside.
QString folded(const QString& key)
{
    QString text = key;
    for (QChar& ch : text)
        if (ch.unicode() < 128)
            ch = ch.toLower();
    return text;
}

} // namespace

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
    return m_blockLength.value(folded(subject), 0);
}

std::optional<QString> SchoolReference::teacherName(const QString& teacherId) const
{
    const auto found = m_teacherName.constFind(folded(teacherId));
    if (found == m_teacherName.constEnd())
        return std::nullopt;
    return *found;
}

void SchoolReference::addSubject(const QString& subject, int blockLength)
{
    if (!m_blockLength.contains(folded(subject)))
        m_blockLength.insert(folded(subject), blockLength);
}

void SchoolReference::addTeacher(const QString& teacherId, const QString& name)
{
    if (!m_teacherName.contains(folded(teacherId)))
        m_teacherName.insert(folded(teacherId), name);
}

} // namespace arranging::editing
