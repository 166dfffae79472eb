#include "paintrecorder.h"
#include "views/cellpainter.h"

#include <QPainter>

#include <gtest/gtest.h>

using testing_support::PaintRecorder;

namespace {

QFont cellFont(int pixels)
{
    QFont font(QStringLiteral("Noto Sans Thai"));
    font.setPixelSize(pixels);
    return font;
}

const data::ReportLines shortName{QStringLiteral("ค21102"), QStringLiteral("วรรณา ทองงาม"), QStringLiteral("R0101")};
const data::ReportLines longName{QStringLiteral("ง21110"), QStringLiteral("นางสาวจันทร์เพ็ญ ศรีสวัสดิ์วงศ์ใหญ่"),
                                 QStringLiteral("R0101")};

} // namespace

TEST(SheetCells, OneLongNameLeavesTheOtherCellsTheirSizeAndManySetEveryCellSmaller)
{
    // Wide enough for the short name, not for the long one; high enough for three lines a little smaller.
    const QFont font = cellFont(40);
    const QSizeF cell(QFontMetricsF(font).horizontalAdvance(longName[1]) * 0.6, 150);
    std::vector<data::ReportLines> cells(30, shortName);
    const int alike = views::sheetCellPixels(cells, cell, font);
    cells.push_back(longName);
    EXPECT_EQ(views::sheetCellPixels(cells, cell, font), alike);
    cells.assign(30, longName);
    EXPECT_LT(views::sheetCellPixels(cells, cell, font), alike * 0.9);
}

TEST(SheetCells, ANameTooLongForItsLineIsBrokenAtItsBlankWhenThatKeepsTheFullSize)
{
    const QFont font = cellFont(30);
    // Room for four lines; the name whole would have to be set a little smaller (the margins take 6% of 400).
    const QSizeF cell(QFontMetricsF(font).horizontalAdvance(longName[1]) * 0.97 + 48, 400);
    PaintRecorder page(QSize(2000, 2000));
    {
        QPainter painter(&page);
        views::paintCell(painter, QRectF(QPointF(100, 100), cell), longName, font);
    }
    QStringList texts;
    for (const PaintRecorder::Text& text : page.texts()) {
        texts << text.text;
        EXPECT_EQ(text.pixels, 30) << text.text.toStdString();
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("ง21110"), QStringLiteral("นางสาวจันทร์เพ็ญ"),
                                  QStringLiteral("ศรีสวัสดิ์วงศ์ใหญ่"), QStringLiteral("R0101")}));
}
