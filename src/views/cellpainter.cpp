#include "views/cellpainter.h"

#include "views/reporttables.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace views {

namespace {

// The distance between lines as a share of the font's height, whose ascent and descent already hold Thai
// vowels and tone marks.
constexpr double lineSpacing = 1.05;

QFont sized(QFont font, double pixels, bool bold)
{
    font.setPixelSize(std::max(1, int(std::floor(pixels))));
    if (bold)
        font.setWeight(QFont::DemiBold);
    return font;
}

struct Row {
    QString text;
    bool bold = false;
    bool ruleAbove = false; // the row begins a half of a split cell: a dashed rule parts it from the lines above
};

// The room a rule between two halves of a cell takes, as a share of a line's height.
constexpr double ruleSpace = 0.1;

/// A line as it is set: a row whole, or a piece of a row broken over lines.
struct Line {
    QString text;
    bool bold = false;
    std::size_t row = 0; // the row it comes from: the lines of a broken row are set alike
};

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

double heightPerPixel(const QFont& font)
{
    return QFontMetricsF(font).height() * lineSpacing / font.pixelSize();
}

/// A way to set the lines in a box: the size of each, and the smallest of them, which says how good it is.
struct Fit {
    std::vector<double> pixels;
    double smallest = 0;
    double lineHeight = 0;
};

/// The height the lines take, in lines: their number, and the room of the rules between halves.
double heightInLines(std::size_t lines, int rules)
{
    return double(lines) + rules * ruleSpace;
}

Fit fit(const std::vector<Line>& lines, int rules, QSizeF box, const QFont& font)
{
    const double base = font.pixelSize();
    const double perPixel = heightPerPixel(font);
    const double byHeight = std::min(base, box.height() / (heightInLines(lines.size(), rules) * perPixel));
    Fit result;
    result.smallest = byHeight;
    result.lineHeight = byHeight * perPixel;
    for (const Line& line : lines) {
        const double width = QFontMetricsF(sized(font, base, line.bold)).horizontalAdvance(line.text);
        result.pixels.push_back(width > box.width() ? std::min(byHeight, base * box.width() / width) : byHeight);
    }
    // A broken row reads as one text: its lines take the size of the smallest of them.
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = 0; j < lines.size(); ++j)
            if (lines[j].row == lines[i].row)
                result.pixels[i] = std::min(result.pixels[i], result.pixels[j]);
    for (double pixels : result.pixels)
        result.smallest = std::min(result.smallest, pixels);
    return result;
}

/// The line broken in two at the blank nearest its middle, or nothing when it has no blank.
std::optional<std::pair<QString, QString>> breakAtBlank(const QString& line)
{
    const QString text = line.trimmed();
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') &&
            (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)))
            best = i;
    if (best < 0)
        return std::nullopt;
    return std::pair{text.left(best).trimmed(), text.mid(best + 1).trimmed()};
}

/// How far the rows of a cell may be broken over lines. Each step breaks only a piece that the one before
/// leaves wider than the line.
enum class Breaks {
    None,     // every row whole
    Words,    // at the blanks, and in a piece still too wide between its words: Thai words, which have
              // no blank between them, are found by the text's boundary finder
    Anywhere, // and in a word still too wide between any two characters
};

/// A row cut at the places where it may be broken, each piece with the pieces it may be cut into in turn.
/// Widths are at the largest size; text grows in proportion to its size.
struct Piece {
    QString text;
    double width = 0;   // with the blanks that end it
    double trimmed = 0; // without them, as it ends a line
    std::vector<Piece> finer;
};

/// The places inside `text` where a line may begin: with a letter or a digit ("10.10 -" over "11.00"), and
/// after a blank when `afterBlank`, or else between two words that no blank parts.
std::vector<qsizetype> breaksIn(const QString& text, QTextBoundaryFinder::BoundaryType type, bool afterBlank)
{
    QTextBoundaryFinder finder(type, text);
    std::vector<qsizetype> at;
    for (qsizetype i = finder.toNextBoundary(); i > 0 && i < text.size(); i = finder.toNextBoundary())
        if (type == QTextBoundaryFinder::Grapheme ||
            (text.at(i).isLetterOrNumber() && text.at(i - 1).isSpace() == afterBlank))
            at.push_back(i);
    return at;
}

/// The pieces of `text` cut at those places. A piece wider than `narrowest` (the line at the largest size,
/// the narrowest it can be) is cut the finer way in turn.
std::vector<Piece> cut(const QString& text, const QFontMetricsF& metrics, double narrowest, int depth)
{
    const auto type = depth == 2 ? QTextBoundaryFinder::Grapheme : QTextBoundaryFinder::Line;
    std::vector<qsizetype> at = depth == 0 ? breaksIn(text, type, true) : breaksIn(text, type, false);
    at.push_back(text.size());
    std::vector<Piece> pieces;
    qsizetype from = 0;
    for (qsizetype to : at) {
        Piece piece{text.mid(from, to - from)};
        piece.width = metrics.horizontalAdvance(piece.text);
        const QString trimmed = piece.text.trimmed();
        piece.trimmed = trimmed.size() == piece.text.size() ? piece.width : metrics.horizontalAdvance(trimmed);
        if (depth < 2 && piece.trimmed > narrowest)
            piece.finer = cut(piece.text, metrics, narrowest, depth + 1);
        pieces.push_back(std::move(piece));
        from = to;
    }
    return pieces;
}

/// The pieces a row is set in when lines are `room` wide at the largest size.
void collect(const std::vector<Piece>& pieces, Breaks breaks, double room, int depth, std::vector<const Piece*>& out)
{
    for (const Piece& piece : pieces) {
        const bool finer = !piece.finer.empty() && piece.trimmed > room && int(breaks) > depth;
        if (finer)
            collect(piece.finer, breaks, room, depth + 1, out);
        else
            out.push_back(&piece);
    }
}

/// The pieces laid on lines of `room` one after the other, a new line when the next does not fit.
std::vector<QString> wrap(const std::vector<const Piece*>& pieces, double room)
{
    std::vector<QString> lines;
    double width = 0;
    for (const Piece* piece : pieces) {
        if (!lines.empty() && width + piece->trimmed <= room) {
            lines.back() += piece->text;
            width += piece->width;
        } else {
            lines.push_back(piece->text);
            width = piece->width;
        }
    }
    return lines;
}

/// A row's lines at that room, as even in width as the same number of lines allows.
std::vector<QString> evenLines(const std::vector<const Piece*>& pieces, double room)
{
    std::vector<QString> lines = wrap(pieces, room);
    if (lines.size() < 2)
        return lines;
    double narrow = 0;
    for (const Piece* piece : pieces)
        narrow = std::max(narrow, piece->trimmed);
    double wide = room;
    for (int step = 0; step < 12 && narrow < wide; ++step) {
        const double middle = (narrow + wide) / 2;
        if (wrap(pieces, middle).size() == lines.size())
            wide = middle;
        else
            narrow = middle;
    }
    return wrap(pieces, wide);
}

/// Lines as they are set in a box: the rows whole, each shrunk to the width if need be, or broken over
/// lines at the largest size at which all of them fit the box, whichever keeps the smallest line largest.
/// Broken only for a clear gain, or when that keeps every line at the full size where whole it would not.
struct Layout {
    std::vector<Line> lines;
    Fit fit;
    std::vector<bool> ruleAbove; // of each row
};

Layout layOut(std::vector<Row> rows, QSizeF box, const QFont& font)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Row& r) { return r.text.trimmed().isEmpty(); }),
               rows.end());
    if (rows.empty() || box.width() <= 0 || box.height() <= 0)
        return {};
    std::vector<bool> ruleAbove;
    for (std::size_t i = 0; i < rows.size(); ++i)
        ruleAbove.push_back(i > 0 && rows[i].ruleAbove);
    const int rules = int(std::count(ruleAbove.begin(), ruleAbove.end(), true));
    std::vector<Line> whole;
    for (std::size_t i = 0; i < rows.size(); ++i)
        whole.push_back({rows[i].text, rows[i].bold, i});
    Layout best{whole, fit(whole, rules, box, font), ruleAbove};
    const int base = font.pixelSize();
    // Rows that stand whole at the full size gain nothing from being broken: most cells need no cutting.
    if (best.fit.smallest >= base)
        return best;

    const double perPixel = heightPerPixel(font);
    const QFontMetricsF plain(sized(font, base, false));
    const QFontMetricsF bold(sized(font, base, true));
    std::vector<std::vector<Piece>> pieces;
    for (const Row& row : rows)
        pieces.push_back(cut(row.text.trimmed(), row.bold ? bold : plain, box.width(), 0));

    const auto linesAt = [&](int pixels, Breaks breaks, bool even) {
        const double room = box.width() * base / pixels;
        std::vector<Line> lines;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::vector<const Piece*> used;
            collect(pieces[i], breaks, room, 0, used);
            for (const QString& text : even ? evenLines(used, room) : wrap(used, room))
                lines.push_back({text.trimmed(), rows[i].bold, i});
        }
        return lines;
    };
    for (const Breaks breaks : {Breaks::Words, Breaks::Anywhere}) {
        // The largest size at which the lines, broken as far as these breaks go, fill no more than the box's
        // height (a piece still too wide is set smaller on its own line).
        int low = 1, high = base;
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (heightInLines(linesAt(middle, breaks, false).size(), rules) * middle * perPixel <= box.height())
                low = middle;
            else
                high = middle - 1;
        }
        std::vector<Line> lines = linesAt(low, breaks, true);
        if (lines.size() == whole.size())
            continue;
        Fit broken = fit(lines, rules, box, font);
        const double full = base;
        const bool better = breaks == Breaks::Words ? broken.smallest > best.fit.smallest * 1.05 ||
                                                          (broken.smallest >= full && best.fit.smallest < full)
                                                    : broken.smallest > best.fit.smallest * 1.15;
        if (better)
            best = {std::move(lines), std::move(broken), ruleAbove};
    }
    return best;
}

/// Draws the lines of a layout, and returns where the rules between its halves go, from top to bottom.
std::vector<double> draw(QPainter& painter, const QRectF& box, const Layout& layout, const QFont& font)
{
    const int rules = int(std::count(layout.ruleAbove.begin(), layout.ruleAbove.end(), true));
    const double total = layout.fit.lineHeight * heightInLines(layout.lines.size(), rules);
    double top = box.top() + (box.height() - total) / 2;
    std::vector<double> ruleAt;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        if (layout.ruleAbove[line.row] && (i == 0 || layout.lines[i - 1].row != line.row)) {
            ruleAt.push_back(top + layout.fit.lineHeight * ruleSpace / 2);
            top += layout.fit.lineHeight * ruleSpace;
        }
        // Widths do not grow quite in step with the size on a hinted screen font: the size is checked.
        QFont f = sized(font, layout.fit.pixels[i], line.bold);
        while (f.pixelSize() > 1 && QFontMetricsF(f).horizontalAdvance(line.text) > box.width())
            f.setPixelSize(f.pixelSize() - 1);
        painter.setFont(f);
        painter.drawText(QRectF(box.left(), top, box.width(), layout.fit.lineHeight),
                         Qt::AlignCenter | Qt::TextSingleLine, line.text);
        top += layout.fit.lineHeight;
    }
    return ruleAt;
}

void paintRows(QPainter& painter, const QRectF& rect, std::vector<Row> rows, const QFont& font)
{
    const QRectF box = innerBox(rect);
    draw(painter, box, layOut(std::move(rows), box.size(), font), font);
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
    const double perPixel = heightPerPixel(font);
    const auto byHeight = [&](int rows) {
        return std::min<double>(font.pixelSize(), box.height() / (rows * perPixel));
    };
    const QFontMetricsF plain(font);
    const QFontMetricsF bold(sized(font, font.pixelSize(), true));
    const auto widthAt = [&](const QString& text, bool isBold, double pixels) {
        return (isBold ? bold : plain).horizontalAdvance(text) * pixels / font.pixelSize();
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
            if (widthAt((*lines)[i], i == 0, threeLines) > box.width() && breakAtBlank((*lines)[i])) {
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
        const QFontMetricsF plainAt(sized(font, pixels, false));
        const QFontMetricsF boldAt(sized(font, pixels, true));
        const auto width = [&](const QString& text, bool isBold) {
            return measured ? (isBold ? boldAt : plainAt).horizontalAdvance(text) : widthAt(text, isBold, pixels);
        };
        double widest = 0;
        for (const data::ReportLines* lines : lessons)
            for (std::size_t i = 0; i < lines->size(); ++i) {
                const QString& line = (*lines)[i];
                const auto parts = width(line, i == 0) > box.width() ? breakAtBlank(line) : std::nullopt;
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
    draw(painter, box, layOut(headRows(lines, font), box.size(), font), font);
    painter.restore();
}

int fittingPixels(const std::vector<QStringList>& groups, QSizeF size, const QFont& font)
{
    const QSizeF box = headBox(QRectF(QPointF(0, 0), size), font).size();
    double smallest = font.pixelSize();
    for (const QStringList& lines : groups) {
        const Layout layout = layOut(headRows(lines, font), box, font);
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
        std::vector<Row> stackedRows = halfRows(QStringLiteral("(ก)"), subjects->groupA, who.groupA, rooms.groupA);
        std::vector<Row> rowsB = halfRows(QStringLiteral("(ข)"), subjects->groupB, who.groupB, rooms.groupB);
        rowsB.front().ruleAbove = true;
        stackedRows.insert(stackedRows.end(), rowsB.begin(), rowsB.end());
        const QRectF box = innerBox(rect);
        const Layout stacked = layOut(stackedRows, box.size(), font);

        const QRectF left(rect.left(), rect.top(), rect.width() / 2, rect.height());
        const QRectF right(left.right(), rect.top(), rect.width() / 2, rect.height());
        const auto besideRows = [&](const QString& marker, const QString& subject, const QString& name,
                                    const QString& room) {
            return std::vector<Row>{{marker + subject, true}, {name, false}, {room, false}};
        };
        const Layout besideA = layOut(besideRows(QStringLiteral("(ก)"), subjects->groupA, who.groupA, rooms.groupA),
                                      innerBox(left).size(), font);
        const Layout besideB = layOut(besideRows(QStringLiteral("(ข)"), subjects->groupB, who.groupB, rooms.groupB),
                                      innerBox(right).size(), font);
        const bool beside = std::min(besideA.fit.smallest, besideB.fit.smallest) > stacked.fit.smallest * 1.05;
        std::vector<double> ruleAt;
        if (beside) {
            draw(painter, innerBox(left), besideA, font);
            draw(painter, innerBox(right), besideB, font);
        } else {
            ruleAt = draw(painter, box, stacked, font);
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
             {std::tuple{QStringLiteral("(ก)"), subjects->groupA, who.groupA, rooms.groupA},
              std::tuple{QStringLiteral("(ข)"), subjects->groupB, who.groupB, rooms.groupB}})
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
