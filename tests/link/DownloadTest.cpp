// Firmware download records against the simulated ESC.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <thread>

#include "LinkFixture.h"
#include "Record.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Crc16, CheckValueAndStartValue)
{
    const unsigned char check[] = "123456789";
    EXPECT_EQ(0x2189, CalcCrc16f(check, 9, 0));
    EXPECT_EQ(0x1234, CalcCrc16f(check, 0, 0x1234));
    // Continuing over two halves equals one pass.
    EXPECT_EQ(CalcCrc16f(check, 9, 0), CalcCrc16f(check + 4, 5, CalcCrc16f(check, 4, 0)));
}

TEST(Crc16, AgreesWithTheSimulatorsBitwiseCrc)
{
    std::mt19937 rng(7);
    for (int len : {1, 2, 15, 16, 904, 2048, 3070}) {
        Bytes data(static_cast<size_t>(len));
        for (auto& b : data)
            b = uint8_t(rng());
        EXPECT_EQ(escsim::Crc16Kermit(data.data(), data.size()), CalcCrc16f(data.data(), len, 0)) << len;
    }
}

class DownloadTest : public LinkFixture {
protected:
    // The ESC receives a download's records at the line's rate: at 115200
    // they take a tenth of their time at 9600.
    RecordingLink& LoggedIn(unsigned rate = 115200) { return LinkFixture::LoggedIn(rate); }
    // Logs in and downloads; answers is the script of record answers.
    int Download(UpdateFile& f, int block, std::vector<int> answers = {}, int32_t remaining = 0x8000,
                 unsigned rate = 115200)
    {
        SetFaults([&](escsim::Faults& fl) { fl.downloadAnswers = answers; });
        RecordingLink& l = LoggedIn(rate);
        l.File.file = f.file;
        return l.WriteMemory(0x1000, remaining, 4096, block);
    }
    static uint16_t LenType(size_t len, bool last) { return uint16_t(len | (last ? 0xF000 : 0)); }
};

TEST_F(DownloadTest, ThreeRecordsOf2048)
{
    UpdateFile f(5000);
    EXPECT_EQ(WRITE_FILE_DONE, Download(f, 2048));
    auto recs = sim.Records();
    ASSERT_EQ(3u, recs.size());
    const struct {
        uint16_t addr;
        uint16_t lenType;
    } want[] = {{0x1000, 0x0800}, {0x1800, 0x0800}, {0x2000, 0xF388}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(want[i].addr, recs[i].addr) << i;
        EXPECT_EQ(want[i].lenType, recs[i].lenType) << i;
        EXPECT_TRUE(recs[i].crcOk) << i;
    }
    EXPECT_EQ(904u, recs[2].data.size());
    EXPECT_EQ((std::vector<int>{40, 81, 100}), link->progress);
    EXPECT_EQ(f.image, sim.Image(0x1000, f.image.size()));
    // On the wire: 'S', then address, length/type, data, CRC of each record.
    Bytes rx = sim.Received();
    ASSERT_EQ(1u + 3 * 6 + 5000, rx.size());
    EXPECT_EQ('S', rx[0]);
    EXPECT_EQ(LineFault::None, link->Fault());
    EXPECT_EQ((Bytes{0x00, 0x10, 0x00, 0x08}), Bytes(rx.begin() + 1, rx.begin() + 5));
    size_t last = 1 + 2 * (6 + 2048);
    EXPECT_EQ((Bytes{0x00, 0x20, 0x88, 0xF3}), Bytes(rx.begin() + long(last), rx.begin() + long(last) + 4));
    uint16_t crc = CalcCrc16f(f.image.data() + 4096, 904, 0);
    EXPECT_EQ((Bytes{uint8_t(crc), uint8_t(crc >> 8)}), Bytes(rx.end() - 2, rx.end()));
}

TEST_F(DownloadTest, FullLastRecordReadsF800)
{
    UpdateFile f(4096);
    EXPECT_EQ(WRITE_FILE_DONE, Download(f, 2048));
    Bytes rx = sim.Received();
    EXPECT_EQ((Bytes{0x00, 0x08}), Bytes(rx.begin() + 3, rx.begin() + 5));
    size_t second = 1 + 6 + 2048;
    EXPECT_EQ((Bytes{0x00, 0xF8}), Bytes(rx.begin() + long(second) + 2, rx.begin() + long(second) + 4));
}

TEST_F(DownloadTest, SixteenByteGenerationDoesNotAnswerTheLastRecord)
{
    UpdateFile f(5000);
    std::vector<int> answers(313, 0);
    answers[312] = -1;
    EXPECT_EQ(WRITE_FILE_DONE, Download(f, 16, answers));
    auto recs = sim.Records();
    ASSERT_EQ(313u, recs.size());
    EXPECT_EQ(8u, recs.back().data.size());
    EXPECT_EQ(LenType(8, true), recs.back().lenType);
    EXPECT_EQ(0x1000 + 312 * 16, recs.back().addr);
    EXPECT_EQ(100, link->progress.back());
    EXPECT_EQ(LineFault::None, link->Fault());
    EXPECT_EQ(f.image, sim.Image(0x1000, f.image.size()));
}

// The boot loader owes one byte per record: a byte already waiting when a
// record is about to go out (the first one after 'f', the next one, a resend)
// fails the download before that record, so that no stale answer is taken
// for the record's own. The ESC keeps what it really stored.
TEST_F(DownloadTest, ByteWaitingBeforeARecordFailsTheDownload)
{
    const struct {
        const char* name;
        int block;
        std::vector<int> answers;
        std::function<void(escsim::Faults&)> fault;
        unsigned recordsSent;
    } cases[] = {
        {"ReadyTwice", 2048, {}, [](escsim::Faults& f) { f.readyTwice = true; }, 0},
        {"SecondRecordAnsweredTwice", 2048, {}, [](escsim::Faults& f) { f.answerTwiceAt = 1; }, 2},
        {"RepeatAskedTwice", 2048, {0, 'l'}, [](escsim::Faults& f) { f.answerTwiceAt = 1; }, 2},
        {"AnsweredTwiceAt16", 16, {}, [](escsim::Faults& f) { f.answerTwiceAt = 100; }, 101},
        {"StuckAfterTheFirstRecord", 2048, {}, [](escsim::Faults& f) { f.stuckAfterRecord = 0; }, 1},
        {"StuckAfterTheFirstRecordAt16", 16, {}, [](escsim::Faults& f) { f.stuckAfterRecord = 0; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        escsim::Faults faults;
        c.fault(faults);
        sim.SetFaults(faults);
        sim.ClearDownload();
        UpdateFile f(5000);
        EXPECT_EQ(WRITE_FILE_ERROR, Download(f, c.block, c.answers));
        EXPECT_EQ(LineFault::ExtraAnswer, link->Fault());
        EXPECT_EQ(c.recordsSent, link->RecordsSent);
        EXPECT_EQ(c.recordsSent, sim.Records().size());
        EXPECT_TRUE(link->progress.empty() || link->progress.back() < 100);
        EXPECT_NE(f.image, sim.Image(0x1000, f.image.size()));
        EXPECT_EQ(0u, sim.GetStats().downloadsFinished);
        link->ComClose();
    }
}

// After the last answer the line falls quiet before the download is done: an
// answer that comes then, a while after the last one, means the answers read
// may have been stale ones. Nothing reports the image complete.
TEST_F(DownloadTest, ByteInTheFinalDrainFailsTheDownload)
{
    UpdateFile f(5000);
    SetFaults([](escsim::Faults& fl) {
        fl.answerTwiceAt = 2;  // the last record
        fl.secondAnswerDelayMs = testsupport::ScaledMs(100);
    });
    RecordingLink& l = LoggedIn();
    ser_timing.drain_ms = testsupport::ScaledMs(1500);  // the late answer comes well within it
    l.File.file = f.file;
    EXPECT_EQ(WRITE_FILE_ERROR, l.WriteMemory(0x1000, 0x8000, 4096, 2048));
    EXPECT_EQ(LineFault::ExtraAnswer, l.Fault());
    EXPECT_EQ(3u, l.RecordsSent);
    EXPECT_EQ((std::vector<int>{40, 81}), l.progress);
}

// A line that goes on sending after the last answer never makes the
// download done: the final drain gives up within its bound.
TEST_F(DownloadTest, LineThatNeverFallsQuietAfterTheLastAnswerFailsTheDownload)
{
    UpdateFile f(1000);  // one record
    SetFaults([](escsim::Faults& fl) { fl.stuckAfterRecord = 0; });
    RecordingLink& l = LoggedIn();
    ser_timing.drain_ms = testsupport::ScaledMs(300);
    ser_timing.drain_busy_ms = testsupport::ScaledMs(900);
    l.File.file = f.file;
    testing::internal::CaptureStderr();
    EXPECT_EQ(WRITE_FILE_ERROR, l.WriteMemory(0x1000, 0x8000, 4096, 2048));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineFault::Busy, l.Fault());
    EXPECT_EQ(1u, l.RecordsSent);
    EXPECT_TRUE(l.progress.empty());
}

// A port table without the look at waiting bytes and the counting drain still
// downloads (it only cannot see an answer not owed).
TEST_F(DownloadTest, PortTableWithoutTheLooksStillDownloads)
{
    serial_device older = serial_serdev;
    older.pending = nullptr;
    older.draincount = nullptr;
    older.waitinput = nullptr;
    older.sendinput = nullptr;
    older.watchreceive = nullptr;
    older.watchdrop = nullptr;
    struct Restore {
        ~Restore() { serdev = &serial_serdev; }
    } restore;
    serdev = &older;
    for (int block : {2048, 16}) {
        SCOPED_TRACE(block);
        sim.ClearDownload();
        UpdateFile f(5000);
        EXPECT_EQ(WRITE_FILE_DONE, Download(f, block));
        EXPECT_EQ(f.image, sim.Image(0x1000, f.image.size()));
        EXPECT_EQ(100, link->progress.back());
        link->ComClose();
    }
}

// Each answer as the download takes it. A record that fails the download is
// named with its number in the image (from 1) and its address, and why: no
// answer within the time-out, or the ESC's error.
TEST_F(DownloadTest, RecordAnswerTable)
{
    const struct {
        const char* name;
        int block;
        std::vector<int> answers;
        int result;
        size_t recordsSent;
        LineFault fault;
        RecordAnswer failed;
    } cases[] = {
        {"SilentLastAt2048", 2048, {0, 0, -1}, WRITE_FILE_ERROR, 3, LineFault::RecordNotAnswered, {0, 3, 0x2000}},
        {"SilentMiddleAt16", 16, {0, -1}, WRITE_FILE_ERROR, 2, LineFault::RecordNotAnswered, {0, 2, 0x1010}},
        {"Error", 2048, {0, 'e'}, WRITE_FILE_ERROR, 2, LineFault::RecordError, {'e', 2, 0x1800}},
        {"ErrorAfterARepeat", 2048, {0, 'l', 'e'}, WRITE_FILE_ERROR, 3, LineFault::RecordError, {'e', 2, 0x1800}},
        {"FiveRepeats", 2048, {'l', 'l', 0, 'l', 'l', 'l'}, WRITE_FILE_DONE, 8, LineFault::None, {}},
        {"SixRepeats", 2048, {'l', 'l', 0, 'l', 'l', 'l', 'l'}, -1, 7, LineFault::None, {}},
        {"UnknownAnswer", 2048, {'z'}, WRITE_FILE_ERROR, 1, LineFault::UnexpectedAnswer, {'z', 1, 0x1000}},
        {"EarlyDone", 2048, {'d'}, WRITE_FILE_ERROR, 1, LineFault::UnexpectedAnswer, {'d', 1, 0x1000}},
        {"LastAnsweredN", 2048, {0, 0, 'n'}, WRITE_FILE_DONE, 3, LineFault::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFile f(5000);
        sim.ClearDownload();
        EXPECT_EQ(c.result, Download(f, c.block, c.answers));
        auto recs = sim.Records();
        EXPECT_EQ(c.recordsSent, recs.size());
        EXPECT_EQ(c.result == -1 ? DownloadStop::Repeats : DownloadStop::None, link->Stopped);
        EXPECT_EQ(c.fault, link->Fault());
        const RecordAnswer got = link->FailedRecord();
        EXPECT_EQ(c.failed.byte, got.byte);
        EXPECT_EQ(c.failed.record, got.record);
        EXPECT_EQ(c.failed.address, got.address);
        link->ComClose();
    }
}

// An answer byte that the download does not take there fails it, naming the
// byte and the record (numbered in the image from 1, with its address).
TEST_F(DownloadTest, UnexpectedAnswerIsNamedWithItsRecord)
{
    const struct {
        const char* name;
        std::vector<int> answers;
        RecordAnswer want;
    } cases[] = {
        {"UnknownByte", {0, 'z'}, {'z', 2, 0x1800}},
        {"DoneBeforeTheLast", {'d'}, {'d', 1, 0x1000}},
        {"ControlByteAfterARepeat", {0, 'l', 0x05}, {0x05, 2, 0x1800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateFile f(5000);
        sim.ClearDownload();
        EXPECT_EQ(WRITE_FILE_ERROR, Download(f, 2048, c.answers));
        EXPECT_EQ(LineFault::UnexpectedAnswer, link->Fault());
        const RecordAnswer got = link->FailedRecord();
        EXPECT_EQ(c.want.byte, got.byte);
        EXPECT_EQ(c.want.record, got.record);
        EXPECT_EQ(c.want.address, got.address);
        EXPECT_TRUE(link->progress.empty() || link->progress.back() < 100);
        link->ComClose();
    }
}

// The ESC answers a record only once the record's last byte has reached it: a
// byte that comes while the record is still on the wire is no answer to it,
// and the download fails at once, before that byte is taken for one (a busy
// machine may let the copy come a record or two later, never at the end).
TEST_F(DownloadTest, AnswerWhileTheRecordIsOnTheWireFailsTheDownload)
{
    const struct {
        const char* name;
        int block;
        int record;   // answered twice
        int laterMs;  // the copy this long after the answer
    } cases[] = {
        // 16 bytes: 1.9 ms on the wire at 115200; 2048 bytes: 178 ms.
        {"At16", 16, 100, 1},
        {"At2048", 2048, 0, testsupport::ScaledMs(50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.SetPacing(true);
        SetFaults([&](escsim::Faults& fl) {
            fl.answerTwiceAt = c.record;
            fl.secondAnswerDelayMs = c.laterMs;
        });
        sim.ClearDownload();
        UpdateFile f(9000);  // 5 records of 2048, 563 of 16
        EXPECT_EQ(WRITE_FILE_ERROR, Download(f, c.block));
        EXPECT_EQ(LineFault::ExtraAnswer, link->Fault());
        EXPECT_LE(link->RecordsSent, unsigned(c.record) + 3);
        EXPECT_NE(f.image, sim.Image(0x1000, f.image.size()));
        link->ComClose();
    }
}

// The port tells when input came while the send watched the record's wire
// time: before that time, less the two ends' tolerance, it is no answer;
// after it, it may be. The wire time counts the whole record, its address,
// length and CRC too: 22 bytes of a 16-byte record at 9600 take 22.9 ms, its
// data alone 16.7 ms.
TEST_F(DownloadTest, InputDuringTheSendCountsOnlyBeforeTheRecordsWireTime)
{
    static long long seenUs;
    serial_device watched = serial_serdev;
    watched.sendinput = [](filedescriptor*) { return seenUs; };
    struct Restore {
        ~Restore() { serdev = &serial_serdev; }
    } restore;
    serdev = &watched;
    auto wireUs = [](long long bytes, long long rate) { return bytes * 10 * 1000000LL / rate; };
    const long long wire2048 = wireUs(2054, 115200);  // 178 ms
    const long long wire16 = wireUs(22, 9600);        // 22.9 ms
    const struct {
        int block;
        unsigned rate;
        long long seenUs;
        int result;
    } cases[] = {
        {2048, 115200, 0, WRITE_FILE_ERROR},
        {2048, 115200, wire2048 * 9 / 10, WRITE_FILE_ERROR},
        {2048, 115200, wire2048, WRITE_FILE_DONE},
        {2048, 115200, -1, WRITE_FILE_DONE},
        {16, 9600, wireUs(16, 9600) + 2000, WRITE_FILE_ERROR},
        {16, 9600, wire16, WRITE_FILE_DONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.block << " at " << c.rate << ", seen after " << c.seenUs << " us");
        seenUs = c.seenUs;
        sim.ClearDownload();
        UpdateFile f(c.block == 16 ? 40 : 5000);  // 3 records either way
        EXPECT_EQ(c.result, Download(f, c.block, {}, 0x8000, c.rate));
        EXPECT_EQ(c.result == WRITE_FILE_DONE ? LineFault::None : LineFault::ExtraAnswer, link->Fault());
        EXPECT_EQ(c.result == WRITE_FILE_DONE ? 3u : 1u, link->RecordsSent);
        link->ComClose();
    }
}

// An adapter whose output count is zero at once while its own buffer still
// sends, and whose send returns only once the bytes have left: a stale byte
// that arrives at half a record's wire time is seen while the port watches
// that wire time, and fails the record it came during (or, on a machine that
// delays the ESC's copy, the next one), not at the end. The ESC stores each
// record 100 ms before it answers, so that answers read one behind would
// fall back into step only there.
TEST_F(DownloadTest, StaleByteWhileAnAdapterStillSendsFailsTheRecord)
{
    serial_device adapter = serial_serdev;
    adapter.send = [](filedescriptor* fd, unsigned char* buf, size_t len) {
        const auto start = std::chrono::steady_clock::now();
        const int r = serial_serdev.send(fd, buf, len);
        // The adapter's own buffer: the bytes leave at 115200.
        std::this_thread::sleep_until(start + std::chrono::microseconds(10000000LL * (long long)len / 115200));
        return r;
    };
    struct Restore {
        ~Restore() { serdev = &serial_serdev; }
    } restore;
    serdev = &adapter;
    sim.SetPacing(true);
    // Record 1 (from 0) answered twice, the copy half the next record's
    // 178 ms later.
    SetFaults([](escsim::Faults& fl) {
        fl.storeMs = 100;
        fl.storeKeepsBytes = true;
        fl.answerTwiceAt = 1;
        fl.secondAnswerDelayMs = 89;
    });
    UpdateFile f(9000);  // 5 records
    EXPECT_EQ(WRITE_FILE_ERROR, Download(f, 2048));
    EXPECT_EQ(LineFault::ExtraAnswer, link->Fault());
    EXPECT_LE(link->RecordsSent, 4u);
    EXPECT_NE(f.image, sim.Image(0x1000, f.image.size()));
    EXPECT_EQ(0u, sim.GetStats().downloadsFinished);
}

// After the last answer the line stays quiet for twice the longest answer
// time seen: an ESC whose answers come late sends a stale one as late, past a
// drain's quiet gap. A sound slow ESC is done after that quiet time. With
// 16-byte records (1.9 ms on the wire) stored 300 ms each, a copy of the last
// answer 500 ms after it comes past a record's time from its first byte to
// its answer and the margin (about 400 ms): only the twice rule sees it.
TEST_F(DownloadTest, QuietAfterTheLastAnswerLastsTwiceTheLongestAnswerTime)
{
    const struct {
        int block;
        size_t image;  // three records
        int storeMs;
        int copyMs;  // the last answer's copy, this long after it
    } cases[] = {
        {2048, 5000, testsupport::ScaledMs(90), testsupport::ScaledMs(100)},
        {16, 40, testsupport::ScaledMs(300), testsupport::ScaledMs(500)},
    };
    for (const auto& c : cases) {
        for (const bool extra : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.block << (extra ? ", an answer late after the last" : ", sound"));
            ser_timing.recv_ms = 2 * c.storeMs;  // the answer's time-out, twice this, well past the store
            SetFaults([&](escsim::Faults& fl) {
                fl.storeMs = c.storeMs;
                fl.answerTwiceAt = extra ? 2 : -1;  // the last record
                fl.secondAnswerDelayMs = c.copyMs;
            });
            sim.ClearDownload();
            UpdateFile f(c.image);
            EXPECT_EQ(extra ? WRITE_FILE_ERROR : WRITE_FILE_DONE, Download(f, c.block));
            EXPECT_EQ(extra ? LineFault::ExtraAnswer : LineFault::None, link->Fault());
            EXPECT_EQ(3u, link->RecordsSent);
            EXPECT_EQ(f.image, sim.Image(0x1000, f.image.size()));  // stored whole either way
            EXPECT_EQ(extra, link->progress.back() < 100);
            if (!extra) {
                // The quiet time, the link's last own wait: twice the store at least.
                ASSERT_FALSE(link->ownWaits.empty());
                EXPECT_GE(link->ownWaits.back(), 2 * c.storeMs);
            }
            link->ComClose();
        }
    }
}

// A hung ESC whose line repeats its answer once a period answers each record
// one period after the answer before it, since the next record goes out as
// soon as an answer is taken. Whatever the period, the download is never
// done: a period within a record's wire time is an answer while the record
// is on the wire; one longer than the wire time and the answer's time-out
// leaves a record unanswered; and every one between shows a byte in the
// quiet time after the last answer. (A 2048-byte record takes 178 ms on the
// wire at 115200; the answer's time-out is twice kRecvMs after it.) A link
// that stalls between taking an answer and sending the next record (a slow
// progress report) lets the repeat come that much later after the record's
// first byte: the quiet time outlasts the stall too.
TEST_F(DownloadTest, HungEscRepeatingItsAnswerAtAnyPeriodFailsTheDownload)
{
    const int wireMs = 178;
    const int timeoutMs = 2 * kRecvMs;
    const int stallMs = testsupport::ScaledMs(300);
    const struct {
        int periodMs;
        LineFault fault;
        int stallMs = 0;  // after each answer but the last, before the next record
    } cases[] = {
        {wireMs / 2, LineFault::ExtraAnswer},
        {wireMs + 12, LineFault::ExtraAnswer},
        {wireMs + timeoutMs / 3, LineFault::ExtraAnswer},  // within twice the wire time
        {wireMs + timeoutMs - 20, LineFault::ExtraAnswer},  // past the answer's time-out alone
        {wireMs + timeoutMs + 250, LineFault::RecordNotAnswered},
        // Each repeat comes 60 ms after the record it is taken for has left.
        {stallMs + wireMs + testsupport::ScaledMs(60), LineFault::ExtraAnswer, stallMs},
    };
    sim.SetPacing(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "every " << c.periodMs << " ms, stalled " << c.stallMs << " ms");
        SetFaults([&](escsim::Faults& fl) {
            fl.stuckAfterRecord = 0;
            fl.stuckRepeatMs = c.periodMs;
        });
        sim.ClearDownload();
        UpdateFile f(3 * 2048);
        RecordingLink& l = LoggedIn(115200);
        l.onProgress = [&](int) { std::this_thread::sleep_for(std::chrono::milliseconds(c.stallMs)); };
        l.File.file = f.file;
        EXPECT_EQ(WRITE_FILE_ERROR, l.WriteMemory(0x1000, 0x8000, 4096, 2048));
        EXPECT_EQ(c.fault, link->Fault());
        EXPECT_TRUE(link->progress.empty() || link->progress.back() < 100);
        EXPECT_EQ(1u, sim.Records().size());
        link->ComClose();
        sim.PowerOff();
    }
}

// The quiet time after the last answer outlasts the longest time from a
// record's first byte to its answer by a margin: at 9600 a 2048-byte record
// takes 2.14 s on the wire, and the quiet time lasts longer than that. At
// 115200 a sound ESC waits only a drain's gap.
TEST_F(DownloadTest, QuietAfterTheLastAnswerOutlastsARecordsTimeToItsAnswer)
{
    const struct {
        unsigned rate;
        int atLeastMs;
        int atMostMs;
    } cases[] = {
        {9600, 2140 + kQuietMarginMs, 2140 + kQuietMarginMs + 300},
        {115200, kDrainMs, std::max(kDrainMs, 178 + kQuietMarginMs + 300)},
    };
    sim.SetPacing(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        sim.ClearDownload();
        UpdateFile f(2048);
        EXPECT_EQ(WRITE_FILE_DONE, Download(f, 2048, {}, 0x8000, c.rate));
        EXPECT_EQ(f.image, sim.Image(0x1000, f.image.size()));
        ASSERT_FALSE(link->ownWaits.empty());
        EXPECT_GE(link->ownWaits.back(), c.atLeastMs);
        EXPECT_LE(link->ownWaits.back(), c.atMostMs);
        link->ComClose();
        sim.PowerOff();
    }
}

TEST_F(DownloadTest, RepeatResendsTheIdenticalRecord)
{
    UpdateFile f(5000);
    EXPECT_EQ(WRITE_FILE_DONE, Download(f, 2048, {0, 'l', 'l'}));
    auto recs = sim.Records();
    ASSERT_EQ(5u, recs.size());
    for (size_t i : {2u, 3u}) {
        EXPECT_EQ(recs[1].addr, recs[i].addr);
        EXPECT_EQ(recs[1].lenType, recs[i].lenType);
        EXPECT_EQ(recs[1].data, recs[i].data);
        EXPECT_EQ(recs[1].crc, recs[i].crc);
    }
    EXPECT_EQ(f.image, sim.Image(0x1000, f.image.size()));
    EXPECT_EQ((std::vector<int>{40, 81, 100}), link->progress);
}

TEST_F(DownloadTest, ImageSizeAgainstTheLimit)
{
    {
        UpdateFile f(5000);
        EXPECT_EQ(DOWNLOAD_IMAGE_TOO_LARGE, Download(f, 2048, {}, 4999));
        EXPECT_TRUE(sim.Received().empty());
        link->ComClose();
    }
    {
        UpdateFile f(5000);
        EXPECT_EQ(WRITE_FILE_DONE, Download(f, 2048, {}, 5000));
    }
}

// Record addresses are 16 bits wide: an image whose last byte would lie above
// 0xFFFF is refused before anything is sent, however large the limit.
TEST_F(DownloadTest, ImagePastTheAddressSpaceIsRefused)
{
    const struct {
        size_t image;
        int result;
    } cases[] = {
        {0x10000 - 0x1000, WRITE_FILE_DONE},
        {0x10000 - 0x1000 + 1, DOWNLOAD_IMAGE_TOO_LARGE},
        {63488, DOWNLOAD_IMAGE_TOO_LARGE},  // would end at 0x107FF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        UpdateFile f(c.image);
        const int result = Download(f, 2048, {}, 0x12000);
        EXPECT_EQ(c.result, result);
        if (result == WRITE_FILE_DONE) {
            EXPECT_EQ(f.image, sim.Image(0x1000, f.image.size()));
            EXPECT_EQ(0xF800u, sim.Records().back().addr);  // its last byte at 0xFFFF
            EXPECT_EQ(30u, link->RecordsSent);
            EXPECT_TRUE(link->DownloadRequested);
        } else {
            EXPECT_TRUE(sim.Received().empty());
            EXPECT_EQ(0u, link->RecordsSent);
            EXPECT_FALSE(link->DownloadRequested);
        }
        link->ComClose();
        sim.PowerOff();
        sim.ClearDownload();
    }
}

TEST_F(DownloadTest, RefusedBeforeAnythingIsSent)
{
    const struct {
        const char* name;
        size_t image;
        int32_t headersize;
        int block;
    } cases[] = {
        {"NoImage", 0, 4096, 2048},
        {"BlockTooLarge", 5000, 4096, 3071},
        {"BlockZero", 5000, 4096, 0},
        {"HeaderTooLarge", 5000, 4097, 2048},
    };
    for (const auto& c : cases) {
        UpdateFile f(c.image);
        RecordingLink& l = LoggedIn();
        l.File.file = f.file;
        EXPECT_EQ(WRITE_FILE_ERROR, l.WriteMemory(0x1000, 0x8000, c.headersize, c.block)) << c.name;
        EXPECT_TRUE(sim.Received().empty()) << c.name;
        EXPECT_TRUE(l.progress.empty()) << c.name;
        EXPECT_FALSE(l.DownloadRequested) << c.name;
        l.ComClose();
    }
}

TEST_F(DownloadTest, ReadyWithinTenReceives)
{
    const struct {
        int before;  // other bytes before 'f'; -1 never
        int result;
    } cases[] = {{9, WRITE_FILE_DONE}, {10, -1}, {-1, -1}};
    for (const auto& c : cases) {
        SetFaults([&](escsim::Faults& fl) { fl.downloadReadyAfter = c.before; });
        UpdateFile f(100);
        EXPECT_EQ(c.result, Download(f, 2048)) << c.before;
        if (c.result != WRITE_FILE_DONE) {
            EXPECT_EQ((Bytes{'S'}), sim.Received()) << c.before;
            EXPECT_EQ(0u, link->RecordsSent) << c.before;
        }
        // Asked for, the ESC may have begun: not untouched.
        EXPECT_TRUE(link->DownloadRequested) << c.before;
        EXPECT_EQ(c.result == -1 ? DownloadStop::NotReady : DownloadStop::None, link->Stopped) << c.before;
        link->ComClose();
        SetFaults([](escsim::Faults& fl) { fl.downloadReadyAfter = 0; });
    }
}

TEST_F(DownloadTest, AbortAfterARecordAnswer)
{
    UpdateFile f(5000);
    SetFaults([](escsim::Faults&) {});
    RecordingLink& l = LoggedIn();
    l.onProgress = [](int) { gAbortWorkerThread = true; };
    l.File.file = f.file;
    EXPECT_EQ(DOWNLOAD_ABORTED, l.WriteMemory(0x1000, 0x8000, 4096, 2048));
    EXPECT_EQ(1u, sim.Records().size());
    EXPECT_EQ(DownloadStop::Aborted, l.Stopped);
}

TEST_F(DownloadTest, AbortWhileWaitingForReady)
{
    SetFaults([](escsim::Faults& fl) { fl.downloadReadyAfter = -1; });
    UpdateFile f(100);
    RecordingLink& l = LoggedIn();
    l.File.file = f.file;
    gAbortWorkerThread = true;
    EXPECT_EQ(DOWNLOAD_ABORTED, l.WriteMemory(0x1000, 0x8000, 4096, 2048));
    EXPECT_TRUE(sim.Records().empty());
}

TEST_F(DownloadTest, UnpluggedDuringDownloadIsAnError)
{
    UpdateFile f(5000);
    SetFaults([](escsim::Faults& fl) { fl.hangUpAfterReceived = 2 + 1 + 100; });
    testing::internal::CaptureStderr();
    EXPECT_EQ(WRITE_FILE_ERROR, Download(f, 2048));
    testing::internal::GetCapturedStderr();
    EXPECT_NE(100, link->progress.empty() ? 0 : link->progress.back());
    // The hang-up is no answer, early or late.
    EXPECT_EQ(LineFault::None, link->Fault());
}

}  // namespace
