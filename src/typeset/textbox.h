#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QPainter;

/// Text set in a box: the one way the program fits lines into a timetable cell, a head or a table cell, on
/// the screen and on paper alike. Lines are centred, each as large as the box allows and never larger than
/// the given font. A line too wide is broken over lines when that lets it stay larger: at its blanks, then
/// between its words (Thai words have no blank between them), and only then between any two characters; what
/// still does not fit is set smaller. Nothing is cut and nothing runs over the box's edge.
///
/// Sizes are pixel sizes of the font, in whatever units the painter draws in (page units on paper).
namespace typeset {

/// A text given to a box: one line as it is written, which the box may break over lines.
struct Row {
    QString text;
    bool bold = false;
    bool ruleAbove = false; // the row begins a part of its own (a half of a split class) below a rule
};

/// A line as it is set: a row whole, or a piece of a row broken over lines.
struct Line {
    QString text;
    bool bold = false;
    std::size_t row = 0; // the row it comes from: the lines of a broken row are set alike
};

/// How the lines are set: the size of each, and the smallest of them, which says how good the layout is.
struct Fit {
    std::vector<double> pixels;
    double smallest = 0;
    double lineHeight = 0;
};

/// Lines laid out in a box.
struct Layout {
    std::vector<Line> lines;
    Fit fit;
    std::vector<bool> ruleAbove; // of each row
};

/// The rows laid out in a box of `size`: whole, each shrunk to the width if need be, or broken over lines at
/// the largest size at which they fit, whichever keeps the smallest line largest. `font` has a pixel size,
/// the largest used.
Layout layOut(std::vector<Row> rows, QSizeF size, const QFont& font);

/// Draws a layout centred in `box` with the painter's pen, and returns where the rules before its parts go,
/// from top to bottom.
std::vector<double> draw(QPainter& painter, const QRectF& box, const Layout& layout, const QFont& font);

/// A text wrapped to lines of `width` at the font's own size, as a table cell sets it: at the line breaks
/// typed into it, then where the last word that fits ends, and inside a word only when it alone is wider.
/// Lines keep no blanks at their ends.
QStringList wrap(const QString& text, const QFont& font, double width);

/// The advance of a text in a font. The same names and subjects come back on hundreds of sheets: a text is
/// shaped once per font, and then read back.
double width(const QFont& font, const QString& text);

/// The font at a pixel size (at least 1), in bold when `bold`.
QFont sized(QFont font, double pixels, bool bold);

/// The distance from one line to the next, per pixel of the font's size.
double heightPerPixel(const QFont& font);

/// The line broken in two at the blank nearest its middle, or nothing when it has no blank.
std::optional<std::pair<QString, QString>> breakAtBlank(const QString& line);

} // namespace typeset
