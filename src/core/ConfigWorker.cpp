#include "ConfigWorker.h"

#include "DeviceSession.h"
#include "PortFailure.h"
#include "UpdateFile.h"

namespace {

// The program's link object: forwards the link's progress.
using SerCommunication = ProgressLink<WorkerEvents>;

// The connect: login, baud change, both headers, the record. Reports the ESC's
// answer to the login at once and goes on without waiting for anybody. Any
// failed step after the answer is a failed connect.
void Connect(SerCommunication& com, const WorkerRequest& request, WorkerEvents& events, WorkerOutcome& out)
{
    ConnectPlan plan;
    plan.afterHeaders = [](const Boot_Header_t&, const FW_Header_t&) { return AfterHeaders::ReadRecord; };
    plan.answered = [&] { events.PostEarlyAnswer(); };
    const ConnectOutcome connect = RunConnect(com, plan);

    out.result = connect.result == LOGIN_TARGET_DONE ? LOGIN_TARGET_DONE : LOGIN_TARGET_ERROR;
    if (!connect.answered)
        return;
    out.baud = connect.baud;
    // The ESC answered: what was shown of an earlier one goes, whatever follows.
    out.identity = true;
    if (!connect.headers)
        return;
    out.hw = connect.hw;
    out.fw = connect.fw;
    out.swVersion = FormatFirmwareVersionW(connect.fw.FW_Version);
    out.serial = FirmwareFitsDevice(connect.fw, connect.hw) ? std::to_wstring(unsigned(connect.hw.HW_SerialNumber))
                                                             : SerialNotValidText(request.lang);
    out.haveRecord = connect.haveRecord;
    out.record = connect.record;
}

}  // namespace

const wchar_t* SerialNotValidText(Language lang)
{
    return lang == Language::German ? L"Nicht geladen!" : L"  Not Valid!";
}

WorkerOutcome RunWorkerCommand(const WorkerRequest& request, WorkerEvents& events)
{
    WorkerOutcome out;
    out.command = request.command;
    out.number = request.number;

    PortFileStatus portFileStatus;
    const std::string com_device_name = ReadPortNameForWorker(request.portFile, &portFileStatus);
    SerCommunication com(request.baud, com_device_name.c_str(), &events);
    if (OpenPortOrReport(com, com_device_name, portFileStatus, request.lang, events) != 1) {
        out.result = LOGIN_TARGET_ERROR;
    } else {
        switch (request.command) {
        case LOGIN_TARGET:
            Connect(com, request, events, out);
            break;
        case READ_EEPROM:
            // A record read replaces the edited record only when it came whole.
            out.result = com.ReadEeprom(&out.record);
            out.haveRecord = out.result == READ_EEPROM_DONE;
            if (!out.haveRecord)
                out.record = EEConfig{};
            break;
        case WRITE_EEPROM: {
            EEConfig record = request.record;
            out.result = ComResult_t(com.WriteEeprom(&record));
            break;
        }
        default:
            out.result = UNKNOW_RESULT;
            break;
        }
        // A line fault fails the command that met it (com.Fault()).
        out.reason = LineFaultLine(com_device_name, com, request.lang);
    }
    com.ComClose();
    events.PostThreadEnd(out);
    return out;
}
