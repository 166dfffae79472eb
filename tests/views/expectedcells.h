#pragma once

#include "arrangedschool.h"
#include "views/reporttables.h"

#include <QStringList>

namespace testing_support {

/// The texts a saved row must bring into its cell, whatever else the cell shows: the subject (of each half),
/// then the class, teacher's name or room that the view of that kind prints.
QStringList expectedPieces(views::Kind kind, const data::TimetableRow& row, const std::vector<data::Teacher>& teachers);
inline QStringList expectedPieces(views::Kind kind, const data::TimetableRow& row, const ArrangedSchool& school)
{
    return expectedPieces(kind, row, school.teachers);
}

/// The saved rows of a kind with the entity each belongs to.
const std::vector<data::TimetableRow>& savedRows(views::Kind kind, const ArrangedSchool& school);
QString ownerOf(views::Kind kind, const data::TimetableRow& row);

} // namespace testing_support
