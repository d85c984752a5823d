// The updater's window against the simulated ESC on a pseudo-terminal: a
// probe that records the results the window reacted to, and the fixture.
#pragma once

#include "UpdaterFixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "ConfigBackup.h"
#include "EscSim.h"
#include "UpdaterWorker.h"
#include "WorkerEvent.h"
#include "serial.h"

// The window, recording the results it reacted to.
class ResultProbe : public UpdaterProbe {
public:
    using UpdaterProbe::UpdaterProbe;
    using FW_MainFrame::FileOpen;
    using FW_MainFrame::GetTypeStringHw;
    using FW_MainFrame::TakeChosenFile;
    std::vector<ComResult_t> results;
    // Called after the window has reacted to each result.
    std::function<void(ComResult_t)> afterResult;
    // The rate the latest command was started at.
    unsigned RequestBaud() const { return m_request.baud; }
    // Number of the latest command started.
    long CommandNumber() const { return m_commandNumber; }
    // A thread-end event without an outcome, as the early answer of the given
    // command number is posted.
    void QueueEarlyAnswer(long number)
    {
        QueueWorkerEvent(*this, wxCommandEvent(escupdate::MyWorkerThreadEvent, escupdate::THREAD_END_EVT),
                         REACTION_FROM_TARGET, number);
    }

protected:
    void OnCommandResult(ComResult_t result) override
    {
        results.push_back(result);
        UpdaterProbe::OnCommandResult(result);
        if (afterResult)
            afterResult(result);
    }
};

class SimWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ser_timing = {100, 60};
        gAbortWorkerThread = false;
        gBaud = kStartBaud;
        cwd = std::make_unique<ScopedWorkingDir>(dir.path());
        std::ofstream("comm.cfg") << sim.SlavePath();
        sim.SetAutoPowerOn(0);
        frame = new ResultProbe(nullptr);
        frame->Show();
        guitest::Pump();
    }
    void TearDown() override
    {
        for (wxWindow* win : wxTopLevelWindows)
            win->Destroy();
        guitest::Pump();
        cwd.reset();
        ser_timing_reset();
        gAbortWorkerThread = false;
        gBaud = kStartBaud;
    }

    static bool PumpUntil(const std::function<bool()>& cond, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        return guitest::PumpUntil(cond, limit);
    }

    static void Click(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    void ClickConnect() { Click(frame->m_buttonConnect); }

    // A click on Connect that the window ignores: nothing starts, stops or
    // changes.
    void ExpectConnectClickIgnored(const char* what)
    {
        const long number = frame->CommandNumber();
        const ComCommand_t command = frame->m_Command.load();
        const bool running = frame->WorkerRunning();
        const bool aborting = gAbortWorkerThread.load();
        const size_t results = frame->results.size();
        const wxString label = frame->m_buttonConnect->GetLabel();
        const wxString status = Status();
        const wxString file = frame->m_textCtrlFile->GetValue();
        ClickConnect();
        guitest::Pump();
        EXPECT_EQ(number, frame->CommandNumber()) << what;
        EXPECT_EQ(command, frame->m_Command.load()) << what;
        EXPECT_EQ(running, frame->WorkerRunning()) << what;
        EXPECT_EQ(aborting, gAbortWorkerThread.load()) << what;
        EXPECT_EQ(results, frame->results.size()) << what;
        EXPECT_EQ(label, frame->m_buttonConnect->GetLabel()) << what;
        EXPECT_EQ(status, Status()) << what;
        EXPECT_EQ(file, frame->m_textCtrlFile->GetValue()) << what;
    }

    // Chooses a menu item as the menu bar does (whatever its state).
    void Choose(wxMenuItem* item)
    {
        wxCommandEvent event(wxEVT_MENU, item->GetId());
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    wxMenuItem* ExitItem() const { return frame->m_menubar->GetMenu(0)->FindItemByPosition(1); }

    bool Reacted(ComResult_t r) const
    {
        return std::find(frame->results.begin(), frame->results.end(), r) != frame->results.end();
    }

    // Handles events until the window has reacted to last and no worker runs
    // any more.
    void WaitFor(ComResult_t last)
    {
        ASSERT_TRUE(PumpUntil([&] { return Reacted(last) && !frame->WorkerRunning(); }));
    }

    // Connects and waits for last.
    void Connect(ComResult_t last)
    {
        ClickConnect();
        WaitFor(last);
    }

    void SetFaults(const std::function<void(escsim::Faults&)>& change)
    {
        escsim::Faults f = sim.GetFaults();
        change(f);
        sim.SetFaults(f);
    }

    std::string BackupName() const { return ConfigBackupName(escsim::DefaultHwHeader()); }

    wxString Status() const { return frame->m_textCtrlStatus->GetValue(); }
    wxColour StatusColour() const { return frame->m_textCtrlStatus->GetBackgroundColour(); }

    escsim::EscSim sim;
    TempDir dir{"esc-updsim"};
    std::unique_ptr<ScopedWorkingDir> cwd;
    ResultProbe* frame = nullptr;
    NoUnexpectedDialogs noDialogs;
};
