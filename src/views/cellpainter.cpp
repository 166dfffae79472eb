#include "views/cellpainter.h"

#include "data/markers.h"
#include "typeset/textbox.h"
#include "views/reporttables.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace views {

namespace {

using typeset::Layout;
using typeset::Row;

/// The part of a cell that text may take: a little is left free at the rules.
QRectF innerBox(const QRectF& cell)
{
    const double margin = std::min(cell.width(), cell.height()) * 0.06;
    return cell.adjusted(margin, margin / 2, -margin, -margin / 2);
}

/// The part of a head that its lines may take. A head's row is low and its lines wide, so it keeps a margin
/// in proportion to its type from the rules at its sides as well (above and below, the line's own room for
/// Thai marks leaves enough).
QRectF headBox(const QRectF& head, const QFont& font)
{
    const QRectF inner = innerBox(head);
    const double side = std::max(inner.left() - head.left(), font.pixelSize() * 0.35);
    return QRectF(head.left() + side, inner.top(), head.width() - 2 * side, inner.height());
}

void paintRows(QPainter& painter, const QRectF& rect, std::vector<Row> rows, const QFont& font)
{
    const QRectF box = innerBox(rect);
    typeset::draw(painter, box, typeset::layOut(std::move(rows), box.size(), font), font);
}

/// The rows of a head: its first line in bold, the others as the font is.
std::vector<Row> headRows(const QStringList& lines, const QFont& font)
{
    std::vector<Row> rows;
    for (const QString& line : lines)
        rows.push_back({line, font.bold() || rows.empty()});
    return rows;
}

/// A half of a split cell: marker and subject with the room on one line, the teacher on the next.
std::vector<Row> halfRows(const QString& marker, const QString& subject, const QString& who, const QString& room)
{
    QString first = marker + subject;
    if (!room.isEmpty())
        first += QStringLiteral("  ") + room;
    return {{first, true}, {who, false}};
}

} // namespace

int sheetCellPixels(const std::vector<data::ReportLines>& cells, QSizeF cellSize, const QFont& font)
{
    // The cells of a sheet differ by a pixel or so in width and height, and so in their margins: the size is
    // found for a box a little narrower, so that every cell sets its lines at it.
    QRectF box = innerBox(QRectF(QPointF(0, 0), cellSize));
    box.setWidth(box.width() * 0.99 - 1);
    const double perPixel = typeset::heightPerPixel(font);
    const auto byHeight = [&](int rows) {
        return std::min<double>(font.pixelSize(), box.height() / (rows * perPixel));
    };
    const QFont bold = typeset::sized(font, font.pixelSize(), true);
    const auto widthAt = [&](const QString& text, bool isBold, double pixels) {
        return typeset::width(isBold ? bold : font, text) * pixels / font.pixelSize();
    };

    // Lesson cells only: an activity or a text alone in its cell has room to spare.
    std::vector<const data::ReportLines*> lessons;
    for (const data::ReportLines& lines : cells)
        if (!halves(lines[0]) && !(lines[1].isEmpty() && lines[2].isEmpty()))
            lessons.push_back(&lines);

    // Four lines to every cell when many names must be broken; a few long names are broken (or set smaller)
    // in their own cells, and the others keep the larger size of three lines.
    const double threeLines = byHeight(3);
    std::size_t broken = 0;
    for (const data::ReportLines* lines : lessons)
        for (std::size_t i = 0; i < lines->size(); ++i)
            if (widthAt((*lines)[i], i == 0, threeLines) > box.width() && typeset::breakAtBlank((*lines)[i])) {
                ++broken;
                break;
            }
    double size = threeLines;
    if (broken * 4 > lessons.size()) {
        // Many long names: three lines set smaller or four lines, whichever lets the cells be larger.
        double widestLine = 0;
        for (const data::ReportLines* lines : lessons)
            for (std::size_t i = 0; i < lines->size(); ++i)
                widestLine = std::max(widestLine, widthAt((*lines)[i], i == 0, threeLines));
        size = std::max(threeLines * std::min(1.0, box.width() / widestLine), byHeight(4));
    }

    // The longest piece of a line sets the size of all, but one long name may not make every cell small.
    constexpr double leastShare = 0.85;
    const auto widestAt = [&](double pixels, bool measured) {
        const QFont plainAt = typeset::sized(font, pixels, false);
        const QFont boldAt = typeset::sized(font, pixels, true);
        const auto width = [&](const QString& text, bool isBold) {
            return measured ? typeset::width(isBold ? boldAt : plainAt, text) : widthAt(text, isBold, pixels);
        };
        double widest = 0;
        for (const data::ReportLines* lines : lessons)
            for (std::size_t i = 0; i < lines->size(); ++i) {
                const QString& line = (*lines)[i];
                const auto parts = width(line, i == 0) > box.width() ? typeset::breakAtBlank(line) : std::nullopt;
                for (const QString& piece : parts ? QStringList{parts->first, parts->second} : QStringList{line})
                    widest = std::max(widest, width(piece, i == 0));
            }
        return widest;
    };
    const double least = size * leastShare;
    if (const double widest = widestAt(size, false); widest > box.width())
        size = std::max(least, size * box.width() / widest);
    // Widths do not grow quite in step with the size on a hinted screen font: the size is checked.
    int pixels = std::max(1, int(size));
    while (pixels > 1 && pixels - 1 >= least && widestAt(pixels, true) > box.width())
        --pixels;
    return pixels;
}

void paintLines(QPainter& painter, const QRectF& rect, const QStringList& lines, const QFont& font, bool firstBold)
{
    std::vector<Row> rows;
    for (qsizetype i = 0; i < lines.size(); ++i)
        rows.push_back({lines[i], firstBold && i == 0});
    painter.save();
    paintRows(painter, rect, rows, font);
    painter.restore();
}

void paintHead(QPainter& painter, const QRectF& rect, const QStringList& lines, const QFont& font)
{
    const QRectF box = headBox(rect, font);
    painter.save();
    typeset::draw(painter, box, typeset::layOut(headRows(lines, font), box.size(), font), font);
    painter.restore();
}

int fittingPixels(const std::vector<QStringList>& groups, QSizeF size, const QFont& font)
{
    const QSizeF box = headBox(QRectF(QPointF(0, 0), size), font).size();
    double smallest = font.pixelSize();
    for (const QStringList& lines : groups) {
        const Layout layout = typeset::layOut(headRows(lines, font), box, font);
        if (!layout.lines.empty())
            smallest = std::min(smallest, layout.fit.smallest);
    }
    return std::max(1, int(smallest));
}

void paintCell(QPainter& painter, const QRectF& rect, const data::ReportLines& lines, const QFont& font)
{
    painter.save();
    if (const auto subjects = halves(lines[0])) {
        const Halves who = halves(lines[1]).value_or(Halves{});
        const Halves rooms = halves(lines[2]).value_or(Halves{});
        // The halves go one above the other, or side by side when that lets their lines be larger. Above
        // each other they are laid out as one text, so that the half that needs more lines takes more of the
        // cell's height and their lines are set alike.
        std::vector<Row> stackedRows = halfRows(data::marker::groupA, subjects->groupA, who.groupA, rooms.groupA);
        std::vector<Row> rowsB = halfRows(data::marker::groupB, subjects->groupB, who.groupB, rooms.groupB);
        rowsB.front().ruleAbove = true;
        stackedRows.insert(stackedRows.end(), rowsB.begin(), rowsB.end());
        const QRectF box = innerBox(rect);
        const Layout stacked = typeset::layOut(stackedRows, box.size(), font);

        const QRectF left(rect.left(), rect.top(), rect.width() / 2, rect.height());
        const QRectF right(left.right(), rect.top(), rect.width() / 2, rect.height());
        const auto besideRows = [&](const QString& marker, const QString& subject, const QString& name,
                                    const QString& room) {
            return std::vector<Row>{{marker + subject, true}, {name, false}, {room, false}};
        };
        const Layout besideA = typeset::layOut(
            besideRows(data::marker::groupA, subjects->groupA, who.groupA, rooms.groupA), innerBox(left).size(), font);
        const Layout besideB = typeset::layOut(
            besideRows(data::marker::groupB, subjects->groupB, who.groupB, rooms.groupB), innerBox(right).size(), font);
        const bool beside = std::min(besideA.fit.smallest, besideB.fit.smallest) > stacked.fit.smallest * 1.05;
        std::vector<double> ruleAt;
        if (beside) {
            typeset::draw(painter, innerBox(left), besideA, font);
            typeset::draw(painter, innerBox(right), besideB, font);
        } else {
            ruleAt = typeset::draw(painter, box, stacked, font);
        }

        QPen dashed = painter.pen();
        dashed.setStyle(Qt::DashLine);
        dashed.setWidthF(std::max(1.0, font.pixelSize() / 14.0));
        painter.setPen(dashed);
        if (beside) {
            const double inset = rect.height() * 0.1;
            painter.drawLine(QPointF(left.right(), rect.top() + inset), QPointF(left.right(), rect.bottom() - inset));
        } else {
            const double inset = rect.width() * 0.1;
            for (double y : ruleAt)
                painter.drawLine(QPointF(rect.left() + inset, y), QPointF(rect.right() - inset, y));
        }
    } else {
        paintRows(painter, rect, {{lines[0], true}, {lines[1], false}, {lines[2], false}}, font);
    }
    painter.restore();
}

QStringList periodHead(const data::PeriodTimes& times, int period)
{
    const QString time = periodTime(times, period);
    return time.isEmpty() ? QStringList{QString::number(period)} : QStringList{QString::number(period), time};
}

int headPixels(const data::PeriodTimes& times, int periods, QSizeF periodHeadSize, QSizeF dayHeadSize,
               const QFont& font)
{
    std::vector<QStringList> across{{QStringLiteral("คาบที่")}};
    for (int period = 1; period <= periods; ++period)
        across.push_back(periodHead(times, period));
    std::vector<QStringList> down;
    for (int day = 1; day <= data::weekDays; ++day)
        down.push_back({dayName(day)});
    return std::min(fittingPixels(across, periodHeadSize, font), fittingPixels(down, dayHeadSize, font));
}

QStringList cellText(const data::ReportLines& lines)
{
    QStringList text;
    if (const auto subjects = halves(lines[0])) {
        const Halves who = halves(lines[1]).value_or(Halves{});
        const Halves rooms = halves(lines[2]).value_or(Halves{});
        for (const auto& [marker, subject, name, room] :
             {std::tuple{data::marker::groupA, subjects->groupA, who.groupA, rooms.groupA},
              std::tuple{data::marker::groupB, subjects->groupB, who.groupB, rooms.groupB}})
            for (const Row& row : halfRows(marker, subject, name, room))
                if (!row.text.isEmpty())
                    text << row.text;
        return text;
    }
    for (const QString& line : lines)
        if (!line.isEmpty())
            text << line;
    return text;
}

} // namespace views
