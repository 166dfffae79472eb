/*
 * Implements a paint device that writes what a QPainter draws as a PDF file. The painter's state
 * is kept in the engine, and each drawing call turns it and the shape into page operators, mostly
 * in device units, leaving out state that is already in force. A page is collected in memory and
 * written as one compressed stream when it is finished, while images go to the file as they are
 * drawn. Fonts, shared resources, the page tree and the cross-reference table come in end(),
 * because the glyphs used and the object positions are known only then.
 */
#include "pdf/writer.h"

#include "pdf/truetype.h"

#include <QDateTime>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace pdf {

namespace {

/// Appends a number and a blank, with at most `decimals` decimals and none that are zero.
void put(QByteArray& out, double value, int decimals = 3)
{
    static constexpr long long scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const long long scale = scales[std::clamp(decimals, 0, 6)];
    // Not a number is written as 0, and a number beyond all measure at 10⁹, so that the file stays readable.
    if (!std::isfinite(value))
        value = 0;
    // With the limit at 10⁹ and at most six decimals the scaled number reaches 10¹⁵, which fits in
    // a long long.
    value = std::clamp(value, -1e9, 1e9);
    long long scaled = std::llround(value * double(scale));
    // The sign is taken after rounding, so -0.0001 with three decimals becomes "0" and not "-0". A
    // value of -0.5 becomes -500 and is written as "-0.5".
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    char digits[32];
    int n = 0;
    long long whole = scaled / scale;
    long long fraction = scaled % scale;
    // Digits come out last first and are then reversed. The loop runs at least once, so a whole
    // part of zero still gives "0".
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (n)
        out += digits[--n];
    if (fraction) {
        out += '.';
        // Stops as soon as nothing is left of the fraction, which drops the zeros at the end. For
        // 1.05 the fraction is 50: place 100 writes "0", place 10 writes "5", and place 1 is not
        // reached.
        for (long long place = scale / 10; place && fraction; place /= 10) {
            out += char('0' + fraction / place);
            fraction %= place;
        }
    }
    out += ' ';
}

// The graphics state every page starts in: nothing drawn is see-through.
const QByteArray opaque = QByteArrayLiteral("A1000_1000");

// Writes the low 16 bits as four digits, so glyph 300 becomes "012C". The page text depends on the
// fixed width: every two bytes there are one glyph.
void putHex4(QByteArray& out, quint32 value)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xf];
}

/// A text string of the file: UTF-16 with its byte order mark, in hexadecimal.
QByteArray textString(const QString& text)
{
    QByteArray out = "<FEFF";
    for (const QChar c : text)
        putHex4(out, c.unicode());
    return out + '>';
}

/// The zlib stream of `data`, as a FlateDecode filter reads it, packed at zlib's fastest level: page streams
/// of glyph numbers pack well at any level, and a sheet of every teacher runs to thousands of pages.
QByteArray deflated(const QByteArray& data)
{
    // qCompress puts the unpacked size in 4 bytes before the zlib stream. A PDF reader does not
    // expect them, so they are cut off.
    return qCompress(data, 1).mid(4);
}

QByteArray postScriptName(const QRawFont& face)
{
    QByteArray name;
    // Blanks and delimiters would end a PDF name early, so only ASCII letters, digits and the
    // hyphen stay: family "My Face" with style "Bold" gives "MyFace-Bold".
    for (const QChar c : face.familyName() + QLatin1Char('-') + face.styleName())
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-')))
            name += char(c.unicode());
    return name;
}

} // namespace

// The paint engine behind Writer. updateState only records what the painter changed; the drawing
// methods read those members and append to the page. Objects are written to the file one after
// another and never nested, so whatever an object refers to gets its number from reserve() first.
class Engine : public QPaintEngine {
public:
    Engine(const QString& path, QSizeF pageSize, double unitsPerPoint)
        : QPaintEngine(PaintEngineFeatures(AllFeatures) &
                       ~PaintEngineFeatures(PorterDuff | PerspectiveTransform | ObjectBoundingModeGradients |
                                            ConicalGradientFill)),
          m_file(path), m_pageSize(pageSize), m_unitsPerPoint(unitsPerPoint)
    {
    }

    // Title and creator are read in end(), so they can be set until the painter finishes. The grey
    // setting is read with each colour and image, so a change affects only what is drawn later.
    QString title;
    QString creator;
    bool grayscale = false;

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& origin, const QTextItem& item) override;
    Type type() const override { return User; }

    void newPage();

private:
    // A font the file embeds: a TrueType face with the glyphs drawn in it, their widths and characters.
    struct Font {
        QRawFont face;
        truetype::Metrics metrics;
        int object = 0;                   // its Type 0 font object; "/F12" names object 12 among the resources
        std::map<quint32, double> widths; // in thousandths of the em, as the file's width table holds them
        std::map<quint32, QString> characters;
    };
    // Glyphs of one face along a baseline, where a text's layout puts them (its origin on the baseline).
    struct Run {
        int font = -1; // -1: a face the file cannot embed, drawn as outlines
        QRawFont face;
        std::vector<quint32> glyphs;
        std::vector<QPointF> positions;
    };
    // What is in force in the page's content stream, so that only changes are written.
    struct Written {
        // An empty value equals nothing, so the next use writes its operator. Assigning a fresh
        // Written is therefore the way to forget the state after the file's own state has been
        // reset or restored.
        std::optional<QRgb> stroke, fill;
        std::optional<double> lineWidth;
        std::optional<QByteArray> lineStyle;
        std::optional<QByteArray> alpha;
        int font = -1;
        double fontSize = 0;
    };

    int reserve();
    void write(const QByteArray& bytes);
    void startObject(int number);
    void writeObject(int number, const QByteArray& body);
    void writeStream(int number, const QByteArray& dictionary, const QByteArray& data);
    void startPage();
    void finishPage();
    void writeFonts();

    const std::vector<Run>& laidOut(const QFont& font, const QString& text);
    int fontFor(const QRawFont& face);

    void applyClip();
    void putPath(const QPainterPath& path);
    void putColour(QRgb colour, bool stroking);
    void putAlpha(double fill, double stroke);
    void usePen();
    void useBrush();
    /// Paints the path just written: filled, when `fillable`, with the brush, and stroked with the pen.
    void paintPath(bool fillable, Qt::FillRule rule);

    // The bytes go to a temporary file, which takes the place of the target only on commit.
    QSaveFile m_file;
    QSizeF m_pageSize;
    double m_unitsPerPoint;
    bool m_ok = true;
    // Bytes written so far. write() alone advances it, and the cross-reference table is built from
    // it, so nothing may go to m_file by another way.
    qint64 m_position = 0;
    std::vector<qint64> m_offsets{0}; // by object number; object 0 is the free list's head
    int m_catalog = 0, m_pages = 0, m_resources = 0, m_info = 0;
    std::vector<int> m_pageObjects;
    bool m_pageOpen = false;
    QByteArray m_content;
    Written m_written;

    QPen m_pen;
    QBrush m_brush;
    QTransform m_matrix;
    double m_opacity = 1.0;
    bool m_clipEnabled = false;
    std::vector<QPainterPath> m_clips; // in device units: what is drawn lies inside all of them
    bool m_clipDirty = false;
    bool m_inClip = false;

    // Runs and m_fontByFace refer to a font by its index here, so entries are only ever added at
    // the end. Adding one may move the others, so a reference does not outlast the next fontFor
    // call.
    std::vector<Font> m_fonts;
    QHash<QString, int> m_fontByFace;
    // Holds every text drawn so far with each font, so a text repeated over many pages is laid out
    // once.
    QHash<QString, QHash<QString, std::vector<Run>>> m_layouts; // by font, then by text
    std::map<QByteArray, QByteArray> m_images;                  // name → object reference
    std::map<QByteArray, QByteArray> m_alphas;                  // name → graphics state dictionary
};

int Engine::reserve()
{
    // -1 marks a number that has been given out but not written yet. end() looks for it.
    m_offsets.push_back(-1);
    return int(m_offsets.size()) - 1;
}

void Engine::write(const QByteArray& bytes)
{
    if (!m_ok)
        return;
    // A short write counts as a failure. From then on nothing more is written, and end() reports
    // the failure once for the whole file.
    if (m_file.write(bytes) != bytes.size()) {
        m_ok = false;
        return;
    }
    m_position += bytes.size();
}

void Engine::startObject(int number)
{
    // The position has to be taken before the header line, since the cross-reference entry points
    // at the object's number.
    m_offsets[size_t(number)] = m_position;
    write(QByteArray::number(number) + " 0 obj\n");
}

void Engine::writeObject(int number, const QByteArray& body)
{
    startObject(number);
    write(body + "\nendobj\n");
}

void Engine::writeStream(int number, const QByteArray& dictionary, const QByteArray& data)
{
    // Packed before the object is started, because the dictionary in front of the data states the
    // packed length.
    const QByteArray packed = deflated(data);
    startObject(number);
    write("<< " + dictionary + " /Filter /FlateDecode /Length " + QByteArray::number(packed.size()) + " >>\nstream\n");
    write(packed);
    write("\nendstream\nendobj\n");
}

bool Engine::begin(QPaintDevice*)
{
    if (!m_file.open(QIODevice::WriteOnly))
        return false;
    // The second line holds bytes above 127, which mark the file as binary for programs that pass
    // it on.
    write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    // These numbers are taken before anything is drawn, because every page names its parent and
    // the shared resources, while the objects themselves are written only in end().
    m_catalog = reserve();
    m_pages = reserve();
    m_resources = reserve();
    m_info = reserve();
    startPage();
    setActive(true);
    return true;
}

void Engine::startPage()
{
    m_content.clear();
    // A new page starts with PDF's default state, so colours, widths and the font must be written
    // again on first use. The painter's own pen, brush and matrix stay in force across pages.
    m_written = {};
    m_written.alpha = opaque;
    m_inClip = false;
    // A clip still in force from the page before has to be written into the new page's stream as
    // well.
    m_clipDirty = true;
    // Device units, y downwards from the top left corner, to the file's points upwards from the bottom left.
    const double scale = 1.0 / m_unitsPerPoint;
    // With 10 units per point and a page 842 points high the matrix is 0.1 0 0 -0.1 0 842, which
    // takes the device point (100, 20) to (10, 840). The scale gets six decimals because an error
    // in it grows with the distance across the page.
    put(m_content, scale, 6);
    m_content += "0 0 ";
    put(m_content, -scale, 6);
    m_content += "0 ";
    put(m_content, m_pageSize.height());
    m_content += "cm\n";
    m_pageOpen = true;
}

void Engine::finishPage()
{
    if (!m_pageOpen)
        return;
    // Closes the "q" that applyClip opened, so that saves and restores balance within the page.
    if (m_inClip)
        m_content += "Q\n";
    const int contents = reserve();
    writeStream(contents, QByteArray(), m_content);
    const int page = reserve();
    QByteArray body = "<< /Type /Page /Parent " + QByteArray::number(m_pages) + " 0 R /MediaBox [0 0 ";
    put(body, m_pageSize.width());
    put(body, m_pageSize.height());
    body += "] /Resources " + QByteArray::number(m_resources) + " 0 R /Contents " + QByteArray::number(contents) +
            " 0 R >>";
    writeObject(page, body);
    m_pageObjects.push_back(page);
    m_content.clear();
    m_pageOpen = false;
}

void Engine::newPage()
{
    // begin() opens the first page itself, so a document of three pages needs two calls, made
    // while a painter is active.
    if (!isActive())
        return;
    finishPage();
    startPage();
}

bool Engine::end()
{
    // The order matters from here on. The last page has to be complete, then the fonts can be
    // written with all their glyphs, and the cross-reference table follows when no object is left
    // to write.
    finishPage();
    writeFonts();

    QByteArray resources = "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
    for (const Font& font : m_fonts)
        if (!font.widths.empty())
            resources += " /F" + QByteArray::number(font.object) + ' ' + QByteArray::number(font.object) + " 0 R";
    resources += " >> /XObject <<";
    for (const auto& [name, reference] : m_images)
        resources += " /" + name + ' ' + reference;
    resources += " >> /ExtGState <<";
    for (const auto& [name, dictionary] : m_alphas)
        resources += " /" + name + ' ' + dictionary;
    writeObject(m_resources, resources + " >> >>");

    QByteArray kids;
    for (int page : m_pageObjects)
        kids += QByteArray::number(page) + " 0 R ";
    writeObject(m_pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                             QByteArray::number(qsizetype(m_pageObjects.size())) + " >>");
    writeObject(m_catalog, "<< /Type /Catalog /Pages " + QByteArray::number(m_pages) + " 0 R >>");
    writeObject(m_info, "<< /Title " + textString(title) + " /Creator " + textString(creator) + " /Producer " +
                            textString(creator) + " /CreationDate (D:" +
                            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                            "Z) >>");

    // An object reserved and never needed is written empty, so that every number has its place.
    for (size_t i = 1; i < m_offsets.size(); ++i)
        if (m_offsets[i] < 0)
            writeObject(int(i), "null");

    // Taken before the table is written, because startxref has to give the table's own position.
    const qint64 table = m_position;
    QByteArray xref = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < m_offsets.size(); ++i)
        xref += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
    write(xref);
    write("trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size())) + " /Root " +
          QByteArray::number(m_catalog) + " 0 R /Info " + QByteArray::number(m_info) + " 0 R >>\nstartxref\n" +
          QByteArray::number(table) + "\n%%EOF\n");
    setActive(false);
    if (!m_ok) {
        // Drops the temporary file, so a file that already had this name keeps its old content.
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit();
}

void Engine::writeFonts()
{
    for (Font& font : m_fonts) {
        if (font.widths.empty())
            continue;
        QByteArray tag;
        // Six letters that count in base 26 mark the font as a subset: font 0 gives "AAAAAA" and
        // font 27 "AAAABB". Two faces that reduce to the same name still differ by this tag.
        for (int i = 0, n = int(&font - m_fonts.data()); i < 6; ++i, n /= 26)
            tag.prepend(char('A' + n % 26));
        const QByteArray baseFont = '/' + tag + '+' + postScriptName(font.face);
        // The four objects and the font refer to one another, so all numbers are taken before the
        // first is written.
        const int cidFont = reserve(), descriptor = reserve(), file = reserve(), toUnicode = reserve();
        const double em = 1000.0 / font.metrics.unitsPerEm;

        QByteArray widths;
        std::optional<quint32> previous;
        for (const auto& [glyph, width] : font.widths) {
            // Neighbouring glyphs share one bracket after the first number. Glyphs 5, 6 and 9 with
            // widths 500, 600 and 250 give "5 [500 600 ] 9 [250 ]". This relies on the map running
            // in glyph order.
            if (!previous || glyph != *previous + 1) {
                if (previous)
                    widths += "] ";
                widths += QByteArray::number(glyph) + " [";
            }
            put(widths, width);
            previous = glyph;
        }
        widths += ']';
        // With Identity-H and the identity glyph map, the codes in the page text are the face's
        // glyph numbers themselves. That works because the subset keeps those numbers.
        writeObject(font.object, "<< /Type /Font /Subtype /Type0 /BaseFont " + baseFont +
                                     " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont) +
                                     " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R >>");
        writeObject(cidFont, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + baseFont +
                                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                 " /FontDescriptor " +
                                 QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W [" + widths + "] >>");
        QByteArray box;
        for (int value : {font.metrics.xMin, font.metrics.yMin, font.metrics.xMax, font.metrics.yMax})
            put(box, value * em, 0);
        QByteArray metrics;
        put(metrics, font.metrics.ascent * em, 0);
        metrics += "/Descent ";
        put(metrics, font.metrics.descent * em, 0);
        writeObject(descriptor, "<< /Type /FontDescriptor /FontName " + baseFont + " /Flags 4 /FontBBox [" + box +
                                    "] /ItalicAngle 0 /Ascent " + metrics + "/CapHeight " +
                                    QByteArray::number(qRound(font.metrics.ascent * em)) + " /StemV 80 /FontFile2 " +
                                    QByteArray::number(file) + " 0 R >>");

        std::set<quint32> glyphs;
        for (const auto& entry : font.widths)
            glyphs.insert(entry.first);
        const QByteArray program = truetype::subset(font.face, glyphs);
        // /Length1 is the size of the font file before packing, while writeStream adds the packed
        // length.
        writeStream(file, "/Length1 " + QByteArray::number(program.size()), program);

        QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        std::vector<std::pair<quint32, QString>> mapped(font.characters.begin(), font.characters.end());
        // A bfchar section may hold at most 100 entries, so 250 characters are written as sections
        // of 100, 100 and 50.
        for (size_t first = 0; first < mapped.size(); first += 100) {
            const size_t last = std::min(mapped.size(), first + 100);
            cmap += QByteArray::number(qsizetype(last - first)) + " beginbfchar\n";
            for (size_t i = first; i < last; ++i) {
                cmap += '<';
                putHex4(cmap, mapped[i].first);
                cmap += "> <";
                // A character beyond the first 65536 is written as its two UTF-16 units, eight
                // digits in all.
                for (const QChar c : mapped[i].second)
                    putHex4(cmap, c.unicode());
                cmap += ">\n";
            }
            cmap += "endbfchar\n";
        }
        cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        writeStream(toUnicode, QByteArray(), cmap);
    }
}

void Engine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    // Must come before the clip is handled below: a clip set together with a new transform is
    // mapped with the new one.
    if (flags & DirtyTransform)
        m_matrix = state.transform();
    if (flags & DirtyOpacity)
        m_opacity = state.opacity();
    if (flags & DirtyClipEnabled) {
        m_clipEnabled = state.isClipEnabled();
        m_clipDirty = true;
    }
    if (flags & (DirtyClipPath | DirtyClipRegion)) {
        QPainterPath path;
        if (flags & DirtyClipPath) {
            path = state.clipPath();
        } else {
            path.addRegion(state.clipRegion());
        }
        const Qt::ClipOperation operation = state.clipOperation();
        if (operation == Qt::NoClip) {
            m_clips.clear();
        } else {
            if (operation == Qt::ReplaceClip)
                m_clips.clear();
            // Mapped at once, so that later changes of the matrix do not move the clip. An
            // intersecting clip joins the list, and a replacing one has emptied it first.
            m_clips.push_back(m_matrix.map(path));
            m_clipEnabled = true;
        }
        m_clipDirty = true;
    }
}

void Engine::applyClip()
{
    // Drawing methods call this before they write any path, because it may save or restore the
    // graphics state, which is not allowed inside a path.
    if (!m_clipDirty)
        return;
    m_clipDirty = false;
    if (m_inClip) {
        // Back to the state outside the clip: what was written inside it no longer holds.
        m_content += "Q\n";
        m_written = {};
        m_inClip = false;
    }
    // Without a clip the page stays in its outer state, and no "q" is left open.
    if (!m_clipEnabled || m_clips.empty())
        return;
    m_content += "q\n";
    for (const QPainterPath& path : m_clips) {
        putPath(path);
        // Each "W" narrows the clip to its overlap with the one before, which gives the
        // intersection of all paths. The "n" ends the path without painting it.
        m_content += path.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    }
    m_inClip = true;
}

void Engine::putPath(const QPainterPath& path)
{
    QPointF start;
    int points = 0;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // QPainterPath has no element for closing; a closed subpath is one that ends at its
            // start. "h" makes the stroke join there instead of showing two line ends. A rectangle
            // counts 5 points and is closed, while a single line counts 2 and stays open.
            if (points > 2 && path.elementAt(i - 1) == start)
                m_content += "h ";
            start = e;
            points = 1;
            put(m_content, e.x);
            put(m_content, e.y);
            m_content += "m ";
            break;
        case QPainterPath::LineToElement:
            ++points;
            put(m_content, e.x);
            put(m_content, e.y);
            m_content += "l ";
            break;
        case QPainterPath::CurveToElement:
            points += 3;
            // A curve is one CurveTo element and two data elements, written together as the three
            // points of "c". Moving the index on by 2 keeps the data elements from being visited
            // again.
            for (int k = 0; k < 3 && i + k < path.elementCount(); ++k) {
                put(m_content, path.elementAt(i + k).x);
                put(m_content, path.elementAt(i + k).y);
            }
            m_content += "c ";
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    // The last subpath has no MoveTo after it, so it is closed here. For an empty path the count
    // is 0, and the element at -1 is not read.
    if (points > 2 && QPointF(path.elementAt(path.elementCount() - 1)) == start)
        m_content += "h ";
}

void Engine::putColour(QRgb colour, bool stroking)
{
    std::optional<QRgb>& written = stroking ? m_written.stroke : m_written.fill;
    // The alpha bits are set to one value so that they play no part in the comparison.
    // Transparency goes through putAlpha.
    colour |= 0xff000000;
    if (written == colour)
        return;
    written = colour;
    if (grayscale || (qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour))) {
        // Equal channels keep their value under qGray, so a true grey is exact in both modes. Pure
        // red in grey mode gives 87, written as "0.341 g".
        put(m_content, qGray(colour) / 255.0);
        m_content += stroking ? "G\n" : "g\n";
        return;
    }
    put(m_content, qRed(colour) / 255.0);
    put(m_content, qGreen(colour) / 255.0);
    put(m_content, qBlue(colour) / 255.0);
    m_content += stroking ? "RG\n" : "rg\n";
}

void Engine::putAlpha(double fill, double stroke)
{
    QByteArray key;
    if (fill < 1.0 || stroke < 1.0) {
        QByteArray dictionary = "<< /ca ";
        put(dictionary, fill);
        dictionary += "/CA ";
        put(dictionary, stroke);
        dictionary += ">>";
        // The name is made from thousandths, the same precision as the numbers in the dictionary,
        // so equal names mean equal entries. Fill 0.5 with an opaque stroke gives "A500_1000" for
        // "<< /ca 0.5 /CA 1 >>".
        key = "A" + QByteArray::number(qRound(fill * 1000)) + "_" + QByteArray::number(qRound(stroke * 1000));
        m_alphas.emplace(key, dictionary);
    } else {
        key = opaque;
        // Registered even when no operator follows now, because a page that leaves transparency
        // again refers to this entry by name.
        m_alphas.emplace(key, "<< /ca 1 /CA 1 >>");
    }
    if (m_written.alpha == key)
        return;
    m_written.alpha = key;
    m_content += '/' + key + " gs\n";
}

void Engine::usePen()
{
    putColour(m_pen.color().rgb(), true);
    // Paths are mapped to device units before they are written, so the pen width has to be scaled
    // by hand, by the mean of both directions: a matrix scaling by 2 and 3 gives √6, about 2.45. A
    // cosmetic pen keeps its width, and width 0 is PDF's thinnest line.
    const double scale = m_pen.isCosmetic() ? 1.0 : std::sqrt(std::abs(m_matrix.determinant()));
    const double width = m_pen.widthF() * scale;
    if (m_written.lineWidth != width) {
        m_written.lineWidth = width;
        put(m_content, width);
        m_content += "w\n";
    }
    QByteArray style;
    switch (m_pen.capStyle()) {
    case Qt::FlatCap:
        style += "0 J ";
        break;
    case Qt::RoundCap:
        style += "1 J ";
        break;
    default:
        style += "2 J ";
    }
    switch (m_pen.joinStyle()) {
    case Qt::RoundJoin:
        style += "1 j ";
        break;
    case Qt::BevelJoin:
        style += "2 j ";
        break;
    default:
        style += "0 j ";
        // PDF does not accept a miter limit below 1.
        put(style, std::max(1.0, m_pen.miterLimit()));
        style += "M ";
    }
    // Dashes are measured in pen widths, a hairline's as if it were one unit wide.
    const bool dashed = m_pen.style() != Qt::SolidLine;
    const double unit = std::max(width, 1.0);
    style += '[';
    // A pattern of 4 and 2 with a width of 2 is written as "[8 4 ] 0 d". A solid line has an empty
    // pattern, which also switches off dashes left from an earlier pen.
    if (dashed)
        for (const qreal dash : m_pen.dashPattern())
            put(style, dash * unit);
    style += "] ";
    put(style, dashed ? m_pen.dashOffset() * unit : 0.0);
    style += "d\n";
    // Cap, join and dashes are compared as one text, so a change in one of them writes all three.
    if (m_written.lineStyle != style) {
        m_written.lineStyle = style;
        m_content += style;
    }
}

void Engine::useBrush()
{
    putColour(m_brush.color().rgb(), false);
}

void Engine::paintPath(bool fillable, Qt::FillRule rule)
{
    const bool filled = fillable && m_brush.style() != Qt::NoBrush;
    const bool stroked = m_pen.style() != Qt::NoPen && m_pen.brush().style() != Qt::NoBrush;
    // Colour alpha and painter opacity multiply: 0.5 and 0.5 give 0.25. A side that is not painted
    // counts as opaque, so it does not call for a separate graphics state.
    putAlpha(filled ? m_brush.color().alphaF() * m_opacity : 1.0, stroked ? m_pen.color().alphaF() * m_opacity : 1.0);
    if (filled)
        useBrush();
    if (stroked)
        usePen();
    const bool oddEven = rule == Qt::OddEvenFill;
    if (filled && stroked)
        m_content += oddEven ? "B*\n" : "B\n";
    else if (filled)
        m_content += oddEven ? "f*\n" : "f\n";
    else if (stroked)
        m_content += "S\n";
    else
        m_content += "n\n";
}

void Engine::drawPath(const QPainterPath& path)
{
    if (path.isEmpty())
        return;
    applyClip();
    putPath(m_matrix.map(path));
    paintPath(true, path.fillRule());
}

void Engine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    if (count < 2)
        return;
    applyClip();
    QPainterPath path;
    path.moveTo(m_matrix.map(points[0]));
    for (int i = 1; i < count; ++i)
        path.lineTo(m_matrix.map(points[i]));
    // A polyline is left open and gets no fill. The other modes are closed, and all but
    // WindingMode fill by the odd-even rule.
    const bool polyline = mode == PolylineMode;
    if (!polyline)
        path.closeSubpath();
    putPath(path);
    paintPath(!polyline, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
}

void Engine::drawLines(const QLineF* lines, int count)
{
    // Lines have no area to fill, so without a pen nothing needs to be written, not even the clip.
    if (m_pen.style() == Qt::NoPen)
        return;
    applyClip();
    for (int i = 0; i < count; ++i) {
        const QPointF from = m_matrix.map(lines[i].p1());
        const QPointF to = m_matrix.map(lines[i].p2());
        put(m_content, from.x());
        put(m_content, from.y());
        m_content += "m ";
        put(m_content, to.x());
        put(m_content, to.y());
        m_content += "l ";
    }
    paintPath(false, Qt::OddEvenFill);
}

void Engine::drawRects(const QRectF* rects, int count)
{
    applyClip();
    for (int i = 0; i < count; ++i) {
        // Under moving and scaling a rectangle stays one, so the short "re" operator is enough.
        // With rotation or shear its corners are mapped as a path instead.
        if (m_matrix.type() <= QTransform::TxScale) {
            const QRectF r = m_matrix.mapRect(rects[i]);
            put(m_content, r.x());
            put(m_content, r.y());
            put(m_content, r.width());
            put(m_content, r.height());
            m_content += "re ";
        } else {
            QPainterPath path;
            path.addRect(rects[i]);
            putPath(m_matrix.map(path));
        }
    }
    paintPath(true, Qt::OddEvenFill);
}

void Engine::drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source)
{
    drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
}

void Engine::drawImage(const QRectF& rect, const QImage& image, const QRectF& source, Qt::ImageConversionFlags)
{
    // The part is cut out in whole pixels, rounded outwards: a source from 0.5 to 10.5 takes the
    // pixels 0 to 10.
    const QImage part = source == QRectF(image.rect()) ? image : image.copy(source.toAlignedRect());
    if (part.isNull() || rect.isEmpty())
        return;
    applyClip();
    // Numbered by the entries so far, which are never removed, so names do not repeat: "Im0",
    // "Im1" and so on. Every call stores its image anew, even one drawn before.
    const QByteArray name = "Im" + QByteArray::number(qsizetype(m_images.size()));
    const int object = reserve();
    const QImage rgb = part.convertToFormat(grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    const int bytesPerRow = rgb.width() * (grayscale ? 1 : 3);
    QByteArray pixels;
    pixels.reserve(qsizetype(bytesPerRow) * rgb.height());
    // QImage pads its rows to 4 bytes and PDF does not, so rows are copied one by one. An RGB row
    // 5 pixels wide gives 15 of its 16 bytes.
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), bytesPerRow);
    QByteArray dictionary = "/Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height " +
                            QByteArray::number(rgb.height()) + " /ColorSpace " +
                            (grayscale ? "/DeviceGray" : "/DeviceRGB") + " /BitsPerComponent 8";
    // A PDF image holds no alpha channel of its own, so alpha goes into a grey image of the same
    // size, which the dictionary names as its soft mask.
    if (part.hasAlphaChannel()) {
        const QImage alpha = part.convertToFormat(QImage::Format_Alpha8);
        QByteArray mask;
        for (int y = 0; y < alpha.height(); ++y)
            mask.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
        const int maskObject = reserve();
        writeStream(maskObject,
                    "/Type /XObject /Subtype /Image /Width " + QByteArray::number(alpha.width()) + " /Height " +
                        QByteArray::number(alpha.height()) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                    mask);
        dictionary += " /SMask " + QByteArray::number(maskObject) + " 0 R";
    }
    writeStream(object, dictionary, pixels);
    m_images.emplace(name, QByteArray::number(object) + " 0 R");

    // The image's unit square, upwards from its bottom left corner, onto the rectangle.
    const QPointF corner = m_matrix.map(rect.bottomLeft());
    m_content += "q\n";
    putAlpha(m_opacity, 1.0);
    // With an identity matrix and a rectangle at (10, 20) of 100 by 50, this writes 100 0 0 -50 10
    // 70. The unit square's (0, 0) lands at (10, 70), the bottom left, and its (0, 1) at (10, 20),
    // the top left.
    put(m_content, rect.width() * m_matrix.m11(), 5);
    put(m_content, rect.width() * m_matrix.m12(), 5);
    put(m_content, -rect.height() * m_matrix.m21(), 5);
    put(m_content, -rect.height() * m_matrix.m22(), 5);
    put(m_content, corner.x());
    put(m_content, corner.y());
    m_content += "cm /" + name + " Do Q\n";
    // The state inside q … Q is gone again after it.
    m_written.alpha.reset();
}

int Engine::fontFor(const QRawFont& face)
{
    // Two files may name the same family and style (a TrueType and a Type 1 one, say): the face's header,
    // which holds its file's dates and checksum, tells them apart.
    const QString key = face.familyName() + QLatin1Char('|') + face.styleName() + QLatin1Char('|') +
                        QString::number(face.weight()) + QLatin1Char('|') + QString::number(int(face.style())) +
                        QLatin1Char('|') + QString::number(qHash(face.fontTable("head")));
    const auto found = m_fontByFace.constFind(key);
    if (found != m_fontByFace.constEnd())
        return *found;
    // A face without TrueType outlines keeps -1, and that answer is remembered too, so its tables
    // are not examined for every run.
    int index = -1;
    if (const std::optional<truetype::Metrics> metrics = truetype::metricsOf(face)) {
        index = int(m_fonts.size());
        Font font;
        font.face = face;
        font.metrics = *metrics;
        // The number is needed now, since page text names the font by it, long before writeFonts
        // writes the object.
        font.object = reserve();
        m_fonts.push_back(std::move(font));
    }
    m_fontByFace.insert(key, index);
    return index;
}

const std::vector<Engine::Run>& Engine::laidOut(const QFont& font, const QString& text)
{
    // The result is a reference into this hash. It holds until another text is laid out, so
    // callers must not keep it.
    QHash<QString, std::vector<Run>>& ofFont = m_layouts[font.key() + font.families().join(QLatin1Char(','))];
    const auto found = ofFont.constFind(text);
    if (found != ofFont.constEnd())
        return *found;

    // The paint device supplies the resolution, so the positions come out in the units that
    // Writer::metric announces.
    QTextLayout layout(text, font, paintDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    std::vector<Run> runs;
    const QVector<uint> characters = text.toUcs4();
    for (const QGlyphRun& glyphRun : layout.glyphRuns()) {
        Run run;
        run.face = glyphRun.rawFont();
        run.font = fontFor(run.face);
        const QList<quint32> glyphs = glyphRun.glyphIndexes();
        run.glyphs.assign(glyphs.begin(), glyphs.end());
        for (const QPointF& position : glyphRun.positions())
            run.positions.push_back(position - QPointF(0, line.ascent()));
        if (run.font >= 0) {
            Font& embedded = m_fonts[size_t(run.font)];
            std::vector<quint32> unmeasured;
            for (quint32 glyph : run.glyphs)
                if (!embedded.widths.count(glyph))
                    unmeasured.push_back(glyph);
            if (!unmeasured.empty()) {
                QRawFont unit = run.face;
                // At a pixel size equal to the units per em, advances come out in the face's own
                // units and do not depend on the size drawn. An advance of 1024 in a face of 2048
                // units is stored as 500.
                unit.setPixelSize(embedded.metrics.unitsPerEm);
                const QList<QPointF> advances = unit.advancesForGlyphIndexes(
                    QList<quint32>(unmeasured.begin(), unmeasured.end()), QRawFont::UseDesignMetrics);
                for (size_t i = 0; i < unmeasured.size() && i < size_t(advances.size()); ++i)
                    embedded.widths[unmeasured[i]] = advances[qsizetype(i)].x() * 1000.0 / embedded.metrics.unitsPerEm;
            }
            // Each glyph reads back as the character the face maps to it: the text is not shaped, so every
            // glyph stands for one character.
            const std::set<quint32> inRun(run.glyphs.begin(), run.glyphs.end());
            for (const uint character : characters) {
                const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
                const QList<quint32> mapped = run.face.glyphIndexesForString(one);
                // Glyph 0 stands for a missing character and is left out. When two characters
                // share a glyph, the first one met is kept.
                if (mapped.size() == 1 && mapped.front() && inRun.count(mapped.front()))
                    embedded.characters.emplace(mapped.front(), one);
            }
        }
        runs.push_back(std::move(run));
    }
    return *ofFont.insert(text, std::move(runs));
}

void Engine::drawTextItem(const QPointF& origin, const QTextItem& item)
{
    const QString text = item.text();
    if (text.isEmpty()) {
        QPaintEngine::drawTextItem(origin, item);
        return;
    }
    const std::vector<Run>& runs = laidOut(item.font(), text);
    applyClip();
    // Glyphs are filled shapes in PDF, so the pen's colour and alpha go to the fill side, and the
    // stroke side counts as opaque.
    putAlpha(m_pen.color().alphaF() * m_opacity, 1.0);
    putColour(m_pen.color().rgb(), false);
    // Glyph space (upwards) onto the painter's space (downwards) and on to the device.
    const double a = m_matrix.m11(), b = m_matrix.m12(), c = -m_matrix.m21(), d = -m_matrix.m22();
    for (const Run& run : runs) {
        if (run.glyphs.empty())
            continue;
        if (run.font < 0) {
            // A face the file cannot embed: its glyphs drawn as shapes.
            QPainterPath outlines;
            outlines.setFillRule(Qt::WindingFill);
            for (size_t i = 0; i < run.glyphs.size(); ++i)
                outlines.addPath(run.face.pathForGlyph(run.glyphs[i]).translated(origin + run.positions[i]));
            // drawPath fills with the brush and strokes with the pen, so for this call the pen's
            // brush does the filling and the pen is off. Both are put back for the drawing that
            // follows. drawPath also applies the matrix, so the outlines are left unmapped here.
            const QPen pen = m_pen;
            const QBrush brush = m_brush;
            m_brush = pen.brush();
            m_pen = Qt::NoPen;
            drawPath(outlines);
            m_pen = pen;
            m_brush = brush;
            continue;
        }
        const Font& font = m_fonts[size_t(run.font)];
        const double size = run.face.pixelSize();
        // The spacing below divides by the size.
        if (size <= 0)
            continue;
        const QPointF start = m_matrix.map(origin + run.positions.front());
        m_content += "BT\n";
        // The chosen font outlives the text object, so it is written only when it changes, or
        // after the state was forgotten.
        if (m_written.font != run.font || m_written.fontSize != size) {
            m_written.font = run.font;
            m_written.fontSize = size;
            m_content += "/F" + QByteArray::number(font.object) + ' ';
            put(m_content, size);
            m_content += "Tf\n";
        }
        put(m_content, a, 5);
        put(m_content, b, 5);
        put(m_content, c, 5);
        put(m_content, d, 5);
        put(m_content, start.x());
        put(m_content, start.y());
        m_content += "Tm [<";
        // Each glyph advances by its width; where the layout puts it elsewhere, the run is moved on to it.
        QPointF line = run.positions.front();
        double x = line.x();
        for (size_t i = 0; i < run.glyphs.size(); ++i) {
            const QPointF at = run.positions[i];
            // "Td" moves from the start of the current line and not from the last glyph, so `line`
            // keeps that start. A mark at y = -3 over a line at 0 gives a move of 3, upwards in
            // glyph space.
            if (at.y() != line.y()) {
                m_content += ">] TJ\n";
                put(m_content, at.x() - line.x());
                put(m_content, line.y() - at.y());
                m_content += "Td [<";
                line = at;
                x = at.x();
            } else if (std::abs(at.x() - x) > size / 500.0) {
                m_content += "> ";
                put(m_content, (x - at.x()) * 1000.0 / size);
                m_content += '<';
                x = at.x();
            }
            putHex4(m_content, run.glyphs[i]);
            const auto width = font.widths.find(run.glyphs[i]);
            x += (width == font.widths.end() ? 0.0 : width->second) * size / 1000.0;
        }
        m_content += ">] TJ\nET\n";
    }
}

Writer::Writer(const QString& path, QSizeF pageSize, double unitsPerPoint)
    : m_pageSize(pageSize), m_unitsPerPoint(unitsPerPoint),
      m_engine(std::make_unique<Engine>(path, pageSize, unitsPerPoint))
{
}

// Defined here because destroying the engine through its unique_ptr needs the complete class,
// which only this file has.
Writer::~Writer() = default;

void Writer::setTitle(const QString& title)
{
    m_engine->title = title;
}

void Writer::setCreator(const QString& creator)
{
    m_engine->creator = creator;
}

void Writer::setGrayscale(bool grayscale)
{
    m_engine->grayscale = grayscale;
}

void Writer::newPage()
{
    m_engine->newPage();
}

QPaintEngine* Writer::paintEngine() const
{
    // The writer keeps ownership, so the pointer is good only while the writer lives.
    return m_engine.get();
}

int Writer::metric(PaintDeviceMetric metric) const
{
    // A point is 1/72 inch, so 10 units per point give 720 dots per inch. A page 595 points wide
    // then measures 5950 units and, at 25.4 mm to the inch, 210 mm.
    const double dpi = 72.0 * m_unitsPerPoint;
    switch (metric) {
    case PdmWidth:
        return qRound(m_pageSize.width() * m_unitsPerPoint);
    case PdmHeight:
        return qRound(m_pageSize.height() * m_unitsPerPoint);
    case PdmWidthMM:
        return qRound(m_pageSize.width() * 25.4 / 72.0);
    case PdmHeightMM:
        return qRound(m_pageSize.height() * 25.4 / 72.0);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return qRound(dpi);
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace pdf
