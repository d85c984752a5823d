// English texts of the page "Log and Alarms".
#include "PageLog.h"

const PageLogText kPageLogTextEn = {
    L"Log and Alarms",  // title

    L"Event counters",  // boxCounters
    L"RxFails",  // rxFails
    L"OverTemps",  // overTemps
    L"MotorProtect",  // motorProtect
    L"Resets",  // resets
    L"BatteryProtect",  // batteryProtect
    L"OverSpeeds",  // overSpeeds
    L"SyncLostPrev",  // syncLostPrev
    L"OverVoltages",  // overVoltages
    L"Clear",  // clear

    L"LogData",  // boxLog
    L"Name",  // headName
    L"Option",  // headOption
    L"Min",  // headMin
    L"Max",  // headMax
    L"Alarm at",  // headAlarm
    L"BEC Voltage (V)",  // becVoltage
    L"BEC Temp (°C)",  // becTemp
    L"Bat. Voltage (V)",  // batVoltage
    L"Minimum voltage for alarm trigger (HoTT/MSBv2)",  // uBatAlarmTip
    true,  // uBatAlarmCentred
    L"Drehzahl",  // speed
    {L"Hz/2-Pol", L"RPM/2-Pol", L"RPM/Shaft", L"RPM/Transm."},  // freqSiItems
    L"Setpoint (%)",  // setpoint
    L"PWM (%)",  // pwm
    L"Temp. AMP (°C)",  // tempAmp
    L"CurPrim(A)",  // curPrim
    L"Cal. to Minimum",  // calibrateToMinimum
    nullptr,  // curPrimMinTip
    nullptr,  // curPrimMaxTip
    L"Maximum current for alarm trigger (HoTT/MSBv2)",  // currentAlarmTip
    L"mAh consumed",  // mAhConsumed
    L"keep mAh til new accu",  // mAhKeep
    L"Do not reset mAh-Log-Value between every Flight (LiPo only!!), Reset when new full charged accu is "
    L"detected",  // mAhKeepTip
    L"Value for alarm (HoTT/jeti/MSBv2)",  // telemAhAlarmTip
    L"Max. Accu Ri mΩ",  // accuRi
    L"Reset",  // reset
    L"Last Message",  // lastMessage
    L"NO_ERROR_NO_WARNING",  // lastErrorCode
};
