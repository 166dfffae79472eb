#pragma once

#include <QPaintDevice>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace testing_support {

/// A paint device that keeps what is drawn on it: each text with the box its glyphs' ink takes, and each outlined
/// rectangle (the rules round a table's cells), all in the device's coordinates.
class PaintRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF box;
        double pixels;
    };

    explicit PaintRecorder(QSize size, int dpi = 720);
    ~PaintRecorder() override;

    QPaintEngine* paintEngine() const override;

    const std::vector<Text>& texts() const;
    const std::vector<QRectF>& rects() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
    QSize m_size;
    int m_dpi;
};

} // namespace testing_support
