// scripts/tsan-triage: which ThreadSanitizer reports count. It may leave out
// only races that library code on a thread GLib started takes part in; a race
// of project code must always count, whatever thread it is on.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

// Each field stays -1 when its source is missing: exitStatus when popen fails or the script does
// not exit normally, counted and leftOut when the output has no summary line. An expected 0 or 1
// therefore cannot match by default.
struct TriageResult {
    int exitStatus = -1;
    int counted = -1;
    int leftOut = -1;
    std::string output;
};

// Runs the script through bash, with each log path in single quotes so that a path with spaces
// stays one argument. stderr is merged into the pipe, so output holds the script's messages as
// well as its summary and counted reports.
TriageResult RunTriage(const std::vector<std::string>& logs)
{
    std::string command = std::string("bash ") + TSAN_TRIAGE;
    for (const auto& log : logs)
        command += " '" + log + "'";
    command += " 2>&1";
    TriageResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status. Only a normal exit yields its code; a script killed by a signal
    // gives -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::smatch m;
    // Finds the summary anywhere in the output: "tsan-triage: 2 report(s) count, 1 left out" gives
    // counted 2 and leftOut 1.
    if (std::regex_search(result.output, m,
                          std::regex(R"(tsan-triage: (\d+) report\(s\) count, (\d+) left out)"))) {
        result.counted = std::stoi(m[1]);
        result.leftOut = std::stoi(m[2]);
    }
    return result;
}

// One access of a race: the thread that made it ("main thread" or "thread
// T8") and the module of its innermost frame outside the sanitizer runtime:
// a shared library, a project executable, or empty when its stack was lost.
struct Access {
    std::string by;
    std::string innermost;
};

// Builds one access's stack in one of three shapes: the line ThreadSanitizer prints for a lost
// stack, a library frame (#1) under a project frame (#2), or a project frame innermost. Any module
// containing ".so", libc.so.6 as well as libglib, takes the library shape. The cases expect such
// an access to be library code even though project code sits further out.
std::string Frames(const std::string& innermost)
{
    if (innermost.empty())
        return "    [failed to restore the stack]\n";
    if (innermost.find(".so") != std::string::npos)
        return "    #0 memcpy ../../../../src/libsanitizer/sanitizer_common/sanitizer_common_interceptors.inc:827 "
               "(libtsan.so.2+0x4d6c6)\n"
               "    #1 <null> <null> (" +
               innermost +
               "+0x50eee)\n"
               "    #2 WindowTest::SetUp() /src/escsuite/tests/config_window/WindowFixture.h:109 (app_test+0x7940e)\n";
    // Project code innermost, called from the wx base library as a wxThread worker's Entry is.
    return "    #0 Worker::Entry() /src/escsuite/src/Worker.cpp:40 (" + innermost +
           "+0x2f0a)\n"
           "    #1 <null> <null> (libwx_baseu-3.2.so.0+0x1d9936)\n";
}

// A data race report as ThreadSanitizer writes it; createdFrom gives, for each
// thread listed at its end, the module that called pthread_create.
std::string RaceReport(const Access& first, const Access& previous,
                       const std::map<std::string, std::string>& createdFrom)
{
    std::string text = "==================\nWARNING: ThreadSanitizer: data race (pid=4242)\n";
    text += "  Write of size 8 at 0x7b0400005870 by " + first.by + ":\n" + Frames(first.innermost) + "\n";
    text += "  Previous read of size 8 at 0x7b0400005870 by " + previous.by + ":\n" + Frames(previous.innermost) + "\n";
    // Every report carries a block allocated through g_malloc by the main thread. The rows that
    // must count carry it too, so a GLib allocation alone must not leave a race out.
    text += "  Location is heap block of size 16 at 0x7b0400005870 allocated by main thread:\n"
            "    #0 malloc ../../../../src/libsanitizer/tsan/tsan_interceptors_posix.cpp:647 (libtsan.so.2+0x3ebb8)\n"
            "    #1 g_malloc <null> (libglib-2.0.so.0+0x5a658)\n\n";
    // One block per listed thread: frame #1 is the module that called pthread_create, and #2 is a
    // project constructor further out. The cases mark T8 as a GLib thread by the kGLib creator
    // alone.
    for (const auto& [thread, module] : createdFrom)
        text += "  Thread " + thread + " 'pool-app_test' (tid=4250, running) created by main thread at:\n"
                "    #0 pthread_create ../../../../src/libsanitizer/tsan/tsan_interceptors_posix.cpp:1001 "
                "(libtsan.so.2+0x5e686)\n"
                "    #1 <null> <null> (" +
                module +
                "+0xa9213)\n"
                "    #2 MainFrame::MainFrame() /src/escsuite/src/codegen/MainFrame.cpp:61 (app_test+0xf4064)\n\n";
    // The summary names libgio in every report, including those that must count, so it cannot
    // decide alone.
    text += "SUMMARY: ThreadSanitizer: data race (/lib/x86_64-linux-gnu/libgio-2.0.so.0+0x130ada)\n"
            "==================\n";
    return text;
}

const std::string kGLib = "libglib-2.0.so.0";
const std::string kWx = "libwx_baseu-3.2.so.0";

// One parameter: the two accesses, the creator of each thread listed at the report's end, and
// whether the triage must count the report (true) or leave it out (false).
struct RaceCase {
    const char* name;
    Access first;
    Access previous;
    std::map<std::string, std::string> createdFrom;
    bool counts;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const RaceCase& c, std::ostream* os) { *os << c.name; }

class RaceTriageTest : public ::testing::TestWithParam<RaceCase> {};

TEST_P(RaceTriageTest, CountsUnlessLibraryCodeOnAGLibThreadTakesPart)
{
    const RaceCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "report.4242", RaceReport(c.first, c.previous, c.createdFrom) +
                                         "ThreadSanitizer: reported 1 warnings\n");
    const TriageResult r = RunTriage({dir / "report.4242"});
    EXPECT_EQ(r.counted, c.counts ? 1 : 0) << r.output;
    EXPECT_EQ(r.leftOut, c.counts ? 0 : 1) << r.output;
    // The exit status is 1 when any report counts and 0 when all are left out.
    EXPECT_EQ(r.exitStatus, c.counts ? 1 : 0) << r.output;
    if (c.counts) {
        // A counted report is echoed under a line of "==== " followed by its file's path.
        EXPECT_NE(r.output.find("==== " + (dir / "report.4242")), std::string::npos) << r.output;
    }
}

// Only the first three rows are left out. Each pairs a T8 created from libglib with library code
// or a lost stack on the other side. A lost stack against project code, a thread created from wx,
// or a T8 the report does not list all still count. The lambda makes each row's name its test
// name.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceTriageTest,
    ::testing::Values(
        RaceCase{"GLibThreadsLibraryCodeAgainstProjectCode", {"thread T8", "libgio-2.0.so.0"},
                 {"main thread", "app_test"}, {{"T8", kGLib}}, false},
        RaceCase{"LibraryCodeOnBothSides", {"main thread", "libglib-2.0.so.0"},
                 {"thread T8", "libglib-2.0.so.0"}, {{"T8", kGLib}}, false},
        RaceCase{"GLibThreadsLostStackAgainstLibraryCode", {"main thread", "libglib-2.0.so.0"}, {"thread T8", ""},
                 {{"T8", kGLib}}, false},
        // Project code that GLib runs on its thread is still project code.
        RaceCase{"ProjectCodeOnAGLibThread", {"main thread", "app_test"}, {"thread T8", "app_test"},
                 {{"T8", kGLib}}, true},
        RaceCase{"GLibThreadsLostStackAgainstProjectCode", {"main thread", "app_test"}, {"thread T8", ""},
                 {{"T8", kGLib}}, true},
        // Library code on a thread the project started (a wxThread worker).
        RaceCase{"LibraryCodeOnAProjectThread", {"thread T3", "libc.so.6"}, {"main thread", "app_test"},
                 {{"T3", kWx}}, true},
        RaceCase{"WorkerAgainstHandler", {"thread T3", "app_test"}, {"main thread", "app_test"}, {{"T3", kWx}},
                 true},
        RaceCase{"ThreadNotListed", {"thread T8", "libgio-2.0.so.0"}, {"main thread", "app_test"}, {}, true},
        // The GLib thread took no part in the two accesses.
        RaceCase{"GLibThreadOnlyListed", {"thread T3", "libc.so.6"}, {"main thread", "libglib-2.0.so.0"},
                 {{"T3", kWx}, {"T8", kGLib}}, true}),
    [](const ::testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

// A lock-order inversion with only a libglib frame, on a T8 the report never lists as created. The
// test below expects it to count.
const std::string kLockOrderInversion =
    "==================\n"
    "WARNING: ThreadSanitizer: lock-order-inversion (potential deadlock) (pid=4242)\n"
    "  Cycle in lock order graph: M1 (0x7b0c00000010) => M2 (0x7b0c00000040) => M1\n\n"
    "  Mutex M2 acquired here while holding mutex M1 in thread T8:\n"
    "    #0 pthread_mutex_lock ../../../../src/libsanitizer/sanitizer_common/sanitizer_common_interceptors.inc:4324 "
    "(libtsan.so.2+0x558e1)\n"
    "    #1 <null> <null> (libglib-2.0.so.0+0x50eee)\n\n"
    "SUMMARY: ThreadSanitizer: lock-order-inversion (potential deadlock) (libglib-2.0.so.0+0x50eee)\n"
    "==================\n";

// Both files count: the inversion, and a CHECK failure line that stands outside any delimited
// report; that stray line is echoed right after its file's header.
TEST(TsanTriageTest, EveryOtherKindOfReportAndStrayTextCount)
{
    TempDir dir;
    WriteBytes(dir / "inversion", kLockOrderInversion);
    WriteBytes(dir / "check", "ThreadSanitizer: CHECK failed: tsan_rtl.cpp:123 \"((0)) != (0)\" (0x0, 0x0)\n");
    const TriageResult r = RunTriage({dir / "inversion", dir / "check"});
    EXPECT_EQ(r.counted, 2) << r.output;
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.output.find("==== " + (dir / "check") + "\nThreadSanitizer: CHECK failed"), std::string::npos)
        << r.output;
}

TEST(TsanTriageTest, WhatAThreadIsHoldsOnlyWithinItsReport)
{
    // The first report shows T8 as a GLib thread; the second does not list T8,
    // and T8 may be another thread by then: its race counts.
    TempDir dir;
    // left lists T8 as created from libglib and is left out. unknown has the same accesses without
    // that list, so it counts in both files.
    const std::string left = RaceReport({"thread T8", "libgio-2.0.so.0"}, {"main thread", "app_test"}, {{"T8", kGLib}});
    const std::string unknown = RaceReport({"thread T8", "libgio-2.0.so.0"}, {"main thread", "app_test"}, {});
    WriteBytes(dir / "a", left + unknown);
    WriteBytes(dir / "b", unknown);
    const TriageResult r = RunTriage({dir / "a", dir / "b"});
    // Three reports: a's first is left out, while a's second and b's only report count.
    EXPECT_EQ(r.counted, 2) << r.output;
    EXPECT_EQ(r.leftOut, 1) << r.output;
    EXPECT_NE(r.output.find("==== " + (dir / "b")), std::string::npos) << r.output;
}

TEST(TsanTriageTest, ReportsAsThisMachineWritesThem)
{
    const std::string samples = TSAN_TRIAGE_SAMPLES;
    const TriageResult pool = RunTriage({samples + "/glib-pool-thread.log"});
    // The GLib pool thread's race is left out, and with nothing counted the script exits 0.
    EXPECT_EQ(pool.counted, 0) << pool.output;
    EXPECT_EQ(pool.leftOut, 1) << pool.output;
    EXPECT_EQ(pool.exitStatus, 0);

    const TriageResult project = RunTriage({samples + "/project-code-on-glib-thread.log"});
    EXPECT_EQ(project.counted, 1) << project.output;
    // The counted report is echoed with its stack, so the canary function that ran on the GLib
    // thread shows by name.
    EXPECT_NE(project.output.find("CanaryGLibThreadWrites"), std::string::npos) << project.output;
}

TEST(TsanTriageTest, NothingToReadIsNoReportAndNoArgumentIsAnError)
{
    TempDir dir;
    WriteBytes(dir / "empty", "");
    WriteBytes(dir / "trailer", "ThreadSanitizer: reported 0 warnings\n\n");
    const TriageResult r = RunTriage({dir / "empty", dir / "trailer"});
    EXPECT_EQ(r.counted, 0) << r.output;
    EXPECT_EQ(r.exitStatus, 0);
    // With no log argument at all the script exits 2, distinct from the 1 it gives for counted
    // reports.
    EXPECT_EQ(RunTriage({}).exitStatus, 2);
}

}  // namespace
