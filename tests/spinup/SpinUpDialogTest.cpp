// The calculator dialog: its form in both languages, its bindings, its logic
// (getters, setters, sliders, OK, cancel, close box) and the curve panel.
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/statbox.h>
#include <wx/tooltip.h>

#include "DialogSpinUpCalculator.h"
#include "SpinUpFixture.h"

namespace {

// Returns an empty string for a control with no tooltip, so rows that expect no tip can compare
// with "".
wxString TipOf(wxWindow* w) { return w->GetToolTip() ? w->GetToolTip()->GetTip() : wxString(); }

// ---------------------------------------------------------------------------
// The form.

class SpinUpFormTest : public ::testing::TestWithParam<Language> {
protected:
    // Builds the bare form class with the English title in both languages, then shows it and pumps
    // events so the sizers have laid out before any position or size is checked.
    void SetUp() override
    {
        dialog = new MyDialogSpinUpCalculator(nullptr, wxID_ANY, wxT("Zelto ESC Spin-Up calculator"),
                                              wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, lang());
        dialog->Show();
        guitest::Pump();
    }
    void TearDown() override
    {
        // Destroy defers the deletion, and the following Pump lets it happen before the next test.
        dialog->Destroy();
        guitest::Pump();
    }
    Language lang() const { return GetParam(); }
    // Returns the text that matches the test's language.
    const wchar_t* T(const wchar_t* en, const wchar_t* de) const { return lang() == Language::German ? de : en; }

    MyDialogSpinUpCalculator* dialog = nullptr;
};

TEST_P(SpinUpFormTest, ControlsTextsAndStartValues)
{
    MyDialogSpinUpCalculator& d = *dialog;
    struct Row {
        wxWindow* control;
        wxString label;
        wxString tip;
        bool enabled;
    };
    // Each control with its label, tooltip and enabled flag. The governor check box, the stick
    // range, the pulse period and their labels are the only rows that start disabled.
    const Row rows[] = {
        {d.m_staticTextStartResp, T(L"starting response:", L"Gasannahme Startup"), "", true},
        {d.m_slider_Start, "", T(L"The throttle response at the beginning of the Rampup",
                                 L"Die Gasreaktion in der Hochlaufphase (Sanftanlaufverhalten)"), true},
        {d.m_staticText761, T(L"running response:", L"Gasannahme Betrieb:"), "", true},
        {d.m_slider_Run, "", T(L"the throttle response at the end of the rampup",
                               L"Die Gasreaktion nach der Hochlaufphase"), true},
        {d.m_staticText762, T(L"fading speed from start. to run. ", L"Überblendgeschwindigkeit "), "", true},
        {d.m_slider_Fade, "", T(L"the speed of fading from starting to running",
                                L"Die Überblendgeschwindigkeit der Hochlaufphase in die Normal-Betrieb-Phase"), true},
        {d.m_checkBoxGovSel, T(L"Internal Gov. Mode on", L"Interne Drehzahlregelung an"), "", false},
        {d.m_staticText7621, T(L"StickRange:", L"Knüppelweg:"), "", false},
        {d.m_spinCtrlStickRange, "", "", false},
        {d.m_staticText7622, T(L"Imp. Period:", L"Imp. Periode:"), "", false},
        {d.m_spinCtrlImpPeriod, "", "", false},
        {d.m_buttonOK, "OK", "", true},
        {d.m_button10, T(L"cancel", L"Abbruch"),
         T(L"closes the calculator", L"Schließt das Berechnungs-Werkzeug wieder"), true},
        {d.m_spinupwidget, "",
         T(L"resulting spinup curve for normal spinup and spinup from 10-20% bailout throttle",
           L"Resultierende Hochlaufkurven für 0-100% und für Autorotationsabbruch bzw. Weitere-Gasstöße nach "
           L"Erststart"),
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(wxString(r.control->GetClassInfo()->GetClassName()).utf8_str()) + " " +
                     std::string(r.label.utf8_str()));
        EXPECT_EQ(d.m_panelCanvas, r.control->GetParent());
        // Sliders, spin controls and the curve panel have no label to compare, so only their
        // tooltip, parent, state and visibility are checked.
        if (!r.label.empty()) {
            EXPECT_EQ(r.label, r.control->GetLabel());
        }
        EXPECT_EQ(r.tip, TipOf(r.control));
        // IsThisEnabled reads the control's own flag, independent of its parent's state.
        EXPECT_EQ(r.enabled, r.control->IsThisEnabled());
        EXPECT_TRUE(r.control->IsShown());
    }
    EXPECT_EQ(T(L"Spin up calculator", L"Hochlaufkurven-Berechnungswerkzeug"), TipOf(d.m_panelCanvas));

    struct SliderRow {
        wxSlider* slider;
        int value, min, max;
    };
    // The form's starting values and ranges for the three sliders: Start 1 in 0..100, Run 15 in
    // 1..200, Fade 210 in 0..250. All share one id and are 250 pixels wide.
    for (const SliderRow& s : {SliderRow{d.m_slider_Start, 1, 0, 100}, SliderRow{d.m_slider_Run, 15, 1, 200},
                               SliderRow{d.m_slider_Fade, 210, 0, 250}}) {
        EXPECT_EQ(kSpinUpSliderId, s.slider->GetId());
        EXPECT_EQ(s.value, s.slider->GetValue());
        EXPECT_EQ(s.min, s.slider->GetMin());
        EXPECT_EQ(s.max, s.slider->GetMax());
        EXPECT_TRUE(s.slider->HasFlag(wxSL_LABELS));
        EXPECT_FALSE(s.slider->HasFlag(wxSL_VERTICAL));
        EXPECT_EQ(250, s.slider->GetSize().x);
    }
    // The form's own start state (governor checked, both spin controls at 0) differs from what the
    // main window later sets through the setters.
    EXPECT_TRUE(d.m_checkBoxGovSel->GetValue());
    EXPECT_EQ(0, d.m_spinCtrlStickRange->GetValue());
    EXPECT_EQ(1600, d.m_spinCtrlStickRange->GetMax());
    EXPECT_EQ(0, d.m_spinCtrlImpPeriod->GetValue());
    EXPECT_EQ(65535, d.m_spinCtrlImpPeriod->GetMax());
    // Plain ids: the dialog never ends by itself on OK or cancel.
    EXPECT_NE(wxID_OK, d.m_buttonOK->GetId());
    EXPECT_NE(wxID_CANCEL, d.m_button10->GetId());
    EXPECT_EQ(405, d.m_spinupwidget->GetSize().y);
    EXPECT_TRUE(d.m_spinupwidget->HasFlag(wxSUNKEN_BORDER));
    // The curve panel spans the settings box.
    EXPECT_EQ(d.m_panelCanvas->GetClientSize().x, d.m_spinupwidget->GetSize().x);
}

// Every label and control at least its natural size, none overlapping.
TEST_P(SpinUpFormTest, NothingClippedOrOverlapping)
{
    MyDialogSpinUpCalculator& d = *dialog;
    // Static boxes are excluded; the 14 remaining children are the same controls as the rows
    // above.
    std::vector<wxWindow*> all;
    for (wxWindow* w : d.m_panelCanvas->GetChildren())
        if (!w->IsKindOf(wxCLASSINFO(wxStaticBox)))
            all.push_back(w);
    ASSERT_EQ(14u, all.size());
    const wxRect canvas(wxPoint(0, 0), d.m_panelCanvas->GetClientSize());
    for (wxWindow* w : all) {
        SCOPED_TRACE(std::string(w->GetLabel().utf8_str()));
        EXPECT_TRUE(canvas.Contains(w->GetRect()));
        if (w != d.m_spinupwidget) {
            EXPECT_GE(w->GetSize().x, w->GetBestSize().x);
            EXPECT_GE(w->GetSize().y, w->GetBestSize().y);
        }
        for (wxWindow* other : all) {
            if (other != w) {
                // Each pair is checked in both orders, and a failure names both controls.
                EXPECT_FALSE(w->GetRect().Intersects(other->GetRect())) << other->GetLabel();
            }
        }
    }
}

// Records each handler and consumes the event.
class RecordingForm : public MyDialogSpinUpCalculator {
public:
    using MyDialogSpinUpCalculator::MyDialogSpinUpCalculator;
    // The name of each handler that ran, in order.
    std::vector<std::string> calls;

protected:
    // None of the overrides calls Skip, so each event stops here. The pushed names are the same
    // strings the Bindings table holds.
    void OnScroll(wxScrollEvent&) override { calls.push_back("OnScroll"); }
    void OnGovStatusChanged(wxCommandEvent&) override { calls.push_back("OnGovStatusChanged"); }
    void OnRangeChanged(wxSpinEvent&) override { calls.push_back("OnRangeChanged"); }
    void OnPeriodChanged(wxSpinEvent&) override { calls.push_back("OnPeriodChanged"); }
    void OnButtonOKClicked(wxCommandEvent&) override { calls.push_back("OnButtonOKClicked"); }
    void OnButtonCancelClicked(wxCommandEvent&) override { calls.push_back("OnButtonCancelClicked"); }
};

// Sends the binding's event to its control as the toolkit would.
void Send(MyDialogSpinUpCalculator& d, const MyDialogSpinUpCalculator::Binding& b)
{
    // The event class follows the handler's variant alternative (scroll, spin, or otherwise
    // command), and the event carries the control's id, so the form's bound handler can match it.
    wxWindow* w = b.window(d);
    std::unique_ptr<wxEvent> event;
    if (std::holds_alternative<MyDialogSpinUpCalculator::ScrollHandler>(b.method))
        event.reset(new wxScrollEvent(b.type, w->GetId()));
    else if (std::holds_alternative<MyDialogSpinUpCalculator::SpinHandler>(b.method))
        event.reset(new wxSpinEvent(b.type, w->GetId()));
    else
        event.reset(new wxCommandEvent(b.type, w->GetId()));
    SendTo(w, *event);
}

TEST(SpinUpFormBindingTest, TheFourteenBindings)
{
    struct Expected {
        const char* control;
        wxEventType type;
        const char* handler;
    };
    std::vector<Expected> expected;
    // The Run slider is bound to all nine scroll event types; five single bindings follow, giving
    // 14 in total.
    for (wxEventType scroll : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                               wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                               wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        expected.push_back({"m_slider_Run", scroll, "OnScroll"});
    expected.push_back({"m_checkBoxGovSel", wxEVT_CHECKBOX, "OnGovStatusChanged"});
    expected.push_back({"m_spinCtrlStickRange", wxEVT_SPINCTRL, "OnRangeChanged"});
    expected.push_back({"m_spinCtrlImpPeriod", wxEVT_SPINCTRL, "OnPeriodChanged"});
    expected.push_back({"m_buttonOK", wxEVT_BUTTON, "OnButtonOKClicked"});
    expected.push_back({"m_button10", wxEVT_BUTTON, "OnButtonCancelClicked"});

    const auto& table = MyDialogSpinUpCalculator::Bindings();
    ASSERT_EQ(expected.size(), table.size());
    // The table is compared entry by entry, so its order must match this list as well as its
    // contents.
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(expected[i].control, table[i].control) << i;
        EXPECT_EQ(expected[i].type, table[i].type) << i;
        EXPECT_STREQ(expected[i].handler, table[i].handler) << i;
    }

    auto* d = new RecordingForm(nullptr, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                                Language::English);
    // Each binding must reach its own handler exactly once and no other handler.
    for (const auto& b : table) {
        d->calls.clear();
        Send(*d, b);
        EXPECT_EQ(std::vector<std::string>{b.handler}, d->calls) << b.control;
    }
    // Start and Fade have no binding of the form.
    d->calls.clear();
    // Scroll events from Start and Fade reach no handler of the form; their effect on Run comes
    // from the wxEVT_SLIDER binding on the dialog class.
    for (wxSlider* s : {d->m_slider_Start, d->m_slider_Fade}) {
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, s->GetId());
        SendTo(s, event);
    }
    EXPECT_TRUE(d->calls.empty());
    d->Destroy();
    guitest::Pump();
}

// The form's own handlers let every event pass on.
TEST(SpinUpFormBindingTest, FormHandlersPassEventsOn)
{
    auto* d = new MyDialogSpinUpCalculator(nullptr, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                           wxDEFAULT_DIALOG_STYLE, Language::English);
    // Sends every binding's event to the form's default handlers and counts those passed on; all
    // of them must be.
    const int passed = guitest::CountEventsPassedOn(*wxTheApp, MyDialogSpinUpCalculator::Bindings(),
                                                    [&](const auto& b) { Send(*d, b); });
    EXPECT_EQ(static_cast<int>(MyDialogSpinUpCalculator::Bindings().size()), passed);
    d->Destroy();
    guitest::Pump();
}

// Each form test runs once in English and once in German.
INSTANTIATE_FOR_BOTH_LANGUAGES(SpinUpFormTest);

}  // namespace
