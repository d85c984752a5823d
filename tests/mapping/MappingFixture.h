// The settings mapping on its control model, with the other features'
// operations replaced by what the mapping relies on them to do.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EscSim.h"
#include "PresetTables.h"
#include "SettingsMapping.h"

using mapping::Ctl;

// Records the steps of the other features.
class FakeSteps : public mapping::MappingSteps {
public:

    std::vector<std::string> calls;
    std::vector<std::string> console;
    int endMarkerWarnings = 0;

    void EvalSpinUp() override { calls.push_back("EvalSpinUp"); }
    void EnableBecSettings(bool enable) override
    {
        calls.push_back(enable ? "EnableBecSettings(true)" : "EnableBecSettings(false)");
    }
    void ShowLogValues() override { calls.push_back("ShowLogValues"); }
    void StoreLogCounters() override { calls.push_back("StoreLogCounters"); }
    void CheckCompat() override { calls.push_back("CheckCompat"); }
    void WarnEndMarker() override
    {
        calls.push_back("WarnEndMarker");
        ++endMarkerWarnings;
    }
    void ConsoleLine(const std::string& line) override { console.push_back(line); }
};

// One main window's worth of mapping state over a record.
struct MappingHarness {
    EEConfig config = escsim::DefaultRecord();
    mapping::Controls ui;
    mapping::MappingState state{.fwVersion = 200000};
    FakeSteps steps;

    mapping::MappingContext Context()
    {
        return {config, ui, state, steps, kGovernorSetP, kGovernorSetI, MappingTextFor(Language::English)};
    }
    void Show()
    {
        mapping::MappingContext c = Context();
        mapping::CopyValuesToControls(c);
    }
    void Store()
    {
        mapping::MappingContext c = Context();
        mapping::CopyControlsToValues(c);
    }
};

inline bool SameBytes(const EEConfig& a, const EEConfig& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first differing byte offsets of two records, for messages.
inline std::string ByteDiff(const EEConfig& a, const EEConfig& b)
{
    const auto* pa = reinterpret_cast<const uint8_t*>(&a);
    const auto* pb = reinterpret_cast<const uint8_t*>(&b);
    std::string out;
    for (size_t i = 0; i < sizeof a; ++i)
        if (pa[i] != pb[i])
            out += std::to_string(i) + ":" + std::to_string(pa[i]) + "->" + std::to_string(pb[i]) + " ";
    return out;
}

// A record of random bytes in which every mapped field takes its special
// values with some likelihood.
inline EEConfig RandomRecord(std::mt19937& rng)
{
    EEConfig r;
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t i = 0; i < sizeof r; ++i)
        bytes[i] = static_cast<uint8_t>(byte(rng));
    // Values that every field can take with some likelihood.
    std::uniform_int_distribution<int> small(0, 12);
    r.Timing = static_cast<uint8_t>(small(rng));
    r.BattType = static_cast<uint8_t>(small(rng) % 6);
    r.PowerCutOffType = static_cast<uint8_t>(small(rng) % 3);
    r.DisableGovMode = static_cast<uint8_t>(small(rng) % 3);
    r.FreeRunDemand = static_cast<uint8_t>(small(rng) % 5);
    r.CurGovOn = static_cast<uint8_t>(small(rng) % 3);
    r.TeleType = static_cast<uint8_t>(small(rng));
    if (small(rng) < 4)
        r.BattLimit = static_cast<uint16_t>(small(rng) * 10);
    return r;
}
