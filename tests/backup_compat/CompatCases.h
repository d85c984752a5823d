// The backups that the updater writes and the configuration tool loads: one
// device and one plausible record per case. Shared by both test programs.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "Boot_Header.h"
#include "VexaConfig.h"

struct CompatCase {
    const char* name;      // also the case's folder
    uint32_t serial, id;   // the device
    const char* fileName;  // the backup's name
    EEConfig record;
};

inline void PrintTo(const CompatCase& c, std::ostream* os) { *os << c.name; }

inline Boot_Header_t CompatDevice(const CompatCase& c)
{
    Boot_Header_t hw{};
    hw.HW_SerialNumber = c.serial;
    hw.HW_ID = c.id;
    return hw;
}

namespace compat_detail {

// Every byte from the pattern, then the fields the plausibility test reads.
inline EEConfig Filled(const std::vector<uint8_t>& pattern, uint16_t stickRange, uint16_t currentGain)
{
    EEConfig r;
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
        bytes[i] = pattern[i % pattern.size()];
    r.Id = EECONFIG_ID;
    r.StickRange = stickRange;
    r.CurrentGain = currentGain;
    return r;
}

inline std::vector<uint8_t> AllValues()
{
    std::vector<uint8_t> v(256);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = uint8_t(i * 113);  // every value once, ':' and 0x00 among them
    return v;
}

}  // namespace compat_detail

inline std::vector<CompatCase> CompatCases()
{
    using compat_detail::Filled;
    EEConfig written = Filled({0x00}, 1000, 512);
    written.Signature = EECONFIG_SIGNATURE;
    written.Crc = EECONFIG_END_MARKER;
    return {
        // As an ESC sends it: signature and end marker, zeros elsewhere.
        {"Plain", 1234, 0x1A2B, "1234#0000001A2B.qcf", written},
        // Text-mode traps: line feed, carriage return and end-of-file bytes
        // everywhere, in the plausibility fields too (0x0A0D, 0x1A0A).
        {"LineEndAndEofBytes", 12345, 0x1A2B3C4D, "12345#001A2B3C4D.qcf",
         Filled({0x0A, 0x0D, 0x1A, 0x0D, 0x0A, 0x1A, 0x1A, 0x0A}, 0x0A0D, 0x1A0A)},
        // Every byte value; a serial number with the top bit set.
        {"AllByteValues", 0x80000001u, 0xFFFFFFFFu, "-2147483647#00FFFFFFFF.qcf",
         Filled(compat_detail::AllValues(), 150, 1)},
    };
}
