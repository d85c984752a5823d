// English texts of the RC-system dialog.
#include "RcSystemText.h"

const RcSystemText kRcSystemTextEn = {
    .boxLabel = L"RC-System",
    .prompt = L"Select your RC-System",
};
