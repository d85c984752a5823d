// German texts of the page "Special".
#include "PageSpecial.h"

const PageSpecialText kPageSpecialTextDe = {
    L"Spezielles",  // title

    L"Speed control",  // boxSpeedControl
    L"Drehz. Regler",  // rpmLabel
    {L"Off", L"Gov.(Heli) ", L"Gov. store(Heli)"},  // rpmItems
    L"Gov. Store eingelernt",  // govStoreTeachedIn
    L"P-Wert",  // pValueLabel
    L"I-Wert",  // iValueLabel
    L"Motor Konst.",  // motConstLabel
    L"Repräsentiert das Kv(nicht absolut) des Motors",  // motConstTip
    L"P-Wert",  // pGainLabel
    L"I-Wert",  // iGainLabel
    L"Kpt1",  // pt1GainLabel
    L"1/T pt1",  // pt1TrimLabel
    L"Gov. Speed(ms)",  // govSpeedLabel

    L"Getriebeeinstellungen",  // boxGear
    L"Magnetanzahl (Pole)",  // polesLabel
    L"Motor Polpaarzahlx2 bzw. Anzahl einzelner Pole/Magnete",  // polesTip
    L"Motorritzel Zähnezahl",  // motPinToothLabel
    L"Ritzel Zähnezahl (1 wenn kein Getriebe)",  // motPinToothTip
    L"Haupzahnrad Zähnezahl",  // mainPinToothLabel
    L"Hauptzahnrad, Anzahl Zähne (1 wenn kein Getriebe)",  // mainPinToothTip
    L"Übersetzung",  // gearRatioLabel
    L"Resultierende Getriebeübersetzung, hinweis: Bei mehrstufigen getrieben ist mit dem verhältnis von Ritzel "
    L"und Hauptzahnrad das Verhältnis einzustellen",  // gearRatioLabelTip
    L"1:",  // gearRatioPrefix
    L"RPM-Rechner",  // boxRpmCalculator
    L"Drossel (%)",  // demandLabel
    L"Regleröffnung für die zu berechnene Drehzahl: Gov. Store muss eingelernt sein!",  // demandTip
    L"Berechnen",  // calcRpmButton
    L"RPM",  // resultRpmLabel
    L"Rotordrehzahl bei obenstehender Regleröffnung im aktuellen Gov. Store",  // resultRpmTip

    L"Knüppelwerte",  // boxStickValues
    L"Knüppelnull(µs)",  // stZeroLabel
    L"Experteneinstellung!\nFeinanpassung Knüppelneutralstellung",  // stZeroTip
    L"Knüppelweg(µs)",  // stRangeLabel
    L"Experteneinstellung!\nWirksamer Gasbereich ab Neutralstellung",  // stRangeHelp
    L"Ppm-Periode(us)",  // ppmPeriodLabel
    L"Impuls-Periodendauer (Gemessen oder Manuell eingestellt) Hat bei abgeschalteter Drehzahlregelung Einfluss "
    L"auf die Geschwindigkeit der Gasannahme!\n"
    L" Muss normalerweise NIEMALS eingestellt werden dient nur als Anzeige",  // ppmPeriodTip
    L"Erlaube Rückw.\n(NAVY only)",  // enaRev

    L"Motor Parameter(FOC)",  // boxMotorSpecific
    L"Kv",  // kvLabel
    L"1/Ri",  // riReziprokLabel
    L"Li",  // liLabel
    L"Obs.Gain",  // obsGainLabel
};
