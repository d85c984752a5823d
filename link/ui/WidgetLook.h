// Controls whose look the toolkit's defaults spoil under GTK: the progress
// gauge and the multi-line status box.
#pragma once

#include <wx/gauge.h>
#include <wx/textctrl.h>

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
