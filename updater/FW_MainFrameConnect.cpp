// The connect sequence of the updater's main window: the Connect button, the
// worker body, the reactions to each command's end, the connect's display.
#include <wx/app.h>
#include <wx/msgdlg.h>

#include "ConnectChecks.h"
#include "ConnectText.h"
#include "FW_MainFrame.h"
#include "TypeLookup.h"
#include "UpdateFile.h"
#include "UpdaterWorker.h"
#include "WindowColours.h"
#include "WorkerEvent.h"

const ConnectText kConnectText = {
    .connect = L"Connect",
    .reconnect = L"Reconnect",
    .abort = L"Abort",
    .noUpdateFile = L"No Update File!",
    .connecting = L"connecting... please wait...\n",
    .readingHw = L"Reading HW-Info...\n",
    .connectionFailed = L"Connection Failed!!!!\nPlease check connections an Retry!\n",
    .gotHw = L"got HW-Info\n",
    .readingFw = L"Reading FW-Info...\n",
    .initFirmware = L"InitFirmware...\n",
    .readConfig = L"Read config\n",
    .readFailed = L"Read Failed! Connect again!!\n",
    .connectionError = L"Connection Error!",
    .errorCaption = L"Error",
    .noHandler = L"no suitable Handler found! Thread Execution end!",
    .noHandlerCaption = L"Thread completed!",
    .notLoaded = L"Not loaded",
    .inconsistent = L"actual parameters are not consistent!\nConnection problem!!\n",
    .notValid = L"  Not Valid!",
    .selectFile = L"Please select file\nand press Update\n",
};

// Defined here, right before the events built from it: static objects of
// different sources have no defined order of construction.
const wxEventTypeTag<wxCommandEvent> MyWorkerThreadEvent(wxNewEventType());

namespace {

const ConnectText& kText = kConnectText;

// The worker's static command events; each report posts a copy.
const wxCommandEvent SerialErrorPopupEvent(MyWorkerThreadEvent, SER_ERR_EVT);
const wxCommandEvent GaugeProcessUpdateEvent(MyWorkerThreadEvent, GAUGE_PROCESS_UPD_EVT);
const wxCommandEvent ThreadEndEvent(MyWorkerThreadEvent, THREAD_END_EVT);
const wxCommandEvent ThreadMsgEvent(MyWorkerThreadEvent, THREAD_MSG_EVT);

// Turns the worker's reports into queued events; never touches a control.
class FrameEvents : public UpdaterWorkerEvents {
public:
    FrameEvents(wxEvtHandler& window, std::atomic<int>& gauge) : window_(window), gauge_(gauge) {}
    void SetGaugeProcessValue(int percent) override
    {
        gauge_ = percent;
        QueueWorkerEvent(window_, GaugeProcessUpdateEvent, percent, 0);
    }
    void PostSerialError(const std::wstring& reason) override
    {
        QueueWorkerEvent(window_, SerialErrorPopupEvent, 0, 0, reason);
    }
    void PostThreadEnd(ComResult_t result) override { QueueWorkerEvent(window_, ThreadEndEvent, result, 0); }
    void PostMessage(WorkerMessage kind, const wchar_t* text) override
    {
        QueueWorkerEvent(window_, ThreadMsgEvent, int(kind), 0, wxString(text));
    }

private:
    wxEvtHandler& window_;
    std::atomic<int>& gauge_;
};

// Enables or disables every control below parent, except skip.
void EnableControlsBelow(wxWindow* parent, bool enable, const wxWindow* skip)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child == skip)
            continue;
        child->Enable(enable);
        EnableControlsBelow(child, enable, skip);
    }
}

}  // namespace

wxThread::ExitCode FW_MainFrame::Entry()
{
    FrameEvents events(*this, m_gaugeValue);
    UpdaterWorkerData data{m_Command,     m_CommandResult,    m_HW_Fileheader,     m_FW_FileheaderTarget,
                           m_Ee_config,   m_ActualFilename,   m_FW_FileheaderFile, m_TransferParameters};
    DoStateMachine(data, events);
    return 0;
}

void FW_MainFrame::StartCommand(ComCommand_t command)
{
    JoinWorker();
    PrepareAbortFlagFor(command);
    m_Command = command;
    if (!RunWorker()) {
        m_Command = DONE;
        wxMessageBox(kText.noHandler, kText.noHandlerCaption, wxOK | wxICON_INFORMATION, this);
    }
}

void FW_MainFrame::OnButtonConnectClicked(wxCommandEvent&)
{
    m_textCtrlFile->Clear();
    m_textCtrlFile->ChangeValue(kText.noUpdateFile);
    m_textCtrlStatus->Clear();
    m_buttonUpdate->Enable(false);
    gBaud = kStartBaud;
    m_file_path_selected = false;

    const ComCommand_t running = m_Command.load();
    if (running != DONE) {
        gAbortWorkerThread = true;
        if (running == LOGIN_TARGET) {
            m_buttonConnect->SetLabel(kText.connect);
            m_buttonUpdate->Enable(false);
        }
        return;
    }
    StartConnect();
}

void FW_MainFrame::StartConnect()
{
    gAbortWorkerThread = false;
    m_buttonConnect->SetLabel(kText.abort);
    m_gaugeProcessing->SetValue(0);
    m_textCtrlStatus->Clear();
    StartCommand(LOGIN_TARGET);
}

void FW_MainFrame::ShowNoFirmware(const wxString& text)
{
    m_textCtrlStatus->SetBackgroundColour(kOrange);
    m_textCtrlStatus->Clear();
    m_buttonConnect->SetLabel(kText.reconnect);
    m_textCtrlStatus->AppendText(text);
}

void FW_MainFrame::OnCommandResult(ComResult_t result)
{
    // A restore decision belongs to the one update it was made for.
    m_TransferParameters = false;
    wxTextCtrl* status = m_textCtrlStatus;
    switch (int(result)) {
    case REACTION_FROM_TARGET:
        InvalidateConnectStatus();
        m_first_connection = true;
        m_recordReadAtConnect = false;
        status->SetBackgroundColour(kYellow);
        status->Clear();
        status->AppendText(kText.connecting);
        break;
    case LOGIN_TARGET_DONE:
        status->SetBackgroundColour(kGreen);
        status->AppendText(kText.readingHw);
        StartCommand(READ_TARGET_HW_INFO);
        break;
    case LOGIN_TARGET_ERROR:
        status->SetBackgroundColour(kOrange);
        status->Clear();
        status->AppendText(kText.connectionFailed);
        gBaud = kStartBaud;
        m_connect_status = false;
        m_buttonConnect->SetLabel(kText.reconnect);
        break;
    case READ_TARGET_HW_INFO_DONE:
        m_deviceKnown = true;
        if (m_first_connection) {
            status->AppendText(wxString(kText.gotHw) + kText.readingFw);
            StartCommand(READ_TARGET_FW_INFO);
        } else {
            status->AppendText(kText.gotHw);
        }
        break;
    case READ_TARGET_FW_INFO_DONE:
        if (!m_first_connection)
            break;
        m_FW_ValidForHW = FirmwareFitsDevice(m_FW_FileheaderTarget, m_HW_Fileheader);
        switch (NextAfterFirmwareHeader(m_checkBoxPreserveConfig->GetValue(), m_HW_Fileheader)) {
        case AfterFirmwareHeader::CheckFirmware:
            status->AppendText(kText.initFirmware);
            StartCommand(CHECK_FIRMWARE_INIT_EE);
            break;
        case AfterFirmwareHeader::ShowSuccess:
            DisplayConnectSuccess();
            break;
        case AfterFirmwareHeader::ShowSuccessNoBackup:
            DisplayConnectSuccess();
            status->AppendText(kNoBootVersionText);
            m_first_connection = false;
            break;
        }
        break;
    case CHECK_FIRMWARE_INIT_EE_DONE:
        status->AppendText(kText.readConfig);
        StartCommand(READ_EEPROM);
        break;
    case READ_EEPROM_DONE:
        m_recordReadAtConnect = true;
        if (m_first_connection) {
            DisplayConnectSuccess();
            // Only a record that passed the check is saved (an inconsistent
            // one stays red on the status, and no backup replaces a good one).
            if (m_checkBoxPreserveConfig->GetValue() && CheckDataConsistency())
                SaveConfigBackupWithStatus();
        }
        m_first_connection = false;
        break;
    case READ_EEPROM_ERROR:
        EnableControlsBelow(m_panelGeneral, false, m_buttonConnect);
        KeepStatusReadable();
        status->SetBackgroundColour(kOrange);
        status->Clear();
        m_buttonConnect->SetLabel(kText.reconnect);
        status->AppendText(kText.readFailed);
        break;
    case READ_TARGET_FW_INFO_ERROR:
    case CHECK_FIRMWARE_INIT_EE_ERROR:
        wxMessageBox(kText.connectionError, kText.errorCaption, wxOK | wxICON_INFORMATION, this);
        break;
    case UNKNOW_RESULT:  // a failed update: the window shows it already
        break;
    case WRITE_FILE_DONE:
        ShowUpdateDone();
        break;
    case DOWNLOAD_IMAGE_TOO_LARGE:  // a failed update, and the box below
    default:
        wxMessageBox(kText.noHandler, kText.noHandlerCaption, wxOK | wxICON_INFORMATION, this);
        break;
    }
}

void FW_MainFrame::InvalidateConnectStatus()
{
    m_textCtrlSN->Clear();
    m_textCtrlOldVersion->SetBackgroundColour(kWhite);
    m_textCtrlOldVersion->Clear();
    m_textCtrlVersion->SetBackgroundColour(kRed);
    m_textCtrlVersion->Clear();
    m_textCtrlVersion->ChangeValue(kText.notLoaded);
}

void FW_MainFrame::DisplayConnectSuccess()
{
    wxTextCtrl* status = m_textCtrlStatus;
    status->SetBackgroundColour(kGreen);
    m_buttonConnect->SetLabel(kText.reconnect);
    m_connect_status = true;
    m_panelLogo->Enable(true);
    m_panelGeneral->Enable(true);
    EnableControlsBelow(m_panelGeneral, true, m_buttonUpdate);

    if (!CheckDataConsistency()) {
        status->SetBackgroundColour(kRed);
        status->Clear();
        status->AppendText(kText.inconsistent);
    }

    m_textCtrlSN->Clear();
    m_textCtrlSN->ChangeValue(wxString::Format("%u", unsigned(m_HW_Fileheader.HW_SerialNumber)));
    m_textCtrlSN->Enable(true);

    m_textCtrlType->Clear();
    if (FirmwareFitsDevice(m_FW_FileheaderTarget, m_HW_Fileheader)) {
        m_textCtrlType->ChangeValue(GetTypeString(m_FW_FileheaderTarget.FW_Type,
                                                  m_FW_FileheaderTarget.FW_Variant & kFwVariantLookupMask));
        m_FW_ValidForHW = true;
        m_checkBoxPreserveConfig->Enable(true);
        m_textCtrlOldVersion->SetBackgroundColour(kWhite);
        m_textCtrlOldVersion->Clear();
        m_textCtrlOldVersion->ChangeValue(FormatFirmwareVersionW(m_FW_FileheaderTarget.FW_Version));
        status->AppendText(kText.selectFile);
    } else {
        m_textCtrlType->ChangeValue(GetTypeStringHw(m_HW_Fileheader.HW_Type, m_HW_Fileheader.HW_Variant));
        m_FW_ValidForHW = false;
        m_checkBoxPreserveConfig->SetValue(false);
        m_checkBoxPreserveConfig->Enable(false);
        m_textCtrlOldVersion->Clear();
        m_textCtrlOldVersion->ChangeValue(kText.notValid);
    }

    m_menuItemLoad->Enable(true);
    if (m_file_path_selected) {
        m_buttonUpdate->Enable(true);
        ShowFileVersion();  // now against this device
    }
}

bool FW_MainFrame::CheckDataConsistency()
{
    // Only a record read at this connect is judged.
    return ConnectDataConsistent(m_checkBoxPreserveConfig->GetValue() && m_recordReadAtConnect, m_Ee_config);
}

wxString FW_MainFrame::GetTypeString(uint32_t type, uint32_t variant)
{
    const std::wstring text = UpdaterTypeString(type, variant, m_HW_Fileheader);
    wxStrlcpy(m_TypeStr, text.c_str(), WXSIZEOF(m_TypeStr));
    return m_TypeStr;
}

wxString FW_MainFrame::GetTypeStringHw(uint32_t type, uint32_t variant)
{
    const std::wstring text = UpdaterTypeStringHw(type, variant);
    wxStrlcpy(m_str, text.c_str(), WXSIZEOF(m_str));
    return m_str;
}
