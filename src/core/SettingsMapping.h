// The settings mapping between the configuration record and the controls of
// the setting pages, without a window: a small value model of the controls
// and one binder per group of record fields. The main window only moves
// values between this model and its real controls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "MappingText.h"
#include "VexaConfig.h"

// Governor preset number 1 to 10 of a stored Kpt1 gain (PGainFilt) and of a
// stored I gain.
int TranslateSetupGovPGainToUserVal(uint8_t value);
int TranslateSetupGovIGainToUserVal(uint8_t value);

namespace mapping {

// Firmware thresholds of the mapping (FW_Version above or at).
constexpr uint32_t kFirstFirmwareLiPoHV = 103244;
constexpr uint32_t kFirstFirmwaremAhKeep = 103287;

// Every control the mapping reads or writes.
enum class Ctl : int {
    // General page.
    ModeSetting, Timing, Autotiming, CellCount, CutOffVolt, PowerCut,
    AccuNixx, AccuLiPo, AccuCustom, AccuLiFe, AccuLiPoHV, FixedVoltageBox, FixedVoltageText,
    BrakeStrength, BrakeLimit, BrakeType, FreeWheel, FreeWheelAlwaysOn,
    PwmMin, PwmMax, PwmFreq, StartPwmFreq, StartupBehave,
    ThrRespStart, ThrRespRun, ThrRespFade, SpinnUp, BecVoltage,
    // Special page.
    PpmPeriod, StZero, StRange, Rpm, GovStoreTeachedIn, MotConst, PGain, IGain, Pt1Gain, Pt1, GovSpeed,
    GovPValue, GovIValue, Poles, MotPinTooths, MainPinTooths, GearRatio, CalcRpm,
    // Advanced page.
    CurLimit, TorqueControl, CurMinTorque, FineOffset, FineGain, AmpCalibLabel, AmpCalibText,
    TeleType, AddrUBat, AddrIBat, AddrRpm, AddrTFet, AddrmAh, AddrPwm, AddrSetp,
    ID1, SigInType, ID2, FuncID2, PosSetp, PropMechAdjust, PropPosPower, PosDir, PosAfterBrake, LockRCSetup,
    MinPeriod, MaxPeriod,
    // Log and Alarms page.
    CalibrateToMinimum, mAhKeep, TelemAhAlarm, UBatAlarmMin, CurrentAlarmHigh,
    Count
};
constexpr size_t kControlCount = static_cast<size_t>(Ctl::Count);

enum class Kind : uint8_t {
    RadioBox,     // number = selection, always one of the items
    Choice,       // number = selection, -1 for none
    CheckBox,     // number = 0 or 1
    RadioButton,  // number = 0 or 1; one button of its group is ticked
    Spin,         // number within min..max
    Text,         // text
    Label,        // text
    Button,       // only enabled
};

// A control as the form creates it: member name, kind, spin range or number
// of items (max + 1 items, min 0).
struct ControlSpec {
    Ctl id;
    Kind kind;
    const char* member;
    int min;
    int max;
};
extern const ControlSpec kControlSpecs[kControlCount];  // in Ctl order

// The state of one control.
struct ControlState {
    int number = 0;
    std::wstring text;
    bool enabled = true;
    bool shown = true;
    int min = 0;  // spin range; choices and radio boxes: 0 .. items - 1
    int max = 0;
    // What the last record-to-controls run left in a control that cannot show
    // the record's value; while the control still holds it, the record keeps
    // its value.
    bool held = false;
    int heldNumber = 0;
    std::wstring heldText;
};

// Values of all controls, with the rules of the real ones: a spin clamps to
// its range, a radio box never shows no item, a choice shows an item or
// none, ticking a battery radio button unticks the others.
class Controls {
public:
    Controls();  // as kControlSpecs creates them

    ControlState& operator[](Ctl id) { return m_state[static_cast<size_t>(id)]; }
    const ControlState& operator[](Ctl id) const { return m_state[static_cast<size_t>(id)]; }

    void SetSpin(Ctl id, long long value);
    int Spin(Ctl id) const { return (*this)[id].number; }
    // A choice shows no item for an index outside its items; a radio box is
    // left as it is (false).
    bool Select(Ctl id, int position);
    int Selection(Ctl id) const { return (*this)[id].number; }
    void Tick(Ctl id, bool ticked);  // a radio button is only ever ticked
    bool Ticked(Ctl id) const { return (*this)[id].number != 0; }
    void SetText(Ctl id, std::wstring text);
    const std::wstring& Text(Ctl id) const { return (*this)[id].text; }
    void Enable(Ctl id, bool enabled) { (*this)[id].enabled = enabled; }
    bool Enabled(Ctl id) const { return (*this)[id].enabled; }

    // Marks what the control holds now as standing for the record's value.
    void Hold(Ctl id);
    // True while a held control still holds what it was left with.
    bool Unedited(Ctl id) const;

private:
    void Release(Ctl id) { (*this)[id].held = false; }
    std::array<ControlState, kControlCount> m_state;
};

// What the mapping keeps in the main window besides the controls.
struct MappingState {
    uint32_t fwVersion = 0;
    int origModeSelection = 0;
    bool fixedBattCapEna = false;
    int reservedTeleType = -1;
};

// The operations of other features that the mapping runs at its steps. The
// window runs them on its real controls, with the model brought into them
// before and read back after.
class MappingSteps {
public:
    virtual ~MappingSteps() = default;
    virtual void EvalSpinUp() = 0;
    virtual void RpmModeClicked() = 0;       // OnRadioBoxRpmClicked, empty event
    virtual void AutotimingClicked() = 0;    // OnCheckBoxAutotimingClicked, empty event
    virtual void EnableMultiChannel(bool enable) = 0;  // Enable/DisableMultiChannelFunc
    virtual void EnableBecSettings(bool enable) = 0;
    virtual void ShowLogValues() = 0;        // the Log page's display step
    virtual void StoreLogCounters() = 0;     // the written-back event counters
    virtual void CheckCompat() = 0;
    virtual void WarnEndMarker() = 0;        // the modal end-marker warning
    virtual void ConsoleLine(const std::string& line) = 0;
};

// What one run works on.
struct MappingContext {
    EEConfig& config;
    Controls& ui;
    MappingState& state;
    MappingSteps& steps;
    const GovernorSet_t* governorP;  // kGovernorPresetCount rows
    const uint8_t* governorI;
    const MappingText& text;
};

// Record to controls, in the window's step order.
void CopyValuesToControls(MappingContext& c);
// Controls to record, in the window's step order; ends with the end marker.
void CopyControlsToValues(MappingContext& c);

// A byte range of the record.
struct FieldSpan {
    const char* name;
    size_t offset;
    size_t size;
};

// One binder: the record fields it owns.
struct BinderInfo {
    const char* name;
    std::vector<FieldSpan> fields;
};
// Every binder with its fields; and the fields passed through unchanged.
const std::vector<BinderInfo>& Binders();
const std::vector<FieldSpan>& PassedThrough();

}  // namespace mapping
