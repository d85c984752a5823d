// Small construction helpers shared by the page sources of the main window
// form (and usable by the other forms).
#pragma once

#include <cstddef>

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace form {

// The item list of a choice or radio box from a table of texts.
template <std::size_t N>
wxArrayString Items(const wchar_t* const (&texts)[N])
{
    wxArrayString items;
    items.reserve(N);
    for (const wchar_t* text : texts)
        items.Add(text);
    return items;
}

// A static text with the usual Wrap(-1).
inline wxStaticText* Label(wxWindow* parent, const wchar_t* text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0);
    label->Wrap(-1);
    return label;
}

// Room between a group's frame and its items, at the sides and at the
// bottom. GTK draws the frame's line inside the box, and wxGTK's static box
// sizer leaves no room for it, so an item without a border of its own would
// cover the line. The forms are laid out for the five pixels that wx's other
// ports leave there.
constexpr int kGroupPadding = 5;

// The static box of a framed group: keeps kGroupPadding in its sizer.
class GroupBox : public wxStaticBox {
public:
    using wxStaticBox::wxStaticBox;
    void GetBordersForSizer(int* borderTop, int* borderOther) const override;
};

// A framed group: a static box (sibling of the group's controls) in a
// vertical static box sizer.
inline wxStaticBoxSizer* Group(wxWindow* parent, const wchar_t* title)
{
    return new wxStaticBoxSizer(new GroupBox(parent, wxID_ANY, title), wxVERTICAL);
}

// A spin control of the given width (-1: natural width). GTK cannot draw a
// spin button narrower than its natural width (it reports criticals), so a
// smaller width is raised to that; the control stays as narrow as it can be.
wxSpinCtrl* Spin(wxWindow* parent, int width, int min, int max, int initial,
                 const wxString& text = wxEmptyString);

// Selects item n of a choice. An index beyond the items, which the toolkit
// treats as an error, leaves the choice with no selection.
void SelectOrNone(wxChoice* choice, int n);

}  // namespace form
