// German texts of the page "General".
#include "PageGeneral.h"

// Fills the German text table of the General page by position, in the member order of
// PageGeneralText, so adding, dropping or moving one entry shifts every later value. The build
// fails on such a shift only where the types clash. Brace lists fill array members, and if a
// member array is longer than its list, the remaining elements are value-initialized. Adjacent
// literals such as those in modeTip join into one wide string, and each \n starts a new line.
// Besides texts, the table holds layout values and defaults that differ from English: three
// per-cell columns, status height 150 with proportion 0, four spin-up columns without a spacer,
// and selections 6 and 1.
const PageGeneralText kPageGeneralTextDe = {
    L"Generelles",  // title

    L"Basis",  // boxBasic
    L"Modus Einstellung",  // modeLabel
    {L"(Heli)Ext.-Gov.", L"(Heli)Gov.", L"(Heli)Gov. Store", L"(Plane)E-Segler", L"(Plane)Motor", L"(Plane)F3A",
     L"Frei (Vorsicht!)"},  // modeItems
    6,  // modeSelection
    L"Ext. Gov.: (z.B. V-Stabi oder anderes FBL System mit Drehzahlregler)\n"
    L"Gov.: Normal governor mode\n"
    L"Gov. Store: (für reproduzierbare Drehzahlen (muss eingelernt werden)\n"
    L"Glider: E-Segler mit Klappluftschraube(Normal-Bremse ist aktiv)\n"
    L"Motor: Normaler Motor-Modus ohne Bremse\n"
    L"F3A: Spezieller Kunstflug Motor Mode mit Teil-Bremsung der Luftschraube",  // modeTip
    L"BEC Spannung",  // becVoltageLabel
    L"?,?",  // becVoltageValue
    L"BEC Spannung falls verfügbar(nicht abei allen Reglern)",  // becVoltageTip
    L"Volt",  // becVoltageUnit

    L"Akku Schutz",  // boxAccuProtect
    L"Abregel-Art",  // powerCutLabel
    {L"Off", L"Slow down", L"Cut off"},  // powerCutItems
    L"Verhalten der Leistungsrücknahme bei lerrem Akku",  // powerCutTip
    L"Schwelle Akku Spg. LiPo/LiFe",  // boxThreshold
    3,  // perCellColumns
    L"Pro Zelle:",  // perCellLabel
    L"Einzelzellenspannung bei der abgeregelt/Abgeschaltet wird, wirksam wenn eine der Lithium-Zellen-Arten "
    L"ausgewählt ist",  // perCellTip
    {L"2.9V/2.2V", L"3.0V/2.3V", L"3.1V/2.4V", L"3.2V/2.5V", L"3.3V/2.6V", L"3.4V/2.7V"},  // cutOffItems
    L"Einzelzellenspannung bei der abgeregelt/Abgeschaltet wird, wirksam wenn eine der Lithium-Zellen-Arten "
    L"ausgewählt ist",  // cutOffTip
    L"The voltage per cell to slow down or cut off, only if one of the Li-Type is selected",  // cutOffHelp
    L"Fix:",  // fixedVoltageLabel
    L"Manuell eingestellte Abregelspannung z.B. für HV-Lipos",  // fixedVoltageCheckTip
    L"Feste Abregel/Abschaltspannung",  // fixedVoltageTip
    L"V",  // fixedVoltageUnit

    L"Akku Typ",  // boxAccuType
    L"NiXX",  // accuNixx
    L"LiFe",  // accuLiFe
    L"LiPo",  // accuLiPo
    L"Automatische Zellenzahlerkennung bei vollem Li-Akku",  // accuLiPoTip
    L"LiPo+HV",  // accuLiPoHV
    L"Sichere Auto-Erkennung geht nur bis max. 6 Cells from 4,15V-4,32",  // accuLiPoHVTip
    L"Zellenzahl",  // cellCountLabel
    {L"Auto", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12", L"13", L"14",
     L"15"},  // cellCountItems
    L"Auswahl ob fixe Zellenzahl oder Automatische Erkennung",  // cellCountTip
    L"selects if cell-count is fixed to a number or autoetect",  // cellCountHelp
    L"Freie Einst.",  // accuCustom
    L"Frei definierter Akku, fixe Schwelle muss definiert werden!",  // accuCustomTip

    L"Motor Betrieb",  // boxMotorDrive
    L"Timing",  // timingLabel
    {L"0°", L"6°", L"12°", L"18°", L"24°", L"30°"},  // timingItems
    L"Autotiming",  // autotiming
    L"Automatische Timinganpassung während des Betriebs",  // autotimingTip
    L"Start PWM Freq.",  // startPwmFreqLabel
    L"Je niedriger die Motorinduktivität desto höher sollte die PWM-Frequenz gewählt werden!",  // startPwmFreqTip
    L"Ref./Betr. PWM Freq.",  // pwmFreqLabel
    L"Je niedriger die Motorinduktivität desto höher sollte die PWM-Frequenz gewählt werden!",  // pwmFreqTip
    L"Akt. Freilauf",  // freeWheel
    L"Regler nutzt aktiven Freilauf um die wärmeentwicklung im Teillast zu reduzieren\n"
    L"Aktiver Freilauf zur Reduktion der Teillast-Erwärmung",  // freeWheelTip
    L"Reg. Bremsen",  // freeWheelAlwaysOn
    L"Wenn dies ausgewählt ist bleibt der Akt. Freilauf dauerhaft an, achtung dies führt zu ggf. unerwünschten "
    L"starken Bremseffekten bei Gasrücknahme und zu rauhe Laufkultueren mancher Motoren bei geringer "
    L"Last!",  // freeWheelAlwaysOnTip

    L"Info",  // boxInfo
    L"FW Ver.:",  // fwVersionLabel
    L"Firmware Version",  // fwVersionTip
    L"Typ:",  // typeLabel
    L"Name des Produkts",  // typeTip
    L"Serien Nr.",  // serialLabel
    L"????",  // serialValue
    L"Seriennummer",  // serialTip
    L"Aktionen/Meldungen",  // stateLabel
    L"Clicken Sie Verbinden und stecken Sie den Regler polungsrichtig an den Akku.\n"
    L"Der USB-Adapter muss mit dem Regler und dem PC verbunden sein",  // statusValue
    L"Aktueller Status",  // statusTip
    150,  // statusMinHeight
    0,  // statusProportion

    L"Leistungsentfaltung",  // boxPower
    L"Start PWM (%)",  // boxStartPwm
    L"Min:",  // pwmMinLabel
    L"die Mindestleistung des Motors um ihn loszudrehen",  // pwmMinLabelTip
    L"die Mindestleistung des Motors um ihn loszudrehen",  // pwmMinTip
    L"The initial torque before any first start",  // pwmMinHelp
    L"Max:",  // pwmMaxLabel
    L"Maximale Startleistung des Motors (Begrenzung!)",  // pwmMaxTip
    L"Maximal Startleistung - The maximum start-power allowed",  // pwmMaxHelp
    L"Anf. Drehmoment",  // startupBehaveLabel
    L"Verhalten der ersten Motorbewegung nach Start",  // startupBehaveLabelTip
    {L"Normal", L"Smooth", L"Reserved", L"Smooth Slow", L"Reserved", L"Smooth2"},  // startupBehaveItems
    L"Verhalten der ersten Motorumdrehungen im start",  // startupBehaveTip
    L"Gas-Reaktion",  // boxThrottleResponse
    L"",  // spinnUpLabel
    {L"Slow", L"Middle", L"Fast", L"User def."},  // spinnUpItems
    L"Gasannahme Start/Softanlauf:",  // thrRespStartLabel
    L"Je höher desto schneller der Hochlauf",  // thrRespStartTip
    L"Gasannahme nach Hochlauf:",  // thrRespRunLabel
    L"Gasannahme nach dem Hochlauf, je höher desto direkter, dies bestimmt bei Heli-Modus auch die Gasannahme "
    L"bei Auro-Abbruch!",  // thrRespRunTip
    L"Übergangs Geschwindigkeit",  // thrRespExpoLabel
    L"Überblendungsgeschwindigkeit der Gasannahme von Start bis Run bzw. Expo-Wert der "
    L"Hochlaufkurve",  // thrRespFadeTip
    4,  // spinUpRowColumns
    false,  // spinUpRowSpacer
    L"Gas Kurven  0-100%",  // spinUpRowLabel
    L"Grafik",  // spinUpButton
    L"Hochlaufzeit bis 100%: Auf die Zeit klicken für einen Hochlaufrechner",  // spinUpButtonTip

    L"Zelto Electronics\nSample Street 1\n00000 Sample Town",  // address

    L"Bremse Feineinst.",  // boxBrake
    L"Bremse Typ",  // brakeTypeLabel
    {L"Off", L"Normal", L"Acro"},  // brakeTypeItems
    1,  // brakeTypeSelection
    L"Bremshärte",  // brakeStrengthLabel
    L"Wert der betimmt wie schnell die Bremse greift",  // brakeStrengthTip
    L"",  // brakeStrengthNote
    L"Bremse Limitierung (%)",  // brakeLimitLabel
    L"Maximale PWM beim Bremsen in Prozent",  // brakeLimitTip
};
