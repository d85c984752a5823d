#include "ComThread.h"

#include <chrono>
#include <cstring>
#include <vector>

#include <unistd.h>

std::atomic<bool> gAbortWorkerThread{false};

namespace {
bool aborted() { return gAbortWorkerThread.load(); }

// The console line for a drain that found no quiet gap within its bound;
// each wait tells it once.
void TellLineBusy()
{
    if (LinkConsoleVerbose())
        fprintf(stderr, "%s: ser_drain(): the line does not fall silent\n", progname);
}
}  // namespace

ComThread::ComThread(unsigned baud, const char* devicename)
    : File{nullptr, "default.txt"},
      Command(DONE),
      WindowHandle(0),
      DeviceName(devicename),
      ReceiveCount(0),
      TransmitCount(0),
      Baud(baud),
      noHeader(false)
{
    UniFd.ifd = -1;  // not open: a close without an open closes nothing
}

void ComThread::ComPostMessage(int, int, int, const char*) {}

ComThread::~ComThread() {}

void ComThread::InformProgress_cb(int) {}

void ComThread::InformOwnWait_cb(int) {}

void ComThread::InformReceived_cb() {}

void ComThread::InformDrainQuiet_cb(bool) {}

void ComThread::BytesReceived(void* self)
{
    auto* link = static_cast<ComThread*>(self);
    if (link->countReceived)
        link->InformReceived_cb();
}

void ComThread::BytesDropped(void* self) { static_cast<ComThread*>(self)->InformDrainQuiet_cb(true); }

int ComThread::drainTold(int display, size_t* dropped)
{
    InformDrainQuiet_cb(true);
    const int r = dropped && serdev->draincount ? serdev->draincount(&UniFd, display, dropped)
                                                : serdev->drain(&UniFd, display);
    if (r == 0)
        InformOwnWait_cb(ser_timing.drain_ms);  // the quiet gap it found
    InformDrainQuiet_cb(false);
    return r;
}

int ComThread::drain(int display, size_t* dropped)
{
    const int r = drainTold(display, dropped);
    if (r == SER_LINE_BUSY) {
        TellLineBusy();
        noteFault(LineFault::Busy);
    }
    return r;
}

int ComThread::nothingWaiting()
{
    const int waiting = serdev->pending ? serdev->pending(&UniFd) : 0;  // a table that cannot tell: 0
    if (waiting <= 0)
        return waiting < 0 ? SER_PORT_ERROR : 0;
    noteFault(LineFault::ExtraAnswer);
    return -1;
}

int ComThread::quietAfterLastAnswer(int quietMs)
{
    if (!serdev->waitinput) {
        // A port table that cannot wait for input: a drain, whose quiet gap
        // is the quiet time.
        size_t dropped = 0;  // stays 0 with a port table that cannot tell
        const int r = drain(0, &dropped);
        if (r != 0 || dropped == 0)
            return r;
        noteFault(LineFault::ExtraAnswer);
        return -1;
    }
    using Clock = std::chrono::steady_clock;
    InformOwnWait_cb(quietMs);
    const Clock::time_point begun = Clock::now();
    const int r = serdev->waitinput(&UniFd, 1000LL * quietMs);
    if (r != 1)
        return r;
    // A byte came: the quiet time ended there.
    const long long waitedMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begun).count();
    if (waitedMs < quietMs)
        InformOwnWait_cb(-int(quietMs - waitedMs));
    // A line that does not fall quiet at all, or an answer not owed; the
    // download has failed either way, also when the drain that tells which
    // is aborted.
    if (drain() == SER_LINE_BUSY)
        return SER_LINE_BUSY;
    noteFault(LineFault::ExtraAnswer);
    return -1;
}

int ComThread::sendRecord(const unsigned char* wire, size_t len, std::chrono::steady_clock::time_point* begun,
                          std::chrono::steady_clock::time_point* wireEnd,
                          std::chrono::steady_clock::time_point* earliest)
{
    using Clock = std::chrono::steady_clock;
    using std::chrono::microseconds;
    const Clock::time_point start = Clock::now();
    *begun = start;
    const int r = send(wire, len);
    const Clock::time_point sent = Clock::now();
    // The record's time on the wire; an answer cannot come sooner, less the
    // tolerance of the two ends' rates.
    const long long wireUs = wireTimeNs(len) / 1000;
    const long long earliestUs = wireUs * (100 - kRateTolerancePercent) / 100;
    *wireEnd = std::max(sent, start + microseconds(wireUs));
    *earliest = start + microseconds(earliestUs);
    if (r != 0)
        return r;
    // A byte that came while the send waited for the record to leave.
    const long long seenUs = serdev->sendinput ? serdev->sendinput(&UniFd) : -1;
    if (seenUs >= 0 && seenUs < earliestUs) {
        noteFault(LineFault::ExtraAnswer);
        return -1;
    }
    return 0;
}

int ComThread::send(const void* data, size_t len)
{
    // The answer cannot come before the bytes have left.
    if (lineBaud > 0)
        InformOwnWait_cb(int((wireTimeNs(len) + 999999) / 1000000));
    return serdev->send(&UniFd, (unsigned char*)data, len);
}

int ComThread::receive(void* dest, size_t len, size_t* got)
{
    return serdev->recvcount(&UniFd, (unsigned char*)dest, len, got);
}

bool ComThread::receiveWhole(void* dest, size_t len)
{
    std::memset(dest, 0, len);
    size_t got = 0;
    if (receive(dest, len, &got) == 0 && got == len)
        return true;
    std::memset(dest, 0, len);  // nothing half-read survives
    return false;
}

int ComThread::ComOpen()
{
    if (Baud == 0)
        return 0;
    ser_clear_open_failure();
    lineFault = LineFault::None;
    const int opened = serdev->open(DeviceName, long(Baud), &UniFd);
    openFailure = opened == 1 ? ser_open_failure_t{} : ser_last_open_failure();
    lineBaud = opened == 1 ? long(Baud) : 0;
    if (opened == 1 && serdev->watchreceive)
        serdev->watchreceive(&UniFd, &ComThread::BytesReceived, this);
    if (opened == 1 && serdev->watchdrop)
        serdev->watchdrop(&UniFd, &ComThread::BytesDropped, this);
    return opened;
}

int ComThread::ComClose()
{
    if (UniFd.ifd != -1 && serdev->watchreceive)
        serdev->watchreceive(&UniFd, nullptr, nullptr);
    if (UniFd.ifd != -1 && serdev->watchdrop)
        serdev->watchdrop(&UniFd, nullptr, nullptr);
    serdev->close(&UniFd);
    UniFd.ifd = -1;
    return 0;
}

ComResult_t ComThread::Login()
{
    AbortWatch watch(&UniFd);
    // An abort in any wait of the login, also in its first drain, is an abort.
    auto failed = [](int r) { return r == SER_ABORTED ? LOGIN_TARGET_ABORT : LOGIN_TARGET_ERROR; };
    ComPostMessage(WindowHandle, 'S', 0, "Warte auf LOGIN ...");
    unsigned char login = LoginChar;
    // Until the ESC announces itself a line that floats or chatters is normal:
    // the drain goes on until the line falls quiet or the flag ends the wait.
    // An abort in it tells that the line was never quiet once a drain has
    // given up on it, or once the aborted drain ran for a gap's length and
    // dropped bytes; a drain that ends quiet is the gap that rules it out for
    // the rest of the wait.
    bool busy = false;
    int r;
    for (;;) {
        size_t dropped = 0;  // stays 0 with a port table that cannot tell
        const auto begun = std::chrono::steady_clock::now();
        r = drainTold(0, &dropped);
        if (r == SER_ABORTED && dropped > 0 &&
            std::chrono::steady_clock::now() - begun >= std::chrono::milliseconds(ser_timing.drain_ms))
            busy = true;
        if (r != SER_LINE_BUSY)
            break;
        if (!busy)
            TellLineBusy();
        busy = true;
    }
    if (r == SER_ABORTED && busy)
        noteFault(LineFault::NeverQuiet);
    if (r == 0)
        r = send(&login, 1);
    if (r != 0)
        return failed(r);

    // Wait for the announcement; no overall limit, the abort flag ends it.
    // Other bytes are line noise, no reply of the ESC's.
    unsigned char AliveChar = 0;
    countReceived = false;
    bool stopped = false;
    for (;;) {
        if ((stopped = aborted()))
            break;
        r = receive(&AliveChar, 1);
        if ((stopped = r == SER_PORT_ERROR || r == SER_ABORTED))
            break;
        if (r == 0 && (AliveChar == AnnounceChar || AliveChar == '#'))
            break;
    }
    countReceived = true;
    if (stopped)
        return r == SER_PORT_ERROR ? LOGIN_TARGET_ERROR : LOGIN_TARGET_ABORT;
    InformReceived_cb();  // the announcement

    if ((r = send(&login, 1)) != 0)
        return failed(r);
    ComPostMessage(WindowHandle, 'S', 0, "Verbindungsaufbau...");
    int ret = receive(&AliveChar, 1);
    if (ret == SER_PORT_ERROR || ret == SER_ABORTED)
        return failed(ret);
    if ((r = drain()) != 0)
        return failed(r);
    if (ret == 0 && AliveChar == '#')
        return LOGIN_TARGET_DONE;

    char text[256];
    snprintf(text, sizeof text, "Falsche Antwort: %c , ret: %d\n", AliveChar, ret);
    ComPostMessage(WindowHandle, 'R', 0, text);
    return LOGIN_TARGET_ERROR;
}

int ComThread::ChangeBaudTarget()
{
    AbortWatch watch(&UniFd);
    uint32_t max_target_baud = 9600;
    unsigned char cmd = 'B';
    if (send(&cmd, 1) != 0)
        return -1;
    size_t got = 0;
    int r = receive(&max_target_baud, 4, &got);
    if (r == SER_PORT_ERROR || r == SER_ABORTED)
        return -1;
    if (got != 4) {
        // No answer, or a proposal cut short: nothing usable came.
        if (got != 0)
            max_target_baud = 9600;
        if (LinkConsoleVerbose())
            printf("Change-Baud Failed answer was: %d\n", int(max_target_baud));
        return -1;
    }
    // A proposal outside 9600..115200, or one the port layer cannot set, is
    // not confirmed: both sides stay at 9600.
    if (max_target_baud - 9600u > 105600u || !ser_baud_supported(long(max_target_baud))) {
        if (LinkConsoleVerbose())
            printf("Ungueltige Antwort als Baudrate versuche Default 9600...\n");
        max_target_baud = 9600;
    } else {
        cmd = 'b';
        if (send(&cmd, 1) != 0)
            return -1;
    }
    InformOwnWait_cb(90);
    usleep(90000);
    if (serdev->setspeed(&UniFd, long(max_target_baud)) != 0)
        return -1;
    lineBaud = long(max_target_baud);
    if (drain(DrainTrace && LinkConsoleVerbose() ? 1 : 0) != 0)
        return -1;
    return int(max_target_baud);
}

ComResult_t ComThread::ReadHwInfo(Boot_Header_t* header)
{
    AbortWatch watch(&UniFd);
    unsigned char cmd = 'H';
    bool ok = drain() == 0 && send(&cmd, 1) == 0 && receiveWhole(header, sizeof *header);
    ok = drain() == 0 && ok;
    return ok ? READ_TARGET_HW_INFO_DONE : READ_TARGET_HW_INFO_ERROR;
}

ComResult_t ComThread::ReadFwInfo(FW_Header_t* header)
{
    AbortWatch watch(&UniFd);
    unsigned char cmd = 'F';
    bool ok = drain() == 0 && send(&cmd, 1) == 0 && receiveWhole(header, sizeof *header);
    ok = drain() == 0 && ok;
    return ok ? READ_TARGET_FW_INFO_DONE : READ_TARGET_FW_INFO_ERROR;
}

ComResult_t ComThread::CheckFirmwareInitEE()
{
    AbortWatch watch(&UniFd);
    unsigned char cmd = ReadCurFWInfoChar;
    unsigned char response = 0;
    if (drain() != 0 || send(&cmd, 1) != 0)
        return CHECK_FIRMWARE_INIT_EE_ERROR;
    int r = receive(&response, 1);
    if (drain() != 0 || r != 0 || response == '-')
        return CHECK_FIRMWARE_INIT_EE_ERROR;
    return CHECK_FIRMWARE_INIT_EE_DONE;
}

ComResult_t ComThread::ReadEeprom(EEConfig* config)
{
    AbortWatch watch(&UniFd);
    std::vector<unsigned char> rxbuf(2048, 0);
    unsigned char cmd = 'R';
    // A record that does not come whole is no record: the destination is
    // cleared first and a short transfer is an error.
    std::memset(config, 0, sizeof *config);
    if (drain() != 0 || send(&cmd, 1) != 0)
        return READ_EEPROM_ERROR;
    int r = receive(&rxbuf[0], 1);
    if (r == SER_PORT_ERROR || r == SER_ABORTED)
        return READ_EEPROM_ERROR;
    if (r != 0 || rxbuf[0] != 'r') {
        InformProgress_cb(0);
        drain();
        return READ_EEPROM_ERROR;
    }
    rxbuf[0] = 0;
    size_t received = 0;
    for (unsigned i = 0; i <= EECONFIG_SIZE; ++i) {
        // The byte behind the record is optional: its time-out is no failure.
        if (i == EECONFIG_SIZE)
            InformOwnWait_cb(int(ser_recv_timeout_ms(1)));
        r = receive(&rxbuf[i], 1);
        fflush(stdout);
        if (r == SER_PORT_ERROR || r == SER_ABORTED)
            return READ_EEPROM_ERROR;
        if (r != 0)
            break;
        ++received;
        InformProgress_cb(int(100 * i / EECONFIG_SIZE));
    }
    if (drain() != 0 || received < EECONFIG_SIZE)
        return READ_EEPROM_ERROR;
    std::memcpy(config, rxbuf.data(), EECONFIG_SIZE);
    InformProgress_cb(100);
    return READ_EEPROM_DONE;
}

int ComThread::WriteEeprom(EEConfig* config)
{
    unsigned char cmd = WriteEepromChar;
    unsigned char ack = 0;
    if (drain() != 0 || send(&cmd, 1) != 0)
        return WRITE_EEPROM_ERROR;
    int r = receive(&ack, 1);
    if (r == SER_PORT_ERROR)
        return WRITE_EEPROM_ERROR;
    unsigned char cap[2] = {0, 0};
    size_t gotLow = 0, gotHigh = 0;
    if (r == 0 && ack == 'w') {
        if (receive(&cap[0], 1, &gotLow) == SER_PORT_ERROR ||
            receive(&cap[1], 1, &gotHigh) == SER_PORT_ERROR)
            return WRITE_EEPROM_ERROR;
    }
    // A refused 'W', or a capacity that did not come whole.
    if (r != 0 || ack != 'w' || gotLow != 1 || gotHigh != 1) {
        InformProgress_cb(0);
        drain();
        return WRITE_EEPROM_ERROR;
    }
    const unsigned count = unsigned(cap[0]) | (unsigned(cap[1]) << 8);
    if (count < EECONFIG_SIZE) {
        if (LinkConsoleVerbose())
            printf("EE-Prom-Datensatz zu gro\xc3\x9f fuer Bootlader: Bytes:%lu, Es wird sicherheitshalber "
                   "nichts geschrieben!\n",
                   (unsigned long)EECONFIG_SIZE);
        return -1;
    }
    const unsigned char* record = reinterpret_cast<const unsigned char*>(config);
    for (unsigned n = 0; n < count; ++n) {
        unsigned char out = n < EECONFIG_SIZE ? record[n] : 0;  // filler bytes are zero
        unsigned char echo_char = 0;
        if (send(&out, 1) != 0)
            return WRITE_EEPROM_ERROR;
        r = receive(&echo_char, 1);
        if (r != 0) {
            // A missing echo: the ESC did not take the whole record.
            if (r != SER_PORT_ERROR)
                drain();
            return WRITE_EEPROM_ERROR;
        }
        if (echo_char != out) {
            // The ESC echoes what it received: it holds another byte than sent.
            if (LinkConsoleVerbose())
                printf("Echo differs at byte %u: sent 0x%02X, echoed 0x%02X; write stopped\n", n, out, echo_char);
            drain();
            return WRITE_EEPROM_ERROR;
        }
        InformProgress_cb(int(100u * (n + 1) / count));
    }
    if (drain() != 0)
        return WRITE_EEPROM_ERROR;
    return WRITE_EEPROM_DONE;
}
