// Modal message boxes in GUI tests: expected, recorded and answered through
// wx/testing.h, never shown.
#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

// A message box as it was shown.
struct SeenBox {
    int shown = 0;
    wxString message;
    wxString caption;
    long style = 0;
    wxWindow* parent = nullptr;
};

// Expects one message box, records it and answers it with answer; during()
// runs while the box is open (as the box's own event loop would).
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox> {
public:
    explicit ExpectBox(SeenBox* seen, int answer = wxID_OK, std::function<void()> during = {})
        : m_seen(seen), m_answer(answer), m_during(std::move(during))
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        ++m_seen->shown;
        m_seen->message = dlg->GetMessage();
        m_seen->caption = dlg->GetCaption();
        m_seen->style = dlg->GetMessageDialogStyle();
        m_seen->parent = dlg->GetParent();
        if (m_during)
            m_during();
        return m_answer;
    }

private:
    SeenBox* m_seen;
    int m_answer;
    std::function<void()> m_during;
};

// Fails the test on any modal dialog that no expectation took, and answers it
// so that nothing is really shown.
class NoUnexpectedDialogs : public wxModalDialogHook {
public:
    NoUnexpectedDialogs() { Register(); }
    ~NoUnexpectedDialogs() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        ADD_FAILURE() << "unexpected dialog: " << (box ? box->GetMessage() : dialog->GetTitle()).utf8_str().data();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};
