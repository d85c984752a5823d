// English texts of the page "General".
#include "PageGeneral.h"

// Fills the English text table of the General page by position, in the member order of
// PageGeneralText, so adding, dropping or moving an entry shifts all later values. Besides texts,
// the table holds layout values and defaults: two per-cell columns, status minimum height 100 with
// proportion 1, three spin-up columns with a spacer, and 0 for both modeSelection and
// brakeTypeSelection. In cellCountItems "Auto" comes first, so each index i from 1 shows i+1
// cells; for example, index 3 is "4". cutOffItems pairs two voltages that both rise by 0.1 V per
// item, from 2.9V/2.2V to 3.4V/2.7V. timingItems steps 6° from 0° to 30°.
const PageGeneralText kPageGeneralTextEn = {
    L"General",  // title

    L"Basic",  // boxBasic
    L"Mode Setting",  // modeLabel
    {L"(Heli)Ext.-Gov.", L"(Heli)Gov.", L"(Heli)Gov. Store", L"(Plane)Glider", L"(Plane)Motor", L"(Plane)F3A",
     L"Free (Attention!)"},  // modeItems
    0,  // modeSelection
    L"Ext. Gov.: (e.g. V-Stabi or other FBL systems with governor)\n"
    L"Gov.: Normal governor mode\n"
    L"Gov. Store: (having always the same RPMs (needs to be teached in)\n"
    L"Glider: Plane with folding prop(normal brake is on)\n"
    L"Motor: Normal Motor-Mode without any brake\n"
    L"F3A: Special acrobatic plane mode with specalized brake",  // modeTip
    L"BEC Voltage",  // becVoltageLabel
    L"?,?",  // becVoltageValue
    L"BEC-Voltage, if available on this ESC",  // becVoltageTip
    L"Volt",  // becVoltageUnit

    L"Accu protect",  // boxAccuProtect
    L"Cutoff type",  // powerCutLabel
    {L"Off", L"Slow down", L"Cut off"},  // powerCutItems
    L"power reduction type when battery is indicated low",  // powerCutTip
    L"Threshold voltage LiPo/LiFe",  // boxThreshold
    2,  // perCellColumns
    L"Per cell:",  // perCellLabel
    L"The voltage per cell to slow down or cut off, only if one of the Li-Type is selected",  // perCellTip
    {L"2.9V/2.2V", L"3.0V/2.3V", L"3.1V/2.4V", L"3.2V/2.5V", L"3.3V/2.6V", L"3.4V/2.7V"},  // cutOffItems
    L"The voltage per cell to slow down or cut off, only if one of the Li-Types is selected",  // cutOffTip
    L"The voltage per cell to slow down or cut off, only if one of the Li-Type is selected",  // cutOffHelp
    L"Fixed:",  // fixedVoltageLabel
    L"Fixed voltage for power cut\nmaybe used for HV LiPo",  // fixedVoltageCheckTip
    L"Fixed voltage for power cut",  // fixedVoltageTip
    L"V",  // fixedVoltageUnit

    L"Accu type",  // boxAccuType
    L"NiXX",  // accuNixx
    L"LiFe",  // accuLiFe
    L"LiPo",  // accuLiPo
    L"Autodetect Lipo-Cells with 4,2V Max. Voltage",  // accuLiPoTip
    L"LiPo+HV",  // accuLiPoHV
    L"Save Autodetection only for max. 6 Cells from 4,15V-4,32",  // accuLiPoHVTip
    L"Cell count",  // cellCountLabel
    {L"Auto", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12", L"13", L"14",
     L"15"},  // cellCountItems
    L"selects if cell-count is fixed to a number or autoetect",  // cellCountTip
    L"selects if cell-count is fixed to a number or autoetect",  // cellCountHelp
    L"User def.",  // accuCustom
    L"User defined Accu e.g. HV-Lipos, then you must provide fixed cutoff voltage!",  // accuCustomTip

    L"Motor drive",  // boxMotorDrive
    L"Timing",  // timingLabel
    {L"0°", L"6°", L"12°", L"18°", L"24°", L"30°"},  // timingItems
    L"Autotiming",  // autotiming
    L"Automatic timing adjustment during runtime",  // autotimingTip
    L"Start PWM Freq.",  // startPwmFreqLabel
    L"the lower the inductance of the motor the higer the PWM frequency",  // startPwmFreqTip
    L"Ref./Run PWM Freq.",  // pwmFreqLabel
    L"the lower the inductance of the motor the higer the PWM frequency",  // pwmFreqTip
    L"Act. freewheel",  // freeWheel
    L"active freewheeling is allowed for partial load heat up reduction",  // freeWheelTip
    L"Reg. braking",  // freeWheelAlwaysOn
    L"if selected the act. Freeweeling is always on: Attetio! Strong braking when trottle is reduced will be an "
    L"effect!",  // freeWheelAlwaysOnTip

    L"Info",  // boxInfo
    L"FW Ver.:",  // fwVersionLabel
    L"firmware version",  // fwVersionTip
    L"Type:",  // typeLabel
    L"name of the product",  // typeTip
    L"Serial Nr.",  // serialLabel
    L"????",  // serialValue
    L"serial number",  // serialTip
    L"State",  // stateLabel
    L"Please press connect and apply power to the BL-Controller",  // statusValue
    L"What's going on...",  // statusTip
    100,  // statusMinHeight
    1,  // statusProportion

    L"Power",  // boxPower
    L"Start PWM (%)",  // boxStartPwm
    L"Min:",  // pwmMinLabel
    L"the minimum very first power to start the motor",  // pwmMinLabelTip
    L"The minimum very first Power to start the motor",  // pwmMinTip
    L"The initial torque before any first start",  // pwmMinHelp
    L"Max:",  // pwmMaxLabel
    L"maximum power in startup",  // pwmMaxTip
    L"Maximal Startleistung - The maximum start-power allowed",  // pwmMaxHelp
    L"Initial torque",  // startupBehaveLabel
    L"beaviour of the first motor movements",  // startupBehaveLabelTip
    {L"Normal", L"Smooth", L"Reserved", L"Smooth Slow", L"Reserved", L"Smooth2"},  // startupBehaveItems
    L"determines the very first motion of the motor;Smooth: Maybe noisy, but with high Torque and smooth\n"
    L"normal: Legacy Block-Mode in Startup\n"
    L"Reserved: Do not use!!",  // startupBehaveTip
    L"Throttle response",  // boxThrottleResponse
    L"",  // spinnUpLabel
    {L"Slow", L"Middle", L"Fast", L"Customized"},  // spinnUpItems
    L"StartResp:",  // thrRespStartLabel
    L"Softstart/Startupspeed value\nhigher values results in faster response",  // thrRespStartTip
    L"RunResp:",  // thrRespRunLabel
    L"Throttle Response AFTER\nstartup (eg. Autorotation Bailout), the higher the value the faster the "
    L"response",  // thrRespRunTip
    L"FadeSpeed:",  // thrRespExpoLabel
    L"Throttle Response Expo, the higher the value the faster value \"Run\" is reached",  // thrRespFadeTip
    3,  // spinUpRowColumns
    true,  // spinUpRowSpacer
    L"0-100%",  // spinUpRowLabel
    L"-",  // spinUpButton
    L"Spin up time to 100%, click here to open spin up calulator",  // spinUpButtonTip

    L"Zelto Electronics\nSample Street 1\n00000 Sample Town",  // address

    L"Brake tuning",  // boxBrake
    L"Brake type",  // brakeTypeLabel
    {L"Off", L"Normal", L"Acro"},  // brakeTypeItems
    0,  // brakeTypeSelection
    L"Brake strength",  // brakeStrengthLabel
    L"value how fast brake limit (eg. full) is reached",  // brakeStrengthTip
    L"",  // brakeStrengthNote
    L"Brake Limit (%)",  // brakeLimitLabel
    L"maximum PWM when brakeing 255 means full",  // brakeLimitTip
};
