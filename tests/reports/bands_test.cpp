/*
 * Checks a row of bands by the rectangles it gives its members, and a text band by writing a PDF
 * and reading the text back.
 */
#include "pdftext.h"
#include "reports/bands.h"
#include "support/tempprogram.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

using namespace reports;

namespace {

/// A band half as tall as it is wide, noting where it was painted.
class HalfBand : public Band {
public:
    // Keeps a reference, so the log must outlive the band. Bands sharing one log also record the
    // order of painting.
    explicit HalfBand(std::vector<QRectF>& log) : m_log(log) {}
    double height(double width) const override { return width / 2; }
    void paint(QPainter&, const QRectF& rect, const PageInfo&) const override { m_log.push_back(rect); }

private:
    std::vector<QRectF>& m_log;
};

} // namespace

TEST(RowBand, SetsBandsSideBySideAsTallAsTheTallest)
{
    std::vector<QRectF> log;
    // The 100 is the gap: (2100 - 100) / 2 leaves 1000 for each band, which makes it 500 tall.
    const RowBand row({std::make_shared<HalfBand>(log), std::make_shared<HalfBand>(log)}, 100);
    EXPECT_DOUBLE_EQ(row.height(2100), 500);

    QPicture picture;
    QPainter painter(&picture);
    row.paint(painter, QRectF(50, 10, 2100, 500), {});
    // The second band starts at 50 + 1000 + 100 = 1150.
    EXPECT_EQ(log, (std::vector<QRectF>{QRectF(50, 10, 1000, 500), QRectF(1150, 10, 1000, 500)}));
}

TEST(TextBand, ThePdfTextReadsBackEveryThaiMarkAsTyped)
{
    // Tone marks over vowels and over tall letters, below vowels with marks, and the letters whose shapes
    // change beside marks.
    const QStringList lines = {
        QStringLiteral("ตารางเรียน ชั้น 1/01 ภาคเรียนที่ 1"),
        QStringLiteral("ที่ นั่ง ปี่ ผู้ ชื่อ สั่ง น้ำ ฟ้า ป่า ปั้น ฝั่ง ญี่ปุ่น"),
        QStringLiteral("นางสาวกัญญ์ณัฏฐ์ ศรีสุวรรณ์ฤทธิ์ อาจารย์ที่ปรึกษา"),
        QStringLiteral("ห้องวิทยาศาสตร์ พักเที่ยง 12.40 - 13.30 ค21101(ก) Mary O'Neil"),
    };
    Report report(QStringLiteral("ตัวอักษร"), QPageLayout::Portrait);
    // All lines are added plain and then again in bold, hence the doubled list expected below.
    for (bool bold : {false, true})
        for (const QString& line : lines)
            report.add(std::make_shared<TextBand>(line, font(12, bold)));
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("marks.pdf"));
    ASSERT_TRUE(report.writePdf(path));

    QStringList read = pdf::pageText(path, 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdftotext ends a page with a form feed, which would otherwise count as a line.
    read.removeAll(QStringLiteral("\f"));
    EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(), (lines + lines).join(QLatin1Char('\n')).toStdString());
}
