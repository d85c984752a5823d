// Tests of the simulated ESC itself, over the pty slave with plain POSIX I/O.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <numeric>
#include <random>
#include <thread>

#include "EscSim.h"
#include "SimTestPort.h"

using escsim::EscSim;
using escsim::Faults;
using simtest::Bytes;
using simtest::Port;
using simtest::WireRecord;

namespace {

constexpr uint8_t kLogin = 0xEA;

template <typename T>
Bytes Raw(const T& value, size_t n = sizeof(T))
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    return Bytes(p, p + n);
}

Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Pattern(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<uint8_t>(gen());
    return out;
}

// Powers the ESC and logs in. (A login byte sent right before PowerOn() may
// reach the fixture after it; the login test covers the unpowered byte.)
void LogIn(EscSim& esc, Port& port)
{
    esc.PowerOn();
    ASSERT_EQ(port.Read(1), Bytes{0x40});
    port.Send(kLogin);
    ASSERT_EQ(port.Read(1), Bytes{'#'});
}

// Starts a download: 'S', answered 'f'.
void StartDownload(Port& port)
{
    port.Send('S');
    ASSERT_EQ(port.Read(1), Bytes{'f'});
}

// Lets the ESC propose baud, confirms it and switches the port once the ESC
// has switched.
void AgreeRate(EscSim& esc, Port& port, speed_t speed, unsigned baud)
{
    Faults f = esc.GetFaults();
    f.baudProposal = baud;
    esc.SetFaults(f);
    port.Send('B');
    ASSERT_EQ(port.Read(4), Raw(baud));
    port.Send('b');
    for (int i = 0; i < 1000 && esc.EscBaud() != baud; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(esc.EscBaud(), baud);
    port.SetSpeed(speed);
}

}  // namespace

// The fixture's CRC is the oracle for the link's table-driven one; check it
// against the check value and against the nibble-table form on random data.
TEST(EscSimCrc, MatchesCheckValueAndNibbleForm)
{
    const char* check = "123456789";
    EXPECT_EQ(escsim::Crc16Kermit(reinterpret_cast<const uint8_t*>(check), 9), 0x2189);
    EXPECT_EQ(escsim::Crc16Kermit(nullptr, 0, 0x1234), 0x1234);

    auto nibble = [](const Bytes& d, uint16_t crc) {
        for (uint8_t b : d) {
            crc = static_cast<uint16_t>((crc >> 4) ^ (((crc ^ b) & 0xF) * 0x1081));
            crc = static_cast<uint16_t>((crc >> 4) ^ (((crc ^ (b >> 4)) & 0xF) * 0x1081));
        }
        return crc;
    };
    for (size_t len : {1u, 2u, 16u, 904u, 2048u}) {
        const Bytes d = Pattern(len, static_cast<unsigned>(len));
        EXPECT_EQ(escsim::Crc16Kermit(d.data(), d.size()), nibble(d, 0)) << len;
        // Continuing from a start value equals one pass over both parts.
        const uint16_t head = escsim::Crc16Kermit(d.data(), len / 2);
        EXPECT_EQ(escsim::Crc16Kermit(d.data() + len / 2, len - len / 2, head),
                  escsim::Crc16Kermit(d.data(), len));
    }
}

TEST(EscSimDefaults, DeviceContentIsPlausible)
{
    EscSim esc;
    const EEConfig r = esc.Record();
    EXPECT_EQ(r.Id, 0xFA);
    EXPECT_EQ(r.Signature, 0xFAB1);
    EXPECT_EQ(r.Crc, 0xC0C0);
    EXPECT_GE(r.StickRange, 150);
    EXPECT_LE(r.StickRange, 3000);
    EXPECT_NE(r.CurrentGain, 0);
    EXPECT_GE(r.DataSetVersion, 5);
    EXPECT_LE(r.DataSetVersion, 8);
    const Boot_Header_t hw = escsim::DefaultHwHeader();
    const FW_Header_t fw = escsim::DefaultFwHeader();
    EXPECT_GT(fw.FW_Version, 103292u);
    EXPECT_NE(hw.HW_ID, 0u);
    EXPECT_EQ(fw.FW_ID, hw.HW_ID);
    EXPECT_EQ(fw.FW_SerialNumber, hw.HW_SerialNumber);
    EXPECT_EQ(hw.HW_Version & 0xFFFF, 4u);
    EXPECT_EQ(hw.HW_Size, 0x8000u);
    EXPECT_EQ(esc.CurrentBaud(), 9600u);
}

struct LoginCase {
    const char* name;
    Faults faults;
    Bytes announcement;  // what PowerOn puts on the line
    Bytes reply;         // answer to the second login byte
};

void PrintTo(const LoginCase& c, std::ostream* os)
{
    *os << c.name;
}

class EscSimLogin : public ::testing::TestWithParam<LoginCase> {};

TEST_P(EscSimLogin, AnnouncesAndAnswersTheSecondLoginByte)
{
    const LoginCase& c = GetParam();
    EscSim esc;
    esc.SetFaults(c.faults);
    Port port(esc.SlavePath());

    // Unpowered: the login byte is recorded, nothing answers.
    port.Send(kLogin);
    EXPECT_TRUE(port.ReadQuiet().empty());
    EXPECT_FALSE(esc.Powered());

    esc.PowerOn();
    EXPECT_EQ(port.Read(c.announcement.size()), c.announcement);
    EXPECT_TRUE(port.ReadQuiet().empty());
    port.Send(kLogin);
    EXPECT_EQ(port.Read(c.reply.size()), c.reply);
    EXPECT_TRUE(port.ReadQuiet().empty());
    EXPECT_TRUE(esc.LoggedIn());
    EXPECT_EQ(esc.Received(), (Bytes{kLogin, kLogin}));
    EXPECT_EQ(esc.GetStats().loginsAnswered, 1u);

    // A login byte while logged in restarts the login: answered alike.
    port.Send(kLogin);
    EXPECT_EQ(port.Read(c.reply.size()), c.reply);
    EXPECT_TRUE(port.ReadQuiet().empty());
    EXPECT_EQ(esc.GetStats().loginsAnswered, 2u);
}

Faults Noise()
{
    Faults f;
    f.noiseBeforeAnnounce = {0x00, 0x55, 0xFF};
    f.announceChar = '#';
    return f;
}
Faults LoginReply(int reply)
{
    Faults f;
    f.loginReply = reply;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EscSimLogin,
    ::testing::Values(LoginCase{"Normal", Faults{}, {0x40}, {'#'}},
                      LoginCase{"NoiseThenHash", Noise(), {0x00, 0x55, 0xFF, '#'}, {'#'}},
                      LoginCase{"WrongReply", LoginReply(0x40), {0x40}, {0x40}},
                      LoginCase{"SilentReply", LoginReply(-1), {0x40}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EscSimPower, AutoPowerOnAfterTheFirstLoginByte)
{
    EscSim esc;
    esc.SetAutoPowerOn(50);
    Port port(esc.SlavePath());
    port.Send('H');  // no login byte: stays unpowered
    EXPECT_TRUE(port.ReadQuiet(150).empty());
    port.Send(kLogin);
    EXPECT_EQ(port.Read(1), Bytes{0x40});
    port.Send(kLogin);
    EXPECT_EQ(port.Read(1), Bytes{'#'});

    // Power off: silent again until the next login byte powers it anew.
    esc.PowerOff();
    port.Send('H');
    EXPECT_TRUE(port.ReadQuiet(150).empty());
    port.Send(kLogin);
    EXPECT_EQ(port.Read(1), Bytes{0x40});
    EXPECT_EQ(esc.GetStats().announcements, 2u);
}

// The link opens and closes the port for every command; the fixture's own
// slave descriptor keeps the line alive in between.
TEST(EscSimPower, SurvivesTheLinkClosingThePort)
{
    EscSim esc;
    {
        Port port(esc.SlavePath());
        LogIn(esc, port);
    }
    for (int i = 0; i < 3; ++i) {
        Port port(esc.SlavePath());
        port.Send('I');
        EXPECT_EQ(port.Read(1), Bytes{'i'}) << i;
    }
}

struct CommandCase {
    const char* name;
    uint8_t command;
    Faults faults;
    Bytes (*expected)(const EscSim&);
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class EscSimCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(EscSimCommand, AnswersAsScripted)
{
    const CommandCase& c = GetParam();
    EscSim esc;
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_SerialNumber = 4711;
    esc.SetHwHeader(hw);
    EEConfig rec = escsim::DefaultRecord();
    rec.PGain = 77;
    esc.SetRecord(rec);
    Port port(esc.SlavePath());
    LogIn(esc, port);

    esc.SetFaults(c.faults);
    port.Send(c.command);
    EXPECT_EQ(port.ReadQuiet(), c.expected(esc));
    EXPECT_EQ(esc.GetStats().lastCommand, c.command);
}

Faults With(void (*change)(Faults&))
{
    Faults f;
    change(f);
    return f;
}

Bytes Hw(const EscSim&)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_SerialNumber = 4711;
    return Raw(hw);
}
Bytes Rec(const EscSim& esc) { return Raw(esc.Record()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, EscSimCommand,
    ::testing::Values(
        CommandCase{"Proposal", 'B', Faults{}, [](const EscSim&) { return Bytes{0x00, 0xC2, 0x01, 0x00}; }},
        CommandCase{"ProposalCut", 'B', With([](Faults& f) { f.baudProposal = 230400; f.baudReplyBytes = 2; }),
                    [](const EscSim&) { return Bytes{0x00, 0x84}; }},
        CommandCase{"Confirm", 'b', Faults{}, [](const EscSim&) { return Bytes{}; }},
        CommandCase{"HwHeader", 'H', Faults{}, Hw},
        CommandCase{"HwHeaderCut", 'H', With([](Faults& f) { f.hwHeaderBytes = 10; }),
                    [](const EscSim& e) { Bytes b = Hw(e); b.resize(10); return b; }},
        CommandCase{"FwHeader", 'F', Faults{}, [](const EscSim&) { return Raw(escsim::DefaultFwHeader()); }},
        CommandCase{"FwHeaderNone", 'F', With([](Faults& f) { f.fwHeaderBytes = 0; }),
                    [](const EscSim&) { return Bytes{}; }},
        CommandCase{"Init", 'I', Faults{}, [](const EscSim&) { return Bytes{'i'}; }},
        CommandCase{"InitNoFirmware", 'I', With([](Faults& f) { f.initAnswer = '-'; }),
                    [](const EscSim&) { return Bytes{'-'}; }},
        CommandCase{"InitSilent", 'I', With([](Faults& f) { f.initAnswer = -1; }),
                    [](const EscSim&) { return Bytes{}; }},
        CommandCase{"Read", 'R', Faults{}, [](const EscSim& e) { return Cat({'r'}, Rec(e)); }},
        CommandCase{"ReadExtraByte", 'R', With([](Faults& f) { f.recordBytes = 387; }),
                    [](const EscSim& e) { return Cat(Cat({'r'}, Rec(e)), {0x00}); }},
        CommandCase{"ReadShort", 'R', With([](Faults& f) { f.recordBytes = 200; }),
                    [](const EscSim& e) { Bytes b = Cat({'r'}, Rec(e)); b.resize(201); return b; }},
        CommandCase{"ReadWrongAck", 'R', With([](Faults& f) { f.readAck = 'x'; }),
                    [](const EscSim& e) { return Cat({'x'}, Rec(e)); }},
        CommandCase{"ReadSilent", 'R', With([](Faults& f) { f.readAck = -1; }),
                    [](const EscSim&) { return Bytes{}; }},
        CommandCase{"WriteRefused", 'W', With([](Faults& f) { f.writeAck = -1; }),
                    [](const EscSim&) { return Bytes{}; }},
        CommandCase{"WriteSmallCapacity", 'W', With([](Faults& f) { f.capacity = 385; }),
                    [](const EscSim&) { return Bytes{'w', 0x81, 0x01}; }},
        CommandCase{"WriteCapacityCut", 'W', With([](Faults& f) { f.capacityBytes = 1; }),
                    [](const EscSim&) { return Bytes{'w', 0x82}; }},
        CommandCase{"DownloadReady", 'S', Faults{}, [](const EscSim&) { return Bytes{'f'}; }},
        CommandCase{"DownloadReadyLate", 'S', With([](Faults& f) { f.downloadReadyAfter = 3; }),
                    [](const EscSim&) { return Bytes{'x', 'x', 'x', 'f'}; }},
        CommandCase{"DownloadNeverReady", 'S', With([](Faults& f) { f.downloadReadyAfter = -1; }),
                    [](const EscSim&) { return Bytes{}; }},
        CommandCase{"Silent", 'H', With([](Faults& f) { f.silent = true; }),
                    [](const EscSim&) { return Bytes{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

struct WriteCase {
    const char* name;
    uint16_t capacity;
    long echoLimit;
    long echoDiffersAt = -1;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class EscSimWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(EscSimWrite, EchoesAndStoresTheRecord)
{
    const WriteCase& c = GetParam();
    EscSim esc;
    Faults f;
    f.capacity = c.capacity;
    f.echoLimit = c.echoLimit;
    f.echoDiffersAt = c.echoDiffersAt;
    esc.SetFaults(f);
    std::atomic<int> written{0};
    esc.SetRecordWritten([&](const EEConfig&) { ++written; });
    Port port(esc.SlavePath());
    LogIn(esc, port);

    port.Send('W');
    EXPECT_EQ(port.Read(3), (Bytes{'w', uint8_t(c.capacity), uint8_t(c.capacity >> 8)}));
    const Bytes data = Pattern(c.capacity, 7);
    // What the ESC takes: a byte changed on the line is stored and echoed so.
    Bytes taken = data;
    if (c.echoDiffersAt >= 0)
        taken[static_cast<size_t>(c.echoDiffersAt)] ^= 0x01;
    Bytes echoes;
    for (uint8_t b : data) {
        port.Send(b);
        const bool echoed = c.echoLimit < 0 || echoes.size() < static_cast<size_t>(c.echoLimit);
        if (echoed)
            echoes.push_back(port.Read(1).at(0));
    }
    EXPECT_TRUE(port.ReadQuiet().empty());
    const size_t expectEchoes = c.echoLimit < 0 ? data.size() : static_cast<size_t>(c.echoLimit);
    EXPECT_EQ(echoes, Bytes(taken.begin(), taken.begin() + expectEchoes));
    EXPECT_EQ(esc.WrittenBytes(), taken);
    EXPECT_EQ(Raw(esc.Record()), Bytes(taken.begin(), taken.begin() + EECONFIG_SIZE));
    EXPECT_EQ(esc.GetStats().writesCompleted, 1u);
    EXPECT_EQ(written.load(), 1);

    // Back in command mode, and 'R' answers the new record.
    port.Send('R');
    EXPECT_EQ(port.Read(387), Cat({'r'}, Bytes(taken.begin(), taken.begin() + EECONFIG_SIZE)));
}

INSTANTIATE_TEST_SUITE_P(Cases, EscSimWrite,
                         ::testing::Values(WriteCase{"Record", 386, -1}, WriteCase{"LargeCapacity", 1024, -1},
                                           WriteCase{"EchoStops", 386, 10},
                                           WriteCase{"EchoOfByte100Differs", 386, -1, 100},
                                           WriteCase{"EchoOfFillerDiffers", 1024, -1, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

// While its UART switches speed after 'b', the ESC loses what arrives.
TEST(EscSimSpeedChange, LosesWhatArrivesTooSoonAfterTheConfirmation)
{
    EscSim esc;
    Faults f;
    f.speedChangeMs = 300;
    esc.SetFaults(f);
    Port port(esc.SlavePath());
    LogIn(esc, port);
    port.Send(Bytes{'b', 'H'});
    EXPECT_TRUE(port.ReadQuiet(100).empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    port.Send('H');
    EXPECT_EQ(port.Read(sizeof(Boot_Header_t)), Raw(escsim::DefaultHwHeader()));
    EXPECT_EQ(esc.GetStats().bytesLostInSpeedChange, 1u);
    EXPECT_EQ(esc.GetStats().baudConfirms, 1u);
}

// A write that stops half-way leaves the record alone; after the silence the
// fixture takes commands again.
TEST(EscSimWriteInterrupted, KeepsTheRecordAndListensAgain)
{
    EscSim esc;
    const Bytes before = Raw(esc.Record());
    Port port(esc.SlavePath());
    LogIn(esc, port);
    port.Send('W');
    port.Read(3);
    port.Send(Pattern(100, 3));
    EXPECT_EQ(port.Read(100).size(), 100u);
    port.ReadQuiet(EscSim::kDataIdleMs + 300);
    EXPECT_EQ(Raw(esc.Record()), before);
    EXPECT_EQ(esc.WrittenBytes().size(), 100u);
    EXPECT_EQ(esc.GetStats().writesAbandoned, 1u);
    port.Send('I');
    EXPECT_EQ(port.Read(1), Bytes{'i'});
}

// An image of 5000 bytes in 2048-byte records from 0x1000, the second record
// first with a bad CRC.
TEST(EscSimDownload, AssemblesTheImageAndAnswersEachRecord)
{
    EscSim esc;
    Port port(esc.SlavePath());
    LogIn(esc, port);
    const Bytes image = Pattern(5000, 11);
    auto part = [&](size_t off, size_t len) { return Bytes(image.begin() + off, image.begin() + off + len); };

    // Unpaced, the records still arrive at the line's rate: 2054 bytes take
    // 2.14 s at 9600, and no answer comes before (only a lower bound).
    port.Send('S');
    ASSERT_EQ(port.Read(1), Bytes{'f'});
    const auto sent = std::chrono::steady_clock::now();
    port.Send(WireRecord(0x1000, part(0, 2048), false));
    EXPECT_EQ(port.Read(1, 5000), Bytes{'n'});
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::microseconds(2054 * 10 * 1000000LL / 9600));
    port.Send(WireRecord(0x1800, part(2048, 2048), false, 1));
    EXPECT_EQ(port.Read(1, 5000), Bytes{'l'});
    port.Send(WireRecord(0x1800, part(2048, 2048), false));
    EXPECT_EQ(port.Read(1, 5000), Bytes{'n'});
    port.Send(WireRecord(0x2000, part(4096, 904), true));
    EXPECT_EQ(port.Read(1, 5000), Bytes{'d'});

    EXPECT_EQ(esc.Image(0x1000, 5000), image);
    EXPECT_EQ(esc.Image(0x0FFE, 2), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(esc.Image(0x1000 + 5000, 3), (Bytes{0xFF, 0xFF, 0xFF}));
    const auto recs = esc.Records();
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[1].addr, 0x1800);
    EXPECT_FALSE(recs[1].crcOk);
    EXPECT_EQ(recs[1].answer, 'l');
    EXPECT_EQ(recs[3].lenType, 0xF000 | 904);
    EXPECT_EQ(recs[3].data, part(4096, 904));
    EXPECT_EQ(recs[3].crc, escsim::Crc16Kermit(recs[3].data.data(), 904));
    EXPECT_EQ(recs[3].answer, 'd');
    EXPECT_EQ(esc.GetStats().downloadsFinished, 1u);

    // Back in command mode.
    port.Send('I');
    EXPECT_EQ(port.Read(1), Bytes{'i'});
}

// Scripted answers count the records of one download, resends included:
// 0 keeps the default answer, -1 is silent; 'l' and 'e' store nothing.
TEST(EscSimDownload, FollowsTheScriptedAnswers)
{
    EscSim esc;
    Faults f;
    f.downloadAnswers = {'l', 0, -1, 'e'};
    esc.SetFaults(f);
    Port port(esc.SlavePath());
    LogIn(esc, port);
    const Bytes a = Pattern(16, 1), b = Pattern(16, 2), c = Pattern(16, 3);

    port.Send('S');
    ASSERT_EQ(port.Read(1), Bytes{'f'});
    port.Send(WireRecord(0x1000, a, false));
    EXPECT_EQ(port.Read(1), Bytes{'l'});
    port.Send(WireRecord(0x1000, a, false));
    EXPECT_EQ(port.Read(1), Bytes{'n'});
    port.Send(WireRecord(0x1010, b, false));
    EXPECT_TRUE(port.ReadQuiet().empty());
    port.Send(WireRecord(0x1020, c, true));
    EXPECT_EQ(port.Read(1), Bytes{'e'});

    EXPECT_EQ(esc.Image(0x1000, 48), Cat(Cat(a, b), Bytes(16, 0xFF)));
    const auto recs = esc.Records();
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[2].answer, 0);
    EXPECT_EQ(recs[3].answer, 'e');

    // 'e' ended the download; a new one counts its records from the start.
    port.Send('S');
    ASSERT_EQ(port.Read(1), Bytes{'f'});
    port.Send(WireRecord(0x1020, c, true));
    EXPECT_EQ(port.Read(1), Bytes{'l'});
}

// A duplicated acknowledgement: 'f' twice, or one record answered twice, at
// once or a while later. The record itself is stored once, as any other.
TEST(EscSimDownload, AnswersTwiceWhereScripted)
{
    EscSim esc;
    Faults f;
    f.readyTwice = true;
    f.answerTwiceAt = 1;
    esc.SetFaults(f);
    Port port(esc.SlavePath());
    LogIn(esc, port);
    const Bytes a = Pattern(16, 1), b = Pattern(16, 2);

    port.Send('S');
    EXPECT_EQ(port.ReadQuiet(), (Bytes{'f', 'f'}));
    port.Send(WireRecord(0x1000, a, false));
    EXPECT_EQ(port.ReadQuiet(), Bytes{'n'});
    port.Send(WireRecord(0x1010, b, true));
    EXPECT_EQ(port.ReadQuiet(), (Bytes{'d', 'd'}));
    EXPECT_EQ(esc.Image(0x1000, 32), Cat(a, b));
    EXPECT_EQ(esc.GetStats().downloadsFinished, 1u);

    // The second answer later: the line is quiet in between.
    f.readyTwice = false;
    f.answerTwiceAt = 0;
    f.secondAnswerDelayMs = testsupport::ScaledMs(1000);
    esc.SetFaults(f);
    port.Send('S');
    ASSERT_EQ(port.Read(1), Bytes{'f'});
    port.Send(WireRecord(0x1000, a, true));
    EXPECT_EQ(port.Read(1), Bytes{'d'});
    EXPECT_TRUE(port.ReadQuiet(testsupport::ScaledMs(100)).empty());
    EXPECT_EQ(port.Read(1, testsupport::ScaledMs(3000)), Bytes{'d'});
}

// Hung after the first record's answer: 'n' without pause, nothing more taken
// or stored, until the power goes off.
TEST(EscSimDownload, StuckAfterTheFirstRecordRepeatsItsAnswer)
{
    EscSim esc;
    Faults f;
    f.stuckAfterRecord = 0;
    esc.SetFaults(f);
    Port port(esc.SlavePath());
    LogIn(esc, port);
    const Bytes a = Pattern(16, 1), b = Pattern(16, 2);

    port.Send('S');
    ASSERT_EQ(port.Read(1), Bytes{'f'});
    port.Send(WireRecord(0x1000, a, false));
    EXPECT_EQ(port.Read(300, 3000), Bytes(300, 'n'));  // about 0.3 s at 9600
    port.Send(WireRecord(0x1010, b, true));
    EXPECT_EQ(port.Read(300, 3000), Bytes(300, 'n'));
    EXPECT_EQ(esc.Image(0x1000, 32), Cat(a, Bytes(16, 0xFF)));
    EXPECT_EQ(esc.Records().size(), 1u);
    EXPECT_EQ(esc.GetStats().downloadsFinished, 0u);

    esc.PowerOff();
    port.ReadQuiet();
    EXPECT_TRUE(port.ReadQuiet().empty()) << "quiet once the power is off";
    LogIn(esc, port);
    port.Send('I');
    EXPECT_EQ(port.Read(1), Bytes{'i'});
}

// A hung ESC's repeated acknowledgement, once a period: after record 1, the
// first 'n' a period after its answer, then one each period. Lower bounds only.
TEST(EscSimDownload, StuckAfterARecordRepeatsOncePerPeriod)
{
    using std::chrono::milliseconds;
    EscSim esc;
    Faults f;
    f.stuckAfterRecord = 1;
    f.stuckRepeatMs = testsupport::ScaledMs(150);
    esc.SetFaults(f);
    Port port(esc.SlavePath());
    LogIn(esc, port);
    const Bytes a = Pattern(16, 1), b = Pattern(16, 2), c = Pattern(16, 3);
    StartDownload(port);
    port.Send(WireRecord(0x1000, a, false));
    EXPECT_EQ(port.Read(1), Bytes{'n'});
    // The repeats count from the answer, which comes after the record was
    // sent; a busy machine may hand the answer over late, never early.
    const auto sent = std::chrono::steady_clock::now();
    port.Send(WireRecord(0x1010, b, false));
    EXPECT_EQ(port.Read(1), Bytes{'n'});
    EXPECT_TRUE(port.ReadQuiet(testsupport::ScaledMs(100)).empty()) << "quiet within the first period";
    EXPECT_EQ(port.Read(1), Bytes{'n'});
    EXPECT_GE(std::chrono::steady_clock::now() - sent, milliseconds(f.stuckRepeatMs));
    port.Send(WireRecord(0x1020, c, true));  // not taken
    EXPECT_EQ(port.Read(2, 3000), (Bytes{'n', 'n'}));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, milliseconds(3 * f.stuckRepeatMs));
    EXPECT_EQ(esc.Records().size(), 2u);
    EXPECT_EQ(esc.Image(0x1000, 48), Cat(Cat(a, b), Bytes(16, 0xFF)));
    EXPECT_EQ(esc.GetStats().downloadsFinished, 0u);
}

// A record takes the ESC a while to store; meanwhile it answers nothing and
// either loses what arrives or keeps it for later. Either way a record is
// answered no sooner than its store time after it arrived.
TEST(EscSimDownload, StoreTimeLosesOrKeepsWhatArrivesMeanwhile)
{
    using std::chrono::milliseconds;
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "kept" : "lost");
        EscSim esc;
        Faults f;
        f.storeMs = 300;  // and the quiet below: well within the download's idle time
        f.storeKeepsBytes = keeps;
        esc.SetFaults(f);
        Port port(esc.SlavePath());
        LogIn(esc, port);
        const Bytes a = Pattern(16, 1), b = Pattern(16, 2), c = Pattern(16, 3);
        StartDownload(port);
        const auto sent = std::chrono::steady_clock::now();
        port.Send(WireRecord(0x1000, a, false));
        port.Send(WireRecord(0x1010, b, false));  // arrives while a is stored
        EXPECT_EQ(port.Read(1), Bytes{'n'});
        EXPECT_GE(std::chrono::steady_clock::now() - sent, milliseconds(f.storeMs));
        if (keeps) {
            EXPECT_EQ(port.Read(1), Bytes{'n'});  // b, stored after a
            EXPECT_GE(std::chrono::steady_clock::now() - sent, milliseconds(2 * f.storeMs));
        } else {
            EXPECT_TRUE(port.ReadQuiet(500).empty());
            EXPECT_EQ(esc.GetStats().bytesLostInStore, WireRecord(0x1010, b, false).size());
        }
        port.Send(WireRecord(keeps ? 0x1020 : 0x1010, keeps ? c : b, true));
        EXPECT_EQ(port.Read(1), Bytes{'d'});
        EXPECT_EQ(esc.Image(0x1000, keeps ? 48 : 32), keeps ? Cat(Cat(a, b), c) : Cat(a, b));
        EXPECT_EQ(esc.GetStats().downloadsFinished, 1u);
    }
}

// Every answer late by the same time; the hardware header a byte at a time.
TEST(EscSimAnswers, ComeLateOrOneByteAtATimeWhereScripted)
{
    using std::chrono::milliseconds;
    EscSim esc;
    Faults f;
    f.answerDelayMs = testsupport::ScaledMs(200);
    f.headerByteGapMs = testsupport::ScaledMs(10);
    esc.SetFaults(f);
    Port port(esc.SlavePath());
    esc.PowerOn();
    ASSERT_EQ(port.Read(1), Bytes{0x40});  // the announcement is no answer
    auto start = std::chrono::steady_clock::now();
    port.Send(kLogin);
    ASSERT_EQ(port.Read(1), Bytes{'#'});
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(f.answerDelayMs));
    start = std::chrono::steady_clock::now();
    port.Send('H');
    EXPECT_TRUE(port.ReadQuiet(testsupport::ScaledMs(100)).empty());
    EXPECT_EQ(port.Read(sizeof(Boot_Header_t), 5000), Raw(escsim::DefaultHwHeader()));
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              milliseconds(f.answerDelayMs + 43 * f.headerByteGapMs));
}

// The last record unanswered, as by a loader of the 16-byte generation: the
// download is complete all the same, and a whole image installs its header.
// An image with a hole keeps the old one.
TEST(EscSimDownload, NewHeaderOnlyFromAWholeImage)
{
    for (const bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole" : "with a hole");
        EscSim esc;
        Faults f;
        f.lastRecordAnswer = -1;
        esc.SetFaults(f);
        Port port(esc.SlavePath());
        LogIn(esc, port);
        FW_Header_t newer = escsim::DefaultFwHeader();
        newer.FW_Version += 1;
        const Bytes first = Cat(Raw(newer), Pattern(16, 4));
        StartDownload(port);
        port.Send(WireRecord(0x1000, first, false));
        EXPECT_EQ(port.Read(1), Bytes{'n'});
        const uint16_t next = static_cast<uint16_t>(0x1000 + first.size() + (whole ? 0 : 16));
        port.Send(WireRecord(next, Pattern(16, 5), true));
        EXPECT_TRUE(port.ReadQuiet().empty()) << "no answer to the last record";
        EXPECT_EQ(esc.GetStats().downloadsFinished, 1u);
        port.Send('F');
        const FW_Header_t now = escsim::DefaultFwHeader();
        EXPECT_EQ(port.Read(sizeof(FW_Header_t)), whole ? Raw(newer) : Raw(now));
    }
}

// Pacing spaces the answer at the wire time of the line speed; only generous
// lower bounds, the sleeps cannot make it faster. The second rate is agreed
// with 'B' and 'b' first.
TEST(EscSimPacing, FollowsTheLineSpeed)
{
    EscSim esc;
    esc.SetPacing(true);
    Port port(esc.SlavePath());
    LogIn(esc, port);
    struct {
        speed_t speed;
        unsigned baud;
        int minMs;  // wire time of 387 bytes: 403 ms and 33.6 ms
    } cases[] = {{B9600, 9600, 300}, {B115200, 115200, 25}};
    for (const auto& c : cases) {
        if (c.baud != esc.EscBaud())
            AgreeRate(esc, port, c.speed, c.baud);
        EXPECT_EQ(esc.CurrentBaud(), c.baud);
        const auto start = std::chrono::steady_clock::now();
        port.Send('R');
        EXPECT_EQ(port.Read(387, 5000).size(), 387u);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start).count();
        EXPECT_GE(ms, c.minMs) << c.baud;
        EXPECT_LT(ms, 5000) << c.baud;
    }
}

TEST(EscSimHangUp, TheLinkSeesTheLineGo)
{
    for (bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "hangUpAfterReceived" : "HangUp()");
        EscSim esc;
        Port port(esc.SlavePath());
        LogIn(esc, port);
        if (scripted) {
            Faults f;
            f.hangUpAfterReceived = 3;  // the login byte, 'I', then 'H'
            esc.SetFaults(f);
            port.Send('I');
            EXPECT_EQ(port.Read(1), Bytes{'i'});
            port.Send('H');
        } else {
            esc.HangUp();
        }
        // Linux: poll reports POLLHUP, a read gives end of file, a write EIO.
        EXPECT_TRUE(port.Poll(2000) & POLLHUP);
        uint8_t byte = 'I';
        EXPECT_EQ(read(port.fd(), &byte, 1), 0);
        EXPECT_EQ(write(port.fd(), &byte, 1), -1);
        EXPECT_EQ(errno, EIO);
        EXPECT_TRUE(esc.HungUp());
        EXPECT_EQ(esc.Received().size(), scripted ? 3u : 1u);
    }
}

// The ESC's idle deadline counts from the last byte on the wire: its own
// pacing (a 2054-byte record takes 2.14 s at 9600) is no silence, so a paced
// download at 9600 goes on after the first record's answer. Real time ~2.2 s.
TEST(EscSimPacing, OwnPacingNeverCountsAsSilence)
{
    EscSim esc;
    esc.SetPacing(true);
    Port port(esc.SlavePath());
    LogIn(esc, port);
    const Bytes first = Pattern(2048, 21), last = Pattern(16, 22);
    port.Send('S');
    ASSERT_EQ(port.Read(1), Bytes{'f'});
    port.Send(WireRecord(0x1000, first, false));
    ASSERT_EQ(port.Read(1, 5000), Bytes{'n'});
    port.Send(WireRecord(0x1800, last, true));
    EXPECT_EQ(port.Read(1, 2000), Bytes{'d'});
    EXPECT_EQ(esc.Image(0x1000, 2048 + 16), Cat(first, last));
    EXPECT_EQ(esc.GetStats().downloadsFinished, 1u);
}

// A freshly powered ESC listens at 9600: what a link sends at 115200 arrives
// garbled (no login), and so does the ESC's announcement at the link. At 9600
// the same login goes through.
TEST(EscSimRate, LoginAtAnotherRateIsGarbledBothWays)
{
    EscSim esc;
    Port port(esc.SlavePath(), B115200);
    esc.PowerOn();
    const Bytes announcement = port.ReadQuiet();
    EXPECT_EQ(std::count(announcement.begin(), announcement.end(), 0x40), 0) << "the announcement was understood";
    port.Send(Bytes{kLogin, kLogin, 'H'});
    const Bytes replies = port.ReadQuiet();
    EXPECT_EQ(std::count(replies.begin(), replies.end(), '#'), 0);
    EXPECT_LT(replies.size(), sizeof(Boot_Header_t));
    EXPECT_FALSE(esc.LoggedIn());
    EXPECT_EQ(esc.GetStats().bytesGarbledIn, 3u);
    EXPECT_EQ(esc.GetStats().bytesGarbledOut, 1u);
    EXPECT_EQ(esc.GetStats().loginsAnswered, 0u);
    EXPECT_EQ(esc.Received(), (Bytes{kLogin, kLogin, 'H'})) << "what the link sent";

    port.SetSpeed(B9600);
    port.Send(kLogin);
    EXPECT_EQ(port.Read(1), Bytes{'#'});
    EXPECT_TRUE(esc.LoggedIn());
}

// After 'b' the ESC listens at its proposal. A login byte at 9600 then counts
// as the user cycling the power for a new connect, unless switched off: then
// it is garbled like any other byte. PowerCycle() brings it back to 9600 too.
TEST(EscSimRate, AgreedRateAndPowerCycles)
{
    EscSim esc;
    Port port(esc.SlavePath());
    LogIn(esc, port);
    AgreeRate(esc, port, B57600, 57600);
    port.Send('I');
    EXPECT_EQ(port.Read(1), Bytes{'i'});

    esc.SetPowerCycleOnLogin(false);
    port.SetSpeed(B9600);
    port.Send(Bytes{'I', kLogin});
    EXPECT_TRUE(port.ReadQuiet().empty());  // both garbled: 0xFF or lost, neither answered
    EXPECT_EQ(esc.EscBaud(), 57600u);
    EXPECT_EQ(esc.GetStats().powerCycles, 0u);

    esc.SetPowerCycleOnLogin(true);
    port.Send(kLogin);
    EXPECT_EQ(port.Read(1), Bytes{0x40}) << "powered up afresh, announced at 9600";
    EXPECT_EQ(esc.EscBaud(), 9600u);
    EXPECT_EQ(esc.GetStats().powerCycles, 1u);
    port.Send(kLogin);
    EXPECT_EQ(port.Read(1), Bytes{'#'});

    AgreeRate(esc, port, B115200, 115200);
    esc.PowerCycle();
    EXPECT_EQ(esc.EscBaud(), 9600u);
    EXPECT_FALSE(esc.LoggedIn());
    EXPECT_EQ(esc.GetStats().powerCycles, 2u);
    port.ReadQuiet();  // the announcement, garbled at 115200
    port.SetSpeed(B9600);
    port.Send(kLogin);
    EXPECT_EQ(port.Read(1), Bytes{'#'});
    port.Send('I');
    EXPECT_EQ(port.Read(1), Bytes{'i'});
}

// A streaming line: bytes without pause, always or until the announcement.
TEST(EscSimStream, SendsWithoutPause)
{
    {
        EscSim esc;
        Faults f;
        f.stream = escsim::Stream::Always;
        esc.SetFaults(f);
        Port port(esc.SlavePath());
        const Bytes stream = port.Read(300, 3000);  // about 0.3 s at 9600
        EXPECT_EQ(stream, Bytes(300, 0x55));
        f.stream = escsim::Stream::Off;
        esc.SetFaults(f);
        port.ReadQuiet();
        EXPECT_TRUE(port.ReadQuiet().empty());
    }
    {
        EscSim esc;
        Faults f;
        f.stream = escsim::Stream::Unpowered;
        f.streamByte = 0x00;
        esc.SetFaults(f);
        Port port(esc.SlavePath());
        EXPECT_EQ(port.Read(100, 3000), Bytes(100, 0x00));
        esc.PowerOn();
        const Bytes tail = port.ReadQuiet();  // ends: the stream stopped
        ASSERT_FALSE(tail.empty());
        EXPECT_EQ(tail.back(), 0x40);
        port.Send(kLogin);
        EXPECT_EQ(port.Read(1), Bytes{'#'});
    }
}

// A stream with gaps: bursts of 10 ms of bytes at the ESC's rate, at least
// the gap apart; the sim counts the longest pause it left between bursts.
TEST(EscSimStream, SendsInBurstsWithGapsBetweenThem)
{
    EscSim esc;
    Faults f;
    f.stream = escsim::Stream::Always;
    f.streamGapMs = 150;
    esc.SetFaults(f);
    Port port(esc.SlavePath());
    EXPECT_EQ(port.Read(3 * 9, 5000), Bytes(3 * 9, 0x55));  // three bursts of 9 bytes at 9600
    EXPECT_GE(esc.GetStats().streamLongestPauseMs, 145);
    f.stream = escsim::Stream::Off;
    esc.SetFaults(f);
    port.ReadQuiet();
    EXPECT_TRUE(port.ReadQuiet().empty());
}

// Streaming once answered: quiet until the ESC has taken the baud change,
// then bytes without pause at the new rate (commands still answered into the
// stream), until its power goes off.
TEST(EscSimStream, SendsWithoutPauseOnceTheBaudChangeIsTaken)
{
    EscSim esc;
    Faults f;
    f.stream = escsim::Stream::Answered;
    esc.SetFaults(f);
    Port port(esc.SlavePath());
    EXPECT_TRUE(port.ReadQuiet().empty()) << "unpowered";
    LogIn(esc, port);
    EXPECT_TRUE(port.ReadQuiet().empty()) << "answered, at 9600";
    AgreeRate(esc, port, B57600, 57600);
    const Bytes stream = port.Read(600, 3000);  // about 0.1 s at 57600
    EXPECT_EQ(stream, Bytes(600, 0x55));
    esc.PowerOff();
    port.ReadQuiet();
    EXPECT_TRUE(port.ReadQuiet().empty()) << "the stream ends with the power";
    port.SetSpeed(B9600);
    esc.PowerOn();
    EXPECT_EQ(port.Read(1), Bytes{0x40});
    EXPECT_TRUE(port.ReadQuiet().empty()) << "a fresh power-up is quiet until the next baud change";
}
