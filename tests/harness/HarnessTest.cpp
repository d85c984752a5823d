/*
 * Checks the GUI test harness: a wx assertion and a warning logged under the "Gtk" domain must
 * each become a nonfatal test failure, and guitest::Screenshot must write a file that shows the
 * window as it is at that moment.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <wx/frame.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/file.h>
#include <glib.h>

#include "GuiTest.h"

TEST(Harness, WxAssertionFailsTheTest)
{
    // Passes only if the statement reports exactly one nonfatal failure whose message contains the
    // given text.
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("deliberate"), "deliberate");
}

TEST(Harness, GtkCriticalFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(g_log("Gtk", G_LOG_LEVEL_WARNING, "deliberate gtk"), "deliberate gtk");
}

TEST(Harness, FrameShowsAndScreenshotIsWritten)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "harness");
    new wxButton(frame, wxID_ANY, "Button");
    frame->SetSize(300, 200);
    frame->Show();
    guitest::Pump();
    EXPECT_TRUE(frame->IsShown());
    wxString path = guitest::Screenshot(frame, "harness_frame");
    EXPECT_TRUE(wxFileName::FileExists(path)) << path;
    // Destroy queues a top-level frame's deletion, so the pump after it lets the event loop carry
    // it out.
    frame->Destroy();
    guitest::Pump();
}

static std::string ReadAll(const wxString& path)
{
    wxFile f(path);
    wxString content;
    std::string bytes(f.Length(), '\0');
    f.Read(&bytes[0], bytes.size());
    return bytes;
}

TEST(Harness, ScreenshotShowsTheWindowAsItIsNow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "harness");
    auto* button = new wxButton(frame, wxID_ANY, "First");
    frame->SetSize(300, 200);
    frame->Show();
    const std::string first = ReadAll(guitest::Screenshot(frame, "harness_first"));
    button->SetLabel("Second, longer label");
    // No pump runs between the label change and this capture, so the differing bytes checked below
    // show that Screenshot captures the window's current state by itself.
    const std::string second = ReadAll(guitest::Screenshot(frame, "harness_second"));
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, second);
    frame->Destroy();
    guitest::Pump();
}
