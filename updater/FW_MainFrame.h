// The updater's main window: the logic on the form MainFrame, with the worker
// thread helper RThread.
#pragma once

#include <atomic>
#include <string>

#include <wx/statbmp.h>

#include "Boot_Header.h"
#include "CloseGuard.h"
#include "ConnectClickGuard.h"
#include "FW_Header.h"
#include "MainFrame.h"
#include "RThread.h"
#include "UpdaterControls.h"
#include "UpdaterWorker.h"
#include "VexaConfig.h"
#include "types.h"

namespace escupdate {

// Ids of the worker's reports (events of type MyWorkerThreadEvent).
enum WorkerEvent_t {
    SER_ERR_EVT = 1,
    GAUGE_PROCESS_UPD_EVT = 2,
    THREAD_END_EVT = 4,
    THREAD_MSG_EVT = 5,
};

extern const wxEventTypeTag<wxCommandEvent> MyWorkerThreadEvent;

}  // namespace escupdate

// Texts of the window logic.
struct UpdaterText {
    const wchar_t* title;
    const wchar_t* exitQuestion;
    const wchar_t* exitCaption;
    const wchar_t* about;
    const wchar_t* aboutCaption;
    const wchar_t* portError;
    const wchar_t* portErrorCaption;
    const wchar_t* fileCaption;
    const wchar_t* cannotWrite;      // %s: backup name
    const wchar_t* cannotRead;       // %s: backup name
    const wchar_t* backupWrongSize;  // %s: backup name, %lld: its size, %d: a record's size
    const wchar_t* backupInvalid;    // %s: backup name
    const wchar_t* backupSaved;
    const wchar_t* backupNotSaved;
    const wchar_t* writeRunning;
    const wchar_t* writeRunningCaption;
};
extern const UpdaterText kUpdaterText;

class FW_MainFrame : public escupdate::MainFrame, public RThread {
public:
    explicit FW_MainFrame(wxWindow* parent);
    ~FW_MainFrame() override;

    // Ends a running worker before the window is scheduled for deletion.
    bool Destroy() override;

    // Takes path as the update file: file box, its header, its version; with
    // connect the connect sequence follows.
    void SetFilePath(wxString path, bool connect);

protected:
    void OnMenuLoadClicked(wxCommandEvent& event) override;
    void OnMenuExitClicked(wxCommandEvent& event) override;
    void OnMenuConnection(wxCommandEvent& event) override;
    void OnMenuAbout(wxCommandEvent& event) override;
    void OnMenuSpecialInfo(wxCommandEvent& event) override;
    void OnButtonConnectClicked(wxCommandEvent& event) override;
    void OnButtonUpdateClicked(wxCommandEvent& event) override;
    wxThread::ExitCode Entry() override;

    // Worker reports.
    void OnShowErrorSerialEvent(wxCommandEvent& event);
    void OnUpdateProcessGaugeEvent(wxCommandEvent& event);
    void OnThreadEndEvent(wxCommandEvent& event);
    void OnThreadMsgEvent(wxCommandEvent& event);
    // The reaction to a finished command's result.
    virtual void OnCommandResult(ComResult_t result);

    // Configuration backup of the connected device (working folder).
    // 1 saved; 0 not saved (record not plausible, or the write failed); -1 the
    // file could not be created (after a message box).
    int SaveEEConfig(EEConfig_tag* config);
    // 1 loaded; 0 not a usable backup (wrong size, not plausible, unreadable;
    // after a message box); -1 no backup could be opened (after a message
    // box). config changes only on 1.
    int LoadEEConfig(EEConfig_tag* config);
    // Saves m_Ee_config and tells the outcome in the status box.
    bool SaveConfigBackupWithStatus();

    // Connect sequence.
    // Runs command on a new worker with m_request filled by the caller; the
    // rate, number, abort flag and stage are set here. Refused while a
    // command's outcome is pending: a worker is only joined after its outcome
    // arrived.
    void StartCommand(ComCommand_t command);
    // The command controls as the stage and the last outcomes decide them,
    // and their application to Connect, Update and File > Load: the one place
    // that enables, disables and labels them.
    UpdaterControls CurrentControls() const;
    void ApplyCommandControls();
    // Applies a finished command's outcome, then reacts to its result.
    void ApplyOutcome(const UpdaterOutcome& outcome);
    // The reaction to a connect that reached its end (LOGIN_TARGET_DONE).
    void OnConnected(bool recordRead);
    // The status texts of a connect's steps, as the worker reports them.
    void ShowConnectStep(WorkerMessage step);
    // Starts the login of a connect: abort flag cleared, Connect reads
    // "Abort", gauge and status cleared, the status in the waiting colour.
    void StartConnect();
    void InvalidateConnectStatus();
    void DisplayConnectSuccess();
    // After a result that ends the connection (EndsConnection): nothing of
    // the earlier connect stays offered or shown (connect state, identity
    // boxes, the headers known, the installed firmware's validity).
    void ForgetConnection();
    // The "Update Version" box without a file's version ("Not loaded").
    void ShowNoFileVersion();
    bool CheckDataConsistency();
    wxString GetTypeString(uint32_t type, uint32_t variant);
    wxString GetTypeStringHw(uint32_t type, uint32_t variant);
    // The status box and the boxes around it stay enabled, so that its text
    // stays readable when the controls around it are disabled.
    void KeepStatusReadable();
    // The worker's no-firmware report: orange, cleared, then the text.
    void ShowNoFirmware(const wxString& text);
    // A record was read from the ESC at this connect.
    bool m_recordReadAtConnect = false;

    // Update file and update sequence.
    // The file dialog; the chosen file is taken by TakeChosenFile.
    void FileOpen(wxCommandEvent& event);
    // Test open of a path chosen in the file dialog, SetFilePath, and the
    // Update button's state after it.
    void TakeChosenFile(const wxString& path);
    // The first line of the file box as the file functions take it: in the
    // runtime's multibyte encoding, at most 255 bytes.
    std::string FileBoxPath() const;
    // The update file's version in the "Update Version" box, coloured against
    // the installed one, when the file is made for the connected device.
    // False when it is not (nothing to compare with, another device's file).
    bool ShowFileVersion();
    // The worker's reports of the write, applied by the GUI thread.
    void ShowToolTooOld(const wxString& text);
    void ShowUpdateFailed(const wxString& text);
    // Reaction to WRITE_FILE_DONE.
    void ShowUpdateDone();
    // After a write that did not end in success: when records of the image
    // went out, the ESC's firmware is incomplete, and the window says so.
    void ShowImageLeftBehind(ImageWrite image, ComResult_t result);
    // The file box: disabled until a file is taken, then read-only.
    void ApplyFileBoxState();

    // Closing while the image or the record is written: a box, and the
    // window stays open.
    CloseGuard m_closeGuard;

    std::atomic<ComCommand_t> m_Command{DONE};
    std::atomic<ComResult_t> m_CommandResult{NO_RESULT};
    // Worker bookkeeping (GUI thread only): the request of the command about
    // to start, copied by its worker; the command state, not Idle from a
    // command's start until its outcome is applied; what the last outcomes
    // left for the controls; the "Save config(qcf)" box as the running
    // connect started.
    UpdaterRequest m_request;
    long m_commandNumber = 0;
    CommandStage m_stage = CommandStage::Idle;
    UpdaterIdleFacts m_idle;
    // Which clicks on Connect count: not a late one, nor the second of a double click.
    ConnectClickGuard m_connectClickGuard;
    bool m_preserveAtConnect = false;
    wxStaticBitmap* m_bitmap1 = nullptr;
    std::atomic<int> m_gaugeValue{0};
    bool m_connect_status = false;
    bool m_first_connection = true;
    bool m_file_path_selected = false;
    wxChar m_str[40] = {};
    EEConfig m_Ee_config = {};
    wxChar m_TypeStr[40] = {};
    bool m_TransferParameters = false;
    bool m_FW_ValidForHW = false;
    // All zero until a device's boot loader has answered (m_deviceKnown).
    Boot_Header_t m_HW_Fileheader = {};
    FW_Header_t m_FW_FileheaderTarget = {};
    FW_Header_t m_FW_FileheaderFile = {};
    char m_ActualFilename[256] = {};

    // The headers are those of a connect that succeeded, and no connect has
    // failed since; only then is an update file compared with them.
    bool m_deviceKnown = false;

private:
    void ShowFileBox(const wxString& message);
};

// Start-up of the program: all image handlers, the main window with the icon
// "frame_icon" as the top window, shown; args[1] (when given) is taken as the
// update file and connected to at once.
FW_MainFrame* StartUpdater(const wxArrayString& args);
// The part of StartUpdater after the window's construction.
FW_MainFrame* ShowUpdater(FW_MainFrame* frame, const wxArrayString& args);
