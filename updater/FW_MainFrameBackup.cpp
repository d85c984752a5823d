// The configuration backup of the connected device: saved at connect, loaded
// for the restore after an update.
#include <wx/msgdlg.h>

#include "ConfigBackup.h"
#include "FW_MainFrame.h"

void FW_MainFrame::ShowFileBox(const wxString& message)
{
    wxMessageBox(message, kUpdaterText.fileCaption, wxOK | wxCENTRE, this);
}

// Maps the save's status to the int contract declared in the header. Only NotCreated opens a box;
// NotWritten and Implausible fall through to a stderr line with the backup's name and error text,
// and return 0.
int FW_MainFrame::SaveEEConfig(EEConfig_tag* config)
{
    const BackupSaveOutcome out = SaveConfigBackup(*config, m_HW_Fileheader);
    switch (out.status) {
    case BackupSave::Saved:
        return 1;
    case BackupSave::NotCreated:
        ShowFileBox(wxString::Format(kUpdaterText.cannotWrite, wxString(out.name)));
        return -1;
    case BackupSave::NotWritten:
    case BackupSave::Implausible:
        break;
    }
    std::fprintf(stderr, "backup %s not saved: %s\n", out.name.c_str(), out.error.c_str());
    return 0;
}

// NotRead leaves the switch and gets the same cannot-read box as NotOpened, but returns 0 instead
// of -1. The wrong-size box shows the file's size next to sizeof(EEConfig).
int FW_MainFrame::LoadEEConfig(EEConfig_tag* config)
{
    const BackupLoadOutcome out = LoadConfigBackup(*config, m_HW_Fileheader);
    const wxString name(out.name);
    switch (out.status) {
    case BackupLoad::Loaded:
        return 1;
    case BackupLoad::NotOpened:
        ShowFileBox(wxString::Format(kUpdaterText.cannotRead, name));
        return -1;
    case BackupLoad::TooShort:
    case BackupLoad::TooLong:
        ShowFileBox(wxString::Format(kUpdaterText.backupWrongSize, name, out.size, int(sizeof(EEConfig))));
        return 0;
    case BackupLoad::Implausible:
        ShowFileBox(wxString::Format(kUpdaterText.backupInvalid, name));
        return 0;
    case BackupLoad::NotRead:
        break;
    }
    ShowFileBox(wxString::Format(kUpdaterText.cannotRead, name));
    return 0;
}

bool FW_MainFrame::SaveConfigBackupWithStatus()
{
    // Only a return of 1 counts as saved. On 0 or -1 the status box is cleared, so the not-saved
    // text stands alone.
    if (SaveEEConfig(&m_Ee_config) > 0) {
        m_textCtrlStatus->AppendText(kUpdaterText.backupSaved);
        return true;
    }
    m_textCtrlStatus->Clear();
    m_textCtrlStatus->AppendText(kUpdaterText.backupNotSaved);
    return false;
}
