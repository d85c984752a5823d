/*
 * Connects the spin-up calculator dialog's controls to its state. The getters read the sliders and
 * also store the values in cur_start, cur_run and cur_expo, and the setters write both the field
 * and the slider. Slider moves go through TakeSliders, which keeps run at or above start. Every
 * control change ends by repainting the curve widget, and OK and Cancel end the modal loop with
 * their own IDs.
 */
#include "DialogSpinUpCalculator.h"

namespace {

long StyleFor(Language lang)
{
    long style = wxDEFAULT_DIALOG_STYLE;
    // Texts marked resizable add a resize border and a minimise box to the default style.
    if (MyDialogSpinUpCalculator::TextFor(lang).resizable)
        style |= wxRESIZE_BORDER | wxMINIMIZE_BOX;
    return style;
}

}  // namespace

DialogSpinUpCalculator::DialogSpinUpCalculator(wxWindow* parent, Language lang)
    : MyDialogSpinUpCalculator(parent, wxID_ANY, TextFor(lang).title, wxDefaultPosition, wxDefaultSize,
                               StyleFor(lang), lang)
{
    // Slider command events from kSpinUpSliderId go to TakeSliders.
    Bind(wxEVT_SLIDER, &DialogSpinUpCalculator::OnSliderUpdated, this, kSpinUpSliderId);
    Centre(wxBOTH);
}

DialogSpinUpCalculator::~DialogSpinUpCalculator()
{
    Unbind(wxEVT_SLIDER, &DialogSpinUpCalculator::OnSliderUpdated, this, kSpinUpSliderId);
}

// Not const because they update the stored value as they read it.
int DialogSpinUpCalculator::GetStartValue() { return cur_start = m_slider_Start->GetValue(); }
int DialogSpinUpCalculator::GetRunValue() { return cur_run = m_slider_Run->GetValue(); }
int DialogSpinUpCalculator::GetFadeValue() { return cur_expo = m_slider_Fade->GetValue(); }
int DialogSpinUpCalculator::GetRange() const { return m_spinCtrlStickRange->GetValue(); }
int DialogSpinUpCalculator::GetPpmPeriod() const { return m_spinCtrlImpPeriod->GetValue(); }
bool DialogSpinUpCalculator::GetGovMode() const { return m_checkBoxGovSel->GetValue(); }

void DialogSpinUpCalculator::SetStartValue(int value)
{
    cur_start = value;
    m_slider_Start->SetValue(value);
}

void DialogSpinUpCalculator::SetRunValue(int value)
{
    cur_run = value;
    m_slider_Run->SetValue(value);
}

void DialogSpinUpCalculator::SetFadeValue(int value)
{
    cur_expo = value;
    m_slider_Fade->SetValue(value);
}

void DialogSpinUpCalculator::SetRange(int value) { m_spinCtrlStickRange->SetValue(value); }
void DialogSpinUpCalculator::SetPpmPeriod(int value) { m_spinCtrlImpPeriod->SetValue(value); }
void DialogSpinUpCalculator::SetGovMode(bool governor) { m_checkBoxGovSel->SetValue(governor); }

SpinUpCurveInput DialogSpinUpCalculator::CurveInput()
{
    // Reading through the getters also brings the cur_ fields up to date.
    return {.start = GetStartValue(),
            .run = GetRunValue(),
            .fade = GetFadeValue(),
            .range = GetRange(),
            .governor = GetGovMode(),
            .pulsePeriod = GetPpmPeriod()};
}

void DialogSpinUpCalculator::TakeSliders()
{
    cur_start = m_slider_Start->GetValue();
    const int run = m_slider_Run->GetValue();
    // For example, start 60 and run 40 move the run slider to 60, and cur_run becomes 60; start
    // itself is never lowered.
    if (cur_start > run) {
        cur_run = cur_start;
        m_slider_Run->SetValue(cur_start);
    } else {
        cur_run = run;
    }
    cur_expo = m_slider_Fade->GetValue();
    Redraw();
}

// Refresh(true) erases the background, so the whole curve is drawn again.
void DialogSpinUpCalculator::Redraw() { m_spinupwidget->Refresh(true); }

// Scroll and slider events both take the same path through TakeSliders.
void DialogSpinUpCalculator::OnScroll(wxScrollEvent&) { TakeSliders(); }
void DialogSpinUpCalculator::OnSliderUpdated(wxCommandEvent&) { TakeSliders(); }
void DialogSpinUpCalculator::OnGovStatusChanged(wxCommandEvent&) { Redraw(); }
void DialogSpinUpCalculator::OnRangeChanged(wxSpinEvent&) { Redraw(); }
void DialogSpinUpCalculator::OnPeriodChanged(wxSpinEvent&) { Redraw(); }
void DialogSpinUpCalculator::OnButtonOKClicked(wxCommandEvent&) { EndModal(wxID_OK); }
void DialogSpinUpCalculator::OnButtonCancelClicked(wxCommandEvent&) { EndModal(wxID_CANCEL); }
