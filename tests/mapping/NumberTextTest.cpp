// Numbers shown and read with "." whatever the locale.
#include <gtest/gtest.h>

#include <cmath>
#include <locale>

#include "NumberText.h"

namespace {

TEST(NumberTextTest, FixedRoundsLikePrintf)
{
    struct Row {
        double value;
        int decimals;
        const char* text;
    };
    const Row rows[] = {
        {5.5, 2, "5.50"},     {10.5, 2, "10.50"},  {1.005, 2, "1.00"},  // 1.005 is 1.00499... in binary
        {0.125, 2, "0.12"},   {0.375, 2, "0.38"},  {-1.5, 2, "-1.50"},  {-0.001, 2, "0.00"},
        {6553.5, 2, "6553.50"}, {9.0, 2, "9.00"},  {1e6, 2, "1000000.00"}, {2.25, 1, "2.2"},
        {7.0, 0, "7"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.text, numtext::Fixed(r.value, r.decimals)) << r.value;
    // Infinity and NaN are expected to give an empty string, not any text.
    EXPECT_EQ("", numtext::Fixed(1.0 / 0.0, 2));
    EXPECT_EQ("", numtext::Fixed(std::nan(""), 2));
    // Real2 is expected to show two decimals, as Fixed(value, 2) does.
    EXPECT_EQ("12.60", numtext::Real2(12.6));
}

TEST(NumberTextTest, IntegersAsPercentD)
{
    EXPECT_EQ("0", numtext::Int(0));
    EXPECT_EQ("-250", numtext::Int(-250));
    EXPECT_EQ("65535", numtext::Int(65535));
}

// Leading blanks are skipped and reading stops at the first character that cannot continue the
// number, so "5.50 V" gives 5.5 and "12,5" gives 12. "inf", "nan", a lone sign, two signs and a
// value beyond the range of double ("1e999") give no value.
TEST(NumberTextTest, ParseLeadingReadsLikeScanfPercentF)
{
    struct Row {
        const char* text;
        std::optional<double> value;
    };
    const Row rows[] = {
        {"7.4", 7.4},     {"  9.5", 9.5},   {"5.50 V", 5.5},  {"-0.25", -0.25}, {"+3", 3.0},
        {".5", 0.5},      {"5.", 5.0},      {"1e2", 100.0},   {"12,5", 12.0},   {"", std::nullopt},
        {"   ", std::nullopt}, {"abc", std::nullopt}, {",5", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"-", std::nullopt},   {"1e999", std::nullopt}, {"+-1", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.value, numtext::ParseLeading(r.text)) << '"' << r.text << '"';
}

// Unlike ParseLeading, Parse allows only blanks around the number, so any trailing text gives no
// value.
TEST(NumberTextTest, ParseTakesOnlyAWholeNumber)
{
    EXPECT_EQ(7.4, numtext::Parse(" 7.4 "));
    EXPECT_EQ(-2.0, numtext::Parse("-2"));
    EXPECT_EQ(std::nullopt, numtext::Parse("5.50 V"));
    EXPECT_EQ(std::nullopt, numtext::Parse("12,5"));
    EXPECT_EQ(std::nullopt, numtext::Parse(""));
}

// Reading stops at the first non-digit, so "+12.7" gives 12. An overflowing value gives no result.
TEST(NumberTextTest, ParseLeadingIntReadsLikeScanfPercentD)
{
    EXPECT_EQ(300, numtext::ParseLeadingInt("300"));
    EXPECT_EQ(-5, numtext::ParseLeadingInt(" -5x"));
    EXPECT_EQ(12, numtext::ParseLeadingInt("+12.7"));
    EXPECT_EQ(std::nullopt, numtext::ParseLeadingInt(""));
    EXPECT_EQ(std::nullopt, numtext::ParseLeadingInt("x1"));
    EXPECT_EQ(std::nullopt, numtext::ParseLeadingInt("+-1"));
    EXPECT_EQ(std::nullopt, numtext::ParseLeadingInt("99999999999999999999"));
}

// A locale with a decimal comma changes nothing.
TEST(NumberTextTest, DecimalPointWhateverTheLocale)
{
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The previous global locale is saved here and set back at the end, so later tests run without
    // the comma locale.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ("5.50", numtext::Real2(5.5));
    EXPECT_EQ(7.4, numtext::ParseLeading("7.4"));
    std::locale::global(previous);
}

}  // namespace
