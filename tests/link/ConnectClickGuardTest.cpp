// The Connect button's guard: clicks aimed at its label before, and the
// second click of a double click, on a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "ConnectClickGuard.h"

namespace {

using namespace std::chrono_literals;

class ConnectClickGuardTest : public ::testing::Test {
protected:
    ConnectClickGuard::Clock::time_point now{};  // any start
    ConnectClickGuard guard{[this] { return now; }};
};

TEST_F(ConnectClickGuardTest, ClickWithinTheIntervalAfterAChangeIsIgnored)
{
    EXPECT_EQ(500ms, ConnectClickGuard::kInterval);
    guard.Shown(ConnectLabel::Connect);
    EXPECT_TRUE(guard.TakesClick());  // the first label is no change

    now += 10s;
    guard.Shown(ConnectLabel::Abort);
    now += 10s;
    guard.Shown(ConnectLabel::Reconnect);  // the command ended by itself
    EXPECT_FALSE(guard.TakesClick());
    now += 499ms;
    EXPECT_FALSE(guard.TakesClick());
    now += 1ms;
    EXPECT_TRUE(guard.TakesClick());
    now += 1h;
    EXPECT_TRUE(guard.TakesClick());
}

// Showing the same label again (every control update does) is no change and
// does not start the interval anew; each real change does.
TEST_F(ConnectClickGuardTest, OnlyAChangedLabelStartsTheInterval)
{
    guard.Shown(ConnectLabel::Abort);
    now += 1s;
    guard.Shown(ConnectLabel::Abort);
    EXPECT_TRUE(guard.TakesClick());

    // The command ended by itself: Abort became Reconnect.
    guard.Shown(ConnectLabel::Reconnect);
    EXPECT_FALSE(guard.TakesClick());
    now += 300ms;
    guard.Shown(ConnectLabel::Reconnect);
    now += 200ms;
    EXPECT_TRUE(guard.TakesClick());  // 500 ms after the change, not after the repeat

    // Abort, then "Connect" at once (an aborted connect ending): again 500 ms
    // from the latest change.
    guard.Shown(ConnectLabel::Abort);
    now += 400ms;
    guard.Shown(ConnectLabel::Connect);
    now += 400ms;
    EXPECT_FALSE(guard.TakesClick());
    now += 100ms;
    EXPECT_TRUE(guard.TakesClick());
}

TEST_F(ConnectClickGuardTest, IntervalSetByATest)
{
    guard.SetInterval(0ms);
    guard.Shown(ConnectLabel::Abort);
    guard.Shown(ConnectLabel::Reconnect);
    EXPECT_TRUE(guard.TakesClick());
    guard.SetInterval(ConnectClickGuard::kInterval);
    EXPECT_FALSE(guard.TakesClick());
}

// With no double-click time (as the window tests click) two clicks at the
// same instant are two clicks: Connect, then Abort.
TEST_F(ConnectClickGuardTest, NoDoubleClickWithoutADoubleClickTime)
{
    guard.SetInterval(0ms);
    guard.SetDoubleClickTime(0ms);
    guard.Shown(ConnectLabel::Connect);
    EXPECT_TRUE(guard.Click());
    guard.Shown(ConnectLabel::Abort);
    EXPECT_TRUE(guard.Click());
}

// The toolkit's double-click time, or the fallback where it reports none.
TEST(ConnectClickGuardDoubleClickTime, FromTheToolkitsMetric)
{
    const struct {
        int metric;
        std::chrono::milliseconds time;
    } cases[] = {{400, 400ms}, {250, 250ms}, {1200, 1200ms}, {0, 500ms}, {-1, 500ms}};
    EXPECT_EQ(500ms, ConnectClickGuard::kDoubleClickFallback);
    for (const auto& c : cases)
        EXPECT_EQ(ConnectClickGuard::Clock::duration(c.time), ConnectClickGuard::DoubleClickTimeFrom(c.metric))
            << c.metric;
    ConnectClickGuard guard;
    EXPECT_EQ(ConnectClickGuard::Clock::duration(500ms), guard.DoubleClickTime());  // until the window sets it
}

// What the window tells the guard, in order, and whether it acts on each
// click on the button. After a click it acts on, the window shows the label
// that the click leads to, as the scripts do.
struct Step {
    enum Kind { Show, Wait, Click, Elsewhere } kind;
    ConnectLabel label = ConnectLabel::Connect;  // Show
    std::chrono::milliseconds wait{};            // Wait
    bool taken = false;                          // Click
};
Step Show(ConnectLabel label) { return {Step::Show, label}; }
Step Wait(std::chrono::milliseconds ms) { return {Step::Wait, {}, ms}; }
Step Takes() { return {Step::Click, {}, {}, true}; }
Step Ignores() { return {Step::Click, {}, {}, false}; }
Step OtherButton() { return {Step::Elsewhere}; }

constexpr auto kDoubleClick = 400ms;  // GTK's default
constexpr auto Connect = ConnectLabel::Connect;
constexpr auto Reconnect = ConnectLabel::Reconnect;
constexpr auto Abort = ConnectLabel::Abort;

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ConnectClickGuardClicks : public ConnectClickGuardTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ConnectClickGuardClicks, ActsOnTheClicksItShould)
{
    guard.SetDoubleClickTime(kDoubleClick);
    int click = 0;
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
        case Step::Show:
            guard.Shown(step.label);
            break;
        case Step::Wait:
            now += step.wait;
            break;
        case Step::Elsewhere:
            guard.ClickedElsewhere();
            break;
        case Step::Click:
            ++click;
            EXPECT_EQ(step.taken, guard.TakesClick()) << "asked before click " << click;
            EXPECT_EQ(step.taken, guard.Click()) << "click " << click;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConnectClickGuardClicks,
    ::testing::Values(
        // A command started without a click here (the updater's command line):
        // Abort counts at once.
        ClickCase{"AbortRightAfterTheLabelChanged", {Show(Connect), Wait(1min), Show(Abort), Takes()}},
        // Connect clicked twice within the double-click time: the second
        // click lands on "Abort" and leaves the connect running.
        ClickCase{"SecondClickOfADoubleClickOnConnect",
                  {Show(Connect), Wait(1min), Takes(), Show(Abort), Ignores(), Wait(1min), Takes()}},
        ClickCase{"SecondClickOfADoubleClickLate",
                  {Show(Connect), Takes(), Show(Abort), Wait(kDoubleClick - 1ms), Ignores()}},
        ClickCase{"SecondClickOfADoubleClickOnReconnect",
                  {Show(Abort), Show(Reconnect), Wait(1s), Takes(), Show(Abort), Wait(50ms), Ignores()}},
        // The click after the ignored one is no second click: it aborts.
        ClickCase{"ThirdQuickClickAborts",
                  {Show(Connect), Takes(), Show(Abort), Wait(100ms), Ignores(), Wait(100ms), Takes()}},
        ClickCase{"ThirdClickAtTheSameInstantAborts", {Show(Connect), Takes(), Show(Abort), Ignores(), Takes()}},
        // Once the double-click time is over, Abort counts, also well within
        // the interval after the label changed.
        ClickCase{"ClickAfterTheDoubleClickTimeAborts",
                  {Show(Connect), Takes(), Show(Abort), Wait(kDoubleClick), Takes()}},
        // A click within the interval after the label turned back is aimed at
        // the Abort before it and starts nothing; one after it starts a
        // connect.
        ClickCase{"LateClickOnConnectIgnored",
                  {Show(Abort), Wait(1s), Takes(), Show(Connect), Wait(ConnectClickGuard::kInterval - 1ms), Ignores(),
                   Wait(1ms), Takes(), Show(Abort)}},
        ClickCase{"LateClickOnReconnectIgnored",
                  {Show(Connect), Takes(), Show(Abort), Wait(2s), Show(Reconnect), Ignores(), Wait(100ms), Ignores(),
                   Wait(ConnectClickGuard::kInterval - 100ms), Takes(), Show(Abort)}},
        // Update turned the label into Abort: the first click aborts, also
        // when the last click here came just before Update.
        ClickCase{"AbortAfterAnotherButtonFirstClickCounts",
                  {Show(Reconnect), Wait(1min), OtherButton(), Show(Abort), Takes()}},
        ClickCase{"AbortAfterAnotherButtonRightAfterAClickHere",
                  {Show(Abort), Show(Reconnect), Wait(200ms), Ignores(), Wait(100ms), OtherButton(), Show(Abort),
                   Wait(10ms), Takes()}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
