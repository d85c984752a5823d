// The presets in the real main window, both builds: questions, hints and the
// RC-system dialog through modal expectations; only Yes applies a preset;
// refusing never selects a radio item that does not exist.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <wx/testing.h>

#include "DialogRCSystem.h"
#include "EscSim.h"
#include "ExpectBox.h"
#include "BothLanguages.h"
#include "GuiTest.h"
#include "Zelto_ConfigMainFrame.h"

// The RC-system dialog as the window shows it: records its look, chooses an
// item and ends with a code.
struct SeenRcDialog {
    // Counts invocations; the tests expect exactly 1, so a second showing of the dialog within one
    // wxTEST_DIALOG call would fail them.
    int shown = 0;
    wxString title;
    wxSize size;
    wxWindow* parent = nullptr;
};

// Specialising wxExpectModal for DialogRCSystem lets wxTEST_DIALOG accept this dialog by its type,
// record what it looked like, and end it without a user.
template <>
class wxExpectModal<DialogRCSystem> : public wxExpectModalBase<DialogRCSystem> {
public:
    wxExpectModal(SeenRcDialog* seen, int code, int choose = 0) : m_seen(seen), m_code(code), m_choose(choose) {}

protected:
    // Runs in place of the modal loop, and its return value becomes ShowModal's result. The
    // selection is set before returning, so the window reads the chosen item from the choice as if
    // the user had picked it.
    int OnInvoked(DialogRCSystem* dlg) const override
    {
        ++m_seen->shown;
        m_seen->title = dlg->GetTitle();
        m_seen->size = dlg->GetSize();
        m_seen->parent = dlg->GetParent();
        dlg->m_choiceRCSystem->SetSelection(m_choose);
        return m_code;
    }

private:
    // Not owned: the tests pass the address of a local SeenRcDialog, which must outlive the
    // wxTEST_DIALOG call that uses it.
    SeenRcDialog* m_seen;
    int m_code;
    int m_choose;
};

// Reaches the frame's members directly and holds a reference, so the frame must outlive it;
// TearDown resets it before destroying the frame.
class PresetsProbe {
public:
    explicit PresetsProbe(Zelto_ConfigMainFrame& frame) : f(frame) {}
    EEConfig& Record() { return f.Config; }
    FW_Header_t& FwHeader() { return f.m_FW_FileheaderTarget; }
    void Show() { f.CopyValuesToWidgets(); }
    // After a Yes this follows the applied mode: the first test expects MODE_MOTOR here as on the
    // radio.
    int OrigMode() const { return f.m_orig_Mode_selection; }
    // Sets the radio first and then calls the handler directly with the same item in the event.
    // The handler thus sees the new item both on the control and in the event, as after a click.
    void ChooseMode(int item)
    {
        f.m_radioBoxModeSetting->SetSelection(item);
        wxCommandEvent event(wxEVT_RADIOBOX, f.m_radioBoxModeSetting->GetId());
        event.SetInt(item);
        f.OnRadioModeChanged(event);
    }
    // Same pattern as ChooseMode: the selection is set first, and then the handler is called
    // directly.
    void ChooseThrResp(int item)
    {
        f.m_choiceSpinnUp->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, f.m_choiceSpinnUp->GetId());
        event.SetInt(item);
        f.OnChoiceThrRespSelected(event);
    }

    Zelto_ConfigMainFrame& f;
};

namespace {

// Keeps only the button set and icon bits of a box style, so flags such as wxNO_DEFAULT do not
// disturb the comparison; that flag is checked on its own further down.
constexpr long kBoxKind = wxOK | wxCANCEL | wxYES_NO | wxICON_MASK;

// Each TEST_P below runs once per Language.
class PresetsWindowTest : public ::testing::TestWithParam<Language> {
protected:
    // The language is set before the frame is built, because the frame takes it at construction.
    // Pump lets the shown frame settle before the probe is made and the firmware version is put in
    // the target header.
    void SetUp() override
    {
        guitest::SetProgramLanguage(lang());
        frame = new Zelto_ConfigMainFrame(nullptr, lang());
        frame->Show();
        guitest::Pump();
        probe = std::make_unique<PresetsProbe>(*frame);
        probe->FwHeader().FW_Version = 103300;
    }
    // The probe goes first so it never holds a dangling reference. Destroy only schedules
    // deletion, and Pump carries it out. English is restored so that later tests start from the
    // same language.
    void TearDown() override
    {
        probe.reset();
        frame->Destroy();
        guitest::Pump();
        guitest::SetProgramLanguage(Language::English);
    }
    Language lang() const { return GetParam(); }
    // The expected texts for the running language, so one assertion checks both builds.
    const presets::PresetsText& T() const { return presets::PresetsTextFor(lang()); }

    // A record with the given mode, shown in the controls.
    void ShowRecord(uint8_t mode)
    {
        // Starts from the simulated ESC's default record, so only the mode (and the data set
        // version) differ from it. Assigning the record and then calling Show makes the radio
        // reflect the given mode.
        EEConfig r = escsim::DefaultRecord();
        r.DataSetVersion = 6;
        r.ProgrammedMode = mode;
        probe->Record() = r;
        probe->Show();
    }
    int Radio() const { return frame->m_radioBoxModeSetting->GetSelection(); }
    // Checks that exactly one box was seen, with its caption and text. Its style is masked with
    // kBoxKind.
    static void ExpectBoxSeen(const SeenBox& seen, const wchar_t* caption, const wchar_t* message, long kind,
                              wxWindow* parent)
    {
        EXPECT_EQ(1, seen.shown);
        EXPECT_EQ(wxString(caption), seen.caption);
        EXPECT_EQ(wxString(message), seen.message);
        EXPECT_EQ(kind, seen.style & kBoxKind);
        // A box without a parent gets the active window from the toolkit.
        if (parent) {
            EXPECT_EQ(parent, seen.parent);
        }
    }

    // A raw pointer, because the frame ends with Destroy, not delete.
    Zelto_ConfigMainFrame* frame = nullptr;
    std::unique_ptr<PresetsProbe> probe;
    NoUnexpectedDialogs noDialogs;
};

// A record holding 0x72 shows as MODE_GOV. Choosing Motor asks one question without a parent; Yes
// then writes 0x75 and the preset's fields, and moves both the radio and the remembered mode to
// Motor.
TEST_P(PresetsWindowTest, YesAppliesThePresetAndShowsIt)
{
    ShowRecord(0x72);
    SeenBox question;
    // wxTEST_DIALOG runs the call and answers the expected dialogs in order; here it is one box,
    // answered Yes.
    wxTEST_DIALOG(probe->ChooseMode(MODE_MOTOR), ExpectBox(&question, wxID_YES));
    ExpectBoxSeen(question, T().questionCaption, T().questionMotor, wxYES_NO | wxICON_QUESTION, nullptr);
    EXPECT_EQ(0x75, probe->Record().ProgrammedMode);
    EXPECT_EQ(0, probe->Record().BrakePwm);
    EXPECT_EQ(1, probe->Record().StartupBehave);
    EXPECT_EQ(MODE_MOTOR, Radio());
    EXPECT_EQ(MODE_MOTOR, probe->OrigMode());
    // The controls show the preset: plane middle throttle response.
    EXPECT_EQ(17, frame->m_spinCtrlThrRespStart->GetValue());
    EXPECT_EQ(35, frame->m_spinCtrlThrRespRun->GetValue());
}

// No, and a box closed by the window manager (Cancel), change nothing.
TEST_P(PresetsWindowTest, NoAndCancelLeaveEverythingUnchanged)
{
    // ShowRecord runs in every pass, so the Cancel pass does not start from whatever the No pass
    // left.
    for (int answer : {wxID_NO, wxID_CANCEL}) {
        ShowRecord(0x72);
        const EEConfig before = probe->Record();
        SeenBox question;
        wxTEST_DIALOG(probe->ChooseMode(MODE_MOTOR), ExpectBox(&question, answer));
        EXPECT_EQ(1, question.shown);
        // A byte-for-byte comparison of the whole record, so a change to any field is caught.
        EXPECT_EQ(0, std::memcmp(&before, &probe->Record(), sizeof before)) << answer;
        // The radio goes back to the item a 0x72 record shows, not to the refused Motor.
        EXPECT_EQ(MODE_GOV, Radio()) << answer;
    }
}

// The record is set again only before the second step; the Glider and Free steps each start from
// what the step before applied.
TEST_P(PresetsWindowTest, HintsAndTheFreeModeNotice)
{
    // From the plane motor mode to a helicopter mode: no hint.
    ShowRecord(0x75);
    SeenBox q1;
    wxTEST_DIALOG(probe->ChooseMode(MODE_GOV_STORE), ExpectBox(&q1, wxID_YES));
    ExpectBoxSeen(q1, T().questionGovStoreCaption, T().questionGovStore, wxYES_NO | wxICON_QUESTION, nullptr);
    EXPECT_EQ(1, probe->Record().KMotor);
    EXPECT_EQ(1, probe->Record().KMotorExt);
    // From the free mode: the heli hint.
    ShowRecord(0x7F);
    SeenBox q2, hint;
    // Two expectations in order: the question answered Yes, then the hint. The hint has a parent
    // (the frame), while the question has none.
    wxTEST_DIALOG(probe->ChooseMode(MODE_GOV), ExpectBox(&q2, wxID_YES), ExpectBox(&hint));
    ExpectBoxSeen(hint, T().heliHintCaption, T().heliHint, wxOK | wxICON_INFORMATION, frame);
    // Glider after Gov.: the glider hint.
    SeenBox q3, hint3;
    wxTEST_DIALOG(probe->ChooseMode(MODE_GLIDER), ExpectBox(&q3, wxID_YES), ExpectBox(&hint3));
    // The glider hint uses the glider caption with the plane hint text.
    ExpectBoxSeen(hint3, T().gliderHintCaption, T().planeHint, wxOK | wxICON_INFORMATION, frame);
    EXPECT_EQ(0x74, probe->Record().ProgrammedMode);
    // The free mode: a notice, no question.
    SeenBox notice;
    wxTEST_DIALOG(probe->ChooseMode(MODE_FREE), ExpectBox(&notice));
    ExpectBoxSeen(notice, T().freeCaption, T().freeMessage, wxOK | wxICON_INFORMATION, frame);
    EXPECT_EQ(0x7F, probe->Record().ProgrammedMode);
    EXPECT_EQ(MODE_FREE, Radio());
}

// Cancelled or closed, the dialog changes nothing, and the radio goes back to
// the mode the record holds: it never shows a mode that was not applied.
TEST_P(PresetsWindowTest, NoModeProgrammedCancelledDialogChangesNothing)
{
    // Each of these mode bytes shows as MODE_FREE (asserted below), so choosing Gov. takes the
    // no-mode path.
    for (const uint8_t mode : {uint8_t{0x80}, uint8_t{0xFF}, uint8_t{0x82}}) {
        for (const int code : {wxID_CANCEL, wxID_CLOSE}) {
            SCOPED_TRACE(testing::Message() << int(mode) << " " << code);
            ShowRecord(mode);
            ASSERT_EQ(MODE_FREE, Radio());
            const EEConfig before = probe->Record();
            // The zero value is captured to show that the RC system's values are not applied when
            // the dialog ends with Cancel or Close.
            const int zero = frame->m_spinCtrlStZero->GetValue();
            SeenBox notice;
            SeenRcDialog dialog;
            // Only the notice and the dialog appear; no question follows when the dialog is not
            // ended with OK.
            wxTEST_DIALOG(probe->ChooseMode(MODE_GOV), ExpectBox(&notice),
                          wxExpectModal<DialogRCSystem>(&dialog, code));
            ExpectBoxSeen(notice, T().noModeCaption, T().noModeNotice, wxOK | wxICON_INFORMATION, frame);
            EXPECT_EQ(1, dialog.shown);
            // The same literal title in both languages.
            EXPECT_EQ("RC-System", dialog.title);
            EXPECT_EQ(frame, dialog.parent);
            EXPECT_EQ(0, std::memcmp(&before, &probe->Record(), sizeof before));
            EXPECT_EQ(MODE_FREE, Radio());
            EXPECT_EQ(zero, frame->m_spinCtrlStZero->GetValue());
        }
    }
}

// Every mode question resets the settings on Yes: No is its default button.
TEST_P(PresetsWindowTest, ModeQuestionsDefaultToNo)
{
    // Goes over every radio item from MODE_V_GOV up to, but not including, MODE_FREE, which relies
    // on the enum order. Motor starts from 0x72 because 0x75 is what Motor applies, so every
    // choice is a real change.
    for (int mode = MODE_V_GOV; mode < MODE_FREE; ++mode) {
        SCOPED_TRACE(mode);
        ShowRecord(mode == MODE_MOTOR ? 0x72 : 0x75);
        SeenBox question;
        wxTEST_DIALOG(probe->ChooseMode(mode), ExpectBox(&question, wxID_NO));
        EXPECT_EQ(1, question.shown);
        EXPECT_EQ(wxYES_NO | wxICON_QUESTION, question.style & kBoxKind);
        // Checked on its own, because kBoxKind masks this bit out.
        EXPECT_TRUE(question.style & wxNO_DEFAULT);
    }
}

// Unlike Gov. in the cancelled-dialog test, V-Gov. on a record without a mode shows a
// recommendation before the notice. With Jeti chosen and OK, the RC values are applied before the
// question, so No keeps them.
TEST_P(PresetsWindowTest, NoModeProgrammedJetiWithYesAndWithNo)
{
    for (int answer : {wxID_YES, wxID_NO}) {
        SCOPED_TRACE(answer);
        ShowRecord(0x80);
        SeenBox recommendation, notice, question, hint;
        SeenRcDialog dialog;
        if (answer == wxID_YES) {
            wxTEST_DIALOG(probe->ChooseMode(MODE_V_GOV), ExpectBox(&recommendation), ExpectBox(&notice),
                          wxExpectModal<DialogRCSystem>(&dialog, wxID_OK, presets::RC_JETI),
                          ExpectBox(&question, wxID_YES), ExpectBox(&hint));
            ExpectBoxSeen(hint, T().heliHintCaption, T().heliHint, wxOK | wxICON_INFORMATION, frame);
            EXPECT_EQ(0x71, probe->Record().ProgrammedMode);
            EXPECT_EQ(MODE_V_GOV, Radio());
        } else {
            wxTEST_DIALOG(probe->ChooseMode(MODE_V_GOV), ExpectBox(&recommendation), ExpectBox(&notice),
                          wxExpectModal<DialogRCSystem>(&dialog, wxID_OK, presets::RC_JETI),
                          ExpectBox(&question, wxID_NO));
            // On No, the mode byte stays 0x80.
            EXPECT_EQ(0x80, probe->Record().ProgrammedMode);
            // Back to the item a record without a mode shows, never to none.
            EXPECT_EQ(MODE_FREE, Radio());
        }
        ExpectBoxSeen(recommendation, T().recommendCaption, T().recommendation, wxOK | wxICON_INFORMATION, frame);
        // The question has no parent, as in the other questions.
        ExpectBoxSeen(question, T().questionCaption, T().questionVGov, wxYES_NO | wxICON_QUESTION, nullptr);
        // The RC system's values whatever the answer.
        EXPECT_EQ(kTeleItemJetiExBus, frame->m_choiceTeleType->GetSelection());
        EXPECT_EQ(1020, frame->m_spinCtrlStZero->GetValue());
        EXPECT_EQ(950, frame->m_spinCtrlStRange->GetValue());
        EXPECT_EQ(20000, frame->m_spinCtrlPpmPeriod->GetValue());
    }
}

// Others runs through the whole Yes path and adds a last box, with the no-mode caption and the
// heli hint text. StZero stays as it was, unlike the Jeti case.
TEST_P(PresetsWindowTest, OthersShowsItsBoxAndGoesBack)
{
    ShowRecord(0x80);
    const int zero = frame->m_spinCtrlStZero->GetValue();
    SeenBox notice, question, hint, others;
    SeenRcDialog dialog;
    wxTEST_DIALOG(probe->ChooseMode(MODE_GOV), ExpectBox(&notice),
                  wxExpectModal<DialogRCSystem>(&dialog, wxID_OK, presets::RC_OTHERS), ExpectBox(&question, wxID_YES),
                  ExpectBox(&hint), ExpectBox(&others));
    ExpectBoxSeen(others, T().noModeCaption, T().heliHint, wxOK | wxICON_INFORMATION, frame);
    EXPECT_EQ(0x72, probe->Record().ProgrammedMode);
    EXPECT_EQ(MODE_GOV, Radio());
    EXPECT_EQ(zero, frame->m_spinCtrlStZero->GetValue());
}

TEST_P(PresetsWindowTest, ThrottleResponsePresets)
{
    // From a glider record, item 1 loads 17/35/238 and disables the start spin and the expo label.
    ShowRecord(0x74);  // glider
    probe->ChooseThrResp(1);  // Middle
    EXPECT_EQ(17, frame->m_spinCtrlThrRespStart->GetValue());
    EXPECT_EQ(35, frame->m_spinCtrlThrRespRun->GetValue());
    EXPECT_EQ(238, frame->m_spinCtrlThrRespFade->GetValue());
    // IsThisEnabled reads each control's own state, not its parents'.
    for (wxWindow* w : {static_cast<wxWindow*>(frame->m_spinCtrlThrRespStart),
                        static_cast<wxWindow*>(frame->m_staticTextThrRespExpo)})
        EXPECT_FALSE(w->IsThisEnabled());
    ShowRecord(0x71);  // external governor: any item loads row 3
    // With 0x71, items 0, 1 and 2 all give 2/50/150, so the chosen item does not matter there.
    for (int item : {0, 1, 2}) {
        probe->ChooseThrResp(item);
        EXPECT_EQ(2, frame->m_spinCtrlThrRespStart->GetValue());
        EXPECT_EQ(50, frame->m_spinCtrlThrRespRun->GetValue());
        EXPECT_EQ(150, frame->m_spinCtrlThrRespFade->GetValue());
    }
}

// Creates the parameterised runs of PresetsWindowTest for both languages.
INSTANTIATE_FOR_BOTH_LANGUAGES(PresetsWindowTest);

}  // namespace
