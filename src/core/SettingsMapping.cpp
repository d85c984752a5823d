#include "SettingsMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

#include "NumberText.h"
#include "Gates.h"
#include "LogValues.h"
#include "PresetTables.h"
#include "SettingFormulas.h"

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
#define ESC_CONTROL_SPEC(id, kind, member, min, max) {Ctl::id, Kind::kind, #member, min, max},
    ESC_MAPPED_CONTROLS(ESC_CONTROL_SPEC)
#undef ESC_CONTROL_SPEC
};

// ---------------------------------------------------------------------------
// The control model.

namespace {

constexpr Ctl kBatteryButtons[] = {Ctl::AccuNixx, Ctl::AccuLiPo, Ctl::AccuCustom, Ctl::AccuLiFe, Ctl::AccuLiPoHV};

Kind KindOf(Ctl id) { return SpecOf(id).kind; }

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


void Controls::Took(Ctl id, int number, std::wstring text)
{
    ControlState& s = (*this)[id];
    if (s.number != number || s.text != text)
        Release(id);
    s.number = number;
    s.text = std::move(text);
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

// The number an enabled text control holds, within lo..hi; none while the
// control is disabled or holds no number.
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

// A spin for a record value shown as `shown`: held when the spin cannot show
// it (clamped) or when it does not convert back to the record's value.
void ShowSpin(Controls& ui, Ctl id, long long shown, bool exact = true)
{
    ui.SetSpin(id, shown);
    if (!exact || ui.Spin(id) != shown)
        ui.Hold(id);
}

// A choice or radio box for a record value: an item, or for a value without
// an item no item (choice) or what it showed (radio box), held so that the
// record keeps its value.
void ShowPosition(Controls& ui, Ctl id, int position)
{
    if (!ui.Select(id, position))
        ui.Hold(id);
}

// The position to store, or none when the control holds no item or is held.
std::optional<int> StoredPosition(const Controls& ui, Ctl id)
{
    if (ui.Held(id) || ui.Selection(id) < 0)
        return std::nullopt;
    return ui.Selection(id);
}

template <typename T>
void Store(T& field, long long value)
{
    field = static_cast<T>(value);  // the low 8 or 16 bits
}

// A field shown as it is in a spin, and stored back unless held.
template <auto Field, Ctl Id>
void ShowField(MappingContext& c)
{
    ShowSpin(c.ui, Id, c.config.*Field);
}
template <auto Field, Ctl Id>
void StoreField(MappingContext& c)
{
    if (!c.ui.Held(Id))
        Store(c.config.*Field, c.ui.Spin(Id));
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
    if (!ui.Held(id))
        field = ui.Ticked(id) ? on : off;
}

void EnableAll(Controls& ui, std::initializer_list<Ctl> ids, bool enable)
{
    for (Ctl id : ids)
        ui.Enable(id, enable);
}

// ---------------------------------------------------------------------------
// Rules of the controls that depend on others, shared by the user's input and
// the record-to-controls run.

void PerCellBattery(Controls& ui)
{
    EnableAll(ui, {Ctl::CellCount, Ctl::CutOffVolt}, true);
    ui.Enable(Ctl::FixedVoltageBox, false);
    ui.Tick(Ctl::FixedVoltageBox, false);
}

void FixedVoltageRule(Controls& ui)
{
    const bool fixed = ui.Ticked(Ctl::FixedVoltageBox);
    EnableAll(ui, {Ctl::CellCount, Ctl::CutOffVolt, Ctl::AccuNixx, Ctl::AccuLiFe, Ctl::AccuLiPo}, !fixed);
    if (fixed) {
        ui.Enable(Ctl::AccuCustom, true);
        ui.Tick(Ctl::AccuCustom, true);
    } else {
        ui.Tick(Ctl::AccuLiPo, true);
    }
    ui.Enable(Ctl::FixedVoltageText, fixed);
}

void PowerCutRule(Controls& ui, const MappingState& state)
{
    const std::initializer_list<Ctl> perCell = {Ctl::CellCount, Ctl::CutOffVolt,     Ctl::AccuNixx,
                                                Ctl::AccuLiPo,  Ctl::AccuLiFe,       Ctl::CellCountLabel};
    if (ui.Selection(Ctl::PowerCut) == 0) {  // "Off"
        EnableAll(ui, perCell, false);
        ui.Enable(Ctl::FixedVoltageText, false);
        ui.SetText(Ctl::FixedVoltageText, L"0.0");
        ui.Enable(Ctl::FixedVoltageBox, false);
        return;
    }
    ui.Tick(Ctl::AccuLiPo, true);
    ui.Tick(Ctl::FixedVoltageBox, false);
    EnableAll(ui, perCell, true);
    if (state.fixedBattCapEna)
        EnableAll(ui, {Ctl::FixedVoltageText, Ctl::FixedVoltageBox}, true);
}

enum BrakeItem { BRAKE_OFF = 0, BRAKE_NORMAL = 1, BRAKE_ACRO = 2 };
constexpr int kAcroBrakeLimit = 79;  // %

void BrakeEnabling(Controls& ui, int type)
{
    ui.Enable(Ctl::BrakeStrength, type == BRAKE_NORMAL || type == BRAKE_ACRO);
    ui.Enable(Ctl::BrakeLimit, type == BRAKE_ACRO);
}

void BrakeRule(Controls& ui)
{
    const int type = ui.Selection(Ctl::BrakeType);
    if (type == BRAKE_NORMAL)
        ui.SetSpin(Ctl::BrakeLimit, 100);
    else if (type == BRAKE_ACRO)
        ui.SetSpin(Ctl::BrakeLimit, kAcroBrakeLimit);
    BrakeEnabling(ui, type);
}

void FreeWheelRule(Controls& ui)
{
    if (ui.Ticked(Ctl::FreeWheel)) {
        ui.Enable(Ctl::FreeWheelAlwaysOn, true);
    } else {
        ui.Tick(Ctl::FreeWheelAlwaysOn, false);
        ui.Enable(Ctl::FreeWheelAlwaysOn, false);
    }
}

void AutotimingRule(Controls& ui) { ui.Enable(Ctl::Timing, !ui.Ticked(Ctl::Autotiming)); }

enum RpmItem { RPM_OFF = 0, RPM_GOV = 1, RPM_GOV_STORE = 2 };

// The governor's values follow the RPM control; governor and governor store
// write their state into the motor-constant text.
void RpmRule(Controls& ui)
{
    const int item = ui.Selection(Ctl::Rpm);
    EnableAll(ui, {Ctl::MotConst, Ctl::PGain, Ctl::IGain, Ctl::Pt1Gain, Ctl::Pt1, Ctl::GovSpeed}, item != RPM_OFF);
    if (item != RPM_OFF)
        ui.SetText(Ctl::MotConst, item == RPM_GOV ? L"0" : item == RPM_GOV_STORE ? L"1" : L"");
}

// Unticking "teached in" at governor store forgets the taught-in constant.
void TeachInRule(Controls& ui)
{
    if (!ui.Ticked(Ctl::GovStoreTeachedIn) && ui.Selection(Ctl::Rpm) == RPM_GOV_STORE)
        ui.SetText(Ctl::MotConst, L"1");
}

void TorqueRule(Controls& ui) { ui.Enable(Ctl::CurMinTorque, ui.Ticked(Ctl::TorqueControl)); }

constexpr int kSigInAnalog = 5;
constexpr int kAnalogPpmPeriod = 25000;  // µs, the period of an analogue throttle input
constexpr int kMikadoPpmPeriod = 17400;  // µs, the Mikado telemetry's period

void GearRatioRule(Controls& ui)
{
    ui.SetText(Ctl::GearRatio, Widen(settings::GearRatioText(static_cast<unsigned>(ui.Spin(Ctl::MainPinTooths)),
                                                             static_cast<unsigned>(ui.Spin(Ctl::MotPinTooths)))));
}

}  // namespace

bool EnableTelemetryAlarms(Controls& ui, uint32_t fwVersion)
{
    const TelemetryAlarms alarms = TelemetryAlarmsFor(ui.Selection(Ctl::TeleType), fwVersion);
    ui.Enable(Ctl::UBatAlarmMin, alarms.voltage);
    ui.Enable(Ctl::CurrentAlarmHigh, alarms.current);
    ui.Enable(Ctl::TelemAhAlarm, alarms.capacity);
    return alarms.showAddressRow;
}

namespace {

InputEffect TeleTypeRule(Controls& ui, const MappingState& state)
{
    InputEffect e;
    const int item = ui.Selection(Ctl::TeleType);
    e.hideAddressRow = true;
    e.showAddressRow = EnableTelemetryAlarms(ui, state.fwVersion);
    switch (item) {
    case TELE_TYPE_ZELTO:
        e.notice = Notice::TeleExternal;
        break;
    case TELE_TYPE_MIK:
        ui.SetSpin(Ctl::PpmPeriod, kMikadoPpmPeriod);
        e.evalSpinUp = true;
        break;
    case TELE_TYPE_MSBV2:
        e.showTeleOptions = e.showAddressRow;
        break;
    case TELE_TYPE_SPEKTR_SRXL:
        e.notice = Notice::TeleNotYet;
        ui.Select(Ctl::TeleType, TELE_TYPE_ZELTO);
        break;
    case TELE_TYPE_SPEKTR_X_BUS:
    case TELE_TYPE_FRSKY:
    case TELE_TYPE_FUTABA:
    case TELE_TYPE_PB_SYS:
        e.notice = Notice::TeleCable;
        break;
    case TELE_TYPE_FW_SPEC:
        e.notice = Notice::TeleReserved;
        break;
    default:
        break;
    }
    return e;
}

}  // namespace

void ApplyLogActions(const Controls& ui, EEConfig& record)
{
    if (ui.Pressed(Ctl::LogClear))
        ClearEventCounters(record);
    if (ui.Pressed(Ctl::LogReset))
        ResetPeakLog(record);
}

void ForgetLogActions(Controls& ui)
{
    ui[Ctl::LogReset].number = 0;
    ui[Ctl::LogClear].number = 0;
}

void MultiChannel(Controls& ui, bool on)
{
    EnableAll(ui, {Ctl::ID2, Ctl::FuncID2, Ctl::StRangeID2, Ctl::StZeroID2}, on);
}

InputEffect ApplyInput(Controls& ui, const MappingState& state, Ctl id)
{
    InputEffect e;
    switch (id) {
    case Ctl::AccuNixx:
        EnableAll(ui, {Ctl::CellCount, Ctl::CutOffVolt, Ctl::FixedVoltageBox}, false);
        ui.Tick(Ctl::FixedVoltageBox, false);
        break;
    case Ctl::AccuLiPo:
    case Ctl::AccuLiFe:
    case Ctl::AccuLiPoHV:
        PerCellBattery(ui);
        break;
    case Ctl::AccuCustom:
        EnableAll(ui, {Ctl::CellCount, Ctl::CutOffVolt}, false);
        ui.Enable(Ctl::FixedVoltageBox, true);
        ui.Tick(Ctl::FixedVoltageBox, true);
        ui.Enable(Ctl::FixedVoltageText, true);
        break;
    case Ctl::FixedVoltageBox:
        FixedVoltageRule(ui);
        break;
    case Ctl::PowerCut:
        PowerCutRule(ui, state);
        break;
    case Ctl::BrakeType:
        BrakeRule(ui);
        break;
    case Ctl::FreeWheel:
    case Ctl::FreeWheelAlwaysOn:
        FreeWheelRule(ui);
        break;
    case Ctl::Autotiming:
        AutotimingRule(ui);
        break;
    case Ctl::StartupBehave:
        ui.SetSpin(Ctl::StartPwmFreq, ui.Selection(Ctl::StartupBehave) == 0 ? 18 : 32);
        break;
    case Ctl::Rpm:
        RpmRule(ui);
        e.evalSpinUp = true;  // a governor steps every 50 ms, not per pulse
        break;
    case Ctl::GovStoreTeachedIn:
        TeachInRule(ui);
        break;
    case Ctl::MotPinTooths:
    case Ctl::MainPinTooths:
        GearRatioRule(ui);
        break;
    case Ctl::TorqueControl:
        TorqueRule(ui);
        break;
    case Ctl::SigInType: {
        const int item = ui.Selection(Ctl::SigInType);
        MultiChannel(ui, item != 0);
        if (item == kSigInAnalog) {
            ui.SetSpin(Ctl::PpmPeriod, kAnalogPpmPeriod);
            e.evalSpinUp = true;
        }
        break;
    }
    case Ctl::TeleType:
        e = TeleTypeRule(ui, state);
        break;
    case Ctl::StRange:
    case Ctl::PpmPeriod:
    case Ctl::StRangeID2:
        e.evalSpinUp = true;
        break;
    default:
        break;
    }
    return e;
}

void CalibrateToMinimum(Controls& ui, std::string_view minimumAmpsText)
{
    const settings::Calibration cal = settings::CalibrateToMinimum(minimumAmpsText);
    ui.SetSpin(Ctl::FineOffset, cal.offset);
    if (cal.disableButton)
        ui.Enable(Ctl::CalibrateToMinimum, false);
}

void BecSliderMoved(Controls& ui, int sliderTenths)
{
    ui.SetText(Ctl::BecVoltage, Widen(settings::BecVoltageText(sliderTenths)));
}

namespace {

// ---------------------------------------------------------------------------
// Binder steps. Each Show* puts record fields into the controls, each Store*
// the controls into the record; the table below says which row owns which.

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
void ShowCurrentGain(MappingContext& c)
{
    c.ui.SetText(Ctl::AmpCalibLabel, c.text.ampCalLabel);
    c.ui.SetText(Ctl::AmpCalibText, Int(c.config.CurrentGain * 10LL));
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
void ShowAutotimingRule(MappingContext& c) { AutotimingRule(c.ui); }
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

// Rule 1: the button of the type, with the per-cell buttons enabled for this
// record; a type without a button leaves the group, held, and disables the
// NiXX, LiFe and LiPo buttons and the voltage text. Then the firmware gate
// and rule 2.
void ShowBatteryType(MappingContext& c)
{
    const uint8_t t = c.config.BattType;
    if (t <= 4) {
        c.ui.Tick(kButtonOfType[t], true);
        c.state.fixedBattCapEna = t == 2;
        EnableAll(c.ui, {Ctl::AccuNixx, Ctl::AccuLiFe, Ctl::AccuLiPo, Ctl::CellCountLabel}, true);
    } else {
        for (Ctl b : kBatteryButtons)
            c.ui.Hold(b);
        EnableAll(c.ui, {Ctl::AccuNixx, Ctl::AccuLiFe, Ctl::AccuLiPo, Ctl::FixedVoltageText}, false);
    }
    c.ui.Enable(Ctl::AccuLiPoHV, c.state.fwVersion >= kFirstFirmwareLiPoHV);
    if (!c.state.fixedBattCapEna)
        EnableAll(c.ui, {Ctl::FixedVoltageBox, Ctl::FixedVoltageText}, false);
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
        EnableAll(c.ui, {Ctl::CellCount, Ctl::CutOffVolt, Ctl::AccuNixx, Ctl::AccuLiFe, Ctl::AccuLiPo}, false);
        c.ui.Enable(Ctl::FixedVoltageBox, true);
        c.ui.Tick(Ctl::FixedVoltageBox, true);
        c.ui.Enable(Ctl::FixedVoltageText, true);
        c.ui.SetText(Ctl::FixedVoltageText, Real2(c.config.BattLimit / 10.0));
    } else {
        c.ui.Tick(Ctl::FixedVoltageBox, false);
        c.ui.Enable(Ctl::FixedVoltageBox, false);
        EnableAll(c.ui, {Ctl::CellCount, Ctl::CutOffVolt}, true);
        c.ui.Enable(Ctl::FixedVoltageText, false);
    }
}

// Rules 4 to 6.
void StoreBattery(MappingContext& c)
{
    bool held = true;
    for (Ctl b : kBatteryButtons)
        held = held && c.ui.Held(b);
    if (!held) {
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
    } else if (!c.ui.Held(Ctl::PowerCut)) {
        c.config.PowerCutOffType = c.ui.Selection(Ctl::PowerCut) == 2 ? 1 : 0;
    }

    const bool fixed = c.ui.Ticked(Ctl::FixedVoltageBox);
    EnableAll(c.ui, {Ctl::CellCount, Ctl::CutOffVolt}, !fixed);
    c.ui.Enable(Ctl::FixedVoltageText, fixed);
    if (fixed) {
        c.config.BattType = 2;
        if (const auto x = TypedReal(c.ui, Ctl::FixedVoltageText, 0.0, 6553.5))
            Store(c.config.BattLimit, static_cast<long long>(*x * 10 + 0.5));
    }
}

// Brake: strength and limit in percent of 255, the type derived.
int BrakePercent(uint8_t v) { return (v * 100 + 128) >> 8; }
// A brake value for a percentage: the record's own value while the spin is
// held or still shows it, otherwise the value that shows as that percentage
// again (the inverse of BrakePercent, rounded: 255 / 100 truncated would show
// 50 % as 49 % and 97 % as 96 %).
uint8_t BrakeValue(const Controls& ui, Ctl id, uint8_t recorded)
{
    const int percent = ui.Spin(id);
    if (ui.Held(id) || BrakePercent(recorded) == percent)
        return recorded;
    return static_cast<uint8_t>(std::min(255LL, DivRound(percent * 256LL, 100)));
}
int BrakeTypeOf(const EEConfig& r) { return r.BrakePwm == 0 ? BRAKE_OFF : r.BrakeLimit == 0xFF ? BRAKE_NORMAL : BRAKE_ACRO; }

void ShowBrake(MappingContext& c)
{
    ShowSpin(c.ui, Ctl::BrakeStrength, BrakePercent(c.config.BrakePwm));
    ShowSpin(c.ui, Ctl::BrakeLimit, BrakePercent(c.config.BrakeLimit));
    const int type = BrakeTypeOf(c.config);
    c.ui.Select(Ctl::BrakeType, type);
    BrakeEnabling(c.ui, type);
}
void StoreBrake(MappingContext& c)
{
    const int type = c.ui.Selection(Ctl::BrakeType);
    if (type == BRAKE_OFF) {
        c.config.BrakePwm = 0;
    } else {
        c.config.BrakePwm = BrakeValue(c.ui, Ctl::BrakeStrength, c.config.BrakePwm);
        c.config.BrakeLimit = type == BRAKE_NORMAL ? 0xFF : BrakeValue(c.ui, Ctl::BrakeLimit, c.config.BrakeLimit);
    }
    // A strength of 0 is no brake, an Acro limit of 100 % the normal brake:
    // the type shows what was stored.
    if (BrakeTypeOf(c.config) != type) {
        c.ui.Select(Ctl::BrakeType, BrakeTypeOf(c.config));
        BrakeEnabling(c.ui, BrakeTypeOf(c.config));
    }
}

// Freewheel: 0 off, 1 active freewheel, 3 also regenerative braking.
void ShowFreeWheel(MappingContext& c)
{
    const uint8_t v = c.config.FreeRunDemand;
    if (v != 0 && v != 1 && v != 3) {
        c.ui.Tick(Ctl::FreeWheel, false);
        c.ui.Hold(Ctl::FreeWheel);
        return;
    }
    c.ui.Tick(Ctl::FreeWheel, v != 0);
    c.ui.Tick(Ctl::FreeWheelAlwaysOn, v == 3);
    FreeWheelRule(c.ui);
}
void StoreFreeWheel(MappingContext& c)
{
    if (c.ui.Held(Ctl::FreeWheel))
        return;
    c.config.FreeRunDemand = !c.ui.Ticked(Ctl::FreeWheel) ? 0 : c.ui.Ticked(Ctl::FreeWheelAlwaysOn) ? 3 : 1;
}

// Start power: minimum in 0.1 %, maximum in %; PWM frequencies; initial torque.
int MinStartShown(uint8_t v) { return v > 250 ? 26 : v / 10; }

void ShowStartPower(MappingContext& c)
{
    const uint8_t v = c.config.MinStartPwm;
    ShowSpin(c.ui, Ctl::PwmMin, MinStartShown(v), MinStartShown(v) * 10 == v);
    ShowField<&EEConfig::MaxStartPwm, Ctl::PwmMax>(c);
    ShowField<&EEConfig::PwmFreq, Ctl::PwmFreq>(c);
    ShowField<&EEConfig::StartPwmFreq, Ctl::StartPwmFreq>(c);
}
void ShowStartupBehave(MappingContext& c) { ShowPosition(c.ui, Ctl::StartupBehave, c.config.StartupBehave); }
void StoreStartPower(MappingContext& c)
{
    StoreField<&EEConfig::MaxStartPwm, Ctl::PwmMax>(c);
    const int cap = c.ui.Selection(Ctl::StartupBehave) != 0 ? 50 : 255;
    const long long wanted = c.ui.Held(Ctl::PwmMin) ? c.config.MinStartPwm : c.ui.Spin(Ctl::PwmMin) * 10LL;
    // Never above the maximum; the cap also applies to the maximum's value, so
    // that a second write stores what the first one did.
    const long long v = std::min<long long>(std::min<long long>(wanted, c.config.MaxStartPwm * 10LL), cap);
    Store(c.config.MinStartPwm, v);
    if (v != wanted)  // the spin shows what was stored
        ShowSpin(c.ui, Ctl::PwmMin, MinStartShown(c.config.MinStartPwm),
                 MinStartShown(c.config.MinStartPwm) * 10 == c.config.MinStartPwm);
    StoreField<&EEConfig::PwmFreq, Ctl::PwmFreq>(c);
    StoreField<&EEConfig::StartPwmFreq, Ctl::StartPwmFreq>(c);
}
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
    ShowField<&EEConfig::SoftAccel, Ctl::ThrRespStart>(c);
    ShowField<&EEConfig::SoftPower, Ctl::ThrRespRun>(c);
    ShowSpin(c.ui, Ctl::ThrRespFade, 252 - c.config.SoftBlendingFactor);
    c.ui.Select(Ctl::SpinnUp, 3);
    c.ui.Select(Ctl::SpinnUp, RecognizedThrottleResponse(c.config));
}
void StoreThrottleResponse(MappingContext& c)
{
    StoreField<&EEConfig::SoftAccel, Ctl::ThrRespStart>(c);
    StoreField<&EEConfig::SoftPower, Ctl::ThrRespRun>(c);
}
void StoreFade(MappingContext& c)
{
    if (c.ui.Held(Ctl::ThrRespFade))
        return;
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
    ShowField<&EEConfig::PpmPeriod, Ctl::PpmPeriod>(c);
    ShowField<&EEConfig::StickZero, Ctl::StZero>(c);
    ShowField<&EEConfig::StickRange, Ctl::StRange>(c);
}
void StoreSticks(MappingContext& c)
{
    StoreField<&EEConfig::PpmPeriod, Ctl::PpmPeriod>(c);
    StoreField<&EEConfig::StickZero, Ctl::StZero>(c);
    StoreField<&EEConfig::StickRange, Ctl::StRange>(c);
}

// Governor: RPM control, governor-store state, gains and speed.
constexpr double kGainScale = 128.0;
constexpr double kGovTickMs = 16.384;

void ShowRpmControl(MappingContext& c)
{
    switch (c.config.DisableGovMode) {
    case 1:
        c.ui.Select(Ctl::Rpm, RPM_OFF);
        break;
    case 0:
        c.ui.Select(Ctl::Rpm, c.config.KMotor != 0 ? RPM_GOV_STORE : RPM_GOV);
        break;
    default:
        c.ui.Hold(Ctl::Rpm);
        break;
    }
    RpmRule(c.ui);
    c.steps.EvalSpinUp();
}

// The motor-constant text shows the taught-in constant; while it is held,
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

void ShowPt1(MappingContext& c) { ShowField<&EEConfig::PGainFilter, Ctl::Pt1>(c); }

void StoreRpmControl(MappingContext& c)
{
    // Unticking "teached in" at governor store forgets the taught-in constant.
    const bool forget = c.config.KMotor >= 2 && !c.ui.Ticked(Ctl::GovStoreTeachedIn) &&
                        c.ui.Selection(Ctl::Rpm) == RPM_GOV_STORE && !c.ui.Held(Ctl::Rpm);
    if (!c.ui.Held(Ctl::Rpm))
        c.config.DisableGovMode = (c.ui.Selection(Ctl::Rpm) == RPM_GOV || c.ui.Selection(Ctl::Rpm) == RPM_GOV_STORE) ? 0 : 1;
    if (c.ui.Enabled(Ctl::MotConst) && !c.ui.Held(Ctl::MotConst)) {
        if (const auto k = numtext::ParseLeadingInt(Narrow(c.ui.Text(Ctl::MotConst))))
            Store(c.config.KMotor, *k & 0xFF);
    }
    if (forget)
        c.config.KMotorExt = 1;
    c.config.DilaPattern = (c.config.KMotor == 1 && c.config.DisableGovMode == 0) ? 1 : 0;
    c.ui.Tick(Ctl::GovStoreTeachedIn, c.config.KMotor >= 2);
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
        StoreField<&EEConfig::PGainFilter, Ctl::Pt1>(c);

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
// bit 7 set means no flag is valid (the boxes are left and the bits kept).
constexpr uint8_t kFlagmAhKeep = 0x40;
constexpr uint8_t kFlagPosAfterBrake = 0x20;
constexpr uint8_t kFlagsInvalid = 0x80;

void ShowFeatureFlags(MappingContext& c)
{
    // The mAh box needs its firmware; the flags may tick it again.
    const bool mAhKeep = c.state.fwVersion >= kFirstFirmwaremAhKeep;
    if (!mAhKeep)
        c.ui.Tick(Ctl::mAhKeep, false);
    c.ui.Enable(Ctl::mAhKeep, mAhKeep);

    const uint8_t f = c.config.FeatureFlags;
    if (f & kFlagsInvalid) {
        c.ui.Hold(Ctl::mAhKeep);
        c.ui.Hold(Ctl::PosAfterBrake);
        return;
    }
    c.ui.Tick(Ctl::mAhKeep, f & kFlagmAhKeep);
    c.ui.Tick(Ctl::PosAfterBrake, f & kFlagPosAfterBrake);
}
void StoreFlag(const Controls& ui, Ctl id, uint8_t& flags, uint8_t bit)
{
    if (ui.Held(id))
        return;
    flags = ui.Ticked(id) ? (flags | bit) : (flags & ~bit);
}
void StoreFeatureFlags(MappingContext& c)
{
    StoreFlag(c.ui, Ctl::mAhKeep, c.config.FeatureFlags, kFlagmAhKeep);
    StoreFlag(c.ui, Ctl::PosAfterBrake, c.config.FeatureFlags, kFlagPosAfterBrake);
}

// Signal input and the second channel.
void ShowIds(MappingContext& c)
{
    ShowField<&EEConfig::ID1, Ctl::ID1>(c);
    ShowField<&EEConfig::ID2, Ctl::ID2>(c);
    MultiChannel(c.ui, c.config.SigInType != 0);
    ShowPosition(c.ui, Ctl::SigInType, c.config.SigInType);
}
void ShowFuncId2(MappingContext& c) { ShowPosition(c.ui, Ctl::FuncID2, c.config.FuncModeID2); }
void StoreIds(MappingContext& c)
{
    StoreField<&EEConfig::ID1, Ctl::ID1>(c);
    StoreField<&EEConfig::ID2, Ctl::ID2>(c);
    if (const auto p = StoredPosition(c.ui, Ctl::FuncID2))
        Store(c.config.FuncModeID2, *p);
    if (const auto p = StoredPosition(c.ui, Ctl::SigInType))
        Store(c.config.SigInType, *p);
}

// Positioning: power, setpoint with the direction in bit 0, mechanical adjust.
void ShowPositioning(MappingContext& c)
{
    ShowField<&EEConfig::PropPositionPower, Ctl::PropPosPower>(c);
    c.ui.Tick(Ctl::PosDir, c.config.PropPositionOffset & 1);
    c.ui.SetSpin(Ctl::PosSetp, c.config.PropPositionOffset >> 1);
    ShowField<&EEConfig::PropPosMechAdjust, Ctl::PropMechAdjust>(c);
}
void StorePositioning(MappingContext& c)
{
    StoreField<&EEConfig::PropPositionPower, Ctl::PropPosPower>(c);
    Store(c.config.PropPositionOffset, c.ui.Spin(Ctl::PosSetp) * 2 + (c.ui.Ticked(Ctl::PosDir) ? 1 : 0));
    StoreField<&EEConfig::PropPosMechAdjust, Ctl::PropMechAdjust>(c);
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

// The Log page: the next store applies Reset and Clear, then the
// written-back counters.
void ShowLogValues(MappingContext& c) { c.steps.ShowLogValues(); }
void StoreLogActions(MappingContext& c)
{
    // The last error pattern is the governor's to store.
    const uint8_t pattern = c.config.DilaPattern;
    ApplyLogActions(c.ui, c.config);
    c.config.DilaPattern = pattern;
    ForgetLogActions(c.ui);
}
void StoreLogCounters(MappingContext& c) { c.steps.StoreLogCounters(); }

// Current limit in 0.01 A (0 shows 600 A) and torque control: on/off, the
// minimum current and the maximum (the current limit), both capped by the
// current limit.
constexpr long long kNoCurrentLimit = 60000;  // what a limit of 0 stands for

void ShowCurrentLimit(MappingContext& c)
{
    const uint16_t v = c.config.CurrentLimit;
    ShowSpin(c.ui, Ctl::CurLimit, v == 0 ? 600 : v / 100, v % 100 == 0 && v != 0);
}
// The current limit as the controls show it: the spin, or while it is held
// the record's limit (0 standing for 600 A). Taken from the controls, not
// from a record field another step stores.
long long ShownCurrentLimit(const MappingContext& c)
{
    if (!c.ui.Held(Ctl::CurLimit))
        return c.ui.Spin(Ctl::CurLimit) * 100LL;
    return c.config.CurrentLimit == 0 ? kNoCurrentLimit : c.config.CurrentLimit;
}
void StoreCurrentLimit(MappingContext& c)
{
    if (!c.ui.Held(Ctl::CurLimit))
        Store(c.config.CurrentLimit, c.ui.Spin(Ctl::CurLimit) * 100LL);
}
void ShowTorque(MappingContext& c)
{
    ShowCheck(c.ui, Ctl::TorqueControl, c.config.CurGovOn == 1, c.config.CurGovOn <= 1);
    TorqueRule(c.ui);
    ShowSpin(c.ui, Ctl::CurMinTorque, c.config.MinCurGov / 100, c.config.MinCurGov % 100 == 0);
}
void StoreTorque(MappingContext& c)
{
    if (c.ui.Held(Ctl::TorqueControl)) {
        c.ui.Enable(Ctl::CurMinTorque, false);
        return;
    }
    TorqueRule(c.ui);
    const bool on = c.ui.Ticked(Ctl::TorqueControl);
    const bool wasOn = c.config.CurGovOn == 1;
    c.config.CurGovOn = on ? 1 : 0;
    if (!on)
        return;
    const long long limit = ShownCurrentLimit(c);
    // The maximum is the limit. While the limit spin is held, a record that
    // had torque control on keeps its maximum within the limit; switched on
    // now, the record's maximum was never set for it (0 A when unused).
    const long long maximum = c.ui.Held(Ctl::CurLimit) && wasOn ? c.config.MaxCurGov : limit;
    Store(c.config.MaxCurGov, std::min(maximum, limit));
    // The minimum never above the maximum.
    const long long wanted = c.ui.Held(Ctl::CurMinTorque) ? c.config.MinCurGov : c.ui.Spin(Ctl::CurMinTorque) * 100LL;
    Store(c.config.MinCurGov, std::min<long long>(wanted, c.config.MaxCurGov));
    if (c.config.MinCurGov != wanted)  // the spin shows what was stored
        ShowSpin(c.ui, Ctl::CurMinTorque, c.config.MinCurGov / 100, c.config.MinCurGov % 100 == 0);
}

// Current calibration: offset in 10 mA, gain correction in hundredths of
// CurrentGain shown in percent. The percentage is rounded both ways, so that a
// shown percentage is stored as exactly that percentage, and the record keeps
// its value while the spin still shows it.
int GainPercent(int16_t delta, uint16_t gain) { return static_cast<int>(DivRound(delta * 100LL, gain)); }

void EnableCalibrate(MappingContext& c) { c.ui.Enable(Ctl::CalibrateToMinimum, true); }
void ShowCalibration(MappingContext& c)
{
    ShowSpin(c.ui, Ctl::FineOffset, c.config.CurrentOffsDelta * 10LL);
    if (c.config.CurrentGain != 0)
        ShowSpin(c.ui, Ctl::FineGain, GainPercent(c.config.CurrentGainDelta, c.config.CurrentGain));
    if (c.ui.Spin(Ctl::FineOffset) != 0)
        c.ui.Enable(Ctl::CalibrateToMinimum, false);
}
void StoreCalibration(MappingContext& c)
{
    if (!c.ui.Held(Ctl::FineOffset))
        Store(c.config.CurrentOffsDelta, c.ui.Spin(Ctl::FineOffset) / 10);
    const uint16_t gain = c.config.CurrentGain;
    if (gain != 0) {
        const int percent = c.ui.Spin(Ctl::FineGain);
        if (!c.ui.Held(Ctl::FineGain) && GainPercent(c.config.CurrentGainDelta, gain) != percent)
            Store(c.config.CurrentGainDelta, DivRound(percent * static_cast<long long>(gain), 100));
        if (c.ui.Spin(Ctl::FineOffset) != 0)
            c.ui.Enable(Ctl::CalibrateToMinimum, false);
    }
}

// Motor poles and gear.
void ShowGear(MappingContext& c)
{
    ShowSpin(c.ui, Ctl::Poles, c.config.MotPolePairs * 2);
    ShowField<&EEConfig::PinionTooths, Ctl::MotPinTooths>(c);
    ShowField<&EEConfig::HZR, Ctl::MainPinTooths>(c);
    if (c.config.KMotor > 1 && c.config.KMotorExt > 1)
        c.ui.Enable(Ctl::CalcRpm, true);
}
void ShowGearRatio(MappingContext& c) { GearRatioRule(c.ui); }
void StoreGear(MappingContext& c)
{
    if (!c.ui.Held(Ctl::Poles)) {
        if (c.ui.Spin(Ctl::Poles) < 2)
            c.ui.SetSpin(Ctl::Poles, 2);
        const int pairs = c.ui.Spin(Ctl::Poles) / 2;
        Store(c.config.MotPolePairs, pairs);
        c.ui.SetSpin(Ctl::Poles, pairs * 2);
    }
    if (c.ui.Spin(Ctl::MainPinTooths) == 0) {
        c.ui.SetSpin(Ctl::MotPinTooths, 1);
        c.ui.SetSpin(Ctl::MainPinTooths, 1);
    } else {
        StoreField<&EEConfig::PinionTooths, Ctl::MotPinTooths>(c);
    }
    StoreField<&EEConfig::HZR, Ctl::MainPinTooths>(c);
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

// A value without an item is reserved for this record: it stays while the
// choice is not changed.
void ShowTelemetry(MappingContext& c)
{
    for (int n = 0; n < kSensorCount; ++n) {
        const SensorAddress& a = kSensorAddresses[n];
        const bool sent = c.config.EnableTeleValMask & (1u << n);
        c.ui.Select(a.choice, sent ? (c.config.*a.byte >> a.shift) & 0x0F : 0);
    }
    const uint8_t t = c.config.TeleType;
    if (t >= 1 && t <= 10) {
        c.state.reservedTeleType = -1;
        c.ui.Select(Ctl::TeleType, t - 1);
        return;
    }
    c.state.reservedTeleType = t;
    if (t == kTeleTypeOther) {
        c.ui.Select(Ctl::TeleType, kTeleOtherPosition);
    } else {
        c.ui.Select(Ctl::TeleType, -1);
        c.ui.Hold(Ctl::TeleType);
    }
}
void StoreTelemetry(MappingContext& c)
{
    const int p = c.ui.Selection(Ctl::TeleType);
    if (c.ui.Held(Ctl::TeleType)) {
        // kept
    } else if (p >= 0 && p < kTeleOtherPosition) {
        Store(c.config.TeleType, p + 1);
    } else if (p == kTeleOtherPosition || c.state.reservedTeleType == -1) {
        c.config.TeleType = kTeleTypeOther;
    }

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
void ShowCapacityAlarm(MappingContext& c) { ShowSpin(c.ui, Ctl::TelemAhAlarm, c.config.mAhLimit * 10LL); }
void ShowLimitAlarms(MappingContext& c)
{
    c.ui.SetText(Ctl::UBatAlarmMin, Real2(c.config.VoltLimitLow / 100.0));
    c.ui.SetText(Ctl::CurrentAlarmHigh, Real2(c.config.AmpLimitHigh / 100.0));
}
// A hundredth-unit alarm from its enabled text, rounded (the text shows two
// decimals); a text without a number switches the alarm off (0).
void StoreHundredths(const Controls& ui, Ctl id, uint16_t& field)
{
    if (!ui.Enabled(id))
        return;
    const double x = TypedReal(ui, id, 0.0, 655.35).value_or(0.0);
    field = static_cast<uint16_t>(std::lround(x * 100));
}
void StoreAlarms(MappingContext& c)
{
    if (!c.ui.Held(Ctl::TelemAhAlarm))
        Store(c.config.mAhLimit, c.ui.Spin(Ctl::TelemAhAlarm) / 10);
    StoreHundredths(c.ui, Ctl::UBatAlarmMin, c.config.VoltLimitLow);
    char line[40];
    std::snprintf(line, sizeof line, "VoltLimitLow: %hd\n", static_cast<short>(c.config.VoltLimitLow));
    c.steps.ConsoleLine(line);
    StoreHundredths(c.ui, Ctl::CurrentAlarmHigh, c.config.AmpLimitHigh);
}

void ShowPeriods(MappingContext& c)
{
    ShowField<&EEConfig::MaxPeriod_ms, Ctl::MaxPeriod>(c);
    ShowField<&EEConfig::MinPeriod_ms, Ctl::MinPeriod>(c);
}
void StorePeriods(MappingContext& c)
{
    StoreField<&EEConfig::MaxPeriod_ms, Ctl::MaxPeriod>(c);
    StoreField<&EEConfig::MinPeriod_ms, Ctl::MinPeriod>(c);
}

void EvalSpinUp(MappingContext& c) { c.steps.EvalSpinUp(); }
void CheckCompat(MappingContext& c) { c.steps.CheckCompat(); }

// End marker: every record written or saved carries it.
void StoreEndMarker(MappingContext& c)
{
    if (c.config.Crc != EECONFIG_END_MARKER)
        c.steps.WarnEndMarker();
    c.config.Crc = EECONFIG_END_MARKER;
}

#define FIELD(name) FieldSpan{#name, offsetof(EEConfig, name), sizeof(EEConfig::name)}

// The steps of one direction from every row, in their order (rows in table
// order within one place).
std::vector<void (*)(MappingContext&)> StepsInOrder(std::vector<Step> BinderRow::*direction)
{
    std::vector<Step> steps;
    for (const BinderRow& row : BinderRows())
        steps.insert(steps.end(), (row.*direction).begin(), (row.*direction).end());
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.order < b.order; });
    std::vector<void (*)(MappingContext&)> out;
    for (const Step& s : steps)
        out.push_back(s.run);
    return out;
}

}  // namespace

// The binder rows. Show orders follow the record-to-controls steps, store
// orders the controls-to-record steps.
const std::vector<BinderRow>& BinderRows()
{
    static const std::vector<BinderRow> rows = {
        {"operating mode", {FIELD(ProgrammedMode)}, {}, {{2, ShowMode}}, {}},
        {"current gain", {FIELD(CurrentGain)}, {}, {{3, ShowCurrentGain}}, {}},
        {"timing", {FIELD(Timing), FIELD(Autotiming)}, {Ctl::Timing, Ctl::Autotiming},
         {{4, ShowTiming}, {19, ShowAutotimingRule}}, {{1, StoreTiming}}},
        {"cell count", {FIELD(LiCellCount)}, {Ctl::CellCount}, {{5, ShowCellCount}}, {{3, StoreCellCount}}},
        {"battery and cut-off", {FIELD(BattType), FIELD(PowerCutOffType), FIELD(BattLimit)},
         {Ctl::AccuNixx, Ctl::AccuLiPo, Ctl::AccuCustom, Ctl::AccuLiFe, Ctl::AccuLiPoHV, Ctl::PowerCut,
          Ctl::FixedVoltageBox, Ctl::FixedVoltageText},
         {{6, ShowBatteryType}, {20, ShowCutOff}}, {{2, StoreBattery}}},
        {"cut-off threshold", {FIELD(CutOffVoltageNr)}, {Ctl::CutOffVolt}, {{7, ShowCutOffVolt}},
         {{3, StoreCutOffVolt}}},
        {"brake", {FIELD(BrakePwm), FIELD(BrakeLimit)}, {Ctl::BrakeType, Ctl::BrakeStrength, Ctl::BrakeLimit},
         {{8, ShowBrake}}, {{6, StoreBrake}}},
        {"freewheel", {FIELD(FreeRunDemand)}, {Ctl::FreeWheel, Ctl::FreeWheelAlwaysOn}, {{9, ShowFreeWheel}},
         {{7, StoreFreeWheel}}},
        {"stick values", {FIELD(PpmPeriod), FIELD(StickZero), FIELD(StickRange)},
         {Ctl::PpmPeriod, Ctl::StZero, Ctl::StRange}, {{10, ShowSticks}}, {{4, StoreSticks}}},
        {"throttle response", {FIELD(SoftAccel), FIELD(SoftPower), FIELD(SoftBlendingFactor)},
         {Ctl::ThrRespStart, Ctl::ThrRespRun, Ctl::ThrRespFade}, {{11, ShowThrottleResponse}},
         {{4, StoreThrottleResponse}, {5, StoreFade}}},
        {"spin-up time", {}, {}, {{12, EvalSpinUp}}, {}},
        {"start power, PWM and initial torque",
         {FIELD(MinStartPwm), FIELD(MaxStartPwm), FIELD(PwmFreq), FIELD(StartPwmFreq), FIELD(StartupBehave)},
         {Ctl::PwmMin, Ctl::PwmMax, Ctl::PwmFreq, Ctl::StartPwmFreq, Ctl::StartupBehave},
         {{13, ShowStartPower}, {21, ShowStartupBehave}}, {{4, StoreStartPower}, {9, StoreStartupBehave}}},
        {"governor",
         {FIELD(DisableGovMode), FIELD(KMotor), FIELD(KMotorExt), FIELD(DilaPattern), FIELD(PGain), FIELD(IGain),
          FIELD(PGainFilt), FIELD(DGain), FIELD(PGainFilter), FIELD(GovTmrTicks)},
         {Ctl::Rpm, Ctl::GovStoreTeachedIn, Ctl::GovPValue, Ctl::GovIValue, Ctl::GovSpeed},
         {{14, ShowRpmControl}, {15, ShowMotorConstant}, {16, ShowGains}, {17, ShowGovernorPresets}, {21, ShowPt1}},
         {{7, StoreRpmControl}, {8, StoreGains}, {9, StoreGovSpeed}}},
        {"stick setup lock", {FIELD(LockSetup)}, {Ctl::LockRCSetup}, {{18, ShowLockSetup}}, {{9, StoreLockSetup}}},
        {"feature flags", {FIELD(FeatureFlags)}, {Ctl::mAhKeep, Ctl::PosAfterBrake}, {{22, ShowFeatureFlags}},
         {{9, StoreFeatureFlags}}},
        {"signal input", {FIELD(ID1), FIELD(ID2), FIELD(SigInType), FIELD(FuncModeID2)},
         {Ctl::ID1, Ctl::ID2, Ctl::SigInType, Ctl::FuncID2}, {{23, ShowIds}, {30, ShowFuncId2}}, {{10, StoreIds}},
         {{Ctl::SigInType, FIELD(PpmPeriod)}}},  // "ANALOG" sets the pulse period
        {"positioning", {FIELD(PropPositionPower), FIELD(PropPositionOffset), FIELD(PropPosMechAdjust)},
         {Ctl::PropPosPower, Ctl::PosSetp, Ctl::PosDir, Ctl::PropMechAdjust}, {{30, ShowPositioning}},
         {{10, StorePositioning}}},
        {"BEC voltage", {FIELD(BecVoltage)}, {Ctl::BecVoltage}, {{24, ShowBecVoltage}}, {{11, StoreBecVoltage}}},
        {"log page",
         {FIELD(TxDropouts), FIELD(TempHighs), FIELD(OverCurrents), FIELD(BrownOutResets), FIELD(BattLows),
          FIELD(OvrSpeeds), FIELD(SyncLostPrev), FIELD(OverVoltages), FIELD(PeakValues)},
         {}, {{25, ShowLogValues}}, {{12, StoreLogActions}, {12, StoreLogCounters}}},
        {"current limit and torque control",
         {FIELD(CurrentLimit), FIELD(CurGovOn), FIELD(MaxCurGov), FIELD(MinCurGov)},
         {Ctl::CurLimit, Ctl::TorqueControl, Ctl::CurMinTorque}, {{26, ShowCurrentLimit}, {28, ShowTorque}},
         {{13, StoreCurrentLimit}, {14, StoreTorque}}},
        {"current calibration", {FIELD(CurrentOffsDelta), FIELD(CurrentGainDelta)},
         {Ctl::FineOffset, Ctl::FineGain}, {{1, EnableCalibrate}, {27, ShowCalibration}}, {{13, StoreCalibration}}},
        {"poles and gear", {FIELD(MotPolePairs), FIELD(PinionTooths), FIELD(HZR)},
         {Ctl::Poles, Ctl::MotPinTooths, Ctl::MainPinTooths}, {{26, ShowGear}, {31, ShowGearRatio}},
         {{15, StoreGear}}},
        {"telemetry",
         {FIELD(TeleType), FIELD(EnableTeleValMask), FIELD(SensAddr01), FIELD(SensAddr23), FIELD(SensAddr45),
          FIELD(SensAddr67)},
         {Ctl::TeleType, Ctl::AddrUBat, Ctl::AddrIBat, Ctl::AddrRpm, Ctl::AddrTFet, Ctl::AddrmAh, Ctl::AddrPwm,
          Ctl::AddrSetp},
         {{29, ShowTelemetry}}, {{16, StoreTelemetry}},
         {{Ctl::TeleType, FIELD(PpmPeriod)}}},  // "Mikado" sets the pulse period
        {"alarms", {FIELD(mAhLimit), FIELD(VoltLimitLow), FIELD(AmpLimitHigh)},
         {Ctl::TelemAhAlarm, Ctl::UBatAlarmMin, Ctl::CurrentAlarmHigh},
         {{30, ShowCapacityAlarm}, {32, ShowLimitAlarms}}, {{17, StoreAlarms}}},
        {"spin periods", {FIELD(MinPeriod_ms), FIELD(MaxPeriod_ms)}, {Ctl::MinPeriod, Ctl::MaxPeriod},
         {{31, ShowPeriods}}, {{17, StorePeriods}}},
        {"compatibility check", {}, {}, {{33, CheckCompat}}, {}},
        {"end marker", {FIELD(Crc)}, {}, {}, {{18, StoreEndMarker}}},
    };
    return rows;
}

const std::vector<FieldSpan>& PassedThrough()
{
    static const std::vector<FieldSpan> fields = {
        FIELD(Id),           FIELD(SetupStatus),   FIELD(DataSetVersion), FIELD(MaxPwmTicksPerRev),
        FIELD(ReverseAllow), FIELD(StickRangeID2), FIELD(StickZeroID2),   FIELD(EnaID2),
        FIELD(res_array),    FIELD(Reserve),       FIELD(LambdaMotor_L),  FIELD(LambdaMotor_H),
        FIELD(SensAddr89),   FIELD(SensAddrAB),    FIELD(SensAddrCD),     FIELD(SensAddrEF),
        FIELD(TAdcBemf),     FIELD(BlendPwmOvrRpm), FIELD(Reserve2),      FIELD(Signature),
    };
    return fields;
}

#undef FIELD

void CopyValuesToControls(MappingContext& c)
{
    static const auto steps = StepsInOrder(&BinderRow::show);
    for (auto step : steps)
        step(c);
}

void CopyControlsToValues(MappingContext& c)
{
    static const auto steps = StepsInOrder(&BinderRow::store);
    for (auto step : steps)
        step(c);
}

}  // namespace mapping
