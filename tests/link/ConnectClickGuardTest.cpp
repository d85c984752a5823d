// The Connect button's guard against clicks aimed at its label before, on a
// clock the test moves.
#include <gtest/gtest.h>

#include <chrono>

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
    guard.Shown(ConnectLabel::Connect);
    guard.Shown(ConnectLabel::Abort);
    EXPECT_TRUE(guard.TakesClick());
    guard.SetInterval(ConnectClickGuard::kInterval);
    EXPECT_FALSE(guard.TakesClick());
}

}  // namespace
