// printf-style formatting into a wide string, for the programs' texts.
#pragma once

#include <cwchar>
#include <string>

// The formatted text; the format itself when the text would not fit in 1024
// characters.
template <typename... Args>
std::wstring FormatWide(const wchar_t* format, Args... args)
{
    wchar_t buffer[1024];
    const int n = std::swprintf(buffer, sizeof buffer / sizeof buffer[0], format, args...);
    return n < 0 ? std::wstring(format) : std::wstring(buffer);
}
