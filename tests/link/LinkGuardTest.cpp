// Link behaviours that only show on the wire: what the ESC receives after a
// download ends early, when an abort is seen, the pause before a speed change.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LinkFixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class LinkGuardTest : public LinkFixture {};

// A download that ends before its last record ends on the wire too: after
// the answer that ends it the ESC receives nothing more.
TEST_F(LinkGuardTest, DownloadEndedEarlySendsNothingMore)
{
    const struct {
        const char* name;
        std::vector<int> answers;
        int result;
        std::vector<size_t> records;  // data lengths of the records sent, resends included
    } cases[] = {
        {"DoneAfterFirst", {'d'}, WRITE_FILE_ERROR, {2048}},
        {"DoneAfterSecond", {'n', 'd'}, WRITE_FILE_ERROR, {2048, 2048}},
        {"Error", {'n', 'e'}, WRITE_FILE_ERROR, {2048, 2048}},
        {"UnknownAnswer", {'?'}, WRITE_FILE_ERROR, {2048}},
        {"SixthRepeat", {'l', 'l', 'l', 'l', 'l', 'l'}, -1, {2048, 2048, 2048, 2048, 2048, 2048}},
    };
    for (const auto& c : cases) {
        UpdateFile f(5000);  // records of 2048, 2048 and 904 bytes
        SetFaults([&](escsim::Faults& fl) { fl.downloadAnswers = c.answers; });
        RecordingLink& l = LoggedIn();
        l.File.file = f.file;
        EXPECT_EQ(c.result, l.WriteMemory(0x1000, 0x8000, 4096, 2048)) << c.name;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let stray bytes arrive
        size_t wire = 1;  // 'S'
        for (size_t len : c.records)
            wire += 6 + len;
        EXPECT_EQ(wire, sim.Received().size()) << c.name;
        EXPECT_EQ(c.records.size(), sim.Records().size()) << c.name;
        l.ComClose();
        sim.ClearDownload();
    }
}

// Receives through the port layer, with a GUI thread that sets the abort flag
// during the receive with the given number.
class AbortingPort {
public:
    explicit AbortingPort(int abortAt)
    {
        abortAt_ = abortAt;
        calls_ = 0;
        table_ = serial_serdev;
        table_.recvcount = &Receive;
        serdev = &table_;
    }
    ~AbortingPort() { serdev = &serial_serdev; }
    static int Calls() { return calls_; }

private:
    static int Receive(filedescriptor* fd, unsigned char* buf, size_t len, size_t* got)
    {
        int r = serial_serdev.recvcount(fd, buf, len, got);
        if (++calls_ == abortAt_)
            gAbortWorkerThread = true;
        return r;
    }
    static inline int abortAt_ = 0;
    static inline int calls_ = 0;
    static inline serial_device table_;
};

// An abort while the download waits for the boot loader's 'f' is seen after
// the receive it came in, not only after the last of the ten.
TEST_F(LinkGuardTest, AbortWhileWaitingForReadyIsSeenAfterThatReceive)
{
    const struct {
        const char* name;
        int readyAfter;  // 'x' bytes before 'f'; -1 silent
        int abortAt;
    } cases[] = {
        {"SilentFirst", -1, 1},
        {"SilentFourth", -1, 4},
        {"ChatteringFirst", 30, 1},
        {"ChatteringSixth", 30, 6},
    };
    for (const auto& c : cases) {
        UpdateFile f(100);
        SetFaults([&](escsim::Faults& fl) { fl.downloadReadyAfter = c.readyAfter; });
        RecordingLink& l = LoggedIn();
        l.File.file = f.file;
        {
            AbortingPort port(c.abortAt);
            EXPECT_EQ(DOWNLOAD_ABORTED, l.WriteMemory(0x1000, 0x8000, 4096, 2048)) << c.name;
            EXPECT_EQ(c.abortAt, AbortingPort::Calls()) << c.name;
        }
        EXPECT_EQ((Bytes{'S'}), sim.Received()) << c.name;
        l.ComClose();
        gAbortWorkerThread = false;
    }
}

// After 'b' the ESC's UART needs a moment to switch speed; what arrives at
// the new speed before then is lost. The link's pause covers it.
TEST_F(LinkGuardTest, PauseAfterTheSpeedConfirmationLetsTheEscSwitch)
{
    ser_timing.drain_ms = 10;  // so only the pause keeps the next command back
    SetFaults([](escsim::Faults& f) { f.speedChangeMs = 60; });

    // Without a pause the next command is lost.
    {
        RecordingLink& l = LoggedIn();
        unsigned char cmd = 'B';
        unsigned char proposal[4];
        ASSERT_EQ(0, serdev->send(&l.UniFd, &cmd, 1));
        ASSERT_EQ(0, serdev->recv(&l.UniFd, proposal, 4));
        cmd = 'b';
        ASSERT_EQ(0, serdev->send(&l.UniFd, &cmd, 1));
        // Switch once 'b' has reached the ESC (on a wire: once it has left).
        for (int i = 0; i < 1000 && sim.GetStats().baudConfirms == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(0, serdev->setspeed(&l.UniFd, 115200));
        ASSERT_EQ(0, serdev->drain(&l.UniFd, 0));
        cmd = 'H';
        ASSERT_EQ(0, serdev->send(&l.UniFd, &cmd, 1));
        EXPECT_EQ(-1, serdev->recv(&l.UniFd, proposal, 1));  // no header comes
        EXPECT_EQ(1u, sim.GetStats().bytesLostInSpeedChange);
        l.ComClose();
    }
    // The link's own baud change.
    {
        RecordingLink& l = LoggedIn();
        const size_t lostBefore = sim.GetStats().bytesLostInSpeedChange;
        testing::internal::CaptureStderr();
        const int baud = l.ChangeBaudTarget();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(115200, baud);
        Boot_Header_t hw;
        EXPECT_EQ(READ_TARGET_HW_INFO_DONE, l.ReadHwInfo(&hw));
        EXPECT_EQ(lostBefore, sim.GetStats().bytesLostInSpeedChange);
        l.ComClose();
    }
}

}  // namespace
