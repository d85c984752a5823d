// Controls whose look the toolkit's defaults spoil under GTK: the progress
// gauge, the multi-line status box, and text boxes too narrow for their texts.
#pragma once

#include <span>

#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

// Height of both programs' progress gauges, in pixels.
constexpr int kGaugeHeight = 25;

// The gauge's bar fills its whole height (the theme draws a thin line) and is
// at least kGaugeHeight pixels high.
void MakeGaugeFillItsHeight(wxGauge* gauge);

// A status box whose whole text takes a new background colour: the toolkit
// keeps each written line in the colour it was written in.
class StatusTextCtrl : public wxTextCtrl {
public:
    using wxTextCtrl::wxTextCtrl;
    bool SetBackgroundColour(const wxColour& colour) override;
};

// Makes a one-line text box at least wide enough to show each of texts whole
// in its font.
void WideEnoughFor(wxTextCtrl* box, std::span<const wchar_t* const> texts);

// Makes the window's minimum size floor, and each time it is shown what its
// sizer needs (at least floor): GTK knows the real height of the frame labels
// and the menu bar only then.
void KeepMinSizeFitted(wxTopLevelWindow* win, wxSize floor = wxDefaultSize);

// Room a title bar needs beside its title: close button, icon and margins.
constexpr int kTitleBarRoom = 120;

// From now on every message box is at least as wide as its title (in bold)
// and kTitleBarRoom, so that the title bar shows the whole title. Idempotent.
void KeepMessageBoxTitlesWhole();
