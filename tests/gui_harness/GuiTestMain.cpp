// GoogleTest main for GUI tests: starts wx in-process, turns every wx
// assertion and every GLib/GTK critical or warning into a test failure.
#include <gtest/gtest.h>
#include <glib.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "GuiTest.h"

namespace guitest {
extern wxString g_lastDiagnostic;
}

namespace {

// OnInit does nothing, so starting wx opens no window; each test makes its own.
class HarnessApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The text is kept for LastDiagnostic before the running test is failed, so a test can also look
// at what was reported.
void Report(const wxString& text)
{
    guitest::g_lastDiagnostic = text;
    ADD_FAILURE() << text.utf8_str().data();
}

void OnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                const wxString& msg)
{
    Report(wxString::Format("wx assertion at %s:%d in %s: %s %s", file, line, func, cond, msg));
}

void OnGLog(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
{
    // Messages at lower levels are ignored. An error-level entry is labelled critical, because
    // only the warning bit selects the other word.
    if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))
        Report(wxString::Format("%s %s: %s", domain ? domain : "",
                                (level & G_LOG_LEVEL_WARNING) ? "warning" : "critical",
                                wxString::FromUTF8(message)));
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    g_log_set_default_handler(OnGLog, nullptr);
    for (const char* domain : {"Gtk", "Gdk", "GLib", "GLib-GObject", "Pango", "GdkPixbuf"})
        g_log_set_handler(domain,
                          GLogLevelFlags(G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                         G_LOG_FLAG_FATAL),
                          OnGLog, nullptr);

    wxApp::SetInstance(new HarnessApp);
    // wxEntryStart fails without a display; returning 1 then fails the whole run before any test
    // starts.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start wx (no display?)\n");
        return 1;
    }
    // These are installed only after wx has started, and they replace its default assert handler
    // and log target for every test.
    wxSetAssertHandler(OnWxAssert);
    wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();

    int rc = RUN_ALL_TESTS();

    // No main loop runs to call OnExit, so it is called here before wxEntryCleanup undoes
    // wxEntryStart.
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
