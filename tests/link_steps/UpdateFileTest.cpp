#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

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

// An unnamed file holding bytes, at its start.
std::unique_ptr<FILE, int (*)(FILE*)> FileOf(const std::string& bytes)
{
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::tmpfile(), &std::fclose);
    if (f && !bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f.get());
    if (f)
        std::rewind(f.get());
    return f;
}

// length bytes of an update file whose header region starts with a header
// of distinct bytes.
std::string UpdateFileBytes(size_t length)
{
    std::string bytes(length, '\xFF');
    for (size_t i = 0; i < length && i < sizeof(FW_Header_t); ++i)
        bytes[i] = char(i + 1);
    return bytes;
}

FW_Header_t HeaderOf(const std::string& bytes)
{
    FW_Header_t h;
    std::memcpy(&h, bytes.data(), sizeof h);
    return h;
}

TEST(UpdateFile, ShapeByLength)
{
    const struct {
        size_t length;
        UpdateFileShape shape;
    } cases[] = {
        {0, UpdateFileShape::NoHeader},    {47, UpdateFileShape::NoHeader}, {48, UpdateFileShape::NoImage},
        {4096, UpdateFileShape::NoImage},  {4097, UpdateFileShape::Complete},
        {4096 + 0x8000, UpdateFileShape::Complete},
    };
    const std::string full = UpdateFileBytes(4097);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        auto f = FileOf(UpdateFileBytes(c.length));
        ASSERT_TRUE(f);
        FW_Header_t header;
        std::memset(&header, 0x5A, sizeof header);  // what an earlier file left
        EXPECT_EQ(c.shape, ReadUpdateFile(f.get(), header));
        // The header when it came whole, else nothing of the earlier one.
        const FW_Header_t expected = c.length >= sizeof header ? HeaderOf(full) : FW_Header_t{};
        EXPECT_EQ(0, std::memcmp(&expected, &header, sizeof header));
        EXPECT_EQ(0, std::ftell(f.get()));  // left at the start for the download
        EXPECT_EQ(c.shape == UpdateFileShape::Complete, UpdateFileMatches(f.get(), HeaderOf(full)));
    }
    FW_Header_t header;
    EXPECT_EQ(UpdateFileShape::NoHeader, ReadUpdateFile(nullptr, header));
    EXPECT_FALSE(UpdateFileMatches(nullptr, FW_Header_t{}));
}

// Every header byte counts, the ones the updater does not look at too.
TEST(UpdateFile, MatchesOnlyTheSameHeaderBytes)
{
    const std::string bytes = UpdateFileBytes(5000);
    auto f = FileOf(bytes);
    ASSERT_TRUE(f);
    EXPECT_TRUE(UpdateFileMatches(f.get(), HeaderOf(bytes)));
    for (size_t i : {size_t(0), size_t(12), size_t(40), sizeof(FW_Header_t) - 1}) {
        std::string other = bytes;
        other[i] ^= 0x01;
        EXPECT_FALSE(UpdateFileMatches(f.get(), HeaderOf(other))) << "byte " << i;
    }
    // Bytes behind the header take no part.
    std::string behind = bytes;
    behind[sizeof(FW_Header_t)] ^= 0x01;
    auto g = FileOf(behind);
    EXPECT_TRUE(UpdateFileMatches(g.get(), HeaderOf(bytes)));
}

}  // namespace
