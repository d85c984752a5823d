// The settings mapping between the configuration record and the controls of
// the setting pages, without a window: a value model of the controls, the
// rules by which controls depend on each other, and one table of binder rows
// that both directions run. The main window only moves values between this
// model and its real controls and shows the boxes a rule asks for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MappingText.h"
#include "VexaConfig.h"

// Governor preset number 1 to 10 of a stored Kpt1 gain (PGainFilt) and of a
// stored I gain.
int TranslateSetupGovPGainToUserVal(uint8_t value);
int TranslateSetupGovIGainToUserVal(uint8_t value);

namespace mapping {

// Firmware thresholds of the mapping (FW_Version at or above).
constexpr uint32_t kFirstFirmwareLiPoHV = 103244;
constexpr uint32_t kFirstFirmwaremAhKeep = 103287;

// Every control the mapping and the page rules read or write, once:
// X(id, kind, member of the form, spin minimum or 0, spin maximum or last item).
// General page, Special page, Advanced page, Log and Alarms page.
#define ESC_MAPPED_CONTROLS(X) \
    X(ModeSetting, RadioBox, m_radioBoxModeSetting, 0, 6) \
    X(Timing, Choice, m_choiceTiming, 0, 5) \
    X(Autotiming, CheckBox, m_checkBoxAutotiming, 0, 1) \
    X(CellCount, Choice, m_choiceCellCount, 0, 14) \
    X(CellCountLabel, Label, m_staticTextCellCount, 0, 0) \
    X(CutOffVolt, Choice, m_choiceCutOffVolt, 0, 5) \
    X(PowerCut, RadioBox, m_radioBoxPowerCut, 0, 2) \
    X(AccuNixx, RadioButton, m_radioBtnAccuNixx, 0, 1) \
    X(AccuLiPo, RadioButton, m_radioBtnAccuLiPo, 0, 1) \
    X(AccuCustom, RadioButton, m_radioBtnAccuCustom, 0, 1) \
    X(AccuLiFe, RadioButton, m_radioBtnAccuLiFe, 0, 1) \
    X(AccuLiPoHV, RadioButton, m_radioBtnAccuLiPoHV, 0, 1) \
    X(FixedVoltageBox, CheckBox, m_checkBoxFixedVoltage, 0, 1) \
    X(FixedVoltageText, Text, m_textCtrlFixedVoltage, 0, 0) \
    X(BrakeStrength, Spin, m_spinCtrlBrakeStrength, 0, 80) \
    X(BrakeLimit, Spin, m_spinCtrlBrakeLimit, 1, 100) \
    X(BrakeType, RadioBox, m_radioBoxBrakeType, 0, 2) \
    X(FreeWheel, CheckBox, m_checkBoxFreeWheel, 0, 1) \
    X(FreeWheelAlwaysOn, CheckBox, m_checkBoxFreeWheelAlwaysOn, 0, 1) \
    X(PwmMin, Spin, m_spinCtrlPwmMin, 0, 26) \
    X(PwmMax, Spin, m_spinCtrlPwmMax, 0, 31) \
    X(PwmFreq, Spin, m_spinCtrlPwmFreq, 8, 64) \
    X(StartPwmFreq, Spin, m_spinCtrlStartPwmFreq, 8, 64) \
    X(StartupBehave, Choice, m_choiceStartupBehave, 0, 5) \
    X(ThrRespStart, Spin, m_spinCtrlThrRespStart, 0, 100) \
    X(ThrRespRun, Spin, m_spinCtrlThrRespRun, 1, 200) \
    X(ThrRespFade, Spin, m_spinCtrlThrRespFade, 0, 250) \
    X(SpinnUp, Choice, m_choiceSpinnUp, 0, 3) \
    X(BecVoltage, Text, m_textCtrlBecVoltage, 0, 0) \
    X(PpmPeriod, Spin, m_spinCtrlPpmPeriod, 2500, 65000) \
    X(StZero, Spin, m_spinCtrlStZero, 600, 1900) \
    X(StRange, Spin, m_spinCtrlStRange, 300, 1500) \
    X(Rpm, RadioBox, m_radioBoxRpm, 0, 2) \
    X(GovStoreTeachedIn, CheckBox, m_checkBoxGovStoreTeachedIn, 0, 1) \
    X(MotConst, Text, m_textCtrlMotConst, 0, 0) \
    X(PGain, Text, m_textCtrlPGain, 0, 0) \
    X(IGain, Text, m_textCtrlIGain, 0, 0) \
    X(Pt1Gain, Text, m_textCtrlPt1Gain, 0, 0) \
    X(Pt1, Spin, m_spinCtrlPt1, 1, 255) \
    X(GovSpeed, Text, m_textCtrlGovSpeed, 0, 0) \
    X(GovPValue, Spin, m_spinCtrlGovPValue, 1, 10) \
    X(GovIValue, Spin, m_spinCtrlGovIValue, 1, 10) \
    X(Poles, Spin, m_spinCtrlPoles, 2, 200) \
    X(MotPinTooths, Spin, m_spinCtrlMotPinTooths, 1, 255) \
    X(MainPinTooths, Spin, m_spinCtrlMainPinTooths, 1, 1800) \
    X(GearRatio, Text, m_textCtrlGearRatio, 0, 0) \
    X(CalcRpm, Button, m_buttonCalcRpm, 0, 0) \
    X(CurLimit, Spin, m_spinCtrlCurLimit, 1, 655) \
    X(TorqueControl, CheckBox, m_checkBoxTorqueControl, 0, 1) \
    X(CurMinTorque, Spin, m_spinCtrlCurMinTorque, 1, 65536) \
    X(FineOffset, Spin, m_spinCtrlFineCalibrationIOffsetFract, -999, 999) \
    X(FineGain, Spin, m_spinCtrlFineCalibrationIGain, -15, 30) \
    X(AmpCalibLabel, Label, m_staticTextHW_AmpCalib, 0, 0) \
    X(AmpCalibText, Text, m_textCtrlHW_AmpCalib, 0, 0) \
    X(TeleType, Choice, m_choiceTeleType, 0, 10) \
    X(AddrUBat, Choice, m_choiceADDR_UBAT, 0, 15) \
    X(AddrIBat, Choice, m_choiceADDR_IBAT, 0, 15) \
    X(AddrRpm, Choice, m_choiceADDR_RPM, 0, 15) \
    X(AddrTFet, Choice, m_choiceADDR_T_FET, 0, 15) \
    X(AddrmAh, Choice, m_choiceADDR_mAh, 0, 15) \
    X(AddrPwm, Choice, m_choiceADDR_PWM, 0, 15) \
    X(AddrSetp, Choice, m_choiceADDR_Setp, 0, 15) \
    X(ID1, Spin, m_spinCtrlID1, 0, 31) \
    X(SigInType, Choice, m_SigInType, 0, 6) \
    X(ID2, Spin, m_spinCtrlID2, 1, 255) \
    X(FuncID2, Choice, m_choiceFuncID2, 0, 2) \
    X(StZeroID2, Spin, m_spinCtrlStZeroID2, 600, 1900) \
    X(StRangeID2, Spin, m_spinCtrlStRangeID2, 300, 1500) \
    X(PosSetp, Spin, m_spinCtrlPosSetp, 0, 32767) \
    X(PropMechAdjust, Spin, m_spinCtrlPropMechAdjust, -32768, 65535) \
    X(PropPosPower, Spin, m_spinCtrlPropPosPower, 0, 65535) \
    X(PosDir, CheckBox, m_checkBoxPosDir, 0, 1) \
    X(PosAfterBrake, CheckBox, m_checkBoxPosAfterBrake, 0, 1) \
    X(LockRCSetup, CheckBox, m_checkBoxLockRCSetup, 0, 1) \
    X(MinPeriod, Spin, m_spinCtrlMinPeriod, 0, 255) \
    X(MaxPeriod, Spin, m_spinCtrlMaxPeriod, 0, 255) \
    X(CalibrateToMinimum, Button, m_buttonCalibrateToMinimum, 0, 0) \
    X(mAhKeep, CheckBox, m_checkBoxmAhKeep, 0, 1) \
    X(TelemAhAlarm, Spin, m_spinCtrlTelemAhAlarm, 0, 65535) \
    X(UBatAlarmMin, Text, m_textCtrlUBatAlarmMin, 0, 0) \
    X(CurrentAlarmHigh, Text, m_textCtrlCurrentAlarmHigh, 0, 0) \
    X(FreqSi, Choice, m_choiceFreqSi, 0, 3) \
    X(LogReset, Button, m_button93, 0, 0) \
    X(LogClear, Button, m_buttonClearRxFails, 0, 0)

enum class Ctl : int {
#define ESC_CONTROL_ID(id, kind, member, min, max) id,
    ESC_MAPPED_CONTROLS(ESC_CONTROL_ID)
#undef ESC_CONTROL_ID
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
    Button,       // enabled; number = pressed since the record was shown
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
inline const ControlSpec& SpecOf(Ctl id) { return kControlSpecs[static_cast<size_t>(id)]; }

// The state of one control.
struct ControlState {
    int number = 0;
    std::wstring text;
    bool enabled = true;
    bool shown = true;
    int min = 0;  // spin range; choices and radio boxes: 0 .. items - 1
    int max = 0;
    // The control stands for a record value it cannot show (left by the last
    // record-to-controls run, not changed since): the record keeps its value.
    bool held = false;
};

// Values of all controls, with the rules of the real ones: a spin clamps to
// its range, a radio box never shows no item, a choice shows an item or
// none, ticking a battery radio button unticks the others. Every change made
// here or taken from a real control that differs counts as a change: it
// ends a hold.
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

    void Press(Ctl id) { (*this)[id].number = 1; }
    bool Pressed(Ctl id) const { return (*this)[id].number != 0; }

    // What a real control holds now (its value, text and spin range).
    void Took(Ctl id, int number, std::wstring text);

    // Marks what the control holds now as standing for the record's value.
    void Hold(Ctl id) { (*this)[id].held = true; }
    // True while a held control has not been changed.
    bool Held(Ctl id) const { return (*this)[id].held; }

private:
    void Release(Ctl id) { (*this)[id].held = false; }
    std::array<ControlState, kControlCount> m_state;
};

// What the mapping keeps in the main window besides the controls.
struct MappingState {
    uint32_t fwVersion = 0;
    int origModeSelection = 0;
    bool fixedBattCapEna = false;
    // The record's telemetry value when the choice has no item for it; -1
    // for a record whose value has one.
    int reservedTeleType = -1;
};

// The operations of other features that the mapping runs at its steps. The
// window runs them on its real controls, with the model brought into them
// before and read back after.
class MappingSteps {
public:
    virtual ~MappingSteps() = default;
    virtual void EvalSpinUp() = 0;
    virtual void EnableBecSettings(bool enable) = 0;
    virtual void ShowLogValues() = 0;     // the Log page's display step
    virtual void StoreLogCounters() = 0;  // the written-back event counters
    virtual void CheckCompat() = 0;
    virtual void WarnEndMarker() = 0;  // the modal end-marker warning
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

// One step of a direction, at its place in the window's step order.
struct Step {
    int order;
    void (*run)(MappingContext&);
};

// A field of another row that the rule of one of a row's inputs changes
// (through that row's control).
struct CrossRowChange {
    Ctl input;
    FieldSpan field;
};

// One binder row: the record fields it owns, the controls a user sets for
// them, and its steps in both directions. Rows without fields run steps of
// other features. A user's input on one of the row's controls changes only
// the row's fields and the fields its cross-row changes name.
struct BinderRow {
    const char* name;
    std::vector<FieldSpan> fields;
    std::vector<Ctl> inputs;
    std::vector<Step> show;   // record to controls
    std::vector<Step> store;  // controls to record
    std::vector<CrossRowChange> crossRow = {};
};
const std::vector<BinderRow>& BinderRows();
// The fields no row owns: they go back as the record holds them.
const std::vector<FieldSpan>& PassedThrough();

// ---------------------------------------------------------------------------
// Rules by which controls follow a user's input. The window takes its
// controls into the model, runs the rule of the control the user changed,
// puts the model back and shows what the effect asks for.

enum class Notice : uint8_t {
    None,
    TeleExternal,  // telemetry for external devices
    TeleNotYet,    // telemetry not yet implemented
    TeleCable,     // telemetry that needs the extra cable
    TeleReserved,  // telemetry reserved for special purposes
};

struct InputEffect {
    Notice notice = Notice::None;
    bool evalSpinUp = false;       // the run-up time depends on what changed
    bool hideAddressRow = false;   // the telemetry address row hidden (no new layout)
    bool showAddressRow = false;   // ... then shown and laid out again
    bool showTeleOptions = false;  // the telemetry option group shown and laid out
};

// The rule of control id after the user changed it; nothing for a control
// without one.
InputEffect ApplyInput(Controls& ui, const MappingState& state, Ctl id);

// Enables the telemetry alarms the chosen protocol and the firmware support
// (the others disabled); true when the address row is to be shown.
bool EnableTelemetryAlarms(Controls& ui, uint32_t fwVersion);

// The Log page's Reset and Clear pressed since they were last stored, applied
// to a record (the next controls-to-record run applies them to the record).
void ApplyLogActions(const Controls& ui, EEConfig& record);
// A new record arrived (connect, Read, file load): Reset and Clear pressed
// for the record before are forgotten. Another copy of the record into the
// controls (a mode preset) keeps them.
void ForgetLogActions(Controls& ui);

// The second channel's controls switched on or off.
void MultiChannel(Controls& ui, bool on);

// The current-offset calibration from the logged minimum current text.
void CalibrateToMinimum(Controls& ui, std::string_view minimumAmpsText);

// The BEC voltage text from the BEC slider (tenths of a volt).
void BecSliderMoved(Controls& ui, int sliderTenths);

}  // namespace mapping
