// The configuration tool's application object.
#include <wx/app.h>
#include <wx/image.h>

#include "EmbeddedImages.h"
#include "Zelto_ConfigMainFrame.h"

class MyApp : public wxApp {
public:
    bool OnInit() override;
};

bool MyApp::OnInit()
{
    // Registered first so that LogoBitmap can decode its JPEG data.
    wxInitAllImageHandlers();
    auto* frame = new Zelto_ConfigMainFrame(nullptr);
    frame->SetIcon(FrameIcon());
    SetTopWindow(frame);
    frame->Show();
    // Returning true starts the event loop with the frame as the top window.
    return true;
}

wxIMPLEMENT_APP(MyApp);
