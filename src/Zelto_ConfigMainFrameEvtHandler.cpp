// The worker of the main window: command start, worker body and the handlers
// of the worker's events.
#include <wx/app.h>
#include <wx/msgdlg.h>

#include "MainFrameText.h"
#include "WorkerEvent.h"
#include "Zelto_ConfigMainFrame.h"

namespace {

// The event type of every worker report, and one static event per id. The
// worker posts copies only, each carrying its payload: the thread end its
// outcome, the early answer its result, the gauge update its percentage; all
// carry their command's number.
const wxEventTypeTag<wxCommandEvent> MyWorkerThreadEvent(wxNewEventType());
const wxCommandEvent SerialErrorPopupEvent(MyWorkerThreadEvent, SER_ERR_EVT);
const wxCommandEvent ThreadEndEvent(MyWorkerThreadEvent, THREAD_END_EVT);
const wxCommandEvent GaugeProcessUpdateEvent(MyWorkerThreadEvent, GAUGE_PROCESS_UPD_EVT);

const wxCommandEvent& StaticEvent(int id)
{
    switch (id) {
    case SER_ERR_EVT:
        return SerialErrorPopupEvent;
    case THREAD_END_EVT:
        return ThreadEndEvent;
    default:
        return GaugeProcessUpdateEvent;
    }
}

}  // namespace

void Zelto_ConfigMainFrame::ConnectEvents()
{
    Bind(MyWorkerThreadEvent, &Zelto_ConfigMainFrame::OnShowErrorSerialEvent, this, SER_ERR_EVT);
    Bind(MyWorkerThreadEvent, &Zelto_ConfigMainFrame::OnThreadEndEvent, this, THREAD_END_EVT);
    Bind(MyWorkerThreadEvent, &Zelto_ConfigMainFrame::OnProcessGaugeEvent, this, GAUGE_PROCESS_UPD_EVT);
}

bool Zelto_ConfigMainFrame::StartThreadJob(int command)
{
    if (command != LOGIN_TARGET && command != READ_EEPROM && command != WRITE_EEPROM)
        return false;
    if (m_stage != CommandStage::Idle)
        return false;
    JoinWorker();  // its outcome has arrived: it has ended or is returning
    gAbortWorkerThread = false;
    ++m_commandNumber;
    m_stage = command == LOGIN_TARGET  ? CommandStage::WaitingForEsc
              : command == READ_EEPROM ? CommandStage::Reading
                                       : CommandStage::Writing;
    ApplyCommandControls();
    m_Command = ComCommand_t(command);
    m_request.command = ComCommand_t(command);
    m_request.number = m_commandNumber.load();
    m_request.baud = m_Baud.load();
    m_request.record = Config;
    m_request.lang = m_lang;
    if (RunWorker())
        return true;

    // No thread: the command ends as a failed connect.
    WorkerOutcome failed;
    failed.command = ComCommand_t(command);
    failed.number = m_commandNumber.load();
    failed.result = LOGIN_TARGET_ERROR;
    WorkerBridge(*this, failed.number).PostThreadEnd(failed);
    return false;
}

wxThread::ExitCode Zelto_ConfigMainFrame::Entry()
{
    // The request was written before the thread started and is not changed
    // until it has been joined.
    DoStateMachine(m_request);
    return 0;
}

int Zelto_ConfigMainFrame::DoStateMachine(const WorkerRequest& request)
{
    WorkerBridge bridge(*this, request.number);
    return RunWorkerCommand(request, bridge).result;
}

void Zelto_ConfigMainFrame::PostWorkerEvent(int id, int value, long number, const wxString& text)
{
    QueueWorkerEvent(*this, StaticEvent(id), value, number, text);
}

void Zelto_ConfigMainFrame::WorkerBridge::SetGaugeProcessValue(int percent)
{
    m_frame.PostWorkerEvent(GAUGE_PROCESS_UPD_EVT, ClampProgress(percent), m_number);
}

void Zelto_ConfigMainFrame::WorkerBridge::PostSerialError(const std::wstring& reason)
{
    m_frame.PostWorkerEvent(SER_ERR_EVT, 0, m_number, reason);
}

void Zelto_ConfigMainFrame::WorkerBridge::PostEarlyAnswer()
{
    m_frame.PostWorkerEvent(THREAD_END_EVT, REACTION_FROM_TARGET, m_number);
}

void Zelto_ConfigMainFrame::WorkerBridge::PostThreadEnd(const WorkerOutcome& outcome)
{
    QueueWorkerEvent(m_frame, ThreadEndEvent, outcome.result, m_number, wxString(), outcome);
}

void Zelto_ConfigMainFrame::SetGaugeProcessValue(int percent)
{
    PostWorkerEvent(GAUGE_PROCESS_UPD_EVT, ClampProgress(percent), m_commandNumber.load());
}

void Zelto_ConfigMainFrame::OnProcessGaugeEvent(wxCommandEvent& event)
{
    m_gaugeValue = ClampProgress(event.GetInt());
    m_gaugeProcessing->SetValue(m_gaugeValue.load());
}

void Zelto_ConfigMainFrame::OnShowErrorSerialEvent(wxCommandEvent& event)
{
    if (wxTheApp->IsScheduledForDestruction(this))
        return;
    const MainFrameText& text = MainFrameTextFor(m_lang);
    m_portErrorBoxOpen = true;
    wxMessageBox(PortErrorMessage(text.portErrorText, event.GetString()), text.portErrorCaption,
                 wxOK | wxICON_INFORMATION, this);
    m_portErrorBoxOpen = false;

    if (m_deferredOutcome) {
        const WorkerOutcome outcome = *m_deferredOutcome;
        m_deferredOutcome.reset();
        ApplyOutcome(outcome);
    }
}

void Zelto_ConfigMainFrame::OnThreadEndEvent(wxCommandEvent& event)
{
    if (wxTheApp->IsScheduledForDestruction(this))
        return;
    const WorkerOutcome* outcome = PayloadOf<WorkerOutcome>(event);
    if (!outcome) {
        if (!IsEarlyAnswerOf(event, m_commandNumber.load(), m_Command.load() == LOGIN_TARGET))
            return;
        m_Command = DONE;
        m_CommandResult = REACTION_FROM_TARGET;
        if (m_stage != CommandStage::WaitingForEsc)
            return;  // aborted: the connect is ending
        m_stage = CommandStage::Connecting;
        OnCommandResult(REACTION_FROM_TARGET);
        return;
    }
    if (m_portErrorBoxOpen) {
        m_deferredOutcome = *outcome;
        return;
    }
    ApplyOutcome(*outcome);
}

void Zelto_ConfigMainFrame::ApplyOutcome(const WorkerOutcome& outcome)
{
    // Commands run one after the other and each outcome is applied in the
    // order of the commands: none is dropped.
    if (outcome.number == m_commandNumber.load()) {
        m_Command = DONE;
        m_stage = CommandStage::Idle;
    }
    m_CommandResult = outcome.result;
    if (outcome.baud != 0)
        m_Baud = outcome.baud;
    if (outcome.identity) {
        m_HW_Fileheader = outcome.hw;
        m_FW_FileheaderTarget = outcome.fw;
        wxStrlcpy(m_StringSW_Version, outcome.swVersion.c_str(), WXSIZEOF(m_StringSW_Version));
        wxStrlcpy(m_StringSerial, outcome.serial.c_str(), WXSIZEOF(m_StringSerial));
    }
    if (outcome.haveRecord) {
        // A new record: the Log page's Reset and Clear were for the old one.
        Config = outcome.record;
        mapping::ForgetLogActions(m_mapModel);
    }
    OnCommandResult(outcome.result);
    if (wxTheApp->IsScheduledForDestruction(this))
        return;
    AppendReason(m_textCtrlStatus, outcome.reason);
}
