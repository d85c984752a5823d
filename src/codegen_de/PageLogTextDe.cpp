// German texts of the page "Log and Alarms".
#include "PageLog.h"

const PageLogText kPageLogTextDe = {
    L"Log und Alarme",  // title
};
