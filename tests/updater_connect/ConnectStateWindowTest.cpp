// What a failed connect leaves in the updater's window: Update is offered
// only after a connect that succeeded, and the "Update Version" box shows a
// version only for the file taken now, against the ESC of that connect.
#include "SimWindowFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "AnswerFileDialog.h"
#include "SampleUpdate.h"
#include "UpdateFile.h"

namespace {

namespace fs = std::filesystem;

const wxColour kGreen(0, 255, 0);
const wxColour kRed(255, 0, 0);
const wxColour kOrange(255, 63, 0);

class ConnectStateWindowTest : public SimWindowTest {
protected:
    // An update file made for the simulated ESC, newer than its firmware
    // (1.03400 against 1.03300), in the working folder.
    std::string WriteUpdateFile(const std::string& prefix = "new")
    {
        const Boot_Header_t hw = escsim::DefaultHwHeader();
        const std::vector<uint8_t> bytes = escsim::MakeUpdateFile(hw, escsim::DefaultFwHeader(), 3000, 103400);
        const std::string name = escsim::UpdateFileName(hw, prefix);
        WriteBytes(name, std::string(bytes.begin(), bytes.end()));
        return (fs::current_path() / name).string();
    }

    // File > Load with path chosen in the dialog.
    void LoadByMenu(const std::string& path)
    {
        ASSERT_TRUE(frame->m_menuItemLoad->IsEnabled());
        wxTEST_DIALOG(Choose(frame->m_menuItemLoad), ChooseFile(path));
        guitest::Pump();
        ASSERT_EQ(path, frame->m_textCtrlFile->GetValue());
    }

    // A record read that the ESC cuts short (or not).
    void CutRecordShort(bool cut)
    {
        SetFaults([&](escsim::Faults& f) { f.recordBytes = cut ? 100 : EECONFIG_SIZE; });
    }

    void ClickUpdate() { Click(frame->m_buttonUpdate); }
    bool UpdateOffered() const { return frame->m_buttonUpdate->IsThisEnabled(); }
    wxString UpdateVersion() const { return frame->m_textCtrlVersion->GetValue(); }

    // Nothing of the connect before stays: no connection, no identity, no
    // installed firmware to judge a file by, no file version.
    void ExpectConnectionForgotten(const char* where)
    {
        EXPECT_FALSE(frame->m_connect_status) << where;
        EXPECT_FALSE(frame->m_FW_ValidForHW) << where;
        EXPECT_FALSE(frame->m_deviceKnown) << where;
        EXPECT_EQ("", frame->m_textCtrlSN->GetValue()) << where;
        EXPECT_EQ("", frame->m_textCtrlType->GetValue()) << where;
        EXPECT_EQ("", frame->m_textCtrlOldVersion->GetValue()) << where;
        EXPECT_EQ("Not loaded", UpdateVersion()) << where;
        EXPECT_EQ(kRed, frame->m_textCtrlVersion->GetBackgroundColour()) << where;
        EXPECT_FALSE(UpdateOffered()) << where;
    }
};

// Connected and a file offered for Update; then "Save config(qcf)" ticked and
// Reconnect, whose record read the ESC cuts short: "Read Failed!", and Update
// is offered by no path (nor after File > Load of a fitting file) until a
// connect succeeds again.
TEST_F(ConnectStateWindowTest, FailedRecordReadTakesUpdateAwayUntilAConnectSucceeds)
{
    Connect(LOGIN_TARGET_DONE);
    const std::string path = WriteUpdateFile();
    LoadByMenu(path);
    ASSERT_TRUE(UpdateOffered());
    ASSERT_EQ("1.03400", UpdateVersion());

    frame->m_checkBoxPreserveConfig->SetValue(true);
    CutRecordShort(true);
    sim.PowerOff();
    frame->results.clear();
    Connect(READ_EEPROM_ERROR);
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, READ_EEPROM_ERROR}), frame->results);
    EXPECT_EQ("Read Failed! Connect again!!\n", Status());
    EXPECT_EQ(kOrange, StatusColour());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
    ExpectConnectionForgotten("after the failed read");
    EXPECT_FALSE(fs::exists(BackupName()));

    // A fitting file taken now: neither offered nor judged.
    LoadByMenu(path);
    ExpectConnectionForgotten("after File > Load");
    sim.ClearReceived();
    ClickUpdate();  // a box would fail the test
    guitest::Pump();
    EXPECT_FALSE(frame->WorkerRunning());
    EXPECT_EQ(DONE, frame->m_Command.load());
    EXPECT_TRUE(sim.Received().empty());

    // A sound connect: the file taken afterwards is offered again.
    CutRecordShort(false);
    sim.PowerOff();
    frame->results.clear();
    Connect(LOGIN_TARGET_DONE);
    EXPECT_EQ("12345", frame->m_textCtrlSN->GetValue());
    EXPECT_TRUE(fs::exists(BackupName()));
    EXPECT_FALSE(UpdateOffered());  // the Reconnect dropped the file
    LoadByMenu(path);
    EXPECT_TRUE(UpdateOffered());
    EXPECT_EQ("1.03400", UpdateVersion());
    EXPECT_EQ(kGreen, frame->m_textCtrlVersion->GetBackgroundColour());
}

// The file given on the command line, a connect at once whose record read
// fails: the file stays in its box, but Update is not offered and no version
// is shown for it, also after File > Load.
TEST_F(ConnectStateWindowTest, CommandLineFileAfterAFailedRecordRead)
{
    frame->Destroy();
    guitest::Pump();
    const std::string path = WriteUpdateFile();
    CutRecordShort(true);
    frame = new ResultProbe(nullptr);
    frame->m_checkBoxPreserveConfig->SetValue(true);
    wxArrayString args;
    args.Add("escupdate");
    args.Add(path);
    ASSERT_EQ(frame, ShowUpdater(frame, args));
    WaitFor(READ_EEPROM_ERROR);

    EXPECT_EQ("Read Failed! Connect again!!\n", Status());
    EXPECT_EQ(path, frame->m_textCtrlFile->GetValue());
    EXPECT_TRUE(frame->m_file_path_selected);
    ExpectConnectionForgotten("after the failed read");

    // File > Load is not offered: no connect has succeeded in this run.
    EXPECT_FALSE(frame->m_menuItemLoad->IsEnabled());
    frame->TakeChosenFile(path);
    ExpectConnectionForgotten("after the file was taken again");
}

// The file dropped by a click on Connect (Reconnect, Abort of a connect,
// Abort of an update) takes its version along: the box shows "Not loaded".
TEST_F(ConnectStateWindowTest, DroppedFileTakesItsVersionAlong)
{
    const auto expectDropped = [&](const char* where) {
        EXPECT_EQ("No Update File!", frame->m_textCtrlFile->GetValue()) << where;
        EXPECT_EQ("Not loaded", UpdateVersion()) << where;
        EXPECT_EQ(kRed, frame->m_textCtrlVersion->GetBackgroundColour()) << where;
        EXPECT_FALSE(UpdateOffered()) << where;
    };
    Connect(LOGIN_TARGET_DONE);
    const std::string path = WriteUpdateFile();
    LoadByMenu(path);
    ASSERT_EQ("1.03400", UpdateVersion());

    // Reconnect to an ESC that does not answer, then Abort.
    sim.PowerOff();
    sim.SetAutoPowerOn(-1);
    frame->results.clear();
    ClickConnect();
    expectDropped("at the Reconnect");
    ClickConnect();  // Abort
    expectDropped("at the Abort");
    WaitFor(LOGIN_TARGET_ERROR);
    expectDropped("after the failed connect");

    // Abort of an update under way.
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Version = 3;  // records of 16 bytes: a download long enough to abort
    sim.SetHwHeader(hw);
    sim.SetAutoPowerOn(0);
    frame->results.clear();
    Connect(LOGIN_TARGET_DONE);
    LoadByMenu(path);
    ASSERT_EQ("1.03400", UpdateVersion());
    sim.SetPacing(true);
    frame->results.clear();
    ClickUpdate();
    ASSERT_TRUE(PumpUntil([&] { return !sim.Records().empty(); }));
    ClickConnect();  // Abort
    expectDropped("at the Abort of the update");
    WaitFor(UNKNOW_RESULT);
    expectDropped("after the aborted update");
}

}  // namespace
