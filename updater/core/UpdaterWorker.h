// The updater's worker command body, free of windows: reads the port name,
// opens the link at the request's rate, performs the connect (LOGIN_TARGET)
// or the update (WRITE_FILE), closes the link and hands back what it read by
// value. It reports through UpdaterWorkerEvents; the main window runs it on
// its worker thread, turns the reports into events that the GUI thread
// handles in the order of posting, and applies the outcome there. The worker
// never touches a member of the window, nor gBaud.
#pragma once

#include <atomic>
#include <string>

#include "Boot_Header.h"
#include "ComThread.h"
#include "FW_Header.h"
#include "PortFile.h"
#include "VexaConfig.h"
#include "types.h"

// Baud rate at which the next command opens the port. Written by the GUI
// thread only.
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
    // Steps of the connect (no text: the window has the texts).
    LoggedIn = 4,         // green, "Reading HW-Info...\n"
    GotHwHeader = 5,      // "got HW-Info\n", "Reading FW-Info...\n"
    CheckingFirmware = 6, // "InitFirmware...\n"
    FirmwareFound = 7,    // "Read config\n"
    // The image is in; the record write follows, which nothing stops.
    WritingRecord = 8,    // append the text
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

// What a WRITE_FILE command left of the image in the ESC; travels with the
// command's outcome.
enum class ImageWrite {
    Untouched = 0,   // the download was not asked for ('S' not sent)
    Incomplete = 1,  // the download was asked for, but the image was not completed
    Complete = 2,    // the ESC took the whole image
};

struct UpdaterOutcome;

// What a worker reports. Called on the worker thread; an implementation must
// not touch windows (post events instead).
class UpdaterWorkerEvents {
public:
    virtual ~UpdaterWorkerEvents() = default;
    virtual void SetGaugeProcessValue(int percent) = 0;
    // reason: the line that says why the port could not be opened.
    virtual void PostSerialError(const std::wstring& reason) = 0;
    // The ESC answered the login (REACTION_FROM_TARGET); the connect goes on.
    virtual void PostEarlyAnswer() = 0;
    virtual void PostThreadEnd(const UpdaterOutcome& outcome) = 0;
    virtual void PostMessage(WorkerMessage kind, const wchar_t* text) = 0;
};

// What the window hands to a worker: copies, taken before it starts.
struct UpdaterRequest {
    ComCommand_t command = DONE;
    // The command's number: the outcome carries it.
    long number = 0;
    // The rate the port is opened at.
    unsigned int baud = kStartBaud;
    // LOGIN_TARGET: the "Save config(qcf)" box as the connect started.
    bool preserveConfig = false;
    // WRITE_FILE: the device's boot-loader header, the record to restore, the
    // update file (path in the runtime's multibyte encoding), the header the
    // GUI thread checked it by, and whether the record is written after the
    // image.
    Boot_Header_t hwHeader{};
    EEConfig config{};
    std::string updateFile;
    FW_Header_t updateHeader{};
    bool writeConfig = false;
    // The file whose first line names the port.
    std::string portFile = kPortFileName;
};

// What a worker hands back with its thread-end report.
struct UpdaterOutcome {
    ComCommand_t command = DONE;
    long number = 0;
    // LOGIN_TARGET: LOGIN_TARGET_DONE when connected (record read when
    // haveRecord), else the failed step's result: LOGIN_TARGET_ERROR (no
    // answer, aborted, refused, port not opened), READ_TARGET_HW_INFO_ERROR,
    // READ_TARGET_FW_INFO_ERROR, CHECK_FIRMWARE_INIT_EE_ERROR (no firmware),
    // READ_EEPROM_ERROR. WRITE_FILE: its result.
    ComResult_t result = NO_RESULT;
    // The rate agreed at a connect; 0 leaves gBaud as it is.
    unsigned int baud = 0;
    // The ESC answered the login: hw and fw replace the window's headers
    // (zero when they did not come whole, see headers).
    bool answered = false;
    bool headers = false;
    Boot_Header_t hw{};
    FW_Header_t fw{};
    // A record that came whole at the connect.
    bool haveRecord = false;
    EEConfig record{};
    // WRITE_FILE: what the command left of the image in the ESC.
    ImageWrite image = ImageWrite::Untouched;
    // Why the command failed, where the link can tell more than the result
    // (a line that never falls quiet): one line, shown below the window's own
    // failure text; empty otherwise.
    std::wstring reason;
};

// Runs request.command once, posts its end and returns its outcome.
UpdaterOutcome DoStateMachine(const UpdaterRequest& request, UpdaterWorkerEvents& events);

// A command that writes to the ESC. The GUI thread clears gAbortWorkerThread
// before starting one, so that an Abort of an earlier command cannot stop it.
bool CommandWritesToEsc(ComCommand_t command);
// Called by the GUI thread right before it starts command.
void PrepareAbortFlagFor(ComCommand_t command);
