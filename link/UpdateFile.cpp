/*
 * Checks update files against boot-loader headers. ReadUpdateFile measures a file and copies its
 * leading FW_Header_t, UpdateFileMatches compares that copy byte for byte with an expected header,
 * and the other functions derive record size and image limit from the boot loader's header.
 */
#include "UpdateFile.h"

#include <cstring>

bool FirmwareFitsDevice(const FW_Header_t& fw, const Boot_Header_t& hw)
{
    return fw.FW_ID == hw.HW_ID && fw.FW_SerialNumber == hw.HW_SerialNumber;
}

int DownloadRecordSize(uint32_t hwVersion)
{
    // The high 16 bits are ignored: 0x00070003 gives version 3 and 16-byte records; 0x00000004
    // gives 2048.
    const uint32_t version = hwVersion & 0xFFFF;
    if (version <= 3)
        return 16;
    if (version <= 10)
        return 2048;
    return 0;
}

int32_t FirmwareAreaSize(const Boot_Header_t& hw)
{
    return hw.HW_Size ? int32_t(hw.HW_Size) : kDefaultFirmwareArea;
}

UpdateFileShape ReadUpdateFile(FILE* file, FW_Header_t& header)
{
    header = {};
    if (!file || std::fseek(file, 0, SEEK_END) != 0)
        return UpdateFileShape::NoHeader;
    const long length = std::ftell(file);
    FW_Header_t read{};
    // A file shorter than the header, a failed seek or a short read all give NoHeader with header
    // left cleared.
    const bool whole = std::fseek(file, 0, SEEK_SET) == 0 && length >= long(sizeof read) &&
                       std::fread(&read, sizeof read, 1, file) == 1;
    // Rewinds on every path once the length is known, so the caller reads from the start
    // afterwards.
    std::fseek(file, 0, SEEK_SET);
    if (!whole)
        return UpdateFileShape::NoHeader;
    header = read;
    // Exactly 0x1000 bytes is NoImage; 0x1001 holds one image byte and is Complete.
    return length > kUpdateHeaderRegion ? UpdateFileShape::Complete : UpdateFileShape::NoImage;
}

bool UpdateFileMatches(FILE* file, const FW_Header_t& expected)
{
    FW_Header_t header;
    return ReadUpdateFile(file, header) == UpdateFileShape::Complete &&
           std::memcmp(&header, &expected, sizeof header) == 0;
}
