/*
 * Reads the teachers first, so that one pass over the assignments can look up names while it
 * gathers classes, teacher items and booked rooms through DistinctList. The room table is then
 * copied in its own order.
 */
#include "arranging/screen/selectorlists.h"

#include "data/markers.h"
#include "data/records.h"

#include <QHash>
#include <QSet>

namespace arranging {

namespace {

/// Adds the text unless one of the same key, as the file compares keys, is already in the list.
class DistinctList {
public:
    explicit DistinctList(QStringList& list) : m_list(list) {}
    void add(const QString& text, const QString& key)
    {
        const QString folded = data::foldedKey(key);
        if (!m_seen.contains(folded)) {
            m_seen.insert(folded);
            m_list << text;
        }
    }

private:
    QStringList& m_list;
    QSet<QString> m_seen;
};

} // namespace

SelectorLists readSelectorLists(data::Database& db)
{
    SelectorLists lists;
    // Keyed by folded id; when an id occurs twice, the first name is kept.
    QHash<QString, QString> names;
    for (const data::Teacher& teacher : data::readTeachers(db))
        if (!names.contains(data::foldedKey(teacher.id)))
            names.insert(data::foldedKey(teacher.id), teacher.name);

    DistinctList classes(lists.classKeys), teachers(lists.teacherItems), booked(lists.bookedRooms);
    for (const data::Assignment& row : data::readAssignments(db)) {
        if (!row.isActivity)
            classes.add(row.classKey, row.classKey);
        // An assigned teacher without a record gets no item. The newline in the key separates id
        // from name, so "a" with "bc" differs from "ab" with "c".
        if (const auto name = names.constFind(data::foldedKey(row.teacher)); name != names.constEnd())
            teachers.add(data::marker::teacherItem(row.teacher, *name), row.teacher + QLatin1Char('\n') + *name);
        booked.add(row.room, row.room);
    }
    for (const data::Room& room : data::readRooms(db))
        lists.rooms << room.id;
    return lists;
}

} // namespace arranging
