/*
 * Drives the wx event loop for tests and measures windows by having GTK draw them into cairo image
 * surfaces, which back screenshots, the height of a gauge's bar and the contrast of drawn text.
 * Draw is the shared step: it pumps events, settles pending size requests and fills a caller-owned
 * Drawing, which DrawnRunAtMiddle and DrawnContrast then read pixel by pixel. The language a test
 * sets is kept here and handed to the program through ProgramLanguage. Report in the test main
 * writes the last diagnostic, and LastDiagnostic returns it.
 */
#include "GuiTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <thread>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include "WidgetLook.h"

namespace guitest {

// ShownWindowTest's TearDown resets this to English, so a German test does not carry over into the
// next one.
static Language g_language = Language::English;
// Not static, because the test main declares it extern and sets it in Report.
wxString g_lastDiagnostic;

void SetProgramLanguage(Language lang) { g_language = lang; }

void Pump(int rounds)
{
    // Idle handlers can queue more events, and the next round picks these up; a fixed number of
    // rounds bounds the loop instead of waiting for it to go quiet.
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxTheApp->ProcessIdle();
    }
}

bool PumpUntil(const std::function<bool()>& cond, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        // The deadline is checked only after cond fails, so a cond that already holds returns true
        // even with a zero limit.
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The extra Pump lets handlers set off by the change that made cond true finish before the
    // caller checks the result.
    Pump();
    return true;
}

namespace {

wxString ScreenshotDir()
{
    wxString dir;
    // An unset or empty ESC_SCREENSHOT_DIR falls back to the system temporary directory;
    // wxPATH_MKDIR_FULL also creates missing parent directories.
    if (!wxGetEnv("ESC_SCREENSHOT_DIR", &dir) || dir.empty())
        dir = wxFileName::GetTempDir();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return dir;
}

}  // namespace

wxString ScreenshotOfScreen(const wxString& name)
{
    const wxString dir = ScreenshotDir();
    Pump();
    // Let the X server and a window manager draw what was just shown.
    for (int i = 0; i < 10; ++i) {
        Pump(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The pixels are read back from the root window, so the PNG holds whatever lies on top there,
    // including other windows.
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    if (!pixbuf)
        return wxString();
    const wxString path = dir + "/" + name + ".png";
    const bool ok = gdk_pixbuf_save(pixbuf, path.utf8_str(), "png", nullptr, nullptr);
    g_object_unref(pixbuf);
    return ok ? path : wxString();
}

wxString Screenshot(wxWindow* win, const wxString& name)
{
    const wxString dir = ScreenshotDir();
    Pump();
    // Let GTK draw the window's widget tree into an image of its own: what the
    // window shows now, whatever the screen holds.
    GtkWidget* widget = win->GetHandle();
    if (!widget)
        return wxString();
    if (GTK_IS_CONTAINER(widget))
        gtk_container_check_resize(GTK_CONTAINER(widget));  // settle pending size requests
    const int w = gtk_widget_get_allocated_width(widget);
    const int h = gtk_widget_get_allocated_height(widget);
    if (w <= 0 || h <= 0)
        return wxString();
    // The surface is painted white first, so areas that GTK leaves transparent come out white in
    // the PNG.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    wxString path = dir + "/" + name + ".png";
    const bool ok = cairo_surface_write_to_png(surface, path.utf8_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok ? path : wxString();
}

// The caller owns out. It keeps a null surface when the window has no handle or is not larger than
// minSize in both directions. Size requests are settled on the top-level window, because a child's
// allocation comes from its ancestors.
void Draw(wxWindow* win, cairo_format_t format, int minSize, Drawing& out)
{
    Pump();
    GtkWidget* widget = win->GetHandle();
    if (!widget)
        return;
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    if (GTK_IS_CONTAINER(toplevel))
        gtk_container_check_resize(GTK_CONTAINER(toplevel));  // settle pending size requests
    const int w = gtk_widget_get_allocated_width(widget);
    const int h = gtk_widget_get_allocated_height(widget);
    if (w <= minSize || h <= minSize)
        return;
    out.surface = cairo_image_surface_create(format, w, h);
    out.w = w;
    out.h = h;
    cairo_t* cr = cairo_create(out.surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    // Flushing completes drawing before Pixel reads the surface's memory directly.
    cairo_surface_flush(out.surface);
}

DrawnRun DrawnRunAtMiddle(wxWindow* win, double xFraction)
{
    Drawing d;
    Draw(win, CAIRO_FORMAT_ARGB32, 0, d);
    if (!d.surface)
        return {};
    // For a gauge 200 wide at 0.25, x is 50; the clamp keeps a fraction of 1 or more inside the
    // last column.
    const int x = std::clamp(int(d.w * xFraction), 0, d.w - 1);
    const uint32_t middle = d.Pixel(x, d.h / 2);
    int top = d.h / 2, bottom = d.h / 2;
    // The run grows up and down from the middle row while pixels match exactly; a bar 20 high
    // whose rows 2 to 17 are identical gives a run of 16.
    while (top > 0 && d.Pixel(x, top - 1) == middle)
        --top;
    while (bottom + 1 < d.h && d.Pixel(x, bottom + 1) == middle)
        ++bottom;
    return {middle, bottom - top + 1};
}

void ExpectGaugeBarFillsItsHeight(wxGauge* gauge)
{
    // At half progress the filled part lies left of the middle and the empty part right of it, so
    // the columns at a quarter and three quarters each sample one part.
    gauge->SetValue(gauge->GetRange() / 2);
    EXPECT_EQ(kGaugeHeight, gauge->GetSize().y);
    const int bar = kGaugeHeight - 4;  // less the trough's border
    const DrawnRun filled = DrawnRunAtMiddle(gauge, 0.25);
    const DrawnRun empty = DrawnRunAtMiddle(gauge, 0.75);
    EXPECT_NE(filled.colour, empty.colour) << "no bar across the middle";
    EXPECT_GE(filled.run, bar) << "filled part";
    EXPECT_GE(empty.run, bar) << "empty part";
}

namespace {

double Luminance(uint32_t pixel)
{
    // Each sRGB channel is converted to linear light before weighting. Red is in bits 16 to 23 of
    // the pixel, green in bits 8 to 15 and blue in bits 0 to 7.
    auto channel = [](unsigned value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((pixel >> 16) & 0xFF) + 0.7152 * channel((pixel >> 8) & 0xFF) +
           0.0722 * channel(pixel & 0xFF);
}

}  // namespace

double DrawnContrast(wxWindow* win)
{
    Drawing d;
    // RGB24 leaves the top byte undefined, hence the 0xFFFFFF mask below. A minimum above 8 leaves
    // pixels inside the 4-pixel margin.
    Draw(win, CAIRO_FORMAT_RGB24, 8, d);
    if (!d.surface)
        return 0;
    const int w = d.w, h = d.h;
    // Inside the frame: the most common pixel is the background.
    std::map<uint32_t, int> counts;
    for (int y = 4; y < h - 4; ++y)
        for (int x = 4; x < w - 4; ++x)
            ++counts[d.Pixel(x, y) & 0xFFFFFF];
    uint32_t background = 0;
    int most = 0;
    for (const auto& [pixel, n] : counts)
        if (n > most) {
            most = n;
            background = pixel;
        }
    const double lb = Luminance(background);
    // The ratio for black on white is (1 + 0.05) / (0 + 0.05) = 21. A window drawn in one colour
    // keeps the starting value of 1.
    double best = 1;
    for (const auto& [pixel, n] : counts) {
        const double lp = Luminance(pixel);
        const double ratio = (std::max(lb, lp) + 0.05) / (std::min(lb, lp) + 0.05);
        best = std::max(best, ratio);
    }
    return best;
}


wxString LastDiagnostic() { return g_lastDiagnostic; }

}  // namespace guitest

// Defines ProgramLanguage for the test binary, so windows under test read the language a test has
// set.
Language ProgramLanguage() { return guitest::g_language; }
