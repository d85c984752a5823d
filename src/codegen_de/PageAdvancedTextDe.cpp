// German texts of the page "Advanced".
#include "PageAdvanced.h"

const PageAdvancedText kPageAdvancedTextDe = {
    L"Erweitert",  // title
};
