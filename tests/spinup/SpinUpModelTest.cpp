// The spin-up step model and the drawing of its curves, without a window.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "SpinUpModel.h"

namespace {

using Table = std::array<std::uint16_t, kSpinUpTableSize>;

struct Case {
    const char* what;
    int start, run, fade, range;
    float period;
    int result;
    double time;
    const wchar_t* button;
};

// Times are the single-precision period times the step count, in double.
const Case kCases[] = {
    {"pulse period 18000 us", 35, 70, 120, 1000, 0.018f, 57, double(0.018f) * 57, L"1.0 sec."},
    {"governor", 35, 70, 120, 1000, 0.05f, 57, double(0.05f) * 57, L"2.9 sec."},
    {"slow fade", 1, 15, 210, 1000, 0.05f, 388, double(0.05f) * 388, L"19.4 sec."},
    {"start 0 doubles the period", 0, 15, 210, 1000, 0.05f, 388, double(0.05f) * 2 * 388, L"38.8 sec."},
    {"bailout at Run 70", 70, 70, 120, 1000, 0.05f, 28, double(0.05f) * 28, L"1.4 sec."},
    // 0.05f x 25 = 1.2500000186..: single-precision arithmetic gives exactly
    // 1.25 and prints "1.2", as does a double period of 0.05.
    {"time just above a half tenth", 70, 70, 120, 900, 0.05f, 25, 1.2500000186264515, L"1.3 sec."},
    {"fade 252: rises every step", 1, 200, 252, 300, 0.05f, 33, double(0.05f) * 33, L"1.7 sec."},
    {"fade above 252 counts as 252", 1, 200, 400, 300, 0.05f, 33, double(0.05f) * 33, L"1.7 sec."},
    {"fade 0: rises every 252 steps", 1, 3, 0, 600, 0.02f, 651, double(0.02f) * 651, L"13.0 sec."},
    {"fade below 0 counts as 0", 1, 3, -7, 600, 0.02f, 651, double(0.02f) * 651, L"13.0 sec."},
    {"run below start keeps start", 10, 5, 252, 300, 0.05f, 59, double(0.05f) * 59, L"3.0 sec."},
    {"range 0: no steps", 35, 70, 120, 0, 0.05f, 0, 0.0, L"0.0 sec."},
    {"negative range: no steps", 35, 70, 120, -5, 0.05f, 0, 0.0, L"0.0 sec."},
    {"range 1500 fills 3000 entries", 1, 1, 120, 1500, 0.05f, 2999, double(0.05f) * 2999, L"150.0 sec."},
    {"range 1600 fills the table", 1, 1, 120, 1600, 0.05f, 3199, double(0.05f) * 3199, L"160.0 sec."},
    {"range beyond the table is bounded", 1, 1, 120, 2000, 0.05f, 3199, double(0.05f) * 3199, L"160.0 sec."},
};

TEST(SpinUpModelTest, HandComputedCases)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Table table{};
        double time = -1;
        EXPECT_EQ(c.result, EvaluateSpinUp(c.start, c.run, c.fade, c.range, c.period, time, table));
        EXPECT_EQ(c.time, time);
        EXPECT_EQ(std::wstring(c.button), SpinUpTimeText(time));
    }
}

// The entries themselves: how the step value climbs.
TEST(SpinUpModelTest, StepValuesClimbByFade)
{
    Table t{};
    double time = 0;

    // Reload 132 is never reached: 58 entries of 35 add up to 2030.
    ASSERT_EQ(57, EvaluateSpinUp(35, 70, 120, 1000, 0.018f, time, t));
    for (int i = 0; i <= 57; ++i)
        EXPECT_EQ(35, t[i]) << i;

    // Fade 252: +1 on every step, first entry already raised.
    ASSERT_EQ(33, EvaluateSpinUp(1, 200, 252, 300, 0.05f, time, t));
    for (int i = 0; i <= 33; ++i)
        EXPECT_EQ(i + 2, t[i]) << i;  // 2 + 3 + ... + 35 = 629 >= 600

    // Fade 0: +1 on entry 251 and entry 503, then stays at Run 3.
    ASSERT_EQ(651, EvaluateSpinUp(1, 3, 0, 600, 0.02f, time, t));
    EXPECT_EQ(1, t[250]);
    EXPECT_EQ(2, t[251]);
    EXPECT_EQ(2, t[502]);
    EXPECT_EQ(3, t[503]);
    EXPECT_EQ(3, t[651]);

    // Run below Start: the value stays at Start.
    ASSERT_EQ(59, EvaluateSpinUp(10, 5, 252, 300, 0.05f, time, t));
    for (int i = 0; i <= 59; ++i)
        EXPECT_EQ(10, t[i]) << i;
}

// A range beyond what the table holds stops at its last entry and writes
// nothing behind it.
TEST(SpinUpModelTest, NeverWritesBeyondTheTable)
{
    std::vector<std::uint16_t> buffer(kSpinUpTableSize + 64, 0xBEEF);
    const std::span<std::uint16_t> table(buffer.data(), kSpinUpTableSize);
    double time = 0;
    EXPECT_EQ(static_cast<int>(kSpinUpTableSize) - 1, EvaluateSpinUp(1, 1, 0, 1'000'000, 0.05f, time, table));
    EXPECT_EQ(1, buffer[kSpinUpTableSize - 1]);
    for (std::size_t i = kSpinUpTableSize; i < buffer.size(); ++i)
        ASSERT_EQ(0xBEEF, buffer[i]) << i;

    // A small table bounds the same way.
    std::array<std::uint16_t, 10> small{};
    EXPECT_EQ(9, EvaluateSpinUp(1, 1, 0, 1000, 0.05f, time, small));
    EXPECT_EQ(0, EvaluateSpinUp(1, 1, 0, 1000, 0.05f, time, std::span<std::uint16_t>()));
    EXPECT_EQ(0.0, time);
}

// ---------------------------------------------------------------------------
// Drawing.

using P = SpinUpPrimitive;
constexpr P::Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

P Line(P::Rgb colour, int x0, int y0, int x1, int y1) { return {P::Line, colour, x0, y0, x1, y1, {}}; }
P Text(int x, int y, std::wstring text) { return {P::Text, {0, 0, 0}, x, y, 0, 0, std::move(text)}; }

const SpinUpCurveWords kEnglish{L"SpinUp:", L"Bailout:"};
const SpinUpCurveWords kGerman{L"Hochlauf:", L"AuRo-Abbruch:"};

// Start 2, Run 4, Fade 250 (reload 2), range 10, governor: run-up entries
// 2,3,3,4,4,4 (sum 20), n = 5; bailout entries 4,4,4,4,4 (sum 20), n = 4.
TEST(SpinUpDrawingTest, SmallCasePointByPoint)
{
    Table t{};
    const SpinUpCurveInput in{.start = 2, .run = 4, .fade = 250, .range = 10, .governor = true, .pulsePeriod = 0};
    for (const auto& [words, runUp, bailout] :
         {std::tuple{kEnglish, L"SpinUp:0.3 sec.(100%)", L"Bailout:0.2 sec.(100%)"},
          std::tuple{kGerman, L"Hochlauf:0.3 sec.(100%)", L"AuRo-Abbruch:0.2 sec.(100%)"}}) {
        // Run-up: first 5 entries 2,3,3,4,4, total 16; points (x, c) from
        // (0,0),(2,3),(3,6),(4,9),(5,13),(6,17); y = 400 (16 - c) / 16.
        // Bailout: first 4 entries of 4, total 16; (0,0),(2,5),(3,9),(4,13),(5,17).
        const std::vector<P> expected = {
            Line(kRed, 0, 400, 2, 325),  Line(kRed, 2, 325, 3, 250),  Line(kRed, 3, 250, 4, 175),
            Line(kRed, 4, 175, 5, 75),   Line(kRed, 5, 75, 6, -25),   Line(kWhite, 5, 0, 5, 308),
            Text(5, 320, runUp),         Line(kBlue, 0, 400, 2, 275), Line(kBlue, 2, 275, 3, 175),
            Line(kBlue, 3, 175, 4, 75),  Line(kBlue, 4, 75, 5, -25),  Line(kWhite, 4, 0, 4, 308),
            Text(4, 308, bailout),
        };
        EXPECT_EQ(expected, DrawSpinUp(in, words, t));
    }
}

// Without a governor one step per pulse period; start 0 doubles both periods
// (the bailout of Run 15: 134 entries of 15, n = 133, at 0.1 s).
TEST(SpinUpDrawingTest, LabelsGiveBothTimes)
{
    Table t{};
    auto labels = [&](const SpinUpCurveInput& in) {
        std::vector<std::wstring> out;
        for (const P& p : DrawSpinUp(in, kEnglish, t))
            if (p.kind == P::Text)
                out.push_back(p.text);
        return out;
    };
    EXPECT_EQ((std::vector<std::wstring>{L"SpinUp:1.0 sec.(100%)", L"Bailout:0.5 sec.(100%)"}),
              labels({.start = 35, .run = 70, .fade = 120, .range = 1000, .governor = false, .pulsePeriod = 18000}));
    EXPECT_EQ((std::vector<std::wstring>{L"SpinUp:38.8 sec.(100%)", L"Bailout:13.3 sec.(100%)"}),
              labels({.start = 0, .run = 15, .fade = 210, .range = 1000, .governor = true, .pulsePeriod = 0}));
}

// Range 0: no curve, only the two white lines at x = 0 with their labels.
TEST(SpinUpDrawingTest, RangeZeroDrawsOnlyTheEndLines)
{
    Table t{};
    const std::vector<P> expected = {
        Line(kWhite, 0, 0, 0, 308),
        Text(0, 320, L"SpinUp:0.0 sec.(100%)"),
        Line(kWhite, 0, 0, 0, 308),
        Text(0, 308, L"Bailout:0.0 sec.(100%)"),
    };
    EXPECT_EQ(expected, DrawSpinUp({.start = 35, .run = 70, .fade = 120, .range = 0, .governor = true,
                                    .pulsePeriod = 18000},
                                   kEnglish, t));
}

}  // namespace
