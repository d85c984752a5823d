// Firmware download records and their CRC.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
typedef struct record_tag {
    uint16_t DestAddr;
    struct {
        uint16_t DataLen : 12;  // data bytes of this record
        uint16_t DataType : 4;  // 0 ordinary, 0xF the last record of the image
    } LenType;
    unsigned char DataStream[3072];  // the data, the CRC right behind them on the wire
    uint16_t chksum;
} Record_t;
#pragma pack(pop)

constexpr int RECORD_MAX_DATA = 3070;     // data and CRC fit DataStream
constexpr int32_t UPDATE_HEADER_MAX = 4096;
constexpr uint16_t RECORD_TYPE_LAST = 0xF;
// Record addresses run from 0 to 0xFFFF.
constexpr uint64_t kAddressSpace = 0x10000;

// CRC-16/KERMIT (reflected 0x1021, no final XOR), continued from crc.
uint16_t CalcCrc16f(const unsigned char* data, int length, uint16_t crc);
