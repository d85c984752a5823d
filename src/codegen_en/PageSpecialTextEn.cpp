// English texts of the page "Special".
#include "PageSpecial.h"

const PageSpecialText kPageSpecialTextEn = {
    L"Special",  // title
};
