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
    explicit HalfBand(std::vector<QRectF>& log) : m_log(log) {}
    double height(double width) const override { return width / 2; }
    void paint(QPainter&, const QRectF& rect, const PageInfo&) const override { m_log.push_back(rect); }

private:
    std::vector<QRectF>& m_log;
};

} // namespace

TEST(GridBand, FindsTheLargestSizeAtWhichAllLinesFit)
{
    const struct {
        QStringList lines;
        QSizeF size;
        double points;
    } cases[] = {
        {{QStringLiteral("ค21101")}, {4000, 2000}, 10},
        {{QStringLiteral("ค21101"), QStringLiteral("นางสาวกัญญ์ณัฏฐ์ ศรีสุวรรณ์ฤทธิ์"), QStringLiteral("301")}, {450, 400}, 10},
        {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}, {2000, 250}, 12},
        {{QStringLiteral("พักเที่ยง")}, {80, 2000}, 10},
    };
    for (const auto& [lines, size, points] : cases) {
        const double fitted = GridBand::fittingPoints(lines, size, points, false);
        const auto fits = [&](double at) {
            const QFont f = font(at);
            double widest = 0;
            for (const QString& line : lines)
                widest = std::max(widest, QFontMetricsF(f).horizontalAdvance(line));
            return widest <= size.width() && lineHeight(f) * double(lines.size()) <= size.height();
        };
        EXPECT_LE(fitted, points) << lines.join(',').toStdString();
        EXPECT_TRUE(fits(fitted) || fitted == 3.0) << lines.join(',').toStdString();
        if (fitted < points) {
            EXPECT_FALSE(fits(fitted + 0.2)) << lines.join(',').toStdString();
        }
    }
}

TEST(GridBand, KeepsEveryLineInsideItsCell)
{
    Report report(QStringLiteral("ตาราง"), QPageLayout::Landscape);
    const std::vector<double> columns = {1.4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<double> rows = {0.7, 1, 1, 1, 1, 1};
    const double height = report.bodyHeight() / 2;
    auto grid = std::make_shared<GridBand>(columns, rows, height, 11);
    grid->setCell(0, 0, {{QStringLiteral("คาบที่")}, 1, 1, true});
    for (int period = 1; period <= 10; ++period)
        grid->setCell(0, period, {{QString::number(period), QStringLiteral("8.30 - 9.20")}, 1, 1, true});
    for (int day = 1; day <= 5; ++day) {
        grid->setCell(day, 0, {{QStringLiteral("พฤหัสบดี")}, 1, 1, true});
        for (int period = 1; period <= 10; ++period)
            grid->setCell(day, period,
                          {{QStringLiteral("ค21101(ก) ว21102(ข)"), QStringLiteral("นางสาวกัญญ์ณัฏฐ์ ศรีสุวรรณ์ฤทธิ์"),
                            QStringLiteral("ห้องปฏิบัติการวิทยาศาสตร์")}});
    }
    grid->setCell(1, 5, {{QStringLiteral("พักเที่ยง")}, 5, 1});
    report.add(grid);

    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("grid.pdf"));
    ASSERT_TRUE(report.writePdf(path));

    // Cell edges in points on the sheet.
    const QRectF area = report.contentRect();
    const auto edges = [](const std::vector<double>& shares, double start, double length) {
        double sum = 0;
        for (double share : shares)
            sum += share;
        std::vector<double> at{start};
        for (double share : shares)
            at.push_back(at.back() + length * share / sum);
        for (double& edge : at)
            edge /= unitsPerPoint;
        return at;
    };
    const std::vector<double> xs = edges(columns, area.left(), area.width());
    const std::vector<double> ys = edges(rows, area.top(), height);

    const std::vector<pdf::Word> words = pdf::pageWords(path, 1);
    ASSERT_GT(words.size(), 150u);
    for (const pdf::Word& word : words) {
        const auto column = std::upper_bound(xs.begin(), xs.end(), word.box.center().x()) - xs.begin() - 1;
        const auto row = std::upper_bound(ys.begin(), ys.end(), word.box.center().y()) - ys.begin() - 1;
        ASSERT_GE(column, 0);
        ASSERT_LT(column, qsizetype(columns.size()));
        ASSERT_GE(row, 0);
        // The lunch break spans the five days: its one word may sit on a rule between two of them.
        const bool lunch = column == 5 && row > 0;
        const double top = lunch ? ys[1] : ys[size_t(row)];
        const double bottom = lunch ? ys.back() : ys[size_t(row) + 1];
        const QRectF cell(QPointF(xs[size_t(column)], top), QPointF(xs[size_t(column) + 1], bottom));
        EXPECT_TRUE(word.box.left() >= cell.left() && word.box.right() <= cell.right() &&
                    word.box.top() >= cell.top() && word.box.bottom() <= cell.bottom())
            << word.text.toStdString() << " at " << word.box.left() << ", " << word.box.top();
    }
}

TEST(RowBand, SetsBandsSideBySideAsTallAsTheTallest)
{
    std::vector<QRectF> log;
    const RowBand row({std::make_shared<HalfBand>(log), std::make_shared<HalfBand>(log)}, 100);
    EXPECT_DOUBLE_EQ(row.height(2100), 500);

    QPicture picture;
    QPainter painter(&picture);
    row.paint(painter, QRectF(50, 10, 2100, 500), {});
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
    for (bool bold : {false, true})
        for (const QString& line : lines)
            report.add(std::make_shared<TextBand>(line, font(12, bold)));
    testing_support::TempFolder folder;
    const QString path = folder.file(QStringLiteral("marks.pdf"));
    ASSERT_TRUE(report.writePdf(path));

    QStringList read = pdf::pageText(path, 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    read.removeAll(QStringLiteral("\f"));
    EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(), (lines + lines).join(QLatin1Char('\n')).toStdString());
}
