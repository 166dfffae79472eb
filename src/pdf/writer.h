#pragma once

#include <QPaintDevice>
#include <QSizeF>
#include <QString>

#include <memory>

/// PDF files drawn with a QPainter.
///
/// The pages are painted as on any paint device. Text goes into the file as runs of glyphs of fonts embedded
/// as TrueType subsets, each run placed once and its glyphs advanced by the font's own widths, with a text
/// layer that reads back as the characters drawn. Lines, rectangles, paths and fills are drawn in solid colours,
/// images as RGB pictures; clipping is kept. Gradients, patterns and composition modes are not drawn as such: a
/// brush of any style fills in its colour.
namespace pdf {

class Engine;

class Writer : public QPaintDevice {
public:
    /// A file at `path` whose pages are `pageSize` points large, painted in `unitsPerPoint` units a point
    /// with the origin at the top left corner. The file is written whole when painting ends, or not at all.
    Writer(const QString& path, QSizeF pageSize, double unitsPerPoint);
    ~Writer() override;

    void setTitle(const QString& title);
    void setCreator(const QString& creator);
    /// Colours are written as shades of grey.
    void setGrayscale(bool grayscale);

    /// Ends the page painted so far; what is painted next goes on a new page.
    void newPage();

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF m_pageSize;
    double m_unitsPerPoint;
    std::unique_ptr<Engine> m_engine;
};

} // namespace pdf
