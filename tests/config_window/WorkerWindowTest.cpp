// The window's worker thread and its events against the simulated ESC.
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <wx/gauge.h>

#include "WindowFixture.h"

std::atomic<int> g_workerBodyResult{0};
std::atomic<int> g_workerBodies{0};

namespace {

using namespace std::chrono_literals;

bool SameBytes(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

class WorkerWindowTest : public WindowTest {};

TEST_P(WorkerWindowTest, ConnectFillsRecordHeadersAndTexts)
{
    RunCommand(LOGIN_TARGET, 2);

    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), frame->results);
    EXPECT_EQ(DONE, frame->Command());
    EXPECT_EQ(LOGIN_TARGET_DONE, frame->CommandResult());
    const EEConfig record = sim.Record();
    const Boot_Header_t hw = escsim::DefaultHwHeader();
    const FW_Header_t fw = escsim::DefaultFwHeader();
    EXPECT_TRUE(SameBytes(&record, &frame->Record(), sizeof record));
    EXPECT_TRUE(SameBytes(&hw, &frame->HwHeader(), sizeof hw));
    EXPECT_TRUE(SameBytes(&fw, &frame->FwHeader(), sizeof fw));
    EXPECT_STREQ(L"1.03300", frame->SwVersionText());
    EXPECT_STREQ(L"12345", frame->SerialText());
    EXPECT_EQ(115200u, frame->Baud());
    // The record read's progress reached the gauge.
    EXPECT_EQ(100, frame->m_gaugeProcessing->GetValue());
}

TEST_P(WorkerWindowTest, ReadAndWriteRunTheirOneCommand)
{
    RunCommand(LOGIN_TARGET, 2);
    EEConfig changed = sim.Record();
    changed.PGain = 131;
    sim.SetRecord(changed);
    sim.ClearReceived();

    RunCommand(READ_EEPROM, 1);
    EXPECT_EQ((std::vector<ComResult_t>{READ_EEPROM_DONE}), ResultsFrom(2));
    EXPECT_TRUE(SameBytes(&changed, &frame->Record(), sizeof changed));
    EXPECT_EQ((std::vector<uint8_t>{'R'}), sim.Received());

    frame->Record().PGain = 99;
    frame->Record().Crc = EECONFIG_END_MARKER;
    sim.ClearReceived();
    RunCommand(WRITE_EEPROM, 1);
    EXPECT_EQ((std::vector<ComResult_t>{WRITE_EEPROM_DONE}), ResultsFrom(3));
    const EEConfig written = sim.Record();
    EXPECT_TRUE(SameBytes(&frame->Record(), &written, sizeof written));
    EXPECT_EQ('W', sim.Received().front());
    EXPECT_EQ(1u + EECONFIG_SIZE, sim.Received().size());
}

TEST_P(WorkerWindowTest, AbortDuringTheLoginWaitEndsAsAFailedConnect)
{
    sim.SetAutoPowerOn(-1);  // nobody powers the ESC
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));

    // While the worker waits for the login nothing touches the record and
    // nothing waits for that worker.
    EXPECT_TRUE(frame->RecordBusy());
    EXPECT_FALSE(frame->WaitForPrevious());
    EXPECT_FALSE(frame->Start(READ_EEPROM));
    // A thread end is handled only while the command is DONE.
    frame->QueueThreadEnd(LOGIN_TARGET_DONE, frame->CommandNumber());
    guitest::Pump();
    EXPECT_TRUE(frame->results.empty());

    gAbortWorkerThread = true;
    ASSERT_TRUE(PumpUntil([&] { return !frame->results.empty(); }, 10s));
    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), frame->results);
    EXPECT_EQ(DONE, frame->Command());
    EXPECT_FALSE(frame->RecordBusy());
}

// Each cause of a port that does not open: the program's own text, below it
// the port's name with the reason and what to do; then the failed connect.
TEST_P(WorkerWindowTest, PortErrorBoxNamesThePortAndTheReason)
{
    const bool de = lang() == Language::German;
    const std::string sim_port = sim.SlavePath();
    struct Case {
        const char* what;
        std::function<void()> make;
        std::wstring line;
    };
    int locked = -1;
    const Case cases[] = {
        {"no comm.cfg", [&] { std::filesystem::remove(dir / "comm.cfg"); },
         de ? L"In \"comm.cfg\" ist keine Schnittstelle eingetragen (die Datei fehlt oder ist leer): wählen Sie "
              L"den Adapter unter Konfiguration > Verbindung."
            : L"No port is named in \"comm.cfg\" (the file is missing or empty): choose the adapter in Config > "
              L"Connection."},
        {"missing device", [&] { WritePortFile("/dev/ttyUSB-gone"); },
         de ? L"/dev/ttyUSB-gone: Gerät nicht vorhanden (No such file or directory). Stecken Sie den Adapter ein "
              L"oder wählen Sie ihn unter Konfiguration > Verbindung."
            : L"/dev/ttyUSB-gone: no such device (No such file or directory). Plug the adapter in, or choose it in "
              L"Config > Connection."},
        {"not a terminal", [&] { WritePortFile("/dev/null"); },
         de ? L"/dev/null: keine serielle Schnittstelle. Wählen Sie den Adapter unter Konfiguration > Verbindung."
            : L"/dev/null: not a serial port. Choose the adapter in Config > Connection."},
        {"busy",
         [&] {
             WritePortFile(sim_port);
             locked = ::open(sim_port.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
             ASSERT_GE(locked, 0);
             ASSERT_EQ(::flock(locked, LOCK_EX | LOCK_NB), 0);
         },
         wxString(sim_port).ToStdWstring() +
             (de ? L": von einem anderen Programm belegt. Schließen Sie das andere Programm und verbinden Sie erneut."
                 : L": in use by another program. Close the other program, then connect again.")},
    };
    const wxString text = de ? wxString(L"USB-COM-Schnittstelle könnte nicht geöffnet werden\nBitte überprüfen Sie "
                                        L"Ihre COM-Port Einstellungen")
                             : wxString("USB-COM Interface could not be opend!\n please Check comm-settings!");
    for (const Case& c : cases) {
        c.make();
        frame->results.clear();
        const EEConfig before = frame->Record();
        SeenBox seen;
        size_t resultsWhileBoxOpen = 99;
        // The box's own event loop handles the events queued behind it.
        auto during = [&] {
            ASSERT_TRUE(WaitUntil([&] { return !frame->RecordBusy(); }));
            guitest::Pump();
            resultsWhileBoxOpen = frame->results.size();
        };
        wxTEST_DIALOG(
            {
                ASSERT_TRUE(frame->Start(READ_EEPROM));
                ASSERT_TRUE(PumpUntil([&] { return !frame->results.empty(); }));
            },
            ExpectBox(&seen, wxID_OK, during));

        EXPECT_EQ(1, seen.shown) << c.what;
        EXPECT_EQ(text + "\n" + c.line, seen.message) << c.what;
        EXPECT_EQ(de ? wxString(L"Fehler: USB-COM Schnittstelle") : wxString("Error opening interface"), seen.caption);
        EXPECT_EQ(wxOK | wxICON_INFORMATION, seen.style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK));
        EXPECT_EQ(0u, resultsWhileBoxOpen);
        EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), frame->results);
        EXPECT_TRUE(SameBytes(&before, &frame->Record(), sizeof before));
    }
    ::close(locked);
    EXPECT_TRUE(sim.Received().empty());
}

// The events of a replaced command are never taken for the newer one's, even
// when they are handled after it has ended.
TEST_P(WorkerWindowTest, EndOfAReplacedCommandIsIgnored)
{
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    ASSERT_TRUE(WaitUntil([&] { return frame->Command() == DONE && !frame->RecordBusy(); }));
    // The connect's events are still queued; a Read replaces it.
    ASSERT_TRUE(frame->Start(READ_EEPROM));
    ASSERT_TRUE(WaitUntil([&] { return frame->Command() == DONE && !frame->RecordBusy(); }));

    guitest::Pump();
    ASSERT_TRUE(PumpUntil([&] { return !frame->results.empty(); }));
    EXPECT_EQ((std::vector<ComResult_t>{READ_EEPROM_DONE}), frame->results);

    // An end event of an older number while the command is DONE.
    frame->QueueThreadEnd(LOGIN_TARGET_DONE, frame->CommandNumber() - 1);
    guitest::Pump();
    EXPECT_EQ(1u, frame->results.size());
}

// A connect that has answered can be replaced: the new command waits for the
// old worker (bounded: it is past the login), and the old one's end is ignored.
TEST_P(WorkerWindowTest, NewCommandAfterTheAnswerWaitsForTheConnect)
{
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    ASSERT_TRUE(PumpUntil([&] { return !frame->results.empty(); }));
    ASSERT_EQ(REACTION_FROM_TARGET, frame->results.front());

    ASSERT_TRUE(frame->Start(READ_EEPROM));  // joins the connect's worker
    ASSERT_TRUE(PumpUntil([&] { return frame->results.size() >= 2 && !frame->RecordBusy(); }));
    guitest::Pump();
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, READ_EEPROM_DONE}), frame->results);
}

struct GaugeCase {
    int reported;
    int shown;
};

TEST_P(WorkerWindowTest, ProgressOutsideItsRangeNeverReachesTheGauge)
{
    const GaugeCase cases[] = {{42, 42}, {150, 100}, {-5, 0}, {100, 100}, {100, 100}, {0, 0}};
    for (const GaugeCase& c : cases) {
        frame->SetGaugeProcessValue(c.reported);
        EXPECT_EQ(c.shown, frame->GaugeValue()) << c.reported;
        guitest::Pump();
        EXPECT_EQ(c.shown, frame->m_gaugeProcessing->GetValue()) << c.reported;
    }
}

INSTANTIATE_FOR_BOTH_LANGUAGES(WorkerWindowTest);

class WindowDestroyTest : public WindowTest {};

TEST_P(WindowDestroyTest, ClosingDuringTheLoginWaitAbortsAndJoinsTheWorker)
{
    sim.SetAutoPowerOn(-1);
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    ASSERT_EQ(0, g_workerBodies.load());

    frame->Destroy();
    guitest::Pump();
    frame = nullptr;
    EXPECT_EQ(1, g_workerBodies.load());
    EXPECT_EQ(LOGIN_TARGET_ERROR, g_workerBodyResult.load());
    EXPECT_TRUE(gAbortWorkerThread.load());
}

TEST_P(WindowDestroyTest, ClosingDuringARecordReadWaitsForTheTransfer)
{
    RunCommand(LOGIN_TARGET, 2);
    sim.SetPacing(true);  // a read then takes its wire time
    const unsigned answered = sim.GetStats().commandsAnswered;
    ASSERT_TRUE(frame->Start(READ_EEPROM));
    ASSERT_TRUE(WaitUntil([&] { return sim.GetStats().commandsAnswered > answered; }));

    frame->Destroy();
    guitest::Pump();
    frame = nullptr;
    EXPECT_EQ(2, g_workerBodies.load());
    EXPECT_EQ(READ_EEPROM_DONE, g_workerBodyResult.load());
}

INSTANTIATE_TEST_SUITE_P(English, WindowDestroyTest, ::testing::Values(Language::English), LanguageParamName);

}  // namespace
