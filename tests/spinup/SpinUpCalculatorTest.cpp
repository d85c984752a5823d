// The calculator's logic: getters and setters, the sliders, OK, cancel and
// the close box, the curve panel's drawing and a screenshot with curves.
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include "DialogSpinUpCalculator.h"
#include "SpinUpFixture.h"

namespace {

// The dialog as if shown modally: records how it would end.
class CalculatorProbe : public DialogSpinUpCalculator {
public:
    using DialogSpinUpCalculator::DialogSpinUpCalculator;
    // Each code passed to EndModal, in call order, so a test can read how the dialog would have
    // ended without leaving a modal loop.
    std::vector<int> ended;
    // Answers true although the fixture only shows the window, and EndModal is captured, so the
    // dialog's end handling can run with no modal loop to leave.
    bool IsModal() const override { return true; }
    void EndModal(int code) override { ended.push_back(code); }
};

// The base fixture is parameterised by language (lang() gives the parameter) and holds the window
// under test in window.
class SpinUpCalculatorTest : public ShownWindowTest<CalculatorProbe> {
protected:
    // A reference to the base's pointer, so it always names whatever window the base holds, even
    // after SetUp sets it.
    CalculatorProbe*& dialog = window;

    // Values of the main window's defaults: 35, 70, 120, range 1000, 18000 us.
    void Fill(bool governor)
    {
        // Every value lies inside its control's range as checked in SpinUpDialogTest (Start
        // 0..100, Run 1..200, Fade 0..250, range up to 1600, period up to 65535), so the controls
        // keep them unchanged.
        dialog->SetStartValue(35);
        dialog->SetRunValue(70);
        dialog->SetFadeValue(120);
        dialog->SetRange(1000);
        dialog->SetPpmPeriod(18000);
        dialog->SetGovMode(governor);
    }
};

TEST_P(SpinUpCalculatorTest, TitleStyleAndPlace)
{
    // The title is the English one in both languages; only the frame style differs.
    EXPECT_EQ("Zelto ESC Spin-Up calculator", dialog->GetTitle());
    // Only the German dialog can be resized and minimised; the close box and caption are present
    // in both languages.
    const bool german = lang() == Language::German;
    EXPECT_EQ(german, dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(german, dialog->HasFlag(wxMINIMIZE_BOX));
    EXPECT_TRUE(dialog->HasFlag(wxCLOSE_BOX));
    EXPECT_TRUE(dialog->HasFlag(wxCAPTION));
}

TEST_P(SpinUpCalculatorTest, SettersAndGetters)
{
    // Fill goes through the setters; each control must then show exactly the value it was given.
    Fill(false);
    EXPECT_EQ(35, dialog->m_slider_Start->GetValue());
    EXPECT_EQ(70, dialog->m_slider_Run->GetValue());
    EXPECT_EQ(120, dialog->m_slider_Fade->GetValue());
    EXPECT_EQ(1000, dialog->m_spinCtrlStickRange->GetValue());
    EXPECT_EQ(18000, dialog->m_spinCtrlImpPeriod->GetValue());
    EXPECT_FALSE(dialog->m_checkBoxGovSel->GetValue());

    // Getters read the controls at the moment of the call.
    dialog->m_slider_Start->SetValue(12);
    dialog->m_slider_Run->SetValue(99);
    dialog->m_slider_Fade->SetValue(3);
    dialog->m_spinCtrlStickRange->SetValue(1500);
    dialog->m_spinCtrlImpPeriod->SetValue(2500);
    dialog->m_checkBoxGovSel->SetValue(true);
    // The controls were changed directly, bypassing the setters, so these values can only come
    // from reading the controls at call time.
    EXPECT_EQ(12, dialog->GetStartValue());
    EXPECT_EQ(99, dialog->GetRunValue());
    EXPECT_EQ(3, dialog->GetFadeValue());
    EXPECT_EQ(1500, dialog->GetRange());
    EXPECT_EQ(2500, dialog->GetPpmPeriod());
    EXPECT_TRUE(dialog->GetGovMode());
}

// A Run scroll event (the form's binding) and a slider's command event (the
// binding on the dialog, for all three sliders) both raise Run to Start.
TEST_P(SpinUpCalculatorTest, SlidersKeepRunAtLeastStart)
{
    // Run is set directly below Start. wxSlider::SetValue sends no event, so nothing corrects Run
    // until the event below is sent.
    Fill(true);
    dialog->m_slider_Run->SetValue(20);
    dialog->m_slider_Start->SetValue(50);
    // All three sliders share kSpinUpSliderId, so the id alone does not tell the handlers which
    // slider moved.
    wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, kSpinUpSliderId);
    SendTo(dialog->m_slider_Run, scroll);
    EXPECT_EQ(50, dialog->m_slider_Run->GetValue());

    // For each slider, Run is first set back below Start 60. Sending wxEVT_SLIDER from that slider
    // must lift Run to 60; the tooltip in the failure message names the slider.
    for (wxSlider* moved : {dialog->m_slider_Start, dialog->m_slider_Fade, dialog->m_slider_Run}) {
        dialog->m_slider_Run->SetValue(10);
        dialog->m_slider_Start->SetValue(60);
        wxCommandEvent updated(wxEVT_SLIDER, kSpinUpSliderId);
        SendTo(moved, updated);
        EXPECT_EQ(60, dialog->m_slider_Run->GetValue()) << moved->GetToolTipText();
    }

    // Run above Start stays.
    dialog->m_slider_Run->SetValue(150);
    // Run 150 is already above Start 60, so the event must leave it unchanged; none of these
    // events may end the dialog.
    wxCommandEvent updated(wxEVT_SLIDER, kSpinUpSliderId);
    SendTo(dialog->m_slider_Start, updated);
    EXPECT_EQ(150, dialog->m_slider_Run->GetValue());
    EXPECT_TRUE(dialog->ended.empty());
}

TEST_P(SpinUpCalculatorTest, OkCancelAndCloseBoxEndTheDialog)
{
    // The button ids are plain ones, not wxID_OK or wxID_CANCEL, so the codes recorded in ended
    // come from the dialog's own button handlers.
    wxCommandEvent ok(wxEVT_BUTTON, dialog->m_buttonOK->GetId());
    SendTo(dialog->m_buttonOK, ok);
    wxCommandEvent cancel(wxEVT_BUTTON, dialog->m_button10->GetId());
    SendTo(dialog->m_button10, cancel);
    // Close is sent as a close event and Pump lets it be handled; the close box must end the
    // dialog with wxID_CANCEL, like the cancel button.
    dialog->Close();
    guitest::Pump();
    EXPECT_EQ((std::vector<int>{wxID_OK, wxID_CANCEL, wxID_CANCEL}), dialog->ended);
}

// The panel draws the dialog's values, through the getters, with the
// labels of its language.
TEST_P(SpinUpCalculatorTest, PanelDrawsTheDialogsValues)
{
    // Fade is changed directly after Fill. The expected drawing uses 130, so this check shows that
    // the panel reads the dialog through its getters at draw time.
    Fill(false);
    dialog->m_slider_Fade->SetValue(130);
    const SpinUpCurveWords words = lang() == Language::German ? SpinUpCurveWords{L"Hochlauf:", L"AuRo-Abbruch:"}
                                                              : SpinUpCurveWords{L"SpinUp:", L"Bailout:"};
    // A scratch table that DrawSpinUp fills with step values; its contents are not checked.
    std::vector<std::uint16_t> table(kSpinUpTableSize);
    const auto expected = DrawSpinUp({.start = 35, .run = 70, .fade = 130, .range = 1000, .governor = false,
                                      .pulsePeriod = 18000},
                                     words, table);
    const auto drawn = dialog->m_spinupwidget->Drawing();
    EXPECT_EQ(expected, drawn);
    // The run-up gives 57 red segments (58 entries of 35 reach 2 x 1000), then a white end line
    // and its label. The bailout at Run 70 gives 28 blue segments, then its white line and label.
    ASSERT_EQ(57u + 2 + 28 + 2, drawn.size());
    // Index 58 is the run-up label, right after its 57 lines and white line: 0.018 s x 57 = 1.026
    // s, shown as "1.0". The bailout is 0.018 s x 28 = 0.504 s, shown as "0.5".
    EXPECT_EQ(std::wstring(words.runUp) + L"1.0 sec.(100%)", drawn[58].text);
    EXPECT_EQ(std::wstring(words.bailout) + L"0.5 sec.(100%)", drawn.back().text);
}

// The calculator with curves, for review.
TEST_P(SpinUpCalculatorTest, Screenshot)
{
    Fill(false);
    // The panel is refreshed and events are pumped so that its paint handler has run before the
    // screenshot is taken.
    dialog->m_spinupwidget->Refresh(true);
    guitest::Pump();
    const wxString path = guitest::Screenshot(
        dialog, lang() == Language::German ? "spinup_calculator_de" : "spinup_calculator_en");
    ASSERT_FALSE(path.empty());

    // The panel's paint drew both curves.
    wxImage shot;
    ASSERT_TRUE(shot.LoadFile(path, wxBITMAP_TYPE_PNG));
    const wxRect panel = dialog->m_spinupwidget->GetScreenRect();
    // The panel's screen rectangle is mapped into the shot's pixels by subtracting this origin.
    // The loops then clip the rectangle to the image and skip negative coordinates.
    const wxPoint origin = dialog->GetClientAreaOrigin() + dialog->ClientToScreen(wxPoint(0, 0));
    int red = 0, blue = 0;
    for (int y = panel.y - origin.y; y < panel.GetBottom() - origin.y && y < shot.GetHeight(); ++y)
        for (int x = panel.x - origin.x; x < panel.GetRight() - origin.x && x < shot.GetWidth(); ++x) {
            if (x < 0 || y < 0)
                continue;
            const int r = shot.GetRed(x, y), g = shot.GetGreen(x, y), b = shot.GetBlue(x, y);
            // Only strongly saturated pixels count. More than 100 of each shows that both the red
            // run-up curve and the blue bailout curve were painted.
            red += r > 200 && g < 100 && b < 100;
            blue += b > 200 && r < 100 && g < 100;
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
}

// Every test above runs once in English and once in German.
INSTANTIATE_FOR_BOTH_LANGUAGES(SpinUpCalculatorTest);

// Replayed on a memory device context, one-pixel vertical lines cover
// exactly their column.
TEST(SpinUpReplayTest, VerticalLinesAreCrisp)
{
    wxBitmap bitmap(40, 320, 24);
    {
        // The device context is scoped so that the bitmap is released from it before
        // ConvertToImage reads it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        using P = SpinUpPrimitive;
        // Three one-pixel vertical lines, in white, red and blue, at x 5, 17 and 30, each running
        // from y 0 to y 308.
        SpinUpWidget::Replay(dc, {
                                     {P::Line, {255, 255, 255}, 5, 0, 5, 308, {}},
                                     {P::Line, {255, 0, 0}, 17, 0, 17, 308, {}},
                                     {P::Line, {0, 0, 255}, 30, 0, 30, 308, {}},
                                 });
    }
    const wxImage image = bitmap.ConvertToImage();
    struct Column {
        int x;
        unsigned char r, g, b;
    };
    // Rows 1 to 306 of each column must have exactly the line's colour, and both neighbouring
    // columns must stay black, so no line is widened or anti-aliased. The end rows are left out.
    for (const Column c : {Column{5, 255, 255, 255}, Column{17, 255, 0, 0}, Column{30, 0, 0, 255}}) {
        for (int y = 1; y < 307; ++y) {
            ASSERT_EQ(c.r, image.GetRed(c.x, y)) << c.x << "," << y;
            ASSERT_EQ(c.g, image.GetGreen(c.x, y)) << c.x << "," << y;
            ASSERT_EQ(c.b, image.GetBlue(c.x, y)) << c.x << "," << y;
            for (int x : {c.x - 1, c.x + 1})
                ASSERT_EQ(0, image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) << x << "," << y;
        }
    }
    // Nothing below the lines' end.
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(0, image.GetRed(x, 315) + image.GetGreen(x, 315) + image.GetBlue(x, 315)) << x;
}

}  // namespace
