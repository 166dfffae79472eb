/*
 * Converts between UTF-16 and single bytes by arithmetic for ASCII and Thai, and by one small
 * table for 0x80 to 0xA0. The text overloads apply the character ones one at a time. Decoding
 * marks an unmapped byte with U+FFFD, which encoding refuses, so such bytes don't survive a round
 * trip.
 */
#include "data/codepage874.h"

namespace data::cp874 {

namespace {

// 0x80 to 0xA0: the few punctuation marks of the code page; 0 where it has none.
constexpr char16_t upperPunctuation[0x21] = {
    0x20AC, 0,      0,      0,      0,      0x2026, 0,      0, 0, 0, 0, 0, 0, 0, 0, 0,      0,
    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0, 0, 0, 0, 0, 0, 0, 0, 0x00A0,
};

} // namespace

QChar decode(unsigned char byte)
{
    if (byte < 0x80)
        return QChar(byte);
    if (byte <= 0xA0)
        return upperPunctuation[byte - 0x80] ? QChar(upperPunctuation[byte - 0x80])
                                             : QChar(QChar::ReplacementCharacter);
    // Thai letters keep a fixed distance: 0xA1 gives U+0E01 and 0xFB gives U+0E5B. The gap 0xDB to
    // 0xDE falls through.
    if (byte <= 0xDA || (byte >= 0xDF && byte <= 0xFB))
        return QChar(char16_t(0x0E00 + (byte - 0xA0)));
    return QChar(QChar::ReplacementCharacter);
}

std::optional<unsigned char> encode(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80)
        return static_cast<unsigned char>(u);
    if (u >= 0x0E01 && u <= 0x0E5B) {
        const int byte = u - 0x0E00 + 0xA0;
        // Decoding back rejects the gap: U+0E3B computes to 0xDB, which decodes to U+FFFD.
        if (decode(static_cast<unsigned char>(byte)) == ch)
            return static_cast<unsigned char>(byte);
        return std::nullopt;
    }
    for (int i = 0; i <= 0x20; ++i)
        if (upperPunctuation[i] && upperPunctuation[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

std::optional<QByteArray> encode(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text) {
        const auto byte = encode(ch);
        // One failing character discards the whole result; empty text gives an empty array
        // instead.
        if (!byte)
            return std::nullopt;
        bytes.append(static_cast<char>(*byte));
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.append(decode(static_cast<unsigned char>(byte)));
    return text;
}

} // namespace data::cp874
