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
    // A device is connected and an update file taken.
    bool updateOffered = false;
};

struct UpdaterControls {
    ConnectButton connect;
    bool update;
    bool load;
};

inline UpdaterControls UpdaterControlsFor(CommandStage stage, const UpdaterIdleFacts& idle)
{
    const bool idleNow = stage == CommandStage::Idle;
    return {ConnectButtonFor(stage, idle.connectLabel), idleNow && idle.updateOffered, idleNow && idle.loadOffered};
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
