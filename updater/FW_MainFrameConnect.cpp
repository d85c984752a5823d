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

// The designated initialisers must follow ConnectText's field order. A field reordered without its
// text therefore stops the build instead of moving a text to the wrong member.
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
const wxEventTypeTag<wxCommandEvent> escupdate::MyWorkerThreadEvent(wxNewEventType());

namespace {

using namespace escupdate;

// The short name used throughout this file. FW_MainFrameUpdate.cpp has its own kText of another
// type in its own anonymous namespace.
const ConnectText& kText = kConnectText;

// The worker's static command events; each report posts a copy.
const wxCommandEvent SerialErrorPopupEvent(MyWorkerThreadEvent, SER_ERR_EVT);
const wxCommandEvent GaugeProcessUpdateEvent(MyWorkerThreadEvent, GAUGE_PROCESS_UPD_EVT);
const wxCommandEvent ThreadEndEvent(MyWorkerThreadEvent, THREAD_END_EVT);
const wxCommandEvent ThreadMsgEvent(MyWorkerThreadEvent, THREAD_MSG_EVT);

// Turns the worker's reports into queued events; never touches a member of
// the window.
class FrameEvents : public UpdaterWorkerEvents {
public:
    // number is the command number the worker was started with. Every report carries it, so the
    // GUI can tell a stale worker's report from the running command's.
    FrameEvents(wxEvtHandler& window, long number) : window_(window), number_(number) {}
    void SetGaugeProcessValue(int percent) override
    {
        QueueWorkerEvent(window_, GaugeProcessUpdateEvent, percent, number_);
    }
    void PostSerialError(const std::wstring& reason) override
    {
        QueueWorkerEvent(window_, SerialErrorPopupEvent, 0, number_, reason);
    }
    // An early answer carries no outcome payload, only REACTION_FROM_TARGET and the number.
    // OnThreadEndEvent tells it apart from a finished command by the missing payload.
    void PostEarlyAnswer() override { QueueWorkerEvent(window_, ThreadEndEvent, REACTION_FROM_TARGET, number_); }
    void PostThreadEnd(const UpdaterOutcome& outcome) override
    {
        // The final report carries the whole outcome as its payload, which OnThreadEndEvent reads
        // back with PayloadOf.
        QueueWorkerEvent(window_, ThreadEndEvent, outcome.result, number_, wxString(), outcome);
    }
    void PostMessage(WorkerMessage kind, const wchar_t* text) override
    {
        QueueWorkerEvent(window_, ThreadMsgEvent, int(kind), number_, wxString(text));
    }

private:
    wxEvtHandler& window_;
    const long number_;
};

// Enables or disables every control below parent, except skip.
void EnableControlsBelow(wxWindow* parent, bool enable, const wxWindow* skip)
{
    // Recurses into every descendant. A skipped control's children are left alone with it, because
    // continue also skips the recursion into it.
    for (wxWindow* child : parent->GetChildren()) {
        if (child == skip)
            continue;
        child->Enable(enable);
        EnableControlsBelow(child, enable, skip);
    }
}

}  // namespace

// Runs on the worker thread. FrameEvents lives on this thread's stack for the whole state machine
// and only queues events, so the worker reports through events instead of setting window members.
wxThread::ExitCode FW_MainFrame::Entry()
{
    // The request was written before the thread started and is not changed
    // until it has been joined.
    FrameEvents events(*this, m_request.number);
    DoStateMachine(m_request, events);
    return 0;
}

void FW_MainFrame::StartCommand(ComCommand_t command)
{
    // One command at a time: Idle returns only when the outcome with the current number is
    // applied. A click during a login, a write or an abort's ending is therefore ignored.
    if (m_stage != CommandStage::Idle)
        return;
    // Joining here does not wait on a running command: being Idle means the previous worker's
    // outcome has been applied.
    JoinWorker();  // its outcome has arrived: it has ended or is returning
    PrepareAbortFlagFor(command);
    m_request.command = command;
    // The pre-increment gives each command a fresh number starting at 1. For example, the third
    // command started gets 3, and only reports carrying 3 can end it.
    m_request.number = ++m_commandNumber;
    m_request.baud = gBaud.load();
    // A write starts in Flashing, which the WritingRecord report moves to Writing. Any other
    // command waits for the ESC's first answer.
    m_stage = command == WRITE_FILE ? CommandStage::Flashing : CommandStage::WaitingForEsc;
    m_Command = command;
    // If the thread cannot start, the stage and command go back to their idle values. Otherwise
    // the controls and the close guard would act as if a command were running.
    if (!RunWorker()) {
        m_stage = CommandStage::Idle;
        m_Command = DONE;
        ApplyCommandControls();
        wxMessageBox(kText.noHandler, kText.noHandlerCaption, wxOK | wxICON_INFORMATION, this);
        return;
    }
    ApplyCommandControls();
}

UpdaterControls FW_MainFrame::CurrentControls() const
{
    return UpdaterControlsFor(m_stage, m_idle, m_connect_status);
}

void FW_MainFrame::ApplyCommandControls()
{
    const UpdaterControls controls = CurrentControls();
    // The guard is told which label is now shown, so that a click aimed at the previous label
    // counts as late.
    m_connectClickGuard.Shown(controls.connect.label);
    m_buttonConnect->SetLabel(ConnectLabelText(controls.connect.label, kText.connect, kText.reconnect, kText.abort));
    m_buttonConnect->Enable(controls.connect.enabled);
    m_buttonUpdate->Enable(controls.update);
    m_menuItemLoad->Enable(controls.load);
}

void FW_MainFrame::OnButtonConnectClicked(wxCommandEvent&)
{
    if (!m_connectClickGuard.Click())
        return;  // aimed at the label before, or the second half of a double click
    const ConnectButton button = CurrentControls().connect;
    if (!button.enabled)
        return;  // the record is being written, or an aborted command is ending
    // Both Connect and Abort drop the taken file. A file survives a connect only through
    // SetFilePath's own StartConnect, which bypasses this handler.
    m_textCtrlFile->Clear();
    m_textCtrlFile->ChangeValue(kText.noUpdateFile);
    m_textCtrlStatus->Clear();
    m_file_path_selected = false;
    m_idle.fileTaken = false;
    ApplyFileBoxState();
    ShowNoFileVersion();  // the file's version went with it

    // Abort only raises the flag for the worker. The Ending stage disables Connect until the
    // outcome arrives, and it makes ApplyOutcome treat that outcome as stopped.
    if (button.label == ConnectLabel::Abort) {
        // The command ends with its failure reaction; nothing new starts by
        // itself.
        gAbortWorkerThread = true;
        m_stage = CommandStage::Ending;
        ApplyCommandControls();
        return;
    }
    StartConnect();
}

void FW_MainFrame::StartConnect()
{
    gBaud = kStartBaud;  // a freshly powered ESC listens at 9600
    gAbortWorkerThread = false;
    m_gaugeProcessing->SetValue(0);
    m_textCtrlStatus->Clear();
    m_textCtrlStatus->SetBackgroundColour(kYellow);  // waiting for the ESC
    // The checkbox is sampled now. The worker's request and OnConnected's no-record branch then
    // see the value from the start, even if the box changes during the login.
    m_preserveAtConnect = m_checkBoxPreserveConfig->GetValue();
    m_request.preserveConfig = m_preserveAtConnect;
    StartCommand(LOGIN_TARGET);
}

void FW_MainFrame::OnThreadEndEvent(wxCommandEvent& event)
{
    // A report that arrives after the window has been scheduled for destruction is dropped.
    if (wxTheApp->IsScheduledForDestruction(this))
        return;
    const UpdaterOutcome* outcome = PayloadOf<UpdaterOutcome>(event);
    if (!outcome) {
        // An event without a payload is the early answer. It is honoured only if it belongs to the
        // current command number and that command is a login.
        if (!IsEarlyAnswerOf(event, m_commandNumber, m_Command.load() == LOGIN_TARGET))
            return;
        m_Command = DONE;
        m_CommandResult = REACTION_FROM_TARGET;
        if (m_stage != CommandStage::WaitingForEsc)
            return;  // aborted: the connect is ending
        m_stage = CommandStage::Connecting;
        OnCommandResult(REACTION_FROM_TARGET);
        return;
    }
    ApplyOutcome(*outcome);
}

void FW_MainFrame::ApplyOutcome(const UpdaterOutcome& outcome)
{
    // Read before the stage is reset below, since the reset would lose the abort.
    const bool aborted = m_stage == CommandStage::Ending;
    // An outcome with another number still updates the result, rate and headers, but leaves
    // m_Command and the stage as they are.
    if (outcome.number == m_commandNumber) {
        m_Command = DONE;
        m_stage = CommandStage::Idle;
    }
    m_CommandResult = outcome.result;
    // A restore decision belongs to the one update it was made for.
    m_TransferParameters = false;
    // A zero rate means the worker reported none, so the last rate is kept.
    if (outcome.baud != 0)
        gBaud = outcome.baud;
    if (outcome.command == LOGIN_TARGET) {
        m_idle.connectLabel = ConnectLabel::Reconnect;  // every connect that ended
        if (outcome.answered) {
            // Nothing of an earlier device stays: headers that did not come
            // whole are zero and name no device.
            m_HW_Fileheader = outcome.hw;
            m_FW_FileheaderTarget = outcome.fw;
            m_deviceKnown = outcome.headers;
            if (!outcome.headers)
                m_textCtrlType->Clear();
            m_recordReadAtConnect = outcome.haveRecord;
            m_Ee_config = outcome.record;
        }
    }
    // An outcome counts as stopped when it was aborted or carries a reason. ResultAfterStop then
    // picks the result that the window reacts to.
    const bool stopped = aborted || !outcome.reason.empty();
    OnCommandResult(stopped ? ResultAfterStop(outcome.command, outcome.result) : outcome.result);
    if (outcome.command == WRITE_FILE)
        ShowImageLeftBehind(outcome.image, outcome.result);
    // Checked again because the reaction's message boxes run a nested event loop, during which the
    // window may have been closed; the status box is only touched if it was not.
    if (wxTheApp->IsScheduledForDestruction(this))
        return;
    AppendReason(m_textCtrlStatus, outcome.reason);
}

void FW_MainFrame::OnConnected(bool recordRead)
{
    m_textCtrlStatus->SetBackgroundColour(kGreen);
    // Computed from the headers ApplyOutcome just stored. DisplayConnectSuccess sets it again with
    // the same test.
    m_FW_ValidForHW = FirmwareFitsDevice(m_FW_FileheaderTarget, m_HW_Fileheader);
    DisplayConnectSuccess();
    if (recordRead) {
        // Only a record that passed the check is saved (an inconsistent one
        // stays red on the status, and no backup replaces a good one).
        if (m_checkBoxPreserveConfig->GetValue() && CheckDataConsistency())
            SaveConfigBackupWithStatus();
    } else if (NextAfterFirmwareHeader(m_preserveAtConnect, m_HW_Fileheader) ==
               AfterFirmwareHeader::ShowSuccessNoBackup) {
        m_textCtrlStatus->AppendText(kNoBootVersionText);
    }
    m_first_connection = false;
}

void FW_MainFrame::ShowConnectStep(WorkerMessage step)
{
    wxTextCtrl* status = m_textCtrlStatus;
    switch (step) {
    // The ESC answered, so the status turns from StartConnect's yellow to green.
    case WorkerMessage::LoggedIn:
        status->SetBackgroundColour(kGreen);
        status->AppendText(kText.readingHw);
        break;
    case WorkerMessage::GotHwHeader:
        status->AppendText(wxString(kText.gotHw) + kText.readingFw);
        break;
    case WorkerMessage::CheckingFirmware:
        status->AppendText(kText.initFirmware);
        break;
    case WorkerMessage::FirmwareFound:
        status->AppendText(kText.readConfig);
        break;
    default:
        break;
    }
}

void FW_MainFrame::ShowNoFirmware(const wxString& text)
{
    m_textCtrlStatus->SetBackgroundColour(kOrange);
    m_textCtrlStatus->Clear();
    m_textCtrlStatus->AppendText(text);
}

void FW_MainFrame::OnCommandResult(ComResult_t result)
{
    wxTextCtrl* status = m_textCtrlStatus;
    // The connection is forgotten before the switch, so each case below builds its display on
    // emptied identity boxes.
    if (EndsConnection(result))
        ForgetConnection();
    switch (int(result)) {
    // The ESC answered the login. Earlier connect data is cleared, and the status shows the
    // connecting text in yellow until LOGIN_TARGET_DONE.
    case REACTION_FROM_TARGET:
        InvalidateConnectStatus();
        m_first_connection = true;
        m_recordReadAtConnect = false;
        status->SetBackgroundColour(kYellow);
        status->Clear();
        status->AppendText(kText.connecting);
        break;
    case LOGIN_TARGET_DONE:
        OnConnected(m_recordReadAtConnect);
        break;
    case LOGIN_TARGET_ERROR:
        status->SetBackgroundColour(kOrange);
        status->Clear();
        status->AppendText(kText.connectionFailed);
        // The next connect starts again at the start rate, whatever rate the failed one had
        // reached.
        gBaud = kStartBaud;
        break;
    case READ_EEPROM_ERROR:
        // A failed record read disables everything in the general panel except Connect.
        // KeepStatusReadable then re-enables the chain down to the status box so its text stays
        // readable.
        EnableControlsBelow(m_panelGeneral, false, m_buttonConnect);
        KeepStatusReadable();
        status->SetBackgroundColour(kOrange);
        status->Clear();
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
    // Every result ends by applying the command controls again, since the stage and m_idle may
    // have changed above.
    ApplyCommandControls();
}

void FW_MainFrame::InvalidateConnectStatus()
{
    m_textCtrlSN->Clear();
    m_textCtrlOldVersion->SetBackgroundColour(kWhite);
    m_textCtrlOldVersion->Clear();
    ShowNoFileVersion();
}

void FW_MainFrame::ShowNoFileVersion()
{
    m_textCtrlVersion->SetBackgroundColour(kRed);
    m_textCtrlVersion->Clear();
    m_textCtrlVersion->ChangeValue(kText.notLoaded);
}

void FW_MainFrame::ForgetConnection()
{
    m_connect_status = false;
    m_FW_ValidForHW = false;
    m_deviceKnown = false;
    // Nothing of the ESC shown before stays.
    for (wxTextCtrl* box : {m_textCtrlSN, m_textCtrlType, m_textCtrlOldVersion})
        box->Clear();
}

void FW_MainFrame::DisplayConnectSuccess()
{
    wxTextCtrl* status = m_textCtrlStatus;
    status->SetBackgroundColour(kGreen);
    // Connect reads Reconnect and the panels are enabled. EnableControlsBelow skips Update, so
    // Update's state is set only by ApplyCommandControls.
    m_idle.connectLabel = ConnectLabel::Reconnect;
    m_connect_status = true;
    m_panelLogo->Enable(true);
    m_panelGeneral->Enable(true);
    EnableControlsBelow(m_panelGeneral, true, m_buttonUpdate);
    // Applied again because EnableControlsBelow also enabled the file box, even when no file is
    // taken.
    ApplyFileBoxState();

    // An inconsistent record turns the status red, but the connect still counts as succeeded:
    // m_connect_status stays true.
    if (!CheckDataConsistency()) {
        status->SetBackgroundColour(kRed);
        status->Clear();
        status->AppendText(kText.inconsistent);
    }

    m_textCtrlSN->Clear();
    m_textCtrlSN->ChangeValue(wxString::Format("%u", unsigned(m_HW_Fileheader.HW_SerialNumber)));
    m_textCtrlSN->Enable(true);

    m_textCtrlType->Clear();
    // When the firmware fits the device, the type comes from the firmware header with its variant
    // masked. Preserve config becomes available, the installed version is shown, and the user is
    // asked to select a file.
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

    m_idle.loadOffered = true;
    m_idle.fileTaken = m_file_path_selected;
    if (m_file_path_selected)
        ShowFileVersion();  // now against this device
    ApplyCommandControls();
}

bool FW_MainFrame::CheckDataConsistency()
{
    // Only a record read at this connect is judged.
    return ConnectDataConsistent(m_checkBoxPreserveConfig->GetValue() && m_recordReadAtConnect, m_Ee_config);
}

wxString FW_MainFrame::GetTypeString(uint32_t type, uint32_t variant)
{
    const std::wstring text = UpdaterTypeString(type, variant, m_HW_Fileheader);
    // wxStrlcpy truncates to the 40-character member buffer and keeps the terminator, so a longer
    // type text comes back cut off.
    wxStrlcpy(m_TypeStr, text.c_str(), WXSIZEOF(m_TypeStr));
    return m_TypeStr;
}

wxString FW_MainFrame::GetTypeStringHw(uint32_t type, uint32_t variant)
{
    const std::wstring text = UpdaterTypeStringHw(type, variant);
    wxStrlcpy(m_str, text.c_str(), WXSIZEOF(m_str));
    return m_str;
}
