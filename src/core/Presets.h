// Operating-mode, RC-system and throttle-response presets without a window:
// what each preset writes into the record or into the controls, which
// question and hint go with it. The main window asks, applies and shows.
#pragma once

#include <cstdint>
#include <optional>

#include "Gates.h"
#include "Language.h"
#include "VexaConfig.h"

// Operating modes, in the order of the mode radio box's items.
typedef enum {
    MODE_V_GOV = 0,
    MODE_GOV = 1,
    MODE_GOV_STORE = 2,
    MODE_GLIDER = 3,
    MODE_MOTOR = 4,
    MODE_F3A = 5,
    MODE_FREE = 6,
} ModeType_t;
constexpr int kModeCount = 7;

namespace presets {

// The presets choose their PWM frequencies by whether FW_Version is above this.
constexpr uint32_t kFwLastOldPwm = 103269;
// Boot-loader HW_Variant values of the hardware that runs the helicopter
// presets at PWM frequency 32 on newer firmware (else 40).
constexpr uint32_t kHwVariantPwm32A = 0x135;
constexpr uint32_t kHwVariantPwm32B = 0x8110;

// ProgrammedMode: 0x70 + mode + 1 for the six modes, 0x7F for the free mode;
// bit 7 set means that no mode was ever programmed.
constexpr uint8_t kNoModeBit = 0x80;
constexpr uint8_t kFreeModeValue = 0x7F;
constexpr uint8_t ProgrammedModeValue(int mode) { return mode == MODE_FREE ? kFreeModeValue : 0x70 + mode + 1; }
constexpr bool NoModeProgrammed(uint8_t programmedMode) { return (programmedMode & kNoModeBit) != 0; }

// What the record presets read besides the record: the main window's preset
// tables and numbers and the ESC's headers.
struct PresetSource {
    const SpinUpTripple_t* spinUp;   // kSpinUpPresetCount rows, by SpinUpEnum_t
    const GovernorSet_t* governorP;  // kGovernorPresetCount rows
    const uint8_t* governorI;        // kGovernorPresetCount gains
    uint8_t userPGain;               // governor preset numbers 1 to 10
    uint8_t userIGain;
    uint32_t fwVersion;  // FW_Version of the firmware header
    uint32_t hwVariant;  // HW_Variant of the boot-loader header
};

// The record fields shared by the helicopter presets (governor gains from the
// preset numbers, PWM frequencies by firmware and hardware).
void SetCommonHeliSettings(EEConfig& config, const PresetSource& source);
// The record fields shared by the plane presets.
void SetCommonPlaneSettings(EEConfig& config, const PresetSource& source);
// The helicopter fields plus the external-governor defaults.
void SetupSetDefaultMode(EEConfig& config, const PresetSource& source);
// Writes the preset of `mode` (ModeType_t) into the record; false, with the
// record untouched, for a mode outside 0 to 6.
bool ApplyModePreset(EEConfig& config, int mode, const PresetSource& source);

// ---- Boxes of a mode change -------------------------------------------------

struct PresetsText;

struct BoxText {
    const wchar_t* caption;
    const wchar_t* message;
};

// The question before the preset of `mode` (0 to 5); the free mode (6) has a
// notice instead (FreeModeNotice).
BoxText ModeQuestion(int mode, const PresetsText& text);
BoxText FreeModeNotice(const PresetsText& text);

enum class ModeHint { None, Heli, Glider, F3A };
// The hint shown with the preset of `mode`, by the record's ProgrammedMode
// before the change.
ModeHint HintFor(int mode, uint8_t programmedModeBefore);
BoxText HintText(ModeHint hint, const PresetsText& text);

// With no mode programmed, choosing one of the six modes runs the RC-system
// dialog before the preset.
constexpr bool NeedsRcSystemDialog(uint8_t programmedMode, int selection)
{
    return NoModeProgrammed(programmedMode) && selection >= 0 && selection < MODE_FREE;
}

// The radio item to go back to when a mode change is refused or cancelled:
// the item the record-to-controls copy shows for the record's mode. That is
// the mode it took from the record (origSelection); for a record without a
// mode programmed (whatever its low bits), or when origSelection is no item,
// the free mode.
constexpr int ModeItemToRestore(int origSelection, uint8_t programmedMode)
{
    if (NoModeProgrammed(programmedMode))
        return MODE_FREE;
    return origSelection >= 0 && origSelection < kModeCount ? origSelection : MODE_FREE;
}

// ---- RC-system presets --------------------------------------------------------

// Items of the RC-system dialog's choice.
enum RcSystem { RC_GRAUPNER = 0, RC_JETI, RC_MULTIPLEX, RC_FUTABA, RC_MIKADO, RC_OTHERS, kRcSystemCount };

// What an RC system presets in the controls (never in the record directly).
struct RcSystemPreset {
    int teleItem;  // telemetry-protocol choice item
    int stickZero;
    int stickRange;
    int ppmPeriod;  // µs
    // Alarm controls to enable and whether to show the sensor-address row;
    // false leaves a control as it is.
    TelemetryAlarms enable;
    bool hideAddressRow;

    friend bool operator==(const RcSystemPreset&, const RcSystemPreset&) = default;
};

// The preset of choice item `system` for `mode` (0 to 5); none for "Others",
// no selection or an item outside the list.
std::optional<RcSystemPreset> RcSystemPresetFor(int system, int mode, uint32_t fwVersion);

// ---- Throttle-response presets ------------------------------------------------

constexpr int kThrRespCustomized = 3;  // item "Customized" of the choice
// Console line of a clipped preset index (the same in both builds).
constexpr const char* kClippedWarning = " Warning: Index selection Clipped!\n";

// The row of the throttle-response presets for choice item `selection` in
// mode `category` (selection 0 to 2); an index above CUSTOM_IDX is clipped to
// it (clipped set). None for a selection without a row (below 0).
std::optional<int> ThrottleResponseRow(int selection, int category, bool* clipped = nullptr);

// The three spins' values for a preset row: Start, Run and Fade (252 - Expo).
struct ThrottleResponseSpins {
    int start;
    int run;
    int fade;
};
constexpr ThrottleResponseSpins SpinsOf(const SpinUpTripple_t& row)
{
    return {row.SpinUpStart, row.SpinUpRun, 252 - row.SpinUpExpo};
}

// ---- Texts --------------------------------------------------------------------

struct PresetsText {
    const wchar_t* questionCaption;  // modes 0, 1, 3, 4 and 5
    const wchar_t* questionVGov;
    const wchar_t* questionGov;
    const wchar_t* questionGovStoreCaption;
    const wchar_t* questionGovStore;
    const wchar_t* questionGlider;
    const wchar_t* questionMotor;
    const wchar_t* questionF3A;
    const wchar_t* freeCaption;
    const wchar_t* freeMessage;
    const wchar_t* heliHintCaption;  // heli and F3A hints
    const wchar_t* heliHint;         // heli hint and the Others box
    const wchar_t* gliderHintCaption;
    const wchar_t* planeHint;  // glider and F3A hints
    const wchar_t* recommendCaption;
    const wchar_t* recommendation;
    const wchar_t* noModeCaption;  // no-mode notice and the Others box
    const wchar_t* noModeNotice;
    const wchar_t* rcSystemTitle;
};

extern const PresetsText kPresetsTextEn;
extern const PresetsText kPresetsTextDe;

inline const PresetsText& PresetsTextFor(Language lang)
{
    return lang == Language::German ? kPresetsTextDe : kPresetsTextEn;
}

}  // namespace presets
