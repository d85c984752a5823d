#include <gtest/gtest.h>

#include <filesystem>

#include "PortFile.h"
#include "TestFiles.h"

namespace {

const std::string kLongPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
const std::string kMaxName(kPortNameMax, 'x');
const std::string kTooLongName(kPortNameMax + 1, 'x');

struct ReadCase {
    const char* what;
    bool exists;
    std::string bytes;
    PortFileStatus status;
    std::string name;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class ReadPortFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadPortFileTest, FirstLineWithoutLineEndOrFallback)
{
    const ReadCase& c = GetParam();
    TempDir dir;
    std::string path = dir / "comm.cfg";
    if (c.exists)
        WriteBytes(path, c.bytes);

    PortFileRead read = ReadPortFile("fallback", path);

    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.name, c.name);
    EXPECT_EQ(read.message.empty(), c.status != PortFileStatus::TooLong);
}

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
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ReadPortNameForWorker, UsesNoValidComPortAndReportsARefusedName)
{
    TempDir dir;
    std::string path = dir / "comm.cfg";
    EXPECT_EQ(ReadPortNameForWorker(path), "no valid COM-Port");

    WriteBytes(path, "/dev/ttyACM0\n");
    EXPECT_EQ(ReadPortNameForWorker(path), "/dev/ttyACM0");

    PortFileStatus status = PortFileStatus::Ok;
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
    EXPECT_EQ(FirstLineOf(std::string("COM12\0x", 7)), "COM12");
    EXPECT_EQ(FirstLineOf(""), "");
}

TEST(WritePortFile, WritesExactlyTheNameAndReadsItBack)
{
    TempDir dir;
    std::string path = dir / "comm.cfg";
    for (const std::string& name : {std::string("COM12"), kLongPath, std::string("/dev/\xC3\xA4"), kMaxName,
                                    std::string()}) {
        ASSERT_EQ(WritePortFile(name, nullptr, path), PortFileWriteStatus::Ok);
        EXPECT_EQ(ReadBytes(path), name);
        if (!name.empty()) {
            EXPECT_EQ(ReadPortFile("fallback", path).name, name);
        }
    }
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WritePortFile, RefusesATooLongNameAndKeepsTheOldFile)
{
    TempDir dir;
    std::string path = dir / "comm.cfg";
    WriteBytes(path, "COM3");
    std::string message;
    EXPECT_EQ(WritePortFile(kTooLongName, &message, path), PortFileWriteStatus::TooLong);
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

    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "COM3");
    EXPECT_EQ(ReadBytes(path), "/dev/ttyUSB1");
}

TEST(WritePortFile, FailureLeavesNoTraceAndSaysWhy)
{
    TempDir dir;
    // The target is a folder: the final rename fails.
    std::string path = dir / "comm.cfg";
    std::filesystem::create_directory(path);
    std::string message;
    EXPECT_EQ(WritePortFile("COM5", &message, path), PortFileWriteStatus::Failed);
    EXPECT_NE(message.find("comm.cfg"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    // The folder does not exist: the temporary file cannot be made.
    EXPECT_EQ(WritePortFile("COM5", &message, dir / "missing/comm.cfg"), PortFileWriteStatus::Failed);
    EXPECT_FALSE(message.empty());
}

}  // namespace
