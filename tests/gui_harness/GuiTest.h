// Helpers for tests that drive real windows in-process.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>

#include <cairo.h>

#include <wx/gauge.h>
#include <wx/window.h>
#include <wx/string.h>

#include "Language.h"

namespace guitest {

// Language returned by ProgramLanguage() inside GUI tests (English unless set).
void SetProgramLanguage(Language lang);

// Runs pending events and idle handlers until nothing is left (bounded).
void Pump(int rounds = 20);

// Pumps events until cond holds, then once more; false when it did not hold
// within limit.
bool PumpUntil(const std::function<bool()>& cond, std::chrono::seconds limit = std::chrono::seconds(20));

// Sends an event to a window's handlers as the toolkit does.
inline void SendTo(wxWindow* w, wxEvent& event)
{
    event.SetEventObject(w);
    w->HandleWindowEvent(event);
}

// Sends each binding's event through send(binding) and counts those the
// form's handlers passed on to listener.
template <typename Table, typename Send>
int CountEventsPassedOn(wxEvtHandler& listener, const Table& bindings, Send send)
{
    int passed = 0;
    auto count = [&](wxEvent& e) {
        ++passed;
        e.Skip();
    };
    std::set<wxEventType> types;
    for (const auto& b : bindings)
        types.insert(b.type);
    for (wxEventType type : types)
        listener.Bind(wxEventTypeTag<wxEvent>(type), count);
    for (const auto& b : bindings)
        send(b);
    for (wxEventType type : types)
        listener.Unbind(wxEventTypeTag<wxEvent>(type), count);
    return passed;
}

// Writes a PNG of the window's screen area to $ESC_SCREENSHOT_DIR/<name>.png
// (for review only). Returns the path written, or an empty string.
wxString Screenshot(wxWindow* win, const wxString& name);

// Writes a PNG of the whole screen as the X server shows it now (with the
// window manager's title bars when one runs) to $ESC_SCREENSHOT_DIR/<name>.png
// (for review only). Returns the path written, or an empty string.
wxString ScreenshotOfScreen(const wxString& name);

// The window drawn as GTK draws it now, after its pending size requests; no
// surface when it has no handle or is at most minSize pixels in either
// direction.
struct Drawing {
    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    cairo_surface_t* surface = nullptr;
    int w = 0, h = 0;
    ~Drawing()
    {
        if (surface)
            cairo_surface_destroy(surface);
    }
    uint32_t Pixel(int x, int y) const
    {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
    }
};
void Draw(wxWindow* win, cairo_format_t format, int minSize, Drawing& out);

// Draws the window as GTK does and looks at the column xFraction of its
// width: the middle row's colour (ARGB) and how many rows around it have that
// colour (the height of a bar drawn there); run 0 when nothing is drawn.
struct DrawnRun {
    uint32_t colour = 0;
    int run = 0;
};
DrawnRun DrawnRunAtMiddle(wxWindow* win, double xFraction);

// Checks that the progress gauge is kGaugeHeight pixels high and that its bar
// (the filled and the empty part, at half progress) fills that height but for
// the trough's border.
// Leaves the gauge at half progress.
void ExpectGaugeBarFillsItsHeight(wxGauge* gauge);
// The contrast ratio (1 to 21, as WCAG defines it) between a window's
// background and its darkest or lightest drawn pixel, as GTK draws it now:
// for a text box, how readable its text is. 0 when it cannot be drawn.
double DrawnContrast(wxWindow* win);

// Text of a wx assertion or GTK critical/warning seen so far (empty when none);
// the harness fails the running test for each, this lets a test look at them.
wxString LastDiagnostic();

}  // namespace guitest
