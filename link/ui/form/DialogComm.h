// Form of the interface dialog: creates the controls and binds their events to
// virtual handlers that only let the events pass on. The configuration tool's
// form has English and German texts; the updater's variant has English texts
// of its own, a wider port choice and a Help button.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Language.h"

// Which program's dialog: texts, placeholder and the Help button differ.
enum class CommDialogVariant { ConfigTool, Updater };

class DialogComm : public wxDialog {
protected:
    wxStaticText* m_staticText15;
    wxTextCtrl* m_textCtrlComm;
    wxStaticText* m_staticText34;
    wxChoice* m_choiceComPort;
    wxButton* m_buttonCheck;
    wxStdDialogButtonSizer* m_sdbSizer1;
    wxButton* m_sdbSizer1OK;
    wxButton* m_sdbSizer1Cancel;
    wxButton* m_sdbSizer1Help = nullptr;  // updater only; nothing is bound to it

    virtual void OnTextCtrlConnChanged(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCoiceComPortClicked(wxCommandEvent& event) { event.Skip(); }
    virtual void OnButtonCheckClicked(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCommCancelButtonClicked(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCommOkButtonClicked(wxCommandEvent& event) { event.Skip(); }

public:
    DialogComm(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE, Language lang = ProgramLanguage(),
               CommDialogVariant variant = CommDialogVariant::ConfigTool);
    ~DialogComm() override;
};
