#pragma once

#include "data/settings.h"
#include "data/timetablereport.h"

#include <QFont>
#include <QRectF>
#include <QStringList>

#include <vector>

class QPainter;

/// How a timetable cell is drawn, on the screen and on paper alike: its lines centred in the cell and set as
/// the text of a box is set (typeset/textbox.h), a split class as its two halves.
namespace views {

/// Draws a few lines centred in `rect`, the first in bold when `firstBold`. `font` has a pixel size, which
/// is the largest used; the painter's pen gives the colour.
void paintLines(QPainter& painter, const QRectF& rect, const QStringList& lines, const QFont& font,
                bool firstBold = false);

/// Draws the lines of a head (a period with its time, a day), its first line in bold, with a margin from
/// the rules in proportion to the type; a time too wide goes under itself rather than smaller.
void paintHead(QPainter& painter, const QRectF& rect, const QStringList& lines, const QFont& font);

/// The largest pixel size, at most `font`'s, at which each of these heads fits a box of `size` as
/// paintHead() sets it: for heads that should all be set alike.
int fittingPixels(const std::vector<QStringList>& groups, QSizeF size, const QFont& font);

/// Draws a timetable cell: subject, then the second and third lines. A split-class cell (lines of the form
/// "(ก)a,(ข)b") is drawn as its two halves, group A above a dashed rule and group B below it, each with its
/// marker, subject and room on one line and its teacher on the next. The halves' lines are broken and set as
/// one text, so that the half that needs more lines takes more of the cell rather than smaller type; side by
/// side when that lets them be larger.
void paintCell(QPainter& painter, const QRectF& rect, const data::ReportLines& lines, const QFont& font);

/// The pixel size, at most `font`'s, at which the cells of one sheet are all set alike: three lines to a
/// cell, or four when many names are too long for one line at that size and must be broken at their blanks.
/// A cell whose lines still do not fit is set smaller on its own (paintCell).
int sheetCellPixels(const std::vector<data::ReportLines>& cells, QSizeF cellSize, const QFont& font);

/// The heads of a week, "คาบที่" and the periods with their times across, the days down, set alike as
/// paintHead() sets them: the size at which all fit, at most `font`'s.
int headPixels(const data::PeriodTimes& times, int periods, QSizeF periodHead, QSizeF dayHead, const QFont& font);
/// The lines of the head of a period: its number, then its time when it has one.
QStringList periodHead(const data::PeriodTimes& times, int period);

/// The lines paintCell() shows, in reading order, for tests and for accessible text.
QStringList cellText(const data::ReportLines& lines);

} // namespace views
