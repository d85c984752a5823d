/*
 * Formats a firmware version as whole part, dot, zero-padded five-digit remainder.
 */
#include "FW_Header.h"

#include <cstdio>
#include <cwchar>

std::string FormatFirmwareVersion(uint32_t version)
{
    char text[32];
    // %5.5u pads to five digits, e.g. 7 becomes "0.00007".
    std::snprintf(text, sizeof text, "%u.%5.5u", version / 100000u, version % 100000u);
    return text;
}

std::wstring FormatFirmwareVersionW(uint32_t version)
{
    wchar_t text[32];
    std::swprintf(text, sizeof text / sizeof text[0], L"%u.%5.5u", version / 100000u, version % 100000u);
    return text;
}
