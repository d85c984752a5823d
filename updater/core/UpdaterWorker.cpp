#include "UpdaterWorker.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "Connect.h"
#include "PortFailure.h"
#include "UpdateFile.h"

std::atomic<unsigned int> gBaud{kStartBaud};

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

int Login(SerCommunication& com, UpdaterWorkerData& data, UpdaterWorkerEvents& events)
{
    events.PostMessage(WorkerMessage::Append, kWaitingForTargetText);
    const LoginOutcome login =
        WorkerLogin(com, data.command, data.result, [&] { events.PostThreadEnd(REACTION_FROM_TARGET); });
    if (login.result != LOGIN_TARGET_DONE)
        return login.result;
    // A failed baud change leaves both sides at the rate the port was opened with.
    gBaud = login.baud > 0 ? unsigned(login.baud) : com.Baud;
    return LOGIN_TARGET_DONE;
}

// A header that did not come whole is cleared: nothing of an earlier device
// may stay to name a backup or accept a firmware.
template <typename Header, typename Read>
int ReadHeader(Header& target, Read read, ComResult_t done)
{
    Header header{};
    const ComResult_t ret = read(&header);
    target = ret == done ? header : Header{};
    return ret;
}

// The image download and, on request, the record after it.
int WriteFile(SerCommunication& com, UpdaterWorkerData& data, UpdaterWorkerEvents& events)
{
    FILE* file = std::fopen(data.updateFile.c_str(), "rb");
    if (!file) {
        events.PostMessage(WorkerMessage::Append, kUpdateFilePathText);
        return LOGIN_TARGET_ABORT;
    }
    com.File = {file, data.updateFile.c_str()};
    events.PostMessage(WorkerMessage::Append, kDownloadingText);
    events.SetGaugeProcessValue(0);

    int ret;
    const int recordSize = DownloadRecordSize(data.hwHeader.HW_Version);
    if (!UpdateFileMatches(file, data.updateHeader)) {
        // Changed or replaced since it was checked: nothing is sent.
        events.PostMessage(WorkerMessage::Append, kUpdateFileChangedText);
        ret = DOWNLOAD_ABORTED;
    } else if (recordSize == 0) {
        events.PostMessage(WorkerMessage::ToolTooOld, kToolTooOldText);
        ret = DOWNLOAD_ABORTED;
    } else {
        ret = com.WriteMemory(kUpdateImageAddress, FirmwareAreaSize(data.hwHeader), kUpdateHeaderRegion, recordSize);
    }
    events.SetGaugeProcessValue(100);

    if (ret == WRITE_FILE_ERROR) {
        ret = DOWNLOAD_ABORTED;
    } else if (ret == WRITE_FILE_DONE && data.writeConfig) {
        events.PostMessage(WorkerMessage::Append, kWritingConfigText);
        if (com.WriteEeprom(&data.config) == WRITE_EEPROM_DONE) {
            events.PostMessage(WorkerMessage::Append, kConfigSuccessText);
        } else {
            events.PostMessage(WorkerMessage::Append, kConfigFailText);
            ret = DOWNLOAD_ABORTED;
        }
    }
    if (ret < 0) {
        events.PostMessage(WorkerMessage::UpdateFailed, kUpdateFailedText);
    } else {
        ret = WRITE_FILE_DONE;
        events.PostMessage(WorkerMessage::Append, kUpdateSuccessText);
    }

    data.command = DONE;
    events.SetGaugeProcessValue(100);
    com.File = {nullptr, nullptr};
    std::fclose(file);
    return ret;
}

}  // namespace

SerCommunication::SerCommunication(unsigned int baud, const char* devicename, UpdaterWorkerEvents* frame)
    : ComThread(baud, devicename), WidgetFrame(frame)
{
}

void SerCommunication::InformProgress_cb(int percent) { WidgetFrame->SetGaugeProcessValue(percent); }

bool CommandWritesToEsc(ComCommand_t command) { return command == WRITE_FILE; }

void PrepareAbortFlagFor(ComCommand_t command)
{
    if (CommandWritesToEsc(command))
        gAbortWorkerThread = false;
}

int DoStateMachine(UpdaterWorkerData& data, UpdaterWorkerEvents& events, const std::string& portFile)
{
    using namespace std::chrono_literals;
    PortFileStatus portFileStatus;
    const std::string port = ReadPortNameForWorker(portFile, &portFileStatus);
    auto com = std::make_unique<SerCommunication>(gBaud.load(), port.c_str(), &events);

    int ret = com->ComOpen();
    if (ret != 1) {
        events.PostSerialError(
            PortFailureLine(port, PortOpenFailure(portFileStatus, com->OpenFailure()), Language::English));
        data.command = DONE;
        ret = LOGIN_TARGET_ERROR;
    } else {
        switch (data.command.load()) {
        case LOGIN_TARGET:
            ret = Login(*com, data, events);
            break;
        case READ_TARGET_HW_INFO:
            ret = ReadHeader(data.hwHeader, [&](Boot_Header_t* h) { return com->ReadHwInfo(h); },
                             READ_TARGET_HW_INFO_DONE);
            std::this_thread::sleep_for(3ms);
            break;
        case READ_TARGET_FW_INFO:
            ret = ReadHeader(data.fwHeader, [&](FW_Header_t* h) { return com->ReadFwInfo(h); },
                             READ_TARGET_FW_INFO_DONE);
            std::this_thread::sleep_for(9ms);
            break;
        case CHECK_FIRMWARE_INIT_EE:
            ret = com->CheckFirmwareInitEE();
            if (ret == CHECK_FIRMWARE_INIT_EE_ERROR)
                events.PostMessage(WorkerMessage::NoFirmware, kNoFirmwareText);
            break;
        case READ_EEPROM:
            // A record that did not come whole is cleared by the link.
            ret = com->ReadEeprom(&data.config);
            events.PostMessage(WorkerMessage::Append, kReadingConfigText);
            break;
        case WRITE_FILE:
            ret = WriteFile(*com, data, events);
            break;
        default:
            break;  // ends with the open's value
        }
    }
    com->ComClose();
    com.reset();

    data.command = DONE;
    data.result = ComResult_t(ret);
    events.PostThreadEnd(ComResult_t(ret));
    return ret;
}
