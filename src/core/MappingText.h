// Texts of the settings mapping in both languages.
#pragma once

#include "Language.h"

struct MappingText {
    const wchar_t* ampCalLabel;       // label of the hardware current gain
    const wchar_t* endMarkerCaption;  // a record without its end marker
    const wchar_t* endMarkerMessage;
};

const MappingText& MappingTextFor(Language lang);
