// The boot-loader link against the simulated ESC.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "LinkFixture.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

using Bytes = std::vector<uint8_t>;

// Drives the boot-loader link against the simulated ESC one operation at a time: login, baud
// change, header reads, firmware check, record read and write, a port that hangs up mid-transfer,
// and a whole connect sequence. Each test sets the simulator's faults with SetFaults, gets a link
// from Open() or LoggedIn(), makes one link call and checks its result. It also checks what the
// simulator received and, depending on the test, the link's recorded messages, progress values,
// wait log or console text. Parameterised suites pair a case struct with PrintTo and a name
// generator, so each instance is reported under its case name. The real time-out tests call
// ser_timing_reset, so the port layer's waits are the full ones and the measured times are real.
class LinkTest : public LinkFixture {};

// A drain tells its quiet stretch: when it begins, again after each burst
// it drops, and that it has ended, only after the quiet gap it found was told
// as the link's own wait. (Here the login's first drain, on a line that
// chatters until the ESC is powered.)
TEST_F(LinkTest, DrainTellsItsQuietStretchUntilItsGapIsTold)
{
    // Chatter from the unpowered ESC with streamGapMs at twice kDrainMs, so a gap in it can be
    // long enough for the drain to accept as its quiet stretch after the bursts it has dropped.
    SetFaults([](escsim::Faults& f) {
        f.stream = escsim::Stream::Unpowered;
        f.streamGapMs = 2 * kDrainMs;
    });
    sim.SetAutoPowerOn(0);
    RecordingLink& l = Open();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waiting until at least one byte is pending makes the login begin on a line that already
    // holds chatter, so its first drain has something to drop. The 10 s limit stops a silent
    // simulator from hanging the test, and the ASSERT below reports that case.
    while (serdev->pending(&l.UniFd) < 1 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_LT(0, serdev->pending(&l.UniFd)) << "the line never chattered";
    EXPECT_EQ(LOGIN_TARGET_DONE, l.Login());
    const std::vector<std::string>& log = l.waitLog;
    // The gap entry is "own:" followed by kDrainMs; if kDrainMs were 50 the search would be for
    // "own:50".
    const auto gap = std::find(log.begin(), log.end(), "own:" + std::to_string(kDrainMs));
    ASSERT_NE(log.end(), gap) << testing::PrintToString(log);
    // Begun, restarted after the bytes waiting at least, then the gap and the end.
    EXPECT_LE(2, std::count(log.begin(), gap, "quiet")) << testing::PrintToString(log);
    // The distance from the start of the log to the gap equals the count of "quiet" only if every
    // earlier entry is "quiet". For example {quiet, quiet, own:N, end} gives a distance of 2 and a
    // count of 2.
    EXPECT_EQ(gap - log.begin(), std::count(log.begin(), gap, "quiet")) << testing::PrintToString(log);
    // Checked first so that a gap entry at the very end of the log is not followed by a read of
    // gap[1] past the end.
    ASSERT_NE(log.end(), gap + 1);
    EXPECT_EQ("end", gap[1]) << testing::PrintToString(log);
}

// ---- Login ----

struct LoginCase {
    const char* name;
    Bytes noise;
    // The byte the simulated ESC announces itself with; the cases use 0x40 and '#', and both must
    // be accepted.
    uint8_t announce;
    int reply;  // answer to the second login byte, -1 none
    ComResult_t result;
    // Null when the login succeeds; the expected message list then has no third entry.
    const char* message;  // the error text handed to ComPostMessage
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class LoginTest : public LinkFixture, public testing::WithParamInterface<LoginCase> {};

TEST_P(LoginTest, AnnouncementAndReply)
{
    const LoginCase& c = GetParam();
    SetFaults([&](escsim::Faults& f) {
        f.noiseBeforeAnnounce = c.noise;
        f.announceChar = c.announce;
        f.loginReply = c.reply;
    });
    // The ESC comes up by itself here, so Login meets the announcement without a separate PowerOn
    // call.
    sim.SetAutoPowerOn(30);
    RecordingLink& l = Open();
    EXPECT_EQ(c.result, l.Login());
    // The login byte goes out once before the announcement and once after it.
    EXPECT_EQ((Bytes{0xEA, 0xEA}), sim.Received());
    std::vector<std::string> expected = {"S:Warte auf LOGIN ...", "S:Verbindungsaufbau..."};
    if (c.message)
        expected.push_back(std::string("R:") + c.message);
    // Only failing cases add a third entry, prefixed "R:", holding the case's error text.
    EXPECT_EQ(expected, l.messages);
    // The ESC's reply bytes are the announcement and the answer to the second
    // login byte; the noise before the announcement is none.
    EXPECT_EQ(c.reply >= 0 ? 2 : 1, l.received);
}

// The error text names the wrong reply and the receive result: "ret: 0" when a wrong byte came,
// "ret: -1" when nothing came (NoReply).
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginTest,
    testing::Values(LoginCase{"AtSign", {}, 0x40, '#', LOGIN_TARGET_DONE, nullptr},
                    LoginCase{"Hash", {}, '#', '#', LOGIN_TARGET_DONE, nullptr},
                    LoginCase{"NoiseFirst", {0x00, 'A', 0xFF, 'x'}, 0x40, '#', LOGIN_TARGET_DONE, nullptr},
                    LoginCase{"ReplyAtSign", {}, 0x40, 0x40, LOGIN_TARGET_ERROR, "Falsche Antwort: @ , ret: 0\n"},
                    LoginCase{"ReplyOther", {}, 0x40, 'x', LOGIN_TARGET_ERROR, "Falsche Antwort: x , ret: 0\n"},
                    LoginCase{"NoReply", {}, '#', -1, LOGIN_TARGET_ERROR, "Falsche Antwort: # , ret: -1\n"}),
    [](const testing::TestParamInfo<LoginCase>& i) { return std::string(i.param.name); });

// The ESC never answers. The GUI thread sets the abort flag after eight receive time-outs; the
// login must end as aborted and must not resend its byte in the meantime.
TEST_F(LinkTest, SilentEscWaitsUntilAbortAndNeverRepeatsTheLoginByte)
{
    RecordingLink& l = Open();
    std::thread gui([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(8 * kRecvMs));
        gAbortWorkerThread = true;
    });
    EXPECT_EQ(LOGIN_TARGET_ABORT, l.Login());
    gui.join();
    // Exactly one login byte after eight time-outs: the waits repeat the receive, not the send.
    EXPECT_EQ((Bytes{0xEA}), sim.Received());
}

TEST_F(LinkTest, LoginWaitsAcrossManyTimeoutsForPowerOn)
{
    RecordingLink& l = Open();
    // Power-on comes only after seven receive time-outs, so the login must keep waiting through
    // them instead of giving up.
    std::thread user([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(7 * kRecvMs));
        sim.PowerOn();
    });
    EXPECT_EQ(LOGIN_TARGET_DONE, l.Login());
    user.join();
}

TEST_F(LinkTest, AdapterUnpluggedDuringLoginWaitIsAnError)
{
    RecordingLink& l = Open();
    std::thread unplug([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * kRecvMs));
        // The hang-up after three time-outs has to give ERROR, not ABORT, since the abort flag is
        // never set.
        sim.HangUp();
    });
    CaptureStderr();
    EXPECT_EQ(LOGIN_TARGET_ERROR, l.Login());
    // Captured before the join, so the port layer's read-error text from the hang-up is in the
    // string.
    std::string err = GetCapturedStderr();
    unplug.join();
    EXPECT_NE(std::string::npos, err.find("ser_posix: ser_recv(): read error")) << err;
}

// ---- Baud change ----

struct BaudCase {
    const char* name;
    uint32_t proposal;
    // Number of reply bytes the simulator sends for the proposal; 4 is a whole answer, 2 cuts it
    // short, 0 is silence.
    size_t bytes;
    int result;
    bool confirmed;  // 'b' sent
    // The rate the simulator's line runs at after the call; it stays 9600 whenever 'b' was not
    // sent.
    unsigned lineAfter;
    // Expected stdout, passed through ConsoleText before the comparison.
    const char* console;
};

void PrintTo(const BaudCase& c, std::ostream* os) { *os << c.name; }

class BaudTest : public LinkFixture, public testing::WithParamInterface<BaudCase> {};

TEST_P(BaudTest, ProposalIsConfirmedOnlyWhenTheLineCanRunIt)
{
    const BaudCase& c = GetParam();
    RecordingLink& l = LoggedIn();
    SetFaults([&](escsim::Faults& f) {
        f.baudProposal = c.proposal;
        f.baudReplyBytes = c.bytes;
    });
    CaptureStdout();
    CaptureStderr();
    int result = l.ChangeBaudTarget();
    std::string out = GetCapturedStdout();
    std::string err = GetCapturedStderr();
    EXPECT_EQ(c.result, result);
    // The confirmation 'b' goes out only when the proposal is accepted; every rejected or failed
    // case shows 'B' alone.
    EXPECT_EQ(c.confirmed ? (Bytes{'B', 'b'}) : (Bytes{'B'}), sim.Received());
    EXPECT_EQ(c.lineAfter, sim.CurrentBaud());
    EXPECT_EQ(ConsoleText(c.console), out);
    // With the verbose console, a successful change also writes the drain's trace to stderr.
    if (LinkConsoleVerbose() && c.result > 0) {  // the configuration tool traces the drain
        EXPECT_EQ("drain><drain\n", err);
    }
}

// Rates 115200, 57600 and 9600 are returned as proposed. 230400, 4800 and 14400 fall back to 9600
// without 'b'. An answer of 0 or 2 bytes gives -1 with the line left at 9600.
INSTANTIATE_TEST_SUITE_P(
    Cases, BaudTest,
    testing::Values(
        BaudCase{"Max", 115200, 4, 115200, true, 115200, ""},
        BaudCase{"Mid", 57600, 4, 57600, true, 57600, ""},
        BaudCase{"Low", 9600, 4, 9600, true, 9600, ""},
        BaudCase{"TooHigh", 230400, 4, 9600, false, 9600, "Ungueltige Antwort als Baudrate versuche Default 9600...\n"},
        BaudCase{"TooLow", 4800, 4, 9600, false, 9600, "Ungueltige Antwort als Baudrate versuche Default 9600...\n"},
        BaudCase{"NotInTable", 14400, 4, 9600, false, 9600,
                 "Ungueltige Antwort als Baudrate versuche Default 9600...\n"},
        BaudCase{"NoAnswer", 115200, 0, -1, false, 9600, "Change-Baud Failed answer was: 9600\n"},
        BaudCase{"CutShort", 115200, 2, -1, false, 9600, "Change-Baud Failed answer was: 9600\n"}),
    [](const testing::TestParamInfo<BaudCase>& i) { return std::string(i.param.name); });

// ---- Header reads and the firmware check ----

struct HeaderCase {
    const char* name;
    // Bytes the simulator sends of each header; the Whole case uses 44 and 48, so FwShort, at 47,
    // is one byte short.
    size_t hwBytes, fwBytes;
    bool hwOk, fwOk;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderTest : public LinkFixture, public testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, HeaderComesWholeOrIsAnError)
{
    const HeaderCase& c = GetParam();
    RecordingLink& l = LoggedIn();
    SetFaults([&](escsim::Faults& f) {
        f.hwHeaderBytes = c.hwBytes;
        f.fwHeaderBytes = c.fwBytes;
    });
    Boot_Header_t hw;
    FW_Header_t fw;
    // Filling with 0xAA makes a failed read that leaves the struct untouched differ from the
    // zeroed struct checked below.
    std::memset(&hw, 0xAA, sizeof hw);
    std::memset(&fw, 0xAA, sizeof fw);
    EXPECT_EQ(c.hwOk ? READ_TARGET_HW_INFO_DONE : READ_TARGET_HW_INFO_ERROR, l.ReadHwInfo(&hw));
    EXPECT_EQ(c.fwOk ? READ_TARGET_FW_INFO_DONE : READ_TARGET_FW_INFO_ERROR, l.ReadFwInfo(&fw));
    Boot_Header_t zeroHw{};
    FW_Header_t zeroFw{};
    Boot_Header_t wantHw = escsim::DefaultHwHeader();
    FW_Header_t wantFw = escsim::DefaultFwHeader();
    // A failed read must leave its header zeroed rather than partly filled.
    EXPECT_EQ(0, std::memcmp(c.hwOk ? &wantHw : &zeroHw, &hw, sizeof hw));
    EXPECT_EQ(0, std::memcmp(c.fwOk ? &wantFw : &zeroFw, &fw, sizeof fw));
    // 'H' and 'F' are each sent once, even when the answer to either is short or missing.
    EXPECT_EQ((Bytes{'H', 'F'}), sim.Received());
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderTest,
                         testing::Values(HeaderCase{"Whole", 44, 48, true, true},
                                         HeaderCase{"HwShort", 20, 48, false, true},
                                         HeaderCase{"FwShort", 44, 47, true, false},
                                         HeaderCase{"Silent", 0, 0, false, false}),
                         [](const testing::TestParamInfo<HeaderCase>& i) { return std::string(i.param.name); });

TEST_F(LinkTest, FirmwareCheckAnswers)
{
    const struct {
        int answer;
        ComResult_t result;
    } cases[] = {{'i', CHECK_FIRMWARE_INIT_EE_DONE},
                 {'?', CHECK_FIRMWARE_INIT_EE_DONE},
                 {'-', CHECK_FIRMWARE_INIT_EE_ERROR},
                 {-1, CHECK_FIRMWARE_INIT_EE_ERROR}};
    RecordingLink& l = LoggedIn();
    for (const auto& c : cases) {
        SetFaults([&](escsim::Faults& f) { f.initAnswer = c.answer; });
        EXPECT_EQ(c.result, l.CheckFirmwareInitEE()) << c.answer;
    }
    // One 'I' per case, all on the same logged-in link.
    EXPECT_EQ((Bytes{'I', 'I', 'I', 'I'}), sim.Received());
}

// ---- Record read ----

TEST_F(LinkTest, RecordReadBringsTheWholeRecordWithProgress)
{
    EEConfig want = SampleRecord();
    sim.SetRecord(want);
    RecordingLink& l = LoggedIn();
    EEConfig got;
    EXPECT_EQ(READ_EEPROM_DONE, l.ReadEeprom(&got));
    EXPECT_EQ(0, std::memcmp(&want, &got, sizeof got));
    // The record is 386 bytes. Progress is reported once per byte as 100*k/386 for k from 0 to
    // 385, followed by a final 100, which makes 387 values.
    ASSERT_EQ(387u, l.progress.size());  // one per byte, then 100
    // With integer division, k = 0 to 3 give 0 (300/386 is 0) and k = 4 gives 1 (400/386).
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 1}), std::vector<int>(l.progress.begin(), l.progress.begin() + 5));
    // k = 385 gives 38500/386, which rounds down to 99; only the final report reaches 100.
    EXPECT_EQ(99, l.progress[385]);
    EXPECT_EQ(100, l.progress.back());
    EXPECT_EQ((Bytes{'R'}), sim.Received());
}

TEST_F(LinkTest, RecordReadDropsTheOneByteMore)
{
    EEConfig want = SampleRecord();
    sim.SetRecord(want);
    // The simulator sends 387 bytes. The read still succeeds with the first 386 bytes as the
    // record, and the extra one is dropped.
    SetFaults([](escsim::Faults& f) { f.recordBytes = EECONFIG_SIZE + 1; });
    RecordingLink& l = LoggedIn();
    EEConfig got;
    EXPECT_EQ(READ_EEPROM_DONE, l.ReadEeprom(&got));
    EXPECT_EQ(0, std::memcmp(&want, &got, sizeof got));
    // Index 386 is the final 100.
    EXPECT_EQ(100, l.progress[386]);  // the 387th byte
}

TEST_F(LinkTest, RecordReadFailures)
{
    const struct {
        const char* name;
        int ack;
        size_t bytes;
        std::vector<int> progressTail;
    } cases[] = {
        {"WrongAck", 'x', 386, {0}},
        {"NoAck", -1, 386, {0}},
        {"StopsAfter200", 'r', 200, {51}},  // 100 * 199 / 386, and no 100
        {"OneShort", 'r', 385, {99}},
    };
    RecordingLink& l = LoggedIn();
    for (const auto& c : cases) {
        SetFaults([&](escsim::Faults& f) {
            f.readAck = c.ack;
            f.recordBytes = c.bytes;
        });
        l.progress.clear();
        EEConfig got;
        std::memset(&got, 0xAA, sizeof got);
        EXPECT_EQ(READ_EEPROM_ERROR, l.ReadEeprom(&got)) << c.name;
        EEConfig zero{};
        // Starting from 0xAA bytes, a failure must leave the record all zeros.
        EXPECT_EQ(0, std::memcmp(&zero, &got, sizeof got)) << c.name << ": nothing half-read is kept";
        ASSERT_FALSE(l.progress.empty()) << c.name;
        EXPECT_EQ(c.progressTail.back(), l.progress.back()) << c.name;
    }
}

// ---- Record write ----

TEST_F(LinkTest, RecordWriteFillsTheCapacity)
{
    const struct {
        uint16_t capacity;
    } cases[] = {{386}, {1024}};
    for (const auto& c : cases) {
        SetFaults([&](escsim::Faults& f) { f.capacity = c.capacity; });
        RecordingLink& l = LoggedIn();
        EEConfig rec = SampleRecord();
        EXPECT_EQ(WRITE_EEPROM_DONE, l.WriteEeprom(&rec));
        EEConfig stored = sim.Record();
        EXPECT_EQ(0, std::memcmp(&rec, &stored, sizeof rec));
        Bytes written = sim.WrittenBytes();
        // The link writes up to the ESC's whole capacity, padding after the record with zero
        // bytes.
        ASSERT_EQ(c.capacity, written.size());
        for (size_t i = EECONFIG_SIZE; i < written.size(); ++i)
            ASSERT_EQ(0, written[i]) << "filler byte " << i;
        ASSERT_EQ(size_t(c.capacity), l.progress.size());
        // The first report comes after the first byte; for both capacities it is 0 by integer
        // division.
        EXPECT_EQ(100 * 1 / int(c.capacity), l.progress.front());
        EXPECT_EQ(100, l.progress.back());
        l.ComClose();
    }
}

TEST_F(LinkTest, RecordWriteRefusedByASmallCapacitySendsNothing)
{
    // One byte less than the 386-byte record, so the link refuses after sending 'W' and before any
    // record byte.
    SetFaults([](escsim::Faults& f) { f.capacity = 385; });
    RecordingLink& l = LoggedIn();
    EEConfig rec = SampleRecord();
    CaptureStdout();
    EXPECT_EQ(-1, l.WriteEeprom(&rec));
    EXPECT_EQ(ConsoleText("EE-Prom-Datensatz zu gro\xc3\x9f fuer Bootlader: Bytes:386, Es wird sicherheitshalber "
                          "nichts geschrieben!\n"),
              GetCapturedStdout());
    EXPECT_EQ((Bytes{'W'}), sim.Received());
    EXPECT_TRUE(l.progress.empty());
    // The -1 expected from WriteEeprom above is the value of UNKNOW_RESULT.
    EXPECT_EQ(-1, UNKNOW_RESULT);
}

TEST_F(LinkTest, RecordWriteFailures)
{
    const struct {
        const char* name;
        int ack;
        // Bytes of the capacity answer the simulator sends; 2 is whole, 1 is half, 0 is none.
        size_t capacityBytes;
        // -1 echoes every byte; 100 stops after 100 echoes, so the 101st byte goes out and its
        // echo never comes.
        long echoLimit;
        size_t dataSent;  // record bytes that went out
    } cases[] = {
        {"WrongAck", 'x', 2, -1, 0},
        {"NoAck", -1, 2, -1, 0},
        {"NoCapacity", 'w', 0, -1, 0},
        {"HalfCapacity", 'w', 1, -1, 0},
        {"EchoStops", 'w', 2, 100, 101},
    };
    for (const auto& c : cases) {
        SetFaults([&](escsim::Faults& f) {
            f.writeAck = c.ack;
            f.capacityBytes = c.capacityBytes;
            f.echoLimit = c.echoLimit;
        });
        RecordingLink& l = LoggedIn();
        EEConfig before = sim.Record();
        EEConfig rec = SampleRecord();
        EXPECT_EQ(WRITE_EEPROM_ERROR, l.WriteEeprom(&rec)) << c.name;
        // One byte for 'W', plus the record bytes that went out.
        EXPECT_EQ(1 + c.dataSent, sim.Received().size()) << c.name;
        EEConfig after = sim.Record();
        // No failure may change the record the simulator holds.
        EXPECT_EQ(0, std::memcmp(&before, &after, sizeof after)) << c.name;
        if (c.dataSent == 0)
            EXPECT_EQ((std::vector<int>{0}), l.progress) << c.name;
        else
            EXPECT_NE(100, l.progress.back()) << c.name;
        l.ComClose();
        sim.PowerOff();
    }
}

// ---- Port errors during a transfer ----

TEST_F(LinkTest, UnpluggedDuringEachOperationGivesItsError)
{
    const struct {
        const char* name;
        std::function<int(RecordingLink&)> run;
        int error;
    } cases[] = {
        {"Baud", [](RecordingLink& l) { return l.ChangeBaudTarget(); }, -1},
        {"Hw", [](RecordingLink& l) { Boot_Header_t h; return int(l.ReadHwInfo(&h)); }, READ_TARGET_HW_INFO_ERROR},
        {"Fw", [](RecordingLink& l) { FW_Header_t h; return int(l.ReadFwInfo(&h)); }, READ_TARGET_FW_INFO_ERROR},
        {"Check", [](RecordingLink& l) { return int(l.CheckFirmwareInitEE()); }, CHECK_FIRMWARE_INIT_EE_ERROR},
        {"Read", [](RecordingLink& l) { EEConfig c; return int(l.ReadEeprom(&c)); }, READ_EEPROM_ERROR},
        {"Write", [](RecordingLink& l) { EEConfig c = SampleRecord(); return l.WriteEeprom(&c); },
         WRITE_EEPROM_ERROR},
    };
    for (const auto& c : cases) {
        // Each case gets its own simulator, so a hang-up in one case leaves the next case a
        // working port.
        auto sim = std::make_unique<escsim::EscSim>();
        sim->SetAutoPowerOn(0);
        std::string port = sim->SlavePath();
        RecordingLink l(9600, port.c_str());
        ASSERT_EQ(1, l.ComOpen());
        ASSERT_EQ(LOGIN_TARGET_DONE, l.Login());
        escsim::Faults f;
        // Two login bytes plus the command byte give 3, so for Read the hang-up follows the 'R'.
        // Write adds 50 (2 + 50 + 1 = 53), which puts the hang-up among the record bytes rather
        // than right after 'W'.
        f.hangUpAfterReceived = 2 + (c.error == WRITE_EEPROM_ERROR ? 50 : 0) + 1;  // past the login
        sim->SetFaults(f);
        CaptureStdout();
        CaptureStderr();
        EXPECT_EQ(c.error, c.run(l)) << c.name;
        GetCapturedStdout();
        std::string err = GetCapturedStderr();
        // Every operation must surface the port layer's read error on stderr, not only return its
        // error code.
        EXPECT_NE(std::string::npos, err.find("read error")) << c.name << ": " << err;
        l.ComClose();
    }
}

// ---- A whole connect, and a later command on a new object ----

TEST_F(LinkTest, ConnectSequenceThenANewObjectAtTheNegotiatedRate)
{
    EEConfig want = SampleRecord();
    sim.SetRecord(want);
    sim.SetAutoPowerOn(0);
    RecordingLink& l = Open();
    ASSERT_EQ(LOGIN_TARGET_DONE, l.Login());
    CaptureStderr();
    int baud = l.ChangeBaudTarget();
    GetCapturedStderr();
    ASSERT_EQ(115200, baud);
    Boot_Header_t hw;
    FW_Header_t fw;
    EEConfig got;
    EXPECT_EQ(READ_TARGET_HW_INFO_DONE, l.ReadHwInfo(&hw));
    EXPECT_EQ(READ_TARGET_FW_INFO_DONE, l.ReadFwInfo(&fw));
    EXPECT_EQ(READ_EEPROM_DONE, l.ReadEeprom(&got));
    EXPECT_EQ(0, l.ComClose());
    EXPECT_EQ(0, std::memcmp(&want, &got, sizeof got));

    // A fresh link object opened at the negotiated rate; after the first link closes, the
    // simulator is still at 115200 and answers it there.
    RecordingLink next(unsigned(baud), path.c_str());
    ASSERT_EQ(1, next.ComOpen());
    EXPECT_EQ(115200u, sim.CurrentBaud());
    EEConfig rec = SampleRecord();
    // A value that differs from SampleRecord, which shows that the second object's write reached
    // the ESC.
    rec.PwmFreq = 42;
    EXPECT_EQ(WRITE_EEPROM_DONE, next.WriteEeprom(&rec));
    next.ComClose();
    EXPECT_EQ(42, sim.Record().PwmFreq);
}

// ---- Real time-outs ----

TEST_F(LinkTest, RealTimeoutsNoAnswerToBaudRequest)
{
    RecordingLink& l = LoggedIn();
    // Full port timings, so the elapsed time below is the link's real time-out.
    ser_timing_reset();
    SetFaults([](escsim::Faults& f) { f.baudReplyBytes = 0; });
    auto t0 = std::chrono::steady_clock::now();
    CaptureStdout();
    EXPECT_EQ(-1, l.ChangeBaudTarget());
    GetCapturedStdout();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(ms, 5000);  // 1000 ms per byte, plus one
    // Recorded in the test report so that scripts can compare it against the nominal bound.
    RecordProperty("baud_timeout_ms", int(ms));
}

TEST_F(LinkTest, RealTimeoutsAbortOfASilentLogin)
{
    ser_timing_reset();
    RecordingLink& l = Open();
    // Written by the GUI thread before it sets the flag and read only after join, which orders the
    // two accesses.
    std::chrono::steady_clock::time_point abortAt;
    std::thread gui([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2600));
        abortAt = std::chrono::steady_clock::now();
        gAbortWorkerThread = true;
    });
    EXPECT_EQ(LOGIN_TARGET_ABORT, l.Login());
    auto seen = std::chrono::steady_clock::now();
    gui.join();
    // The time from the flag being set to the login returning, which is how long the abort took to
    // be seen.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(seen - abortAt).count();
    RecordProperty("abort_seen_after_ms", int(ms));
    EXPECT_LT(ms, 10000);  // a hang guard; the nominal bound (2 s) is measured by scripts
}

}  // namespace
