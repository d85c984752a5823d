// The updater's worker commands against the simulated ESC, without a window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "EscSim.h"
#include "TestFiles.h"
#include "UpdaterWorker.h"
#include "serial.h"

namespace {

using namespace std::chrono_literals;

// Reports as text, in order: "end:<result>", "serial-error", "msg:<text>",
// "no-firmware:<text>"; progress is kept apart.
class RecordingEvents : public UpdaterWorkerEvents {
public:
    explicit RecordingEvents(std::atomic<ComCommand_t>& command) : command_(command) {}
    void SetGaugeProcessValue(int percent) override { progress.push_back(percent); }
    void PostSerialError() override { outline.push_back("serial-error"); }
    void PostThreadEnd(ComResult_t result) override
    {
        outline.push_back(std::string("end:") + ComResultName(result));
        commandAtEnd.push_back(command_.load());
    }
    void PostMessage(WorkerMessage kind, const wchar_t* text) override
    {
        std::string s(kind == WorkerMessage::NoFirmware ? "no-firmware:" : "msg:");
        for (const wchar_t* p = text; *p; ++p)
            s += char(*p);
        outline.push_back(s);
    }

    std::vector<std::string> outline;
    std::vector<ComCommand_t> commandAtEnd;
    std::vector<int> progress;

private:
    std::atomic<ComCommand_t>& command_;
};

bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }
template <typename T>
bool AllZero(const T& v)
{
    const T zero{};
    return SameBytes(&v, &zero, sizeof v);
}

class UpdaterWorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ser_timing = {100, 60};
        gAbortWorkerThread = false;
        gBaud = kStartBaud;
        std::ofstream(portFile) << sim.SlavePath();
        sim.SetAutoPowerOn(0);
    }
    void TearDown() override
    {
        ser_timing_reset();
        gAbortWorkerThread = false;
        gBaud = kStartBaud;
    }

    int Run(ComCommand_t cmd)
    {
        events.outline.clear();
        events.commandAtEnd.clear();
        events.progress.clear();
        command = cmd;
        UpdaterWorkerData data{command, result, hw, fw, config, updateFile, updateHeader, writeConfig};
        return DoStateMachine(data, events, portFile);
    }

    void Connected() { ASSERT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET)); }

    void SetFaults(const std::function<void(escsim::Faults&)>& change)
    {
        escsim::Faults f = sim.GetFaults();
        change(f);
        sim.SetFaults(f);
    }

    // Fills the shared headers and record as an earlier device left them.
    void EarlierDevice()
    {
        std::memset(&hw, 0x5A, sizeof hw);
        std::memset(&fw, 0x5A, sizeof fw);
        std::memset(&config, 0x5A, sizeof config);
    }

    escsim::EscSim sim;
    TempDir dir{"esc-updworker"};
    std::string portFile = dir / "comm.cfg";
    std::atomic<ComCommand_t> command{DONE};
    std::atomic<ComResult_t> result{NO_RESULT};
    Boot_Header_t hw{};
    FW_Header_t fw{};
    EEConfig config{};
    std::string updateFile;
    FW_Header_t updateHeader{};
    bool writeConfig = false;
    RecordingEvents events{command};
};

TEST_F(UpdaterWorkerTest, ConnectSequenceCommandByCommand)
{
    EXPECT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));
    EXPECT_EQ((std::vector<std::string>{"msg:Waiting for target, please apply or cycle power\n",
                                        "end:REACTION_FROM_TARGET", "end:LOGIN_TARGET_DONE"}),
              events.outline);
    // The early notice: the window may act on it and start the next command.
    EXPECT_EQ(DONE, events.commandAtEnd.front());
    EXPECT_EQ(115200u, gBaud.load());
    EXPECT_EQ(1u, sim.GetStats().baudConfirms);

    EXPECT_EQ(READ_TARGET_HW_INFO_DONE, Run(READ_TARGET_HW_INFO));
    const Boot_Header_t expectedHw = escsim::DefaultHwHeader();
    EXPECT_TRUE(SameBytes(&expectedHw, &hw, sizeof hw));
    EXPECT_EQ(115200u, sim.CurrentBaud());

    EXPECT_EQ(READ_TARGET_FW_INFO_DONE, Run(READ_TARGET_FW_INFO));
    const FW_Header_t expectedFw = escsim::DefaultFwHeader();
    EXPECT_TRUE(SameBytes(&expectedFw, &fw, sizeof fw));

    EXPECT_EQ(CHECK_FIRMWARE_INIT_EE_DONE, Run(CHECK_FIRMWARE_INIT_EE));
    EXPECT_EQ((std::vector<std::string>{"end:CHECK_FIRMWARE_INIT_EE_DONE"}), events.outline);

    EXPECT_EQ(READ_EEPROM_DONE, Run(READ_EEPROM));
    EXPECT_EQ((std::vector<std::string>{"msg:Reading config...\n", "end:READ_EEPROM_DONE"}), events.outline);
    ASSERT_FALSE(events.progress.empty());
    EXPECT_EQ(100, events.progress.back());
    const EEConfig expectedRecord = sim.Record();
    EXPECT_TRUE(SameBytes(&expectedRecord, &config, sizeof config));
    EXPECT_EQ(DONE, command.load());
    EXPECT_EQ(READ_EEPROM_DONE, result.load());
}

struct ReadFailureCase {
    const char* name;
    ComCommand_t command;
    int expected;
    std::function<void(escsim::Faults&)> fault;
};

void PrintTo(const ReadFailureCase& c, std::ostream* os) { *os << c.name; }

class ReadFailureTest : public UpdaterWorkerTest, public testing::WithParamInterface<ReadFailureCase> {};

// Nothing of an earlier device survives a read that failed: no backup name,
// no firmware match may come from it.
TEST_P(ReadFailureTest, ClearsWhatItShouldHaveRead)
{
    const ReadFailureCase& c = GetParam();
    Connected();
    EarlierDevice();
    SetFaults(c.fault);

    EXPECT_EQ(c.expected, Run(c.command));
    EXPECT_EQ((std::vector<std::string>{std::string("end:") + ComResultName(c.expected)}),
              std::vector<std::string>{events.outline.back()});
    if (c.command == READ_TARGET_HW_INFO)
        EXPECT_TRUE(AllZero(hw));
    else if (c.command == READ_TARGET_FW_INFO)
        EXPECT_TRUE(AllZero(fw));
    else
        EXPECT_TRUE(AllZero(config));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadFailureTest,
    testing::Values(
        ReadFailureCase{"HwShort", READ_TARGET_HW_INFO, READ_TARGET_HW_INFO_ERROR,
                        [](escsim::Faults& f) { f.hwHeaderBytes = 20; }},
        ReadFailureCase{"HwNone", READ_TARGET_HW_INFO, READ_TARGET_HW_INFO_ERROR,
                        [](escsim::Faults& f) { f.hwHeaderBytes = 0; }},
        ReadFailureCase{"FwShort", READ_TARGET_FW_INFO, READ_TARGET_FW_INFO_ERROR,
                        [](escsim::Faults& f) { f.fwHeaderBytes = 10; }},
        ReadFailureCase{"FwNone", READ_TARGET_FW_INFO, READ_TARGET_FW_INFO_ERROR,
                        [](escsim::Faults& f) { f.fwHeaderBytes = 0; }},
        ReadFailureCase{"RecordShort", READ_EEPROM, READ_EEPROM_ERROR, [](escsim::Faults& f) { f.recordBytes = 200; }},
        // The adapter unplugged after 'R' and a few record bytes.
        ReadFailureCase{"RecordUnplugged", READ_EEPROM, READ_EEPROM_ERROR,
                        [](escsim::Faults& f) { f.hangUpAfterReceived = 5; }}),
    [](const testing::TestParamInfo<ReadFailureCase>& i) { return std::string(i.param.name); });

TEST_F(UpdaterWorkerTest, NoFirmwareIsReportedBeforeTheEnd)
{
    Connected();
    SetFaults([](escsim::Faults& f) { f.initAnswer = '-'; });

    EXPECT_EQ(CHECK_FIRMWARE_INIT_EE_ERROR, Run(CHECK_FIRMWARE_INIT_EE));
    EXPECT_EQ((std::vector<std::string>{"no-firmware:No Firmware Please Update-Firmware first!!\n",
                                        "end:CHECK_FIRMWARE_INIT_EE_ERROR"}),
              events.outline);
}

TEST_F(UpdaterWorkerTest, MissingPortEndsAsAFailedLoginWhateverTheCommand)
{
    std::remove(portFile.c_str());
    for (ComCommand_t cmd : {LOGIN_TARGET, READ_TARGET_HW_INFO, READ_EEPROM}) {
        EXPECT_EQ(LOGIN_TARGET_ERROR, Run(cmd));
        EXPECT_EQ((std::vector<std::string>{"serial-error", "end:LOGIN_TARGET_ERROR"}), events.outline);
        EXPECT_EQ(DONE, command.load());
    }
    EXPECT_EQ(0u, sim.GetStats().announcements);
}

TEST_F(UpdaterWorkerTest, AbortDuringTheLoginWaitEndsAsAFailedLogin)
{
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
    EXPECT_EQ(kStartBaud, gBaud.load());
}

TEST_F(UpdaterWorkerTest, FailedBaudChangeKeepsTheOpeningRate)
{
    SetFaults([](escsim::Faults& f) { f.baudReplyBytes = 0; });
    EXPECT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));
    EXPECT_EQ(kStartBaud, gBaud.load());
    EXPECT_EQ(READ_TARGET_HW_INFO_DONE, Run(READ_TARGET_HW_INFO));
}

// An image behind the update file's header region, as the download takes it.
class ImageFile {
public:
    explicit ImageFile(const std::string& path) : path(path), image(300)
    {
        std::memset(&header, 0xFF, sizeof header);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i * 7 + 1);
        const std::string header(0x1000, '\xFF');
        std::ofstream out(path, std::ios::binary);
        out.write(header.data(), std::streamsize(header.size()));
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    std::string path;
    FW_Header_t header;
    std::vector<uint8_t> image;
};

// An Abort pressed during a command that does not poll the flag must not stop
// the next download after 'S'.
TEST_F(UpdaterWorkerTest, AbortOfAnEarlierCommandDoesNotStopALaterDownload)
{
    ImageFile f(dir / "image.qfu");
    updateFile = f.path;
    updateHeader = f.header;
    for (bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "flag cleared at the start" : "flag left");
        gAbortWorkerThread = false;
        gBaud = kStartBaud;
        sim.PowerOff();
        sim.ClearDownload();
        Connected();
        gAbortWorkerThread = true;  // Abort pressed while a header was read
        EXPECT_EQ(READ_TARGET_HW_INFO_DONE, Run(READ_TARGET_HW_INFO));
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
    for (ComCommand_t cmd : {LOGIN_TARGET, READ_TARGET_HW_INFO, READ_TARGET_FW_INFO, CHECK_FIRMWARE_INIT_EE, READ_EEPROM}) {
        gAbortWorkerThread = true;
        PrepareAbortFlagFor(cmd);
        EXPECT_TRUE(gAbortWorkerThread.load()) << cmd;
    }
    PrepareAbortFlagFor(WRITE_FILE);
    EXPECT_FALSE(gAbortWorkerThread.load());
}

}  // namespace
