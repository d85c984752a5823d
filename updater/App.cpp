// The updater's application object: the main window, and the update file
// named on the command line.
#include <wx/app.h>

#include "FW_MainFrame.h"

class MyApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override { return 0; }
};

bool MyApp::OnInit()
{
    StartUpdater(argv.GetArguments());
    return true;
}

wxIMPLEMENT_APP(MyApp);
