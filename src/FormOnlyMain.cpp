// Program entry while the main window logic is not there yet: shows the form.
#include <wx/app.h>
#include <wx/image.h>

#include "MainFrame.h"

namespace {

class FormOnlyApp : public wxApp {
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        auto* frame = new MainFrame(nullptr, wxID_ANY, wxT("Zelto Quillon"), wxDefaultPosition, wxSize(-1, -1),
                                    wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
        SetTopWindow(frame);
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(FormOnlyApp);
