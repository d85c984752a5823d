#include "FileChooser.h"

#include <wx/filedlg.h>

std::optional<wxString> ChooseInFileDialog(wxWindow* parent, const FileChoice& choice)
{
    wxFileDialog dialog(parent, choice.title, wxEmptyString, choice.defaultName, choice.wildcard, choice.style);
    if (choice.centred)
        dialog.Centre(wxBOTH);
    dialog.SetFilterIndex(choice.filterIndex);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    // The native chooser's path, or the one set by program (which the GTK
    // chooser does not report before it was shown).
    const wxString path = dialog.GetPath();
    return path.empty() ? dialog.wxFileDialogBase::GetPath() : path;
}
