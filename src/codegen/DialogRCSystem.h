// Form of the RC-system dialog: a prompt, the choice of the radio-control
// system and OK and Cancel. The handlers only pass their events on; the
// caller reads the modal result and the choice.
#pragma once

#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Language.h"
#include "RcSystemText.h"

class DialogRCSystem : public wxDialog {
public:
    DialogRCSystem(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                   long style, Language lang = ProgramLanguage());
    ~DialogRCSystem() override;

    DialogRCSystem(const DialogRCSystem&) = delete;
    DialogRCSystem& operator=(const DialogRCSystem&) = delete;

    static const RcSystemText& TextFor(Language lang);
    // Items of the choice, the same in both builds.
    static const wchar_t* const kItems[6];

    // One event binding of the form; binding, unbinding and the tests read
    // the one table.
    using CommandHandler = void (DialogRCSystem::*)(wxCommandEvent&);
    struct Binding {
        const char* control;
        wxWindow* (*window)(DialogRCSystem&);
        wxEventType type;
        const char* handler;
        CommandHandler method;
    };
    // The form's bindings, in the order they are made and removed.
    static const std::vector<Binding>& Bindings();

    wxStaticText* m_staticText15 = nullptr;
    wxStdDialogButtonSizer* m_sdbSizer1 = nullptr;
    wxButton* m_sdbSizer1OK = nullptr;
    wxButton* m_sdbSizer1Cancel = nullptr;
    wxChoice* m_choiceRCSystem = nullptr;

protected:
    virtual void OnChoiceRcSystemClicked(wxCommandEvent& event);
    virtual void OnRcSystemCancelButtonClicked(wxCommandEvent& event);
    virtual void OnRcSystemOkButtonClicked(wxCommandEvent& event);

private:
    void BindAll(bool bind);
};
