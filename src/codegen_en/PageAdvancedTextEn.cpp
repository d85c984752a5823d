// English texts of the page "Advanced".
#include <wx/defs.h>

#include "PageAdvanced.h"

// Fills the English text table of the Advanced page by position, in the member order of
// PageAdvancedText, so each entry must keep its place. wx/defs.h is included for the wxWidgets
// sizer flags. curMinTorqueFlags gives a border on the left, top and bottom and aligns to the
// bottom right, while fineCalibFlags is 0, which gives no border or alignment. Brace lists fill
// array members, and if a member array is longer than its list, the rest is value-initialized.
// addressItems starts with "Not Used", which leaves "Addr N" at index N; for example, index 3
// holds "Addr 3". teleTypeItems and sigInItems likewise hold one entry per choice, in the order
// shown.
const PageAdvancedText kPageAdvancedTextEn = {
    L"Advanced",  // title

    L"Current-Options",                                         // boxCurrent
    L"MaxCurrentPeaks",                                         // maxCurrentLabel
    L"---",                                                     // curLimitText
    L"Maximum current",                                         // curLimitTip
    L"A",                                                       // curLimitUnit
    L"Cur./Torque-Control",                                     // torqueControl
    L"MinCurrent\n(@StickZero)",                                // minCurrentLabel
    L"---",                                                     // curMinTorqueText
    L"Maximum current for stick controlled torque control",    // curMinTorqueTip
    1,                                                          // curMinTorqueProportion
    wxLEFT | wxTOP | wxBOTTOM | wxALIGN_BOTTOM | wxALIGN_RIGHT,  // curMinTorqueFlags
    L"A",                                                       // curMinTorqueUnit
    L"Fine Calibration IOffset",                                // fineOffsetLabel
    L"0",                                                       // fineOffsetText
    L"offset correction of telemetry-value in mA(10mA steps)",  // fineOffsetTip
    L"mA",                                                      // fineOffsetUnit
    L"Fine Calibration IGain",                                  // fineGainLabel
    L"0",                                                       // fineGainText
    L"gain-correction in A",                                    // fineGainTip
    L"%",                                                       // fineGainUnit
    L"AmpCalGain",                                              // ampCalibLabel
    L"????",                                                    // ampCalibValue
    L"mA",                                                      // ampCalibUnit
    0,                                                          // fineCalibFlags

    L"Telemetrie",  // boxTelemetry
    {L"Zelto", L"Mikado", L"HoTTv4", L"JetiExBUS", L"MSBv2", L"(Spektrum SRXL)", L"Spektrum X-BUS",
     L"FrSky S-Port", L"Futaba", L"PowerBoxSystems", L"Other (Industrial)"},  // teleTypeItems
    L"MPX addrs:",  // teleAddrsLabel
    {L"Not Used", L"Addr 1", L"Addr 2", L"Addr 3", L"Addr 4", L"Addr 5", L"Addr 6", L"Addr 7", L"Addr 8",
     L"Addr 9", L"Addr 10", L"Addr 11", L"Addr 12", L"Addr 13", L"Addr 14", L"Addr 15"},  // addressItems
    L"U_BAT",  // addrUBatLabel
    L"I_BAT",  // addrIBatLabel
    L"RPM",    // addrRpmLabel
    L"T_FET",  // addrTFetLabel
    L"mAh",    // addrMahLabel
    L"PWM",    // addrPwmLabel
    L"Setp.",  // addrSetpLabel

    L"Com/Tele Options",    // boxCom
    L"ESC-Prim. BUS-Addr",  // id1Label
    L"Adress eg. for Jeti-ExBUS use for twin motor configuration also priority on the BUS",  // id1Tip
    L"Com-Type",            // comTypeLabel
    {L"PPM(Std.)", L"PPM(Dual.)", L"SUM-PPM", L"S-BUS", L"SUMD", L"ANALOG", L"CAN"},  // sigInItems
    L"Chan2/ID2",           // id2Label
    L"Adress eg. for Jeti-ExBUS use for twin motor configuration also priority on the BUS",  // id2Tip
    L"Func ID2",            // funcId2Label
    {L"OFF", L"GOV-Direct", L"Torque/Current"},  // funcId2Items
    L"Stick Zero(µs)",      // stZeroId2Label
    L"1000",                // stZeroId2Text
    L"Stick Range(µs)",     // stRangeId2Label
    L"1000",                // stRangeId2Text

    L"Advanced Features",                                   // boxFeatures
    L"PropPositioning Setp.",                               // posSetpLabel
    L"positioning setpoint - 32767 equals 360°",            // posSetpTip
    L"MechAdjust(learned)",                                 // mechAdjustLabel
    L"mechanical devitaion rotor to resolver",              // mechAdjustTip
    L"PropPositioningPower",                                // posPowerLabel
    L"unit for the power of positioning force",             // posPowerTip
    L"Rev. Pos.",                                           // posDir
    L"if 2 phases swapped the direction must be swapped her too (only for positioning)",  // posDirTip
    L"Activate PosAfterBrake",                              // posAfterBrake
    L"Lock RC-Setup",                                       // lockRcSetup
    L"Sperrt das Knüppel-Setup",                            // lockRcSetupTip
    L"Min Period",                                          // minPeriodLabel
    L"0",                                                   // minPeriodText
    L"Minimum spin-period in starting sequence",            // minPeriodTip
    L"Max Period",                                          // maxPeriodLabel
    L"",                                                    // maxPeriodText
    L"Max spinperiod in ms 0=Software default-value",       // maxPeriodTip
};
