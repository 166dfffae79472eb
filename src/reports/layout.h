#pragma once

#include "data/reportrows.h"
#include "reports/bands.h"

#include <optional>

/// Tabular report layouts: a short declaration of columns, and optionally groups with a total, filled
/// from rows.
///
/// ```cpp
/// const reports::Layout teachers{
///     .title = "รายชื่ออาจารย์",
///     .columns = {{"idtea", "รหัส", 1}, {"nametea", "ชื่อ - สกุล", 3}, {"maxh", "คาบ", 0.7, Align::Right}},
/// };
/// reports::showReport(parent, reports::makeReport(teachers, data::teacherListRows(db), heading.text()));
/// ```
///
/// The page header holds the heading label (the school's heading, written by the caller), the title and
/// the column heads; the page footer holds the page number. With a grouping, each group opens with a
/// header line of its key values (kept with its first line) and closes with a footer line of its total.
namespace reports {

struct Column {
    QString field;    // matched without regard to letter case
    QString heading;  // the column head
    double width = 1; // a share of the line: the widths are scaled to fill the page's width
    Align align = Align::Left;
};

struct Grouping {
    QStringList keys; // a group lasts while all of these stay the same, from one row to the next
    QString caption;  // the group header; %1, %2, ... stand for the key values. Empty: the values themselves
    QString totalOf;  // the field summed in the group footer, under its column; empty: no footer
    QString totalCaption = QStringLiteral("รวม");
};

struct Layout {
    QString title;
    std::vector<Column> columns;
    std::optional<Grouping> grouping;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// The title opens the report once instead of heading every page.
    bool titleInReportHeader = false;
};

/// Fills the layout from the rows, in their order. `heading` is the text of the page header's heading
/// label (the school's heading); empty leaves the label out.
std::shared_ptr<Report> makeReport(const Layout& layout, const data::Records& records, const QString& heading = {});

/// A value as a report prints it: whole numbers without a fraction, others as they are stored.
QString printed(const QVariant& value);

} // namespace reports
