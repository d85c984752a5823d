// German texts of the page "Advanced".
#include <wx/defs.h>

#include "PageAdvanced.h"

// Entries are positional, so each value must sit where the struct declares its field. The trailing
// comments name the field each entry fills. Besides texts, the table carries a proportion and
// sizer flag sets, which is why wx/defs.h is included. The item lists hold 11 telemetry types, 16
// address choices with "Not Used" first, 7 input types and 3 ID2 functions. The "\n" in the
// minimum current label splits it over two lines.
const PageAdvancedText kPageAdvancedTextDe = {
    L"Erweitert",  // title

    L"Strom-Einstellungen",  // boxCurrent
    L"Max.Stromspitzen",     // maxCurrentLabel
    L"---",                  // curLimitText
    L"Maximaler kuzzeitiger Spitzenstrom dieser kann hier begrenzt werden",  // curLimitTip
    L"A",                    // curLimitUnit
    L"Strom./Drehm.-Steuerung",      // torqueControl
    L"MinStrom\n(@Knüppelnull)",     // minCurrentLabel
    L"---",                          // curMinTorqueText
    L"Minimaler Begrenzungs-Stromwert der bei  variabler Drehmoment-Begrenzung eingestellt wird(bei niederem "
    L"Knüppelwert)",                 // curMinTorqueTip
    0,                               // curMinTorqueProportion
    // Also given bottom and right alignment, which the expansion overrides.
    wxLEFT | wxTOP | wxBOTTOM | wxEXPAND,  // curMinTorqueFlags
    L"A",                                  // curMinTorqueUnit
    L"Feinkalibrierung Strom-Nullwert",    // fineOffsetLabel
    L"0",                                  // fineOffsetText
    L"Stromnullkalibierungswert in mA (10mA Steps) dies steigert u.U. nochmals die normalerweise bereits gute "
    L"Genauigkeit der Strommessung und kann Alterungseffekte ausgleichen.\nVorgehensweise:\nEinen möglichst "
    L"kleinen Batteriestrom mit einem kleinen Motor im Leelauf erzeugen (z.B. 1A). Der Strom muss wenigstens so "
    L"hoch sein, dass die Anzeige einen von 0 verschiedenen Wert hat. Den mit einem externen  Messgerät "
    L"gemessenen Strom vom angezeigten Reglerstrom abziehen und diesen Wert (mA) hier eintragen. Achten sie "
    L"darauf dass ein vorh.  BEC während der Messung nicht stark belastet wird. Sollte der Wert auch ohne "
    L"Motorlauf schon größer als null sein kann sogar auf den Motorlauf verzichtet werden.",  // fineOffsetTip
    L"mA",                                   // fineOffsetUnit
    L"Feinkalibrierung Stromverstärkung",    // fineGainLabel
    L"0",                                    // fineGainText
    L"Strom-Mess-Korrektur Verstärkung",     // fineGainTip
    L"%",                                    // fineGainUnit
    L"AmpCalGain",                           // ampCalibLabel
    L"????",                                 // ampCalibValue
    L"mA",                                   // ampCalibUnit
    wxLEFT,                                  // fineCalibFlags

    L"Telemetrie",  // boxTelemetry
    {L"Zelto", L"Mikado", L"HoTTv4", L"JetiExBUS", L"MSBv2", L"(Spektrum SRXL)", L"Spektrum X-BUS",
     L"FrSky S-Port", L"Futaba", L"PowerBoxSystems", L"Other (Industrial)"},  // teleTypeItems
    L"MPX Adressen:",  // teleAddrsLabel
    {L"Not Used", L"Addr 1", L"Addr 2", L"Addr 3", L"Addr 4", L"Addr 5", L"Addr 6", L"Addr 7", L"Addr 8",
     L"Addr 9", L"Addr 10", L"Addr 11", L"Addr 12", L"Addr 13", L"Addr 14", L"Addr 15"},  // addressItems
    L"U_BAT",  // addrUBatLabel
    L"I_BAT",  // addrIBatLabel
    L"RPM",    // addrRpmLabel
    L"T_FET",  // addrTFetLabel
    L"mAh",    // addrMahLabel
    L"PWM",    // addrPwmLabel
    L"Setp.",  // addrSetpLabel

    L"Steuer/Tele Optionen",  // boxCom
    L"ESC-Prim. BUS-Addr",    // id1Label
    L"Adresse des Reglers, für z.B. Jeti-ExBUS bei Mehrmotor-Konfiguration",  // id1Tip
    L"Anst.-Type",            // comTypeLabel
    {L"PPM(Std.)", L"PPM(Dual.)", L"SUM-PPM", L"S-BUS", L"SUMD", L"ANALOG", L"CAN"},  // sigInItems
    L"Chan2/ID2",             // id2Label
    L"Adresse des Reglers, für z.B. Jeti-ExBUS bei Mehrmotor-Konfiguration",  // id2Tip
    L"Funkt. ID2",            // funcId2Label
    {L"OFF", L"GOV-Direct", L"Torque/Current"},  // funcId2Items
    L"Knüppelnull(µs)",       // stZeroId2Label
    L"1000",                  // stZeroId2Text
    L"Knüppelweg(µs)",        // stRangeId2Label
    L"1000",                  // stRangeId2Text

    L"Erweiterungen",                                  // boxFeatures
    L"Positionierung Vorgabe-Pos.",                    // posSetpLabel
    L"Positionier-Position 32767 entspricht 360°",     // posSetpTip
    L"Gelernter Mech. Versatz",                        // mechAdjustLabel
    L"Mechanische Abweichung Resolver zu Rotor",       // mechAdjustTip
    L"Positionier-Leistung",                           // posPowerLabel
    L"Maß für die Leistung mit der max. Positioniert wird",  // posPowerTip
    L"Rev. Pos.",                                      // posDir
    L"Bei umgekehrter Motor-Drehrichtung (Phasentausch) muss hier angewält werden",  // posDirTip
    L"Aktiviere. Pos.",                                // posAfterBrake
    L"Sperre RC-Setup",                                // lockRcSetup
    L"Sperrt das Knüppel-Setup",                       // lockRcSetupTip
    L"Min Period",                                     // minPeriodLabel
    L"0",                                              // minPeriodText
    L"Minimale Drehperiode in ms (im Startup) 0=Software Default-Wert gilt",  // minPeriodTip
    L"Max Period",                                     // maxPeriodLabel
    L"0",                                              // maxPeriodText
    L"Maximale Drehperiode in ms 0=Software Default-Wert gilt",  // maxPeriodTip
};
