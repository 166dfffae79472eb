/*
 * Stands in for a printer: a QPainter draws on the device, and its engine notes texts and outlined
 * rectangles instead of making an image. The engine holds the records, and the device hands them
 * out by reference, so they live no longer than the device. Coordinates are mapped through the
 * painter's transform at the moment of drawing, which makes records from differently scaled or
 * shifted parts of a page comparable.
 */
#include "paintrecorder.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

namespace testing_support {

class PaintRecorder::Engine : public QPaintEngine {
public:
    // With all features claimed, QPainter leaves transforms to the engine instead of emulating
    // them, so the drawing calls below get untransformed coordinates and map them themselves.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // The state carries valid values just for what is marked dirty, so the pen is kept for
        // later rectangles.
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QTransform& transform = painter()->transform();
        // The point given is on the baseline: with y 100, ascent 30 and descent 10 the run's box
        // reaches from 70 to 110.
        const QRectF run =
            transform.mapRect(QRectF(p.x(), p.y() - item.ascent(), item.width(), item.ascent() + item.descent()));
        // What is kept is the ink: lines may stand closer than their fonts' boxes, never closer than their glyphs.
        const QRectF ink = transform.mapRect(QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(p));
        // The vertical scale turns the font's size into device units: 20 pixels under a scale of
        // 1.5 count as 30. This needs a font sized in pixels and a page that is not rotated.
        const double pixels = item.font().pixelSize() * transform.m22();
        // A line comes in runs of one script each (Thai, then the digits of "1/01"); they are put together again.
        if (!texts.empty()) {
            Text& last = texts.back();
            // A run continues the last text when it starts where that one ended, with the same top
            // and bottom, to within half a unit.
            if (std::abs(m_lastRun.right() - run.left()) < 0.5 && std::abs(m_lastRun.bottom() - run.bottom()) < 0.5 &&
                std::abs(m_lastRun.top() - run.top()) < 0.5) {
                last.text += item.text();
                last.box = last.box.united(ink);
                // The smallest run stands for the whole text, so a check for a minimum size cannot
                // miss it.
                last.pixels = std::min(last.pixels, pixels);
                m_lastRun = run;
                return;
            }
        }
        m_lastRun = run;
        texts.push_back({item.text(), ink, pixels});
    }

    void drawRects(const QRectF* rectangles, int count) override
    {
        // Without a pen a rectangle is a mere fill and outlines no cell.
        if (m_pen.style() == Qt::NoPen)
            return;
        for (int i = 0; i < count; ++i)
            rects.push_back(painter()->transform().mapRect(rectangles[i]));
    }

    // What follows leaves no record; a cell's border counts when it is drawn as a rectangle, not
    // as lines or a path.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}

    std::vector<Text> texts;
    std::vector<QRectF> rects;

private:
    QPen m_pen;
    QRectF m_lastRun; // the font box of the last run drawn
};

PaintRecorder::PaintRecorder(QSize size, int dpi) : m_engine(std::make_unique<Engine>()), m_size(size), m_dpi(dpi) {}

// Defined here because the unique_ptr needs the complete Engine to delete it.
PaintRecorder::~PaintRecorder() = default;

QPaintEngine* PaintRecorder::paintEngine() const
{
    return m_engine.get();
}

const std::vector<PaintRecorder::Text>& PaintRecorder::texts() const
{
    return m_engine->texts;
}

const std::vector<QRectF>& PaintRecorder::rects() const
{
    return m_engine->rects;
}

int PaintRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // 25.4 mm to the inch: 7200 units at 720 dpi are 10 inches, or 254 mm.
        return int(m_size.width() * 25.4 / m_dpi);
    case PdmHeightMM:
        return int(m_size.height() * 25.4 / m_dpi);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt expects the ratio as a fixed-point number here, so a ratio of 1 is the scale factor
        // itself.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace testing_support
