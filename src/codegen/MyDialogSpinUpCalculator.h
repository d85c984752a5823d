// Form of the spin-up calculator dialog: sliders for Start, Run and Fade, the
// governor box, the stick range and pulse period (shown, not edited), OK and
// cancel, and the curve panel below. The handlers only pass their events on;
// DialogSpinUpCalculator overrides them.
#pragma once

#include <variant>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "Language.h"
#include "SpinUpCalculatorText.h"
#include "SpinUpWidget.h"

// The id of all three sliders, so that one binding on the dialog catches them.
constexpr int kSpinUpSliderId = 1000;

class MyDialogSpinUpCalculator : public wxDialog {
public:
    MyDialogSpinUpCalculator(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style, Language lang = ProgramLanguage());
    ~MyDialogSpinUpCalculator() override;

    MyDialogSpinUpCalculator(const MyDialogSpinUpCalculator&) = delete;
    MyDialogSpinUpCalculator& operator=(const MyDialogSpinUpCalculator&) = delete;

    static const SpinUpCalculatorText& TextFor(Language lang);

    // One event binding of the form: the control, the event type and the
    // handler. Binding, unbinding and the tests read the one table.
    using ScrollHandler = void (MyDialogSpinUpCalculator::*)(wxScrollEvent&);
    using CommandHandler = void (MyDialogSpinUpCalculator::*)(wxCommandEvent&);
    using SpinHandler = void (MyDialogSpinUpCalculator::*)(wxSpinEvent&);
    struct Binding {
        const char* control;
        wxWindow* (*window)(MyDialogSpinUpCalculator&);
        wxEventType type;
        const char* handler;
        std::variant<ScrollHandler, CommandHandler, SpinHandler> method;
    };
    // The form's bindings, in the order they are made and removed.
    static const std::vector<Binding>& Bindings();

    wxPanel* m_panelCanvas = nullptr;
    wxStaticText* m_staticTextStartResp = nullptr;
    wxSlider* m_slider_Start = nullptr;
    wxStaticText* m_staticText761 = nullptr;
    wxSlider* m_slider_Run = nullptr;
    wxStaticText* m_staticText762 = nullptr;
    wxSlider* m_slider_Fade = nullptr;
    wxCheckBox* m_checkBoxGovSel = nullptr;
    wxStaticText* m_staticText7621 = nullptr;
    wxSpinCtrl* m_spinCtrlStickRange = nullptr;
    wxStaticText* m_staticText7622 = nullptr;
    wxSpinCtrl* m_spinCtrlImpPeriod = nullptr;
    wxButton* m_buttonOK = nullptr;
    wxButton* m_button10 = nullptr;
    SpinUpWidget* m_spinupwidget = nullptr;

protected:
    virtual void OnScroll(wxScrollEvent& event);
    virtual void OnGovStatusChanged(wxCommandEvent& event);
    virtual void OnRangeChanged(wxSpinEvent& event);
    virtual void OnPeriodChanged(wxSpinEvent& event);
    virtual void OnButtonOKClicked(wxCommandEvent& event);
    virtual void OnButtonCancelClicked(wxCommandEvent& event);

private:
    void BindAll(bool bind);
};
