// Plain POSIX access to the simulated ESC's slave side, independent of the
// link under development.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "EscSim.h"
#include "TimeScale.h"

namespace simtest {

using Bytes = std::vector<uint8_t>;

// Owns one descriptor to the pty. Copying is deleted so close runs exactly once.
class Port {
public:
    explicit Port(const std::string& path, speed_t speed = B9600)
    {
        // O_NONBLOCK keeps read and write from blocking, and every wait goes through poll with a
        // timeout. O_NOCTTY keeps the pty from becoming the test's controlling terminal.
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(fd_, 0) << path << ": " << strerror(errno);
        if (fd_ >= 0)
            SetSpeed(speed);
    }
    ~Port()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    int fd() const { return fd_; }

    void SetSpeed(speed_t speed)
    {
        termios t{};
        ASSERT_EQ(tcgetattr(fd_, &t), 0);
        // Raw mode turns off echo, line buffering and byte translation, so 0xEA, '\n' and every
        // other byte pass through unchanged. CLOCAL ignores modem lines and CREAD enables
        // receiving.
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        cfsetispeed(&t, speed);
        cfsetospeed(&t, speed);
        ASSERT_EQ(tcsetattr(fd_, TCSANOW, &t), 0);
    }

    void Send(const Bytes& bytes)
    {
        // Partial writes continue from where they stopped. On EAGAIN it waits up to 100 ms for
        // room, then retries. Any other result fails the test and gives up.
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<size_t>(n);
            } else if (n < 0 && errno == EAGAIN) {
                pollfd p{fd_, POLLOUT, 0};
                poll(&p, 1, 100);
            } else {
                ADD_FAILURE() << "write: " << strerror(errno);
                return;
            }
        }
    }
    void Send(uint8_t byte) { Send(Bytes{byte}); }

    // Reads until n bytes came or timeout_ms passed.
    Bytes Read(size_t n, int timeout_ms = 2000)
    {
        Bytes out;
        // The deadline is fixed once, so many small reads together still stay within timeout_ms.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        while (out.size() < n) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now()).count();
            if (left <= 0 || !Wait(static_cast<int>(left)))
                break;
            uint8_t buf[4096];
            // Never asks for more than the bytes still missing, so data meant for the next call
            // stays unread. A short result means time ran out.
            const ssize_t r = read(fd_, buf, std::min(sizeof buf, n - out.size()));
            if (r <= 0)
                break;
            out.insert(out.end(), buf, buf + r);
        }
        return out;
    }

    // Reads everything until the line has been quiet for quiet_ms.
    Bytes ReadQuiet(int quiet_ms = testsupport::ScaledMs(80))
    {
        Bytes out;
        // Each wait restarts the quiet window, so a line that never falls silent keeps this
        // reading.
        while (Wait(quiet_ms)) {
            uint8_t buf[4096];
            const ssize_t r = read(fd_, buf, sizeof buf);
            if (r <= 0)
                break;
            out.insert(out.end(), buf, buf + r);
        }
        return out;
    }

    // poll() events of the line within timeout_ms.
    short Poll(int timeout_ms)
    {
        pollfd p{fd_, POLLIN, 0};
        // Returns 0 when nothing happened within the timeout.
        poll(&p, 1, timeout_ms);
        return p.revents;
    }

private:
    bool Wait(int timeout_ms)
    {
        pollfd p{fd_, POLLIN, 0};
        // True only when POLLIN is set; a hangup without data counts as quiet.
        return poll(&p, 1, timeout_ms) > 0 && (p.revents & POLLIN);
    }

    int fd_ = -1;
};

// A download record as the link puts it on the wire.
inline Bytes WireRecord(uint16_t addr, const Bytes& data, bool last, int crcDelta = 0)
{
    // The data length sits in the low bits, and 0xF000 marks the last record, so lengths must stay
    // below 0x1000. For example, 16 bytes as the last record give 0xF010.
    const uint16_t lenType = static_cast<uint16_t>(data.size() | (last ? 0xF000 : 0));
    // A nonzero crcDelta produces a wrong checksum; 0 leaves it correct.
    const uint16_t crc = static_cast<uint16_t>(escsim::Crc16Kermit(data.data(), data.size()) + crcDelta);
    Bytes out;
    out.reserve(data.size() + 6);
    // Address, then length/type, each low byte first, so address 0x1000 goes out as 0x00 0x10.
    // Data and the CRC follow, for data size plus 6 bytes in all.
    for (uint8_t b : {uint8_t(addr), uint8_t(addr >> 8), uint8_t(lenType), uint8_t(lenType >> 8)})
        out.push_back(b);
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(uint8_t(crc));
    out.push_back(uint8_t(crc >> 8));
    return out;
}

}  // namespace simtest
