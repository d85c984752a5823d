// The path chosen in a file dialog, for both programs.
#pragma once

#include <wx/filedlg.h>

// The native chooser's path, or the one set by program (which the GTK chooser
// does not report before it was shown).
inline wxString ChosenPath(const wxFileDialog& dialog)
{
    const wxString path = dialog.GetPath();
    return path.empty() ? dialog.wxFileDialogBase::GetPath() : path;
}
