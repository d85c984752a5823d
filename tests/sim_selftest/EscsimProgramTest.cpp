// Tests of the escsim program: served over a symlinked pty, saving the written
// record, and refusing bad input.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "EscSim.h"
#include "SampleUpdate.h"
#include "SimTestPort.h"
#include "TestFiles.h"
#include "VexaConfig.h"

// Declared here so posix_spawn can hand escsim the test's own environment.
extern char** environ;

namespace fs = std::filesystem;
using simtest::Bytes;
using simtest::Port;

namespace {


// The temporary stream is flushed and closed at the end of this statement, so the file is complete
// before a child is spawned to read it.
void WriteFile(const std::string& path, const Bytes& data)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), data.size());
}

Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from parsing as a function declaration. A file that cannot
    // be opened yields an empty vector, which the polling loop in the first test relies on before
    // the record is saved.
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string ReadText(const std::string& path)
{
    const Bytes b = ReadFile(path);
    return std::string(b.begin(), b.end());
}

// A spawned escsim. Finish reaps pid and closes out, so each Child from Start should go through
// Finish exactly once.
struct Child {
    pid_t pid = -1;
    int out = -1;  // read end of its standard output
};

// Starts escsim with args; standard error goes to errFile.
Child Start(const std::vector<std::string>& args, const std::string& errFile)
{
    // The child's fd 1 becomes the pipe's write end, and both original pipe descriptors are closed
    // in the child, so fd 1 is the only copy it holds.
    int pipefd[2];
    EXPECT_EQ(pipe(pipefd), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipefd[0]);
    posix_spawn_file_actions_addclose(&fa, pipefd[1]);
    // Standard error is reopened with truncation for each spawn, so a test that starts two
    // children on the same err.txt only sees the second child's lines.
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is the program path. The pointers borrow from args, which outlives the spawn call.
    std::vector<char*> argv{const_cast<char*>(ESCSIM_PROGRAM)};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child c;
    EXPECT_EQ(posix_spawn(&c.pid, ESCSIM_PROGRAM, &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    // The parent drops its write end so that once the child exits, read on out returns 0. Without
    // this, readers would only stop at their poll timeout.
    close(pipefd[1]);
    c.out = pipefd[0];
    return c;
}

// Reads one byte at a time so nothing past the newline is consumed. It stops at a newline, end of
// file, or 5 seconds without data. A child that prints nothing gives "", which callers reject with
// ASSERT_FALSE(path.empty()).
std::string FirstLine(int fd)
{
    std::string line;
    char ch;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 5000) > 0 && read(fd, &ch, 1) == 1 && ch != '\n')
        line += ch;
    return line;
}

// Exit status of the child, or -1 when it had to be killed.
int Finish(Child& c)
{
    // Polls up to 500 times, 10 ms apart (about 5 seconds), then kills. A child ended by any
    // signal, not only this kill, also reports -1.
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(c.pid, &status, WNOHANG) == c.pid) {
            close(c.out);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(c.pid, SIGKILL);
    waitpid(c.pid, &status, 0);
    close(c.out);
    return -1;
}

}  // namespace

// Walks one session over the symlink. The login byte 0xEA twice, 'B' for the proposal, 'W' for a
// record write, then shutdown on SIGTERM must remove the link.
TEST(EscsimProgram, ServesOnTheLinkAndSavesTheWrittenRecord)
{
    TempDir dir{"escsim-test"};
    const std::string link = dir / "ttyESC";
    const std::string saved = dir / "saved.qcf";
    fs::create_symlink("/nonexistent", link);  // an old link is replaced
    Child c = Start({"--link", link, "--no-pace", "--announce-delay", "0", "--proposal", "57600",
                     "--save-record", saved},
                    dir / "err.txt");
    ASSERT_EQ(FirstLine(c.out), link);
    EXPECT_TRUE(fs::is_symlink(link));
    {
        Port port(link);
        port.Send(0xEA);
        EXPECT_EQ(port.Read(1), Bytes{0x40});
        port.Send(0xEA);
        EXPECT_EQ(port.Read(1), Bytes{'#'});
        port.Send('B');
        // Read little-endian, 0x00 0xE1 0x00 0x00 is 0xE100 = 57600, the value passed with
        // --proposal.
        EXPECT_EQ(port.Read(4), (Bytes{0x00, 0xE1, 0x00, 0x00}));
        port.Send('W');
        // After 'w', the bytes 0x82 0x01 read little-endian give 0x0182 = 386, the record size the
        // RecordSize bad-input case expects.
        EXPECT_EQ(port.Read(3), (Bytes{'w', 0x82, 0x01}));
        // Each byte is i*7 truncated to 8 bits, so neighbouring bytes differ. For example, byte 37
        // is 259, which stores as 3.
        Bytes record(EECONFIG_SIZE);
        for (size_t i = 0; i < record.size(); ++i)
            record[i] = static_cast<uint8_t>(i * 7);
        port.Send(record);
        EXPECT_EQ(port.Read(record.size()), record);
        // The file may appear after the echo arrives, so this polls for up to 300 × 10 ms = 3
        // seconds before the final check.
        for (int i = 0; i < 300 && ReadFile(saved) != record; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(ReadFile(saved), record);
    }
    // The port block has already closed the slave side. escsim is expected to exit 0 on SIGTERM
    // and delete the link.
    kill(c.pid, SIGTERM);
    EXPECT_EQ(Finish(c), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "link left behind";
    const std::string err = ReadText(dir / "err.txt");
    EXPECT_NE(err.find("escsim: B -> 4 bytes"), std::string::npos) << err;
    EXPECT_NE(err.find("escsim: record saved to"), std::string::npos) << err;
}

// 'B' answered with the proposal 57600, 'b', and the port switched once the
// ESC has; between the two, beforeConfirm.
void AgreeOn57600(Port& port, const std::function<void()>& beforeConfirm = [] {})
{
    // The 4-byte answer is 57600 little-endian, as in the first test.
    port.Send('B');
    EXPECT_EQ(port.Read(4), (Bytes{0x00, 0xE1, 0x00, 0x00}));
    beforeConfirm();
    port.Send('b');
    // Gives escsim time to take 'b' and switch. The test's side changes speed only afterwards,
    // matching the order the ESC uses.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port.SetSpeed(B57600);
}

// --stream: noise until the ESC is powered; SIGUSR1 cycles its power, after
// which it listens at 9600 again.
TEST(EscsimProgram, StreamsAndCyclesPowerOnASignal)
{
    TempDir dir{"escsim-test"};
    Child c = Start({"--no-pace", "--announce-delay", "0", "--proposal", "57600", "--stream", "unpowered"},
                    dir / "err.txt");
    const std::string path = FirstLine(c.out);
    ASSERT_FALSE(path.empty());
    {
        Port port(path);
        // In unpowered stream mode, 0x55 bytes arrive before any login. Fifty of them must come
        // within 3 seconds.
        EXPECT_EQ(port.Read(50, 3000), Bytes(50, 0x55));
        port.Send(0xEA);
        const Bytes tail = port.ReadQuiet();  // the stream ends with the announcement
        ASSERT_FALSE(tail.empty());
        EXPECT_EQ(tail.back(), 0x40);
        port.Send(0xEA);
        EXPECT_EQ(port.Read(1), Bytes{'#'});
        AgreeOn57600(port);
        port.Send('I');
        EXPECT_EQ(port.Read(1), Bytes{'i'});

        kill(c.pid, SIGUSR1);
        // Waits up to 3 seconds for escsim to log the cycle, so the reads below happen after it.
        for (int i = 0; i < 300 && ReadText(dir / "err.txt").find("power cycled") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        port.ReadQuiet();  // the announcement, garbled at 57600
        port.SetSpeed(B9600);
        port.Send(0xEA);
        EXPECT_EQ(port.Read(1), Bytes{'#'});
    }
    kill(c.pid, SIGTERM);
    EXPECT_EQ(Finish(c), 0);
    // The check is on the full log after exit, so a login-triggered cycle at any point in the
    // session would fail it.
    EXPECT_EQ(ReadText(dir / "err.txt").find("login byte at 9600"), std::string::npos)
        << "the signal, not the login, cycled the power";
}

// --stream answered: quiet through the login and the baud proposal, then
// bytes without pause once 'b' is taken.
TEST(EscsimProgram, StreamsOnceAnswered)
{
    TempDir dir{"escsim-test"};
    Child c = Start({"--no-pace", "--announce-delay", "0", "--proposal", "57600", "--stream", "answered"},
                    dir / "err.txt");
    const std::string path = FirstLine(c.out);
    ASSERT_FALSE(path.empty());
    {
        Port port(path);
        port.Send(0xEA);
        EXPECT_EQ(port.Read(1), Bytes{0x40});
        port.Send(0xEA);
        EXPECT_EQ(port.Read(1), Bytes{'#'});
        // After the login no stream bytes may come yet; they are only allowed once 'b' is taken.
        EXPECT_TRUE(port.ReadQuiet().empty());
        AgreeOn57600(port, [&] { EXPECT_TRUE(port.ReadQuiet().empty()) << "quiet before 'b'"; });
        // A short 10 ms quiet window drains whatever arrived around the speed change, without
        // waiting out the steady stream that follows.
        port.ReadQuiet(10);  // what came while switching
        // The stream must then deliver 300 bytes of 0x55 within 3 seconds.
        EXPECT_EQ(port.Read(300, 3000), Bytes(300, 0x55));
    }
    kill(c.pid, SIGTERM);
    EXPECT_EQ(Finish(c), 0);
}

// The download faults from the command line: a record answered twice; an
// ESC that hangs after the first record until its power is cycled.
TEST(EscsimProgram, AnswersTwiceOrHangsAsAsked)
{
    TempDir dir{"escsim-test"};
    const Bytes data(16, 0x5A);
    auto startDownload = [](Port& port) {
        port.Send(0xEA);
        EXPECT_EQ(port.Read(1), Bytes{0x40});
        port.Send(0xEA);
        EXPECT_EQ(port.Read(1), Bytes{'#'});
        port.Send('S');
        EXPECT_EQ(port.Read(1), Bytes{'f'});
    };

    // Argument 0 picks the first download record as the one answered twice.
    Child c = Start({"--no-pace", "--announce-delay", "0", "--answer-twice", "0"}, dir / "err.txt");
    std::string path = FirstLine(c.out);
    ASSERT_FALSE(path.empty());
    {
        Port port(path);
        startDownload(port);
        port.Send(simtest::WireRecord(0x1000, data, true));
        // One record sent and two 'd' replies expected before the line goes quiet.
        EXPECT_EQ(port.ReadQuiet(), (Bytes{'d', 'd'}));
    }
    kill(c.pid, SIGTERM);
    EXPECT_EQ(Finish(c), 0);

    // The first child has already been reaped by Finish, so reusing c is fine. Start truncates
    // err.txt again for this run.
    c = Start({"--no-pace", "--announce-delay", "0", "--stuck-after-first-record"}, dir / "err.txt");
    path = FirstLine(c.out);
    ASSERT_FALSE(path.empty());
    {
        Port port(path);
        startDownload(port);
        port.Send(simtest::WireRecord(0x1000, data, false));
        // A hung ESC answers with a steady run of 'n'. Three hundred of them must arrive within 3
        // seconds.
        EXPECT_EQ(port.Read(300, 3000), Bytes(300, 'n'));
        kill(c.pid, SIGUSR1);
        const Bytes tail = port.ReadQuiet();  // the stream ends with the power cycle's announcement
        ASSERT_FALSE(tail.empty());
        EXPECT_EQ(tail.back(), 0x40);
        // After the announcement the line must stay quiet, so the power cycle ended the 'n'
        // stream.
        EXPECT_TRUE(port.ReadQuiet().empty());
    }
    kill(c.pid, SIGTERM);
    EXPECT_EQ(Finish(c), 0);
    EXPECT_NE(ReadText(dir / "err.txt").find("hung"), std::string::npos) << ReadText(dir / "err.txt");
}

TEST(EscsimProgram, HelpListsTheLineOptions)
{
    TempDir dir{"escsim-test"};
    Child c = Start({"--help"}, dir / "err.txt");
    std::string help;
    char buf[512];
    ssize_t n;
    pollfd p{c.out, POLLIN, 0};
    // Reads until end of file, which comes once the child exits because Start closed the parent's
    // write end, or until 5 seconds of silence.
    while (poll(&p, 1, 5000) > 0 && (n = read(c.out, buf, sizeof buf)) > 0)
        help.append(buf, size_t(n));
    EXPECT_EQ(Finish(c), 0);
    for (const char* option :
         {"--stream off|unpowered|always|answered", "--stream-gap MS", "--no-login-cycle", "SIGUSR1", "--proposal",
          "answered: once", "--stuck-after-first-record", "--answer-twice RECORD"})
        EXPECT_NE(help.find(option), std::string::npos) << option << " in:\n" << help;
}

TEST(EscsimProgram, WritesAnUpdateFileForItsDevice)
{
    TempDir dir{"escsim-test"};
    const Boot_Header_t hw = escsim::DefaultHwHeader();
    const FW_Header_t fw = escsim::DefaultFwHeader();

    // Into a folder: the name the updater's file dialog lists; the defaults.
    Child c = Start({"--write-update", dir / ""}, dir / "err.txt");
    const std::string sample = dir / "sample#12345#001A2B3C4D.qfu";
    EXPECT_EQ(FirstLine(c.out), sample);
    EXPECT_EQ(Finish(c), 0) << ReadText(dir / "err.txt");
    // The expected version is the installed one plus one.
    EXPECT_EQ(ReadFile(sample), escsim::MakeUpdateFile(hw, fw, escsim::kSampleImageSize, fw.FW_Version + 1));
    EXPECT_NE(ReadText(dir / "err.txt").find("version 1.03301"), std::string::npos) << ReadText(dir / "err.txt");

    // A file named, size and version given, headers from files.
    Boot_Header_t other = hw;
    other.HW_SerialNumber = 0x80000002u;
    // The raw bytes of the header struct, serial changed, serve as the --hw file.
    WriteFile(dir / "hw", Bytes(reinterpret_cast<const uint8_t*>(&other), reinterpret_cast<const uint8_t*>(&other + 1)));
    c = Start({"--hw", dir / "hw", "--write-update", dir / "fw.qfu", "--image-size", "33000", "--version", "103000"},
              dir / "err.txt");
    EXPECT_EQ(FirstLine(c.out), dir / "fw.qfu");
    EXPECT_EQ(Finish(c), 0) << ReadText(dir / "err.txt");
    EXPECT_EQ(ReadFile(dir / "fw.qfu"), escsim::MakeUpdateFile(other, fw, 33000, 103000));
    EXPECT_NE(ReadText(dir / "err.txt").find("the ESC must refuse it"), std::string::npos) << ReadText(dir / "err.txt");
}

struct BadInput {
    const char* name;
    std::vector<std::string> args;  // "@x" names file x in the temp dir
    std::string message;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

class EscsimBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(EscsimBadInput, ExitsWithStatusTwoAndALineSaying)
{
    TempDir dir{"escsim-test"};
    // Files one byte short of, one byte over, or empty compared with the sizes the messages expect
    // (386, 44, 48).
    WriteFile(dir / "385", Bytes(385, 1));
    WriteFile(dir / "45", Bytes(45, 2));
    WriteFile(dir / "0", Bytes{});
    // Checked unchanged at the end, so a refused --link must not overwrite a regular file.
    WriteFile(dir / "plain", Bytes{'k', 'e', 'e', 'p'});
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args)
        args.push_back(a[0] == '@' ? dir / a.substr(1) : a);
    Child c = Start(args, dir / "err.txt");
    EXPECT_EQ(Finish(c), 2);
    const std::string err = ReadText(dir / "err.txt");
    // rfind at position 0 returns 0 only when the output starts with "escsim: ".
    EXPECT_EQ(err.rfind("escsim: ", 0), 0u) << err;
    EXPECT_NE(err.find(GetParam().message), std::string::npos) << err;
    EXPECT_EQ(ReadFile(dir / "plain"), (Bytes{'k', 'e', 'e', 'p'}));
}

// Each case's name becomes the test-name suffix, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscsimBadInput,
    ::testing::Values(BadInput{"RecordSize", {"--record", "@385"}, "expected 386 bytes, found 385"},
                      BadInput{"HwSize", {"--hw", "@45"}, "expected 44 bytes, found 45"},
                      BadInput{"FwEmpty", {"--fw", "@0"}, "expected 48 bytes, found 0"},
                      BadInput{"Missing", {"--record", "@nothing"}, "cannot read"},
                      BadInput{"Proposal", {"--proposal", "fast"}, "--proposal: not a number"},
                      BadInput{"Stream", {"--stream", "sometimes"}, "--stream: not off, unpowered, always or answered"},
                      BadInput{"AnswerTwice", {"--answer-twice", "-1"}, "--answer-twice: not a number"},
                      BadInput{"LinkOverFile", {"--link", "@plain"}, "is not a symlink; not replaced"},
                      BadInput{"SaveOnDirectory", {"--save-record", "@"}, "cannot save the record there"},
                      BadInput{"UpdateNoFolder", {"--write-update", "@nothing/x.qfu"}, "cannot write the update file"},
                      BadInput{"ImageSizeZero", {"--write-update", "@x.qfu", "--image-size", "0"}, "at least 1 byte"},
                      BadInput{"Version", {"--write-update", "@x.qfu", "--version", "1.2"}, "--version: not a number"},
                      BadInput{"UpdateOptionAlone", {"--image-size", "100"}, "belong to --write-update"}),
    [](const auto& info) { return std::string(info.param.name); });
