// The escdriver program against the simulated ESC, with the real time-outs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "EscSim.h"
#include "SampleUpdate.h"
#include "TestFiles.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct DriverRun {
    int status;
    std::string output;  // standard output and error
};

DriverRun Driver(const std::string& args, const std::string& program = ESCDRIVER_PATH)
{
    std::string cmd = program + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    DriverRun r{-1, ""};
    if (!p)
        return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Driver, killed should it hang for a minute, so that the test fails instead.
DriverRun DriverOrKill(const std::string& args)
{
    return Driver("-s KILL 60 " + std::string(ESCDRIVER_PATH) + " " + args, "timeout");
}

class EscdriverTest : public testing::Test {
protected:
    void SetUp() override
    {
        sim.SetAutoPowerOn(100);
        sim.SetPacing(true);
    }
    std::string File(const std::string& name) const { return dir / name; }
    static void Write(const std::string& path, const Bytes& data)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), long(data.size()));
    }
    static Bytes Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    // Flashes a new version in an image of size bytes to an ESC with the
    // given boot loader and faults (escdriver's options after the file):
    // the flash fails with the download's line that names the reason, never
    // reports done, the image stays incomplete, and after a power cycle the
    // ESC still reports the version it had. Returns escdriver's output.
    std::string ExpectFlashFailsKeepingTheOldVersion(uint32_t hwVersion, size_t size, const escsim::Faults& faults,
                                                     const std::string& options, const std::string& reason);

    escsim::EscSim sim;
    TempDir dir{"escdriver-test"};
};

std::string EscdriverTest::ExpectFlashFailsKeepingTheOldVersion(uint32_t hwVersion, size_t size,
                                                                const escsim::Faults& faults,
                                                                const std::string& options,
                                                                const std::string& reason)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Version = hwVersion;
    sim.SetHwHeader(hw);
    const FW_Header_t installed = escsim::DefaultFwHeader();
    const Bytes file = escsim::MakeUpdateFile(hw, installed, size, installed.FW_Version + 1);
    Write(File("fw.qfu"), file);
    sim.SetFaults(faults);

    // A driver that hangs is killed, so that the test fails instead.
    DriverRun r = DriverOrKill("--timeout 10 " + sim.SlavePath() + " flash " + File("fw.qfu") + options);
    EXPECT_EQ(1, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("\nescdriver: firmware download failed: WRITE_FILE_ERROR: " + reason +
                                               "; the firmware in the ESC is incomplete\n"))
        << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("result=")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("progress=100")) << r.output;
    EXPECT_NE(Bytes(file.begin() + 4096, file.end()), sim.Image(0x1000, size));
    EXPECT_EQ(0u, sim.GetStats().downloadsFinished);

    // After the power is cycled the ESC still reports the version it had.
    sim.PowerOff();
    DriverRun after = Driver(sim.SlavePath() + " read " + File("after.qcf"));
    EXPECT_EQ(0, after.status) << after.output;
    EXPECT_NE(std::string::npos,
              after.output.find("\nFW_Version=" + FormatFirmwareVersion(installed.FW_Version) + "\n"))
        << after.output;
    return r.output;
}

Bytes RecordBytes(const EEConfig& c)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&c);
    return Bytes(p, p + sizeof c);
}

TEST_F(EscdriverTest, ReadPrintsHeadersAndWritesTheRecord)
{
    EEConfig rec = escsim::DefaultRecord();
    rec.PwmFreq = 77;
    sim.SetRecord(rec);
    DriverRun r = Driver(sim.SlavePath() + " read " + File("out.qcf"));
    ASSERT_EQ(0, r.status) << r.output;
    Boot_Header_t hw = escsim::DefaultHwHeader();
    FW_Header_t fw = escsim::DefaultFwHeader();
    EXPECT_NE(std::string::npos, ("\n" + r.output).find("\nbaud=115200\n")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("\nHW_SerialNumber=" + std::to_string(hw.HW_SerialNumber) + "\n"));
    EXPECT_NE(std::string::npos, r.output.find("\nFW_Version=" + FormatFirmwareVersion(fw.FW_Version) + "\n"));
    EXPECT_EQ(RecordBytes(rec), Read(File("out.qcf")));
}

TEST_F(EscdriverTest, FailedReadLeavesAnExistingFileAlone)
{
    Bytes good(386, 0x11);
    Write(File("out.qcf"), good);
    escsim::Faults f;
    f.recordBytes = 200;
    sim.SetFaults(f);
    DriverRun r = Driver("--timeout 20 " + sim.SlavePath() + " read " + File("out.qcf"));
    EXPECT_NE(0, r.status);
    EXPECT_NE(std::string::npos, r.output.find("escdriver: record read failed: READ_EEPROM_ERROR")) << r.output;
    EXPECT_EQ(good, Read(File("out.qcf")));
}

TEST_F(EscdriverTest, WriteSendsTheFileAndRefusesAWrongSize)
{
    EEConfig rec = escsim::DefaultRecord();
    rec.PwmFreq = 33;
    Write(File("in.qcf"), RecordBytes(rec));
    DriverRun r = Driver(sim.SlavePath() + " write " + File("in.qcf"));
    ASSERT_EQ(0, r.status) << r.output;
    EXPECT_EQ(33, sim.Record().PwmFreq);

    sim.ClearReceived();
    Write(File("short.qcf"), Bytes(385, 0));
    r = Driver(sim.SlavePath() + " write " + File("short.qcf"));
    EXPECT_NE(0, r.status);
    EXPECT_NE(std::string::npos, r.output.find("holds 385 bytes")) << r.output;
    EXPECT_TRUE(sim.Received().empty());
}

TEST_F(EscdriverTest, WriteWithADifferingEchoFailsInOneLine)
{
    const EEConfig before = sim.Record();
    EEConfig rec = escsim::DefaultRecord();
    rec.PwmFreq = 33;
    Write(File("in.qcf"), RecordBytes(rec));
    escsim::Faults f;
    f.echoDiffersAt = 200;
    sim.SetFaults(f);
    DriverRun r = Driver("--timeout 20 " + sim.SlavePath() + " write " + File("in.qcf"));
    EXPECT_NE(0, r.status);
    EXPECT_NE(std::string::npos, r.output.find("\nescdriver: record write failed: WRITE_EEPROM_ERROR\n")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("result=")) << r.output;
    EXPECT_EQ(RecordBytes(before), RecordBytes(sim.Record()));
}

// What escdriver says while it waits for the ESC, once.
const std::string kWaiting = "escdriver: waiting for the ESC: apply or cycle its power\n";

TEST_F(EscdriverTest, TimeoutAbortsTheLoginWaitWhereverTheOptionStands)
{
    sim.SetAutoPowerOn(-1);
    for (const std::string& args :
         {"--timeout 1 " + sim.SlavePath() + " read " + File("a.qcf"), sim.SlavePath() + " read " + File("a.qcf") + " --timeout 1"}) {
        DriverRun r = Driver(args);
        EXPECT_NE(0, r.status);
        EXPECT_EQ(kWaiting + "escdriver: login aborted: no answer from the ESC\n", r.output);
    }
    DriverRun bad = Driver(sim.SlavePath() + " read");
    EXPECT_EQ(2, bad.status);
    EXPECT_NE(std::string::npos, bad.output.find("usage: escdriver")) << bad.output;
    DriverRun noPort = Driver("/dev/nonexistent-adapter read " + File("a.qcf"));
    EXPECT_NE(0, noPort.status);
    EXPECT_NE(std::string::npos, noPort.output.find("escdriver: cannot open port /dev/nonexistent-adapter"));
}

struct CommandLineCase {
    const char* name;
    const char* args;        // as the shell reads them; PORT stands for the simulated ESC's port
    const char* line;        // the first line on standard error, after "escdriver: "
    const char* reason;  // and after that
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class EscdriverCommandLine : public EscdriverTest, public testing::WithParamInterface<CommandLineCase> {};

// A command line escdriver cannot take ends before the port is opened: one
// line that names the argument and what is wrong, then the usage, exit 2.
TEST_P(EscdriverCommandLine, IsRefusedNamingTheArgumentBeforeThePortOpens)
{
    const CommandLineCase& c = GetParam();
    std::string args = c.args;
    args.replace(args.find("PORT"), 4, sim.SlavePath());
    DriverRun r = Driver(args);
    EXPECT_EQ(2, r.status) << r.output;
    EXPECT_EQ(0u, r.output.find(std::string("escdriver: ") + c.line + c.reason + "\nusage: escdriver ")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find(kWaiting)) << r.output;
    EXPECT_TRUE(sim.Received().empty());
}

constexpr const char* kNoSeconds = ": not a number of seconds from 0 to 86400";
constexpr const char* kNoSize = ": not a record size the link can send (1 to 3070 data bytes)";

INSTANTIATE_TEST_SUITE_P(
    Refusals, EscdriverCommandLine,
    testing::Values(CommandLineCase{"TimeoutEmpty", "PORT read out.qcf --timeout ''", "--timeout ''", kNoSeconds},
                    CommandLineCase{"TimeoutNan", "PORT read out.qcf --timeout nan", "--timeout 'nan'", kNoSeconds},
                    CommandLineCase{"TimeoutInf", "PORT read out.qcf --timeout inf", "--timeout 'inf'", kNoSeconds},
                    CommandLineCase{"TimeoutNegative", "PORT read out.qcf --timeout -1", "--timeout '-1'", kNoSeconds},
                    CommandLineCase{"TimeoutNotANumber", "PORT read out.qcf --timeout abc", "--timeout 'abc'", kNoSeconds},
                    CommandLineCase{"TimeoutPastTheClock", "--timeout 1e12 PORT read out.qcf", "--timeout '1e12'", kNoSeconds},
                    CommandLineCase{"BlockZero", "PORT flash fw.qfu --block 0", "--block '0'", kNoSize},
                    CommandLineCase{"Block4095", "PORT flash fw.qfu --block 4095", "--block '4095'", kNoSize},
                    CommandLineCase{"Block5000", "PORT flash fw.qfu --block 5000", "--block '5000'", kNoSize},
                    CommandLineCase{"BlockPast32Bits", "PORT flash fw.qfu --block 4294967312", "--block '4294967312'", kNoSize},
                    CommandLineCase{"MissingValue", "PORT read out.qcf --timeout", "--timeout needs a value", ""},
                    CommandLineCase{"UnknownOption", "PORT read out.qcf --speed 9600", "unknown option '--speed'", ""},
                    CommandLineCase{"UnknownCommand", "PORT erase out.qcf", "'erase' is no command (read, write or flash)", ""},
                    CommandLineCase{"MissingFile", "PORT read", "no file after the command 'read'", ""},
                    CommandLineCase{"ExtraArgument", "PORT read out.qcf extra", "unexpected argument 'extra' after the file", ""}),
    [](const testing::TestParamInfo<CommandLineCase>& i) { return std::string(i.param.name); });

// A time-out below a second is taken (the record sizes the boot loaders take
// are flashed below).
TEST_F(EscdriverTest, TakesAHalfSecondTimeout)
{
    DriverRun r = DriverOrKill("--timeout 0.5 " + sim.SlavePath() + " read " + File("out.qcf"));
    EXPECT_EQ(0, r.status) << r.output;
    EXPECT_EQ(RecordBytes(escsim::DefaultRecord()), Read(File("out.qcf")));
}

// --help tells every command and option, and what each does.
TEST_F(EscdriverTest, HelpTellsEveryCommandAndOption)
{
    for (const char* args : {"--help", "-h", "/dev/ttyUSB0 read x.qcf --help"}) {
        SCOPED_TRACE(args);
        DriverRun r = Driver(args);
        EXPECT_EQ(0, r.status);
        for (const char* item : {"PORT read OUT.qcf", "PORT write IN.qcf", "PORT flash FILE.qfu", "--timeout S",
                                 "--block N", "--force", "--trace", "--help", "Apply or cycle the ESC's power"})
            EXPECT_NE(std::string::npos, r.output.find(item)) << item << "\n" << r.output;
    }
    EXPECT_TRUE(sim.Received().empty());
}

// An update file made for the simulated device.
Bytes UpdateFileFor(const Boot_Header_t& hw, size_t imageSize);

struct StreamCase {
    const char* command;
    const char* file;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.command; }

class EscdriverOnAStreamingLine : public EscdriverTest, public testing::WithParamInterface<StreamCase> {};

// A line that streams once the ESC has taken the baud change: every command
// ends with an error well within its time-out's reach, says why, and its
// drain trace stays off unless asked for.
TEST_P(EscdriverOnAStreamingLine, EndsWithAnErrorWithinTheTimeout)
{
    const StreamCase& c = GetParam();
    Write(File("in.qcf"), RecordBytes(escsim::DefaultRecord()));
    Write(File("fw.qfu"), UpdateFileFor(escsim::DefaultHwHeader(), 3000));
    escsim::Faults f;
    f.stream = escsim::Stream::Answered;
    sim.SetFaults(f);
    const EEConfig before = sim.Record();
    for (const bool trace : {false, true}) {
        SCOPED_TRACE(trace ? "--trace" : "no trace");
        sim.PowerOff();
        const auto start = std::chrono::steady_clock::now();
        DriverRun r = DriverOrKill("--timeout 5 " + sim.SlavePath() + " " + c.command + " " + File(c.file) +
                                   (trace ? " --trace" : ""));
        const auto tookMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(tookMs, 12000);
        EXPECT_EQ(1, r.status) << r.output;
        EXPECT_NE(std::string::npos, r.output.find("the port receives data without a pause of 0.5 s")) << r.output;
        EXPECT_EQ(std::string::npos, r.output.find("result=")) << r.output;
        EXPECT_EQ(trace, r.output.find("drain>") != std::string::npos) << r.output.substr(0, 2000);
        if (!trace) {
            EXPECT_LT(r.output.size(), 2000u) << r.output;
        }
    }
    const EEConfig after = sim.Record();
    EXPECT_EQ(RecordBytes(before), RecordBytes(after));
    EXPECT_TRUE(sim.Records().empty());
    EXPECT_FALSE(std::filesystem::exists(File("out.qcf"))) << "no record file";
}

INSTANTIATE_TEST_SUITE_P(Commands, EscdriverOnAStreamingLine,
                         testing::Values(StreamCase{"read", "out.qcf"}, StreamCase{"write", "in.qcf"},
                                         StreamCase{"flash", "fw.qfu"}),
                         [](const testing::TestParamInfo<StreamCase>& i) { return std::string(i.param.command); });

Bytes UpdateFileFor(const Boot_Header_t& hw, size_t imageSize)
{
    Bytes file(4096 + imageSize, 0);
    FW_Header_t h = escsim::DefaultFwHeader();
    h.FW_ID = hw.HW_ID;
    h.FW_SerialNumber = hw.HW_SerialNumber;
    std::memcpy(file.data(), &h, sizeof h);
    std::mt19937 rng(3);
    for (size_t i = 4096; i < file.size(); ++i)
        file[i] = uint8_t(rng());
    return file;
}

TEST_F(EscdriverTest, FlashDeliversTheImageByteForByteAtBothBlockSizes)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    Bytes file = UpdateFileFor(hw, 3000);
    Write(File("fw.qfu"), file);
    for (const char* block : {"", " --block 16", " --block 2048"}) {
        sim.ClearDownload();
        DriverRun r = Driver(sim.SlavePath() + " flash " + File("fw.qfu") + block);
        ASSERT_EQ(0, r.status) << block << r.output;
        EXPECT_NE(std::string::npos, r.output.find("result=WRITE_FILE_DONE")) << r.output;
        EXPECT_NE(std::string::npos, r.output.find("progress=100")) << r.output;
        EXPECT_EQ(Bytes(file.begin() + 4096, file.end()), sim.Image(0x1000, 3000)) << block;
    }
}

// Real time ~30 s. At 9600 a 2048-byte record takes 2.14 s on the wire,
// longer than the record's answer time-out of 2 s: the answer's time-out
// counts from the record's last byte on the wire. The ESC proposes 9600.
TEST_F(EscdriverTest, RealTimeFlashAt9600DeliversTheImageByteForByte)
{
    escsim::Faults f;
    f.baudProposal = 9600;
    sim.SetFaults(f);
    Boot_Header_t hw = escsim::DefaultHwHeader();
    const size_t size = 28 * 1024;
    Bytes file = UpdateFileFor(hw, size);
    Write(File("fw.qfu"), file);
    // Each record's answer rearms the time-out: it bounds every wait, not the whole download.
    DriverRun r = Driver(sim.SlavePath() + " flash " + File("fw.qfu") + " --block 2048 --timeout 5");
    ASSERT_EQ(0, r.status) << r.output;
    EXPECT_NE(std::string::npos, ("\n" + r.output).find("\nbaud=9600\n")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("result=WRITE_FILE_DONE")) << r.output;
    EXPECT_EQ(size / 2048, sim.Records().size());
    EXPECT_EQ(Bytes(file.begin() + 4096, file.end()), sim.Image(0x1000, size));
    EXPECT_EQ(9600u, sim.EscBaud());
}

// The image of these flashes: 5 records of 2048 bytes, or 563 of 16.
constexpr size_t kStaleImage = 9000;
constexpr long kRecordsAt16 = (kStaleImage + 15) / 16;

struct StaleAnswerCase {
    const char* name;
    uint32_t hwVersion;  // the boot loader's: 4 and up 2048-byte records, 3 16-byte
    const char* options;
    void (*fault)(escsim::Faults&);
    size_t recordSize;
};

void PrintTo(const StaleAnswerCase& c, std::ostream* os) { *os << c.name; }

class EscdriverFlashAgainstStaleAnswers : public EscdriverTest, public testing::WithParamInterface<StaleAnswerCase> {};

// An ESC whose line repeats its acknowledgement, or that acknowledges a record
// twice, would answer later records with stale answers: a fast one, or one
// that takes its time to store a record. The flash fails naming the fault,
// never reports the download done, and the ESC keeps an incomplete image and
// its old version.
TEST_P(EscdriverFlashAgainstStaleAnswers, FailsNamingTheFaultAndTheFirmwareStaysIncomplete)
{
    const StaleAnswerCase& c = GetParam();
    escsim::Faults f;
    c.fault(f);
    const std::string output = ExpectFlashFailsKeepingTheOldVersion(
        c.hwVersion, kStaleImage, f, c.options, "the port received an answer the ESC was not asked for");
    EXPECT_NE(std::string::npos, output.find("\nblock=" + std::to_string(c.recordSize) + "\n")) << output;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EscdriverFlashAgainstStaleAnswers,
    testing::Values(
        StaleAnswerCase{"StuckAfterTheFirstRecord", 4, "", [](escsim::Faults& f) { f.stuckAfterRecord = 0; },
                        2048},
        StaleAnswerCase{"StuckAfterTheFirstRecordAt16", 3, "",
                        [](escsim::Faults& f) { f.stuckAfterRecord = 0; }, 16},
        StaleAnswerCase{"SecondRecordAnsweredTwice", 4, "", [](escsim::Faults& f) { f.answerTwiceAt = 1; }, 2048},
        StaleAnswerCase{"RecordAnsweredTwiceAt16", 4, " --block 16", [](escsim::Faults& f) { f.answerTwiceAt = 150; },
                        16},
        // It takes 0.7 s to store a record and hears nothing meanwhile; one
        // extra 'n' 50 ms after the first answer, while the second record is
        // still on the wire.
        StaleAnswerCase{"SlowStoreAndAnExtraAnswerDuringTheNextRecord", 4, "",
                        [](escsim::Faults& f) {
                            f.storeMs = 700;
                            f.answerTwiceAt = 0;
                            f.secondAnswerDelayMs = 50;
                        },
                        2048},
        // Hung, its line repeating 'n' once a period: after the first record,
        // or three records before the end.
        StaleAnswerCase{"HungRepeatingEvery600ms", 4, "",
                        [](escsim::Faults& f) {
                            f.stuckAfterRecord = 0;
                            f.stuckRepeatMs = 600;
                        },
                        2048},
        StaleAnswerCase{"HungRepeatingEvery1900ms", 4, "",
                        [](escsim::Faults& f) {
                            f.stuckAfterRecord = 0;
                            f.stuckRepeatMs = 1900;
                        },
                        2048},
        StaleAnswerCase{"HungThreeBeforeTheEndRepeatingEvery600msAt16", 3, "",
                        [](escsim::Faults& f) {
                            f.stuckAfterRecord = kRecordsAt16 - 4;
                            f.stuckRepeatMs = 600;
                        },
                        16},
        StaleAnswerCase{"HungThreeBeforeTheEndRepeatingEvery1900msAt16", 3, "",
                        [](escsim::Faults& f) {
                            f.stuckAfterRecord = kRecordsAt16 - 4;
                            f.stuckRepeatMs = 1900;
                        },
                        16},
        // Each record stored in 0.7 s and answered then; one extra 'n' 0.3 s
        // after the first answer, once the second record has left. Every
        // answer read from then on is the one before, and the last record's
        // own answer, an error, comes 0.7 s after the one read last.
        StaleAnswerCase{"LateAnswersOneBehindWithTheLastAnError", 4, "",
                        [](escsim::Faults& f) {
                            f.storeMs = 700;
                            f.storeKeepsBytes = true;
                            f.answerTwiceAt = 0;
                            f.secondAnswerDelayMs = 300;
                            f.lastRecordAnswer = 'e';
                        },
                        2048},
        // A loader of the 16-byte generation (no answer to the last record)
        // that answers one record twice, the copy one byte-time later, and
        // later asks for a record again.
        StaleAnswerCase{"DoubledAnswerThenARepeatAt16", 3, "",
                        [](escsim::Faults& f) {
                            f.lastRecordAnswer = -1;
                            f.answerTwiceAt = 100;
                            f.downloadAnswers.assign(106, 0);
                            f.downloadAnswers[105] = 'l';
                        },
                        16},
        // The same at 9600, where the copy (a byte-time later) has not yet
        // come when the next record goes out: it comes while that record is
        // on the wire.
        StaleAnswerCase{"DoubledAnswerThenARepeatAt16At9600", 3, "",
                        [](escsim::Faults& f) {
                            f.baudProposal = 9600;
                            f.lastRecordAnswer = -1;
                            f.answerTwiceAt = 100;
                            f.downloadAnswers.assign(106, 0);
                            f.downloadAnswers[105] = 'l';
                        },
                        16}),
    [](const testing::TestParamInfo<StaleAnswerCase>& i) { return std::string(i.param.name); });

struct HungCase {
    const char* name;
    uint32_t rate;       // the rate the ESC proposes
    uint32_t hwVersion;  // 4: 2048-byte records, 3: 16-byte records
    size_t image;
    long stuckAfter;     // the record (from 0) after whose answer it hangs
    int periodMs;        // its line repeats 'n' once every period
    const char* reason;
};

void PrintTo(const HungCase& c, std::ostream* os) { *os << c.name; }

class EscdriverFlashAgainstAHungEsc : public EscdriverTest, public testing::WithParamInterface<HungCase> {};

// An ESC that hangs after a record, its line repeating 'n' once a period:
// each later record is answered one period after the answer before it. At
// every period the flash fails with the reason: one longer than a record's
// wire time but within its time-out shows a byte in the quiet time after the
// last answer (below twice the wire time, just above the 2 s time-out, and
// between); one beyond leaves a record unanswered. The image stays
// incomplete, and the ESC reports its old version after a power cycle.
TEST_P(EscdriverFlashAgainstAHungEsc, FailsWithTheReasonAndTheFirmwareStaysIncomplete)
{
    const HungCase& c = GetParam();
    escsim::Faults f;
    f.baudProposal = c.rate;
    f.stuckAfterRecord = c.stuckAfter;
    f.stuckRepeatMs = c.periodMs;
    const std::string output = ExpectFlashFailsKeepingTheOldVersion(c.hwVersion, c.image, f, "", c.reason);
    EXPECT_NE(std::string::npos, output.find("\nbaud=" + std::to_string(c.rate) + "\n")) << output;
}

constexpr const char* kExtraAnswer = "the port received an answer the ESC was not asked for";

// Two records of 2048 bytes: 0.18 s on the wire at 115200, 0.36 s at 57600,
// 0.53 s at 38400, 2.14 s at 9600. Ten 16-byte records, hung three before
// the end.
INSTANTIATE_TEST_SUITE_P(
    Periods, EscdriverFlashAgainstAHungEsc,
    testing::Values(HungCase{"At115200Every2010ms", 115200, 4, 4096, 0, 2010, kExtraAnswer},
                    HungCase{"At115200Every2050ms", 115200, 4, 4096, 0, 2050, kExtraAnswer},
                    HungCase{"At115200Every2150ms", 115200, 4, 4096, 0, 2150, kExtraAnswer},
                    HungCase{"At115200Every2500ms", 115200, 4, 4096, 0, 2500,
                             "the ESC did not answer record 2 (address 0x1800) within 2 s"},
                    HungCase{"At57600Every550ms", 57600, 4, 4096, 0, 550, kExtraAnswer},
                    HungCase{"At38400Every700ms", 38400, 4, 4096, 0, 700, kExtraAnswer},
                    HungCase{"At9600Every2300ms", 9600, 4, 4096, 0, 2300, kExtraAnswer},
                    HungCase{"At9600Every2600ms", 9600, 4, 4096, 0, 2600, kExtraAnswer},
                    HungCase{"At9600Every3000ms", 9600, 4, 4096, 0, 3000, kExtraAnswer},
                    HungCase{"At9600Every3900ms", 9600, 4, 4096, 0, 3900, kExtraAnswer},
                    HungCase{"At16At9600Every2010msThreeBeforeTheEnd", 9600, 3, 160, 6, 2010, kExtraAnswer}),
    [](const testing::TestParamInfo<HungCase>& i) { return std::string(i.param.name); });

struct ShortTimeoutCase {
    const char* name;
    const char* command;
    const char* file;
    uint32_t proposal;
    const char* options;
    const char* result;
    void (*fault)(escsim::Faults&) = [](escsim::Faults&) {};
};

void PrintTo(const ShortTimeoutCase& c, std::ostream* os) { *os << c.name; }

class EscdriverWithATwoSecondTimeout : public EscdriverTest, public testing::WithParamInterface<ShortTimeoutCase> {};

// --timeout bounds the waits for the ESC's answers, not the protocol's own
// waits (the drains' quiet gaps, the pause after the baud change, the
// record's optional 387th byte, the link's own bytes on the wire): two
// seconds suit a sound ESC, also at 9600 with records that take longer than
// that on the wire.
TEST_P(EscdriverWithATwoSecondTimeout, Succeeds)
{
    const ShortTimeoutCase& c = GetParam();
    EEConfig rec = escsim::DefaultRecord();
    rec.PwmFreq = 44;
    Write(File("in.qcf"), RecordBytes(rec));
    const Bytes image = UpdateFileFor(escsim::DefaultHwHeader(), 2048);
    Write(File("fw.qfu"), image);
    escsim::Faults f;
    f.baudProposal = c.proposal;
    c.fault(f);
    sim.SetFaults(f);
    DriverRun r = DriverOrKill("--timeout 2 " + sim.SlavePath() + " " + c.command + " " + File(c.file) + c.options);
    ASSERT_EQ(0, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(std::string("result=") + c.result)) << r.output;
    if (std::string(c.command) == "read") {
        EXPECT_EQ(RecordBytes(escsim::DefaultRecord()), Read(File(c.file)));
    } else if (std::string(c.command) == "write") {
        EXPECT_EQ(44, sim.Record().PwmFreq);
    } else {
        EXPECT_EQ(Bytes(image.begin() + 4096, image.end()), sim.Image(0x1000, 2048));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EscdriverWithATwoSecondTimeout,
    testing::Values(ShortTimeoutCase{"Read", "read", "out.qcf", 115200, "", "READ_EEPROM_DONE"},
                    ShortTimeoutCase{"Write", "write", "in.qcf", 115200, "", "WRITE_EEPROM_DONE"},
                    ShortTimeoutCase{"Flash", "flash", "fw.qfu", 115200, "", "WRITE_FILE_DONE"},
                    // One record of 2048 bytes: 2.1 s on the wire at 9600.
                    ShortTimeoutCase{"FlashAt9600", "flash", "fw.qfu", 9600, " --block 2048", "WRITE_FILE_DONE"},
                    // A loader of the 16-byte generation never answers the last
                    // record: the wait for that answer is the link's own.
                    ShortTimeoutCase{"FlashAt16WithoutALastAnswer", "flash", "fw.qfu", 115200, " --block 16",
                                     "WRITE_FILE_DONE", [](escsim::Faults& f) { f.lastRecordAnswer = -1; }}),
    [](const testing::TestParamInfo<ShortTimeoutCase>& i) { return std::string(i.param.name); });

class EscdriverFlashToASlowEsc : public EscdriverTest, public testing::WithParamInterface<int> {};

// A sound ESC that takes 1.5 s (or 1.9 s) to store each record: its answers
// come late, the line stays quiet after the last one, and the image arrives
// whole. The new version is what it reports afterwards.
TEST_P(EscdriverFlashToASlowEsc, DeliversTheImageByteForByte)
{
    const Boot_Header_t hw = escsim::DefaultHwHeader();
    const FW_Header_t installed = escsim::DefaultFwHeader();
    const Bytes file = escsim::MakeUpdateFile(hw, installed, 5000, installed.FW_Version + 1);
    Write(File("fw.qfu"), file);
    escsim::Faults f;
    f.storeMs = GetParam();
    sim.SetFaults(f);
    DriverRun r = DriverOrKill("--timeout 2 " + sim.SlavePath() + " flash " + File("fw.qfu"));
    ASSERT_EQ(0, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("\nprogress=100\nresult=WRITE_FILE_DONE\n")) << r.output;
    EXPECT_EQ(Bytes(file.begin() + 4096, file.end()), sim.Image(0x1000, 5000));
    EXPECT_EQ(1u, sim.GetStats().downloadsFinished);
    sim.PowerOff();
    r = Driver(sim.SlavePath() + " read " + File("after.qcf"));
    EXPECT_NE(std::string::npos,
              r.output.find("\nFW_Version=" + FormatFirmwareVersion(installed.FW_Version + 1) + "\n"))
        << r.output;
}

INSTANTIATE_TEST_SUITE_P(StoreMs, EscdriverFlashToASlowEsc, testing::Values(1500, 1900),
                         [](const testing::TestParamInfo<int>& i) { return std::to_string(i.param); });

struct StopCase {
    const char* name;
    void (*fault)(escsim::Faults&);
    const char* options;
    const char* line;  // the line on standard error
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class EscdriverDownloadStop : public EscdriverTest, public testing::WithParamInterface<StopCase> {};

// A download that stops says why in one line: aborted by the time-out, an ESC
// that is not ready or asks too often for a record again, or an answer the
// download does not take, named with its record. Nothing is reported done.
TEST_P(EscdriverDownloadStop, SaysWhyInOneLine)
{
    const StopCase& c = GetParam();
    Write(File("fw.qfu"), UpdateFileFor(escsim::DefaultHwHeader(), 5000));
    escsim::Faults f;
    c.fault(f);
    sim.SetFaults(f);
    DriverRun r = DriverOrKill(sim.SlavePath() + " flash " + File("fw.qfu") + c.options);
    EXPECT_EQ(1, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find(std::string("\nescdriver: ") + c.line + "\n")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("UNKNOW_RESULT")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("result=")) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, EscdriverDownloadStop,
    testing::Values(
        StopCase{"TimedOut", [](escsim::Faults& f) { f.storeMs = 1500; }, " --timeout 1",
                 "firmware download aborted: no byte came from the ESC for 1 s: the ESC did not answer record 1 "
                 "(address 0x1000); the firmware in the ESC is incomplete"},
        StopCase{"NotReady", [](escsim::Faults& f) { f.downloadReadyAfter = 10; }, "",
                 "firmware download failed: the ESC did not say it was ready ('f'); the firmware in the ESC is "
                 "incomplete"},
        StopCase{"SixthRepeat", [](escsim::Faults& f) { f.downloadAnswers.assign(6, 'l'); }, "",
                 "firmware download failed: the ESC asked for a record again more than five times; the firmware in "
                 "the ESC is incomplete"},
        StopCase{"UnknownAnswer", [](escsim::Faults& f) { f.downloadAnswers = {0, 'z'}; }, "",
                 "firmware download failed: WRITE_FILE_ERROR: the ESC answered record 2 (address 0x1800) with 0x7A "
                 "('z'), which is no answer to a record there; the firmware in the ESC is incomplete"},
        StopCase{"DoneBeforeTheLastRecord", [](escsim::Faults& f) { f.downloadAnswers = {'d'}; }, "",
                 "firmware download failed: WRITE_FILE_ERROR: the ESC answered record 1 (address 0x1000) with 0x64 "
                 "('d'), which is no answer to a record there; the firmware in the ESC is incomplete"},
        StopCase{"UnprintableAnswer", [](escsim::Faults& f) { f.downloadAnswers = {0, 0, 0x05}; }, " --block 2048",
                 "firmware download failed: WRITE_FILE_ERROR: the ESC answered record 3 (address 0x2000) with 0x05, "
                 "which is no answer to a record there; the firmware in the ESC is incomplete"},
        StopCase{"RecordNotAnswered", [](escsim::Faults& f) { f.downloadAnswers = {0, -1}; }, "",
                 "firmware download failed: WRITE_FILE_ERROR: the ESC did not answer record 2 (address 0x1800) "
                 "within 2 s; the firmware in the ESC is incomplete"},
        StopCase{"RecordNotAnsweredAt16", [](escsim::Faults& f) { f.downloadAnswers = {0, 0, -1}; }, " --block 16",
                 "firmware download failed: WRITE_FILE_ERROR: the ESC did not answer record 3 (address 0x1020) "
                 "within 2 s; the firmware in the ESC is incomplete"},
        StopCase{"RecordError", [](escsim::Faults& f) { f.downloadAnswers = {0, 'e'}; }, "",
                 "firmware download failed: WRITE_FILE_ERROR: the ESC reported an error (0x65 ('e')) for record 2 "
                 "(address 0x1800); the firmware in the ESC is incomplete"}),
    [](const testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

// The command's time-out and the record's own answer time-out end together
// when the ESC stops answering in the middle of a download: whichever ends
// it, the line names the record it did not answer.
TEST_F(EscdriverTest, TimeoutWhileARecordIsOwedNamesTheRecord)
{
    Write(File("fw.qfu"), UpdateFileFor(escsim::DefaultHwHeader(), 5000));
    escsim::Faults f;
    f.downloadAnswers = {0, -1};
    sim.SetFaults(f);
    DriverRun r = DriverOrKill("--timeout 2 " + sim.SlavePath() + " flash " + File("fw.qfu"));
    EXPECT_EQ(1, r.status) << r.output;
    const size_t line = r.output.find("\nescdriver: firmware download ");
    ASSERT_NE(std::string::npos, line) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("the ESC did not answer record 2 (address 0x1800)", line)) << r.output;
    EXPECT_TRUE(r.output.ends_with("; the firmware in the ESC is incomplete\n")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find("result=")) << r.output;
}

// A line that streams once the ESC has taken the baud change, and a time-out
// shorter than a drain's bound: the step whose drain the time-out ends says
// that the time-out ended it, not that it failed.
TEST_F(EscdriverTest, StepEndedByTheTimeoutSaysSo)
{
    escsim::Faults f;
    f.stream = escsim::Stream::Answered;
    sim.SetFaults(f);
    DriverRun r = DriverOrKill("--timeout 1 " + sim.SlavePath() + " read " + File("out.qcf"));
    EXPECT_EQ(1, r.status) << r.output;
    EXPECT_TRUE(r.output.ends_with(" aborted: no byte came from the ESC for 1 s\n")) << r.output;
    EXPECT_EQ(std::string::npos, r.output.find(" failed: ")) << r.output;
}

// Wall time of one escdriver run, in seconds.
double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TimeoutCase {
    const char* name;
    int seconds;          // S
    escsim::Stream stream;
    double atLeast, below;  // the run's bounds, in seconds
    const char* line;
};

void PrintTo(const TimeoutCase& c, std::ostream* os) { *os << c.name; }

class EscdriverTimeout : public EscdriverTest, public testing::WithParamInterface<TimeoutCase> {};

// --timeout S ends a command once S seconds passed without a byte from the
// ESC, the link's own waits aside: an ESC that never powers up ends the login
// S seconds after its first drain's quiet half second; a line that never
// falls quiet ends it after S seconds for any S, a drain that found no quiet
// gap counting, with the reason. Bounds with room for a busy machine; a run
// in which the machine kept the stream from the line long enough for a quiet
// gap is skipped.
TEST_P(EscdriverTimeout, EndsSSecondsAfterTheLastByteFromTheEsc)
{
    const TimeoutCase& c = GetParam();
    sim.SetAutoPowerOn(-1);
    escsim::Faults f;
    f.stream = c.stream;
    sim.SetFaults(f);
    DriverRun r;
    const double took = Seconds([&] {
        r = DriverOrKill("--timeout " + std::to_string(c.seconds) + " " + sim.SlavePath() + " read " + File("a.qcf"));
    });
    if (c.stream != escsim::Stream::Off && !sim.StreamLeftNoGap(500))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(1, r.status) << r.output;
    // Besides the port layer's line once a drain gave up.
    EXPECT_EQ(0u, r.output.find(kWaiting)) << r.output;
    EXPECT_TRUE(r.output.ends_with(std::string("\nescdriver: ") + c.line + "\n")) << r.output;
    EXPECT_GE(took, c.atLeast);
    EXPECT_LT(took, c.below);
}

constexpr const char* kNeverQuiet =
    "login aborted: no answer from the ESC; the port received data without a pause of 0.5 s all the while";

INSTANTIATE_TEST_SUITE_P(
    Lines, EscdriverTimeout,
    testing::Values(TimeoutCase{"QuietLine", 2, escsim::Stream::Off, 2.45, 2.9, "login aborted: no answer from the ESC"},
                    TimeoutCase{"NeverQuietFor1s", 1, escsim::Stream::Always, 1.0, 1.2, kNeverQuiet},
                    TimeoutCase{"NeverQuietFor2s", 2, escsim::Stream::Always, 2.0, 2.2, kNeverQuiet},
                    TimeoutCase{"NeverQuietFor3s", 3, escsim::Stream::Always, 3.0, 3.2, kNeverQuiet}),
    [](const testing::TestParamInfo<TimeoutCase>& i) { return std::string(i.param.name); });

struct SlowEscCase {
    const char* name;
    int announceMs;  // after the first login byte
    void (*fault)(escsim::Faults&);
};

void PrintTo(const SlowEscCase& c, std::ostream* os) { *os << c.name; }

class EscdriverAgainstASlowEsc : public EscdriverTest, public testing::WithParamInterface<SlowEscCase> {};

// Every byte of the ESC's reply starts the time-out again: two seconds suit an
// ESC that answers everything 1.9 s late, and a header whose bytes come 0.9 s
// apart (about 39 s in all).
TEST_P(EscdriverAgainstASlowEsc, SucceedsWithATwoSecondTimeout)
{
    const SlowEscCase& c = GetParam();
    EEConfig rec = escsim::DefaultRecord();
    rec.PwmFreq = 51;
    sim.SetRecord(rec);
    sim.SetAutoPowerOn(c.announceMs);
    escsim::Faults f;
    c.fault(f);
    sim.SetFaults(f);
    DriverRun r = DriverOrKill("--timeout 2 " + sim.SlavePath() + " read " + File("out.qcf"));
    ASSERT_EQ(0, r.status) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("\nHW_SerialNumber=12345\n")) << r.output;
    EXPECT_NE(std::string::npos, r.output.find("result=READ_EEPROM_DONE")) << r.output;
    EXPECT_EQ(RecordBytes(rec), Read(File("out.qcf")));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EscdriverAgainstASlowEsc,
    testing::Values(SlowEscCase{"AnnouncedAfter1800msAnswers1900msLate", 1800,
                                [](escsim::Faults& f) { f.answerDelayMs = 1900; }},
                    SlowEscCase{"HeaderBytes900msApart", 100, [](escsim::Faults& f) { f.headerByteGapMs = 900; }}),
    [](const testing::TestParamInfo<SlowEscCase>& i) { return std::string(i.param.name); });

TEST_F(EscdriverTest, FlashRefusesAFileForAnotherDevice)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_SerialNumber += 1;
    Write(File("fw.qfu"), UpdateFileFor(hw, 100));
    DriverRun r = Driver(sim.SlavePath() + " flash " + File("fw.qfu"));
    EXPECT_NE(0, r.status);
    EXPECT_NE(std::string::npos, r.output.find("is not made for this ESC")) << r.output;
    EXPECT_TRUE(sim.Records().empty());
}

}  // namespace
