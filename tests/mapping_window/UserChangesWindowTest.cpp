// A user's changes in the real window against the simulated ESC: what is
// chosen is written, read back and shown; an input refused while a command
// runs puts its control back; a record the tool cannot edit is never written.
#include <fstream>

#include "ChooseFile.h"
#include "Gates.h"
#include "HandlerWindow.h"

namespace {

class UserChangesTest : public WindowTest {
protected:
    void Connect(const EEConfig& record)
    {
        sim.SetRecord(record);
        RunCommand(LOGIN_TARGET, 2);
        ASSERT_EQ(LOGIN_TARGET_DONE, frame->results.back());
    }
    // Sets the control as the user does and handles its event.
    static void Input(wxWindow* control, int value)
    {
        UserInput(control, value);
        guitest::Pump();
    }
    void Write()
    {
        const size_t before = frame->results.size();
        Input(frame->m_buttonWrite, 0);
        ASSERT_TRUE(PumpUntil([&] { return frame->results.size() > before && !frame->RecordBusy(); }));
        ASSERT_EQ(WRITE_EEPROM_DONE, frame->results.back());
    }
    void Read()
    {
        RunCommand(READ_EEPROM, 1);
        ASSERT_EQ(READ_EEPROM_DONE, frame->results.back());
    }
};

// Governor store written, then governor: the switch reaches the ESC although
// the motor-constant text shows the same "0" both times.
TEST_P(UserChangesTest, GovernorAndGovernorStoreBothReachTheEsc)
{
    NoUnexpectedDialogs noDialogs;
    EEConfig r = escsim::DefaultRecord();
    r.DisableGovMode = 0;
    r.KMotor = 0;
    r.KMotorExt = 0;
    Connect(r);
    EXPECT_EQ(1, frame->m_radioBoxRpm->GetSelection());

    Input(frame->m_radioBoxRpm, 2);  // "Gov. store"
    Write();
    EXPECT_EQ(0, sim.Record().DisableGovMode);
    EXPECT_EQ(1, sim.Record().KMotor);
    EXPECT_EQ(0, sim.Record().KMotorExt);
    EXPECT_EQ(1, sim.Record().DilaPattern);
    Read();
    EXPECT_EQ(2, frame->m_radioBoxRpm->GetSelection());

    Input(frame->m_radioBoxRpm, 1);  // "Gov."
    Write();
    EXPECT_EQ(0, sim.Record().KMotor);
    EXPECT_EQ(0, sim.Record().DilaPattern);
    Read();
    EXPECT_EQ(1, frame->m_radioBoxRpm->GetSelection());
}

// "Other (Industrial)" after another protocol, and after a record whose
// value has no item.
TEST_P(UserChangesTest, OtherTelemetryCanBeChosenAgain)
{
    constexpr int kOther = 10;
    for (const uint8_t start : {uint8_t(0xFF), uint8_t(0)}) {
        SCOPED_TRACE(int(start));
        EEConfig r = escsim::DefaultRecord();
        r.TeleType = start;
        {
            NoUnexpectedDialogs noDialogs;
            Connect(r);
            EXPECT_EQ(start == 0xFF ? kOther : wxNOT_FOUND, frame->m_choiceTeleType->GetSelection());
            Input(frame->m_choiceTeleType, TELE_TYPE_HOTT);
            Write();
            EXPECT_EQ(TELE_TYPE_HOTT + 1, sim.Record().TeleType);
        }
        SeenBox reserved;
        wxTEST_DIALOG(Input(frame->m_choiceTeleType, kOther), ExpectBox(&reserved));
        EXPECT_EQ(1, reserved.shown);
        NoUnexpectedDialogs noDialogs;
        Write();
        EXPECT_EQ(0xFF, sim.Record().TeleType);
        Read();
        EXPECT_EQ(kOther, frame->m_choiceTeleType->GetSelection());
        frame->m_notebook2->SetSelection(2);
        guitest::Pump();
        guitest::Screenshot(frame, wxString::Format("telemetry_other_%d_%s", int(start),
                                                    lang() == Language::German ? "de" : "en"));
    }
}

TEST_P(UserChangesTest, UntickedFeatureBoxesClearTheirBits)
{
    NoUnexpectedDialogs noDialogs;
    EEConfig r = escsim::DefaultRecord();
    r.FeatureFlags = 0x60;
    Connect(r);
    EXPECT_TRUE(frame->m_checkBoxmAhKeep->GetValue());
    EXPECT_TRUE(frame->m_checkBoxPosAfterBrake->GetValue());

    Input(frame->m_checkBoxmAhKeep, 0);
    Input(frame->m_checkBoxPosAfterBrake, 0);
    Write();
    EXPECT_EQ(0, sim.Record().FeatureFlags);
    Read();
    EXPECT_FALSE(frame->m_checkBoxmAhKeep->GetValue());
    EXPECT_FALSE(frame->m_checkBoxPosAfterBrake->GetValue());

    Input(frame->m_checkBoxmAhKeep, 1);
    Write();
    EXPECT_EQ(0x40, sim.Record().FeatureFlags);
}

// After a record with a user-defined battery the next record's battery
// buttons can be chosen again.
TEST_P(UserChangesTest, BatteryButtonsFollowEachRecord)
{
    NoUnexpectedDialogs noDialogs;
    EEConfig r = escsim::DefaultRecord();
    r.BattType = 2;
    r.BattLimit = 123;
    Connect(r);
    wxWindow* const perCell[] = {frame->m_radioBtnAccuNixx, frame->m_radioBtnAccuLiPo, frame->m_radioBtnAccuLiFe};
    for (wxWindow* w : perCell)
        EXPECT_FALSE(w->IsThisEnabled());

    r.BattType = 1;
    sim.SetRecord(r);
    Read();
    for (wxWindow* w : perCell)
        EXPECT_TRUE(w->IsThisEnabled());
    EXPECT_TRUE(frame->m_radioBtnAccuLiPo->GetValue());

    Input(frame->m_radioBtnAccuNixx, 1);
    Write();
    EXPECT_EQ(0, sim.Record().BattType);
    Read();
    EXPECT_TRUE(frame->m_radioBtnAccuNixx->GetValue());
    frame->m_notebook2->SetSelection(0);
    guitest::Pump();
    guitest::Screenshot(frame, lang() == Language::German ? "battery_read_back_de" : "battery_read_back_en");
}

// Torque control switched on for a record that never used it, with a
// current limit the spin holds (0, standing for 600 A, or one of no whole
// ampere): the ESC gets the maximum at that limit and the minimum chosen,
// and reads back as it was shown.
TEST_P(UserChangesTest, TorqueControlSwitchedOnAtAHeldLimit)
{
    NoUnexpectedDialogs noDialogs;
    for (const uint16_t limit : {uint16_t(0), uint16_t(12345)}) {
        SCOPED_TRACE(limit);
        EEConfig r = escsim::DefaultRecord();
        r.CurrentLimit = limit;
        r.CurGovOn = 0;
        r.MaxCurGov = 0;
        r.MinCurGov = 0;
        Connect(r);
        const int shownLimit = frame->m_spinCtrlCurLimit->GetValue();
        EXPECT_FALSE(frame->m_spinCtrlCurMinTorque->IsThisEnabled());

        Input(frame->m_checkBoxTorqueControl, 1);
        EXPECT_TRUE(frame->m_spinCtrlCurMinTorque->IsThisEnabled());
        Input(frame->m_spinCtrlCurMinTorque, 20);
        Write();
        const EEConfig written = sim.Record();
        EXPECT_EQ(1, written.CurGovOn);
        EXPECT_EQ(limit, written.CurrentLimit);
        EXPECT_EQ(limit == 0 ? 60000 : limit, written.MaxCurGov);
        EXPECT_EQ(2000, written.MinCurGov);
        EXPECT_LE(written.MinCurGov, written.MaxCurGov);

        Read();
        EXPECT_TRUE(frame->m_checkBoxTorqueControl->GetValue());
        EXPECT_TRUE(frame->m_spinCtrlCurMinTorque->IsThisEnabled());
        EXPECT_EQ(20, frame->m_spinCtrlCurMinTorque->GetValue());
        EXPECT_EQ(shownLimit, frame->m_spinCtrlCurLimit->GetValue());
        // Written again unchanged: the ESC keeps what it has.
        Write();
        const EEConfig again = sim.Record();
        EXPECT_EQ(0, std::memcmp(&written, &again, sizeof written));
    }
}

// While a connect waits for the ESC, inputs that read the record or the
// headers are refused and their controls show what they showed before.
TEST_P(UserChangesTest, RefusedInputsPutTheirControlBack)
{
    NoUnexpectedDialogs noDialogs;
    Connect(escsim::DefaultRecord());
    const int mode = frame->m_radioBoxModeSetting->GetSelection();
    const int tele = frame->m_choiceTeleType->GetSelection();
    const int unit = frame->m_choiceFreqSi->GetSelection();

    sim.PowerOff();
    sim.SetAutoPowerOn(-1);  // nobody powers the ESC: the connect waits
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    ASSERT_TRUE(PumpUntil([&] { return frame->RecordBusy() && !sim.Received().empty(); }));

    Input(frame->m_radioBoxModeSetting, mode == 1 ? 2 : 1);
    Input(frame->m_choiceTeleType, tele == 3 ? 4 : 3);
    Input(frame->m_choiceFreqSi, unit == 2 ? 1 : 2);
    EXPECT_EQ(mode, frame->m_radioBoxModeSetting->GetSelection());
    EXPECT_EQ(tele, frame->m_choiceTeleType->GetSelection());
    EXPECT_EQ(unit, frame->m_choiceFreqSi->GetSelection());

    gAbortWorkerThread = true;
    ASSERT_TRUE(PumpUntil([&] { return frame->results.back() == LOGIN_TARGET_ERROR && !frame->RecordBusy(); }))
        << ::testing::PrintToString(frame->results);
}

// A record whose data set the tool does not edit.
EEConfig OldDataSet()
{
    EEConfig r = escsim::DefaultRecord();
    r.DataSetVersion = kDataSetOldest - 1;
    return r;
}

// Presses Write on such a record: the compatibility box, nothing sent.
void ExpectWriteRefused(ConfigWindowProbe* frame, escsim::EscSim& sim)
{
    ASSERT_TRUE(frame->m_buttonWrite->IsThisEnabled());
    const size_t results = frame->results.size();
    const EEConfig onEsc = sim.Record();
    sim.ClearReceived();
    SeenBox refused;
    wxTEST_DIALOG(UserInput(frame->m_buttonWrite, 0); guitest::Pump(), ExpectBox(&refused));
    EXPECT_EQ(1, refused.shown);
    EXPECT_EQ(wxICON_ERROR, refused.style & wxICON_MASK);
    guitest::Pump();
    EXPECT_FALSE(frame->RecordBusy());
    EXPECT_EQ(results, frame->results.size());
    EXPECT_TRUE(sim.Received().empty());
    const EEConfig after = sim.Record();
    EXPECT_EQ(0, std::memcmp(&onEsc, &after, sizeof onEsc));
}

TEST_P(UserChangesTest, WriteRefusedForAnIncompatibleRecordAfterAConnect)
{
    SeenBox shown, again;
    wxTEST_DIALOG(Connect(OldDataSet()), ExpectBox(&shown), ExpectBox(&again));
    EXPECT_EQ(wxICON_ERROR, shown.style & wxICON_MASK);
    ExpectWriteRefused(frame, sim);
}

TEST_P(UserChangesTest, WriteRefusedForAnIncompatibleRecordAfterAFileLoad)
{
    const EEConfig r = OldDataSet();
    const std::filesystem::path file = dir / "old.qcf";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(&r), sizeof r);
    wxCommandEvent load(wxEVT_MENU, frame->m_menuFile->FindItemByPosition(0)->GetId());
    ChooseFiles files;
    frame->SetFileChooser(files.Chooser());
    files.Answer(wxString(file.string()));
    SeenBox shown;
    wxTEST_DIALOG(frame->GetEventHandler()->ProcessEvent(load), ExpectBox(&shown));
    EXPECT_TRUE(files.AllTaken());
    EXPECT_EQ(wxICON_ERROR, shown.style & wxICON_MASK);
    EXPECT_EQ(r.DataSetVersion, frame->Record().DataSetVersion);
    ExpectWriteRefused(frame, sim);
}

INSTANTIATE_FOR_BOTH_LANGUAGES(UserChangesTest);

}  // namespace
