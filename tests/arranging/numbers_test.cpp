/*
 * Checks how typed text becomes a number, leniently by leadingNumber and strictly by wholeNumber,
 * and how halves are rounded.
 */
#include "arranging/numbers.h"

#include <gtest/gtest.h>

using namespace arranging;

TEST(Numbers, ATypedTextIsReadAsTheNumberItBeginsWith)
{
    // Spaces are skipped even between digits, so "1 2" gives 12; an exponent without digits is
    // dropped, and a comma ends the number.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"8", 8},   {"  6abc", 6}, {"8.5", 8.5}, {"1 2", 12},  {"-3", -3}, {"", 0},
        {"abc", 0}, {".", 0},      {"5e", 5},    {"2e1x", 20}, {"4,5", 4},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(text)), value) << text;
}

TEST(Numbers, WholeNumbersRoundHalvesToEven)
{
    EXPECT_EQ(roundHalfEven(7.5), 8);
    EXPECT_EQ(roundHalfEven(8.5), 8);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(wholeNumber(QStringLiteral(" 2.5 ")), 2);
    EXPECT_EQ(wholeNumber(QStringLiteral("3.5")), 4);
    EXPECT_FALSE(wholeNumber(QString()));
    EXPECT_FALSE(wholeNumber(QStringLiteral("5x")));
    // Too large is refused like unreadable text, while -32768, the lowest signed 16-bit value,
    // still passes.
    EXPECT_FALSE(wholeNumber(QStringLiteral("40000")));
    EXPECT_EQ(wholeNumber(QStringLiteral("-32768")), -32768);
}
