#include "MainFrameText.h"

const MainFrameText kMainFrameTextEn = {
    L" Version V0.928",
    L"About Zelto-Config",
    L"Click here and connect the ESC",
    L"Read out all settings from the ESC",
    L"Write back all settings to the ESC",
    L"USB-COM Interface could not be opend!\n please Check comm-settings!",
    L"Error opening interface",
};

const MainFrameText kMainFrameTextDe = {
    L" Version V0.928",
    L"Über Zelto-Config",
    nullptr,
    nullptr,
    nullptr,
    L"USB-COM-Schnittstelle könnte nicht geöffnet werden\nBitte überprüfen Sie Ihre COM-Port Einstellungen",
    L"Fehler: USB-COM Schnittstelle",
};
