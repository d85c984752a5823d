// The updater's type lookup and connect decisions as tables.
#include <gtest/gtest.h>

#include <string>

#include "ConnectChecks.h"
#include "TypeLookup.h"

namespace {

// Builds a zeroed boot loader header with only the type and variant set.
Boot_Header_t Hw(uint32_t type, uint32_t variant)
{
    Boot_Header_t hw{};
    hw.HW_Type = type;
    hw.HW_Variant = variant;
    return hw;
}

struct FwCase {
    uint32_t type, variant;
    const wchar_t* text;
};

// UpdaterTypeString takes the firmware header's type and variant together with the boot loader
// header. Combinations that match no family fall back to text built from the boot loader's type,
// 0x1A here, as the last two cases show.
TEST(UpdaterTypeLookup, FirmwareHeader)
{
    const Boot_Header_t hw = Hw(0x1A, 1234);  // a boot loader of no known family
    const FwCase cases[] = {
        {0xC0000000u, 0, L"Zelto USB Link"},
        {0xD0000000u, 0, L"Zelto Bluetooth Link"},
        {0x50000000u, 0, L"Zelto Data Logger"},
        {0x50000000u, 0x80000000u, L"nk:1A"},  // the boot loader's text instead
        {0x12345678u, 0, L"Unknown"},
        {0x350, 25, L"Zelto Kestrel 35"},
        {0x351, 25, L"Zelto Kestrel board"},
        {0x950, 67, L"Zelto Osprey 95 LV"},
        {0x850, 68, L"Zelto Osprey 85"},
        {0x950, 68, L"Zelto Osprey 65 A/B"},
        {0x135B, 69, L"Zelto Harrier 135 B"},
        {0x120C, 83, L"Zelto Condor 120 C"},
        {0x120F, 83, L"Zelto Condor board"},
        {0x3251, 309, L"Zelto Albatross 325 X"},
        {0x2051, 310, L"Zelto Albatross 205 BEC"},
        {0x2050, 310, L"Wrong SW!!"},
        {0x3200, 0x8110, L"Zelto Titan 320"},
        {0x3201, 0x8110, L"Zelto Titan board"},
        // Bit 31 of the variant is no part of the family key.
        {0x350, 0x80000000u | 25, L"Zelto Kestrel 35"},
        // Types compare as full 32-bit values.
        {0x10000350u, 25, L"Zelto Kestrel board"},
        {0x350, 26, L"1A"},
        {0x350, 0x8111, L"1A"},
    };
    // The case's type and variant are printed in hex so a failing row can be found.
    for (const FwCase& c : cases)
        EXPECT_EQ(std::wstring(c.text), UpdaterTypeString(c.type, c.variant, hw))
            << std::hex << c.type << " " << c.variant;
}

// Logger firmware whose variant has bit 31 set yields the boot loader lookup's name for that
// header, here for type 0x40000160 and variant 0x8110.
TEST(UpdaterTypeLookup, LoggerFirmwareNamesTheBootLoadersDevice)
{
    EXPECT_EQ(L"Zelto Titan 160 HV", UpdaterTypeString(0x50000000u, 0x80000000u, Hw(0x40000160u, 0x8110)));
}

// UpdaterTypeStringHw uses the type and variant alone. Unlike the firmware lookup, bit 31 of the
// variant is not stripped: 0x35 with 0x80000019 finds no family. The type's high bits can decide
// the result: with variant 0x8000, 0x80000060 has a name but 0x60 does not.
TEST(UpdaterTypeLookup, BootLoaderHeader)
{
    const FwCase cases[] = {
        {0xC0000000u, 0, L"Zelto USB Link"},
        {0x50000000u, 0, L"Zelto Data Logger"},
        {0x1A, 0, L"ko1A"},
        {0x35, 24, L"Zelto Kestrel 35"},
        {0x80000030u, 25, L"Zelto Kestrel 35"},
        {0x30, 25, L"Zelto Kestrel board"},
        {0x80000090u, 67, L"Zelto Osprey 95 LV"},
        {0x80000065u, 68, L"Zelto Osprey 65"},
        {0x66, 68, L"Zelto Osprey board"},
        {0x80000135u, 69, L"Zelto Harrier 135"},
        {0x80000060u, 84, L"Zelto Condor 60"},
        {0x125, 85, L"Zelto Falcon 125"},
        {0x205, 309, L"Zelto Albatross 205"},
        {0x80000060u, 0x8000, L"Zelto Merlin 60"},
        {0x60, 0x8000, L"ko60"},
        {0x81000160u, 0x8110, L"Zelto Titan 160 F"},
        {0x161, 0x8110, L"Zelto Titan board"},
        {0x1, 0x40AC0B1, L"Zelto Telemetry Adapter"},
        {0xFFFFFFFFu, 0x90AC0B1, L"Zelto Governor Sensor"},
        {0x1A, 26, L"nk:1A"},
        {0x35, 0x80000000u | 25, L"nk:35"},  // the variant is the key unchanged
        {0xABCDEF01u, 7, L"nk:ABCDEF01"},
    };
    for (const FwCase& c : cases)
        EXPECT_EQ(std::wstring(c.text), UpdaterTypeStringHw(c.type, c.variant)) << std::hex << c.type << " " << c.variant;
}

struct ConsistencyCase {
    bool preserve;
    uint8_t id;
    uint16_t stickRange;
    uint16_t currentGain;
    bool consistent;
};

// Without preserve, any record counts as consistent. With preserve, the edges show that Id must be
// 0xFA, StickRange within 150..3000 inclusive, and CurrentGain nonzero.
TEST(UpdaterConnectChecks, DataConsistency)
{
    const ConsistencyCase cases[] = {
        {false, 0, 0, 0, true},  // no record was read
        {true, 0xFA, 150, 1, true},
        {true, 0xFA, 3000, 500, true},
        {true, 0xFA, 149, 1, false},
        {true, 0xFA, 3001, 1, false},
        {true, 0xFA, 1000, 0, false},
        {true, 0xFB, 1000, 1, false},
        {true, 0, 0, 0, false},  // a cleared record
    };
    for (const ConsistencyCase& c : cases) {
        EEConfig record{};
        record.Id = c.id;
        record.StickRange = c.stickRange;
        record.CurrentGain = c.currentGain;
        EXPECT_EQ(c.consistent, ConnectDataConsistent(c.preserve, record))
            << c.preserve << " " << int(c.id) << " " << c.stickRange << " " << c.currentGain;
    }
}

// Without preserve the connect always ends with success. With preserve, the firmware check follows
// only if the low 16 bits of HW_Version are nonzero: 0x00010000 has a zero low word, so it ends
// with success but no backup.
TEST(UpdaterConnectChecks, StepAfterTheFirmwareHeader)
{
    struct Case {
        bool preserve;
        uint32_t version;
        AfterFirmwareHeader next;
    };
    const Case cases[] = {
        {false, 0, AfterFirmwareHeader::ShowSuccess},
        {false, 5, AfterFirmwareHeader::ShowSuccess},
        {true, 5, AfterFirmwareHeader::CheckFirmware},
        {true, 0x00010000u, AfterFirmwareHeader::ShowSuccessNoBackup},  // low word 0
        {true, 0, AfterFirmwareHeader::ShowSuccessNoBackup},
    };
    for (const Case& c : cases) {
        // Zeroed apart from the version, so only the version can decide the step.
        Boot_Header_t hw{};
        hw.HW_Version = c.version;
        EXPECT_EQ(c.next, NextAfterFirmwareHeader(c.preserve, hw)) << c.preserve << " " << c.version;
    }
}

}  // namespace
