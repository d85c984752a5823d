// Whole-record properties of the mapping: every byte has one owner, nothing
// outside the mapped fields changes, values do not drift, the end marker.
#include "MappingFixture.h"

#include <algorithm>
#include <random>

namespace {

TEST(RecordOwnershipTest, EveryByteOwnedByOneBinderOrPassedThrough)
{
    std::vector<std::vector<std::string>> owners(sizeof(EEConfig));
    for (const mapping::BinderRow& binder : mapping::BinderRows())
        for (const mapping::FieldSpan& f : binder.fields)
            for (size_t i = f.offset; i < f.offset + f.size; ++i)
                owners.at(i).push_back(std::string(binder.name) + "." + f.name);
    for (const mapping::FieldSpan& f : mapping::PassedThrough())
        for (size_t i = f.offset; i < f.offset + f.size; ++i)
            owners.at(i).push_back(std::string("passed through.") + f.name);
    for (size_t i = 0; i < owners.size(); ++i) {
        std::string list;
        for (const std::string& o : owners[i])
            list += o + " ";
        EXPECT_EQ(1u, owners[i].size()) << "byte " << i << ": " << list;
    }
}

// Every choice and radio box shows an item of its own (or a choice none).
void ExpectValidSelections(const mapping::Controls& ui)
{
    for (const mapping::ControlSpec& spec : mapping::kControlSpecs) {
        const int n = ui[spec.id].number;
        if (spec.kind == mapping::Kind::RadioBox) {
            EXPECT_TRUE(n >= spec.min && n <= spec.max) << spec.member << " " << n;
        }
        if (spec.kind == mapping::Kind::Choice) {
            EXPECT_TRUE(n >= -1 && n <= spec.max) << spec.member << " " << n;
        }
        if (spec.kind == mapping::Kind::Spin) {
            EXPECT_TRUE(n >= spec.min && n <= spec.max) << spec.member << " " << n;
        }
    }
}

// Reads a record into the controls and writes it back twice: the passed
// through bytes never change and the second cycle changes nothing.
void CheckRoundTrips(MappingHarness& h, const std::string& what)
{
    SCOPED_TRACE(what);
    const EEConfig original = h.config;
    h.Show();
    ExpectValidSelections(h.ui);
    h.Store();
    const EEConfig once = h.config;
    EXPECT_EQ(EECONFIG_END_MARKER, once.Crc);
    if (once.CurGovOn == 1) {
        EXPECT_LE(once.MinCurGov, once.MaxCurGov);
    }
    const auto* a = reinterpret_cast<const uint8_t*>(&original);
    const auto* b = reinterpret_cast<const uint8_t*>(&once);
    for (const mapping::FieldSpan& f : mapping::PassedThrough())
        for (size_t i = f.offset; i < f.offset + f.size; ++i)
            ASSERT_EQ(a[i], b[i]) << f.name << " byte " << i;

    const int warnings = h.steps.endMarkerWarnings;
    h.Show();
    h.Store();
    EXPECT_TRUE(SameBytes(once, h.config)) << ByteDiff(once, h.config);
    EXPECT_EQ(warnings, h.steps.endMarkerWarnings);
}

TEST(RoundTripTest, SeededRandomRecords)
{
    std::mt19937 rng(20261214);
    const uint32_t firmware[] = {103228, 103243, 103244, 103286, 103287, 200000};
    for (int n = 0; n < 400; ++n) {
        MappingHarness h;
        h.config = RandomRecord(rng);
        h.state.fwVersion = firmware[n % std::size(firmware)];
        CheckRoundTrips(h, "record " + std::to_string(n));
    }
}

// The same controls across many records, as in one running window.
TEST(RoundTripTest, SeededRandomRecordsInOneWindow)
{
    std::mt19937 rng(7);
    MappingHarness h;
    for (int n = 0; n < 200; ++n) {
        h.config = RandomRecord(rng);
        CheckRoundTrips(h, "record " + std::to_string(n));
    }
}

// The default record of the simulated ESC changes only where the mapping
// normalises on purpose: the governor gains become those of their preset.
// Values the spins cannot show (its PWM frequencies) stay.
TEST(RoundTripTest, SimulatedEscDefaultRecord)
{
    MappingHarness h;
    CheckRoundTrips(h, "default record");
    EEConfig expected = escsim::DefaultRecord();
    h.config = expected;
    h.Show();
    h.Store();
    const GovernorSet_t& p = kGovernorSetP[0];
    expected.PGain = p.PGain;
    expected.PGainFilt = p.Pt1Gain;
    expected.DGain = p.Pt1Gain;
    expected.PGainFilter = p.Pt1Filter;
    expected.IGain = kGovernorSetI[0];
    expected.LiCellCount = 0xFF;  // automatic
    EXPECT_TRUE(SameBytes(expected, h.config)) << ByteDiff(expected, h.config);
}

// Values the controls show are written back exactly as they were read.
TEST(NoDriftTest, BrakeValuesEveryPercentage)
{
    for (int percent = 1; percent <= 100; ++percent) {
        MappingHarness h;
        h.config.BrakePwm = 10;
        h.config.BrakeLimit = 3;  // Acro
        h.Show();
        h.ui.SetSpin(Ctl::BrakeLimit, percent);
        h.Store();
        const uint8_t stored = h.config.BrakeLimit;
        h.Show();
        EXPECT_EQ(percent, h.ui.Spin(Ctl::BrakeLimit)) << "stored " << int(stored);
        h.Store();
        EXPECT_EQ(stored, h.config.BrakeLimit);
    }
}

TEST(NoDriftTest, GovernorSpeedEveryValue)
{
    for (int ticks = 0; ticks <= 255; ++ticks) {
        MappingHarness h;
        h.config.DisableGovMode = 0;
        h.config.GovTmrTicks = static_cast<uint8_t>(ticks);
        h.Show();
        h.Store();
        EXPECT_EQ(ticks, h.config.GovTmrTicks);
    }
}

TEST(NoDriftTest, AlarmThresholdsEveryValue)
{
    MappingHarness h;
    for (int v = 0; v <= 65535; ++v) {
        h.config.VoltLimitLow = static_cast<uint16_t>(v);
        h.config.AmpLimitHigh = static_cast<uint16_t>(65535 - v);
        h.Show();
        h.Store();
        ASSERT_EQ(v, h.config.VoltLimitLow);
        ASSERT_EQ(65535 - v, h.config.AmpLimitHigh);
    }
}

TEST(NoDriftTest, GainCorrectionShownPercentageIsStored)
{
    for (uint16_t gain : {1, 99, 100, 2000, 2050, 2345, 65535}) {
        for (int percent = -15; percent <= 30; ++percent) {
            MappingHarness h;
            h.config.CurrentGain = gain;
            h.Show();
            h.ui.SetSpin(Ctl::FineGain, percent);
            h.Store();
            const int16_t stored = h.config.CurrentGainDelta;
            h.Show();
            h.Store();
            EXPECT_EQ(stored, h.config.CurrentGainDelta) << gain << " " << percent;
            if (gain >= 100) {
                EXPECT_EQ(percent, h.ui.Spin(Ctl::FineGain)) << gain;
            }
        }
    }
}

TEST(NoDriftTest, BecVoltageAndFixedVoltageEveryValue)
{
    MappingHarness h;
    h.config.BattType = 2;
    for (int v = 0; v <= 90; ++v) {
        h.config.BecVoltage = static_cast<uint8_t>(v);
        h.config.BattLimit = static_cast<uint16_t>(v * 7);
        h.Show();
        h.Store();
        ASSERT_EQ(v, h.config.BecVoltage);
        ASSERT_EQ(v * 7, h.config.BattLimit);
    }
}

TEST(EndMarkerTest, WarnsOnceAndSetsTheMarker)
{
    MappingHarness h;
    h.config.Crc = 0xFFFF;
    h.Show();
    h.Store();
    EXPECT_EQ(1, h.steps.endMarkerWarnings);
    EXPECT_EQ(EECONFIG_END_MARKER, h.config.Crc);
    EXPECT_EQ(h.steps.calls.back(), "WarnEndMarker");
    h.Store();
    EXPECT_EQ(1, h.steps.endMarkerWarnings);
    EXPECT_EQ(EECONFIG_END_MARKER, h.config.Crc);
    EXPECT_EQ(0xFAB1, h.config.Signature);
}

TEST(StepOrderTest, OtherFeaturesRunAtTheirSteps)
{
    MappingHarness h;
    h.config.SigInType = 2;
    h.Show();
    // The spin-up time after the throttle response and again after the RPM
    // control.
    const std::vector<std::string> shown = {"EvalSpinUp", "EvalSpinUp", "EnableBecSettings(true)", "ShowLogValues",
                                            "CheckCompat"};
    EXPECT_EQ(shown, h.steps.calls);
    EXPECT_TRUE(h.ui.Enabled(Ctl::ID2));

    h.steps.calls.clear();
    h.config.SigInType = 0;
    h.ui.Enable(Ctl::BecVoltage, false);
    h.Show();
    EXPECT_FALSE(h.ui.Enabled(Ctl::ID2));
    EXPECT_FALSE(h.ui.Enabled(Ctl::StZeroID2));
    EXPECT_EQ("EnableBecSettings(false)", h.steps.calls.at(2));
    EXPECT_EQ(L"", h.ui.Text(Ctl::BecVoltage));

    h.steps.calls.clear();
    h.Store();
    EXPECT_EQ(std::vector<std::string>{"StoreLogCounters"}, h.steps.calls);
    EXPECT_EQ(std::vector<std::string>{"VoltLimitLow: 0\n"}, h.steps.console);
}

TEST(MappingStateTest, ModeTelemetryAndBatteryState)
{
    MappingHarness h;
    h.config.ProgrammedMode = 0x80;
    h.Show();
    EXPECT_EQ(-1, h.state.origModeSelection);
    EXPECT_EQ(6, h.ui.Selection(Ctl::ModeSetting));

    h.config.ProgrammedMode = 0x73;
    h.Show();
    EXPECT_EQ(2, h.state.origModeSelection);
    EXPECT_EQ(2, h.ui.Selection(Ctl::ModeSetting));

    // A mode whose low bits are 0 leaves the radio box (it cannot show none).
    h.config.ProgrammedMode = 0x70;
    h.Show();
    EXPECT_EQ(-1, h.state.origModeSelection);
    EXPECT_EQ(2, h.ui.Selection(Ctl::ModeSetting));

    EXPECT_EQ(-1, h.state.reservedTeleType);
    h.config.TeleType = 0;
    h.Show();
    EXPECT_EQ(0, h.state.reservedTeleType);
    h.config.TeleType = 4;
    h.Show();
    EXPECT_EQ(-1, h.state.reservedTeleType);  // reserved per record

    h.config.BattType = 2;
    h.Show();
    EXPECT_TRUE(h.state.fixedBattCapEna);
    h.config.BattType = 9;
    h.Show();
    EXPECT_TRUE(h.state.fixedBattCapEna);  // a type above 4 leaves it
    EXPECT_FALSE(h.ui.Enabled(Ctl::AccuLiPo));
    h.config.BattType = 1;
    h.Show();
    EXPECT_FALSE(h.state.fixedBattCapEna);
}

TEST(MappingStateTest, FirmwareGates)
{
    MappingHarness h;
    h.state.fwVersion = 103243;
    h.config.FeatureFlags = 0x40;
    h.Show();
    EXPECT_FALSE(h.ui.Enabled(Ctl::AccuLiPoHV));
    EXPECT_FALSE(h.ui.Enabled(Ctl::mAhKeep));
    EXPECT_TRUE(h.ui.Ticked(Ctl::mAhKeep));  // the flags tick it again

    // From exactly their first firmware on, also after an older one.
    h.state.fwVersion = 103244;
    h.Show();
    EXPECT_TRUE(h.ui.Enabled(Ctl::AccuLiPoHV));
    EXPECT_FALSE(h.ui.Enabled(Ctl::mAhKeep));
    h.state.fwVersion = 103287;
    h.Show();
    EXPECT_TRUE(h.ui.Enabled(Ctl::AccuLiPoHV));
    EXPECT_TRUE(h.ui.Enabled(Ctl::mAhKeep));
}

TEST(MappingStateTest, CalibrateButtonFollowsTheOffset)
{
    MappingHarness h;
    h.config.CurrentOffsDelta = 0;
    h.ui.Enable(Ctl::CalibrateToMinimum, false);
    h.Show();
    EXPECT_TRUE(h.ui.Enabled(Ctl::CalibrateToMinimum));
    h.config.CurrentOffsDelta = 3;
    h.Show();
    EXPECT_FALSE(h.ui.Enabled(Ctl::CalibrateToMinimum));
}

TEST(MappingStateTest, GearSpinsCorrectedInPlace)
{
    MappingHarness h;
    h.Show();
    h.ui[Ctl::MainPinTooths].min = 0;  // a range that lets the main gear read 0
    h.ui.SetSpin(Ctl::MainPinTooths, 0);
    h.ui.SetSpin(Ctl::MotPinTooths, 40);
    const uint8_t pinion = h.config.PinionTooths;
    h.Store();
    EXPECT_EQ(1, h.ui.Spin(Ctl::MainPinTooths));
    EXPECT_EQ(1, h.ui.Spin(Ctl::MotPinTooths));
    EXPECT_EQ(pinion, h.config.PinionTooths);
    EXPECT_EQ(1, h.config.HZR);
}

// Reset and Clear of the Log page reach the record with the next store (the
// last error pattern stays the governor's), also after another copy of the
// record into the controls (a mode preset); only a new record forgets them.
TEST(LogActionsTest, AppliedByTheNextStoreForgottenByANewRecord)
{
    MappingHarness h;
    h.config.DisableGovMode = 0;
    h.config.KMotor = 1;  // governor store not taught in: pattern 1
    h.config.PeakValues.VoltageBattMinDigits = 1050;
    h.config.OvrSpeeds = 5;
    h.Show();
    h.ui.Press(Ctl::LogReset);
    h.ui.Press(Ctl::LogClear);
    h.Store();
    EXPECT_EQ(0xFFFF, h.config.PeakValues.VoltageBattMinDigits);
    EXPECT_EQ(0, h.config.OvrSpeeds);
    EXPECT_EQ(1, h.config.DilaPattern);

    h.config.PeakValues.VoltageBattMinDigits = 1050;
    h.config.OvrSpeeds = 5;
    h.Store();  // applied once
    EXPECT_EQ(1050, h.config.PeakValues.VoltageBattMinDigits);

    // Pressed, then the record copied into the controls again: still applied.
    h.ui.Press(Ctl::LogReset);
    h.ui.Press(Ctl::LogClear);
    h.Show();
    EXPECT_TRUE(h.ui.Pressed(Ctl::LogReset));
    h.Store();
    EXPECT_EQ(0xFFFF, h.config.PeakValues.VoltageBattMinDigits);
    EXPECT_EQ(0, h.config.OvrSpeeds);

    // Pressed, then a new record: forgotten.
    h.config.PeakValues.VoltageBattMinDigits = 1050;
    h.config.OvrSpeeds = 5;
    h.ui.Press(Ctl::LogReset);
    h.ui.Press(Ctl::LogClear);
    mapping::ForgetLogActions(h.ui);
    h.Show();
    h.Store();
    EXPECT_EQ(1050, h.config.PeakValues.VoltageBattMinDigits);
    EXPECT_EQ(5, h.config.OvrSpeeds);
}

// The torque-control currents: the maximum is the current limit the controls
// show (600 A for a limit of 0, the new limit once the spin was lowered), also
// when torque control is switched on while the limit spin is held (a limit of
// 0 or of no whole ampere), whatever maximum the record held; kept on, a
// record keeps its maximum within the limit. The minimum is never above the
// maximum. Whichever of the two store steps runs first; shown again and
// stored, nothing moves.
TEST(TorqueCapTest, CappedAtTheLimitShown)
{
    struct Case {
        const char* what;
        uint8_t curGovOn;                // the record
        uint16_t limit, maxCur, minCur;  // the record
        int newLimitAmps;                // 0: the limit spin untouched
        int newMinAmps;                  // 0: the minimum spin untouched
        uint16_t wantLimit, wantMax, wantMin;
    };
    const Case cases[] = {
        {"limit 0 kept whole", 1, 0, 60000, 2000, 0, 0, 0, 60000, 2000},
        {"limit 0, maximum of its own", 1, 0, 12000, 2000, 0, 0, 0, 12000, 2000},
        {"limit 0, above 600 A capped", 1, 0, 65000, 61000, 0, 0, 0, 60000, 60000},
        {"limit 0, minimum typed", 1, 0, 45000, 2000, 0, 30, 0, 45000, 3000},
        {"limit 0, minimum above the maximum", 1, 0, 12000, 30000, 0, 0, 0, 12000, 12000},
        {"limit 0, minimum typed above the maximum", 1, 0, 12000, 2000, 0, 150, 0, 12000, 12000},
        {"limit lowered", 1, 10000, 10000, 8000, 50, 0, 5000, 5000, 5000},
        {"limit 0 lowered", 1, 0, 60000, 30000, 100, 0, 10000, 10000, 10000},
        {"limit lowered, minimum typed above it", 1, 10000, 10000, 2000, 40, 70, 4000, 4000, 4000},
        {"limit raised", 1, 5000, 5000, 2000, 80, 0, 8000, 8000, 2000},
        // Switched on by the user.
        {"on: limit 0, never used", 0, 0, 0, 0, 0, 20, 0, 60000, 2000},
        {"on: limit 0, minimum untouched", 0, 0, 0, 0, 0, 0, 0, 60000, 0},
        {"on: limit 0, old maximum below the minimum", 0, 0, 1000, 3000, 0, 0, 0, 60000, 3000},
        {"on: limit 0, old maximum above 600 A", 0, 0, 65000, 0, 0, 50, 0, 60000, 5000},
        {"on: limit 123.45 A", 0, 12345, 0, 0, 0, 20, 12345, 12345, 2000},
        {"on: limit 123.45 A, minimum above it", 0, 12345, 0, 0, 0, 200, 12345, 12345, 12345},
        {"on: limit 80 A", 0, 8000, 0, 0, 0, 20, 8000, 8000, 2000},
        {"on: limit 0 changed to 90 A", 0, 0, 0, 0, 90, 20, 9000, 9000, 2000},
    };
    const mapping::BinderRow* row = nullptr;
    for (const mapping::BinderRow& r : mapping::BinderRows())
        if (std::string(r.name) == "current limit and torque control")
            row = &r;
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(2u, row->store.size());
    for (const Case& c : cases) {
        for (const bool torqueFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (torqueFirst ? ", torque step first" : ""));
            MappingHarness h;
            h.config.CurGovOn = c.curGovOn;
            h.config.CurrentLimit = c.limit;
            h.config.MaxCurGov = c.maxCur;
            h.config.MinCurGov = c.minCur;
            h.Show();
            if (!c.curGovOn) {
                h.ui.Tick(Ctl::TorqueControl, true);
                mapping::ApplyInput(h.ui, h.state, Ctl::TorqueControl);
            }
            EXPECT_TRUE(h.ui.Enabled(Ctl::CurMinTorque));
            if (c.newLimitAmps)
                h.ui.SetSpin(Ctl::CurLimit, c.newLimitAmps);
            if (c.newMinAmps)
                h.ui.SetSpin(Ctl::CurMinTorque, c.newMinAmps);
            mapping::MappingContext context = h.Context();
            std::vector<mapping::Step> steps = row->store;
            if (torqueFirst)
                std::reverse(steps.begin(), steps.end());
            for (const mapping::Step& step : steps)
                step.run(context);
            EXPECT_EQ(1, h.config.CurGovOn);
            EXPECT_EQ(c.wantLimit, h.config.CurrentLimit);
            EXPECT_EQ(c.wantMax, h.config.MaxCurGov);
            EXPECT_EQ(c.wantMin, h.config.MinCurGov);
            const EEConfig once = h.config;
            h.Show();
            h.Store();
            EXPECT_EQ(once.CurrentLimit, h.config.CurrentLimit);
            EXPECT_EQ(once.MaxCurGov, h.config.MaxCurGov);
            EXPECT_EQ(once.MinCurGov, h.config.MinCurGov);
        }
    }
}

// A record with the limit 0 and torque control on goes back whole.
TEST(TorqueCapTest, LimitZeroWithTorqueControlRoundTrips)
{
    MappingHarness h;
    h.config.CurGovOn = 1;
    h.config.CurrentLimit = 0;
    h.config.MaxCurGov = 45000;
    h.config.MinCurGov = 1500;
    h.Show();
    h.Store();  // normalises what the mapping normalises
    const EEConfig once = h.config;
    EXPECT_EQ(0, once.CurrentLimit);
    EXPECT_EQ(45000, once.MaxCurGov);
    EXPECT_EQ(1500, once.MinCurGov);
    h.Show();
    h.Store();
    EXPECT_TRUE(SameBytes(once, h.config)) << ByteDiff(once, h.config);
}

TEST(TranslationTest, GovernorPresetNumbers)
{
    EXPECT_EQ(1, TranslateSetupGovPGainToUserVal(0));
    EXPECT_EQ(2, TranslateSetupGovPGainToUserVal(6));
    EXPECT_EQ(6, TranslateSetupGovPGainToUserVal(50));
    EXPECT_EQ(10, TranslateSetupGovPGainToUserVal(255));
    EXPECT_EQ(1, TranslateSetupGovIGainToUserVal(2));
    EXPECT_EQ(6, TranslateSetupGovIGainToUserVal(10));
    EXPECT_EQ(10, TranslateSetupGovIGainToUserVal(49));
    // Each preset's own value gives its own number.
    for (int n = 1; n <= kGovernorPresetCount; ++n) {
        EXPECT_EQ(n, TranslateSetupGovPGainToUserVal(kGovernorSetP[n - 1].Pt1Gain)) << n;
        EXPECT_EQ(n, TranslateSetupGovIGainToUserVal(kGovernorSetI[n - 1])) << n;
    }
}

}  // namespace
