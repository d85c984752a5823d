// The port layer's own duties, on a bare pseudo-terminal whose master side
// the test holds: the line it leaves, partial writes, no controlling terminal.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <fstream>
#include <functional>
#include <future>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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
    void Open(long baud = 9600)
    {
        ASSERT_EQ(1, serdev->open(pty.slavePath().c_str(), baud, &port));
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
    // More than the pseudo-terminal takes at once (18 KiB here); the send
    // lasts the bytes' wire time, 3.6 s.
    Open(115200);
    Bytes data(40 * 1024);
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

// A pseudo-terminal, like an adapter whose own buffer still sends, reports
// its output queue empty at once. The send lasts the bytes' wire time all
// the same (1000 bytes at 9600: 1.04 s), and tells when a byte arrived
// meanwhile; one already waiting when it began is not watched for.
TEST_F(PortGuardTest, SendWatchesForInputUntilTheBytesWireTimeHasPassed)
{
    Open();
    const Bytes question(1000, 0x5A);
    const long long wireUs = 1000LL * 10 * 1000000 / 9600;
    using Clock = std::chrono::steady_clock;
    const struct {
        const char* name;
        bool waiting;  // a byte waits before the send
        int afterMs;   // a byte arrives this long after the question's first byte came; -1 none
        bool seen;
    } cases[] = {
        {"ByteDuringTheSend", false, 100, true},
        {"NoByte", false, -1, false},
        {"ByteWaitingBefore", true, 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t stale = 'n';
        if (c.waiting) {
            ASSERT_EQ(1, write(pty.master(), &stale, 1));
            while (serdev->pending(&port) == 0)  // the pseudo-terminal passes it on
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::thread esc([&] {
            EXPECT_FALSE(ReadMaster(1).empty());
            if (c.afterMs >= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));
                EXPECT_EQ(1, write(pty.master(), &stale, 1));
            }
            ReadMaster(question.size() - 1);
        });
        const Clock::time_point t0 = Clock::now();
        ASSERT_EQ(0, serdev->send(&port, const_cast<uint8_t*>(question.data()), question.size()));
        const long long tookUs = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        esc.join();
        EXPECT_GE(tookUs, wireUs);
        const long long seenUs = serdev->sendinput(&port);
        if (c.seen) {
            EXPECT_GE(seenUs, 0);
            EXPECT_LT(seenUs, wireUs);
        } else {
            EXPECT_EQ(-1, seenUs);
        }
        unsigned char drop[4];
        while (serdev->pending(&port) > 0)
            serdev->recv(&port, drop, sizeof drop);
    }
}

// Waits that the link watches end on its flag: a send to a line that takes
// nothing more, and a drain of a line that never falls silent. Unwatched,
// that drain gives up by itself. The line that never falls silent is one
// without any gap at all, whatever the scheduler does: /dev/zero, which has
// bytes for every read (a writer thread that paces bytes into the pty leaves
// a quiet gap whenever the machine keeps it waiting).
TEST_F(PortGuardTest, WatchedWaitsEndOnTheFlagAndAnUnwatchedDrainGivesUp)
{
    Open();
    std::atomic<bool> flag{false};
    auto abortLater = [&] {
        return std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            flag = true;
        });
    };
    serdev->watchabort(&port, &flag);
    {
        // More than the line's queues take while nobody reads them.
        Bytes data(1024 * 1024, 0xA5);
        std::thread gui = abortLater();
        EXPECT_EQ(SER_ABORTED, serdev->send(&port, data.data(), data.size()));
        gui.join();
    }
    serdev->watchabort(&port, nullptr);

    filedescriptor busy{.ifd = open("/dev/zero", O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    ASSERT_NE(-1, busy.ifd);
    flag = false;
    serdev->watchabort(&busy, &flag);
    {
        std::thread gui = abortLater();
        EXPECT_EQ(SER_ABORTED, serdev->drain(&busy, 0));
        gui.join();
    }
    EXPECT_EQ(SER_ABORTED, serdev->recv(&busy, data_, 1)) << "the flag is still set";

    serdev->watchabort(&busy, nullptr);
    ser_timing.drain_busy_ms = 300;
    testing::internal::CaptureStderr();
    EXPECT_EQ(SER_LINE_BUSY, serdev->drain(&busy, 0));
    EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "the caller tells, once for its wait";
    EXPECT_EQ(0, serdev->recv(&busy, data_, 1)) << "unwatched, the flag means nothing";

    // Watched, with the flag clear, the drain gives up by itself as well.
    flag = false;
    serdev->watchabort(&busy, &flag);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SER_LINE_BUSY, serdev->drain(&busy, 0));
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(tookMs, 300);
    EXPECT_LT(tookMs, testsupport::ScaledMs(3000));
    serdev->close(&busy);
}

// An open that fails after the port was claimed exclusively (here: a rate the
// layer does not have) gives the claim free again: the port stays usable for
// everyone, not only for a program with administrator rights.
TEST_F(PortGuardTest, FailedOpenLeavesThePortUnclaimed)
{
    const int other = open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(other, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, serdev->open(pty.slavePath().c_str(), 14400, &port));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(-1, port.ifd);
    EXPECT_EQ(SerOpenCause::Other, ser_last_open_failure().cause);
    int excl = -1;
    ASSERT_EQ(0, ioctl(other, TIOCGEXCL, &excl));
    EXPECT_EQ(0, excl) << "the terminal is still claimed exclusively";
    close(other);
    Open();  // and our own next open works
}

// The thread's state as /proc tells it: the number of the system call it is
// blocked in, -1 when it runs, -2 when unknown.
long BlockedInSyscall(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    std::string first;
    if (!(in >> first))
        return -2;
    if (first == "running")
        return -1;
    try {
        return std::stol(first);
    } catch (...) {
        return -2;
    }
}

bool IsPollCall(long nr)
{
#ifdef SYS_poll
    if (nr == SYS_poll)
        return true;
#endif
    return nr == SYS_ppoll;
}

struct BlockedWaitCase {
    const char* name;
    std::function<void(Bytes& fill)> prepare;  // time-outs of many seconds
    std::function<int(filedescriptor*, Bytes& fill)> wait;
};

void PrintTo(const BlockedWaitCase& c, std::ostream* os) { *os << c.name; }

class AbortWhileBlocked : public PortGuardTest, public testing::WithParamInterface<BlockedWaitCase> {};

// A watched wait already blocked in poll() with a deadline many seconds away
// ends within a few hundred milliseconds of the flag: it polls in short
// slices, never its whole deadline at once.
TEST_P(AbortWhileBlocked, EndsSoonAfterTheFlag)
{
    const BlockedWaitCase& c = GetParam();
    Open();
    std::atomic<bool> flag{false};
    serdev->watchabort(&port, &flag);
    Bytes fill;
    c.prepare(fill);
    std::atomic<pid_t> tid{0};
    std::future<int> done = std::async(std::launch::async, [&] {
        tid = pid_t(syscall(SYS_gettid));
        return c.wait(&port, fill);
    });
    // Wait until the waiting thread sits in poll().
    bool blocked = false;
    for (int i = 0; i < 500 && !blocked; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        blocked = tid != 0 && IsPollCall(BlockedInSyscall(tid));
    }
    ASSERT_TRUE(blocked) << "the wait never blocked in poll";
    ASSERT_EQ(std::future_status::timeout, done.wait_for(std::chrono::seconds(0)));
    const auto flagAt = std::chrono::steady_clock::now();
    flag = true;
    const bool ended = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    const auto seenMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - flagAt).count();
    ASSERT_TRUE(ended);
    EXPECT_EQ(SER_ABORTED, done.get());
    EXPECT_LT(seenMs, testsupport::ScaledMs(300));
    RecordProperty("abort_seen_after_ms", int(seenMs));
    serdev->watchabort(&port, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, AbortWhileBlocked,
    testing::Values(
        BlockedWaitCase{"Receive", [](Bytes& fill) { fill.assign(4, 0); ser_timing.recv_ms = 30000; },
                        [](filedescriptor* fd, Bytes& fill) { return serdev->recv(fd, fill.data(), 1); }},
        BlockedWaitCase{"ReceiveCount", [](Bytes& fill) { fill.assign(4, 0); ser_timing.recv_ms = 30000; },
                        [](filedescriptor* fd, Bytes& fill) {
                            size_t got = 0;
                            return serdev->recvcount(fd, fill.data(), 4, &got);
                        }},
        BlockedWaitCase{"Drain", [](Bytes&) { ser_timing.drain_ms = 30000; },
                        [](filedescriptor* fd, Bytes&) { return serdev->drain(fd, 0); }},
        // More than the line's queues take while nobody reads: the send
        // waits in poll() for room, with a deadline of ten seconds.
        BlockedWaitCase{"Send", [](Bytes& fill) { fill.assign(1024 * 1024, 0xA5); },
                        [](filedescriptor* fd, Bytes& fill) { return serdev->send(fd, fill.data(), fill.size()); }}),
    [](const testing::TestParamInfo<BlockedWaitCase>& i) { return std::string(i.param.name); });

// The port the program holds is exclusive at the terminal level: the flag
// reads set, and a plain open by a process without administrator rights
// fails as busy, whether it locks or not. Once closed, that open succeeds.
TEST_F(PortGuardTest, HeldPortIsExclusiveAtTheTerminalLevel)
{
    // The other process may open the device as far as its mode goes.
    ASSERT_EQ(0, chmod(pty.slavePath().c_str(), 0666));
    // 0 opened, 1 refused as busy (and the port layer tells the cause Busy),
    // 2 refused otherwise, 3 could not drop rights, 4 busy but another cause.
    auto childOpen = [&]() {
        const pid_t pid = fork();
        if (pid == 0) {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
                _exit(3);
            const int fd = open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            if (fd >= 0)
                _exit(0);
            if (errno != EBUSY)
                _exit(2);
            filedescriptor other;
            const bool busy = serdev->open(pty.slavePath().c_str(), 9600, &other) == -1 &&
                              ser_last_open_failure().cause == SerOpenCause::Busy;
            _exit(busy ? 1 : 4);
        }
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    };
    Open();
    int excl = 0;
    ASSERT_EQ(0, ioctl(port.ifd, TIOCGEXCL, &excl));
    EXPECT_NE(0, excl);
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, childOpen()) << "0 opened, 2 refused but not as busy, 3 could not drop rights, 4 not Busy";
    testing::internal::GetCapturedStderr();

    serdev->close(&port);
    port.ifd = -1;
    EXPECT_EQ(0, childOpen()) << "the port is free again";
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
