// The updater's WRITE_FILE command against the simulated ESC: the image
// download by boot-loader version, the record written after it, and every
// way the update fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PortFailure.h"
#include "WorkerFixture.h"

namespace {

using namespace std::chrono_literals;
using namespace updater_worker_test;
using Outline = std::vector<std::string>;

const std::string kDownloading = "msg:Downloading File... please Wait!\n";
const std::string kSuccess = "msg:Update was successful!";
const std::string kFailed = "failed:Update failed!\nTool to Old?";
const std::string kWritingConfig = "record:Writing config...\n";
const std::string kFailedEnd = std::string("end:") + ComResultName(UNKNOW_RESULT);

class WriteFileTest : public UpdaterWorkerTest {
protected:
    // Connects to an ESC whose boot loader has the given version word and
    // firmware area, and takes an update file with an image of imageSize
    // bytes made for it. Nothing received so far counts afterwards.
    void Prepare(size_t imageSize, uint32_t hwVersion = 4, uint32_t hwSize = 0x8000)
    {
        Boot_Header_t h = escsim::DefaultHwHeader();
        h.HW_Version = hwVersion;
        h.HW_Size = hwSize;
        sim.SetHwHeader(h);
        gBaud = kStartBaud;
        Connected();

        FW_Header_t header = escsim::DefaultFwHeader();
        header.FW_Version += 1;
        file.emplace(dir / "update.qfu", imageSize, header);
        updateFile = file->path;
        updateHeader = file->header;

        // The record of the device's backup, unlike the one the ESC holds.
        config = sim.Record();
        config.StickRange = 0x0A0D;
        config.CurrentGain = 0x1A1A;
        original = sim.Record();

        receivedBefore = sim.Received().size();
        sim.ClearReceived();
        sim.ClearDownload();
    }

    void WriteRecordAfterwards() { writeConfig = true; }

    bool NothingSent() const { return sim.Received().empty() && sim.Records().empty(); }
    bool RecordUnchanged() const
    {
        const EEConfig now = sim.Record();
        return SameBytes(&now, &original, sizeof now);
    }
    bool RecordIsConfig() const
    {
        const EEConfig now = sim.Record();
        return SameBytes(&now, &config, sizeof now);
    }
    bool ImageArrived() const { return sim.Image(kUpdateImageAddress, file->image.size()) == file->image; }
    bool WroteRecord() const
    {
        return std::find(events.outline.begin(), events.outline.end(), kWritingConfig) != events.outline.end();
    }

    std::optional<ImageFile> file;
    EEConfig original{};
    size_t receivedBefore = 0;
};

// Progress of an update: 0 first, then never back, 100 last.
void ExpectProgressRuns(const std::vector<int>& progress)
{
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(0, progress.front());
    EXPECT_EQ(100, progress.back());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](int p) { return p > 0 && p < 100; }));
}

struct VersionCase {
    const char* name;
    uint32_t hwVersion;
    size_t recordSize;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class RecordSizeTest : public WriteFileTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(RecordSizeTest, ImageGoesInRecordsOfTheBootLoadersSize)
{
    const VersionCase c = GetParam();
    Prepare(5000, c.hwVersion);

    EXPECT_EQ(WRITE_FILE_DONE, Run(WRITE_FILE));
    EXPECT_EQ((Outline{kDownloading, kSuccess, "end:WRITE_FILE_DONE"}), events.outline);
    EXPECT_EQ((std::vector<ImageWrite>{ImageWrite::Complete}), events.imageAtEnd);
    ExpectProgressRuns(events.progress);

    const std::vector<escsim::DownloadRecord> records = sim.Records();
    ASSERT_EQ((5000 + c.recordSize - 1) / c.recordSize, records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kUpdateImageAddress + i * c.recordSize, records[i].addr);
        EXPECT_EQ(std::min(c.recordSize, 5000 - i * c.recordSize), records[i].data.size());
        EXPECT_EQ(i + 1 == records.size(), (records[i].lenType >> 12) == 0xF);
        EXPECT_TRUE(records[i].crcOk);
    }
    EXPECT_TRUE(ImageArrived());
    EXPECT_EQ('S', sim.Received().front());
    EXPECT_TRUE(RecordUnchanged());  // not asked for
}

INSTANTIATE_TEST_SUITE_P(BootLoaderVersions, RecordSizeTest,
                         testing::Values(VersionCase{"Version3", 3, 16}, VersionCase{"Version4", 4, 2048},
                                         VersionCase{"Version10", 10, 2048},
                                         // only the low 16 bits are the version
                                         VersionCase{"HighWordSet", 0x00070003, 16}),
                         [](const testing::TestParamInfo<VersionCase>& i) { return std::string(i.param.name); });

// A boot loader newer than this program knows gets nothing: no 'S', no record.
TEST_F(WriteFileTest, NewerBootLoaderIsRefused)
{
    for (uint32_t version : {11u, 0xFFFFu}) {
        SCOPED_TRACE(version);
        sim.PowerOff();
        Prepare(300, version);
        WriteRecordAfterwards();

        EXPECT_EQ(-1, Run(WRITE_FILE));
        EXPECT_EQ((Outline{kDownloading,
                           "too-old:This Update-Tool is too old for current ESC please use newer\n", kFailed,
                           kFailedEnd}),
                  events.outline);
        EXPECT_EQ((std::vector<ImageWrite>{ImageWrite::Untouched}), events.imageAtEnd);
        EXPECT_TRUE(NothingSent());
        EXPECT_TRUE(RecordUnchanged());
    }
}

// No size in the boot-loader header: the firmware area is 0x8000 bytes.
TEST_F(WriteFileTest, ImageLimitWithoutASizeInTheHeader)
{
    Prepare(0x8000, 4, 0);
    EXPECT_EQ(WRITE_FILE_DONE, Run(WRITE_FILE));
    EXPECT_EQ(16u, sim.Records().size());
    EXPECT_TRUE(ImageArrived());

    sim.PowerOff();
    Prepare(0x8001, 4, 0);
    WriteRecordAfterwards();
    EXPECT_EQ(DOWNLOAD_IMAGE_TOO_LARGE, Run(WRITE_FILE));
    EXPECT_EQ((Outline{kDownloading, kFailed, std::string("end:") + ComResultName(DOWNLOAD_IMAGE_TOO_LARGE)}),
              events.outline);
    EXPECT_EQ((std::vector<ImageWrite>{ImageWrite::Untouched}), events.imageAtEnd);
    EXPECT_TRUE(NothingSent());
    EXPECT_TRUE(RecordUnchanged());
}

// Record addresses are 16 bits: whatever the boot loader's size says, an image
// whose last byte would lie above 0xFFFF is refused before anything is sent;
// one that ends at 0xFFFF is sent whole.
TEST_F(WriteFileTest, ImagePastTheAddressSpaceIsRefused)
{
    const uint32_t hwSize = 0x12000;
    Prepare(0x10000 - kUpdateImageAddress + 1, 4, hwSize);
    EXPECT_EQ(DOWNLOAD_IMAGE_TOO_LARGE, Run(WRITE_FILE));
    EXPECT_EQ((std::vector<ImageWrite>{ImageWrite::Untouched}), events.imageAtEnd);
    EXPECT_TRUE(NothingSent());

    sim.PowerOff();
    Prepare(0x10000 - kUpdateImageAddress, 4, hwSize);
    EXPECT_EQ(WRITE_FILE_DONE, Run(WRITE_FILE));
    EXPECT_EQ((std::vector<ImageWrite>{ImageWrite::Complete}), events.imageAtEnd);
    EXPECT_TRUE(ImageArrived());
    for (const escsim::DownloadRecord& r : sim.Records())
        EXPECT_GE(r.addr, kUpdateImageAddress);
}

// The simulated ESC reports the flashed firmware's header (carried at the
// start of the sample image) once the download is complete; an image without
// a header of this device, or an incomplete download, leaves the old one.
TEST_F(WriteFileTest, SimulatedEscReportsTheFlashedVersion)
{
    const struct {
        const char* name;
        bool sampleFile;
        std::vector<int> answers;
        bool installed;
    } cases[] = {
        {"sample file", true, {}, true},
        {"sample file, download failed", true, {'n', 'e'}, false},
        {"image without a header", false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.PowerOff();
        sim.SetFwHeader(escsim::DefaultFwHeader());
        Prepare(5000);
        const uint32_t newVersion = escsim::DefaultFwHeader().FW_Version + 7;
        if (c.sampleFile) {
            const std::vector<uint8_t> bytes =
                escsim::MakeUpdateFile(escsim::DefaultHwHeader(), escsim::DefaultFwHeader(), 5000, newVersion);
            WriteBytes(updateFile, std::string(bytes.begin(), bytes.end()));
            std::memcpy(&updateHeader, bytes.data(), sizeof updateHeader);
        }
        SetFaults([&](escsim::Faults& f) { f.downloadAnswers = c.answers; });
        Run(WRITE_FILE);
        SetFaults([](escsim::Faults& f) { f.downloadAnswers.clear(); });
        // A reconnect reads the firmware header anew.
        sim.PowerOff();
        gBaud = kStartBaud;
        ASSERT_EQ(LOGIN_TARGET_DONE, Run(LOGIN_TARGET));
        EXPECT_EQ(c.installed ? newVersion : escsim::DefaultFwHeader().FW_Version, uint32_t{fw.FW_Version});
    }
}

TEST_F(WriteFileTest, RecordWrittenAfterAGoodImage)
{
    Prepare(5000);
    WriteRecordAfterwards();

    EXPECT_EQ(WRITE_FILE_DONE, Run(WRITE_FILE));
    EXPECT_EQ((Outline{kDownloading, kWritingConfig, "msg:Success!\n", kSuccess, "end:WRITE_FILE_DONE"}),
              events.outline);
    EXPECT_TRUE(ImageArrived());
    EXPECT_TRUE(RecordIsConfig());
    EXPECT_EQ(0, events.progress.front());
    EXPECT_EQ(100, events.progress.back());
    // The record goes after the image: the ESC saw the download end first.
    EXPECT_EQ(1u, sim.GetStats().downloadsFinished);
    EXPECT_EQ(1u, sim.GetStats().writesCompleted);
    EXPECT_EQ('W', sim.GetStats().lastCommand);
}

struct FailureCase {
    const char* name;
    // Sets the fault; received is the number of bytes the ESC got before the update.
    std::function<void(escsim::Faults&, size_t received)> fault;
    // What the failed download left in the ESC.
    ImageWrite image;
    // The line's fault that the update's reason line names.
    LineFault lineFault = LineFault::None;
    // The record it names, with its answer.
    RecordAnswer answer = {};
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ImageFailureTest : public WriteFileTest, public testing::WithParamInterface<FailureCase> {};

// A download that fails ends the update as a failure, and the record is not
// written after it.
TEST_P(ImageFailureTest, FailsAndKeepsTheRecord)
{
    Prepare(3 * 2048 + 100);
    WriteRecordAfterwards();
    SetFaults([&](escsim::Faults& f) { GetParam().fault(f, receivedBefore); });

    EXPECT_EQ(-1, Run(WRITE_FILE));
    EXPECT_EQ((Outline{kDownloading, kFailed, kFailedEnd}), events.outline);
    EXPECT_EQ((std::vector<ImageWrite>{GetParam().image}), events.imageAtEnd);
    // The gauge stays where the download got to, never full beside a failure.
    ASSERT_FALSE(events.progress.empty());
    EXPECT_LT(events.progress.back(), 100);
    EXPECT_EQ(*std::max_element(events.progress.begin(), events.progress.end()), events.progress.back());
    EXPECT_FALSE(ImageArrived());
    EXPECT_TRUE(RecordUnchanged());
    EXPECT_EQ(0u, sim.GetStats().writesCompleted);
    EXPECT_EQ(LineFaultLine(sim.SlavePath(), GetParam().lineFault, Language::English, GetParam().answer),
              last.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFailureTest,
    testing::Values(
        FailureCase{"EscError", [](escsim::Faults& f, size_t) { f.downloadAnswers = {'n', 'e'}; },
                    ImageWrite::Incomplete, LineFault::RecordError, RecordAnswer{'e', 2, 0x1800}},
        // The first record already refused: the ESC may have started on it.
        FailureCase{"FirstRecordRefused", [](escsim::Faults& f, size_t) { f.downloadAnswers = {'e'}; },
                    ImageWrite::Incomplete, LineFault::RecordError, RecordAnswer{'e', 1, 0x1000}},
        FailureCase{"SixthRepeat",
                    [](escsim::Faults& f, size_t) { f.downloadAnswers = {'n', 'l', 'l', 'l', 'l', 'l', 'l'}; },
                    ImageWrite::Incomplete},
        FailureCase{"NoAnswerToARecord", [](escsim::Faults& f, size_t) { f.downloadAnswers = {'n', -1}; },
                    ImageWrite::Incomplete, LineFault::RecordNotAnswered, RecordAnswer{0, 2, 0x1800}},
        // 'S' went out: the boot loader may have begun to erase the firmware.
        FailureCase{"NoStartConfirmation", [](escsim::Faults& f, size_t) { f.downloadReadyAfter = 10; },
                    ImageWrite::Incomplete},
        FailureCase{"SilentAfterStart", [](escsim::Faults& f, size_t) { f.downloadReadyAfter = -1; },
                    ImageWrite::Incomplete},
        // The adapter unplugged in the middle of the second record.
        FailureCase{"Unplugged",
                    [](escsim::Faults& f, size_t received) { f.hangUpAfterReceived = received + 1 + 2054 + 500; },
                    ImageWrite::Incomplete},
        // Answers the ESC was not asked for: a line that repeats 'n' once the first
        // record is in, one record acknowledged twice.
        FailureCase{"StuckAfterTheFirstRecord", [](escsim::Faults& f, size_t) { f.stuckAfterRecord = 0; },
                    ImageWrite::Incomplete, LineFault::ExtraAnswer},
        FailureCase{"AnsweredTwice", [](escsim::Faults& f, size_t) { f.answerTwiceAt = 1; }, ImageWrite::Incomplete,
                    LineFault::ExtraAnswer},
        // An answer a download does not take, named with its record.
        FailureCase{"UnknownAnswer", [](escsim::Faults& f, size_t) { f.downloadAnswers = {'n', 'z'}; },
                    ImageWrite::Incomplete, LineFault::UnexpectedAnswer, RecordAnswer{'z', 2, 0x1800}}),
    [](const testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

// A line that sends without pause when the download would start: the update
// fails within the drain's bound with the reason, and nothing is sent.
TEST_F(WriteFileTest, LineWithoutPauseFailsTheUpdateWithTheReason)
{
    Prepare(3000);
    WriteRecordAfterwards();
    ser_timing.drain_busy_ms = testsupport::ScaledMs(400);
    SetFaults([](escsim::Faults& f) { f.stream = escsim::Stream::Answered; });

    testing::internal::CaptureStderr();
    const int result = Run(WRITE_FILE);
    testing::internal::GetCapturedStderr();
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_EQ(-1, result);
    EXPECT_EQ((Outline{kDownloading, kFailed, kFailedEnd}), events.outline);
    EXPECT_EQ(LineFaultLine(sim.SlavePath(), LineFault::Busy, Language::English), last.reason);
    EXPECT_TRUE(NothingSent());
    EXPECT_TRUE(RecordUnchanged());
}

TEST_F(WriteFileTest, FiveRepeatsAreTolerated)
{
    Prepare(3 * 2048 + 100);
    SetFaults([](escsim::Faults& f) { f.downloadAnswers = {'n', 'l', 'l', 'l', 'l', 'l'}; });
    EXPECT_EQ(WRITE_FILE_DONE, Run(WRITE_FILE));
    EXPECT_TRUE(ImageArrived());
}

class RecordFailureTest : public WriteFileTest, public testing::WithParamInterface<FailureCase> {};

// The image went in, the record did not: a failure, never "successful".
TEST_P(RecordFailureTest, FailsAfterAGoodImage)
{
    Prepare(5000);
    WriteRecordAfterwards();
    SetFaults([&](escsim::Faults& f) { GetParam().fault(f, receivedBefore); });

    EXPECT_EQ(-1, Run(WRITE_FILE));
    EXPECT_EQ((Outline{kDownloading, kWritingConfig, "msg:Fail!\n", kFailed, kFailedEnd}), events.outline);
    EXPECT_EQ((std::vector<ImageWrite>{GetParam().image}), events.imageAtEnd);
    EXPECT_TRUE(ImageArrived());
    EXPECT_TRUE(RecordUnchanged());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFailureTest,
    testing::Values(FailureCase{"Refused", [](escsim::Faults& f, size_t) { f.writeAck = 'x'; }, ImageWrite::Complete},
                    FailureCase{"NoAnswer", [](escsim::Faults& f, size_t) { f.writeAck = -1; }, ImageWrite::Complete},
                    FailureCase{"TooSmall", [](escsim::Faults& f, size_t) { f.capacity = EECONFIG_SIZE - 1; }, ImageWrite::Complete},
                    FailureCase{"EchoDiffers", [](escsim::Faults& f, size_t) { f.echoDiffersAt = 100; }, ImageWrite::Complete},
                    FailureCase{"EchoStops", [](escsim::Faults& f, size_t) { f.echoLimit = 200; }, ImageWrite::Complete}),
    [](const testing::TestParamInfo<FailureCase>& i) { return std::string(i.param.name); });

TEST_F(WriteFileTest, MissingUpdateFileSendsNothing)
{
    Prepare(300);
    WriteRecordAfterwards();
    std::filesystem::remove(updateFile);

    EXPECT_EQ(LOGIN_TARGET_ABORT, Run(WRITE_FILE));
    EXPECT_EQ((Outline{"msg:Problem with update File-Path", "end:LOGIN_TARGET_ABORT"}), events.outline);
    EXPECT_TRUE(NothingSent());
    EXPECT_TRUE(RecordUnchanged());
}

struct ChangeCase {
    const char* name;
    // Changes the file on disk after its header was checked.
    std::function<void(const ImageFile&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangedFileTest : public WriteFileTest, public testing::WithParamInterface<ChangeCase> {};

// The worker sends only the file whose header was checked at Update.
TEST_P(ChangedFileTest, SendsNothing)
{
    Prepare(5000);
    WriteRecordAfterwards();
    GetParam().change(*file);

    EXPECT_EQ(-1, Run(WRITE_FILE));
    EXPECT_EQ((Outline{kDownloading, "msg:" + Narrow(kUpdateFileChangedText), kFailed, kFailedEnd}), events.outline);
    EXPECT_TRUE(NothingSent());
    EXPECT_TRUE(RecordUnchanged());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedFileTest,
    testing::Values(
        ChangeCase{"OtherVersion",
                   [](const ImageFile& f) {
                       ImageFile other = f;
                       other.header.FW_Version -= 2;
                       WriteBytes(f.path, other.Bytes());
                   }},
        ChangeCase{"OtherDevice",
                   [](const ImageFile& f) {
                       ImageFile other = f;
                       other.header.FW_SerialNumber += 1;
                       WriteBytes(f.path, other.Bytes());
                   }},
        ChangeCase{"LastHeaderByte",
                   [](const ImageFile& f) {
                       std::string bytes = f.Bytes();
                       bytes[sizeof(FW_Header_t) - 1] ^= 0x01;
                       WriteBytes(f.path, bytes);
                   }},
        ChangeCase{"NoImage", [](const ImageFile& f) { WriteBytes(f.path, f.Bytes().substr(0, 4096)); }},
        ChangeCase{"HeaderCut", [](const ImageFile& f) { WriteBytes(f.path, f.Bytes().substr(0, 47)); }},
        ChangeCase{"Empty", [](const ImageFile& f) { WriteBytes(f.path, ""); }}),
    [](const testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

// Real time ~35 s, with the real time-outs. An ESC that proposes 9600 gets a
// 28 KiB image in 2048-byte records (2.14 s on the wire each, longer than the
// answer time-out of 2 s) and the record after it, byte for byte.
TEST_F(WriteFileTest, RealTimeUpdateAt9600)
{
    ser_timing_reset();
    sim.SetPacing(true);
    SetFaults([](escsim::Faults& f) { f.baudProposal = 9600; });
    const size_t size = 28 * 1024;
    Prepare(size);
    ASSERT_EQ(9600u, gBaud.load());
    WriteRecordAfterwards();

    EXPECT_EQ(WRITE_FILE_DONE, Run(WRITE_FILE));
    EXPECT_EQ((Outline{kDownloading, kWritingConfig, "msg:Success!\n", kSuccess, "end:WRITE_FILE_DONE"}),
              events.outline);
    EXPECT_EQ(size / 2048, sim.Records().size());
    EXPECT_TRUE(ImageArrived());
    EXPECT_TRUE(RecordIsConfig());
    EXPECT_EQ(9600u, sim.EscBaud());
}

// Abort during the download stops it after the current record's answer; the
// record is not written.
TEST_F(WriteFileTest, AbortDuringTheDownload)
{
    sim.SetPacing(true);
    const size_t size = 28 * 1024;
    Prepare(size, 3);  // 1792 records of 16 bytes: long enough to abort in
    WriteRecordAfterwards();

    int ret = 0;
    std::thread worker([&] { ret = Run(WRITE_FILE); });
    for (int i = 0; i < 2000 && sim.Records().size() < 5; ++i)
        std::this_thread::sleep_for(1ms);
    gAbortWorkerThread = true;
    worker.join();

    EXPECT_EQ(-1, ret);
    EXPECT_EQ((Outline{kDownloading, kFailed, kFailedEnd}), events.outline);
    EXPECT_EQ((std::vector<ImageWrite>{ImageWrite::Incomplete}), events.imageAtEnd);
    EXPECT_GE(sim.Records().size(), 5u);
    EXPECT_LT(sim.Records().size(), size / 16);
    EXPECT_TRUE(RecordUnchanged());
}

}  // namespace
