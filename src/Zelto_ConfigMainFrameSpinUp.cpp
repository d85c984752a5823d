// The main window's spin-up: the run-up time on the spin-up button, the
// throttle-response spins and the calculator dialog.
#include "DialogSpinUpCalculator.h"
#include "Zelto_ConfigMainFrame.h"

int Zelto_ConfigMainFrame::EvaluateSpinUp(int start, int run, int fade, int range, float period)
{
    double time = 0;
    const int n = ::EvaluateSpinUp(start, run, fade, range, period, time, m_spinup_step);
    m_buttonSpinUp->SetLabel(SpinUpTimeText(time));
    // A longer time may need a wider button.
    if (m_buttonSpinUp->GetSize().x < m_buttonSpinUp->GetBestSize().x)
        m_panelGeneral->Layout();
    return n;
}

void Zelto_ConfigMainFrame::EvalSpinUp()
{
    // With a governor the ESC takes a step every 50 ms, without one a step
    // per received pulse period.
    float period = 0.05f;
    if (m_radioBoxRpm->GetSelection() == 0)
        period = static_cast<float>(m_spinCtrlPpmPeriod->GetValue()) / 1000000.0f;
    EvaluateSpinUp(m_spinCtrlThrRespStart->GetValue(), m_spinCtrlThrRespRun->GetValue(),
                   m_spinCtrlThrRespFade->GetValue(), m_spinCtrlStRange->GetValue(), period);
}

void Zelto_ConfigMainFrame::OpenSpinUpCalculator()
{
    DialogSpinUpCalculator dialog(this, m_lang);
    dialog.SetStartValue(m_spinCtrlThrRespStart->GetValue());
    dialog.SetRunValue(m_spinCtrlThrRespRun->GetValue());
    dialog.SetFadeValue(m_spinCtrlThrRespFade->GetValue());
    dialog.SetRange(m_spinCtrlStRange->GetValue());
    dialog.SetPpmPeriod(m_spinCtrlPpmPeriod->GetValue());
    dialog.SetGovMode(m_radioBoxRpm->GetSelection() != 0);
    dialog.m_spinupwidget->Refresh(true);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Only the throttle response comes back; range, period and governor are
    // the main window's own.
    m_spinCtrlThrRespStart->SetValue(dialog.GetStartValue());
    m_spinCtrlThrRespRun->SetValue(dialog.GetRunValue());
    m_spinCtrlThrRespFade->SetValue(dialog.GetFadeValue());
    EvalSpinUp();
    m_choiceSpinnUp->SetSelection(3);  // user-defined
}

namespace {

// Run never stays below Start (the model keeps the step value at Start then,
// so the time shown stays right).
void RaiseRunToStart(wxSpinCtrl* start, wxSpinCtrl* run)
{
    if (start->GetValue() > run->GetValue())
        run->SetValue(start->GetValue());
}

}  // namespace

void Zelto_ConfigMainFrame::OnSpinCtrlThrRespStartUpdated(wxSpinEvent&)
{
    EvalSpinUp();
    RaiseRunToStart(m_spinCtrlThrRespStart, m_spinCtrlThrRespRun);
}

void Zelto_ConfigMainFrame::OnSpinCtrlThrottleRespRunUpdated(wxSpinEvent&)
{
    EvalSpinUp();
    RaiseRunToStart(m_spinCtrlThrRespStart, m_spinCtrlThrRespRun);
}

void Zelto_ConfigMainFrame::OnSpinCtrlThrottleRespExpoUpdated(wxSpinEvent&) { EvalSpinUp(); }

void Zelto_ConfigMainFrame::OnShowSpinUpClicked(wxCommandEvent&) { OpenSpinUpCalculator(); }
