/*
 * Turns text into code page 874 bytes, scrambles them with the key word and stores the result as
 * text; a check unscrambles the stored text and compares it with the encoded input.
 */
#include "app/adminpassword.h"

#include "app/scrambler.h"
#include "data/codepage874.h"
#include "data/settings.h"

namespace app {

namespace {

QString codesAsText(const QByteArray& codes)
{
    QString text;
    text.reserve(codes.size());
    // Going through unsigned char keeps code 0xE1 at U+00E1; a signed char would widen it to
    // U+FFE1.
    for (char code : codes)
        text.append(QChar(char16_t(static_cast<unsigned char>(code))));
    return text;
}

std::optional<QByteArray> textAsCodes(const QString& text)
{
    QByteArray codes;
    codes.reserve(text.size());
    for (QChar ch : text) {
        // Text written by codesAsText has no character above 255, so one such character rejects
        // the whole string.
        if (ch.unicode() > 255)
            return std::nullopt;
        codes.append(static_cast<char>(ch.unicode()));
    }
    return codes;
}

} // namespace

AdminPassword::AdminPassword(data::Database& file, QByteArray keyWord) : m_file(file), m_keyWord(std::move(keyWord)) {}

bool AdminPassword::isFirstRun()
{
    return !data::readStoredPassword(m_file).has_value();
}

bool AdminPassword::matches(const QString& typed)
{
    const std::optional<QString> stored = data::readStoredPassword(m_file);
    if (!stored)
        return false;
    const auto codes = textAsCodes(*stored);
    const auto plain = data::cp874::encode(typed);
    // A failed conversion on either side counts as no match.
    return codes && plain && unscramble(*codes, m_keyWord) == *plain;
}

void AdminPassword::store(const QString& plain)
{
    const auto codes = data::cp874::encode(plain);
    Q_ASSERT(codes);
    data::writeStoredPassword(m_file, codesAsText(scramble(codes.value_or(QByteArray()), m_keyWord)));
}

bool AdminPassword::storable(const QString& plain)
{
    return data::cp874::encode(plain).has_value();
}

} // namespace app
