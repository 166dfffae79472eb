#include "app/scrambler.h"

namespace app {

namespace {

int reduced(int value)
{
    return value > 255 ? value - 255 : value;
}

int runningKey(const QByteArray& keyWord)
{
    int k = 0;
    for (int i = 0; i < keyWord.size(); ++i)
        k = reduced(k + (i + 1) * static_cast<unsigned char>(keyWord[i]));
    while (k > 255)
        k -= 255;
    return k;
}

} // namespace

QByteArray scramble(const QByteArray& plain, const QByteArray& keyWord)
{
    int k = runningKey(keyWord);
    QByteArray result;
    result.reserve(plain.size());
    for (char ch : plain) {
        const int x = reduced(k + static_cast<unsigned char>(ch));
        result.append(static_cast<char>(x));
        k = reduced(k + x);
    }
    return result;
}

QByteArray unscramble(const QByteArray& scrambled, const QByteArray& keyWord)
{
    int k = runningKey(keyWord);
    QByteArray result;
    result.reserve(scrambled.size());
    for (char ch : scrambled) {
        const int code = static_cast<unsigned char>(ch);
        int p = code - k;
        if (p < 0)
            p += 255;
        result.append(static_cast<char>(p));
        k = reduced(k + code);
    }
    return result;
}

} // namespace app
