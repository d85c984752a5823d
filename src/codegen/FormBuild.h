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

// A framed group: a static box (sibling of the group's controls) in a
// vertical static box sizer.
inline wxStaticBoxSizer* Group(wxWindow* parent, const wchar_t* title)
{
    return new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, title), wxVERTICAL);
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
