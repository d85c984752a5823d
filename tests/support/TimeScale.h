// Sanitizer builds run several times slower. The short time-outs tests give
// the port layer, and their own waits for the line, are stretched there so
// that a busy machine does not turn a slow answer into a missing one.
#pragma once

namespace testsupport {

#ifdef ESC_TEST_TIME_SCALE  // set by CMake
inline constexpr int kTimeScale = ESC_TEST_TIME_SCALE;
#else
inline constexpr int kTimeScale = 1;
#endif

// ms as this build needs it.
constexpr int ScaledMs(int ms) { return ms * kTimeScale; }

}  // namespace testsupport
