// Serial port layer: a table of port functions reached through `serdev`.
// POSIX implementation (termios, poll) with the unit name "ser_posix".
#pragma once

#include <atomic>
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
// A wait on a port watched for an abort (see watchabort) that the flag ended.
constexpr int SER_ABORTED = -3;
// A drain that found no silence within ser_timing.drain_busy_ms: the line
// sends without pause.
constexpr int SER_LINE_BUSY = -4;

// Waiting for the wire. send returns once the bytes' time on the wire at the
// port's rate (10 bits a byte, the rate of open/setspeed) has passed since
// the first of them went out, and the bytes have left the port (the output
// queue is empty, tcdrain). Some devices (a pseudo-terminal, some USB
// adapters) report an empty queue at once, or while their own buffer still
// sends: the wire time counts whatever the queue says. Until it has passed
// the send watches for arriving bytes (sendinput). The layer also remembers
// per port when the last byte sent leaves the wire: the time-outs of a
// receive count from then at the earliest, so an answer's time-out never
// runs while the question is still on the wire.
//
// Abort watch. A port is not watched after open. While the link watches it
// with a flag (watchabort), every wait of send, recv, recvcount and drain on
// it reads the flag at least every ser_abort_poll_ms and ends with
// SER_ABORTED once the flag is true (at once when it already is); an aborted
// send discards what has not left yet. Waits of an unwatched port run to
// their own time-outs. Watched or not, a drain gives up with SER_LINE_BUSY
// when the line does not fall silent within ser_timing.drain_busy_ms, so that
// no operation waits without a bound on a line that sends without pause; a
// caller that must wait on such a line (for an ESC not yet powered) drains
// again. The drain writes nothing about it to the console: its caller does,
// once for the whole wait.
constexpr int ser_abort_poll_ms = 100;

struct serial_device {
    // 1 opened; -1 not opened (message on stderr, descriptor -1)
    int (*open)(const char* port, long baud, filedescriptor* fdp);
    // 0 set; -1 refused or a rate missing from the table
    int (*setspeed)(filedescriptor* fd, long baud);
    void (*close)(filedescriptor* fd);
    // 0 all bytes written and gone from the port; SER_PORT_ERROR; SER_ABORTED
    int (*send)(filedescriptor* fd, unsigned char* buf, size_t buflen);
    // 0 at least one byte came; -1 none came in time; SER_PORT_ERROR; SER_ABORTED
    int (*recv)(filedescriptor* fd, unsigned char* buf, size_t buflen);
    // 0 after a quiet line; SER_PORT_ERROR; SER_ABORTED; SER_LINE_BUSY
    int (*drain)(filedescriptor* fd, int display);
    int (*flush)(filedescriptor* fd);
    int flags;
    // recv that also tells how many bytes came (*got), so short answers show.
    int (*recvcount)(filedescriptor* fd, unsigned char* buf, size_t buflen, size_t* got);
    // Watches the port's waits with flag; nullptr ends the watch.
    void (*watchabort)(filedescriptor* fd, const std::atomic<bool>* flag);
    // The bytes received and not read yet, at once, without waiting: 0 or
    // more; SER_PORT_ERROR.
    int (*pending)(filedescriptor* fd);
    // drain that also tells how many bytes it dropped (*dropped).
    int (*draincount)(filedescriptor* fd, int display, size_t* dropped);
    // Waits up to us microseconds for a byte to arrive, without reading it:
    // 1 a byte is there (at once when one waits already); 0 none came;
    // SER_PORT_ERROR; SER_ABORTED (watched port).
    int (*waitinput)(filedescriptor* fd, long long us);
    // How long after the last send's first byte went on the wire the port
    // first saw a byte arrive, while that send waited for its bytes' wire
    // time to pass, in microseconds; -1 when none arrived meanwhile. A byte
    // already waiting when the send began is not counted (nor watched for).
    long long (*sendinput)(filedescriptor* fd);
    // Calls fn(ctx) each time recv or recvcount take bytes off the port (a
    // drain does not); fn nullptr ends it. Called on the receiving thread.
    void (*watchreceive)(filedescriptor* fd, void (*fn)(void* ctx), void* ctx);
    // Calls fn(ctx) each time a drain takes bytes off the port to drop them:
    // its quiet gap can begin only after them. fn nullptr ends it. Called on
    // the draining thread.
    void (*watchdrop)(filedescriptor* fd, void (*fn)(void* ctx), void* ctx);
};

extern serial_device* serdev;
extern serial_device serial_serdev;

extern const char progname[80];
extern const int serial_recv_timeout;  // ms

// Time-outs actually used. The defaults are the real ones; tests shorten them.
struct ser_timing_t {
    int recv_ms;   // gap between bytes, and per byte (plus one) in all
    int drain_ms;  // silence that ends a drain
    int drain_busy_ms = 2000;  // a drain gives up without silence
};
extern ser_timing_t ser_timing;
void ser_timing_reset();

// How long a receive of n bytes waits in all when no byte comes, counted
// from the last byte sent leaving the wire (ms).
inline long long ser_recv_timeout_ms(size_t n) { return (long long)ser_timing.recv_ms * (long long)(n + 1); }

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
