// escdriver: drives one ESC through the device link from the command line,
// the way the programs do. A development tool; `escdriver --help` tells its
// commands and options.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ComThread.h"
#include "DeviceSession.h"
#include "FileUtil.h"
#include "PortFailure.h"
#include "Record.h"
#include "UpdateFile.h"

namespace {

struct Options {
    std::string port, command, file;
    double timeout = -1;
    int block = -1;
    bool force = false;
    bool trace = false;
};

// Ends the command's time-out, if one runs (defined with it below): fail()
// calls it before the program exits, so that no thread is left behind.
void StopTimeout();

[[noreturn]] void fail(const std::string& what)
{
    fprintf(stderr, "escdriver: %s\n", what.c_str());
    StopTimeout();
    exit(1);
}

// The longest --timeout, in seconds (a day): far within what the clock holds.
constexpr double kMaxTimeoutS = 86400;

const char kUsage[] =
    "usage: escdriver PORT read OUT.qcf     log in, agree the rate, read both headers (printed) and the\n"
    "                                       configuration record, and write the record to OUT.qcf\n"
    "       escdriver PORT write IN.qcf     log in, agree the rate, write the 386-byte record of IN.qcf\n"
    "       escdriver PORT flash FILE.qfu   log in, agree the rate, read both headers (printed) and\n"
    "                                       download the firmware image of the update file\n"
    "       escdriver --help                this text\n"
    "PORT is the serial port (/dev/ttyUSB0). Apply or cycle the ESC's power once the command waits.\n"
    "Options, anywhere on the line:\n"
    "  --timeout S  end the command once S seconds passed in which no byte came from the ESC; every\n"
    "               byte of its reply starts them again, and the link's own waits (a drain's quiet\n"
    "               gap, the pause after the baud change, its own bytes on the wire, the quiet time\n"
    "               after a download's last answer) do not count. S is a number of seconds from 0\n"
    "               to 86400 (0.5, 2, 1e2); 2 or more suits a sound ESC.\n"
    "               Without it the command waits for the ESC as long as it takes.\n"
    "  --block N    flash: N data bytes per record, a whole number from 1 to 3070 (the boot loaders\n"
    "               take 16 up to version 3, 2048 in versions 4 to 10), instead of the size the\n"
    "               boot loader's version asks for\n"
    "  --force      flash: download a file whose header names another device\n"
    "  --trace      copy the bytes that the baud change's drain drops to standard error\n"
    "On success it prints result=<result> and exits 0. On standard error it says once that it\n"
    "waits for the ESC, and a failure ends with one line there that says why and exits 1 (the\n"
    "port layer's own messages, and with --trace the dropped bytes, go there too). A wrong\n"
    "command line prints one line that names the argument and what is wrong, then this text,\n"
    "and exits 2 before the port is opened.\n";

// A wrong command line: what is wrong, then the usage.
[[noreturn]] void usage(const std::string& what)
{
    fprintf(stderr, "escdriver: %s\n", what.c_str());
    fputs(kUsage, stderr);
    exit(2);
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// "2 s", "0.5 s"; unit "" for the bare number.
std::string Seconds(double s, const char* unit = " s")
{
    char text[48];
    snprintf(text, sizeof text, "%g%s", s, unit);
    return text;
}

// A number of seconds from 0 to kMaxTimeoutS, written as strtod reads it;
// nothing else (no empty text, no nan or inf, no leading space).
bool ParseSeconds(const std::string& text, double* seconds)
{
    if (text.empty() || isspace((unsigned char)text[0]))
        return false;
    char* end = nullptr;
    errno = 0;
    const double s = strtod(text.c_str(), &end);
    if (*end || errno == ERANGE || !std::isfinite(s) || s < 0 || s > kMaxTimeoutS)
        return false;
    *seconds = s == 0 ? 0 : s;  // -0 as 0
    return true;
}

// A record size the link can send: decimal digits, 1 to RECORD_MAX_DATA.
bool ParseBlock(const std::string& text, int* block)
{
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long n = strtol(text.c_str(), nullptr, 10);
    if (n < 1 || n > RECORD_MAX_DATA)
        return false;
    *block = int(n);
    return true;
}

Options parse(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(kUsage, stdout);
            exit(0);
        }
    }
    Options o;
    std::vector<std::string> pos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage(a + " needs a value");
            return argv[++i];
        };
        if (a == "--timeout") {
            const std::string v = value();
            if (!ParseSeconds(v, &o.timeout))
                usage("--timeout " + Quoted(v) + ": not a number of seconds from 0 to " + Seconds(kMaxTimeoutS, ""));
        } else if (a == "--block") {
            const std::string v = value();
            if (!ParseBlock(v, &o.block))
                usage("--block " + Quoted(v) + ": not a record size the link can send (1 to " +
                      std::to_string(RECORD_MAX_DATA) + " data bytes)");
        } else if (a == "--force") {
            o.force = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a.size() > 1 && a[0] == '-') {
            usage("unknown option " + Quoted(a));
        } else {
            pos.push_back(a);
        }
    }
    if (pos.size() >= 2 && pos[1] != "read" && pos[1] != "write" && pos[1] != "flash")
        usage(Quoted(pos[1]) + " is no command (read, write or flash)");
    switch (pos.size()) {
    case 0:
        usage("no PORT, command and file given");
    case 1:
        usage("no command and file after the port " + Quoted(pos[0]));
    case 2:
        usage("no file after the command " + Quoted(pos[1]));
    case 3:
        break;
    default:
        usage("unexpected argument " + Quoted(pos[3]) + " after the file");
    }
    o.port = pos[0];
    o.command = pos[1];
    o.file = pos[2];
    return o;
}

// Sets the abort flag once the given time passes without a Rearm, unless
// stopped first; the link's own waits push the time back (Extend), and take
// it back when they were none. A drain's quiet stretch may still become its
// quiet gap, one of those waits: while it lasts it is held back, and the time
// counts only from when it began once a dropped byte ends it or the drain
// ends without it. Every wait of the command is bounded so: the link watches
// the flag in all of them but the record write's, which ends by its own
// time-outs.
class AbortTimer {
public:
    using Clock = std::chrono::steady_clock;

    explicit AbortTimer(double seconds) : period_(seconds)
    {
        if (seconds < 0)
            return;
        deadline_ = Clock::now() + Period();
        thread_ = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_);
            while (!stop_) {
                if (expiredLocked()) {
                    fired_ = true;
                    gAbortWorkerThread = true;
                    return;
                }
                // A quiet stretch changes only by what the link tells.
                if (quietSince_ != Clock::time_point())
                    cv_.wait(lock);
                else
                    cv_.wait_until(lock, deadline_);
            }
        });
    }
    ~AbortTimer() { Stop(); }
    AbortTimer(const AbortTimer&) = delete;
    AbortTimer& operator=(const AbortTimer&) = delete;

    // A byte came from the ESC: the next one gets the whole time.
    void Rearm()
    {
        change([this] { deadline_ = Clock::now() + Period(); });
    }

    // A wait of the link's own follows (ms > 0): it does not count against
    // the time; ms < 0 takes such a time back.
    void Extend(int ms)
    {
        change([&] { deadline_ += std::chrono::milliseconds(ms); });
    }

    // A drain's line is quiet from now on (quiet), or the drain has ended.
    void DrainQuiet(bool quiet)
    {
        change([&] { quietSince_ = quiet ? Clock::now() : Clock::time_point(); });
    }

    // The time-out set the abort flag.
    bool Fired() const { return fired_; }
    double TimeoutSeconds() const { return period_; }

    // The command is over: the flag is not set any more.
    void Stop()
    {
        change([this] { stop_ = true; });
        if (thread_.joinable())
            thread_.join();
    }

private:
    Clock::duration Period() const
    {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_));
    }

    // The time counted has passed: up to the quiet stretch's beginning while
    // one runs.
    bool expiredLocked() const
    {
        return (quietSince_ != Clock::time_point() ? quietSince_ : Clock::now()) >= deadline_;
    }

    // Changes the state, and wakes the thread where its wait no longer fits:
    // the time has passed (a deadline moved into the past ends the command
    // now, before the link's next wait could extend it again), the deadline
    // came closer, the quiet stretch it waits out has ended, or the command
    // is over. A deadline moved later, the usual change for every byte from
    // the ESC, is seen when the thread's wait ends.
    template <class Change>
    void change(Change apply)
    {
        bool wake;
        {
            std::lock_guard<std::mutex> lock(m_);
            const Clock::time_point deadline = deadline_;
            const bool quiet = quietSince_ != Clock::time_point();
            apply();
            wake = stop_ || expiredLocked() || deadline_ < deadline || (quiet && quietSince_ == Clock::time_point());
        }
        if (wake)
            cv_.notify_all();
    }

    double period_;
    std::mutex m_;
    std::condition_variable cv_;
    Clock::time_point deadline_;
    Clock::time_point quietSince_;  // zero: no drain's quiet stretch runs
    bool stop_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// The command's time-out, while it runs.
AbortTimer* gTimer = nullptr;

void StopTimeout()
{
    if (gTimer)
        gTimer->Stop();
}

// Progress as the programs see it, one line per change; each byte from the
// ESC rearms the time-out, and the link's own waits extend it.
class DriverLink : public ComThread {
public:
    using ComThread::ComThread;
    bool showProgress = false;
    int last = -1;
    AbortTimer* timer = nullptr;
    void InformProgress_cb(int percent) override
    {
        if (showProgress && percent != last)
            printf("progress=%d\n", percent);
        last = percent;
    }
    void InformOwnWait_cb(int ms) override
    {
        if (timer)
            timer->Extend(ms);
    }
    void InformReceived_cb() override
    {
        if (timer)
            timer->Rearm();
    }
    void InformDrainQuiet_cb(bool quiet) override
    {
        if (timer)
            timer->DrainQuiet(quiet);
    }
};

// "record 2 (address 0x1800)".
std::string RecordText(const RecordAnswer& r)
{
    char text[64];
    snprintf(text, sizeof text, "record %u (address 0x%04X)", r.record, unsigned(r.address));
    return text;
}

// The step's failure, and the line's fault when that made it fail.
std::string Failure(const DriverLink& link, const std::string& what)
{
    const std::string gap = Seconds(ser_timing.drain_ms / 1000.0);  // a drain's quiet gap
    const RecordAnswer failed = link.FailedRecord();
    const std::string record = RecordText(failed);
    switch (link.Fault()) {
    case LineFault::Busy:
        return what + ": the port receives data without a pause of " + gap;
    case LineFault::NeverQuiet:
        return what + "; the port received data without a pause of " + gap + " all the while";
    case LineFault::ExtraAnswer:
        return what + ": the port received an answer the ESC was not asked for";
    case LineFault::UnexpectedAnswer:
        return what + ": the ESC answered " + record + " with " + AnswerByteText(failed.byte) +
               ", which is no answer to a record there";
    case LineFault::RecordNotAnswered:
        return what + ": the ESC did not answer " + record + " within " + Seconds(ser_recv_timeout_ms(1) / 1000.0);
    case LineFault::RecordError:
        return what + ": the ESC reported an error (" + AnswerByteText(failed.byte) + ") for " + record;
    case LineFault::None:
        break;
    }
    return what;
}

std::vector<unsigned char> readFile(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        fail("cannot open " + path + ": " + strerror(errno));
    std::vector<unsigned char> data;
    unsigned char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        data.insert(data.end(), buf, buf + n);
    bool bad = ferror(f);
    fclose(f);
    if (bad)
        fail("cannot read " + path);
    return data;
}

void writeFileAtomically(const std::string& path, const void* data, size_t size)
{
    std::string error;
    if (!WriteFileAtomically(path, data, size, &error))
        fail("cannot write " + error);
}

void printHeaders(const Boot_Header_t& hw, const FW_Header_t& fw)
{
#define U(s, f) printf(#f "=%lu\n", (unsigned long)s.f)
#define S(s, f) printf(#f "=%ld\n", (long)s.f)
    U(hw, HW_ID);
    U(hw, HW_SerialNumber);
    U(hw, HW_TypeCompat);
    U(hw, HW_Version);
    U(hw, HW_Type);
    U(hw, HW_Variant);
    U(hw, HW_Offset);
    U(hw, HW_Size);
    U(hw, HW_PSize);
    U(hw, HW_EE_ZustatzEtc);
    U(hw, HW_CryptMethod);
    U(hw, HW_Crc);
    S(hw, HW_AmpOffs);
    U(hw, HW_AmpGain);
    U(fw, FW_ID);
    U(fw, FW_SerialNumber);
    U(fw, FW_Compat);
    printf("FW_Version=%s\n", FormatFirmwareVersion(fw.FW_Version).c_str());
    U(fw, FW_Type);
    U(fw, FW_Variant);
    U(fw, FW_Offset);
    U(fw, FW_Size);
    U(fw, FW_PSize);
    U(fw, FW_EESize);
    U(fw, FW_CryptMethod);
    U(fw, FW_Crc);
#undef U
#undef S
}

// How a step ended that did not succeed: aborted by the command's time-out,
// or failed with its result.
std::string Ended(const std::string& step, int result)
{
    if (gTimer && gTimer->Fired())
        return step + " aborted: no byte came from the ESC for " + Seconds(gTimer->TimeoutSeconds());
    return step + " failed: " + ComResultName(result);
}

// consequence: what the failure left behind, after the reason.
void check(const DriverLink& link, int result, int done, const char* step, const char* consequence = "")
{
    if (result != done)
        fail(Failure(link, Ended(step, result)) + consequence);
}

}  // namespace

int main(int argc, char** argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    Options o = parse(argc, argv);

    std::vector<unsigned char> input;
    if (o.command == "write") {
        input = readFile(o.file);
        if (input.size() != EECONFIG_SIZE)
            fail(o.file + " holds " + std::to_string(input.size()) + " bytes, a configuration record has " +
                 std::to_string(EECONFIG_SIZE));
    }
    FILE* image = nullptr;
    if (o.command == "flash") {
        image = fopen(o.file.c_str(), "rb");
        if (!image)
            fail("cannot open " + o.file + ": " + strerror(errno));
    }

    DriverLink link(9600, o.port.c_str());
    link.DrainTrace = o.trace;
    if (link.ComOpen() != 1)
        fail("cannot open port " + o.port);

    // The time-out bounds every wait for the ESC; each step rearms it.
    AbortTimer timer(o.timeout);
    link.timer = &timer;
    gTimer = &timer;

    // The connect every program makes; read also takes the record with it.
    ConnectPlan plan;
    if (o.command == "read")
        plan.afterHeaders = [](const Boot_Header_t&, const FW_Header_t&) { return AfterHeaders::ReadRecord; };
    // The ESC announces itself once powered.
    fprintf(stderr, "escdriver: waiting for the ESC: apply or cycle its power\n");
    ConnectOutcome connect = RunConnect(link, plan);
    if (!connect.answered) {
        link.ComClose();
        fail(Failure(link, connect.result == LOGIN_TARGET_ABORT ? "login aborted: no answer from the ESC"
                                                                  : "login failed"));
    }
    printf("baud=%u\n", unsigned(connect.baud));
    if (!connect.headers) {
        link.ComClose();
        fail(Failure(link, Ended(connect.result == LOGIN_TARGET_ERROR ? "baud change" : "header read", connect.result)));
    }
    const Boot_Header_t& hw = connect.hw;
    const FW_Header_t& fw = connect.fw;
    if (o.command != "write")
        printHeaders(hw, fw);

    int result;
    if (o.command == "read") {
        link.ComClose();
        check(link, connect.haveRecord ? READ_EEPROM_DONE : connect.result, READ_EEPROM_DONE, "record read");
        result = READ_EEPROM_DONE;
        writeFileAtomically(o.file, &connect.record, sizeof connect.record);
        printf("result=%s\n", ComResultName(result));
        return 0;
    }
    if (o.command == "write") {
        EEConfig config;
        memcpy(&config, input.data(), sizeof config);
        link.showProgress = true;
        result = link.WriteEeprom(&config);
        link.ComClose();
        check(link, result, WRITE_EEPROM_DONE, "record write");
        printf("result=%s\n", ComResultName(result));
        return 0;
    }

    // flash
    FW_Header_t fileHeader;
    memset(&fileHeader, 0, sizeof fileHeader);
    if (fread(&fileHeader, 1, sizeof fileHeader, image) != sizeof fileHeader || fseek(image, 0, SEEK_SET) != 0) {
        link.ComClose();
        fail(o.file + " is too short for an update file");
    }
    if (!o.force && !FirmwareFitsDevice(fileHeader, hw)) {
        link.ComClose();
        fail(o.file + " is not made for this ESC (FW_ID/FW_SerialNumber differ from HW_ID/HW_SerialNumber)");
    }
    int block = o.block;
    if (block < 0) {
        block = DownloadRecordSize(hw.HW_Version);
        if (block == 0) {
            link.ComClose();
            fail("boot-loader version " + std::to_string(hw.HW_Version & 0xFFFF) + " is unknown; give --block");
        }
    }
    printf("block=%d\n", block);
    link.File.file = image;
    link.showProgress = true;
    result = link.WriteMemory(kUpdateImageAddress, FirmwareAreaSize(hw), kUpdateHeaderRegion, block);
    link.ComClose();
    fclose(image);
    if (result == DOWNLOAD_IMAGE_TOO_LARGE)
        fail("the image is larger than the ESC takes");
    // Once asked for the download the ESC may have begun on the image.
    const char* incomplete = link.DownloadRequested ? "; the firmware in the ESC is incomplete" : "";
    if (result == DOWNLOAD_ABORTED) {
        switch (link.Stopped) {
        case DownloadStop::Aborted: {
            // Ended while the ESC owed a record's answer: that record too.
            const RecordAnswer owed = link.FailedRecord();
            fail(Failure(link, Ended("firmware download", result) +
                                   (owed.record ? ": the ESC did not answer " + RecordText(owed) : "")) +
                 incomplete);
        }
        case DownloadStop::NotReady:
            fail(std::string("firmware download failed: the ESC did not say it was ready ('f')") + incomplete);
        case DownloadStop::Repeats:
            fail(std::string("firmware download failed: the ESC asked for a record again more than five times") +
                 incomplete);
        case DownloadStop::None:
            break;
        }
    }
    check(link, result, WRITE_FILE_DONE, "firmware download", incomplete);
    printf("result=%s\n", ComResultName(result));
    return 0;
}
