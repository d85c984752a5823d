#include "GuiTest.h"

#include <algorithm>
#include <cstdint>
#include <thread>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include "WidgetLook.h"

namespace guitest {

static Language g_language = Language::English;
wxString g_lastDiagnostic;

void SetProgramLanguage(Language lang) { g_language = lang; }

void Pump(int rounds)
{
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
        if (std::chrono::steady_clock::now() > end)
            return false;
        Pump(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Pump();
    return true;
}

wxString Screenshot(wxWindow* win, const wxString& name)
{
    wxString dir;
    if (!wxGetEnv("ESC_SCREENSHOT_DIR", &dir) || dir.empty())
        dir = wxFileName::GetTempDir();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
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

DrawnRun DrawnRunAtMiddle(wxWindow* win, double xFraction)
{
    Pump();
    GtkWidget* widget = win->GetHandle();
    if (!widget)
        return {};
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    if (GTK_IS_CONTAINER(toplevel))
        gtk_container_check_resize(GTK_CONTAINER(toplevel));  // settle pending size requests
    const int w = gtk_widget_get_allocated_width(widget);
    const int h = gtk_widget_get_allocated_height(widget);
    if (w <= 0 || h <= 0)
        return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(widget, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int x = std::clamp(int(w * xFraction), 0, w - 1);
    auto pixel = [&](int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x]; };
    const uint32_t middle = pixel(h / 2);
    int top = h / 2, bottom = h / 2;
    while (top > 0 && pixel(top - 1) == middle)
        --top;
    while (bottom + 1 < h && pixel(bottom + 1) == middle)
        ++bottom;
    cairo_surface_destroy(surface);
    return {middle, bottom - top + 1};
}

void ExpectGaugeBarFillsItsHeight(wxGauge* gauge)
{
    gauge->SetValue(gauge->GetRange() / 2);
    EXPECT_EQ(kGaugeHeight, gauge->GetSize().y);
    const int bar = kGaugeHeight - 4;  // less the trough's border
    const DrawnRun filled = DrawnRunAtMiddle(gauge, 0.25);
    const DrawnRun empty = DrawnRunAtMiddle(gauge, 0.75);
    EXPECT_NE(filled.colour, empty.colour) << "no bar across the middle";
    EXPECT_GE(filled.run, bar) << "filled part";
    EXPECT_GE(empty.run, bar) << "empty part";
}

wxString LastDiagnostic() { return g_lastDiagnostic; }

}  // namespace guitest

Language ProgramLanguage() { return guitest::g_language; }
