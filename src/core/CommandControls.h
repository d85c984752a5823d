// The configuration tool's command controls (Connect, Read, Write, File >
// Load and Save) as its command stage and the last outcomes decide them.
#pragma once

#include "CommandStage.h"

// What the outcomes of the commands left, for the time no command runs.
struct ConfigIdleFacts {
    ConnectLabel connectLabel = ConnectLabel::Connect;
    // An ESC is logged in at the rate agreed (a connect succeeded and no
    // command failed since): Read may reach it.
    bool escLoggedIn = false;
    // The record shown may be written (read whole and consistent, or loaded).
    bool recordWritable = false;
};

struct ConfigControls {
    ConnectButton connect;
    bool read;
    bool write;
    // File > Load replaces the record, File > Save reads it: neither while a
    // command may replace or send it.
    bool load;
    bool save;
};

// pagesEnabled: the setting pages are enabled; Read and Write never are
// without them.
inline ConfigControls ConfigControlsFor(CommandStage stage, const ConfigIdleFacts& idle, bool pagesEnabled)
{
    const bool idleNow = stage == CommandStage::Idle;
    return {ConnectButtonFor(stage, idle.connectLabel), idleNow && pagesEnabled && idle.escLoggedIn,
            idleNow && pagesEnabled && idle.recordWritable, idleNow, idleNow};
}
