// Serial port layer on POSIX termios and poll(). Raw 8N1, no flow control,
// DTR and RTS off where the device allows it. The descriptor is opened
// non-blocking; every read and write waits through poll().
#include "serial.h"
#include "types.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

const char progname[80] = "ser_posix";
const int serial_recv_timeout = 1000;

ser_timing_t ser_timing = {serial_recv_timeout, 500};

void ser_timing_reset() { ser_timing = {serial_recv_timeout, 500}; }

namespace {

struct baud_mapping {
    long baud;
    speed_t speed;
};

const baud_mapping baud_lookup_table[] = {
    {1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
    {0, 0},
};

const baud_mapping* serial_baud_lookup(long baud)
{
    for (const baud_mapping* m = baud_lookup_table; m->baud != 0; ++m)
        if (m->baud == baud)
            return m;
    return nullptr;
}

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Whole milliseconds until t, rounded up: a wait never ends early.
long long ms_until(Clock::time_point t)
{
    const long long us = std::chrono::duration_cast<std::chrono::microseconds>(t - Clock::now()).count();
    return us > 0 ? (us + 999) / 1000 : us / 1000;
}

// What the layer keeps of an open port: its rate, when the last byte sent
// leaves the wire, and the abort flag that watches its waits.
struct PortState {
    long baud = 0;
    Clock::time_point lineFree{};
    const std::atomic<bool>* abort = nullptr;
    // The last send: when its first byte went on the wire, and when a byte
    // first arrived while it waited for its bytes to leave (zero: none).
    Clock::time_point sendStart{};
    Clock::time_point inputInSend{};
    void (*onReceive)(void*) = nullptr;
    void* onReceiveCtx = nullptr;
    void (*onDrop)(void*) = nullptr;
    void* onDropCtx = nullptr;
};

std::mutex ports_mutex;
std::map<int, PortState> ports;

PortState port_state(int fd)
{
    std::lock_guard<std::mutex> lock(ports_mutex);
    auto it = ports.find(fd);
    return it == ports.end() ? PortState{} : it->second;
}

template <typename Change>
void change_port_state(int fd, Change change)
{
    std::lock_guard<std::mutex> lock(ports_mutex);
    change(ports[fd]);
}

bool is_aborted(const std::atomic<bool>* abort) { return abort && abort->load(); }

// Waits until the port has one of the events or the deadline passes,
// looking at the abort flag (if any) at least every ser_abort_poll_ms.
// 1 event, 0 time-out, -1 error or hang-up (errno set; EIO for a hang-up),
// SER_ABORTED.
int wait_port(int fd, short events, Clock::time_point deadline, const std::atomic<bool>* abort)
{
    for (;;) {
        if (is_aborted(abort))
            return SER_ABORTED;
        const Clock::duration left = std::max(Clock::duration::zero(), deadline - Clock::now());
        const Clock::duration slice = abort ? std::min<Clock::duration>(left, milliseconds(ser_abort_poll_ms)) : left;
        const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(slice).count();
        struct timespec ts = {time_t(ns / 1000000000), long(ns % 1000000000)};
        struct pollfd p = {fd, events, 0};
        int r = ppoll(&p, 1, &ts, nullptr);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0) {
            if (slice >= left)
                return 0;
            continue;
        }
        if (p.revents & events)
            return 1;
        errno = (p.revents & POLLNVAL) ? EBADF : EIO;
        return -1;
    }
}

int wait_readable(int fd, Clock::time_point deadline, const std::atomic<bool>* abort)
{
    return wait_port(fd, POLLIN, deadline, abort);
}

// Reads what is there, up to n bytes. >0 bytes read, 0 nothing after all,
// -1 error or end of line (errno set).
ssize_t read_some(int fd, unsigned char* buf, size_t n)
{
    for (;;) {
        ssize_t r = read(fd, buf, n);
        if (r > 0)
            return r;
        if (r == 0) {
            errno = EIO;  // the other end hung up
            return -1;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

// The bytes received and not read yet: 0 or more; -1 when the port cannot
// tell (errno set).
int bytes_waiting(int fd)
{
    int waiting = 0;
    return ioctl(fd, FIONREAD, &waiting) == 0 ? waiting : -1;
}

// Reads what has come already, up to n bytes, without a look at the line
// first: >0 bytes read, 0 none (a raw line without a minimum reads nothing
// then), -1 error (errno set). A hang-up shows only to a read after poll.
ssize_t read_waiting(int fd, unsigned char* buf, size_t n)
{
    for (;;) {
        ssize_t r = read(fd, buf, n);
        if (r >= 0)
            return r;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

int ser_setspeed(filedescriptor* fd, long baud)
{
    const baud_mapping* m = serial_baud_lookup(baud);
    if (!m) {
        if (LinkConsoleVerbose())
            fprintf(stderr, "%s: serial_baud_lookup(): unknown baud rate: %ld", progname, baud);
        return -1;
    }
    // Bytes still on the wire would be garbled by the switch.
    const PortState st = port_state(fd->ifd);
    if (st.lineFree > Clock::now())
        std::this_thread::sleep_until(st.lineFree);
    struct termios tio;
    if (tcgetattr(fd->ifd, &tio) != 0)
        return -1;
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, m->speed);
    cfsetospeed(&tio, m->speed);
    if (tcsetattr(fd->ifd, TCSANOW, &tio) != 0)
        return -1;
    change_port_state(fd->ifd, [&](PortState& st) { st.baud = baud; });
    // DTR and RTS off; a device without modem lines (a pty) refuses, which is fine.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)ioctl(fd->ifd, TIOCMBIC, &lines);
    return 0;
}

thread_local ser_open_failure_t last_open_failure;

void ser_close(filedescriptor* fd);

int ser_open(const char* port, long baud, filedescriptor* fdp)
{
    fdp->ifd = -1;
    last_open_failure = {};
    auto refuse = [&](SerOpenCause cause, int err, const char* reason) {
        last_open_failure = {cause, err};
        if (LinkConsoleVerbose())
            fprintf(stderr, "%s: ser_open(): can't open device \"%s\": %s\n", progname, port, reason);
        return -1;
    };
    if (strncmp(port, "net:", 4) == 0) {
        last_open_failure = {SerOpenCause::NotATerminal, 0};
        if (LinkConsoleVerbose())
            fprintf(stderr,
                    "%s: ser_open(): network connects are currently notimplemented for Win32 environments\n",
                    progname);
        return -1;
    }
    // The name comes from a file: only an existing character device is opened,
    // nothing is ever created or truncated, and it must be a terminal.
    struct stat st;
    if (stat(port, &st) != 0)
        return refuse(ser_classify_open_errno(errno), errno, strerror(errno));
    if (!S_ISCHR(st.st_mode))
        return refuse(SerOpenCause::NotATerminal, 0, "not a serial port");
    int fd = open(port, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(ser_classify_open_errno(errno), errno, strerror(errno));
    if (!isatty(fd)) {
        close(fd);
        return refuse(SerOpenCause::NotATerminal, 0, "not a serial port");
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        return refuse(err == EWOULDBLOCK ? SerOpenCause::Busy : SerOpenCause::Other, err,
                      "port is in use by another program");
    }
    // Exclusive at the terminal too: a later open by any other program fails
    // with EBUSY (except one with administrator rights), whether it locks or not.
    if (ioctl(fd, TIOCEXCL) != 0) {
        const int err = errno;
        close(fd);
        return refuse(SerOpenCause::Other, err, strerror(err));
    }
    fdp->ifd = fd;
    if (ser_setspeed(fdp, baud) != 0) {
        const int err = errno;
        ser_close(fdp);  // gives the exclusive claim free again
        fdp->ifd = -1;
        last_open_failure = {SerOpenCause::Other, err};
        if (LinkConsoleVerbose())
            fprintf(stderr, "%s: ser_open(): can't set com-state for \"%s\"\n", progname, port);
        return -1;
    }
    return 1;
}

void ser_close(filedescriptor* fd)
{
    if (fd->ifd == -1)
        return;
    {
        std::lock_guard<std::mutex> lock(ports_mutex);
        ports.erase(fd->ifd);
    }
    // The terminal's exclusive flag outlives this descriptor while another
    // one holds the device open (the master side of a pty, a program that
    // opened it before us): give the port free again.
    (void)ioctl(fd->ifd, TIOCNXCL);
    close(fd->ifd);  // also releases the lock
}

void ser_watchabort(filedescriptor* fd, const std::atomic<bool>* flag)
{
    if (fd->ifd != -1)
        change_port_state(fd->ifd, [&](PortState& st) { st.abort = flag; });
}

// The port's rate: as set by open/setspeed, else as the line reports it.
long port_baud(int fd, const PortState& st)
{
    if (st.baud > 0)
        return st.baud;
    struct termios tio;
    if (tcgetattr(fd, &tio) != 0)
        return 0;
    const speed_t speed = cfgetospeed(&tio);
    for (const baud_mapping* m = baud_lookup_table; m->baud != 0; ++m)
        if (m->speed == speed)
            return m->baud;
    return 0;
}

// After the wire time the send waits this much longer for a byte to arrive:
// an answer that comes right behind the question then wakes the send, and
// the receive finds it waiting, instead of one more sleep and wake-up.
constexpr std::chrono::microseconds kAnswerGrace{2000};

// Waits until the port has been watched for arriving bytes for the whole
// wire time of what was sent (until wireEnd), whatever the kernel's output
// count says: an adapter's own buffer still sends after the count reached
// zero. With inputSeen, notes when the first byte arrived before wireEnd,
// and ends early on one that arrives within kAnswerGrace after it; without
// it (a byte waited already), only sleeps.
int watch_wire_time(int fd, Clock::time_point wireEnd, const std::atomic<bool>* abort, Clock::time_point* inputSeen)
{
    while (inputSeen) {
        const int r = wait_port(fd, POLLIN, wireEnd + kAnswerGrace, abort);
        if (r == SER_ABORTED)
            return SER_ABORTED;
        if (r == 0)
            return 0;
        // A byte, or a hang-up that the next read reports (readable without
        // a byte): either way the watch is over.
        const Clock::time_point now = Clock::now();
        if (now >= wireEnd)
            return 0;
        if (r > 0 && bytes_waiting(fd) > 0)
            *inputSeen = now;
        inputSeen = nullptr;
    }
    for (;;) {
        if (is_aborted(abort))
            return SER_ABORTED;
        const Clock::time_point now = Clock::now();
        if (now >= wireEnd)
            return 0;
        Clock::time_point until = wireEnd;
        if (abort)
            until = std::min(until, now + milliseconds(ser_abort_poll_ms));
        std::this_thread::sleep_until(until);
    }
}

// Waits until the output queue is empty: while the kernel counts bytes in it,
// with a look at the abort flag between short sleeps, then tcdrain for what
// the device itself holds. A queue that does not shrink for long is a port
// error (errno ETIMEDOUT).
int wait_sent(int fd, long baud, const std::atomic<bool>* abort)
{
    const long long stallMs = 10LL * serial_recv_timeout;
    int last = -1;
    Clock::time_point moved = Clock::now();
    for (;;) {
        int queued = 0;
        if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0)
            break;
        if (is_aborted(abort))
            return SER_ABORTED;
        if (queued != last) {
            last = queued;
            moved = Clock::now();
        } else if (-ms_until(moved) > stallMs) {
            errno = ETIMEDOUT;
            return -1;
        }
        long long wireMs = baud > 0 ? 1 + 10000LL * queued / baud : 20;
        usleep(useconds_t(1000 * std::min<long long>(wireMs, 20)));
    }
    while (tcdrain(fd) != 0 && errno == EINTR) {
    }
    return 0;  // a line gone meanwhile shows on the next read
}

int ser_send(filedescriptor* fd, unsigned char* buf, size_t buflen)
{
    if (fd->ifd == -1) {
        if (LinkConsoleVerbose())
            fprintf(stderr, "%s: ser_send(): port not open\n", progname);
        return SER_PORT_ERROR;
    }
    if (buflen == 0)
        return 0;
    const PortState st = port_state(fd->ifd);
    const Clock::time_point start = std::max(Clock::now(), st.lineFree);
    // Input that arrives while the bytes leave is watched for, unless a byte
    // already waits.
    const bool watchInput = bytes_waiting(fd->ifd) == 0;
    auto fail = [&](ssize_t w) {
        if (LinkConsoleVerbose()) {
            if (w == 0)
                fprintf(stderr, "%s: ser_send(): size/send mismatch\n", progname);
            else
                fprintf(stderr, "%s: ser_send(): write error: %s\n", progname, strerror(errno));
        }
        return SER_PORT_ERROR;
    };
    auto aborted = [&] {
        tcflush(fd->ifd, TCOFLUSH);  // what has not left yet stays unsent
        return SER_ABORTED;
    };
    // The bytes go on the wire from start at the port's rate, 10 bits a byte.
    const long baud = port_baud(fd->ifd, st);
    Clock::time_point lineFree = start;
    if (baud > 0)
        lineFree += std::chrono::microseconds(10000000LL * (long long)buflen / baud);
    Clock::time_point inputSeen{};
    bool watching = watchInput;  // until the first byte arrives
    size_t done = 0;
    while (done < buflen) {
        ssize_t w = write(fd->ifd, buf + done, buflen - done);
        if (w > 0) {
            done += size_t(w);
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The output queue is full: wait until it takes more, watching
            // for input meanwhile. A line that takes nothing for this long is
            // as good as gone.
            const short events = watching ? POLLOUT | POLLIN : POLLOUT;
            int r = wait_port(fd->ifd, events, Clock::now() + milliseconds(10 * serial_recv_timeout), st.abort);
            if (r == SER_ABORTED)
                return aborted();
            if (r > 0 && watching && bytes_waiting(fd->ifd) > 0) {
                inputSeen = Clock::now();
                watching = false;
            }
            if (r > 0)
                continue;
            if (r == 0)
                errno = ETIMEDOUT;
        }
        return fail(w);
    }
    change_port_state(fd->ifd, [&](PortState& s) {
        s.lineFree = lineFree;
        s.sendStart = start;
        s.inputInSend = Clock::time_point();
    });
    // Watched for input until the bytes' wire time has passed, then the
    // output is waited for.
    int r = watch_wire_time(fd->ifd, lineFree, st.abort, watching ? &inputSeen : nullptr);
    if (inputSeen != Clock::time_point())
        change_port_state(fd->ifd, [&](PortState& s) { s.inputInSend = inputSeen; });
    if (r == 0)
        r = wait_sent(fd->ifd, baud, st.abort);
    if (r == SER_ABORTED)
        return aborted();
    if (r != 0)
        return fail(-1);
    return 0;
}

int ser_recvcount(filedescriptor* fd, unsigned char* buf, size_t buflen, size_t* got)
{
    size_t n = 0;
    if (got)
        *got = 0;
    if (fd->ifd == -1) {
        fprintf(stderr, "%s: ser_read(): port not open\n", progname);
        return SER_PORT_ERROR;
    }
    // Windows-style time-outs: the whole read may take recv_ms per byte plus
    // one more; once a byte came, a gap of recv_ms ends it. They count from
    // the moment the last byte sent has left the wire.
    const PortState st = port_state(fd->ifd);
    const Clock::time_point base = std::max(Clock::now(), st.lineFree);
    const Clock::time_point deadline = base + milliseconds(ser_recv_timeout_ms(buflen));
    int result = -1;
    while (n < buflen) {
        // What has come already is taken without a wait (the send's watch of
        // its wire time often saw the answer arrive).
        ssize_t k = is_aborted(st.abort) ? 0 : read_waiting(fd->ifd, buf + n, buflen - n);
        if (k == 0) {
            Clock::time_point until = deadline;
            if (n > 0)
                until = std::min(deadline, Clock::now() + milliseconds(ser_timing.recv_ms));
            int r = wait_readable(fd->ifd, until, st.abort);
            if (r == 0)
                break;
            if (r == SER_ABORTED) {
                result = SER_ABORTED;
                break;
            }
            k = r > 0 ? read_some(fd->ifd, buf + n, buflen - n) : -1;
        }
        if (k < 0) {
            if (got)
                *got = n;
            fprintf(stderr, "%s: ser_recv(): read error: %s\n", progname, strerror(errno));
            return SER_PORT_ERROR;
        }
        n += size_t(k);
        if (k > 0 && st.onReceive)
            st.onReceive(st.onReceiveCtx);
    }
    if (got)
        *got = n;
    if (result == SER_ABORTED)
        return SER_ABORTED;
    return n > 0 ? 0 : -1;
}

int ser_recv(filedescriptor* fd, unsigned char* buf, size_t buflen)
{
    return ser_recvcount(fd, buf, buflen, nullptr);
}

int ser_draincount(filedescriptor* fd, int display, size_t* dropped)
{
    if (dropped)
        *dropped = 0;
    if (fd->ifd == -1) {
        fprintf(stderr, "%s: ser_drain(): port not open\n", progname);
        return SER_PORT_ERROR;
    }
    const PortState st = port_state(fd->ifd);
    const Clock::time_point busyEnd = Clock::now() + milliseconds(ser_timing.drain_busy_ms);
    if (display)
        fprintf(stderr, "drain>");
    for (;;) {
        int r = wait_readable(fd->ifd, Clock::now() + milliseconds(ser_timing.drain_ms), st.abort);
        if (r == 0 || r == SER_ABORTED) {
            if (display)
                fprintf(stderr, "<drain\n");
            return r == 0 ? 0 : SER_ABORTED;
        }
        unsigned char chunk[256];
        ssize_t k = r > 0 ? read_some(fd->ifd, chunk, sizeof chunk) : -1;
        if (k < 0) {
            fprintf(stderr, "%s: ser_drain(): read error: %s\n", progname, strerror(errno));
            return SER_PORT_ERROR;
        }
        if (dropped)
            *dropped += size_t(k);
        if (k > 0 && st.onDrop)
            st.onDrop(st.onDropCtx);
        if (display)
            for (ssize_t i = 0; i < k; ++i)
                fprintf(stderr, "%02x ", chunk[i]);
        if (Clock::now() >= busyEnd) {
            if (display)
                fprintf(stderr, "<drain\n");
            return SER_LINE_BUSY;  // the caller tells, once for its whole wait
        }
    }
}

int ser_drain(filedescriptor* fd, int display) { return ser_draincount(fd, display, nullptr); }

int ser_pending(filedescriptor* fd)
{
    const int waiting = fd->ifd == -1 ? -1 : bytes_waiting(fd->ifd);
    if (waiting < 0) {
        if (LinkConsoleVerbose())
            fprintf(stderr, "%s: ser_pending(): %s\n", progname, fd->ifd == -1 ? "port not open" : strerror(errno));
        return SER_PORT_ERROR;
    }
    return waiting;
}

int ser_waitinput(filedescriptor* fd, long long us)
{
    auto error = [&](const char* reason) {
        if (LinkConsoleVerbose())
            fprintf(stderr, "%s: ser_waitinput(): %s\n", progname, reason);
        return SER_PORT_ERROR;
    };
    if (fd->ifd == -1)
        return error("port not open");
    const PortState st = port_state(fd->ifd);
    const int r = wait_readable(fd->ifd, Clock::now() + std::chrono::microseconds(std::max(0LL, us)), st.abort);
    if (r == 0 || r == SER_ABORTED)
        return r;
    // Readable without a byte: the other end hung up.
    if (r < 0 || bytes_waiting(fd->ifd) <= 0)
        return error(r < 0 ? strerror(errno) : "the line hung up");
    return 1;
}

long long ser_sendinput(filedescriptor* fd)
{
    if (fd->ifd == -1)
        return -1;
    const PortState st = port_state(fd->ifd);
    if (st.inputInSend == Clock::time_point())
        return -1;
    return std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::microseconds>(st.inputInSend - st.sendStart).count());
}

void ser_watchreceive(filedescriptor* fd, void (*fn)(void*), void* ctx)
{
    if (fd->ifd != -1)
        change_port_state(fd->ifd, [&](PortState& st) {
            st.onReceive = fn;
            st.onReceiveCtx = fn ? ctx : nullptr;
        });
}

void ser_watchdrop(filedescriptor* fd, void (*fn)(void*), void* ctx)
{
    if (fd->ifd != -1)
        change_port_state(fd->ifd, [&](PortState& st) {
            st.onDrop = fn;
            st.onDropCtx = fn ? ctx : nullptr;
        });
}

int ser_flush(filedescriptor* fd)
{
    if (fd->ifd != -1)
        tcflush(fd->ifd, TCOFLUSH);
    return 0;
}

}  // namespace

bool ser_baud_supported(long baud) { return serial_baud_lookup(baud) != nullptr; }

SerOpenCause ser_classify_open_errno(int err)
{
    switch (err) {
    case 0:
        return SerOpenCause::None;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
        return SerOpenCause::Missing;
    case EACCES:
    case EPERM:
        return SerOpenCause::NoPermission;
    case EBUSY:
        return SerOpenCause::Busy;
    default:
        return SerOpenCause::Other;
    }
}

ser_open_failure_t ser_last_open_failure() { return last_open_failure; }

void ser_clear_open_failure() { last_open_failure = {}; }

serial_device serial_serdev = {
    ser_open, ser_setspeed, ser_close, ser_send, ser_recv, ser_drain, ser_flush, 1, ser_recvcount, ser_watchabort,
    ser_pending, ser_draincount, ser_waitinput, ser_sendinput, ser_watchreceive, ser_watchdrop,
};

serial_device* serdev = &serial_serdev;
