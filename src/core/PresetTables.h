// The constant preset tables of the configuration tool: throttle-response
// presets, governor P and I presets and the default governor preset numbers.
// The main window copies them into its members once, at construction.
#pragma once

#include <cstdint>

#include "VexaConfig.h"

constexpr int kSpinUpPresetCount = 8;
constexpr int kGovernorPresetCount = 10;

// Indexed by SpinUpEnum_t.
extern const SpinUpTripple_t kSpinUpChoicesCompare[kSpinUpPresetCount];
// Governor P presets for the preset numbers 1 to 10 (row = number - 1).
extern const GovernorSet_t kGovernorSetP[kGovernorPresetCount];
// Governor I gains for the preset numbers 1 to 10 (row = number - 1).
extern const uint8_t kGovernorSetI[kGovernorPresetCount];

// Governor P and I preset numbers that the helicopter presets write.
constexpr uint8_t kTargetSpecificUserPGain = 4;
constexpr uint8_t kTargetSpecificUserIGain = 3;
