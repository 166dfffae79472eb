/*
 * Turns a Layout and a set of records into a Report made of bands. makeReport() sets the page
 * header and footer, then goes through the rows in the order given, either as plain lines or as
 * groups with a header, detail lines and a total. Column heads, details and totals are all built
 * by line() from the same widths, which keeps their columns aligned. Rows are not sorted here: a
 * key that comes back after another one opens a second group with its own total.
 */
#include "reports/layout.h"

#include <cmath>

namespace reports {

namespace {

const QColor headFill(0xe4, 0xe4, 0xe4);
const QColor groupFill(0xf2, 0xf2, 0xf2);

struct Columns {
    std::vector<double> widths;

    explicit Columns(const Layout& layout)
    {
        for (const Column& column : layout.columns)
            widths.push_back(column.width);
    }
};

// The band takes its own copy of the widths, so it can outlive `columns`.
BandPtr line(const Columns& columns, std::vector<TableLineBand::Cell> cells, TableLineBand::Look look = {})
{
    return std::make_shared<TableLineBand>(columns.widths, std::move(cells), std::move(look));
}

BandPtr columnHeads(const Layout& layout, const Columns& columns)
{
    std::vector<TableLineBand::Cell> cells;
    for (const Column& column : layout.columns)
        cells.push_back({column.heading, Align::Center});
    return line(columns, std::move(cells), {font(10, true), headFill});
}

BandPtr title(const QString& text)
{
    return std::make_shared<TextBand>(text, font(14, true), Align::Center, 0, 2 * unitsPerMm);
}

QStringList keyValues(const Grouping& grouping, const data::Records& records, const data::Row& row)
{
    QStringList values;
    for (const QString& key : grouping.keys)
        values << printed(records.value(row, key));
    return values;
}

QString keyOf(const Grouping& grouping, const data::Records& records, const data::Row& row)
{
    // The separator is a control character not expected in the values; it keeps the keys "a", "bc"
    // apart from "ab", "c".
    return keyValues(grouping, records, row).join(QChar(0x1f));
}

QString groupCaption(const Grouping& grouping, const data::Records& records, const data::Row& row)
{
    const QStringList values = keyValues(grouping, records, row);
    if (grouping.caption.isEmpty())
        return values.join(QStringLiteral("  "));
    QString caption = grouping.caption;
    // Each arg() fills the lowest-numbered marker left, so the keys go in by their order: "%1  %2"
    // with 7 and x becomes "7  %2", then "7  x".
    for (const QString& value : values)
        caption = caption.arg(value);
    return caption;
}

BandPtr groupFooter(const Layout& layout, const Columns& columns, double total)
{
    const Grouping& grouping = *layout.grouping;
    // Stays -1 when the summed field is not among the columns.
    int at = -1;
    for (size_t i = 0; i < layout.columns.size(); ++i)
        if (layout.columns[i].field.compare(grouping.totalOf, Qt::CaseInsensitive) == 0)
            at = int(i);
    const QString sum = printed(total);
    const int count = int(layout.columns.size());
    std::vector<TableLineBand::Cell> cells;
    // The spans add up to the number of columns. With four columns and the total in the second,
    // the caption covers one, the sum one and a blank cell two; with the total in the last, no
    // blank cell is needed.
    if (at > 0) {
        cells.push_back({grouping.totalCaption, Align::Right, at});
        cells.push_back({sum, layout.columns[size_t(at)].align});
        if (at + 1 < count)
            cells.push_back({QString(), Align::Left, count - at - 1});
    } else {
        // There is no column to the left for the caption, or no column for the total at all, so
        // both share one cell across the line.
        cells.push_back({grouping.totalCaption + QStringLiteral("  ") + sum, Align::Left, count});
    }
    return line(columns, std::move(cells), {font(10, true)});
}

} // namespace

QString printed(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    // 3.0 prints as "3" and 2.5 as "2.5". The limit of 1e15 keeps the cast to qint64 in range, and
    // infinities and NaN fail isfinite() before it. Twelve digits hide rounding noise: 0.1 + 0.2
    // prints as "0.3".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        if (std::isfinite(number) && number == std::trunc(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 12);
    }
    return value.toString();
}

std::shared_ptr<Report> makeReport(const Layout& layout, const data::Records& records, const QString& heading)
{
    auto report = std::make_shared<Report>(layout.title, layout.orientation);
    const Columns columns(layout);

    // Stacked from top to bottom in the order added: heading, title, column heads.
    std::vector<BandPtr> header;
    if (!heading.isEmpty())
        header.push_back(std::make_shared<TextBand>(heading, font(12, true), Align::Center));
    if (layout.titleInReportHeader)
        report->setReportHeader(title(layout.title));
    else
        header.push_back(title(layout.title));
    header.push_back(columnHeads(layout, columns));
    report->setPageHeader(std::make_shared<StackBand>(std::move(header)));
    report->setPageFooter(std::make_shared<PageNumberBand>());

    const auto detail = [&](const data::Row& row) {
        std::vector<TableLineBand::Cell> cells;
        for (const Column& column : layout.columns)
            cells.push_back({printed(records.value(row, column.field)), column.align});
        return line(columns, std::move(cells));
    };

    if (!layout.grouping) {
        for (const data::Row& row : records.rows)
            report->add(detail(row));
        return report;
    }

    const Grouping& grouping = *layout.grouping;
    // In a group of a single row, the group header is tied to the row and the row to the footer,
    // so all three stay together.
    const bool hasFooter = !grouping.totalOf.isEmpty();
    const int count = int(layout.columns.size());
    // Each pass takes one group, the rows from `first` up to but not including `end`. Keys A, A, B
    // give rows 0 to 1, then row 2. As `end` starts one past `first`, each pass moves on and the
    // loop ends.
    for (size_t first = 0; first < records.rows.size();) {
        const QString key = keyOf(grouping, records, records.rows[first]);
        size_t end = first + 1;
        while (end < records.rows.size() && keyOf(grouping, records, records.rows[end]) == key)
            ++end;

        report->add(line(columns, {{groupCaption(grouping, records, records.rows[first]), Align::Left, count}},
                         {font(10, true), groupFill}),
                    Report::Keep::WithNext);
        double total = 0;
        for (size_t i = first; i < end; ++i) {
            // A value that does not convert to a number adds 0.
            total += records.value(records.rows[i], grouping.totalOf).toDouble();
            // The last line of a group takes its total along to the next page.
            report->add(detail(records.rows[i]),
                        hasFooter && i + 1 == end ? Report::Keep::WithNext : Report::Keep::Free);
        }
        if (hasFooter)
            report->add(groupFooter(layout, columns, total));
        first = end;
    }
    return report;
}

} // namespace reports
