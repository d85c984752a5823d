// Worker commands and their results, by name. One numbering for both
// programs: the numbers never leave a program (no file or wire holds them).
#pragma once

#include <atomic>

enum ComCommand_t {
    DONE = 0,
    LOGIN_TARGET = 1,
    CHECK_FIRMWARE_INIT_EE = 3,
    READ_TARGET_HW_INFO = 4,
    READ_TARGET_FW_INFO = 5,
    WRITE_FILE = 8,
    WRITE_EEPROM = 10,
    READ_EEPROM = 12,
};

enum ComResult_t {
    UNKNOW_RESULT = -1,
    NO_RESULT = 0,
    LOGIN_TARGET_ABORT = 1,
    LOGIN_TARGET_DONE = 2,
    LOGIN_TARGET_ERROR = 4,
    CHECK_FIRMWARE_INIT_EE_DONE = 7,
    CHECK_FIRMWARE_INIT_EE_ERROR = 8,
    READ_TARGET_FW_INFO_DONE = 9,
    READ_TARGET_FW_INFO_ERROR = 10,
    READ_TARGET_HW_INFO_DONE = 11,
    READ_TARGET_HW_INFO_ERROR = 12,
    WRITE_FILE_DONE = 13,
    WRITE_FILE_ERROR = 14,
    READ_EEPROM_DONE = 19,
    READ_EEPROM_ERROR = 20,
    WRITE_EEPROM_DONE = 21,
    WRITE_EEPROM_ERROR = 22,
    REACTION_FROM_TARGET = 25,
};

// Stop request of the GUI thread: the link reads it, never writes it.
extern std::atomic<bool> gAbortWorkerThread;

// The enumerator's name of a result ("?" if none).
const char* ComResultName(int result);

// What the link writes to the console. The configuration tool's link prints
// its texts and the port layer's failures, and traces the drain after a baud
// change; the updater's link is quiet (it still reports read errors). Each
// program sets its own at start; Verbose until then.
enum class LinkConsole { Verbose, Quiet };
void SetLinkConsole(LinkConsole console);
bool LinkConsoleVerbose();
