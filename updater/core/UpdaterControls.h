// The updater's command controls (Connect, Update, File > Load) as its
// command stage and the last outcomes decide them.
#pragma once

#include "CommandStage.h"
#include "types.h"

// What the outcomes of the commands left, for the time no command runs.
struct UpdaterIdleFacts {
    ConnectLabel connectLabel = ConnectLabel::Connect;
    // A connect reached its end: File > Load lists this device's files.
    bool loadOffered = false;
    // An update file was taken (File > Load, or the file given at start)
    // and has not been sent since.
    bool fileTaken = false;
};

struct UpdaterControls {
    ConnectButton connect;
    bool update;
    bool load;
};

// connected: the last connect succeeded. Update is offered only then: after a
// connect that failed in any step nothing tells which firmware and which
// device the file would meet.
inline UpdaterControls UpdaterControlsFor(CommandStage stage, const UpdaterIdleFacts& idle, bool connected)
{
    const bool idleNow = stage == CommandStage::Idle;
    return {ConnectButtonFor(stage, idle.connectLabel), idleNow && connected && idle.fileTaken,
            idleNow && idle.loadOffered};
}

// A result after which no device counts as connected: every way a connect
// fails, and a port that did not open for any command.
inline bool EndsConnection(ComResult_t result)
{
    switch (result) {
    case LOGIN_TARGET_ERROR:
    case READ_TARGET_HW_INFO_ERROR:
    case READ_TARGET_FW_INFO_ERROR:
    case CHECK_FIRMWARE_INIT_EE_ERROR:
    case READ_EEPROM_ERROR:
        return true;
    default:
        return false;
    }
}

// The result shown for a command that was stopped from outside its steps:
// aborted by the user, or ended by a line that never fell quiet. A connect,
// in whichever step it stopped, shows as a failed login (and not as the
// step's own box); a connect that completed first stays done, an update keeps
// its own result.
inline ComResult_t ResultAfterStop(ComCommand_t command, ComResult_t result)
{
    return command == LOGIN_TARGET && result != LOGIN_TARGET_DONE ? LOGIN_TARGET_ERROR : result;
}
