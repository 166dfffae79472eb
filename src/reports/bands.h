#pragma once

#include "reports/report.h"

#include <QColor>
#include <QStringList>

#include <utility>
#include <vector>

/// Bands ready for use in a Report. All sizes are in page units (reports::unitsPerPoint to the point).
namespace reports {

/// How a text sits across its box.
enum class Align { Left, Center, Right };

Qt::Alignment toQt(Align align);

/// Lays out a text wrapped to `width`, keeping whole words where it can (Thai words included) and breaking
/// inside a word only when it is wider than the line. Returns the height of its lines.
double wrappedHeight(const QString& text, const QFont& font, double width);
/// Draws a text wrapped as wrappedHeight() measures it, from the top of `rect`.
void drawWrapped(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Align align);
/// The distance from one line of text to the next, with room for Thai vowels and tone marks.
double lineHeight(const QFont& font);

/// A text across the band's width, wrapped over as many lines as it needs.
class TextBand : public Band {
public:
    explicit TextBand(QString text, QFont font = reports::font(10), Align align = Align::Left, double spaceAbove = 0,
                      double spaceBelow = 0);
    double height(double width) const override;
    void paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const override;

private:
    QString m_text;
    QFont m_font;
    Align m_align;
    double m_above;
    double m_below;
};

/// The page number, "หน้า N", with a thin rule above it.
class PageNumberBand : public Band {
public:
    explicit PageNumberBand(Align align = Align::Center);
    double height(double width) const override;
    void paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const override;

private:
    Align m_align;
};

/// Bands one below the other, as one band (a page header of title and column heads).
class StackBand : public Band {
public:
    explicit StackBand(std::vector<BandPtr> bands);
    double height(double width) const override;
    void paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const override;

private:
    std::vector<BandPtr> m_bands;
};

/// Bands side by side with a gap between them, each an equal share of the width, as tall as the tallest
/// (two small timetables across a portrait page). Each band is painted at its own height, from the top.
class RowBand : public Band {
public:
    explicit RowBand(std::vector<BandPtr> bands, double gap = 4 * unitsPerMm);
    double height(double width) const override;
    void paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const override;

private:
    std::vector<BandPtr> m_bands;
    double m_gap;
};

/// One line of a table: cells across columns of relative widths, each text wrapped inside its cell; the
/// line is as tall as its tallest cell. Column heads, detail lines and total lines are all TableLineBands.
class TableLineBand : public Band {
public:
    struct Cell {
        QString text;
        Align align = Align::Left;
        int span = 1; // how many columns the cell covers
    };
    struct Look {
        QFont font = reports::font(10);
        QColor fill;       // invalid: none
        bool boxed = true; // a rule round every cell
    };

    /// `widths` are shares of the band's width; the cells cover them from the left.
    TableLineBand(std::vector<double> widths, std::vector<Cell> cells, Look look);
    double height(double width) const override;
    void paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const override;

    const std::vector<Cell>& cells() const { return m_cells; }

    /// The space between a cell's rule and its text.
    static double padding();

private:
    struct LaidOut {
        double width = -1;
        std::vector<QStringList> cells; // the lines of each cell
        double tallest = 0;
    };

    std::vector<QRectF> cellRects(const QRectF& rect) const;
    const LaidOut& laidOut(double width) const;

    std::vector<double> m_widths;
    std::vector<Cell> m_cells;
    Look m_look;
    mutable LaidOut m_laidOut;
};

} // namespace reports
