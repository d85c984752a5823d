// The updater's file dialog in GUI tests: answered through wx/testing.h
// with a chosen path, never shown.
#pragma once

#include <wx/filedlg.h>
#include <wx/testing.h>

// Expects one file dialog and chooses path in it (OK).
class ChooseFile : public wxExpectModalBase<wxFileDialog, ChooseFile> {
public:
    explicit ChooseFile(const wxString& path) : m_path(path) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        dialog->SetPath(m_path);
        return wxID_OK;
    }

private:
    wxString m_path;
};
