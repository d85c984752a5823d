// The shell of the main window form: menus, notebook and bottom row, in both
// languages.
#include <wx/accel.h>
#include <wx/cshelp.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "FormFixture.h"

using formcheck::Control;

namespace {

// Getter handed to each bottom-row Control. It yields the frame window itself, in the way Special
// in the Special page tests yields the Special panel.
wxWindow* Frame(MainFrame& f) { return &f; }

// Describes the controls that lie outside the notebook pages: member, expected class and, through
// the chained calls, expected texts per language (English first), enabled state, range and value.
// Read and Write are expected disabled while Connect is enabled.
std::vector<Control> BottomRowControls()
{
    return {
        Control(FORM_MEMBER(m_buttonRead), "wxButton", Frame)
            .Label(L"Read", L"lese Werte")
            .Disabled()
            .MinSize(-1, -1, 110, -1),
        Control(FORM_MEMBER(m_buttonConnect), "wxButton", Frame)
            .Label(L"Connect", L"Verbinden")
            .MinSize(-1, -1, 110, -1),
        Control(FORM_MEMBER(m_buttonWrite), "wxButton", Frame)
            .Label(L"Write", L"schreibe Werte")
            .Disabled()
            .MinSize(-1, -1, 110, -1),
        Control(FORM_MEMBER(m_checkBoxUserView), "wxCheckBox", Frame).Label(L"User view", L"User Sicht").Value(0),
        Control(FORM_MEMBER(m_gaugeProcessing), "wxGauge", Frame).Range(0, 100).Value(0),
        Control(FORM_MEMBER(m_textCtrlStatusSmall), "wxTextCtrl", Frame).Label(L""),
        Control(FORM_MEMBER(m_notebook2), "wxNotebook", Frame),
    };
}

using Shell = FormTest;

// Each described control is checked against the language of the current test instance; the gauge
// is also required to run horizontally.
TEST_P(Shell, BottomRowAsDescribed)
{
    for (const Control& row : BottomRowControls())
        formcheck::CheckControl(*frame, row, lang());
    EXPECT_FALSE(frame->m_gaugeProcessing->IsVertical());
}

TEST_P(Shell, GaugeBarIsVisiblyHigh) { guitest::ExpectGaugeBarFillsItsHeight(frame->m_gaugeProcessing); }

// Only the German form sets a default item, the Read button; in the English form GetDefaultItem
// must return null.
TEST_P(Shell, ReadIsTheDefaultButtonOnlyInTheGermanBuild)
{
    wxWindow* expected = lang() == Language::German ? frame->m_buttonRead : nullptr;
    EXPECT_EQ(frame->GetDefaultItem(), expected);
}

// The frame's sizer is fgSizerAll with exactly two items, the notebook first. The user-view check
// box sits alone in a vertical box sizer, and the gauge sits alone in m_fgSizerLogo2.
TEST_P(Shell, MemberSizers)
{
    EXPECT_EQ(frame->GetSizer(), frame->fgSizerAll);
    ASSERT_NE(frame->fgSizerAll, nullptr);
    EXPECT_EQ(frame->fgSizerAll->GetItemCount(), 2u);
    EXPECT_EQ(frame->fgSizerAll->GetItem(size_t(0))->GetWindow(), frame->m_notebook2);

    ASSERT_NE(frame->bSizerUserView, nullptr);
    EXPECT_EQ(frame->bSizerUserView->GetOrientation(), wxVERTICAL);
    EXPECT_EQ(frame->bSizerUserView->GetItemCount(), 1u);
    EXPECT_NE(frame->bSizerUserView->GetItem(frame->m_checkBoxUserView), nullptr);

    ASSERT_NE(frame->m_fgSizerLogo2, nullptr);
    EXPECT_EQ(frame->m_fgSizerLogo2->GetItemCount(), 1u);
    EXPECT_NE(frame->m_fgSizerLogo2->GetItem(frame->m_gaugeProcessing), nullptr);
}

TEST_P(Shell, NotebookHoldsTheFourPagesWithGeneralSelected)
{
    const bool de = lang() == Language::German;
    wxNotebook* nb = frame->m_notebook2;
    // A fatal assert here keeps the loop below from indexing pages that do not exist.
    ASSERT_EQ(nb->GetPageCount(), 4u);
    wxPanel* const pages[] = {frame->m_panelGeneral, frame->m_panelSpecial, frame->m_panelAdvanced,
                              frame->m_panelLog};
    const wchar_t* const titles[] = {de ? L"Generelles" : L"General", de ? L"Spezielles" : L"Special",
                                     de ? L"Erweitert" : L"Advanced", de ? L"Log und Alarme" : L"Log and Alarms"};
    // Each of the four pages must be a wxPanel owned by the notebook, in the order General,
    // Special, Advanced, Log, with tab traversal and the tab text of the current language; `<< i`
    // names the failing page.
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(pages[i], nullptr) << i;
        EXPECT_EQ(nb->GetPage(i), pages[i]) << i;
        EXPECT_EQ(pages[i]->GetParent(), nb) << i;
        EXPECT_EQ(wxString(pages[i]->GetClassInfo()->GetClassName()), "wxPanel") << i;
        EXPECT_TRUE(pages[i]->HasFlag(wxTAB_TRAVERSAL)) << i;
        EXPECT_EQ(nb->GetPageText(i), titles[i]) << i;
    }
    EXPECT_EQ(nb->GetSelection(), 0);
}

// Expected menu item: its label in each language and the key that must go with Ctrl.
struct MenuItemSpec {
    const wchar_t* en;
    const wchar_t* de;
    int accelKey;  // 0: no accelerator
};

// The pointer to a member lets one table reach the menu on whichever frame is under test.
struct MenuSpec {
    wxMenu* MainFrame::*member;
    const wchar_t* titleEn;
    const wchar_t* titleDe;
    std::vector<MenuItemSpec> items;
};

TEST_P(Shell, MenusWithTheirItemsAndAccelerators)
{
    const bool de = lang() == Language::German;
    const std::vector<MenuSpec> menus = {
        {&MainFrame::m_menuFile, L"&File", L"&Datei",
         {{L"&Load", L"&Laden", 'L'}, {L"&Save", L"&Speichern", 'S'}, {L"E&xit", L"&Beenden", 'Q'}}},
        {&MainFrame::m_menuConfig, L"C&onfig", L"K&onfiguration", {{L"Connection", L"Verbindung", 0}}},
        {&MainFrame::m_menuHelp, L"&Help", L"&Hilfe", {{L"&About", L"&Info", 0}}},
    };
    ASSERT_NE(frame->m_menubar, nullptr);
    EXPECT_EQ(frame->GetMenuBar(), frame->m_menubar);
    ASSERT_EQ(frame->m_menubar->GetMenuCount(), menus.size());
    for (size_t m = 0; m < menus.size(); ++m) {
        const MenuSpec& spec = menus[m];
        // Applies the pointer to a member to this test's frame.
        wxMenu* menu = frame->*spec.member;
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(frame->m_menubar->GetMenu(m), menu);
        EXPECT_EQ(frame->m_menubar->GetMenuLabel(m), de ? spec.titleDe : spec.titleEn);
        ASSERT_EQ(menu->GetMenuItemCount(), spec.items.size());
        for (size_t i = 0; i < spec.items.size(); ++i) {
            const MenuItemSpec& is = spec.items[i];
            wxMenuItem* item = menu->FindItemByPosition(i);
            SCOPED_TRACE(item->GetItemLabel());
            // The item label may carry its accelerator after a tab, as in "&Load\tCtrl+L", so only
            // the text before the tab, mnemonic included, is compared.
            EXPECT_EQ(item->GetItemLabel().BeforeFirst('\t'), de ? is.de : is.en);
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
            EXPECT_TRUE(item->GetHelp().empty());
            EXPECT_TRUE(item->IsEnabled());
            // GetAccel hands back a new entry that the caller owns, or null when the item has
            // none; the unique_ptr frees it.
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            if (is.accelKey) {
                ASSERT_TRUE(accel);
                // Only Ctrl is allowed, so E&xit must be Ctrl+Q and not, say, Ctrl+Shift+Q.
                EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL);
                EXPECT_EQ(accel->GetKeyCode(), is.accelKey);
            } else {
                EXPECT_FALSE(accel);
            }
        }
    }
}

// The fixture builds the frame with this fixed title. Its client area must be at least the minimum
// size of fgSizerAll in both directions.
TEST_P(Shell, TitleAndSizeComeFromTheArguments)
{
    EXPECT_EQ(frame->GetTitle(), "Zelto Quillon");
    EXPECT_TRUE(frame->HasFlag(wxTAB_TRAVERSAL));
    // The frame is fitted to its contents: nothing is cut off.
    const wxSize needed = frame->fgSizerAll->GetMinSize();
    EXPECT_GE(frame->GetClientSize().x, needed.x);
    EXPECT_GE(frame->GetClientSize().y, needed.y);
}

// For review only: the frame with the General page, never compared by pixel.
TEST_P(Shell, Screenshot)
{
    // Let GTK paint the new window over whatever the screen showed before.
    for (int i = 0; i < 25; ++i) {
        // 25 rounds of one pump and a 20 ms sleep give the window about half a second to be drawn.
        guitest::Pump(1);
        wxMilliSleep(20);
    }
    // The file name differs per language; an empty path counts as a failed capture.
    const wxString path =
        guitest::Screenshot(frame, lang() == Language::German ? "main_general_de" : "main_general_en");
    EXPECT_FALSE(path.empty());
}

INSTANTIATE_FOR_BOTH_LANGUAGES(Shell);

// The help texts of the controls are kept by a help-controller provider that
// the form unit installs before the application starts.
TEST(HelpProvider, IsAHelpControllerProvider)
{
    // The cast yields null when no provider is installed or when it is of another type.
    EXPECT_NE(dynamic_cast<wxHelpControllerHelpProvider*>(wxHelpProvider::Get()), nullptr);
}

// Without a language argument the form takes the program's language.
TEST(ProgramLanguageDefault, ChoosesTheTextSet)
{
    // For each language the program language is set first, then a frame is built with no language
    // argument, and its first menu title and Connect label must match that language.
    for (Language lang : {Language::German, Language::English}) {
        guitest::SetProgramLanguage(lang);
        auto* frame = new MainFrame(nullptr);
        EXPECT_EQ(frame->m_menubar->GetMenuLabel(0), lang == Language::German ? "&Datei" : "&File");
        EXPECT_EQ(frame->m_buttonConnect->GetLabel(), lang == Language::German ? "Verbinden" : "Connect");
        // Destroy defers deletion of a top-level window, so the pump lets it complete before the
        // next frame is built.
        frame->Destroy();
        guitest::Pump();
    }
}

}  // namespace
