/*
 * Names each worker result by its enumerator for messages, and keeps the console mode that the
 * link and port layer check before printing; it is atomic, so any thread may set or read it.
 */
#include "types.h"

const char* ComResultName(int result)
{
    switch (result) {
// Each listed enumerator becomes a case returning its own spelling; a result added to ComResult_t
// needs a line here or prints "?".
#define NAME(x) \
    case x:     \
        return #x;
        NAME(UNKNOW_RESULT)
        NAME(NO_RESULT)
        NAME(LOGIN_TARGET_ABORT)
        NAME(LOGIN_TARGET_DONE)
        NAME(LOGIN_TARGET_ERROR)
        NAME(CHECK_FIRMWARE_INIT_EE_DONE)
        NAME(CHECK_FIRMWARE_INIT_EE_ERROR)
        NAME(READ_TARGET_FW_INFO_DONE)
        NAME(READ_TARGET_FW_INFO_ERROR)
        NAME(READ_TARGET_HW_INFO_DONE)
        NAME(READ_TARGET_HW_INFO_ERROR)
        NAME(WRITE_FILE_DONE)
        NAME(WRITE_FILE_ERROR)
        NAME(READ_EEPROM_DONE)
        NAME(READ_EEPROM_ERROR)
        NAME(WRITE_EEPROM_DONE)
        NAME(WRITE_EEPROM_ERROR)
        NAME(REACTION_FROM_TARGET)
#undef NAME
    }
    return "?";
}

namespace {
std::atomic<LinkConsole> gLinkConsole{LinkConsole::Verbose};
}  // namespace

void SetLinkConsole(LinkConsole console) { gLinkConsole = console; }

bool LinkConsoleVerbose() { return gLinkConsole.load() == LinkConsole::Verbose; }
