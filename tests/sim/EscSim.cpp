/*
 * Simulates an ESC boot loader on a Linux pseudo-terminal so that a serial link under test can
 * talk to it through the slave device. The constructor opens a raw pty at 9600 and starts a worker
 * thread. Test threads change headers, the EEPROM record, faults and settings through setters that
 * take the mutex, and hand power and unplug requests to the worker through flags and a wake pipe.
 * Each worker turn handles requests and timers under the lock and builds an Action of noise,
 * answer bytes and log lines, which it then runs without the lock. Bytes read from the master pass
 * one at a time through HandleByte, which moves the ESC from Unpowered over Announced and LoggedIn
 * to WriteData, Download or Stuck. Answers can be paced at the ESC's rate, delayed through a
 * time-ordered queue, garbled when the link's rate differs, or shaped by Faults, and downloaded
 * records fill an image from which a matching firmware header is installed.
 */
#include "EscSim.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace escsim {

using Clock = std::chrono::steady_clock;

namespace {

// The login byte: while unpowered it can start the auto power-on timer, at 9600 against an ESC at
// another rate it may count as a power cycle, and in Announced or LoggedIn it starts or restarts
// the login.
constexpr uint8_t kLoginChar = 0xEA;
// Worked bound: a record's address is at most 0xFFFF and its length at most 0xFFF, so addr + len
// reaches at most 0x10FFE and the copies in FinishRecord stay inside the image and the stored-byte
// map.
constexpr size_t kImageSize = 0x10000 + 0x1000;  // 16-bit address + longest record
// WriteAll gives up on the rest of an answer once a full second passes without the slave taking a
// single byte.
constexpr auto kSendStall = std::chrono::milliseconds(1000);
// A stream sends the bytes of one tick every tick.
constexpr auto kStreamTick = std::chrono::milliseconds(10);

// Pairs a termios speed constant with its rate in baud, so ReadBaud can turn what the link set
// into a number.
struct BaudEntry {
    speed_t speed;
    unsigned baud;
};
const BaudEntry kBauds[] = {
    {B50, 50},         {B75, 75},         {B110, 110},       {B134, 134},
    {B150, 150},       {B200, 200},       {B300, 300},       {B600, 600},
    {B1200, 1200},     {B1800, 1800},     {B2400, 2400},     {B4800, 4800},
    {B9600, 9600},     {B19200, 19200},   {B38400, 38400},   {B57600, 57600},
    {B115200, 115200}, {B230400, 230400}, {B460800, 460800}, {B921600, 921600},
};

// Renders a byte for the log: visible ASCII 0x21..0x7E as a quoted character, anything else (space
// included) as hex, and a negative value, which Faults uses for sending nothing, as "nothing"; 10
// gives 0x0A.
std::string Describe(int c)
{
    char text[16];
    if (c < 0)
        return "nothing";
    if (c >= 0x21 && c < 0x7F)
        std::snprintf(text, sizeof text, "'%c'", c);
    else
        std::snprintf(text, sizeof text, "0x%02X", c & 0xFF);
    return text;
}

// Count with a singular or plural noun for log lines, e.g. "1 byte", "0 bytes".
std::string Bytes(size_t n)
{
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

// Appends value little-endian but stops after limit bytes, which lets a fault cut a reply short;
// 115200 (0x0001C200) with bytes 4 and limit 2 appends 0x00 0xC2 only.
void AppendLe(std::vector<uint8_t>& out, uint32_t value, size_t bytes, size_t limit)
{
    for (size_t i = 0; i < bytes && i < limit; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A fixture without its pty is of no use: stop loudly.
[[noreturn]] void Fail(const char* what)
{
    // errno must still hold the failing call's code here, so callers call Fail right after that
    // call.
    std::fprintf(stderr, "EscSim: %s: %s\n", what, std::strerror(errno));
    std::abort();
}

}  // namespace

// Reflected CRC-16 (polynomial 0x1021 written as 0x8408), bit by bit with the least significant
// bit first; passing an earlier result as crc continues the checksum over a further block.
// FinishRecord checks each download record's data with it.
uint16_t Crc16Kermit(const uint8_t* data, size_t length, uint16_t crc)
{
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0x8408) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

// The hardware header sent for 'H'; its HW_ID and HW_SerialNumber are also what a flashed firmware
// header must carry to be installed.
Boot_Header_t DefaultHwHeader()
{
    Boot_Header_t h{};
    h.HW_ID = 0x1A2B3C4D;
    h.HW_SerialNumber = 12345;
    h.HW_TypeCompat = 1;
    h.HW_Version = 4;  // boot loader of the 2048-byte download records
    h.HW_Type = 0x950;
    h.HW_Variant = 0x45;
    h.HW_Offset = 0x1000;
    h.HW_Size = 0x8000;
    h.HW_PSize = 128;
    h.HW_AmpGain = 2000;
    return h;
}

// Copies ID, serial, type and variant from the default hardware header, so the default firmware
// header matches it in the way InstallFlashedHeader demands of a flashed one.
FW_Header_t DefaultFwHeader()
{
    FW_Header_t h{};
    const Boot_Header_t hw = DefaultHwHeader();
    h.FW_ID = hw.HW_ID;
    h.FW_SerialNumber = hw.HW_SerialNumber;
    h.FW_Compat = 1;
    h.FW_Version = 103300;
    h.FW_Type = hw.HW_Type;
    h.FW_Variant = hw.HW_Variant;
    h.FW_Offset = 0x1000;
    h.FW_Size = 0x6000;
    h.FW_PSize = 128;
    h.FW_EESize = EECONFIG_SIZE;
    return h;
}

// The EEPROM record sent for 'R' and replaced by a completed 'W'; its Crc field holds the end
// marker constant and is not computed over the record.
EEConfig DefaultRecord()
{
    EEConfig r{};
    r.Id = EECONFIG_ID;
    r.PpmPeriod = 20000;
    r.StickZero = 1100;
    r.StickRange = 800;
    r.SoftAccel = 20;
    r.SoftPower = 50;
    r.SoftBlendingFactor = 152;
    r.PGainFilter = 20;
    r.DisableGovMode = 1;
    r.MotPolePairs = 5;
    r.PinionTooths = 12;
    r.HZR = 120;
    r.CurrentGain = 2000;
    r.CurrentLimit = 10000;
    r.BecVoltage = 60;
    r.DataSetVersion = 8;
    r.TeleType = 1;
    r.ID2 = 1;
    r.ProgrammedMode = 0x80;  // never programmed
    r.Signature = EECONFIG_SIGNATURE;
    r.Crc = EECONFIG_END_MARKER;
    return r;
}

// The image starts all 0xFF, as erased flash, and no byte of it counts as stored.
EscSim::EscSim()
    : hw_(DefaultHwHeader()), fw_(DefaultFwHeader()), record_(DefaultRecord()),
      image_(kImageSize, 0xFF), stored_(kImageSize, false)
{
    // The master is the ESC's end; the link under test opens the slave by its path.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0)
        Fail("posix_openpt");
    if (grantpt(master_) != 0 || unlockpt(master_) != 0)
        Fail("grantpt/unlockpt");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0)
        Fail("ptsname");
    slavePath_ = name;
    // Non-blocking master: the worker must not block in read or write, and WriteAll relies on
    // EAGAIN to notice a full slave queue.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    // Holding a slave descriptor of its own keeps the master from seeing a hang-up while the link
    // has the device closed, and gives a place to set raw mode before anyone opens it.
    slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
        Fail("open slave");
    termios t{};
    if (tcgetattr(slave_, &t) != 0)
        Fail("tcgetattr");
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    // 9600 is the rate of a freshly powered ESC, so a link that leaves the speed alone matches
    // escBaud_ from the start.
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    if (tcsetattr(slave_, TCSANOW, &t) != 0)
        Fail("tcsetattr");

    // Self-pipe: any thread writes a byte to break the worker out of poll; both ends are
    // non-blocking so neither Wake nor the drain can stall.
    int pipefd[2];
    if (pipe2(pipefd, O_CLOEXEC | O_NONBLOCK) != 0)
        Fail("pipe");
    wakeRead_ = pipefd[0];
    wakeWrite_ = pipefd[1];

    worker_ = std::thread(&EscSim::Run, this);
    // workerId_ is set under the mutex so that Request and HangUp, which read it under the same
    // mutex, can tell a call made from the worker's own callbacks.
    std::lock_guard<std::mutex> lock(mutex_);
    workerId_ = worker_.get_id();
}

// stop_ ends the worker's loop, the notify releases threads waiting in Request, HangUp and
// SleepUntil, and Wake breaks a poll; the descriptors close only after join, so the worker does
// not use a closed one.
EscSim::~EscSim()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    cv_.notify_all();
    Wake();
    worker_.join();
    CloseLine();
    close(wakeRead_);
    close(wakeWrite_);
}

std::string EscSim::SlavePath() const
{
    return slavePath_;
}

// Points path at the slave device: a missing path gets a new symlink, an existing symlink is
// replaced, and anything else that exists fails with EEXIST. Other lstat errors return false with
// errno set.
bool EscSim::LinkAt(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            errno = EEXIST;
            return false;
        }
        // Replace the old link in one step.
        const std::string tmp = path + ".escsim-" + std::to_string(getpid());
        // A temporary link beside the target, named with the process id, is renamed over the old
        // one so the path does not disappear in between.
        if (symlink(slavePath_.c_str(), tmp.c_str()) != 0)
            return false;
        if (rename(tmp.c_str(), path.c_str()) != 0) {
            // errno is saved across unlink so the caller sees why rename failed.
            const int e = errno;
            unlink(tmp.c_str());
            errno = e;
            return false;
        }
        return true;
    }
    if (errno != ENOENT)
        return false;
    return symlink(slavePath_.c_str(), path.c_str()) == 0;
}

// With pacing on, received bytes get wire arrival times and answers go out chunk by chunk at the
// ESC's rate; with it off, answers are written at once after their earliest time.
void EscSim::SetPacing(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    pacing_ = on;
}

// Rate the link has set on the line, as opposed to EscBaud, the rate the simulated ESC listens and
// answers at; a mismatch garbles bytes both ways.
unsigned EscSim::CurrentBaud() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ReadBaud();
}

unsigned EscSim::EscBaud() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return escBaud_;
}

// Caller holds the mutex. If the master is closed or the speed is not in the table, the last rate
// found is returned; a link that sets B115200 makes this 115200.
unsigned EscSim::ReadBaud() const
{
    // On Linux the master reports the slave's termios, which the link sets.
    termios t{};
    if (master_ >= 0 && tcgetattr(master_, &t) == 0) {
        const speed_t s = cfgetospeed(&t);
        for (const BaudEntry& e : kBauds) {
            if (e.speed == s) {
                lastBaud_ = e.baud;
                break;
            }
        }
    }
    return lastBaud_;
}

std::vector<uint8_t> EscSim::Received() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

void EscSim::ClearReceived()
{
    std::lock_guard<std::mutex> lock(mutex_);
    received_.clear();
}

void EscSim::SetHwHeader(const Boot_Header_t& header)
{
    std::lock_guard<std::mutex> lock(mutex_);
    hw_ = header;
}

void EscSim::SetFwHeader(const FW_Header_t& header)
{
    std::lock_guard<std::mutex> lock(mutex_);
    fw_ = header;
}

void EscSim::SetRecord(const EEConfig& record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    record_ = record;
}

EEConfig EscSim::Record() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return record_;
}

std::vector<uint8_t> EscSim::WrittenBytes() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

// Sets the request flag named by the member pointer. From a test thread it wakes the worker and
// waits until a later turn has counted a request or the simulator stops; from the worker itself (a
// log or record callback) it returns at once, since waiting there would block the very thread that
// must act.
void EscSim::Request(bool EscSim::*flag)
{
    std::unique_lock<std::mutex> lock(mutex_);
    this->*flag = true;
    if (std::this_thread::get_id() == workerId_)
        return;  // from a callback: done on the next turn of the worker
    const unsigned ticket = requestsDone_ + 1;
    lock.unlock();
    Wake();
    lock.lock();
    cv_.wait(lock, [&] { return requestsDone_ >= ticket || stop_; });
}

void EscSim::PowerOn() { Request(&EscSim::powerOnRequest_); }

void EscSim::PowerOff() { Request(&EscSim::powerOffRequest_); }

// Power off and announce happen in the same worker turn, with one power cycle counted.
void EscSim::PowerCycle() { Request(&EscSim::powerCycleRequest_); }

// When on, a login byte received at 9600 while the ESC has moved to another rate is taken as the
// user cycling the power.
void EscSim::SetPowerCycleOnLogin(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    powerCycleOnLogin_ = on;
}

// A negative delay disables it; otherwise a login byte while unpowered, or a power cycle by login,
// schedules power-on that many milliseconds later.
void EscSim::SetAutoPowerOn(int delay_ms)
{
    std::lock_guard<std::mutex> lock(mutex_);
    autoPowerMs_ = delay_ms;
}

bool EscSim::Powered() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ != State::Unpowered;
}

// The data phases of 'W' and 'S' count as logged in, since they return to LoggedIn when done.
bool EscSim::LoggedIn() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::LoggedIn || state_ == State::WriteData || state_ == State::Download;
}

// Caller holds the mutex. Empty byte lists are not queued; Run releases queued bytes once their
// time has come, earliest first, and PowerDown discards them.
void EscSim::Schedule(Clock::time_point t, std::vector<uint8_t> bytes)
{
    if (!bytes.empty())
        scheduled_.emplace(t, std::move(bytes));
}

std::vector<DownloadRecord> EscSim::Records() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

// Addresses beyond the image read as 0xFF, like erased flash; the sum is widened so start plus
// offset cannot wrap.
std::vector<uint8_t> EscSim::Image(uint32_t start, size_t length) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint8_t> out(length, 0xFF);
    for (size_t i = 0; i < length; ++i) {
        const uint64_t addr = uint64_t(start) + i;
        if (addr < image_.size())
            out[i] = image_[addr];
    }
    return out;
}

// Resets records and image but not the stored-byte map, which 'S' clears when a download starts.
void EscSim::ClearDownload()
{
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    std::fill(image_.begin(), image_.end(), 0xFF);
}

// The whole fault set is replaced at once.
void EscSim::SetFaults(const Faults& faults)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_ = faults;
    }
    Wake();  // a stream starts at once
}

Faults EscSim::GetFaults() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return faults_;
}

// Returns at once when the line is already gone. A test thread waits until the worker has closed
// the line; a call from the worker's own callback only sets the flag, which the next turn acts on.
void EscSim::HangUp()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (hungUp_)
        return;
    hangUpRequest_ = true;
    if (std::this_thread::get_id() == workerId_)
        return;
    lock.unlock();
    Wake();
    lock.lock();
    cv_.wait(lock, [&] { return hungUp_ || stop_; });
}

bool EscSim::HungUp() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return hungUp_;
}

Stats EscSim::GetStats() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stats_;
}

void EscSim::SetLog(std::function<void(const std::string&)> log)
{
    std::lock_guard<std::mutex> lock(mutex_);
    log_ = std::move(log);
}

void EscSim::SetRecordWritten(std::function<void(const EEConfig&)> handler)
{
    std::lock_guard<std::mutex> lock(mutex_);
    recordWritten_ = std::move(handler);
}

// Errors are ignored: a full pipe already holds a pending wake-up.
void EscSim::Wake()
{
    const char c = 1;
    ssize_t n = write(wakeWrite_, &c, 1);
    (void)n;  // a full pipe already wakes the worker
}

// Caller holds the mutex or the worker has ended. The -1 values tell Run, Execute and Send that
// the line is closed.
void EscSim::CloseLine()
{
    if (master_ >= 0)
        close(master_);
    if (slave_ >= 0)
        close(slave_);
    master_ = slave_ = -1;
}

// ---------------------------------------------------------------------------
// Worker

void EscSim::Run()
{
    // Paced answers sleep for fractions of a millisecond: keep the kernel's
    // default timer slack (50 us) from stretching every one of them.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
    // A line that streams must not fall quiet because the machine is busy:
    // where the system allows it, this thread runs ahead of ordinary work.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), -10);
    std::vector<uint8_t> buf(4096);
    for (;;) {
        Action a;
        int fd;
        // -1 makes poll wait without limit when no timer is pending.
        int timeout = -1;
        bool requestDone = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stop_)
                return;
            // Requests are taken in a fixed order: unplug, power off, power cycle, power on; a
            // power off and a power on pending together end in a fresh announce.
            if (hangUpRequest_) {
                hangUpRequest_ = false;
                CloseLine();
                hungUp_ = true;
                a.log.push_back("unplugged");
                cv_.notify_all();
            }
            if (powerOffRequest_) {
                powerOffRequest_ = false;
                PowerDown();
                a.log.push_back("power off");
                requestDone = true;
            }
            if (powerCycleRequest_) {
                powerCycleRequest_ = false;
                PowerDown();
                ++stats_.powerCycles;
                a.log.push_back("power cycled");
                Announce(a);
                requestDone = true;
            }
            if (powerOnRequest_) {
                powerOnRequest_ = false;
                // An explicit power-on cancels a pending automatic one.
                powerOnPending_ = false;
                Announce(a);
                requestDone = true;
            }
            const auto now = Clock::now();
            // The auto power-on announces only if nothing else has powered the ESC meanwhile.
            if (powerOnPending_ && now >= powerOnAt_) {
                powerOnPending_ = false;
                if (state_ == State::Unpowered)
                    Announce(a);
            }
            // A write or download phase ends when no byte has come before its deadline.
            if ((state_ == State::WriteData || state_ == State::Download) && now >= dataDeadline_)
                EndDataPhase(a);
            StreamChunk(a, now);
            // All queued bytes now due are joined into this turn's output, in time order.
            while (!scheduled_.empty() && scheduled_.begin()->first <= now) {
                const std::vector<uint8_t>& due = scheduled_.begin()->second;
                a.out.insert(a.out.end(), due.begin(), due.end());
                scheduled_.erase(scheduled_.begin());
            }

            // The poll timeout is the time to the nearest of the auto power-on, the next queued
            // bytes, the data-phase deadline and the next stream tick.
            auto next = Clock::time_point::max();
            if (powerOnPending_)
                next = powerOnAt_;
            if (!scheduled_.empty())
                next = std::min(next, scheduled_.begin()->first);
            if (state_ == State::WriteData || state_ == State::Download)
                next = std::min(next, dataDeadline_);
            if (!a.noise.empty() || streamNext_ > now)
                next = std::min(next, streamNext_);
            if (next != Clock::time_point::max()) {
                // One millisecond is added because the cast truncates: a due time 2.4 ms away
                // gives 2 + 1 = 3, so poll does not return just short of it. The result is kept
                // within 0..60000 ms.
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
                timeout = static_cast<int>(std::max<long long>(0, std::min<long long>(ms, 60000)));
            }
            // The descriptor is copied under the lock, as a hang-up may close it before poll.
            fd = master_;
        }
        // Executed without the lock: sending sleeps for pacing and the callbacks may call back
        // into the simulator.
        Execute(a);
        // The waiting requester is released only after the announce has been written.
        if (requestDone) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++requestsDone_;
            cv_.notify_all();
        }

        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {fd, POLLIN, 0}};
        // Once the line is closed only the wake pipe is watched.
        const int nfds = fd >= 0 ? 2 : 1;
        if (poll(fds, nfds, timeout) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[0].revents & POLLIN) {
            char sink[64];
            // Drained fully so one wake-up does not fire poll again on the next turn.
            while (read(wakeRead_, sink, sizeof sink) > 0) {
            }
        }
        if (nfds < 2 || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = read(fd, buf.data(), buf.size());
        // The master is non-blocking, so a read can find nothing although poll reported it
        // readable.
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0) {
            // The line is gone; nothing more to serve.
            std::lock_guard<std::mutex> lock(mutex_);
            CloseLine();
            hungUp_ = true;
            cv_.notify_all();
            continue;
        }
        bool pacing;
        unsigned baud;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pacing = pacing_;
            baud = ReadBaud();
            // rxBaud_ is the rate the link used for these bytes; HandleByte compares it with
            // escBaud_.
            rxBaud_ = baud;
        }
        // Wire time of one byte at 10 bits: 9600 baud gives about 1041.7 us, 115200 about 86.8 us.
        const double byteUs = baud ? 10.0e6 / baud : 0.0;
        const auto readAt = Clock::now();
        for (ssize_t i = 0; i < n; ++i) {
            Action b;
            bool gone;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_ || hungUp_)
                    break;
                // An answer to this byte may go out only once the byte has
                // arrived; a download's records arrive paced in any case.
                if (byteUs > 0 && (pacing || state_ == State::Download)) {
                    // Bytes of one read are laid end to end, from the read time or from the
                    // previous byte's end, whichever is later; at 9600 three bytes read at t
                    // arrive at t+1.04, t+2.08 and t+3.13 ms.
                    rxLineFree_ = std::max(readAt, rxLineFree_) +
                                  std::chrono::nanoseconds(static_cast<long long>(byteUs * 1000.0 + 0.5));
                    byteArrival_ = rxLineFree_;
                } else {
                    byteArrival_ = Clock::now();
                }
                HandleByte(buf[i], b);
                // The answer to a byte, not before the byte has arrived.
                b.notBefore = byteArrival_;
                gone = hungUp_;
            }
            Execute(b);
            // After a hang-up the rest of the read is discarded.
            if (gone)
                break;
        }
    }
}

// Runs one Action without holding the mutex across I/O or callbacks: noise first, then the answer,
// then log lines and the record callback.
void EscSim::Execute(Action& a)
{
    if (!a.noise.empty()) {
        int fd;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            fd = master_;
        }
        // Noise the line cannot take now is lost, as on a wire.
        if (fd >= 0)
            (void)!write(fd, a.noise.data(), a.noise.size());
        const auto written = Clock::now();
        std::lock_guard<std::mutex> lock(mutex_);
        // The gap between two stream writes feeds the longest-pause statistic; streamLast_ is zero
        // after StreamChunk switched the stream off, so a stop is not counted as a pause.
        if (streamLast_ != Clock::time_point()) {
            const long pause = static_cast<long>(
                std::chrono::duration_cast<std::chrono::milliseconds>(written - streamLast_).count());
            stats_.streamLongestPauseMs = std::max(stats_.streamLongestPauseMs, pause);
        }
        streamLast_ = written;
    }
    if (!a.out.empty()) {
        // Send may sleep for the pacing, which is why the deadline is extended only after it
        // returns.
        Send(a.out, a.notBefore);
        // The silence of a data phase counts from the answer's end.
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ == State::WriteData || state_ == State::Download)
            dataDeadline_ = std::max(dataDeadline_, Clock::now() + std::chrono::milliseconds(kDataIdleMs));
    }
    // Callbacks are copied under the lock and called without it, so a callback may call Request or
    // other members that lock.
    std::function<void(const std::string&)> log;
    std::function<void(const EEConfig&)> written;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        log = log_;
        written = recordWritten_;
    }
    if (log)
        for (const std::string& line : a.log)
            log(line);
    if (a.recordWritten && written)
        written(a.record);
}

// Caller holds the mutex. Applies the line effects in order (unplug limit, no power, rate
// mismatch, speed change, store busy) before the state machine sees the byte, then applies the
// silent and answer-delay faults to the answer.
void EscSim::HandleByte(uint8_t raw, Action& a)
{
    // Every raw byte is kept, even ones the ESC then ignores; receivedTotal_ is not reset by
    // ClearReceived, so the unplug limit counts all bytes received so far, with 0 meaning no
    // limit.
    received_.push_back(raw);
    ++receivedTotal_;
    if (faults_.hangUpAfterReceived != 0 && receivedTotal_ >= faults_.hangUpAfterReceived) {
        CloseLine();
        hungUp_ = true;
        a.log.push_back("unplugged after " + Bytes(receivedTotal_));
        cv_.notify_all();
        return;
    }
    if (state_ == State::Unpowered) {
        // Nothing listens. A login byte, at any rate, is the user's cue to
        // apply power.
        if (raw == kLoginChar && autoPowerMs_ >= 0 && !powerOnPending_)
            SchedulePowerOn();
        return;
    }
    uint8_t byte = raw;
    if (rxBaud_ != escBaud_) {
        // Only a login byte at 9600 is a new connect; with auto power-on the ESC comes back after
        // its delay, otherwise it announces at once.
        if (raw == kLoginChar && rxBaud_ == 9600 && powerCycleOnLogin_) {
            // A new connect: the user cycled the power.
            PowerDown();
            ++stats_.powerCycles;
            a.log.push_back("login byte at 9600 while at " + std::to_string(escBaud_) + ": power cycled");
            if (autoPowerMs_ >= 0)
                SchedulePowerOn();
            else
                Announce(a);
            return;
        }
        // At the wrong rate a byte is lost or comes out as framing garbage.
        ++stats_.bytesGarbledIn;
        // Mismatched bytes alternate: the first, third and so on come through as 0xFF when the
        // link is faster or 0x00 when slower, and the others are lost; garbledIn_ carries the
        // alternation across reads.
        if (garbledIn_++ % 2 != 0)
            return;
        byte = rxBaud_ > escBaud_ ? 0xFF : 0x00;
    }
    // Bytes in the pause after 'b' are lost; 'b' sets the end time from the fault's speedChangeMs.
    if (Clock::now() < speedChangeEnd_) {
        ++stats_.bytesLostInSpeedChange;
        a.log.push_back(Describe(byte) + " lost in the speed change");
        return;
    }
    // Compared with the byte's arrival, so paced bytes count as lost only if they would be on the
    // wire during the store. A stuck ESC is exempt, and lossLoggedFor_ keeps this to one log line
    // per store.
    if (byteArrival_ < storeEnd_ && !faults_.storeKeepsBytes && state_ != State::Stuck) {
        // Busy storing a record: nothing listens.
        ++stats_.bytesLostInStore;
        if (lossLoggedFor_ != storeEnd_)
            a.log.push_back(Describe(byte) + " and what follows lost while storing a record");
        lossLoggedFor_ = storeEnd_;
        return;
    }

    // The state before the byte decides whether the answer delay applies below.
    const State before = state_;
    switch (state_) {
    case State::Unpowered:
        break;
    case State::Announced:
    case State::LoggedIn:
        // In Announced any other byte is ignored; only LoggedIn passes commands on.
        if (byte == kLoginChar) {
            // The second login byte; while logged in it restarts the login.
            state_ = State::LoggedIn;
            ++stats_.loginsAnswered;
            // A negative loginReply sends nothing but still logs in.
            if (faults_.loginReply >= 0)
                a.out.push_back(static_cast<uint8_t>(faults_.loginReply));
            a.log.push_back("login -> " + Describe(faults_.loginReply));
        } else if (state_ == State::LoggedIn) {
            HandleCommand(byte, a);
        }
        break;
    case State::WriteData:
        HandleWriteByte(byte, a);
        break;
    case State::Download:
        HandleDownloadByte(byte, a);
        break;
    case State::Stuck:
        break;  // hung: takes nothing
    }
    // The silent fault drops the answer this byte put in a.out; bytes already queued through
    // Schedule are not affected.
    if (faults_.silent) {
        a.out.clear();
    } else if (faults_.answerDelayMs > 0 && before != State::Download && !a.out.empty()) {
        // A download record schedules its own answer.
        Schedule(byteArrival_ + std::chrono::milliseconds(faults_.answerDelayMs), std::move(a.out));
        a.out.clear();
    }
}

// Caller holds the mutex; Run announces once powerOnAt_ has passed.
void EscSim::SchedulePowerOn()
{
    powerOnPending_ = true;
    powerOnAt_ = Clock::now() + std::chrono::milliseconds(autoPowerMs_);
}

// Caller holds the mutex. Back to an unpowered 9600 ESC: queued answers, a store in progress and a
// pending auto power-on are all dropped. Stats and logging are left to the caller.
void EscSim::PowerDown()
{
    state_ = State::Unpowered;
    scheduled_.clear();
    storeEnd_ = Clock::time_point();
    powerOnPending_ = false;
    escBaud_ = 9600;
    proposal_ = 0;
    baudChanged_ = false;
}

// Worked numbers: 115200 gives 115 bytes a tick, 9600 gives 9, anything under 1000 gives 1.
size_t EscSim::StreamChunkBytes() const
{
    // The bytes of one tick at the ESC's rate (10 bits a byte).
    return std::max<size_t>(1, escBaud_ / 1000);
}

// Caller holds the mutex. Decides whether the line carries unsolicited bytes this turn: always
// while stuck, otherwise as the stream fault asks, the Answered mode only once 'b' has changed
// speed and while powered.
void EscSim::StreamChunk(Action& a, Clock::time_point now)
{
    const bool stuck = state_ == State::Stuck;
    const bool on = stuck || faults_.stream == Stream::Always ||
                    (faults_.stream == Stream::Unpowered && state_ == State::Unpowered) ||
                    (faults_.stream == Stream::Answered && baudChanged_ && state_ != State::Unpowered);
    // Switched off, both times are zeroed so a restart emits at once and its first write does not
    // count as a pause.
    if (!on || hungUp_) {
        streamNext_ = Clock::time_point();
        streamLast_ = Clock::time_point();
        return;
    }
    // Every tick the bytes of one tick at the ESC's rate, or with a gap
    // between such bursts; a hung ESC's 'n' once a period, on its own clock.
    if (now < streamNext_)
        return;
    if (stuck && faults_.stuckRepeatMs > 0) {
        a.noise.assign(1, 'n');
        streamNext_ += std::chrono::milliseconds(faults_.stuckRepeatMs);
        // A repeat period that has fallen behind restarts from now rather than catching up with a
        // burst.
        if (streamNext_ <= now)
            streamNext_ = now + std::chrono::milliseconds(faults_.stuckRepeatMs);
        return;
    }
    a.noise.assign(StreamChunkBytes(), stuck ? uint8_t('n') : faults_.streamByte);
    // streamGapMs, when set, replaces the 10 ms tick as the time between bursts.
    streamNext_ = now + (faults_.streamGapMs > 0 ? std::chrono::milliseconds(faults_.streamGapMs) : kStreamTick);
}

// Caller holds the mutex. Power-up: optional noise, then the announce byte, and the ESC listens at
// 9600 with no baud proposal. Under the silent fault nothing is sent but the state still becomes
// Announced.
void EscSim::Announce(Action& a)
{
    const Faults& f = faults_;
    a.out.insert(a.out.end(), f.noiseBeforeAnnounce.begin(), f.noiseBeforeAnnounce.end());
    a.out.push_back(f.announceChar);
    state_ = State::Announced;
    escBaud_ = 9600;  // a fresh power-up
    proposal_ = 0;
    baudChanged_ = false;
    ++stats_.announcements;
    std::string line = "power on -> " + Describe(f.announceChar);
    if (!f.noiseBeforeAnnounce.empty())
        line += " after " + Bytes(f.noiseBeforeAnnounce.size()) + " of noise";
    a.log.push_back(line);
    if (f.silent)
        a.out.clear();
}

// Caller holds the mutex; answers a command byte in LoggedIn. Unknown bytes are logged as ignored
// and not counted as answered.
void EscSim::HandleCommand(uint8_t cmd, Action& a)
{
    const Faults& f = faults_;
    ++stats_.commandsAnswered;
    stats_.lastCommand = cmd;
    std::string line(1, static_cast<char>(cmd));
    switch (cmd) {
    case 'B':
        // The proposal is remembered even when the reply is cut short, so a following 'b' still
        // switches to it.
        AppendLe(a.out, f.baudProposal, 4, f.baudReplyBytes);
        proposal_ = f.baudProposal;
        line += " -> " + Bytes(a.out.size()) + " (" + std::to_string(f.baudProposal) + ")";
        break;
    case 'b':
        // Listens at the proposed rate from now on; without a proposal
        // there is nothing to change to.
        ++stats_.baudConfirms;
        // 'b' itself gets no answer; bytes arriving before speedChangeEnd_ are lost in HandleByte.
        speedChangeEnd_ = Clock::now() + std::chrono::milliseconds(f.speedChangeMs);
        baudChanged_ = true;
        if (proposal_ != 0)
            escBaud_ = proposal_;
        line += " (speed change to " + std::to_string(escBaud_) + ")";
        break;
    case 'H': {
        // The header goes out as the raw bytes of the struct in memory, cut to hwHeaderBytes.
        const auto* p = reinterpret_cast<const uint8_t*>(&hw_);
        const size_t n = std::min(f.hwHeaderBytes, sizeof hw_);
        if (f.headerByteGapMs > 0) {
            // One byte at a time, each on its own time.
            const auto first = byteArrival_ + std::chrono::milliseconds(f.answerDelayMs);
            // Each byte is queued on its own at arrival plus answer delay plus i gaps, so a 5 ms
            // gap puts bytes at +0, +5, +10 ms; a.out stays empty, so HandleByte does not delay
            // them again.
            for (size_t i = 0; i < n; ++i)
                Schedule(first + std::chrono::milliseconds(static_cast<long long>(i) * f.headerByteGapMs), {p[i]});
            line += " -> " + Bytes(n) + ", " + std::to_string(f.headerByteGapMs) + " ms apart";
            break;
        }
        a.out.assign(p, p + n);
        line += " -> " + Bytes(a.out.size());
        break;
    }
    case 'F': {
        const auto* p = reinterpret_cast<const uint8_t*>(&fw_);
        a.out.assign(p, p + std::min(f.fwHeaderBytes, sizeof fw_));
        line += " -> " + Bytes(a.out.size());
        break;
    }
    case 'I':
        if (f.initAnswer >= 0)
            a.out.push_back(static_cast<uint8_t>(f.initAnswer));
        line += " -> " + Describe(f.initAnswer);
        break;
    case 'R':
        if (f.readAck >= 0) {
            a.out.push_back(static_cast<uint8_t>(f.readAck));
            const auto* p = reinterpret_cast<const uint8_t*>(&record_);
            // recordBytes sets the reply length: fewer cuts the record short, more pads it with
            // zeros.
            for (size_t i = 0; i < f.recordBytes; ++i)
                a.out.push_back(i < sizeof record_ ? p[i] : 0x00);
        }
        line += " -> " + Bytes(a.out.size());
        break;
    case 'W':
        // written_ restarts with each 'W', even when the ack is suppressed.
        written_.clear();
        if (f.writeAck >= 0) {
            a.out.push_back(static_cast<uint8_t>(f.writeAck));
            AppendLe(a.out, f.capacity, 2, f.capacityBytes);
            writeCapacity_ = f.capacity;
            writeCount_ = 0;
            // A zero capacity acks but stays in LoggedIn, taking no data.
            if (writeCapacity_ > 0) {
                state_ = State::WriteData;
                dataDeadline_ = byteArrival_ + std::chrono::milliseconds(kDataIdleMs + f.answerDelayMs);
            }
        }
        line += " -> " + Bytes(a.out.size()) + ", capacity " + std::to_string(f.capacity);
        break;
    case 'S':
        // A negative downloadReadyAfter answers nothing and stays logged in.
        if (f.downloadReadyAfter >= 0) {
            // Ready is sent as downloadReadyAfter 'x' bytes followed by one 'f', or two with
            // readyTwice; a value of 2 with one 'f' sends x x f.
            a.out.assign(static_cast<size_t>(f.downloadReadyAfter), 'x');
            a.out.insert(a.out.end(), f.readyTwice ? 2 : 1, 'f');
            state_ = State::Download;
            dataDeadline_ = byteArrival_ + std::chrono::milliseconds(kDataIdleMs + f.answerDelayMs);
            rec_.clear();
            recordIndex_ = 0;
            // Only the stored-byte map is reset; the image keeps bytes from earlier downloads.
            std::fill(stored_.begin(), stored_.end(), false);
            ++stats_.downloadsStarted;
            line += " -> " + Bytes(a.out.size()) + ", ready";
        } else {
            line += " -> nothing";
        }
        break;
    default:
        --stats_.commandsAnswered;
        line = Describe(cmd) + " ignored";
        break;
    }
    a.log.push_back(line);
}

// Caller holds the mutex. Takes one byte of a 'W' data phase, stores and echoes it, and returns to
// LoggedIn once capacity bytes have come.
void EscSim::HandleWriteByte(uint8_t byte, Action& a)
{
    // echoDiffersAt is a zero-based index; that byte has bit 0 flipped both in what is stored and
    // in the echo.
    if (faults_.echoDiffersAt >= 0 && writeCount_ == static_cast<size_t>(faults_.echoDiffersAt))
        byte ^= 0x01;  // corrupted on the line: the ESC takes what it got
    written_.push_back(byte);
    ++writeCount_;
    dataDeadline_ = byteArrival_ + std::chrono::milliseconds(kDataIdleMs + faults_.answerDelayMs);
    // A negative echoLimit echoes every byte; 3 echoes bytes 1 to 3 and then falls silent while
    // still storing.
    if (faults_.echoLimit < 0 || writeCount_ <= static_cast<size_t>(faults_.echoLimit))
        a.out.push_back(byte);
    if (writeCount_ < writeCapacity_)
        return;
    state_ = State::LoggedIn;
    ++stats_.writesCompleted;
    std::string line = "W data: " + Bytes(writeCount_) + " received";
    // Only a write of at least a whole record replaces it, from its first bytes; the callback runs
    // later from Execute, outside the lock.
    if (written_.size() >= sizeof record_) {
        std::memcpy(&record_, written_.data(), sizeof record_);
        a.recordWritten = true;
        a.record = record_;
        line += ", record stored";
    }
    a.log.push_back(line);
}

// Collects download bytes: two address bytes, two length/type bytes with the length in the low 12
// bits, the data and a two-byte CRC, all little-endian. A length/type of 0xF010 means 16 data
// bytes, so the record is complete at 22 bytes.
void EscSim::HandleDownloadByte(uint8_t byte, Action& a)
{
    rec_.push_back(byte);
    dataDeadline_ = byteArrival_ + std::chrono::milliseconds(kDataIdleMs + faults_.answerDelayMs);
    if (rec_.size() < 4)
        return;
    const size_t len = (rec_[2] | (rec_[3] << 8)) & 0xFFF;
    if (rec_.size() == 4 + len + 2)
        FinishRecord(a);
}

// Caller holds the mutex. Decodes the collected record, picks its answer, stores its data and
// queues the answer after the simulated store time.
void EscSim::FinishRecord(Action& a)
{
    const Faults& f = faults_;
    DownloadRecord r;
    r.addr = static_cast<uint16_t>(rec_[0] | (rec_[1] << 8));
    r.lenType = static_cast<uint16_t>(rec_[2] | (rec_[3] << 8));
    const size_t len = r.lenType & 0xFFF;
    r.data.assign(rec_.begin() + 4, rec_.begin() + 4 + len);
    r.crc = static_cast<uint16_t>(rec_[4 + len] | (rec_[5 + len] << 8));
    r.crcOk = Crc16Kermit(r.data.data(), r.data.size()) == r.crc;
    rec_.clear();
    const bool last = (r.lenType >> 12) == 0xF;

    // A bad CRC answers 'l', the last record (type 0xF) lastRecordAnswer, any other 'n'; a nonzero
    // script entry for this index replaces that choice, and a negative answer sends nothing.
    int answer = !r.crcOk ? 'l' : last ? f.lastRecordAnswer : 'n';
    const size_t k = recordIndex_++;
    // The first record of the download fixes where InstallFlashedHeader looks for the header.
    if (k == 0)
        downloadStart_ = r.addr;
    const bool scripted = k < f.downloadAnswers.size() && f.downloadAnswers[k] != 0;
    if (scripted)
        answer = f.downloadAnswers[k];
    r.answer = answer < 0 ? 0 : static_cast<char>(answer);

    // A silent answer counts as written: the answer got lost, not the data.
    const bool stored = r.crcOk && answer != 'l' && answer != 'e';
    // Stored bytes overwrite the image and are marked for the completeness check.
    if (stored) {
        std::copy(r.data.begin(), r.data.end(), image_.begin() + r.addr);
        std::fill(stored_.begin() + r.addr, stored_.begin() + r.addr + static_cast<long>(len), true);
    }
    // The last record stored ends the download, answered 'd' or, unless a
    // script silenced it, as the loader answers the last record.
    const bool complete = last && stored && (answer == 'd' || !scripted);

    char text[96];
    std::snprintf(text, sizeof text, "S record 0x%04X len %zu type %X crc %s -> ", r.addr, len,
                  r.lenType >> 12, r.crcOk ? "ok" : "BAD");
    a.log.push_back(text + Describe(answer));
    const size_t end = r.addr + len;
    records_.push_back(std::move(r));

    // The answer once the record is stored: one store after the other.
    auto due = byteArrival_;
    // Stores run one after another: with storeMs 30, a record at t answers at t+30 ms and one at
    // t+10 ms at t+60; bytes arriving before storeEnd_ are lost in HandleByte.
    if (f.storeMs > 0) {
        due = std::max(due, storeEnd_) + std::chrono::milliseconds(f.storeMs);
        storeEnd_ = due;
    }
    due += std::chrono::milliseconds(f.answerDelayMs);
    std::vector<uint8_t> reply;
    if (answer >= 0) {
        reply.push_back(static_cast<uint8_t>(answer));
        // The duplicate answer follows after secondAnswerDelayMs, or right behind the first
        // without one.
        if (f.answerTwiceAt >= 0 && k == static_cast<size_t>(f.answerTwiceAt)) {
            if (f.secondAnswerDelayMs > 0)
                Schedule(due + std::chrono::milliseconds(f.secondAnswerDelayMs), {static_cast<uint8_t>(answer)});
            else
                reply.push_back(static_cast<uint8_t>(answer));
            a.log.push_back("S record answered twice");
        }
    }
    // A complete download or an 'e' answer ends the phase; any other answer, a scripted one on the
    // last record included, keeps the ESC in Download.
    if (complete || answer == 'e') {
        state_ = State::LoggedIn;
        a.log.push_back(complete ? "S download complete" : "S download failed");
        if (complete) {
            ++stats_.downloadsFinished;
            InstallFlashedHeader(a, end);
        }
    }
    // A stuck ESC ignores all further bytes, and only a power-down ends it.
    if (f.stuckAfterRecord >= 0 && k == static_cast<size_t>(f.stuckAfterRecord)) {
        state_ = State::Stuck;
        if (f.stuckRepeatMs > 0) {
            streamNext_ = due + std::chrono::milliseconds(f.stuckRepeatMs);
            a.log.push_back("S hung: the line repeats 'n' every " + std::to_string(f.stuckRepeatMs) +
                            " ms until the power goes off");
        } else {
            // 'n' over and over, the first ones right behind the answer.
            reply.insert(reply.end(), StreamChunkBytes(), 'n');
            streamNext_ = std::max(Clock::now(), due) + kStreamTick;
            a.log.push_back("S hung: the line repeats 'n' until the power goes off");
        }
    }
    // The data phase must not time out before its own answer is due.
    dataDeadline_ = std::max(dataDeadline_, due + std::chrono::milliseconds(kDataIdleMs));
    // Answers later than the record's arrival go through the queue, since Execute sends a.out with
    // notBefore set to the arrival.
    if (due > byteArrival_) {
        Schedule(due, std::move(reply));
    } else {
        a.out.insert(a.out.end(), reply.begin(), reply.end());  // once the record has arrived
    }
}

// Caller holds the mutex; end is the address just past the last record. The header is taken from
// the image at the first record's address, and only if every byte up to end was stored.
void EscSim::InstallFlashedHeader(Action& a, size_t end)
{
    // Only a whole image: every byte from the first record's address on.
    if (end <= downloadStart_ ||
        !std::all_of(stored_.begin() + downloadStart_, stored_.begin() + static_cast<long>(end), [](bool b) { return b; })) {
        a.log.push_back("S image incomplete: firmware header kept");
        return;
    }
    FW_Header_t flashed;
    std::memcpy(&flashed, image_.data() + downloadStart_, sizeof flashed);
    // A header for another device is left out without a log line.
    if (flashed.FW_ID != hw_.HW_ID || flashed.FW_SerialNumber != hw_.HW_SerialNumber)
        return;
    fw_ = flashed;
    a.log.push_back("S firmware header installed: version " + std::to_string(flashed.FW_Version));
}

// Caller holds the mutex. A write cut off by silence leaves record_ unchanged, since it is
// replaced only on completion; a download drops its partial record. Both return to LoggedIn.
void EscSim::EndDataPhase(Action& a)
{
    if (state_ == State::WriteData) {
        ++stats_.writesAbandoned;
        a.log.push_back("W data: silence after " + Bytes(writeCount_) + " of " +
                        std::to_string(writeCapacity_) + ", record unchanged");
    } else {
        a.log.push_back("S download ended by silence" +
                        (rec_.empty() ? std::string() : ", partial record of " + Bytes(rec_.size()) + " dropped"));
        rec_.clear();
    }
    state_ = State::LoggedIn;
}

// Returns false if the simulator stops while waiting. Other notifications on cv_ end the wait
// early, but the predicate sends it back to sleep; the lock is released before spinning.
bool EscSim::SleepUntil(Clock::time_point t)
{
    // Sleep to shortly before t, then spin: a sleeping thread wakes tens to
    // hundreds of microseconds late, which would stretch every paced byte.
    const auto spin = std::chrono::microseconds(300);
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (cv_.wait_until(lock, t - spin, [&] { return stop_; }))
            return false;
    }
    while (Clock::now() < t) {
    }
    return true;
}

// Writes to the non-blocking master until all bytes are taken, retrying on EINTR and waiting in 20
// ms polls on EAGAIN; any progress restarts the one-second stall limit. Bytes not written are
// counted as dropped and false is returned.
bool EscSim::WriteAll(const uint8_t* data, size_t length)
{
    size_t done = 0;
    auto stall = Clock::now() + kSendStall;
    while (done < length) {
        const ssize_t n = write(master_, data + done, length - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            stall = Clock::now() + kSendStall;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            break;
        // The slave's input queue is full: nobody reads the line. Like a real
        // wire, give the bytes up when it stays full.
        if (Clock::now() >= stall)
            break;
        pollfd p{master_, POLLOUT, 0};
        poll(&p, 1, 20);
        // Checked each round so the destructor is not held up by a slave nobody reads.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_)
            break;
    }
    if (done < length) {
        std::lock_guard<std::mutex> lock(mutex_);
        stats_.bytesDropped += length - done;
        return false;
    }
    return true;
}

// Writes one answer, no earlier than notBefore, at the ESC's rate when pacing is on.
void EscSim::Send(const std::vector<uint8_t>& answer, Clock::time_point notBefore)
{
    bool pacing;
    unsigned baud;
    std::vector<uint8_t> bytes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (master_ < 0)
            return;
        pacing = pacing_;
        baud = escBaud_;
        const unsigned linkBaud = ReadBaud();
        if (linkBaud == escBaud_) {
            bytes = answer;
        } else {
            // Garbled at the link, as the ESC's bytes are at the ESC.
            stats_.bytesGarbledOut += answer.size();
            // garbledOut_ alternates across answers: a four-byte answer starting on an even count
            // sends two 0xFF or 0x00 bytes, and the next answer continues the alternation.
            for (size_t i = 0; i < answer.size(); ++i)
                if (garbledOut_++ % 2 == 0)
                    bytes.push_back(escBaud_ > linkBaud ? 0xFF : 0x00);
        }
    }
    if (bytes.empty())
        return;
    if (!pacing || baud == 0) {
        // Unpaced answers wait only for notBefore and then go out in one write.
        if (notBefore > Clock::now() && !SleepUntil(notBefore))
            return;
        WriteAll(bytes.data(), bytes.size());
        return;
    }
    // 10 bits per byte; each chunk goes out when its wire time has passed.
    // What the ESC sends on its own (a late answer, a repeat) does not wait
    // for what it receives meanwhile.
    const double byteUs = 10.0e6 / baud;
    // A chunk is the bytes of one millisecond: at 115200 (86.8 us a byte) 11 bytes, at 9600 one
    // byte.
    const size_t chunk = std::max<size_t>(1, static_cast<size_t>(1000.0 / byteUs));
    const auto start = std::max(Clock::now(), notBefore);
    for (size_t sent = 0; sent < bytes.size();) {
        const size_t n = std::min(chunk, bytes.size() - sent);
        // Each chunk goes out once its last byte's wire time has passed: at 9600 the k-th byte
        // leaves at start plus k times 1041.7 us.
        const auto due = start + std::chrono::microseconds(static_cast<long long>((sent + n) * byteUs));
        if (!SleepUntil(due))
            return;
        // A dropped write ends the answer; the rest is not sent.
        if (!WriteAll(bytes.data() + sent, n))
            return;
        sent += n;
    }
}

}  // namespace escsim
