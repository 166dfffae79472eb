/*
 * Checks the PDF writer by comparing its pages, as pictures, with those Qt's own writer makes of
 * the same report, and by reading page counts and text back from the files. One band draws the
 * many kinds of marks a sheet can hold; a report built around it is compared as it is and again
 * with a stack that has to be shrunk. The remaining tests cover a face drawn as outlines, a
 * printer's page range, paper and grey mode, and paths that cannot be written. Each test writes
 * into a temporary folder of its own.
 */
#include "pdftext.h"
#include "reports/bands.h"
#include "support/tempprogram.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRawFont>

#include <gtest/gtest.h>

using namespace reports;

namespace {

/// What a sheet draws besides text in cells: rules, a dashed line, fills, shapes, a picture, clipped text.
class EverythingBand : public Band {
public:
    explicit EverythingBand(QFont font) : m_font(std::move(font)) {}

    // The lowest mark is a corner of the tilted picture, at 80u + 10u × cos 8°, about 89.9u, so
    // 90u leaves hardly any slack for drawing further down.
    double height(double width) const override { return width * 0.9; }

    void paint(QPainter& painter, const QRectF& rect, const PageInfo&) const override
    {
        // One hundredth of the width: positions below scale with the sheet, while pen widths stay
        // fixed in page units.
        const double u = rect.width() / 100;
        painter.translate(rect.topLeft());
        painter.fillRect(QRectF(0, 0, 40 * u, 10 * u), QColor(0x60, 0x90, 0xd0));
        painter.setPen(QPen(Qt::black, 5));
        painter.drawRect(QRectF(0, 0, 40 * u, 10 * u));
        painter.drawLine(QPointF(0, 12 * u), QPointF(100 * u, 12 * u));
        QPen dashed(Qt::darkRed, 20);
        dashed.setStyle(Qt::DashLine);
        painter.setPen(dashed);
        painter.drawLine(QPointF(0, 15 * u), QPointF(100 * u, 15 * u));
        painter.setPen(QPen(Qt::darkGreen, 4));
        painter.setBrush(QColor(0xf0, 0xc0, 0x40));
        painter.drawEllipse(QRectF(50 * u, 0, 20 * u, 10 * u));
        const QPointF triangle[] = {{75 * u, 10 * u}, {85 * u, 0}, {95 * u, 10 * u}};
        painter.drawPolygon(triangle, 3);
        QPainterPath curve;
        curve.moveTo(0, 30 * u);
        curve.cubicTo(30 * u, 18 * u, 60 * u, 42 * u, 100 * u, 30 * u);
        // Without this the curve would be filled with the yellow brush left over from the ellipse
        // and the triangle.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(curve);

        // A new QImage holds undefined pixels, so the loops must set all 800. They make squares of
        // 5 pixels: the one at (0, 0) is fully transparent, its neighbour at (5, 0) opaque, which
        // brings alpha into the comparison.
        QImage picture(40, 20, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, (x / 5 + y / 5) % 2 ? QColor(90, 110, 170) : QColor(250, 250, 250, 0));
        painter.drawImage(QRectF(0, 45 * u, 40 * u, 20 * u), picture);
        // The tilt has to end with the frame, because the text below is placed in the band's
        // upright coordinates.
        painter.save();
        painter.translate(20 * u, 80 * u);
        painter.rotate(-8);
        painter.drawImage(QRectF(0, 0, 20 * u, 10 * u), picture);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawRect(QRectF(0, 0, 20 * u, 10 * u));
        painter.restore();

        painter.setPen(Qt::black);
        painter.setFont(m_font);
        painter.drawText(QPointF(45 * u, 50 * u), QStringLiteral("ตารางเรียน ชั้น ม.1/01 ผู้ชื่อน้ำ"));
        painter.setFont(font(9, true));
        painter.drawText(QPointF(45 * u, 56 * u), QStringLiteral("นายประเสริฐศักดิ์ Mary O'Neil 12.40"));
        painter.drawText(QPointF(45 * u, 70 * u), QStringLiteral("ครูที่ปรึกษา ✓ – …"));
        // Set last, since it cuts whatever is drawn after it. The text starts at 25u, 20u to the
        // left of the clip's edge at 45u, so its beginning must not appear.
        painter.setClipRect(QRectF(45 * u, 75 * u, 20 * u, 10 * u));
        painter.setFont(font(28));
        painter.drawText(QPointF(25 * u, 84 * u), QStringLiteral("ข้อความตัดครึ่งข้อความตัดครึ่ง"));
    }

private:
    QFont m_font;
};

Report everything(const QFont& font)
{
    Report report(QStringLiteral("ทุกอย่าง"), QPageLayout::Portrait);
    // The parameter named font hides the function of that name, hence the qualified calls.
    report.add(std::make_shared<TextBand>(QStringLiteral("หัวรายงาน ตารางสอน ภาคเรียนที่ 1"), reports::font(14, true)));
    report.add(std::make_shared<EverythingBand>(font));
    // Glyphs the face puts together from others (a letter and its accent).
    report.add(std::make_shared<TextBand>(QStringLiteral("Ångström café"), reports::font(48)));
    return report;
}

} // namespace

TEST(PdfWriter, DrawsTextRulesShapesPicturesAndClipsAsQtsOwnWriterDoes)
{
    testing_support::TempFolder folder;
    // The band is also drawn shrunk (taller than a page), which scales its text and lines.
    for (const bool shrunk : {false, true}) {
        // Built anew each round, so the first compares the plain report and the second the same
        // report plus two stacked bands of 0.9 widths each, 1.8 widths together.
        Report report = everything(font(12));
        if (shrunk)
            report.add(std::make_shared<StackBand>(std::vector<BandPtr>{std::make_shared<EverythingBand>(font(11)),
                                                                        std::make_shared<EverythingBand>(font(10))}));
        pdf::expectDrawnAsQtDraws(report, folder.file(QString()), shrunk ? "shrunk" : "as it is", 0.0005);
    }
}

TEST(PdfWriter, AFaceItCannotEmbedIsDrawnAsOutlines)
{
    // A face with PostScript outlines (Type 1 or OpenType), which the file does not embed.
    const QString family = QStringLiteral("Nimbus Sans");
    QFont face(family);
    // Qt substitutes another face when a family is missing, so the name it resolved to is checked.
    // A glyf table holds TrueType outlines; a face that has one would not put this case to the
    // test.
    const QRawFont raw = QRawFont::fromFont(face);
    if (raw.familyName() != family || !raw.fontTable("glyf").isEmpty())
        GTEST_SKIP() << "no face with PostScript outlines (" << family.toStdString() << ") is installed";
    face.setPixelSize(400);
    testing_support::TempFolder folder;
    const QString ours = folder.file(QStringLiteral("ours.pdf"));
    const QString qts = folder.file(QStringLiteral("qt.pdf"));
    Report report(QStringLiteral("outlines"));
    report.add(std::make_shared<TextBand>(QStringLiteral("Outlines 1/01"), face));
    ASSERT_TRUE(report.writePdf(ours));
    ASSERT_TRUE(pdf::writeWithQt(report, qts));
    // Drawn alike, though only Qt's file has the text to read back.
    const QImage a = pdf::pageImage(ours, 1, 300);
    // Two blank pages would agree as well, so ours must first show some ink.
    EXPECT_GT(pdf::inkedShare(a), 0.002);
    // Qt's page is asked for at the size of ours, and less than one part in 2000 may differ.
    EXPECT_LT(pdf::differingShare(a, pdf::pageImage(qts, 1, 300, true, a.size())), 0.0005);
}

TEST(PdfWriter, WritesThePrintersRangeOnItsPaperAndInGreyWhenItPrintsInGrey)
{
    Report report(QStringLiteral("สี"));
    for (int i = 1; i <= 4; ++i) {
        // The break is asked for even before the first band; the count of 4 below shows that it
        // leaves no blank page in front.
        report.pageBreak();
        report.add(std::make_shared<TableLineBand>(std::vector<double>{1.0},
                                                   std::vector<TableLineBand::Cell>{{QStringLiteral("หน้า %1").arg(i)}},
                                                   TableLineBand::Look{font(40), QColor(220, 40, 40), true}));
    }
    ASSERT_EQ(report.pageCount(), 4);
    testing_support::TempFolder folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file(QStringLiteral("range.pdf")));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPrintRange(QPrinter::PageRange);
    // Pages 2 and 3 of the report become pages 1 and 2 of the file, which is why the text checks
    // below are shifted by one.
    printer.setFromTo(2, 3);
    for (const bool grey : {false, true}) {
        printer.setColorMode(grey ? QPrinter::GrayScale : QPrinter::Color);
        ASSERT_TRUE(report.writePdf(printer));
        const QString path = printer.outputFileName();
        ASSERT_EQ(pdf::pageCount(path), 2);
        // Letter paper is 8.5 by 11 inches, which at 72 points to the inch makes 612 by 792.
        EXPECT_TRUE(pdf::run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("612 x 792 pts")));
        EXPECT_TRUE(pdf::pageText(path, 1).contains(QStringLiteral("หน้า 2")));
        EXPECT_TRUE(pdf::pageText(path, 2).contains(QStringLiteral("หน้า 3")));
        const QImage page = pdf::pageImage(path, 1, 40, false);
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // The band's colour (220, 40, 40) counts, as 220 > 40 + 60. A grey pixel has equal
                // parts and never does.
                red += c.red() > c.green() + 60;
            }
        // One comparison serves both rounds: more than 100 red pixels are required in colour and
        // forbidden in grey.
        EXPECT_EQ(red > 100, !grey) << red << " red pixels";
    }
}

TEST(PdfWriter, AFileThatCannotBeWrittenIsReportedAndWhatIsThereStays)
{
    Report report(QStringLiteral("ไม่ได้"));
    report.add(std::make_shared<TextBand>(QStringLiteral("ข้อความ"), font(12)));
    testing_support::TempFolder folder;
    EXPECT_FALSE(report.writePdf(folder.file(QStringLiteral("no such folder/sheet.pdf"))));
    // A folder where the file would go.
    const QString taken = folder.file(QStringLiteral("taken.pdf"));
    // The folder has to exist before the write, or the path would simply be free to take.
    ASSERT_TRUE(QDir().mkpath(taken));
    EXPECT_FALSE(report.writePdf(taken));
    EXPECT_TRUE(QFileInfo(taken).isDir());
}
