// Serial port layer on POSIX termios and poll(). Raw 8N1, no flow control,
// DTR and RTS off where the device allows it. The descriptor is opened
// non-blocking; every read and write waits through poll().
#include "serial.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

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

// The updater's layer is silent on open, speed and send failures.
#ifdef ESC_UPDATER
constexpr bool kLoudOpenSendSpeed = false;
#else
constexpr bool kLoudOpenSendSpeed = true;
#endif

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

long long now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Waits up to timeout_ms for the port to become readable. 1 readable,
// 0 time-out, -1 error or hang-up (errno set; EIO for a hang-up).
int wait_readable(int fd, int timeout_ms)
{
    for (;;) {
        struct pollfd p = {fd, POLLIN, 0};
        int r = poll(&p, 1, timeout_ms < 0 ? 0 : timeout_ms);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            return 0;
        if (p.revents & POLLIN)
            return 1;
        errno = (p.revents & POLLNVAL) ? EBADF : EIO;
        return -1;
    }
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

int ser_setspeed(filedescriptor* fd, long baud)
{
    const baud_mapping* m = serial_baud_lookup(baud);
    if (!m) {
        if (kLoudOpenSendSpeed)
            fprintf(stderr, "%s: serial_baud_lookup(): unknown baud rate: %ld", progname, baud);
        return -1;
    }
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
    // DTR and RTS off; a device without modem lines (a pty) refuses, which is fine.
    int lines = TIOCM_DTR | TIOCM_RTS;
    (void)ioctl(fd->ifd, TIOCMBIC, &lines);
    return 0;
}

thread_local ser_open_failure_t last_open_failure;

int ser_open(const char* port, long baud, filedescriptor* fdp)
{
    fdp->ifd = -1;
    last_open_failure = {};
    auto refuse = [&](SerOpenCause cause, int err, const char* reason) {
        last_open_failure = {cause, err};
        if (kLoudOpenSendSpeed)
            fprintf(stderr, "%s: ser_open(): can't open device \"%s\": %s\n", progname, port, reason);
        return -1;
    };
    if (strncmp(port, "net:", 4) == 0) {
        last_open_failure = {SerOpenCause::NotATerminal, 0};
        if (kLoudOpenSendSpeed)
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
    fdp->ifd = fd;
    if (ser_setspeed(fdp, baud) != 0) {
        const int err = errno;
        close(fd);
        fdp->ifd = -1;
        last_open_failure = {SerOpenCause::Other, err};
        if (kLoudOpenSendSpeed)
            fprintf(stderr, "%s: ser_open(): can't set com-state for \"%s\"\n", progname, port);
        return -1;
    }
    return 1;
}

void ser_close(filedescriptor* fd)
{
    if (fd->ifd != -1)
        close(fd->ifd);  // also releases the lock
}

int ser_send(filedescriptor* fd, unsigned char* buf, size_t buflen)
{
    if (fd->ifd == -1) {
        if (kLoudOpenSendSpeed)
            fprintf(stderr, "%s: ser_send(): port not open\n", progname);
        return SER_PORT_ERROR;
    }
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
            // The output queue is full: wait until it takes more. A line that
            // takes nothing for this long is as good as gone.
            struct pollfd p = {fd->ifd, POLLOUT, 0};
            int r = poll(&p, 1, 10 * serial_recv_timeout);
            if (r < 0 && errno == EINTR)
                continue;
            if (r > 0 && (p.revents & POLLOUT))
                continue;
            if (r == 0)
                errno = ETIMEDOUT;
            else if (r > 0)
                errno = EIO;
        }
        if (kLoudOpenSendSpeed) {
            if (w == 0)
                fprintf(stderr, "%s: ser_send(): size/send mismatch\n", progname);
            else
                fprintf(stderr, "%s: ser_send(): write error: %s\n", progname, strerror(errno));
        }
        return SER_PORT_ERROR;
    }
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
    // one more; once a byte came, a gap of recv_ms ends it.
    const long long deadline = now_ms() + (long long)ser_timing.recv_ms * (long long)(buflen + 1);
    while (n < buflen) {
        long long left = deadline - now_ms();
        if (left <= 0)
            break;
        int wait = int(n == 0 ? left : (left < ser_timing.recv_ms ? left : ser_timing.recv_ms));
        int r = wait_readable(fd->ifd, wait);
        if (r == 0)
            break;
        ssize_t k = r > 0 ? read_some(fd->ifd, buf + n, buflen - n) : -1;
        if (k < 0) {
            if (got)
                *got = n;
            fprintf(stderr, "%s: ser_recv(): read error: %s\n", progname, strerror(errno));
            return SER_PORT_ERROR;
        }
        n += size_t(k);
    }
    if (got)
        *got = n;
    return n > 0 ? 0 : -1;
}

int ser_recv(filedescriptor* fd, unsigned char* buf, size_t buflen)
{
    return ser_recvcount(fd, buf, buflen, nullptr);
}

int ser_drain(filedescriptor* fd, int display)
{
    if (fd->ifd == -1) {
        fprintf(stderr, "%s: ser_drain(): port not open\n", progname);
        return SER_PORT_ERROR;
    }
    if (display)
        fprintf(stderr, "drain>");
    for (;;) {
        int r = wait_readable(fd->ifd, ser_timing.drain_ms);
        if (r == 0) {
            if (display)
                fprintf(stderr, "<drain\n");
            return 0;
        }
        unsigned char chunk[256];
        ssize_t k = r > 0 ? read_some(fd->ifd, chunk, sizeof chunk) : -1;
        if (k < 0) {
            fprintf(stderr, "%s: ser_drain(): read error: %s\n", progname, strerror(errno));
            return SER_PORT_ERROR;
        }
        if (display)
            for (ssize_t i = 0; i < k; ++i)
                fprintf(stderr, "%02x ", chunk[i]);
    }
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
    ser_open, ser_setspeed, ser_close, ser_send, ser_recv, ser_drain, ser_flush, 1, ser_recvcount,
};

serial_device* serdev = &serial_serdev;
