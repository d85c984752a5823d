/*
 * Builds and shows a modal file dialog from a FileChoice, starting in no default folder.
 */
#include "FileChooser.h"

#include "FileDialogPath.h"

std::optional<wxString> ChooseInFileDialog(wxWindow* parent, const FileChoice& choice)
{
    wxFileDialog dialog(parent, choice.title, wxEmptyString, choice.defaultName, choice.wildcard, choice.style);
    if (choice.centred)
        dialog.Centre(wxBOTH);
    dialog.SetFilterIndex(choice.filterIndex);
    // Any result other than OK counts as cancelled.
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return ChosenPath(dialog);
}
