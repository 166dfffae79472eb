#pragma once

class QTableView;

namespace ui {

/// Shares a table's width among its columns by what each needs to show its heading and its texts whole.
/// Each column gets what it needs and the room left over goes to `rest`, or to all columns alike when it is
/// -1. When the room is short, the columns that need less than an even share keep what they need and the
/// others share what is left evenly, so one long text does not take the width of the headings beside it.
/// The widths follow the table's size, its rows and its headings, except that a column whose width the user
/// has dragged keeps it until the window closes.
void shareColumnsByNeed(QTableView* view, int rest = -1);

} // namespace ui
