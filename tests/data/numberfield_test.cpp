// A number field turns a text that writes a number into that number; the check says beforehand whether the
// field will give back the number typed or only one near it.

#include "data/settings.h"

#include "support/tempprogram.h"

#include <gtest/gtest.h>

using testing_support::TempDatabase;

TEST(NumberField, KeepsWhatItGivesBackAsTypedAndNamesTheNumbersItCannotHold)
{
    const struct {
        const char* typed;
        const char* readBack; // nullptr: the field holds only a number near it
    } cases[] = {
        {"2569", "2569"},
        {" 2569 ", "2569"},
        {"-7", "-7"},
        {"0", "0"},
        {"2569.50", "2569.5"},
        {"0.1", "0.1"},
        {"1e20", "1e+20"},
        {"ปีนี้", "ปีนี้"},
        {"1/01,1/02", "1/01,1/02"},
        {"12abc", "12abc"},
        {"99999999999999999999", nullptr},
        {"12345678901234567890", nullptr},
        {"0.12345678901234567891", nullptr},
        {"1e400", nullptr},
        {"1e-400", nullptr},
        {"-1e99999999999999999999", nullptr},
    };
    TempDatabase temp;
    for (const auto& [typed, readBack] : cases) {
        const QString text = QString::fromUtf8(typed);
        EXPECT_EQ(data::numberFieldKeeps(text), readBack != nullptr) << typed;
        data::writeAcademicYear(temp.db(), {text, QStringLiteral("1")});
        const QString stored = data::readAcademicYear(temp.db()).year.toString();
        if (readBack)
            EXPECT_EQ(stored, QString::fromUtf8(readBack)) << typed;
        else
            EXPECT_NE(stored, text) << typed;
    }
    const QString nines(400, QLatin1Char('9'));
    EXPECT_FALSE(data::numberFieldKeeps(nines));
}
