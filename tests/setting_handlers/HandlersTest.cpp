// The setting-page handlers in the real window, driven by the events their
// controls send: a table of effects per control event (controls enabled,
// disabled or changed, the record untouched, boxes shown), in both builds.
#include <cstring>
#include <functional>
#include <vector>

#include <wx/uiaction.h>

#include "HandlerWindow.h"

// These sit outside the unnamed namespace, so the counters have external linkage and other files
// of the test program can name them.
std::atomic<int> g_workerBodyResult{0};
std::atomic<int> g_workerBodies{0};

namespace {

// A control's state, before the input (start) or after it (change): a value
// as ValueOf shows it (null: as it is), enabled or not (-1: as it is), shown
// or not (-1: as it is).
struct Change {
    // Must be a key of ControlsByName; Control reports any other name as a failure.
    const char* control;
    // Wide text in ValueOf's form, such as "ticked", "item 2", "14" or a text control's contents.
    const wchar_t* value = nullptr;
    int enabled = -1;
    int shown = -1;
};

// Shorthands for a Change: On and Off set only the enabled state, Is only the value, IsOn and
// IsOff both, and Shown only visibility. Whatever they leave out keeps its null or -1 and stays as
// it is.
Change On(const char* c) { return {c, nullptr, 1}; }
Change Off(const char* c) { return {c, nullptr, 0}; }
Change Is(const char* c, const wchar_t* v) { return {c, v}; }
Change IsOn(const char* c, const wchar_t* v) { return {c, v, 1}; }
Change IsOff(const char* c, const wchar_t* v) { return {c, v, 0}; }
Change Shown(const char* c, bool shown) { return {c, nullptr, -1, shown}; }

// The message boxes a row may expect; None means the input must show no box.
enum class Box { None, ImpossiblePoles, TeleExternal, TeleNotYet, TeleCable, TeleReserved };

// One caption for both languages, with the message given per language.
struct BoxText {
    const wchar_t* caption;
    const wchar_t* en;
    const wchar_t* de;
};

// Gives the exact caption and the English and German message for a box, compared in full with what
// was shown. None gives all null and is never looked up, since RunRow asks only when a box is
// expected.
BoxText ExpectedBox(Box box)
{
    switch (box) {
    case Box::ImpossiblePoles:
        return {L"Error", L"impossible count of poles/magnets",
                L"nicht mögliche Anzahl an Magneten/Polen (Muss gerade sein!)"};
    case Box::TeleExternal:
        return {L"Please note!!",
                L"this type of telemetry is for external devices such as:\nZelto Vondo\nS32\nSpirit\nMSH-brain\nand "
                L"others\n",
                L"Diese Einstellung bedient externe Geraete wie:\nZelto Vondo\nS32\nSpirit\nMSH-Brain\nund andere"};
    case Box::TeleNotYet:
        return {L"Please note!!",
                L"This function is not yet implemented please contact Zelto for information when it will be "
                L"avilable",
                L"Diese Funktion ist derzeit bzw. in dieser Version noch nicht Implementiert, bitte fragen sie beim "
                L"Zelto-Support nach"};
    case Box::TeleCable:
        return {L"Please note!!",
                L"For this selection you need additional hardware:\n> ------- Vondo ---------<\nThis ist our "
                L"PlugAndPlay solution for this type of telemtry!",
                L"Für diese Telemetrie-Art benötigen Sie ein Zusatzkabel:\n--------- Vondo ----------\ndies ist "
                L"unser PlugAndPlay Erweiterungskabel für die gewünschte Telemetrie-Auswahl"};
    case Box::TeleReserved:
        return {L"Please note!!", L"This setting is reserved for special purpose usage!",
                L"Diese Einstellung ist fuer Spezialanwendugen reserviert!"};
    case Box::None:
        break;
    }
    return {};
}

// Every field has a default, so a row names only what it needs through designated initializers. A
// row with no start runs from the baseline unchanged.
struct EffectRow {
    const char* name = "";
    std::vector<Change> start = {};                    // set before the input, without events
    std::function<void(HandlersProbe&)> prepare = {};  // record, header and members before the input
    const char* control = "";                          // the control the user changes
    int input = 0;                                     // its new value (selection, tick, number)
    std::vector<Change> changes = {};                  // every control that changes; all others stay
    Box box = Box::None;                            // the box shown, answered OK
    bool guarded = false;  // refused while the worker may touch the record: the control goes back
};

// Groups of controls that rows switch as a whole through All.
const char* const kAccuButtons[] = {"m_radioBtnAccuNixx", "m_radioBtnAccuLiFe", "m_radioBtnAccuLiPo"};
const char* const kGovExpert[] = {"m_textCtrlMotConst", "m_textCtrlPGain",  "m_textCtrlIGain",
                                  "m_textCtrlPt1Gain",  "m_spinCtrlPt1",    "m_textCtrlGovSpeed"};
const char* const kSecondChannel[] = {"m_spinCtrlID2", "m_choiceFuncID2", "m_spinCtrlStRangeID2",
                                      "m_spinCtrlStZeroID2"};
const char* const kAlarms[] = {"m_textCtrlUBatAlarmMin", "m_textCtrlCurrentAlarmHigh", "m_spinCtrlTelemAhAlarm"};

// Makes an enabled-only Change for each named control. For example, All(kAlarms, 0) greys out the
// three alarm fields and touches no value.
template <std::size_t N>
std::vector<Change> All(const char* const (&names)[N], int enabled)
{
    std::vector<Change> out;
    for (const char* n : names)
        out.push_back({n, nullptr, enabled});
    return out;
}

// Concatenates change lists. Apply and RunRow go in order, so a later entry for the same control
// wins: kRpmCalculator + Is(poles, 13) sets 14 first, then 13.
std::vector<Change> operator+(std::vector<Change> a, const std::vector<Change>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Starting states shared by several rows.
const std::vector<Change> kCutOffAllOff = {
    Is("m_radioBtnAccuCustom", L"ticked"), IsOff("m_checkBoxFixedVoltage", L"ticked"),
    Off("m_choiceCellCount"),              Off("m_choiceCutOffVolt"),
    Off("m_radioBtnAccuNixx"),             Off("m_radioBtnAccuLiPo"),
    Off("m_radioBtnAccuLiFe"),             Off("m_staticTextCellCount"),
    Off("m_textCtrlFixedVoltage")};
// What cut-off Slow down does from kCutOffAllOff: LiPo is ticked and enabled along with the cell
// and cut-off choices, and User def. and the fixed-voltage box are unticked.
const std::vector<Change> kCutOffOn = {
    IsOn("m_radioBtnAccuLiPo", L"ticked"), Is("m_radioBtnAccuCustom", L"unticked"),
    Is("m_checkBoxFixedVoltage", L"unticked"), On("m_choiceCutOffVolt"), On("m_choiceCellCount"),
    On("m_radioBtnAccuNixx"), On("m_radioBtnAccuLiFe"), On("m_staticTextCellCount")};
// The formula table's worked example on the controls: main 100, motor 10, poles 14, range 1000,
// demand 100. With KMotorExt 1000 from KMotorExt1000 it gives 669.64. The result starts empty so
// that the estimate is seen being written.
const std::vector<Change> kRpmCalculator = {Is("m_spinCtrlPoles", L"14"), Is("m_spinCtrlMainPinTooths", L"100"),
                                            Is("m_spinCtrlMotPinTooths", L"10"), Is("m_spinCtrlStRange", L"1000"),
                                            Is("m_spinCtrlDemand", L"100"), Is("m_textCtrlResultRpm", L"")};

// The telemetry address row, shown or hidden as a whole.
const std::vector<Change> kAddressRowShown = {Shown("m_staticTextTeleAddrs", true), Shown("m_choiceADDR_UBAT", true),
                                              Shown("m_choiceADDR_Setp", true)};
const std::vector<Change> kAddressRowHidden = {Shown("m_staticTextTeleAddrs", false),
                                               Shown("m_choiceADDR_UBAT", false), Shown("m_choiceADDR_Setp", false)};

// The record's KMotorExt, the one worked-example input that is not among the named controls.
void KMotorExt1000(HandlersProbe& f) { f.Record().KMotorExt = 1000; }

// Built anew on each call, so each test gets its own rows. Every row runs from ResetState, so none
// depends on a row before it. Rows marked guarded run a second time with the worker busy.
std::vector<EffectRow> EffectRows()
{
    return {
        // ---- Battery type and cut-off ----
        {.name = "NiXX greys out cells, per-cell voltage and the fixed voltage",
         .start = {On("m_choiceCellCount"), On("m_choiceCutOffVolt"), IsOn("m_checkBoxFixedVoltage", L"ticked")},
         .control = "m_radioBtnAccuNixx", .input = 1,
         .changes = {Off("m_choiceCellCount"), Off("m_choiceCutOffVolt"), IsOff("m_checkBoxFixedVoltage", L"unticked")}},
        {.name = "LiPo enables cells and per-cell voltage, not the fixed voltage",
         .start = {Off("m_choiceCellCount"), Off("m_choiceCutOffVolt"), IsOn("m_checkBoxFixedVoltage", L"ticked")},
         .control = "m_radioBtnAccuLiPo", .input = 1,
         .changes = {On("m_choiceCellCount"), On("m_choiceCutOffVolt"), IsOff("m_checkBoxFixedVoltage", L"unticked")}},
        {.name = "LiFe as LiPo",
         .start = {Off("m_choiceCellCount"), Off("m_choiceCutOffVolt"), IsOn("m_checkBoxFixedVoltage", L"ticked")},
         .control = "m_radioBtnAccuLiFe", .input = 1,
         .changes = {On("m_choiceCellCount"), On("m_choiceCutOffVolt"), IsOff("m_checkBoxFixedVoltage", L"unticked")}},
        {.name = "LiPo+HV runs the LiFe handler",
         .start = {Off("m_choiceCellCount"), Off("m_choiceCutOffVolt"), IsOn("m_checkBoxFixedVoltage", L"ticked")},
         .control = "m_radioBtnAccuLiPoHV", .input = 1,
         .changes = {On("m_choiceCellCount"), On("m_choiceCutOffVolt"), IsOff("m_checkBoxFixedVoltage", L"unticked")}},
        {.name = "User def. ticks and enables the fixed voltage",
         .start = {On("m_choiceCellCount"), On("m_choiceCutOffVolt"), IsOff("m_checkBoxFixedVoltage", L"unticked"),
                   Off("m_textCtrlFixedVoltage")},
         .control = "m_radioBtnAccuCustom", .input = 1,
         .changes = {Off("m_choiceCellCount"), Off("m_choiceCutOffVolt"), IsOn("m_checkBoxFixedVoltage", L"ticked"),
                     On("m_textCtrlFixedVoltage")}},
        {.name = "Fixed voltage ticked selects User def.",
         .start = {Is("m_radioBtnAccuLiPo", L"ticked"), Off("m_radioBtnAccuCustom"), Off("m_textCtrlFixedVoltage")},
         .control = "m_checkBoxFixedVoltage", .input = 1,
         .changes = All(kAccuButtons, 0) + std::vector<Change>{
                        Off("m_choiceCellCount"), Off("m_choiceCutOffVolt"), Is("m_radioBtnAccuLiPo", L"unticked"),
                        IsOn("m_radioBtnAccuCustom", L"ticked"), On("m_textCtrlFixedVoltage")}},
        // The LiPo handler does not run: the fixed-voltage box stays enabled.
        {.name = "Fixed voltage unticked selects LiPo and raises no further event",
         .start = All(kAccuButtons, 0) + std::vector<Change>{
                      Is("m_radioBtnAccuCustom", L"ticked"), Off("m_choiceCellCount"), Off("m_choiceCutOffVolt"),
                      On("m_textCtrlFixedVoltage"), On("m_checkBoxFixedVoltage")},
         .control = "m_checkBoxFixedVoltage", .input = 0,
         .changes = All(kAccuButtons, 1) + std::vector<Change>{
                        On("m_choiceCellCount"), On("m_choiceCutOffVolt"), Is("m_radioBtnAccuLiPo", L"ticked"),
                        Is("m_radioBtnAccuCustom", L"unticked"), Off("m_textCtrlFixedVoltage")}},
        {.name = "Cut-off Off greys out everything but LiPo+HV and User def.",
         .start = {Is("m_radioBtnAccuLiPo", L"ticked"), On("m_choiceCellCount"), On("m_choiceCutOffVolt"),
                   On("m_radioBtnAccuLiPoHV"), On("m_radioBtnAccuCustom"), On("m_staticTextCellCount"),
                   IsOn("m_textCtrlFixedVoltage", L"5.50"), On("m_checkBoxFixedVoltage")},
         .control = "m_radioBoxPowerCut", .input = 0,
         .changes = All(kAccuButtons, 0) + std::vector<Change>{
                        Off("m_choiceCellCount"), Off("m_choiceCutOffVolt"), Off("m_staticTextCellCount"),
                        IsOff("m_textCtrlFixedVoltage", L"0.0"), Off("m_checkBoxFixedVoltage")}},
        {.name = "Cut-off Slow down selects LiPo even from User def.",
         .start = kCutOffAllOff, .control = "m_radioBoxPowerCut", .input = 1,
         .changes = kCutOffOn},
        {.name = "Cut-off Cut off with a user-defined record enables the fixed voltage again",
         .start = kCutOffAllOff, .prepare = [](HandlersProbe& f) { f.SetFixedBattCapEna(true); },
         .control = "m_radioBoxPowerCut", .input = 2,
         .changes = kCutOffOn + std::vector<Change>{On("m_textCtrlFixedVoltage"),
                                                    IsOn("m_checkBoxFixedVoltage", L"unticked")}},

        // ---- Brake ----
        {.name = "Brake Off greys out both spins",
         .start = {On("m_spinCtrlBrakeLimit"), On("m_spinCtrlBrakeStrength")},
         .control = "m_radioBoxBrakeType", .input = 0,
         .changes = {Off("m_spinCtrlBrakeLimit"), Off("m_spinCtrlBrakeStrength")}},
        {.name = "Brake Normal shows 100 in the disabled limit and leaves the record",
         .start = {IsOn("m_spinCtrlBrakeLimit", L"50"), Off("m_spinCtrlBrakeStrength")},
         .control = "m_radioBoxBrakeType", .input = 1,
         .changes = {IsOff("m_spinCtrlBrakeLimit", L"100"), On("m_spinCtrlBrakeStrength")}},
        // The record takes the limit at the next copy, as every other value.
        {.name = "Brake Acro sets the limit 79",
         .start = {IsOff("m_spinCtrlBrakeLimit", L"100"), Off("m_spinCtrlBrakeStrength")},
         .control = "m_radioBoxBrakeType", .input = 2,
         .changes = {IsOn("m_spinCtrlBrakeLimit", L"79"), On("m_spinCtrlBrakeStrength")}},

        // ---- Freewheel, timing, initial torque ----
        {.name = "Unticking freewheel also unticks Reg. braking",
         .start = {Is("m_checkBoxFreeWheel", L"ticked"), IsOn("m_checkBoxFreeWheelAlwaysOn", L"ticked")},
         .control = "m_checkBoxFreeWheel", .input = 0,
         .changes = {IsOff("m_checkBoxFreeWheelAlwaysOn", L"unticked")}},
        {.name = "Ticking freewheel only enables Reg. braking",
         .start = {Is("m_checkBoxFreeWheel", L"unticked"), IsOff("m_checkBoxFreeWheelAlwaysOn", L"unticked")},
         .control = "m_checkBoxFreeWheel", .input = 1,
         .changes = {On("m_checkBoxFreeWheelAlwaysOn")}},
        {.name = "Reg. braking runs the freewheel handler",
         .start = {Is("m_checkBoxFreeWheel", L"unticked"), On("m_checkBoxFreeWheelAlwaysOn")},
         .control = "m_checkBoxFreeWheelAlwaysOn", .input = 1,
         .changes = {IsOff("m_checkBoxFreeWheelAlwaysOn", L"unticked")}},
        {.name = "Autotiming ticked greys out the timing",
         .start = {On("m_choiceTiming")}, .control = "m_checkBoxAutotiming", .input = 1,
         .changes = {Off("m_choiceTiming")}},
        {.name = "Autotiming unticked enables the timing",
         .start = {Is("m_checkBoxAutotiming", L"ticked"), Off("m_choiceTiming")},
         .control = "m_checkBoxAutotiming", .input = 0, .changes = {On("m_choiceTiming")}},
        {.name = "Initial torque Normal: start PWM 18",
         .start = {Is("m_spinCtrlStartPwmFreq", L"40")}, .control = "m_choiceStartupBehave", .input = 0,
         .changes = {Is("m_spinCtrlStartPwmFreq", L"18")}},
        {.name = "Initial torque Smooth Slow: start PWM 32",
         .start = {Is("m_spinCtrlStartPwmFreq", L"18")}, .control = "m_choiceStartupBehave", .input = 3,
         .changes = {Is("m_spinCtrlStartPwmFreq", L"32")}},
        {.name = "Initial torque Smooth2: start PWM 32",
         .start = {Is("m_spinCtrlStartPwmFreq", L"18")}, .control = "m_choiceStartupBehave", .input = 5,
         .changes = {Is("m_spinCtrlStartPwmFreq", L"32")}},

        // ---- Governor ----
        {.name = "RPM control Off greys out the governor values",
         .start = All(kGovExpert, 1) + std::vector<Change>{Is("m_textCtrlMotConst", L"1234")},
         .control = "m_radioBoxRpm", .input = 0,
         .changes = All(kGovExpert, 0) + std::vector<Change>{Is("m_buttonSpinUp", L"1.0 sec.")}},
        {.name = "Gov.(Heli) enables them and writes 0 as motor constant",
         .start = All(kGovExpert, 0) + std::vector<Change>{Is("m_textCtrlMotConst", L"1234")},
         .control = "m_radioBoxRpm", .input = 1,
         .changes = All(kGovExpert, 1) + std::vector<Change>{Is("m_textCtrlMotConst", L"0"),
                                                             Is("m_buttonSpinUp", L"2.9 sec.")}},
        {.name = "Gov. store(Heli) enables them and writes 1 as motor constant",
         .start = All(kGovExpert, 0) + std::vector<Change>{Is("m_textCtrlMotConst", L"1234")},
         .control = "m_radioBoxRpm", .input = 2,
         .changes = All(kGovExpert, 1) + std::vector<Change>{Is("m_textCtrlMotConst", L"1"),
                                                             Is("m_buttonSpinUp", L"2.9 sec.")}},
        // The record forgets it at the next copy.
        {.name = "Unticking the teach-in at Gov. store writes 1 as motor constant",
         .start = {Is("m_radioBoxRpm", L"item 2"), Is("m_checkBoxGovStoreTeachedIn", L"ticked"),
                   Is("m_textCtrlMotConst", L"1234")},
         .control = "m_checkBoxGovStoreTeachedIn", .input = 0,
         .changes = {Is("m_textCtrlMotConst", L"1")}},
        {.name = "Unticking the teach-in with RPM control Off changes nothing",
         .start = {Is("m_radioBoxRpm", L"item 0"), Is("m_checkBoxGovStoreTeachedIn", L"ticked"),
                   Is("m_textCtrlMotConst", L"1234")},
         .control = "m_checkBoxGovStoreTeachedIn", .input = 0, .changes = {}},
        {.name = "Unticking the teach-in at Gov.(Heli) changes nothing",
         .start = {Is("m_radioBoxRpm", L"item 1"), Is("m_checkBoxGovStoreTeachedIn", L"ticked"),
                   Is("m_textCtrlMotConst", L"1234")},
         .control = "m_checkBoxGovStoreTeachedIn", .input = 0, .changes = {}},
        {.name = "Ticking the teach-in changes nothing",
         .start = {Is("m_radioBoxRpm", L"item 2"), Is("m_textCtrlMotConst", L"1234")},
         .control = "m_checkBoxGovStoreTeachedIn", .input = 1, .changes = {}},

        // ---- Gear and RPM calculator ----
        {.name = "Gear main 1 / pinion 3 shows 0.33",
         .start = {Is("m_spinCtrlMotPinTooths", L"3")}, .control = "m_spinCtrlMainPinTooths", .input = 1,
         .changes = {Is("m_textCtrlGearRatio", L"0.33")}},
        {.name = "Gear ratio follows the motor pinion",
         .start = {Is("m_spinCtrlMainPinTooths", L"100")}, .control = "m_spinCtrlMotPinTooths", .input = 10,
         .changes = {Is("m_textCtrlGearRatio", L"10.00")}},
        {.name = "RPM estimate of the worked example: 669.64",
         .start = kRpmCalculator, .prepare = KMotorExt1000, .control = "m_buttonCalcRpm", .input = 0,
         .changes = {Is("m_textCtrlResultRpm", L"669.64")}, .guarded = true},
        {.name = "RPM estimate with 13 magnets: error box, nothing else",
         .start = kRpmCalculator + std::vector<Change>{Is("m_spinCtrlPoles", L"13"),
                                                       Is("m_textCtrlResultRpm", L"12.00")},
         .prepare = KMotorExt1000, .control = "m_buttonCalcRpm", .input = 0, .changes = {},
         .box = Box::ImpossiblePoles, .guarded = true},

        // ---- Stick values: the run-up time follows (Start 35, Run 70, Fade 120) ----
        {.name = "Stick range 500: run-up 28 steps of 18 ms", .start = {Is("m_buttonSpinUp", L"-")},
         .control = "m_spinCtrlStRange", .input = 500, .changes = {Is("m_buttonSpinUp", L"0.5 sec.")}},
        {.name = "Pulse period 40000: run-up 57 steps of 40 ms", .start = {Is("m_buttonSpinUp", L"-")},
         .control = "m_spinCtrlPpmPeriod", .input = 40000, .changes = {Is("m_buttonSpinUp", L"2.3 sec.")}},
        {.name = "Second channel stick range: run-up time shown", .start = {Is("m_buttonSpinUp", L"-")},
         .control = "m_spinCtrlStRangeID2", .input = 500, .changes = {Is("m_buttonSpinUp", L"1.0 sec.")}},

        // ---- Telemetry ----
        {.name = "Telemetry Zelto: notice for external devices, alarms and address row off",
         .start = All(kAlarms, 1) + kAddressRowShown, .control = "m_choiceTeleType", .input = 0,
         .changes = All(kAlarms, 0) + kAddressRowHidden, .box = Box::TeleExternal, .guarded = true},
        {.name = "Telemetry Mikado: period 17400, all alarms off",
         .start = All(kAlarms, 1) + std::vector<Change>{Is("m_buttonSpinUp", L"-")},
         .control = "m_choiceTeleType", .input = 1,
         .changes = All(kAlarms, 0) + std::vector<Change>{Is("m_spinCtrlPpmPeriod", L"17400"),
                                                          Is("m_buttonSpinUp", L"1.0 sec.")},
         .guarded = true},
        {.name = "Telemetry HoTTv4 above 1.03292: all three alarms", .start = All(kAlarms, 0),
         .control = "m_choiceTeleType", .input = 2, .changes = All(kAlarms, 1), .guarded = true},
        {.name = "Telemetry HoTTv4 with 1.03292: the capacity alarm only", .start = All(kAlarms, 1),
         .prepare = [](HandlersProbe& f) { f.FwHeader().FW_Version = 103292; }, .control = "m_choiceTeleType",
         .input = 2, .changes = {Off("m_textCtrlUBatAlarmMin"), Off("m_textCtrlCurrentAlarmHigh")},
         .guarded = true},
        {.name = "Telemetry JetiExBUS: the capacity alarm only", .start = All(kAlarms, 0),
         .control = "m_choiceTeleType", .input = 3, .changes = {On("m_spinCtrlTelemAhAlarm")}, .guarded = true},
        {.name = "Telemetry MSBv2 above 1.03292: all alarms and the address row", .start = All(kAlarms, 0),
         .control = "m_choiceTeleType", .input = 4, .changes = All(kAlarms, 1) + kAddressRowShown,
         .guarded = true},
        {.name = "Telemetry SRXL: notice, then back to Zelto without its notice",
         .start = All(kAlarms, 1), .control = "m_choiceTeleType", .input = 5,
         .changes = All(kAlarms, 0) + std::vector<Change>{Is("m_choiceTeleType", L"item 0")},
         .box = Box::TeleNotYet, .guarded = true},
        {.name = "Telemetry Spektrum X-BUS: cable notice", .control = "m_choiceTeleType", .input = 6,
         .changes = All(kAlarms, 0), .box = Box::TeleCable, .guarded = true},
        {.name = "Telemetry FrSky S-Port: cable notice", .control = "m_choiceTeleType", .input = 7, .changes = All(kAlarms, 0),
         .box = Box::TeleCable, .guarded = true},
        {.name = "Telemetry Futaba: cable notice", .control = "m_choiceTeleType", .input = 8, .changes = All(kAlarms, 0),
         .box = Box::TeleCable, .guarded = true},
        {.name = "Telemetry PowerBoxSystems: cable notice", .start = All(kAlarms, 1),
         .control = "m_choiceTeleType", .input = 9, .changes = All(kAlarms, 0), .box = Box::TeleCable,
         .guarded = true},
        {.name = "Telemetry Other (Industrial): reserved notice", .control = "m_choiceTeleType", .input = 10,
         .changes = All(kAlarms, 0), .box = Box::TeleReserved, .guarded = true},

        // ---- Current, signal input ----
        {.name = "Torque control ticked enables the minimum current",
         .start = {Off("m_spinCtrlCurMinTorque")}, .control = "m_checkBoxTorqueControl", .input = 1,
         .changes = {On("m_spinCtrlCurMinTorque")}},
        {.name = "Torque control unticked greys it out",
         .start = {Is("m_checkBoxTorqueControl", L"ticked"), On("m_spinCtrlCurMinTorque")},
         .control = "m_checkBoxTorqueControl", .input = 0, .changes = {Off("m_spinCtrlCurMinTorque")}},
        {.name = "Com-type PPM(Std.) greys out the second channel",
         .start = All(kSecondChannel, 1) + std::vector<Change>{Is("m_SigInType", L"item 3")},
         .control = "m_SigInType", .input = 0, .changes = All(kSecondChannel, 0)},
        {.name = "Com-type S-BUS enables the second channel",
         .start = All(kSecondChannel, 0), .control = "m_SigInType", .input = 3,
         .changes = All(kSecondChannel, 1)},
        // The record takes the period at the next copy.
        {.name = "Com-type ANALOG enables the second channel and sets the period 25000",
         .start = All(kSecondChannel, 0), .control = "m_SigInType", .input = 5,
         .changes = All(kSecondChannel, 1) + std::vector<Change>{Is("m_spinCtrlPpmPeriod", L"25000"),
                                                                 Is("m_buttonSpinUp", L"1.4 sec.")}},

        // ---- BEC, calibration ----
        {.name = "BEC slider 50 shows 5.00", .start = {Is("m_textCtrlBecVoltage", L"")},
         .control = "m_sliderBECVoltage", .input = 50, .changes = {Is("m_textCtrlBecVoltage", L"5.00")}},
        {.name = "BEC slider 74 shows 7.40", .control = "m_sliderBECVoltage", .input = 74,
         .changes = {Is("m_textCtrlBecVoltage", L"7.40")}},
        {.name = "Calibration to a minimum of 0.25 A: offset -250, button greyed out",
         .start = {Is("m_textCtrlCurPrimMin", L"0.25"), On("m_buttonCalibrateToMinimum")},
         .control = "m_buttonCalibrateToMinimum", .input = 0,
         .changes = {Is("m_spinCtrlFineCalibrationIOffsetFract", L"-250"), Off("m_buttonCalibrateToMinimum")}},
        {.name = "Calibration to 0.00: offset 0, button stays",
         .start = {Is("m_textCtrlCurPrimMin", L"0.00"), Is("m_spinCtrlFineCalibrationIOffsetFract", L"17")},
         .control = "m_buttonCalibrateToMinimum", .input = 0,
         .changes = {Is("m_spinCtrlFineCalibrationIOffsetFract", L"0")}},
        {.name = "Calibration with an empty text: offset 0, button stays",
         .start = {Is("m_textCtrlCurPrimMin", L""), Is("m_spinCtrlFineCalibrationIOffsetFract", L"-40")},
         .control = "m_buttonCalibrateToMinimum", .input = 0,
         .changes = {Is("m_spinCtrlFineCalibrationIOffsetFract", L"0")}},

        // ---- Handlers that do nothing ----
        {.name = "Timing", .control = "m_choiceTiming", .input = 2, .changes = {}},
        {.name = "Start PWM frequency", .control = "m_spinCtrlStartPwmFreq", .input = 40, .changes = {}},
        {.name = "PWM frequency", .control = "m_spinCtrlPwmFreq", .input = 40, .changes = {}},
        {.name = "Pt1 filter", .control = "m_spinCtrlPt1", .input = 100, .changes = {}},
        {.name = "Minimum start power", .control = "m_spinCtrlPwmMin", .input = 20, .changes = {}},
        {.name = "Maximum start power", .control = "m_spinCtrlPwmMax", .input = 20, .changes = {}},
        {.name = "Stick zero", .control = "m_spinCtrlStZero", .input = 1100, .changes = {}},
        {.name = "Second channel stick zero", .control = "m_spinCtrlStZeroID2", .input = 1100, .changes = {}},
        {.name = "Reverse", .control = "m_checkBoxEnaRev", .input = 1, .changes = {}},
        {.name = "Offset correction", .control = "m_spinCtrlFineCalibrationIOffsetFract", .input = 5,
         .changes = {}},
        {.name = "Gain correction", .control = "m_spinCtrlFineCalibrationIGain", .input = 5, .changes = {}},
        {.name = "Lock setup", .control = "m_checkBoxLockRCSetup", .input = 1, .changes = {}},
    };
}

// Counts the control events that reach the window after the control's
// handler: none should, each handler consumes its event. The bindings go
// with the window.
void CountPassedOn(wxWindow* frame, int* count)
{
    // One counter for every command event of the kinds UserInput posts. An event reaches the frame
    // only when the control's handlers let it propagate up to the parent.
    const auto seen = [count](wxCommandEvent&) { ++*count; };
    frame->Bind(wxEVT_RADIOBUTTON, seen);
    frame->Bind(wxEVT_CHECKBOX, seen);
    frame->Bind(wxEVT_CHOICE, seen);
    frame->Bind(wxEVT_RADIOBOX, seen);
    frame->Bind(wxEVT_BUTTON, seen);
    // Spin and scroll events get their own lambdas, each taking the event class of its type.
    frame->Bind(wxEVT_SPINCTRL, [count](wxSpinEvent&) { ++*count; });
    frame->Bind(wxEVT_SCROLL_THUMBTRACK, [count](wxScrollEvent&) { ++*count; });
}

// The effect-table fixture: the shared window plus the counter of events passed on.
class HandlerEffects : public HandlerWindowTest {
protected:
    // Sets a start entry without any event: value first, then enabled state, then visibility. An
    // unknown name has already failed in Control and is skipped.
    void Apply(const Change& c)
    {
        wxWindow* w = Control(c.control);
        if (!w)
            return;
        if (c.value)
            SetQuietly(w, c.value);
        if (c.enabled >= 0)
            w->Enable(c.enabled != 0);
        if (c.shown >= 0)
            w->Show(c.shown != 0);
    }

    // The base SetUp builds and shows a fresh window for each test.
    void SetUp() override
    {
        HandlerWindowTest::SetUp();
        // Bound after the window exists, once per test; the bindings go with the window in
        // TearDown.
        CountPassedOn(frame, &passedOn);
    }

    // Runs one row from the window's starting state; with busy, while the
    // worker may touch the record.
    void RunRow(const EffectRow& row, bool busy)
    {
        SCOPED_TRACE(std::string(row.name) + (busy ? " (worker busy)" : ""));
        // Returns to the window's state after NewWindow, so no row depends on the rows run before
        // it.
        ResetState();
        // A failure here returns from RunRow only; the next row still runs.
        ASSERT_EQ(baseline, Snapshot());
        for (const Change& c : row.start)
            Apply(c);
        // Runs after the start entries, so it can adjust the record, header or members on top of
        // them.
        if (row.prepare)
            row.prepare(*frame);
        // Runs after start and prepare, so the model taken from the controls holds both, and while
        // the worker is still marked idle.
        frame->SyncModel();  // the window shows this state
        // Busy sets the stage to Reading; idle sets it back to Idle.
        frame->SetWorkerBusy(busy);
        // Lets events left over from the setup run before the start snapshot.
        guitest::Pump();
        // The state a refused input must return to.
        const std::map<std::string, ControlState> start = Snapshot();

        // Silent means a guarded row run while busy: the handler must change nothing and show no
        // box.
        const bool silent = busy && row.guarded;
        // A byte copy of the record for the memcmp after the input.
        const EEConfig recordBefore = frame->Record();
        SeenBox seen;
        // With wxID_OK the box is answered OK, as the rows' box field says; seen collects what the
        // box showed.
        const ExpectBox expectation(&seen, wxID_OK);
        // The hook takes over modal dialogs for as long as it lives, which ends with RunRow; the
        // row's name labels its failures.
        wxTestingModalHook hook(__FILE__, __LINE__, row.name);
        // Added only when a box is expected. Otherwise any modal dialog during the input is
        // unexpected to the hook.
        if (row.box != Box::None && !silent)
            hook.AddExpectation(expectation);
        // Reset after setup, so only the input's own event is counted.
        passedOn = 0;

        wxWindow* input = Control(row.control);
        // A bad control name ends the row here, before any input is sent.
        ASSERT_NE(input, nullptr);
        // Sets the control now but only posts its event; no handler runs until the pump below.
        UserInput(input, row.input);
        // Taken between input and pump: the input control already holds its new value and no
        // handler has run yet. A row's changes therefore need not list the input itself.
        const std::map<std::string, ControlState> before = Snapshot();
        guitest::Pump();
        // Fails if an expected box was never shown.
        hook.CheckUnmetExpectations();

        // Controls: exactly the row's changes; a refused input changes nothing,
        // its control goes back.
        std::map<std::string, ControlState> expected = silent ? start : before;
        // A silent row expects the start snapshot, so its input control must be put back.
        // Otherwise the row's changes go over the before snapshot.
        if (!silent) {
            for (const Change& c : row.changes) {
                // Starts from the snapshot's state for the named control, so fields a Change
                // leaves at -1 or null keep that state.
                ControlState& s = expected[c.control];
                if (c.value)
                    s.value = c.value;
                if (c.enabled >= 0)
                    s.enabled = c.enabled != 0;
                if (c.shown >= 0)
                    s.shown = c.shown != 0;
            }
        }
        // Taken after the pump, once the handlers and any box have run.
        const std::map<std::string, ControlState> after = Snapshot();
        // Every named control is compared, so any change a row does not list fails here.
        for (const auto& [name, state] : expected)
            EXPECT_EQ(state, after.at(name)) << name;

        // Record: no handler writes it.
        EXPECT_EQ(0, std::memcmp(&recordBefore, &frame->Record(), sizeof(EEConfig))) << "record";

        // Box.
        if (row.box != Box::None && !silent) {
            const BoxText text = ExpectedBox(row.box);
            // Exactly one box, the one the hook answered.
            EXPECT_EQ(1, seen.shown);
            // The message is checked in the language the window was built with.
            EXPECT_EQ(wxString(lang() == Language::German ? text.de : text.en), seen.message);
            EXPECT_EQ(wxString(text.caption), seen.caption);
            // Only the button and icon bits are compared. A Cancel or Yes/No button or another
            // icon fails; other style flags do not matter.
            EXPECT_EQ(wxOK | wxICON_INFORMATION, seen.style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK));
        }
        // Each handler must consume its event, so none may reach the frame.
        EXPECT_EQ(0, passedOn) << "event passed on";
    }

    // Incremented by the frame's bindings through a pointer. The fixture outlives the window,
    // which TearDown destroys.
    int passedOn = 0;
};

// Rows run in list order within one window, each reset first.
TEST_P(HandlerEffects, EachControlEventChangesExactlyItsControlsAndFields)
{
    for (const EffectRow& row : EffectRows())
        RunRow(row, false);
}

TEST_P(HandlerEffects, RefusedHandlersPutTheirControlBack)
{
    // Only guarded rows. With the worker busy, each must leave every control as it was at the
    // start, its own input control included, and show no box.
    for (const EffectRow& row : EffectRows())
        if (row.guarded)
            RunRow(row, true);
}

// One instance per language, so box texts are checked in English and in German.
INSTANTIATE_FOR_BOTH_LANGUAGES(HandlerEffects);

}  // namespace

namespace {

// The same window fixture, without the pass-on counter.
class HandlerWindow : public HandlerWindowTest {};

// Every one of the slider's nine scroll events shows its value in volts.
TEST_P(HandlerWindow, EveryBecSliderEventShowsTheVoltage)
{
    // Nine scroll types: the BEC text must follow each of them, not only the thumb tracking that
    // UserInput sends.
    const wxEventType types[] = {wxEVT_SCROLL_TOP,      wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
                                 wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
                                 wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    // Values run 48, 52, ... 80, one per type. 48 formats as 48 / 10 = 4 and 48 % 10 = 8, giving
    // "4.80"; the last, 80, gives "8.00".
    int value = 48;
    for (wxEventType type : types) {
        frame->m_sliderBECVoltage->SetValue(value);
        // Cleared first, so a text left by the previous type cannot pass.
        frame->m_textCtrlBecVoltage->ChangeValue(wxEmptyString);
        // The event carries the value as its position as well as in the slider itself.
        wxScrollEvent ev(type, frame->m_sliderBECVoltage->GetId(), value, wxHORIZONTAL);
        ev.SetEventObject(frame->m_sliderBECVoltage);
        wxPostEvent(frame->m_sliderBECVoltage->GetEventHandler(), ev);
        // The event is posted, so the handler runs only in this pump.
        guitest::Pump();
        EXPECT_EQ(wxString::Format("%d.%d0", value / 10, value % 10), frame->m_textCtrlBecVoltage->GetValue())
            << "event type " << type;
        value += 4;
    }
}

// The record-to-controls copy runs the RPM-control and autotiming handlers
// with an empty event: the dependent controls follow the controls' values.
TEST_P(HandlerWindow, RpmAndAutotimingHandlersFollowTheControlsOnAnEmptyEvent)
{
    wxTextCtrl* const expert[] = {frame->m_textCtrlMotConst, frame->m_textCtrlPGain, frame->m_textCtrlIGain,
                                  frame->m_textCtrlPt1Gain, frame->m_textCtrlGovSpeed};
    // Order matters: item 0 follows item 2 and expects the motor constant 1 that item 2 wrote,
    // since item 0 greys the fields out without writing it.
    const struct {
        int item;
        bool enabled;
        const char* motConst;
    } cases[] = {{2, true, "1"}, {0, false, "1"}, {1, true, "0"}};
    // Each case sets the selection quietly and then runs the handler once.
    for (const auto& c : cases) {
        frame->m_radioBoxRpm->SetSelection(c.item);
        // Called directly with an empty event, as the record-to-controls copy does, rather than
        // posted.
        frame->RunRpmHandlerAsTheCopyDoes();
        for (wxTextCtrl* t : expert)
            EXPECT_EQ(c.enabled, t->IsThisEnabled()) << "item " << c.item;
        // The Pt1 spin switches along with the text fields.
        EXPECT_EQ(c.enabled, frame->m_spinCtrlPt1->IsThisEnabled());
        EXPECT_EQ(c.motConst, frame->m_textCtrlMotConst->GetValue()) << "item " << c.item;
    }
    // The sequence true, false, true checks both switches and a switch back.
    for (bool autotiming : {true, false, true}) {
        frame->m_checkBoxAutotiming->SetValue(autotiming);
        frame->RunAutotimingHandlerAsTheCopyDoes();
        // The timing choice is enabled exactly when autotiming is unticked.
        EXPECT_EQ(!autotiming, frame->m_choiceTiming->IsThisEnabled());
    }
}

// The second channel's controls: disabled from the start, switched as a
// group.
TEST_P(HandlerWindow, MultiChannelFunctionsSwitchTheSecondChannel)
{
    wxWindow* const second[] = {frame->m_spinCtrlID2, frame->m_choiceFuncID2, frame->m_spinCtrlStRangeID2,
                                frame->m_spinCtrlStZeroID2};
    // Before any call, the new window starts with all four disabled.
    for (wxWindow* w : second)
        EXPECT_FALSE(w->IsThisEnabled()) << w->GetName();
    // Switched on, off and on again; the whole group follows each call.
    for (bool on : {true, false, true}) {
        frame->MultiChannel(on);
        for (wxWindow* w : second)
            EXPECT_EQ(on, w->IsThisEnabled()) << w->GetName();
    }
}

// "Calculate" pressed on the keyboard (through the X server) with an odd
// magnet count shows the error box; with an even one the estimate.
TEST_P(HandlerWindow, PressingCalculateEstimatesOrExplains)
{
    // The Special page holds the button, so it must be on screen for a real key press.
    frame->m_notebook2->SetSelection(1);  // Special
    frame->Raise();
    // With this KMotorExt, the inputs below match the formula table's worked example.
    frame->Record().KMotorExt = 1000;
    frame->m_buttonCalcRpm->Enable(true);  // as for a taught-in governor
    frame->m_spinCtrlMainPinTooths->SetValue(100);
    frame->m_spinCtrlMotPinTooths->SetValue(10);
    frame->m_spinCtrlStRange->SetValue(1000);
    frame->m_spinCtrlDemand->SetValue(100);
    // Emptied so the checks below see only what this press wrote.
    frame->m_textCtrlResultRpm->ChangeValue(wxEmptyString);
    guitest::Pump();

    // Sends real input events through the display server instead of posting events to the control.
    wxUIActionSimulator sim;
    // Puts the pointer over the frame, 40 and 80 pixels in from its top left corner, before any
    // key goes out.
    sim.MouseMove(frame->GetScreenRect().GetLeftTop() + wxPoint(40, 80));
    // Focuses the button and presses space, which activates a focused button. It then pumps 50
    // times 10 ms apart, about half a second, so the key can arrive and its handler and any box
    // can run.
    const auto click = [&] {
        frame->m_buttonCalcRpm->SetFocus();
        guitest::Pump();
        sim.Char(WXK_SPACE);
        for (int i = 0; i < 50; ++i) {
            guitest::Pump(1);
            wxMilliSleep(10);
        }
    };

    // An odd magnet count: the estimate is refused with the error box.
    frame->m_spinCtrlPoles->SetValue(13);
    SeenBox seen;
    // Runs the press with the box expected and answered OK, failing if no box appears.
    wxTEST_DIALOG(click(), ExpectBox(&seen, wxID_OK));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ(wxString(lang() == Language::German ? L"nicht mögliche Anzahl an Magneten/Polen (Muss gerade sein!)"
                                                  : L"impossible count of poles/magnets"),
              seen.message);
    // The refused estimate leaves the emptied result untouched.
    EXPECT_EQ("", frame->m_textCtrlResultRpm->GetValue());

    frame->m_spinCtrlPoles->SetValue(14);
    // With 14 magnets and no box expected, the press shows the worked example's result.
    click();
    // The same inputs as kRpmCalculator give the same text when the button is pressed for real.
    EXPECT_EQ("669.64", frame->m_textCtrlResultRpm->GetValue());
}

// One instance per language.
INSTANTIATE_FOR_BOTH_LANGUAGES(HandlerWindow);

}  // namespace
