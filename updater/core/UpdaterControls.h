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

// The result a command ends with when the user aborted it: a connect, in
// whichever step it stopped, as a failed login.
inline ComResult_t ResultAfterAbort(ComCommand_t command, ComResult_t result)
{
    return command == LOGIN_TARGET && result != LOGIN_TARGET_DONE ? LOGIN_TARGET_ERROR : result;
}
