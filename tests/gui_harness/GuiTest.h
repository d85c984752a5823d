// Helpers for tests that drive real windows in-process.
#pragma once

#include <chrono>
#include <functional>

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

// Writes a PNG of the window's screen area to $ESC_SCREENSHOT_DIR/<name>.png
// (for review only). Returns the path written, or an empty string.
wxString Screenshot(wxWindow* win, const wxString& name);

// Text of a wx assertion or GTK critical/warning seen so far (empty when none);
// the harness fails the running test for each, this lets a test look at them.
wxString LastDiagnostic();

}  // namespace guitest
