// The main window as it starts, the About box and the embedded pictures, in
// both language builds.
#include <cstring>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "EmbeddedImages.h"
#include "PresetTables.h"
#include "WindowFixture.h"

namespace {

// StartupTest adds nothing to WindowTest, so each test gets the fixture's freshly shown window in
// the parameter's language, with no command run yet.
class StartupTest : public WindowTest {};

// Every window of a sizer, nested sizers included.
void WindowsOf(wxSizer* sizer, std::vector<wxWindow*>& out)
{
    // Walks nested sizers recursively, so every window of a group is collected however deep it
    // sits; out is only appended to, so several groups can be gathered into one vector.
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow())
            out.push_back(item->GetWindow());
        else if (item->IsSizer())
            WindowsOf(item->GetSizer(), out);
    }
    // A static box sizer's box is not one of its children, so it is added after them; without this
    // the group's frame would escape the visibility check.
    if (auto* box = dynamic_cast<wxStaticBoxSizer*>(sizer))
        out.push_back(box->GetStaticBox());
}

// Yields an empty string when the window has no tooltip, so a build without tooltips compares
// equal to "".
wxString ToolTipOf(wxWindow* w) { return w->GetToolTip() ? w->GetToolTip()->GetTip() : wxString(); }

TEST_P(StartupTest, WindowStartsInTheUserViewWithThePagesDisabled)
{
    ConfigWindowProbe& f = *frame;
    // The screenshot name carries the language suffix, so the two runs write different files.
    guitest::Screenshot(frame, lang() == Language::German ? "config_window_start_de" : "config_window_start_en");

    EXPECT_EQ("Zelto Quillon", f.GetTitle());
    // The user view is checked from the start, yet the box itself is hidden.
    EXPECT_TRUE(f.m_checkBoxUserView->GetValue());
    EXPECT_FALSE(f.m_checkBoxUserView->IsShown());

    // IsThisEnabled reads each window's own flag, ignoring its parents, so this checks that the
    // pages themselves are disabled.
    for (wxPanel* page : {f.m_panelGeneral, f.m_panelSpecial, f.m_panelAdvanced, f.m_panelLog})
        EXPECT_FALSE(page->IsThisEnabled()) << page->GetLabel();
    EXPECT_TRUE(f.m_buttonConnect->IsThisEnabled());
    // Read and Write stay off until a connect; Connect alone is usable at start.
    EXPECT_FALSE(f.m_buttonRead->IsThisEnabled());
    EXPECT_FALSE(f.m_buttonWrite->IsThisEnabled());
    EXPECT_FALSE(f.m_spinCtrlPpmPeriod->IsThisEnabled());
    EXPECT_EQ(0, f.m_gaugeProcessing->GetValue());

    // Status and telemetry boxes are display-only, named on failure through GetName.
    for (wxTextCtrl* box : {f.m_textCtrlStatusSmall, f.m_textCtrlStatus, f.m_textCtrlFWVersion,
                            f.m_textCtrlHW_AmpCalib, f.m_textCtrlRxFails, f.m_textCtrlOverCurrents,
                            f.m_textCtrlOvertemp})
        EXPECT_FALSE(box->IsEditable()) << box->GetName();

    // The second channel's controls.
    for (wxWindow* w : std::initializer_list<wxWindow*>{f.m_spinCtrlID2, f.m_choiceFuncID2, f.m_spinCtrlStRangeID2,
                                                        f.m_spinCtrlStZeroID2})
        EXPECT_FALSE(w->IsThisEnabled()) << w->GetName();
}

// Enabling the pages (as a connect does) neither enables the PPM period nor
// shows the telemetry address row.
TEST_P(StartupTest, EnabledPagesKeepThePpmPeriodDisabledAndTheAddressRowHidden)
{
    ConfigWindowProbe& f = *frame;
    std::vector<wxWindow*> addressRow;
    // Collects the address row; the assert keeps the hidden-row loop below from passing with
    // nothing to check.
    WindowsOf(f.bSizerTeleAddrs, addressRow);
    ASSERT_FALSE(addressRow.empty());

    // The true, false, true order checks that the rules hold after both enabling and re-enabling,
    // and leaves the pages enabled for the screenshots.
    for (bool enable : {true, false, true}) {
        f.EnablePages(enable);
        for (wxPanel* page : {f.m_panelGeneral, f.m_panelSpecial, f.m_panelAdvanced, f.m_panelLog})
            EXPECT_EQ(enable, page->IsThisEnabled());
        EXPECT_FALSE(f.m_spinCtrlPpmPeriod->IsThisEnabled());
        for (wxWindow* w : addressRow)
            EXPECT_FALSE(w->IsShown()) << w->GetName();
    }
    const wxString name = lang() == Language::German ? "config_window_page_de_" : "config_window_page_en_";
    // Screenshot numbers count from one: page 0 becomes "config_window_page_en_1" in the English
    // run.
    for (size_t page = 0; page < f.m_notebook2->GetPageCount(); ++page) {
        f.m_notebook2->SetSelection(page);
        guitest::Screenshot(frame, name + wxString::Format("%zu", page + 1));
    }
}

TEST_P(StartupTest, ExpertSettingsAreHidden)
{
    ConfigWindowProbe& f = *frame;
    std::vector<wxWindow*> hidden;
    // Each group's windows, nested ones and box frames included, are gathered into one list.
    for (wxSizer* group : std::initializer_list<wxSizer*>{
             f.bSizerID2Func, f.bSizerSetpComType, f.sbSizerAdvancedFeatures, f.bSizerPwmAndFreewheel,
             f.fgSizerCheckboxCurControl, f.fgSizerMinCurrentControl, f.fgSizerFineCalibGain,
             f.fgSizerGovExpertParams, f.fgSizerBrakeLimit, f.sbSizerMotorSpecific})
        WindowsOf(group, hidden);
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             f.m_staticTextAmpCalib, f.m_staticTextFineCalIGain, f.m_staticTextHW_AmpCalib, f.m_textCtrlHW_AmpCalib,
             f.m_staticText332111, f.m_staticText33211, f.m_textCtrlOverSpeeds, f.m_staticline10111,
             f.m_staticline10112, f.m_textCtrlSyncLostPrev})
        hidden.push_back(w);
    // More than 30 windows must be gathered, so an emptied or renamed group cannot make the
    // visibility loop pass trivially.
    ASSERT_GT(hidden.size(), 30u);
    for (wxWindow* w : hidden)
        EXPECT_FALSE(w->IsShown()) << w->GetName() << " " << w->GetLabel();
    // Settings outside the groups stay visible.
    EXPECT_TRUE(f.m_spinCtrlPpmPeriod->IsShown());
    EXPECT_TRUE(f.m_textCtrlRxFails->IsShown());
}

TEST_P(StartupTest, CommandButtonToolTipsInTheEnglishBuildOnly)
{
    const bool en = lang() == Language::English;
    // Each expectation depends on the build: the English texts, or no tooltip in the German build.
    EXPECT_EQ(en ? "Click here and connect the ESC" : "", ToolTipOf(frame->m_buttonConnect));
    EXPECT_EQ(en ? "Read out all settings from the ESC" : "", ToolTipOf(frame->m_buttonRead));
    EXPECT_EQ(en ? "Write back all settings to the ESC" : "", ToolTipOf(frame->m_buttonWrite));
}

TEST_P(StartupTest, LogoIsShownDisabledAtTheTopLeftOfItsPanel)
{
    wxStaticBitmap* logo = frame->Logo();
    ASSERT_NE(nullptr, logo);
    EXPECT_EQ(frame->m_panelLogo, logo->GetParent());
    EXPECT_EQ("staticBitmap", logo->GetName());
    // The logo has no sizer, so its place is fixed at the panel's origin rather than set by
    // layout.
    EXPECT_EQ(nullptr, logo->GetContainingSizer());
    EXPECT_EQ(wxPoint(0, 0), logo->GetPosition());
    EXPECT_FALSE(logo->IsThisEnabled());
    const wxBitmap expected = LogoBitmap();
    ASSERT_TRUE(expected.IsOk());
    // Only the size is compared with the embedded picture, not its pixels.
    EXPECT_EQ(expected.GetSize(), logo->GetBitmap().GetSize());
}

TEST_P(StartupTest, SharedStateAndPresetTables)
{
    const ConfigWindowProbe& f = *frame;
    // With no command running, Command() reads DONE and the baud rate is 9600.
    EXPECT_EQ(DONE, f.Command());
    EXPECT_EQ(9600u, f.Baud());
    EXPECT_EQ(0, f.GaugeValue());
    EXPECT_FALSE(f.FixedBattCapEna());
    EXPECT_EQ(-1, f.ReservedTeleType());
    EXPECT_STREQ(L"", f.SwVersionText());
    EXPECT_STREQ(L"", f.SerialText());
    const Boot_Header_t zeroHw{};
    const FW_Header_t zeroFw{};
    // Value-initialised headers are all zero bytes, so memcmp shows that neither header holds data
    // before a connect.
    EXPECT_EQ(0, std::memcmp(&zeroHw, &f.HwHeader(), sizeof zeroHw));
    EXPECT_EQ(0, std::memcmp(&zeroFw, &f.FwHeader(), sizeof zeroFw));
    EXPECT_FALSE(f.RecordBusy());

    // The window's preset tables must match PresetTables.h byte for byte.
    EXPECT_EQ(0, std::memcmp(kSpinUpChoicesCompare, f.SpinUpPresets(), sizeof kSpinUpChoicesCompare));
    EXPECT_EQ(0, std::memcmp(kGovernorSetP, f.GovernorP(), sizeof kGovernorSetP));
    EXPECT_EQ(0, std::memcmp(kGovernorSetI, f.GovernorI(), sizeof kGovernorSetI));
    EXPECT_EQ(4, f.UserPGain());
    EXPECT_EQ(3, f.UserIGain());
}

TEST_P(StartupTest, AboutBoxIsModalAndChangesNothing)
{
    SeenBox seen;
    // The Help menu's first item is taken as About; the menu event is dispatched directly instead
    // of being clicked.
    wxMenuItem* item = frame->m_menuHelp->FindItemByPosition(0);
    wxCommandEvent chosen(wxEVT_MENU, item->GetId());
    chosen.SetEventObject(frame);
    // wxTEST_DIALOG runs the handler while ExpectBox answers the modal box and records it in seen;
    // shown == 1 means exactly one box opened.
    wxTEST_DIALOG(frame->ProcessWindowEvent(chosen), ExpectBox(&seen));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ(" Version V0.928", seen.message);
    EXPECT_EQ(lang() == Language::German ? wxString(L"Über Zelto-Config") : wxString("About Zelto-Config"),
              seen.caption);
    // Only the button and icon bits are compared, so other style flags do not matter.
    EXPECT_EQ(wxOK | wxICON_INFORMATION, seen.style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK));
    // Closing the box starts no command and leaves the pages disabled.
    EXPECT_EQ(DONE, frame->Command());
    EXPECT_FALSE(frame->m_panelGeneral->IsThisEnabled());
}

TEST_P(StartupTest, FrameIconIsTheEmbeddedPicture)
{
    const wxIcon icon = FrameIcon();
    ASSERT_TRUE(icon.IsOk());
    // The frame icon built from the embedded picture must load at 32 by 32.
    EXPECT_EQ(wxSize(32, 32), icon.GetSize());
}

// Every test above runs once per language build.
INSTANTIATE_FOR_BOTH_LANGUAGES(StartupTest);

}  // namespace
