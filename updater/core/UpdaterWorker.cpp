/*
 * Runs one worker command on the serial link. It reads the port name from the port file and opens
 * the link at the request's baud. It then runs either the connect sequence or the image download,
 * followed on request by the configuration record. Each step posts its status text or gauge value
 * through UpdaterWorkerEvents as it ends. Results go into an UpdaterOutcome, which is posted after
 * the link is closed and then returned. Connect copies RunConnect's results field by field.
 * WriteFile owns the update FILE from opening to closing.
 */
#include "UpdaterWorker.h"

#include <cstdio>
#include <memory>

#include "ConnectChecks.h"
#include "DeviceSession.h"
#include "FileUtil.h"
#include "PortFailure.h"
#include "UpdateFile.h"

// Atomic so that the GUI thread's writes need no lock against readers on other threads. It starts
// at kStartBaud, 9600.
std::atomic<unsigned int> gBaud{kStartBaud};

// Posted exactly as written. Most end in a newline, but kUpdateFilePathText, kUpdateFailedText and
// kUpdateSuccessText do not, so whatever is appended after them continues the same line.
const wchar_t* const kWaitingForTargetText = L"Waiting for target, please apply or cycle power\n";
const wchar_t* const kReadingConfigText = L"Reading config...\n";
const wchar_t* const kNoFirmwareText = L"No Firmware Please Update-Firmware first!!\n";
const wchar_t* const kUpdateFilePathText = L"Problem with update File-Path";
const wchar_t* const kDownloadingText = L"Downloading File... please Wait!\n";
const wchar_t* const kToolTooOldText = L"This Update-Tool is too old for current ESC please use newer\n";
const wchar_t* const kWritingConfigText = L"Writing config...\n";
const wchar_t* const kConfigSuccessText = L"Success!\n";
const wchar_t* const kConfigFailText = L"Fail!\n";
const wchar_t* const kUpdateFailedText = L"Update failed!\nTool to Old?";
const wchar_t* const kUpdateSuccessText = L"Update was successful!";
const wchar_t* const kUpdateFileChangedText = L"The update file is not the one checked at Update!\n";

namespace {

// The program's link object: forwards the link's progress.
using SerCommunication = ProgressLink<UpdaterWorkerEvents>;

// The connect sequence: login with baud change, both headers, and with the
// box checked the firmware check and the record read. Each step reports as
// it ends, so that the status box follows the sequence.
void Connect(SerCommunication& com, const UpdaterRequest& request, UpdaterWorkerEvents& events,
             UpdaterOutcome& out)
{
    // Posted before RunConnect, so the prompt is already shown while the login waits for the
    // target to answer.
    events.PostMessage(WorkerMessage::Append, kWaitingForTargetText);
    ConnectPlan plan;
    plan.answered = [&] { events.PostEarlyAnswer(); };
    // The firmware header is ignored. Only NextAfterFirmwareHeader's verdict on the checkbox and
    // the boot-loader header decides whether the firmware check and record read follow.
    // CheckingFirmware is posted just before they start.
    plan.afterHeaders = [&](const Boot_Header_t& hw, const FW_Header_t&) {
        if (NextAfterFirmwareHeader(request.preserveConfig, hw) != AfterFirmwareHeader::CheckFirmware)
            return AfterHeaders::Done;
        events.PostMessage(WorkerMessage::CheckingFirmware, L"");
        return AfterHeaders::CheckFirmwareAndRead;
    };
    // Only three steps have a message of their own; any other step the connect reports posts
    // nothing.
    plan.stepDone = [&](ConnectStep step) {
        switch (step) {
        case ConnectStep::LoggedIn:
            events.PostMessage(WorkerMessage::LoggedIn, L"");
            break;
        case ConnectStep::HwHeader:
            events.PostMessage(WorkerMessage::GotHwHeader, L"");
            break;
        case ConnectStep::FirmwareCheck:
            events.PostMessage(WorkerMessage::FirmwareFound, L"");
            break;
        default:
            break;
        }
    };
    const ConnectOutcome connect = RunConnect(com, plan);

    // An aborted login is folded into LOGIN_TARGET_ERROR, the result the outcome uses for aborted
    // logins. The two tests below still see the unfolded connect.result.
    out.result = connect.result == LOGIN_TARGET_ABORT ? LOGIN_TARGET_ERROR : connect.result;
    out.answered = connect.answered;
    out.baud = connect.baud;
    out.headers = connect.headers;
    out.hw = connect.hw;
    out.fw = connect.fw;
    out.haveRecord = connect.haveRecord;
    out.record = connect.record;
    if (connect.result == CHECK_FIRMWARE_INIT_EE_ERROR)
        events.PostMessage(WorkerMessage::NoFirmware, kNoFirmwareText);
    // Posted once RunConnect has returned, so it lands after every step message. It is posted both
    // for a record that came whole and for a failed read.
    if (connect.haveRecord || connect.result == READ_EEPROM_ERROR)
        events.PostMessage(WorkerMessage::Append, kReadingConfigText);
}

// Once the download was asked for, the boot loader may have begun on the
// image: anything but its end leaves the firmware incomplete.
ImageWrite ImageWriteAfter(int result, bool downloadRequested)
{
    // Worked example: WRITE_FILE_ERROR with DownloadRequested true gives Incomplete. The same
    // result with DownloadRequested false gives Untouched.
    if (result == WRITE_FILE_DONE)
        return ImageWrite::Complete;
    return downloadRequested ? ImageWrite::Incomplete : ImageWrite::Untouched;
}

// The image download and, on request, the record after it. image tells what
// the download left in the ESC.
int WriteFile(SerCommunication& com, const UpdaterRequest& data, UpdaterWorkerEvents& events, ImageWrite& image)
{
    // If the file does not open, the command ends before anything is sent. image keeps the
    // caller's value, and neither the failure nor the success text is posted.
    FILE* file = OpenRegularFile(data.updateFile);
    if (!file) {
        events.PostMessage(WorkerMessage::Append, kUpdateFilePathText);
        return LOGIN_TARGET_ABORT;
    }
    // The link reads the image through com.File. It is cleared below before fclose, so the link
    // never holds a closed FILE.
    com.File = {file, data.updateFile.c_str()};
    events.PostMessage(WorkerMessage::Append, kDownloadingText);
    events.SetGaugeProcessValue(0);

    int ret;
    const int recordSize = DownloadRecordSize(data.hwHeader.HW_Version);
    // The file is checked before the record size, so a changed file reports as changed even when
    // the hardware version is unknown. Neither branch sends anything, and neither sets image.
    if (!UpdateFileMatches(file, data.updateHeader)) {
        // Changed or replaced since it was checked: nothing is sent.
        events.PostMessage(WorkerMessage::Append, kUpdateFileChangedText);
        ret = DOWNLOAD_ABORTED;
    } else if (recordSize == 0) {
        events.PostMessage(WorkerMessage::ToolTooOld, kToolTooOldText);
        ret = DOWNLOAD_ABORTED;
    } else {
        // This is the only place image is assigned, because only here can the boot loader have
        // been asked to take the image.
        ret = com.WriteMemory(kUpdateImageAddress, FirmwareAreaSize(data.hwHeader), kUpdateHeaderRegion, recordSize);
        image = ImageWriteAfter(ret, com.DownloadRequested);
    }
    // A download that failed leaves the gauge where it got to.
    if (ret == WRITE_FILE_DONE)
        events.SetGaugeProcessValue(100);

    // The record is written only after a complete image, and only when the request asks for it. A
    // failed image write is reported as DOWNLOAD_ABORTED.
    if (ret == WRITE_FILE_ERROR) {
        ret = DOWNLOAD_ABORTED;
    } else if (ret == WRITE_FILE_DONE && data.writeConfig) {
        events.PostMessage(WorkerMessage::WritingRecord, kWritingConfigText);
        // data is const, so its record cannot be passed to WriteEeprom's non-const pointer; a
        // local copy is sent instead.
        EEConfig record = data.config;
        if (com.WriteEeprom(&record) == WRITE_EEPROM_DONE) {
            events.PostMessage(WorkerMessage::Append, kConfigSuccessText);
        } else {
            events.PostMessage(WorkerMessage::Append, kConfigFailText);
            ret = DOWNLOAD_ABORTED;
        }
    }
    // Any negative result is a failure. Every other result is normalised to WRITE_FILE_DONE before
    // it is returned.
    if (ret < 0) {
        events.PostMessage(WorkerMessage::UpdateFailed, kUpdateFailedText);
    } else {
        ret = WRITE_FILE_DONE;
        events.PostMessage(WorkerMessage::Append, kUpdateSuccessText);
    }
    com.File = {nullptr, nullptr};
    std::fclose(file);
    return ret;
}

}  // namespace

bool CommandWritesToEsc(ComCommand_t command) { return command == WRITE_FILE; }

void PrepareAbortFlagFor(ComCommand_t command)
{
    // Only a writing command clears the flag, so an Abort still pending from an earlier command
    // stays in force for any other command.
    if (CommandWritesToEsc(command))
        gAbortWorkerThread = false;
}

UpdaterOutcome DoStateMachine(const UpdaterRequest& request, UpdaterWorkerEvents& events)
{
    UpdaterOutcome out;
    // Copied so that the GUI thread can match the posted outcome to the request that started it.
    out.command = request.command;
    out.number = request.number;
    PortFileStatus portFileStatus;
    // portFileStatus records how the port file was read, so OpenPortOrReport can explain a failure
    // to open.
    const std::string port = ReadPortNameForWorker(request.portFile, &portFileStatus);
    SerCommunication com(request.baud, port.c_str(), &events);

    const int opened = OpenPortOrReport(com, port, portFileStatus, Language::English, events);
    // Any value other than 1 means the port is not open. No command runs, and the outcome is
    // LOGIN_TARGET_ERROR.
    if (opened != 1) {
        out.result = LOGIN_TARGET_ERROR;
    } else {
        switch (request.command) {
        case LOGIN_TARGET:
            Connect(com, request, events, out);
            break;
        case WRITE_FILE:
            out.result = ComResult_t(WriteFile(com, request, events, out.image));
            break;
        default:
            // The result is the open call's value, 1, cast to ComResult_t.
            out.result = ComResult_t(opened);  // a command without a step of its own
            break;
        }
        // A line fault fails the command that met it (com.Fault()).
        out.reason = LineFaultLine(port, com, Language::English);
    }
    // The link is closed on both branches before the end is posted, so the GUI thread gets the
    // outcome only after the port is released.
    com.ComClose();
    events.PostThreadEnd(out);
    return out;
}
