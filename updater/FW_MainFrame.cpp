// The updater's main window: construction, destruction, the menus, the update
// file's path, the worker's reports.
#include "FW_MainFrame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "ConfigDialogComm.h"
#include "EmbeddedImages.h"
#include "UpdateFile.h"
#include "UpdaterWorker.h"
#include "WorkerEvent.h"

const wxEventTypeTag<wxCommandEvent> MyWorkerThreadEvent(wxNewEventType());

namespace {

const wxColour kGreen(0, 255, 0);
const wxColour kYellow(255, 255, 0);
const wxColour kRed(255, 0, 0);

}  // namespace

FW_MainFrame* StartUpdater(const wxArrayString& args)
{
    wxInitAllImageHandlers();
    auto* frame = new FW_MainFrame(nullptr);
    frame->SetIcon(FrameIcon());
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    if (args.size() > 1)
        frame->SetFilePath(args[1], true);  // further arguments are ignored
    return frame;
}

FW_MainFrame::FW_MainFrame(wxWindow* parent)
    : MainFrame(parent, wxID_ANY, kUpdaterText.title, wxDefaultPosition, wxSize(-1, -1),
                wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL)
{
    m_bitmap1 = new wxStaticBitmap(m_panelLogo, wxID_ANY, LogoBitmap(), wxDefaultPosition, wxDefaultSize, 0,
                                   "staticBitmap");

    m_buttonUpdate->Enable(false);
    m_buttonConnect->Enable(true);

    for (wxTextCtrl* box : {m_textCtrlStatus, m_textCtrlOldVersion, m_textCtrlVersion, m_textCtrlSN, m_textCtrlType})
        box->SetEditable(false);

    m_checkBoxPreserveConfig->SetValue(false);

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

bool FW_MainFrame::Destroy()
{
    EndWorker();
    return MainFrame::Destroy();
}

void FW_MainFrame::OnMenuExitClicked(wxCommandEvent&)
{
    if (wxMessageBox(kUpdaterText.exitQuestion, kUpdaterText.exitCaption, wxYES_NO | wxICON_QUESTION, nullptr) ==
        wxYES)
        Close(true);
}

void FW_MainFrame::OnMenuConnection(wxCommandEvent&)
{
    // Modeless; the dialog destroys itself when it closes.
    (new ConfigDialogComm(nullptr))->Show(true);
}

void FW_MainFrame::OnMenuAbout(wxCommandEvent&)
{
    wxMessageBox(kUpdaterText.about, kUpdaterText.aboutCaption, wxOK | wxICON_INFORMATION, this);
}

void FW_MainFrame::OnMenuSpecialInfo(wxCommandEvent&) {}

void FW_MainFrame::OnMenuLoadClicked(wxCommandEvent&) {}

void FW_MainFrame::OnButtonUpdateClicked(wxCommandEvent&) {}

void FW_MainFrame::SetFilePath(wxString path, bool)
{
    m_textCtrlFile->Clear();
    m_textCtrlFile->ChangeValue(path);

    // The path as the file functions take it: the first line, in the
    // runtime's multibyte encoding, at most 255 bytes.
    const wxCharBuffer converted = m_textCtrlFile->GetLineText(0).mb_str(wxConvLibc);
    char name[sizeof m_ActualFilename];
    std::snprintf(name, sizeof name, "%s", converted.data() ? converted.data() : "");

    FW_Header_t header = {};
    bool whole = false;
    if (FILE* f = std::fopen(name, "rb")) {
        whole = std::fread(&header, sizeof header, 1, f) == 1;
        std::fclose(f);
    }
    // A file too short for its header has no header at all.
    m_FW_FileheaderFile = whole ? header : FW_Header_t{};
    if (whole && m_deviceKnown && header.FW_ID == m_HW_Fileheader.HW_ID) {
        const uint32_t installed = m_FW_FileheaderTarget.FW_Version;
        m_textCtrlVersion->SetBackgroundColour(header.FW_Version > installed    ? kGreen
                                               : header.FW_Version == installed ? kYellow
                                                                                : kRed);
        m_textCtrlVersion->Clear();
        m_textCtrlVersion->ChangeValue(FormatFirmwareVersionW(header.FW_Version));
    }
    m_file_path_selected = true;
}

void FW_MainFrame::OnShowErrorSerialEvent(wxCommandEvent&)
{
    if (wxTheApp->IsScheduledForDestruction(this))
        return;
    wxMessageBox(kUpdaterText.portError, kUpdaterText.portErrorCaption, wxOK | wxICON_INFORMATION, this);
}

void FW_MainFrame::OnUpdateProcessGaugeEvent(wxCommandEvent& event)
{
    m_gaugeProcessing->SetValue(std::clamp(event.GetInt(), 0, 100));
}

void FW_MainFrame::OnThreadMsgEvent(wxCommandEvent& event)
{
    if (event.GetInt() == int(WorkerMessage::NoFirmware))
        ShowNoFirmware(event.GetString());
    else
        m_textCtrlStatus->AppendText(event.GetString());
}

void FW_MainFrame::OnThreadEndEvent(wxCommandEvent& event)
{
    if (m_Command.load() != DONE || wxTheApp->IsScheduledForDestruction(this))
        return;  // a notice of an earlier command, or the window is going
    OnCommandResult(ComResult_t(event.GetInt()));
}
