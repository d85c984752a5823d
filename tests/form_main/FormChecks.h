// Table-driven checks of form controls, shared by the form tests. A row
// describes one control as its page description gives it; CheckControl
// compares a live control with the row for one language.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/window.h>

#include "BothLanguages.h"
#include "Language.h"

class MainFrame;

namespace formcheck {

// Marks a German text that equals the English one.
extern const wchar_t* const kSame;
// Marks a number that is not checked.
constexpr int kAny = INT_MIN;

// A text in both languages; de == kSame takes the English text, en == nullptr
// means "none" (an empty tool tip or help text).
struct Text {
    const wchar_t* en = nullptr;
    const wchar_t* de = kSame;
    wxString For(Language lang) const;
};

struct Items {
    std::vector<const wchar_t*> en;
    std::vector<const wchar_t*> de;  // empty: same as English
    std::vector<const wchar_t*> For(Language lang) const { return lang == Language::German && !de.empty() ? de : en; }
};

struct Pair {
    int en = kAny;
    int de = kAny;  // kAny: same as English
    int For(Language lang) const { return lang == Language::German && de != kAny ? de : en; }
};

using Getter = std::function<wxWindow*(MainFrame&)>;

// One control as its page description gives it. Built with the setters below;
// whatever is not set is not checked, except the enabled state (enabled
// unless Disabled()), the shown state (always shown), the tool tip and the help
// text (none unless set).
struct Control {
    Control(const char* member, Getter get, const char* className, Getter parent)
        : member(member), get(std::move(get)), className(className), parent(std::move(parent))
    {
    }
    // Label (static text, button, check box, radio button, radio box) or value
    // (text control, text of a spin control).
    Control& Label(const wchar_t* en, const wchar_t* de = kSame) { text = {en, de}; return *this; }
    Control& Choices(std::vector<const wchar_t*> en, std::vector<const wchar_t*> de = {})
    {
        items = {std::move(en), std::move(de)};
        return *this;
    }
    // Selection (choice, radio box), value (spin, slider, gauge) or 0/1 (check
    // box, radio button).
    Control& Value(int en, int de = kAny) { value = {en, de}; return *this; }
    Control& Range(int lo, int hi) { min = lo; max = hi; return *this; }
    Control& Disabled() { enabled = false; return *this; }
    Control& Tip(const wchar_t* en, const wchar_t* de = kSame) { tip = {en, de}; return *this; }
    Control& Help(const wchar_t* en, const wchar_t* de = kSame) { help = {en, de}; return *this; }
    // Minimum size; -1 for a free direction. The German build may differ.
    Control& MinSize(int w, int h, int wDe = kAny, int hDe = kAny)
    {
        minWidth = {w, wDe};
        minHeight = {h, hDe};
        return *this;
    }
    Control& MaxSize(int w, int h) { maxSize = wxSize(w, h); return *this; }

    const char* member;
    Getter get;
    const char* className;
    Getter parent;
    Text text;
    Items items;
    Pair value;
    int min = kAny, max = kAny;
    bool enabled = true;
    Text tip;
    Text help;
    Pair minWidth;
    Pair minHeight;
    wxSize maxSize = wxDefaultSize;
};

// A control member of the form: its name and how to reach it.
#define FORM_MEMBER(name) #name, [](MainFrame& f) -> wxWindow* { return f.name; }

// Compares the control with the row; failures name the member.
void CheckControl(MainFrame& frame, const Control& row, Language lang);

// A shown page laid out as it must be: the page is at least as large as its
// top sizer needs; it holds `controls` shown controls and `boxes` shown group
// boxes; every control lies inside the page (and, where the page has group
// boxes, inside exactly one of them), has at least its natural size (static
// lines: width only) and overlaps no other control; labels are as wide as
// their text; no two group boxes overlap. With nestedGroups, a group box may
// lie inside another one, and a control inside it then lies in both.
void CheckPageLayout(wxWindow* page, wxSizer* top, size_t controls, size_t boxes, bool nestedGroups = false);

}  // namespace formcheck
