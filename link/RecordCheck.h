// Plausibility of a configuration record, as both programs test it.
#pragma once

#include "VexaConfig.h"

// A record as an ESC holds it: Id 0xFA, StickRange 150..3000, CurrentGain
// not 0.
inline bool RecordIsConsistent(const EEConfig& config)
{
    return config.Id == EECONFIG_ID && config.StickRange >= 150 && config.StickRange <= 3000 && config.CurrentGain != 0;
}
