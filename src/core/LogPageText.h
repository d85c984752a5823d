// User texts of the Log and Alarms page logic in both language builds.
#pragma once

#include <cstdint>

// The message shown for a last error pattern of the record.
struct LastErrorMessage {
    uint8_t pattern;
    const wchar_t* english;
    const wchar_t* german;
};
constexpr int kLastErrorMessageCount = 8;
extern const LastErrorMessage kLastErrorMessages[kLastErrorMessageCount];
