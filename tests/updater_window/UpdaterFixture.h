// The updater's main window in a temporary working folder, with its members
// in reach.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <wx/app.h>
#include <wx/menu.h>

#include "ExpectBox.h"
#include "FW_MainFrame.h"
#include "GuiTest.h"
#include "TestFiles.h"

class UpdaterProbe : public FW_MainFrame {
public:
    // Tests click as fast as a program can: Connect takes every click here,
    // none is late and no two make a double click. Tests of its guard give it
    // a clock (UseClickClock), and with it the real interval and the
    // double-click time the window took from the toolkit.
    explicit UpdaterProbe(wxWindow* parent)
        : FW_MainFrame(parent), windowDoubleClickTime(m_connectClickGuard.DoubleClickTime())
    {
        m_connectClickGuard.SetInterval({});
        m_connectClickGuard.SetDoubleClickTime({});
    }
    // The double-click time the window gave its Connect guard.
    const ConnectClickGuard::Clock::duration windowDoubleClickTime;
    // Connect's guard with the real interval and the window's double-click
    // time on the clock now.
    void UseClickClock(ConnectClickGuard::Now now)
    {
        m_connectClickGuard = ConnectClickGuard(std::move(now));
        m_connectClickGuard.SetDoubleClickTime(windowDoubleClickTime);
        ApplyCommandControls();
    }
    bool ConnectTakesClick() const { return m_connectClickGuard.TakesClick(); }
    // Clicks on Connect that reached its handler, counted or not.
    int connectClicks = 0;
    void OnButtonConnectClicked(wxCommandEvent& event) override
    {
        ++connectClicks;
        FW_MainFrame::OnButtonConnectClicked(event);
    }
    using FW_MainFrame::LoadEEConfig;
    using FW_MainFrame::SaveConfigBackupWithStatus;
    using FW_MainFrame::SaveEEConfig;
    using FW_MainFrame::m_bitmap1;
    using FW_MainFrame::m_buttonConnect;
    using FW_MainFrame::m_buttonUpdate;
    using FW_MainFrame::m_checkBoxPreserveConfig;
    using FW_MainFrame::m_Command;
    using FW_MainFrame::m_CommandResult;
    using FW_MainFrame::m_connect_status;
    using FW_MainFrame::m_deviceKnown;
    using FW_MainFrame::m_Ee_config;
    using FW_MainFrame::m_file_path_selected;
    using FW_MainFrame::m_first_connection;
    using FW_MainFrame::m_FW_FileheaderFile;
    using FW_MainFrame::m_FW_FileheaderTarget;
    using FW_MainFrame::m_FW_ValidForHW;
    using FW_MainFrame::m_gaugeProcessing;
    using FW_MainFrame::m_gaugeValue;
    using FW_MainFrame::m_HW_Fileheader;
    using FW_MainFrame::m_menubar;
    using FW_MainFrame::m_menuItemLoad;
    using FW_MainFrame::m_panelGeneral;
    using FW_MainFrame::m_panelLogo;
    using FW_MainFrame::m_staticText53;
    using FW_MainFrame::m_staticTextOldVersion;
    using FW_MainFrame::m_staticTextType;
    using FW_MainFrame::m_textCtrlFile;
    using FW_MainFrame::m_textCtrlOldVersion;
    using FW_MainFrame::m_textCtrlSN;
    using FW_MainFrame::m_textCtrlStatus;
    using FW_MainFrame::m_textCtrlType;
    using FW_MainFrame::m_textCtrlVersion;
    using FW_MainFrame::m_TransferParameters;
    using FW_MainFrame::WorkerRunning;
};

class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cwd = std::make_unique<ScopedWorkingDir>(dir.path());
        frame = new UpdaterProbe(nullptr);
        frame->Show();
        guitest::Pump();
    }
    void TearDown() override
    {
        for (wxWindow* win : wxTopLevelWindows)
            win->Destroy();
        guitest::Pump();
        cwd.reset();
    }

    // Chooses a menu item as the menu bar does.
    static bool Choose(wxFrame* frame, wxMenuItem* item)
    {
        wxCommandEvent event(wxEVT_MENU, item->GetId());
        event.SetEventObject(frame);
        return frame->ProcessWindowEvent(event);
    }

    TempDir dir{"esc-updater"};
    std::unique_ptr<ScopedWorkingDir> cwd;
    UpdaterProbe* frame = nullptr;
};
