// German texts of the spin-up calculator dialog.
#include "SpinUpCalculatorText.h"

// Gives the spin-up calculator dialog its German texts through designated initializers, which must
// follow the member order of SpinUpCalculatorText. Any member not named takes its default member
// initializer or is value-initialized. resizable is set true here but false in the English table.
const SpinUpCalculatorText kSpinUpCalculatorTextDe = {
    .title = L"Zelto ESC Spin-Up calculator",
    .canvasTip = L"Hochlaufkurven-Berechnungswerkzeug",
    .boxLabel = L"Teste Einstellungen",
    .startLabel = L"Gasannahme Startup",
    .startTip = L"Die Gasreaktion in der Hochlaufphase (Sanftanlaufverhalten)",
    .runLabel = L"Gasannahme Betrieb:",
    .runTip = L"Die Gasreaktion nach der Hochlaufphase",
    .fadeLabel = L"Überblendgeschwindigkeit ",
    .fadeTip = L"Die Überblendgeschwindigkeit der Hochlaufphase in die Normal-Betrieb-Phase",
    .govLabel = L"Interne Drehzahlregelung an",
    .rangeLabel = L"Knüppelweg:",
    .periodLabel = L"Imp. Periode:",
    .okLabel = L"OK",
    .cancelLabel = L"Abbruch",
    .cancelTip = L"Schließt das Berechnungs-Werkzeug wieder",
    .curveTip = L"Resultierende Hochlaufkurven für 0-100% und für Autorotationsabbruch bzw. Weitere-Gasstöße nach "
                L"Erststart",
    .runUpWord = L"Hochlauf:",
    .bailoutWord = L"AuRo-Abbruch:",
    .resizable = true,
};
