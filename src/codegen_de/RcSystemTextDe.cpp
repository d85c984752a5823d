// German texts of the RC-system dialog.
#include "RcSystemText.h"

const RcSystemText kRcSystemTextDe = {
    .boxLabel = L"RC-System",
    .prompt = L"Auswahl: RC-System",
};
