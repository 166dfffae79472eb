#include "typeset/textbox.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <memory>

namespace typeset {

namespace {

// The distance between lines as a share of the height that the tallest stacks of Thai marks and the deepest
// tails take: a thin gap keeps a tone mark off the tail of the line above.
constexpr double lineSpacing = 1.05;

// The letters that reach highest and lowest: stacked vowels and tone marks, the tall ใ ไ โ, the tails below
// ญ and ฐ, Latin descenders and brackets.
const QString tallest = QStringLiteral("ปั้ดิ์ญฐูฏุใไโgjqy(ก)");

// The room a rule between two parts of a box takes, as a share of a line's height.
constexpr double ruleSpace = 0.1;

/// The texts measured in one font.
struct Shaped {
    explicit Shaped(const QFont& font) : metrics(font), ink(metrics.tightBoundingRect(tallest)) {}
    QFontMetricsF metrics;
    QRectF ink; // of the tallest letters, from the baseline
    QHash<QString, double> widths;
};

/// The fonts measured so far. Each printing thread keeps its own.
QHash<QFont, std::shared_ptr<Shaped>>& shapedFonts()
{
    thread_local QHash<QFont, std::shared_ptr<Shaped>> fonts;
    return fonts;
}

/// The measures of a font, valid until the next text is measured.
Shaped& shapedIn(const QFont& font)
{
    std::shared_ptr<Shaped>& shaped = shapedFonts()[font];
    if (!shaped)
        shaped = std::make_shared<Shaped>(font);
    return *shaped;
}

/// The ink of the tallest letters in a font, from the baseline.
QRectF inkOf(const QFont& font)
{
    return shapedIn(font).ink;
}

/// The height the lines take, in lines: their number, and the room of the rules between parts.
double heightInLines(std::size_t lines, int rules)
{
    return double(lines) + rules * ruleSpace;
}

Fit fit(const std::vector<Line>& lines, int rules, QSizeF box, const QFont& font)
{
    const double base = font.pixelSize();
    const double perPixel = heightPerPixel(font);
    const double byHeight = std::min(base, box.height() / (heightInLines(lines.size(), rules) * perPixel));
    const QFont plain = sized(font, base, false);
    const QFont bold = sized(font, base, true);
    Fit result;
    result.smallest = byHeight;
    result.lineHeight = byHeight * perPixel;
    for (const Line& line : lines) {
        const double advance = width(line.bold ? bold : plain, line.text);
        result.pixels.push_back(advance > box.width() ? std::min(byHeight, base * box.width() / advance) : byHeight);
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

/// How far the rows of a box may be broken over lines. Each step breaks only a piece that the one before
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
std::vector<Piece> cut(const QString& text, const QFont& font, double narrowest, int depth)
{
    const auto type = depth == 2 ? QTextBoundaryFinder::Grapheme : QTextBoundaryFinder::Line;
    std::vector<qsizetype> at = depth == 0 ? breaksIn(text, type, true) : breaksIn(text, type, false);
    at.push_back(text.size());
    std::vector<Piece> pieces;
    qsizetype from = 0;
    for (qsizetype to : at) {
        Piece piece{text.mid(from, to - from)};
        piece.width = width(font, piece.text);
        const QString trimmed = piece.text.trimmed();
        piece.trimmed = trimmed.size() == piece.text.size() ? piece.width : width(font, trimmed);
        if (depth < 2 && piece.trimmed > narrowest)
            piece.finer = cut(piece.text, font, narrowest, depth + 1);
        pieces.push_back(std::move(piece));
        from = to;
    }
    return pieces;
}

/// A piece in the order a row is set, and whether it must begin a line.
struct Placed {
    const Piece* piece = nullptr;
    bool newLine = false;
};

/// The pieces a row is set in when lines are `room` wide at the largest size. A part between blanks that is
/// broken itself stands on lines of its own: a line that held the end of one part and the start of the next
/// would read as a name of its own ("ประเสริฐ / ศักดิ์ ศรีสุข / สวัสดิ์").
void collect(const std::vector<Piece>& pieces, Breaks breaks, double room, int depth, std::vector<Placed>& out)
{
    bool afterBroken = false;
    for (const Piece& piece : pieces) {
        const bool finer = !piece.finer.empty() && piece.trimmed > room && int(breaks) > depth;
        const std::size_t first = out.size();
        if (finer)
            collect(piece.finer, breaks, room, depth + 1, out);
        else
            out.push_back({&piece});
        if (depth == 0 && (finer || afterBroken))
            out[first].newLine = true;
        afterBroken = finer;
    }
}

/// The pieces laid on lines of `room` one after the other, a new line when the next does not fit.
std::vector<QString> fill(const std::vector<Placed>& pieces, double room)
{
    std::vector<QString> lines;
    double used = 0;
    for (const auto& [piece, newLine] : pieces) {
        if (!lines.empty() && !newLine && used + piece->trimmed <= room) {
            lines.back() += piece->text;
            used += piece->width;
        } else {
            lines.push_back(piece->text);
            used = piece->width;
        }
    }
    return lines;
}

/// A row's lines at that room, as even in width as the same number of lines allows.
std::vector<QString> evenLines(const std::vector<Placed>& pieces, double room)
{
    std::vector<QString> lines = fill(pieces, room);
    if (lines.size() < 2)
        return lines;
    double narrow = 0;
    for (const Placed& placed : pieces)
        narrow = std::max(narrow, placed.piece->trimmed);
    double wide = room;
    for (int step = 0; step < 12 && narrow < wide; ++step) {
        const double middle = (narrow + wide) / 2;
        if (fill(pieces, middle).size() == lines.size())
            wide = middle;
        else
            narrow = middle;
    }
    return fill(pieces, wide);
}

} // namespace

double width(const QFont& font, const QString& text)
{
    // A few hundred thousand texts are plenty for the largest school; past them it starts afresh.
    constexpr qsizetype most = 200'000;
    thread_local qsizetype measured = 0;
    Shaped& shaped = shapedIn(font);
    const auto found = shaped.widths.constFind(text);
    if (found != shaped.widths.constEnd())
        return *found;
    const double advance = shaped.metrics.horizontalAdvance(text);
    if (++measured > most) {
        shapedFonts().clear();
        measured = 0;
    } else {
        shaped.widths.insert(text, advance);
    }
    return advance;
}

QFont sized(QFont font, double pixels, bool bold)
{
    font.setPixelSize(std::max(1, int(std::floor(pixels))));
    if (bold)
        font.setWeight(QFont::DemiBold);
    return font;
}

double heightPerPixel(const QFont& font)
{
    return inkOf(font).height() * lineSpacing / font.pixelSize();
}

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
    const QFont plain = sized(font, base, false);
    const QFont bold = sized(font, base, true);
    std::vector<std::vector<Piece>> pieces;
    for (const Row& row : rows)
        pieces.push_back(cut(row.text.trimmed(), row.bold ? bold : plain, box.width(), 0));

    const auto linesAt = [&](int pixels, Breaks breaks, bool even) {
        const double room = box.width() * base / pixels;
        std::vector<Line> lines;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            std::vector<Placed> used;
            collect(pieces[i], breaks, room, 0, used);
            for (const QString& text : even ? evenLines(used, room) : fill(used, room))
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
        while (f.pixelSize() > 1 && width(f, line.text) > box.width())
            f.setPixelSize(f.pixelSize() - 1);
        // The line's ink, not the font's taller box, is centred on its step.
        const QRectF ink = inkOf(f);
        const double baseline = top + (layout.fit.lineHeight - ink.height()) / 2 - ink.top();
        painter.setFont(f);
        painter.drawText(QPointF(box.left() + (box.width() - width(f, line.text)) / 2, baseline), line.text);
        top += layout.fit.lineHeight;
    }
    return ruleAt;
}

QStringList wrap(const QString& text, const QFont& font, double room)
{
    QStringList lines;
    QString paragraphs = text;
    paragraphs.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QString& paragraph : paragraphs.split(QLatin1Char('\n'))) {
        const QString trimmed = paragraph.trimmed();
        if (trimmed.isEmpty()) {
            lines << QString();
            continue;
        }
        // Most texts of a table stand on one line: only a longer one is looked into for its breaks.
        if (width(font, trimmed) <= room) {
            lines << trimmed;
            continue;
        }
        const std::vector<Piece> pieces = cut(trimmed, font, room, 0);
        std::vector<Placed> used;
        collect(pieces, Breaks::Anywhere, room, 0, used);
        for (const QString& line : fill(used, room))
            lines << line.trimmed();
    }
    return lines;
}

} // namespace typeset
