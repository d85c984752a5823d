/*
 * Defines the English and German main-window texts that MainFrameTextFor chooses between; both
 * sets carry the same version text.
 */
#include "MainFrameText.h"

const MainFrameText kMainFrameTextEn = {
    .aboutText = L" Version V0.928",
    .aboutCaption = L"About Zelto-Config",
    .connectTip = L"Click here and connect the ESC",
    .readTip = L"Read out all settings from the ESC",
    .writeTip = L"Write back all settings to the ESC",
    .portErrorText = L"USB-COM Interface could not be opend!\n please Check comm-settings!",
    .portErrorCaption = L"Error opening interface",
};

// The German set leaves all three button tips null, so the window sets no tool tips on them.
const MainFrameText kMainFrameTextDe = {
    .aboutText = L" Version V0.928",
    .aboutCaption = L"Über Zelto-Config",
    .connectTip = nullptr,
    .readTip = nullptr,
    .writeTip = nullptr,
    .portErrorText = L"USB-COM-Schnittstelle könnte nicht geöffnet werden\nBitte überprüfen Sie Ihre COM-Port Einstellungen",
    .portErrorCaption = L"Fehler: USB-COM Schnittstelle",
};
