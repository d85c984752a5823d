// The updater's worker commands against the simulated ESC, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <future>

#include <sys/stat.h>

#include "FifoGuard.h"
#include "PortFailure.h"
#include "WorkerFixture.h"

namespace {

using namespace std::chrono_literals;
using namespace updater_worker_test;

// Builds the outline entry that RecordingEvents writes for a connect step, keyed by the step's
// enum number.
std::string Step(WorkerMessage step) { return "step:" + std::to_string(int(step)); }

// With the box checked, a single LOGIN_TARGET runs every step. The early-answer end comes before
// the steps. EarlierDevice fills the fields with 0x5A, so the byte comparisons prove that headers
// and record were overwritten with what the simulator sent.
TEST_F(UpdaterWorkerTest, ConnectSequenceInOneCommandReportsEachStep)
{
    preserveConfig = true;
    EarlierDevice();
    EXPECT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));
    EXPECT_EQ((std::vector<std::string>{"msg:Waiting for target, please apply or cycle power\n",
                                        "end:REACTION_FROM_TARGET", Step(WorkerMessage::LoggedIn),
                                        Step(WorkerMessage::GotHwHeader), Step(WorkerMessage::CheckingFirmware),
                                        Step(WorkerMessage::FirmwareFound), "msg:Reading config...\n",
                                        "end:LOGIN_TARGET_DONE"}),
              events.outline);
    EXPECT_EQ(115200u, last.baud);
    EXPECT_EQ(115200u, gBaud.load());
    // The baud raised to 115200 is confirmed to the simulator exactly once.
    EXPECT_EQ(1u, sim.GetStats().baudConfirms);
    const Boot_Header_t expectedHw = escsim::DefaultHwHeader();
    const FW_Header_t expectedFw = escsim::DefaultFwHeader();
    const EEConfig expectedRecord = sim.Record();
    EXPECT_TRUE(last.headers);
    EXPECT_TRUE(SameBytes(&expectedHw, &hw, sizeof hw));
    EXPECT_TRUE(SameBytes(&expectedFw, &fw, sizeof fw));
    EXPECT_TRUE(last.haveRecord);
    EXPECT_TRUE(SameBytes(&expectedRecord, &config, sizeof config));
    ASSERT_FALSE(events.progress.empty());
    EXPECT_EQ(100, events.progress.back());
}

// With the box unchecked the connect ends after the hardware header: neither the byte 'I' nor 'R'
// appears in anything the simulator received.
TEST_F(UpdaterWorkerTest, UncheckedBoxEndsTheConnectAfterTheHeaders)
{
    preserveConfig = false;
    EXPECT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));
    EXPECT_EQ((std::vector<std::string>{"msg:Waiting for target, please apply or cycle power\n",
                                        "end:REACTION_FROM_TARGET", Step(WorkerMessage::LoggedIn),
                                        Step(WorkerMessage::GotHwHeader), "end:LOGIN_TARGET_DONE"}),
              events.outline);
    EXPECT_TRUE(last.headers);
    EXPECT_FALSE(last.haveRecord);
    const std::vector<uint8_t> received = sim.Received();
    EXPECT_EQ(received.end(), std::find(received.begin(), received.end(), uint8_t('I')));
    EXPECT_EQ(received.end(), std::find(received.begin(), received.end(), uint8_t('R')));
}

// Holds the case name, the expected result, whether both headers count as read, and the change
// applied to the simulator's faults.
struct ReadFailureCase {
    const char* name;
    int expected;
    bool headers;
    std::function<void(escsim::Faults&)> fault;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ReadFailureCase& c, std::ostream* os) { *os << c.name; }

class ReadFailureTest : public UpdaterWorkerTest, public testing::WithParamInterface<ReadFailureCase> {};

// Nothing of an earlier device survives a connect whose step failed: no
// backup name, no firmware match may come from it.
TEST_P(ReadFailureTest, ClearsWhatItShouldHaveRead)
{
    const ReadFailureCase& c = GetParam();
    preserveConfig = true;
    EarlierDevice();
    // Faults are set after EarlierDevice, so every field not cleared by the failing connect would
    // still read 0x5A.
    SetFaults(c.fault);

    EXPECT_EQ(c.expected, Run(LOGIN_TARGET));
    EXPECT_EQ(std::string("end:") + ComResultName(c.expected), events.outline.back());
    EXPECT_TRUE(last.answered);
    EXPECT_EQ(c.headers, last.headers);
    // When a header read failed both headers are zeroed; the record is zeroed in every case,
    // including a short record after good headers.
    if (!c.headers) {
        EXPECT_TRUE(AllZero(hw));
        EXPECT_TRUE(AllZero(fw));
    }
    EXPECT_FALSE(last.haveRecord);
    EXPECT_TRUE(AllZero(config));
}

// Each case's name becomes its test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailureTest,
    testing::Values(
        ReadFailureCase{"HwShort", READ_TARGET_HW_INFO_ERROR, false, [](escsim::Faults& f) { f.hwHeaderBytes = 20; }},
        ReadFailureCase{"HwNone", READ_TARGET_HW_INFO_ERROR, false, [](escsim::Faults& f) { f.hwHeaderBytes = 0; }},
        ReadFailureCase{"FwShort", READ_TARGET_FW_INFO_ERROR, false, [](escsim::Faults& f) { f.fwHeaderBytes = 10; }},
        ReadFailureCase{"FwNone", READ_TARGET_FW_INFO_ERROR, false, [](escsim::Faults& f) { f.fwHeaderBytes = 0; }},
        ReadFailureCase{"RecordShort", READ_EEPROM_ERROR, true, [](escsim::Faults& f) { f.recordBytes = 200; }}),
    [](const testing::TestParamInfo<ReadFailureCase>& i) { return std::string(i.param.name); });

TEST_F(UpdaterWorkerTest, NoFirmwareIsReportedBeforeTheEnd)
{
    preserveConfig = true;
    // An init answer of '-' makes the firmware check fail. The no-firmware message must be the
    // entry just before the end.
    SetFaults([](escsim::Faults& f) { f.initAnswer = '-'; });

    EXPECT_EQ(CHECK_FIRMWARE_INIT_EE_ERROR, Run(LOGIN_TARGET));
    ASSERT_GE(events.outline.size(), 2u);
    EXPECT_EQ((std::vector<std::string>{"no-firmware:No Firmware Please Update-Firmware first!!\n",
                                        "end:CHECK_FIRMWARE_INIT_EE_ERROR"}),
              std::vector<std::string>(events.outline.end() - 2, events.outline.end()));
    EXPECT_FALSE(last.haveRecord);
}

TEST_F(UpdaterWorkerTest, MissingPortEndsAsAFailedLoginWhateverTheCommand)
{
    // Without the port file, both commands end as a failed login with the same reason. No
    // announcement reaches the simulator, so the port is never used.
    std::remove(portFile.c_str());
    for (ComCommand_t cmd : {LOGIN_TARGET, WRITE_FILE}) {
        EXPECT_EQ(LOGIN_TARGET_ERROR, Run(cmd));
        EXPECT_EQ((std::vector<std::string>{"serial-error", "end:LOGIN_TARGET_ERROR"}), events.outline);
        EXPECT_EQ(std::vector<std::wstring>{L"No port is named in \"comm.cfg\" (the file is missing or empty): "
                                            L"choose the adapter in Config > Connection."},
                  events.serialErrors);
    }
    EXPECT_EQ(0u, sim.GetStats().announcements);
}

TEST_F(UpdaterWorkerTest, AbortDuringTheLoginWaitEndsAsAFailedLogin)
{
    // The worker runs on its own thread. The test polls up to 500 times every 10 ms until the
    // simulator has received something, which shows the worker is waiting, and only then sets the
    // abort flag.
    sim.SetAutoPowerOn(-1);  // the ESC stays unpowered
    int ret = 0;
    std::thread worker([&] { ret = Run(LOGIN_TARGET); });
    for (int i = 0; i < 500 && sim.Received().empty(); ++i)
        std::this_thread::sleep_for(10ms);
    gAbortWorkerThread = true;
    worker.join();

    EXPECT_EQ(LOGIN_TARGET_ERROR, ret);
    EXPECT_EQ((std::vector<std::string>{"msg:Waiting for target, please apply or cycle power\n",
                                        "end:LOGIN_TARGET_ERROR"}),
              events.outline);
    // The baud is untouched and the reason is empty, because the line stayed quiet while waiting.
    EXPECT_EQ(kStartBaud, gBaud.load());
    EXPECT_EQ(L"", last.reason) << "the line was quiet";
}

// A FIFO named comm.cfg would block a plain open: it is the missing file, at once.
TEST_F(UpdaterWorkerTest, FifoAsPortFileIsTheMissingFileAtOnce)
{
    std::remove(portFile.c_str());
    // A named pipe stands in for comm.cfg. The result and reason match a missing file, and nothing
    // is announced to the simulator.
    ASSERT_EQ(0, mkfifo(portFile.c_str(), 0600));
    EXPECT_EQ(LOGIN_TARGET_ERROR, WithinOrFreeFifo(portFile, 1000, [&] { return Run(LOGIN_TARGET); }));
    EXPECT_EQ(std::vector<std::wstring>{L"No port is named in \"comm.cfg\" (the file is missing or empty): "
                                        L"choose the adapter in Config > Connection."},
              events.serialErrors);
    EXPECT_EQ(0u, sim.GetStats().announcements);
}

// A line that streams once the ESC has taken the baud change fails the
// connect right there, with the reason; aborted before the ESC's answer on a
// line that was never quiet, the connect says so too.
TEST_F(UpdaterWorkerTest, LineWithoutPauseFailsTheConnectWithTheReason)
{
    // The simulator keeps streaming after it answers. Stderr is captured and discarded. If the
    // stream left a gap longer than drain_ms the line did pause, so the case does not apply and
    // the test is skipped.
    ser_timing.drain_busy_ms = testsupport::ScaledMs(400);
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Answered; });
    testing::internal::CaptureStderr();
    int result = Run(LOGIN_TARGET);
    testing::internal::GetCapturedStderr();
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(LOGIN_TARGET_ERROR, result);
    EXPECT_TRUE(last.answered);
    EXPECT_FALSE(last.headers);
    // The last command the simulator saw is 'b', so the connect stopped right after that answer
    // with the busy-line reason.
    EXPECT_EQ('b', sim.GetStats().lastCommand);
    EXPECT_EQ(LineFaultLine(sim.SlavePath(), LineFault::Busy, Language::English), last.reason);
    EXPECT_NE(std::wstring::npos, last.reason.find(L"receives data without a pause")) << last.reason;

    sim.PowerOff();
    sim.SetAutoPowerOn(-1);
    gBaud = kStartBaud;
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Unpowered; });
    // Second half: with the simulator unpowered but streaming, the run must still be going after
    // 1000 scaled ms. The abort then ends it with the never-quiet reason.
    std::future<int> ret = std::async(std::launch::async, [&] { return Run(LOGIN_TARGET); });
    EXPECT_EQ(std::future_status::timeout, ret.wait_for(std::chrono::milliseconds(testsupport::ScaledMs(1000))));
    gAbortWorkerThread = true;
    testing::internal::CaptureStderr();
    result = ret.get();
    testing::internal::GetCapturedStderr();
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(LOGIN_TARGET_ERROR, result);
    EXPECT_EQ(LineFaultLine(sim.SlavePath(), LineFault::NeverQuiet, Language::English), last.reason);
}

TEST_F(UpdaterWorkerTest, FailedBaudChangeKeepsTheOpeningRate)
{
    // With no reply to the baud change, the connect still succeeds and the headers are read at the
    // opening rate.
    SetFaults([](escsim::Faults& f) { f.baudReplyBytes = 0; });
    EXPECT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));
    EXPECT_EQ(kStartBaud, last.baud);
    EXPECT_EQ(kStartBaud, gBaud.load());
    EXPECT_TRUE(last.headers);  // read at the opening rate
}

// An Abort pressed during an earlier command (which it ends) must not stop the
// next download after 'S'.
TEST_F(UpdaterWorkerTest, AbortOfAnEarlierCommandDoesNotStopALaterDownload)
{
    ImageFile f(dir / "image.qfu");
    updateFile = f.path;
    updateHeader = f.header;
    // The abort flag is set after a good connect. Without PrepareAbortFlagFor the download ends
    // with -1; with it, WRITE_FILE clears the flag and the whole image lands at 0x1000 in the
    // simulator.
    for (bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "flag cleared at the start" : "flag left");
        gAbortWorkerThread = false;
        gBaud = kStartBaud;
        sim.PowerOff();
        sim.ClearDownload();
        Connected();
        gAbortWorkerThread = true;  // Abort pressed after the connect's last poll
        if (prepared)
            PrepareAbortFlagFor(WRITE_FILE);
        const int ret = Run(WRITE_FILE);
        if (prepared) {
            EXPECT_EQ(WRITE_FILE_DONE, ret);
            EXPECT_EQ(f.image, sim.Image(0x1000, f.image.size()));
        } else {
            EXPECT_EQ(-1, ret);  // what the fault looked like
        }
    }
}

TEST_F(UpdaterWorkerTest, OnlyWritingCommandsClearTheAbortFlag)
{
    // For each connect and read command the flag is left set. Only WRITE_FILE clears it.
    for (ComCommand_t cmd : {LOGIN_TARGET, READ_TARGET_HW_INFO, READ_TARGET_FW_INFO, CHECK_FIRMWARE_INIT_EE, READ_EEPROM}) {
        gAbortWorkerThread = true;
        PrepareAbortFlagFor(cmd);
        EXPECT_TRUE(gAbortWorkerThread.load()) << cmd;
    }
    PrepareAbortFlagFor(WRITE_FILE);
    EXPECT_FALSE(gAbortWorkerThread.load());
}

}  // namespace
