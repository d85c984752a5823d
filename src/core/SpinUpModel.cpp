/*
 * Computes the throttle steps of a run-up and turns them into drawing primitives for the curve
 * panel. EvaluateSpinUp fills the caller's step table and returns the last index written together
 * with the time. DrawSpinUp runs it twice on the same table, once from Start and once from Run.
 * After each run, AddCurve copies the steps into line primitives before the next run overwrites
 * the table, and AddEnd closes the curve with its end line and time label.
 */
#include "SpinUpModel.h"

#include <algorithm>

#include "NumberText.h"

int EvaluateSpinUp(int start, int run, int fade, int range, float period, double& time,
                   std::span<std::uint16_t> table)
{
    if (start == 0) {
        start = 1;
        period = 2 * period;
    }
    fade = std::clamp(fade, 0, 252);
    const int reload = 252 - fade;
    const long long limit = 2LL * range;
    const std::size_t last = table.size() - 1;

    std::uint16_t v = static_cast<std::uint16_t>(start);
    long long sum = 0;
    int j = 0;
    // c counts down to the next rise. With start 10, run 12, fade 250 (reload 2) and range 20
    // (limit 40), the steps are 10, 11, 11 and 12. The sum reaches 44 at index 3, so 3 is returned
    // and time is 3 periods.
    int c = reload;
    if (limit > 0 && !table.empty()) {
        for (;;) {
            if (--c <= 0) {
                c = reload;
                if (v < run)
                    ++v;
            }
            table[j] = v;
            sum += v;
            if (sum >= limit)
                break;
            if (static_cast<std::size_t>(j) == last)  // table full
                break;
            if (++j >= limit)
                break;
        }
    }
    time = static_cast<double>(period) * j;
    return j;
}

namespace {

constexpr SpinUpPrimitive::Rgb kWhite{255, 255, 255};

// The time with one decimal ("%1.1f" with a decimal point).
std::wstring OneDecimal(double time)
{
    const std::string text = numtext::Fixed(time, 1);
    return std::wstring(text.begin(), text.end());
}

// One pixel per step, the run-up scaled to 400 pixels, rising to the top.
void AddCurve(std::vector<SpinUpPrimitive>& out, std::span<const std::uint16_t> steps, SpinUpPrimitive::Rgb colour)
{
    long long total = 0;
    for (std::uint16_t v : steps)
        total += v;
    // An all-zero run-up would divide by zero below, so it draws nothing.
    if (total == 0)
        return;
    int x0 = 0, x = 1;
    long long c0 = 0, c = 1;
    for (std::uint16_t v : steps) {
        ++x;
        c += v;
        // y is measured from the top: the share of total not yet reached is scaled to 400, so the
        // line climbs toward y 0 as the running sum c nears total.
        out.push_back({SpinUpPrimitive::Line, colour, x0, static_cast<int>(400 * (total - c0) / total), x,
                       static_cast<int>(400 * (total - c) / total), {}});
        x0 = x;
        c0 = c;
    }
}

void AddEnd(std::vector<SpinUpPrimitive>& out, int n, int labelY, const wchar_t* word, double time)
{
    // The end line stands at x = n, one pixel per step, and runs from the top down to y 308, where
    // the bailout label sits.
    out.push_back({SpinUpPrimitive::Line, kWhite, n, 0, n, 308, {}});
    std::wstring text = word + OneDecimal(time) + L" sec.(100%)";
    out.push_back({SpinUpPrimitive::Text, {0, 0, 0}, n, labelY, 0, 0, std::move(text)});
}

}  // namespace

std::wstring SpinUpTimeText(double time) { return OneDecimal(time) + L" sec."; }

std::vector<SpinUpPrimitive> DrawSpinUp(const SpinUpCurveInput& in, const SpinUpCurveWords& words,
                                        std::span<std::uint16_t> table)
{
    std::vector<SpinUpPrimitive> out;
    // Under the governor each step takes 50 ms; otherwise it takes one pulse period, given in
    // microseconds, so 20000 gives 0.02 s per step.
    float period = 0.05f;
    if (!in.governor)
        period = static_cast<float>(in.pulsePeriod) / 1000000.0f;

    double time = 0;
    int n = EvaluateSpinUp(in.start, in.run, in.fade, in.range, period, time, table);
    if (n > 0)
        AddCurve(out, table.first(n), {255, 0, 0});
    AddEnd(out, n, 320, words.runUp, time);

    // A bailout starts at Run; a start of 0 halves its step rate as well.
    const float bailoutPeriod = in.start == 0 ? 2 * period : period;
    // EvaluateSpinUp doubles the period only for its own start of 0, and here it gets Run as
    // start, so the rate of a Start of 0 is passed in. This run overwrites the table, which is why
    // the red curve's primitives were built first.
    n = EvaluateSpinUp(in.run, in.run, in.fade, in.range, bailoutPeriod, time, table);
    if (n > 0)
        AddCurve(out, table.first(n), {0, 0, 255});
    AddEnd(out, n, 308, words.bailout, time);
    return out;
}
