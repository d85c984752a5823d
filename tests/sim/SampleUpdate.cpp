/*
 * Builds deterministic firmware update files for the simulated ESC. SampleUpdateHeader takes the
 * device's headers, SampleImage makes the image bytes, and UpdateFileBytes lays out the header,
 * 0xFF up to kUpdateHeaderRegion, then the image. MakeUpdateFile chains the three, first copying
 * the header over the image's start.
 */
#include "SampleUpdate.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "UpdateFile.h"

namespace escsim {

std::vector<uint8_t> SampleImage(size_t size, uint32_t seed)
{
    // xorshift32; a zero state would stay zero.
    uint32_t x = seed != 0 ? seed : 0x9E3779B9u;
    std::vector<uint8_t> image(size);
    for (auto& b : image) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Each byte is the top byte of the next xorshift32 state, so byte k depends only on seed
        // and k, never on size.
        b = static_cast<uint8_t>(x >> 24);
    }
    return image;
}

FW_Header_t SampleUpdateHeader(const Boot_Header_t& hw, const FW_Header_t& installed, size_t imageSize,
                               uint32_t version)
{
    FW_Header_t h = installed;
    h.FW_ID = hw.HW_ID;
    h.FW_SerialNumber = hw.HW_SerialNumber;
    h.FW_Version = version;
    h.FW_Offset = kUpdateImageAddress;
    h.FW_Size = static_cast<uint32_t>(imageSize);
    return h;
}

std::vector<uint8_t> MakeUpdateFile(const Boot_Header_t& hw, const FW_Header_t& installed, size_t imageSize,
                                    uint32_t version, uint32_t seed)
{
    const FW_Header_t header = SampleUpdateHeader(hw, installed, imageSize, version);
    std::vector<uint8_t> image = SampleImage(imageSize, seed);
    // The min keeps an image shorter than the header within bounds.
    std::memcpy(image.data(), &header, std::min(sizeof header, image.size()));
    return UpdateFileBytes(header, image);
}

std::vector<uint8_t> UpdateFileBytes(const FW_Header_t& header, const std::vector<uint8_t>& image)
{
    std::vector<uint8_t> file(kUpdateHeaderRegion + image.size(), 0xFF);
    std::memcpy(file.data(), &header, sizeof header);
    std::copy(image.begin(), image.end(), file.begin() + kUpdateHeaderRegion);
    return file;
}

uint32_t NewerVersion(const FW_Header_t& installed)
{
    // Saturates: at the largest version the installed one comes back, where +1 would wrap to 0.
    return installed.FW_Version == std::numeric_limits<uint32_t>::max() ? installed.FW_Version
                                                                         : installed.FW_Version + 1;
}

std::string UpdateFileName(const Boot_Header_t& hw, const std::string& prefix)
{
    char name[40];
    // %10.10X pads HW_ID with zeros to ten hex digits, e.g. 0x1A gives 000000001A; the longest
    // result, with a negative serial, is 26 characters.
    std::snprintf(name, sizeof name, "%d#%10.10X.qfu", static_cast<int>(hw.HW_SerialNumber), hw.HW_ID);
    return prefix + name;
}

}  // namespace escsim
