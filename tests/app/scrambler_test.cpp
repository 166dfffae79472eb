#include "app/scrambler.h"

#include <gtest/gtest.h>

using app::scramble;
using app::unscramble;

namespace {
const QByteArray key = "lampangs";
}

TEST(Scrambler, GivesBackEveryCodeButTheLastWhichReturnsAsZero)
{
    QByteArray all;
    for (int code = 0; code <= 254; ++code)
        all.append(static_cast<char>(code));
    const QByteArray scrambled = scramble(all, key);
    EXPECT_EQ(scrambled.size(), all.size());
    EXPECT_FALSE(scrambled.contains('\0'));
    EXPECT_EQ(unscramble(scrambled, key), all);
    EXPECT_EQ(unscramble(scramble(QByteArray(1, '\xff'), key), key), QByteArray(1, '\0'));
    EXPECT_EQ(scramble(QByteArray(), key), QByteArray());
}

TEST(Scrambler, IsAChainFromTheFirstCharacterAndDependsOnTheKeyWord)
{
    const QByteArray a = scramble("secret12", key);
    const QByteArray b = scramble("secrex12", key);
    EXPECT_EQ(a, scramble("secret12", key));
    EXPECT_EQ(a.left(5), b.left(5));
    for (int i = 5; i < a.size(); ++i)
        EXPECT_NE(a[i], b[i]) << i;
    EXPECT_NE(unscramble(a, "otherkey"), QByteArray("secret12"));
}

TEST(Scrambler, FollowsTheRunningKeyByHand)
{
    // Key "a": k = 1 * 97 = 97. 'A' (65): x = 162, k = 259 - 255 = 4. 'B' (66): x = 70.
    EXPECT_EQ(scramble("AB", "a"), QByteArray("\xa2\x46"));
}
