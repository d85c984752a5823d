#include "GuiTest.h"

#include <thread>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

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

wxString LastDiagnostic() { return g_lastDiagnostic; }

}  // namespace guitest

Language ProgramLanguage() { return guitest::g_language; }
