// What the window shows is what the ESC and the files get: the configuration
// tool's main window against the simulated ESC, driven through its controls,
// buttons and menus as a pilot does, both builds.
#include <cstring>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include "ChooseFile.h"
#include "CommandText.h"
#include "ConfigFile.h"
#include "DialogRCSystem.h"
#include "MappingFixture.h"
#include "PresetTables.h"
#include "Presets.h"
#include "WindowFixture.h"

std::atomic<int> g_workerBodyResult{0};
std::atomic<int> g_workerBodies{0};

namespace {

const wxColour kYellow(255, 255, 0);

// Ends the RC-system dialog with Cancel.
class CancelRcSystem : public wxExpectModalBase<DialogRCSystem, CancelRcSystem> {
protected:
    int OnInvoked(DialogRCSystem*) const override { return wxID_CANCEL; }
};

std::string Bytes(const EEConfig& record) { return std::string(reinterpret_cast<const char*>(&record), sizeof record); }

// The simulated ESC's record in the form the tool stores its values in, so
// that a Write with nothing changed gives back the same bytes: governor
// gains of a preset, the automatic cell count.
EEConfig StoredForm(EEConfig r)
{
    r.PGain = kGovernorSetP[0].PGain;
    r.PGainFilt = kGovernorSetP[0].Pt1Gain;
    r.DGain = kGovernorSetP[0].Pt1Gain;
    r.PGainFilter = kGovernorSetP[0].Pt1Filter;
    r.IGain = kGovernorSetI[0];
    r.LiCellCount = 0xFF;
    return r;
}

class RecordWindowTest : public WindowTest {
protected:
    const CommandText& Text() const { return CommandTextFor(lang()); }

    // Presses an enabled button as the user does.
    void Click(wxButton* button)
    {
        ASSERT_TRUE(button->IsThisEnabled()) << button->GetLabel();
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->HandleWindowEvent(event);
    }
    // Clicks a button that starts a command and handles events until the
    // window has reacted to its n results.
    void Run(wxButton* button, size_t n, ComResult_t last)
    {
        const size_t before = frame->results.size();
        Click(button);
        ASSERT_TRUE(PumpUntil([&] { return frame->results.size() >= before + n && !frame->RecordBusy(); }));
        ASSERT_EQ(last, frame->results.back());
    }
    void Connect() { Run(frame->m_buttonConnect, 2, LOGIN_TARGET_DONE); }
    void Read() { Run(frame->m_buttonRead, 1, READ_EEPROM_DONE); }
    void Write() { Run(frame->m_buttonWrite, 1, WRITE_EEPROM_DONE); }

    // A mode chosen on the radio box as the user does.
    void ChooseMode(int item)
    {
        wxRadioBox* radio = frame->m_radioBoxModeSetting;
        radio->SetSelection(item);
        wxCommandEvent event(wxEVT_RADIOBOX, radio->GetId());
        event.SetInt(item);
        event.SetEventObject(radio);
        radio->HandleWindowEvent(event);
    }
    int Mode() const { return frame->m_radioBoxModeSetting->GetSelection(); }

    // File > Load and File > Save with the path chosen in the dialog.
    void Menu(size_t position)
    {
        wxCommandEvent event(wxEVT_MENU, frame->m_menuFile->FindItemByPosition(position)->GetId());
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    void Load(const std::string& path) { Choose(0, path); }
    void Save(const std::string& path) { Choose(1, path); }
    void Choose(size_t menu, const std::string& path)
    {
        frame->SetFileChooser(files.Chooser());
        files.Answer(wxString(path));
        Menu(menu);
        EXPECT_TRUE(files.AllTaken()) << path;
    }

    bool WriteEnabled() const { return frame->m_buttonWrite->IsThisEnabled(); }
    // The inconsistent-record reaction: yellow, the status text, Write refused.
    void ExpectInconsistentShown(const std::string& where, const wxString& status)
    {
        EXPECT_FALSE(WriteEnabled()) << where;
        EXPECT_EQ(status, frame->m_textCtrlStatus->GetValue()) << where;
        EXPECT_EQ(kYellow, frame->m_textCtrlStatus->GetBackgroundColour()) << where;
    }

    NoUnexpectedDialogs noDialogs;
    ChooseFiles files;
};

// An ESC with no mode programmed: "(Heli)Gov." chosen, the notice OK'd, the
// RC-system dialog cancelled. Nothing was applied, so the radio shows the
// mode the record holds, before a Write as after the Read that follows.
TEST_P(RecordWindowTest, CancelledRcSystemDialogShowsTheModeWrittenAndReadBack)
{
    Connect();
    ASSERT_EQ(MODE_FREE, Mode());
    const presets::PresetsText& t = presets::PresetsTextFor(lang());
    SeenBox notice;
    wxTEST_DIALOG(ChooseMode(MODE_GOV), ExpectBox(&notice), CancelRcSystem());
    EXPECT_EQ(wxString(t.noModeNotice), notice.message);
    const int beforeWrite = Mode();
    Write();
    Read();
    EXPECT_EQ(beforeWrite, Mode());
    EXPECT_EQ(MODE_FREE, Mode());
    EXPECT_EQ(0x80, sim.Record().ProgrammedMode);
}

// A record with the current limit 0 (shown as 600 A) and torque control on
// goes to the ESC and into a file as it came, when nothing was changed.
TEST_P(RecordWindowTest, LimitZeroWithTorqueControlWrittenAndSavedUnchanged)
{
    EEConfig record = StoredForm(escsim::DefaultRecord());
    record.CurrentLimit = 0;
    record.CurGovOn = 1;
    record.MaxCurGov = 45000;
    record.MinCurGov = 2000;
    sim.SetRecord(record);
    Connect();
    ASSERT_TRUE(frame->m_checkBoxTorqueControl->GetValue());
    EXPECT_EQ(20, frame->m_spinCtrlCurMinTorque->GetValue());

    Write();
    EXPECT_EQ(Bytes(record), Bytes(sim.Record())) << ByteDiff(record, sim.Record());
    Save(dir / "limit0.qcf");
    EXPECT_EQ(Bytes(record), ReadBytes(dir / "limit0.qcf"));
}

// A record read from the ESC that fails the consistency check: saved raw
// and as Intel HEX, both files load back, and as after the connect the
// record is shown with Write refused.
TEST_P(RecordWindowTest, InconsistentRecordSavedLoadsBackWithWriteRefused)
{
    EEConfig inconsistent = StoredForm(escsim::DefaultRecord());
    inconsistent.CurrentGain = 0;
    sim.SetRecord(inconsistent);
    Connect();
    ExpectInconsistentShown("after the connect", Text().inconsistent);
    Save(dir / "esc.qcf");
    Save(dir / "esc.hex");
    EXPECT_EQ(Bytes(inconsistent), ReadBytes(dir / "esc.qcf"));
    EXPECT_EQ(ConfigFileContent(inconsistent, true), ReadBytes(dir / "esc.hex"));

    const EEConfig good = StoredForm(escsim::DefaultRecord());
    for (const char* name : {"esc.qcf", "esc.hex"}) {
        SCOPED_TRACE(name);
        // A good record read first: Write allowed.
        sim.SetRecord(good);
        Read();
        ASSERT_TRUE(WriteEnabled());

        Load(dir / name);
        EXPECT_EQ(Bytes(inconsistent), Bytes(frame->Record())) << ByteDiff(inconsistent, frame->Record());
        EXPECT_EQ(L"qcf-File", frame->m_textCtrlType->GetValue());
        // Loaded, then why it cannot be written; no connection is involved.
        ExpectInconsistentShown(name, lang() == Language::German
                                          ? L"Parameter aus Konfigurations-Datei(.qcf) geladen!\nDiese Parameter "
                                            L"bestehen die Konsistenzprüfung nicht und können nicht zum Regler "
                                            L"geschrieben werden!\n"
                                          : L"Parameter loaded from paramterfile(.qcf)\nThese parameters fail the "
                                            L"consistency check and cannot be written to the ESC!\n");
        EXPECT_EQ(wxNOT_FOUND, frame->m_textCtrlStatus->GetValue().Lower().Find("connection")) << name;
        EXPECT_EQ(wxNOT_FOUND, frame->m_textCtrlStatus->GetValue().Find("Verbindung")) << name;
        EXPECT_EQ(wxString(Text().smallInconsistent), frame->m_textCtrlStatusSmall->GetValue());
        if (lang() == Language::English && std::string(name) == "esc.hex")
            guitest::Screenshot(frame, "config_inconsistent_file_loaded");
        // Saving it again is allowed and gives the same file.
        Save(dir / ("again-" + std::string(name)));
        EXPECT_EQ(ReadBytes(dir / name), ReadBytes(dir / ("again-" + std::string(name))));
    }

    // A plausible file loaded after it: Write allowed, nothing of the
    // refusal left.
    WriteBytes(dir / "good.qcf", Bytes(good));
    Load(dir / "good.qcf");
    EXPECT_TRUE(WriteEnabled());
    EXPECT_EQ(wxString(Text().smallOk), frame->m_textCtrlStatusSmall->GetValue());
    EXPECT_NE(kYellow, frame->m_textCtrlStatus->GetBackgroundColour());
}

// The Log page's Clear, then a mode preset (which copies the record into the
// controls), then Write: the ESC's counters are cleared.
TEST_P(RecordWindowTest, ClearSurvivesAModePresetAndReachesTheEsc)
{
    EEConfig record = escsim::DefaultRecord();
    record.ProgrammedMode = 0x72;
    record.TxDropouts = 3;
    record.TempHighs = 4;
    record.OverCurrents = 5;
    record.BrownOutResets = 6;
    record.BattLows = 7;
    record.OvrSpeeds = 8;
    record.SyncLostPrev = 9;
    record.OverVoltages = 10;
    sim.SetRecord(record);
    Connect();
    ASSERT_EQ(L"3", frame->m_textCtrlRxFails->GetValue());

    Click(frame->m_buttonClearRxFails);
    SeenBox question;
    wxTEST_DIALOG(ChooseMode(MODE_MOTOR), ExpectBox(&question, wxID_YES));
    ASSERT_EQ(1, question.shown);
    EXPECT_EQ(MODE_MOTOR, Mode());
    // The preset's copy shows the counters as they will be written.
    EXPECT_EQ(L"0", frame->m_textCtrlRxFails->GetValue());
    EXPECT_EQ(L"0", frame->m_textCtrlBattLows->GetValue());
    EXPECT_EQ(L"10", frame->m_textCtrlOvrVolts->GetValue());

    Write();
    const EEConfig written = sim.Record();
    EXPECT_EQ(0x75, written.ProgrammedMode);
    for (const uint8_t counter : {written.TxDropouts, written.TempHighs, written.OverCurrents,
                                  written.BrownOutResets, written.BattLows, written.OvrSpeeds, written.SyncLostPrev})
        EXPECT_EQ(0, counter);
    EXPECT_EQ(10, written.OverVoltages);

    // A new record forgets a Clear made for the record before.
    sim.SetRecord(record);
    Read();
    Click(frame->m_buttonClearRxFails);
    Read();
    EXPECT_EQ(L"3", frame->m_textCtrlRxFails->GetValue());
    Write();
    EXPECT_EQ(3, sim.Record().TxDropouts);
}

// Reset and Clear pressed on the Log page for the ESC's record, then File >
// Load: they were for the record before, so the loaded file's peak values
// and counters are what Save and Write pass on.
TEST_P(RecordWindowTest, LoadForgetsResetAndClearOfTheRecordBefore)
{
    Connect();
    Click(frame->m_button93);            // Reset
    Click(frame->m_buttonClearRxFails);  // Clear
    ASSERT_EQ(L"0", frame->m_textCtrlRxFails->GetValue());

    EEConfig file = StoredForm(escsim::DefaultRecord());
    file.Crc = EECONFIG_END_MARKER;
    file.TxDropouts = 3;
    file.OvrSpeeds = 8;
    file.SyncLostPrev = 9;
    file.PeakValues.VoltageBattMinDigits = 1050;
    file.PeakValues.VoltageBattMaxDigits = 1260;
    file.PeakValues.PowerAmpMinDigits = 8192;
    file.PeakValues.PowerAmpMaxDigits = 16384;
    file.PeakValues.mAhPrim = 77;
    WriteBytes(dir / "logged.qcf", Bytes(file));
    Load(dir / "logged.qcf");
    EXPECT_EQ(L"3", frame->m_textCtrlRxFails->GetValue());
    EXPECT_EQ(L"10.50", frame->m_textCtrlBatSpgMin->GetValue());

    Save(dir / "again.qcf");
    EXPECT_EQ(Bytes(file), ReadBytes(dir / "again.qcf")) << ByteDiff(file, frame->Record());
    Write();
    EXPECT_EQ(Bytes(file), Bytes(sim.Record())) << ByteDiff(file, sim.Record());
}

INSTANTIATE_FOR_BOTH_LANGUAGES(RecordWindowTest);

}  // namespace
