#include "arranging/screen/gridcolumns.h"

#include "arranging/arrangement.h"
#include "arranging/screen/timetablemodel.h"
#include "data/markers.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>

namespace arranging {

namespace {

/// Widths of texts, each measured once: a week repeats its cell texts many times.
class Widths {
public:
    explicit Widths(const QFont& font) : m_metrics(font) {}

    int of(const QString& text)
    {
        const auto known = m_known.constFind(text);
        if (known != m_known.constEnd())
            return *known;
        const int width = m_metrics.horizontalAdvance(text);
        m_known.insert(text, width);
        return width;
    }
    const QFontMetrics& metrics() const { return m_metrics; }

private:
    QFontMetrics m_metrics;
    QHash<QString, int> m_known;
};

} // namespace

ColumnPlan planGridColumns(const Arrangement* week, const QFont& font)
{
    Widths widths(font);
    const QFontMetrics& metrics = widths.metrics();
    // Room for a cell's or a heading's margins and its grid line.
    const int padding = metrics.averageCharWidth() * 2;
    ColumnPlan plan;

    int entity = 0;
    for (const QString& heading : {QStringLiteral("ห้องเรียน"), QStringLiteral("อาจารย์"), QStringLiteral("ห้องปฏิบัติการ")})
        entity = std::max(entity, widths.of(heading));
    int day = widths.of(QStringLiteral("วัน"));
    for (int d = 1; d <= dayCount; ++d)
        day = std::max(day, widths.of(dayName(d)));
    plan.day = day + padding;

    if (week) {
        // The labels: class keys, the lines of the teacher box, and the room ids beside the picker's arrow.
        int labels = 0;
        for (const ClassEntity& schoolClass : week->classes())
            labels = std::max(labels, widths.of(schoolClass.key));
        for (const TeacherEntity& teacher : week->teachers())
            for (const QString& line : teacherBoxText(teacherLabel(teacher.id, teacher.name)).split(QLatin1Char('\n')))
                labels = std::max(labels, widths.of(line));
        for (const RoomEntity& room : week->rooms())
            labels = std::max(labels, widths.of(room.id) + metrics.height());
        // A very long name may not take the periods' room: the box shows what fits.
        entity = std::max(entity, std::min(labels, metrics.averageCharWidth() * 22));

        // A lesson's text is its three parts joined: the widest of each part, wherever it stands, bounds
        // them all, without measuring every lesson (shaping Thai text is not cheap).
        const auto widestOf = [&widths](const auto& items, auto part) {
            int widest = 0;
            for (const auto& item : items)
                widest = std::max(widest, widths.of(part(item)));
            return widest;
        };
        const int classes = widestOf(week->classes(), [](const ClassEntity& c) { return c.key; });
        const int teachers = widestOf(week->teachers(), [](const TeacherEntity& t) { return t.id; });
        const int rooms = std::max(widestOf(week->rooms(), [](const RoomEntity& r) { return r.id; }),
                                   widths.of(data::marker::noRoom));
        const int subjects = widestOf(week->assignments(), [](const Assignment& a) { return a.subject; });
        const int bars = 2 * widths.of(QStringLiteral("||"));
        int widest = bars + subjects + std::max({teachers + rooms, classes + rooms, classes + teachers});
        // The activities, free texts and locks stand as they are.
        for (Side side : {Side::Class, Side::Teacher, Side::Room})
            for (int index = 0; index < week->count(side); ++index)
                for (int d = 1; d <= dayCount; ++d)
                    for (int period = 1; period <= week->periodsPerDay(); ++period) {
                        const Cell& cell = week->cell(side, index, {d, period});
                        if (cell.isEntry() && !cell.isSplit())
                            widest = std::max(widest, widths.of(cell.text()));
                    }
        plan.widestCell = widest;
    }
    plan.entity = entity + padding;
    return plan;
}

} // namespace arranging
