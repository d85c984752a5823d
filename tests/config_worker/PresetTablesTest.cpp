// The preset tables as the presets use them.
#include <gtest/gtest.h>

#include "PresetTables.h"

namespace {

// What a helicopter preset stores with the default preset numbers.
TEST(PresetTablesTest, DefaultGovernorPresetNumbersGiveTheHelicopterGains)
{
    const GovernorSet_t& p = kGovernorSetP[kTargetSpecificUserPGain - 1];
    EXPECT_EQ(100, p.PGain);
    EXPECT_EQ(28, p.Pt1Gain);
    EXPECT_EQ(78, p.Pt1Filter);
    EXPECT_EQ(4, kGovernorSetI[kTargetSpecificUserIGain - 1]);
}

// Each row names a throttle-response preset by its enum value together with the start, run and
// expo that the compare table must hold there.
TEST(PresetTablesTest, ThrottleResponsePresetsByIndex)
{
    struct Row {
        SpinUpEnum_t index;
        int start, run, expo;
    };
    const Row rows[] = {
        {HELI_SLOW_IDX, 1, 7, 52},    {HELI_MIDDLE_IDX, 2, 12, 22},   {HELI_FAST_IDX, 4, 35, 4},
        {HELI_EXT_GOV_IDX, 2, 50, 102}, {PLANE_SLOW_IDX, 8, 17, 14},  {PLANE_MIDDLE_IDX, 17, 35, 14},
        {PLANE_FAST_IDX, 50, 100, 14}, {CUSTOM_IDX, 0, 8, 52},
    };
    for (const Row& r : rows) {
        // The compare table is indexed directly by the enum value, so the order of the rows above
        // does not matter.
        const SpinUpTripple_t& t = kSpinUpChoicesCompare[r.index];
        EXPECT_EQ(r.start, t.SpinUpStart) << r.index;
        EXPECT_EQ(r.run, t.SpinUpRun) << r.index;
        EXPECT_EQ(r.expo, t.SpinUpExpo) << r.index;
    }
    // The fade spin of the plane "Middle" preset shows 252 - expo.
    EXPECT_EQ(238, 252 - kSpinUpChoicesCompare[PLANE_MIDDLE_IDX].SpinUpExpo);
}

TEST(PresetTablesTest, GovernorPresetsRiseWithTheirNumber)
{
    const int p[] = {40, 60, 80, 100, 130, 140, 150, 160, 180, 220};
    const int pt1[] = {4, 8, 18, 28, 38, 50, 60, 80, 100, 150};
    const int i[] = {2, 3, 4, 5, 6, 10, 16, 24, 32, 64};
    for (int n = 0; n < kGovernorPresetCount; ++n) {
        // The streamed n + 1 makes a failure name the preset by the number a user picks, not by
        // its index.
        EXPECT_EQ(p[n], kGovernorSetP[n].PGain) << n + 1;
        EXPECT_EQ(pt1[n], kGovernorSetP[n].Pt1Gain) << n + 1;
        EXPECT_EQ(78, kGovernorSetP[n].Pt1Filter) << n + 1;
        EXPECT_EQ(i[n], kGovernorSetI[n]) << n + 1;
    }
}

}  // namespace
