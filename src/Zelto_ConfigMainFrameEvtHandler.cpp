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
// result, the gauge update its percentage; both carry their command's number.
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

bool Zelto_ConfigMainFrame::WaitForWorker()
{
    if (m_Command.load() != DONE)
        return false;
    JoinWorker();
    return true;
}

bool Zelto_ConfigMainFrame::StartThreadJob(int command)
{
    if (command != LOGIN_TARGET && command != READ_EEPROM && command != WRITE_EEPROM)
        return false;
    if (!WaitForWorker())
        return false;
    gAbortWorkerThread = false;
    ++m_commandNumber;
    m_workerBusy = true;
    m_Command = ComCommand_t(command);
    if (RunWorker())
        return true;

    // No thread: the command ends as a failed connect.
    m_workerBusy = false;
    m_Command = DONE;
    m_CommandResult = LOGIN_TARGET_ERROR;
    PostWorkerEvent(THREAD_END_EVT, LOGIN_TARGET_ERROR, m_commandNumber.load());
    return false;
}

wxThread::ExitCode Zelto_ConfigMainFrame::Entry()
{
    DoStateMachine();
    return 0;
}

int Zelto_ConfigMainFrame::DoStateMachine()
{
    WorkerData data{m_Command, m_CommandResult,       m_Baud,           m_workerBusy, Config,
                    m_HW_Fileheader, m_FW_FileheaderTarget, m_StringSW_Version, m_StringSerial};
    return RunWorkerCommand(data, m_workerBridge, m_lang);
}

void Zelto_ConfigMainFrame::PostWorkerEvent(int id, int value, long number, const wxString& text)
{
    QueueWorkerEvent(*this, StaticEvent(id), value, number, text);
}

void Zelto_ConfigMainFrame::WorkerBridge::PostSerialError(const std::wstring& reason)
{
    m_frame.PostWorkerEvent(SER_ERR_EVT, 0, m_frame.m_commandNumber.load(), reason);
}

void Zelto_ConfigMainFrame::WorkerBridge::PostThreadEnd(ComResult_t result)
{
    m_frame.PostWorkerEvent(THREAD_END_EVT, result, m_frame.m_commandNumber.load());
}

void Zelto_ConfigMainFrame::SetGaugeProcessValue(int percent)
{
    const int value = ClampProgress(percent);
    m_gaugeValue = value;
    PostWorkerEvent(GAUGE_PROCESS_UPD_EVT, value, m_commandNumber.load());
}

void Zelto_ConfigMainFrame::OnProcessGaugeEvent(wxCommandEvent& event)
{
    m_gaugeProcessing->SetValue(ClampProgress(event.GetInt()));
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

    if (m_deferredEnd) {
        m_deferredEnd = false;
        wxCommandEvent end(ThreadEndEvent);
        end.SetInt(m_deferredResult);
        end.SetExtraLong(m_deferredNumber);
        OnThreadEndEvent(end);
    }
}

void Zelto_ConfigMainFrame::OnThreadEndEvent(wxCommandEvent& event)
{
    if (event.GetExtraLong() != m_commandNumber.load())
        return;  // the end of a command that a newer one has replaced
    if (m_Command.load() != DONE || wxTheApp->IsScheduledForDestruction(this))
        return;
    if (m_portErrorBoxOpen) {
        m_deferredEnd = true;
        m_deferredResult = event.GetInt();
        m_deferredNumber = event.GetExtraLong();
        return;
    }
    OnCommandResult(ComResult_t(event.GetInt()));
}
