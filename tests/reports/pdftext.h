#pragma once

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

/// What a PDF file says and shows, read back with the poppler tools.
namespace pdf {

inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int pageCount(const QString& path)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch match = pages.match(run(QStringLiteral("pdfinfo"), {path}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

/// The text of one page (counted from 1).
inline QString pageText(const QString& path, int page)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                             QString::number(page), path, QStringLiteral("-")});
}

struct Word {
    QString text;
    QRectF box; // in points from the sheet's top left corner
};

/// The words of one page with their boxes.
inline std::vector<Word> pageWords(const QString& path, int page)
{
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                          QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-")});
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

/// One page (counted from 1) as a reader shows it at `dpi`, in grey or in colour; or stretched to `pixels`.
inline QImage pageImage(const QString& path, int page, int dpi = 110, bool grey = true, QSize pixels = {})
{
    const QTemporaryDir dir;
    QStringList arguments = {QStringLiteral("-r"), QString::number(dpi)};
    if (pixels.isValid())
        arguments << QStringLiteral("-scale-to-x") << QString::number(pixels.width()) << QStringLiteral("-scale-to-y")
                  << QString::number(pixels.height());
    if (grey)
        arguments << QStringLiteral("-gray");
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page)
              << QStringLiteral("-singlefile") << path << dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), arguments);
    const QImage image(dir.filePath(grey ? QStringLiteral("page.pgm") : QStringLiteral("page.ppm")));
    return image.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

/// The share of the pixels of two pages that differ by more than a quarter of the grey scale from every
/// pixel at most one step away on the other page (so that a glyph drawn a fraction of a pixel aside does not
/// count); 1 when the pages are not the same size.
inline double differingShare(const QImage& a, const QImage& b)
{
    if (a.isNull() || a.size() != b.size())
        return 1.0;
    const auto unmatched = [](const QImage& one, const QImage& other, int x, int y) {
        const int grey = one.constScanLine(y)[x];
        if (std::abs(grey - int(other.constScanLine(y)[x])) <= 64)
            return false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int ox = x + dx, oy = y + dy;
                if (ox >= 0 && oy >= 0 && ox < other.width() && oy < other.height() &&
                    std::abs(grey - int(other.constScanLine(oy)[ox])) <= 64)
                    return false;
            }
        return true;
    };
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += unmatched(a, b, x, y) || unmatched(b, a, x, y);
    return double(differing) / (double(a.width()) * a.height());
}

/// The share of a page's pixels that are inked (darker than mid-grey).
inline double inkedShare(const QImage& page)
{
    qint64 inked = 0;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            inked += row[x] < 128;
    }
    return page.isNull() ? 0.0 : double(inked) / (double(page.width()) * page.height());
}

/// A report written by Qt's own PDF writer, as a PDF printer of A4 sheets prints it: what the program's own
/// writer is held to.
template <class Report>
bool writeWithQt(const Report& report, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return report.print(printer);
}

/// The lines of a page's text, in the order of the alphabet: what the page says, whatever order a reader
/// finds its lines in.
inline QStringList sortedLines(const QString& path, int page)
{
    QStringList lines = pageText(path, page).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("\f"));
    lines.sort();
    return lines;
}

/// The first and (unless not asked to) last pages of the report are drawn and read alike by the program's PDF writer
/// and by Qt's, seen at 300 dpi, where the reader draws a glyph alike wherever it stands between two pixels. At most
/// the share `tolerance` of the pixels may differ: Qt redraws some glyphs of a face set small, a little thinner than
/// the face has them. Qt rounds the sheet to whole points, so its page is stretched to the program's.
template <class Report>
void expectDrawnAsQtDraws(const Report& report, const QString& folder, const std::string& where, double tolerance,
                          bool lastPageToo = true)
{
    const QString ours = folder + QStringLiteral("/ours.pdf");
    const QString qts = folder + QStringLiteral("/qt.pdf");
    ASSERT_TRUE(report.writePdf(ours)) << where;
    ASSERT_TRUE(writeWithQt(report, qts)) << where;
    const int pages = pageCount(ours);
    ASSERT_EQ(pages, pageCount(qts)) << where;
    for (const int page : {1, pages}) {
        if (page > 1 && !lastPageToo)
            break;
        const QImage drawn = pageImage(ours, page, 300);
        EXPECT_GT(inkedShare(drawn), 0.004) << where << " page " << page;
        EXPECT_LT(differingShare(drawn, pageImage(qts, page, 300, true, drawn.size())), tolerance)
            << where << " page " << page;
        EXPECT_EQ(sortedLines(ours, page), sortedLines(qts, page)) << where << " page " << page;
    }
}

} // namespace pdf
