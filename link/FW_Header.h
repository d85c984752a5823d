// Firmware header: the ESC's answer to 'F' and the head of every update file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
typedef struct FW_Header_tag {
    uint32_t FW_ID;
    uint32_t FW_SerialNumber;
    uint32_t FW_Compat;
    uint32_t FW_Version;
    uint32_t FW_Type;
    uint32_t FW_Variant;
    uint32_t FW_Offset;
    uint32_t FW_Size;
    uint16_t FW_PSize;
    uint16_t FW_EESize;
    uint16_t FW_CryptMethod;
    uint16_t FW_Crc;
    uint32_t reserve1;
    uint32_t reserve2;
} FW_Header_t;
#pragma pack(pop)

static_assert(sizeof(FW_Header_t) == 48, "FW_Header_t is 48 bytes");
static_assert(offsetof(FW_Header_t, FW_Version) == 12, "header layout");
static_assert(offsetof(FW_Header_t, FW_PSize) == 32, "header layout");
static_assert(offsetof(FW_Header_t, reserve1) == 40, "header layout");

// A firmware version as shown everywhere: "%u.%5.5u" of value / 100000 and
// the remainder, e.g. 103228 -> "1.03228".
std::string FormatFirmwareVersion(uint32_t version);
std::wstring FormatFirmwareVersionW(uint32_t version);
