// The body of one worker command of the configuration tool, free of windows:
// reads the port name, opens the link, performs LOGIN_TARGET, READ_EEPROM or
// WRITE_EEPROM, closes the link and hands back what it read by value. The
// main window runs it on its worker thread, turns the reports into events and
// applies the outcome in its thread-end handler; the worker never touches a
// member of the window.
#pragma once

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

// What the window hands to a worker: copies, taken before it starts.
struct WorkerRequest {
    ComCommand_t command = DONE;
    // The command's number: every report of the command carries it.
    long number = 0;
    // The rate the port is opened at.
    uint32_t baud = 9600;
    // WRITE_EEPROM: the record to write.
    EEConfig record{};
    Language lang = Language::English;
    // The file whose first line names the port.
    std::string portFile = kPortFileName;
};

// What a worker hands back with its thread-end report.
struct WorkerOutcome {
    ComCommand_t command = DONE;
    long number = 0;
    ComResult_t result = NO_RESULT;
    // The rate agreed at a connect; 0 leaves the window's rate as it is.
    uint32_t baud = 0;
    // A connect that reached the ESC: the identity below replaces the shown
    // one (cleared when the headers did not come whole).
    bool identity = false;
    Boot_Header_t hw{};
    FW_Header_t fw{};
    std::wstring swVersion;
    std::wstring serial;
    // A record that came whole, to replace the window's.
    bool haveRecord = false;
    EEConfig record{};
    // Why the command failed, where the link can tell more than the result
    // (a line that never falls quiet): one line, shown below the window's own
    // failure text; empty otherwise.
    std::wstring reason;
};

// What a worker reports. Called on the worker thread; an implementation must
// not touch windows (post events instead).
class WorkerEvents {
public:
    virtual ~WorkerEvents() = default;
    // Progress of the record transfer as the link reports it.
    virtual void SetGaugeProcessValue(int percent) = 0;
    // The port could not be opened; reason is the line that says why.
    virtual void PostSerialError(const std::wstring& reason) = 0;
    // The ESC answered the login (REACTION_FROM_TARGET); the connect goes on.
    virtual void PostEarlyAnswer() = 0;
    // The command ended.
    virtual void PostThreadEnd(const WorkerOutcome& outcome) = 0;
};

// Runs request.command once, posts its end and returns its outcome.
WorkerOutcome RunWorkerCommand(const WorkerRequest& request, WorkerEvents& events);

// Serial-number text shown when the firmware header does not belong to the
// boot loader that answered.
const wchar_t* SerialNotValidText(Language lang);

// A progress value as the gauge may show it (0 to 100).
inline int ClampProgress(int percent) { return percent < 0 ? 0 : (percent > 100 ? 100 : percent); }
