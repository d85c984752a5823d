// Client side of the ESC boot loader's serial protocol. One object serves one
// worker command: construct, ComOpen, the command's operations, ComClose.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "Boot_Header.h"
#include "FW_Header.h"
#include "VexaConfig.h"
#include "serial.h"
#include "types.h"

struct TFile {
    FILE* file;
    const char* filename;
};

// What the link saw of the line besides an operation's result.
enum class LineFault {
    None,
    // A drain found no quiet gap within its bound: the operation failed.
    Busy,
    // The login's wait for the ESC ended on the abort flag after a drain had
    // given up on the line, and no quiet gap of a drain's length came during it.
    NeverQuiet,
    // A byte came that the ESC was not asked for: one already waiting before a
    // question of a one-byte answer, one that came while a download record
    // was still on its way to the ESC, or one after the last answer. Answers
    // could no longer be told from stale ones: the operation failed.
    ExtraAnswer,
    // The ESC answered a download record with a byte the download does not
    // take there (FailedRecord() tells which and to which record).
    UnexpectedAnswer,
    // The ESC did not answer a download record within the answer's time-out
    // (FailedRecord() tells which record; its byte is 0).
    RecordNotAnswered,
    // The ESC answered a download record 'e' (FailedRecord() tells which).
    RecordError,
};

// The record that failed a download, and the answer byte it got.
struct RecordAnswer {
    unsigned char byte = 0;
    unsigned record = 0;    // the record's number in the image, from 1
    uint16_t address = 0;   // its DestAddr
};

// Why WriteMemory returned DOWNLOAD_ABORTED.
enum class DownloadStop {
    None,
    Aborted,   // the abort flag
    NotReady,  // no 'f' within ten receives
    Repeats,   // a sixth 'l'
};

class TThread {
public:
    virtual void ComPostMessage(int WindowHandle, int stat, int nr, const char* str) = 0;
    virtual ~TThread() {}
};

class ComThread : public TThread {
public:
    TFile File;
    ComCommand_t Command;
    int WindowHandle;
    filedescriptor UniFd;
    const char* DeviceName;
    uint32_t ReceiveCount;
    uint32_t TransmitCount;
    uint32_t Baud;
    bool noHeader;

    ComThread(unsigned baud, const char* devicename);
    void ComPostMessage(int WindowHandle, int stat, int nr, const char* str) override;
    ~ComThread() override;
    virtual void InformProgress_cb(int percent);
    // Tells each wait of the protocol's own, one that is no wait for the ESC's
    // answer: right before it, the pause after the baud change, the record's
    // optional last byte, the answer to a download's last record that loaders
    // of the 16-byte generation never send, the link's own bytes on the wire,
    // the quiet time after a download's last answer; a drain's quiet gap
    // only once the drain found it (a drain that gives up on a line without
    // a quiet gap, or is aborted, was no such wait). ms is the wait's length.
    // A wait that a byte ended early is told again with minus the part not
    // waited. Does nothing here.
    virtual void InformOwnWait_cb(int ms);
    // Called each time bytes of the ESC's reply came: the announcement, the
    // bytes of a header or record, an acknowledgement, an echo, a record's
    // answer (bytes that a drain drops, and line noise before the
    // announcement, do not count). Does nothing here.
    virtual void InformReceived_cb();
    // Tells a drain's quiet stretch, which becomes the drain's quiet gap
    // (told as the link's own wait) once it lasts long enough: true when a
    // drain begins and again each time it drops bytes (the line is quiet
    // from now on, as far as the drain knows), false when the drain has
    // ended (after its quiet gap was told). Does nothing here.
    virtual void InformDrainQuiet_cb(bool quiet);

    int ComOpen();
    int ComClose();
    // Why the latest ComOpen failed.
    ser_open_failure_t OpenFailure() const { return openFailure; }
    // The line fault that made an operation fail since ComOpen (the first
    // one seen); None when no operation failed on the line.
    LineFault Fault() const { return lineFault; }
    // The baud change's drain copies the dropped bytes to standard error
    // (while the link's console is verbose).
    bool DrainTrace = true;
    ComResult_t Login();
    int ChangeBaudTarget();
    ComResult_t ReadHwInfo(Boot_Header_t* header);
    ComResult_t ReadFwInfo(FW_Header_t* header);
    ComResult_t CheckFirmwareInitEE();
    ComResult_t ReadEeprom(EEConfig* config);
    int WriteEeprom(EEConfig* config);
    // Downloads the image of File.file behind its header region; see Record.h.
    // Returns WRITE_FILE_DONE, WRITE_FILE_ERROR or a DownloadFailure. Done
    // only once the line has stayed quiet after the last answer for longer
    // than any record took from its first byte to its answer (see
    // kQuietMarginMs); a byte the ESC was not asked for (waiting before a
    // record, arriving while a record is on the wire, or after the last
    // answer) fails the download (WRITE_FILE_ERROR, Fault() ExtraAnswer).
    int WriteMemory(uint32_t start, int32_t remaining, int32_t headersize, int blocksize);
    // Records the last WriteMemory sent (whole or in part).
    unsigned RecordsSent = 0;
    // Why the last WriteMemory returned DOWNLOAD_ABORTED; None otherwise.
    DownloadStop Stopped = DownloadStop::None;
    // The record that failed the last WriteMemory, and its answer (Fault()
    // UnexpectedAnswer, RecordNotAnswered or RecordError); or the record
    // whose owed answer had not come when the abort flag stopped it (Stopped
    // Aborted, Fault() unchanged, byte 0). Record 0 when there is none.
    RecordAnswer FailedRecord() const { return failedRecord; }
    // The last WriteMemory asked the boot loader for the download ('S'). From
    // then on the ESC may have begun to erase its firmware: anything but
    // WRITE_FILE_DONE leaves it with an incomplete image.
    bool DownloadRequested = false;

private:
    // Watches the port's waits with gAbortWorkerThread while it lives: they
    // end with SER_ABORTED once the flag is set. Every operation but the
    // record write uses one; the record write does not look at the flag by
    // design: once begun it runs to its end, bounded by its own time-outs.
    class AbortWatch {
    public:
        explicit AbortWatch(filedescriptor* fd) : fd_(fd) { Watch(&gAbortWorkerThread); }
        ~AbortWatch() { Watch(nullptr); }
        AbortWatch(const AbortWatch&) = delete;
        AbortWatch& operator=(const AbortWatch&) = delete;

    private:
        void Watch(const std::atomic<bool>* flag)
        {
            if (serdev->watchabort)  // a port table without the watch
                serdev->watchabort(fd_, flag);
        }
        filedescriptor* fd_;
    };
    ser_open_failure_t openFailure;
    LineFault lineFault = LineFault::None;
    RecordAnswer failedRecord;
    // Bytes that receive() takes count as the ESC's reply (InformReceived_cb).
    bool countReceived = true;
    static void BytesReceived(void* self);
    static void BytesDropped(void* self);
    // Keeps the first fault seen.
    void noteFault(LineFault fault)
    {
        if (lineFault == LineFault::None)
            lineFault = fault;
    }
    // The port's rate: Baud once open, the agreed one after the baud change.
    long lineBaud = 0;

    // The port layer's drain, with dropped also how many bytes it dropped
    // (where the port table tells); the quiet gap it found is told as the
    // link's own wait.
    int drainTold(int display, size_t* dropped);
    // drainTold; a line that does not fall quiet is the object's fault.
    int drain(int display = 0, size_t* dropped = nullptr);
    // Before a question that the ESC answers with one byte: 0 when no byte
    // waits to be read (or the port table cannot tell); a byte waiting is an
    // answer not owed (ExtraAnswer, -1); SER_PORT_ERROR. Does not wait.
    int nothingWaiting();
    // After a command's last answer: the line must stay quiet for quietMs (at
    // least a drain's quiet gap); a byte that comes is an answer not owed
    // (ExtraAnswer, -1), or a line that never falls quiet (Busy).
    int quietAfterLastAnswer(int quietMs);
    // Sends a download record of len bytes. The ESC answers it only once its
    // last byte has reached it: *begun is when the send began, *earliest the
    // soonest its answer can come (the record's time on the wire, less the
    // tolerance of the two ends' rates), *wireEnd when its last byte has
    // left. 0 when sent; -1 with ExtraAnswer when the port saw a byte arrive
    // before *earliest while the send waited for the bytes' wire time;
    // SER_PORT_ERROR, SER_ABORTED.
    int sendRecord(const unsigned char* wire, size_t len, std::chrono::steady_clock::time_point* begun,
                   std::chrono::steady_clock::time_point* wireEnd,
                   std::chrono::steady_clock::time_point* earliest);
    // How long len bytes take on the wire at the line's rate, 10 bits a
    // byte, in nanoseconds; 0 while the rate is unknown.
    long long wireTimeNs(size_t len) const { return lineBaud > 0 ? 10000000000LL * (long long)len / lineBaud : 0; }
    int send(const void* data, size_t len);
    int receive(void* dest, size_t len, size_t* got = nullptr);
    // Receives exactly len bytes into dest (cleared first): true only when all came.
    bool receiveWhole(void* dest, size_t len);
};

// A program's link object (its SerCommunication): forwards the link's progress
// to the worker's reports, Events being anything with SetGaugeProcessValue(int).
template <class Events>
class ProgressLink : public ComThread {
public:
    // devicename is not copied: it must outlive the object.
    ProgressLink(unsigned int baud, const char* devicename, Events* frame)
        : ComThread(baud, devicename), WidgetFrame(frame)
    {
    }
    void InformProgress_cb(int percent) override { WidgetFrame->SetGaugeProcessValue(percent); }

    Events* WidgetFrame;
};

// WriteMemory's results besides WRITE_FILE_DONE and WRITE_FILE_ERROR.
enum DownloadFailure : int {
    // Abort (seen in every wait of the download), no start confirmation from
    // the ESC, or a record repeated too often.
    DOWNLOAD_ABORTED = -1,
    // The image is larger than the ESC takes, or its end lies above address
    // 0xFFFF; nothing was sent.
    DOWNLOAD_IMAGE_TOO_LARGE = -20,
};

// The ESC's rate may differ from the link's by this much (per cent): a
// record's time on the wire is reckoned this much shorter.
constexpr int kRateTolerancePercent = 5;

// The quiet time after a download's last answer outlasts the longest time
// from a record's first byte to its answer, plus the longest time from an
// answer to the next record's first byte, by this much (ms): the slack of a
// busy machine in taking an answer and in sending the next record.
constexpr int kQuietMarginMs = 100;

// Command and answer bytes of the boot loader.
constexpr unsigned char LoginChar = 0xEA;
constexpr unsigned char AnnounceChar = 0x40;
constexpr unsigned char ReadCurFWInfoChar = 'I';
constexpr unsigned char WriteEepromChar = 'W';
