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

// Status box backgrounds: green when connected, yellow while waiting or when a record is
// implausible, and orange-red on failure.
const wxColour kConnected(0, 255, 0);
const wxColour kWaiting(255, 255, 0);
const wxColour kFailure(255, 63, 0);

}  // namespace

// Any value other than Connected or Waiting gives the failure colour. Both status boxes always get
// the same background, and Refresh makes the new colour appear without waiting for another
// repaint.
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

// Clear comes first, so the text replaces the box's content rather than being appended to it.
void Zelto_ConfigMainFrame::WriteStatus(wxTextCtrl* box, const wchar_t* text)
{
    box->Clear();
    box->WriteText(text);
}

// Each command control's state is derived from the command stage, the idle flags and whether the
// General panel is enabled. So handlers check this derived state, not the widgets.
ConfigControls Zelto_ConfigMainFrame::CurrentControls() const
{
    return ConfigControlsFor(m_stage, m_idle, m_panelGeneral->IsThisEnabled());
}

// Must run after every change of m_stage, m_idle or the General panel, so the buttons and menu
// items show the state that the handlers will check.
void Zelto_ConfigMainFrame::ApplyCommandControls()
{
    const ConfigControls controls = CurrentControls();
    const CommandText& text = CommandTextFor(m_lang);
    const wxString label =
        ConnectLabelText(controls.connect.label, text.connectLabel, text.reconnectLabel, text.abortLabel);
    // Tells the click guard which label is now shown, so a click meant for the previous label can
    // be refused in OnButtonConnectClicked.
    m_connectClickGuard.Shown(controls.connect.label);
    // The row is laid out again only when the text actually changes, since the new label may need
    // a different width.
    if (m_buttonConnect->GetLabel() != label) {
        m_buttonConnect->SetLabel(label);
        if (wxSizer* row = m_buttonConnect->GetContainingSizer())
            row->Layout();
    }
    m_buttonConnect->Enable(controls.connect.enabled);
    m_buttonRead->Enable(controls.read);
    m_buttonWrite->Enable(controls.write);
    m_menuItemLoad->Enable(controls.load);
    m_menuItemSave->Enable(controls.save);
}

void Zelto_ConfigMainFrame::OnButtonConnectClicked(wxCommandEvent&)
{
    if (!m_connectClickGuard.Click())
        return;  // aimed at the label before, or the second half of a double click
    // The enabled state is derived again rather than read from the button, so the click is judged
    // by the same rule that ApplyCommandControls displayed.
    const ConnectButton button = CurrentControls().connect;
    if (!button.enabled)
        return;  // a Read or Write runs, or an aborted command is ending
    m_textCtrlStatus->Clear();
    if (button.label == ConnectLabel::Abort) {
        // The connect ends with its failure reaction; the rate goes back to
        // 9600 there. Nothing new starts by itself.
        gAbortWorkerThread = true;
        // StartThreadJob refuses every command unless the stage is Idle. Ending holds here until
        // ApplyOutcome receives the aborted command's outcome.
        m_stage = CommandStage::Ending;
        ApplyCommandControls();
        return;
    }
    StartConnect();
}

void Zelto_ConfigMainFrame::StartConnect()
{
    const CommandText& text = CommandTextFor(m_lang);
    // Every login starts at 9600 baud. StartThreadJob copies m_Baud into the request, and an
    // outcome with a non-zero baud replaces it afterwards.
    m_Baud = 9600;
    SetStatusColour(StatusColour::Waiting);
    WriteStatus(m_textCtrlStatusSmall, text.smallConnect);
    m_gaugeProcessing->SetValue(0);
    WriteStatus(m_textCtrlStatus, text.waitingForTarget);
    StartThreadJob(LOGIN_TARGET);
}

void Zelto_ConfigMainFrame::OnButtonReadClicked(wxCommandEvent&)
{
    if (!CurrentControls().read)
        return;
    // Only the small box changes here; the large status text is written when the result arrives.
    WriteStatus(m_textCtrlStatusSmall, CommandTextFor(m_lang).smallRead);
    StartThreadJob(READ_EEPROM);
}

void Zelto_ConfigMainFrame::OnButtonWriteClicked(wxCommandEvent&)
{
    // The check and the copy read and write the record.
    if (!CurrentControls().write)
        return;
    // CheckCompat shows its own error box. On refusal, nothing is copied into Config and nothing
    // is sent.
    if (!CheckCompat())
        return;
    WriteStatus(m_textCtrlStatusSmall, CommandTextFor(m_lang).smallWrite);
    // Config must hold the widget values before the start, because StartThreadJob puts Config into
    // the worker's request.
    CopyWidgetValuesToConfig();
    StartThreadJob(WRITE_EEPROM);
}

void Zelto_ConfigMainFrame::OnMenuExitClicked(wxCommandEvent&)
{
    if (m_closeGuard.Refuse())
        return;
    // Only Yes stops a running command (closing ends the worker); No leaves it.
    const CommandText& text = CommandTextFor(m_lang);
    // The guard is asked again after the answer, because the message box runs its own event loop,
    // during which the state may have changed.
    if (wxMessageBox(text.exitQuestion, text.exitCaption, wxYES_NO | wxICON_QUESTION, nullptr) == wxYES &&
        !m_closeGuard.Refuse())
        Close(true);
}

void Zelto_ConfigMainFrame::OnMenuConnection(wxCommandEvent&)
{
    if (!PortFileOpens()) {
        const CommandText& text = CommandTextFor(m_lang);
        // The answer to this Yes/No box is ignored; the dialog opens either way.
        wxMessageBox(text.usageText, text.usageCaption, wxYES_NO | wxICON_INFORMATION, this);
    }
    // Modeless; it deletes itself when it closes.
    (new ConfigDialogComm(nullptr, m_lang))->Show();
}

// Each result updates the status boxes and possibly m_idle. The final ApplyCommandControls then
// brings the buttons in line with those flags.
void Zelto_ConfigMainFrame::OnCommandResult(ComResult_t result)
{
    const CommandText& text = CommandTextFor(m_lang);
    switch (result) {
    // An interim report during a connect. OnThreadEndEvent has already moved the stage to
    // Connecting; the login continues and the status stays yellow.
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
    // Every result not listed above ends up here.
    default:
        // UNKNOW_RESULT: the ESC has less room than the record and took nothing.
        OnWriteRefused();
        break;
    }
    ApplyCommandControls();
}

void Zelto_ConfigMainFrame::OnConnectDone()
{
    const CommandText& text = CommandTextFor(m_lang);
    SetStatusColour(StatusColour::Connected);
    WriteStatus(m_textCtrlStatusSmall, text.smallOk);
    m_textCtrlStatus->Clear();
    m_idle.escLoggedIn = true;
    // Write stays refused until the record passes the consistency and closing checks below. The
    // controls are applied now, so the pages follow the login immediately.
    m_idle.recordWritable = false;
    m_idle.connectLabel = ConnectLabel::Reconnect;
    ApplyCommandControls();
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

    // An implausible record is still shown, but it stays unwritable, and the status turns yellow.
    if (!CheckDataConsistency()) {
        ShowInconsistent(text.smallInconsistent);
        return;
    }
    // True means the closing box was shown and Close(true) was called; nothing else may update the
    // window after that.
    if (WarnAndCloseIfUnsuitable(true))
        return;  // the window is closing
    WriteStatus(m_textCtrlStatusSmall, text.smallOk);
    WriteStatus(m_textCtrlStatus, text.readDone);
    // Write is enabled by the ApplyCommandControls call at the end of OnCommandResult, which reads
    // this flag.
    m_idle.recordWritable = true;
}

void Zelto_ConfigMainFrame::OnReadDone()
{
    const CommandText& text = CommandTextFor(m_lang);
    CopyValuesToWidgets();
    if (!CheckDataConsistency()) {
        // After a read, the small box reads smallOk; after a connect, it reads smallInconsistent.
        // The large box shows the inconsistency text in both cases.
        ShowInconsistent(text.smallOk);
        return;
    }
    // After a read, only the data set version is gated (ReadClosingGate), not the firmware or the
    // signature.
    if (WarnAndCloseIfUnsuitable(false))
        return;  // the window is closing
    SetStatusColour(StatusColour::Connected);
    WriteStatus(m_textCtrlStatusSmall, text.smallOk);
    WriteStatus(m_textCtrlStatus, text.readDone);
    m_idle.recordWritable = true;
}

void Zelto_ConfigMainFrame::ShowInconsistent(const wchar_t* smallText, const wchar_t* statusText)
{
    SetStatusColour(StatusColour::Waiting);
    WriteStatus(m_textCtrlStatusSmall, smallText);
    // A null statusText selects the standard inconsistency text; the file loader passes its own
    // combined text instead.
    WriteStatus(m_textCtrlStatus, statusText ? statusText : CommandTextFor(m_lang).inconsistent);
    m_idle.recordWritable = false;
}

void Zelto_ConfigMainFrame::OnConnectFailed()
{
    const CommandText& text = CommandTextFor(m_lang);
    SetStatusColour(StatusColour::Failure);
    WriteStatus(m_textCtrlStatusSmall, text.smallError);
    WriteStatus(m_textCtrlStatus, text.connectFailed);
    m_Baud = 9600;
    // Marks the ESC as logged out and disables the pages. The label becomes Reconnect, so the next
    // click logs in again.
    NothingConnected();
    // Nothing of the ESC shown before stays.
    m_StringSW_Version[0] = L'\0';
    m_StringSerial[0] = L'\0';
    for (wxTextCtrl* box : {m_textCtrlType, m_textCtrlFWVersion, m_textCtrlSerialNr})
        box->Clear();
}

void Zelto_ConfigMainFrame::NothingConnected()
{
    m_idle.escLoggedIn = false;
    m_idle.recordWritable = false;
    m_idle.connectLabel = ConnectLabel::Reconnect;
    EnableAllPanels(false);
}

void Zelto_ConfigMainFrame::OnTransferFailed(const wchar_t* statusText)
{
    const CommandText& text = CommandTextFor(m_lang);
    // CurrentControls takes this panel's enabled state as an input, so disabling it changes which
    // commands are offered.
    m_panelGeneral->Enable(false);
    SetStatusColour(StatusColour::Failure);
    WriteStatus(m_textCtrlStatusSmall, text.smallError);
    m_textCtrlStatus->Clear();
    WriteStatus(m_textCtrlStatus, statusText);
    // A failed read or write is treated as a lost login: only Connect remains usable afterwards.
    NothingConnected();
}

// The login flags are left untouched, so the ESC counts as still logged in.
void Zelto_ConfigMainFrame::OnWriteRefused()
{
    const CommandText& text = CommandTextFor(m_lang);
    SetStatusColour(StatusColour::Failure);
    WriteStatus(m_textCtrlStatusSmall, text.smallError);
    WriteStatus(m_textCtrlStatus, text.writeRefused);
}
