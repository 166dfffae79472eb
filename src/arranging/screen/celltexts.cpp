/*
 * Joins the three parts of a cell with Thai label words. What the first and third parts stand for
 * depends on the grid: teacher and room in a class cell, class and room in a teacher cell, class
 * and teacher in a room cell, with the subject in the middle. A caller must therefore pick the
 * function that matches the grid the cell came from.
 */
#include "arranging/screen/celltexts.h"

namespace arranging::celltexts {

namespace {

// The spaces belong to the labels: the dragged-over texts add no separator, so trimming a label
// would run it into its neighbour.
const QString teacherWord = QStringLiteral("อาจารย์    ");
const QString subjectWord = QStringLiteral("  วิชา  ");
const QString roomWord = QStringLiteral("   ห้องปฏิบัติการ   ");
const QString classWord = QStringLiteral("ชั้น    ");

} // namespace

QString pickedLesson(const Cell& classCell, const std::optional<QString>& teacherName)
{
    // A missing name replaces the whole line, even if the cell itself has parts to show.
    if (!teacherName)
        return QStringLiteral("ไม่มีข้อมูล");
    const Cell::Parts p = classCell.parts();
    return teacherWord + p.first + QLatin1Char(' ') + *teacherName + QStringLiteral("   ") + subjectWord + p.second +
           roomWord + p.third;
}

QString pickedLessonBox(const Cell& classCell)
{
    return draggedOverClassCell(classCell);
}

QString hoveredClassCell(const Cell& cell, const QString& teacherName)
{
    const Cell::Parts p = cell.parts();
    return teacherWord + p.first + teacherName + QLatin1Char('\n') + QStringLiteral("วิชา  ") + p.second +
           QLatin1Char('\n') + QStringLiteral("ห้องปฏิบัติการ   ") + p.third;
}

QString draggedOverClassCell(const Cell& cell)
{
    const Cell::Parts p = cell.parts();
    return teacherWord + p.first + subjectWord + p.second + roomWord + p.third;
}

QString hoveredTeacherCell(const Cell& cell)
{
    const Cell::Parts p = cell.parts();
    return classWord + p.first + QLatin1Char('\n') + subjectWord + p.second + QLatin1Char('\n') + roomWord + p.third;
}

QString draggedOverTeacherCell(const Cell& cell)
{
    const Cell::Parts p = cell.parts();
    return classWord + p.first + subjectWord + p.second + roomWord + p.third;
}

QString hoveredRoomCell(const Cell& cell)
{
    const Cell::Parts p = cell.parts();
    return classWord + p.first + QLatin1Char('\n') + QStringLiteral("วิชา  ") + p.second + QLatin1Char('\n') +
           QStringLiteral("อาจารย์   ") + p.third;
}

} // namespace arranging::celltexts
