// The update sequence of the updater's main window: the update file (dialog,
// command line), the Update button with its checks and questions, the
// window's side of the write.
#include <cstdio>
#include <cstring>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "ConnectText.h"
#include "FW_MainFrame.h"
#include "FileDialogPath.h"
#include "FileUtil.h"
#include "UpdateChecks.h"
#include "UpdateFile.h"
#include "WindowColours.h"

namespace {

struct UpdateText {
    const wchar_t* openMessage;
    const wchar_t* cannotOpen;  // %s: full path, directory, name
    const wchar_t* attention;
    const wchar_t* doesNotFit;
    const wchar_t* noHeader;    // %s: the file
    const wchar_t* noImage;     // %s: the file
    const wchar_t* downgrade;
    const wchar_t* restore;
    const wchar_t* restoreCaption;
    const wchar_t* incomplete;
    const wchar_t* incompleteVersion;
};

const UpdateText kText = {
    .openMessage = L"Open Zelto-Firmware-Update-File",
    .cannotOpen = L"Can't open %s\nPath: %s\nName: %s",
    .attention = L"Attention!",
    .doesNotFit = L"The selected firmware does not fit to the connected hardware!\n"
                  L"Update will not be proceeded\nPlease check your file!",
    .noHeader = L"%s is too short for an update file!\nUpdate will not be proceeded\nPlease check your file!",
    .noImage = L"%s holds no firmware behind its header!\nUpdate will not be proceeded\nPlease check your file!",
    .downgrade = L"Do you really want to downgrade your actual firmware?",
    .restore = L"Use saved configuration(qcf) instead of factory-defaults?",
    .restoreCaption = L"Restoring parameters",
    .incomplete = L"\nFirmware incomplete!\nUpdate before use!",
    .incompleteVersion = L"Incomplete",
};

wxColour VersionColour(VersionOrder order)
{
    switch (order) {
    case VersionOrder::Newer:
        return kGreen;
    case VersionOrder::Equal:
        return kYellow;
    case VersionOrder::Older:
        break;
    }
    return kRed;
}

}  // namespace

void FW_MainFrame::OnMenuLoadClicked(wxCommandEvent& event)
{
    // Disabled while a command runs: the worker may be writing the headers
    // the file is compared with.
    if (!CurrentControls().load)
        return;
    FileOpen(event);
}

void FW_MainFrame::FileOpen(wxCommandEvent&)
{
    wxFileDialog dialog(this, kText.openMessage, ".", wxEmptyString, UpdateFileWildcard(m_HW_Fileheader), wxFD_OPEN);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    TakeChosenFile(ChosenPath(dialog));
}

void FW_MainFrame::TakeChosenFile(const wxString& path)
{
    if (FILE* test = OpenRegularFile(std::string(path.mb_str(wxConvLibc)))) {
        SetFilePath(path, false);
        std::fclose(test);
    } else {
        const wxFileName name(path);
        wxMessageDialog box(this, wxString::Format(kText.cannotOpen, path, name.GetPath(), name.GetFullName()),
                            kUpdaterText.fileCaption, wxOK | wxCENTRE);
        box.ShowModal();
    }
    ApplyFileBoxState();
    m_idle.fileTaken = true;  // Update follows the connection, whatever the file
    if (!m_connect_status)
        m_textCtrlStatus->Clear();
    ApplyCommandControls();
}

std::string FW_MainFrame::FileBoxPath() const
{
    const wxCharBuffer converted = m_textCtrlFile->GetLineText(0).mb_str(wxConvLibc);
    char name[sizeof m_ActualFilename];
    std::snprintf(name, sizeof name, "%s", converted.data() ? converted.data() : "");
    return name;
}

void FW_MainFrame::SetFilePath(wxString path, bool connect)
{
    m_textCtrlFile->Clear();
    m_textCtrlFile->ChangeValue(path);
    m_textCtrlFile->SetToolTip(path);  // whole, also when the box is narrower

    // A file too short for its header has no header at all.
    m_FW_FileheaderFile = {};
    bool versionShown = false;
    if (FILE* f = OpenRegularFile(FileBoxPath())) {
        const bool whole = ReadUpdateFile(f, m_FW_FileheaderFile) != UpdateFileShape::NoHeader;
        std::fclose(f);
        versionShown = whole && ShowFileVersion();
    }
    if (!versionShown && m_deviceKnown) {
        // No version of an earlier file next to this one.
        m_textCtrlVersion->SetBackgroundColour(kWhite);
        m_textCtrlVersion->Clear();
    }
    if (connect)
        StartConnect();  // without the Connect button's resets: the file stays taken
    m_file_path_selected = true;
    ApplyFileBoxState();
}

void FW_MainFrame::ApplyFileBoxState()
{
    // A typed path would be flashed: the box only shows the file taken.
    m_textCtrlFile->SetEditable(false);
    m_textCtrlFile->Enable(m_file_path_selected);
}

bool FW_MainFrame::ShowFileVersion()
{
    // Before a device has answered there is nothing to compare with.
    if (!m_deviceKnown || !FirmwareFitsDevice(m_FW_FileheaderFile, m_HW_Fileheader))
        return false;
    const uint32_t version = m_FW_FileheaderFile.FW_Version;
    m_textCtrlVersion->SetBackgroundColour(
        VersionColour(CompareFirmwareVersion(version, m_FW_FileheaderTarget.FW_Version)));
    m_textCtrlVersion->Clear();
    m_textCtrlVersion->ChangeValue(FormatFirmwareVersionW(version));
    return true;
}

void FW_MainFrame::OnButtonUpdateClicked(wxCommandEvent&)
{
    // The Abort that may follow is never the second half of a double click.
    m_connectClickGuard.ClickedElsewhere();
    // Disabled while a command runs; never wait for a worker here: it may be
    // a login waiting for the ESC.
    if (!CurrentControls().update)
        return;

    // The file as it is now: its length and header decide, and the worker
    // sends only a file with this header. A file that no longer opens is left
    // to the worker, which reports the path.
    const std::string path = FileBoxPath();
    UpdateFileShape shape = UpdateFileShape::Complete;
    if (FILE* f = OpenRegularFile(path)) {
        FW_Header_t header;
        shape = ReadUpdateFile(f, header);
        std::fclose(f);
        if (shape == UpdateFileShape::Complete &&
            std::memcmp(&header, &m_FW_FileheaderFile, sizeof header) != 0) {
            m_FW_FileheaderFile = header;
            ShowFileVersion();
        }
    }

    switch (CheckUpdateFile(shape, m_FW_FileheaderFile, m_HW_Fileheader, m_FW_FileheaderTarget, m_FW_ValidForHW)) {
    case UpdateGate::NoHeader:
        wxMessageBox(wxString::Format(kText.noHeader, wxString(path)), kText.attention, wxOK | wxICON_EXCLAMATION,
                     nullptr);
        return;
    case UpdateGate::NoImage:
        wxMessageBox(wxString::Format(kText.noImage, wxString(path)), kText.attention, wxOK | wxICON_EXCLAMATION,
                     nullptr);
        return;
    case UpdateGate::DoesNotFit:
        wxMessageBox(kText.doesNotFit, kText.attention, wxOK | wxICON_EXCLAMATION, nullptr);
        return;
    case UpdateGate::AskDowngrade:
        // Yes overwrites the firmware: Enter answers No.
        if (wxMessageBox(kText.downgrade, kText.attention, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr) !=
            wxYES)
            return;
        // A downgraded firmware starts from its own defaults: no restore.
        m_TransferParameters = false;
        break;
    case UpdateGate::Proceed:
        m_TransferParameters = false;
        if (m_checkBoxPreserveConfig->GetValue() && BackupOfferedForRestore(LoadEEConfig(&m_Ee_config), m_Ee_config))
            // Yes overwrites the settings the new firmware starts with.
            m_TransferParameters = wxMessageBox(kText.restore, kText.restoreCaption,
                                                wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr) == wxYES;
        break;
    }

    std::snprintf(m_ActualFilename, sizeof m_ActualFilename, "%s", path.c_str());
    m_textCtrlStatus->Clear();
    m_idle.fileTaken = false;  // Connect aborts the write
    m_request.hwHeader = m_HW_Fileheader;
    m_request.config = m_Ee_config;
    m_request.updateFile = m_ActualFilename;
    m_request.updateHeader = m_FW_FileheaderFile;
    m_request.writeConfig = m_TransferParameters;
    StartCommand(WRITE_FILE);
}

void FW_MainFrame::ShowToolTooOld(const wxString& text)
{
    m_idle.fileTaken = false;
    m_textCtrlStatus->SetForegroundColour(kBlack);
    m_textCtrlStatus->SetBackgroundColour(kOrange);
    m_textCtrlStatus->Clear();
    m_textCtrlStatus->AppendText(text);
}

void FW_MainFrame::ShowUpdateFailed(const wxString& text)
{
    m_textCtrlStatus->SetBackgroundColour(kOrange);
    m_idle.connectLabel = ConnectLabel::Connect;
    m_textCtrlStatus->AppendText(text);
}

void FW_MainFrame::ShowImageLeftBehind(ImageWrite image, ComResult_t result)
{
    if (image != ImageWrite::Incomplete || result == WRITE_FILE_DONE)
        return;
    m_textCtrlStatus->AppendText(kText.incomplete);
    m_textCtrlOldVersion->SetBackgroundColour(kOrange);
    m_textCtrlOldVersion->Clear();
    m_textCtrlOldVersion->ChangeValue(kText.incompleteVersion);
    // Nothing installed to protect from a downgrade.
    m_FW_ValidForHW = false;
}

void FW_MainFrame::ShowUpdateDone()
{
    m_first_connection = false;
    m_idle.connectLabel = ConnectLabel::Reconnect;
    // The version now installed is the one of the file that was sent.
    m_textCtrlOldVersion->SetBackgroundColour(kGreen);
    m_textCtrlOldVersion->Clear();
    m_textCtrlOldVersion->ChangeValue(FormatFirmwareVersionW(m_FW_FileheaderFile.FW_Version));
    m_FW_FileheaderTarget.FW_Version = m_FW_FileheaderFile.FW_Version;
    m_FW_FileheaderTarget.FW_Variant = m_FW_FileheaderFile.FW_Variant;
}
