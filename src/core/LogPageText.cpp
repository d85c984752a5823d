/*
 * Holds the last error messages that LastErrorText in LogValues.cpp searches by exact pattern.
 * Each listed pattern has one more low bit set than the one before, from 0 up to 127.
 */
#include "LogPageText.h"

// A pattern that is not listed, such as 2, finds no entry. Adding an entry also means raising
// kLastErrorMessageCount, which fixes the array's size.
const LastErrorMessage kLastErrorMessages[kLastErrorMessageCount] = {
    {.pattern = 0, .english = L"NO ERROR, NO WARNING", .german = L"Keine Fehler, keine Warnungen"},
    {.pattern = 1, .english = L"GOV STORE not yet teached in!", .german = L"GOV STORE noch nicht eingelernt!"},
    {.pattern = 3, .english = L"BATT LOW", .german = L"BATT LOW, Niedrige Akkuspannung!"},
    {.pattern = 7, .english = L"OVER TEMP, Overtemperature", .german = L"OVER TEMP, zu hohe Reglertemperatur"},
    {.pattern = 15,
     .english = L"OVER CURRENT, maximum current reached",
     .german = L"OVER CURRENT, maximaler Strom wurde erreicht!"},
    {.pattern = 31,
     .english = L"PPM LOST OR NOISE",
     .german = L"PPM LOST OR NOISE, Störungen oder Singalverlust erkannt"},
    {.pattern = 63,
     .english = L"STARTUP FAILED",
     .german = L"STARTUP FAILED, Probleme/Störungen beim Motorstart"},
    {.pattern = 127,
     .english = L"BEC OVERLOAD, very Critical! Please check!",
     .german = L"BEC OVERLOAD, sehr kritisch! Prüfen Sie Verkabelung & Servos!"},
};
