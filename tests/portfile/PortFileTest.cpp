/*
 * Tests the reader and writer of the port file comm.cfg. ReadPortFile takes a fallback name and a
 * path and returns a status, a name and a message. The cases show that it keeps only the first
 * line, cut at CR, LF or NUL, drops a leading UTF-8 byte-order mark, and gives the fallback for a
 * missing, empty or too-long file. A second group turns comm.cfg into a FIFO, a folder, a terminal
 * link or a link to /dev/null and expects Missing within one second. WritePortFile is held to
 * storing only names that read back byte for byte, keeping the old file on refusal and leaving no
 * temporary file; every test works in its own TempDir.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PortFile.h"
#include "TestFiles.h"

namespace {

// A by-id style path, far longer than a COM name yet still read and written unchanged.
const std::string kLongPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
// kMaxName is the longest name the reader accepts, and kTooLongName is the shortest one it
// refuses.
const std::string kMaxName(kPortNameMax, 'x');
const std::string kTooLongName(kPortNameMax + 1, 'x');

// One reader case. `what` labels it, `exists` says whether the file is written at all, `bytes` is
// its whole content, and `status` and `name` are the expected result.
struct ReadCase {
    const char* what;
    bool exists;
    std::string bytes;
    PortFileStatus status;
    std::string name;
};

// Lets gtest print a case by its label rather than its raw bytes, which may hold NULs or 100000
// characters.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ReadPortFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadPortFileTest, FirstLineWithoutLineEndOrFallback)
{
    const ReadCase& c = GetParam();
    TempDir dir;
    std::string path = dir / "comm.cfg";
    // When `exists` is false no file is made, which gives the Missing case.
    if (c.exists)
        WriteBytes(path, c.bytes);

    // Every case that is not Ok must give back this fallback unchanged.
    PortFileRead read = ReadPortFile("fallback", path);

    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.name, c.name);
    // A message is expected only for TooLong; Missing and Empty stay silent.
    EXPECT_EQ(read.message.empty(), c.status != PortFileStatus::TooLong);
}

// "NUL first" shows that a NUL in the first byte cuts the line to nothing, so it counts as Empty.
// "far too long" has no line end at all, yet the length limit still applies. In the
// byte-order-mark case the three leading bytes are dropped while the two bytes of the letter stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadPortFileTest,
    ::testing::Values(
        ReadCase{"missing", false, "", PortFileStatus::Missing, "fallback"},
        ReadCase{"empty", true, "", PortFileStatus::Empty, "fallback"},
        ReadCase{"only a line end", true, "\r\n", PortFileStatus::Empty, "fallback"},
        ReadCase{"no line end", true, "COM5", PortFileStatus::Ok, "COM5"},
        ReadCase{"LF", true, "COM4\n", PortFileStatus::Ok, "COM4"},
        ReadCase{"CR LF", true, "COM4\r\n", PortFileStatus::Ok, "COM4"},
        ReadCase{"lone trailing CR", true, "/dev/ttyUSB0\r", PortFileStatus::Ok, "/dev/ttyUSB0"},
        ReadCase{"NUL", true, std::string("/dev/ttyUSB0\0junk", 17), PortFileStatus::Ok, "/dev/ttyUSB0"},
        ReadCase{"NUL first", true, std::string("\0/dev/ttyUSB0", 13), PortFileStatus::Empty, "fallback"},
        ReadCase{"second line ignored", true, "/dev/ttyUSB0\nCOM9\n", PortFileStatus::Ok, "/dev/ttyUSB0"},
        ReadCase{"long Linux path", true, kLongPath + "\n", PortFileStatus::Ok, kLongPath},
        ReadCase{"UTF-8 with byte-order mark", true, "\xEF\xBB\xBF/dev/\xC3\xA4\r\n", PortFileStatus::Ok,
                 "/dev/\xC3\xA4"},
        ReadCase{"longest name", true, kMaxName + "\r\n", PortFileStatus::Ok, kMaxName},
        ReadCase{"one byte too long", true, kTooLongName + "\n", PortFileStatus::TooLong, "fallback"},
        ReadCase{"far too long", true, std::string(100000, 'y'), PortFileStatus::TooLong, "fallback"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        // gtest test names may hold only letters, digits and underscores, so every other character
        // becomes '_'; "CR LF" turns into "CR_LF".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A comm.cfg that is not a regular file would block a plain open or read (a
// FIFO without a writer, a terminal without input) or hold no name (a folder):
// it is the missing file, at once, for the reader and for PortFileOpens.
struct NotRegularCase {
    const char* what;
    // Builds the non-regular entry at the given path.
    std::function<void(const std::string& path)> make;
};

void PrintTo(const NotRegularCase& c, std::ostream* os) { *os << c.what; }

class PortFileNotRegular : public ::testing::TestWithParam<NotRegularCase> {};

TEST_P(PortFileNotRegular, IsMissingAtOnce)
{
    TempDir dir;
    const std::string path = dir / "comm.cfg";
    // The other end of a terminal that never sends anything.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // grantpt and unlockpt must succeed before the terminal's other end, named by ptsname, can be
    // opened.
    ASSERT_GE(master, 0);
    ASSERT_EQ(0, grantpt(master));
    ASSERT_EQ(0, unlockpt(master));
    // The case lambdas capture nothing, so the terminal's path reaches the Terminal case through
    // this environment variable.
    setenv("PORTFILE_TEST_PTY", ptsname(master), 1);
    GetParam().make(path);

    // The read runs on its own thread, so a blocking open or read shows up as a timeout instead of
    // hanging the whole test run.
    std::future<PortFileRead> read = std::async(std::launch::async, [&] { return ReadPortFile("fallback", path); });
    if (read.wait_for(std::chrono::seconds(1)) == std::future_status::timeout) {
        ADD_FAILURE() << "the reader blocks";
        // Opening the FIFO for writing lets a reader stuck in open go on; O_NONBLOCK makes this
        // open fail at once instead of waiting when no reader is there.
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);  // frees a FIFO reader
        if (writer >= 0)
            close(writer);
        (void)!write(master, "\n", 1);  // and a terminal reader
    }
    // get waits for the thread in both branches, so the result is checked only after the read has
    // returned.
    const PortFileRead r = read.get();
    EXPECT_EQ(r.status, PortFileStatus::Missing);
    EXPECT_EQ(r.name, "fallback");
    // PortFileOpens rejects every one of these kinds too, not just the reader.
    EXPECT_FALSE(PortFileOpens(path));
    // The master stays open until here so that the terminal link stays valid for the whole read.
    close(master);
}

// /dev/null would read as end of file at once, yet it must be Missing and not Empty, so the kind
// of file decides and not its contents.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PortFileNotRegular,
    ::testing::Values(NotRegularCase{"Fifo", [](const std::string& p) { ASSERT_EQ(0, mkfifo(p.c_str(), 0600)); }},
                      NotRegularCase{"Folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
                      NotRegularCase{"Terminal",
                                     [](const std::string& p) {
                                         std::filesystem::create_symlink(std::getenv("PORTFILE_TEST_PTY"), p);
                                     }},
                      NotRegularCase{"NullDevice",
                                     [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); }}),
    [](const ::testing::TestParamInfo<NotRegularCase>& info) { return std::string(info.param.what); });

// A missing file does not open, an empty regular file does (though the reader calls it Empty), and
// a link counts by the type of its target.
TEST(PortFileOpens, ARegularFileEvenAnEmptyOne)
{
    TempDir dir;
    const std::string path = dir / "comm.cfg";
    EXPECT_FALSE(PortFileOpens(path));
    WriteBytes(path, "");
    EXPECT_TRUE(PortFileOpens(path));
    std::filesystem::remove(path);
    // The link is made while its target is still absent; the target is written right after.
    std::filesystem::create_symlink(dir / "target", path);
    WriteBytes(dir / "target", "COM3");
    EXPECT_TRUE(PortFileOpens(path)) << "a link to a regular file";
}

// ReadPortNameForWorker gives "no valid COM-Port" where ReadPortFile would give a fallback, takes
// an optional status out-pointer, and reports a refused name on stderr.
TEST(ReadPortNameForWorker, UsesNoValidComPortAndReportsARefusedName)
{
    TempDir dir;
    std::string path = dir / "comm.cfg";
    EXPECT_EQ(ReadPortNameForWorker(path), "no valid COM-Port");

    WriteBytes(path, "/dev/ttyACM0\n");
    EXPECT_EQ(ReadPortNameForWorker(path), "/dev/ttyACM0");

    // Preset to Ok, so the check below shows that the call overwrote it.
    PortFileStatus status = PortFileStatus::Ok;
    // Written without a line end; the limit still applies.
    WriteBytes(path, kTooLongName);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ReadPortNameForWorker(path, &status), "no valid COM-Port");
    EXPECT_EQ(status, PortFileStatus::TooLong);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("longer than 255 bytes"), std::string::npos) << err;
}

TEST(FirstLineOf, CutsAtTheFirstLineEnd)
{
    EXPECT_EQ(FirstLineOf("COM12"), "COM12");
    EXPECT_EQ(FirstLineOf("COM12\r\nrest"), "COM12");
    EXPECT_EQ(FirstLineOf("COM12\nrest"), "COM12");
    EXPECT_EQ(FirstLineOf("COM12\r"), "COM12");
    // The explicit length 7 keeps the NUL and the "x" in the string, since a plain literal would
    // stop at the NUL.
    EXPECT_EQ(FirstLineOf(std::string("COM12\0x", 7)), "COM12");
    // An empty input gives an empty line, not an error.
    EXPECT_EQ(FirstLineOf(""), "");
}

TEST(WritePortFile, WritesExactlyTheNameAndReadsItBack)
{
    TempDir dir;
    std::string path = dir / "comm.cfg";
    // Each name replaces the previous file; ReadBytes shows that no line end is appended.
    for (const std::string& name : {std::string("COM12"), kLongPath, std::string("/dev/\xC3\xA4"), kMaxName}) {
        ASSERT_EQ(WritePortFile(name, nullptr, path), PortFileWriteStatus::Ok);
        EXPECT_EQ(ReadBytes(path), name);
        EXPECT_EQ(ReadPortFile("fallback", path).name, name);
    }
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A name is stored only when the reader gives it back byte for byte: every
// name is written, and then either read back unchanged, or refused with the
// old file kept, and then its bytes would indeed read back otherwise.
TEST(WritePortFile, StoresOnlyNamesThatReadBackByteForByte)
{
    // `stored` means WritePortFile returns Ok and the file holds the name; otherwise it must
    // return NotReadBack and keep the old bytes.
    const struct {
        std::string name;
        bool stored;
    } cases[] = {
        {"COM5", true},
        {"/dev/\xC3\xA4", true},
        {" COM5 ", true},                 // blanks are the name's own
        {"x\xEF\xBB\xBF", true},           // a byte-order mark inside the name
        {"\xEF\xBB" "COM5", true},         // part of one
        {"\t/dev/ttyUSB0", true},
        {"COM5\n", false},
        {"COM5\r", false},
        {"COM\r\n5", false},
        {"\n/dev/ttyUSB0", false},
        {std::string("COM5\0", 5), false},
        {std::string("\0COM5", 5), false},
        {"\xEF\xBB\xBF/dev/ttyUSB0", false},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "COM5", false},
        {"\xEF\xBB\xBF", false},
    };
    TempDir dir;
    const std::string path = dir / "comm.cfg";
    for (const auto& c : cases) {
        // PrintToString escapes control bytes and NULs, so a failing case shows which name it was.
        SCOPED_TRACE(testing::PrintToString(c.name));
        // Each case starts from "OLD", so a refusal can be seen to keep the previous file.
        WriteBytes(path, "OLD");
        std::string message;
        const PortFileWriteStatus status = WritePortFile(c.name, &message, path);
        if (c.stored) {
            ASSERT_EQ(status, PortFileWriteStatus::Ok) << message;
            EXPECT_EQ(ReadBytes(path), c.name);
            const PortFileRead read = ReadPortFile("fallback", path);
            EXPECT_EQ(read.status, PortFileStatus::Ok);
            EXPECT_EQ(read.name, c.name);
        } else {
            EXPECT_EQ(status, PortFileWriteStatus::NotReadBack);
            EXPECT_FALSE(message.empty());
            EXPECT_EQ(ReadBytes(path), "OLD");
            // Writing the refused bytes directly proves the refusal is right. "COM5\n" would read
            // back as "COM5", and "\xEF\xBB\xBF/dev/ttyUSB0" would read back without its mark.
            WriteBytes(path, c.name);
            EXPECT_NE(ReadPortFile("fallback", path).name, c.name) << "refused, though it reads back";
        }
    }
}

// An empty file names no port (the reader finds it Empty): no name is not
// stored, with or without a file before.
TEST(WritePortFile, RefusesNoNameAndKeepsTheOldFile)
{
    TempDir dir;
    std::string path = dir / "comm.cfg";
    std::string message;
    // An empty name is refused with this exact message and creates no file.
    EXPECT_EQ(WritePortFile("", &message, path), PortFileWriteStatus::Empty);
    EXPECT_EQ(message, "The port name is empty");
    EXPECT_FALSE(std::filesystem::exists(path));
    WriteBytes(path, "COM3");
    EXPECT_EQ(WritePortFile("", nullptr, path), PortFileWriteStatus::Empty);
    EXPECT_EQ(ReadBytes(path), "COM3");
    // Only comm.cfg is left, so the refused write leaves no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WritePortFile, RefusesATooLongNameAndKeepsTheOldFile)
{
    TempDir dir;
    std::string path = dir / "comm.cfg";
    WriteBytes(path, "COM3");
    std::string message;
    EXPECT_EQ(WritePortFile(kTooLongName, &message, path), PortFileWriteStatus::TooLong);
    // The message gives the limit, and the old name stays in place.
    EXPECT_NE(message.find("longer than 255 bytes"), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(path), "COM3");
}

TEST(WritePortFile, ReplacesTheFileInOneStep)
{
    TempDir dir;
    std::string path = dir / "comm.cfg";
    WriteBytes(path, "COM3");
    // A reader that opened the file before the write still sees the whole old name.
    std::ifstream before(path, std::ios::binary);

    ASSERT_EQ(WritePortFile("/dev/ttyUSB1", nullptr, path), PortFileWriteStatus::Ok);

    // The stream opened before the write still reads the whole old name, so the write does not
    // truncate or overwrite that file in place.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "COM3");
    EXPECT_EQ(ReadBytes(path), "/dev/ttyUSB1");
}

TEST(WritePortFile, FailureLeavesNoTraceAndSaysWhy)
{
    TempDir dir;
    // The target is a folder: the final rename fails.
    std::string path = dir / "comm.cfg";
    // A folder at the target path makes the last step fail after the new bytes were already
    // written elsewhere.
    std::filesystem::create_directory(path);
    std::string message;
    EXPECT_EQ(WritePortFile("COM5", &message, path), PortFileWriteStatus::Failed);
    EXPECT_NE(message.find("comm.cfg"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Only the folder remains, so the temporary file was removed after the failure.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // The folder does not exist: the temporary file cannot be made.
    EXPECT_EQ(WritePortFile("COM5", &message, dir / "missing/comm.cfg"), PortFileWriteStatus::Failed);
    // Even when no temporary file can be made, the caller still gets a reason.
    EXPECT_FALSE(message.empty());
}

}  // namespace
