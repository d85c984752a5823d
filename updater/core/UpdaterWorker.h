// The updater's worker command body, free of windows: reads the port name,
// opens the link at gBaud, performs one command of the connect sequence,
// closes the link and reports through UpdaterWorkerEvents. The main window
// runs it on its worker thread and turns the reports into events that the GUI
// thread handles in the order of posting.
#pragma once

#include <atomic>
#include <string>

#include "Boot_Header.h"
#include "ComThread.h"
#include "FW_Header.h"
#include "PortFile.h"
#include "VexaConfig.h"
#include "types.h"

// Baud rate at which the next command opens the port.
extern std::atomic<unsigned int> gBaud;
constexpr unsigned int kStartBaud = 9600;

// What a message report asks of the status box.
enum class WorkerMessage {
    Append = 0,      // append the text
    NoFirmware = 1,  // orange, cleared, Connect reads "Reconnect", then the text
    // The boot loader is newer than this program knows: Update disabled, the
    // status box black on orange and cleared, then the text.
    ToolTooOld = 2,
    // The update failed: the status box orange, Connect enabled and labelled
    // "Connect", then the text.
    UpdateFailed = 3,
};

// Status texts of the worker.
extern const wchar_t* const kWaitingForTargetText;  // "Waiting for target, please apply or cycle power\n"
extern const wchar_t* const kReadingConfigText;     // "Reading config...\n"
extern const wchar_t* const kNoFirmwareText;        // "No Firmware Please Update-Firmware first!!\n"
// WRITE_FILE
extern const wchar_t* const kUpdateFilePathText;    // "Problem with update File-Path"
extern const wchar_t* const kDownloadingText;       // "Downloading File... please Wait!\n"
extern const wchar_t* const kToolTooOldText;        // "This Update-Tool is too old for current ESC please use newer\n"
extern const wchar_t* const kWritingConfigText;     // "Writing config...\n"
extern const wchar_t* const kConfigSuccessText;     // "Success!\n"
extern const wchar_t* const kConfigFailText;        // "Fail!\n"
extern const wchar_t* const kUpdateFailedText;      // "Update failed!\nTool to Old?"
extern const wchar_t* const kUpdateSuccessText;     // "Update was successful!"
// The file to send is not the complete file whose header was checked.
extern const wchar_t* const kUpdateFileChangedText;

// What a worker reports. Called on the worker thread; an implementation must
// not touch windows (post events instead).
class UpdaterWorkerEvents {
public:
    virtual ~UpdaterWorkerEvents() = default;
    virtual void SetGaugeProcessValue(int percent) = 0;
    // reason: the line that says why the port could not be opened.
    virtual void PostSerialError(const std::wstring& reason) = 0;
    virtual void PostThreadEnd(ComResult_t result) = 0;
    virtual void PostMessage(WorkerMessage kind, const wchar_t* text) = 0;
};

// The link of one command: forwards the link's progress.
class SerCommunication : public ComThread {
public:
    // devicename is not copied: it must outlive the object.
    SerCommunication(unsigned int baud, const char* devicename, UpdaterWorkerEvents* frame);
    void InformProgress_cb(int percent) override;

    UpdaterWorkerEvents* WidgetFrame;
};

// The members the worker shares with the main window. Headers and record are
// written only while the command runs and read by the GUI thread only after
// its thread-end report.
struct UpdaterWorkerData {
    std::atomic<ComCommand_t>& command;
    std::atomic<ComResult_t>& result;
    Boot_Header_t& hwHeader;
    FW_Header_t& fwHeader;
    EEConfig& config;
    // WRITE_FILE: the update file (path in the runtime's multibyte encoding),
    // the header the GUI thread checked it by, and whether config is written
    // after the image. Copies taken before the command starts.
    std::string updateFile;
    FW_Header_t updateHeader{};
    bool writeConfig = false;
};

// Runs the command in data.command once and returns its result. portFile is
// the file whose first line names the port.
int DoStateMachine(UpdaterWorkerData& data, UpdaterWorkerEvents& events,
                   const std::string& portFile = kPortFileName);

// A command that writes to the ESC. The GUI thread clears gAbortWorkerThread
// before starting one, so that an Abort of an earlier command cannot stop it.
bool CommandWritesToEsc(ComCommand_t command);
// Called by the GUI thread right before it starts command.
void PrepareAbortFlagFor(ComCommand_t command);
