// Checks shared by the window-fit tests of both programs.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include "GuiTest.h"
#include "WidgetLook.h"
#include "WindowFit.h"

// The test runs on its own virtual laptop screen (its CTest entry starts one).
inline void ExpectLaptopScreen()
{
    const wxRect screen = wxDisplay(0u).GetGeometry();
    ASSERT_EQ(wxSize(guitest::kLaptopWidth, guitest::kLaptopHeight), screen.GetSize())
        << "run under xvfb-run -s \"-screen 0 1366x768x24\" (as ctest does)";
}

inline std::string Lines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += "\n  " + line;
    return out;
}

// No control lies over the border of a framed group it shows.
inline void ExpectNoControlOverABoxBorder(wxTopLevelWindow* win, const std::string& what)
{
    const std::vector<std::string> over = guitest::ControlsOverBoxBorders(win);
    EXPECT_TRUE(over.empty()) << what << ": controls over a group's border:" << Lines(over);
}

// The shown window is at most 1366 x 700, holds every control it shows and
// keeps each framed group's controls inside the group's border.
inline void ExpectFitsLaptop(wxTopLevelWindow* win, const std::string& what)
{
    guitest::Pump();
    const wxSize size = win->GetSize();
    std::printf("%s: %d x %d\n", what.c_str(), size.x, size.y);  // for the log
    EXPECT_LE(size.x, guitest::kLaptopWidth) << what;
    EXPECT_LE(size.y, guitest::kLaptopWindowHeight) << what;
    const std::vector<std::string> outside = guitest::ControlsOutside(win);
    EXPECT_TRUE(outside.empty()) << what << ": controls outside the window:" << Lines(outside);
    ExpectNoControlOverABoxBorder(win, what);
}

// Shrunk as far as it goes the window still holds every control, each group
// its own; grown, it follows, and it still holds them.
inline void ExpectMinimumKeepsControlsAndGrowingWorks(wxTopLevelWindow* win, const std::string& what)
{
    const wxSize natural = win->GetSize();
    const wxSize min = win->GetMinSize();
    EXPECT_GT(min.x, 0) << what << ": no minimum size";
    EXPECT_GT(min.y, 0) << what << ": no minimum size";
    EXPECT_LE(min.y, guitest::kLaptopWindowHeight) << what;

    win->SetSize(wxSize(200, 150));
    guitest::Pump();
    EXPECT_GE(win->GetSize().x, min.x) << what;
    EXPECT_GE(win->GetSize().y, min.y) << what;
    EXPECT_TRUE(guitest::ControlsOutside(win).empty()) << what << " at its minimum size:"
                                                        << Lines(guitest::ControlsOutside(win));
    ExpectNoControlOverABoxBorder(win, what + " at its minimum size");

    const wxSize grown(natural.x + 120, natural.y + 40);
    win->SetSize(grown);
    guitest::Pump();
    EXPECT_EQ(grown, win->GetSize()) << what;
    EXPECT_TRUE(guitest::ControlsOutside(win).empty()) << what << " grown:" << Lines(guitest::ControlsOutside(win));
    ExpectNoControlOverABoxBorder(win, what + " grown");
    win->SetSize(natural);
    guitest::Pump();
}

// The About box (the first item of the last menu) shows its whole title.
inline void ExpectAboutTitleWhole(wxFrame* frame, const wxString& caption, const wxString& screenshot)
{
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* help = bar->GetMenu(bar->GetMenuCount() - 1);
    const int about = help->FindItemByPosition(0)->GetId();
    const guitest::ShownMessageBox box = guitest::MeasureMessageBox([&] {
        wxCommandEvent event(wxEVT_MENU, about);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }, screenshot);
    ASSERT_TRUE(box.seen);
    std::printf("%s box: %d px wide, its title %d px\n", box.title.c_str(), box.width, box.titleWidth);
    EXPECT_EQ(std::string(caption.utf8_str()), box.title);
    EXPECT_GE(box.width, box.titleWidth + kTitleBarRoom) << box.title;
}
