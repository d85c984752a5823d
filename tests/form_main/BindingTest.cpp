// The 65 bindings of the main window form: every bound menu item and control
// reaches exactly its handler; the form's own handlers let the event pass on;
// the destructor removes the bindings before the controls go.
#include <algorithm>
#include <map>
#include <set>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include "FormFixture.h"

namespace {

// Records every handler call and consumes the event.
class RecordingFrame : public MainFrame {
public:
    using MainFrame::MainFrame;
    std::vector<std::string> calls;

// Each generated override records its own name and does not call Skip, so the event stops at the
// frame; the overrides must be virtual in MainFrame for the form's bindings to reach them.
#define RECORD(name, Event)                \
    void name(Event&) override { calls.push_back(#name); }
    // Every handler of the table gets an override here; the 49 names match the 49 distinct
    // handlers that CoversAllHandlersWith65Bindings counts.
    RECORD(OnMenuLoadClicked, wxCommandEvent)
    RECORD(OnMenuSaveClicked, wxCommandEvent)
    RECORD(OnMenuExitClicked, wxCommandEvent)
    RECORD(OnMenuConnection, wxCommandEvent)
    RECORD(OnMenuAbout, wxCommandEvent)
    RECORD(OnRadioModeChanged, wxCommandEvent)
    RECORD(onBecSlider, wxScrollEvent)
    RECORD(OnRadioBoxPowerCutClicked, wxCommandEvent)
    RECORD(OnCheckBoxFixedVoltageClicked, wxCommandEvent)
    RECORD(OnTextCtrlFixedVoltage, wxCommandEvent)
    RECORD(OnRadioButtonAccuNixxClicked, wxCommandEvent)
    RECORD(OnRadioButtonLiFeClicked, wxCommandEvent)
    RECORD(OnRadioButtonLiPoClicked, wxCommandEvent)
    RECORD(OnRadioButtonAccuCustomClicked, wxCommandEvent)
    RECORD(OnChoiceTimingSelected, wxCommandEvent)
    RECORD(OnCheckBoxAutotimingClicked, wxCommandEvent)
    RECORD(OnSpinCtrlPwmFreqUpdated, wxSpinEvent)
    RECORD(OnCheckBoxFreewheelClicked, wxCommandEvent)
    RECORD(OnSpinCtrlMinStartPwmUpdated, wxSpinEvent)
    RECORD(OnSpinCtrlMaxStartPwmUpdated, wxSpinEvent)
    RECORD(OnChoiceStartupBehave, wxCommandEvent)
    RECORD(OnChoiceThrRespSelected, wxCommandEvent)
    RECORD(OnSpinCtrlThrRespStartUpdated, wxSpinEvent)
    RECORD(OnSpinCtrlThrottleRespRunUpdated, wxSpinEvent)
    RECORD(OnSpinCtrlThrottleRespExpoUpdated, wxSpinEvent)
    RECORD(OnShowSpinUpClicked, wxCommandEvent)
    RECORD(OnRadioBoxBrakeClicked, wxCommandEvent)
    RECORD(OnRadioBoxRpmClicked, wxCommandEvent)
    RECORD(onGovStoreTeachedInClicked, wxCommandEvent)
    RECORD(OnTextCtrlMotConstUpdated, wxCommandEvent)
    RECORD(OnGearRatioChanged, wxSpinEvent)
    RECORD(OnButtonRpmCalcClicked, wxCommandEvent)
    RECORD(OnSpinCtrlStZeroUpdated, wxSpinEvent)
    RECORD(OnSpinCtrlRangeUpdated, wxSpinEvent)
    RECORD(OnCheckBoxRevClicked, wxCommandEvent)
    RECORD(OnTorqueTypeChoice, wxCommandEvent)
    RECORD(OnSpinCtrlIOffsetFractUpdated, wxSpinEvent)
    RECORD(OnSpinCtrlIGainUpdated, wxSpinEvent)
    RECORD(OnChoiceTeleType, wxCommandEvent)
    RECORD(OnSigInTypeChoice, wxCommandEvent)
    RECORD(OnCheckBoxLockSetupClicked, wxCommandEvent)
    RECORD(OnButtonClearClicked, wxCommandEvent)
    RECORD(onChoiceRpmSi, wxCommandEvent)
    RECORD(onButtonCalibrateToMinimumClicked, wxCommandEvent)
    RECORD(onButtonResetClicked, wxCommandEvent)
    RECORD(OnButtonReadClicked, wxCommandEvent)
    RECORD(OnButtonConnectClicked, wxCommandEvent)
    RECORD(OnButtonWriteClicked, wxCommandEvent)
    RECORD(OnCheckBoxUserViewClicked, wxCommandEvent)
#undef RECORD
};

// Shell groups the five menu items and the four controls that belong to no named page; the other
// values name the page that holds the control.
enum class Page { Shell, General, Special, Advanced, Log };

// One binding: a menu item (menu member and position) or a control member
// with the event type, and the handler it must reach.
struct Binding {
    // Handler name as recorded by RecordingFrame; it must match the override's name exactly, since
    // ReachesExactlyItsHandler compares strings.
    const char* handler;
    // Menu label for a menu binding, the member name for a control binding; used in failure
    // messages and to find the slider's entries by name.
    const char* source;
    // Returns the control from a frame, or null while its page is not built; left null for menu
    // bindings.
    formcheck::Getter control;
    Page page;
    wxEventType type;
    // A non-null menu member marks a menu binding; Send, SourceOf and PageBuilt branch on it
    // rather than on type.
    wxMenu* MainFrame::*menu = nullptr;
    // Zero-based index of the item inside that menu, so for example Save is position 1 of
    // m_menuFile.
    int position = 0;
};

Binding MenuBinding(const char* handler, const char* label, wxMenu* MainFrame::*menu, int position)
{
    // Menu bindings carry no control getter and always count as built, so they are never skipped.
    return {handler, label, nullptr, Page::Shell, wxEVT_MENU, menu, position};
}

// The aggregate fills handler first, so FORM_MEMBER must yield the source and control initializers
// in that order; menu and position keep their defaults.
#define CONTROL_BINDING(handler, member, page, type) \
    Binding { #handler, FORM_MEMBER(member), page, type }

// Table of all 65 bindings; a binding's index here is the test parameter, so reordering entries
// renames the EachBinding tests.
std::vector<Binding> AllBindings()
{
    std::vector<Binding> b = {
        MenuBinding("OnMenuLoadClicked", "&Load", &MainFrame::m_menuFile, 0),
        MenuBinding("OnMenuSaveClicked", "&Save", &MainFrame::m_menuFile, 1),
        MenuBinding("OnMenuExitClicked", "E&xit", &MainFrame::m_menuFile, 2),
        MenuBinding("OnMenuConnection", "Connection", &MainFrame::m_menuConfig, 0),
        MenuBinding("OnMenuAbout", "&About", &MainFrame::m_menuHelp, 0),
        CONTROL_BINDING(OnRadioModeChanged, m_radioBoxModeSetting, Page::General, wxEVT_RADIOBOX),
    };
    // The slider binds nine scroll types to one handler, so it contributes nine entries, indices 6
    // to 14, in the order FormMakesExactlyTheTableBindings checks.
    for (wxEventType scroll : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                               wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                               wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        b.push_back(CONTROL_BINDING(onBecSlider, m_sliderBECVoltage, Page::General, scroll));
    // Several handlers serve more than one control, such as OnSpinCtrlPwmFreqUpdated for three
    // spin controls, so handler names repeat in the table.
    const std::vector<Binding> rest = {
        CONTROL_BINDING(OnRadioBoxPowerCutClicked, m_radioBoxPowerCut, Page::General, wxEVT_RADIOBOX),
        CONTROL_BINDING(OnCheckBoxFixedVoltageClicked, m_checkBoxFixedVoltage, Page::General, wxEVT_CHECKBOX),
        CONTROL_BINDING(OnTextCtrlFixedVoltage, m_textCtrlFixedVoltage, Page::General, wxEVT_TEXT),
        CONTROL_BINDING(OnRadioButtonAccuNixxClicked, m_radioBtnAccuNixx, Page::General, wxEVT_RADIOBUTTON),
        CONTROL_BINDING(OnRadioButtonLiFeClicked, m_radioBtnAccuLiFe, Page::General, wxEVT_RADIOBUTTON),
        CONTROL_BINDING(OnRadioButtonLiPoClicked, m_radioBtnAccuLiPo, Page::General, wxEVT_RADIOBUTTON),
        CONTROL_BINDING(OnRadioButtonLiFeClicked, m_radioBtnAccuLiPoHV, Page::General, wxEVT_RADIOBUTTON),
        CONTROL_BINDING(OnRadioButtonAccuCustomClicked, m_radioBtnAccuCustom, Page::General, wxEVT_RADIOBUTTON),
        CONTROL_BINDING(OnChoiceTimingSelected, m_choiceTiming, Page::General, wxEVT_CHOICE),
        CONTROL_BINDING(OnCheckBoxAutotimingClicked, m_checkBoxAutotiming, Page::General, wxEVT_CHECKBOX),
        CONTROL_BINDING(OnSpinCtrlPwmFreqUpdated, m_spinCtrlStartPwmFreq, Page::General, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnSpinCtrlPwmFreqUpdated, m_spinCtrlPwmFreq, Page::General, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnCheckBoxFreewheelClicked, m_checkBoxFreeWheel, Page::General, wxEVT_CHECKBOX),
        CONTROL_BINDING(OnCheckBoxFreewheelClicked, m_checkBoxFreeWheelAlwaysOn, Page::General, wxEVT_CHECKBOX),
        CONTROL_BINDING(OnSpinCtrlMinStartPwmUpdated, m_spinCtrlPwmMin, Page::General, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnSpinCtrlMaxStartPwmUpdated, m_spinCtrlPwmMax, Page::General, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnChoiceStartupBehave, m_choiceStartupBehave, Page::General, wxEVT_CHOICE),
        CONTROL_BINDING(OnChoiceThrRespSelected, m_choiceSpinnUp, Page::General, wxEVT_CHOICE),
        CONTROL_BINDING(OnSpinCtrlThrRespStartUpdated, m_spinCtrlThrRespStart, Page::General, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnSpinCtrlThrottleRespRunUpdated, m_spinCtrlThrRespRun, Page::General, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnSpinCtrlThrottleRespExpoUpdated, m_spinCtrlThrRespFade, Page::General, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnShowSpinUpClicked, m_buttonSpinUp, Page::General, wxEVT_BUTTON),
        CONTROL_BINDING(OnRadioBoxBrakeClicked, m_radioBoxBrakeType, Page::General, wxEVT_RADIOBOX),

        CONTROL_BINDING(OnRadioBoxRpmClicked, m_radioBoxRpm, Page::Special, wxEVT_RADIOBOX),
        CONTROL_BINDING(onGovStoreTeachedInClicked, m_checkBoxGovStoreTeachedIn, Page::Special, wxEVT_CHECKBOX),
        CONTROL_BINDING(OnTextCtrlMotConstUpdated, m_textCtrlMotConst, Page::Special, wxEVT_TEXT),
        CONTROL_BINDING(OnSpinCtrlPwmFreqUpdated, m_spinCtrlPt1, Page::Special, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnGearRatioChanged, m_spinCtrlMotPinTooths, Page::Special, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnGearRatioChanged, m_spinCtrlMainPinTooths, Page::Special, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnButtonRpmCalcClicked, m_buttonCalcRpm, Page::Special, wxEVT_BUTTON),
        CONTROL_BINDING(OnSpinCtrlStZeroUpdated, m_spinCtrlStZero, Page::Special, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnSpinCtrlRangeUpdated, m_spinCtrlStRange, Page::Special, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnSpinCtrlRangeUpdated, m_spinCtrlPpmPeriod, Page::Special, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnCheckBoxRevClicked, m_checkBoxEnaRev, Page::Special, wxEVT_CHECKBOX),

        CONTROL_BINDING(OnTorqueTypeChoice, m_checkBoxTorqueControl, Page::Advanced, wxEVT_CHECKBOX),
        CONTROL_BINDING(OnSpinCtrlIOffsetFractUpdated, m_spinCtrlFineCalibrationIOffsetFract, Page::Advanced,
                        wxEVT_SPINCTRL),
        CONTROL_BINDING(OnSpinCtrlIGainUpdated, m_spinCtrlFineCalibrationIGain, Page::Advanced, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnChoiceTeleType, m_choiceTeleType, Page::Advanced, wxEVT_CHOICE),
        CONTROL_BINDING(OnSigInTypeChoice, m_SigInType, Page::Advanced, wxEVT_CHOICE),
        CONTROL_BINDING(OnSpinCtrlStZeroUpdated, m_spinCtrlStZeroID2, Page::Advanced, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnSpinCtrlRangeUpdated, m_spinCtrlStRangeID2, Page::Advanced, wxEVT_SPINCTRL),
        CONTROL_BINDING(OnCheckBoxLockSetupClicked, m_checkBoxLockRCSetup, Page::Advanced, wxEVT_CHECKBOX),

        CONTROL_BINDING(OnButtonClearClicked, m_buttonClearRxFails, Page::Log, wxEVT_BUTTON),
        CONTROL_BINDING(onChoiceRpmSi, m_choiceFreqSi, Page::Log, wxEVT_CHOICE),
        CONTROL_BINDING(onButtonCalibrateToMinimumClicked, m_buttonCalibrateToMinimum, Page::Log, wxEVT_BUTTON),
        CONTROL_BINDING(onButtonResetClicked, m_button93, Page::Log, wxEVT_BUTTON),

        CONTROL_BINDING(OnButtonReadClicked, m_buttonRead, Page::Shell, wxEVT_BUTTON),
        CONTROL_BINDING(OnButtonConnectClicked, m_buttonConnect, Page::Shell, wxEVT_BUTTON),
        CONTROL_BINDING(OnButtonWriteClicked, m_buttonWrite, Page::Shell, wxEVT_BUTTON),
        CONTROL_BINDING(OnCheckBoxUserViewClicked, m_checkBoxUserView, Page::Shell, wxEVT_CHECKBOX),
    };
    // Appending after the slider entries puts the rest at indices 15 to 64, giving 6 + 9 + 50 = 65
    // entries.
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// The bound window of a binding; null while its page is not built yet.
wxWindow* SourceOf(MainFrame& f, const Binding& b)
{
    // Menu items are not windows, so they have no source window and are left out of per-window
    // counts.
    return b.menu ? nullptr : b.control(f);
}

// Must list the same nine types as AllBindings; Send relies on it to build a wxScrollEvent for
// every slider entry.
bool IsScroll(wxEventType type)
{
    for (wxEventType scroll : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                               wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                               wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        if (type == scroll)
            return true;
    return false;
}

// Sends the binding's event the way the toolkit does: a menu item through its
// menu, a control event to the control's handler chain.
void Send(MainFrame& f, const Binding& b)
{
    if (b.menu) {
        // Dereferences the pointer to member to get this frame's menu.
        wxMenu* menu = f.*b.menu;
        // SendEvent raises a menu event with the item's id, the same path a click on the item
        // takes.
        menu->SendEvent(menu->FindItemByPosition(b.position)->GetId());
        return;
    }
    wxWindow* w = b.control(f);
    std::unique_ptr<wxEvent> event;
    // The event class matches each handler's parameter type, wxScrollEvent or wxSpinEvent, so the
    // bound functor receives the class it casts to.
    if (IsScroll(b.type))
        event.reset(new wxScrollEvent(b.type, w->GetId()));
    else if (b.type == wxEVT_SPINCTRL)
        event.reset(new wxSpinEvent(b.type, w->GetId()));
    else
        event.reset(new wxCommandEvent(b.type, w->GetId()));
    // Sets the control as the event's origin, as a real control event would have.
    event->SetEventObject(w);
    // Processing starts at the control's own handler chain, where the form's bindings live; if the
    // handler skips, the command event travels up the parents and finally to the application.
    w->HandleWindowEvent(*event);
}

// Counts the events that passed on through the form to the application.
class PassedOn {
public:
    // Binding on the application catches events only after every window on the way has let them
    // pass, which makes it a counter of passed-on events.
    PassedOn()
    {
        // The generic wxEvent tag lets one member function receive every event type of the table.
        for (wxEventType type : Types())
            wxTheApp->Bind(wxEventTypeTag<wxEvent>(type), &PassedOn::On, this);
    }
    // Unbinding on destruction keeps a counter from an earlier test from counting events of later
    // tests.
    ~PassedOn()
    {
        for (wxEventType type : Types())
            wxTheApp->Unbind(wxEventTypeTag<wxEvent>(type), &PassedOn::On, this);
    }
    int count = 0;

private:
    // A set binds each type once, so 17 distinct types (menu, radio box, nine scroll types, check
    // box, text, radio button, choice, spin control, button) each count an event only once.
    static std::set<wxEventType> Types()
    {
        std::set<wxEventType> types;
        for (const Binding& b : AllBindings())
            types.insert(b.type);
        return types;
    }
    void On(wxEvent&) { ++count; }
};

bool PageBuilt(MainFrame& f, const Binding& b)
{
    // A control binding counts as built only once its getter returns a window.
    return b.menu || b.control(f) != nullptr;
}

std::string BindingName(const ::testing::TestParamInfo<size_t>& info)
{
    // Builds the whole table per call; the index prefix keeps names unique where a handler
    // repeats, e.g. 6_onBecSlider to 14_onBecSlider.
    const Binding b = AllBindings()[info.param];
    std::string name = std::to_string(info.param) + "_" + b.handler;
    return name;
}

class EachBinding : public ::testing::TestWithParam<size_t> {
protected:
    // One recording frame and one plain frame serve all 65 parameters; Pump lets pending creation
    // events run before the first test sends anything.
    static void SetUpTestSuite()
    {
        recorder = new RecordingFrame(nullptr, wxID_ANY, wxT("Zelto Quillon"), wxDefaultPosition, wxSize(-1, -1),
                                      wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, Language::English);
        plain = new MainFrame(nullptr, wxID_ANY, wxT("Zelto Quillon"), wxDefaultPosition, wxSize(-1, -1),
                              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, Language::English);
        guitest::Pump();
    }
    static void TearDownTestSuite()
    {
        // Destroy only schedules deletion, so the following Pump is what actually deletes both
        // frames before the pointers are cleared.
        recorder->Destroy();
        plain->Destroy();
        guitest::Pump();
        recorder = nullptr;
        plain = nullptr;
    }
    void SetUp() override
    {
        binding = AllBindings()[GetParam()];
        // Checked against the recorder only; both frames are built by the same constructor, so the
        // plain frame's page is taken to be in the same state.
        if (!PageBuilt(*recorder, binding))
            GTEST_SKIP() << binding.source << " does not exist yet (its page is not built); binding to "
                         << binding.handler << " not checked";
    }

    // Overrides every handler and consumes the event.
    static RecordingFrame* recorder;
    // Keeps the form's own handlers, which let the event pass on.
    static MainFrame* plain;
    Binding binding{};
};

RecordingFrame* EachBinding::recorder = nullptr;
MainFrame* EachBinding::plain = nullptr;

TEST_P(EachBinding, ReachesExactlyItsHandler)
{
    // Created before Send so its bindings on the application are in place when the event would
    // arrive.
    PassedOn passed;
    // Cleared per test because the frame is shared across all parameters.
    recorder->calls.clear();
    Send(*recorder, binding);
    // Exactly one entry with the expected name fails on a wrong handler, on a missing binding and
    // on a binding made twice.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{binding.handler}) << binding.source;
    EXPECT_EQ(passed.count, 0) << "the override consumes the event";
}

TEST_P(EachBinding, PlainFormLetsTheEventPassOn)
{
    PassedOn passed;
    Send(*plain, binding);
    // A count of 1 shows the plain handler skipped the event; 0 would mean it consumed it, 2 would
    // mean two bindings let it pass.
    EXPECT_EQ(passed.count, 1) << binding.source;
}

// Parameters run from 0 to 64, one test per table entry.
INSTANTIATE_TEST_SUITE_P(Table, EachBinding, ::testing::Range<size_t>(0, AllBindings().size()), BindingName);

TEST(BindingTable, CoversAllHandlersWith65Bindings)
{
    const auto bindings = AllBindings();
    // 65 equals 6 first entries + 9 slider entries + 50 rest.
    EXPECT_EQ(bindings.size(), 65u);
    std::set<std::string> handlers;
    for (const Binding& b : bindings)
        handlers.insert(b.handler);
    // 49 distinct names because some handlers serve several controls or scroll types.
    EXPECT_EQ(handlers.size(), 49u);
}

// Visits the window and all its descendants.
template <typename F>
void ForEachWindow(wxWindow* w, F f)
{
    // Visits the window before its children, recursing as deep as the window nesting goes.
    f(w);
    for (wxWindow* child : w->GetChildren())
        ForEachWindow(child, f);
}

// The dynamic bindings of a window whose handler is the frame.
int FormBindingsOn(wxWindow* w, wxEvtHandler* frame)
{
    // Counts entries whose functor targets the frame; bindings to other handlers, such as lambdas,
    // are not counted, and entries without a functor are skipped.
    int n = 0;
    size_t cookie;
    for (wxDynamicEventTableEntry* e = w->GetFirstDynamicEntry(cookie); e; e = w->GetNextDynamicEntry(cookie))
        if (e->m_fn && e->m_fn->GetEvtHandler() == frame)
            ++n;
    return n;
}

using Bindings = FormTest;

// The form makes exactly the bindings of the table (of the pages built so
// far), in both builds.
TEST_P(Bindings, FormMakesExactlyTheTableBindings)
{
    // Only bindings whose page exists are expected, so the test stays valid while pages are still
    // missing.
    int expected = 0;
    for (const Binding& b : AllBindings())
        if (PageBuilt(*frame, b))
            ++expected;
    int made = 0;
    // Walks the frame itself and every descendant, so the frame's own dynamic entries are included
    // in the total.
    ForEachWindow(frame, [&](wxWindow* w) { made += FormBindingsOn(w, frame); });
    EXPECT_EQ(made, expected);

    // Per window, a binding count: 9 for the slider, 3 separate windows for
    // OnSpinCtrlPwmFreqUpdated with 1 each; menus are left out since SourceOf gives null.
    std::map<wxWindow*, int> perControl;
    for (const Binding& b : AllBindings())
        if (wxWindow* w = PageBuilt(*frame, b) ? SourceOf(*frame, b) : nullptr)
            ++perControl[w];
    // Matching totals alone could hide one control bound twice and another not at all; this
    // per-window check catches that.
    for (const auto& [w, n] : perControl)
        EXPECT_EQ(FormBindingsOn(w, frame), n) << w->GetName();

    // The slider's nine scroll events, bound in the order of the table.
    std::vector<wxEventType> sliderTypes, tableTypes;
    size_t cookie;
    // Collects the slider's frame-bound event types as the toolkit stores them.
    for (auto* e = frame->m_sliderBECVoltage->GetFirstDynamicEntry(cookie); e;
         e = frame->m_sliderBECVoltage->GetNextDynamicEntry(cookie))
        if (e->m_fn && e->m_fn->GetEvtHandler() == frame)
            sliderTypes.push_back(e->m_eventType);
    for (const Binding& b : AllBindings())
        if (std::string(b.source) == "m_sliderBECVoltage")
            tableTypes.push_back(b.type);
    // Guards the order comparison against a table that lost or gained slider entries.
    EXPECT_EQ(tableTypes.size(), 9u);
    // The toolkit lists a window's bindings newest first.
    std::reverse(sliderTypes.begin(), sliderTypes.end());
    // After reversal both lists must run from wxEVT_SCROLL_TOP to wxEVT_SCROLL_CHANGED in the
    // table's order.
    EXPECT_EQ(sliderTypes, tableTypes);
}

// When the toolkit destroys the controls, none of them (and not the frame)
// still holds a binding to the form: the destructor has removed them all.
TEST_P(Bindings, RemovedBeforeTheControlsAreDestroyed)
{
    // Counters are shared by all the destroy lambdas of every window.
    struct Watch {
        int destroyed = 0;
        int bindingsLeft = 0;
    };
    // Held by shared pointer so each copy of the lambda keeps the counters alive until the test
    // reads them after destruction.
    auto watch = std::make_shared<Watch>();
    wxEvtHandler* const form = frame;
    wxWindow* const top = frame;
    ForEachWindow(frame, [&](wxWindow* w) {
        // The frame itself is not watched; its remaining bindings are checked inside every child's
        // destroy handler instead.
        if (w == top)
            return;
        w->Bind(wxEVT_DESTROY, [watch, form, top, w](wxWindowDestroyEvent& e) {
            // Counts only the destruction of w itself, not a destroy event of another object that
            // reaches this handler.
            if (e.GetEventObject() == w) {
                ++watch->destroyed;
                // Sums bindings still held by the dying control and by the frame at that moment;
                // any nonzero value means the form left a binding in place.
                watch->bindingsLeft += FormBindingsOn(w, form) + FormBindingsOn(top, form);
            }
            // Lets other handlers of the destroy event still run.
            e.Skip();
        });
    });
    frame->Destroy();
    // The deletion scheduled by Destroy happens during this Pump, which is when the destroy
    // handlers fire.
    guitest::Pump();
    // Cleared because the frame no longer exists after the pump.
    frame = nullptr;
    // More than 60 destroyed windows shows the watches actually fired, so a zero below is
    // meaningful.
    EXPECT_GT(watch->destroyed, 60);
    EXPECT_EQ(watch->bindingsLeft, 0);
}

// Ctrl+L, Ctrl+S and Ctrl+Q typed on the keyboard reach the menu handlers.
TEST(Accelerators, ReachTheMenuHandlers)
{
    auto* recorder = new RecordingFrame(nullptr, wxID_ANY, wxT("Zelto Quillon"), wxDefaultPosition,
                                        wxSize(-1, -1), wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, Language::English);
    // The frame must be shown and raised to be the active window, since the simulated keys go to
    // whatever has focus.
    recorder->Show();
    recorder->Raise();
    guitest::Pump();
    wxUIActionSimulator sim;
    // Places the pointer 40 by 80 pixels inside the frame's top-left corner, over the frame rather
    // than another window.
    sim.MouseMove(recorder->GetScreenRect().GetLeftTop() + wxPoint(40, 80));
    // Focus on a control inside the frame so the keys are handled through the frame's
    // accelerators.
    recorder->m_buttonConnect->SetFocus();
    guitest::Pump();

    const std::pair<int, const char*> keys[] = {
        {'L', "OnMenuLoadClicked"}, {'S', "OnMenuSaveClicked"}, {'Q', "OnMenuExitClicked"}};
    // Ctrl+Q only records through the override, so the frame stays open for the next key and for
    // the Destroy below.
    for (const auto& [key, handler] : keys) {
        recorder->calls.clear();
        sim.Char(key, wxMOD_CONTROL);
        // Polls up to 100 times with 10 ms sleeps, about one second, and stops as soon as a
        // handler has been recorded.
        for (int i = 0; i < 100 && recorder->calls.empty(); ++i) {
            guitest::Pump(1);
            wxMilliSleep(10);
        }
        EXPECT_EQ(recorder->calls, std::vector<std::string>{handler}) << "Ctrl+" << char(key);
    }
    recorder->Destroy();
    guitest::Pump();
}

INSTANTIATE_FOR_BOTH_LANGUAGES(Bindings);

}  // namespace
