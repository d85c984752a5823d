// German texts of the page "Special".
#include "PageSpecial.h"

const PageSpecialText kPageSpecialTextDe = {
    L"Spezielles",  // title
};
