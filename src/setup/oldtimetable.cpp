#include "setup/oldtimetable.h"

#include <QSet>

namespace setup::oldimport {

namespace {

using data::TimetableRow;
using data::TimetableTable;

constexpr TimetableTable tables[] = {TimetableTable::ByClass, TimetableTable::ByTeacher, TimetableTable::ByRoom};

const QString& owner(TimetableTable table, const TimetableRow& row)
{
    return table == TimetableTable::ByClass     ? row.classKey
           : table == TimetableTable::ByTeacher ? row.teacher
                                                : row.room;
}

QString slotOf(TimetableTable table, const TimetableRow& row)
{
    return QStringLiteral("%1|%2|%3").arg(owner(table, row)).arg(row.day).arg(row.period);
}

} // namespace

std::array<std::vector<std::optional<Refusal>>, 3> planTimetable(const TimetableRows& live, const TimetableRows& old)
{
    std::array<std::vector<std::optional<Refusal>>, 3> fates;
    for (const TimetableTable table : tables) {
        const auto t = size_t(table);
        QSet<QString> taken;
        for (const TimetableRow& row : live[t])
            taken.insert(slotOf(table, row));
        fates[t].resize(old[t].size());
        for (size_t i = 0; i < old[t].size(); ++i) {
            const QString slot = slotOf(table, old[t][i]);
            if (taken.contains(slot))
                fates[t][i] = Refusal::SlotTaken;
            else
                taken.insert(slot);
        }
    }
    return fates;
}

} // namespace setup::oldimport
