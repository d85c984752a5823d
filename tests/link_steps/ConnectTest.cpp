#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "Connect.h"
#include "LinkFixture.h"

namespace {

using ConnectTest = LinkFixture;

bool Holds(const std::vector<uint8_t>& bytes, uint8_t b) { return std::find(bytes.begin(), bytes.end(), b) != bytes.end(); }

TEST_F(ConnectTest, AnswerIsReportedBeforeTheBaudChangeWhichTheEscChooses)
{
    sim.SetAutoPowerOn(0);
    RecordingLink& l = Open();
    int calls = 0;
    bool baudRequestedBeforeAnswer = true;
    testing::internal::CaptureStderr();
    const LoginOutcome out = LoginAndChangeBaud(l, [&] {
        ++calls;
        baudRequestedBeforeAnswer = Holds(sim.Received(), 'B');
    });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(LOGIN_TARGET_DONE, out.result);
    EXPECT_EQ(115200, out.baud);
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(baudRequestedBeforeAnswer);
    EXPECT_EQ(115200u, sim.CurrentBaud());
    EXPECT_TRUE(Holds(sim.Received(), 'b'));
}

TEST_F(ConnectTest, NoRateNamedByTheEscGivesZeroAndTheLoginStillCounts)
{
    sim.SetAutoPowerOn(0);
    SetFaults([](escsim::Faults& f) { f.baudReplyBytes = 0; });
    RecordingLink& l = Open();
    int calls = 0;
    testing::internal::CaptureStdout();
    const LoginOutcome out = LoginAndChangeBaud(l, [&] { ++calls; });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(LOGIN_TARGET_DONE, out.result);
    EXPECT_EQ(0, out.baud);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(9600u, sim.CurrentBaud());
}

TEST_F(ConnectTest, AbortedWaitIsAnAbortWithoutAnswerOrBaudChange)
{
    RecordingLink& l = Open();  // the ESC never powers up
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gAbortWorkerThread = true;
    });
    int calls = 0;
    const LoginOutcome out = LoginAndChangeBaud(l, [&] { ++calls; });
    stopper.join();
    EXPECT_EQ(LOGIN_TARGET_ABORT, out.result);
    EXPECT_EQ(0, out.baud);
    EXPECT_EQ(0, calls);
    EXPECT_FALSE(Holds(sim.Received(), 'B'));
}

TEST_F(ConnectTest, RefusedLoginIsAnErrorWithoutBaudChange)
{
    sim.SetAutoPowerOn(0);
    SetFaults([](escsim::Faults& f) { f.loginReply = '?'; });
    RecordingLink& l = Open();
    int calls = 0;
    testing::internal::CaptureStdout();
    const LoginOutcome out = LoginAndChangeBaud(l, [&] { ++calls; });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(LOGIN_TARGET_ERROR, out.result);
    EXPECT_EQ(0, calls);
    EXPECT_FALSE(Holds(sim.Received(), 'B'));
}

}  // namespace
