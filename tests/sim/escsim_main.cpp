// escsim: serves the simulated ESC on a pseudo-terminal until SIGINT/SIGTERM.
// The first line on standard output is the port to open (the slave, or the
// --link path); every command answered is logged to standard error.
// With --write-update it writes an update file made for its device instead
// and prints the file's path.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "EscSim.h"
#include "FileUtil.h"
#include "SampleUpdate.h"
#include "UpdateFile.h"

namespace {

// Printed to standard error by Usage on a bad argument, and to standard output by --help.
const char kUsage[] =
    "usage: escsim [--link PATH] [--record FILE.qcf] [--hw FILE] [--fw FILE]\n"
    "              [--proposal BAUD] [--announce-delay MS] [--no-pace]\n"
    "              [--stream off|unpowered|always|answered] [--stream-gap MS]\n"
    "              [--no-login-cycle] [--save-record FILE] [--answer-delay MS]\n"
    "              [--header-byte-gap MS] [--store-ms MS] [--store-keeps]\n"
    "              [--stuck-after-first-record] [--stuck-after-record RECORD]\n"
    "              [--stuck-repeat MS] [--answer-twice RECORD]\n"
    "              [--second-answer-delay MS] [--resend RECORD] [--no-last-answer]\n"
    "       escsim --write-update PATH [--image-size BYTES] [--version N]\n"
    "              [--hw FILE] [--fw FILE]\n"
    "  The ESC listens at 9600 after power-up and at its proposal (--proposal)\n"
    "  once 'b' confirmed it; what either side sends at another rate arrives\n"
    "  garbled. A login byte at 9600 while it listens at another rate counts as\n"
    "  a power cycle, unless --no-login-cycle (then it arrives garbled too).\n"
    "  SIGUSR1 cycles the ESC's power (it announces itself at 9600).\n"
    "  --stream sends 0x55 without pause: while unpowered (until it announces\n"
    "  itself), or always, as noise or a wrong device on the port would; or\n"
    "  answered: once it has answered the login and taken the baud change ('b'),\n"
    "  at its new rate until its power goes off, as a running ESC would.\n"
    "  --stream-gap sends it in bursts of 10 ms with MS of quiet between them.\n"
    "  --answer-delay MS: every answer starts MS after the byte it answers.\n"
    "  --header-byte-gap MS: the bytes of the hardware header ('H') come MS apart.\n"
    "  --store-ms MS: the ESC stores each download record for MS before it\n"
    "  answers; bytes that arrive meanwhile are lost, or with --store-keeps\n"
    "  kept and taken once it is done (records are stored one after the other).\n"
    "  --stuck-after-first-record: once it has answered the first record of a\n"
    "  download, the ESC hangs: its line repeats 'n' without pause and it stores\n"
    "  nothing more, until its power goes off (SIGUSR1, or a login byte that\n"
    "  counts as a power cycle). --stuck-after-record RECORD: the same after\n"
    "  that record (from 0, resends included). --stuck-repeat MS: the hung ESC\n"
    "  repeats 'n' once every MS instead, the first one MS after its last answer.\n"
    "  --answer-twice RECORD answers that download record (from 0, resends\n"
    "  included) twice: one acknowledgement the link did not ask for; right\n"
    "  behind the first, or --second-answer-delay MS after it.\n"
    "  --resend RECORD answers that record 'l' (send it again) once.\n"
    "  --no-last-answer: the last record of a download is not answered, as by\n"
    "  boot loaders of the 16-byte generation.\n"
    "  --write-update writes an update file made for this ESC (PATH, or in the\n"
    "  folder PATH/ the name sample#SERIAL#ID.qfu that the updater lists), prints\n"
    "  its path and exits; the image defaults to 28672 bytes, the version (as in\n"
    "  the header, e.g. 103301) to one above the installed one.\n";

// Every configuration error ends here with status 2; an empty error prints the usage alone.
[[noreturn]] void Usage(const std::string& error)
{
    if (!error.empty())
        std::fprintf(stderr, "escsim: %s\n", error.c_str());
    std::fputs(kUsage, stderr);
    std::exit(2);
}

// Loads a raw image of exactly `size` bytes into dest; exits with status 2 on
// any other content.
void LoadExact(const std::string& path, void* dest, size_t size)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "escsim: %s: cannot read: %s\n", path.c_str(), std::strerror(errno));
        std::exit(2);
    }
    // Reads the whole file before checking its size, so a file one byte short or long is refused
    // instead of copied in part.
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "escsim: %s: read error\n", path.c_str());
        std::exit(2);
    }
    if (data.size() != size) {
        std::fprintf(stderr, "escsim: %s: expected %zu bytes, found %zu\n", path.c_str(), size, data.size());
        std::exit(2);
    }
    std::memcpy(dest, data.data(), size);
}

// Decimal only. Refuses empty text, a leading '-' (strtoul would wrap it to a huge value),
// trailing characters such as the "ms" of "10ms", overflow (errno) and values above max; every
// refusal exits through Usage.
unsigned long ParseNumber(const char* option, const std::string& text, unsigned long max)
{
    errno = 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || errno != 0 || value > max)
        Usage(std::string(option) + ": not a number from 0 to " + std::to_string(max) + ": \"" + text + "\"");
    return value;
}

// Writes the raw bytes of the record, the same size LoadExact expects for --record, so a saved
// file can be loaded again.
bool SaveRecord(const std::string& path, const EEConfig& record)
{
    return WriteFileAtomically(path, &record, sizeof record);
}

// Largest image --image-size takes: far beyond any firmware area, so files
// that an ESC must refuse can be made too.
constexpr unsigned long kMaxImageSize = 0x1000000;

// Returns the process's exit status: 0 when the file is written and its path printed, 2 otherwise.
int WriteUpdate(std::string path, const Boot_Header_t& hw, const FW_Header_t& fw, size_t imageSize,
                uint32_t version)
{
    struct stat st;
    // A path ending in '/' or naming an existing directory is a folder: with serial 5 and HW_ID
    // 0x1A, "out" becomes "out/sample#5#000000001A.qfu".
    if (!path.empty() && (path.back() == '/' || (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))) {
        if (path.back() != '/')
            path += '/';
        path = escsim::UpdateFileName(hw, path + "sample#");
    }
    // The seed stays at its default, so the same device, size and version give the same bytes on
    // every run.
    const std::vector<uint8_t> file = escsim::MakeUpdateFile(hw, fw, imageSize, version);
    std::string error;
    if (!WriteFileAtomically(path, file.data(), file.size(), &error)) {
        std::fprintf(stderr, "escsim: cannot write the update file: %s\n", error.c_str());
        return 2;
    }
    std::fprintf(stderr, "escsim: update file %s: version %s, image %zu bytes, for serial number %d, id 0x%08X\n",
                 path.c_str(), FormatFirmwareVersion(version).c_str(), imageSize,
                 static_cast<int>(hw.HW_SerialNumber), hw.HW_ID);
    // Only a note: the oversized file is still written and the status stays 0. The signed
    // comparison keeps the int area size from being converted to unsigned.
    if (static_cast<long long>(imageSize) > FirmwareAreaSize(hw))
        std::fprintf(stderr, "escsim: note: the image is larger than the ESC's firmware area (%d bytes); "
                             "the ESC must refuse it\n",
                     FirmwareAreaSize(hw));
    // The path alone goes to standard output, for a caller to capture; a failed flush turns into
    // status 2.
    std::printf("%s\n", path.c_str());
    return std::fflush(stdout) == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Defaults apply when an option is absent. Pacing starts on here, though the fixture itself
    // starts with pacing off.
    std::string linkPath, recordFile, hwFile, fwFile, saveFile, updateFile;
    unsigned long imageSize = escsim::kSampleImageSize;
    // A long long holds every 32-bit version and still leaves -1 to mean that none was given.
    long long updateVersion = -1;  // -1: one above the installed one
    // Set by options that belong to --write-update; checked only after parsing, since options come
    // in any order.
    bool updateOptions = false;
    unsigned long proposal = 115200;
    long announceDelay = 300;
    bool pace = true;
    escsim::Stream stream = escsim::Stream::Off;
    int streamGap = 0;
    bool loginCycle = true;
    escsim::Faults faults;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as this option's value and advances i past it; a missing value
        // exits through Usage.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                Usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--link")
            linkPath = value();
        else if (arg == "--record")
            recordFile = value();
        else if (arg == "--hw")
            hwFile = value();
        else if (arg == "--fw")
            fwFile = value();
        else if (arg == "--proposal")
            proposal = ParseNumber("--proposal", value(), 0xFFFFFFFFul);
        else if (arg == "--announce-delay")
            announceDelay = static_cast<long>(ParseNumber("--announce-delay", value(), 3600000));
        else if (arg == "--no-pace")
            pace = false;
        else if (arg == "--stream") {
            const std::string mode = value();
            if (mode == "off")
                stream = escsim::Stream::Off;
            else if (mode == "unpowered")
                stream = escsim::Stream::Unpowered;
            else if (mode == "always")
                stream = escsim::Stream::Always;
            else if (mode == "answered")
                stream = escsim::Stream::Answered;
            else
                Usage("--stream: not off, unpowered, always or answered: \"" + mode + "\"");
        } else if (arg == "--stream-gap")
            streamGap = static_cast<int>(ParseNumber("--stream-gap", value(), 3600000));
        else if (arg == "--no-login-cycle")
            loginCycle = false;
        else if (arg == "--stuck-after-first-record")
            faults.stuckAfterRecord = 0;
        else if (arg == "--stuck-after-record")
            faults.stuckAfterRecord = static_cast<long>(ParseNumber("--stuck-after-record", value(), 0xFFFFFFul));
        else if (arg == "--stuck-repeat")
            faults.stuckRepeatMs = static_cast<int>(ParseNumber("--stuck-repeat", value(), 3600000));
        else if (arg == "--answer-twice")
            faults.answerTwiceAt = static_cast<long>(ParseNumber("--answer-twice", value(), 0xFFFFFFul));
        else if (arg == "--second-answer-delay")
            faults.secondAnswerDelayMs = static_cast<int>(ParseNumber("--second-answer-delay", value(), 3600000));
        else if (arg == "--resend") {
            // Grows downloadAnswers with zeros (the default answer) up to the record, so --resend
            // 2 gives {0, 0, 'l'}; several --resend options each mark their own record.
            const size_t record = ParseNumber("--resend", value(), 0xFFFFul);
            if (faults.downloadAnswers.size() <= record)
                faults.downloadAnswers.resize(record + 1, 0);
            faults.downloadAnswers[record] = 'l';
        } else if (arg == "--no-last-answer")
            faults.lastRecordAnswer = -1;
        else if (arg == "--answer-delay")
            faults.answerDelayMs = static_cast<int>(ParseNumber("--answer-delay", value(), 3600000));
        else if (arg == "--header-byte-gap")
            faults.headerByteGapMs = static_cast<int>(ParseNumber("--header-byte-gap", value(), 3600000));
        else if (arg == "--store-ms")
            faults.storeMs = static_cast<int>(ParseNumber("--store-ms", value(), 3600000));
        else if (arg == "--store-keeps")
            faults.storeKeepsBytes = true;
        else if (arg == "--save-record")
            saveFile = value();
        else if (arg == "--write-update") {
            updateFile = value();
            // An empty path is refused here, before any headers are loaded.
            if (updateFile.empty())
                Usage("--write-update needs a path");
        } else if (arg == "--image-size") {
            imageSize = ParseNumber("--image-size", value(), kMaxImageSize);
            // Zero is refused; kMaxImageSize bounds the top.
            if (imageSize == 0)
                Usage("--image-size: an update file needs an image of at least 1 byte");
            updateOptions = true;
        } else if (arg == "--version") {
            updateVersion = static_cast<long long>(ParseNumber("--version", value(), 0xFFFFFFFFul));
            updateOptions = true;
        }
        else if (arg == "--help" || arg == "-h") {
            // Help is not an error: standard output and status 0.
            std::fputs(kUsage, stdout);
            return 0;
        } else
            Usage("unknown argument \"" + arg + "\"");
    }

    // The fixture's defaults, each replaced by its file when given; loaded before the
    // --write-update check, so an update file is made for the loaded headers.
    EEConfig record = escsim::DefaultRecord();
    Boot_Header_t hw = escsim::DefaultHwHeader();
    FW_Header_t fw = escsim::DefaultFwHeader();
    if (!recordFile.empty())
        LoadExact(recordFile, &record, sizeof record);
    if (!hwFile.empty())
        LoadExact(hwFile, &hw, sizeof hw);
    if (!fwFile.empty())
        LoadExact(fwFile, &fw, sizeof fw);

    // Checked after parsing, so that --image-size or --version without --write-update is refused
    // in whichever order they came.
    if (updateOptions && updateFile.empty())
        Usage("--image-size and --version belong to --write-update");
    // With no --version, the version is one above that of the loaded firmware header.
    if (!updateFile.empty())
        return WriteUpdate(updateFile, hw, fw, imageSize,
                           updateVersion < 0 ? escsim::NewerVersion(fw) : static_cast<uint32_t>(updateVersion));

    // The save path is tested before serving, so a bad path shows at start and not at the first
    // completed 'W': it must not exist as anything but a regular file, and its directory must be
    // writable.
    if (!saveFile.empty()) {
        struct stat st;
        const size_t slash = saveFile.rfind('/');
        // The directory keeps its trailing slash, e.g. "out/rec.qcf" gives "out/"; a bare name
        // gives ".".
        const std::string dir = slash == std::string::npos ? "." : saveFile.substr(0, slash + 1);
        if ((stat(saveFile.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) || access(dir.c_str(), W_OK) != 0) {
            std::fprintf(stderr, "escsim: %s: cannot save the record there\n", saveFile.c_str());
            return 2;
        }
    }

    // The signals are taken by sigwait below; every thread keeps them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR1);  // power cycle
    // Blocked before EscSim starts its worker thread, which inherits this mask; otherwise a signal
    // could reach the worker and take its default action, ending the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    {
        // The fixture lives only in this block, so every return from it, and its end, destroys it.
        escsim::EscSim esc;
        esc.SetRecord(record);
        esc.SetHwHeader(hw);
        esc.SetFwHeader(fw);
        // Command-line values go into faults before SetFaults, so they travel with the faults set
        // while parsing.
        faults.baudProposal = static_cast<uint32_t>(proposal);
        faults.stream = stream;
        faults.streamGapMs = streamGap;
        esc.SetFaults(faults);
        esc.SetPowerCycleOnLogin(loginCycle);
        esc.SetPacing(pace);
        // The ESC announces this long after the first login byte it gets while unpowered; the
        // parse limit keeps the value within int.
        esc.SetAutoPowerOn(static_cast<int>(announceDelay));
        // Log lines run on the worker thread, one per answered command.
        esc.SetLog([](const std::string& line) { std::fprintf(stderr, "escsim: %s\n", line.c_str()); });
        if (!saveFile.empty()) {
            // The lambda holds its own copy of saveFile and runs on the worker thread after each
            // completed 'W'. errno reports why a failed save failed.
            esc.SetRecordWritten([saveFile](const EEConfig& r) {
                if (SaveRecord(saveFile, r))
                    std::fprintf(stderr, "escsim: record saved to %s\n", saveFile.c_str());
                else
                    std::fprintf(stderr, "escsim: %s: cannot save record: %s\n", saveFile.c_str(),
                                 std::strerror(errno));
            });
        }

        // LinkAt sets EEXIST when something other than a symlink is at the path, and leaves it in
        // place.
        if (!linkPath.empty() && !esc.LinkAt(linkPath)) {
            if (errno == EEXIST)
                std::fprintf(stderr, "escsim: %s exists and is not a symlink; not replaced\n", linkPath.c_str());
            else
                std::fprintf(stderr, "escsim: %s: cannot make link: %s\n", linkPath.c_str(), std::strerror(errno));
            return 2;
        }

        // The first line on standard output is the port to open; the flush lets a reader on a pipe
        // see it at once.
        std::printf("%s\n", linkPath.empty() ? esc.SlavePath().c_str() : linkPath.c_str());
        std::fflush(stdout);
        std::fprintf(stderr, "escsim: serving %s, proposal %lu, announce %ld ms after the first login byte, %s\n",
                     esc.SlavePath().c_str(), proposal, announceDelay, pace ? "paced" : "not paced");

        int sig = 0;
        // A failed sigwait is retried, SIGUSR1 cycles the power and keeps serving, and only SIGINT
        // or SIGTERM ends the loop. sig goes back to 0 so a later failed sigwait is not taken for
        // SIGUSR1.
        while (sigwait(&stopSignals, &sig) != 0 || sig == SIGUSR1) {
            if (sig == SIGUSR1)
                esc.PowerCycle();
            sig = 0;
        }
        std::fprintf(stderr, "escsim: stopped by signal %d\n", sig);

        if (!linkPath.empty()) {
            // Remove the link only while it is still ours.
            char target[256];
            // readlink does not terminate the text, hence the byte kept free and the terminator
            // set below.
            const ssize_t n = readlink(linkPath.c_str(), target, sizeof target - 1);
            if (n > 0) {
                target[n] = '\0';
                // Only a link still pointing at this fixture's slave is removed; one replaced
                // meanwhile is left alone.
                if (esc.SlavePath() == target)
                    unlink(linkPath.c_str());
            }
        }
    }
    // Reached after the fixture is destroyed, on SIGINT or SIGTERM.
    return 0;
}
