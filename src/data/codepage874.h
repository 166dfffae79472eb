#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The Thai single-byte code page 874, in which the stored password is scrambled and old files are written.
namespace data::cp874 {

/// The byte of a character, or nothing when the code page has no such character.
std::optional<unsigned char> encode(QChar ch);
/// The character of a byte; bytes without a character give U+FFFD.
QChar decode(unsigned char byte);

/// A whole text, or nothing when one of its characters is not in the code page.
std::optional<QByteArray> encode(const QString& text);
QString decode(const QByteArray& bytes);

} // namespace data::cp874
