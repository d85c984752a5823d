// The configuration tool's windows and dialogs, in both languages, on a
// laptop screen of 1366 x 768: each at most 1366 x 700 with every control
// inside, a minimum size that keeps them, and the identity boxes and titles
// shown whole.
#include <gtest/gtest.h>

#include <wx/notebook.h>

#include "BothLanguages.h"
#include "ConfigDialogComm.h"
#include "DialogRCSystem.h"
#include "DialogSpinUpCalculator.h"
#include "FitChecks.h"
#include "Gates.h"
#include "MainFrameText.h"
#include "Presets.h"
#include "ShownWindowTest.h"
#include "Zelto_ConfigMainFrame.h"

namespace {

// Each check runs on the shown main window once per language, read through lang(); the
// instantiation at the end of the file makes both instances.
class ConfigWindowsFit : public ShownWindowTest<Zelto_ConfigMainFrame> {
protected:
    void SetUp() override
    {
        // The laptop screen is checked before the base class sets up and shows the window.
        ExpectLaptopScreen();
        ShownWindowTest::SetUp();
    }
    // Appends the language's name in parentheses, so a failure message tells which language's
    // window broke.
    std::string Name(const char* what) const { return std::string(what) + " (" + LanguageName(lang()) + ")"; }

    // A reference to the base's window pointer, so it always names the same window the base holds.
    Zelto_ConfigMainFrame*& frame = window;
};

TEST_P(ConfigWindowsFit, MainWindowWithEachPage)
{
    const std::string shot = lang() == Language::German ? "fit_main_de" : "fit_main_en";
    // Each page is selected in turn and the whole window is checked with it shown; screenshot
    // names count from 1, so page 0 gives "_page1".
    for (size_t page = 0; page < frame->m_notebook2->GetPageCount(); ++page) {
        frame->m_notebook2->SetSelection(page);
        const std::string title(frame->m_notebook2->GetPageText(page).utf8_str());
        ExpectFitsLaptop(frame, Name(("main window, page " + title).c_str()));
        guitest::Screenshot(frame, shot + "_page" + std::to_string(page + 1));
    }
    // Back to the first page before the screen shot.
    frame->m_notebook2->SetSelection(0);
    guitest::ScreenshotOfScreen(lang() == Language::German ? "fit_screen_main_de" : "fit_screen_main_en");
}

TEST_P(ConfigWindowsFit, MainWindowKeepsItsControlsWhenShrunkAndGrows)
{
    ExpectMinimumKeepsControlsAndGrowingWorks(frame, Name("main window"));
    // Grown, the pages and the bottom row take the room.
    const wxSize notebook = frame->m_notebook2->GetSize();
    const wxSize natural = frame->GetSize();
    // Grown by 120 x 40, the notebook must grow by exactly the same amount, so none of the added
    // room goes elsewhere.
    frame->SetSize(natural + wxSize(120, 40));
    guitest::Pump();
    EXPECT_EQ(notebook + wxSize(120, 40), frame->m_notebook2->GetSize());
    const wxRect status = frame->m_textCtrlStatusSmall->GetScreenRect();
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    // The status box's bottom must lie within 30 pixels of the client area's bottom.
    EXPECT_GT(status.GetBottom(), client.GetBottom() - 30) << "the bottom row stays at the bottom";
    // Restores the natural size after the growth check.
    frame->SetSize(natural);
}

TEST_P(ConfigWindowsFit, SpinUpCalculator)
{
    auto* dialog = new DialogSpinUpCalculator(frame, lang());
    dialog->Show();
    ExpectFitsLaptop(dialog, Name("spin-up calculator"));
    // The curve keeps its height.
    EXPECT_EQ(405, dialog->m_spinupwidget->GetSize().y);
    guitest::Screenshot(dialog, lang() == Language::German ? "fit_spinup_de" : "fit_spinup_en");
    guitest::ScreenshotOfScreen(lang() == Language::German ? "fit_screen_spinup_de" : "fit_screen_spinup_en");
    // Only a dialog with a resizable border gets the shrink-and-grow check; a fixed one is left at
    // the fit check.
    if (dialog->HasFlag(wxRESIZE_BORDER))
        ExpectMinimumKeepsControlsAndGrowingWorks(dialog, Name("spin-up calculator"));
    // Each dialog is made with new in its own test and destroyed before the test ends.
    dialog->Destroy();
}

TEST_P(ConfigWindowsFit, RcSystemDialog)
{
    // Made as the mode presets make it.
    auto* dialog = new DialogRCSystem(frame, -1, presets::PresetsTextFor(lang()).rcSystemTitle, wxDefaultPosition,
                                      wxSize(220, 145), wxDEFAULT_DIALOG_STYLE, lang());
    dialog->Show();
    ExpectFitsLaptop(dialog, Name("RC-system dialog"));
    // The width must cover the title's text extent plus kTitleBarRoom, or the title bar would cut
    // the title.
    EXPECT_GE(dialog->GetSize().x, dialog->GetTextExtent(dialog->GetTitle()).x + kTitleBarRoom);
    dialog->Destroy();
}

TEST_P(ConfigWindowsFit, ConnectionDialog)
{
    auto* dialog = new ConfigDialogComm(nullptr, lang());
    dialog->Show();
    ExpectFitsLaptop(dialog, Name("connection dialog"));
    dialog->Destroy();
}

TEST_P(ConfigWindowsFit, AboutBoxShowsItsWholeTitle)
{
    ExpectAboutTitleWhole(frame, MainFrameTextFor(lang()).aboutCaption,
                          lang() == Language::German ? "fit_screen_about_de" : "fit_screen_about_en");
}

// Every model name and placeholder of the model tables fits the Type box.
TEST_P(ConfigWindowsFit, TypeBoxShowsEveryModelTextWhole)
{
    for (const wchar_t* text : ModelTexts(lang())) {
        // ChangeValue sets the text without sending a text-change event; an empty result from
        // TextCutIn means nothing was cut.
        frame->m_textCtrlType->ChangeValue(text);
        EXPECT_EQ("", guitest::TextCutIn(frame->m_textCtrlType)) << wxString(text);
    }
}

INSTANTIATE_FOR_BOTH_LANGUAGES(ConfigWindowsFit);

}  // namespace
