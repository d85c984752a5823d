// The operating-mode, RC-system and throttle-response presets without a
// window: every field each mode writes, firmware and hardware variants, the
// hints, the RC-system table and the throttle-response rows.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "PresetTables.h"
#include "Presets.h"

namespace {

using namespace presets;

// A record whose every byte is 0xA5, so that each field a preset writes
// shows, and every field it leaves keeps 0xA5.
EEConfig Filled()
{
    EEConfig c;
    // Padding bytes are filled too, so the byte-wise comparison in ExpectWritten also checks them.
    std::memset(&c, 0xA5, sizeof c);
    return c;
}

// By default this is firmware 103300 on hardware variant 0x44 with the target-specific gain preset
// numbers; tests override only what they vary.
PresetSource Source(uint32_t fw = 103300, uint32_t hwVariant = 0x44, uint8_t p = kTargetSpecificUserPGain,
                    uint8_t i = kTargetSpecificUserIGain)
{
    return {kSpinUpChoicesCompare, kGovernorSetP, kGovernorSetI, p, i, fw, hwVariant};
}

// Field name to value, of the one-byte and two-byte fields a preset writes.
using Fields = std::map<std::string, int>;

// Turns a field into its name as a string plus its offset and size, so fields can be looked up by
// the same names the Fields maps use.
#define F(name) {#name, offsetof(EEConfig, name), sizeof(EEConfig::name)}
struct FieldRef {
    const char* name;
    size_t offset;
    size_t size;
};
const FieldRef kFields[] = {
    F(BrakePwm),        F(BattType),         F(SoftAccel),          F(MinStartPwm),    F(MaxStartPwm),
    F(Timing),          F(Autotiming),       F(FeatureFlags),       F(PGainFilt),      F(PGainFilter),
    F(PwmFreq),         F(FreeRunDemand),    F(KMotor),             F(DisableGovMode), F(PGain),
    F(IGain),           F(DGain),            F(LockSetup),          F(MaxPwmTicksPerRev), F(GovTmrTicks),
    F(SoftPower),       F(LiCellCount),      F(BrakeLimit),         F(DilaPattern),    F(CutOffVoltageNr),
    F(PowerCutOffType), F(SoftBlendingFactor), F(KMotorExt),        F(StartupBehave),  F(ProgrammedMode),
    F(StartPwmFreq),
};
#undef F

// One-byte fields read as is; two-byte fields read little-endian, so the bytes 0x20 0x00 give 32.
int Read(const EEConfig& c, const FieldRef& f)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&c) + f.offset;
    return f.size == 1 ? p[0] : p[0] | p[1] << 8;
}

// Every byte of `after` equals `before` except the listed fields, which hold
// the listed values.
void ExpectWritten(const EEConfig& after, const Fields& expected, const std::string& where)
{
    SCOPED_TRACE(where);
    const EEConfig before = Filled();
    std::vector<bool> named(sizeof(EEConfig), false);
    Fields seen;
    // Only fields named in `expected` are read and marked. A name that kFields lacks never reaches
    // `seen`, so the map comparison fails for it.
    for (const FieldRef& f : kFields) {
        if (!expected.count(f.name))
            continue;
        seen[f.name] = Read(after, f);
        for (size_t k = 0; k < f.size; ++k)
            named[f.offset + k] = true;
    }
    // This fails both on a wrong value and on an expected field that was not found.
    EXPECT_EQ(expected, seen);
    const auto* a = reinterpret_cast<const uint8_t*>(&after);
    const auto* b = reinterpret_cast<const uint8_t*>(&before);
    // Every byte not belonging to a named field must still hold 0xA5; this catches writes to
    // fields outside kFields as well.
    for (size_t k = 0; k < sizeof(EEConfig); ++k)
        if (!named[k]) {
            EXPECT_EQ(b[k], a[k]) << "byte " << k << " changed";
        }
}

// The fields every helicopter preset shares, with the constructor's preset
// numbers 4 and 3 and firmware above 103269 on ordinary hardware.
Fields HeliCommon()
{
    // PwmFreq 40 and StartPwmFreq 18 are the variant 0x44 values above firmware 103269, as the
    // frequency test below confirms.
    return {{"FeatureFlags", 0},   {"MaxPwmTicksPerRev", 30}, {"BrakePwm", 0},     {"BattType", 1},
            {"SoftAccel", 2},      {"CutOffVoltageNr", 2},    {"MinStartPwm", 0},  {"MaxStartPwm", 10},
            {"Timing", 2},         {"Autotiming", 1},         {"DGain", 0},        {"LockSetup", 0xFF},
            {"PowerCutOffType", 0}, {"GovTmrTicks", 23},      {"LiCellCount", 0xFF}, {"DilaPattern", 0},
            {"SoftBlendingFactor", 80}, {"StartupBehave", 1}, {"PGain", 100},      {"PGainFilt", 28},
            {"PGainFilter", 78},   {"IGain", 4},              {"PwmFreq", 40},     {"StartPwmFreq", 18}};
}

// The plane presets' shared fields on firmware above 103269.
Fields PlaneCommon()
{
    // There is no PwmFreq or StartPwmFreq here, because plane presets leave both alone on firmware
    // above 103269.
    return {{"FeatureFlags", 0},   {"Timing", 2},        {"Autotiming", 1},      {"BattType", 1},
            {"PowerCutOffType", 0}, {"CutOffVoltageNr", 2}, {"LiCellCount", 0xFF}, {"StartupBehave", 0},
            {"MaxPwmTicksPerRev", 30}, {"FreeRunDemand", 1}, {"DisableGovMode", 1}, {"MinStartPwm", 1},
            {"MaxStartPwm", 32},   {"DilaPattern", 0},   {"LockSetup", 0xFF},    {"SoftAccel", 17},
            {"SoftPower", 35},     {"SoftBlendingFactor", 14}};
}

// Overrides or adds entries. With(HeliCommon(), {{"SoftAccel", 1}}) keeps every other field and
// sets SoftAccel to 1.
Fields With(Fields base, const Fields& changes)
{
    for (const auto& [k, v] : changes)
        base[k] = v;
    return base;
}

struct ModeCase {
    int mode;
    Fields fields;
};

TEST(ModePresetTest, EveryModeWritesItsFieldsAndNothingElse)
{
    // The six modes write ProgrammedMode 0x71 to 0x76 in order; the free mode writes nothing but
    // 0x7F.
    const ModeCase cases[] = {
        {MODE_V_GOV, With(HeliCommon(), {{"DisableGovMode", 1}, {"StartPwmFreq", 18}, {"FreeRunDemand", 1},
                                         {"ProgrammedMode", 0x71}, {"SoftAccel", 2}, {"SoftPower", 50},
                                         {"SoftBlendingFactor", 102}})},
        {MODE_GOV, With(HeliCommon(), {{"DisableGovMode", 0}, {"KMotor", 0}, {"KMotorExt", 0}, {"FreeRunDemand", 3},
                                       {"ProgrammedMode", 0x72}, {"SoftAccel", 2}, {"SoftPower", 12},
                                       {"SoftBlendingFactor", 22}})},
        {MODE_GOV_STORE, With(HeliCommon(), {{"KMotorExt", 1}, {"DisableGovMode", 0}, {"KMotor", 1},
                                             {"DilaPattern", 1}, {"FreeRunDemand", 3}, {"ProgrammedMode", 0x73},
                                             {"SoftAccel", 2}, {"SoftPower", 12}, {"SoftBlendingFactor", 22}})},
        {MODE_GLIDER, With(PlaneCommon(), {{"BrakeLimit", 0xFF}, {"BrakePwm", 80}, {"StartupBehave", 0},
                                           {"PowerCutOffType", 1}, {"ProgrammedMode", 0x74}})},
        {MODE_MOTOR, With(PlaneCommon(), {{"StartupBehave", 1}, {"BrakePwm", 0}, {"ProgrammedMode", 0x75}})},
        {MODE_F3A, With(PlaneCommon(), {{"StartupBehave", 1}, {"BrakeLimit", 200}, {"BrakePwm", 80},
                                        {"ProgrammedMode", 0x76}})},
        {MODE_FREE, {{"ProgrammedMode", 0x7F}}},
    };
    for (const ModeCase& mc : cases) {
        EEConfig c = Filled();
        ASSERT_TRUE(ApplyModePreset(c, mc.mode, Source()));
        ExpectWritten(c, mc.fields, "mode " + std::to_string(mc.mode));
        // ProgrammedModeValue must agree with what the preset stored.
        EXPECT_EQ(ProgrammedModeValue(mc.mode), c.ProgrammedMode);
    }
}

TEST(ModePresetTest, ModeOutsideTheRadioLeavesTheRecord)
{
    // Modes outside the radio return false, and the empty map means every byte must still be 0xA5.
    for (int mode : {-1, 7, 100}) {
        EEConfig c = Filled();
        EXPECT_FALSE(ApplyModePreset(c, mode, Source()));
        ExpectWritten(c, {}, "mode " + std::to_string(mode));
    }
}

// PWM frequencies by firmware version and boot-loader hardware variant.
TEST(ModePresetTest, PwmFrequenciesByFirmwareAndHardware)
{
    struct Case {
        uint32_t fw;
        uint32_t variant;
        int heliPwm, heliStart;
        bool planeWrites;  // plane presets write 32 and 18
    };
    // Up to firmware 103269, helicopters get 24 and 32 and plane presets write 32 and 18 on every
    // variant. From 103270 on, the helicopter start frequency is 18, and PwmFreq is 32 on 0x8110
    // and 0x135 and 40 on the other variants listed.
    const Case cases[] = {
        {103228, 0x44, 24, 32, true},   {103269, 0x44, 24, 32, true},    {103269, 0x8110, 24, 32, true},
        {103270, 0x8110, 32, 18, false}, {103270, 0x135, 32, 18, false}, {103270, 0x44, 40, 18, false},
        {103270, 0x136, 40, 18, false},  {200000, 0x8110, 32, 18, false}, {200000, 0x8111, 40, 18, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("fw " + std::to_string(k.fw) + " variant " + std::to_string(k.variant));
        for (int mode : {MODE_V_GOV, MODE_GOV, MODE_GOV_STORE}) {
            EEConfig c = Filled();
            // The return value is not checked because all these modes are valid ones.
            ApplyModePreset(c, mode, Source(k.fw, k.variant));
            EXPECT_EQ(k.heliPwm, c.PwmFreq) << mode;
            // The external-governor preset sets its start frequency 18 last.
            EXPECT_EQ(mode == MODE_V_GOV ? 18 : k.heliStart, c.StartPwmFreq) << mode;
        }
        for (int mode : {MODE_GLIDER, MODE_MOTOR, MODE_F3A}) {
            EEConfig c = Filled();
            ApplyModePreset(c, mode, Source(k.fw, k.variant));
            // 0xA5 means the preset left the field untouched.
            EXPECT_EQ(k.planeWrites ? 32 : 0xA5, c.PwmFreq) << mode;
            EXPECT_EQ(k.planeWrites ? 18 : 0xA5, c.StartPwmFreq) << mode;
        }
    }
}

TEST(ModePresetTest, GovernorGainsFollowThePresetNumbers)
{
    struct Case {
        uint8_t p, i;
        int pGain, pt1Gain, pt1Filter, iGain;
    };
    for (const Case& k : {Case{4, 3, 100, 28, 78, 4}, Case{5, 4, 130, 38, 78, 5}, Case{1, 1, 40, 4, 78, 2},
                          Case{10, 10, 220, 150, 78, 64}}) {
        EEConfig c = Filled();
        SetCommonHeliSettings(c, Source(103300, 0x44, k.p, k.i));
        EXPECT_EQ(k.pGain, c.PGain);
        EXPECT_EQ(k.pt1Gain, c.PGainFilt);
        EXPECT_EQ(k.pt1Filter, c.PGainFilter);
        EXPECT_EQ(k.iGain, c.IGain);
    }
}

TEST(ModePresetTest, DefaultModeIsHeliWithExternalGovernorDefaults)
{
    EEConfig c = Filled();
    SetupSetDefaultMode(c, Source());
    // The default mode is the common helicopter set plus DisableGovMode 1 and SoftPower 35, with
    // SoftAccel lowered from 2 to 1.
    ExpectWritten(c, With(HeliCommon(), {{"DisableGovMode", 1}, {"SoftPower", 35}, {"SoftAccel", 1}}),
                  "default mode");
    // The common helicopter fields leave SoftPower and DisableGovMode alone.
    EEConfig h = Filled();
    SetCommonHeliSettings(h, Source());
    ExpectWritten(h, HeliCommon(), "common heli");
    EEConfig p = Filled();
    // 103269 is the newest firmware on which the plane fields include the two PWM frequencies.
    SetCommonPlaneSettings(p, Source(103269));
    ExpectWritten(p, With(PlaneCommon(), {{"PwmFreq", 32}, {"StartPwmFreq", 18}}), "common plane, old firmware");
}

TEST(ModeHintTest, HintsByTheModeBefore)
{
    struct Case {
        int mode;
        uint8_t before;
        ModeHint hint;
    };
    // By these cases, a helicopter mode hints Heli after 0x74, 0x76, 0x7F or any value from 0x80
    // up, but not after 0x75. The glider hints after 0x75 or 0xFF, F3A hints after 0x75, and the
    // motor and free modes never hint.
    const Case cases[] = {
        {MODE_V_GOV, 0x71, ModeHint::None}, {MODE_GOV, 0x72, ModeHint::None},  {MODE_GOV_STORE, 0x73, ModeHint::None},
        {MODE_GOV, 0x75, ModeHint::None},   {MODE_GOV, 0x74, ModeHint::Heli},  {MODE_V_GOV, 0x76, ModeHint::Heli},
        {MODE_GOV_STORE, 0x7F, ModeHint::Heli}, {MODE_GOV, 0x80, ModeHint::Heli}, {MODE_GOV, 0xF2, ModeHint::Heli},
        {MODE_GLIDER, 0x74, ModeHint::None}, {MODE_GLIDER, 0x75, ModeHint::Glider}, {MODE_GLIDER, 0xFF, ModeHint::Glider},
        {MODE_MOTOR, 0x72, ModeHint::None},  {MODE_MOTOR, 0x80, ModeHint::None},   {MODE_F3A, 0x76, ModeHint::None},
        {MODE_F3A, 0x75, ModeHint::F3A},     {MODE_FREE, 0x80, ModeHint::None},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.hint, HintFor(k.mode, k.before)) << k.mode << " after " << int(k.before);
}

TEST(ModeHintTest, BoxTextsOfBothBuilds)
{
    for (const PresetsText* t : {&kPresetsTextEn, &kPresetsTextDe}) {
        // Every mode below MODE_FREE has a question; only MODE_GOV_STORE uses its own caption.
        for (int mode = 0; mode < MODE_FREE; ++mode) {
            const BoxText q = ModeQuestion(mode, *t);
            ASSERT_NE(nullptr, q.caption);
            ASSERT_NE(nullptr, q.message);
            EXPECT_STREQ(mode == MODE_GOV_STORE ? t->questionGovStoreCaption : t->questionCaption, q.caption);
        }
        EXPECT_STREQ(t->questionGlider, ModeQuestion(MODE_GLIDER, *t).message);
        // The F3A hint pairs the helicopter caption with the plane message.
        EXPECT_STREQ(t->heliHintCaption, HintText(ModeHint::F3A, *t).caption);
        EXPECT_STREQ(t->planeHint, HintText(ModeHint::F3A, *t).message);
        EXPECT_STREQ(t->gliderHintCaption, HintText(ModeHint::Glider, *t).caption);
        EXPECT_STREQ(t->heliHint, HintText(ModeHint::Heli, *t).message);
    }
    EXPECT_STREQ(L"Reset settings to new mode?", kPresetsTextEn.questionCaption);
    EXPECT_STREQ(L"Rücksetzen aller Einstellungen auf neuen Modus?", kPresetsTextDe.questionCaption);
}

TEST(ModeRestoreTest, RefusedChangeGoesBackToAnItemTheRadioHas)
{
    // A before-value of 0x71 to 0x7F keeps the given item. A value with the top bit set, or 0x70
    // or 0x78, leads to MODE_FREE whatever item comes in.
    EXPECT_EQ(2, ModeItemToRestore(2, 0x73));
    EXPECT_EQ(0, ModeItemToRestore(0, 0x71));
    EXPECT_EQ(6, ModeItemToRestore(6, 0x7F));
    // No mode programmed (0x80 gives -1) or a value without a mode.
    EXPECT_EQ(MODE_FREE, ModeItemToRestore(-1, 0x80));
    EXPECT_EQ(MODE_FREE, ModeItemToRestore(7, 0x78));
    EXPECT_EQ(MODE_FREE, ModeItemToRestore(-1, 0x70));
    // No mode programmed whatever the low bits: the radio shows the free mode
    // for such a record, not the mode of its low bits.
    EXPECT_EQ(MODE_FREE, ModeItemToRestore(1, 0x82));
    EXPECT_EQ(MODE_FREE, ModeItemToRestore(6, 0xFF));
    // These cases need the dialog for 0x80 with 0 and for 0xFF with 5, but not for 0xFF with 6,
    // nor for the mode values 0x7F and 0x72.
    EXPECT_TRUE(NeedsRcSystemDialog(0x80, 0));
    EXPECT_TRUE(NeedsRcSystemDialog(0xFF, 5));
    EXPECT_FALSE(NeedsRcSystemDialog(0xFF, 6));
    EXPECT_FALSE(NeedsRcSystemDialog(0x7F, 0));
    EXPECT_FALSE(NeedsRcSystemDialog(0x72, 3));
}

// ---- RC systems -----------------------------------------------------------

TEST(RcSystemPresetTest, SixSystemsByModeGroup)
{
    struct Case {
        int system;
        int teleItem;
        int common[3], glider[3], f3a[3];
    };
    // Each system has a telemetry item and three stick and period triples: one for most modes, one
    // for the glider and one for F3A. The glider and F3A triples differ only for Jeti and
    // Multiplex.
    const Case cases[] = {
        {RC_GRAUPNER, 2, {1160, 760, 20000}, {1190, 680, 20000}, {1190, 680, 20000}},
        {RC_JETI, 3, {1020, 950, 20000}, {1090, 850, 20000}, {1045, 925, 20000}},
        {RC_MULTIPLEX, 4, {1000, 1000, 17800}, {1080, 910, 17800}, {1025, 975, 17800}},
        {RC_FUTABA, 0, {950, 1100, 14250}, {1030, 1020, 14250}, {1030, 1020, 14250}},
        {RC_MIKADO, 1, {1110, 790, 17400}, {1190, 710, 17400}, {1190, 710, 17400}},
    };
    for (const Case& k : cases) {
        for (int mode = 0; mode < MODE_FREE; ++mode) {
            SCOPED_TRACE("system " + std::to_string(k.system) + " mode " + std::to_string(mode));
            const auto p = RcSystemPresetFor(k.system, mode, 103300);
            ASSERT_TRUE(p.has_value());
            const int* s = mode == MODE_GLIDER ? k.glider : mode == MODE_F3A ? k.f3a : k.common;
            EXPECT_EQ(k.teleItem, p->teleItem);
            EXPECT_EQ(s[0], p->stickZero);
            EXPECT_EQ(s[1], p->stickRange);
            EXPECT_EQ(s[2], p->ppmPeriod);
            // Only Multiplex keeps the address row; the other systems leave every alarm at its
            // default.
            if (k.system == RC_MULTIPLEX) {
                EXPECT_FALSE(p->hideAddressRow);
            } else {
                EXPECT_TRUE(p->hideAddressRow);
                EXPECT_EQ(TelemetryAlarms{}, p->enable);  // no alarm touched
            }
        }
    }
    // RC_OTHERS and the numbers outside the table give no preset, and neither does the free mode.
    for (int system : {int(RC_OTHERS), -1, 6})
        EXPECT_FALSE(RcSystemPresetFor(system, MODE_GOV, 103300).has_value()) << system;
    EXPECT_FALSE(RcSystemPresetFor(RC_JETI, MODE_FREE, 103300).has_value());
}

TEST(RcSystemPresetTest, MultiplexAlarmsByFirmware)
{
    // Firmware 103292 enables only the capacity alarm; from 103293 on, voltage, current and the
    // address row are enabled too.
    const auto old = RcSystemPresetFor(RC_MULTIPLEX, MODE_GOV, 103292);
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ((TelemetryAlarms{.capacity = true}), old->enable);
    EXPECT_FALSE(old->hideAddressRow);  // left as it was
    const auto newer = RcSystemPresetFor(RC_MULTIPLEX, MODE_GOV, 103293);
    ASSERT_TRUE(newer.has_value());
    EXPECT_EQ((TelemetryAlarms{.capacity = true, .voltage = true, .current = true, .showAddressRow = true}),
              newer->enable);
}

// ---- Throttle response ----------------------------------------------------

TEST(ThrottleResponseTest, RowByModeAndChoice)
{
    struct Case {
        int selection, category, row;
        bool clipped;
    };
    // The external governor always maps to row 3. The other helicopter modes map to the selection
    // itself, and plane and free modes to 4 plus the selection. Anything past row 7 is clipped, so
    // 4 in glider mode (row 8) and 9 in governor mode both end at 7.
    const Case cases[] = {
        {0, MODE_V_GOV, 3, false},    {1, MODE_V_GOV, 3, false},     {2, MODE_V_GOV, 3, false},
        {0, MODE_GOV, 0, false},      {1, MODE_GOV, 1, false},       {2, MODE_GOV_STORE, 2, false},
        {0, MODE_GLIDER, 4, false},   {1, MODE_GLIDER, 5, false},    {2, MODE_MOTOR, 6, false},
        {1, MODE_F3A, 5, false},      {2, MODE_FREE, 6, false},      {4, MODE_GOV, 4, false},
        {4, MODE_GLIDER, 7, true},    {9, MODE_GOV, 7, true},
    };
    for (const Case& k : cases) {
        // Preset to the opposite of the expected value, so the check shows that the call wrote it.
        bool clipped = !k.clipped;
        const auto row = ThrottleResponseRow(k.selection, k.category, &clipped);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(k.row, *row) << k.selection << " in mode " << k.category;
        EXPECT_EQ(k.clipped, clipped) << k.selection << " in mode " << k.category;
    }
    // A negative selection gives no row; the clipped out-pointer may be left out.
    EXPECT_FALSE(ThrottleResponseRow(-1, MODE_GOV).has_value());
}

TEST(ThrottleResponseTest, SpinsOfARow)
{
    // SpinsOf splits a throttle-response row into its start, run and fade values.
    const ThrottleResponseSpins middle = SpinsOf(kSpinUpChoicesCompare[PLANE_MIDDLE_IDX]);
    EXPECT_EQ(17, middle.start);
    EXPECT_EQ(35, middle.run);
    EXPECT_EQ(238, middle.fade);
    const ThrottleResponseSpins extGov = SpinsOf(kSpinUpChoicesCompare[HELI_EXT_GOV_IDX]);
    EXPECT_EQ(2, extGov.start);
    EXPECT_EQ(50, extGov.run);
    EXPECT_EQ(150, extGov.fade);
}

}  // namespace
