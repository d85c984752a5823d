// The spin-up calculator: the main window's throttle-response values on three
// sliders, its stick range, pulse period and governor state (shown only), and
// the curves that follow from them. The getters read the controls at the
// moment of the call; the curve panel draws through them.
#pragma once

#include "Language.h"
#include "MyDialogSpinUpCalculator.h"
#include "SpinUpWidget.h"

class DialogSpinUpCalculator : public MyDialogSpinUpCalculator, public SpinUpSource {
public:
    explicit DialogSpinUpCalculator(wxWindow* parent, Language lang = ProgramLanguage());
    ~DialogSpinUpCalculator() override;

    int GetStartValue();
    int GetRunValue();
    int GetFadeValue();
    int GetRange() const;
    int GetPpmPeriod() const;
    bool GetGovMode() const;

    void SetStartValue(int value);
    void SetRunValue(int value);
    void SetFadeValue(int value);
    void SetRange(int value);
    void SetPpmPeriod(int value);
    void SetGovMode(bool governor);

    // The values the curves are drawn from, read through the getters.
    SpinUpCurveInput CurveInput() override;

protected:
    void OnScroll(wxScrollEvent& event) override;
    void OnGovStatusChanged(wxCommandEvent& event) override;
    void OnRangeChanged(wxSpinEvent& event) override;
    void OnPeriodChanged(wxSpinEvent& event) override;
    void OnButtonOKClicked(wxCommandEvent& event) override;
    void OnButtonCancelClicked(wxCommandEvent& event) override;
    // A slider moved (the command event every slider sends to the dialog).
    void OnSliderUpdated(wxCommandEvent& event);

private:
    // Takes the sliders, keeps Run at least Start and redraws.
    void TakeSliders();
    void Redraw();

    // Values of the last reading or setting of the three sliders.
    int cur_start = 1;
    int cur_run = 8;
    int cur_expo = 111;
};
