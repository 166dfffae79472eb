/*
 * Reads the big-endian tables of a TrueType face and builds a smaller font file from them. subset
 * first follows composite glyphs to everything they draw, then rebuilds the glyph and location
 * tables with unused glyphs empty, and finally writes a new table directory in front of the
 * tables. Glyph numbers stay the same throughout, so text that names glyphs by number still finds
 * them. Reads beyond the end of a table give 0 instead of failing, and the callers check sizes
 * where a zero would mislead.
 */
#include "pdf/truetype.h"

#include <QtEndian>

#include <array>
#include <map>
#include <vector>

namespace pdf::truetype {

namespace {

quint16 u16(const QByteArray& table, qsizetype at)
{
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
}

qint16 s16(const QByteArray& table, qsizetype at)
{
    return qint16(u16(table, at));
}

quint32 u32(const QByteArray& table, qsizetype at)
{
    return at + 4 <= table.size() ? qFromBigEndian<quint32>(table.constData() + at) : 0;
}

void put16(QByteArray& out, quint16 value)
{
    out.append(char(value >> 8)).append(char(value & 0xff));
}

void put32(QByteArray& out, quint32 value)
{
    put16(out, quint16(value >> 16));
    put16(out, quint16(value & 0xffff));
}

// Sums the table as big-endian 32-bit words, wrapping on overflow, with a short last word filled
// up with zeros. The bytes 00 01 00 02 03 give 0x00010002 + 0x03000000 = 0x03010002.
quint32 checksum(const QByteArray& data)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < data.size(); at += 4) {
        quint32 word = 0;
        for (int i = 0; i < 4; ++i)
            word = (word << 8) | quint8(at + i < data.size() ? data[at + i] : 0);
        sum += word;
    }
    return sum;
}

/// Where each glyph's outline lies in the glyph table: glyph g runs from offsets[g] to offsets[g + 1].
std::vector<quint32> glyphOffsets(const QByteArray& head, const QByteArray& loca, int glyphCount)
{
    // Short entries hold half the byte offset, so a stored 30 means byte 60; long entries hold the
    // offset itself. The table has one entry more than there are glyphs, which marks the end of
    // the last one.
    const bool longOffsets = s16(head, 50) != 0;
    std::vector<quint32> offsets(size_t(glyphCount) + 1, 0);
    for (int g = 0; g <= glyphCount; ++g)
        offsets[size_t(g)] = longOffsets ? u32(loca, qsizetype(g) * 4) : quint32(u16(loca, qsizetype(g) * 2)) * 2;
    return offsets;
}

/// The parts of a composite glyph: where each component's flags stand and the glyph it draws, and where the
/// glyph's own instructions begin (its end when it has none). Empty for a simple glyph or a broken one.
struct Composite {
    std::vector<std::pair<qsizetype, quint32>> components;
    qsizetype end = 0;
};

Composite compositeOf(const QByteArray& glyph)
{
    Composite composite;
    // A negative contour count marks a composite glyph. Its components start after the 10-byte
    // header.
    if (glyph.size() < 10 || s16(glyph, 0) >= 0)
        return composite;
    constexpr quint16 argsAreWords = 0x0001, scale = 0x0008, moreComponents = 0x0020, xyScale = 0x0040,
                      twoByTwo = 0x0080;
    qsizetype at = 10;
    quint16 flags = 0;
    do {
        if (at + 4 > glyph.size())
            return {};
        flags = u16(glyph, at);
        composite.components.emplace_back(at, u16(glyph, at + 2));
        // The flags and glyph number take 4 bytes, and the two arguments 4 more as words or 2 as
        // bytes. A first component at 10 with word arguments and a single scale therefore ends at
        // 10 + 8 + 2 = 20.
        at += 4 + ((flags & argsAreWords) ? 4 : 2);
        if (flags & scale)
            at += 2;
        else if (flags & xyScale)
            at += 4;
        else if (flags & twoByTwo)
            at += 8;
    } while (flags & moreComponents);
    // The last component's arguments may be cut off in a damaged glyph, so the end is held to the
    // glyph's size.
    composite.end = std::min(at, glyph.size());
    return composite;
}

/// The glyph without its hinting instructions, which the file does not keep: readers draw its outline as
/// designed, as Qt's own PDF writer has them do.
QByteArray withoutInstructions(const QByteArray& glyph)
{
    if (glyph.size() < 10)
        return glyph;
    const qint16 contours = s16(glyph, 0);
    if (contours >= 0) {
        // The end point of each contour takes 2 bytes, and the instruction length follows. With 2
        // contours the length stands at 14; if it says 20, bytes 16 to 35 go and the rest is kept
        // from 36. The length field itself stays, as zero.
        const qsizetype lengthAt = 10 + 2 * qsizetype(contours);
        const qsizetype length = u16(glyph, lengthAt);
        if (lengthAt + 2 + length > glyph.size())
            return glyph;
        QByteArray stripped = glyph.left(lengthAt);
        put16(stripped, 0);
        return stripped + glyph.mid(lengthAt + 2 + length);
    }
    const Composite composite = compositeOf(glyph);
    if (composite.components.empty())
        return glyph;
    constexpr quint16 instructions = 0x0100;
    QByteArray stripped = glyph.left(composite.end);
    // The instruction flag lies in the high byte, so only that byte is rewritten. Were it left
    // set, a reader would look for instructions behind the last component, where they have been
    // cut off.
    for (const auto& [flagsAt, component] : composite.components)
        stripped[flagsAt] = char((u16(glyph, flagsAt) & ~instructions) >> 8);
    return stripped;
}

} // namespace

std::optional<Metrics> metricsOf(const QRawFont& face)
{
    const QByteArray head = face.fontTable("head");
    const QByteArray hhea = face.fontTable("hhea");
    if (head.size() < 54 || hhea.size() < 8 || face.fontTable("glyf").isEmpty() || face.fontTable("loca").isEmpty())
        return std::nullopt;
    Metrics metrics;
    // At least 1, because the writer divides by it when it turns font units into thousandths of
    // the em.
    metrics.unitsPerEm = std::max<int>(1, u16(head, 18));
    metrics.xMin = s16(head, 36);
    metrics.yMin = s16(head, 38);
    metrics.xMax = s16(head, 40);
    metrics.yMax = s16(head, 42);
    metrics.ascent = s16(hhea, 4);
    metrics.descent = s16(hhea, 6);
    return metrics;
}

QByteArray subset(const QRawFont& face, const std::set<quint32>& glyphs)
{
    QByteArray head = face.fontTable("head");
    const QByteArray glyf = face.fontTable("glyf");
    const QByteArray maxp = face.fontTable("maxp");
    const int glyphCount = u16(maxp, 4);
    const std::vector<quint32> offsets = glyphOffsets(head, face.fontTable("loca"), glyphCount);
    const auto outline = [&](quint32 g) {
        // The range test comes first, since offsets[g + 1] exists only for a glyph of the face.
        // Backward or overlong offsets count as an empty outline.
        if (g >= quint32(glyphCount) || offsets[g + 1] <= offsets[g] || offsets[g + 1] > quint32(glyf.size()))
            return QByteArray();
        return glyf.mid(offsets[g], offsets[g + 1] - offsets[g]);
    };

    // Glyph 0 draws whatever the face has no glyph for.
    std::set<quint32> kept{0};
    std::vector<quint32> toVisit(glyphs.begin(), glyphs.end());
    while (!toVisit.empty()) {
        const quint32 g = toVisit.back();
        toVisit.pop_back();
        // insert reports whether the glyph is new. Skipping known ones saves work and also ends
        // the loop when composites refer to each other in a circle.
        if (g >= quint32(glyphCount) || !kept.insert(g).second)
            continue;
        for (const auto& [flagsAt, component] : compositeOf(outline(g)).components)
            toVisit.push_back(component);
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    for (int g = 0; g < glyphCount; ++g) {
        // An offset is written for dropped glyphs too. Their start equals the next glyph's start,
        // which is how an empty glyph is expressed.
        put32(newLoca, quint32(newGlyf.size()));
        if (kept.count(quint32(g))) {
            newGlyf += withoutInstructions(outline(quint32(g)));
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    put32(newLoca, quint32(newGlyf.size()));

    // Long offsets in the new location table; the whole-file checksum is left for readers to ignore.
    if (head.size() >= 54) {
        head[50] = 0;
        head[51] = 1;
        for (int i = 8; i < 12; ++i)
            head[i] = 0;
    }

    // The table directory must be sorted by tag, and the map's order provides that.
    std::map<QByteArray, QByteArray> tables{{"glyf", newGlyf}, {"head", head}, {"loca", newLoca}};
    for (const char* tag : {"hhea", "hmtx", "maxp"}) {
        const QByteArray table = face.fontTable(tag);
        if (!table.isEmpty())
            tables.emplace(tag, table);
    }

    const quint16 count = quint16(tables.size());
    quint16 power = 1, log = 0;
    // Finds the largest power of two within the table count, for the directory's search fields.
    // Six tables give power 4 and log 2, so the fields are 64, 2 and 96 - 64 = 32.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    put32(file, 0x00010000);
    put16(file, count);
    put16(file, quint16(power * 16));
    put16(file, log);
    put16(file, quint16(count * 16 - power * 16));
    // The first table follows the 12-byte header and one 16-byte entry per table, at 108 for six
    // tables. Recorded lengths leave out the padding.
    quint32 offset = 12 + 16 * quint32(count);
    QByteArray body;
    for (const auto& [tag, table] : tables) {
        file.append(tag);
        put32(file, checksum(table));
        put32(file, offset + quint32(body.size()));
        put32(file, quint32(table.size()));
        body += table;
        while (body.size() % 4)
            body.append('\0');
    }
    return file + body;
}

} // namespace pdf::truetype
