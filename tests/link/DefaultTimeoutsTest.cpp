// The time-outs a program starts with are the real ones. Nothing in this
// program touches the time-out seam: what it sees is what escdriver, escsim
// and the windowed programs get.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PtyPair.h"
#include "serial.h"

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point t0)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}

TEST(DefaultTimeouts, AreTheRealOnesAtProgramStart)
{
    EXPECT_EQ(1000, serial_recv_timeout);
    EXPECT_EQ(1000, ser_timing.recv_ms);
    EXPECT_EQ(500, ser_timing.drain_ms);
    EXPECT_EQ(2000, ser_timing.drain_busy_ms);

    // And they are the ones the port operations wait (lower bounds only: a
    // busy machine can only make the waits longer).
    PtyPair pty;
    filedescriptor fd;
    ASSERT_EQ(1, serdev->open(pty.slavePath().c_str(), 9600, &fd));

    auto t0 = Clock::now();
    EXPECT_EQ(0, serdev->drain(&fd, 0));
    EXPECT_GE(MsSince(t0), 500) << "drain ends after 500 ms of silence";

    unsigned char buf[2];
    t0 = Clock::now();
    EXPECT_EQ(-1, serdev->recv(&fd, buf, 1));
    EXPECT_GE(MsSince(t0), 2000) << "a receive of n bytes may take 1000 ms per byte plus one";

    // A gap shorter than 1000 ms between two bytes does not end a receive.
    // Only a gap that really stayed below it is judged: a busy machine may
    // keep the writer asleep for longer than it asked.
    long long gapMs = 0;
    std::thread esc([&] {
        const unsigned char a = 'a', b = 'b';
        (void)!write(pty.master(), &a, 1);
        const Clock::time_point first = Clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        (void)!write(pty.master(), &b, 1);
        gapMs = MsSince(first);
    });
    size_t got = 0;
    EXPECT_EQ(0, serdev->recvcount(&fd, buf, 2, &got));
    esc.join();
    if (gapMs < 950) {
        EXPECT_EQ(2u, got) << "a gap of " << gapMs << " ms ended the receive";
    }
    RecordProperty("writer_gap_ms", int(gapMs));
    serdev->close(&fd);
}

}  // namespace
