// The connect sequence of the updater's window against the simulated ESC:
// status texts and colours, identity boxes, the backup, the failures.
#include "SimWindowFixture.h"

#include <fcntl.h>
#include <gtk/gtk.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "ConfigBackup.h"
#include "ConnectChecks.h"
#include "ConnectClickGuard.h"
#include "EscSim.h"
#include "PortFailure.h"
#include "TimeScale.h"
#include "UpdaterWorker.h"
#include "serial.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const wxColour kGreen(0, 255, 0);
const wxColour kRed(255, 0, 0);
const wxColour kOrange(255, 63, 0);
const wxColour kWhite(255, 255, 255);

const wxString kBase = "connecting... please wait...\n"
                       "Reading HW-Info...\n"
                       "got HW-Info\nReading FW-Info...\n";
const wxString kSelect = "Please select file\nand press Update\n";
const wxString kWithRecord = "InitFirmware...\nRead config\nReading config...\n";

class ConnectWindowTest : public SimWindowTest {
protected:
    // Connect clicked, and Abort the moment the ESC answers: the connect ends
    // within 2 s as a failed login, and no new command starts by itself.
    void AbortAtTheAnswer()
    {
        std::chrono::steady_clock::time_point clicked;
        frame->afterResult = [&](ComResult_t result) {
            if (result != REACTION_FROM_TARGET)
                return;
            EXPECT_EQ("Abort", frame->m_buttonConnect->GetLabel());
            clicked = std::chrono::steady_clock::now();
            ClickConnect();
            EXPECT_FALSE(frame->m_buttonConnect->IsThisEnabled());  // until the connect has ended
        };
        ClickConnect();
        ASSERT_TRUE(PumpUntil([&] { return frame->results.size() >= 2 && !frame->WorkerRunning(); }));
        const auto took = std::chrono::steady_clock::now() - clicked;
        frame->afterResult = nullptr;
        // The promise to the user, not a speed.
        EXPECT_LT(took, std::chrono::seconds(2 * testsupport::kTimeScale));
        EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_ERROR}), frame->results);
        EXPECT_EQ(kOrange, StatusColour());
        EXPECT_TRUE(Status().StartsWith("Connection Failed!!!!\nPlease check connections an Retry!\n"));
        EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
        EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
        EXPECT_EQ(kStartBaud, gBaud.load());

        const long number = frame->CommandNumber();
        const unsigned logins = sim.GetStats().loginsAnswered;
        std::this_thread::sleep_for(500ms);
        guitest::Pump();
        EXPECT_EQ(number, frame->CommandNumber());
        EXPECT_EQ(2u, frame->results.size());
        EXPECT_EQ(DONE, frame->m_Command.load());
        EXPECT_FALSE(frame->WorkerRunning());
        EXPECT_EQ(logins, sim.GetStats().loginsAnswered);
    }
};

TEST_F(ConnectWindowTest, BoxUncheckedEndsAfterTheFirmwareHeader)
{
    EXPECT_FALSE(frame->m_menuItemLoad->IsEnabled());
    Connect(LOGIN_TARGET_DONE);

    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), frame->results);
    EXPECT_EQ(kBase + kSelect, Status());
    EXPECT_EQ(kGreen, StatusColour());
    EXPECT_GE(guitest::DrawnContrast(frame->m_textCtrlStatus), 4.5);
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_connect_status);
    EXPECT_TRUE(frame->m_menuItemLoad->IsEnabled());
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());  // no file taken
    EXPECT_EQ("12345", frame->m_textCtrlSN->GetValue());
    EXPECT_EQ("1.03300", frame->m_textCtrlOldVersion->GetValue());
    EXPECT_EQ(kWhite, frame->m_textCtrlOldVersion->GetBackgroundColour());
    EXPECT_EQ("Not loaded", frame->m_textCtrlVersion->GetValue());
    EXPECT_EQ(kRed, frame->m_textCtrlVersion->GetBackgroundColour());
    EXPECT_FALSE(frame->m_textCtrlType->GetValue().empty());
    EXPECT_TRUE(frame->m_FW_ValidForHW);
    EXPECT_TRUE(frame->m_checkBoxPreserveConfig->IsThisEnabled());
    EXPECT_EQ(115200u, gBaud.load());
    EXPECT_FALSE(fs::exists(BackupName()));
    const std::vector<uint8_t> sent = sim.Received();
    EXPECT_EQ(sent.end(), std::find(sent.begin(), sent.end(), uint8_t('I')));  // no firmware check
    EXPECT_EQ(sent.end(), std::find(sent.begin(), sent.end(), uint8_t('R')));  // no record read
}

TEST_F(ConnectWindowTest, BoxCheckedReadsTheRecordAndSavesItsBackup)
{
    frame->m_checkBoxPreserveConfig->SetValue(true);
    Connect(LOGIN_TARGET_DONE);

    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), frame->results);
    EXPECT_EQ(kBase + kWithRecord + kSelect + "Saving params to qcf-File...\nDone\n", Status());
    EXPECT_EQ(kGreen, StatusColour());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_menuItemLoad->IsEnabled());
    EXPECT_EQ(100, frame->m_gaugeProcessing->GetValue());
    EXPECT_FALSE(frame->m_first_connection);
    const EEConfig record = sim.Record();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record), sizeof record), ReadBytes(BackupName()));
}

TEST_F(ConnectWindowTest, InstalledFirmwareOfAnotherDeviceIsNotValid)
{
    FW_Header_t fw = escsim::DefaultFwHeader();
    fw.FW_ID += 1;
    sim.SetFwHeader(fw);
    frame->m_checkBoxPreserveConfig->SetValue(true);
    Connect(LOGIN_TARGET_DONE);

    EXPECT_EQ("  Not Valid!", frame->m_textCtrlOldVersion->GetValue());
    const Boot_Header_t hw = escsim::DefaultHwHeader();
    EXPECT_EQ(frame->GetTypeStringHw(hw.HW_Type, hw.HW_Variant), frame->m_textCtrlType->GetValue());
    EXPECT_FALSE(frame->m_FW_ValidForHW);
    EXPECT_FALSE(frame->m_checkBoxPreserveConfig->GetValue());
    EXPECT_FALSE(frame->m_checkBoxPreserveConfig->IsThisEnabled());
    EXPECT_EQ(kBase + kWithRecord, Status());  // no "select file", no backup
    EXPECT_FALSE(fs::exists(BackupName()));
}

TEST_F(ConnectWindowTest, InconsistentRecordIsRedAndNotSaved)
{
    EEConfig record = sim.Record();
    record.StickRange = 3001;
    sim.SetRecord(record);
    frame->m_checkBoxPreserveConfig->SetValue(true);
    Connect(LOGIN_TARGET_DONE);

    EXPECT_EQ(kRed, StatusColour());
    EXPECT_EQ("actual parameters are not consistent!\nConnection problem!!\n" + kSelect, Status());
    EXPECT_EQ("12345", frame->m_textCtrlSN->GetValue());
    EXPECT_TRUE(frame->m_menuItemLoad->IsEnabled());
    EXPECT_FALSE(fs::exists(BackupName()));
}

TEST_F(ConnectWindowTest, NoFirmwareShownBeforeTheErrorBox)
{
    SetFaults([](escsim::Faults& f) { f.initAnswer = '-'; });
    frame->m_checkBoxPreserveConfig->SetValue(true);
    SeenBox box;
    wxString statusAtBox;
    wxColour colourAtBox;
    wxTEST_DIALOG(Connect(CHECK_FIRMWARE_INIT_EE_ERROR), ExpectBox(&box, wxID_OK, [&] {
                      statusAtBox = Status();
                      colourAtBox = StatusColour();
                  }));

    EXPECT_EQ(1, box.shown);
    EXPECT_EQ("Connection Error!", box.message);
    EXPECT_EQ("Error", box.caption);
    EXPECT_EQ(frame, box.parent);
    EXPECT_EQ("No Firmware Please Update-Firmware first!!\n", statusAtBox);
    EXPECT_EQ(kOrange, colourAtBox);
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_FALSE(frame->m_menuItemLoad->IsEnabled());
    EXPECT_FALSE(frame->m_connect_status);
}

// Each cause of a port that does not open: the box's own text, below it the
// port's name with the reason and what to do; then the failed login.
TEST_F(ConnectWindowTest, PortErrorBoxNamesThePortAndTheReason)
{
    const std::string simPort = sim.SlavePath();
    int locked = -1;
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { fs::remove("comm.cfg"); },
         "No port is named in \"comm.cfg\" (the file is missing or empty): choose the adapter in Config > "
         "Connection."},
        {[] { std::ofstream("comm.cfg") << "/dev/ttyUSB-gone"; },
         "/dev/ttyUSB-gone: no such device (No such file or directory). Plug the adapter in, or choose it in "
         "Config > Connection."},
        {[] { std::ofstream("comm.cfg") << "/dev/null"; },
         "/dev/null: not a serial port. Choose the adapter in Config > Connection."},
        {[&] {
             std::ofstream("comm.cfg") << simPort;
             locked = ::open(simPort.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
             ASSERT_GE(locked, 0);
             ASSERT_EQ(::flock(locked, LOCK_EX | LOCK_NB), 0);
         },
         simPort + ": in use by another program. Close the other program, then connect again."},
    };
    for (const auto& [make, line] : cases) {
        make();
        SeenBox box;
        wxTEST_DIALOG(Connect(LOGIN_TARGET_ERROR), ExpectBox(&box));

        EXPECT_EQ(1, box.shown);
        EXPECT_EQ("Interface could not be opend!\nplease click Config to manage the Connection\n" + line,
                  box.message);
        EXPECT_EQ("Error opening interface", box.caption);
        EXPECT_EQ(kOrange, StatusColour());
        EXPECT_EQ("Connection Failed!!!!\nPlease check connections an Retry!\n", Status());
        EXPECT_GE(guitest::DrawnContrast(frame->m_textCtrlStatus), 4.5);  // black on orange-red
        EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
        EXPECT_FALSE(frame->m_connect_status);
        EXPECT_EQ(kStartBaud, gBaud.load());
    }
    ::close(locked);
    EXPECT_TRUE(sim.Received().empty());
}

TEST_F(ConnectWindowTest, AbortDuringTheLoginWait)
{
    sim.SetAutoPowerOn(-1);  // the ESC never announces itself
    ClickConnect();
    EXPECT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    EXPECT_EQ("Waiting for target, please apply or cycle power\n", Status());

    ClickConnect();
    EXPECT_EQ("Connect", frame->m_buttonConnect->GetLabel());
    ASSERT_TRUE(PumpUntil([&] { return Reacted(LOGIN_TARGET_ERROR) && !frame->WorkerRunning(); }));
    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), frame->results);
    EXPECT_EQ(kOrange, StatusColour());
    EXPECT_EQ("Connection Failed!!!!\nPlease check connections an Retry!\n", Status());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
}

TEST_F(ConnectWindowTest, AdapterUnpluggedDuringTheRecordRead)
{
    // 0xEA, 0xEA, 'B', 'b', 'H', 'F', 'I', then 'R' is never answered.
    SetFaults([](escsim::Faults& f) { f.hangUpAfterReceived = 8; });
    frame->m_checkBoxPreserveConfig->SetValue(true);
    Connect(READ_EEPROM_ERROR);

    EXPECT_TRUE(sim.HungUp());
    EXPECT_EQ(kOrange, StatusColour());
    EXPECT_EQ("Read Failed! Connect again!!\n", Status());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
    EXPECT_FALSE(frame->m_checkBoxPreserveConfig->IsThisEnabled());
    // The status box stays enabled and readable among the disabled controls.
    EXPECT_TRUE(frame->m_textCtrlStatus->IsEnabled());
    EXPECT_FALSE(frame->m_textCtrlStatus->IsEditable());
    EXPECT_GE(guitest::DrawnContrast(frame->m_textCtrlStatus), 4.5);
    EXPECT_FALSE(fs::exists(BackupName()));
}

TEST_F(ConnectWindowTest, BootLoaderWithoutVersionEndsTheConnectWithoutBackup)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Version &= 0xFFFF0000u;
    sim.SetHwHeader(hw);
    frame->m_checkBoxPreserveConfig->SetValue(true);
    Connect(LOGIN_TARGET_DONE);

    EXPECT_EQ(kBase + kSelect + kNoBootVersionText, Status());
    EXPECT_EQ(kGreen, StatusColour());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_menuItemLoad->IsEnabled());
    EXPECT_TRUE(frame->m_checkBoxPreserveConfig->GetValue());  // the user's choice stays
    EXPECT_FALSE(fs::exists(BackupName()));
}

TEST_F(ConnectWindowTest, ReconnectClearsTheFileAndRunsTheSequenceAgain)
{
    Connect(LOGIN_TARGET_DONE);
    frame->m_file_path_selected = true;
    frame->results.clear();
    sim.PowerOff();
    Connect(LOGIN_TARGET_DONE);
    EXPECT_EQ("No Update File!", frame->m_textCtrlFile->GetValue());
    EXPECT_FALSE(frame->m_file_path_selected);
    EXPECT_EQ(kBase + kSelect, Status());
}

// A line that streams once the ESC has taken the baud change (telemetry of a
// running ESC, a noisy adapter). Abort after the answer ends the connect
// within 2 s as a failed login, nothing starts by itself, and the next
// Connect logs in at 9600; without Abort the connect fails by itself within
// the link's bound plus 2 s, with the reason below the failure text.
TEST_F(ConnectWindowTest, LineStreamingAfterTheAnswer)
{
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Answered; });
    frame->m_checkBoxPreserveConfig->SetValue(true);
    AbortAtTheAnswer();

    // Without Abort: the failed login, no box of a step.
    sim.PowerOff();
    frame->results.clear();
    const auto start = std::chrono::steady_clock::now();
    ClickConnect();
    ASSERT_TRUE(PumpUntil([&] { return frame->results.size() >= 2 && !frame->WorkerRunning(); }));
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(ser_timing.drain_busy_ms + 2000 * testsupport::kTimeScale));
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_ERROR}), frame->results);
    EXPECT_EQ(kOrange, StatusColour());
    EXPECT_EQ("Connection Failed!!!!\nPlease check connections an Retry!\n" +
                  wxString(LineFaultLine(sim.SlavePath(), LineFault::Busy, Language::English)),
              Status());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_FALSE(fs::exists(BackupName()));
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    guitest::Screenshot(frame, "updater_line_busy");

    // The line quiet again: the next Connect logs in at 9600 and connects.
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Off; });
    sim.PowerOff();
    frame->results.clear();
    Connect(LOGIN_TARGET_DONE);
    EXPECT_EQ(kStartBaud, frame->RequestBaud());
    EXPECT_EQ(kGreen, StatusColour());
}

// The ESC answers the login but its hardware header never comes: Abort (the
// button still reads so) ends the connect within 2 s as a failed login,
// nothing starts by itself, and the next Connect logs in at 9600.
TEST_F(ConnectWindowTest, AbortWhileTheHardwareHeaderNeverComes)
{
    SetFaults([](escsim::Faults& f) { f.hwHeaderBytes = 0; });
    AbortAtTheAnswer();
    EXPECT_EQ("Connection Failed!!!!\nPlease check connections an Retry!\n", Status());

    SetFaults([](escsim::Faults& f) { f.hwHeaderBytes = sizeof(Boot_Header_t); });
    sim.PowerOff();
    frame->results.clear();
    Connect(LOGIN_TARGET_DONE);
    EXPECT_EQ(kStartBaud, frame->RequestBaud());
    EXPECT_EQ("12345", frame->m_textCtrlSN->GetValue());
    EXPECT_EQ(kGreen, StatusColour());
}

// While the updater waits for the ESC the status box has the waiting colour,
// not the previous result's.
TEST_F(ConnectWindowTest, WaitingForTheEscShowsTheWaitingColour)
{
    fs::remove("comm.cfg");
    SeenBox box;
    wxTEST_DIALOG(Connect(LOGIN_TARGET_ERROR), ExpectBox(&box));
    ASSERT_EQ(kOrange, StatusColour());
    std::ofstream("comm.cfg") << sim.SlavePath();
    sim.SetAutoPowerOn(-1);
    ClickConnect();
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    EXPECT_EQ("Waiting for target, please apply or cycle power\n", Status());
    EXPECT_EQ(wxColour(255, 255, 0), StatusColour());
    EXPECT_GE(guitest::DrawnContrast(frame->m_textCtrlStatus), 4.5);
    guitest::Screenshot(frame, "updater_waiting");
    ClickConnect();  // Abort
    WaitFor(LOGIN_TARGET_ERROR);
}

// A failed connect leaves nothing of the ESC shown before.
TEST_F(ConnectWindowTest, FailedConnectClearsTheEscShown)
{
    Connect(LOGIN_TARGET_DONE);
    ASSERT_EQ("12345", frame->m_textCtrlSN->GetValue());
    ASSERT_FALSE(frame->m_textCtrlType->GetValue().empty());
    ASSERT_EQ("1.03300", frame->m_textCtrlOldVersion->GetValue());
    sim.PowerOff();
    SetFaults([](escsim::Faults& f) { f.loginReply = 'x'; });
    frame->results.clear();
    Connect(LOGIN_TARGET_ERROR);
    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), frame->results);
    EXPECT_EQ("", frame->m_textCtrlSN->GetValue());
    EXPECT_EQ("", frame->m_textCtrlType->GetValue());
    EXPECT_EQ("", frame->m_textCtrlOldVersion->GetValue());
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());
    EXPECT_FALSE(frame->m_connect_status);
}

// File > Exit answered No leaves a connect after the ESC's answer alone: it
// completes and reports success.
TEST_F(ConnectWindowTest, ExitAnsweredNoLeavesTheRunningConnect)
{
    SetFaults([](escsim::Faults& f) { f.baudProposal = 19200; });
    sim.SetPacing(true);
    frame->m_checkBoxPreserveConfig->SetValue(true);  // the record is read too
    SeenBox seen;
    frame->afterResult = [&](ComResult_t result) {
        if (result == REACTION_FROM_TARGET) {
            wxTEST_DIALOG(Choose(ExitItem()), ExpectBox(&seen, wxID_NO));
        }
    };
    Connect(LOGIN_TARGET_DONE);
    frame->afterResult = nullptr;
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ("Do you really want to Exit?", seen.message);
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), frame->results);
    EXPECT_EQ(kGreen, StatusColour());
    EXPECT_TRUE(Status().EndsWith("Saving params to qcf-File...\nDone\n"));
    EXPECT_FALSE(gAbortWorkerThread.load());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
}

// A firmware header cut short is no header: the connect fails with its
// reaction, nothing of the ESC shown before stays, no file is judged by it.
TEST_F(ConnectWindowTest, FirmwareHeaderCutShortIsAFailedConnect)
{
    Connect(LOGIN_TARGET_DONE);
    ASSERT_EQ("12345", frame->m_textCtrlSN->GetValue());
    frame->results.clear();
    sim.PowerOff();
    SetFaults([](escsim::Faults& f) { f.fwHeaderBytes = 30; });

    SeenBox box;
    wxTEST_DIALOG(Connect(READ_TARGET_FW_INFO_ERROR), ExpectBox(&box));
    EXPECT_EQ("Connection Error!", box.message);
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, READ_TARGET_FW_INFO_ERROR}), frame->results);
    EXPECT_EQ("", frame->m_textCtrlSN->GetValue());
    EXPECT_EQ("", frame->m_textCtrlOldVersion->GetValue());
    EXPECT_EQ("", frame->m_textCtrlType->GetValue());
    EXPECT_FALSE(frame->m_deviceKnown);
    const FW_Header_t none{};
    EXPECT_EQ(0, std::memcmp(&none, &frame->m_FW_FileheaderTarget, sizeof none));
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());
}

// A line that never falls silent (a wrong device on the port): Abort ends the
// connect within 2 s, the window is ready for a new one, and closing during
// such a wait ends within 2 s too.
TEST_F(ConnectWindowTest, AbortAndCloseOnAStreamingLine)
{
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Always; });
    ClickConnect();
    guitest::Pump();
    std::this_thread::sleep_for(300ms);
    guitest::Pump();
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    ASSERT_TRUE(frame->results.empty());

    auto start = std::chrono::steady_clock::now();
    ClickConnect();  // reads "Abort"
    ASSERT_TRUE(PumpUntil([&] { return Reacted(LOGIN_TARGET_ERROR) && !frame->WorkerRunning(); }, 10s));
    // The promise to the user, not a speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2 * testsupport::kTimeScale));
    EXPECT_EQ(DONE, frame->m_Command.load());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());

    // A new connect starts at once; closing the window during its wait.
    frame->results.clear();
    ClickConnect();
    EXPECT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    std::this_thread::sleep_for(300ms);
    start = std::chrono::steady_clock::now();
    frame->Destroy();
    guitest::Pump();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2 * testsupport::kTimeScale));
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_TRUE(sim.Received().empty()) << "the login byte went out on a line that never fell silent";
}

// A click on Connect right after its label changed was aimed at the label
// before and does nothing; one after the interval counts. On a clock the test
// moves, with the window's own interval.
TEST_F(ConnectWindowTest, ConnectTakesNoClickRightAfterItsLabelChanged)
{
    ConnectClickGuard::Clock::time_point now{};
    frame->UseClickClock([&] { return now; });

    // The connect ends by itself as "Abort" is about to be clicked: the click
    // lands on "Reconnect" and starts nothing (nor drops a file).
    Connect(LOGIN_TARGET_DONE);
    ASSERT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    sim.PowerOff();
    ExpectConnectClickIgnored("right after the connect ended");
    now += ConnectClickGuard::kInterval - 1ms;
    ExpectConnectClickIgnored("1 ms before the interval ended");
    now += 1ms;
    ASSERT_TRUE(frame->ConnectTakesClick());
    const long number = frame->CommandNumber();
    frame->results.clear();
    ClickConnect();
    EXPECT_EQ(number + 1, frame->CommandNumber());
    EXPECT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    WaitFor(LOGIN_TARGET_DONE);

    // A double click on Connect: the second click lands on "Abort" and does
    // not stop the connect that the first one started; the next click does.
    now += 1h;
    sim.PowerOff();
    sim.SetAutoPowerOn(-1);
    frame->results.clear();
    ClickConnect();
    ASSERT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    ASSERT_TRUE(PumpUntil([&] { return Status() == "Waiting for target, please apply or cycle power\n"; }));
    ExpectConnectClickIgnored("the second click of a double click");
    now += ConnectClickGuard::kInterval;
    ClickConnect();  // Abort
    EXPECT_TRUE(gAbortWorkerThread.load());
    WaitFor(LOGIN_TARGET_ERROR);

    // On the steady clock Abort takes clicks again once the double-click time
    // after the click that started the connect has passed.
    frame->UseClickClock(&ConnectClickGuard::Clock::now);
    frame->results.clear();
    ClickConnect();
    ASSERT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    ASSERT_TRUE(PumpUntil([&] { return frame->ConnectTakesClick(); }, 10s));
    ClickConnect();  // Abort
    EXPECT_TRUE(gAbortWorkerThread.load());
    WaitFor(LOGIN_TARGET_ERROR);
}

// The ESC's answer to the login that comes in as Abort is clicked (posted
// before the click, handled after it): the connect goes on ending as a failed
// login; it does not turn back into "connecting" with Abort offered again.
TEST_F(ConnectWindowTest, EarlyAnswerAfterAbortLeavesTheConnectEnding)
{
    sim.SetAutoPowerOn(-1);
    ClickConnect();
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    std::vector<wxString> labels;
    frame->afterResult = [&](ComResult_t) { labels.push_back(frame->m_buttonConnect->GetLabel()); };

    frame->QueueEarlyAnswer(frame->CommandNumber());
    ClickConnect();  // reads "Abort"
    WaitFor(LOGIN_TARGET_ERROR);
    guitest::Pump();
    frame->afterResult = nullptr;

    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), frame->results);
    EXPECT_EQ((std::vector<wxString>{"Reconnect"}), labels);
    EXPECT_EQ(kOrange, StatusColour());
    EXPECT_EQ("Connection Failed!!!!\nPlease check connections an Retry!\n", Status());
    EXPECT_EQ(DONE, frame->m_Command.load());
}

}  // namespace
