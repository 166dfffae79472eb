#pragma once

#include <QByteArray>
#include <QRawFont>

#include <optional>
#include <set>

/// The parts of a TrueType face that a PDF file embeds.
namespace pdf::truetype {

/// The face's header values a font descriptor names, in the face's own units.
struct Metrics {
    int unitsPerEm = 1000;
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0; // the box every glyph fits in
    int ascent = 0, descent = 0;
};

/// Null when the face is not TrueType (it has no glyph outlines of that kind).
std::optional<Metrics> metricsOf(const QRawFont& face);

/// A TrueType file of the face that draws the given glyphs, by their own numbers, and no others: every other
/// glyph is left empty. The glyphs that a composite glyph is made of are kept with it. Hinting is left out:
/// readers draw the outlines as designed.
QByteArray subset(const QRawFont& face, const std::set<quint32>& glyphs);

} // namespace pdf::truetype
