// What the Log and Alarms page shows of a record and what Reset and Clear
// write, without a window.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <functional>
#include <locale>
#include <string>

#include "LogValues.h"

// Found by the test framework next to MinMaxText.
static void PrintTo(const MinMaxText& t, std::ostream* os) { *os << '"' << t.min << "\" / \"" << t.max << '"'; }

namespace {

// A record with every byte set (none 0, none equal to its neighbour), so that
// a write to a wrong field shows in a byte comparison.
EEConfig PatternRecord()
{
    // Sets byte i to 0x11 + 7i; the cast keeps the low 8 bits, so neighbours always differ by 7
    // modulo 256.
    EEConfig c;
    auto* bytes = reinterpret_cast<uint8_t*>(&c);
    for (size_t i = 0; i < sizeof c; ++i)
        bytes[i] = static_cast<uint8_t>(0x11 + i * 7);
    return c;
}

// The speed test record of the log: 100 .. 2500 (10 .. 250 Hz).
EEConfig SpeedRecord(uint8_t polePairs, uint16_t mainGear, uint8_t pinion)
{
    // All other fields are zero, so only the speed pair, pole pairs and gear carry values.
    EEConfig c{};
    c.PeakValues.FreqMinDigits = 100;
    c.PeakValues.FreqMaxDigits = 2500;
    c.MotPolePairs = polePairs;
    c.HZR = mainGear;
    c.PinionTooths = pinion;
    return c;
}

// One table row. Setup fills only the fields for pair, and unit matters only for the speed pair.
struct PairCase {
    const char* name;
    std::function<void(EEConfig&)> setup;
    LogPair pair;
    int unit;
    MinMaxText expected;
};

TEST(LogValuesTest, PairsInTheirUnits)
{
    auto p = [](EEConfig& c) -> peak_values_t& { return c.PeakValues; };
    // Battery and current are hundredths (1050 as 10.50, 12345 as 123.45). BEC voltage is
    // thousandths, and 8125 shows as 8.12. Both temperatures are digits minus 40 (30 as -10, 255
    // as 215). PWM is a share of 16384 (-4096 as -25.00, 1000 as 6.10). A PWM maximum of 0 or -1
    // counts as nothing logged. Any minimum above its maximum empties both texts, while an equal
    // pair shows.
    const PairCase cases[] = {
        {"battery", [&](EEConfig& c) { p(c).VoltageBattMinDigits = 1050, p(c).VoltageBattMaxDigits = 1260; },
         LOG_BATT_VOLTAGE, 0, {"10.50", "12.60"}},
        {"battery min above max", [&](EEConfig& c) { p(c).VoltageBattMinDigits = 1260, p(c).VoltageBattMaxDigits = 1050; },
         LOG_BATT_VOLTAGE, 0, {}},
        {"battery min equal max", [&](EEConfig& c) { p(c).VoltageBattMinDigits = 1200, p(c).VoltageBattMaxDigits = 1200; },
         LOG_BATT_VOLTAGE, 0, {"12.00", "12.00"}},
        {"BEC voltage mV", [&](EEConfig& c) { p(c).VoltageBECMinDigits = 5000, p(c).VoltageBECMaxDigits = 8125; },
         LOG_BEC_VOLTAGE, 0, {"5.00", "8.12"}},
        {"BEC voltage min above max", [&](EEConfig& c) { p(c).VoltageBECMinDigits = 0xFFFF, p(c).VoltageBECMaxDigits = 0; },
         LOG_BEC_VOLTAGE, 0, {}},
        {"amplifier temperature", [&](EEConfig& c) { p(c).TempAmpMinDigits = 65, p(c).TempAmpMaxDigits = 110; },
         LOG_TEMP_AMP, 0, {"25", "70"}},
        {"amplifier temperature below zero", [&](EEConfig& c) { p(c).TempAmpMinDigits = 30, p(c).TempAmpMaxDigits = 40; },
         LOG_TEMP_AMP, 0, {"-10", "0"}},
        {"amplifier temperature min above max", [&](EEConfig& c) { p(c).TempAmpMinDigits = 111, p(c).TempAmpMaxDigits = 110; },
         LOG_TEMP_AMP, 0, {}},
        {"BEC temperature", [&](EEConfig& c) { p(c).TempBecMinDigits8 = 60, p(c).TempBecMaxDigits8 = 255; },
         LOG_BEC_TEMP, 0, {"20", "215"}},
        {"BEC temperature min above max", [&](EEConfig& c) { p(c).TempBecMinDigits8 = 61, p(c).TempBecMaxDigits8 = 60; },
         LOG_BEC_TEMP, 0, {}},
        {"PWM", [&](EEConfig& c) { p(c).PowerAmpMinDigits = 8192, p(c).PowerAmpMaxDigits = 16384; },
         LOG_PWM, 0, {"50.00", "100.00"}},
        {"PWM negative minimum", [&](EEConfig& c) { p(c).PowerAmpMinDigits = -4096, p(c).PowerAmpMaxDigits = 1000; },
         LOG_PWM, 0, {"-25.00", "6.10"}},
        {"PWM maximum 0", [&](EEConfig& c) { p(c).PowerAmpMinDigits = 0, p(c).PowerAmpMaxDigits = 0; },
         LOG_PWM, 0, {}},
        {"PWM maximum -1", [&](EEConfig& c) { p(c).PowerAmpMinDigits = -5, p(c).PowerAmpMaxDigits = -1; },
         LOG_PWM, 0, {}},
        {"PWM min above max", [&](EEConfig& c) { p(c).PowerAmpMinDigits = 0x7FFF, p(c).PowerAmpMaxDigits = 16384; },
         LOG_PWM, 0, {}},
        {"setpoint", [&](EEConfig& c) { p(c).SetpointMinDigits = 0, p(c).SetpointMaxDigits = 100; },
         LOG_SETPOINT, 0, {"0.00", "100.00"}},
        {"setpoint min above max", [&](EEConfig& c) { p(c).SetpointMinDigits = 0xFFFF, p(c).SetpointMaxDigits = 0; },
         LOG_SETPOINT, 0, {}},
        {"current", [&](EEConfig& c) { p(c).PrimCurrentMinDigits = 5, p(c).PrimCurrentMaxDigits = 12345; },
         LOG_CURRENT, 0, {"0.05", "123.45"}},
        {"current min above max", [&](EEConfig& c) { p(c).PrimCurrentMinDigits = 2, p(c).PrimCurrentMaxDigits = 1; },
         LOG_CURRENT, 0, {}},
    };
    for (const PairCase& k : cases) {
        // A fresh zero record per case, so no earlier setup leaks into the next.
        EEConfig c{};
        k.setup(c);
        EXPECT_EQ(k.expected, LogPairText(c, k.pair, k.unit)) << k.name;
    }
}

TEST(LogValuesTest, SpeedInTheFourUnits)
{
    struct Case {
        const char* name;
        EEConfig record;
        int unit;
        MinMaxText expected;
    };
    // Hz is digits / 10 (100 as 10.00). RPM/2-Pol is Hz x 60, RPM/Shaft divides by pole pairs (600
    // / 7 = 85.71), and RPM/Transm. divides by main gear over pinion (10 / 40 = 0.25 raises 600 to
    // 2400). A unit outside 0..3 gives empty texts.
    const Case cases[] = {
        {"Hz/2-Pol", SpeedRecord(5, 120, 12), SPEED_HZ_2POLE, {"10.00", "250.00"}},
        {"RPM/2-Pol", SpeedRecord(5, 120, 12), SPEED_RPM_2POLE, {"600.00", "15000.00"}},
        {"RPM/Shaft", SpeedRecord(5, 120, 12), SPEED_RPM_SHAFT, {"120.00", "3000.00"}},
        {"RPM/Shaft 7 pole pairs", SpeedRecord(7, 120, 12), SPEED_RPM_SHAFT, {"85.71", "2142.86"}},
        {"RPM/Transm.", SpeedRecord(5, 120, 12), SPEED_RPM_TRANSM, {"12.00", "300.00"}},
        // 125 / 12 = 10.4167, not 10: 600 / 52.083 and 15000 / 52.083.
        {"RPM/Transm. non-integer gear ratio", SpeedRecord(5, 125, 12), SPEED_RPM_TRANSM, {"11.52", "288.00"}},
        {"RPM/Transm. ratio below 1", SpeedRecord(1, 10, 40), SPEED_RPM_TRANSM, {"2400.00", "60000.00"}},
        // Units that do not divide by pole pairs or gear need neither.
        {"Hz/2-Pol without motor data", SpeedRecord(0, 0, 0), SPEED_HZ_2POLE, {"10.00", "250.00"}},
        {"RPM/2-Pol without motor data", SpeedRecord(0, 0, 0), SPEED_RPM_2POLE, {"600.00", "15000.00"}},
        {"no unit (no selection)", SpeedRecord(5, 120, 12), -1, {}},
        {"no unit (position 4)", SpeedRecord(5, 120, 12), 4, {}},
    };
    for (const Case& k : cases) {
        // SpeedText and LogPairText for LOG_SPEED must give the same texts.
        EXPECT_EQ(k.expected, SpeedText(k.record, k.unit)) << k.name;
        EXPECT_EQ(k.expected, LogPairText(k.record, LOG_SPEED, k.unit)) << k.name;
    }

    EEConfig reversed = SpeedRecord(5, 120, 12);
    // Swapped peaks put the minimum above the maximum, which empties all four units.
    std::swap(reversed.PeakValues.FreqMinDigits, reversed.PeakValues.FreqMaxDigits);
    for (int unit = SPEED_HZ_2POLE; unit <= SPEED_RPM_TRANSM; ++unit)
        EXPECT_EQ(MinMaxText{}, SpeedText(reversed, unit)) << unit;
}

// A divisor of 0 leaves the texts empty instead of showing "inf" or "nan".
TEST(LogValuesTest, ZeroDivisorsLeaveTheTextEmpty)
{
    // Zero pole pairs break both divided units; a zero pinion or a zero main gear breaks the gear
    // ratio.
    EXPECT_EQ(MinMaxText{}, SpeedText(SpeedRecord(0, 120, 12), SPEED_RPM_SHAFT));
    EXPECT_EQ(MinMaxText{}, SpeedText(SpeedRecord(0, 120, 12), SPEED_RPM_TRANSM));
    EXPECT_EQ(MinMaxText{}, SpeedText(SpeedRecord(5, 120, 0), SPEED_RPM_TRANSM));
    EXPECT_EQ(MinMaxText{}, SpeedText(SpeedRecord(5, 0, 12), SPEED_RPM_TRANSM));
    // The same record with nothing logged yet, too.
    EEConfig zero{};
    for (int unit = SPEED_HZ_2POLE; unit <= SPEED_RPM_TRANSM; ++unit) {
        const MinMaxText t = SpeedText(zero, unit);
        // find_first_of looks for any 'i' or 'n' character. Both "inf" and "nan" contain one, and
        // no digit text does.
        EXPECT_EQ(std::string::npos, (t.min + t.max).find_first_of("in")) << unit;
    }

    peak_values_t equalCurrent{};
    equalCurrent.VoltageBattMinDigits = 1050;
    equalCurrent.VoltageBattMaxDigits = 1260;
    equalCurrent.PrimCurrentMinDigits = 700;
    equalCurrent.PrimCurrentMaxDigits = 700;
    // Equal current peaks make the resistance divisor 0, so the text stays empty, as it does for
    // an all-zero log.
    EXPECT_EQ("", AccuRiText(equalCurrent));
    EXPECT_EQ("", AccuRiText(peak_values_t{}));
}

TEST(LogValuesTest, CapacityAndBatteryResistance)
{
    peak_values_t p{};
    p.mAhPrim = 123;
    EXPECT_EQ("1230", CapacityText(p));
    // 0xFFFF x 10 = 655350, showing the product is not cut to 16 bits.
    p.mAhPrim = 0xFFFF;
    EXPECT_EQ("655350", CapacityText(p));

    // 210 x 10 mV over 20 A: 105 milliohms.
    p.VoltageBattMinDigits = 1050;
    p.VoltageBattMaxDigits = 1260;
    p.PrimCurrentMinDigits = 500;
    p.PrimCurrentMaxDigits = 2500;
    EXPECT_EQ("105.00", AccuRiText(p));
    // Shown without condition on the order of the peaks.
    std::swap(p.VoltageBattMinDigits, p.VoltageBattMaxDigits);
    EXPECT_EQ("-105.00", AccuRiText(p));
    // A reset log: (0 - 65535) x 1000 / (0 - 65535).
    p.VoltageBattMinDigits = p.PrimCurrentMinDigits = 0xFFFF;
    p.VoltageBattMaxDigits = p.PrimCurrentMaxDigits = 0;
    EXPECT_EQ("1000.00", AccuRiText(p));
}

TEST(LogValuesTest, LastErrorTextsInBothLanguages)
{
    struct Case {
        uint8_t pattern;
        const wchar_t* english;
        const wchar_t* german;
    };
    // Only patterns 0, 1, 3, 7, 15, 31, 63 and 127 have texts. 2, 4, 128 and 255 give an empty
    // string in both languages.
    const Case cases[] = {
        {0, L"NO ERROR, NO WARNING", L"Keine Fehler, keine Warnungen"},
        {1, L"GOV STORE not yet teached in!", L"GOV STORE noch nicht eingelernt!"},
        {3, L"BATT LOW", L"BATT LOW, Niedrige Akkuspannung!"},
        {7, L"OVER TEMP, Overtemperature", L"OVER TEMP, zu hohe Reglertemperatur"},
        {15, L"OVER CURRENT, maximum current reached", L"OVER CURRENT, maximaler Strom wurde erreicht!"},
        {31, L"PPM LOST OR NOISE", L"PPM LOST OR NOISE, Störungen oder Singalverlust erkannt"},
        {63, L"STARTUP FAILED", L"STARTUP FAILED, Probleme/Störungen beim Motorstart"},
        {127, L"BEC OVERLOAD, very Critical! Please check!",
         L"BEC OVERLOAD, sehr kritisch! Prüfen Sie Verkabelung & Servos!"},
        {2, L"", L""},
        {4, L"", L""},
        {128, L"", L""},
        {255, L"", L""},
    };
    for (const Case& k : cases) {
        // EXPECT_STREQ compares the wide strings by content, not by pointer.
        EXPECT_STREQ(k.english, LastErrorText(k.pattern, Language::English)) << int(k.pattern);
        EXPECT_STREQ(k.german, LastErrorText(k.pattern, Language::German)) << int(k.pattern);
    }
}

TEST(LogValuesTest, BecTemperatureRowNeedsFirmwareAndTheBecVoltageSetting)
{
    // Both conditions are needed: firmware at or above 103295 and an enabled BEC voltage setting.
    EXPECT_FALSE(BecTempRowActive(103294, true));
    EXPECT_TRUE(BecTempRowActive(103295, true));
    EXPECT_TRUE(BecTempRowActive(200000, true));
    EXPECT_FALSE(BecTempRowActive(103295, false));
    EXPECT_FALSE(BecTempRowActive(0, false));

    EEConfig c{};
    c.PeakValues.TempBecMinDigits8 = 60;
    c.PeakValues.TempBecMaxDigits8 = 80;
    // Failing either condition leaves becTempRowActive false and the pair empty, even with peaks
    // logged.
    for (auto [firmware, becEnabled] : {std::pair{103294u, true}, std::pair{103300u, false}}) {
        const LogDisplay d = MakeLogDisplay(c, firmware, becEnabled, SPEED_HZ_2POLE, Language::English);
        EXPECT_FALSE(d.becTempRowActive);
        EXPECT_EQ(MinMaxText{}, d.pairs[LOG_BEC_TEMP]) << firmware;
    }
    const LogDisplay d = MakeLogDisplay(c, 103295, true, SPEED_HZ_2POLE, Language::English);
    EXPECT_TRUE(d.becTempRowActive);
    // 60..80 minus 40 gives 20..40.
    EXPECT_EQ((MinMaxText{"20", "40"}), d.pairs[LOG_BEC_TEMP]);
}

TEST(LogValuesTest, DisplayShowsTheCountersInPageOrder)
{
    EEConfig c{};
    c.TxDropouts = 1;
    c.TempHighs = 2;
    c.OverCurrents = 3;
    c.BrownOutResets = 4;
    c.BattLows = 5;
    c.OvrSpeeds = 6;
    c.SyncLostPrev = 7;
    c.OverVoltages = 255;
    c.DilaPattern = 7;
    const LogDisplay d = MakeLogDisplay(c, 103300, true, SPEED_HZ_2POLE, Language::German);
    // Counters appear as plain decimals in page order, up to 255. Pattern 7 gives the German
    // over-temperature text.
    const char* expected[kEventCounterCount] = {"1", "2", "3", "4", "5", "6", "7", "255"};
    for (int i = 0; i < kEventCounterCount; ++i)
        EXPECT_EQ(expected[i], d.counters[i]) << i;
    EXPECT_EQ(L"OVER TEMP, zu hohe Reglertemperatur", d.lastError);
}

// The record as Reset leaves it: exactly the listed fields written.
TEST(LogValuesTest, ResetWritesExactlyThePeakLogFields)
{
    const EEConfig before = PatternRecord();
    EEConfig expected = before;
    peak_values_t& e = expected.PeakValues;
    expected.DilaPattern = 0;
    e.FreqMinDigits = 0xFFFF;
    e.SetpointMinDigits = 0xFFFF;
    e.TempAmpMinDigits = 0xFFFF;
    e.VoltageBECMinDigits = 0xFFFF;
    e.PrimCurrentMinDigits = 0xFFFF;
    e.VoltageBattMinDigits = 0xFFFF;
    e.FreqMaxDigits = 0;
    e.SetpointMaxDigits = 0;
    e.TempAmpMaxDigits = 0;
    e.VoltageBECMaxDigits = 0;
    e.PrimCurrentMaxDigits = 0;
    e.VoltageBattMaxDigits = 0;
    // The PWM pair resets to 0x7FFF and -1, not 0xFFFF and 0 like the others.
    e.PowerAmpMinDigits = 0x7FFF;
    e.PowerAmpMaxDigits = -1;
    e.mAhPrim = 0;

    EEConfig c = before;
    ResetPeakLog(c);
    // Comparing the whole record proves that no field outside the listed ones was written.
    EXPECT_EQ(0, std::memcmp(&expected, &c, sizeof c));
    // Kept: the last stop voltage and the 8-bit temperature peaks.
    EXPECT_EQ(before.PeakValues.LastMotorStopBattVoltage, c.PeakValues.LastMotorStopBattVoltage);
    EXPECT_EQ(before.PeakValues.TempBecMinDigits8, c.PeakValues.TempBecMinDigits8);
    EXPECT_EQ(before.PeakValues.TempCapMaxDigits8, c.PeakValues.TempCapMaxDigits8);
    // The raw bytes of the PWM pair: 0x7FFF and 0xFFFF, little-endian.
    const auto* raw = reinterpret_cast<const uint8_t*>(&c.PeakValues) + offsetof(peak_values_t, PowerAmpMinDigits);
    EXPECT_EQ(0xFF, raw[0]);
    EXPECT_EQ(0x7F, raw[1]);
    EXPECT_EQ(0xFF, raw[2]);
    EXPECT_EQ(0xFF, raw[3]);
}

// A display of the reset record: nothing logged in any unit.
TEST(LogValuesTest, ResetRecordShowsNothingLogged)
{
    EEConfig c = PatternRecord();
    // Pole pairs and gear are set nonzero so every speed unit can divide; the pattern gives all
    // other unset fields nonzero bytes.
    c.MotPolePairs = 5;
    c.HZR = 120;
    c.PinionTooths = 12;
    ResetPeakLog(c);
    for (int unit = SPEED_HZ_2POLE; unit <= SPEED_RPM_TRANSM; ++unit) {
        const LogDisplay d = MakeLogDisplay(c, 103300, true, unit, Language::English);
        for (LogPair pair : {LOG_BEC_VOLTAGE, LOG_BATT_VOLTAGE, LOG_SPEED, LOG_SETPOINT, LOG_PWM, LOG_TEMP_AMP,
                             LOG_CURRENT})
            EXPECT_EQ(MinMaxText{}, d.pairs[pair]) << "pair " << pair << " unit " << unit;
        EXPECT_EQ("0", d.capacity);
        // Reset peaks give (0 - 65535) x 1000 / (0 - 65535) = 1000.00 in every unit.
        EXPECT_EQ("1000.00", d.accuRi);
        EXPECT_EQ(L"NO ERROR, NO WARNING", d.lastError);
    }
    // The same reset record with the German pattern-0 text.
    EXPECT_EQ(L"Keine Fehler, keine Warnungen", MakeLogDisplay(c, 103300, true, 0, Language::German).lastError);
}

TEST(LogValuesTest, ClearZeroesSevenCountersAndKeepsOverVoltages)
{
    const EEConfig before = PatternRecord();
    EEConfig expected = before;
    expected.TxDropouts = 0;
    expected.TempHighs = 0;
    expected.OverCurrents = 0;
    expected.BrownOutResets = 0;
    expected.BattLows = 0;
    expected.OvrSpeeds = 0;
    expected.SyncLostPrev = 0;

    EEConfig c = before;
    ClearEventCounters(c);
    // A whole-record comparison shows that only the seven listed counters changed.
    EXPECT_EQ(0, std::memcmp(&expected, &c, sizeof c));
    // The pattern byte is nonzero, so a cleared OverVoltages would show.
    EXPECT_NE(0, c.OverVoltages);
    EXPECT_EQ(before.OverVoltages, c.OverVoltages);
}

TEST(LogValuesTest, CountersWrittenBackAreTheFirstFive)
{
    int writtenBack = 0;
    for (const EventCounter& k : kEventCounters)
        writtenBack += k.writtenBack;
    EXPECT_EQ(5, writtenBack);
    // The member pointers are compared for identity, fixing which fields sit at indexes 0, 4 and
    // 7.
    EXPECT_EQ(&EEConfig::TxDropouts, kEventCounters[0].field);
    EXPECT_EQ(&EEConfig::BattLows, kEventCounters[4].field);
    EXPECT_FALSE(kEventCounters[5].writtenBack);
    EXPECT_EQ(&EEConfig::OverVoltages, kEventCounters[7].field);
}

TEST(LogValuesTest, CounterTexts)
{
    struct Case {
        const char* text;
        std::optional<uint8_t> stored;
    };
    // Expected reading: the leading number is taken, the fraction dropped, and the value stored
    // modulo 256, so 256 gives 0, 300 gives 44 and -1 gives 255. An exponent such as 1e2 counts.
    // No number, inf, nan, 4e9 and 1e40 give nullopt, and nothing is stored.
    const Case cases[] = {
        {"7", 7},          {" 7", 7},         {"7.9", 7},       {"+3", 3},        {"12 events", 12},
        {"255", 255},      {"256", 0},        {"300", 44},      {"-1", 255},      {".5", 0},
        {"1e2", 100},      {"", std::nullopt}, {"abc", std::nullopt}, {"-", std::nullopt},
        {"1e40", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"4e9", std::nullopt},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.stored, CounterFromText(k.text)) << '"' << k.text << '"';
}

// Texts keep the decimal point "." under a locale with a decimal comma.
TEST(LogValuesTest, NumbersIgnoreTheLocale)
{
    struct Comma : std::numpunct<char> {
        // A numpunct facet that makes ',' the decimal point of the global C++ locale.
        char do_decimal_point() const override { return ','; }
    };
    // global returns the previous locale, which is kept for restoring.
    const std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new Comma));
    // The returned name is copied into a std::string, because a later setlocale call may overwrite
    // the buffer it points to.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    // The C locale switch fails where de_DE.UTF-8 is not installed. The test still runs with the
    // C++ locale only.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;

    EEConfig c{};
    c.PeakValues.VoltageBattMinDigits = 1050;
    c.PeakValues.VoltageBattMaxDigits = 1260;
    // The unit argument is left out here and only matters for speed.
    EXPECT_EQ((MinMaxText{"10.50", "12.60"}), LogPairText(c, LOG_BATT_VOLTAGE));
    // "7.5" must still be read with '.', giving 7.
    EXPECT_EQ(7, CounterFromText("7.5"));

    // Restored in reverse order. Failed EXPECTs do not return early, so this always runs.
    std::setlocale(LC_ALL, oldC.c_str());
    std::locale::global(oldGlobal);
    if (!german)
        std::cout << "note: locale de_DE.UTF-8 not installed; checked with a C++ locale only\n";
}

}  // namespace
