// Device commands of the main window (Connect/Abort, Read, Write, Exit, the
// interface dialog) and the reaction to the end of every worker command.
#include <cstdio>

#include <wx/gauge.h>
#include <wx/msgdlg.h>

#include "CommandText.h"
#include "ConfigDialogComm.h"
#include "Gates.h"
#include "PortFile.h"
#include "Zelto_ConfigMainFrame.h"

namespace {

const wxColour kConnected(0, 255, 0);
const wxColour kWaiting(255, 255, 0);
const wxColour kFailure(255, 63, 0);

}  // namespace

void Zelto_ConfigMainFrame::SetStatusColour(StatusColour colour)
{
    const wxColour& c = colour == StatusColour::Connected ? kConnected
                        : colour == StatusColour::Waiting ? kWaiting
                                                          : kFailure;
    for (wxTextCtrl* box : {m_textCtrlStatusSmall, m_textCtrlStatus}) {
        box->SetBackgroundColour(c);
        box->Refresh();
    }
}

void Zelto_ConfigMainFrame::WriteStatus(wxTextCtrl* box, const wchar_t* text)
{
    box->Clear();
    box->WriteText(text);
}

void Zelto_ConfigMainFrame::SetConnectLabel(const wchar_t* label)
{
    m_buttonConnect->SetLabel(label);
    if (wxSizer* row = m_buttonConnect->GetContainingSizer())
        row->Layout();
}

void Zelto_ConfigMainFrame::OnButtonConnectClicked(wxCommandEvent&)
{
    const CommandText& text = CommandTextFor(m_lang);
    m_textCtrlStatus->Clear();
    const ComCommand_t command = m_Command.load();
    if (command == DONE) {
        if (m_workerBusy.load()) {
            // The ESC has answered and the connect is finishing: its outcome
            // (and its checks) comes first, then the new connect starts.
            m_reconnectPending = true;
            m_buttonRead->Enable(false);
            m_buttonWrite->Enable(false);
            WriteStatus(m_textCtrlStatusSmall, text.smallConnect);
            WriteStatus(m_textCtrlStatus, text.waitingForTarget);
            return;
        }
        StartConnect();
        return;
    }
    // The rate stays: a connect still waiting has not changed it, and a Read
    // or Write runs at the rate the ESC agreed, which it keeps.
    if (command == LOGIN_TARGET) {
        gAbortWorkerThread = true;
        SetConnectLabel(text.connectLabel);
        m_buttonRead->Enable(false);
        m_buttonWrite->Enable(false);
    }
}

void Zelto_ConfigMainFrame::StartConnect()
{
    const CommandText& text = CommandTextFor(m_lang);
    m_Baud = 9600;
    // Nothing is connected while the tool waits for the ESC: the pages'
    // record stays, but Read and Write wait for the connect's outcome.
    m_buttonRead->Enable(false);
    m_buttonWrite->Enable(false);
    SetStatusColour(StatusColour::Waiting);
    WriteStatus(m_textCtrlStatusSmall, text.smallConnect);
    SetConnectLabel(text.abortLabel);
    m_gaugeProcessing->SetValue(0);
    WriteStatus(m_textCtrlStatus, text.waitingForTarget);
    StartThreadJob(LOGIN_TARGET);
}

void Zelto_ConfigMainFrame::OnButtonReadClicked(wxCommandEvent&)
{
    if (m_Command.load() != DONE || WorkerMayTouchRecord())
        return;
    WriteStatus(m_textCtrlStatusSmall, CommandTextFor(m_lang).smallRead);
    StartThreadJob(READ_EEPROM);
}

void Zelto_ConfigMainFrame::OnButtonWriteClicked(wxCommandEvent&)
{
    // The check and the copy read and write the record.
    if (WorkerMayTouchRecord())
        return;
    if (!CheckCompat())
        return;
    if (m_Command.load() != DONE)
        return;
    WriteStatus(m_textCtrlStatusSmall, CommandTextFor(m_lang).smallWrite);
    CopyWidgetValuesToConfig();
    StartThreadJob(WRITE_EEPROM);
}

void Zelto_ConfigMainFrame::OnMenuExitClicked(wxCommandEvent&)
{
    if (m_closeGuard.Refuse())
        return;  // before the abort flag: the record write goes on
    const CommandText& text = CommandTextFor(m_lang);
    gAbortWorkerThread = true;
    if (wxMessageBox(text.exitQuestion, text.exitCaption, wxYES_NO | wxICON_QUESTION, nullptr) == wxYES &&
        !m_closeGuard.Refuse())
        Close(true);
}

void Zelto_ConfigMainFrame::OnMenuConnection(wxCommandEvent&)
{
    if (!PortFileOpens()) {
        const CommandText& text = CommandTextFor(m_lang);
        wxMessageBox(text.usageText, text.usageCaption, wxYES_NO | wxICON_INFORMATION, this);
    }
    // Modeless; it deletes itself when it closes.
    (new ConfigDialogComm(nullptr, m_lang))->Show();
}

void Zelto_ConfigMainFrame::OnCommandResult(ComResult_t result)
{
    const CommandText& text = CommandTextFor(m_lang);
    switch (result) {
    case REACTION_FROM_TARGET:
        SetStatusColour(StatusColour::Waiting);
        m_textCtrlStatusSmall->Clear();
        WriteStatus(m_textCtrlStatus, text.connecting);
        break;
    case LOGIN_TARGET_DONE:
        OnConnectDone();
        break;
    case READ_EEPROM_DONE:
        OnReadDone();
        break;
    case LOGIN_TARGET_ERROR:
        OnConnectFailed();
        break;
    case READ_EEPROM_ERROR:
        OnTransferFailed(text.readFailed);
        break;
    case WRITE_EEPROM_DONE:
        SetStatusColour(StatusColour::Connected);
        WriteStatus(m_textCtrlStatusSmall, text.smallOk);
        WriteStatus(m_textCtrlStatus, text.writeDone);
        break;
    case WRITE_EEPROM_ERROR:
        OnTransferFailed(text.writeFailed);
        break;
    default:
        // UNKNOW_RESULT: the ESC has less room than the record and took nothing.
        OnWriteRefused();
        break;
    }
}

void Zelto_ConfigMainFrame::OnConnectDone()
{
    const CommandText& text = CommandTextFor(m_lang);
    SetStatusColour(StatusColour::Connected);
    WriteStatus(m_textCtrlStatusSmall, text.smallOk);
    m_textCtrlStatus->Clear();
    m_buttonRead->Enable(true);
    SetConnectLabel(text.reconnectLabel);
    WriteStatus(m_textCtrlStatus, text.connectionOk);

    m_textCtrlType->Clear();
    m_textCtrlType->WriteText(
        GetTypeString(m_FW_FileheaderTarget.FW_Type, ModelFamilyOf(m_FW_FileheaderTarget.FW_Variant)));
    WriteStatus(m_textCtrlFWVersion, m_StringSW_Version);
    WriteStatus(m_textCtrlSerialNr, m_StringSerial);

    EnableAllPanels(true);
    m_bitmapLogo->Enable(true);

    CopyValuesToWidgets();  // ends with its own compatibility check
    CheckCompat();

    if (!CheckDataConsistency()) {
        ShowInconsistent(text.smallInconsistent);
        return;
    }
    if (WarnAndCloseIfUnsuitable(true))
        return;  // the window is closing
    WriteStatus(m_textCtrlStatusSmall, text.smallOk);
    WriteStatus(m_textCtrlStatus, text.readDone);
    m_buttonWrite->Enable(true);
}

void Zelto_ConfigMainFrame::OnReadDone()
{
    const CommandText& text = CommandTextFor(m_lang);
    CopyValuesToWidgets();
    if (!CheckDataConsistency()) {
        ShowInconsistent(text.smallOk);
        return;
    }
    if (WarnAndCloseIfUnsuitable(false))
        return;  // the window is closing
    SetStatusColour(StatusColour::Connected);
    WriteStatus(m_textCtrlStatusSmall, text.smallOk);
    WriteStatus(m_textCtrlStatus, text.readDone);
    m_buttonWrite->Enable(true);
}

void Zelto_ConfigMainFrame::ShowInconsistent(const wchar_t* smallText)
{
    SetStatusColour(StatusColour::Waiting);
    WriteStatus(m_textCtrlStatusSmall, smallText);
    WriteStatus(m_textCtrlStatus, CommandTextFor(m_lang).inconsistent);
    m_buttonWrite->Enable(false);
}

void Zelto_ConfigMainFrame::OnConnectFailed()
{
    const CommandText& text = CommandTextFor(m_lang);
    SetStatusColour(StatusColour::Failure);
    WriteStatus(m_textCtrlStatusSmall, text.smallError);
    WriteStatus(m_textCtrlStatus, text.connectFailed);
    m_Baud = 9600;
    SetConnectLabel(text.reconnectLabel);
    EnableAllPanels(false);
}

void Zelto_ConfigMainFrame::OnTransferFailed(const wchar_t* statusText)
{
    const CommandText& text = CommandTextFor(m_lang);
    m_panelGeneral->Enable(false);
    SetStatusColour(StatusColour::Failure);
    WriteStatus(m_textCtrlStatusSmall, text.smallError);
    m_textCtrlStatus->Clear();
    m_buttonRead->Enable(false);
    m_buttonWrite->Enable(false);
    SetConnectLabel(text.reconnectLabel);
    WriteStatus(m_textCtrlStatus, statusText);
    EnableAllPanels(false);
}

void Zelto_ConfigMainFrame::OnWriteRefused()
{
    const CommandText& text = CommandTextFor(m_lang);
    SetStatusColour(StatusColour::Failure);
    WriteStatus(m_textCtrlStatusSmall, text.smallError);
    WriteStatus(m_textCtrlStatus, text.writeRefused);
}
