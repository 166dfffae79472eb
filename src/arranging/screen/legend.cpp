/*
 * Builds a row of three captioned circles and recolours one at a time. setBusy() changes the
 * stored state and the colour together, so isBusy() can answer without reading the style sheet.
 */
#include "arranging/screen/legend.h"

#include <QHBoxLayout>
#include <QLabel>

namespace arranging {

namespace {

// The radius of 8 is half the 16 pixel side set in the constructor, which turns the square label
// into a circle.
QString circleStyle(bool busy)
{
    return QStringLiteral("background: %1; border: 1px solid #404040; border-radius: 8px;")
        .arg(busy ? QStringLiteral("#ff0000") : QStringLiteral("#00ff00"));
}

} // namespace

Legend::Legend(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("Frame4"));
    // The order must match the Circle enum, whose values index m_circles and m_busy.
    const struct {
        const char* shape;
        const char* caption;
    } circles[] = {{"Shape1", "อาจารย์"}, {"Shape2", "ชั้นเรียน"}, {"Shape3", "ห้องปฏิบัติการ"}};
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(6);
    for (int i = 0; i < 3; ++i) {
        auto* circle = new QLabel;
        circle->setObjectName(QString::fromUtf8(circles[i].shape));
        circle->setFixedSize(16, 16);
        circle->setStyleSheet(circleStyle(true));
        m_circles[i] = circle;
        layout->addWidget(circle);
        layout->addWidget(new QLabel(QString::fromUtf8(circles[i].caption)));
        if (i < 2)
            layout->addSpacing(8);
    }
    layout->addStretch();
}

void Legend::setBusy(Circle circle, bool busy)
{
    m_busy[circle] = busy;
    m_circles[circle]->setStyleSheet(circleStyle(busy));
}

} // namespace arranging
