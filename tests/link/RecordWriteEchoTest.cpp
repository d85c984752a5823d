// Record write: every echo must equal the byte sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "LinkFixture.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

using Bytes = std::vector<uint8_t>;

struct EchoCase {
    const char* name;
    uint16_t capacity;
    long differsAt;  // data byte whose echo differs; -1 none
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

class RecordWriteEchoTest : public LinkFixture, public testing::WithParamInterface<EchoCase> {};

TEST_P(RecordWriteEchoTest, DifferingEchoStopsTheWriteAsAFailure)
{
    const EchoCase& c = GetParam();
    SetFaults([&](escsim::Faults& f) {
        f.capacity = c.capacity;
        f.echoDiffersAt = c.differsAt;
    });
    RecordingLink& l = LoggedIn();
    const EEConfig before = sim.Record();
    EEConfig rec = SampleRecord();
    Bytes sent(reinterpret_cast<const uint8_t*>(&rec), reinterpret_cast<const uint8_t*>(&rec) + sizeof rec);
    sent.resize(c.capacity, 0);  // zero filler behind the record

    CaptureStdout();
    const int result = l.WriteEeprom(&rec);
    const std::string console = GetCapturedStdout();
    const Bytes rx = sim.Received();
    ASSERT_FALSE(rx.empty());
    EXPECT_EQ('W', rx.front());
    const Bytes data(rx.begin() + 1, rx.end());

    if (c.differsAt < 0) {
        EXPECT_EQ(WRITE_EEPROM_DONE, result);
        EXPECT_EQ(sent, data);
        const EEConfig stored = sim.Record();
        EXPECT_EQ(0, std::memcmp(&rec, &stored, sizeof rec));
        EXPECT_EQ(100, l.progress.back());
        EXPECT_EQ("", console);
        return;
    }
    const size_t n = size_t(c.differsAt);
    EXPECT_EQ(WRITE_EEPROM_ERROR, result);
    // Sending stopped at the byte whose echo differed.
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + long(n) + 1), data);
    // The ESC keeps its record unless the changed byte completed the write;
    // then it holds what it received, which the error reports.
    Bytes want(reinterpret_cast<const uint8_t*>(&before), reinterpret_cast<const uint8_t*>(&before) + sizeof before);
    if (n + 1 == c.capacity) {
        want.assign(sent.begin(), sent.begin() + EECONFIG_SIZE);
        want[n] ^= 0x01;
    }
    const EEConfig after = sim.Record();
    EXPECT_EQ(want, Bytes(reinterpret_cast<const uint8_t*>(&after), reinterpret_cast<const uint8_t*>(&after) + sizeof after));
    // Progress only for the bytes echoed correctly.
    ASSERT_EQ(n, l.progress.size());
    if (n > 0) {
        EXPECT_EQ(int(100 * n / c.capacity), l.progress.back());
    }
    char line[128];
    std::snprintf(line, sizeof line, "Echo differs at byte %zu: sent 0x%02X, echoed 0x%02X; write stopped\n", n,
                  sent[n], sent[n] ^ 0x01);
    EXPECT_EQ(ConsoleText(line), console);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordWriteEchoTest,
                         testing::Values(EchoCase{"FirstRecordByte", 386, 0}, EchoCase{"MiddleRecordByte", 386, 193},
                                         EchoCase{"LastRecordByte", 386, 385}, EchoCase{"FillerByte", 512, 450},
                                         EchoCase{"ExactEchoes", 386, -1}, EchoCase{"ExactEchoesWithFiller", 512, -1}),
                         [](const testing::TestParamInfo<EchoCase>& i) { return std::string(i.param.name); });

class RecordWriteMissingEchoTest : public LinkFixture {};

// A missing echo fails the write whatever the byte's value, also at a byte 0
// (which an echo that never arrived must not be taken for).
TEST_F(RecordWriteMissingEchoTest, MissingEchoAtAZeroByteFails)
{
    EEConfig rec = SampleRecord();
    const auto* bytes = reinterpret_cast<const uint8_t*>(&rec);
    const uint8_t* zero = std::find(bytes + 1, bytes + sizeof rec, 0);
    ASSERT_NE(bytes + sizeof rec, zero);
    const long at = long(zero - bytes);
    SetFaults([&](escsim::Faults& f) { f.echoLimit = at; });
    RecordingLink& l = LoggedIn();
    const EEConfig before = sim.Record();

    EXPECT_EQ(WRITE_EEPROM_ERROR, l.WriteEeprom(&rec));
    // 'W', then the record up to the byte without an echo.
    const Bytes rx = sim.Received();
    EXPECT_EQ(Bytes(bytes, bytes + at + 1), Bytes(rx.begin() + 1, rx.end()));
    EXPECT_EQ(size_t(at), l.progress.size());
    const EEConfig after = sim.Record();
    EXPECT_EQ(0, std::memcmp(&before, &after, sizeof after));
}

}  // namespace
