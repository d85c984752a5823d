#include "SettingsMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "NumberText.h"
#include "PresetTables.h"

int TranslateSetupGovPGainToUserVal(uint8_t value)
{
    static constexpr uint8_t kThresholds[] = {6, 13, 24, 34, 43, 56, 71, 91, 126};
    return 1 + static_cast<int>(std::count_if(std::begin(kThresholds), std::end(kThresholds),
                                               [&](uint8_t t) { return value >= t; }));
}

int TranslateSetupGovIGainToUserVal(uint8_t value)
{
    static constexpr uint8_t kThresholds[] = {3, 4, 5, 6, 7, 14, 21, 29, 49};
    return 1 + static_cast<int>(std::count_if(std::begin(kThresholds), std::end(kThresholds),
                                               [&](uint8_t t) { return value >= t; }));
}

namespace mapping {

const ControlSpec kControlSpecs[kControlCount] = {
    {Ctl::ModeSetting, Kind::RadioBox, "m_radioBoxModeSetting", 0, 6},
    {Ctl::Timing, Kind::Choice, "m_choiceTiming", 0, 5},
    {Ctl::Autotiming, Kind::CheckBox, "m_checkBoxAutotiming", 0, 1},
    {Ctl::CellCount, Kind::Choice, "m_choiceCellCount", 0, 14},
    {Ctl::CutOffVolt, Kind::Choice, "m_choiceCutOffVolt", 0, 5},
    {Ctl::PowerCut, Kind::RadioBox, "m_radioBoxPowerCut", 0, 2},
    {Ctl::AccuNixx, Kind::RadioButton, "m_radioBtnAccuNixx", 0, 1},
    {Ctl::AccuLiPo, Kind::RadioButton, "m_radioBtnAccuLiPo", 0, 1},
    {Ctl::AccuCustom, Kind::RadioButton, "m_radioBtnAccuCustom", 0, 1},
    {Ctl::AccuLiFe, Kind::RadioButton, "m_radioBtnAccuLiFe", 0, 1},
    {Ctl::AccuLiPoHV, Kind::RadioButton, "m_radioBtnAccuLiPoHV", 0, 1},
    {Ctl::FixedVoltageBox, Kind::CheckBox, "m_checkBoxFixedVoltage", 0, 1},
    {Ctl::FixedVoltageText, Kind::Text, "m_textCtrlFixedVoltage", 0, 0},
    {Ctl::BrakeStrength, Kind::Spin, "m_spinCtrlBrakeStrength", 0, 80},
    {Ctl::BrakeLimit, Kind::Spin, "m_spinCtrlBrakeLimit", 1, 100},
    {Ctl::BrakeType, Kind::RadioBox, "m_radioBoxBrakeType", 0, 2},
    {Ctl::FreeWheel, Kind::CheckBox, "m_checkBoxFreeWheel", 0, 1},
    {Ctl::FreeWheelAlwaysOn, Kind::CheckBox, "m_checkBoxFreeWheelAlwaysOn", 0, 1},
    {Ctl::PwmMin, Kind::Spin, "m_spinCtrlPwmMin", 0, 26},
    {Ctl::PwmMax, Kind::Spin, "m_spinCtrlPwmMax", 0, 31},
    {Ctl::PwmFreq, Kind::Spin, "m_spinCtrlPwmFreq", 8, 64},
    {Ctl::StartPwmFreq, Kind::Spin, "m_spinCtrlStartPwmFreq", 8, 64},
    {Ctl::StartupBehave, Kind::Choice, "m_choiceStartupBehave", 0, 5},
    {Ctl::ThrRespStart, Kind::Spin, "m_spinCtrlThrRespStart", 0, 100},
    {Ctl::ThrRespRun, Kind::Spin, "m_spinCtrlThrRespRun", 1, 200},
    {Ctl::ThrRespFade, Kind::Spin, "m_spinCtrlThrRespFade", 0, 250},
    {Ctl::SpinnUp, Kind::Choice, "m_choiceSpinnUp", 0, 3},
    {Ctl::BecVoltage, Kind::Text, "m_textCtrlBecVoltage", 0, 0},
    {Ctl::PpmPeriod, Kind::Spin, "m_spinCtrlPpmPeriod", 2500, 65000},
    {Ctl::StZero, Kind::Spin, "m_spinCtrlStZero", 600, 1900},
    {Ctl::StRange, Kind::Spin, "m_spinCtrlStRange", 300, 1500},
    {Ctl::Rpm, Kind::RadioBox, "m_radioBoxRpm", 0, 2},
    {Ctl::GovStoreTeachedIn, Kind::CheckBox, "m_checkBoxGovStoreTeachedIn", 0, 1},
    {Ctl::MotConst, Kind::Text, "m_textCtrlMotConst", 0, 0},
    {Ctl::PGain, Kind::Text, "m_textCtrlPGain", 0, 0},
    {Ctl::IGain, Kind::Text, "m_textCtrlIGain", 0, 0},
    {Ctl::Pt1Gain, Kind::Text, "m_textCtrlPt1Gain", 0, 0},
    {Ctl::Pt1, Kind::Spin, "m_spinCtrlPt1", 1, 255},
    {Ctl::GovSpeed, Kind::Text, "m_textCtrlGovSpeed", 0, 0},
    {Ctl::GovPValue, Kind::Spin, "m_spinCtrlGovPValue", 1, 10},
    {Ctl::GovIValue, Kind::Spin, "m_spinCtrlGovIValue", 1, 10},
    {Ctl::Poles, Kind::Spin, "m_spinCtrlPoles", 2, 200},
    {Ctl::MotPinTooths, Kind::Spin, "m_spinCtrlMotPinTooths", 1, 255},
    {Ctl::MainPinTooths, Kind::Spin, "m_spinCtrlMainPinTooths", 1, 1800},
    {Ctl::GearRatio, Kind::Text, "m_textCtrlGearRatio", 0, 0},
    {Ctl::CalcRpm, Kind::Button, "m_buttonCalcRpm", 0, 0},
    {Ctl::CurLimit, Kind::Spin, "m_spinCtrlCurLimit", 1, 655},
    {Ctl::TorqueControl, Kind::CheckBox, "m_checkBoxTorqueControl", 0, 1},
    {Ctl::CurMinTorque, Kind::Spin, "m_spinCtrlCurMinTorque", 1, 65536},
    {Ctl::FineOffset, Kind::Spin, "m_spinCtrlFineCalibrationIOffsetFract", -999, 999},
    {Ctl::FineGain, Kind::Spin, "m_spinCtrlFineCalibrationIGain", -15, 30},
    {Ctl::AmpCalibLabel, Kind::Label, "m_staticTextHW_AmpCalib", 0, 0},
    {Ctl::AmpCalibText, Kind::Text, "m_textCtrlHW_AmpCalib", 0, 0},
    {Ctl::TeleType, Kind::Choice, "m_choiceTeleType", 0, 10},
    {Ctl::AddrUBat, Kind::Choice, "m_choiceADDR_UBAT", 0, 15},
    {Ctl::AddrIBat, Kind::Choice, "m_choiceADDR_IBAT", 0, 15},
    {Ctl::AddrRpm, Kind::Choice, "m_choiceADDR_RPM", 0, 15},
    {Ctl::AddrTFet, Kind::Choice, "m_choiceADDR_T_FET", 0, 15},
    {Ctl::AddrmAh, Kind::Choice, "m_choiceADDR_mAh", 0, 15},
    {Ctl::AddrPwm, Kind::Choice, "m_choiceADDR_PWM", 0, 15},
    {Ctl::AddrSetp, Kind::Choice, "m_choiceADDR_Setp", 0, 15},
    {Ctl::ID1, Kind::Spin, "m_spinCtrlID1", 0, 31},
    {Ctl::SigInType, Kind::Choice, "m_SigInType", 0, 6},
    {Ctl::ID2, Kind::Spin, "m_spinCtrlID2", 1, 255},
    {Ctl::FuncID2, Kind::Choice, "m_choiceFuncID2", 0, 2},
    {Ctl::PosSetp, Kind::Spin, "m_spinCtrlPosSetp", 0, 32767},
    {Ctl::PropMechAdjust, Kind::Spin, "m_spinCtrlPropMechAdjust", -32768, 65535},
    {Ctl::PropPosPower, Kind::Spin, "m_spinCtrlPropPosPower", 0, 65535},
    {Ctl::PosDir, Kind::CheckBox, "m_checkBoxPosDir", 0, 1},
    {Ctl::PosAfterBrake, Kind::CheckBox, "m_checkBoxPosAfterBrake", 0, 1},
    {Ctl::LockRCSetup, Kind::CheckBox, "m_checkBoxLockRCSetup", 0, 1},
    {Ctl::MinPeriod, Kind::Spin, "m_spinCtrlMinPeriod", 0, 255},
    {Ctl::MaxPeriod, Kind::Spin, "m_spinCtrlMaxPeriod", 0, 255},
    {Ctl::CalibrateToMinimum, Kind::Button, "m_buttonCalibrateToMinimum", 0, 0},
    {Ctl::mAhKeep, Kind::CheckBox, "m_checkBoxmAhKeep", 0, 1},
    {Ctl::TelemAhAlarm, Kind::Spin, "m_spinCtrlTelemAhAlarm", 0, 65535},
    {Ctl::UBatAlarmMin, Kind::Text, "m_textCtrlUBatAlarmMin", 0, 0},
    {Ctl::CurrentAlarmHigh, Kind::Text, "m_textCtrlCurrentAlarmHigh", 0, 0},
};

// ---------------------------------------------------------------------------
// The control model.

namespace {

constexpr Ctl kBatteryButtons[] = {Ctl::AccuNixx, Ctl::AccuLiPo, Ctl::AccuCustom, Ctl::AccuLiFe, Ctl::AccuLiPoHV};

Kind KindOf(Ctl id) { return kControlSpecs[static_cast<size_t>(id)].kind; }

}  // namespace

Controls::Controls()
{
    for (size_t i = 0; i < kControlCount; ++i) {
        m_state[i].min = kControlSpecs[i].min;
        m_state[i].max = kControlSpecs[i].max;
        m_state[i].number = kControlSpecs[i].kind == Kind::Spin ? std::clamp(0, m_state[i].min, m_state[i].max) : 0;
    }
    (*this)[Ctl::AccuNixx].number = 1;  // the first button of a group is ticked
}

void Controls::SetSpin(Ctl id, long long value)
{
    ControlState& s = (*this)[id];
    s.number = static_cast<int>(std::clamp<long long>(value, s.min, s.max));
    Release(id);
}

bool Controls::Select(Ctl id, int position)
{
    ControlState& s = (*this)[id];
    const bool valid = position >= s.min && position <= s.max;
    if (!valid && KindOf(id) == Kind::RadioBox)
        return false;
    s.number = valid ? position : -1;
    Release(id);
    return valid;
}

void Controls::Tick(Ctl id, bool ticked)
{
    if (KindOf(id) == Kind::RadioButton) {
        if (!ticked)
            return;  // a radio button is unticked only by ticking another one
        for (Ctl b : kBatteryButtons) {
            (*this)[b].number = b == id;
            Release(b);
        }
        return;
    }
    (*this)[id].number = ticked ? 1 : 0;
    Release(id);
}

void Controls::SetText(Ctl id, std::wstring text)
{
    (*this)[id].text = std::move(text);
    Release(id);
}

void Controls::Hold(Ctl id)
{
    ControlState& s = (*this)[id];
    s.held = true;
    s.heldNumber = s.number;
    s.heldText = s.text;
}

bool Controls::Unedited(Ctl id) const
{
    const ControlState& s = (*this)[id];
    return s.held && s.number == s.heldNumber && s.text == s.heldText;
}

// ---------------------------------------------------------------------------
// Conversions.

namespace {

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The text as 8-bit text for the number readers (non-ASCII characters are no
// part of a number).
std::string Narrow(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text)
        out.push_back(ch > 0 && ch < 0x80 ? static_cast<char>(ch) : '?');
    return out;
}

std::wstring Real2(double value) { return Widen(numtext::Real2(value)); }
std::wstring Int(long long value) { return Widen(numtext::Int(value)); }

// The number a text control holds, for storing: none while the control is
// disabled or holds no number (the record then keeps its value); a number
// within lo..hi otherwise.
std::optional<double> TypedReal(const Controls& ui, Ctl id, double lo, double hi)
{
    if (!ui.Enabled(id))
        return std::nullopt;
    const std::optional<double> x = numtext::ParseLeading(Narrow(ui.Text(id)));
    if (!x)
        return std::nullopt;
    return std::clamp(*x, lo, hi);
}

// n / d rounded to the nearest integer, halves away from zero.
long long DivRound(long long n, long long d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

// A choice or radio box for a record value: an item, or for a value without
// an item no item (choice) or what it showed (radio box), held so that the
// record keeps its value.
void ShowPosition(Controls& ui, Ctl id, int position)
{
    if (!ui.Select(id, position))
        ui.Hold(id);
}

// The position to store, or none when the control holds no item or still
// what it was left with for a value without an item.
std::optional<int> StoredPosition(const Controls& ui, Ctl id)
{
    if (ui.Unedited(id) || ui.Selection(id) < 0)
        return std::nullopt;
    return ui.Selection(id);
}

template <typename T>
void Store(T& field, long long value)
{
    field = static_cast<T>(value);  // the low 8 or 16 bits
}

// ---------------------------------------------------------------------------
// Binders: one per field or group of fields that share their controls. Each
// Show* puts the record into the controls, each Store* the controls into the
// record.

// Operating mode (not stored: only the mode presets write it).
void ShowMode(MappingContext& c)
{
    const uint8_t v = c.config.ProgrammedMode;
    c.state.origModeSelection = (v & 7) - 1;
    const int position = (v & 0x80) ? 6 : (v & 7) - 1;
    if (position >= 0)
        c.ui.Select(Ctl::ModeSetting, position);
}

// Hardware current gain (shown only).
void ShowCurrentGain(MappingContext& c, const std::wstring& label)
{
    c.ui.SetText(Ctl::AmpCalibLabel, label);
    c.ui.SetText(Ctl::AmpCalibText, Int(c.config.CurrentGain * 10LL));
}

// A check box for a field; a value that is neither of the box's two is held.
void ShowCheck(Controls& ui, Ctl id, bool ticked, bool known)
{
    ui.Tick(id, ticked);
    if (!known)
        ui.Hold(id);
}
void StoreTwoState(const Controls& ui, Ctl id, uint8_t& field, uint8_t off, uint8_t on)
{
    if (!ui.Unedited(id))
        field = ui.Ticked(id) ? on : off;
}

// Timing: 0 = 30 degrees down to 5 = 0 degrees; the choice lists 0 .. 30.
void ShowTiming(MappingContext& c)
{
    // Another value than 0 and 1 leaves the box as it is.
    const uint8_t autotiming = c.config.Autotiming;
    if (autotiming <= 1)
        c.ui.Tick(Ctl::Autotiming, autotiming == 1);
    else
        c.ui.Hold(Ctl::Autotiming);
    ShowPosition(c.ui, Ctl::Timing, c.config.Timing <= 5 ? 5 - c.config.Timing : -1);
}
void StoreTiming(MappingContext& c)
{
    StoreTwoState(c.ui, Ctl::Autotiming, c.config.Autotiming, 0, 1);
    if (const auto p = StoredPosition(c.ui, Ctl::Timing))
        Store(c.config.Timing, 5 - *p);
}

// Cell count: 0 and 0xFF automatic (stored as 0xFF), else 2 .. 15.
void ShowCellCount(MappingContext& c)
{
    const uint8_t v = c.config.LiCellCount;
    ShowPosition(c.ui, Ctl::CellCount, (v == 0 || v == 0xFF) ? 0 : v - 1);
}
void StoreCellCount(MappingContext& c)
{
    if (const auto p = StoredPosition(c.ui, Ctl::CellCount))
        Store(c.config.LiCellCount, *p == 0 ? 0xFF : *p + 1);
}

void ShowCutOffVolt(MappingContext& c) { ShowPosition(c.ui, Ctl::CutOffVolt, c.config.CutOffVoltageNr); }
void StoreCutOffVolt(MappingContext& c)
{
    if (const auto p = StoredPosition(c.ui, Ctl::CutOffVolt))
        Store(c.config.CutOffVoltageNr, *p);
}

// Battery type, cut-off type and fixed cut-off voltage.
constexpr Ctl kButtonOfType[] = {Ctl::AccuNixx, Ctl::AccuLiPo, Ctl::AccuCustom, Ctl::AccuLiFe, Ctl::AccuLiPoHV};

// Rule 1: the button of the type; a type without a button leaves the group,
// held, and disables the NiXX, LiFe and LiPo buttons and the voltage text.
void ShowBatteryType(MappingContext& c)
{
    const uint8_t t = c.config.BattType;
    if (t <= 4) {
        c.ui.Tick(kButtonOfType[t], true);
        c.state.fixedBattCapEna = t == 2;
        return;
    }
    for (Ctl b : kBatteryButtons)
        c.ui.Hold(b);
    for (Ctl id : {Ctl::AccuNixx, Ctl::AccuLiFe, Ctl::AccuLiPo, Ctl::FixedVoltageText})
        c.ui.Enable(id, false);
}

// Firmware gates between rules 1 and 2.
void ShowFirmwareGates(MappingContext& c)
{
    if (c.state.fwVersion < kFirstFirmwareLiPoHV)
        c.ui.Enable(Ctl::AccuLiPoHV, false);
    if (c.state.fwVersion < kFirstFirmwaremAhKeep) {
        c.ui.Tick(Ctl::mAhKeep, false);
        c.ui.Enable(Ctl::mAhKeep, false);
    }
}

// Rule 2.
void ShowFixedVoltageEnabling(MappingContext& c)
{
    if (!c.state.fixedBattCapEna) {
        c.ui.Enable(Ctl::FixedVoltageBox, false);
        c.ui.Enable(Ctl::FixedVoltageText, false);
    }
}

// Rule 3: the cut-off type; the user-defined type with its voltage.
void ShowCutOff(MappingContext& c)
{
    const uint8_t type = c.config.PowerCutOffType;
    c.ui.Select(Ctl::PowerCut, type == 1 ? 2 : 1);
    if (type > 1)
        c.ui.Hold(Ctl::PowerCut);
    if (c.config.BattType == 2) {
        if (c.config.BattLimit <= 60)
            c.ui.Select(Ctl::PowerCut, 0);
        for (Ctl id : {Ctl::CellCount, Ctl::CutOffVolt, Ctl::AccuNixx, Ctl::AccuLiFe, Ctl::AccuLiPo})
            c.ui.Enable(id, false);
        c.ui.Enable(Ctl::FixedVoltageBox, true);
        c.ui.Tick(Ctl::FixedVoltageBox, true);
        c.ui.Enable(Ctl::FixedVoltageText, true);
        c.ui.SetText(Ctl::FixedVoltageText, Real2(c.config.BattLimit / 10.0));
    } else {
        c.ui.Tick(Ctl::FixedVoltageBox, false);
        c.ui.Enable(Ctl::FixedVoltageBox, false);
        c.ui.Enable(Ctl::CellCount, true);
        c.ui.Enable(Ctl::CutOffVolt, true);
        c.ui.Enable(Ctl::FixedVoltageText, false);
    }
}

// Rules 4 to 6.
void StoreBattery(MappingContext& c)
{
    bool unedited = true;
    for (Ctl b : kBatteryButtons)
        unedited = unedited && c.ui.Unedited(b);
    if (!unedited) {
        for (uint8_t t : {3, 1, 4, 0, 2}) {
            if (c.ui.Ticked(kButtonOfType[t])) {
                c.config.BattType = t;
                break;
            }
        }
    }

    if (c.ui.Selection(Ctl::PowerCut) == 0) {
        c.config.BattLimit = 0;
        c.config.BattType = 2;
    } else if (!c.ui.Unedited(Ctl::PowerCut)) {
        c.config.PowerCutOffType = c.ui.Selection(Ctl::PowerCut) == 2 ? 1 : 0;
    }

    const bool fixed = c.ui.Ticked(Ctl::FixedVoltageBox);
    c.ui.Enable(Ctl::CellCount, !fixed);
    c.ui.Enable(Ctl::CutOffVolt, !fixed);
    c.ui.Enable(Ctl::FixedVoltageText, fixed);
    if (fixed) {
        c.config.BattType = 2;
        if (const auto x = TypedReal(c.ui, Ctl::FixedVoltageText, 0.0, 6553.5))
            Store(c.config.BattLimit, static_cast<long long>(*x * 10 + 0.5));
    }
}

// Brake: strength and limit in percent of 255, the type derived.
int BrakePercent(uint8_t v) { return (v * 100 + 128) >> 8; }
// A brake value for a percentage: the record's own value while the spin still
// shows it, otherwise the value that shows as that percentage again (the
// inverse of BrakePercent, rounded: 255 / 100 truncated would show 50 % as
// 49 % and 97 % as 96 %).
uint8_t BrakeValue(int percent, uint8_t recorded)
{
    if (BrakePercent(recorded) == percent)
        return recorded;
    return static_cast<uint8_t>(std::min(255LL, DivRound(percent * 256LL, 100)));
}

void ShowBrake(MappingContext& c)
{
    c.ui.SetSpin(Ctl::BrakeStrength, BrakePercent(c.config.BrakePwm));
    c.ui.SetSpin(Ctl::BrakeLimit, BrakePercent(c.config.BrakeLimit));
    if (c.config.BrakePwm == 0) {
        c.ui.Select(Ctl::BrakeType, 0);
        c.ui.Enable(Ctl::BrakeStrength, false);
        c.ui.Enable(Ctl::BrakeLimit, false);
    } else if (c.config.BrakeLimit == 0xFF) {
        c.ui.Select(Ctl::BrakeType, 1);
        c.ui.Enable(Ctl::BrakeLimit, false);
        c.ui.Enable(Ctl::BrakeStrength, true);
    } else {
        c.ui.Select(Ctl::BrakeType, 2);
        c.ui.Enable(Ctl::BrakeStrength, true);
        c.ui.Enable(Ctl::BrakeLimit, true);
    }
}
void StoreBrake(MappingContext& c)
{
    const int type = c.ui.Selection(Ctl::BrakeType);
    if (type == 0) {
        c.config.BrakePwm = 0;
        return;
    }
    c.config.BrakePwm = BrakeValue(std::clamp(c.ui.Spin(Ctl::BrakeStrength), 0, 100), c.config.BrakePwm);
    if (type == 1)
        c.config.BrakeLimit = 0xFF;
    else
        c.config.BrakeLimit = BrakeValue(std::clamp(c.ui.Spin(Ctl::BrakeLimit), 0, 100), c.config.BrakeLimit);
}

// Freewheel: 0 off, 1 active freewheel, 3 also regenerative braking.
void ShowFreeWheel(MappingContext& c)
{
    switch (c.config.FreeRunDemand) {
    case 0:
        c.ui.Tick(Ctl::FreeWheel, false);
        c.ui.Tick(Ctl::FreeWheelAlwaysOn, false);
        c.ui.Enable(Ctl::FreeWheelAlwaysOn, false);
        break;
    case 1:
        c.ui.Tick(Ctl::FreeWheel, true);
        c.ui.Tick(Ctl::FreeWheelAlwaysOn, false);
        c.ui.Enable(Ctl::FreeWheelAlwaysOn, true);
        break;
    case 3:
        c.ui.Tick(Ctl::FreeWheel, true);
        c.ui.Tick(Ctl::FreeWheelAlwaysOn, true);
        c.ui.Enable(Ctl::FreeWheelAlwaysOn, true);
        break;
    default:
        c.ui.Tick(Ctl::FreeWheel, false);
        c.ui.Hold(Ctl::FreeWheel);
        break;
    }
}
void StoreFreeWheel(MappingContext& c)
{
    if (c.ui.Unedited(Ctl::FreeWheel))
        return;
    c.config.FreeRunDemand = !c.ui.Ticked(Ctl::FreeWheel) ? 0 : c.ui.Ticked(Ctl::FreeWheelAlwaysOn) ? 3 : 1;
}

// A field shown as it is in a spin.
template <auto Field, Ctl Id>
void ShowSpin(MappingContext& c)
{
    c.ui.SetSpin(Id, c.config.*Field);
}
template <auto Field, Ctl Id>
void StoreSpin(MappingContext& c)
{
    Store(c.config.*Field, c.ui.Spin(Id));
}

// Start power: minimum in 0.1 %, maximum in %.
void ShowStartPower(MappingContext& c)
{
    const uint8_t v = c.config.MinStartPwm;
    c.ui.SetSpin(Ctl::PwmMin, v > 250 ? 26 : v / 10);
    ShowSpin<&EEConfig::MaxStartPwm, Ctl::PwmMax>(c);
    ShowSpin<&EEConfig::PwmFreq, Ctl::PwmFreq>(c);
    ShowSpin<&EEConfig::StartPwmFreq, Ctl::StartPwmFreq>(c);
}
void StoreStartPower(MappingContext& c)
{
    StoreSpin<&EEConfig::MaxStartPwm, Ctl::PwmMax>(c);
    const int minSpin = std::clamp(c.ui.Spin(Ctl::PwmMin), 0, 26);
    const int cap = c.ui.Selection(Ctl::StartupBehave) != 0 ? 50 : 255;
    // Never above the maximum; the cap also applies to the maximum's value, so
    // that a second write stores what the first one did.
    const int v = std::min(std::min(minSpin, static_cast<int>(c.config.MaxStartPwm)) * 10, cap);
    Store(c.config.MinStartPwm, v);
    StoreSpin<&EEConfig::PwmFreq, Ctl::PwmFreq>(c);
    StoreSpin<&EEConfig::StartPwmFreq, Ctl::StartPwmFreq>(c);
}

void ShowStartupBehave(MappingContext& c) { ShowPosition(c.ui, Ctl::StartupBehave, c.config.StartupBehave); }
void StoreStartupBehave(MappingContext& c)
{
    if (const auto p = StoredPosition(c.ui, Ctl::StartupBehave))
        Store(c.config.StartupBehave, *p);
}

// Throttle response: start, run, fade (252 - SoftBlendingFactor) and the
// preset it matches.
int RecognizedThrottleResponse(const EEConfig& r)
{
    const int sa = r.SoftAccel;
    const int sbf = r.SoftBlendingFactor;
    const uint8_t mode = r.ProgrammedMode;
    if (mode == 0x71 || mode == 0x72 || mode == 0x73) {
        if (sa <= 1 && sbf > 22)
            return 0;
        if (sa <= 3 && sbf > 4)
            return 1;
        if (sa <= 6 && sbf <= 4)
            return 2;
        return 3;
    }
    if (sbf <= 13)
        return 3;
    return sa <= 16 ? 0 : sa <= 49 ? 1 : sa <= 109 ? 2 : 3;
}

void ShowThrottleResponse(MappingContext& c)
{
    ShowSpin<&EEConfig::SoftAccel, Ctl::ThrRespStart>(c);
    ShowSpin<&EEConfig::SoftPower, Ctl::ThrRespRun>(c);
    c.ui.SetSpin(Ctl::ThrRespFade, 252 - c.config.SoftBlendingFactor);
    c.ui.Select(Ctl::SpinnUp, 3);
    c.ui.Select(Ctl::SpinnUp, RecognizedThrottleResponse(c.config));
}
void StoreThrottleResponse(MappingContext& c)
{
    StoreSpin<&EEConfig::SoftAccel, Ctl::ThrRespStart>(c);
    StoreSpin<&EEConfig::SoftPower, Ctl::ThrRespRun>(c);
}
void StoreFade(MappingContext& c)
{
    const int fade = c.ui.Spin(Ctl::ThrRespFade);
    if (fade < 0 || fade > 250)
        c.ui.SetSpin(Ctl::ThrRespFade, std::clamp(fade, 0, 250));
    Store(c.config.SoftBlendingFactor, 252 - c.ui.Spin(Ctl::ThrRespFade));
}

// Stick values; a pulse period of 769 stands for 18000.
void ShowSticks(MappingContext& c)
{
    if (c.config.PpmPeriod == 769)
        c.config.PpmPeriod = 18000;
    ShowSpin<&EEConfig::PpmPeriod, Ctl::PpmPeriod>(c);
    ShowSpin<&EEConfig::StickZero, Ctl::StZero>(c);
    ShowSpin<&EEConfig::StickRange, Ctl::StRange>(c);
}
void StoreSticks(MappingContext& c)
{
    StoreSpin<&EEConfig::PpmPeriod, Ctl::PpmPeriod>(c);
    StoreSpin<&EEConfig::StickZero, Ctl::StZero>(c);
    StoreSpin<&EEConfig::StickRange, Ctl::StRange>(c);
}

// Governor: RPM control, governor-store state, gains and speed.
constexpr double kGainScale = 128.0;
constexpr double kGovTickMs = 16.384;

void ShowRpmControl(MappingContext& c)
{
    switch (c.config.DisableGovMode) {
    case 1:
        c.ui.Select(Ctl::Rpm, 0);
        break;
    case 0:
        c.ui.Select(Ctl::Rpm, c.config.KMotor != 0 ? 2 : 1);
        break;
    default:
        c.ui.Hold(Ctl::Rpm);
        break;
    }
}

// The motor constant text shows the taught-in constant; while it still does,
// KMotor keeps its value (its low byte is not the governor-store state).
void ShowMotorConstant(MappingContext& c)
{
    c.ui.SetText(Ctl::MotConst, L"");
    c.ui.Tick(Ctl::GovStoreTeachedIn, c.config.KMotor >= 2);
    c.ui.SetText(Ctl::MotConst, Int(c.config.KMotorExt));
    c.ui.Hold(Ctl::MotConst);
}

void ShowGains(MappingContext& c)
{
    c.ui.SetText(Ctl::PGain, Real2(c.config.PGain / kGainScale));
    c.ui.SetText(Ctl::IGain, Real2(c.config.IGain / kGainScale));
    c.ui.SetText(Ctl::Pt1Gain, Real2(c.config.PGainFilt / kGainScale));
    c.ui.SetText(Ctl::GovSpeed, Real2(c.config.GovTmrTicks * kGovTickMs / 255));
}

void ShowGovernorPresets(MappingContext& c)
{
    c.ui.SetSpin(Ctl::GovIValue, TranslateSetupGovIGainToUserVal(c.config.IGain));
    c.ui.SetSpin(Ctl::GovPValue, TranslateSetupGovPGainToUserVal(c.config.PGainFilt));
}

void StoreRpmControl(MappingContext& c)
{
    if (!c.ui.Unedited(Ctl::Rpm))
        c.config.DisableGovMode = (c.ui.Selection(Ctl::Rpm) == 1 || c.ui.Selection(Ctl::Rpm) == 2) ? 0 : 1;
    if (c.ui.Enabled(Ctl::MotConst) && !c.ui.Unedited(Ctl::MotConst)) {
        if (const auto k = numtext::ParseLeadingInt(Narrow(c.ui.Text(Ctl::MotConst))))
            Store(c.config.KMotor, *k & 0xFF);
    }
    c.config.DilaPattern = (c.config.KMotor == 1 && c.config.DisableGovMode == 0) ? 1 : 0;
}

std::optional<uint8_t> TypedGain(const Controls& ui, Ctl id)
{
    if (const auto x = TypedReal(ui, id, 0.0, 255 / kGainScale))
        return static_cast<uint8_t>(*x * kGainScale);
    return std::nullopt;
}

void StoreGains(MappingContext& c)
{
    if (const auto v = TypedGain(c.ui, Ctl::PGain))
        c.config.PGain = *v;
    if (const auto v = TypedGain(c.ui, Ctl::IGain))
        c.config.IGain = *v;
    if (const auto v = TypedGain(c.ui, Ctl::Pt1Gain))
        c.config.PGainFilt = *v;
    c.config.DGain = c.config.PGainFilt;
    if (c.ui.Enabled(Ctl::Pt1))
        Store(c.config.PGainFilter, c.ui.Spin(Ctl::Pt1));

    // The preset numbers win over the expert values.
    const int p = c.ui.Spin(Ctl::GovPValue);
    if (p >= 1 && p <= kGovernorPresetCount) {
        const GovernorSet_t& set = c.governorP[p - 1];
        c.config.PGain = set.PGain;
        c.config.PGainFilt = set.Pt1Gain;
        c.config.PGainFilter = set.Pt1Filter;
        c.config.DGain = set.Pt1Gain;
    }
    const int i = c.ui.Spin(Ctl::GovIValue);
    if (i >= 1 && i <= kGovernorPresetCount)
        c.config.IGain = c.governorI[i - 1];
}

void StoreGovSpeed(MappingContext& c)
{
    if (const auto x = TypedReal(c.ui, Ctl::GovSpeed, 0.0, kGovTickMs))
        Store(c.config.GovTmrTicks, static_cast<long long>((*x * 255 + kGovTickMs / 2) / kGovTickMs));
}

void ShowLockSetup(MappingContext& c)
{
    const uint8_t v = c.config.LockSetup;
    ShowCheck(c.ui, Ctl::LockRCSetup, v == 0xFE, v == 0 || v == 0xFE);
}
void StoreLockSetup(MappingContext& c) { StoreTwoState(c.ui, Ctl::LockRCSetup, c.config.LockSetup, 0, 0xFE); }

// Feature flags: bit 6 keeps the mAh count, bit 5 positions after the brake,
// bit 7 set means no flag is valid. Bits are only ever set here.
constexpr uint8_t kFlagmAhKeep = 0x40;
constexpr uint8_t kFlagPosAfterBrake = 0x20;
constexpr uint8_t kFlagsInvalid = 0x80;

void ShowFeatureFlags(MappingContext& c)
{
    const uint8_t f = c.config.FeatureFlags;
    if (f & kFlagsInvalid)
        return;
    c.ui.Tick(Ctl::mAhKeep, f & kFlagmAhKeep);
    c.ui.Tick(Ctl::PosAfterBrake, f & kFlagPosAfterBrake);
}
void StoreFeatureFlags(MappingContext& c)
{
    if (c.ui.Ticked(Ctl::mAhKeep))
        c.config.FeatureFlags |= kFlagmAhKeep;
    if (c.ui.Ticked(Ctl::PosAfterBrake))
        c.config.FeatureFlags |= kFlagPosAfterBrake;
}

// Signal input and the second channel.
void ShowIds(MappingContext& c)
{
    ShowSpin<&EEConfig::ID1, Ctl::ID1>(c);
    ShowSpin<&EEConfig::ID2, Ctl::ID2>(c);
    c.steps.EnableMultiChannel(c.config.SigInType != 0);
    ShowPosition(c.ui, Ctl::SigInType, c.config.SigInType);
}
void ShowFuncId2(MappingContext& c) { ShowPosition(c.ui, Ctl::FuncID2, c.config.FuncModeID2); }
void StoreIds(MappingContext& c)
{
    StoreSpin<&EEConfig::ID1, Ctl::ID1>(c);
    StoreSpin<&EEConfig::ID2, Ctl::ID2>(c);
    if (const auto p = StoredPosition(c.ui, Ctl::FuncID2))
        Store(c.config.FuncModeID2, *p);
    if (const auto p = StoredPosition(c.ui, Ctl::SigInType))
        Store(c.config.SigInType, *p);
}

// Positioning: power, setpoint with the direction in bit 0, mechanical adjust.
void ShowPositioning(MappingContext& c)
{
    ShowSpin<&EEConfig::PropPositionPower, Ctl::PropPosPower>(c);
    c.ui.Tick(Ctl::PosDir, c.config.PropPositionOffset & 1);
    c.ui.SetSpin(Ctl::PosSetp, c.config.PropPositionOffset >> 1);
    ShowSpin<&EEConfig::PropPosMechAdjust, Ctl::PropMechAdjust>(c);
}
void StorePositioning(MappingContext& c)
{
    StoreSpin<&EEConfig::PropPositionPower, Ctl::PropPosPower>(c);
    Store(c.config.PropPositionOffset, c.ui.Spin(Ctl::PosSetp) * 2 + (c.ui.Ticked(Ctl::PosDir) ? 1 : 0));
    StoreSpin<&EEConfig::PropPosMechAdjust, Ctl::PropMechAdjust>(c);
}

// BEC voltage in 0.1 V, at most 9.0 V.
constexpr double kBecMaxVolt = 9.0;

void ShowBecVoltage(MappingContext& c)
{
    const bool enabled = c.ui.Enabled(Ctl::BecVoltage);
    c.ui.SetText(Ctl::BecVoltage, enabled ? Real2(c.config.BecVoltage / 10.0) : L"");
    c.steps.EnableBecSettings(enabled);
}
void StoreBecVoltage(MappingContext& c)
{
    const auto x = TypedReal(c.ui, Ctl::BecVoltage, 0.0, 1e6);
    if (!x)
        return;
    double volt = *x;
    if (volt > kBecMaxVolt) {
        volt = kBecMaxVolt;
        c.ui.SetText(Ctl::BecVoltage, Real2(volt));
    }
    Store(c.config.BecVoltage, static_cast<long long>((volt + 0.01) * 10));
}

// Current limit in 0.01 A (0 shows 600 A).
void ShowCurrentLimit(MappingContext& c)
{
    c.ui.SetSpin(Ctl::CurLimit, c.config.CurrentLimit == 0 ? 600 : c.config.CurrentLimit / 100);
}
void StoreCurrentLimit(MappingContext& c) { Store(c.config.CurrentLimit, c.ui.Spin(Ctl::CurLimit) * 100LL); }

// Current calibration: offset in 10 mA, gain correction in hundredths of
// CurrentGain shown in percent. The percentage is rounded both ways, so that a
// shown percentage is stored as exactly that percentage, and the record keeps
// its value while the spin still shows it.
int GainPercent(int16_t delta, uint16_t gain) { return static_cast<int>(DivRound(delta * 100LL, gain)); }

void ShowCalibration(MappingContext& c)
{
    c.ui.SetSpin(Ctl::FineOffset, c.config.CurrentOffsDelta * 10LL);
    if (c.config.CurrentGain != 0)
        c.ui.SetSpin(Ctl::FineGain, GainPercent(c.config.CurrentGainDelta, c.config.CurrentGain));
    if (c.ui.Spin(Ctl::FineOffset) != 0)
        c.ui.Enable(Ctl::CalibrateToMinimum, false);
}
void StoreCalibration(MappingContext& c)
{
    Store(c.config.CurrentOffsDelta, c.ui.Spin(Ctl::FineOffset) / 10);
    const uint16_t gain = c.config.CurrentGain;
    if (gain != 0) {
        const int percent = c.ui.Spin(Ctl::FineGain);
        if (GainPercent(c.config.CurrentGainDelta, gain) != percent)
            Store(c.config.CurrentGainDelta, DivRound(percent * static_cast<long long>(gain), 100));
        if (c.ui.Spin(Ctl::FineOffset) != 0)
            c.ui.Enable(Ctl::CalibrateToMinimum, false);
    }
}

// Torque control: on/off, the minimum current and the maximum (the current
// limit), both capped by the current limit.
void ShowTorque(MappingContext& c)
{
    const bool on = c.config.CurGovOn == 1;
    ShowCheck(c.ui, Ctl::TorqueControl, on, c.config.CurGovOn <= 1);
    c.ui.Enable(Ctl::CurMinTorque, on);
    c.ui.SetSpin(Ctl::CurMinTorque, c.config.MinCurGov / 100);
}
void StoreTorque(MappingContext& c)
{
    if (c.ui.Unedited(Ctl::TorqueControl)) {
        c.ui.Enable(Ctl::CurMinTorque, false);
        return;
    }
    const bool on = c.ui.Ticked(Ctl::TorqueControl);
    c.ui.Enable(Ctl::CurMinTorque, on);
    c.config.CurGovOn = on ? 1 : 0;
    if (!on)
        return;
    const long long limit = c.config.CurrentLimit;
    Store(c.config.MaxCurGov, std::min(c.ui.Spin(Ctl::CurLimit) * 100LL, limit));
    Store(c.config.MinCurGov, std::min(c.ui.Spin(Ctl::CurMinTorque) * 100LL, limit));
}

// Motor poles and gear.
void ShowGear(MappingContext& c)
{
    c.ui.SetSpin(Ctl::Poles, c.config.MotPolePairs * 2);
    ShowSpin<&EEConfig::PinionTooths, Ctl::MotPinTooths>(c);
    ShowSpin<&EEConfig::HZR, Ctl::MainPinTooths>(c);
    if (c.config.KMotor > 1 && c.config.KMotorExt > 1)
        c.ui.Enable(Ctl::CalcRpm, true);
}
void ShowGearRatio(MappingContext& c)
{
    const int pinion = c.ui.Spin(Ctl::MotPinTooths);
    c.ui.SetText(Ctl::GearRatio, pinion != 0 ? Real2(static_cast<double>(c.ui.Spin(Ctl::MainPinTooths)) / pinion) : L"");
}
void StoreGear(MappingContext& c)
{
    if (c.ui.Spin(Ctl::Poles) < 2)
        c.ui.SetSpin(Ctl::Poles, 2);
    const int pairs = c.ui.Spin(Ctl::Poles) / 2;
    Store(c.config.MotPolePairs, pairs);
    c.ui.SetSpin(Ctl::Poles, pairs * 2);
    if (c.ui.Spin(Ctl::MainPinTooths) == 0) {
        c.ui.SetSpin(Ctl::MotPinTooths, 1);
        c.ui.SetSpin(Ctl::MainPinTooths, 1);
    } else {
        StoreSpin<&EEConfig::PinionTooths, Ctl::MotPinTooths>(c);
    }
    StoreSpin<&EEConfig::HZR, Ctl::MainPinTooths>(c);
}

// Telemetry protocol and the sensor addresses of the bus: one nibble per
// sensor value, a mask bit per value sent.
struct SensorAddress {
    Ctl choice;
    uint8_t EEConfig::*byte;
    int shift;  // 4: high nibble, 0: low nibble
};
constexpr SensorAddress kSensorAddresses[] = {
    {Ctl::AddrUBat, &EEConfig::SensAddr01, 4}, {Ctl::AddrIBat, &EEConfig::SensAddr01, 0},
    {Ctl::AddrRpm, &EEConfig::SensAddr23, 4},  {Ctl::AddrTFet, &EEConfig::SensAddr23, 0},
    {Ctl::AddrmAh, &EEConfig::SensAddr45, 4},  {Ctl::AddrPwm, &EEConfig::SensAddr45, 0},
    {Ctl::AddrSetp, &EEConfig::SensAddr67, 4},
};
constexpr int kSensorCount = static_cast<int>(std::size(kSensorAddresses));
constexpr uint8_t kTeleTypeOther = 0xFF;  // stored for the last item, "Other"
constexpr int kTeleOtherPosition = 10;

void ShowTelemetry(MappingContext& c)
{
    for (int n = 0; n < kSensorCount; ++n) {
        const SensorAddress& a = kSensorAddresses[n];
        const bool sent = c.config.EnableTeleValMask & (1u << n);
        c.ui.Select(a.choice, sent ? (c.config.*a.byte >> a.shift) & 0x0F : 0);
    }
    const uint8_t t = c.config.TeleType;
    if (t >= 1 && t <= 10) {
        c.ui.Select(Ctl::TeleType, t - 1);
        return;
    }
    c.state.reservedTeleType = t;
    c.ui.Select(Ctl::TeleType, t == kTeleTypeOther ? kTeleOtherPosition : -1);
}
void StoreTelemetry(MappingContext& c)
{
    const int p = c.ui.Selection(Ctl::TeleType);
    if (p >= 0 && p < kTeleOtherPosition)
        Store(c.config.TeleType, p + 1);
    else if (c.state.reservedTeleType == -1)
        c.config.TeleType = kTeleTypeOther;

    // Bits and nibbles without a choice are kept.
    uint16_t mask = c.config.EnableTeleValMask & ~((1u << kSensorCount) - 1);
    for (int n = 0; n < kSensorCount; ++n) {
        const SensorAddress& a = kSensorAddresses[n];
        uint8_t& byte = c.config.*a.byte;
        byte &= static_cast<uint8_t>(~(0x0F << a.shift));
        const int position = c.ui.Selection(a.choice);
        if (position > 0) {
            mask |= 1u << n;
            byte |= static_cast<uint8_t>(position << a.shift);
        }
    }
    c.config.EnableTeleValMask = mask;
}

// Alarms: capacity in 10 mAh, battery voltage in 0.01 V, current in 0.01 A.
void ShowCapacityAlarm(MappingContext& c) { c.ui.SetSpin(Ctl::TelemAhAlarm, c.config.mAhLimit * 10LL); }
void ShowLimitAlarms(MappingContext& c)
{
    c.ui.SetText(Ctl::UBatAlarmMin, Real2(c.config.VoltLimitLow / 100.0));
    c.ui.SetText(Ctl::CurrentAlarmHigh, Real2(c.config.AmpLimitHigh / 100.0));
}
// A hundredth-unit alarm from its text, rounded (the text shows two decimals).
void StoreHundredths(const Controls& ui, Ctl id, uint16_t& field)
{
    if (const auto x = TypedReal(ui, id, 0.0, 655.35))
        field = static_cast<uint16_t>(std::lround(*x * 100));
}
void StoreAlarms(MappingContext& c)
{
    Store(c.config.mAhLimit, c.ui.Spin(Ctl::TelemAhAlarm) / 10);
    StoreSpin<&EEConfig::MaxPeriod_ms, Ctl::MaxPeriod>(c);
    StoreSpin<&EEConfig::MinPeriod_ms, Ctl::MinPeriod>(c);
    StoreHundredths(c.ui, Ctl::UBatAlarmMin, c.config.VoltLimitLow);
    char line[40];
    std::snprintf(line, sizeof line, "VoltLimitLow: %hd\n", static_cast<short>(c.config.VoltLimitLow));
    c.steps.ConsoleLine(line);
    StoreHundredths(c.ui, Ctl::CurrentAlarmHigh, c.config.AmpLimitHigh);
}

void ShowPeriods(MappingContext& c)
{
    ShowSpin<&EEConfig::MaxPeriod_ms, Ctl::MaxPeriod>(c);
    ShowSpin<&EEConfig::MinPeriod_ms, Ctl::MinPeriod>(c);
}

// End marker: every record written or saved carries it.
void StoreEndMarker(MappingContext& c)
{
    if (c.config.Crc != EECONFIG_END_MARKER)
        c.steps.WarnEndMarker();
    c.config.Crc = EECONFIG_END_MARKER;
}

#define FIELD(name) FieldSpan { #name, offsetof(EEConfig, name), sizeof(EEConfig::name) }

}  // namespace

// ---------------------------------------------------------------------------
// The two directions, in the window's step order.

void CopyValuesToControls(MappingContext& c)
{
    c.ui.Enable(Ctl::CalibrateToMinimum, true);
    ShowMode(c);
    ShowCurrentGain(c, c.text.ampCalLabel);
    ShowTiming(c);
    ShowCellCount(c);
    ShowBatteryType(c);
    ShowFirmwareGates(c);
    ShowFixedVoltageEnabling(c);
    ShowCutOffVolt(c);
    ShowBrake(c);
    ShowFreeWheel(c);
    ShowSticks(c);
    ShowThrottleResponse(c);
    c.steps.EvalSpinUp();
    ShowStartPower(c);
    ShowRpmControl(c);
    c.steps.RpmModeClicked();
    ShowMotorConstant(c);
    ShowGains(c);
    ShowGovernorPresets(c);
    ShowLockSetup(c);
    c.steps.AutotimingClicked();
    ShowCutOff(c);
    ShowSpin<&EEConfig::PGainFilter, Ctl::Pt1>(c);
    ShowStartupBehave(c);
    ShowFeatureFlags(c);
    ShowIds(c);
    ShowBecVoltage(c);
    c.steps.ShowLogValues();
    ShowCurrentLimit(c);
    ShowGear(c);
    ShowCalibration(c);
    ShowTorque(c);
    ShowTelemetry(c);
    ShowCapacityAlarm(c);
    ShowFuncId2(c);
    ShowPositioning(c);
    ShowGearRatio(c);
    ShowPeriods(c);
    ShowLimitAlarms(c);
    c.steps.CheckCompat();
}

void CopyControlsToValues(MappingContext& c)
{
    StoreTiming(c);
    StoreBattery(c);
    StoreCellCount(c);
    StoreCutOffVolt(c);
    StoreSticks(c);
    StoreThrottleResponse(c);
    StoreStartPower(c);
    StoreFade(c);
    StoreBrake(c);
    StoreFreeWheel(c);
    StoreRpmControl(c);
    StoreGains(c);
    StoreGovSpeed(c);
    StoreLockSetup(c);
    StoreStartupBehave(c);
    StoreFeatureFlags(c);
    StorePositioning(c);
    StoreIds(c);
    StoreBecVoltage(c);
    c.steps.StoreLogCounters();
    StoreCurrentLimit(c);
    StoreCalibration(c);
    StoreTorque(c);
    StoreGear(c);
    StoreTelemetry(c);
    StoreAlarms(c);
    StoreEndMarker(c);
}

const std::vector<BinderInfo>& Binders()
{
    static const std::vector<BinderInfo> binders = {
        {"operating mode", {FIELD(ProgrammedMode)}},
        {"current gain", {FIELD(CurrentGain)}},
        {"timing", {FIELD(Timing), FIELD(Autotiming)}},
        {"cell count", {FIELD(LiCellCount)}},
        {"cut-off threshold", {FIELD(CutOffVoltageNr)}},
        {"battery and cut-off", {FIELD(BattType), FIELD(PowerCutOffType), FIELD(BattLimit)}},
        {"brake", {FIELD(BrakePwm), FIELD(BrakeLimit)}},
        {"freewheel", {FIELD(FreeRunDemand)}},
        {"start power and PWM", {FIELD(MinStartPwm), FIELD(MaxStartPwm), FIELD(PwmFreq), FIELD(StartPwmFreq)}},
        {"initial torque", {FIELD(StartupBehave)}},
        {"throttle response", {FIELD(SoftAccel), FIELD(SoftPower), FIELD(SoftBlendingFactor)}},
        {"stick values", {FIELD(PpmPeriod), FIELD(StickZero), FIELD(StickRange)}},
        {"governor", {FIELD(DisableGovMode), FIELD(KMotor), FIELD(KMotorExt), FIELD(DilaPattern), FIELD(PGain),
                      FIELD(IGain), FIELD(PGainFilt), FIELD(DGain), FIELD(PGainFilter), FIELD(GovTmrTicks)}},
        {"stick setup lock", {FIELD(LockSetup)}},
        {"feature flags", {FIELD(FeatureFlags)}},
        {"signal input", {FIELD(ID1), FIELD(ID2), FIELD(SigInType), FIELD(FuncModeID2)}},
        {"positioning", {FIELD(PropPositionPower), FIELD(PropPositionOffset), FIELD(PropPosMechAdjust)}},
        {"BEC voltage", {FIELD(BecVoltage)}},
        {"log page", {FIELD(TxDropouts), FIELD(TempHighs), FIELD(OverCurrents), FIELD(BrownOutResets),
                      FIELD(BattLows), FIELD(OvrSpeeds), FIELD(SyncLostPrev), FIELD(OverVoltages),
                      FIELD(PeakValues)}},
        {"current limit", {FIELD(CurrentLimit)}},
        {"current calibration", {FIELD(CurrentOffsDelta), FIELD(CurrentGainDelta)}},
        {"torque control", {FIELD(CurGovOn), FIELD(MaxCurGov), FIELD(MinCurGov)}},
        {"poles and gear", {FIELD(MotPolePairs), FIELD(PinionTooths), FIELD(HZR)}},
        {"telemetry", {FIELD(TeleType), FIELD(EnableTeleValMask), FIELD(SensAddr01), FIELD(SensAddr23),
                       FIELD(SensAddr45), FIELD(SensAddr67)}},
        {"alarms", {FIELD(mAhLimit), FIELD(VoltLimitLow), FIELD(AmpLimitHigh)}},
        {"spin periods", {FIELD(MinPeriod_ms), FIELD(MaxPeriod_ms)}},
        {"end marker", {FIELD(Crc)}},
    };
    return binders;
}

const std::vector<FieldSpan>& PassedThrough()
{
    static const std::vector<FieldSpan> fields = {
        FIELD(Id),           FIELD(SetupStatus),  FIELD(DataSetVersion), FIELD(MaxPwmTicksPerRev),
        FIELD(ReverseAllow), FIELD(StickRangeID2), FIELD(StickZeroID2), FIELD(EnaID2),
        FIELD(res_array),    FIELD(Reserve),      FIELD(LambdaMotor_L), FIELD(LambdaMotor_H),
        FIELD(SensAddr89),   FIELD(SensAddrAB),   FIELD(SensAddrCD),   FIELD(SensAddrEF),
        FIELD(TAdcBemf),     FIELD(BlendPwmOvrRpm), FIELD(Reserve2),   FIELD(Signature),
    };
    return fields;
}

#undef FIELD

}  // namespace mapping
