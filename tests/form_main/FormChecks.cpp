/*
 * Compares a live wxWidgets control with a Control row for one language, then checks a page's
 * geometry as a whole. CheckControl picks each expected value through Text, Items or Pair and
 * reads the control only for the aspects its row sets. CheckPageLayout takes the page's shown
 * direct children, separates static boxes from the other controls and tests containment and
 * overlap of their rectangles.
 */
#include "FormChecks.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "MainFrame.h"

namespace formcheck {

// Text::For compares by pointer, not by content, so only this very object marks a German text as
// equal to the English one.
const wchar_t* const kSame = L"\x01same";

wxString Text::For(Language lang) const
{
    const wchar_t* t = (lang == Language::German && de != kSame) ? de : en;
    // A null text, such as an unset tip or a German nullptr, yields an empty string, so unset tips
    // and help texts are expected to be empty.
    return t ? wxString(t) : wxString();
}

namespace {

std::vector<wxString> ItemsOf(wxWindow* w)
{
    std::vector<wxString> items;
    if (auto* choice = dynamic_cast<wxChoice*>(w))
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            items.push_back(choice->GetString(i));
    if (auto* radio = dynamic_cast<wxRadioBox*>(w))
        for (unsigned i = 0; i < radio->GetCount(); ++i)
            items.push_back(radio->GetString(i));
    return items;
}

wxString TextOf(wxWindow* w)
{
    if (auto* text = dynamic_cast<wxTextCtrl*>(w))
        return text->GetValue();
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(w))
        return spin->GetTextValue();
    if (auto* st = dynamic_cast<wxStaticText*>(w))
        return st->GetLabel();
    return w->GetLabel();
}

int ValueOf(wxWindow* w)
{
    if (auto* choice = dynamic_cast<wxChoice*>(w))
        return choice->GetSelection();
    if (auto* radio = dynamic_cast<wxRadioBox*>(w))
        return radio->GetSelection();
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(w))
        return spin->GetValue();
    if (auto* slider = dynamic_cast<wxSlider*>(w))
        return slider->GetValue();
    if (auto* gauge = dynamic_cast<wxGauge*>(w))
        return gauge->GetValue();
    if (auto* check = dynamic_cast<wxCheckBox*>(w))
        return check->GetValue() ? 1 : 0;
    if (auto* rb = dynamic_cast<wxRadioButton*>(w))
        return rb->GetValue() ? 1 : 0;
    // kAny cannot match the expected value, because CheckControl asks for a value only when the
    // row's English value is not kAny.
    ADD_FAILURE() << "no value to check on " << w->GetClassInfo()->GetClassName();
    return kAny;
}

void RangeOf(wxWindow* w, int& min, int& max)
{
    if (auto* spin = dynamic_cast<wxSpinCtrl*>(w)) {
        min = spin->GetMin();
        max = spin->GetMax();
    } else if (auto* slider = dynamic_cast<wxSlider*>(w)) {
        min = slider->GetMin();
        max = slider->GetMax();
    } else if (auto* gauge = dynamic_cast<wxGauge*>(w)) {
        // A gauge has no minimum of its own; 0 is taken as its lower bound, so its row must use
        // Range(0, n).
        min = 0;
        max = gauge->GetRange();
    } else {
        ADD_FAILURE() << "no range to check on " << w->GetClassInfo()->GetClassName();
    }
}

}  // namespace

void CheckControl(MainFrame& frame, const Control& row, Language lang)
{
    SCOPED_TRACE(std::string(row.member) + " (" + LanguageName(lang) + ")");
    wxWindow* w = row.get(frame);
    // A fatal failure here returns from this call only, so the caller goes on with its next row.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(wxString(w->GetClassInfo()->GetClassName()), wxString(row.className));
    EXPECT_EQ(w->GetParent(), row.parent(frame));

    // Label(L"") sets a non-null empty text, so it still checks that the control shows nothing;
    // only rows without Label skip this.
    if (row.text.en) {
        EXPECT_EQ(TextOf(w), row.text.For(lang));
    }
    if (!row.items.en.empty()) {
        std::vector<wxString> expected;
        for (const wchar_t* item : row.items.For(lang))
            expected.emplace_back(item);
        EXPECT_EQ(ItemsOf(w), expected);
    }
    // Pair::For falls back to English: Value(0, 6) expects 0 in English and 6 in German, while
    // Value(50) expects 50 in both.
    if (row.value.en != kAny) {
        EXPECT_EQ(ValueOf(w), row.value.For(lang));
    }
    if (row.min != kAny || row.max != kAny) {
        int min = kAny, max = kAny;
        RangeOf(w, min, max);
        EXPECT_EQ(min, row.min);
        EXPECT_EQ(max, row.max);
    }
    // IsThisEnabled reads the control's own state, so a disabled parent does not make an enabled
    // row fail.
    EXPECT_EQ(w->IsThisEnabled(), row.enabled);
    EXPECT_TRUE(w->IsShown());
    EXPECT_EQ(w->GetToolTipText(), row.tip.For(lang));
    EXPECT_EQ(w->GetHelpText(), row.help.For(lang));
    // Each direction is checked on its own; MinSize(-1, 100, -1, 150) expects width -1 in both
    // builds and height 100 in English, 150 in German.
    if (row.minWidth.en != kAny) {
        EXPECT_EQ(w->GetMinSize().x, row.minWidth.For(lang));
    }
    if (row.minHeight.en != kAny) {
        EXPECT_EQ(w->GetMinSize().y, row.minHeight.For(lang));
    }
    if (row.maxSize != wxDefaultSize) {
        EXPECT_EQ(w->GetMaxSize(), row.maxSize);
    }
}

void CheckPageLayout(wxWindow* page, wxSizer* top, size_t controls, size_t boxes, bool nestedGroups)
{
    ASSERT_NE(page, nullptr);
    ASSERT_NE(top, nullptr);
    // The area starts at 0,0 like the children's rectangles, which are relative to the page's
    // client area.
    const wxRect area(page->GetClientSize());
    EXPECT_GE(area.width, top->GetMinSize().x);
    EXPECT_GE(area.height, top->GetMinSize().y);

    // Children of the page are placed in its client area.
    std::vector<wxWindow*> shown;
    std::vector<wxRect> boxRects;
    for (wxWindow* w : page->GetChildren()) {
        if (!w->IsShown())
            continue;
        if (dynamic_cast<wxStaticBox*>(w))
            boxRects.push_back(w->GetRect());
        else
            shown.push_back(w);
    }
    ASSERT_EQ(shown.size(), controls);
    ASSERT_EQ(boxRects.size(), boxes);

    for (size_t i = 0; i < shown.size(); ++i) {
        wxWindow* w = shown[i];
        SCOPED_TRACE(wxString(w->GetClassInfo()->GetClassName()) + " " + w->GetName() + " '" + w->GetLabel() + "'");
        const wxRect r = w->GetRect();
        EXPECT_TRUE(area.Contains(r)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        EXPECT_GE(r.width, w->GetBestSize().x);
        if (!dynamic_cast<wxStaticLine*>(w)) {
            EXPECT_GE(r.height, w->GetBestSize().y);
        }
        if (auto* label = dynamic_cast<wxStaticText*>(w)) {
            EXPECT_GE(r.width, label->GetTextExtent(label->GetLabel()).x);
        }
        if (boxes > 0) {
            int inside = 0;
            for (const wxRect& box : boxRects)
                inside += box.Contains(r);
            // inside counts the boxes that fully contain the control, so a control in an inner box
            // is counted by the outer box as well.
            if (nestedGroups) {
                EXPECT_GE(inside, 1);
            } else {
                EXPECT_EQ(inside, 1);
            }
        }
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(r.Intersects(shown[j]->GetRect())) << "overlaps " << shown[j]->GetName() << " '"
                                                             << shown[j]->GetLabel() << "'";
    }
    // Two boxes either do not meet at all or, with nestedGroups, one lies wholly inside the other;
    // a partial overlap always fails.
    for (size_t a = 0; a < boxRects.size(); ++a)
        for (size_t b = a + 1; b < boxRects.size(); ++b)
            EXPECT_TRUE(!boxRects[a].Intersects(boxRects[b]) ||
                        (nestedGroups && (boxRects[a].Contains(boxRects[b]) || boxRects[b].Contains(boxRects[a]))))
                << "group boxes " << a << " and " << b;
}

}  // namespace formcheck
