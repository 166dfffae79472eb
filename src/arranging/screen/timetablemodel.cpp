/*
 * Presents one side of the week (classes, teachers or rooms) as a flat table for a grid, with a
 * row per entity and day, two heading columns and then the periods. setWeek fixes the table's size
 * and subscribes to the week's changes; from then on data reads each cell straight from the week,
 * and repaint tells the views to ask again. The free functions shape the texts for days and
 * teachers, and teacherBoxText relies on the double blanks that teacherLabel puts in.
 */
#include "arranging/screen/timetablemodel.h"

#include "arranging/arrangement.h"

#include <QBrush>
#include <QColor>

namespace arranging {

QString dayName(int day)
{
    static const QString names[] = {QStringLiteral("จันทร์"), QStringLiteral("อังคาร"), QStringLiteral("พุธ"),
                                    QStringLiteral("พฤหัสบดี"), QStringLiteral("ศุกร์")};
    // Day 1 takes names[0]. A day outside the range gives a null string; dayCount must not exceed
    // the five names.
    return day >= 1 && day <= dayCount ? names[day - 1] : QString();
}

// Splits the name after its first blank. Id "12" and name "Given Family" give "12", two blanks,
// "Given", four blanks, "Family". A name without a blank goes whole into the last part.
QString teacherLabel(const QString& id, const QString& name)
{
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    const qsizetype first = blank < 0 ? 0 : blank + 1;
    return id + QStringLiteral("  ") + name.left(first) + QStringLiteral("   ") + name.mid(first);
}

// Takes a teacherLabel text apart into a caption and three lines. For the "12", "Given", "Family"
// label the first gap is at 2, so the id line is "12 "; the rest, stripped of leading blanks, has
// its gap at 5, giving "Given " and then "Family". A missing gap leaves that line empty and passes
// the text on to the next, so a one-word name lands on the last line.
QString teacherBoxText(const QString& label)
{
    const QString gap = QStringLiteral("  ");
    const auto withoutLeadingBlanks = [](const QString& text) {
        qsizetype start = 0;
        while (start < text.size() && text.at(start) == QLatin1Char(' '))
            ++start;
        return text.mid(start);
    };
    // Each line is cut at the next double blank, keeping one of its blanks.
    const qsizetype firstGap = label.indexOf(gap);
    const QString id = firstGap < 0 ? QString() : label.left(firstGap + 1);
    const QString rest = withoutLeadingBlanks(firstGap < 0 ? label : label.mid(firstGap + 1));
    const qsizetype secondGap = rest.indexOf(gap);
    const QString firstName = secondGap < 0 ? QString() : rest.left(secondGap + 1);
    const QString lastName = withoutLeadingBlanks(secondGap < 0 ? rest : rest.mid(secondGap + 1));
    return QStringLiteral("อาจารย์ผู้สอน\n") + id + QLatin1Char('\n') + firstName + QLatin1Char('\n') + lastName;
}

TimetableModel::TimetableModel(Side side, QObject* parent) : QAbstractTableModel(parent), m_side(side) {}

void TimetableModel::setWeek(Arrangement* week)
{
    // The size changes inside the reset, so views drop their old indexes. The old week is
    // disconnected while m_week still points to it, or its changes would go on repainting this
    // model.
    beginResetModel();
    if (m_week)
        disconnect(m_week, nullptr, this, nullptr);
    m_week = week;
    // The size is kept from this moment: a week whose entity count or day length changes has to be
    // set again. Without a week there are no rows, only the heading columns.
    m_rows = week ? week->count(m_side) * dayCount : 0;
    m_columns = week ? week->periodsPerDay() + firstPeriodColumn : firstPeriodColumn;
    if (week)
        connect(week, &Arrangement::changed, this, &TimetableModel::repaint);
    endResetModel();
}

void TimetableModel::repaint()
{
    // Covers all period cells, since the signal does not say which changed; the headings stay.
    // With no rows or no periods there is no valid corner index to report.
    if (m_rows > 0 && m_columns > firstPeriodColumn)
        Q_EMIT dataChanged(index(0, firstPeriodColumn), index(m_rows - 1, m_columns - 1));
}

int TimetableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TimetableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QString TimetableModel::entityLabel(int entity) const
{
    if (!m_week || entity < 0 || entity >= m_week->count(m_side))
        return {};
    if (m_side == Side::Teacher) {
        const TeacherEntity& teacher = m_week->teachers().at(size_t(entity));
        return teacherLabel(teacher.id, teacher.name);
    }
    return m_week->key(m_side, entity);
}

QVariant TimetableModel::data(const QModelIndex& index, int role) const
{
    if (!m_week || !index.isValid())
        return {};
    const int entity = entityOfRow(index.row());
    const Slot slot = slotOf(index);
    switch (role) {
    case Qt::DisplayRole:
        // Each of an entity's rows answers with the same label; TimetableGrid spans column 0 over
        // them, so it shows once.
        if (index.column() == 0)
            return entityLabel(entity);
        if (index.column() == 1)
            return dayName(slot.day);
        return m_week->cell(m_side, entity, slot).text();
    case Qt::TextAlignmentRole:
        if (index.column() == 0 && m_side == Side::Teacher)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // The activities laid down for a new week stand out in red in the class grid.
        if (m_side == Side::Class && index.column() >= firstPeriodColumn && m_week->isLaidDownActivity(entity, slot))
            return QBrush(Qt::red);
        // An empty value leaves the colour to the view.
        return {};
    case Qt::BackgroundRole:
        if (index.column() < firstPeriodColumn)
            return QBrush(QColor(0xe8, 0xe8, 0xe8)); // drawn as headings, like the header row
        if (m_side == Side::Room)
            return QBrush(Qt::white);
        return {};
    default:
        return {};
    }
}

QVariant TimetableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and the other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == 0) {
        switch (m_side) {
        case Side::Class:
            return QStringLiteral("ห้องเรียน");
        case Side::Teacher:
            return QStringLiteral("อาจารย์");
        case Side::Room:
            return QStringLiteral("ห้องปฏิบัติการ");
        }
    }
    if (section == 1)
        return QStringLiteral("วัน");
    // Periods begin at section 2, so section 2 is headed as period 1.
    return QStringLiteral("คาบ %1").arg(section - 1);
}

} // namespace arranging
