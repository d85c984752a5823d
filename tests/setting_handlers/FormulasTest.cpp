// The setting pages' formulas, without a window.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SettingFormulas.h"
#include "TestFiles.h"

namespace {

using settings::RpmEstimateStatus;

// ---- Locale ------------------------------------------------------------------

// A process whose C locale uses a decimal comma (as GTK sets it from LANG):
// the texts keep their point.
TEST(SettingTexts, KeepTheirPointUnderAGermanLocale)
{
    TempDir dir("esc-locale");
    // Compiles a German locale into the temporary directory. Without localedef or its de_DE source
    // the command exits nonzero and the test is skipped.
    const std::string cmd = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8") + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        GTEST_SKIP() << "no localedef to build a German locale";
    // LOCPATH makes the C library look for the locale in that directory.
    setenv("LOCPATH", dir.path().c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        // Unset before skipping, because GTEST_SKIP returns at once and the cleanup at the end
        // would not run.
        unsetenv("LOCPATH");
        GTEST_SKIP() << "German locale not loadable";
    }
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 5.0);
    // Proves the decimal comma is active, so the texts below are checked under it.
    EXPECT_STREQ("5,00", printed);  // what the C library's formatting would show

    EXPECT_EQ("5.00", settings::BecVoltageText(50));
    EXPECT_EQ("0.33", settings::GearRatioText(1, 3));
    EXPECT_EQ("669.64", settings::RpmText(settings::EstimateRpm({10, 100, 14, 1000, 100, 1000})));
    // Parsing keeps the point as well: "0.25" is read as a quarter and gives -250.
    EXPECT_EQ(-250, settings::CalibrateToMinimum("0.25").offset);

    // Reached even after failed EXPECTs, so later tests run in the C locale without LOCPATH.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
}

// ---- RPM estimate -----------------------------------------------------------

struct RpmCase {
    const char* name;
    settings::RpmEstimateInput in;
    RpmEstimateStatus status;
    const char* text;
};

TEST(RpmEstimate, Table)
{
    // in: motor teeth, main teeth, poles, stick range, throttle %, KMotorExt
    const RpmCase cases[] = {
        // 100 × (6 × ((2000000 / 256) / 7) × 0.1) / 100; 2000000 / 256 = 7812.5 is not cut.
        {"the worked example", {10, 100, 14, 1000, 100, 1000}, RpmEstimateStatus::Ok, "669.64"},
        {"throttle scales linearly", {10, 100, 14, 1000, 50, 1000}, RpmEstimateStatus::Ok, "334.82"},
        {"two magnets, one pair", {1, 1, 2, 300, 100, 128}, RpmEstimateStatus::Ok, "1800.00"},
        {"zero throttle", {10, 100, 14, 1000, 0, 1000}, RpmEstimateStatus::Ok, "0.00"},
        {"13 magnets", {10, 100, 13, 1000, 100, 1000}, RpmEstimateStatus::ImpossiblePoles, ""},
        {"1 magnet", {10, 100, 1, 1000, 100, 1000}, RpmEstimateStatus::ImpossiblePoles, ""},
        {"0 magnets", {10, 100, 0, 1000, 100, 1000}, RpmEstimateStatus::ImpossiblePoles, ""},
        {"main gear 0 teeth", {10, 0, 14, 1000, 100, 1000}, RpmEstimateStatus::NoMainGear, ""},
        {"the largest inputs stay within 32 bits", {255, 1, 2, 1500, 100, 65535}, RpmEstimateStatus::Ok,
         "1175022070.31"},
    };
    // A refused estimate has a non-Ok status and an empty text; each case checks both.
    for (const RpmCase& c : cases) {
        SCOPED_TRACE(c.name);
        const settings::RpmEstimate estimate = settings::EstimateRpm(c.in);
        EXPECT_EQ(c.status, estimate.status);
        EXPECT_EQ(c.text, settings::RpmText(estimate));
    }
}

// ---- Gear ratio, BEC text -------------------------------------------------------

TEST(GearRatio, MainOverMotorTeethWithTwoDecimals)
{
    EXPECT_EQ("0.33", settings::GearRatioText(1, 3));
    EXPECT_EQ("10.00", settings::GearRatioText(100, 10));
    EXPECT_EQ("0.67", settings::GearRatioText(2, 3));
    EXPECT_EQ("1800.00", settings::GearRatioText(1800, 1));
    // 0 main teeth gives a valid 0.00. Only 0 motor teeth, the divisor, gives an empty text.
    EXPECT_EQ("0.00", settings::GearRatioText(0, 12));
    EXPECT_EQ("", settings::GearRatioText(100, 0));  // no "inf"
}

TEST(BecVoltage, SliderTenthsAsVolts)
{
    EXPECT_EQ("5.00", settings::BecVoltageText(50));
    // Tenths become volts with two decimals: 48 gives 4.80.
    EXPECT_EQ("4.80", settings::BecVoltageText(48));
    EXPECT_EQ("7.40", settings::BecVoltageText(74));
    EXPECT_EQ("8.40", settings::BecVoltageText(84));
    EXPECT_EQ("0.00", settings::BecVoltageText(0));
}

// ---- Current calibration -------------------------------------------------------

struct CalibrationCase {
    const char* text;
    int offset;
    bool disable;
};

TEST(Calibration, OffsetCancelsTheLoggedMinimum)
{
    // The offset is minus the minimum in thousandths, cut toward zero: 0.2509 gives -250.9, cut to
    // -250, and 0.0004 gives 0. Any nonzero reading disables the button even when its offset is 0.
    // An empty or unreadable text gives 0 and leaves the button alone. Out of range, 1.00 would
    // give -1000 and -5 would give +5000; both stop at ±999.
    const CalibrationCase cases[] = {
        {"0.25", -250, true},  {"0.00", 0, false},   {"", 0, false},      {"abc", 0, false},
        {"0.999", -999, true}, {"-0.25", 250, true}, {"0.0004", 0, true}, {"0.2509", -250, true},
        // Beyond the spin's range: limited to it.
        {"1.00", -999, true},  {"655.35", -999, true}, {"-5", 999, true}, {"1e300", -999, true},
    };
    for (const CalibrationCase& c : cases) {
        // The trace names the text, so a failure shows which case it came from.
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        const settings::Calibration cal = settings::CalibrateToMinimum(c.text);
        EXPECT_EQ(c.offset, cal.offset);
        EXPECT_EQ(c.disable, cal.disableButton);
    }
}

}  // namespace
