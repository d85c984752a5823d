// German texts of the page "Log and Alarms".
#include "PageLog.h"

const PageLogText kPageLogTextDe = {
    L"Log und Alarme",  // title

    L"Ereigniszähler",  // boxCounters
    L"Rx-Fehler",  // rxFails
    L"ÜbertempEsc",  // overTemps
    L"Motorschutz",  // motorProtect
    L"Neustarts",  // resets
    L"Akkuschutz",  // batteryProtect
    L"Überdrehz.",  // overSpeeds
    L"SyncVerlustPrev",  // syncLostPrev
    L"Überspannung",  // overVoltages
    L"Löschen",  // clear

    L"Telemetrie-Log und Alarme",  // boxLog
    L"Name",  // headName
    L"Optionen",  // headOption
    L"Min",  // headMin
    L"Max",  // headMax
    L"Alarm bei",  // headAlarm
    L"BEC Spannung (V)",  // becVoltage
    L"BEC Temp. (°C)",  // becTemp
    L"Bat. Spannung (V)",  // batVoltage
    L"minimale Spannung bei welcher Telemetrie-Alarm ausgelöst wird (HoTT/MPX)",  // uBatAlarmTip
    false,  // uBatAlarmCentred
    L"Drehzahl",  // speed
    {L"Hz/2-Pol", L"RPM/2-Pol", L"RPM/Shaft", L"RPM/Transm."},  // freqSiItems
    L"Gasvorwahl (%)",  // setpoint
    L"PWM/Regleröffnung (%)",  // pwm
    L"Temp. Endstufe (°C)",  // tempAmp
    L"Akkustrom(A)",  // curPrim
    L"Kal. auf Minimum.",  // calibrateToMinimum
    L"Minimal erfasster Akkustrom. Clicken auf \"Kal. auf Minimum\" nimmt diesen Wert als Nullkalibrierung. Wenn "
    L"der Regler kein BEC hat passt dies normalerweise. Hat der Regler ein BEC stellen sie vor dem Click sicher "
    L"dass es nicht belastet war.",  // curPrimMinTip
    L"Maximal erfasster Akkustrom vom Regler",  // curPrimMaxTip
    L"maximaler Strom bei welchem Telemetrie-Alarm ausgelöst wird (HoTT/MPX)",  // currentAlarmTip
    L"mAh verbraucht",  // mAhConsumed
    L"merke mAh bis frischer Akku",  // mAhKeep
    L"lösche den mAh-Wert erst nach dem Anstecken eines frischen Akkus mit deutlich höherer Spannung als zuvor "
    L"(Zwischenlandungen mit Pausen möglich)",  // mAhKeepTip
    L"Wert für Alarm (HoTT/Jeti/MPX)",  // telemAhAlarmTip
    L"Max. Akku Ri mΩ",  // accuRi
    L"Löschen",  // reset
    L"Letze Meldung:",  // lastMessage
    L"Ungültig bzw. noch nicht gesetzt.",  // lastErrorCode
};
