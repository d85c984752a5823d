// English texts of the spin-up calculator dialog.
#include "SpinUpCalculatorText.h"

// Gives the spin-up calculator dialog its English texts. The designated initializers must keep the
// member order of SpinUpCalculatorText, and any member left out takes its default member
// initializer or is value-initialized. resizable is false here but true in the German table.
const SpinUpCalculatorText kSpinUpCalculatorTextEn = {
    .title = L"Zelto ESC Spin-Up calculator",
    .canvasTip = L"Spin up calculator",
    .boxLabel = L"Test settings",
    .startLabel = L"starting response:",
    .startTip = L"The throttle response at the beginning of the Rampup",
    .runLabel = L"running response:",
    .runTip = L"the throttle response at the end of the rampup",
    .fadeLabel = L"fading speed from start. to run. ",
    .fadeTip = L"the speed of fading from starting to running",
    .govLabel = L"Internal Gov. Mode on",
    .rangeLabel = L"StickRange:",
    .periodLabel = L"Imp. Period:",
    .okLabel = L"OK",
    .cancelLabel = L"cancel",
    .cancelTip = L"closes the calculator",
    .curveTip = L"resulting spinup curve for normal spinup and spinup from 10-20% bailout throttle",
    .runUpWord = L"SpinUp:",
    .bailoutWord = L"Bailout:",
    .resizable = false,
};
