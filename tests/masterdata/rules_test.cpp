/*
 * Checks the rules that read and write codes, numbers and lists of names as text, and the search
 * for the class that holds a home room. No window or database takes part: the functions get their
 * input as arguments and are judged by what they return. Inputs mostly stand in tables beside
 * their expected results, so a new case is one more row.
 */
#include "masterdata/rules.h"

#include <gtest/gtest.h>

using namespace masterdata;

// Only the digits at the start count: "12ab" reads as 12 and gives 013, while "T1" has none and
// gives 001, as a missing last code does. Results are padded to three digits but may be longer, as
// 1235 is. The long run of nines shows that a huge number still gives a bounded code.
TEST(MasterDataRules, TeacherCodeFollowsTheLastCodesLeadingNumber)
{
    const struct {
        std::optional<QString> last;
        const char* next;
    } cases[] = {
        {std::nullopt, "001"},
        {QStringLiteral("009"), "010"},
        {QStringLiteral("T1"), "001"},
        {QStringLiteral("015"), "016"},
        {QStringLiteral("1234"), "1235"},
        {QStringLiteral("12ab"), "013"},
        {QStringLiteral("999999999999999999999"), "1000000000000000"},
    };
    for (const auto& [last, next] : cases)
        EXPECT_EQ(nextTeacherCode(last), QString::fromUtf8(next)) << last.value_or(QStringLiteral("-")).toStdString();
}

// The three readers differ in what they refuse. For "2.5." the two plain ones give nothing, while
// leadingWholeNumber stops at the first point and gives 2; without a leading digit it gives 0.
TEST(MasterDataRules, NumbersAreReadAsTheBoxesShowThem)
{
    const struct {
        const char* text;
        std::optional<double> plain;
        std::optional<int> whole;
        int leading;
    } cases[] = {
        {"1.5", 1.5, std::nullopt, 1},
        {"2.", 2, 2, 2},
        {".5", 0.5, std::nullopt, 0},
        {"6", 6, 6, 6},
        {"", std::nullopt, std::nullopt, 0},
        {".", std::nullopt, std::nullopt, 0},
        {"2.5.", std::nullopt, std::nullopt, 2},
        {"อาจารย์พิเศษ", std::nullopt, std::nullopt, 0},
        {" 7 ", 7, 7, 7},
        // A count field holds no more than 32767.
        {"32767", 32767, 32767, 32767},
        {"32768", 32768, std::nullopt, 32768},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(plainNumber(text), c.plain) << c.text;
        EXPECT_EQ(plainWholeNumber(text), c.whole) << c.text;
        EXPECT_EQ(leadingWholeNumber(text), c.leading) << c.text;
    }
    // Periods are twice the credits, written without needless decimals, and the result need not be
    // whole: 1.25 gives "2.5".
    EXPECT_EQ(periodsForCredits(0.5), QStringLiteral("1"));
    EXPECT_EQ(periodsForCredits(1.5), QStringLiteral("3"));
    EXPECT_EQ(periodsForCredits(1.25), QStringLiteral("2.5"));
}

TEST(MasterDataRules, ClassListsSplitAtTheFirstCommaAndJoinWithoutRepeats)
{
    EXPECT_EQ(splitNames(QStringLiteral("ก,ข")), (NamePair{QStringLiteral("ก"), QStringLiteral("ข")}));
    EXPECT_EQ(splitNames(QStringLiteral("ก,ข,ค")), (NamePair{QStringLiteral("ก"), QStringLiteral("ข,ค")}));
    EXPECT_EQ(splitNames(QStringLiteral(",ข")), (NamePair{QString(), QStringLiteral("ข")}));
    EXPECT_EQ(splitNames(QStringLiteral("ก")), (NamePair{QStringLiteral("ก"), QString()}));

    // An empty first name keeps its comma, so that splitting ",ข" gives back the same pair. Equal
    // names and an empty second one leave a single name. The two joins part in the last row, where
    // a first plan of "ไม่มี" drops the second.
    const struct {
        const char *first, *second, *names, *plans;
    } joins[] = {
        {"ก", "ข", "ก,ข", "ก,ข"}, {"ก", "ก", "ก", "ก"},         {"", "ข", ",ข", ",ข"},
        {"ก", "", "ก", "ก"},      {"ไม่มี", "ข", "ไม่มี,ข", "ไม่มี"},
    };
    for (const auto& j : joins) {
        const NamePair pair{QString::fromUtf8(j.first), QString::fromUtf8(j.second)};
        EXPECT_EQ(joinNames(pair), QString::fromUtf8(j.names));
        EXPECT_EQ(joinStudyPlans(pair), QString::fromUtf8(j.plans));
    }
}

TEST(MasterDataRules, AHomeRoomBelongsToTheFirstClassThatHasItButTheOneEdited)
{
    const std::vector<data::SchoolClass> classes = {
        {QStringLiteral("1/01"), {}, QStringLiteral("R1"), {}},
        {QStringLiteral("1/02"), {}, QStringLiteral("ไม่มี"), {}},
        {QStringLiteral("1/03"), {}, QStringLiteral("r1"), {}},
        {QStringLiteral("1/04"), {}, QStringLiteral("Ä1"), {}},
    };
    // Keys fold the case of ASCII letters alone.
    EXPECT_EQ(classWithHomeRoom(classes, QStringLiteral("ä1")), std::nullopt);
    EXPECT_EQ(classWithHomeRoom(classes, QStringLiteral("Ä1")), QStringLiteral("1/04"));
    EXPECT_EQ(classWithHomeRoom(classes, QStringLiteral("R1")), QStringLiteral("1/01"));
    // Passing 1/01 as the class being edited lets the search run on to 1/03, whose "r1" counts as
    // the same room.
    EXPECT_EQ(classWithHomeRoom(classes, QStringLiteral("R1"), QStringLiteral("1/01")), QStringLiteral("1/03"));
    EXPECT_EQ(classWithHomeRoom(classes, QStringLiteral("R2")), std::nullopt);
}
