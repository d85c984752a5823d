// Per field: record value -> control state -> written value.
#include "MappingFixture.h"

#include <cctype>

namespace {

// Sentinel for FieldRow::number that turns off the check of the control's number. It has to differ
// from every number a row expects, including -1, which rows use for a control showing no item, and
// negatives such as -5 or -250 on the correction spins.
constexpr int kAny = -1000000;  // control number not checked

// One table case. The record lambda sets some fields of a fresh harness's record, Show fills the
// controls, and the shown number and text are checked. An optional edit then changes the controls,
// Store writes them back, and the field lambda reads the one field compared with written. Rows
// named "kept" show a value the control cannot hold, for example an out-of-range type. They check
// that Store leaves that value as it was when the user does not touch the control.
struct FieldRow {
    const char* what;
    // Sets only the fields it names; every other field keeps whatever value MappingHarness starts
    // with, so a row depends on that starting record for everything it leaves out.
    void (*record)(EEConfig&);          // the record shown
    Ctl control;                        // the control that shows it
    // Expected after Show, before any edit. For timing the item runs opposite to the value: record
    // 0 shows item 5 and record 5 shows item 0. Record 6 has no item and shows -1, and selecting
    // item 1 writes 4. The value -1 appears in the expectation, so it is checked, unlike kAny.
    int number;                         // its selection, tick or spin (kAny: not checked)
    // Compared as an exact wide string, so the number of decimals matters. For example, BattLimit
    // 55 must show "5.50" and VoltLimitLow 113 must show "1.13". An empty literal would demand an
    // empty text, which is not the same as nullptr.
    const wchar_t* text;                // its text (nullptr: not checked)
    // Runs on the controls after the shown values were checked and before Store. Nothing calls
    // mapping::ApplyInput after it, so the edit reaches the record only through what Store does
    // with the controls. Several rows rely on that, for example the pole count 13 that is written
    // as 6 pole pairs.
    void (*edit)(mapping::Controls&);   // the user's edit before writing (nullptr: none)
    // Widens the field to long so unsigned 8- and 16-bit fields (0xFFFF) and signed ones
    // (CurrentGainDelta -100) are compared with written in one type.
    long (*field)(const EEConfig&);     // the field written
    // Expected value of field after Store. It need not equal the record's value or the shown
    // value. For example, cell count 1 shows Auto and is written as 0xFF, and CurrentLimit 0 shows
    // 600 but is kept as 0 unless the spin is set.
    long written;                       // its value afterwards
};

// Expands to a captureless lambda, which converts to the plain function pointer in FieldRow. The
// argument may hold several statements joined by semicolons, but a comma outside parentheses would
// split it into two macro arguments and fail to compile.
#define REC(stmts) [](EEConfig& r) { stmts; }
// Same form as REC, taking the controls; calls such as ui.Select(Ctl::Timing, 1) carry their comma
// inside parentheses, so they stay one argument.
#define EDIT(stmts) [](mapping::Controls& ui) { stmts; }
// The explicit long return type makes every field, whatever its width or sign, match
// FieldRow::field.
#define FIELD(name) [](const EEConfig& r) -> long { return r.name; }

// Each entry becomes one test, named by its position and its what text, so inserting a row renames
// every later test. Scaled values traced here: CurrentLimit 12000 shows spin 120 and spin 600
// writes 60000. PpmPeriod 769 shows and writes 18000. BrakePwm 128 shows 50 and writes 128 again.
// TelemAhAlarm shows 2500 for mAhLimit 250. CurrentGain 2000 shows the text "20000". Groups follow
// the dialog's sections, with the end-marker row last.
const FieldRow kRows[] = {
    // Timing and autotiming.
    {"timing 0 is 30 degrees", REC(r.Timing = 0), Ctl::Timing, 5, nullptr, nullptr, FIELD(Timing), 0},
    {"timing 5 is 0 degrees", REC(r.Timing = 5), Ctl::Timing, 0, nullptr, nullptr, FIELD(Timing), 5},
    {"timing without item kept", REC(r.Timing = 6), Ctl::Timing, -1, nullptr, nullptr, FIELD(Timing), 6},
    {"timing edited", REC(r.Timing = 6), Ctl::Timing, -1, nullptr, EDIT(ui.Select(Ctl::Timing, 1)), FIELD(Timing), 4},
    {"autotiming on", REC(r.Autotiming = 1), Ctl::Autotiming, 1, nullptr, nullptr, FIELD(Autotiming), 1},
    {"autotiming 2 kept", REC(r.Autotiming = 2), Ctl::Autotiming, 0, nullptr, nullptr, FIELD(Autotiming), 2},
    {"autotiming 2 ticked", REC(r.Autotiming = 2), Ctl::Autotiming, 0, nullptr, EDIT(ui.Tick(Ctl::Autotiming, true)),
     FIELD(Autotiming), 1},

    // Battery.
    {"cell count 1 shows Auto, stored 0xFF", REC(r.LiCellCount = 1), Ctl::CellCount, 0, nullptr, nullptr,
     FIELD(LiCellCount), 0xFF},
    {"cell count 0 is Auto", REC(r.LiCellCount = 0), Ctl::CellCount, 0, nullptr, nullptr, FIELD(LiCellCount), 0xFF},
    {"cell count 6", REC(r.LiCellCount = 6), Ctl::CellCount, 5, nullptr, nullptr, FIELD(LiCellCount), 6},
    {"cell count 15", REC(r.LiCellCount = 15), Ctl::CellCount, 14, nullptr, nullptr, FIELD(LiCellCount), 15},
    {"cell count 16 kept", REC(r.LiCellCount = 16), Ctl::CellCount, -1, nullptr, nullptr, FIELD(LiCellCount), 16},
    {"cut-off threshold 3", REC(r.CutOffVoltageNr = 3), Ctl::CutOffVolt, 3, nullptr, nullptr, FIELD(CutOffVoltageNr), 3},
    {"cut-off threshold 9 kept", REC(r.CutOffVoltageNr = 9), Ctl::CutOffVolt, -1, nullptr, nullptr,
     FIELD(CutOffVoltageNr), 9},
    {"cut off", REC(r.PowerCutOffType = 1), Ctl::PowerCut, 2, nullptr, nullptr, FIELD(PowerCutOffType), 1},
    {"slow down", REC(r.PowerCutOffType = 0), Ctl::PowerCut, 1, nullptr, nullptr, FIELD(PowerCutOffType), 0},
    {"cut-off type 5 kept", REC(r.PowerCutOffType = 5), Ctl::PowerCut, 1, nullptr, nullptr, FIELD(PowerCutOffType), 5},
    {"cut-off type 5 edited", REC(r.PowerCutOffType = 5), Ctl::PowerCut, 1, nullptr,
     EDIT(ui.Select(Ctl::PowerCut, 2)), FIELD(PowerCutOffType), 1},
    {"LiPo", REC(r.BattType = 1), Ctl::AccuLiPo, 1, nullptr, nullptr, FIELD(BattType), 1},
    {"LiFe", REC(r.BattType = 3), Ctl::AccuLiFe, 1, nullptr, nullptr, FIELD(BattType), 3},
    {"LiPo+HV", REC(r.BattType = 4), Ctl::AccuLiPoHV, 1, nullptr, nullptr, FIELD(BattType), 4},
    {"battery type 7 kept", REC(r.BattType = 7), Ctl::AccuNixx, 1, nullptr, nullptr, FIELD(BattType), 7},
    {"battery type 7, LiPo chosen", REC(r.BattType = 7), Ctl::AccuNixx, 1, nullptr,
     EDIT(ui.Tick(Ctl::AccuLiPo, true)), FIELD(BattType), 1},
    {"user-defined 5.5 V shows cut-off Off", REC(r.BattType = 2; r.BattLimit = 55), Ctl::PowerCut, 0, nullptr, nullptr,
     FIELD(BattType), 2},
    {"user-defined 5.5 V in the text", REC(r.BattType = 2; r.BattLimit = 55), Ctl::FixedVoltageText, kAny, L"5.50",
     nullptr, FIELD(BattLimit), 55},
    {"user-defined 5.5 V box", REC(r.BattType = 2; r.BattLimit = 55), Ctl::FixedVoltageBox, 1, nullptr, nullptr,
     FIELD(BattLimit), 55},
    {"user-defined 12.3 V slows down", REC(r.BattType = 2; r.BattLimit = 123), Ctl::PowerCut, 1, nullptr, nullptr,
     FIELD(BattLimit), 123},
    {"fixed voltage typed", REC(r.BattType = 2; r.BattLimit = 123), Ctl::FixedVoltageText, kAny, L"12.30",
     EDIT(ui.SetText(Ctl::FixedVoltageText, L"11.1")), FIELD(BattLimit), 111},
    {"fixed voltage not a number keeps", REC(r.BattType = 2; r.BattLimit = 123), Ctl::FixedVoltageText, kAny, L"12.30",
     EDIT(ui.SetText(Ctl::FixedVoltageText, L"x")), FIELD(BattLimit), 123},
    {"fixed voltage below 0 clamped", REC(r.BattType = 2; r.BattLimit = 123), Ctl::FixedVoltageText, kAny, nullptr,
     EDIT(ui.SetText(Ctl::FixedVoltageText, L"-5")), FIELD(BattLimit), 0},
    {"fixed voltage above the field clamped", REC(r.BattType = 2; r.BattLimit = 123), Ctl::FixedVoltageText, kAny,
     nullptr, EDIT(ui.SetText(Ctl::FixedVoltageText, L"1e9")), FIELD(BattLimit), 65535},

    // Brake.
    {"brake off whatever the limit", REC(r.BrakePwm = 0; r.BrakeLimit = 100), Ctl::BrakeType, 0, nullptr, nullptr,
     FIELD(BrakePwm), 0},
    {"brake off leaves the limit", REC(r.BrakePwm = 0; r.BrakeLimit = 100), Ctl::BrakeType, 0, nullptr, nullptr,
     FIELD(BrakeLimit), 100},
    {"brake limit 0xFF shows 100", REC(r.BrakePwm = 51; r.BrakeLimit = 0xFF), Ctl::BrakeLimit, 100, nullptr, nullptr,
     FIELD(BrakeLimit), 0xFF},
    {"brake Normal", REC(r.BrakePwm = 51; r.BrakeLimit = 0xFF), Ctl::BrakeType, 1, nullptr, nullptr, FIELD(BrakePwm), 51},
    {"brake 50 % is 128 both ways", REC(r.BrakePwm = 128; r.BrakeLimit = 0xFF), Ctl::BrakeStrength, 50, nullptr,
     nullptr, FIELD(BrakePwm), 128},
    {"brake Acro limit 50 %", REC(r.BrakePwm = 51; r.BrakeLimit = 128), Ctl::BrakeLimit, 50, nullptr, nullptr,
     FIELD(BrakeLimit), 128},
    {"brake Acro 79 %", REC(r.BrakePwm = 51; r.BrakeLimit = 201), Ctl::BrakeLimit, 79, nullptr, nullptr,
     FIELD(BrakeLimit), 201},
    {"brake type set to Off", REC(r.BrakePwm = 51; r.BrakeLimit = 201), Ctl::BrakeType, 2, nullptr,
     EDIT(ui.Select(Ctl::BrakeType, 0)), FIELD(BrakeLimit), 201},

    // Freewheel.
    {"freewheel", REC(r.FreeRunDemand = 1), Ctl::FreeWheel, 1, nullptr, nullptr, FIELD(FreeRunDemand), 1},
    {"regenerative braking", REC(r.FreeRunDemand = 3), Ctl::FreeWheelAlwaysOn, 1, nullptr, nullptr,
     FIELD(FreeRunDemand), 3},
    {"freewheel 2 kept", REC(r.FreeRunDemand = 2), Ctl::FreeWheel, 0, nullptr, nullptr, FIELD(FreeRunDemand), 2},
    {"freewheel 2 then ticked", REC(r.FreeRunDemand = 2), Ctl::FreeWheel, 0, nullptr,
     EDIT(ui.Tick(Ctl::FreeWheel, true)), FIELD(FreeRunDemand), 1},

    // Start power.
    {"minimum start 255 shows 26", REC(r.MinStartPwm = 255; r.MaxStartPwm = 26), Ctl::PwmMin, 26, nullptr, nullptr,
     FIELD(MinStartPwm), 255},
    {"minimum start capped by smooth start", REC(r.MinStartPwm = 255; r.MaxStartPwm = 26; r.StartupBehave = 1),
     Ctl::PwmMin, 26, nullptr, nullptr, FIELD(MinStartPwm), 50},
    {"minimum above maximum", REC(r.MinStartPwm = 0; r.MaxStartPwm = 10), Ctl::PwmMax, 10, nullptr,
     EDIT(ui.SetSpin(Ctl::PwmMin, 20)), FIELD(MinStartPwm), 100},
    {"plane preset minimum start 1 kept", REC(r.MinStartPwm = 1; r.MaxStartPwm = 32), Ctl::PwmMin, 0, nullptr,
     nullptr, FIELD(MinStartPwm), 1},
    {"plane preset maximum start 32 kept", REC(r.MinStartPwm = 1; r.MaxStartPwm = 32), Ctl::PwmMax, 31, nullptr,
     nullptr, FIELD(MaxStartPwm), 32},
    {"maximum start 32 edited", REC(r.MinStartPwm = 1; r.MaxStartPwm = 32), Ctl::PwmMax, 31, nullptr,
     EDIT(ui.SetSpin(Ctl::PwmMax, 20)), FIELD(MaxStartPwm), 20},
    {"initial torque 3", REC(r.StartupBehave = 3), Ctl::StartupBehave, 3, nullptr, nullptr, FIELD(StartupBehave), 3},
    {"initial torque 7 kept", REC(r.StartupBehave = 7), Ctl::StartupBehave, -1, nullptr, nullptr, FIELD(StartupBehave), 7},

    // Throttle response.
    {"fade 250 stores 2", REC(r.SoftBlendingFactor = 2), Ctl::ThrRespFade, 250, nullptr, nullptr,
     FIELD(SoftBlendingFactor), 2},
    {"fade 251 shown as 250 kept", REC(r.SoftBlendingFactor = 1), Ctl::ThrRespFade, 250, nullptr, nullptr,
     FIELD(SoftBlendingFactor), 1},
    {"fade 251 is clamped to 250", REC(r.SoftBlendingFactor = 1), Ctl::ThrRespFade, 250, nullptr,
     EDIT(ui.SetSpin(Ctl::ThrRespFade, 251)), FIELD(SoftBlendingFactor), 2},
    {"fade 0", REC(r.SoftBlendingFactor = 252), Ctl::ThrRespFade, 0, nullptr, nullptr, FIELD(SoftBlendingFactor), 252},
    {"heli fast", REC(r.ProgrammedMode = 0x72; r.SoftAccel = 4; r.SoftBlendingFactor = 4), Ctl::SpinnUp, 2, nullptr,
     nullptr, FIELD(SoftAccel), 4},
    {"heli customized", REC(r.ProgrammedMode = 0x72; r.SoftAccel = 4; r.SoftBlendingFactor = 5), Ctl::SpinnUp, 3,
     nullptr, nullptr, FIELD(SoftBlendingFactor), 5},
    {"plane middle", REC(r.ProgrammedMode = 0x74; r.SoftAccel = 17; r.SoftBlendingFactor = 14), Ctl::SpinnUp, 1,
     nullptr, nullptr, FIELD(SoftAccel), 17},
    {"plane customized", REC(r.ProgrammedMode = 0x74; r.SoftAccel = 17; r.SoftBlendingFactor = 13), Ctl::SpinnUp, 3,
     nullptr, nullptr, FIELD(SoftAccel), 17},

    // Stick values.
    {"pulse period 769 is 18000", REC(r.PpmPeriod = 769), Ctl::PpmPeriod, 18000, nullptr, nullptr, FIELD(PpmPeriod),
     18000},
    {"stick zero", REC(r.StickZero = 1520), Ctl::StZero, 1520, nullptr, nullptr, FIELD(StickZero), 1520},

    // Governor.
    {"mode 0xFF is free", REC(r.ProgrammedMode = 0xFF), Ctl::ModeSetting, 6, nullptr, nullptr, FIELD(ProgrammedMode),
     0xFF},
    {"mode 0x80 is free", REC(r.ProgrammedMode = 0x80), Ctl::ModeSetting, 6, nullptr, nullptr, FIELD(ProgrammedMode),
     0x80},
    {"governor store", REC(r.DisableGovMode = 0; r.KMotor = 44; r.KMotorExt = 300), Ctl::Rpm, 2, nullptr, nullptr,
     FIELD(KMotor), 44},
    {"governor off", REC(r.DisableGovMode = 1), Ctl::Rpm, 0, nullptr, nullptr, FIELD(DisableGovMode), 1},
    {"governor mode 5 kept", REC(r.DisableGovMode = 5), Ctl::Rpm, 0, nullptr, nullptr, FIELD(DisableGovMode), 5},
    {"motor constant shown", REC(r.DisableGovMode = 0; r.KMotor = 0; r.KMotorExt = 300), Ctl::MotConst, kAny, L"300",
     nullptr, FIELD(KMotor), 0},
    {"motor constant 300 typed", REC(r.DisableGovMode = 0; r.KMotor = 0; r.KMotorExt = 7), Ctl::Rpm, 1, nullptr,
     EDIT(ui.SetText(Ctl::MotConst, L"300")), FIELD(KMotor), 44},
    {"gov. store chosen", REC(r.DisableGovMode = 0; r.KMotor = 0; r.KMotorExt = 7), Ctl::Rpm, 1, nullptr,
     EDIT(ui.Select(Ctl::Rpm, 2); ui.SetText(Ctl::MotConst, L"1")), FIELD(DilaPattern), 1},
    {"motor constant 1 with governor off", REC(r.DisableGovMode = 0; r.KMotor = 0; r.KMotorExt = 7), Ctl::Rpm, 1,
     nullptr, EDIT(ui.Select(Ctl::Rpm, 0); ui.SetText(Ctl::MotConst, L"1")), FIELD(KMotor), 1},
    {"motor constant 1 with governor off clears the pattern", REC(r.DisableGovMode = 0; r.KMotor = 0; r.KMotorExt = 7),
     Ctl::Rpm, 1, nullptr, EDIT(ui.Select(Ctl::Rpm, 0); ui.SetText(Ctl::MotConst, L"1")), FIELD(DilaPattern), 0},
    {"motor constant disabled keeps", REC(r.DisableGovMode = 1; r.KMotor = 2; r.KMotorExt = 256), Ctl::MotConst, kAny,
     L"256", EDIT(ui.SetText(Ctl::MotConst, L"5")), FIELD(KMotor), 2},
    {"user P from Kpt1 50", REC(r.PGainFilt = 50; r.IGain = 10), Ctl::GovPValue, 6, nullptr, nullptr, FIELD(PGain), 140},
    {"user I from 10", REC(r.PGainFilt = 50; r.IGain = 10), Ctl::GovIValue, 6, nullptr, nullptr, FIELD(IGain), 10},
    {"Kpt1 from the preset", REC(r.PGainFilt = 50), Ctl::Pt1Gain, kAny, L"0.39",
     EDIT(ui.SetText(Ctl::Pt1Gain, L"1.5")), FIELD(PGainFilt), 50},
    {"D gain from the preset", REC(r.PGainFilt = 50), Ctl::GovPValue, 6, nullptr, nullptr, FIELD(DGain), 50},
    {"pt1 filter from the preset", REC(r.PGainFilt = 50), Ctl::GovPValue, 6, nullptr, nullptr, FIELD(PGainFilter), 78},
    {"governor speed", REC(r.DisableGovMode = 0; r.GovTmrTicks = 100), Ctl::GovSpeed, kAny, L"6.43", nullptr,
     FIELD(GovTmrTicks), 100},
    {"governor speed clamped", REC(r.DisableGovMode = 0; r.GovTmrTicks = 100), Ctl::GovSpeed, kAny, nullptr,
     EDIT(ui.SetText(Ctl::GovSpeed, L"100")), FIELD(GovTmrTicks), 255},
    {"governor speed not a number keeps", REC(r.DisableGovMode = 0; r.GovTmrTicks = 100), Ctl::GovSpeed, kAny, nullptr,
     EDIT(ui.SetText(Ctl::GovSpeed, L"")), FIELD(GovTmrTicks), 100},
    {"poles", REC(r.MotPolePairs = 7), Ctl::Poles, 14, nullptr, nullptr, FIELD(MotPolePairs), 7},
    {"odd pole count", REC(r.MotPolePairs = 7), Ctl::Poles, 14, nullptr, EDIT(ui.SetSpin(Ctl::Poles, 13)),
     FIELD(MotPolePairs), 6},
    {"main gear", REC(r.HZR = 120; r.PinionTooths = 12), Ctl::GearRatio, kAny, L"10.00", nullptr, FIELD(HZR), 120},

    // Signal input, positioning, flags.
    {"com type 3", REC(r.SigInType = 3), Ctl::SigInType, 3, nullptr, nullptr, FIELD(SigInType), 3},
    {"com type 9 kept", REC(r.SigInType = 9), Ctl::SigInType, -1, nullptr, nullptr, FIELD(SigInType), 9},
    {"second channel function 4 kept", REC(r.FuncModeID2 = 4), Ctl::FuncID2, -1, nullptr, nullptr, FIELD(FuncModeID2), 4},
    {"position setpoint", REC(r.PropPositionOffset = 0x8001), Ctl::PosSetp, 16384, nullptr, nullptr,
     FIELD(PropPositionOffset), 0x8001},
    {"position direction", REC(r.PropPositionOffset = 0x8001), Ctl::PosDir, 1, nullptr, nullptr,
     FIELD(PropPositionOffset), 0x8001},
    {"mechanical adjust", REC(r.PropPosMechAdjust = 0xFFFF), Ctl::PropMechAdjust, 65535, nullptr, nullptr,
     FIELD(PropPosMechAdjust), 0xFFFF},
    {"feature flags invalid", REC(r.FeatureFlags = 0xC0), Ctl::mAhKeep, 0, nullptr, nullptr, FIELD(FeatureFlags), 0xC0},
    {"mAh keep", REC(r.FeatureFlags = 0x40), Ctl::mAhKeep, 1, nullptr, nullptr, FIELD(FeatureFlags), 0x40},
    {"mAh keep unticked clears its bit", REC(r.FeatureFlags = 0x61), Ctl::mAhKeep, 1, nullptr,
     EDIT(ui.Tick(Ctl::mAhKeep, false)), FIELD(FeatureFlags), 0x21},
    {"positioning after brake unticked clears its bit", REC(r.FeatureFlags = 0x60), Ctl::PosAfterBrake, 1, nullptr,
     EDIT(ui.Tick(Ctl::PosAfterBrake, false)), FIELD(FeatureFlags), 0x40},
    {"unused flag bits kept", REC(r.FeatureFlags = 0x1F), Ctl::PosAfterBrake, 0, nullptr, nullptr, FIELD(FeatureFlags),
     0x1F},
    {"lock setup", REC(r.LockSetup = 0xFE), Ctl::LockRCSetup, 1, nullptr, nullptr, FIELD(LockSetup), 0xFE},
    {"lock setup 0xFF kept", REC(r.LockSetup = 0xFF), Ctl::LockRCSetup, 0, nullptr, nullptr, FIELD(LockSetup), 0xFF},

    // BEC and current.
    {"BEC voltage", REC(r.BecVoltage = 74), Ctl::BecVoltage, kAny, L"7.40", nullptr, FIELD(BecVoltage), 74},
    {"BEC 7.4 typed", REC(r.BecVoltage = 60), Ctl::BecVoltage, kAny, L"6.00", EDIT(ui.SetText(Ctl::BecVoltage, L"7.4")),
     FIELD(BecVoltage), 74},
    {"BEC 9.5 stored as 9.0", REC(r.BecVoltage = 60), Ctl::BecVoltage, kAny, nullptr,
     EDIT(ui.SetText(Ctl::BecVoltage, L"9.5")), FIELD(BecVoltage), 90},
    {"BEC below 0", REC(r.BecVoltage = 60), Ctl::BecVoltage, kAny, nullptr, EDIT(ui.SetText(Ctl::BecVoltage, L"-3")),
     FIELD(BecVoltage), 0},
    {"BEC empty keeps", REC(r.BecVoltage = 60), Ctl::BecVoltage, kAny, nullptr, EDIT(ui.SetText(Ctl::BecVoltage, L"")),
     FIELD(BecVoltage), 60},
    {"current limit 0 shows 600, kept", REC(r.CurrentLimit = 0), Ctl::CurLimit, 600, nullptr, nullptr,
     FIELD(CurrentLimit), 0},
    {"current limit 0, 600 chosen", REC(r.CurrentLimit = 0), Ctl::CurLimit, 600, nullptr,
     EDIT(ui.SetSpin(Ctl::CurLimit, 600)), FIELD(CurrentLimit), 60000},
    {"current limit", REC(r.CurrentLimit = 12000), Ctl::CurLimit, 120, nullptr, nullptr, FIELD(CurrentLimit), 12000},
    {"torque control", REC(r.CurGovOn = 1; r.CurrentLimit = 5000; r.MinCurGov = 2000), Ctl::CurMinTorque, 20, nullptr,
     nullptr, FIELD(MinCurGov), 2000},
    {"torque maximum is the limit", REC(r.CurGovOn = 1; r.CurrentLimit = 5000; r.MaxCurGov = 7), Ctl::TorqueControl, 1,
     nullptr, nullptr, FIELD(MaxCurGov), 5000},
    {"torque minimum capped by the limit", REC(r.CurGovOn = 1; r.CurrentLimit = 5000), Ctl::TorqueControl, 1, nullptr,
     EDIT(ui.SetSpin(Ctl::CurMinTorque, 80)), FIELD(MinCurGov), 5000},
    {"torque control 2 kept", REC(r.CurGovOn = 2), Ctl::TorqueControl, 0, nullptr, nullptr, FIELD(CurGovOn), 2},
    {"current gain shown", REC(r.CurrentGain = 2000), Ctl::AmpCalibText, kAny, L"20000", nullptr, FIELD(CurrentGain),
     2000},
    {"current gain label", REC(r.CurrentGain = 2000), Ctl::AmpCalibLabel, kAny, L"AmpCal. Gain", nullptr,
     FIELD(CurrentGain), 2000},
    {"gain correction -5 %", REC(r.CurrentGain = 2000; r.CurrentGainDelta = -100), Ctl::FineGain, -5, nullptr, nullptr,
     FIELD(CurrentGainDelta), -100},
    {"gain correction 3 % of 2050", REC(r.CurrentGain = 2050; r.CurrentGainDelta = 62), Ctl::FineGain, 3, nullptr,
     nullptr, FIELD(CurrentGainDelta), 62},
    {"gain correction without gain", REC(r.CurrentGain = 0; r.CurrentGainDelta = 77), Ctl::FineGain, 0, nullptr,
     EDIT(ui.SetSpin(Ctl::FineGain, 10)), FIELD(CurrentGainDelta), 77},
    {"offset correction", REC(r.CurrentOffsDelta = -25), Ctl::FineOffset, -250, nullptr, nullptr,
     FIELD(CurrentOffsDelta), -25},

    // Telemetry and alarms.
    {"telemetry HoTT", REC(r.TeleType = 3), Ctl::TeleType, 2, nullptr, nullptr, FIELD(TeleType), 3},
    {"telemetry 0 kept", REC(r.TeleType = 0), Ctl::TeleType, -1, nullptr, nullptr, FIELD(TeleType), 0},
    {"telemetry 0, Other chosen", REC(r.TeleType = 0), Ctl::TeleType, -1, nullptr, EDIT(ui.Select(Ctl::TeleType, 10)),
     FIELD(TeleType), 0xFF},
    {"telemetry Other", REC(r.TeleType = 0xFF), Ctl::TeleType, 10, nullptr, nullptr, FIELD(TeleType), 0xFF},
    {"telemetry 42 kept", REC(r.TeleType = 42), Ctl::TeleType, -1, nullptr, nullptr, FIELD(TeleType), 42},
    {"U_BAT at 5, I_BAT not used", REC(r.SensAddr01 = 0x37; r.EnableTeleValMask = 0x0003), Ctl::AddrUBat, 3, nullptr,
     EDIT(ui.Select(Ctl::AddrUBat, 5); ui.Select(Ctl::AddrIBat, 0)), FIELD(SensAddr01), 0x50},
    {"U_BAT at 5, I_BAT not used: mask", REC(r.SensAddr01 = 0x37; r.EnableTeleValMask = 0x0003), Ctl::AddrIBat, 7,
     nullptr, EDIT(ui.Select(Ctl::AddrUBat, 5); ui.Select(Ctl::AddrIBat, 0)), FIELD(EnableTeleValMask), 0x0001},
    {"address without mask bit not used", REC(r.SensAddr23 = 0x90; r.EnableTeleValMask = 0), Ctl::AddrRpm, 0, nullptr,
     nullptr, FIELD(SensAddr23), 0},
    {"unused mask bits kept", REC(r.EnableTeleValMask = 0xFF84), Ctl::AddrmAh, 0, nullptr, nullptr,
     FIELD(EnableTeleValMask), 0xFF80},
    {"low nibble of SensAddr67 kept", REC(r.SensAddr67 = 0x5A; r.EnableTeleValMask = 0x40), Ctl::AddrSetp, 5, nullptr,
     nullptr, FIELD(SensAddr67), 0x5A},
    {"SensAddr89 kept", REC(r.SensAddr89 = 0x12), Ctl::AddrSetp, 0, nullptr, nullptr, FIELD(SensAddr89), 0x12},
    {"capacity alarm", REC(r.mAhLimit = 250), Ctl::TelemAhAlarm, 2500, nullptr, nullptr, FIELD(mAhLimit), 250},
    {"voltage alarm 1.13", REC(r.VoltLimitLow = 113), Ctl::UBatAlarmMin, kAny, L"1.13", nullptr, FIELD(VoltLimitLow), 113},
    {"current alarm 0.57", REC(r.AmpLimitHigh = 57), Ctl::CurrentAlarmHigh, kAny, L"0.57", nullptr, FIELD(AmpLimitHigh),
     57},
    {"voltage alarm not a number is off", REC(r.VoltLimitLow = 1100), Ctl::UBatAlarmMin, kAny, nullptr,
     EDIT(ui.SetText(Ctl::UBatAlarmMin, L"abc")), FIELD(VoltLimitLow), 0},
    {"current alarm emptied is off", REC(r.AmpLimitHigh = 4000), Ctl::CurrentAlarmHigh, kAny, L"40.00",
     EDIT(ui.SetText(Ctl::CurrentAlarmHigh, L"")), FIELD(AmpLimitHigh), 0},
    {"voltage alarm disabled keeps", REC(r.VoltLimitLow = 1100), Ctl::UBatAlarmMin, kAny, nullptr,
     EDIT(ui.SetText(Ctl::UBatAlarmMin, L"3"); ui.Enable(Ctl::UBatAlarmMin, false)), FIELD(VoltLimitLow), 1100},
    {"current alarm above the field clamped", REC(r.AmpLimitHigh = 5), Ctl::CurrentAlarmHigh, kAny, nullptr,
     EDIT(ui.SetText(Ctl::CurrentAlarmHigh, L"1000")), FIELD(AmpLimitHigh), 65535},
    {"current alarm below 0 clamped", REC(r.AmpLimitHigh = 5), Ctl::CurrentAlarmHigh, kAny, nullptr,
     EDIT(ui.SetText(Ctl::CurrentAlarmHigh, L"-1")), FIELD(AmpLimitHigh), 0},
    {"spin periods", REC(r.MinPeriod_ms = 7; r.MaxPeriod_ms = 200), Ctl::MaxPeriod, 200, nullptr, nullptr,
     FIELD(MinPeriod_ms), 7},

    // End marker.
    {"end marker set", REC(r.Crc = 0xFFFF), Ctl::ModeSetting, kAny, nullptr, nullptr, FIELD(Crc), 0xC0C0},
};

// Parameter type is FieldRow itself; copying it copies only pointers to string literals and to
// functions with static storage, so each test's parameter stays valid for the whole run.
class FieldTableTest : public ::testing::TestWithParam<FieldRow> {};

// Checks one direction and then the other: record to controls, then controls (possibly edited)
// back to the same record.
TEST_P(FieldTableTest, RecordToControlsToRecord)
{
    // The row describes the case; everything mutable lives in the harness below.
    const FieldRow& row = GetParam();
    // A new harness per row, so no edit or stored value leaks from one row into the next.
    MappingHarness h;
    // Must run before Show, since Show is what reads the record into the controls.
    row.record(h.config);
    // Fills every control from h.config, including enabled states and rules that depend on several
    // fields, such as cut-off Off for a user-defined 5.5 V battery.
    h.Show();
    // Read before the edit, so the checks below see exactly what Show produced. The reference
    // points into h.ui, so it would show the edited state if read after row.edit.
    const mapping::ControlState& shown = h.ui[row.control];
    // kAny skips the number. Text-only rows such as FixedVoltageText or GovSpeed use it because
    // their number is not part of the mapping.
    if (row.number != kAny) {
        // A mismatch is recorded without stopping the test, so the written value is still checked
        // and reported in the same run.
        EXPECT_EQ(row.number, shown.number);
    }
    // A null text skips the check. The rows whose edit types a new text use it when only the
    // written value matters, for example BEC 9.5 stored as 90.
    if (row.text) {
        // Built into a std::wstring so EXPECT_EQ compares contents, not the two pointers.
        EXPECT_EQ(std::wstring(row.text), shown.text);
    }
    // Applied after the checks, so the expectations above always describe the unedited record. A
    // row without edit tests that Show followed by Store keeps or normalises the field.
    if (row.edit)
        row.edit(h.ui);
    // Writes the controls back into h.config; only the one field named by row.field is checked
    // afterwards.
    h.Store();
    // The field lambda receives the stored record. For signed fields the long conversion keeps the
    // sign, so -100 compares with -100 rather than with a large unsigned value.
    EXPECT_EQ(row.written, row.field(h.config));
}

// Runs RecordToControlsToRecord once per kRows entry, in table order, under the suite prefix
// Fields.
INSTANTIATE_TEST_SUITE_P(Fields, FieldTableTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<FieldRow>& info) {
                             // gtest accepts only letters, digits and underscores in a test name,
                             // so the what text is rewritten character by character.
                             std::string name;
                             // The cast to unsigned char keeps std::isalnum defined for any byte.
                             // Every other character, such as '+', '%', '.', ',', '-' or a space,
                             // becomes '_', so "LiPo+HV" turns into "LiPo_HV".
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             // The index prefix keeps names unique even if two descriptions reduce
                             // to the same string. Row 0, for example, becomes
                             // "0_timing_0_is_30_degrees".
                             return std::to_string(info.index) + "_" + name;
                         });

}  // namespace
