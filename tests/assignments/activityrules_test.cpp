/*
 * Checks the rules that decide whether an activity may be stored: how its periods are written,
 * when it clashes with stored ones, and which refusal a save gives. The clash tests work on plain
 * structs in memory, while the save tests go through a temporary database and read the rows back.
 * Two helpers build the stored form and the entered form of an activity, so a case fits on one
 * line. Cases differ in as little as possible, so a failure points at one rule.
 */
#include "assignments/activityrules.h"

#include "school.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using assignments::ActivityForm;
using assignments::ActivityRefusal;
using testing_support::TempDatabase;

namespace {

// The period count comes from the commas: "3,4" splits into two parts and gives 2. An empty string
// would still give 1, because split() keeps one empty part.
data::Activity activity(const char* name, const char* classes, const char* day, const char* periods)
{
    return {QString::fromUtf8(name), QString::fromUtf8(classes), QString::fromUtf8(day), QString::fromUtf8(periods),
            int(QString::fromUtf8(periods).split(QLatin1Char(',')).size())};
}

// Periods stay in the order given, so a test can hand them over unsorted. A test that wants an
// edit clears adding and sets editing and storedName itself.
ActivityForm adding(const char* name, QStringList classes, const char* day, std::vector<int> periods)
{
    ActivityForm form;
    form.adding = true;
    form.name = QString::fromUtf8(name);
    form.classes = std::move(classes);
    form.day = QString::fromUtf8(day);
    form.periods = std::move(periods);
    return form;
}

} // namespace

TEST(ActivityRules, PeriodsAreStoredAscending)
{
    EXPECT_EQ(assignments::periodList({3, 1, 2}), QStringLiteral("1,2,3"));
    EXPECT_EQ(assignments::periodList({5}), QStringLiteral("5"));
}

TEST(ActivityRules, ClashNeedsTheSameClassASharedDayAndASharedPeriod)
{
    const std::vector<data::Activity> stored = {
        activity("พักเที่ยง1", "1/01,1/02", "ทุกวัน", "3,4"),
        activity("ชุมนุม", "11/01,2/01", "วันอังคาร", "7,8"),
    };
    // Classes are compared whole: "1/01" on Tuesday in period 7 is free although the stored
    // "11/01" contains that text. "ทุกวัน" meets a named day from either side, but the last day,
    // with its trailing space, does not match even that. The first clashing class follows the
    // order of the form, not of the stored list: "2/01" is reported before "11/01" though it is
    // stored after it.
    const struct {
        QStringList classes;
        const char* day;
        std::vector<int> periods;
        std::optional<std::pair<QString, int>> clash;
    } cases[] = {
        {{"1/01"}, "วันพุธ", {3}, std::pair{QStringLiteral("1/01"), 3}},
        {{"1/01"}, "วันพุธ", {6}, std::nullopt},
        {{"2/01"}, "ทุกวัน", {8}, std::pair{QStringLiteral("2/01"), 8}},
        {{"2/01"}, "ทุกวัน", {6}, std::nullopt},
        {{"2/01"}, "วันพุธ", {7}, std::nullopt},
        {{"1/01"}, "วันอังคาร", {7}, std::nullopt},
        {{"1/11", "2/02"}, "วันอังคาร", {7, 3}, std::nullopt},
        // The first stored activity that clashes, its first clashing class, the smallest shared period.
        {{"11/01", "1/02", "1/01"}, "วันอังคาร", {8, 4, 3, 7}, std::pair{QStringLiteral("1/02"), 3}},
        {{"2/01", "11/01"}, "วันอังคาร", {8, 7}, std::pair{QStringLiteral("2/01"), 7}},
        {{"1/01"}, "วันพุธ ", {3}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto clash = assignments::firstClash(stored, c.classes, QString::fromUtf8(c.day), c.periods);
        // Stops the test on a mismatch, so c.clash is known to hold a value when it is
        // dereferenced below.
        ASSERT_EQ(clash.has_value(), c.clash.has_value()) << c.classes.join(',').toStdString() << " " << c.day;
        if (clash) {
            EXPECT_EQ(clash->classKey, c.clash->first);
            EXPECT_EQ(clash->period, c.clash->second);
        }
    }
    EXPECT_EQ(assignments::clashMessage(QStringLiteral("ทุกวัน"), {QStringLiteral("1/01"), 3}),
              QStringLiteral("   ทุกวัน   คาบที่3   1/01,ไม่ว่าง"));
}

TEST(ActivityRules, SaveChecksInOrderAndAnAddMeetsTheStoredActivities)
{
    TempDatabase temp;
    school::addActivity(temp.db(), QStringLiteral("พักเที่ยง1"), QStringLiteral("1/01,1/02"), QStringLiteral("ทุกวัน"),
                        QStringLiteral("4"));
    const QStringList one{QStringLiteral("1/01")};
    // Each form gets past the checks of the rows above it and fails at the next; the first one
    // lacks a day and periods too, yet is refused for its classes. "เลือกวัน" counts as no day.
    // The taken name comes with class 2/01, which the stored activity does not have, so only the
    // name can be the reason.
    const struct {
        ActivityForm form;
        ActivityRefusal refusal;
    } cases[] = {
        {adding("ชุมนุม", {}, "เลือกวัน", {}), ActivityRefusal::NoClasses},
        {adding("", one, "เลือกวัน", {}), ActivityRefusal::NoName},
        {adding("ชุม|นุม", one, "เลือกวัน", {}), ActivityRefusal::BarInName},
        {adding("ชุมนุม", one, "เลือกวัน", {}), ActivityRefusal::NoDay},
        {adding("ชุมนุม", one, "วันพุธ", {}), ActivityRefusal::NoPeriods},
        {adding("พักเที่ยง1", {QStringLiteral("2/01")}, "วันพุธ", {4}), ActivityRefusal::NameTaken},
        {adding("ชุมนุม", one, "วันพุธ", {4}), ActivityRefusal::Clashes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(assignments::saveActivity(temp.db(), c.form).refusal, c.refusal) << c.form.name.toStdString();
    // With neither adding nor editing set, the mode is the reason given, although this name is
    // taken and the period clashes. The count after it shows that none of the refused saves wrote
    // a row.
    ActivityForm browse = adding("พักเที่ยง1", one, "วันพุธ", {4});
    browse.adding = false;
    EXPECT_EQ(assignments::saveActivity(temp.db(), browse).refusal, ActivityRefusal::NoMode);
    EXPECT_EQ(school::count(temp.db(), QStringLiteral("Union")), 1);

    // Class 1/01 is busy in period 4 every day, so 7 and 8 are free. They go in as 8, 7 and must
    // come back as "7,8" with a count of 2.
    const auto added = assignments::saveActivity(
        temp.db(), adding("ชุมนุม", {QStringLiteral("1/01"), QStringLiteral("2/01")}, "ทุกวัน", {8, 7}));
    ASSERT_FALSE(added.refusal);
    const auto stored = data::readActivities(temp.db());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].classes, QStringLiteral("1/01,2/01"));
    EXPECT_EQ(stored[1].periods, QStringLiteral("7,8"));
    EXPECT_EQ(stored[1].periodCount, 2);

    // An edit is not checked against the others: it rewrites the activity it was made from, name and all.
    ActivityForm edit = adding("ชุมนุม2", {QStringLiteral("1/01")}, "ทุกวัน", {4});
    // As an add this form would be refused, since 1/01 already has period 4 every day. storedName
    // says which row to rewrite, and name carries the new name.
    edit.adding = false;
    edit.editing = true;
    edit.storedName = QStringLiteral("ชุมนุม");
    ASSERT_FALSE(assignments::saveActivity(temp.db(), edit).refusal);
    EXPECT_EQ(data::readActivities(temp.db())[1].name, QStringLiteral("ชุมนุม2"));
    EXPECT_EQ(data::readActivities(temp.db())[0].periods, QStringLiteral("4"));
}

TEST(ActivityRules, LongClassListsAreKeptWhole)
{
    TempDatabase temp;
    QStringList classes;
    // Six grades of 16 rooms give 96 keys of four characters, the room padded to two digits as in
    // "1/01". With 95 commas the list is 479 characters long, well above the 225 checked at the
    // end.
    for (int grade = 1; grade <= 6; ++grade)
        for (int room = 1; room <= 16; ++room)
            classes << QStringLiteral("%1/%2").arg(grade).arg(room, 2, 10, QLatin1Char('0'));
    ASSERT_FALSE(assignments::saveActivity(temp.db(), adding("พักเที่ยง", classes, "ทุกวัน", {4})).refusal);
    EXPECT_EQ(data::readActivities(temp.db()).front().classes, classes.join(QLatin1Char(',')));
    EXPECT_GT(classes.join(QLatin1Char(',')).size(), 225);
}
