// The body of one worker command of the configuration tool, free of windows:
// reads the port name, opens the link, performs LOGIN_TARGET, READ_EEPROM or
// WRITE_EEPROM, closes the link and reports through WorkerEvents. The main
// window runs it on its worker thread and turns the reports into events.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Boot_Header.h"
#include "ComThread.h"
#include "FW_Header.h"
#include "Language.h"
#include "PortFile.h"
#include "VexaConfig.h"
#include "types.h"

// Lengths of the identity texts (wide characters, terminator included).
constexpr int kSwVersionTextLength = 20;
constexpr int kSerialTextLength = 40;

// What a worker reports. Called on the worker thread; an implementation must
// not touch windows (post events instead).
class WorkerEvents {
public:
    virtual ~WorkerEvents() = default;
    // Progress of the record transfer as the link reports it.
    virtual void SetGaugeProcessValue(int percent) = 0;
    // The port could not be opened; reason is the line that says why.
    virtual void PostSerialError(const std::wstring& reason) = 0;
    // The ESC answered a login (REACTION_FROM_TARGET), or the command ended.
    virtual void PostThreadEnd(ComResult_t result) = 0;
};

// The members a worker shares with the main window. The worker writes record,
// headers and texts only while busy is true, and clears busy after its last
// access to them, before it returns the command to DONE and posts the end.
struct WorkerData {
    std::atomic<ComCommand_t>& command;
    std::atomic<ComResult_t>& result;
    std::atomic<uint32_t>& baud;
    std::atomic<bool>& busy;
    EEConfig& config;
    Boot_Header_t& hwHeader;
    FW_Header_t& fwHeader;
    wchar_t (&swVersion)[kSwVersionTextLength];
    wchar_t (&serial)[kSerialTextLength];
};

// The link of one command: forwards the link's progress.
class SerCommunication : public ComThread {
public:
    // devicename is not copied: it must outlive the object.
    SerCommunication(unsigned int baud, const char* devicename, WorkerEvents* frame);
    void InformProgress_cb(int percent) override;

    WorkerEvents* WidgetFrame;
};

// Runs the command in data.command once and returns its result. portFile is
// the file whose first line names the port.
int RunWorkerCommand(WorkerData& data, WorkerEvents& events, Language lang,
                     const std::string& portFile = kPortFileName);

// Serial-number text shown when the firmware header does not belong to the
// boot loader that answered.
const wchar_t* SerialNotValidText(Language lang);

// A progress value as the gauge may show it (0 to 100).
inline int ClampProgress(int percent) { return percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
