/*
 * Panel that draws spin-up curves. On every paint it asks DrawSpinUp for a list of primitives,
 * built from the SpinUpSource that holds the panel's parent, and replays that list on a paint DC.
 * Without such a source nothing is drawn. EvaluateSpinUp and DrawSpinUp are both handed the same
 * m_spinup_step table. A resize invalidates the whole panel, so the next paint redraws everything.
 */
#include "SpinUpWidget.h"

#include <wx/brush.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/pen.h>

SpinUpWidget::SpinUpWidget(wxPanel* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(-1, 405), wxSUNKEN_BORDER)
{
    Bind(wxEVT_PAINT, &SpinUpWidget::OnPaint, this);
    Bind(wxEVT_SIZE, &SpinUpWidget::OnSize, this);
}

int SpinUpWidget::EvaluateSpinUp(int start, int run, int fade, int range, float period, double& time)
{
    return ::EvaluateSpinUp(start, run, fade, range, period, time, m_spinup_step);
}

std::vector<SpinUpPrimitive> SpinUpWidget::Drawing()
{
    // Skips the direct parent and asks that parent's own parent for the curve input. A missing
    // parent gives null here, and that ends in an empty drawing.
    wxWindow* holder = GetParent() ? GetParent()->GetParent() : nullptr;
    auto* source = dynamic_cast<SpinUpSource*>(holder);
    if (!source)
        return {};
    return DrawSpinUp(source->CurveInput(), m_words, m_spinup_step);
}

void SpinUpWidget::Replay(wxDC& dc, const std::vector<SpinUpPrimitive>& drawing)
{
    dc.SetFont(wxFont(9, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      wxT("Courier 30 Pitch"), wxFONTENCODING_DEFAULT));
    for (const SpinUpPrimitive& p : drawing) {
        // Text primitives only need the font set above. Every other primitive is drawn as one line
        // in its own colour.
        if (p.kind == SpinUpPrimitive::Text) {
            dc.DrawText(p.text, p.x0, p.y0);
            continue;
        }
        const wxColour colour(p.colour.r, p.colour.g, p.colour.b);
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        dc.DrawLine(p.x0, p.y0, p.x1, p.y1);
    }
}

void SpinUpWidget::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Replay(dc, Drawing());
}

void SpinUpWidget::OnSize(wxSizeEvent&)
{
    Refresh(true);
}
