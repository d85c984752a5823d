#include "MappingText.h"

namespace {

const MappingText kEnglish = {
    .ampCalLabel = L"AmpCal. Gain",
    .endMarkerCaption = L"Warning!",
    .endMarkerMessage = L"Configuration data seems to be corrupt!\nWrong Signature!\nFixing it: Please check values "
                        L"carefully or make a full Firmware-Update!!",
};

const MappingText kGerman = {
    .ampCalLabel = L"AmpCal. Gain",
    .endMarkerCaption = L"Warnung!",
    .endMarkerMessage = L"Konfigurationsdaten des Reglers sind fehlerhaft!\nFalsche Signatur!\nSignatur wurde korrigiert "
                        L"bitte machen Sie vorsichtshalber einen Firmwareupdate mit Werkseinstellungen",
};

}  // namespace

const MappingText& MappingTextFor(Language lang) { return lang == Language::German ? kGerman : kEnglish; }
