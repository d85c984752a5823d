/*
 * Defines the constant preset tables that the header declares; each governor row sits at its
 * preset number minus one.
 */
#include "PresetTables.h"

const SpinUpTripple_t kSpinUpChoicesCompare[kSpinUpPresetCount] = {
    {1, 7, 52},     // HELI_SLOW_IDX
    {2, 12, 22},    // HELI_MIDDLE_IDX
    {4, 35, 4},     // HELI_FAST_IDX
    {2, 50, 102},   // HELI_EXT_GOV_IDX
    {8, 17, 14},    // PLANE_SLOW_IDX
    {17, 35, 14},   // PLANE_MIDDLE_IDX
    {50, 100, 14},  // PLANE_FAST_IDX
    {0, 8, 52},     // CUSTOM_IDX
};

// Every P row ends in 78; only the first two columns rise with the preset number.
const GovernorSet_t kGovernorSetP[kGovernorPresetCount] = {
    {40, 4, 78},   {60, 8, 78},   {80, 18, 78},  {100, 28, 78},  {130, 38, 78},
    {140, 50, 78}, {150, 60, 78}, {160, 80, 78}, {180, 100, 78}, {220, 150, 78},
};

const uint8_t kGovernorSetI[kGovernorPresetCount] = {2, 3, 4, 5, 6, 10, 16, 24, 32, 64};
