// The main window's spin-up: the run-up time on the spin-up button, the
// throttle-response spins and the calculator opened from the button.
#include <functional>

#include <wx/testing.h>

#include "DialogSpinUpCalculator.h"
#include "SpinUpFixture.h"
#include "Zelto_ConfigMainFrame.h"

// The calculator as the window shows it: records what it was given, then
// lets drive() act as the user and returns the code it gives.
struct SeenCalculator {
    // How many times the calculator was shown; the -1 defaults show when a value was never read.
    int shown = 0;
    int start = -1, run = -1, fade = -1, range = -1, period = -1;
    bool governor = false;
    // The curve panel's drawing as it stood when the dialog was shown, before any driving.
    std::vector<SpinUpPrimitive> drawing;
};

// Specialises wx's modal expectation for the calculator. wxTEST_DIALOG calls OnInvoked instead of
// running the dialog modally and takes its return value as the dialog's result.
template <>
class wxExpectModal<DialogSpinUpCalculator> : public wxExpectModalBase<DialogSpinUpCalculator> {
public:
    wxExpectModal(SeenCalculator* seen, int code, std::function<void(DialogSpinUpCalculator&)> drive = {})
        : m_seen(seen), m_code(code), m_drive(std::move(drive))
    {
    }

protected:
    // Records the controls as the main window filled them, before drive acts, so a test can check
    // both the values passed in and the effect of the returned code.
    int OnInvoked(DialogSpinUpCalculator* dlg) const override
    {
        ++m_seen->shown;
        m_seen->start = dlg->m_slider_Start->GetValue();
        m_seen->run = dlg->m_slider_Run->GetValue();
        m_seen->fade = dlg->m_slider_Fade->GetValue();
        m_seen->range = dlg->m_spinCtrlStickRange->GetValue();
        m_seen->period = dlg->m_spinCtrlImpPeriod->GetValue();
        m_seen->governor = dlg->m_checkBoxGovSel->GetValue();
        m_seen->drawing = dlg->m_spinupwidget->Drawing();
        if (m_drive)
            m_drive(*dlg);
        return m_code;
    }

private:
    SeenCalculator* m_seen;
    int m_code;
    std::function<void(DialogSpinUpCalculator&)> m_drive;
};

namespace {

// Makes the frame's protected spin-up members reachable from the tests.
class SpinUpWindow : public Zelto_ConfigMainFrame {
public:
    using Zelto_ConfigMainFrame::Zelto_ConfigMainFrame;
    using Zelto_ConfigMainFrame::EvalSpinUp;
    using Zelto_ConfigMainFrame::EvaluateSpinUp;
    using Zelto_ConfigMainFrame::OpenSpinUpCalculator;
};

class SpinUpWindowTest : public ShownWindowTest<SpinUpWindow> {
protected:
    SpinUpWindow*& frame = window;

    // Sets the spin control and then sends wxEVT_SPINCTRL with the same position, since SetValue
    // alone raises no event.
    void SpinUpdated(wxSpinCtrl* spin, int value)
    {
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetPosition(value);
        SendTo(spin, event);
    }
    void ClickSpinUpButton()
    {
        wxCommandEvent click(wxEVT_BUTTON, frame->m_buttonSpinUp->GetId());
        SendTo(frame->m_buttonSpinUp, click);
    }
    wxString Button() const { return frame->m_buttonSpinUp->GetLabel(); }
};

TEST_P(SpinUpWindowTest, ButtonShowsTheRunUpTime)
{
    SpinUpWindow& f = *frame;
    // The form's label stays until the first evaluation.
    EXPECT_EQ(lang() == Language::German ? "Grafik" : "-", Button());

    // Defaults, no governor, so one step per 18000 us pulse: 0.018 s x 57 = 1.026 s, shown as "1.0
    // sec.".
    f.EvalSpinUp();  // 35, 70, 120, range 1000, RPM control off, 18000 us
    EXPECT_EQ("1.0 sec.", Button());
    // Selection 1 counts as a governor: 0.05 s x 57 = 2.85 s, shown as "2.9 sec.".
    f.m_radioBoxRpm->SetSelection(1);  // a governor: 50 ms per step
    f.EvalSpinUp();
    EXPECT_EQ("2.9 sec.", Button());
    // Selection 2 is a governor as well. Start 0 doubles the period: 0.1 s x 388 steps = 38.8 s.
    f.m_radioBoxRpm->SetSelection(2);
    f.m_spinCtrlThrRespStart->SetValue(0);
    f.m_spinCtrlThrRespRun->SetValue(15);
    f.m_spinCtrlThrRespFade->SetValue(210);
    f.EvalSpinUp();
    EXPECT_EQ("38.8 sec.", Button());
    // The button is wide enough for the longer time.
    EXPECT_GE(f.m_buttonSpinUp->GetSize().x, f.m_buttonSpinUp->GetBestSize().x);

    // The frame's own overload writes the button as a side effect: 0.05 s x 2999 = 149.95 s, shown
    // as "150.0 sec.". Range 0 gives no steps and 0.0.
    EXPECT_EQ(2999, f.EvaluateSpinUp(1, 1, 120, 1500, 0.05f));
    EXPECT_EQ("150.0 sec.", Button());
    EXPECT_EQ(0, f.EvaluateSpinUp(35, 70, 120, 0, 0.05f));
    EXPECT_EQ("0.0 sec.", Button());
}

TEST_P(SpinUpWindowTest, ThrottleResponseSpinsReevaluateAndKeepRunAtLeastStart)
{
    SpinUpWindow& f = *frame;
    f.m_radioBoxRpm->SetSelection(1);

    // Start 80 exceeds Run 70, so Run is raised to 80, and the button is re-evaluated with 80, 80,
    // 120, range 1000 at 0.05 s.
    SpinUpdated(f.m_spinCtrlThrRespStart, 80);  // above Run 70
    EXPECT_EQ(80, f.m_spinCtrlThrRespRun->GetValue());
    double time = 0;
    std::vector<std::uint16_t> table(kSpinUpTableSize);
    EvaluateSpinUp(80, 80, 120, 1000, 0.05f, time, table);
    EXPECT_EQ(wxString(SpinUpTimeText(time)), Button());

    // Run 40 is pushed back to Start 80, so the inputs are unchanged and the time computed above
    // still applies.
    SpinUpdated(f.m_spinCtrlThrRespRun, 40);  // below Start 80
    EXPECT_EQ(80, f.m_spinCtrlThrRespRun->GetValue());
    EXPECT_EQ(wxString(SpinUpTimeText(time)), Button());

    SpinUpdated(f.m_spinCtrlThrRespRun, 150);
    EXPECT_EQ(150, f.m_spinCtrlThrRespRun->GetValue());
    EvaluateSpinUp(80, 150, 120, 1000, 0.05f, time, table);
    EXPECT_EQ(wxString(SpinUpTimeText(time)), Button());

    // Fade only re-evaluates.
    f.m_spinCtrlThrRespStart->SetValue(100);
    // Start was set without an event; only the Fade event's re-evaluation picks up 100. Run 150 is
    // already above Start, so it stays.
    SpinUpdated(f.m_spinCtrlThrRespFade, 250);
    EXPECT_EQ(150, f.m_spinCtrlThrRespRun->GetValue());
    EvaluateSpinUp(100, 150, 250, 1000, 0.05f, time, table);
    EXPECT_EQ(wxString(SpinUpTimeText(time)), Button());
}

// OK takes Start, Run and Fade back, re-evaluates and selects the
// user-defined throttle response; range, period and governor stay.
TEST_P(SpinUpWindowTest, OkTakesTheThrottleResponseBack)
{
    SpinUpWindow& f = *frame;
    // drive also changes range, period and governor on the dialog; OK must take back only Start,
    // Run and Fade.
    SeenCalculator seen;
    wxTEST_DIALOG(ClickSpinUpButton(),
                  wxExpectModal<DialogSpinUpCalculator>(&seen, wxID_OK, [](DialogSpinUpCalculator& d) {
                      d.m_slider_Start->SetValue(20);
                      d.m_slider_Run->SetValue(90);
                      d.m_slider_Fade->SetValue(200);
                      d.SetRange(1600);
                      d.SetPpmPeriod(2500);
                      d.SetGovMode(true);
                  }));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ(35, seen.start);
    EXPECT_EQ(70, seen.run);
    EXPECT_EQ(120, seen.fade);
    EXPECT_EQ(1000, seen.range);
    EXPECT_EQ(18000, seen.period);
    EXPECT_FALSE(seen.governor);
    // The panel had already drawn the window's values when the dialog appeared; its last primitive
    // is the bailout label, 0.018 s x 28 = 0.5 s.
    ASSERT_FALSE(seen.drawing.empty());
    EXPECT_EQ(std::wstring(lang() == Language::German ? L"AuRo-Abbruch:" : L"Bailout:") + L"0.5 sec.(100%)",
              seen.drawing.back().text);

    EXPECT_EQ(20, f.m_spinCtrlThrRespStart->GetValue());
    EXPECT_EQ(90, f.m_spinCtrlThrRespRun->GetValue());
    EXPECT_EQ(200, f.m_spinCtrlThrRespFade->GetValue());
    EXPECT_EQ(1000, f.m_spinCtrlStRange->GetValue());
    EXPECT_EQ(18000, f.m_spinCtrlPpmPeriod->GetValue());
    // The RPM choice keeps selection 0 (no governor), while the preset choice moves to entry 3,
    // the user-defined one.
    EXPECT_EQ(0, f.m_radioBoxRpm->GetSelection());
    EXPECT_EQ(3, f.m_choiceSpinnUp->GetSelection());
    EXPECT_EQ(lang() == Language::German ? "User def." : "Customized", f.m_choiceSpinnUp->GetStringSelection());
    double time = 0;
    std::vector<std::uint16_t> table(kSpinUpTableSize);
    // The check uses period 0.018 because the governor stays off.
    EvaluateSpinUp(20, 90, 200, 1000, 0.018f, time, table);
    EXPECT_EQ(wxString(SpinUpTimeText(time)), Button());
}

TEST_P(SpinUpWindowTest, OkWithNothingMovedStillSelectsUserDefined)
{
    SpinUpWindow& f = *frame;
    // Selection 2 reaches the dialog as governor mode on. OK with nothing moved still selects
    // preset 3, and the button shows 2.9 s from 35, 70, 120 at 0.05 s.
    f.m_radioBoxRpm->SetSelection(2);
    SeenCalculator seen;
    wxTEST_DIALOG(f.OpenSpinUpCalculator(), wxExpectModal<DialogSpinUpCalculator>(&seen, wxID_OK));
    EXPECT_TRUE(seen.governor);
    EXPECT_EQ(35, f.m_spinCtrlThrRespStart->GetValue());
    EXPECT_EQ(70, f.m_spinCtrlThrRespRun->GetValue());
    EXPECT_EQ(120, f.m_spinCtrlThrRespFade->GetValue());
    EXPECT_EQ(3, f.m_choiceSpinnUp->GetSelection());
    EXPECT_EQ("2.9 sec.", Button());
}

// Cancel and the close box both end the dialog with wxID_CANCEL: the window
// keeps every value, its preset choice and its button text.
TEST_P(SpinUpWindowTest, CancelChangesNothing)
{
    SpinUpWindow& f = *frame;
    // Evaluated first, so the button's "1.0 sec." is already set and cancel must leave it that
    // way.
    f.EvalSpinUp();
    SeenCalculator seen;
    wxTEST_DIALOG(ClickSpinUpButton(),
                  wxExpectModal<DialogSpinUpCalculator>(&seen, wxID_CANCEL, [](DialogSpinUpCalculator& d) {
                      d.m_slider_Start->SetValue(20);
                      d.m_slider_Run->SetValue(90);
                      d.m_slider_Fade->SetValue(200);
                  }));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ(35, f.m_spinCtrlThrRespStart->GetValue());
    EXPECT_EQ(70, f.m_spinCtrlThrRespRun->GetValue());
    EXPECT_EQ(120, f.m_spinCtrlThrRespFade->GetValue());
    // The preset choice still has no selection, as it had before the dialog was opened.
    EXPECT_EQ(wxNOT_FOUND, f.m_choiceSpinnUp->GetSelection());
    EXPECT_EQ("1.0 sec.", Button());
}

INSTANTIATE_FOR_BOTH_LANGUAGES(SpinUpWindowTest);

}  // namespace
