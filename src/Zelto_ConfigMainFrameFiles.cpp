// Configuration files of the main window: the load and save dialogs around
// the window-free load and save (ConfigFile.h).
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "CommandText.h"
#include "ConfigFile.h"
#include "Zelto_ConfigMainFrame.h"

namespace {

// A path as the file system takes it; empty when it cannot be converted.
std::string FileSystemName(const wxString& name)
{
    const wxCharBuffer converted = name.fn_str();
    // An unconvertible name reaches LoadConfigFile or SaveConfigFile as an empty string.
    return converted.data() ? std::string(converted.data()) : std::string();
}

}  // namespace

// Both menu items only forward. FileOpen and FileSave check the derived controls themselves.
void Zelto_ConfigMainFrame::OnMenuLoadClicked(wxCommandEvent& event) { FileOpen(event); }

void Zelto_ConfigMainFrame::OnMenuSaveClicked(wxCommandEvent& event) { FileSave(event); }

void Zelto_ConfigMainFrame::FileOpen(wxCommandEvent&)
{
    // Loading is refused whenever the derived state doesn't allow it, so Config is not replaced
    // under a running command.
    if (!CurrentControls().load)
        return;
    const ConfigFileCommonText& common = kConfigFileCommonText;
    const std::optional<wxString> chosen = m_chooseFile(this, {.title = common.openTitle,
                                                               .defaultName = wxEmptyString,
                                                               .wildcard = common.filter,
                                                               .style = wxFD_OPEN,
                                                               .filterIndex = 0,
                                                               .centred = true});
    // An empty result means the dialog was cancelled; then only the panels are enabled below.
    if (chosen) {
        const wxString& path = *chosen;
        EEConfig loaded;
        ConfigFileError error;
        // The file is read into a local record first, so a failed load leaves Config and the
        // widgets unchanged.
        if (LoadConfigFile(FileSystemName(path), FileSystemName(wxFileName(path).GetFullName()), loaded, error,
                           m_runLocalCommand)) {
            Config = loaded;
            mapping::ForgetLogActions(m_mapModel);  // they were for the record before
            // A file has no firmware header. The firmware version and current limit range are set
            // to the file's values before the copy, because the copy and the gates read them.
            m_FW_FileheaderTarget.FW_Version = kFwVersionOfFile;
            m_spinCtrlCurLimit->SetRange(1, kFileCurLimitMax);
            CopyValuesToWidgets();
            const ConfigFileText& fileText = ConfigFileTextFor(m_lang);
            m_textCtrlStatus->Clear();
            m_textCtrlStatus->WriteText(fileText.loadedStatus);
            m_textCtrlType->Clear();
            m_textCtrlType->WriteText(common.fileIdentity);
            m_textCtrlFWVersion->Clear();
            m_textCtrlFWVersion->WriteText(common.fileIdentity);
            m_textCtrlSerialNr->Clear();
            m_textCtrlSerialNr->WriteText(common.fileSerial);
            // As after a connect: a record that is not plausible is shown and
            // may be saved, but not written to an ESC. No connection is
            // involved: the status says that the file was loaded, then why
            // Write is refused.
            const CommandText& text = CommandTextFor(m_lang);
            // Same rule as after a connect: only a consistent record becomes writable.
            if (CheckDataConsistency()) {
                // Nothing left of an implausible record shown before.
                SetStatusColour(StatusColour::Connected);
                WriteStatus(m_textCtrlStatusSmall, text.smallOk);
                m_idle.recordWritable = true;
            } else {
                const std::wstring status = std::wstring(fileText.loadedStatus) + L"\n" + fileText.loadedInconsistent;
                ShowInconsistent(text.smallInconsistent, status.c_str());
            }
        } else {
            ShowFileFailure(path, error, false);
        }
    }
    // Runs after a load, a failed load or a cancel, so the pages are editable even with no ESC
    // connected.
    EnableAllPanels(true);
}

void Zelto_ConfigMainFrame::FileSave(wxCommandEvent&)
{
    if (!CurrentControls().save)
        return;
    // Config is updated from the widgets before the dialog, so it holds the shown values even if
    // the save is cancelled.
    CopyWidgetValuesToConfig();
    const ConfigFileCommonText& common = kConfigFileCommonText;
    const std::optional<wxString> chosen =
        m_chooseFile(this, {.title = common.saveTitle,
                            .defaultName = common.defaultSaveName,
                            .wildcard = common.filter,
                            .style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                            .filterIndex = 0,
                            .centred = false});
    // A cancelled dialog ends the save without any message.
    if (!chosen)
        return;
    const wxString& path = *chosen;
    ConfigFileError error;
    if (!SaveConfigFile(FileSystemName(path), FileSystemName(wxFileName(path).GetFullName()), Config, error,
                        m_runLocalCommand))
        ShowFileFailure(path, error, true);
}

void Zelto_ConfigMainFrame::ShowFileFailure(const wxString& path, const ConfigFileError& error, bool saving)
{
    const ConfigFileCommonText& common = kConfigFileCommonText;
    const ConfigFileText& text = ConfigFileTextFor(m_lang);
    const wxFileName name(path);
    wxString message;
    // An unopened file is reported with its path split into directory and file name. Any other
    // error uses the save or load text, chosen by saving.
    if (error.NotOpened())
        message = wxString::Format(common.openFailed, path, name.GetPath(), name.GetFullName()) + "\n" +
                  wxString(ConfigFileReason(error, m_lang));
    else
        message = wxString::Format(saving ? text.saveFailed : text.loadRefused, path,
                                   wxString(ConfigFileReason(error, m_lang)));
    wxMessageBox(message, common.boxCaption, wxOK | wxCENTRE, this);
}
