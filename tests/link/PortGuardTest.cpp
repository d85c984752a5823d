// The port layer's own duties, on a bare pseudo-terminal whose master side
// the test holds: the line it leaves, partial writes, no controlling terminal.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "PtyPair.h"
#include "TimeScale.h"
#include "serial.h"

namespace {

using Bytes = std::vector<uint8_t>;

class PortGuardTest : public testing::Test {
protected:
    void SetUp() override { ser_timing = {testsupport::ScaledMs(100), testsupport::ScaledMs(60)}; }
    void TearDown() override
    {
        if (port.ifd != -1)
            serdev->close(&port);
        ser_timing_reset();
    }
    void Open()
    {
        ASSERT_EQ(1, serdev->open(pty.slavePath().c_str(), 9600, &port));
    }
    // Reads n bytes from the master, waiting at most 5 s for each piece.
    Bytes ReadMaster(size_t n)
    {
        Bytes out;
        while (out.size() < n) {
            pollfd p{pty.master(), POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0)
                break;
            uint8_t buf[4096];
            ssize_t k = read(pty.master(), buf, std::min(sizeof buf, n - out.size()));
            if (k <= 0)
                break;
            out.insert(out.end(), buf, buf + k);
        }
        return out;
    }

    PtyPair pty;
    filedescriptor port{.ifd = -1};
    uint8_t data_[4] = {};
};

// One termios flag and the state the port layer must leave it in.
struct Flag {
    const char* name;
    tcflag_t termios::*field;
    tcflag_t mask;
    tcflag_t want;
    bool ptyKeepsCooked;  // false: the pty driver itself forces the wanted state
};

const Flag kFlags[] = {
    {"ICANON", &termios::c_lflag, ICANON, 0, true},
    {"ECHO", &termios::c_lflag, ECHO, 0, true},
    {"ECHONL", &termios::c_lflag, ECHONL, 0, true},
    {"ISIG", &termios::c_lflag, ISIG, 0, true},
    {"IEXTEN", &termios::c_lflag, IEXTEN, 0, true},
    {"ICRNL", &termios::c_iflag, ICRNL, 0, true},
    {"INLCR", &termios::c_iflag, INLCR, 0, true},
    {"IGNCR", &termios::c_iflag, IGNCR, 0, true},
    {"ISTRIP", &termios::c_iflag, ISTRIP, 0, true},
    {"INPCK", &termios::c_iflag, INPCK, 0, true},
    {"PARMRK", &termios::c_iflag, PARMRK, 0, true},
    {"BRKINT", &termios::c_iflag, BRKINT, 0, true},
    {"IXON", &termios::c_iflag, IXON, 0, true},
    {"IXOFF", &termios::c_iflag, IXOFF, 0, true},
    {"IXANY", &termios::c_iflag, IXANY, 0, true},
    {"OPOST", &termios::c_oflag, OPOST, 0, true},
    {"CRTSCTS", &termios::c_cflag, CRTSCTS, 0, true},
    {"CSTOPB", &termios::c_cflag, CSTOPB, 0, true},
    {"HUPCL", &termios::c_cflag, HUPCL, 0, true},
    {"CLOCAL", &termios::c_cflag, CLOCAL, CLOCAL, true},
    {"CS8", &termios::c_cflag, CSIZE, CS8, false},
    {"PARENB", &termios::c_cflag, PARENB, 0, false},
    {"CREAD", &termios::c_cflag, CREAD, CREAD, false},
};

// A line left cooked by an earlier user (canonical mode, echo, CR/NL
// translation, output processing, flow control) is raw 8N1 once opened.
TEST_F(PortGuardTest, CookedLineIsRaw8N1WithoutFlowControlOnceOpened)
{
    {
        int s = open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(s, 0);
        termios t{};
        ASSERT_EQ(0, tcgetattr(s, &t));
        for (const Flag& f : kFlags) {
            t.*f.field &= ~f.mask;
            t.*f.field |= f.mask & ~f.want;
        }
        t.c_cflag |= CS7;
        t.c_oflag |= ONLCR | OCRNL;
        ASSERT_EQ(0, tcsetattr(s, TCSANOW, &t));
        ASSERT_EQ(0, tcgetattr(s, &t));
        for (const Flag& f : kFlags) {
            if (f.ptyKeepsCooked) {
                ASSERT_NE(f.want, t.*f.field & f.mask) << f.name << " did not stay cooked";
            }
        }
        close(s);
    }

    Open();
    termios t{};
    ASSERT_EQ(0, tcgetattr(port.ifd, &t));
    for (const Flag& f : kFlags)
        EXPECT_EQ(f.want, t.*f.field & f.mask) << f.name;
    EXPECT_EQ(speed_t(B9600), cfgetospeed(&t));
    EXPECT_EQ(speed_t(B9600), cfgetispeed(&t));

    if (HasFailure())
        return;  // a cooked line would only stall the exchange below

    // Every byte value crosses unchanged both ways, and nothing is echoed.
    Bytes all(256);
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = uint8_t(i);
    ASSERT_EQ(ssize_t(all.size()), write(pty.master(), all.data(), all.size()));
    Bytes in(256, 0);
    size_t got = 0;
    EXPECT_EQ(0, serdev->recvcount(&port, in.data(), in.size(), &got));
    EXPECT_EQ(all.size(), got);
    EXPECT_EQ(all, in);
    ASSERT_EQ(0, serdev->send(&port, all.data(), all.size()));
    EXPECT_EQ(all, ReadMaster(all.size()));
}

// A send larger than the line's queues is written in pieces while the other
// end reads slowly; it arrives complete and in order.
TEST_F(PortGuardTest, PartialWritesContinueWhereTheyStopped)
{
    Open();
    Bytes data(256 * 1024);
    std::mt19937 rng(5);
    for (auto& b : data)
        b = uint8_t(rng());

    Bytes arrived;
    std::thread reader([&] {
        while (arrived.size() < data.size()) {
            pollfd p{pty.master(), POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0)
                return;
            uint8_t buf[1024];
            ssize_t k = read(pty.master(), buf, sizeof buf);
            if (k <= 0)
                return;
            arrived.insert(arrived.end(), buf, buf + k);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    EXPECT_EQ(0, serdev->send(&port, data.data(), data.size()));
    reader.join();
    ASSERT_EQ(data.size(), arrived.size());
    EXPECT_TRUE(data == arrived) << "the bytes arrived out of order or changed";
}

// A pseudo-terminal, like some USB adapters, reports its output queue empty
// at once. The answer's time-out still counts from the moment the question
// has left the wire at the port's rate: an answer that comes after the wire
// time of 1440 bytes at 9600 (1.5 s) and a short pause is not missed.
TEST_F(PortGuardTest, AnswerTimeoutCountsFromTheLastByteOnTheWire)
{
    ser_timing.recv_ms = 300;  // the answer may take 2 x 300 ms once the question is out
    Open();
    const Bytes question(1440, 0x5A);
    std::thread esc([&] {
        EXPECT_EQ(question, ReadMaster(question.size()));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500 + 200));
        const uint8_t answer = 'n';
        EXPECT_EQ(1, write(pty.master(), &answer, 1));
    });
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(0, serdev->send(&port, const_cast<uint8_t*>(question.data()), question.size()));
    uint8_t answer = 0;
    EXPECT_EQ(0, serdev->recv(&port, &answer, 1));
    EXPECT_EQ('n', answer);
    esc.join();
    RecordProperty("answer_after_ms",
                   int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0)
                           .count()));
}

// Waits that the link watches end on its flag: a send to a line that takes
// nothing more, and a drain of a line that never falls silent. Unwatched,
// that drain gives up by itself.
TEST_F(PortGuardTest, WatchedWaitsEndOnTheFlagAndAnUnwatchedDrainGivesUp)
{
    Open();
    std::atomic<bool> flag{false};
    std::atomic<bool> streaming{true};
    std::thread line([&] {  // sends without pause, reads nothing
        const Bytes noise(8, 0x55);
        while (streaming) {
            (void)!write(pty.master(), noise.data(), noise.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    auto abortLater = [&] {
        return std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            flag = true;
        });
    };
    serdev->watchabort(&port, &flag);
    {
        std::thread gui = abortLater();
        EXPECT_EQ(SER_ABORTED, serdev->drain(&port, 0));
        gui.join();
    }
    flag = false;
    {
        // More than the line's queues take while nobody reads them.
        Bytes data(1024 * 1024, 0xA5);
        std::thread gui = abortLater();
        EXPECT_EQ(SER_ABORTED, serdev->send(&port, data.data(), data.size()));
        gui.join();
    }
    EXPECT_EQ(SER_ABORTED, serdev->recv(&port, data_, 1)) << "the flag is still set";

    serdev->watchabort(&port, nullptr);
    ser_timing.drain_busy_ms = 300;
    testing::internal::CaptureStderr();
    EXPECT_EQ(SER_LINE_BUSY, serdev->drain(&port, 0));
    EXPECT_EQ("ser_posix: ser_drain(): the line does not fall silent\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, serdev->recv(&port, data_, 1)) << "unwatched, the flag means nothing";
    streaming = false;
    line.join();
}

// A program without a controlling terminal (a daemon, a process started by
// setsid) that opens the port must not make it its controlling terminal:
// a hang-up of the adapter would otherwise signal the program.
TEST_F(PortGuardTest, OpeningThePortAcquiresNoControllingTerminal)
{
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (setsid() < 0)
            _exit(10);
        filedescriptor fd;
        if (serdev->open(pty.slavePath().c_str(), 9600, &fd) != 1)
            _exit(11);
        if (tcgetsid(fd.ifd) != -1)
            _exit(12);  // the port is this session's controlling terminal
        int tty = open("/dev/tty", O_RDWR | O_NOCTTY);
        if (tty >= 0)
            _exit(13);  // the session has a controlling terminal at all
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(pid, waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(0, WEXITSTATUS(status)) << "10 setsid failed, 11 open failed, 12/13 controlling terminal acquired";
}

}  // namespace
