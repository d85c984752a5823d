// The update sequence of the updater's window against the simulated ESC: the
// update file, the Update button's checks and questions, the image and the
// restored record on the wire, the display after success and failure.
#include "SimWindowFixture.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "PortFailure.h"
#include "SampleUpdate.h"
#include "UpdateFile.h"

namespace {

namespace fs = std::filesystem;

const wxColour kGreen(0, 255, 0);
const wxColour kYellow(255, 255, 0);
const wxColour kRed(255, 0, 0);
const wxColour kOrange(255, 63, 0);
const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);

const uint32_t kNewVersion = 103400;  // installed: 103300
const wxString kDownloading = "Downloading File... please Wait!\n";
const wxString kSuccess = "Update was successful!";
const wxString kFailed = "Update failed!\nTool to Old?";
const wxString kIncomplete = "\nFirmware incomplete!\nUpdate before use!";
const wxString kNoHandler = "no suitable Handler found! Thread Execution end!";

std::vector<uint8_t> MakeImage(size_t length)
{
    std::vector<uint8_t> image(length);
    for (size_t i = 0; i < length; ++i)
        image[i] = uint8_t(i * 7 + (i >> 8) + 1);
    return image;
}

FW_Header_t Firmware(uint32_t version = kNewVersion)
{
    FW_Header_t h = escsim::DefaultFwHeader();
    h.FW_Version = version;
    h.FW_Variant = 0x46;
    return h;
}

// An update file in the working folder: the header region, then the image.
std::string WriteUpdateFile(const std::string& name, const FW_Header_t& header, const std::vector<uint8_t>& image)
{
    const std::vector<uint8_t> bytes = escsim::UpdateFileBytes(header, image);
    WriteBytes(name, std::string(bytes.begin(), bytes.end()));
    return (fs::current_path() / name).string();
}

std::string Bytes(const EEConfig& record) { return std::string(reinterpret_cast<const char*>(&record), sizeof record); }

bool Sent(const std::vector<uint8_t>& bytes, uint8_t byte)
{
    return std::find(bytes.begin(), bytes.end(), byte) != bytes.end();
}

class UpdateWindowTest : public SimWindowTest {
protected:
    void Take(const std::string& path)
    {
        frame->TakeChosenFile(path);
        guitest::Pump();
    }
    void ClickUpdate() { Click(frame->m_buttonUpdate); }

    // Connected, a new firmware taken.
    void ConnectAndTake(ComResult_t last, const std::vector<uint8_t>& image, const FW_Header_t& header = Firmware())
    {
        Connect(last);
        Take(WriteUpdateFile("new.qfu", header, image));
        frame->results.clear();
        sim.ClearReceived();
    }

    // Clicks Update while a box that the click shows is answered.
    SeenBox UpdateAnswering(int answer)
    {
        SeenBox box;
        wxTEST_DIALOG(ClickUpdate(), ExpectBox(&box, answer));
        return box;
    }

    // 'W' commands the ESC took, whole or not.
    unsigned RecordWrites() const
    {
        const escsim::Stats stats = sim.GetStats();
        return stats.writesCompleted + stats.writesAbandoned;
    }

    // Nothing started and nothing sent since ClearReceived.
    void ExpectNothingSent()
    {
        guitest::Pump();
        EXPECT_FALSE(frame->WorkerRunning());
        EXPECT_EQ(DONE, frame->m_Command.load());
        EXPECT_TRUE(sim.Received().empty());
        EXPECT_TRUE(frame->results.empty());
    }

    // The window after a failed write.
    void ExpectFailureDisplay()
    {
        EXPECT_EQ(kOrange, StatusColour());
        EXPECT_EQ("Connect", frame->m_buttonConnect->GetLabel());
        EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
        EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());
        // How far the download got, never full beside "Update failed!".
        EXPECT_LT(frame->m_gaugeProcessing->GetValue(), 100);
        EXPECT_EQ(0u, sim.GetStats().writesCompleted);
        EXPECT_FALSE(frame->m_TransferParameters);
    }

    // Connected to a boot loader of 16-byte records on a paced line, a file
    // with an image of size bytes taken, Update clicked: a long download.
    std::vector<uint8_t> StartPacedFlash(size_t size)
    {
        Boot_Header_t hw = escsim::DefaultHwHeader();
        hw.HW_Version = 3;
        sim.SetHwHeader(hw);
        sim.SetPacing(true);
        std::vector<uint8_t> image = MakeImage(size);
        ConnectAndTake(LOGIN_TARGET_DONE, image);
        ClickUpdate();
        return image;
    }

    // The window after a write that left a part of the image in the ESC;
    // reason: the line that says why, below it.
    void ExpectIncompleteFirmwareShown(const wxString& reason = "")
    {
        EXPECT_TRUE(Status().EndsWith(reason.empty() ? kIncomplete : kIncomplete + "\n" + reason));
        EXPECT_FALSE(Status().Contains(kSuccess));
        EXPECT_EQ("Incomplete", frame->m_textCtrlOldVersion->GetValue());
        EXPECT_EQ(kOrange, frame->m_textCtrlOldVersion->GetBackgroundColour());
        EXPECT_FALSE(frame->m_FW_ValidForHW);
    }
};

// ---------------------------------------------------------------------------
// A matching file, flashed with the record size of the boot loader.

struct BootLoaderCase {
    uint32_t version;
    size_t recordSize;
};

class RecordSizeTest : public UpdateWindowTest, public ::testing::WithParamInterface<BootLoaderCase> {};

TEST_P(RecordSizeTest, MatchingFileIsFlashedAndTheNewVersionShown)
{
    // The screenshot shows colours at once, not half-way through the
    // theme's transitions.
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Version = GetParam().version;
    sim.SetHwHeader(hw);
    std::vector<int> progress;
    frame->Bind(escupdate::MyWorkerThreadEvent, [&](wxCommandEvent& e) { progress.push_back(e.GetInt()); e.Skip(); },
                escupdate::GAUGE_PROCESS_UPD_EVT);
    const std::vector<uint8_t> image = MakeImage(5000);
    ConnectAndTake(LOGIN_TARGET_DONE, image);
    EXPECT_EQ("1.03400", frame->m_textCtrlVersion->GetValue());
    EXPECT_EQ(kGreen, frame->m_textCtrlVersion->GetBackgroundColour());
    ASSERT_TRUE(frame->m_buttonUpdate->IsThisEnabled());
    EXPECT_TRUE(frame->m_textCtrlFile->IsThisEnabled());
    EXPECT_FALSE(frame->m_textCtrlFile->IsEditable());
    progress.clear();

    ClickUpdate();
    EXPECT_EQ("Abort", frame->m_buttonConnect->GetLabel());
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());
    WaitFor(WRITE_FILE_DONE);

    EXPECT_EQ((std::vector<ComResult_t>{WRITE_FILE_DONE}), frame->results);
    EXPECT_EQ(image, sim.Image(kUpdateImageAddress, image.size()));
    const std::vector<escsim::DownloadRecord> records = sim.Records();
    ASSERT_EQ((image.size() + GetParam().recordSize - 1) / GetParam().recordSize, records.size());
    EXPECT_EQ(GetParam().recordSize, records.front().data.size());
    EXPECT_EQ(kUpdateImageAddress, records.front().addr);
    for (const escsim::DownloadRecord& r : records)
        EXPECT_TRUE(r.crcOk);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(0, progress.front());
    EXPECT_EQ(100, progress.back());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(progress.end(), std::find_if(progress.begin(), progress.end(), [](int p) { return p > 0 && p < 100; }));
    EXPECT_EQ(100, frame->m_gaugeProcessing->GetValue());

    EXPECT_EQ(kDownloading + kSuccess, Status());
    EXPECT_EQ(kGreen, StatusColour());
    EXPECT_EQ("1.03400", frame->m_textCtrlOldVersion->GetValue());
    EXPECT_EQ(kGreen, frame->m_textCtrlOldVersion->GetBackgroundColour());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());
    EXPECT_EQ(kNewVersion, uint32_t{frame->m_FW_FileheaderTarget.FW_Version});  // packed members: compared as copies
    EXPECT_EQ(0x46u, uint32_t{frame->m_FW_FileheaderTarget.FW_Variant});
    EXPECT_FALSE(frame->m_first_connection);
    EXPECT_EQ(0u, sim.GetStats().writesCompleted);
    EXPECT_EQ(0u, RecordWrites());
    if (GetParam().version == 4)
        guitest::Screenshot(frame, "updater_update_done");
}

INSTANTIATE_TEST_SUITE_P(BootLoader, RecordSizeTest,
                         ::testing::Values(BootLoaderCase{4, 2048}, BootLoaderCase{3, 16}, BootLoaderCase{10, 2048}),
                         [](const auto& info) { return "Version" + std::to_string(info.param.version); });

// ---------------------------------------------------------------------------
// The saved configuration written back.

class RestoreTest : public UpdateWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestoreTest, BackupOfTheConnectWrittenAfterTheImageOnlyOnYes)
{
    const bool yes = GetParam() == wxID_YES;
    frame->m_checkBoxPreserveConfig->SetValue(true);
    const std::vector<uint8_t> image = MakeImage(3000);
    ConnectAndTake(LOGIN_TARGET_DONE, image);
    const std::string backup = ReadBytes(BackupName());
    EXPECT_EQ(Bytes(sim.Record()), backup);
    // The new firmware starts from its defaults.
    EEConfig defaults = sim.Record();
    defaults.StickRange = 1000;
    defaults.CurrentGain = 7;
    sim.SetRecord(defaults);

    const SeenBox box = UpdateAnswering(GetParam());
    WaitFor(WRITE_FILE_DONE);

    EXPECT_EQ(1, box.shown);
    EXPECT_EQ("Use saved configuration(qcf) instead of factory-defaults?", box.message);
    EXPECT_EQ("Restoring parameters", box.caption);
    EXPECT_EQ(wxYES_NO | wxICON_QUESTION, box.style & (wxYES_NO | wxICON_QUESTION | wxOK));
    EXPECT_TRUE(box.style & wxNO_DEFAULT);  // Yes overwrites the settings: Enter does not
    EXPECT_EQ(image, sim.Image(kUpdateImageAddress, image.size()));
    if (yes) {
        EXPECT_EQ(kDownloading + "Writing config...\nSuccess!\n" + kSuccess, Status());
        EXPECT_EQ(1u, sim.GetStats().writesCompleted);
        EXPECT_EQ(backup, Bytes(sim.Record()));
        const std::vector<uint8_t> written = sim.WrittenBytes();
        EXPECT_EQ(backup, std::string(written.begin(), written.end()));
        // The record follows the image.
        const std::vector<uint8_t> sent = sim.Received();
        EXPECT_EQ(uint8_t('S'), sent.front());
    } else {
        EXPECT_EQ(kDownloading + kSuccess, Status());
        EXPECT_EQ(0u, sim.GetStats().writesCompleted);
        EXPECT_EQ(Bytes(defaults), Bytes(sim.Record()));
    }
    EXPECT_FALSE(frame->m_TransferParameters);
    EXPECT_EQ("1.03400", frame->m_textCtrlOldVersion->GetValue());
}

INSTANTIATE_TEST_SUITE_P(Answer, RestoreTest, ::testing::Values(wxID_YES, wxID_NO),
                         [](const auto& info) { return info.param == wxID_YES ? "Yes" : "No"; });

TEST_F(UpdateWindowTest, SameVersionIsYellowAndNoDowngrade)
{
    const std::vector<uint8_t> image = MakeImage(1000);
    ConnectAndTake(LOGIN_TARGET_DONE, image, Firmware(103300));
    EXPECT_EQ("1.03300", frame->m_textCtrlVersion->GetValue());
    EXPECT_EQ(kYellow, frame->m_textCtrlVersion->GetBackgroundColour());
    ClickUpdate();  // no question
    WaitFor(WRITE_FILE_DONE);
    EXPECT_EQ(image, sim.Image(kUpdateImageAddress, image.size()));
}

// A restore decision belongs to its update: a downgrade answered Yes writes
// no record, nor does an update whose backup cannot be loaded.
TEST_F(UpdateWindowTest, RestoreDecisionIsMadeAfreshForEveryUpdate)
{
    frame->m_checkBoxPreserveConfig->SetValue(true);
    ConnectAndTake(LOGIN_TARGET_DONE, MakeImage(3000));
    UpdateAnswering(wxID_YES);
    WaitFor(WRITE_FILE_DONE);
    ASSERT_EQ(1u, sim.GetStats().writesCompleted);

    // Downgrade: 1.03200 against the installed 1.03400.
    const std::vector<uint8_t> older = MakeImage(2500);
    Take(WriteUpdateFile("old.qfu", Firmware(103200), older));
    EXPECT_EQ("1.03200", frame->m_textCtrlVersion->GetValue());
    EXPECT_EQ(kRed, frame->m_textCtrlVersion->GetBackgroundColour());
    frame->results.clear();
    sim.ClearReceived();
    SeenBox no = UpdateAnswering(wxID_NO);
    EXPECT_EQ(1, no.shown);
    EXPECT_EQ("Do you really want to downgrade your actual firmware?", no.message);
    EXPECT_EQ("Attention!", no.caption);
    EXPECT_EQ(wxYES_NO | wxICON_QUESTION, no.style & (wxYES_NO | wxICON_QUESTION | wxOK));
    EXPECT_TRUE(no.style & wxNO_DEFAULT);  // Yes overwrites the firmware: Enter does not
    ExpectNothingSent();
    EXPECT_TRUE(frame->m_buttonUpdate->IsThisEnabled());

    const SeenBox yes = UpdateAnswering(wxID_YES);  // the only box: no restore question
    WaitFor(WRITE_FILE_DONE);
    EXPECT_EQ(1, yes.shown);
    EXPECT_EQ(no.message, yes.message);
    EXPECT_EQ(older, sim.Image(kUpdateImageAddress, older.size()));
    EXPECT_EQ(kDownloading + kSuccess, Status());
    EXPECT_EQ(1u, sim.GetStats().writesCompleted);
    EXPECT_EQ("1.03200", frame->m_textCtrlOldVersion->GetValue());

    // The backup gone: its box, then the firmware without a record.
    fs::remove(BackupName());
    Take(WriteUpdateFile("new.qfu", Firmware(), MakeImage(2000)));
    frame->results.clear();
    const SeenBox read = UpdateAnswering(wxID_OK);
    WaitFor(WRITE_FILE_DONE);
    EXPECT_EQ("Can't open for Read: " + BackupName() + "\n", read.message);
    EXPECT_EQ(kDownloading + kSuccess, Status());
    EXPECT_EQ(1u, sim.GetStats().writesCompleted);
}

// ---------------------------------------------------------------------------
// Files refused at the Update button: nothing is sent.

TEST_F(UpdateWindowTest, FileForAnotherDeviceIsRefusedWithTheFitBox)
{
    Connect(LOGIN_TARGET_DONE);
    struct Case {
        const char* name;
        void (*change)(FW_Header_t&);
        const char* versionShown;
    };
    const Case cases[] = {
        {"other id", [](FW_Header_t& h) { h.FW_ID += 1; }, ""},
        {"other serial number", [](FW_Header_t& h) { h.FW_SerialNumber += 1; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A matching file first: its version goes when the other one is taken.
        Take(WriteUpdateFile("new.qfu", Firmware(), MakeImage(100)));
        ASSERT_EQ("1.03400", frame->m_textCtrlVersion->GetValue());
        FW_Header_t header = Firmware();
        c.change(header);
        Take(WriteUpdateFile("other.qfu", header, MakeImage(100)));
        EXPECT_EQ(c.versionShown, frame->m_textCtrlVersion->GetValue());
        EXPECT_EQ(kWhite, frame->m_textCtrlVersion->GetBackgroundColour());
        EXPECT_TRUE(frame->m_buttonUpdate->IsThisEnabled());
        frame->results.clear();
        sim.ClearReceived();
        const SeenBox box = UpdateAnswering(wxID_OK);
        EXPECT_EQ(1, box.shown);
        EXPECT_EQ("The selected firmware does not fit to the connected hardware!\nUpdate will not be proceeded\n"
                  "Please check your file!",
                  box.message);
        EXPECT_EQ("Attention!", box.caption);
        EXPECT_EQ(wxOK | wxICON_EXCLAMATION, box.style & (wxYES_NO | wxICON_EXCLAMATION | wxOK));
        ExpectNothingSent();
    }
}

TEST_F(UpdateWindowTest, FileWithoutHeaderOrImageIsRefusedBeforeAnythingIsSent)
{
    Connect(LOGIN_TARGET_DONE);
    const FW_Header_t header = Firmware();
    std::string whole(kUpdateHeaderRegion, '\xFF');
    std::memcpy(whole.data(), &header, sizeof header);
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"shorter than its header", whole.substr(0, sizeof header - 1), " is too short for an update file!\n"},
        {"empty", "", " is too short for an update file!\n"},
        {"header region only", whole, " holds no firmware behind its header!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("bad.qfu", c.bytes);
        const std::string path = (fs::current_path() / "bad.qfu").string();
        Take(path);
        frame->results.clear();
        sim.ClearReceived();
        const SeenBox box = UpdateAnswering(wxID_OK);
        EXPECT_EQ(1, box.shown);
        EXPECT_EQ(path + c.says + "Update will not be proceeded\nPlease check your file!", box.message);
        EXPECT_EQ("Attention!", box.caption);
        ExpectNothingSent();
    }
}

TEST_F(UpdateWindowTest, BootLoaderNewerThanTenIsRefused)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Version = 11;
    sim.SetHwHeader(hw);
    ConnectAndTake(LOGIN_TARGET_DONE, MakeImage(1000));
    ClickUpdate();
    WaitFor(UNKNOW_RESULT);

    EXPECT_EQ("This Update-Tool is too old for current ESC please use newer\n" + kFailed, Status());
    EXPECT_EQ(kBlack, frame->m_textCtrlStatus->GetForegroundColour());
    ExpectFailureDisplay();
    EXPECT_TRUE(sim.Received().empty());  // the port opened and closed, not a byte sent
    EXPECT_TRUE(sim.Records().empty());
}

// HW_Size 0: the ESC takes 0x8000 bytes.
TEST_F(UpdateWindowTest, ImageOfTheWholeAreaIsSentOneByteMoreIsRefused)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Size = 0;
    sim.SetHwHeader(hw);
    const std::vector<uint8_t> full = MakeImage(kDefaultFirmwareArea);
    ConnectAndTake(LOGIN_TARGET_DONE, full);
    ClickUpdate();
    WaitFor(WRITE_FILE_DONE);
    EXPECT_EQ(full, sim.Image(kUpdateImageAddress, full.size()));
    EXPECT_EQ(kDownloading + kSuccess, Status());

    Take(WriteUpdateFile("big.qfu", Firmware(kNewVersion + 1), MakeImage(kDefaultFirmwareArea + 1)));
    frame->results.clear();
    sim.ClearReceived();
    sim.ClearDownload();
    SeenBox box;
    wxTEST_DIALOG({ ClickUpdate(); WaitFor(ComResult_t(DOWNLOAD_IMAGE_TOO_LARGE)); }, ExpectBox(&box));
    EXPECT_EQ(kNoHandler, box.message);
    EXPECT_EQ("Thread completed!", box.caption);
    EXPECT_EQ(frame, box.parent);
    EXPECT_EQ(kDownloading + kFailed, Status());
    ExpectFailureDisplay();
    EXPECT_FALSE(Sent(sim.Received(), 'S'));
    EXPECT_TRUE(sim.Records().empty());
}

// ---------------------------------------------------------------------------
// Failed writes, with the restore chosen: the record is never written.

struct FailureCase {
    const char* name;
    void (*fault)(escsim::Faults&, size_t receivedSoFar);
    LineFault reason = LineFault::None;  // the line below the failure
    RecordAnswer record = {};
};

class DownloadFailureTest : public UpdateWindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DownloadFailureTest, EndsInTheFailureDisplayWithoutTheRecord)
{
    frame->m_checkBoxPreserveConfig->SetValue(true);
    Connect(LOGIN_TARGET_DONE);
    const size_t received = sim.Received().size();
    Take(WriteUpdateFile("new.qfu", Firmware(), MakeImage(5000)));
    frame->results.clear();
    SetFaults([&](escsim::Faults& f) { GetParam().fault(f, received); });

    UpdateAnswering(wxID_YES);
    WaitFor(UNKNOW_RESULT);

    EXPECT_EQ((std::vector<ComResult_t>{UNKNOW_RESULT}), frame->results);
    // No "Writing config...", never "Update was successful!"; once the
    // download was asked for, the ESC may hold a part of the image.
    const wxString reason(LineFaultLine(sim.SlavePath(), GetParam().reason, Language::English, GetParam().record));
    EXPECT_EQ(kDownloading + kFailed + kIncomplete + (reason.empty() ? "" : "\n" + reason), Status());
    ExpectIncompleteFirmwareShown(reason);
    if (std::string(GetParam().name) == "EscError") {
        EXPECT_EQ(40, frame->m_gaugeProcessing->GetValue());  // the first of three records went in
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        guitest::Screenshot(frame, "updater_flash_failed");
    }
    ExpectFailureDisplay();
    EXPECT_EQ(0u, RecordWrites());
}

INSTANTIATE_TEST_SUITE_P(
    Download, DownloadFailureTest,
    ::testing::Values(FailureCase{"EscError", [](escsim::Faults& f, size_t) { f.downloadAnswers = {'n', 'e'}; },
                                  LineFault::RecordError, {'e', 2, 0x1800}},
                      FailureCase{"SixthRepeat",
                                  [](escsim::Faults& f, size_t) { f.downloadAnswers = {'l', 'l', 'l', 'l', 'l', 'l'}; }},
                      // A boot loader from version 4 on must answer the last record.
                      FailureCase{"LastRecordUnanswered",
                                  [](escsim::Faults& f, size_t) { f.downloadAnswers = {0, 0, -1}; },
                                  LineFault::RecordNotAnswered, {0, 3, 0x2000}},
                      // Unplugged when the first record's last byte arrives.
                      FailureCase{"AdapterUnplugged",
                                  [](escsim::Faults& f, size_t received) {
                                      f.hangUpAfterReceived = received + 1 + 2048 + 6;
                                  }},
                      // 'S' answered with busy bytes but no 'f' in time, and no
                      // answer at all: no record went out, yet the boot loader
                      // may have begun on the image.
                      FailureCase{"BusyButNotReady", [](escsim::Faults& f, size_t) { f.downloadReadyAfter = 10; }},
                      FailureCase{"NeverReady", [](escsim::Faults& f, size_t) { f.downloadReadyAfter = -1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers the ESC was not asked for (its line repeats the acknowledgement, or it
// acknowledges a record twice): the update, without the record, ends
// incomplete with the reason below, never successful, and the ESC keeps the
// version it had.
struct StaleAnswerCase {
    const char* name;
    uint32_t hwVersion;  // 4: 2048-byte records, 3: 16-byte records
    void (*fault)(escsim::Faults&);
    bool realTime = false;  // the download with the link's real time-outs
    uint32_t rate = 115200;  // the rate the ESC proposes at the connect
    size_t image = 5000;
};

class StaleAnswerTest : public UpdateWindowTest, public ::testing::WithParamInterface<StaleAnswerCase> {};

TEST_P(StaleAnswerTest, UpdateEndsIncompleteWithTheReason)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Version = GetParam().hwVersion;
    sim.SetHwHeader(hw);
    ASSERT_FALSE(frame->m_checkBoxPreserveConfig->GetValue());
    SetFaults([this](escsim::Faults& f) { f.baudProposal = GetParam().rate; });
    Connect(LOGIN_TARGET_DONE);
    ASSERT_EQ(GetParam().rate, gBaud.load());
    const size_t size = GetParam().image;
    const std::vector<uint8_t> file = escsim::MakeUpdateFile(hw, escsim::DefaultFwHeader(), size, kNewVersion);
    WriteBytes("sample.qfu", std::string(file.begin(), file.end()));
    Take((fs::current_path() / "sample.qfu").string());
    frame->results.clear();
    SetFaults([this](escsim::Faults& f) {
        f.baudProposal = GetParam().rate;
        GetParam().fault(f);
    });
    if (GetParam().realTime)
        ser_timing_reset();

    ClickUpdate();
    WaitFor(UNKNOW_RESULT);
    ser_timing = {100, 60};

    EXPECT_EQ((std::vector<ComResult_t>{UNKNOW_RESULT}), frame->results);
    const wxString reason(LineFaultLine(sim.SlavePath(), LineFault::ExtraAnswer, Language::English));
    EXPECT_EQ(kDownloading + kFailed + kIncomplete + "\n" + reason, Status());
    ExpectIncompleteFirmwareShown(reason);
    ExpectFailureDisplay();
    EXPECT_NE(std::vector<uint8_t>(file.begin() + kUpdateHeaderRegion, file.end()),
              sim.Image(kUpdateImageAddress, size));
    EXPECT_EQ(0u, sim.GetStats().downloadsFinished);

    // The power cycled, a new connect shows the version the ESC kept.
    sim.PowerOff();
    frame->results.clear();
    Connect(LOGIN_TARGET_DONE);
    EXPECT_EQ("1.03300", frame->m_textCtrlOldVersion->GetValue());
}

INSTANTIATE_TEST_SUITE_P(
    Download, StaleAnswerTest,
    ::testing::Values(
        StaleAnswerCase{"StuckAfterTheFirstRecord", 4, [](escsim::Faults& f) { f.stuckAfterRecord = 0; }},
        StaleAnswerCase{"StuckAfterTheFirstRecordAt16", 3, [](escsim::Faults& f) { f.stuckAfterRecord = 0; }},
        StaleAnswerCase{"AnsweredTwice", 4, [](escsim::Faults& f) { f.answerTwiceAt = 1; }},
        StaleAnswerCase{"AnsweredTwiceAt16", 3, [](escsim::Faults& f) { f.answerTwiceAt = 150; }},
        // 0.7 s to store a record, deaf meanwhile; one extra 'n' 50 ms after
        // the first answer, while the second record is on the wire.
        StaleAnswerCase{"SlowStoreAndAnExtraAnswer", 4,
                        [](escsim::Faults& f) {
                            f.storeMs = 700;
                            f.answerTwiceAt = 0;
                            f.secondAnswerDelayMs = 50;
                        },
                        true},
        // Hung, its line repeating 'n' once a period: after the first record,
        // or three records before the end of the 313.
        StaleAnswerCase{"HungRepeatingEvery600ms", 4,
                        [](escsim::Faults& f) {
                            f.stuckAfterRecord = 0;
                            f.stuckRepeatMs = 600;
                        },
                        true},
        StaleAnswerCase{"HungThreeBeforeTheEndRepeatingEvery1900msAt16", 3,
                        [](escsim::Faults& f) {
                            f.stuckAfterRecord = 313 - 4;
                            f.stuckRepeatMs = 1900;
                        },
                        true},
        // Each later record answered one period after the one before: just
        // above the answer's 2 s time-out, and below twice a record's wire
        // time (0.53 s at 38400, two records).
        StaleAnswerCase{"HungRepeatingEvery2050ms", 4,
                        [](escsim::Faults& f) {
                            f.stuckAfterRecord = 0;
                            f.stuckRepeatMs = 2050;
                        },
                        true},
        StaleAnswerCase{"HungRepeatingEvery700msAt38400", 4,
                        [](escsim::Faults& f) {
                            f.stuckAfterRecord = 0;
                            f.stuckRepeatMs = 700;
                        },
                        true, 38400, 4096}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound ESC that takes 1.5 s to store each record, with the link's real
// time-outs: the update succeeds, the image whole.
TEST_F(UpdateWindowTest, EscThatStoresSlowlyIsFlashedWhole)
{
    const std::vector<uint8_t> image = MakeImage(5000);
    ConnectAndTake(LOGIN_TARGET_DONE, image);
    frame->results.clear();
    SetFaults([](escsim::Faults& f) { f.storeMs = 1500; });
    ser_timing_reset();

    ClickUpdate();
    WaitFor(WRITE_FILE_DONE);
    ser_timing = {100, 60};

    EXPECT_EQ((std::vector<ComResult_t>{WRITE_FILE_DONE}), frame->results);
    EXPECT_EQ(image, sim.Image(kUpdateImageAddress, image.size()));
    EXPECT_EQ(kDownloading + kSuccess, Status());
    EXPECT_EQ(kGreen, StatusColour());
    EXPECT_EQ(1u, sim.GetStats().downloadsFinished);
}

struct RecordFailureCase {
    const char* name;
    void (*fault)(escsim::Faults&);
};

class RecordWriteFailureTest : public UpdateWindowTest, public ::testing::WithParamInterface<RecordFailureCase> {};

TEST_P(RecordWriteFailureTest, ImageAcceptedRecordFailedIsAFailedUpdate)
{
    frame->m_checkBoxPreserveConfig->SetValue(true);
    const std::vector<uint8_t> image = MakeImage(3000);
    ConnectAndTake(LOGIN_TARGET_DONE, image);
    SetFaults(GetParam().fault);

    UpdateAnswering(wxID_YES);
    WaitFor(UNKNOW_RESULT);

    EXPECT_EQ(image, sim.Image(kUpdateImageAddress, image.size()));
    EXPECT_EQ(kDownloading + "Writing config...\nFail!\n" + kFailed, Status());
    EXPECT_EQ(kOrange, StatusColour());
    EXPECT_EQ("Connect", frame->m_buttonConnect->GetLabel());
    EXPECT_NE("1.03400", frame->m_textCtrlOldVersion->GetValue());
}

INSTANTIATE_TEST_SUITE_P(
    Record, RecordWriteFailureTest,
    ::testing::Values(RecordFailureCase{"Refused", [](escsim::Faults& f) { f.writeAck = -1; }},
                      RecordFailureCase{"EchoDiffers", [](escsim::Faults& f) { f.echoDiffersAt = 10; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateWindowTest, ConnectDuringTheWriteAbortsIt)
{
    const std::vector<uint8_t> image = StartPacedFlash(20000);
    ASSERT_TRUE(PumpUntil([&] { return sim.Records().size() > 5; }));
    ClickConnect();
    WaitFor(UNKNOW_RESULT);

    EXPECT_LT(sim.Records().size(), image.size() / 16);
    EXPECT_EQ(kFailed + kIncomplete, Status());  // the click cleared the box
    ExpectIncompleteFirmwareShown();
    ExpectFailureDisplay();
    EXPECT_EQ("No Update File!", frame->m_textCtrlFile->GetValue());
    EXPECT_FALSE(frame->m_textCtrlFile->IsThisEnabled());
}

// Closing while the image is written (close button or window manager, File >
// Exit) shows why not and keeps the window; the image arrives whole. Once the
// write has ended, closing works as before.
TEST_F(UpdateWindowTest, ClosingDuringTheWriteKeepsTheWindowAndTheWriteGoesOn)
{
    const std::vector<uint8_t> image = StartPacedFlash(4000);
    ASSERT_EQ(WRITE_FILE, frame->m_Command.load());

    SeenBox seen;
    wxTEST_DIALOG(EXPECT_FALSE(frame->Close()), ExpectBox(&seen));
    ASSERT_EQ(WRITE_FILE, frame->m_Command.load());
    wxTEST_DIALOG(Choose(ExitItem()), ExpectBox(&seen));  // no Exit question
    EXPECT_EQ(2, seen.shown);
    EXPECT_EQ("An update is running!\nStopping it leaves the ESC without working firmware.\n"
              "Please wait until it has ended (Abort stops it).",
              seen.message);
    EXPECT_EQ("Update running", seen.caption);
    EXPECT_EQ(wxOK | wxICON_EXCLAMATION, seen.style & (wxYES_NO | wxICON_MASK | wxOK));
    EXPECT_EQ(frame, seen.parent);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));

    ASSERT_TRUE(PumpUntil([&] { return frame->m_gaugeProcessing->GetValue() >= 40; }));
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    guitest::Screenshot(frame, "updater_flash_running");
    WaitFor(WRITE_FILE_DONE);
    EXPECT_EQ(image, sim.Image(kUpdateImageAddress, image.size()));
    EXPECT_EQ(image.size() / 16, sim.Records().size());
    EXPECT_EQ(kDownloading + kSuccess, Status());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));

    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
}

// The simulated ESC takes the flashed firmware's header from its image: a
// new connect shows the version just flashed.
TEST_F(UpdateWindowTest, ReconnectAfterAnUpdateShowsTheFlashedVersion)
{
    Connect(LOGIN_TARGET_DONE);
    const std::vector<uint8_t> file =
        escsim::MakeUpdateFile(escsim::DefaultHwHeader(), escsim::DefaultFwHeader(), 5000, kNewVersion);
    WriteBytes("sample.qfu", std::string(file.begin(), file.end()));
    Take((fs::current_path() / "sample.qfu").string());
    frame->results.clear();
    ClickUpdate();
    WaitFor(WRITE_FILE_DONE);
    frame->results.clear();
    Connect(LOGIN_TARGET_DONE);
    EXPECT_EQ("1.03400", frame->m_textCtrlOldVersion->GetValue());
    EXPECT_EQ(kNewVersion, uint32_t{frame->m_FW_FileheaderTarget.FW_Version});
}

// Record addresses are 16 bits: a firmware area larger than that does not let
// an image reach past 0xFFFF (where its end would land on the boot loader).
TEST_F(UpdateWindowTest, ImagePastTheAddressSpaceIsRefusedWhateverTheArea)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Size = 0x12000;
    sim.SetHwHeader(hw);
    ConnectAndTake(LOGIN_TARGET_DONE, MakeImage(63488));
    sim.ClearDownload();
    SeenBox box;
    wxTEST_DIALOG({ ClickUpdate(); WaitFor(ComResult_t(DOWNLOAD_IMAGE_TOO_LARGE)); }, ExpectBox(&box));
    EXPECT_EQ(kNoHandler, box.message);
    EXPECT_EQ(kDownloading + kFailed, Status());
    EXPECT_EQ("1.03300", frame->m_textCtrlOldVersion->GetValue());
    ExpectFailureDisplay();
    EXPECT_FALSE(Sent(sim.Received(), 'S'));
    EXPECT_TRUE(sim.Records().empty());
}

// The file box only shows the file taken: disabled without one, read-only
// with one, also after a connect (which enables the panel's controls).
TEST_F(UpdateWindowTest, FileBoxIsDisabledUntilAFileIsTakenThenReadOnly)
{
    struct State {
        bool enabled;
        bool editable;
    };
    auto state = [&] { return State{frame->m_textCtrlFile->IsThisEnabled(), frame->m_textCtrlFile->IsEditable()}; };
    auto expect = [&](const char* when, bool enabled) {
        const State s = state();
        EXPECT_EQ(enabled, s.enabled) << when;
        EXPECT_FALSE(s.editable) << when;
    };
    expect("at start", false);
    Connect(LOGIN_TARGET_DONE);
    expect("after the connect", false);
    Take(WriteUpdateFile("new.qfu", Firmware(), MakeImage(100)));
    expect("after Load", true);
    frame->results.clear();
    ClickUpdate();
    WaitFor(WRITE_FILE_DONE);
    expect("after Update", true);
    frame->results.clear();
    Connect(LOGIN_TARGET_DONE);
    expect("after a new connect", false);
}

// Every line of the status box takes the box's new background colour.
TEST_F(UpdateWindowTest, StatusTextTakesEachNewColourWhole)
{
    std::vector<std::string> wrong;
    size_t coloured = 0;  // characters read back with a background of their own
    auto check = [&](ComResult_t result) {
        wxTextCtrl* box = frame->m_textCtrlStatus;
        const wxColour colour = box->GetBackgroundColour();
        for (long pos = 0; pos < box->GetLastPosition(); ++pos) {
            wxTextAttr attr;
            if (!box->GetStyle(pos, attr) || !attr.HasBackgroundColour())
                continue;
            ++coloured;
            if (attr.GetBackgroundColour() != colour)
                wrong.push_back(std::string(ComResultName(result)) + " at " + std::to_string(pos));
        }
    };
    std::vector<wxColour> colours;
    frame->Bind(escupdate::MyWorkerThreadEvent,
                [&](wxCommandEvent& e) {
                    e.Skip();
                    frame->CallAfter([&, r = ComResult_t(e.GetInt())] {
                        colours.push_back(frame->m_textCtrlStatus->GetBackgroundColour());
                        check(r);
                    });
                },
                escupdate::THREAD_END_EVT);
    frame->m_checkBoxPreserveConfig->SetValue(true);
    Connect(LOGIN_TARGET_DONE);  // yellow, green
    Take(WriteUpdateFile("new.qfu", Firmware(), MakeImage(5000)));
    SetFaults([](escsim::Faults& f) { f.downloadAnswers = {'n', 'e'}; });
    frame->results.clear();
    UpdateAnswering(wxID_NO);  // no restore
    WaitFor(UNKNOW_RESULT);  // orange
    guitest::Pump();
    EXPECT_NE(colours.end(), std::find(colours.begin(), colours.end(), kYellow));
    EXPECT_NE(colours.end(), std::find(colours.begin(), colours.end(), kGreen));
    EXPECT_EQ(kOrange, colours.back());
    EXPECT_GT(coloured, 0u);
    EXPECT_TRUE(wrong.empty()) << wrong.front();
}

// The file vanished between the Update button and the write.
TEST_F(UpdateWindowTest, MissingFileAtTheWriteEndsWithTheNoHandlerBox)
{
    ConnectAndTake(LOGIN_TARGET_DONE, MakeImage(100));
    fs::remove("new.qfu");
    SeenBox box;
    wxTEST_DIALOG({ ClickUpdate(); WaitFor(LOGIN_TARGET_ABORT); }, ExpectBox(&box));
    EXPECT_EQ(kNoHandler, box.message);
    EXPECT_EQ("Problem with update File-Path", Status());
    // The command has ended: the button offers a new connect, not an Abort.
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
    EXPECT_FALSE(Sent(sim.Received(), 'S'));
}

// The port does not open for the write: the port's box and the failed login.
TEST_F(UpdateWindowTest, PortMissingAtTheWriteShowsTheFailedLogin)
{
    ConnectAndTake(LOGIN_TARGET_DONE, MakeImage(100));
    fs::remove("comm.cfg");
    SeenBox box;
    wxTEST_DIALOG({ ClickUpdate(); WaitFor(LOGIN_TARGET_ERROR); }, ExpectBox(&box));
    EXPECT_EQ("Interface could not be opend!\nplease click Config to manage the Connection\n"
              "No port is named in \"comm.cfg\" (the file is missing or empty): choose the adapter in Config > "
              "Connection.",
              box.message);
    EXPECT_EQ("Connection Failed!!!!\nPlease check connections an Retry!\n", Status());
    EXPECT_EQ(kOrange, StatusColour());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    EXPECT_FALSE(frame->m_connect_status);
    EXPECT_TRUE(sim.Received().empty());
}

// ---------------------------------------------------------------------------
// While a command runs, Update and Load do nothing (and never wait).

TEST_F(UpdateWindowTest, UpdateAndLoadDoNothingWhileACommandRuns)
{
    Connect(LOGIN_TARGET_DONE);
    Take(WriteUpdateFile("new.qfu", Firmware(), MakeImage(100)));
    sim.PowerOff();
    sim.SetAutoPowerOn(-1);  // the next login waits
    ClickConnect();
    ASSERT_TRUE(PumpUntil([&] { return Status() == "Waiting for target, please apply or cycle power\n"; }));
    frame->results.clear();

    ClickUpdate();  // would wait for the login without end
    Choose(frame->m_menuItemLoad);  // a dialog would fail the test
    guitest::Pump();
    EXPECT_EQ(LOGIN_TARGET, frame->m_Command.load());
    EXPECT_TRUE(frame->WorkerRunning());
    EXPECT_EQ("No Update File!", frame->m_textCtrlFile->GetValue());

    ClickConnect();  // Abort
    WaitFor(LOGIN_TARGET_ERROR);
    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), frame->results);
    EXPECT_TRUE(sim.Records().empty());
}

// Update, File > Load and (while the record is written after the image)
// Connect, tried during each command: off, their handlers called anyway do
// nothing, and the command's outcome offers them again where it may.
TEST_F(UpdateWindowTest, ControlsThatStartACommandAreOffWhileOneRuns)
{
    struct Control {
        const char* name;
        std::function<bool()> enabled;
        std::function<void()> use;
    };
    const Control controls[] = {
        {"Connect", [&] { return frame->m_buttonConnect->IsThisEnabled(); }, [&] { ClickConnect(); }},
        {"Update", [&] { return frame->m_buttonUpdate->IsThisEnabled(); }, [&] { ClickUpdate(); }},
        {"File > Load", [&] { return frame->m_menuItemLoad->IsEnabled(); }, [&] { Choose(frame->m_menuItemLoad); }},
    };
    auto tryControls = [&](const std::string& during, bool connectAborts) {
        for (const Control& c : controls) {
            if (connectAborts && std::string(c.name) == "Connect") {
                EXPECT_TRUE(c.enabled()) << during;
                EXPECT_EQ("Abort", frame->m_buttonConnect->GetLabel()) << during;
                continue;
            }
            EXPECT_FALSE(c.enabled()) << c.name << " during " << during;
            const long number = frame->CommandNumber();
            const ComCommand_t command = frame->m_Command.load();
            const wxString status = Status();
            const wxString file = frame->m_textCtrlFile->GetValue();
            const wxString label = frame->m_buttonConnect->GetLabel();
            c.use();  // a dialog would fail the test
            EXPECT_EQ(number, frame->CommandNumber()) << c.name << " during " << during;
            EXPECT_EQ(command, frame->m_Command.load()) << c.name << " during " << during;
            EXPECT_EQ(status, Status()) << c.name << " during " << during;
            EXPECT_EQ(file, frame->m_textCtrlFile->GetValue()) << c.name << " during " << during;
            EXPECT_EQ(label, frame->m_buttonConnect->GetLabel()) << c.name << " during " << during;
            EXPECT_FALSE(gAbortWorkerThread.load()) << c.name << " during " << during;
        }
    };
    auto expectOn = [&](const std::string& after, bool update) {
        EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled()) << after;
        EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel()) << after;
        EXPECT_EQ(update, frame->m_buttonUpdate->IsThisEnabled()) << after;
        EXPECT_TRUE(frame->m_menuItemLoad->IsEnabled()) << after;
    };

    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_Version = 3;  // records of 16 bytes: a download long enough to try in
    sim.SetHwHeader(hw);
    frame->m_checkBoxPreserveConfig->SetValue(true);  // record read and backup at each connect
    const std::string path = WriteUpdateFile("new.qfu", Firmware(), MakeImage(4000));

    // A connect (as from the command line, with the file kept) waiting for the ESC.
    sim.SetAutoPowerOn(-1);
    frame->SetFilePath(path, true);
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    tryControls("a connect waiting for the ESC", true);
    sim.PowerOn();
    WaitFor(LOGIN_TARGET_DONE);
    expectOn("a connect", true);

    // A connect after the ESC's answer.
    sim.PowerOff();
    sim.SetAutoPowerOn(0);
    frame->results.clear();
    bool tried = false;
    frame->afterResult = [&](ComResult_t result) {
        if (result == REACTION_FROM_TARGET && !tried) {
            tried = true;
            tryControls("a connect after the ESC's answer", true);
        }
    };
    frame->SetFilePath(path, true);
    WaitFor(LOGIN_TARGET_DONE);
    frame->afterResult = nullptr;
    EXPECT_TRUE(tried);
    expectOn("a connect", true);

    // The image download.
    sim.SetPacing(true);
    frame->results.clear();
    UpdateAnswering(wxID_NO);  // no restore
    ASSERT_EQ(WRITE_FILE, frame->m_Command.load());
    tryControls("the image download", true);
    WaitFor(WRITE_FILE_DONE);
    expectOn("an update", false);  // a new update needs a file taken again

    // The record written after the image, at 9600: Connect is off too (the
    // write is not stopped).
    sim.PowerOff();
    SetFaults([](escsim::Faults& f) { f.baudProposal = 9600; });
    frame->results.clear();
    Connect(LOGIN_TARGET_DONE);
    Take(WriteUpdateFile("small.qfu", Firmware(), MakeImage(100)));
    frame->results.clear();
    UpdateAnswering(wxID_YES);  // restore the saved record
    ASSERT_TRUE(PumpUntil([&] { return Status().Contains("Writing config...\n"); }));
    ASSERT_TRUE(frame->results.empty());
    EXPECT_EQ("Reconnect", frame->m_buttonConnect->GetLabel());
    tryControls("the record write after the image", false);
    WaitFor(WRITE_FILE_DONE);
    EXPECT_EQ(1u, sim.GetStats().writesCompleted);
    expectOn("an update with the record", false);
}

// ---------------------------------------------------------------------------
// The file dialog and the chosen file.

struct SeenFileDialog {
    int shown = 0;
    wxString message, directory, filename, wildcard;
    long style = 0;
    wxWindow* parent = nullptr;
};

class ExpectFileDialog : public wxExpectModalBase<wxFileDialog, ExpectFileDialog> {
public:
    ExpectFileDialog(SeenFileDialog* seen, int answer) : m_seen(seen), m_answer(answer) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override
    {
        ++m_seen->shown;
        m_seen->message = dlg->GetMessage();
        m_seen->directory = dlg->GetDirectory();
        m_seen->filename = dlg->GetFilename();
        m_seen->wildcard = dlg->GetWildcard();
        m_seen->style = dlg->GetWindowStyle();
        m_seen->parent = dlg->GetParent();
        return m_answer;
    }

private:
    SeenFileDialog* m_seen;
    int m_answer;
};

TEST_F(UpdateWindowTest, FileDialogListsTheDevicesFilesAndCancelChangesNothing)
{
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_ID = 0x1234ABCD;
    sim.SetHwHeader(hw);
    FW_Header_t fw = escsim::DefaultFwHeader();
    fw.FW_ID = hw.HW_ID;
    sim.SetFwHeader(fw);
    Connect(LOGIN_TARGET_DONE);
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());

    SeenFileDialog seen;
    wxTEST_DIALOG(Choose(frame->m_menuItemLoad), ExpectFileDialog(&seen, wxID_CANCEL));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ("Open Zelto-Firmware-Update-File", seen.message);
    EXPECT_EQ("Specific file (Serial#Id.qfu)|*12345#001234ABCD.qfu", seen.wildcard);
    EXPECT_EQ(wxFileName(".").GetAbsolutePath(), wxFileName(seen.directory).GetAbsolutePath());
    EXPECT_TRUE(seen.filename.empty());
    EXPECT_TRUE(seen.style & wxFD_OPEN);
    EXPECT_EQ(frame, seen.parent);
    EXPECT_EQ("No Update File!", frame->m_textCtrlFile->GetValue());
    EXPECT_FALSE(frame->m_file_path_selected);
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());
    // A GTK file chooser that was never shown gives no path back, so the
    // chosen file is taken through TakeChosenFile in the other tests.
}

TEST_F(UpdateWindowTest, ChosenFileThatDoesNotOpenShowsItsBox)
{
    const std::string missing = (fs::current_path() / "gone" / "12345#001A2B3C4D.qfu").string();
    SeenBox box;
    frame->m_textCtrlStatus->ChangeValue("before");
    wxTEST_DIALOG(frame->TakeChosenFile(missing), ExpectBox(&box));
    EXPECT_EQ("Can't open " + missing + "\nPath: " + (fs::current_path() / "gone").string() +
                  "\nName: 12345#001A2B3C4D.qfu",
              box.message);
    EXPECT_EQ("Selected file", box.caption);
    EXPECT_EQ(wxOK | wxCENTRE, box.style & (wxOK | wxCENTRE | wxYES_NO | wxICON_MASK));
    EXPECT_EQ(frame, box.parent);
    EXPECT_FALSE(frame->m_file_path_selected);
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());  // not connected
    EXPECT_TRUE(Status().empty());

    Connect(LOGIN_TARGET_DONE);
    wxTEST_DIALOG(frame->TakeChosenFile(missing), ExpectBox(&box));
    EXPECT_EQ(2, box.shown);
    EXPECT_TRUE(frame->m_buttonUpdate->IsThisEnabled());  // follows the connection
}

// A FIFO chosen as the update file would block a plain open, and with it the
// window: it is a file that does not open, at once.
TEST_F(UpdateWindowTest, ChosenFifoDoesNotOpenAndDoesNotBlock)
{
    const std::string fifo = (fs::current_path() / "12345#001A2B3C4D.qfu").string();
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // Frees a reader blocked on the FIFO after a second, so that a blocking
    // open fails the test instead of hanging it.
    std::atomic<bool> done{false};
    std::thread guard([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        while (!done) {
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    SeenBox box;
    const auto start = std::chrono::steady_clock::now();
    wxTEST_DIALOG(frame->TakeChosenFile(fifo), ExpectBox(&box));
    const auto took = std::chrono::steady_clock::now() - start;
    done = true;
    guard.join();
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(1, box.shown);
    EXPECT_EQ("Selected file", box.caption);
    EXPECT_FALSE(frame->m_file_path_selected);
}

// ---------------------------------------------------------------------------
// The command line: the file taken, the connect started without a click.

TEST_F(UpdateWindowTest, CommandLineFileIsConnectedToAndFlashed)
{
    frame->Destroy();
    guitest::Pump();
    frame = nullptr;
    const std::vector<uint8_t> image = MakeImage(4000);
    const std::string path = WriteUpdateFile("12345#001A2B3C4D.qfu", Firmware(), image);
    wxArrayString args;
    args.Add("escupdate");
    args.Add(path);
    auto* started = new UpdaterProbe(nullptr);
    ASSERT_EQ(started, ShowUpdater(started, args));
    EXPECT_EQ(path, started->m_textCtrlFile->GetValue());
    EXPECT_TRUE(started->m_file_path_selected);
    EXPECT_EQ("Abort", started->m_buttonConnect->GetLabel());
    EXPECT_NE(DONE, started->m_Command.load());  // no click
    ASSERT_TRUE(PumpUntil([&] { return started->m_connect_status && !started->WorkerRunning(); }));

    EXPECT_EQ(path, started->m_textCtrlFile->GetValue());
    EXPECT_EQ("1.03400", started->m_textCtrlVersion->GetValue());  // the file's, not "Not loaded"
    EXPECT_EQ(kGreen, started->m_textCtrlVersion->GetBackgroundColour());
    EXPECT_EQ("1.03300", started->m_textCtrlOldVersion->GetValue());
    EXPECT_TRUE(started->m_buttonUpdate->IsThisEnabled());
    EXPECT_EQ("Reconnect", started->m_buttonConnect->GetLabel());

    Click(started->m_buttonUpdate);
    ASSERT_TRUE(PumpUntil([&] { return started->m_textCtrlStatus->GetValue().EndsWith(kSuccess) &&
                                       !started->WorkerRunning(); }));
    EXPECT_EQ(image, sim.Image(kUpdateImageAddress, image.size()));
    EXPECT_EQ("1.03400", started->m_textCtrlOldVersion->GetValue());
    EXPECT_EQ(kGreen, started->m_textCtrlOldVersion->GetBackgroundColour());
}

}  // namespace
