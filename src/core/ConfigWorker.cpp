#include "ConfigWorker.h"

#include <cwchar>
#include <memory>

#include "Connect.h"
#include "PortFailure.h"
#include "UpdateFile.h"

namespace {

// The connect: login, baud change, both headers, the record. Reports the ESC's
// answer to the login at once and goes on without waiting for anybody.
int Connect(SerCommunication& com, WorkerData& data, WorkerEvents& events, Language lang)
{
    const LoginOutcome login =
        WorkerLogin(com, data.command, data.result, [&] { events.PostThreadEnd(REACTION_FROM_TARGET); });
    if (login.result != LOGIN_TARGET_DONE)
        return login.result;

    // A failed baud change leaves both sides at the speed the port was opened with.
    data.baud = login.baud > 0 ? uint32_t(login.baud) : 9600u;

    com.ReadHwInfo(&data.hwHeader);
    if (com.ReadFwInfo(&data.fwHeader) == READ_TARGET_FW_INFO_DONE) {
        const FW_Header_t& fw = data.fwHeader;
        const Boot_Header_t& hw = data.hwHeader;
        std::swprintf(data.swVersion, kSwVersionTextLength, L"%ls", FormatFirmwareVersionW(fw.FW_Version).c_str());
        if (FirmwareFitsDevice(fw, hw))
            std::swprintf(data.serial, kSerialTextLength, L"%u", unsigned(hw.HW_SerialNumber));
        else
            std::swprintf(data.serial, kSerialTextLength, L"%ls", SerialNotValidText(lang));
    }

    EEConfig record;
    if (com.ReadEeprom(&record) != READ_EEPROM_DONE)
        return LOGIN_TARGET_ERROR;
    data.config = record;
    return LOGIN_TARGET_DONE;
}

// A record read replaces the edited record only when it came whole.
int ReadRecord(SerCommunication& com, WorkerData& data)
{
    EEConfig record;
    const ComResult_t ret = com.ReadEeprom(&record);
    if (ret == READ_EEPROM_DONE)
        data.config = record;
    return ret;
}

}  // namespace

SerCommunication::SerCommunication(unsigned int baud, const char* devicename, WorkerEvents* frame)
    : ComThread(baud, devicename), WidgetFrame(frame)
{
}

void SerCommunication::InformProgress_cb(int percent) { WidgetFrame->SetGaugeProcessValue(percent); }

const wchar_t* SerialNotValidText(Language lang)
{
    return lang == Language::German ? L"Nicht geladen!" : L"  Not Valid!";
}

int RunWorkerCommand(WorkerData& data, WorkerEvents& events, Language lang, const std::string& portFile)
{
    PortFileStatus portFileStatus;
    const std::string com_device_name = ReadPortNameForWorker(portFile, &portFileStatus);
    auto Com = std::make_unique<SerCommunication>(data.baud.load(), com_device_name.c_str(), &events);

    int ret;
    if (Com->ComOpen() != 1) {
        events.PostSerialError(
            PortFailureLine(com_device_name, PortOpenFailure(portFileStatus, Com->OpenFailure()), lang));
        data.command = DONE;
        ret = LOGIN_TARGET_ERROR;
    } else {
        switch (data.command.load()) {
        case LOGIN_TARGET:
            ret = Connect(*Com, data, events, lang);
            break;
        case READ_EEPROM:
            ret = ReadRecord(*Com, data);
            break;
        case WRITE_EEPROM:
            ret = Com->WriteEeprom(&data.config);
            break;
        default:
            ret = UNKNOW_RESULT;
            break;
        }
    }
    Com->ComClose();
    Com.reset();

    data.result = ComResult_t(ret);
    data.busy.store(false);
    data.command = DONE;
    events.PostThreadEnd(ComResult_t(ret));
    return ret;
}
