// The update sequence's decisions without a window: the dialog's pattern, the
// version order, the Update button's gates, the restore offer.
#include <gtest/gtest.h>

#include "UpdateChecks.h"

namespace {

// A boot header with only the ID and serial number set; every other field stays zero from the
// value-initialisation.
Boot_Header_t Device()
{
    Boot_Header_t hw{};
    hw.HW_ID = 0x1234ABCD;
    hw.HW_SerialNumber = 12345;
    return hw;
}

// A firmware header that fits hw (same ID and serial number) with the given version: the file the
// gates accept unless a test changes a field.
FW_Header_t FileFor(const Boot_Header_t& hw, uint32_t version)
{
    FW_Header_t fw{};
    fw.FW_ID = hw.HW_ID;
    fw.FW_SerialNumber = hw.HW_SerialNumber;
    fw.FW_Version = version;
    return fw;
}

TEST(UpdateChecks, WildcardListsOnlyTheDevicesNames)
{
    // The pattern holds the serial number in decimal, '#', then the ID as ten hex digits,
    // zero-padded: 0x1234ABCD gives 001234ABCD.
    EXPECT_EQ(L"Specific file (Serial#Id.qfu)|*12345#001234ABCD.qfu", UpdateFileWildcard(Device()));
    Boot_Header_t hw = Device();
    // Read as a signed 32-bit value, 0x80000001 is -2147483647, the number expected in the
    // pattern.
    hw.HW_SerialNumber = 0x80000001u;  // printed signed
    hw.HW_ID = 0xFFFFFFFFu;
    EXPECT_EQ(L"Specific file (Serial#Id.qfu)|*-2147483647#00FFFFFFFF.qfu", UpdateFileWildcard(hw));
}

TEST(UpdateChecks, VersionOrderIsUnsigned)
{
    EXPECT_EQ(VersionOrder::Newer, CompareFirmwareVersion(103301, 103300));
    EXPECT_EQ(VersionOrder::Equal, CompareFirmwareVersion(103300, 103300));
    EXPECT_EQ(VersionOrder::Older, CompareFirmwareVersion(103299, 103300));
    // Read signed, 0x80000000 would be negative and so older; Newer here proves the comparison is
    // unsigned.
    EXPECT_EQ(VersionOrder::Newer, CompareFirmwareVersion(0x80000000u, 103300));
}

TEST(UpdateChecks, UpdateGates)
{
    const Boot_Header_t hw = Device();
    const FW_Header_t installed = FileFor(hw, 103300);
    FW_Header_t otherId = FileFor(hw, 103400);
    // Both mismatching files carry a newer version, so only the ID or serial number decides the
    // refusal.
    otherId.FW_ID += 1;
    FW_Header_t otherSerial = FileFor(hw, 103400);
    otherSerial.FW_SerialNumber += 1;
    struct Case {
        const char* name;
        UpdateFileShape shape;
        FW_Header_t file;
        bool installedValid;
        UpdateGate gate;
    };
    // The downgrade question needs a valid installed firmware; a device mismatch wins over an
    // older version, and a file's shape wins over its header.
    const Case cases[] = {
        {"newer", UpdateFileShape::Complete, FileFor(hw, 103400), true, UpdateGate::Proceed},
        {"equal", UpdateFileShape::Complete, FileFor(hw, 103300), true, UpdateGate::Proceed},
        {"older", UpdateFileShape::Complete, FileFor(hw, 103200), true, UpdateGate::AskDowngrade},
        {"older, installed not valid", UpdateFileShape::Complete, FileFor(hw, 103200), false, UpdateGate::Proceed},
        {"other id", UpdateFileShape::Complete, otherId, true, UpdateGate::DoesNotFit},
        {"other serial", UpdateFileShape::Complete, otherSerial, true, UpdateGate::DoesNotFit},
        {"other device and older", UpdateFileShape::Complete, [&] { auto f = otherId; f.FW_Version = 1; return f; }(),
         true, UpdateGate::DoesNotFit},
        {"too short", UpdateFileShape::NoHeader, FileFor(hw, 103400), true, UpdateGate::NoHeader},
        {"too short, zero header", UpdateFileShape::NoHeader, FW_Header_t{}, true, UpdateGate::NoHeader},
        {"no image", UpdateFileShape::NoImage, FileFor(hw, 103400), true, UpdateGate::NoImage},
    };
    // The case name streamed after each check tells which row failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.gate, CheckUpdateFile(c.shape, c.file, hw, installed, c.installedValid)) << c.name;
}

TEST(UpdateChecks, OnlyALoadedRecordOfAnEscIsOffered)
{
    EEConfig record{};
    record.Id = EECONFIG_ID;
    // Of the values tried, only 1 offers the record; 0 and -1 do not, even with the right Id.
    EXPECT_TRUE(BackupOfferedForRestore(1, record));
    EXPECT_FALSE(BackupOfferedForRestore(0, record));
    EXPECT_FALSE(BackupOfferedForRestore(-1, record));
    // Any Id other than EECONFIG_ID refuses the record whatever the first argument.
    record.Id = 0xFB;
    EXPECT_FALSE(BackupOfferedForRestore(1, record));
}

}  // namespace
