// English texts of the page "Special".
#include "PageSpecial.h"

const PageSpecialText kPageSpecialTextEn = {
    L"Special",  // title

    L"Speed control",  // boxSpeedControl
    L"RPM-Control",  // rpmLabel
    {L"Off", L"Gov.(Heli) ", L"Gov. store(Heli)"},  // rpmItems
    L"Gov. Store teached in",  // govStoreTeachedIn
    L"P-Value",  // pValueLabel
    L"I-Value",  // iValueLabel
    L"Motor const.",  // motConstLabel
    L"represents the kv of the motor",  // motConstTip
    L"P-Gain",  // pGainLabel
    L"I-Gain",  // iGainLabel
    L"Kpt1",  // pt1GainLabel
    L"1/T pt1",  // pt1TrimLabel
    L"Gov. Speed(ms)",  // govSpeedLabel

    L"Gear settings",  // boxGear
    L"Magnets (poles)",  // polesLabel
    L"Motor polepairs times 2(count of magnets)",  // polesTip
    L"Motor pin. tooth",  // motPinToothLabel
    L"Pinion tooth count",  // motPinToothTip
    L"Main pin. tooth",  // mainPinToothLabel
    L"Main tooth count",  // mainPinToothTip
    L"Act. Gear ratio",  // gearRatioLabel
    L"resulting gear ratio",  // gearRatioLabelTip
    L"1:",  // gearRatioPrefix
    L"RPM-Calculator",  // boxRpmCalculator
    L"Throttle (%)",  // demandLabel
    L"ESC-Setpoint for RPM estimation",  // demandTip
    L"Calculate",  // calcRpmButton
    L"RPM",  // resultRpmLabel
    L"For calculating RPM \"Gov. store\" must be set and teached in at 100% throttle! Otherwise the values are "
    L"not correct!",  // resultRpmTip

    L"Stick values",  // boxStickValues
    L"Stick Zero(µs)",  // stZeroLabel
    L"Stick neutral setting",  // stZeroTip
    L"Stick Range(µs)",  // stRangeLabel
    L"Wirksamer Gasbereich ab Neutralstellung",  // stRangeHelp
    L"Ppm-Period(us)",  // ppmPeriodLabel
    L"PPM-Period in us if not using Gov. Modes this has a great impact to the calculated throttle "
    L"response!!",  // ppmPeriodTip
    L"Enable Reverse\n(NAVY only)",  // enaRev

    L"Motor Parameter(FOC)",  // boxMotorSpecific
    L"Kv",  // kvLabel
    L"1/Ri",  // riReziprokLabel
    L"Li",  // liLabel
    L"Obs.Gain",  // obsGainLabel
};
