/*
 * Turns a chosen operating mode, RC system or throttle-response item into concrete values.
 * ApplyModePreset starts every helicopter or plane mode from SetCommonHeliSettings or
 * SetCommonPlaneSettings and then overwrites a few fields, so the order of the assignments decides
 * the result. Spin-up rows and governor gains are read through the PresetSource pointers, not from
 * the tables by name. ModeQuestion, HintFor and HintText only pick texts, and return a null pair
 * where no box is due. RcSystemPresetFor and ThrottleResponseRow return values for the controls
 * and never touch the record.
 */
#include "Presets.h"

#include <algorithm>

#include "PresetTables.h"

namespace presets {

namespace {

// Row of a governor preset number 1 to 10 (the numbers come from the model
// lookup's constants; kept inside the tables all the same).
int GovernorRow(uint8_t number) { return std::clamp(static_cast<int>(number), 1, kGovernorPresetCount) - 1; }

// The helicopter presets call this as their last step, so the row replaces the SoftAccel,
// SoftPower and SoftBlendingFactor written before it.
void SetSoftValues(EEConfig& c, const SpinUpTripple_t& row)
{
    c.SoftAccel = row.SpinUpStart;
    c.SoftPower = row.SpinUpRun;
    c.SoftBlendingFactor = row.SpinUpExpo;
}

}  // namespace

// Writes the fields that every helicopter mode shares; the mode cases assign their own values
// after this call and overwrite some of these, such as SoftAccel and StartupBehave.
void SetCommonHeliSettings(EEConfig& c, const PresetSource& s)
{
    c.FeatureFlags = 0;
    c.MaxPwmTicksPerRev = 30;
    c.BrakePwm = 0;
    c.BattType = 1;  // LiPo
    c.SoftAccel = 2;
    c.CutOffVoltageNr = 2;
    c.MinStartPwm = 0;
    c.MaxStartPwm = 10;
    c.Timing = 2;
    c.Autotiming = 1;
    c.DGain = 0;
    c.LockSetup = 0xFF;
    c.PowerCutOffType = 0;
    c.GovTmrTicks = 23;
    c.LiCellCount = 0xFF;  // automatic cell count
    c.DilaPattern = 0;
    c.SoftBlendingFactor = 80;
    c.StartupBehave = 1;

    // GovernorRow clamps the preset number, so the index never leaves the table: number 4 reads
    // row 3, number 0 reads row 0 and number 12 reads row 9.
    const GovernorSet_t& p = s.governorP[GovernorRow(s.userPGain)];
    c.PGain = p.PGain;
    c.PGainFilt = p.Pt1Gain;
    c.PGainFilter = p.Pt1Filter;
    c.IGain = s.governorI[GovernorRow(s.userIGain)];

    // Firmware up to and including kFwLastOldPwm gets 24 and 32; newer firmware also looks at the
    // boot-loader hardware variant.
    if (s.fwVersion <= kFwLastOldPwm) {
        c.PwmFreq = 24;
        c.StartPwmFreq = 32;
    } else {
        c.StartPwmFreq = 18;
        // Only the two listed HW_Variant values get 32; every other value, including 0, gets 40.
        c.PwmFreq = (s.hwVariant == kHwVariantPwm32A || s.hwVariant == kHwVariantPwm32B) ? 32 : 40;
    }
}

// Writes the fields that the plane modes share; it sets no brake fields and no governor gains, so
// those come from the mode case or stay as the record had them.
void SetCommonPlaneSettings(EEConfig& c, const PresetSource& s)
{
    c.FeatureFlags = 0;
    c.Timing = 2;
    c.Autotiming = 1;
    c.BattType = 1;
    c.PowerCutOffType = 0;
    c.CutOffVoltageNr = 2;
    c.LiCellCount = 0xFF;
    c.StartupBehave = 0;
    c.MaxPwmTicksPerRev = 30;
    c.FreeRunDemand = 1;
    c.DisableGovMode = 1;
    c.MinStartPwm = 1;
    c.MaxStartPwm = 32;
    c.DilaPattern = 0;
    c.LockSetup = 0xFF;
    // Every plane mode starts from the middle plane throttle-response row.
    SetSoftValues(c, s.spinUp[PLANE_MIDDLE_IDX]);
    // Newer firmware keeps its own frequencies.
    if (s.fwVersion <= kFwLastOldPwm) {
        c.PwmFreq = 32;
        c.StartPwmFreq = 18;
    }
}

// Turns the governor off; MODE_V_GOV replaces part of these start values afterwards.
void SetupSetDefaultMode(EEConfig& c, const PresetSource& s)
{
    SetCommonHeliSettings(c, s);
    c.DisableGovMode = 1;
    c.SoftPower = 35;
    c.SoftAccel = 1;
    c.CutOffVoltageNr = 2;
}

// The record is written in place, so any field a case does not assign keeps its earlier value;
// each case that applies a preset ends with the ProgrammedMode that HintFor later compares
// against.
bool ApplyModePreset(EEConfig& c, int mode, const PresetSource& s)
{
    switch (mode) {
    case MODE_V_GOV:
        // The StartPwmFreq of 18 below replaces the 32 that old firmware gets from
        // SetCommonHeliSettings, and the spin-up row replaces SoftAccel 1 and SoftPower 35.
        SetupSetDefaultMode(c, s);
        c.StartupBehave = 1;
        c.StartPwmFreq = 18;
        c.FreeRunDemand = 1;
        c.ProgrammedMode = ProgrammedModeValue(MODE_V_GOV);
        SetSoftValues(c, s.spinUp[HELI_EXT_GOV_IDX]);
        return true;
    case MODE_GOV:
        SetCommonHeliSettings(c, s);
        c.StartupBehave = 1;
        c.DisableGovMode = 0;
        // KMotor and KMotorExt of 0 select the plain governor; FreeRunDemand 3 is freewheel with
        // regenerative braking.
        c.KMotor = 0;
        c.KMotorExt = 0;
        c.FreeRunDemand = 3;
        c.CutOffVoltageNr = 2;
        c.ProgrammedMode = ProgrammedModeValue(MODE_GOV);
        SetSoftValues(c, s.spinUp[HELI_MIDDLE_IDX]);
        return true;
    case MODE_GOV_STORE:
        // KMotor and KMotorExt 1 clear a taught-in governor value.
        SetCommonHeliSettings(c, s);
        c.KMotorExt = 1;
        c.DisableGovMode = 0;
        c.StartupBehave = 1;
        c.KMotor = 1;
        // DilaPattern 1 matches what StoreRpmControl derives from KMotor 1 with the governor on.
        c.DilaPattern = 1;
        c.FreeRunDemand = 3;
        c.CutOffVoltageNr = 2;
        c.ProgrammedMode = ProgrammedModeValue(MODE_GOV_STORE);
        SetSoftValues(c, s.spinUp[HELI_MIDDLE_IDX]);
        return true;
    case MODE_GLIDER:
        SetCommonPlaneSettings(c, s);
        // BrakeTypeOf reads a nonzero BrakePwm with BrakeLimit 0xFF as the normal brake; the F3A
        // limit of 200 reads as the Acro brake.
        c.BrakeLimit = 0xFF;
        c.BrakePwm = 80;
        c.StartupBehave = 0;
        c.PowerCutOffType = 1;
        c.ProgrammedMode = ProgrammedModeValue(MODE_GLIDER);
        return true;
    case MODE_MOTOR:
        SetCommonPlaneSettings(c, s);
        c.StartupBehave = 1;
        // The motor preset keeps whatever BrakeLimit the record had; with BrakePwm 0 the brake is
        // off.
        c.BrakePwm = 0;
        c.ProgrammedMode = ProgrammedModeValue(MODE_MOTOR);
        return true;
    case MODE_F3A:
        SetCommonPlaneSettings(c, s);
        c.StartupBehave = 1;
        c.BrakeLimit = 200;
        c.BrakePwm = 80;
        c.ProgrammedMode = ProgrammedModeValue(MODE_F3A);
        return true;
    case MODE_FREE:
        // The free mode only marks the record, and every other field stays as it was.
        c.ProgrammedMode = kFreeModeValue;
        return true;
    // The caller can tell an unknown mode from the false result.
    default:
        return false;
    }
}

BoxText ModeQuestion(int mode, const PresetsText& t)
{
    switch (mode) {
    case MODE_V_GOV:
        return {t.questionCaption, t.questionVGov};
    case MODE_GOV:
        return {t.questionCaption, t.questionGov};
    case MODE_GOV_STORE:
        return {t.questionGovStoreCaption, t.questionGovStore};
    case MODE_GLIDER:
        return {t.questionCaption, t.questionGlider};
    case MODE_MOTOR:
        return {t.questionCaption, t.questionMotor};
    case MODE_F3A:
        return {t.questionCaption, t.questionF3A};
    default:
        // MODE_FREE and unknown modes get two null pointers, and no box may be shown for them.
        return {nullptr, nullptr};
    }
}

BoxText FreeModeNotice(const PresetsText& t) { return {t.freeCaption, t.freeMessage}; }

// By ProgrammedModeValue, 0x71 to 0x73 are the helicopter modes, 0x74 is glider, 0x75 motor and
// 0x76 F3A. A record that was never programmed (bit 7 set) matches none of these, so it gets the
// hint.
ModeHint HintFor(int mode, uint8_t before)
{
    switch (mode) {
    case MODE_V_GOV:
    case MODE_GOV:
    case MODE_GOV_STORE:
        // Not after another helicopter mode or the plane motor mode.
        return (before == 0x71 || before == 0x72 || before == 0x73 || before == 0x75) ? ModeHint::None
                                                                                      : ModeHint::Heli;
    case MODE_GLIDER:
        return before == 0x74 ? ModeHint::None : ModeHint::Glider;
    case MODE_F3A:
        // MODE_MOTOR and the free mode never get a hint.
        return before == 0x76 ? ModeHint::None : ModeHint::F3A;
    default:
        return ModeHint::None;
    }
}

// The glider and F3A hints share the planeHint message but have different captions.
BoxText HintText(ModeHint hint, const PresetsText& t)
{
    switch (hint) {
    case ModeHint::Heli:
        return {t.heliHintCaption, t.heliHint};
    case ModeHint::Glider:
        return {t.gliderHintCaption, t.planeHint};
    case ModeHint::F3A:
        return {t.heliHintCaption, t.planeHint};
    default:
        return {nullptr, nullptr};
    }
}

// Example: RC_JETI with MODE_GLIDER gives kTeleItemJetiExBus, zero 1090, range 850 and period
// 20000, with no alarm enabled and the address row hidden.
std::optional<RcSystemPreset> RcSystemPresetFor(int system, int mode, uint32_t fwVersion)
{
    struct Sticks {
        int zero, range, period;
    };
    struct Row {
        int teleItem;
        Sticks common;  // modes 0, 1, 2 and 4
        Sticks glider;
        Sticks f3a;
    };
    // The rows are indexed by the RcSystem value, so their order has to follow RC_GRAUPNER to
    // RC_MIKADO.
    static constexpr Row kRows[] = {
        {kTeleItemHottV4, {1160, 760, 20000}, {1190, 680, 20000}, {1190, 680, 20000}},     // Graupner
        {kTeleItemJetiExBus, {1020, 950, 20000}, {1090, 850, 20000}, {1045, 925, 20000}},  // Jeti
        {kTeleItemMsbV2, {1000, 1000, 17800}, {1080, 910, 17800}, {1025, 975, 17800}},     // Multiplex
        {0, {950, 1100, 14250}, {1030, 1020, 14250}, {1030, 1020, 14250}},                 // Futaba
        {1, {1110, 790, 17400}, {1190, 710, 17400}, {1190, 710, 17400}},                   // Mikado VBC
    };
    // There is no preset for RC_OTHERS, for a negative system, for MODE_FREE or for any mode
    // outside 0 to 5.
    if (system < 0 || system >= RC_OTHERS || mode < 0 || mode >= MODE_FREE)
        return std::nullopt;
    const Row& row = kRows[system];
    const Sticks& s = mode == MODE_GLIDER ? row.glider : mode == MODE_F3A ? row.f3a : row.common;
    // Every alarm starts off and the address row starts hidden; only Multiplex changes them below.
    RcSystemPreset preset{row.teleItem, s.zero, s.range, s.period, {}, true};
    if (system == RC_MULTIPLEX) {
        // The capacity alarm always; with newer firmware also the voltage and
        // current alarms and the address row. The row is never hidden here.
        preset.enable = TelemetryAlarmsFor(kTeleItemMsbV2, fwVersion);
        preset.hideAddressRow = false;
    }
    return preset;
}

// Example: MODE_GOV with selection 1 returns row 1 unchanged, while MODE_V_GOV ignores the
// selection and returns HELI_EXT_GOV_IDX.
std::optional<int> ThrottleResponseRow(int selection, int category, bool* clipped)
{
    // The flag is cleared first, so the caller sees true only when this call clipped.
    if (clipped)
        *clipped = false;
    int index;
    if (category == MODE_V_GOV)
        index = HELI_EXT_GOV_IDX;
    else if (category == MODE_GOV || category == MODE_GOV_STORE)
        index = selection;
    else  // plane modes and the free mode use the plane rows
        index = selection + PLANE_SLOW_IDX;
    // The index is already computed at this point, but a negative selection or category still
    // returns nothing, even for MODE_V_GOV.
    if (selection < 0 || category < 0)
        return std::nullopt;
    // Only an overflow upward is clipped: any index past CUSTOM_IDX becomes CUSTOM_IDX and sets
    // *clipped.
    if (index > CUSTOM_IDX) {
        index = CUSTOM_IDX;
        if (clipped)
            *clipped = true;
    }
    return index;
}

}  // namespace presets
