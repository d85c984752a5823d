// Intel HEX lines for tests, built independently of the writer under test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <string>
#include <vector>

// One record line without a line end; checksum the correct one unless given.
inline std::string HexLine(uint8_t type, uint16_t address, const std::vector<uint8_t>& data, int checksum = -1)
{
    unsigned sum = data.size() + (address >> 8) + (address & 0xFF) + type;
    char head[16];
    std::snprintf(head, sizeof head, ":%02X%04X%02X", unsigned(data.size()), address, type);
    std::string line = head;
    for (uint8_t b : data) {
        line += "0123456789ABCDEF"[b >> 4];
        line += "0123456789ABCDEF"[b & 0x0F];
        sum += b;
    }
    const unsigned check = checksum >= 0 ? unsigned(checksum) & 0xFF : (0x100 - (sum & 0xFF)) & 0xFF;
    line += "0123456789ABCDEF"[check >> 4];
    line += "0123456789ABCDEF"[check & 0x0F];
    return line;
}

// Data records of `length` bytes covering image from address 0, as lines.
inline std::vector<std::string> HexDataLines(const std::vector<uint8_t>& image, size_t length)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < image.size(); at += length) {
        const size_t n = std::min(length, image.size() - at);
        lines.push_back(HexLine(0, uint16_t(at), std::vector<uint8_t>(image.begin() + at, image.begin() + at + n)));
    }
    return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines, const char* end = "\n")
{
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}
