// The ESC's spin-up: after the motor has started, the ESC raises its throttle
// step by step, shaped by the throttle-response values Start, Run and Fade.
// The model turns them, the stick range and the time per step into the
// run-up time, and the drawing of its curves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Step table size: twice the largest stick range any control offers (the
// calculator's range spin stops at 1600), so every run-up fits.
constexpr std::size_t kSpinUpTableSize = 3200;

// Fills table with the step values of one run-up and returns the index of
// the last entry written (0 when none is). time receives the run-up time in
// seconds: period x index, with period doubled when start is 0.
//
// Start 0 counts as 1 at half the step rate; fade is clamped to 0..252; the
// step value rises by 1 every (252 - fade) steps (every step below 2) until
// it reaches run, and the run-up ends when the values add up to twice the
// range. A range of 0 or less gives no steps. The run-up also ends at the
// table's last entry, so no input writes beyond the table.
int EvaluateSpinUp(int start, int run, int fade, int range, float period, double& time,
                   std::span<std::uint16_t> table);

// "1.0 sec.": the time with one decimal and a decimal point, whatever the locale.
std::wstring SpinUpTimeText(double time);

// One thing the curve panel draws, in drawing order.
struct SpinUpPrimitive {
    enum Kind { Line, Text };
    struct Rgb {
        std::uint8_t r, g, b;
        bool operator==(const Rgb&) const = default;
    };
    Kind kind;
    Rgb colour;          // Line: pen colour; Text: unused (the default text colour)
    int x0, y0, x1, y1;  // Line: from (x0, y0) to (x1, y1); Text: top left (x0, y0)
    std::wstring text;   // Text only
    bool operator==(const SpinUpPrimitive&) const = default;
};

// What the curve panel shows for one set of values.
struct SpinUpCurveInput {
    int start, run, fade, range;
    bool governor;   // a step every 50 ms; otherwise one per pulse period
    int pulsePeriod;  // microseconds
};

// The two leading words of the curve labels.
struct SpinUpCurveWords {
    const wchar_t* runUp;    // "SpinUp:"
    const wchar_t* bailout;  // "Bailout:"
};

// The drawing of both curves: the run-up from standstill (red) and a bailout
// that starts at Run (blue), each scaled to 400 pixels high at one pixel per
// step, with a white end line and a label giving its time. table is the
// step table both evaluations use.
std::vector<SpinUpPrimitive> DrawSpinUp(const SpinUpCurveInput& in, const SpinUpCurveWords& words,
                                        std::span<std::uint16_t> table);
