// Update files made for the simulated ESC: they fit the device, have the
// update file's shape and a deterministic image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "EscSim.h"
#include "SampleUpdate.h"
#include "UpdateFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the leading sizeof(FW_Header_t) bytes, so the file must be at least that long.
FW_Header_t HeaderOf(const Bytes& file)
{
    FW_Header_t h{};
    std::memcpy(&h, file.data(), sizeof h);
    return h;
}

// How the updater's link judges the file.
UpdateFileShape ShapeOf(const Bytes& file, FW_Header_t& header)
{
    FILE* f = std::tmpfile();
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(std::fwrite(file.data(), 1, file.size(), f), file.size());
    const UpdateFileShape shape = ReadUpdateFile(f, header);
    // A tmpfile is removed automatically when closed.
    std::fclose(f);
    return shape;
}

}  // namespace

TEST(SampleUpdate, FitsTheDefaultDeviceAndIsNewer)
{
    const Boot_Header_t hw = escsim::DefaultHwHeader();
    const FW_Header_t installed = escsim::DefaultFwHeader();
    const Bytes file = escsim::MakeUpdateFile(hw, installed, escsim::kSampleImageSize, escsim::NewerVersion(installed));

    // The file is the header region followed directly by the image.
    ASSERT_EQ(file.size(), size_t(kUpdateHeaderRegion) + escsim::kSampleImageSize);
    FW_Header_t header{};
    EXPECT_EQ(ShapeOf(file, header), UpdateFileShape::Complete);
    EXPECT_TRUE(FirmwareFitsDevice(header, hw));
    EXPECT_GT(header.FW_Version, installed.FW_Version);
    EXPECT_EQ(header.FW_Size, escsim::kSampleImageSize);
    EXPECT_EQ(header.FW_Type, installed.FW_Type);
    EXPECT_EQ(header.FW_Variant, installed.FW_Variant);
    EXPECT_LE(int32_t(escsim::kSampleImageSize), FirmwareAreaSize(hw));
    // Between the firmware header and the end of the header region, every byte must be 0xFF.
    for (size_t i = sizeof(FW_Header_t); i < size_t(kUpdateHeaderRegion); ++i)
        ASSERT_EQ(file[i], 0xFF) << "header region byte " << i;
    // The image starts with the firmware's own header.
    Bytes image = escsim::SampleImage(escsim::kSampleImageSize);
    // The expected image is the plain sample image with its first bytes replaced by the same
    // header.
    std::memcpy(image.data(), &header, sizeof header);
    EXPECT_EQ(Bytes(file.begin() + kUpdateHeaderRegion, file.end()), image);
}

TEST(SampleUpdate, HeaderNamesTheDeviceGiven)
{
    struct Case {
        uint32_t serial, id;
    } cases[] = {{12345, 0x1234ABCD}, {0x80000001u, 0xFFFFFFFFu}, {0, 0}};
    for (const Case& c : cases) {
        Boot_Header_t hw = escsim::DefaultHwHeader();
        hw.HW_SerialNumber = c.serial;
        hw.HW_ID = c.id;
        const FW_Header_t header = HeaderOf(escsim::MakeUpdateFile(hw, escsim::DefaultFwHeader(), 16, 7));
        EXPECT_TRUE(FirmwareFitsDevice(header, hw)) << c.serial;
        EXPECT_FALSE(FirmwareFitsDevice(header, escsim::DefaultHwHeader())) << c.serial;
        EXPECT_EQ(header.FW_Version, 7u);
    }
}

TEST(SampleUpdate, ImageIsDeterministicAndWithoutShortPattern)
{
    const Bytes a = escsim::SampleImage(0x8000);
    EXPECT_EQ(a, escsim::SampleImage(0x8000));
    // A different second argument must change the content.
    EXPECT_NE(a, escsim::SampleImage(0x8000, 2));
    // A shorter image is the start of a longer one.
    EXPECT_EQ(escsim::SampleImage(100), Bytes(a.begin(), a.begin() + 100));
    // No later download record of either size repeats the first one.
    for (size_t record : {size_t(16), size_t(2048)})
        for (size_t i = record; i < a.size(); i += record)
            ASSERT_NE(Bytes(a.begin(), a.begin() + record), Bytes(a.begin() + i, a.begin() + i + record))
                << record << "-byte record at " << i;
    // One byte over the device's area gives a file the ESC must refuse.
    const Bytes big = escsim::MakeUpdateFile(escsim::DefaultHwHeader(), escsim::DefaultFwHeader(), 0x8001, 1);
    // The expected size is 0x1000 bytes ahead of the image plus the 0x8001-byte image.
    EXPECT_EQ(big.size(), size_t(0x1000 + 0x8001));
}

TEST(SampleUpdate, NewerVersion)
{
    FW_Header_t fw{};
    fw.FW_Version = 103300;
    EXPECT_EQ(escsim::NewerVersion(fw), 103301u);
    fw.FW_Version = 0xFFFFFFFFu;
    // At the largest value the version stays put instead of wrapping to 0.
    EXPECT_EQ(escsim::NewerVersion(fw), 0xFFFFFFFFu);
}

TEST(SampleUpdate, NameListedByTheUpdatersFileDialog)
{
    struct Case {
        uint32_t serial, id;
        const char* name;
    } cases[] = {
        {12345, 0x1A2B3C4D, "sample#12345#001A2B3C4D.qfu"},
        {12345, 0x1234ABCD, "sample#12345#001234ABCD.qfu"},
        {0x80000001u, 0xabcdefu, "sample#-2147483647#0000ABCDEF.qfu"},
    };
    for (const Case& c : cases) {
        Boot_Header_t hw{};
        hw.HW_SerialNumber = c.serial;
        hw.HW_ID = c.id;
        EXPECT_EQ(escsim::UpdateFileName(hw, "sample#"), c.name);
    }
    // With an empty prefix the name begins directly with the serial.
    EXPECT_EQ(escsim::UpdateFileName(escsim::DefaultHwHeader(), ""), "12345#001A2B3C4D.qfu");
}
