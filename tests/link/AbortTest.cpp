// The abort flag against a line that never falls silent: every operation but
// the record write ends on it, whatever the line does; the record write runs
// to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <thread>

#include "LinkFixture.h"
#include "Record.h"

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

// The link promises to see the flag within 2 s; this bound, with room for a
// busy machine, is the behaviour under test, not a speed.
const int kAbortBoundMs = testsupport::ScaledMs(3000);

class AbortTest : public LinkFixture {
protected:
    // Runs op on a worker thread, sets the flag after delayMs as the GUI
    // thread does, and returns op's result; seenMs is the time from the flag
    // to op's end, endedEarly whether op ended before the flag. A link that
    // misses the flag would wait for ever on the stream: the stream is
    // stopped after 10 s, so that the test fails instead of hanging.
    int AbortAfter(int delayMs, const std::function<int()>& op, long long* seenMs, bool* endedEarly = nullptr)
    {
        std::future<int> done = std::async(std::launch::async, op);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const bool early = done.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
        if (endedEarly)
            *endedEarly = early;
        else
            EXPECT_FALSE(early) << "the operation ended before the abort";
        const Clock::time_point abortAt = Clock::now();
        gAbortWorkerThread = true;
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "the abort was not seen";
            SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Off; });
        }
        const int result = done.get();
        *seenMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - abortAt).count();
        return result;
    }

    // The simulated ESC's stream left no quiet gap that a drain could end on.
    // A machine busy enough to keep it from sending in time makes a line
    // with gaps, on which a test of a line without them shows nothing.
    bool StreamWithoutQuietGap() const { return sim.StreamLeftNoGap(kDrainMs); }
};

struct StreamCase {
    const char* name;
    bool loggedIn;  // the stream starts after a login; else before any
    std::function<int(RecordingLink&)> run;
    int aborted;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

class AbortOnAStreamingLine : public AbortTest, public testing::WithParamInterface<StreamCase> {};

TEST_P(AbortOnAStreamingLine, EndsWithinTheBound)
{
    const StreamCase& c = GetParam();
    RecordingLink& l = c.loggedIn ? LoggedIn() : Open();
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Always; });
    UpdateFile file(5000);
    l.File.file = file.file;

    long long seenMs = 0;
    bool endedEarly = false;
    CaptureStdout();
    CaptureStderr();  // the configuration tool traces the baud change's drain
    const int result = AbortAfter(testsupport::ScaledMs(400), [&] { return c.run(l); }, &seenMs, &endedEarly);
    GetCapturedStdout();
    GetCapturedStderr();
    if (!StreamWithoutQuietGap())
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_FALSE(endedEarly) << "the operation ended before the abort";
    EXPECT_EQ(c.aborted, result);
    EXPECT_LT(seenMs, kAbortBoundMs);
    RecordProperty("abort_seen_after_ms", int(seenMs));
    EXPECT_TRUE(sim.Records().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbortOnAStreamingLine,
    testing::Values(
        // A wrong device, or noise, on the port: the login's first drain.
        StreamCase{"LoginFirstDrain", false, [](RecordingLink& l) { return int(l.Login()); }, LOGIN_TARGET_ABORT},
        StreamCase{"BaudChange", true, [](RecordingLink& l) { return l.ChangeBaudTarget(); }, -1},
        StreamCase{"HwHeader", true, [](RecordingLink& l) { Boot_Header_t h; return int(l.ReadHwInfo(&h)); },
                   READ_TARGET_HW_INFO_ERROR},
        StreamCase{"FwHeader", true, [](RecordingLink& l) { FW_Header_t h; return int(l.ReadFwInfo(&h)); },
                   READ_TARGET_FW_INFO_ERROR},
        StreamCase{"FirmwareCheck", true, [](RecordingLink& l) { return int(l.CheckFirmwareInitEE()); },
                   CHECK_FIRMWARE_INIT_EE_ERROR},
        StreamCase{"RecordRead", true, [](RecordingLink& l) { EEConfig c; return int(l.ReadEeprom(&c)); },
                   READ_EEPROM_ERROR},
        StreamCase{"DownloadStart", true,
                   [](RecordingLink& l) { return l.WriteMemory(0x1000, 0x8000, 4096, 2048); }, DOWNLOAD_ABORTED}),
    [](const testing::TestParamInfo<StreamCase>& i) { return std::string(i.param.name); });

// Without an abort, every operation after the ESC's answer fails by itself
// on a line that never falls silent, within the drain's bound, and the link
// names the line as the fault. Before the answer the login keeps waiting.
TEST_P(AbortOnAStreamingLine, FailsWithoutTheFlagWithinTheDrainBound)
{
    const StreamCase& c = GetParam();
    RecordingLink& l = c.loggedIn ? LoggedIn() : Open();
    ser_timing.drain_busy_ms = testsupport::ScaledMs(300);
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Always; });
    UpdateFile file(5000);
    l.File.file = file.file;

    CaptureStdout();
    CaptureStderr();
    l.ownWaits.clear();
    const Clock::time_point start = Clock::now();
    std::future<int> done = std::async(std::launch::async, [&] { return c.run(l); });
    const bool ended = done.wait_for(std::chrono::seconds(c.loggedIn ? 10 : 2)) == std::future_status::ready;
    const long long tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    gAbortWorkerThread = true;
    const int result = done.get();
    GetCapturedStdout();
    GetCapturedStderr();
    if (!StreamWithoutQuietGap())
        GTEST_SKIP() << sim.StreamGapNote();
    // A drain that found no quiet gap tells no wait of its own.
    EXPECT_EQ(l.ownWaits.end(), std::find(l.ownWaits.begin(), l.ownWaits.end(), ser_timing.drain_ms));
    if (!c.loggedIn) {
        EXPECT_FALSE(ended) << "the wait for the ESC gave up on its own";
        EXPECT_EQ(LOGIN_TARGET_ABORT, result);
        EXPECT_EQ(LineFault::NeverQuiet, l.Fault());
        return;
    }
    EXPECT_TRUE(ended) << "the operation does not end by itself";
    EXPECT_EQ(c.name == std::string("DownloadStart") ? int(WRITE_FILE_ERROR) : c.aborted, result);
    EXPECT_LT(tookMs, testsupport::ScaledMs(300) + kAbortBoundMs);
    EXPECT_EQ(LineFault::Busy, l.Fault());
    EXPECT_TRUE(sim.Records().empty());
}

// An ESC that chatters until it is powered: the login waits in its drain,
// longer than a drain's bound, and Abort ends the wait, telling that the line
// was never quiet; once the user applies power the login goes through. The
// console hears of the line once for the whole wait, not for every drain
// that gave up, and only where the program shows console texts.
TEST_F(AbortTest, LoginOnALineThatStreamsUntilPowerUp)
{
    ser_timing.drain_busy_ms = testsupport::ScaledMs(200);
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Unpowered; });
    RecordingLink& l = Open();
    long long seenMs = 0;
    CaptureStderr();
    EXPECT_EQ(LOGIN_TARGET_ABORT, AbortAfter(testsupport::ScaledMs(1000), [&] { return int(l.Login()); }, &seenMs));
    const std::string err = GetCapturedStderr();
    if (!StreamWithoutQuietGap())
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(ConsoleText("ser_posix: ser_drain(): the line does not fall silent\n"), err);
    EXPECT_LT(seenMs, kAbortBoundMs);
    EXPECT_TRUE(sim.Received().empty());
    EXPECT_EQ(LineFault::NeverQuiet, l.Fault());
    l.ComClose();
    ASSERT_EQ(1, l.ComOpen());  // a fresh command

    gAbortWorkerThread = false;
    std::thread user([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(testsupport::ScaledMs(300)));
        sim.PowerOn();
    });
    EXPECT_EQ(LOGIN_TARGET_DONE, l.Login());
    user.join();
    EXPECT_EQ(LineFault::None, l.Fault());
}

// The record write does not look at the flag: set before it or in its middle,
// the whole record still goes out and is stored byte for byte.
TEST_F(AbortTest, RecordWriteFinishesDespiteTheFlag)
{
    const struct {
        const char* name;
        int abortAtPercent;  // -1: set before the write
    } cases[] = {{"Before", -1}, {"Middle", 50}};
    for (const auto& c : cases) {
        RecordingLink& l = LoggedIn();
        EEConfig rec = SampleRecord();
        rec.PwmFreq = uint8_t(c.abortAtPercent + 2);
        gAbortWorkerThread = c.abortAtPercent < 0;
        l.onProgress = [&](int percent) {
            if (c.abortAtPercent >= 0 && percent >= c.abortAtPercent)
                gAbortWorkerThread = true;
        };
        EXPECT_EQ(WRITE_EEPROM_DONE, l.WriteEeprom(&rec)) << c.name;
        EXPECT_TRUE(gAbortWorkerThread.load()) << c.name;
        const EEConfig stored = sim.Record();
        EXPECT_EQ(0, std::memcmp(&rec, &stored, sizeof rec)) << c.name;
        EXPECT_EQ(100, l.progress.back()) << c.name;
        l.ComClose();
        gAbortWorkerThread = false;
    }
}

// Nor does a streaming line keep the record write for ever: its drain gives
// up, and nothing is written.
TEST_F(AbortTest, RecordWriteOnAStreamingLineEndsWithoutWriting)
{
    RecordingLink& l = LoggedIn();
    ser_timing.drain_busy_ms = testsupport::ScaledMs(300);
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Always; });
    const EEConfig before = sim.Record();
    EEConfig rec = SampleRecord();
    CaptureStderr();
    const int result = l.WriteEeprom(&rec);
    const std::string err = GetCapturedStderr();
    if (!StreamWithoutQuietGap())
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(WRITE_EEPROM_ERROR, result);
    EXPECT_EQ(ConsoleText("ser_posix: ser_drain(): the line does not fall silent\n"), err);
    EXPECT_EQ(LineFault::Busy, l.Fault());
    EXPECT_TRUE(sim.Received().empty());
    const EEConfig after = sim.Record();
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof after));
}

struct QuietCase {
    const char* name;
    int gapDrains;    // the stream's quiet gaps, in drain gaps; 0 none; -1 no stream, a quiet line
    int drainMs;      // the drain's quiet gap; 0 the fixture's
    LineFault fault;  // after the abort
    int busyMs = testsupport::ScaledMs(100);  // a drain gives up without a quiet gap
};

void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class AbortedLoginOnALine : public AbortTest, public testing::WithParamInterface<QuietCase> {};

// An aborted wait for the ESC says that the port received data without a
// pause of a drain's gap only when no such gap came, and a drain gave up on
// the line or the abort cut short a drain that ran for that long and dropped
// bytes: not for a line with such gaps, nor for a quiet line whose first
// drain the abort cut short.
TEST_P(AbortedLoginOnALine, IsNamedNeverQuietOnlyWithoutAQuietGap)
{
    const QuietCase& c = GetParam();
    if (c.drainMs > 0)
        ser_timing.drain_ms = c.drainMs;
    ser_timing.drain_busy_ms = c.busyMs;
    if (c.gapDrains >= 0)
        SetFaults([&](escsim::Faults& f) {
            f.stream = escsim::Stream::Unpowered;
            f.streamGapMs = c.gapDrains * kDrainMs;
        });
    RecordingLink& l = Open();
    long long seenMs = 0;
    CaptureStderr();
    EXPECT_EQ(LOGIN_TARGET_ABORT, AbortAfter(testsupport::ScaledMs(600), [&] { return int(l.Login()); }, &seenMs));
    GetCapturedStderr();
    if (c.fault == LineFault::NeverQuiet && !StreamWithoutQuietGap())
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(c.fault, l.Fault());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbortedLoginOnALine,
    testing::Values(QuietCase{"StreamWithoutPause", 0, 0, LineFault::NeverQuiet},
                    QuietCase{"StreamWithQuietGaps", 3, 0, LineFault::None},
                    // The abort comes before the first drain gives up.
                    QuietCase{"StreamWithoutPauseInTheFirstDrain", 0, 0, LineFault::NeverQuiet,
                              testsupport::ScaledMs(5000)},
                    // The abort comes long before the drain's gap is over.
                    QuietCase{"QuietLineInTheFirstDrain", -1, testsupport::ScaledMs(5000), LineFault::None}),
    [](const testing::TestParamInfo<QuietCase>& i) { return std::string(i.param.name); });

}  // namespace
