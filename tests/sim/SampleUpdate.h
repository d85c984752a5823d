// Firmware update files made for a simulated ESC: a 4096-byte header region
// that starts with the firmware header, then a deterministic image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Boot_Header.h"
#include "FW_Header.h"

namespace escsim {

// Image size of a sample file: fits the default device's firmware area.
constexpr size_t kSampleImageSize = 28 * 1024;

// size bytes that depend only on seed (a pseudo-random sequence whose start
// is the same for every size); no pattern repeats, so misplaced records show.
std::vector<uint8_t> SampleImage(size_t size, uint32_t seed = 1);

// The header of an update file for the device that answers with hw and has
// installed installed: the installed header with FW_ID and FW_SerialNumber
// of the device, FW_Version version and FW_Size imageSize.
FW_Header_t SampleUpdateHeader(const Boot_Header_t& hw, const FW_Header_t& installed, size_t imageSize,
                               uint32_t version);

// An update file's bytes: header, the rest of the header region 0xFF, image.
std::vector<uint8_t> UpdateFileBytes(const FW_Header_t& header, const std::vector<uint8_t>& image);

// The whole file: that header, the rest of the header region 0xFF, then
// SampleImage(imageSize, seed) whose first bytes are a copy of the header (a
// firmware carries its own header; the simulated ESC reports it once the
// image is flashed).
std::vector<uint8_t> MakeUpdateFile(const Boot_Header_t& hw, const FW_Header_t& installed, size_t imageSize,
                                    uint32_t version, uint32_t seed = 1);

// The version a sample file brings by default: one above the installed one
// (the installed one when no higher exists).
uint32_t NewerVersion(const FW_Header_t& installed);

// A file name that the updater's file dialog lists for the device:
// prefix + "%d#%10.10X.qfu" of HW_SerialNumber (signed) and HW_ID.
std::string UpdateFileName(const Boot_Header_t& hw, const std::string& prefix);

}  // namespace escsim
