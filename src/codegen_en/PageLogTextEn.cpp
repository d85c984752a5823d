// English texts of the page "Log and Alarms".
#include "PageLog.h"

const PageLogText kPageLogTextEn = {
    L"Log and Alarms",  // title
};
