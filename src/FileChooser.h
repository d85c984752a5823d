// How the main window asks for the file to load or save: a description of
// the file dialog, answered with the chosen path. The window holds the
// chooser it asks (the toolkit's modal file dialog unless replaced), so that
// a test can answer in its place without a native dialog.
#pragma once

#include <functional>
#include <optional>

#include <wx/string.h>
#include <wx/window.h>

// The file dialog the window shows.
struct FileChoice {
    wxString title;
    wxString defaultName;
    wxString wildcard;
    long style = 0;  // wxFD_OPEN, or wxFD_SAVE with its options
    int filterIndex = 0;
    bool centred = false;
};

// The path chosen for parent's choice; none when it was cancelled.
using FileChooser = std::function<std::optional<wxString>(wxWindow* parent, const FileChoice& choice)>;

// The toolkit's modal file dialog, with no default folder.
std::optional<wxString> ChooseInFileDialog(wxWindow* parent, const FileChoice& choice);
