// What a firmware update file must satisfy before its image goes to an ESC,
// and how the image is cut into download records.
#pragma once

#include <cstdint>
#include <cstdio>

#include "Boot_Header.h"
#include "FW_Header.h"

// An update file: a header region starting with FW_Header_t, then the image,
// which goes to the ESC from this address on.
constexpr int32_t kUpdateHeaderRegion = 0x1000;
constexpr uint32_t kUpdateImageAddress = 0x1000;
// Greatest image of an ESC whose boot-loader header gives no size.
constexpr int32_t kDefaultFirmwareArea = 0x8000;

// A firmware header belongs to the device whose boot loader answered with hw:
// same identity and serial number. Holds for the firmware installed in the ESC
// and for an update file made for it.
bool FirmwareFitsDevice(const FW_Header_t& fw, const Boot_Header_t& hw);

// Data bytes per download record for the boot-loader version in the low 16
// bits of HW_Version: 16 up to version 3, 2048 for versions 4 to 10, 0 for a
// newer boot loader than this program knows (nothing may be sent to it).
int DownloadRecordSize(uint32_t hwVersion);

// The greatest image the ESC takes: HW_Size, or kDefaultFirmwareArea when 0.
int32_t FirmwareAreaSize(const Boot_Header_t& hw);

// What an update file holds, judged by its length.
enum class UpdateFileShape {
    Complete,     // a whole header and at least one image byte behind the region
    NoHeader,     // too short for its header (or unreadable)
    NoImage,      // nothing behind the header region
};

// Reads the header at the start of file into header (cleared unless whole)
// and judges the file's length; leaves the file at its start.
UpdateFileShape ReadUpdateFile(FILE* file, FW_Header_t& header);

// file is a complete update file whose header is expected, byte for byte.
bool UpdateFileMatches(FILE* file, const FW_Header_t& expected);
