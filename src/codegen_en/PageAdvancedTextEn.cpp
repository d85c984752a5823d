// English texts of the page "Advanced".
#include "PageAdvanced.h"

const PageAdvancedText kPageAdvancedTextEn = {
    L"Advanced",  // title
};
