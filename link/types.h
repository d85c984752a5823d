// Worker commands and their results. The configuration tool and the updater
// number them differently; the numbers never leave a program. Both numberings
// are declared here; a program built with ESC_UPDATER uses the updater's.
#pragma once

#include <atomic>

namespace ConfigToolNumbering {
enum ComCommand_t {
    DONE = 0,
    LOGIN_TARGET = 1,
    WRITE_EEPROM = 10,
    READ_EEPROM = 11,
};
enum ComResult_t {
    UNKNOW_RESULT = -1,
    NO_RESULT = 0,
    LOGIN_TARGET_ABORT = 1,
    LOGIN_TARGET_DONE = 2,
    LOGIN_TARGET_ERROR = 3,
    CHECK_FIRMWARE_INIT_EE_DONE = 6,
    CHECK_FIRMWARE_INIT_EE_ERROR = 7,
    READ_TARGET_FW_INFO_DONE = 8,
    READ_TARGET_FW_INFO_ERROR = 9,
    READ_TARGET_HW_INFO_DONE = 10,
    READ_TARGET_HW_INFO_ERROR = 11,
    WRITE_FILE_DONE = 12,
    WRITE_FILE_ERROR = 13,
    READ_EEPROM_DONE = 18,
    READ_EEPROM_ERROR = 19,
    WRITE_EEPROM_DONE = 20,
    WRITE_EEPROM_ERROR = 21,
    REACTION_FROM_TARGET = 24,
};
}  // namespace ConfigToolNumbering

namespace UpdaterNumbering {
enum ComCommand_t {
    DONE = 0,
    LOGIN_TARGET = 1,
    CHECK_FIRMWARE_INIT_EE = 3,
    READ_TARGET_HW_INFO = 4,
    READ_TARGET_FW_INFO = 5,
    WRITE_FILE = 8,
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
}  // namespace UpdaterNumbering

#ifdef ESC_UPDATER
using namespace UpdaterNumbering;
#else
using namespace ConfigToolNumbering;
#endif

// Stop request of the GUI thread: the link reads it, never writes it.
extern std::atomic<bool> gAbortWorkerThread;

// The enumerator's name of a result of this program's numbering ("?" if none).
const char* ComResultName(int result);
