// Serial port layer: a table of port functions reached through `serdev`.
// POSIX implementation (termios, poll) with the unit name "ser_posix".
#pragma once

#include <cstddef>

union filedescriptor {
    int ifd;      // the open port; -1 when not open
    void* pfd;
    struct {
        void* handle;
        int ep;
    } usb;
};

// Results besides the documented ones: a port that fails during a transfer
// (write or read error, the adapter was unplugged) gives SER_PORT_ERROR after
// its message on standard error, instead of ending the program.
constexpr int SER_PORT_ERROR = -2;

struct serial_device {
    // 1 opened; -1 not opened (message on stderr, descriptor -1)
    int (*open)(const char* port, long baud, filedescriptor* fdp);
    // 0 set; -1 refused or a rate missing from the table
    int (*setspeed)(filedescriptor* fd, long baud);
    void (*close)(filedescriptor* fd);
    // 0 all bytes written; SER_PORT_ERROR
    int (*send)(filedescriptor* fd, unsigned char* buf, size_t buflen);
    // 0 at least one byte came; -1 none came in time; SER_PORT_ERROR
    int (*recv)(filedescriptor* fd, unsigned char* buf, size_t buflen);
    // 0 after a quiet line; SER_PORT_ERROR
    int (*drain)(filedescriptor* fd, int display);
    int (*flush)(filedescriptor* fd);
    int flags;
    // recv that also tells how many bytes came (*got), so short answers show.
    int (*recvcount)(filedescriptor* fd, unsigned char* buf, size_t buflen, size_t* got);
};

extern serial_device* serdev;
extern serial_device serial_serdev;

extern const char progname[80];
extern const int serial_recv_timeout;  // ms

// Time-outs actually used. The defaults are the real ones; tests shorten them.
struct ser_timing_t {
    int recv_ms;   // gap between bytes, and per byte (plus one) in all
    int drain_ms;  // silence that ends a drain
};
extern ser_timing_t ser_timing;
void ser_timing_reset();

// True when the rate is one of the layer's table.
bool ser_baud_supported(long baud);

// Why an open failed, so the user can be told what to do.
enum class SerOpenCause {
    None,          // no failure (or the table's open did not say)
    NoPortName,    // "comm.cfg" holds no usable name (known before the open)
    Missing,       // no such device, or a folder of the name is missing
    NotATerminal,  // the name is not a serial port
    Busy,          // another program has the port open
    NoPermission,  // the user may not open the port
    Other,         // any other reason (err tells)
};

struct ser_open_failure_t {
    SerOpenCause cause = SerOpenCause::None;
    int err = 0;  // errno of the failed call, 0 when there is none
};

// The cause that an errno of open() or stat() stands for.
SerOpenCause ser_classify_open_errno(int err);

// The failure of the latest ser_open on the calling thread; cleared by
// ser_clear_open_failure and by a successful open.
ser_open_failure_t ser_last_open_failure();
void ser_clear_open_failure();
