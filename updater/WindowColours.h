// Background colours of the updater's status and version boxes.
#pragma once

#include <wx/colour.h>

inline const wxColour kGreen(0, 255, 0);     // connected, newer, done
inline const wxColour kYellow(255, 255, 0);  // waiting, same version
inline const wxColour kRed(255, 0, 0);       // inconsistent record, older version
inline const wxColour kOrange(255, 63, 0);   // failure
inline const wxColour kWhite(255, 255, 255);
inline const wxColour kBlack(0, 0, 0);
