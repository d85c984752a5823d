// The connect every program makes, through the device session, against the
// simulated ESC.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

#include "DeviceSession.h"
#include "LinkFixture.h"

namespace {

using ConnectTest = LinkFixture;

// Linear search for one byte. The tests run it over sim.Received(), the bytes the simulator got,
// to tell whether a command letter such as 'B' was ever sent.
bool Holds(const std::vector<uint8_t>& bytes, uint8_t b) { return std::find(bytes.begin(), bytes.end(), b) != bytes.end(); }

// True when every byte of value equals the matching byte of a value-initialized T. A struct left
// all zero shows that nothing of a partly read header was copied into it.
template <class T>
bool IsZero(const T& value)
{
    const T zero{};
    return std::memcmp(&value, &zero, sizeof value) == 0;
}

// Builds a plan whose afterHeaders callback always returns after, whatever headers were read. A
// null steps or answers turns that callback into a no-op. The lambdas keep the raw pointers, so
// the vector and the counter must outlive the RunConnect call.
ConnectPlan Plan(AfterHeaders after, std::vector<ConnectStep>* steps = nullptr, int* answers = nullptr)
{
    ConnectPlan plan;
    plan.afterHeaders = [after](const Boot_Header_t&, const FW_Header_t&) { return after; };
    plan.answered = [answers] {
        if (answers)
            ++*answers;
    };
    plan.stepDone = [steps](ConnectStep step) {
        if (steps)
            steps->push_back(step);
    };
    return plan;
}

TEST_F(ConnectTest, WholeConnectReturnsWhatItReadByValueStepByStep)
{
    // With auto power-on set to 0, the simulated ESC answers the login. The abort test below
    // leaves the default, and there the ESC never powers up.
    sim.SetAutoPowerOn(0);
    RecordingLink& l = Open();
    std::vector<ConnectStep> steps;
    int answers = 0;
    bool baudRequestedBeforeAnswer = true;
    ConnectPlan plan = Plan(AfterHeaders::CheckFirmwareAndRead, &steps, &answers);
    // Replaces Plan's answer callback so it also notes whether 'B' had already reached the
    // simulator when the answer was reported. The later expectation that it had not places the
    // callback before the baud request.
    plan.answered = [&] {
        ++answers;
        baudRequestedBeforeAnswer = Holds(sim.Received(), 'B');
    };
    // The captured log text is dropped; capturing only keeps the run quiet.
    testing::internal::CaptureStderr();
    const ConnectOutcome out = RunConnect(l, plan);
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(LOGIN_TARGET_DONE, out.result);
    EXPECT_TRUE(out.answered);
    EXPECT_EQ(1, answers);
    EXPECT_FALSE(baudRequestedBeforeAnswer);
    // Both the outcome and the simulator's own rate must show the switch to 115200, up from the
    // opening 9600 seen in the no-rate test.
    EXPECT_EQ(115200u, out.baud);
    EXPECT_EQ(115200u, sim.CurrentBaud());
    ASSERT_TRUE(out.headers);
    const Boot_Header_t hw = escsim::DefaultHwHeader();
    const FW_Header_t fw = escsim::DefaultFwHeader();
    const EEConfig record = sim.Record();
    EXPECT_EQ(0, std::memcmp(&hw, &out.hw, sizeof hw));
    EXPECT_EQ(0, std::memcmp(&fw, &out.fw, sizeof fw));
    ASSERT_TRUE(out.haveRecord);
    EXPECT_EQ(0, std::memcmp(&record, &out.record, sizeof record));
    // One report per step, in this order, with FirmwareCheck before Record.
    EXPECT_EQ((std::vector<ConnectStep>{ConnectStep::LoggedIn, ConnectStep::HwHeader, ConnectStep::FwHeader,
                                        ConnectStep::FirmwareCheck, ConnectStep::Record}),
              steps);
}

TEST_F(ConnectTest, PlanWithoutRecordEndsAfterTheHeaders)
{
    sim.SetAutoPowerOn(0);
    RecordingLink& l = Open();
    testing::internal::CaptureStderr();
    const ConnectOutcome out = RunConnect(l, Plan(AfterHeaders::Done));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(LOGIN_TARGET_DONE, out.result);
    EXPECT_TRUE(out.headers);
    EXPECT_FALSE(out.haveRecord);
    // A plan that ends at the headers sends neither 'I' nor 'R' to the simulator.
    EXPECT_FALSE(Holds(sim.Received(), 'I'));
    EXPECT_FALSE(Holds(sim.Received(), 'R'));
}

TEST_F(ConnectTest, NoRateNamedByTheEscKeepsTheOpeningRateAndTheLoginStillCounts)
{
    sim.SetAutoPowerOn(0);
    // The rate reply carries no bytes. The connect keeps 9600 on both ends, yet still counts as
    // logged in and goes on to read the record.
    SetFaults([](escsim::Faults& f) { f.baudReplyBytes = 0; });
    RecordingLink& l = Open();
    testing::internal::CaptureStdout();
    const ConnectOutcome out = RunConnect(l, Plan(AfterHeaders::ReadRecord));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(LOGIN_TARGET_DONE, out.result);
    EXPECT_EQ(9600u, out.baud);
    EXPECT_EQ(9600u, sim.CurrentBaud());
    EXPECT_TRUE(out.haveRecord);
}

TEST_F(ConnectTest, AbortedWaitIsAnAbortWithoutAnswerOrBaudChange)
{
    RecordingLink& l = Open();  // the ESC never powers up
    // After 300 ms the shared abort flag is set from another thread. At that point RunConnect is
    // still waiting for a login answer that never comes.
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        gAbortWorkerThread = true;
    });
    int answers = 0;
    const ConnectOutcome out = RunConnect(l, Plan(AfterHeaders::ReadRecord, nullptr, &answers));
    // Joined before the checks, so the thread never outlives the test body.
    stopper.join();
    EXPECT_EQ(LOGIN_TARGET_ABORT, out.result);
    EXPECT_FALSE(out.answered);
    EXPECT_EQ(0u, out.baud);
    EXPECT_EQ(0, answers);
    EXPECT_FALSE(Holds(sim.Received(), 'B'));
}

TEST_F(ConnectTest, RefusedLoginIsAnErrorWithoutBaudChange)
{
    sim.SetAutoPowerOn(0);
    // A '?' in place of the login reply makes the connect an error before any answer callback or
    // baud request.
    SetFaults([](escsim::Faults& f) { f.loginReply = '?'; });
    RecordingLink& l = Open();
    int answers = 0;
    testing::internal::CaptureStdout();
    const ConnectOutcome out = RunConnect(l, Plan(AfterHeaders::ReadRecord, nullptr, &answers));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(LOGIN_TARGET_ERROR, out.result);
    EXPECT_FALSE(out.answered);
    EXPECT_EQ(0, answers);
    EXPECT_FALSE(Holds(sim.Received(), 'B'));
}

// One rule for every program: a step that did not come whole fails the
// connect, and nothing of a header cut short is handed on.
struct ShortCase {
    // Used as the test-name suffix by the generator at the end, so each name must be a unique
    // identifier.
    const char* name;
    std::function<void(escsim::Faults&)> fault;
    ComResult_t result;
    // Whether out.headers should be set; false also requires hw and fw to be all zero.
    bool headers;
};

class ConnectShortTest : public LinkFixture, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ConnectShortTest, StepCutShortFailsTheConnect)
{
    const ShortCase& c = GetParam();
    sim.SetAutoPowerOn(0);
    SetFaults(c.fault);
    RecordingLink& l = Open();
    std::vector<ConnectStep> steps;
    testing::internal::CaptureStderr();
    const ConnectOutcome out = RunConnect(l, Plan(AfterHeaders::CheckFirmwareAndRead, &steps));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.result, out.result);
    // Every fault lies after the login, so the ESC has answered in each case.
    EXPECT_TRUE(out.answered);
    EXPECT_EQ(c.headers, out.headers);
    // Even in the FW header cases, where the HW header came whole, both headers are expected to
    // stay zero.
    if (!c.headers) {
        EXPECT_TRUE(IsZero(out.hw));
        EXPECT_TRUE(IsZero(out.fw));
    }
    EXPECT_FALSE(out.haveRecord);
    EXPECT_TRUE(IsZero(out.record));
    // However the connect failed, the Record step is never reported.
    EXPECT_TRUE(std::find(steps.begin(), steps.end(), ConnectStep::Record) == steps.end());
}

// 47 FW header bytes is one short of a whole header, which UpdateFileTest shows to be 48 bytes.
// The last two cases fail after both headers were read, so headers stays true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectShortTest,
    ::testing::Values(
        ShortCase{"HwHeaderShort", [](escsim::Faults& f) { f.hwHeaderBytes = 20; }, READ_TARGET_HW_INFO_ERROR, false},
        ShortCase{"FwHeaderShort", [](escsim::Faults& f) { f.fwHeaderBytes = 47; }, READ_TARGET_FW_INFO_ERROR, false},
        ShortCase{"FwHeaderMissing", [](escsim::Faults& f) { f.fwHeaderBytes = 0; }, READ_TARGET_FW_INFO_ERROR,
                  false},
        ShortCase{"NoFirmware", [](escsim::Faults& f) { f.initAnswer = '-'; }, CHECK_FIRMWARE_INIT_EE_ERROR, true},
        ShortCase{"RecordShort", [](escsim::Faults& f) { f.recordBytes = 200; }, READ_EEPROM_ERROR, true}),
    [](const ::testing::TestParamInfo<ShortCase>& info) { return info.param.name; });

}  // namespace
