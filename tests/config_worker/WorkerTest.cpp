// The body of a worker command against the simulated ESC, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <future>

#include <sys/stat.h>

#include "ConfigWorker.h"
#include "EscSim.h"
#include "FifoGuard.h"
#include "PortFailure.h"
#include "TestFiles.h"
#include "TimeScale.h"
#include "serial.h"

namespace {

using namespace std::chrono_literals;

// One report of the worker.
struct Report {
    // The kind says which event produced the report; value holds the percent for Progress, 0 for
    // SerialError and the result code for ThreadEnd.
    enum Kind { Progress, SerialError, ThreadEnd } kind;
    int value;
};

// Keeps every worker event in arrival order. The vectors have no lock, so the tests read them only
// after the command's thread has been joined or its future has been read.
class RecordingEvents : public WorkerEvents {
public:
    void SetGaugeProcessValue(int percent) override { reports.push_back({Report::Progress, percent}); }
    void PostSerialError(const std::wstring& reason) override
    {
        serialErrors.push_back(reason);
        reports.push_back({Report::SerialError, 0});
    }
    // The early answer is stored as a thread end carrying REACTION_FROM_TARGET, so Outline shows
    // it as "end:REACTION_FROM_TARGET" ahead of the real end, but it adds nothing to numbers.
    void PostEarlyAnswer() override { reports.push_back({Report::ThreadEnd, REACTION_FROM_TARGET}); }
    void PostThreadEnd(const WorkerOutcome& outcome) override
    {
        // Only real thread ends add to numbers, so one connect leaves exactly one number, the
        // request's.
        reports.push_back({Report::ThreadEnd, outcome.result});
        numbers.push_back(outcome.number);
    }

    std::vector<Report> reports;
    std::vector<long> numbers;  // of the thread ends
    std::vector<std::wstring> serialErrors;
};

// Reports without the progress, as "end:<result>" and "serial-error".
std::vector<std::string> Outline(const std::vector<Report>& reports)
{
    std::vector<std::string> out;
    // Progress reports are dropped, so the expected outlines list only serial errors and ends, in
    // the order they came.
    for (const Report& r : reports) {
        if (r.kind == Report::ThreadEnd)
            out.push_back(std::string("end:") + ComResultName(r.value));
        else if (r.kind == Report::SerialError)
            out.push_back("serial-error");
    }
    return out;
}

// Percentages in reported order, for checks on the last value and on their ordering.
std::vector<int> ProgressOf(const std::vector<Report>& reports)
{
    std::vector<int> out;
    for (const Report& r : reports)
        if (r.kind == Report::Progress)
            out.push_back(r.value);
    return out;
}

// Compares every byte, padding included, so structs match only when one was copied from the other
// or both were zero-initialised.
bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ser_timing is global state of the serial code; it is set here and reset in TearDown so
        // changes a test makes, such as a longer drain_busy_ms, never reach the next test.
        ser_timing = {testsupport::ScaledMs(100), testsupport::ScaledMs(60)};
        // Clearing the global abort flag keeps an abort set by an earlier test from ending this
        // test's first command.
        gAbortWorkerThread = false;
        portFile = dir / "comm.cfg";
        // The worker reads the port name from comm.cfg; writing the simulator's slave path there
        // points every command at the simulated ESC.
        std::ofstream(portFile) << sim.SlavePath();
        sim.SetAutoPowerOn(0);  // the ESC answers the first login byte
    }
    void TearDown() override
    {
        // Restores the default timings that SetUp and the tests changed.
        ser_timing_reset();
        gAbortWorkerThread = false;
    }

    // Runs one command as the window does: the request from the fixture's
    // fields, then the outcome applied to them. Events of earlier runs are
    // dropped.
    int Run(ComCommand_t cmd, Language lang = Language::English)
    {
        // Clearing the recorders limits Outline, numbers and serialErrors to this run, so a test
        // can call Connected() first and check only its own command.
        events.reports.clear();
        events.numbers.clear();
        events.serialErrors.clear();
        WorkerRequest request;
        request.command = cmd;
        // Each request gets a fresh number starting at 1, which the outcome must echo back.
        request.number = ++number;
        // The rate the last command left; a connect may move it and later commands open the port
        // at it.
        request.baud = baud;
        request.record = config;
        request.lang = lang;
        request.portFile = portFile;
        last = RunWorkerCommand(request, events);
        // An outcome baud of 0 leaves the stored rate as it was.
        if (last.baud != 0)
            baud = last.baud;
        // Identity can be set even after a failed connect, with empty headers and texts, which is
        // how a failed connect clears what was shown before.
        if (last.identity) {
            hw = last.hw;
            fw = last.fw;
            // At most length - 1 characters are copied, so the last element keeps the L'\0' from
            // the initialiser and the text stays terminated; a shorter text is padded with zeros,
            // so nothing of a longer earlier text survives.
            std::wcsncpy(swVersion, last.swVersion.c_str(), kSwVersionTextLength - 1);
            std::wcsncpy(serial, last.serial.c_str(), kSerialTextLength - 1);
        }
        // The record is replaced only when the outcome brings one; failed reads and connects leave
        // the edited record, which the failure tests check through config.Id 0x5A.
        if (last.haveRecord)
            config = last.record;
        return last.result;
    }

    // A connect that succeeded, for the commands that follow one.
    void Connected()
    {
        // Every connect starts at 9600, the rate of a freshly powered ESC, whatever rate an
        // earlier command left.
        baud = 9600;
        ASSERT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));
    }

    // The fault set is read, changed and written back, so a test changes only the fields it names
    // and earlier SetFaults changes stay.
    void SetFaults(const std::function<void(escsim::Faults&)>& change)
    {
        escsim::Faults f = sim.GetFaults();
        change(f);
        sim.SetFaults(f);
    }

    // The simulated ESC; its SlavePath is the port the worker opens.
    escsim::EscSim sim;
    TempDir dir{"esc-worker"};
    std::string portFile;

    // These fields mirror the window's state: Run builds each request from them and writes each
    // outcome back into them.
    long number = 0;
    WorkerOutcome last;
    uint32_t baud = 9600;
    EEConfig config{};
    Boot_Header_t hw{};
    FW_Header_t fw{};
    wchar_t swVersion[kSwVersionTextLength] = {};
    wchar_t serial[kSerialTextLength] = {};
    RecordingEvents events;
};

// ---- Connect ----

TEST_F(WorkerTest, ConnectReportsTheAnswerEarlyAndFillsRecordHeadersAndTexts)
{
    // A connect from 9600 against a simulator that powers on at the first login byte.
    EXPECT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));

    EXPECT_EQ((std::vector<std::string>{"end:REACTION_FROM_TARGET", "end:LOGIN_TARGET_DONE"}),
              Outline(events.reports));
    // The early report comes first; progress of the record read only after it, ending full.
    EXPECT_EQ(Report::ThreadEnd, events.reports.front().kind);
    const std::vector<int> progress = ProgressOf(events.reports);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(100, progress.back());
    // is_sorted allows equal neighbours, so progress may repeat a value but never goes back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The outcome is tagged with its command and carries what was read.
    EXPECT_EQ(LOGIN_TARGET, last.command);
    // One number only: the early answer counted as no thread end.
    EXPECT_EQ((std::vector<long>{number}), events.numbers);
    EXPECT_TRUE(last.identity);
    EXPECT_TRUE(last.haveRecord);

    const EEConfig expectedRecord = sim.Record();
    const Boot_Header_t expectedHw = escsim::DefaultHwHeader();
    const FW_Header_t expectedFw = escsim::DefaultFwHeader();
    EXPECT_TRUE(SameBytes(&expectedRecord, &config, sizeof config));
    EXPECT_TRUE(SameBytes(&expectedHw, &hw, sizeof hw));
    EXPECT_TRUE(SameBytes(&expectedFw, &fw, sizeof fw));
    // The default firmware version 103300 shows as "1.03300": the version divided by 100000, a
    // dot, then the remainder in five digits.
    EXPECT_STREQ(L"1.03300", swVersion);
    EXPECT_STREQ(L"12345", serial);
    // Both sides end at 115200, reached through exactly one baud confirmation.
    EXPECT_EQ(115200u, baud);
    EXPECT_EQ(1u, sim.GetStats().baudConfirms);
}

// A change to the simulator's firmware header and the version and serial texts it must produce.
struct IdentityCase {
    const char* name;
    uint32_t version;
    uint32_t idDelta;      // added to the firmware header's FW_ID
    uint32_t serialDelta;  // added to its FW_SerialNumber
    Language lang;
    const wchar_t* versionText;
    const wchar_t* serialText;
};

// Lets gtest print the case name in test output instead of the struct's raw bytes.
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class IdentityTest : public WorkerTest, public testing::WithParamInterface<IdentityCase> {};

TEST_P(IdentityTest, VersionAndSerialTexts)
{
    const IdentityCase& c = GetParam();
    FW_Header_t header = escsim::DefaultFwHeader();
    header.FW_Version = c.version;
    // A nonzero delta on either the ID or the serial number turns the serial text into the
    // language's not-valid text, while the version text still shows.
    header.FW_ID += c.idDelta;
    header.FW_SerialNumber += c.serialDelta;
    sim.SetFwHeader(header);

    EXPECT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET, c.lang));
    EXPECT_STREQ(c.versionText, swVersion);
    EXPECT_STREQ(c.serialText, serial);
}

// 7 shows as "0.00007" and 200000 as "2.00000", so the remainder is always padded to five digits;
// German changes only the not-valid serial text.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityTest,
    testing::Values(IdentityCase{"Gate", 103228, 0, 0, Language::English, L"1.03228", L"12345"},
                    IdentityCase{"FileVersion", 200000, 0, 0, Language::German, L"2.00000", L"12345"},
                    IdentityCase{"Tiny", 7, 0, 0, Language::English, L"0.00007", L"12345"},
                    IdentityCase{"OtherIdEn", 103300, 1, 0, Language::English, L"1.03300", L"  Not Valid!"},
                    IdentityCase{"OtherIdDe", 103300, 1, 0, Language::German, L"1.03300", L"Nicht geladen!"},
                    IdentityCase{"OtherSerialEn", 103300, 0, 7, Language::English, L"1.03300", L"  Not Valid!"},
                    IdentityCase{"OtherSerialDe", 103300, 0, 7, Language::German, L"1.03300", L"Nicht geladen!"}),
    [](const testing::TestParamInfo<IdentityCase>& i) { return std::string(i.param.name); });

// A header cut short is no header: the connect fails, nothing of the ESC
// shown before stays, and no record comes for a gate to judge.
TEST_F(WorkerTest, HeaderCutShortFailsTheConnectAndClearsTheTexts)
{
    // One pass cuts the hardware header to 30 bytes, the other the firmware header to 10, each
    // with the other header whole.
    for (const bool hwShort : {false, true}) {
        SCOPED_TRACE(hwShort ? "hardware header" : "firmware header");
        // Texts and record Id are set to values no connect produces, so the checks below show that
        // the failed connect cleared the texts and kept the record.
        std::wcscpy(swVersion, L"9.99999");
        std::wcscpy(serial, L"777");
        config.Id = 0x5A;
        // Powering off and starting at 9600 makes the second pass a fresh connect, free of the
        // rate the first pass left.
        sim.PowerOff();
        baud = 9600;  // every connect starts at the rate of a freshly powered ESC
        SetFaults([&](escsim::Faults& f) {
            f.hwHeaderBytes = hwShort ? 30 : sizeof(Boot_Header_t);
            f.fwHeaderBytes = hwShort ? sizeof(FW_Header_t) : 10;
        });

        EXPECT_EQ(LOGIN_TARGET_ERROR, Run(LOGIN_TARGET));
        EXPECT_EQ((std::vector<std::string>{"end:REACTION_FROM_TARGET", "end:LOGIN_TARGET_ERROR"}),
                  Outline(events.reports));
        // Identity is still set; that is what makes Run overwrite the texts and headers with the
        // empty ones.
        EXPECT_TRUE(last.identity);
        EXPECT_STREQ(L"", swVersion);
        EXPECT_STREQ(L"", serial);
        const Boot_Header_t noHw{};
        const FW_Header_t noFw{};
        EXPECT_TRUE(SameBytes(&noHw, &hw, sizeof hw));
        EXPECT_TRUE(SameBytes(&noFw, &fw, sizeof fw));
        EXPECT_FALSE(last.haveRecord);
        EXPECT_EQ(0x5A, config.Id);
        const std::vector<uint8_t> received = sim.Received();
        // No 'R' reached the simulator, so the record was never asked for after the bad header.
        EXPECT_EQ(received.end(), std::find(received.begin(), received.end(), uint8_t('R')));
    }
}

// What the simulator proposes as the new rate, how many reply bytes it sends, and the rate that
// must be stored.
struct BaudCase {
    const char* name;
    uint32_t proposal;
    size_t replyBytes;
    uint32_t stored;  // m_Baud after the connect
};

void PrintTo(const BaudCase& c, std::ostream* os) { *os << c.name; }

class BaudTest : public WorkerTest, public testing::WithParamInterface<BaudCase> {};

// The rate stored is the one both sides use now; the next command opens the port with it.
TEST_P(BaudTest, StoredRateServesTheNextCommand)
{
    const BaudCase& c = GetParam();
    SetFaults([&](escsim::Faults& f) {
        f.baudProposal = c.proposal;
        f.baudReplyBytes = c.replyBytes;
    });

    // A full 4-byte reply with 57600 is taken; no reply, a reply cut to 2 bytes, or a proposal of
    // 230400 keeps 9600.
    EXPECT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));
    EXPECT_EQ(c.stored, baud);
    // The read opens the port at the stored rate, and the simulator runs at the same rate
    // afterwards, so both sides agree.
    EXPECT_EQ(READ_EEPROM_DONE, Run(READ_EEPROM));
    EXPECT_EQ(c.stored, sim.CurrentBaud());
}

INSTANTIATE_TEST_SUITE_P(Cases, BaudTest,
                         testing::Values(BaudCase{"Proposed", 57600, 4, 57600},
                                         BaudCase{"NoAnswer", 115200, 0, 9600},
                                         BaudCase{"CutShort", 115200, 2, 9600},
                                         BaudCase{"OutOfRange", 230400, 4, 9600}),
                         [](const testing::TestParamInfo<BaudCase>& i) { return std::string(i.param.name); });

TEST_F(WorkerTest, RefusedLoginFailsWithoutTouchingTheRecord)
{
    config.Id = 0x5A;
    // A login reply other than the expected one fails the connect before the early answer, so only
    // the final end is reported.
    SetFaults([](escsim::Faults& f) { f.loginReply = 'x'; });

    EXPECT_EQ(LOGIN_TARGET_ERROR, Run(LOGIN_TARGET));
    EXPECT_EQ((std::vector<std::string>{"end:LOGIN_TARGET_ERROR"}), Outline(events.reports));
    EXPECT_EQ(0x5A, config.Id);
    // With identity false Run leaves the texts and headers as they were.
    EXPECT_FALSE(last.identity);
}

TEST_F(WorkerTest, FailedRecordReadFailsTheConnectAndKeepsTheRecord)
{
    config.Id = 0x5A;
    // A record of 200 bytes instead of the full size fails the connect after the early answer, and
    // the record being edited stays.
    SetFaults([](escsim::Faults& f) { f.recordBytes = 200; });

    EXPECT_EQ(LOGIN_TARGET_ERROR, Run(LOGIN_TARGET));
    EXPECT_EQ((std::vector<std::string>{"end:REACTION_FROM_TARGET", "end:LOGIN_TARGET_ERROR"}),
              Outline(events.reports));
    EXPECT_EQ(0x5A, config.Id);
    EXPECT_EQ(L"", last.reason) << "a record cut short is no line fault";
}

TEST_F(WorkerTest, AbortDuringTheLoginWaitEndsAsAFailedConnect)
{
    // The simulator never powers on, so the worker keeps waiting for the ESC.
    sim.SetAutoPowerOn(-1);  // the ESC stays unpowered
    int ret = 0;
    std::thread worker([&] { ret = Run(LOGIN_TARGET); });
    // Abort once the worker waits for the announcement.
    for (int i = 0; i < 500 && sim.Received().empty(); ++i)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(150ms);
    // The global flag is the abort the window sends; the worker ends the command when it sees it.
    gAbortWorkerThread = true;
    worker.join();

    // An aborted connect reports only its final error, with no early answer before it.
    EXPECT_EQ(LOGIN_TARGET_ERROR, ret);
    EXPECT_EQ((std::vector<std::string>{"end:LOGIN_TARGET_ERROR"}), Outline(events.reports));
    EXPECT_FALSE(last.identity);
    EXPECT_EQ(L"", last.reason) << "the line was quiet";
}

// Before the ESC answers, a line that never falls quiet keeps the login
// waiting (the pilot may still apply power); aborted, the outcome says that
// the port received data all the while.
TEST_F(WorkerTest, AbortedLoginWaitOnALineThatWasNeverQuietSaysSo)
{
    ser_timing.drain_busy_ms = testsupport::ScaledMs(200);
    sim.SetAutoPowerOn(-1);
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Unpowered; });
    // std::launch::async runs the command on its own thread so the test can wait on the future
    // with a timeout.
    std::future<int> ret = std::async(std::launch::async, [&] { return Run(LOGIN_TARGET, Language::German); });
    // The wait must time out: on a line that never falls quiet the login keeps waiting instead of
    // giving up.
    EXPECT_EQ(std::future_status::timeout, ret.wait_for(std::chrono::milliseconds(testsupport::ScaledMs(1000))))
        << "the wait for the ESC gave up on its own";
    gAbortWorkerThread = true;
    EXPECT_EQ(LOGIN_TARGET_ERROR, ret.get());
    // A stream that left a gap as long as drain_ms was quiet for a moment, so the never-quiet
    // reason cannot be expected and the test is skipped instead of failed.
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    // The reason is the whole line LineFaultLine builds for this port, fault and language; the
    // find also checks the German wording.
    EXPECT_EQ(LineFaultLine(sim.SlavePath(), LineFault::NeverQuiet, Language::German), last.reason);
    EXPECT_NE(std::wstring::npos, last.reason.find(L"ohne eine Pause")) << last.reason;
    EXPECT_FALSE(last.identity);
}

struct BusyLineCase {
    const char* name;
    ComCommand_t command;
    Language lang;
    ComResult_t result;
};

void PrintTo(const BusyLineCase& c, std::ostream* os) { *os << c.name; }

class BusyLineTest : public WorkerTest, public testing::WithParamInterface<BusyLineCase> {};

// Once the ESC has answered, a line that sends without pause fails every
// command within the drain's bound, the outcome says why, and nothing of the
// record changes on either side.
TEST_P(BusyLineTest, FailsTheCommandWithTheReason)
{
    const BusyLineCase& c = GetParam();
    // Connect cases start with no connect; Read and Write first connect on a quiet line and only
    // then start the stream.
    if (c.command != LOGIN_TARGET)
        Connected();
    config = escsim::DefaultRecord();
    // PwmFreq 99 makes config differ from the simulator's record, so a read that replaced config
    // or a write that got through would show.
    config.PwmFreq = 99;
    const EEConfig before = config;
    const EEConfig stored = sim.Record();
    ser_timing.drain_busy_ms = testsupport::ScaledMs(400);
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Answered; });

    // Captured stderr is thrown away, keeping whatever the run writes there out of the test
    // output.
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    const int result = Run(c.command, c.lang);
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    testing::internal::GetCapturedStderr();
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(c.result, result);
    // The command must fail within 4000 scaled ms, so the drain's bound ends it rather than the
    // stream.
    EXPECT_LT(tookMs, testsupport::ScaledMs(4000));
    EXPECT_EQ(LineFaultLine(sim.SlavePath(), LineFault::Busy, c.lang), last.reason);
    EXPECT_NE(std::wstring::npos,
              last.reason.find(c.lang == Language::German ? L"ohne eine Pause" : L"without a pause")) << last.reason;
    // Neither the record being edited nor the simulator's stored record changed.
    EXPECT_TRUE(SameBytes(&before, &config, sizeof config));
    const EEConfig after = sim.Record();
    EXPECT_TRUE(SameBytes(&stored, &after, sizeof after));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BusyLineTest,
    testing::Values(BusyLineCase{"Connect", LOGIN_TARGET, Language::English, LOGIN_TARGET_ERROR},
                    BusyLineCase{"ConnectGerman", LOGIN_TARGET, Language::German, LOGIN_TARGET_ERROR},
                    BusyLineCase{"Read", READ_EEPROM, Language::English, READ_EEPROM_ERROR},
                    BusyLineCase{"Write", WRITE_EEPROM, Language::German, WRITE_EEPROM_ERROR}),
    [](const testing::TestParamInfo<BusyLineCase>& i) { return std::string(i.param.name); });

TEST_F(WorkerTest, ConnectOnALineThatStreamsAfterTheBaudChangeStopsThere)
{
    ser_timing.drain_busy_ms = testsupport::ScaledMs(400);
    // The stream starts once the ESC has answered, so the connect gets through its baud change and
    // fails at the drain that follows.
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Answered; });
    testing::internal::CaptureStderr();
    const int result = Run(LOGIN_TARGET);
    testing::internal::GetCapturedStderr();
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(LOGIN_TARGET_ERROR, result);
    EXPECT_EQ((std::vector<std::string>{"end:REACTION_FROM_TARGET", "end:LOGIN_TARGET_ERROR"}),
              Outline(events.reports));
    // The last command the simulator saw is 'b'; the header requests that follow it in a connect
    // never went out.
    EXPECT_EQ('b', sim.GetStats().lastCommand) << "no header read after the failed drain";
    EXPECT_FALSE(last.haveRecord);
}

// ---- Read and Write ----

TEST_F(WorkerTest, ReadRunsOneCommandAndReplacesTheRecord)
{
    Connected();
    EEConfig changed = sim.Record();
    changed.PGain = 123;
    // A reserved word is changed too, so the check shows the read copies the whole record, not
    // chosen fields.
    changed.Reserve2[5] = 0xBEEF;
    sim.SetRecord(changed);
    // The count of answered commands and the cleared receive buffer let the test count exactly
    // what this read sent.
    const unsigned before = sim.GetStats().commandsAnswered;
    sim.ClearReceived();

    EXPECT_EQ(READ_EEPROM_DONE, Run(READ_EEPROM));
    EXPECT_EQ((std::vector<std::string>{"end:READ_EEPROM_DONE"}), Outline(events.reports));
    EXPECT_EQ(100, ProgressOf(events.reports).back());
    EXPECT_TRUE(SameBytes(&changed, &config, sizeof config));
    EXPECT_EQ(before + 1, sim.GetStats().commandsAnswered);
    // The read sends the single byte 'R' and nothing more.
    EXPECT_EQ((std::vector<uint8_t>{'R'}), sim.Received());
}

// readAck -1 is no answer, 'x' a wrong one; recordBytes 200 cuts the record short after a correct
// 'r'.
struct ReadFailureCase {
    const char* name;
    int readAck;
    size_t recordBytes;
};

void PrintTo(const ReadFailureCase& c, std::ostream* os) { *os << c.name; }

class ReadFailureTest : public WorkerTest, public testing::WithParamInterface<ReadFailureCase> {};

TEST_P(ReadFailureTest, KeepsTheRecordBeingEdited)
{
    Connected();
    const EEConfig before = config;
    SetFaults([&](escsim::Faults& f) {
        f.readAck = GetParam().readAck;
        f.recordBytes = GetParam().recordBytes;
    });

    EXPECT_EQ(READ_EEPROM_ERROR, Run(READ_EEPROM));
    EXPECT_EQ((std::vector<std::string>{"end:READ_EEPROM_ERROR"}), Outline(events.reports));
    EXPECT_TRUE(SameBytes(&before, &config, sizeof config));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadFailureTest,
                         testing::Values(ReadFailureCase{"NoAnswer", -1, EECONFIG_SIZE},
                                         ReadFailureCase{"WrongAnswer", 'x', EECONFIG_SIZE},
                                         ReadFailureCase{"CutShort", 'r', 200}),
                         [](const testing::TestParamInfo<ReadFailureCase>& i) { return std::string(i.param.name); });

TEST_F(WorkerTest, WriteRunsOneCommandAndSendsTheRecord)
{
    Connected();
    config.PGain = 77;
    // The record must arrive byte for byte, Crc field included.
    config.Crc = EECONFIG_END_MARKER;
    const unsigned before = sim.GetStats().commandsAnswered;
    sim.ClearReceived();

    EXPECT_EQ(WRITE_EEPROM_DONE, Run(WRITE_EEPROM));
    EXPECT_EQ((std::vector<std::string>{"end:WRITE_EEPROM_DONE"}), Outline(events.reports));
    EXPECT_EQ(100, ProgressOf(events.reports).back());
    const EEConfig written = sim.Record();
    EXPECT_TRUE(SameBytes(&config, &written, sizeof config));
    EXPECT_EQ(before + 1, sim.GetStats().commandsAnswered);
    // Unlike the read, the record follows the command byte, so only the first byte is checked.
    EXPECT_EQ('W', sim.Received().front());
}

// echoDiffersAt -1 leaves the echo as sent; a position makes the echo differ from that byte on.
struct WriteFailureCase {
    const char* name;
    int writeAck;
    uint16_t capacity;
    int result;
    long echoDiffersAt = -1;
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

class WriteFailureTest : public WorkerTest, public testing::WithParamInterface<WriteFailureCase> {};

TEST_P(WriteFailureTest, NothingIsWritten)
{
    Connected();
    const EEConfig stored = sim.Record();
    config.PGain = 77;
    SetFaults([&](escsim::Faults& f) {
        f.writeAck = GetParam().writeAck;
        f.capacity = GetParam().capacity;
        f.echoDiffersAt = GetParam().echoDiffersAt;
    });

    EXPECT_EQ(GetParam().result, Run(WRITE_EEPROM));
    EXPECT_EQ((std::vector<std::string>{std::string("end:") + ComResultName(GetParam().result)}),
              Outline(events.reports));
    const EEConfig after = sim.Record();
    EXPECT_TRUE(SameBytes(&stored, &after, sizeof after));
}

// A capacity one byte below EECONFIG_SIZE ends in UNKNOW_RESULT rather than WRITE_EEPROM_ERROR; an
// echo differing at byte 100 is a write error.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailureTest,
    testing::Values(WriteFailureCase{"Refused", 'x', EECONFIG_SIZE, WRITE_EEPROM_ERROR},
                    WriteFailureCase{"NoAnswer", -1, EECONFIG_SIZE, WRITE_EEPROM_ERROR},
                    WriteFailureCase{"NoRoom", 'w', EECONFIG_SIZE - 1, UNKNOW_RESULT},
                    WriteFailureCase{"EchoDiffers", 'w', EECONFIG_SIZE, WRITE_EEPROM_ERROR, 100}),
    [](const testing::TestParamInfo<WriteFailureCase>& i) { return std::string(i.param.name); });

// ---- The port ----

class PortFailureTest : public WorkerTest, public testing::WithParamInterface<ComCommand_t> {};

// Every command, Read and Write included, ends a missing port file as a serial error followed by
// LOGIN_TARGET_ERROR.
TEST_P(PortFailureTest, MissingPortFileIsAPortErrorAndAFailedConnect)
{
    config.Id = 0x5A;
    std::filesystem::remove(portFile);

    EXPECT_EQ(LOGIN_TARGET_ERROR, Run(GetParam()));
    EXPECT_EQ((std::vector<std::string>{"serial-error", "end:LOGIN_TARGET_ERROR"}), Outline(events.reports));
    ASSERT_EQ(1u, events.serialErrors.size());
    EXPECT_TRUE(events.serialErrors[0].starts_with(L"No port is named in \"comm.cfg\"")) << events.serialErrors[0];
    EXPECT_EQ(0x5A, config.Id);
    // Nothing reached the simulator, so the worker stopped before opening any port.
    EXPECT_TRUE(sim.Received().empty());
}

// A FIFO (or any other file that is not a regular one) named comm.cfg would
// block a plain open until a writer comes: it is the missing file.
TEST_P(PortFailureTest, FifoAsPortFileIsTheMissingFileAtOnce)
{
    std::filesystem::remove(portFile);
    // A FIFO with mode 0600 takes the place of comm.cfg.
    ASSERT_EQ(0, mkfifo(portFile.c_str(), 0600));
    // The run goes through WithinOrFreeFifo with 1000 and must still end as a failed connect with
    // the missing-file message.
    EXPECT_EQ(LOGIN_TARGET_ERROR, WithinOrFreeFifo(portFile, 1000, [&] { return Run(GetParam()); }));
    ASSERT_EQ(1u, events.serialErrors.size());
    EXPECT_TRUE(events.serialErrors[0].starts_with(L"No port is named in \"comm.cfg\"")) << events.serialErrors[0];
    EXPECT_TRUE(sim.Received().empty());
}

TEST_P(PortFailureTest, PortThatCannotBeOpenedIsAPortError)
{
    // comm.cfg names a path that does not exist, so the open itself fails.
    std::ofstream(portFile) << (dir / "no-such-port");

    EXPECT_EQ(LOGIN_TARGET_ERROR, Run(GetParam(), Language::German));
    EXPECT_EQ((std::vector<std::string>{"serial-error", "end:LOGIN_TARGET_ERROR"}), Outline(events.reports));
    ASSERT_EQ(1u, events.serialErrors.size());
    // The path is widened char by char into wchar_t, which matches the message for the plain ASCII
    // temporary path.
    const std::string port = dir / "no-such-port";
    // The message is the port, the German device-missing text with the system's error text in
    // parentheses, and a hint where to pick the adapter.
    EXPECT_EQ(std::wstring(port.begin(), port.end()) +
                  L": Gerät nicht vorhanden (No such file or directory). Stecken Sie den Adapter ein oder wählen "
                  L"Sie ihn unter Konfiguration > Verbindung.",
              events.serialErrors[0]);
}

INSTANTIATE_TEST_SUITE_P(Commands, PortFailureTest, testing::Values(LOGIN_TARGET, READ_EEPROM, WRITE_EEPROM),
                         [](const testing::TestParamInfo<ComCommand_t>& i) {
                             // Names the cases Connect, Read and Write in the test output.
                             return std::string(i.param == LOGIN_TARGET  ? "Connect"
                                                : i.param == READ_EEPROM ? "Read"
                                                                         : "Write");
                         });

// Which command runs, whether a connect comes first, the received byte at which the simulator
// hangs up, and the result and outline that must follow.
struct HangUpCase {
    const char* name;
    ComCommand_t command;
    bool connectFirst;
    size_t hangUpAt;  // number of the received byte at which the adapter goes
    ComResult_t result;
    std::vector<std::string> outline;
};

void PrintTo(const HangUpCase& c, std::ostream* os) { *os << c.name; }

class HangUpTest : public WorkerTest, public testing::WithParamInterface<HangUpCase> {};

// An adapter unplugged in the middle of a command ends that command with its error.
TEST_P(HangUpTest, EndsTheCommandWithItsError)
{
    const HangUpCase& c = GetParam();
    if (c.connectFirst)
        Connected();
    SetFaults([&](escsim::Faults& f) { f.hangUpAfterReceived = c.hangUpAt; });
    const EEConfig before = config;

    EXPECT_EQ(c.result, Run(c.command));
    EXPECT_EQ(c.outline, Outline(events.reports));
    // The simulator did hang up, so the error came from the hang-up and not from something
    // earlier.
    EXPECT_TRUE(sim.HungUp());
    // The record being edited stays as it was, whichever command was cut off.
    EXPECT_TRUE(SameBytes(&before, &config, sizeof config));
}

// A connect sends 0xEA, 0xEA, 'B', 'b', 'H', 'F', 'R': seven bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, HangUpTest,
    testing::Values(HangUpCase{"ConnectAtLogin", LOGIN_TARGET, false, 1, LOGIN_TARGET_ERROR,
                               {"end:LOGIN_TARGET_ERROR"}},
                    HangUpCase{"ConnectAtRecord", LOGIN_TARGET, false, 7, LOGIN_TARGET_ERROR,
                               {"end:REACTION_FROM_TARGET", "end:LOGIN_TARGET_ERROR"}},
                    HangUpCase{"Read", READ_EEPROM, true, 8, READ_EEPROM_ERROR, {"end:READ_EEPROM_ERROR"}},
                    HangUpCase{"Write", WRITE_EEPROM, true, 8, WRITE_EEPROM_ERROR, {"end:WRITE_EEPROM_ERROR"}}),
    [](const testing::TestParamInfo<HangUpCase>& i) { return std::string(i.param.name); });

// ---- Progress ----

TEST(ClampProgressTest, GaugeValuesStayWithinItsRange)
{
    // Values below 0 become 0, values above 100 become 100, and values in between pass unchanged.
    const int cases[][2] = {{-5, 0}, {0, 0}, {42, 42}, {100, 100}, {150, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], ClampProgress(c[0])) << c[0];
}

}  // namespace
