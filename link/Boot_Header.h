// Boot-loader (hardware) header: the ESC's answer to 'H'.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// Packed so that ReadHwInfo can receive exactly sizeof(Boot_Header_t) raw bytes from the ESC
// straight into it, with no padding between fields.
typedef struct Boot_Header_tag {
    uint32_t HW_ID;
    uint32_t HW_SerialNumber;
    uint32_t HW_TypeCompat;
    uint32_t HW_Version;
    uint32_t HW_Type;
    uint32_t HW_Variant;
    uint32_t HW_Offset;
    uint32_t HW_Size;
    uint16_t HW_PSize;
    uint16_t HW_EE_ZustatzEtc;
    uint16_t HW_CryptMethod;
    uint16_t HW_Crc;
    int16_t HW_AmpOffs;
    uint16_t HW_AmpGain;
} Boot_Header_t;
#pragma pack(pop)

// Checks that the size and a few offsets match the 44-byte wire answer, so a field change that
// shifts the raw bytes fails to compile.
static_assert(sizeof(Boot_Header_t) == 44, "Boot_Header_t is 44 bytes");
static_assert(offsetof(Boot_Header_t, HW_Size) == 28, "header layout");
static_assert(offsetof(Boot_Header_t, HW_PSize) == 32, "header layout");
static_assert(offsetof(Boot_Header_t, HW_AmpOffs) == 40, "header layout");
