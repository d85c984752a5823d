// Measuring real windows: does a window fit a laptop screen, does a text box
// show its whole text, is a message box wide enough for its title, does a
// framed group hold its controls inside its frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace guitest {

// The common laptop screen the windows must fit, and the height left for a
// window beside the desktop's panels.
constexpr int kLaptopWidth = 1366;
constexpr int kLaptopHeight = 768;
constexpr int kLaptopWindowHeight = 700;

// The shown windows below win (not win itself) that GTK placed (partly)
// outside win, each as "name (class) at x,y wxh"; empty when all lie inside.
std::vector<std::string> ControlsOutside(wxWindow* win);

// The frame GTK draws around a static box, measured by drawing an untitled
// box: how far its lines reach in from each edge of the box's allocation.
struct FrameInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
FrameInsets MeasureFrameInsets(wxWindow* parent);

// Controls over a framed group's border, in win as it is shown now (hidden
// and unmapped windows, such as the other notebook pages, are left out):
// every control laid out in a static box's sizer (its items, recursively,
// nested boxes too) must lie wholly inside the box's inner area (the box less
// its label row and the frame's measured insets), and no other control may
// overlap the box (but the windows that hold it). Each fault as one line;
// empty when there is none.
std::vector<std::string> ControlsOverBoxBorders(wxWindow* win);

// The box's whole text fits its visible area: a one-line box without
// scrolling sideways; a multi-line box without scrolling and with no line
// wrapped. Empty when it does, else what is cut.
std::string TextCutIn(wxTextCtrl* box);

// A message box as GTK showed it.
struct ShownMessageBox {
    bool seen = false;
    std::string title;
    int width = 0;        // allocated width of the box
    int titleWidth = 0;   // the title's width in bold in the box's font
};

// Runs open(), which shows a modal message box for real; measures the box once
// it is on screen and closes it. seen is false when no box came up in time.
// With a screenshot name, the screen is also taken while the box is up.
ShownMessageBox MeasureMessageBox(const std::function<void()>& open, const wxString& screenshot = wxString());

}  // namespace guitest
