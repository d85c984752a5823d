// The curve panel of the spin-up calculator: draws the run-up from
// standstill and a bailout, each with its time. What it draws is computed as
// a list of primitives (DrawSpinUp) that the panel replays on its device
// context.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/dc.h>
#include <wx/panel.h>

#include "SpinUpModel.h"

// The values a curve panel draws, read at every paint from the window that
// holds the panel's parent (the calculator dialog).
class SpinUpSource {
public:
    virtual SpinUpCurveInput CurveInput() = 0;

protected:
    ~SpinUpSource() = default;
};

class SpinUpWidget : public wxPanel {
public:
    // A panel 405 pixels high on parent; draws once the parent's parent is a
    // SpinUpSource.
    SpinUpWidget(wxPanel* parent, int id);

    // The step model on this panel's table (see ::EvaluateSpinUp).
    int EvaluateSpinUp(int start, int run, int fade, int range, float period, double& time);

    // The leading words of the two curve labels ("SpinUp:", "Bailout:").
    void SetCurveWords(const SpinUpCurveWords& words) { m_words = words; }

    // What a paint draws now; empty without a source.
    std::vector<SpinUpPrimitive> Drawing();

    // Draws the primitives with the panel's label font.
    static void Replay(wxDC& dc, const std::vector<SpinUpPrimitive>& drawing);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

private:
    SpinUpCurveWords m_words{L"SpinUp:", L"Bailout:"};
    std::uint16_t m_spinup_step[kSpinUpTableSize] = {};
};
