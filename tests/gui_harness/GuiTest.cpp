#include "GuiTest.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/image.h>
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

wxString Screenshot(wxWindow* win, const wxString& name)
{
    wxString dir;
    if (!wxGetEnv("ESC_SCREENSHOT_DIR", &dir) || dir.empty())
        dir = wxFileName::GetTempDir();
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Pump();
    wxRect r = win->GetScreenRect();
    if (r.width <= 0 || r.height <= 0)
        return wxString();
    wxScreenDC screen;
    wxBitmap bmp(r.width, r.height);
    wxMemoryDC mem(bmp);
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    mem.SelectObject(wxNullBitmap);
    wxString path = dir + "/" + name + ".png";
    if (!bmp.SaveFile(path, wxBITMAP_TYPE_PNG))
        return wxString();
    return path;
}

wxString LastDiagnostic() { return g_lastDiagnostic; }

}  // namespace guitest

Language ProgramLanguage() { return guitest::g_language; }
