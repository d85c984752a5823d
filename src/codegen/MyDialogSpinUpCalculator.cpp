// Spin-up calculator dialog form.
#include "MyDialogSpinUpCalculator.h"

#include <wx/sizer.h>

#include "FormBuild.h"
#include "WidgetLook.h"

using form::Label;

// Returns the German text table only for Language::German; every other language value gets the
// English table. The constructor calls it, and because it is static it can also be called without
// a dialog.
const SpinUpCalculatorText& MyDialogSpinUpCalculator::TextFor(Language lang)
{
    return lang == Language::German ? kSpinUpCalculatorTextDe : kSpinUpCalculatorTextEn;
}

// Builds the settings box (a grid of sliders, then a row with the two spin rows and the buttons),
// puts the curve widget below it, sizes the dialog and binds the events last. BindAll must come
// after every control member is set, because the binding table reads the controls through those
// members.
MyDialogSpinUpCalculator::MyDialogSpinUpCalculator(wxWindow* parent, wxWindowID id, const wxString& title,
                                                   const wxPoint& pos, const wxSize& size, long style,
                                                   Language lang)
    : wxDialog(parent, id, title, pos, size, style)
{
    const SpinUpCalculatorText& t = TextFor(lang);
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    auto* bSizerTop = new wxBoxSizer(wxVERTICAL);
    // Every control below is a child of this panel, not of the dialog, so the panel's sizer alone
    // lays them out.
    m_panelCanvas = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxPanel* const p = m_panelCanvas;
    p->SetToolTip(t.canvasTip);
    auto* bSizerCanvas = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* sbSizerSettings = form::Group(p, t.boxLabel);

    // Two label and slider pairs side by side in each row, so that the
    // dialog with its curve fits a laptop screen's height.
    auto* gSizerSliders = new wxGridSizer(2, 4, 0, 0);
    // Each slider gets the shared kSpinUpSliderId, a fixed width of 250 and its tooltip. Value,
    // range and style vary per call.
    auto slider = [p](int value, int min, int max, long style, const wchar_t* tip) {
        auto* s = new wxSlider(p, kSpinUpSliderId, value, min, max, wxDefaultPosition, wxSize(250, -1), style);
        s->SetToolTip(tip);
        return s;
    };
    m_staticTextStartResp = Label(p, t.startLabel);
    gSizerSliders->Add(m_staticTextStartResp, 0, wxALIGN_BOTTOM | wxALIGN_RIGHT | wxALL, 5);
    // Start runs from 0 to 100 and starts at 1. Run runs from 1 to 200 and starts at 15. Fade runs
    // from 0 to 250 and starts at 210.
    m_slider_Start = slider(1, 0, 100, wxSL_HORIZONTAL | wxSL_LABELS, t.startTip);
    gSizerSliders->Add(m_slider_Start, 0, wxALL, 5);
    m_staticText761 = Label(p, t.runLabel);
    gSizerSliders->Add(m_staticText761, 0, wxALIGN_BOTTOM | wxALIGN_RIGHT | wxALL, 5);
    m_slider_Run = slider(15, 1, 200, wxSL_HORIZONTAL | wxSL_LABELS, t.runTip);
    gSizerSliders->Add(m_slider_Run, 0, wxALL, 5);
    m_staticText762 = Label(p, t.fadeLabel);
    gSizerSliders->Add(m_staticText762, 0, wxALIGN_BOTTOM | wxALIGN_RIGHT | wxALL, 5);
    m_slider_Fade = slider(210, 0, 250, wxSL_LABELS, t.fadeTip);
    gSizerSliders->Add(m_slider_Fade, 0, wxALL, 5);
    m_checkBoxGovSel = new wxCheckBox(p, wxID_ANY, t.govLabel, wxDefaultPosition, wxDefaultSize, 0);
    m_checkBoxGovSel->SetValue(true);
    // Checked and disabled, so the box shows the governor state and the user cannot change it.
    m_checkBoxGovSel->Enable(false);
    gSizerSliders->Add(m_checkBoxGovSel, 0, wxALIGN_RIGHT | wxALL, 5);
    // The spacer fills the eighth cell of the 2 by 4 grid. Row one holds Start's label and slider,
    // then Run's. Row two holds Fade's label and slider, then the check box and this spacer.
    gSizerSliders->Add(0, 0, 1, wxEXPAND, 5);
    sbSizerSettings->Add(gSizerSliders, 0, 0, 5);

    // Two rows of three: the spin rows, OK and cancel fill the first row.
    auto* fgSizerLower = new wxFlexGridSizer(2, 3, 0, 0);
    fgSizerLower->SetFlexibleDirection(wxBOTH);
    fgSizerLower->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    auto* fgSizerSpins = new wxFlexGridSizer(1, 2, 0, 0);
    fgSizerSpins->SetFlexibleDirection(wxBOTH);
    fgSizerSpins->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    // A disabled label and spin control side by side.
    auto spinRow = [&](const wchar_t* label, int max, wxStaticText*& text, wxSpinCtrl*& spin) {
        // Assigns the caller's member pointers through the references, so each call sets both the
        // label member and the spin member.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        text = Label(p, label);
        text->Enable(false);
        row->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // The spin goes from 0 to the given max and starts at 0, with default width. It is
        // disabled, so it only shows a value.
        spin = form::Spin(p, -1, 0, max, 0);
        spin->Enable(false);
        row->Add(spin, 0, wxALL, 5);
        fgSizerSpins->Add(row, 1, wxEXPAND, 5);
    };
    // Stick range is capped at 1600 and the pulse period at 65535.
    spinRow(t.rangeLabel, 1600, m_staticText7621, m_spinCtrlStickRange);
    spinRow(t.periodLabel, 65535, m_staticText7622, m_spinCtrlImpPeriod);
    fgSizerLower->Add(fgSizerSpins, 1, 0, 5);

    // Plain ids: the dialog's own OK and cancel handling never sees them.
    m_buttonOK = new wxButton(p, wxID_ANY, t.okLabel, wxDefaultPosition, wxDefaultSize, 0);
    fgSizerLower->Add(m_buttonOK, 0, wxALL, 5);
    // The cancel button is the member m_button10; its handler is OnButtonCancelClicked.
    m_button10 = new wxButton(p, wxID_ANY, t.cancelLabel, wxDefaultPosition, wxDefaultSize, 0);
    m_button10->SetToolTip(t.cancelTip);
    fgSizerLower->Add(m_button10, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sbSizerSettings->Add(fgSizerLower, 1, wxEXPAND, 5);
    bSizerCanvas->Add(sbSizerSettings, 1, wxEXPAND, 5);

    // SetCurveWords receives two words from the text table, run-up and bailout.
    m_spinupwidget = new SpinUpWidget(p, wxID_ANY);
    m_spinupwidget->SetCurveWords({t.runUpWord, t.bailoutWord});
    m_spinupwidget->SetToolTip(t.curveTip);
    // Expanded across the vertical box, so the centring is left out.
    bSizerCanvas->Add(m_spinupwidget, 0, wxEXPAND, 5);

    // Lays out and fits the panel first, then puts it into the dialog's sizer and fits the dialog.
    // The dialog's size then follows from the panel's fitted contents.
    p->SetSizer(bSizerCanvas);
    p->Layout();
    bSizerCanvas->Fit(p);
    bSizerTop->Add(p, 1, wxEXPAND | wxALL, 5);
    SetSizer(bSizerTop);
    Layout();
    bSizerTop->Fit(this);
    // Never smaller than the contents where the dialog can be resized.
    KeepMinSizeFitted(this);

    // Uses the same table the destructor later unbinds with.
    BindAll(true);
}

// Unbinds every entry with the same controls, types and handlers used in the constructor, so that
// Unbind finds each entry.
MyDialogSpinUpCalculator::~MyDialogSpinUpCalculator() { BindAll(false); }

namespace {

// Event is deduced from the handler's parameter type. wxEventTypeTag<Event> then gives Bind and
// Unbind a typed tag that matches that handler signature.
template <class Event>
void BindOne(MyDialogSpinUpCalculator& sink, wxWindow* w, wxEventType type,
             void (MyDialogSpinUpCalculator::*method)(Event&), bool bind)
{
    if (bind)
        w->Bind(wxEventTypeTag<Event>(type), method, &sink);
    else
        w->Unbind(wxEventTypeTag<Event>(type), method, &sink);
}

// Expands to two initializers: the member's name as a string and a captureless lambda. The lambda
// reads that member from a given dialog at call time, so the table can be built once and resolved
// for each dialog.
#define SPINUP_MEMBER(name) #name, [](MyDialogSpinUpCalculator& d) -> wxWindow* { return d.name; }

}  // namespace

const std::vector<MyDialogSpinUpCalculator::Binding>& MyDialogSpinUpCalculator::Bindings()
{
    // A function-local static is built once on the first call and shared by every dialog instance.
    // Its entries hold no control pointers, only accessors.
    static const std::vector<Binding> bindings = [] {
        std::vector<Binding> b;
        // Nine scroll event types each get their own entry on the Run slider with OnScroll. With
        // the five entries below, the table holds fourteen bindings.
        for (wxEventType scroll : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                   wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                                   wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
            b.push_back({SPINUP_MEMBER(m_slider_Run), scroll, "OnScroll", &MyDialogSpinUpCalculator::OnScroll});
        b.push_back({SPINUP_MEMBER(m_checkBoxGovSel), wxEVT_CHECKBOX, "OnGovStatusChanged",
                     &MyDialogSpinUpCalculator::OnGovStatusChanged});
        b.push_back({SPINUP_MEMBER(m_spinCtrlStickRange), wxEVT_SPINCTRL, "OnRangeChanged",
                     &MyDialogSpinUpCalculator::OnRangeChanged});
        b.push_back({SPINUP_MEMBER(m_spinCtrlImpPeriod), wxEVT_SPINCTRL, "OnPeriodChanged",
                     &MyDialogSpinUpCalculator::OnPeriodChanged});
        b.push_back({SPINUP_MEMBER(m_buttonOK), wxEVT_BUTTON, "OnButtonOKClicked",
                     &MyDialogSpinUpCalculator::OnButtonOKClicked});
        b.push_back({SPINUP_MEMBER(m_button10), wxEVT_BUTTON, "OnButtonCancelClicked",
                     &MyDialogSpinUpCalculator::OnButtonCancelClicked});
        return b;
    }();
    return bindings;
}

void MyDialogSpinUpCalculator::BindAll(bool bind)
{
    // std::visit picks whichever handler type the entry holds and instantiates BindOne for that
    // event class. The bind flag chooses Bind or Unbind.
    for (const Binding& b : Bindings())
        std::visit([&](auto method) { BindOne(*this, b.window(*this), b.type, method, bind); }, b.method);
}

// Each handler calls Skip so the event goes on to further processing. A derived class overrides
// these to act on them.
void MyDialogSpinUpCalculator::OnScroll(wxScrollEvent& event) { event.Skip(); }
void MyDialogSpinUpCalculator::OnGovStatusChanged(wxCommandEvent& event) { event.Skip(); }
void MyDialogSpinUpCalculator::OnRangeChanged(wxSpinEvent& event) { event.Skip(); }
void MyDialogSpinUpCalculator::OnPeriodChanged(wxSpinEvent& event) { event.Skip(); }
// The buttons use wxID_ANY, so OK and cancel end nothing by themselves; closing, if any, is up to
// an override.
void MyDialogSpinUpCalculator::OnButtonOKClicked(wxCommandEvent& event) { event.Skip(); }
void MyDialogSpinUpCalculator::OnButtonCancelClicked(wxCommandEvent& event) { event.Skip(); }
