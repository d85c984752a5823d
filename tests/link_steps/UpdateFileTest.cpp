#include <gtest/gtest.h>

#include "UpdateFile.h"

namespace {

TEST(UpdateFile, FitsOnlyTheDeviceWithTheSameIdentityAndSerialNumber)
{
    Boot_Header_t hw{};
    hw.HW_ID = 0x1234ABCD;
    hw.HW_SerialNumber = 12345;
    struct Case {
        uint32_t id, serial;
        bool fits;
    } cases[] = {
        {0x1234ABCD, 12345, true},
        {0x1234ABCC, 12345, false},
        {0x1234ABCD, 12346, false},
        {0x0000ABCD, 12345, false},  // identity compared in all 32 bits
        {0x1234ABCD, 12345u | 0x80000000u, false},
    };
    for (const Case& c : cases) {
        FW_Header_t fw{};
        fw.FW_ID = c.id;
        fw.FW_SerialNumber = c.serial;
        fw.FW_Version = 999999;  // the version plays no part
        EXPECT_EQ(c.fits, FirmwareFitsDevice(fw, hw)) << std::hex << c.id << " " << c.serial;
    }
}

TEST(UpdateFile, RecordSizeByBootLoaderVersion)
{
    struct Case {
        uint32_t hwVersion;
        int size;
    } cases[] = {
        {0, 16},          {1, 16},     {3, 16},    {4, 2048}, {10, 2048},
        {11, 0},          {0xFFFF, 0},
        {0x00050003, 16},  // only the low 16 bits are the version
        {0xFFFF0004, 2048}, {0x0001000B, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.size, DownloadRecordSize(c.hwVersion)) << std::hex << c.hwVersion;
}

TEST(UpdateFile, FirmwareAreaFromTheBootLoaderHeader)
{
    Boot_Header_t hw{};
    EXPECT_EQ(0x8000, FirmwareAreaSize(hw));
    hw.HW_Size = 0x7000;
    EXPECT_EQ(0x7000, FirmwareAreaSize(hw));
    EXPECT_EQ(0x1000u, kUpdateImageAddress);
    EXPECT_EQ(4096, kUpdateHeaderRegion);
}

}  // namespace
