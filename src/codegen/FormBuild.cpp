/*
 * Out-of-line parts of the form helpers: the group box's sizer borders, the spin constructor that
 * widens on request, and the choice selection that clears on bad indexes.
 */
#include "FormBuild.h"

#include <algorithm>

namespace form {

void GroupBox::GetBordersForSizer(int* borderTop, int* borderOther) const
{
    wxStaticBox::GetBordersForSizer(borderTop, borderOther);
    *borderOther = std::max(*borderOther, kGroupPadding);
}

wxSpinCtrl* Spin(wxWindow* parent, int width, int min, int max, int initial, const wxString& text)
{
    auto* spin = new wxSpinCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, min,
                                max, initial);
    // A width of 40 on a spin 60 wide keeps 60, and -1 never exceeds the natural width.
    if (width > spin->GetBestSize().x)
        spin->SetInitialSize(wxSize(width, -1));
    return spin;
}

void SelectOrNone(wxChoice* choice, int n)
{
    if (n >= 0 && static_cast<unsigned>(n) < choice->GetCount())
        choice->SetSelection(n);
    else
        choice->SetSelection(wxNOT_FOUND);
}

}  // namespace form
