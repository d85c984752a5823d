// The configuration tool's main window, shown, with a simulated ESC behind
// "comm.cfg" in a temporary working directory.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "BothLanguages.h"
#include "EscSim.h"
#include "ExpectBox.h"
#include "GuiTest.h"
#include "TestFiles.h"
#include "TimeScale.h"
#include "Zelto_ConfigMainFrame.h"
#include "serial.h"

// Worker results as the probe saw them when the worker body returned.
extern std::atomic<int> g_workerBodyResult;
extern std::atomic<int> g_workerBodies;

// Test access to the window: records the results it reacts to and reaches
// the worker operations.
class ConfigWindowProbe : public Zelto_ConfigMainFrame {
public:
    // Tests click as fast as a program can: Connect takes every click here,
    // none is late and no two make a double click. Tests of its guard give it
    // a clock (UseClickClock), and with it the real interval and the
    // double-click time the window took from the toolkit.
    explicit ConfigWindowProbe(Language lang)
        : Zelto_ConfigMainFrame(nullptr, lang), windowDoubleClickTime(m_connectClickGuard.DoubleClickTime())
    {
        m_connectClickGuard.SetInterval({});
        m_connectClickGuard.SetDoubleClickTime({});
    }

    // The double-click time the window gave its Connect guard.
    const ConnectClickGuard::Clock::duration windowDoubleClickTime;

    std::vector<ComResult_t> results;  // OnCommandResult, in order
    // Called after the window has reacted to each result.
    std::function<void(ComResult_t)> afterResult;

    bool Start(ComCommand_t command) { return StartThreadJob(command); }
    bool RecordBusy() const { return WorkerMayTouchRecord(); }
    void EnablePages(bool enable) { EnableAllPanels(enable); }
    // A thread-end event without an outcome, as an early answer of the given
    // command number is posted.
    void QueueEarlyAnswer(long number) { PostWorkerEvent(THREAD_END_EVT, REACTION_FROM_TARGET, number); }
    long CommandNumber() const { return m_commandNumber.load(); }
    ComCommand_t Command() const { return m_Command.load(); }
    ComResult_t CommandResult() const { return m_CommandResult.load(); }
    uint32_t Baud() const { return m_Baud.load(); }
    int GaugeValue() const { return m_gaugeValue.load(); }
    wxStaticBitmap* Logo() const { return m_bitmapLogo; }
    EEConfig& Record() { return Config; }
    const Boot_Header_t& HwHeader() const { return m_HW_Fileheader; }
    const FW_Header_t& FwHeader() const { return m_FW_FileheaderTarget; }
    const wchar_t* SwVersionText() const { return m_StringSW_Version; }
    const wchar_t* SerialText() const { return m_StringSerial; }
    bool FixedBattCapEna() const { return m_FixedBattCapEna; }
    int ReservedTeleType() const { return m_reservedTeleType; }
    const SpinUpTripple_t* SpinUpPresets() const { return SpinUpChoicesCompare; }
    const GovernorSet_t* GovernorP() const { return GovernorSetP; }
    const uint8_t* GovernorI() const { return GovernorSetI; }
    int UserPGain() const { return TargetSpecificUserPGain; }
    int UserIGain() const { return TargetSpecificUserIGain; }
    FW_Header_t& FirmwareHeader() { return m_FW_FileheaderTarget; }
    void ShowLogValues() { CopyLogValuesToWidgets(); }
    void StoreLogCounters() { CopyLogCountersToConfig(); }
    void ToConfig() { CopyWidgetValuesToConfig(); }
    // Connect's guard with the real interval and the window's double-click
    // time on the clock now.
    void UseClickClock(ConnectClickGuard::Now now)
    {
        m_connectClickGuard = ConnectClickGuard(std::move(now));
        m_connectClickGuard.SetDoubleClickTime(windowDoubleClickTime);
        ApplyCommandControls();
    }
    bool ConnectTakesClick() const { return m_connectClickGuard.TakesClick(); }
    // Answers File > Load and Save in place of the file dialog.
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // Clicks on Connect that reached its handler, counted or not.
    int connectClicks = 0;

protected:
    void OnCommandResult(ComResult_t result) override
    {
        results.push_back(result);
        Zelto_ConfigMainFrame::OnCommandResult(result);
        if (afterResult)
            afterResult(result);
    }
    void OnButtonConnectClicked(wxCommandEvent& event) override
    {
        ++connectClicks;
        Zelto_ConfigMainFrame::OnButtonConnectClicked(event);
    }

private:
    // The worker body, noting its result; runs also while the window is being
    // destroyed (only globals are touched after the body).
    wxThread::ExitCode Entry() override
    {
        const int result = DoStateMachine(m_request);
        g_workerBodyResult = result;
        ++g_workerBodies;
        return 0;
    }
};

class WindowTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        ser_timing = {testsupport::ScaledMs(100), testsupport::ScaledMs(60)};
        gAbortWorkerThread = false;
        g_workerBodies = 0;
        g_workerBodyResult = 0;
        cwd = std::make_unique<ScopedWorkingDir>(dir.path());
        WritePortFile(sim.SlavePath());
        sim.SetAutoPowerOn(0);

        guitest::SetProgramLanguage(lang());
        frame = new ConfigWindowProbe(lang());
        frame->Show();
        guitest::Pump();
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        guitest::Pump();
        cwd.reset();
        ser_timing_reset();
        gAbortWorkerThread = false;
        guitest::SetProgramLanguage(Language::English);
    }

    Language lang() const { return GetParam(); }

    void WritePortFile(const std::string& name) { std::ofstream(dir / "comm.cfg") << name; }

    // Pumps events until cond holds; false when it did not within limit.
    static bool PumpUntil(const std::function<bool()>& cond, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        return guitest::PumpUntil(cond, limit);
    }

    // Waits without handling any event until cond holds.
    static bool WaitUntil(const std::function<bool()>& cond, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // Starts a command and handles events until the window has reacted to n results.
    void RunCommand(ComCommand_t command, size_t n)
    {
        const size_t before = frame->results.size();
        ASSERT_TRUE(frame->Start(command));
        ASSERT_TRUE(PumpUntil([&] { return frame->results.size() >= before + n && !frame->RecordBusy(); }));
    }

    // The results since the first `from`.
    std::vector<ComResult_t> ResultsFrom(size_t from) const
    {
        return std::vector<ComResult_t>(frame->results.begin() + from, frame->results.end());
    }

    escsim::EscSim sim;
    TempDir dir{"esc-window"};
    std::unique_ptr<ScopedWorkingDir> cwd;
    ConfigWindowProbe* frame = nullptr;
};

