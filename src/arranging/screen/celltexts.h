#pragma once

#include "arranging/cell.h"

#include <QString>

#include <optional>

/// The words with which hand editing describes a cell: in the floating box beside the mouse and in the status
/// bar when a lesson is picked.
namespace arranging::celltexts {

/// The status bar's line for a picked class cell: its teacher with name, subject and room; "ไม่มีข้อมูล" when
/// the teacher is not known.
QString pickedLesson(const Cell& classCell, const std::optional<QString>& teacherName);
/// The floating box for a picked class cell, on one line.
QString pickedLessonBox(const Cell& classCell);

/// The floating box while the mouse moves over a period cell of a grid (three lines), or while a handle is
/// dragged over it (one line). `teacherName` is the class cell's teacher's name, empty when unknown.
QString hoveredClassCell(const Cell& cell, const QString& teacherName);
QString draggedOverClassCell(const Cell& cell);
QString hoveredTeacherCell(const Cell& cell);
QString draggedOverTeacherCell(const Cell& cell);
QString hoveredRoomCell(const Cell& cell);

} // namespace arranging::celltexts
