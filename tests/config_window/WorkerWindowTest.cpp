// The window's worker thread and its events against the simulated ESC.
#include <chrono>
#include <cstring>
#include <thread>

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
    EXPECT_FALSE(frame->Start(READ_EEPROM));
    // An early answer of another command is not this connect's.
    frame->QueueEarlyAnswer(frame->CommandNumber() - 1);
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
        const int bodies = g_workerBodies.load();
        auto during = [&] {
            // The outcome waits for the box; the worker has ended.
            ASSERT_TRUE(WaitUntil([&] { return g_workerBodies.load() > bodies; }));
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

// After the ESC's answer the connect goes on (baud change, headers, record):
// no other command starts before its outcome has been applied, so its checks
// always run and nothing of it is dropped.
TEST_P(WorkerWindowTest, NoCommandStartsBeforeTheConnectsOutcome)
{
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    ASSERT_TRUE(PumpUntil([&] { return !frame->results.empty(); }));
    ASSERT_EQ(REACTION_FROM_TARGET, frame->results.front());
    EXPECT_EQ(DONE, frame->Command());
    EXPECT_TRUE(frame->RecordBusy());
    EXPECT_FALSE(frame->Start(READ_EEPROM));
    EXPECT_FALSE(frame->m_buttonRead->IsThisEnabled());
    EXPECT_FALSE(frame->m_buttonWrite->IsThisEnabled());

    ASSERT_TRUE(PumpUntil([&] { return frame->results.size() >= 2 && !frame->RecordBusy(); }));
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), frame->results);
    EXPECT_TRUE(frame->m_buttonRead->IsThisEnabled());
    RunCommand(READ_EEPROM, 1);
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE, READ_EEPROM_DONE}), frame->results);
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
        guitest::Pump();
        EXPECT_EQ(c.shown, frame->GaugeValue()) << c.reported;
        EXPECT_EQ(c.shown, frame->m_gaugeProcessing->GetValue()) << c.reported;
    }
}

INSTANTIATE_FOR_BOTH_LANGUAGES(WorkerWindowTest);

class WindowDestroyTest : public WindowTest {
protected:
    // Closes the window, which joins its worker: the worker body ran `bodies`
    // times in all and the last ended with result.
    void CloseAndExpectJoined(int bodies, int result)
    {
        frame->Destroy();
        guitest::Pump();
        frame = nullptr;
        EXPECT_EQ(bodies, g_workerBodies.load());
        EXPECT_EQ(result, g_workerBodyResult.load());
    }
};

TEST_P(WindowDestroyTest, ClosingDuringTheLoginWaitAbortsAndJoinsTheWorker)
{
    sim.SetAutoPowerOn(-1);
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    ASSERT_EQ(0, g_workerBodies.load());
    CloseAndExpectJoined(1, LOGIN_TARGET_ERROR);
    EXPECT_TRUE(gAbortWorkerThread.load());
}

// A line that never falls silent (a wrong device on the port) keeps the login
// in its first drain; closing still aborts it and joins the worker.
TEST_P(WindowDestroyTest, ClosingDuringAConnectOnAStreamingLineJoinsTheWorker)
{
    escsim::Faults f;
    f.stream = escsim::Stream::Always;
    sim.SetFaults(f);
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(0, g_workerBodies.load());
    const auto start = std::chrono::steady_clock::now();
    CloseAndExpectJoined(1, LOGIN_TARGET_ERROR);
    // The promise to the user, not a speed: closing ends within 2 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2 * testsupport::kTimeScale));
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_TRUE(sim.Received().empty()) << "the login byte went out on a line that never fell silent";
}

// Closing sets the abort flag, which the record read sees within its wait.
TEST_P(WindowDestroyTest, ClosingDuringARecordReadAbortsTheTransfer)
{
    RunCommand(LOGIN_TARGET, 2);
    sim.SetPacing(true);  // a read then takes its wire time
    const unsigned answered = sim.GetStats().commandsAnswered;
    ASSERT_TRUE(frame->Start(READ_EEPROM));
    ASSERT_TRUE(WaitUntil([&] { return sim.GetStats().commandsAnswered > answered; }));
    CloseAndExpectJoined(2, READ_EEPROM_ERROR);
}

INSTANTIATE_TEST_SUITE_P(English, WindowDestroyTest, ::testing::Values(Language::English), LanguageParamName);

}  // namespace
