// The updater's main window: construction, destruction, the menus, the
// worker's reports.
#include "FW_MainFrame.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "ConfigDialogComm.h"
#include "EmbeddedImages.h"
#include "UpdaterWorker.h"
#include "WindowColours.h"
#include "WorkerEvent.h"

using namespace escupdate;

// The image handlers are registered before the frame is constructed, which already builds the logo
// bitmap, and before ShowUpdater sets the frame icon.
FW_MainFrame* StartUpdater(const wxArrayString& args)
{
    SetLinkConsole(LinkConsole::Quiet);  // the updater's link writes nothing to the console
    wxInitAllImageHandlers();
    return ShowUpdater(new FW_MainFrame(nullptr), args);
}

// The frame is shown before args[1] is taken, so a command-line file and the connect it starts run
// with the window already on screen; args[0] is skipped.
FW_MainFrame* ShowUpdater(FW_MainFrame* frame, const wxArrayString& args)
{
    frame->SetIcon(FrameIcon());
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    if (args.size() > 1)
        frame->SetFilePath(args[1], true);  // further arguments are ignored
    return frame;
}

// The close guard gets two callbacks. The first tells whether the running command writes to the
// ESC; it reads the atomic m_Command that StartCommand and the outcome handlers set. The second
// gives the box shown when closing is refused.
FW_MainFrame::FW_MainFrame(wxWindow* parent)
    : MainFrame(parent, wxID_ANY, kUpdaterText.title, wxDefaultPosition, wxSize(-1, -1),
                wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL),
      m_closeGuard(this, [this] { return CommandWritesToEsc(m_Command.load()); },
                   [] { return CloseGuard::Box{kUpdaterText.writeRunning, kUpdaterText.writeRunningCaption}; })
{
    m_bitmap1 = new wxStaticBitmap(m_panelLogo, wxID_ANY, LogoBitmap(), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticBitmap");

    // The guard learns the system's double-click time so that OnButtonConnectClicked can drop the
    // second click of a double click on Connect.
    m_connectClickGuard.SetDoubleClickTime(
        ConnectClickGuard::DoubleClickTimeFrom(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this)));
    ApplyCommandControls();  // Connect enabled; Update and File > Load not yet

    // These boxes only display what the connect and the file report, so the user cannot type into
    // them.
    for (wxTextCtrl* box : {m_textCtrlStatus, m_textCtrlOldVersion, m_textCtrlVersion, m_textCtrlSN, m_textCtrlType})
        box->SetEditable(false);
    ApplyFileBoxState();
    m_textCtrlStatus->SetForegroundColour(kBlack);

    m_checkBoxPreserveConfig->SetValue(false);

    // All four worker reports share the event type MyWorkerThreadEvent and are told apart by their
    // id. The worker queues them from its thread, so these handlers run on the GUI thread.
    Bind(MyWorkerThreadEvent, &FW_MainFrame::OnShowErrorSerialEvent, this, SER_ERR_EVT);
    Bind(MyWorkerThreadEvent, &FW_MainFrame::OnUpdateProcessGaugeEvent, this, GAUGE_PROCESS_UPD_EVT);
    Bind(MyWorkerThreadEvent, &FW_MainFrame::OnThreadEndEvent, this, THREAD_END_EVT);
    Bind(MyWorkerThreadEvent, &FW_MainFrame::OnThreadMsgEvent, this, THREAD_MSG_EVT);
}

FW_MainFrame::~FW_MainFrame()
{
    // The worker uses this window's members and posts to it: it ends before
    // any of them goes (normally Destroy has ended it already).
    EndWorker();
}

// Ending the worker here, before wx schedules the deletion, keeps it from posting to a window that
// is about to go. The destructor's EndWorker then normally finds nothing left running.
bool FW_MainFrame::Destroy()
{
    EndWorker();
    return MainFrame::Destroy();
}

void FW_MainFrame::OnMenuExitClicked(wxCommandEvent&)
{
    // The guard is asked once before the question and again after it, since a write may have
    // started while the box was open.
    if (m_closeGuard.Refuse())
        return;
    if (wxMessageBox(kUpdaterText.exitQuestion, kUpdaterText.exitCaption, wxYES_NO | wxICON_QUESTION, nullptr) ==
            wxYES &&
        !m_closeGuard.Refuse())
        Close(true);
}

void FW_MainFrame::OnMenuConnection(wxCommandEvent&)
{
    // Modeless; the dialog destroys itself when it closes.
    (new ConfigDialogComm(nullptr, Language::English, "/", CommDialogVariant::Updater))->Show(true);
}

void FW_MainFrame::OnMenuAbout(wxCommandEvent&)
{
    wxMessageBox(kUpdaterText.about, kUpdaterText.aboutCaption, wxOK | wxICON_INFORMATION, this);
}

void FW_MainFrame::OnMenuSpecialInfo(wxCommandEvent&) {}

void FW_MainFrame::OnShowErrorSerialEvent(wxCommandEvent& event)
{
    // Reports still queued while the window is being closed are dropped, so no box opens over a
    // window scheduled for deletion.
    if (wxTheApp->IsScheduledForDestruction(this))
        return;
    wxMessageBox(PortErrorMessage(kUpdaterText.portError, event.GetString()), kUpdaterText.portErrorCaption,
                 wxOK | wxICON_INFORMATION, this);
}

void FW_MainFrame::KeepStatusReadable()
{
    // Walks from the status box up to, but not including, m_panelGeneral, enabling each window on
    // the way. A disabled parent would grey out the box however the box itself is set.
    for (wxWindow* w = m_textCtrlStatus; w && w != m_panelGeneral; w = w->GetParent())
        w->Enable(true);
}

void FW_MainFrame::OnUpdateProcessGaugeEvent(wxCommandEvent& event)
{
    // The worker's percentage is clamped to 0..100 before it reaches the gauge; for example, 130
    // shows as 100 and -5 shows as 0.
    m_gaugeProcessing->SetValue(std::clamp(event.GetInt(), 0, 100));
}

void FW_MainFrame::OnThreadMsgEvent(wxCommandEvent& event)
{
    // GetInt carries the WorkerMessage kind as FrameEvents::PostMessage put it. Kinds not listed
    // here go to ShowConnectStep, which ignores any step it does not know.
    switch (WorkerMessage(event.GetInt())) {
    case WorkerMessage::NoFirmware:
        ShowNoFirmware(event.GetString());
        break;
    case WorkerMessage::ToolTooOld:
        ShowToolTooOld(event.GetString());
        break;
    case WorkerMessage::UpdateFailed:
        ShowUpdateFailed(event.GetString());
        break;
    case WorkerMessage::Append:
        m_textCtrlStatus->AppendText(event.GetString());
        break;
    case WorkerMessage::WritingRecord:
        // The image is in; the record write that follows cannot be stopped.
        m_textCtrlStatus->AppendText(event.GetString());
        // Only the running write's report moves the stage. GetExtraLong holds the number of the
        // command whose worker posted it, so a late report from an earlier command leaves the
        // stage alone.
        if (m_stage == CommandStage::Flashing && event.GetExtraLong() == m_commandNumber) {
            m_stage = CommandStage::Writing;
            ApplyCommandControls();
        }
        break;
    default:
        ShowConnectStep(WorkerMessage(event.GetInt()));
        break;
    }
}
