// The serial port layer on a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "LinkFixture.h"

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Each port opened through OpenPort is remembered so that TearDown closes it even when an
// assertion ends the test early.
class SerialTest : public LinkFixture {
protected:
    // ifd is preset to 1234 so that the test can see open overwrite it; a successful open returns
    // 1.
    filedescriptor OpenPort(long baud = 9600)
    {
        filedescriptor fd;
        fd.ifd = 1234;
        EXPECT_EQ(1, serdev->open(sim.SlavePath().c_str(), baud, &fd));
        opened.push_back(fd);
        return fd;
    }
    void TearDown() override
    {
        for (auto& fd : opened)
            serdev->close(&fd);
        // Ports are closed first, then the shared fixture is torn down.
        LinkFixture::TearDown();
    }
    std::vector<filedescriptor> opened;
};

// The port layer reports open and send failures only in the verbose console mode.
bool OpenMessages() { return LinkConsoleVerbose(); }

TEST_F(SerialTest, RefusedNamesGiveMinusOneAndANotOpenDescriptor)
{
    // A regular file holding known text checks that opening a non-port name neither truncates nor
    // rewrites it.
    char regular[] = "/tmp/esc_serial_regularXXXXXX";
    int tmp = mkstemp(regular);
    ASSERT_GE(tmp, 0);
    ASSERT_EQ(5, write(tmp, "hello", 5));
    close(tmp);

    const struct {
        std::string name;
        const char* message;
    } cases[] = {
        {"net:host:1234", "ser_posix: ser_open(): network connects are currently notimplemented for Win32 environments\n"},
        {"/dev/nonexistent-adapter", "ser_posix: ser_open(): can't open device \"/dev/nonexistent-adapter\": No such file or directory\n"},
        {"no valid COM-Port", "ser_posix: ser_open(): can't open device \"no valid COM-Port\": No such file or directory\n"},
        {sim.SlavePath() + "\n", nullptr},  // a line end from a hand-edited file
        {regular, "not a serial port"},
        {"/dev/null", "ser_posix: ser_open(): can't open device \"/dev/null\": not a serial port\n"},
    };
    for (const auto& c : cases) {
        filedescriptor fd;
        // ifd is preset to 7 so that each refusal is seen to reset it to -1.
        fd.ifd = 7;
        CaptureStderr();
        EXPECT_EQ(-1, serdev->open(c.name.c_str(), 9600, &fd)) << c.name;
        std::string err = GetCapturedStderr();
        EXPECT_EQ(-1, fd.ifd) << c.name;
        // Outside verbose mode a refused open must stay silent; cases without a fixed message only
        // need the generic "can't open device" text.
        if (!OpenMessages())
            EXPECT_EQ("", err);
        else if (c.message)
            EXPECT_NE(std::string::npos, err.find(c.message)) << err;
        else
            EXPECT_NE(std::string::npos, err.find("can't open device")) << err;
        // With ifd at -1 after the refusal, close has no descriptor to act on.
        serdev->close(&fd);  // closes nothing
    }
    // The file named by mistake is neither truncated nor changed.
    std::ifstream in(regular);
    std::string content;
    in >> content;
    EXPECT_EQ("hello", content);
    unlink(regular);
}

TEST_F(SerialTest, SecondOpenerOfAPortFails)
{
    filedescriptor first = OpenPort();
    filedescriptor second;
    CaptureStderr();
    EXPECT_EQ(-1, serdev->open(sim.SlavePath().c_str(), 9600, &second));
    std::string err = GetCapturedStderr();
    if (OpenMessages()) {
        EXPECT_NE(std::string::npos, err.find("in use")) << err;
    }
    // The first port is closed by hand and dropped from opened so that TearDown does not close it
    // a second time.
    serdev->close(&first);
    opened.clear();
    filedescriptor again = OpenPort();  // free again once closed
    EXPECT_NE(-1, again.ifd);
}

TEST_F(SerialTest, LineIsRaw8N1WithoutFlowControlAtTheTableRates)
{
    filedescriptor fd = OpenPort(9600);
    // After each rate change the termios settings are read back from the slave descriptor, and the
    // simulator must see the same rate on its side.
    for (long baud : {1200L, 2400L, 4800L, 9600L, 19200L, 38400L, 57600L, 115200L}) {
        ASSERT_EQ(0, serdev->setspeed(&fd, baud));
        struct termios tio;
        ASSERT_EQ(0, tcgetattr(fd.ifd, &tio));
        EXPECT_EQ(CS8, tio.c_cflag & CSIZE);
        EXPECT_EQ(0u, tio.c_cflag & (PARENB | CSTOPB | CRTSCTS));
        EXPECT_EQ(0u, tio.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP | INPCK));
        EXPECT_EQ(0u, tio.c_lflag & (ICANON | ECHO | ISIG));
        EXPECT_EQ(0u, tio.c_oflag & OPOST);
        EXPECT_EQ(unsigned(baud), sim.CurrentBaud());
    }
}

TEST_F(SerialTest, RateMissingFromTheTableIsRefusedWithoutEndingTheProgram)
{
    filedescriptor fd;
    CaptureStderr();
    EXPECT_EQ(-1, serdev->open(sim.SlavePath().c_str(), 14400, &fd));
    std::string err = GetCapturedStderr();
    EXPECT_EQ(-1, fd.ifd);
    if (OpenMessages()) {
        // The lookup message has no line end, so the open failure follows it directly and the
        // whole text must start at position 0.
        EXPECT_EQ(0u, err.find("ser_posix: serial_baud_lookup(): unknown baud rate: 14400ser_posix: ser_open(): "
                               "can't set com-state for"))
            << err;
    }

    fd = OpenPort();
    CaptureStderr();
    // A refused rate leaves the line at the 9600 it was opened with.
    EXPECT_EQ(-1, serdev->setspeed(&fd, -1));
    GetCapturedStderr();
    EXPECT_EQ(9600u, sim.CurrentBaud());
    EXPECT_FALSE(ser_baud_supported(14400));
    EXPECT_TRUE(ser_baud_supported(115200));
}

TEST_F(SerialTest, ReceiveReportsWhetherAndHowManyBytesCame)
{
    filedescriptor fd = OpenPort();
    sim.SetAutoPowerOn(0);
    unsigned char login = 0xEA;
    ASSERT_EQ(0, serdev->send(&fd, &login, 1));
    unsigned char buf[4] = {0, 0, 0, 0};
    // got is preset to 99 so that both calls are seen to overwrite it, with 1 and then 0.
    size_t got = 99;
    // The announcement is one byte: a 4-byte read returns it after the gap.
    EXPECT_EQ(0, serdev->recvcount(&fd, buf, 4, &got));
    EXPECT_EQ(1u, got);
    EXPECT_EQ(0x40, buf[0]);
    // Nothing more comes.
    EXPECT_EQ(-1, serdev->recvcount(&fd, buf, 4, &got));
    EXPECT_EQ(0u, got);
    EXPECT_EQ(-1, serdev->recv(&fd, buf, 1));
    // Sending nothing is fine.
    EXPECT_EQ(0, serdev->send(&fd, buf, 0));
}

TEST_F(SerialTest, DrainWithTraceShowsTheDroppedBytes)
{
    filedescriptor fd = OpenPort();
    CaptureStderr();
    // With trace on, drain prints the dropped bytes in hex between "drain>" and "<drain"; an empty
    // line still prints both markers.
    EXPECT_EQ(0, serdev->drain(&fd, 1));
    EXPECT_EQ("drain><drain\n", GetCapturedStderr());

    sim.SetAutoPowerOn(0);
    SetFaults([](escsim::Faults& f) { f.noiseBeforeAnnounce = {0x00, 0xAB}; });
    unsigned char login = 0xEA;
    ASSERT_EQ(0, serdev->send(&fd, &login, 1));
    // The pause lets the two noise bytes and the announcement reach the port before the drain.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CaptureStderr();
    EXPECT_EQ(0, serdev->drain(&fd, 1));
    EXPECT_EQ("drain>00 ab 40 <drain\n", GetCapturedStderr());
    CaptureStderr();
    // With trace off, drain prints nothing even though it discards bytes.
    EXPECT_EQ(0, serdev->drain(&fd, 0));
    EXPECT_EQ("", GetCapturedStderr());
}

// What waits is told at once and left in place; the counting drain tells
// what it dropped.
TEST_F(SerialTest, PendingTellsWithoutReadingAndTheDrainCountsWhatItDrops)
{
    filedescriptor fd = OpenPort();
    EXPECT_EQ(0, serdev->pending(&fd));
    size_t dropped = 99;
    EXPECT_EQ(0, serdev->draincount(&fd, 0, &dropped));
    EXPECT_EQ(0u, dropped);

    sim.SetAutoPowerOn(0);
    SetFaults([](escsim::Faults& f) { f.noiseBeforeAnnounce = {0x00, 0xAB}; });
    unsigned char login = 0xEA;
    ASSERT_EQ(0, serdev->send(&fd, &login, 1));
    // The wait polls for up to ten seconds until the two noise bytes and the 0x40 announcement,
    // three in all, are waiting.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (serdev->pending(&fd) < 3 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(3, serdev->pending(&fd));
    EXPECT_EQ(3, serdev->pending(&fd));  // looking takes nothing
    CaptureStderr();
    EXPECT_EQ(0, serdev->draincount(&fd, 1, &dropped));
    EXPECT_EQ("drain>00 ab 40 <drain\n", GetCapturedStderr());
    EXPECT_EQ(3u, dropped);
    EXPECT_EQ(0, serdev->pending(&fd));
}

TEST_F(SerialTest, UnpluggedAdapterGivesPortErrorsNotAProgramEnd)
{
    filedescriptor fd = OpenPort();
    // After HangUp, receive, drain and waitinput must each return SER_PORT_ERROR rather than end
    // the program.
    sim.HangUp();
    unsigned char buf[4];
    CaptureStderr();
    EXPECT_EQ(SER_PORT_ERROR, serdev->recv(&fd, buf, 4));
    EXPECT_EQ(SER_PORT_ERROR, serdev->drain(&fd, 0));
    EXPECT_EQ(SER_PORT_ERROR, serdev->waitinput(&fd, 1000));
    std::string err = GetCapturedStderr();
    // Receive and drain say so in both programs, the layer's own looks only
    // where console output is on.
    EXPECT_NE(std::string::npos, err.find("ser_posix: ser_recv(): read error: ")) << err;
    EXPECT_NE(std::string::npos, err.find("ser_posix: ser_drain(): read error: ")) << err;
    // The waitinput message appears exactly when verbose console output is on, so the two booleans
    // are compared.
    EXPECT_EQ(OpenMessages(), err.find("ser_posix: ser_waitinput(): ") != std::string::npos) << err;
    CaptureStderr();
    int sent = serdev->send(&fd, buf, 4);
    GetCapturedStderr();
    // A pty whose master is gone may still take bytes; a real adapter's
    // disappearance makes the write fail. Either way nothing ends the program.
    EXPECT_TRUE(sent == 0 || sent == SER_PORT_ERROR);
}

TEST_F(SerialTest, OperationsOnAPortThatIsNotOpenAreErrors)
{
    filedescriptor fd;
    // Every operation on ifd -1 must fail; sendinput reports this as -1, while the others return
    // SER_PORT_ERROR.
    fd.ifd = -1;
    unsigned char b = 0;
    CaptureStderr();
    EXPECT_EQ(SER_PORT_ERROR, serdev->recv(&fd, &b, 1));
    EXPECT_EQ(SER_PORT_ERROR, serdev->drain(&fd, 0));
    EXPECT_EQ(SER_PORT_ERROR, serdev->send(&fd, &b, 1));
    EXPECT_EQ(SER_PORT_ERROR, serdev->pending(&fd));
    EXPECT_EQ(SER_PORT_ERROR, serdev->waitinput(&fd, 1000));
    EXPECT_EQ(-1, serdev->sendinput(&fd));
    std::string err = GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("ser_posix: ser_read(): port not open\n"));
    EXPECT_NE(std::string::npos, err.find("ser_posix: ser_drain(): port not open\n"));
    // Receive and drain say so in both programs; the layer's own looks at
    // the line, and the send, only where console output is on.
    EXPECT_EQ(OpenMessages(), err.find("ser_posix: ser_pending(): port not open\n") != std::string::npos);
    EXPECT_EQ(OpenMessages(), err.find("ser_posix: ser_waitinput(): port not open\n") != std::string::npos);
    EXPECT_EQ(OpenMessages(), err.find("ser_posix: ser_send(): port not open\n") != std::string::npos);
}

TEST_F(SerialTest, CloseWithoutOpenLeavesDescriptorZeroAlone)
{
    ComThread link(9600, "no valid COM-Port");
    // A failed open leaves ifd at -1, and ComClose must then not close descriptor 0; fcntl on 0
    // still succeeding proves it stayed open.
    EXPECT_EQ(-1, link.UniFd.ifd);
    link.ComClose();
    EXPECT_NE(-1, fcntl(0, F_GETFD));
    // With baud 0, ComOpen returns 0 without opening the port.
    ComThread idle(0, sim.SlavePath().c_str());
    EXPECT_EQ(0, idle.ComOpen());  // baud 0: nothing opened
    EXPECT_EQ(-1, idle.UniFd.ifd);
}

// Real time-outs, a few of them: the protocol's waits are minimums.
TEST_F(SerialTest, RealTimeoutsDrainNeedsHalfASecondOfSilence)
{
    ser_timing_reset();
    filedescriptor fd = OpenPort();
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(0, serdev->drain(&fd, 0));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    // A drain on a silent line returns only after at least 500 ms of quiet; RecordProperty stores
    // the measured time in the test report.
    EXPECT_GE(ms, 500);
    RecordProperty("drain_ms", int(ms));
}

}  // namespace
