// The Log and Alarms page: every control in both languages, the placement of
// every item in its sizer, the hidden option boxes, the layout as the window
// shows it, and a screenshot for review.
#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FormFixture.h"

using formcheck::Control;
using formcheck::kAny;
using formcheck::kSame;

namespace {

// Getter handed to every Control entry below; it reads the page panel from whichever frame is
// being checked, so one list serves every test instance.
wxWindow* Log(MainFrame& f) { return f.m_panelLog; }

// The controls that the page shows, in creation order.
std::vector<Control> LogControls()
{
    // Sixty-six entries, matching the count asserted in EveryShownControlAsDescribed: 24 for the
    // counters group and 42 for the log group. The two hidden option boxes of the BEC rows are
    // left out, because they are checked on their own in OptionBoxesOfTheBecRowsAreHidden.
    return {
        // "Event counters"
        Control(FORM_MEMBER(m_staticText31), "wxStaticText", Log).Label(L"RxFails", L"Rx-Fehler"),
        Control(FORM_MEMBER(m_textCtrlRxFails), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticline8), "wxStaticLine", Log),
        Control(FORM_MEMBER(m_staticTextOverTemp), "wxStaticText", Log).Label(L"OverTemps", L"ÜbertempEsc"),
        Control(FORM_MEMBER(m_textCtrlOvertemp), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticline9), "wxStaticLine", Log),
        Control(FORM_MEMBER(m_staticText33), "wxStaticText", Log).Label(L"MotorProtect", L"Motorschutz"),
        Control(FORM_MEMBER(m_textCtrlOverCurrents), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticline10), "wxStaticLine", Log),
        Control(FORM_MEMBER(m_staticText332), "wxStaticText", Log).Label(L"Resets", L"Neustarts"),
        Control(FORM_MEMBER(m_textCtrlBrownOutResets), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticline101), "wxStaticLine", Log),
        Control(FORM_MEMBER(m_staticText3321), "wxStaticText", Log).Label(L"BatteryProtect", L"Akkuschutz"),
        Control(FORM_MEMBER(m_textCtrlBattLows), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticline1011), "wxStaticLine", Log),
        Control(FORM_MEMBER(m_staticText332111), "wxStaticText", Log).Label(L"OverSpeeds", L"Überdrehz."),
        Control(FORM_MEMBER(m_textCtrlOverSpeeds), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticline10112), "wxStaticLine", Log),
        Control(FORM_MEMBER(m_staticText33211), "wxStaticText", Log).Label(L"SyncLostPrev", L"SyncVerlustPrev"),
        Control(FORM_MEMBER(m_textCtrlSyncLostPrev), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticline10111), "wxStaticLine", Log),
        Control(FORM_MEMBER(m_staticText332112), "wxStaticText", Log).Label(L"OverVoltages", L"Überspannung"),
        Control(FORM_MEMBER(m_textCtrlOvrVolts), "wxTextCtrl", Log).Label(L"0").Disabled(),
        Control(FORM_MEMBER(m_buttonClearRxFails), "wxButton", Log).Label(L"Clear", L"Löschen"),

        // "LogData"
        Control(FORM_MEMBER(m_staticText312), "wxStaticText", Log).Label(L"Name"),
        Control(FORM_MEMBER(m_staticText3123), "wxStaticText", Log).Label(L"Option", L"Optionen"),
        Control(FORM_MEMBER(m_staticText3121), "wxStaticText", Log).Label(L"Min"),
        Control(FORM_MEMBER(m_staticText31211), "wxStaticText", Log).Label(L"Max"),
        Control(FORM_MEMBER(m_staticTextAlarms), "wxStaticText", Log).Label(L"Alarm at", L"Alarm bei"),
        Control(FORM_MEMBER(m_staticTextBECVoltage), "wxStaticText", Log)
            .Label(L"BEC Voltage (V)", L"BEC Spannung (V)"),
        Control(FORM_MEMBER(m_textCtrlBECSpgMin), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_textCtrlBECSpgMax), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticTextBECTemp), "wxStaticText", Log).Label(L"BEC Temp (°C)", L"BEC Temp. (°C)"),
        Control(FORM_MEMBER(m_textCtrlTempBecMin), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_textCtrlTempBecMax), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticTextOverTemp1), "wxStaticText", Log)
            .Label(L"Bat. Voltage (V)", L"Bat. Spannung (V)"),
        Control(FORM_MEMBER(m_textCtrlBatSpgMin), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_textCtrlBatSpgMax), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_textCtrlUBatAlarmMin), "wxTextCtrl", Log)
            .Label(L"")
            .Tip(L"Minimum voltage for alarm trigger (HoTT/MSBv2)",
                 L"minimale Spannung bei welcher Telemetrie-Alarm ausgelöst wird (HoTT/MPX)"),
        Control(FORM_MEMBER(m_staticText331), "wxStaticText", Log).Label(L"Drehzahl"),
        Control(FORM_MEMBER(m_choiceFreqSi), "wxChoice", Log)
            .Choices({L"Hz/2-Pol", L"RPM/2-Pol", L"RPM/Shaft", L"RPM/Transm."})
            .Value(0),
        Control(FORM_MEMBER(m_textCtrlFreqMin), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_textCtrlFreqMax), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticText3311), "wxStaticText", Log).Label(L"Setpoint (%)", L"Gasvorwahl (%)"),
        Control(FORM_MEMBER(m_textCtrlSetpointMin), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_textCtrlSetpointMax), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticText3312), "wxStaticText", Log).Label(L"PWM (%)", L"PWM/Regleröffnung (%)"),
        Control(FORM_MEMBER(m_textCtrlPwmMin), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_textCtrlPwmMax), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticText33121), "wxStaticText", Log)
            .Label(L"Temp. AMP (°C)", L"Temp. Endstufe (°C)"),
        Control(FORM_MEMBER(m_textCtrlTempAmpMin), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_textCtrlTempAmpMax), "wxTextCtrl", Log).Label(L"0"),
        Control(FORM_MEMBER(m_staticTextCurPrim), "wxStaticText", Log).Label(L"CurPrim(A)", L"Akkustrom(A)"),
        Control(FORM_MEMBER(m_buttonCalibrateToMinimum), "wxButton", Log)
            .Label(L"Cal. to Minimum", L"Kal. auf Minimum."),
        // Tool tips in the German build only.
        Control(FORM_MEMBER(m_textCtrlCurPrimMin), "wxTextCtrl", Log)
            .Label(L"0")
            .Tip(nullptr,
                 L"Minimal erfasster Akkustrom. Clicken auf \"Kal. auf Minimum\" nimmt diesen Wert als "
                 L"Nullkalibrierung. Wenn der Regler kein BEC hat passt dies normalerweise. Hat der Regler ein BEC "
                 L"stellen sie vor dem Click sicher dass es nicht belastet war."),
        Control(FORM_MEMBER(m_textCtrlCurPrimMax), "wxTextCtrl", Log)
            .Label(L"0")
            .Tip(nullptr, L"Maximal erfasster Akkustrom vom Regler"),
        Control(FORM_MEMBER(m_textCtrlCurrentAlarmHigh), "wxTextCtrl", Log)
            .Label(L"")
            .Tip(L"Maximum current for alarm trigger (HoTT/MSBv2)",
                 L"maximaler Strom bei welchem Telemetrie-Alarm ausgelöst wird (HoTT/MPX)"),
        Control(FORM_MEMBER(m_staticTextmAhCons), "wxStaticText", Log).Label(L"mAh consumed", L"mAh verbraucht"),
        Control(FORM_MEMBER(m_checkBoxmAhKeep), "wxCheckBox", Log)
            .Label(L"keep mAh til new accu", L"merke mAh bis frischer Akku")
            .Value(0)
            .Tip(L"Do not reset mAh-Log-Value between every Flight (LiPo only!!), Reset when new full charged accu "
                 L"is detected",
                 L"lösche den mAh-Wert erst nach dem Anstecken eines frischen Akkus mit deutlich höherer Spannung "
                 L"als zuvor (Zwischenlandungen mit Pausen möglich)"),
        Control(FORM_MEMBER(m_textCtrlmAhPrim), "wxTextCtrl", Log).Label(L"0"),
        // The text shown is the value: the control is created with an empty text.
        Control(FORM_MEMBER(m_spinCtrlTelemAhAlarm), "wxSpinCtrl", Log)
            .Label(L"2500")
            .Range(0, 65535)
            .Value(2500)
            .Tip(L"Value for alarm (HoTT/jeti/MSBv2)", L"Wert für Alarm (HoTT/Jeti/MPX)"),
        Control(FORM_MEMBER(m_staticText67), "wxStaticText", Log).Label(L"Max. Accu Ri mΩ", L"Max. Akku Ri mΩ"),
        Control(FORM_MEMBER(m_textCtrlAccuRi), "wxTextCtrl", Log).Label(L""),
        Control(FORM_MEMBER(m_button93), "wxButton", Log).Label(L"Reset", L"Löschen"),
        Control(FORM_MEMBER(m_staticText66), "wxStaticText", Log).Label(L"Last Message", L"Letze Meldung:"),
        Control(FORM_MEMBER(m_textCtrlLastErrorCode), "wxTextCtrl", Log)
            .Label(L"NO_ERROR_NO_WARNING", L"Ungültig bzw. noch nicht gesetzt."),
    };
}

// One item of a sizer: a control (get set) or a spacer (get empty), with its
// proportion and flags; flagsDe is the German build's flags where they differ.
struct Item {
    const char* name;
    // A null getter marks a spacer, which sends CheckItems down its spacer branch instead of
    // comparing windows.
    formcheck::Getter get;
    int proportion;
    int flags;
    // kAny here means the German build expects the same flags as the English one.
    int flagsDe = kAny;
    // Picks the German flags only when flagsDe was given. For example, m_textCtrlUBatAlarmMin has
    // flags kCentred and flagsDe wxALL, so the German run expects wxALL alone and the English run
    // expects wxALL | wxALIGN_CENTER_VERTICAL.
    int Flags(Language lang) const { return lang == Language::German && flagsDe != kAny ? flagsDe : flags; }
};

// FORM_MEMBER fills the first two fields, name and get, so the remaining arguments set proportion,
// flags and, optionally, flagsDe.
#define WIN(member, ...) Item{FORM_MEMBER(member), __VA_ARGS__}
// Spacers are expected with proportion 1 and wxEXPAND. The name only labels the trace output,
// since CheckItems checks a spacer's zero minimum size separately.
const Item kSpacer{"spacer 0x0", nullptr, 1, wxEXPAND};

// The flags used for the name column of the log grid, so each name is centred against the boxes in
// its row.
const int kCentred = wxALL | wxALIGN_CENTER_VERTICAL;

std::vector<Item> CounterItems()
{
    // The separator lines stretch across the group's vertical box, while labels and boxes keep
    // only their border.
    const int line = wxALL | wxEXPAND;
    return {
        WIN(m_staticText31, 0, wxALL),      WIN(m_textCtrlRxFails, 0, wxALL),        WIN(m_staticline8, 0, line),
        WIN(m_staticTextOverTemp, 0, wxALL), WIN(m_textCtrlOvertemp, 0, wxALL),      WIN(m_staticline9, 0, line),
        WIN(m_staticText33, 0, wxALL),      WIN(m_textCtrlOverCurrents, 0, wxALL),   WIN(m_staticline10, 0, line),
        WIN(m_staticText332, 0, wxALL),     WIN(m_textCtrlBrownOutResets, 0, wxALL), WIN(m_staticline101, 0, line),
        WIN(m_staticText3321, 0, wxALL),    WIN(m_textCtrlBattLows, 0, wxALL),       WIN(m_staticline1011, 0, line),
        WIN(m_staticText332111, 0, wxALL),  WIN(m_textCtrlOverSpeeds, 0, wxALL),     WIN(m_staticline10112, 0, line),
        WIN(m_staticText33211, 0, wxALL),   WIN(m_textCtrlSyncLostPrev, 0, wxALL),   WIN(m_staticline10111, 0, line),
        WIN(m_staticText332112, 0, wxALL),  WIN(m_textCtrlOvrVolts, 0, wxALL),
        WIN(m_buttonClearRxFails, 0, wxALL),
    };
}

// The log grid, row by row, five columns.
std::vector<Item> LogGridItems()
{
    // Fifty-six entries: a header row of five, ten data rows of five, and m_button93 alone at
    // index 55. That puts the button in column 0 of a twelfth row, which is why the growable check
    // covers rows 0 to 11 and the layout test expects it under the names.
    return {
        WIN(m_staticText312, 0, wxALL), WIN(m_staticText3123, 0, wxALL), WIN(m_staticText3121, 0, wxALL),
        WIN(m_staticText31211, 0, wxALL), WIN(m_staticTextAlarms, 0, wxALL),

        WIN(m_staticTextBECVoltage, 0, kCentred), WIN(m_textCtrlImplementVal, 0, wxALL),
        WIN(m_textCtrlBECSpgMin, 0, wxALL | wxALIGN_BOTTOM), WIN(m_textCtrlBECSpgMax, 0, wxALL), kSpacer,

        WIN(m_staticTextBECTemp, 0, kCentred), WIN(m_textCtrlImplementVal1, 0, wxALL),
        WIN(m_textCtrlTempBecMin, 0, wxALL), WIN(m_textCtrlTempBecMax, 0, wxALL), kSpacer,

        WIN(m_staticTextOverTemp1, 0, kCentred), kSpacer, WIN(m_textCtrlBatSpgMin, 0, wxALL),
        WIN(m_textCtrlBatSpgMax, 0, wxALL), WIN(m_textCtrlUBatAlarmMin, 0, kCentred, wxALL),

        WIN(m_staticText331, 0, kCentred), WIN(m_choiceFreqSi, 0, wxALL), WIN(m_textCtrlFreqMin, 0, wxALL),
        WIN(m_textCtrlFreqMax, 0, wxALL), kSpacer,

        WIN(m_staticText3311, 0, kCentred), kSpacer, WIN(m_textCtrlSetpointMin, 0, wxALL),
        WIN(m_textCtrlSetpointMax, 0, wxALL), kSpacer,

        WIN(m_staticText3312, 0, kCentred), kSpacer, WIN(m_textCtrlPwmMin, 0, wxALL),
        WIN(m_textCtrlPwmMax, 0, wxALL), kSpacer,

        WIN(m_staticText33121, 0, kCentred), kSpacer, WIN(m_textCtrlTempAmpMin, 0, wxALL),
        WIN(m_textCtrlTempAmpMax, 0, wxALL), kSpacer,

        WIN(m_staticTextCurPrim, 0, kCentred), WIN(m_buttonCalibrateToMinimum, 0, wxALL),
        WIN(m_textCtrlCurPrimMin, 0, wxALL), WIN(m_textCtrlCurPrimMax, 0, wxALL),
        WIN(m_textCtrlCurrentAlarmHigh, 0, wxALL),

        WIN(m_staticTextmAhCons, 0, kCentred), WIN(m_checkBoxmAhKeep, 0, wxALL), kSpacer,
        WIN(m_textCtrlmAhPrim, 0, wxALL), WIN(m_spinCtrlTelemAhAlarm, 0, wxALL),

        WIN(m_staticText67, 0, kCentred), kSpacer, kSpacer, WIN(m_textCtrlAccuRi, 0, kCentred), kSpacer,

        WIN(m_button93, 0, wxALL),
    };
}

// Compares a sizer's items with the expected list by index, so the order of the list must match
// the order of insertion into the sizer.
void CheckItems(MainFrame& frame, wxSizer* sizer, const std::vector<Item>& items, Language lang)
{
    // The count is asserted first so the loop never asks for an index the sizer lacks. A mismatch
    // returns from this helper before any item is compared.
    ASSERT_EQ(sizer->GetItemCount(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& want = items[i];
        // Each failure below is reported with the item's index and member name, which makes a
        // shifted or missing entry easy to find.
        SCOPED_TRACE("item " + std::to_string(i) + " " + want.name);
        wxSizerItem* got = sizer->GetItem(i);
        // For a control, the window in the sizer must be the very member the getter returns, not
        // just any window of the same class.
        if (want.get) {
            EXPECT_EQ(got->GetWindow(), want.get(frame));
        } else {
            // If the item is not a spacer, the assert stops here, because a spacer's size check
            // would mean nothing for a window.
            ASSERT_TRUE(got->IsSpacer());
            EXPECT_EQ(got->GetMinSize(), wxSize(0, 0));
        }
        EXPECT_EQ(got->GetProportion(), want.proportion);
        EXPECT_EQ(got->GetFlag(), want.Flags(lang));
        // Every item, spacers included, is expected to carry a border of 5.
        EXPECT_EQ(got->GetBorder(), 5);
    }
}

// The window's rectangle in the coordinates of the page.
wxRect OnPage(wxWindow* w, wxWindow* page)
{
    // Converts the screen position to client coordinates of the page, so controls inside either
    // group box can be compared on one axis. The size is taken unchanged.
    return wxRect(page->ScreenToClient(w->GetScreenPosition()), w->GetSize());
}

class LogPage : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Asserting in SetUp stops the test before its body runs, so no test dereferences a
        // missing panel.
        ASSERT_NE(frame->m_panelLog, nullptr);
    }
    // Shows the page and lets GTK lay it out and paint it.
    void ShowPage()
    {
        // Index 3 of the notebook is expected to be this page; the Screenshot test confirms that
        // the current page is m_panelLog.
        frame->m_notebook2->SetSelection(3);
        // Twenty-five rounds of one event pump and 20 ms of sleep, about half a second of sleeping
        // in all. This gives GTK time to size and place the controls before positions are read.
        for (int i = 0; i < 25; ++i) {
            guitest::Pump(1);
            wxMilliSleep(20);
        }
    }
    wxStaticBoxSizer* Group(size_t n)
    {
        // The dynamic_cast yields null when item n holds anything other than a static box sizer.
        // Every caller asserts on that null before using the result.
        return dynamic_cast<wxStaticBoxSizer*>(frame->fgSizer19->GetItem(n)->GetSizer());
    }
};

TEST_P(LogPage, EveryShownControlAsDescribed)
{
    const auto rows = LogControls();
    // An EXPECT rather than an ASSERT, so a wrong count still lets every listed control be
    // checked.
    EXPECT_EQ(rows.size(), 66u);
    for (const Control& row : rows)
        formcheck::CheckControl(*frame, row, lang());
}

// The two option boxes of the BEC rows exist, hidden, and keep their cells.
TEST_P(LogPage, OptionBoxesOfTheBecRowsAreHidden)
{
    // The boxes themselves are checked here rather than through Control, because they are not
    // shown.
    for (wxTextCtrl* box : {frame->m_textCtrlImplementVal, frame->m_textCtrlImplementVal1}) {
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box == frame->m_textCtrlImplementVal ? "m_textCtrlImplementVal" : "m_textCtrlImplementVal1");
        // The class name is read from wxWidgets' run-time class info, so a subclass would fail
        // this comparison.
        EXPECT_EQ(wxString(box->GetClassInfo()->GetClassName()), "wxTextCtrl");
        EXPECT_EQ(box->GetParent(), frame->m_panelLog);
        EXPECT_FALSE(box->IsShown());
        // IsThisEnabled looks only at the box's own state, not at whether its parent is enabled.
        EXPECT_TRUE(box->IsThisEnabled());
        EXPECT_EQ(box->GetValue(), "0");
        EXPECT_EQ(box->GetToolTipText(), "");
        EXPECT_EQ(box->GetHelpText(), "");
    }
}

TEST_P(LogPage, TopGridHoldsTheTwoGroupsSideBySide)
{
    wxFlexGridSizer* top = frame->fgSizer19;
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(frame->m_panelLog->GetSizer(), top);
    // A two-by-two grid holding just two items, which a flex grid places in row 0 from left to
    // right. The position checks at the end of this test confirm the side-by-side placement.
    EXPECT_EQ(top->GetRows(), 2);
    EXPECT_EQ(top->GetCols(), 2);
    EXPECT_EQ(top->GetVGap(), 0);
    EXPECT_EQ(top->GetHGap(), 0);
    ASSERT_EQ(top->GetItemCount(), 2u);
    const wchar_t* const titles[2][2] = {{L"Event counters", L"Ereigniszähler"},
                                         {L"LogData", L"Telemetrie-Log und Alarme"}};
    for (size_t n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(top->GetItem(n)->GetProportion(), 1);
        EXPECT_EQ(top->GetItem(n)->GetFlag(), wxEXPAND);
        EXPECT_EQ(top->GetItem(n)->GetBorder(), 5);
        wxStaticBoxSizer* group = Group(n);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetOrientation(), wxVERTICAL);
        // Index 1 of each title pair is the German title, chosen by the running language.
        EXPECT_EQ(group->GetStaticBox()->GetLabel(), titles[n][lang() == Language::German ? 1 : 0]);
        EXPECT_EQ(group->GetStaticBox()->GetParent(), frame->m_panelLog);
    }
    // Equal top edges and a smaller x for the counters mean the counters group sits to the left of
    // the log group on the same row.
    const wxPoint counters = OnPage(Group(0)->GetStaticBox(), frame->m_panelLog).GetTopLeft();
    const wxPoint log = OnPage(Group(1)->GetStaticBox(), frame->m_panelLog).GetTopLeft();
    EXPECT_EQ(counters.y, log.y);
    EXPECT_LT(counters.x, log.x);
}

TEST_P(LogPage, CountersInTheirGroup)
{
    ASSERT_NE(Group(0), nullptr);
    CheckItems(*frame, Group(0), CounterItems(), lang());
}

TEST_P(LogPage, LogGridItemsRowByRow)
{
    wxStaticBoxSizer* group = Group(1);
    ASSERT_NE(group, nullptr);
    // Three items: the log grid, the "Last Message" caption, and the message box, in that order.
    ASSERT_EQ(group->GetItemCount(), 3u);

    // The size_t cast selects GetItem's index overload rather than its window or sizer overloads.
    auto* grid = dynamic_cast<wxFlexGridSizer*>(group->GetItem(size_t(0))->GetSizer());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(group->GetItem(size_t(0))->GetProportion(), 1);
    EXPECT_EQ(group->GetItem(size_t(0))->GetFlag(), wxEXPAND);
    // The grid is declared with 40 rows, although the items fill only 12 of them.
    EXPECT_EQ(grid->GetRows(), 40);
    EXPECT_EQ(grid->GetCols(), 5);
    EXPECT_EQ(grid->GetVGap(), 0);
    EXPECT_EQ(grid->GetHGap(), 0);
    EXPECT_EQ(grid->GetFlexibleDirection(), wxBOTH);
    EXPECT_EQ(grid->GetNonFlexibleGrowMode(), wxFLEX_GROWMODE_SPECIFIED);
    // Rows 0 to 11 are the rows the 56 items occupy.
    for (int row = 0; row < 12; ++row)
        EXPECT_FALSE(grid->IsRowGrowable(row)) << row;
    for (int col = 0; col < 5; ++col)
        EXPECT_FALSE(grid->IsColGrowable(col)) << col;
    CheckItems(*frame, grid, LogGridItems(), lang());

    // Below the grid: the caption (without vertical centring, which a
    // vertical box cannot do) and the read-only message box.
    wxSizerItem* caption = group->GetItem(1);
    EXPECT_EQ(caption->GetWindow(), frame->m_staticText66);
    EXPECT_EQ(caption->GetProportion(), 0);
    EXPECT_EQ(caption->GetFlag(), wxALL);
    wxSizerItem* message = group->GetItem(2);
    EXPECT_EQ(message->GetWindow(), frame->m_textCtrlLastErrorCode);
    EXPECT_EQ(message->GetProportion(), 0);
    // Proportion 0 with wxEXPAND lets the message box take the group's full width without growing
    // in height.
    EXPECT_EQ(message->GetFlag(), wxEXPAND);
    EXPECT_EQ(message->GetBorder(), 5);
}

TEST_P(LogPage, LastMessageCannotBeEdited)
{
    EXPECT_TRUE(frame->m_textCtrlLastErrorCode->HasFlag(wxTE_READONLY));
    EXPECT_FALSE(frame->m_textCtrlLastErrorCode->IsEditable());
    // A normal counter box is checked as a contrast, so the read-only state is shown to belong to
    // the message box alone.
    EXPECT_TRUE(frame->m_textCtrlRxFails->IsEditable());
}

// What the window shows: the hidden option boxes leave their column in place,
// so the minimum and maximum boxes of all rows line up; the reset button sits
// under the names in a row of its own.
TEST_P(LogPage, ColumnsLineUpAndResetSitsBelowTheNames)
{
    ShowPage();
    wxWindow* page = frame->m_panelLog;
    // Both lambdas measure in page coordinates, so x values taken from different rows can be
    // compared directly.
    auto left = [page](wxWindow* w) { return OnPage(w, page).x; };
    auto top = [page](wxWindow* w) { return OnPage(w, page).y; };

    const int nameX = left(frame->m_staticText312);
    const int optionX = left(frame->m_choiceFreqSi);
    const int minX = left(frame->m_textCtrlFreqMin);
    const int maxX = left(frame->m_textCtrlFreqMax);
    EXPECT_LT(nameX, optionX);
    EXPECT_LT(optionX, minX);
    EXPECT_LT(minX, maxX);
    // The frequency row's choice sets the option column. The calibration button and the mAh
    // checkbox must start at the same x, which holds only if the hidden option boxes still keep
    // column 1 in the rows above.
    EXPECT_EQ(left(frame->m_buttonCalibrateToMinimum), optionX);
    EXPECT_EQ(left(frame->m_checkBoxmAhKeep), optionX);
    // The minimum boxes of each data row, all expected in the column of m_textCtrlFreqMin.
    for (wxWindow* w : {frame->m_textCtrlBECSpgMin, frame->m_textCtrlTempBecMin, frame->m_textCtrlBatSpgMin,
                        frame->m_textCtrlSetpointMin, frame->m_textCtrlPwmMin, frame->m_textCtrlTempAmpMin,
                        frame->m_textCtrlCurPrimMin})
        EXPECT_EQ(left(w), minX) << w->GetName();
    // m_textCtrlmAhPrim and m_textCtrlAccuRi are included because spacers push them into column 3
    // of their rows.
    for (wxWindow* w : {frame->m_textCtrlBECSpgMax, frame->m_textCtrlTempBecMax, frame->m_textCtrlBatSpgMax,
                        frame->m_textCtrlSetpointMax, frame->m_textCtrlPwmMax, frame->m_textCtrlTempAmpMax,
                        frame->m_textCtrlCurPrimMax, frame->m_textCtrlmAhPrim, frame->m_textCtrlAccuRi})
        EXPECT_EQ(left(w), maxX) << w->GetName();
    // The alarm column is the fifth, right of the maximum boxes; the voltage, current and capacity
    // alarms must share it.
    const int alarmX = left(frame->m_textCtrlCurrentAlarmHigh);
    EXPECT_GT(alarmX, maxX);
    EXPECT_EQ(left(frame->m_textCtrlUBatAlarmMin), alarmX);
    EXPECT_EQ(left(frame->m_spinCtrlTelemAhAlarm), alarmX);

    // m_button93 is in column 0 of its own row, so it lines up with the "Name" header.
    EXPECT_EQ(left(frame->m_button93), nameX);
    // The strict order of tops, mAh row then Ri row then button, shows each sits in a separate row
    // below the last.
    EXPECT_GT(top(frame->m_button93), top(frame->m_staticText67));
    EXPECT_GT(top(frame->m_staticText67), top(frame->m_staticTextmAhCons));
}

// The spin control shows its initial value and is as wide as GTK draws it.
TEST_P(LogPage, CapacityAlarmShows2500)
{
    ShowPage();
    wxSpinCtrl* spin = frame->m_spinCtrlTelemAhAlarm;
    EXPECT_EQ(spin->GetValue(), 2500);
    EXPECT_EQ(spin->GetTextValue(), "2500");
    // A width at least the best width means GTK has not squeezed the spin control below the size
    // it asks for, so "2500" is not cut off.
    EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x);
}

// Every shown control of the page lies inside the page and inside one of the
// two group boxes, and no two controls overlap.
TEST_P(LogPage, NothingClippedNothingOverlapping)
{
    ShowPage();
    // 66 is the control count asserted for LogControls, and 2 is the number of items in fgSizer19.
    formcheck::CheckPageLayout(frame->m_panelLog, frame->fgSizer19, 66, 2);
}

// For review only: the frame with this page selected, never compared by pixel.
TEST_P(LogPage, Screenshot)
{
    ShowPage();
    // Confirms that ShowPage's index 3 really selected this page before the image is taken.
    EXPECT_EQ(frame->m_notebook2->GetCurrentPage(), frame->m_panelLog);
    // The file name differs by language, so the English and German runs each keep their own
    // screenshot. An empty path is taken as failure.
    const wxString path = guitest::Screenshot(frame, lang() == Language::German ? "main_log_de" : "main_log_en");
    EXPECT_FALSE(path.empty());
}

// Every TEST_P above runs once per language, and lang() selects the expected labels, titles and
// flags for each run.
INSTANTIATE_FOR_BOTH_LANGUAGES(LogPage);

}  // namespace
