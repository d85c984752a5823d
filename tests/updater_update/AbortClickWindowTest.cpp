// The updater's Connect button while it reads Abort, against the simulated
// ESC: an Abort right after Update stops the update before the download is
// asked for; the second click of a double click on Connect leaves the
// connect running.
#include "SimWindowFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <wx/settings.h>
#include <wx/uiaction.h>

#include "ConnectClickGuard.h"
#include "SampleUpdate.h"
#include "TimeScale.h"

namespace {

using namespace std::chrono_literals;
using Clock = ConnectClickGuard::Clock;

const wxString kWaiting = "Waiting for target, please apply or cycle power\n";

bool Sent(const std::vector<uint8_t>& bytes, uint8_t byte)
{
    return std::find(bytes.begin(), bytes.end(), byte) != bytes.end();
}

class AbortClickTest : public SimWindowTest {
protected:
    // A newer firmware for the simulated ESC in the working folder.
    static std::string WriteNewerFirmware()
    {
        const FW_Header_t installed = escsim::DefaultFwHeader();
        const std::vector<uint8_t> file = escsim::MakeUpdateFile(escsim::DefaultHwHeader(), installed, 5000,
                                                                 escsim::NewerVersion(installed));
        const std::string path = (std::filesystem::current_path() / "new.qfu").string();
        WriteBytes(path, std::string(file.begin(), file.end()));
        return path;
    }

    // The download request goes out once the line has been quiet for a
    // drain's gap: long from now on, so that an Abort comes first on any
    // machine.
    void DelayTheDownloadRequest()
    {
        frame->results.clear();
        sim.ClearReceived();
        ser_timing.drain_ms = testsupport::ScaledMs(20000);
    }

    // The update ended aborted before it asked for the download: the ESC
    // keeps the firmware shown as installed.
    void ExpectAbortedBeforeTheDownloadRequest(const wxString& installed)
    {
        WaitFor(UNKNOW_RESULT);
        ser_timing.drain_ms = 60;
        EXPECT_EQ((std::vector<ComResult_t>{UNKNOW_RESULT}), frame->results);
        EXPECT_FALSE(Sent(sim.Received(), 'S'));
        EXPECT_EQ(0u, sim.GetStats().downloadsStarted);
        EXPECT_TRUE(sim.Records().empty());
        EXPECT_FALSE(Status().Contains("Update was successful!"));
        EXPECT_FALSE(Status().Contains("Firmware incomplete!"));
        EXPECT_EQ(installed, frame->m_textCtrlOldVersion->GetValue());
        EXPECT_EQ("Connect", frame->m_buttonConnect->GetLabel());
        EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
    }
};

// Update pressed by mistake and Abort clicked 0.2 s later: the Abort counts
// (the click before it was on Update, no double click), the update ends
// aborted before the download request 'S', and the ESC keeps its firmware. A
// click right after the label turned back to "Connect" starts nothing; one
// after the interval connects, and the installed version is the old one.
TEST_F(AbortClickTest, AbortRightAfterUpdateStopsItBeforeTheDownloadRequest)
{
    Connect(LOGIN_TARGET_DONE);
    frame->TakeChosenFile(WriteNewerFirmware());
    guitest::Pump();
    const wxString installed = frame->m_textCtrlOldVersion->GetValue();
    ASSERT_FALSE(installed.empty());
    ASSERT_TRUE(frame->m_buttonUpdate->IsThisEnabled());

    // The guard on the real clock, with the real interval and the window's
    // double-click time; it stands still from the Abort on.
    std::optional<Clock::time_point> stoppedAt;
    frame->UseClickClock([&] { return stoppedAt ? *stoppedAt : Clock::now(); });
    DelayTheDownloadRequest();

    Click(frame->m_buttonUpdate);
    ASSERT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    std::this_thread::sleep_for(200ms);
    guitest::Pump();
    stoppedAt = Clock::now();
    ClickConnect();  // Abort
    EXPECT_TRUE(gAbortWorkerThread.load());
    ExpectAbortedBeforeTheDownloadRequest(installed);

    ExpectConnectClickIgnored("right after the label turned back to Connect");
    *stoppedAt += ConnectClickGuard::kInterval;
    frame->results.clear();
    ClickConnect();
    EXPECT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    WaitFor(LOGIN_TARGET_DONE);
    EXPECT_EQ(installed, frame->m_textCtrlOldVersion->GetValue());
}

// Reconnect clicked too soon after a connect (from the command line) ended,
// which starts nothing, then Update, then Abort within the double-click time
// of that first click: the click on Update between them keeps the two clicks
// on Connect from making a double click, and Abort stops the update.
TEST_F(AbortClickTest, ClickOnUpdateBetweenTwoClicksOnConnectIsNoDoubleClick)
{
    Clock::time_point now{};
    frame->UseClickClock([&] { return now; });
    frame->SetFilePath(WriteNewerFirmware(), true);
    WaitFor(LOGIN_TARGET_DONE);
    const wxString installed = frame->m_textCtrlOldVersion->GetValue();
    ASSERT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    ExpectConnectClickIgnored("right after the connect ended");
    ASSERT_TRUE(frame->m_buttonUpdate->IsThisEnabled());
    DelayTheDownloadRequest();

    Click(frame->m_buttonUpdate);
    ASSERT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    now += frame->windowDoubleClickTime / 2;
    ClickConnect();  // Abort
    EXPECT_TRUE(gAbortWorkerThread.load());
    ExpectAbortedBeforeTheDownloadRequest(installed);
}

// A double click on Connect, as the X server delivers it: the second click
// lands on "Abort" and leaves the connect waiting for the ESC, which it then
// reaches; a click right after the label turned to "Reconnect" starts
// nothing. The guard has the window's double-click time from the toolkit, on
// a clock that stands still: the two clicks come within it however busy the
// machine is.
TEST_F(AbortClickTest, DoubleClickOnConnectLeavesTheConnectRunning)
{
    EXPECT_EQ(ConnectClickGuard::DoubleClickTimeFrom(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, frame)),
              frame->windowDoubleClickTime);
    Clock::time_point now{};
    frame->UseClickClock([&] { return now; });
    sim.SetAutoPowerOn(-1);  // the login waits until the ESC is powered
    const long number = frame->CommandNumber();

    frame->Raise();
    guitest::Pump();
    wxUIActionSimulator mouse;
    const wxRect button = frame->m_buttonConnect->GetScreenRect();
    mouse.MouseMove(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    guitest::Pump();
    mouse.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return frame->connectClicks == 2; }, 10s))
        << frame->connectClicks << " clicks arrived";
    ASSERT_TRUE(PumpUntil([&] { return Status() == kWaiting; }));
    EXPECT_EQ(number + 1, frame->CommandNumber());
    EXPECT_EQ(LOGIN_TARGET, frame->m_Command.load());
    EXPECT_TRUE(frame->WorkerRunning());
    EXPECT_FALSE(gAbortWorkerThread.load());
    EXPECT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
    EXPECT_TRUE(frame->results.empty());

    sim.PowerOn();
    WaitFor(LOGIN_TARGET_DONE);
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), frame->results);
    ASSERT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    ExpectConnectClickIgnored("right after the label turned to Reconnect");
}

}  // namespace
