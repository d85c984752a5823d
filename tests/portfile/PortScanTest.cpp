/*
 * Tests ScanSerialPorts, which lists serial adapters found under <root>/sys/class/tty as /dev/
 * paths with numbers, and SerialPortNumber, which maps a tty name to that number. By these cases,
 * ttyUSB<n> gets n+1 and ttyACM<n> gets n+1001 for n up to 999, while every other name gets 0 and
 * is left out. The list puts USB before ACM, each in number order, and holds at most sixteen
 * entries. An unreadable root prints a fixed text to stdout, empties the list and returns -1. Each
 * test builds its tree with MakeTtyTree in its own TempDir.
 */
#include <gtest/gtest.h>

#include <set>

#include "PortScan.h"
#include "TestFiles.h"

namespace {

using Ports = std::vector<std::pair<std::string, int>>;

// Flattens the entries to name and number pairs so whole lists compare in one EXPECT_EQ; `count`
// receives the scan's return value when it is given.
Ports Scan(const std::string& root, int* count = nullptr)
{
    std::vector<SerialPortEntry> ports;
    int n = ScanSerialPorts(root, ports);
    if (count)
        *count = n;
    Ports out;
    for (const auto& p : ports)
        out.emplace_back(p.name, p.number);
    return out;
}

TEST(ScanSerialPorts, ListsOnlyUsbSerialAndAcmInAFixedOrder)
{
    TempDir root;
    // ttyUSBx and ttyUSB have no valid number, and ttyS, ttyAMA, tty0 and console are other kinds;
    // all of them are skipped.
    MakeTtyTree(root.path(), {"tty0", "ttyS0", "ttyS4", "console", "ttyACM1", "ttyUSB10", "ttyUSB0", "ttyUSBx",
                              "ttyUSB", "ttyACM0", "ttyUSB2", "ttyAMA0"});
    // -2 is a value the scan never returns here, so the check shows that the count was set.
    int n = -2;
    Ports ports = Scan(root.path().string(), &n);
    EXPECT_EQ(n, 5);
    // ttyUSB10 follows ttyUSB2 because the order is by number, 11 after 3, not by text.
    EXPECT_EQ(ports, (Ports{{"/dev/ttyUSB0", 1},
                            {"/dev/ttyUSB2", 3},
                            {"/dev/ttyUSB10", 11},
                            {"/dev/ttyACM0", 1001},
                            {"/dev/ttyACM1", 1002}}));
}

TEST(ScanSerialPorts, NumbersAreNonZeroDistinctAndKeptWhileOthersComeAndGo)
{
    TempDir root;
    MakeTtyTree(root.path(), {"ttyUSB0", "ttyUSB1", "ttyACM0"});
    Ports all = Scan(root.path().string());
    std::set<int> numbers;
    for (const auto& p : all) {
        EXPECT_NE(p.second, 0) << p.first;
        numbers.insert(p.second);
    }
    EXPECT_EQ(numbers.size(), all.size());

    // MakeTtyTree clears the old tree first, and ttyUSB1 keeps number 2 because the number comes
    // from the name alone.
    MakeTtyTree(root.path(), {"ttyUSB1"});
    EXPECT_EQ(Scan(root.path().string()), (Ports{{"/dev/ttyUSB1", 2}}));
}

TEST(ScanSerialPorts, NoAdapters)
{
    TempDir root;
    MakeTtyTree(root.path(), {"ttyS0", "tty1"});
    int n = -2;
    EXPECT_TRUE(Scan(root.path().string(), &n).empty());
    EXPECT_EQ(n, 0);
}

// Eighteen adapters are given. Since ACM sorts after all USB, the kept sixteen are ttyUSB0 to
// ttyUSB15, and ttyUSB16 and ttyACM0 are dropped.
TEST(ScanSerialPorts, KeepsTheFirstSixteen)
{
    TempDir root;
    MakeTtyTree(root.path(), {"ttyACM0", "ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB3", "ttyUSB4", "ttyUSB5", "ttyUSB6",
                              "ttyUSB7", "ttyUSB8", "ttyUSB9", "ttyUSB10", "ttyUSB11", "ttyUSB12", "ttyUSB13",
                              "ttyUSB14", "ttyUSB15", "ttyUSB16"});
    int n = 0;
    Ports ports = Scan(root.path().string(), &n);
    ASSERT_EQ(n, 16);
    EXPECT_EQ(ports.front(), (std::pair<std::string, int>{"/dev/ttyUSB0", 1}));
    EXPECT_EQ(ports.back(), (std::pair<std::string, int>{"/dev/ttyUSB15", 16}));
}

TEST(ScanSerialPorts, UnreadableFolderPrintsTheFailureTextAndGivesMinusOne)
{
    TempDir root;
    // A stale entry shows that the list is cleared on failure.
    std::vector<SerialPortEntry> ports{{"stale", 7}};
    ::testing::internal::CaptureStdout();
    int n = ScanSerialPorts((root.path() / "nowhere").string(), ports);
    // The text is printed as is, with no line end.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "konnte REG-Path nicht oeffnen!!");
    EXPECT_EQ(n, -1);
    EXPECT_TRUE(ports.empty());
}

TEST(SerialPortNumber, OnlyUsbSerialAndAcmNames)
{
    EXPECT_EQ(SerialPortNumber("ttyUSB0"), 1);
    // ttyUSB999 gives 1000, the highest USB number, so USB numbers never reach the ACM range that
    // starts at 1001.
    EXPECT_EQ(SerialPortNumber("ttyUSB999"), 1000);
    EXPECT_EQ(SerialPortNumber("ttyACM0"), 1001);
    EXPECT_EQ(SerialPortNumber("ttyACM999"), 2000);
    // The prefix must match exactly and the rest must be digits only, with no sign, no trailing
    // letter and at most three digits.
    for (const char* other : {"ttyS0", "ttyUSB", "ttyUSB1000", "ttyUSB-1", "ttyACM0x", "xttyUSB0", ""})
        EXPECT_EQ(SerialPortNumber(other), 0) << other;
}

}  // namespace
