// The atomic file writer when the disk refuses: a write that fails or comes
// up short, a flush that fails. It reports the failure and the old file stays.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FifoGuard.h"
#include "FileUtil.h"
#include "TestFiles.h"

namespace {
// Set to an errno value to make the next flushes to disk fail with it.
std::atomic<int> gFlushError{0};
}  // namespace

// The writer's flushes go through these (they replace the C library's in this
// program), so a test can make the disk refuse a flush.
extern "C" int fsync(int fd)
{
    if (int e = gFlushError.load()) {
        errno = e;
        return -1;
    }
    return int(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd)
{
    if (int e = gFlushError.load()) {
        errno = e;
        return -1;
    }
    return int(syscall(SYS_fdatasync, fd));
}

namespace {

struct Outcome {
    bool ok = false;
    int err = 0;
    std::string error;
};

struct Case {
    const char* name;
    rlim_t fileSizeLimit;  // RLIM_INFINITY: none
    int flushError;        // 0: flushes work
    size_t size;
    int wantErrno;         // 0: the write succeeds
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Writes in a child process, which may carry a file size limit (with SIGXFSZ
// ignored, so a write beyond it fails with EFBIG instead of ending the child).
Outcome WriteInChild(const Case& c, const std::string& path, const std::string& data)
{
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return {false, -1, "pipe"};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipefd[0]);
        signal(SIGXFSZ, SIG_IGN);
        if (c.fileSizeLimit != RLIM_INFINITY) {
            rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(2);
        }
        gFlushError = c.flushError;
        std::string error;
        errno = 0;
        const bool ok = WriteFileAtomically(path, data.data(), data.size(), &error);
        const int err = errno;
        std::string report = std::string(ok ? "1" : "0") + " " + std::to_string(err) + " " + error;
        (void)!write(pipefd[1], report.data(), report.size());
        _exit(0);
    }
    close(pipefd[1]);
    std::string report;
    char buf[512];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
        report.append(buf, size_t(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.size() < 3)
        return {false, -1, "child failed, status " + std::to_string(status)};
    Outcome o;
    o.ok = report[0] == '1';
    const size_t space = report.find(' ', 2);
    o.err = std::stoi(report.substr(2, space - 2));
    o.error = space == std::string::npos ? "" : report.substr(space + 1);
    return o;
}

class AtomicFileTest : public testing::TestWithParam<Case> {};

TEST_P(AtomicFileTest, ReportsTheFailureAndKeepsTheOldFile)
{
    const Case& c = GetParam();
    TempDir dir("atomic-file");
    const std::string path = dir / "record.qcf";
    const std::string old = "the old content";
    WriteBytes(path, old);
    std::string data(c.size, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char('a' + i % 26);

    const Outcome o = WriteInChild(c, path, data);
    if (c.wantErrno == 0) {
        EXPECT_TRUE(o.ok) << o.error;
        EXPECT_EQ(data, ReadBytes(path));
    } else {
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(c.wantErrno, o.err) << o.error;
        EXPECT_EQ(path + ": " + std::strerror(c.wantErrno), o.error);
        EXPECT_EQ(old, ReadBytes(path));
    }
    // No temporary file is left behind.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

// Any name the folder takes is written, up to the longest: the temporary
// file's name does not grow with the target's.
TEST(AtomicFileNameTest, LongestNamesAreWritten)
{
    TempDir dir("atomic-file");
    const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    for (long length : {nameMax - 15, nameMax - 1, nameMax}) {
        SCOPED_TRACE(length);
        const std::string path = dir / std::string(size_t(length), 'n');
        std::string error;
        EXPECT_TRUE(WriteFileAtomically(path, "first", 5, &error)) << error;
        EXPECT_EQ("first", ReadBytes(path));
        // Replaced, with the old file's permission bits.
        ASSERT_EQ(0, ::chmod(path.c_str(), 0640));
        EXPECT_TRUE(WriteFileAtomically(path, "second", 6, &error)) << error;
        EXPECT_EQ("second", ReadBytes(path));
        struct stat st {};
        ASSERT_EQ(0, ::stat(path.c_str(), &st));
        EXPECT_EQ(0640u, st.st_mode & 07777);
        std::filesystem::remove(path);
        EXPECT_EQ(0, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileTest,
    testing::Values(Case{"Works", RLIM_INFINITY, 0, 386, 0},
                    Case{"NoRoomForAnyByte", 0, 0, 386, EFBIG},
                    Case{"ShortWrite", 100, 0, 386, EFBIG},
                    Case{"OneByteShort", 385, 0, 386, EFBIG},
                    Case{"ShortWriteOfALargeFile", 64 * 1024, 0, 1024 * 1024, EFBIG},
                    Case{"FlushFails", RLIM_INFINITY, EIO, 386, EIO},
                    Case{"FlushFindsTheDiskFull", RLIM_INFINITY, ENOSPC, 386, ENOSPC}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Only a regular file is opened for reading, and nothing else can stall the
// open: a FIFO without a writer is refused at once.
TEST(OpenRegularFileTest, OpensOnlyARegularFile)
{
    TempDir dir("open-regular");
    const std::string file = dir / "update.qfu";
    WriteBytes(file, "bytes");
    const std::string fifo = dir / "fifo.qfu";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    struct Row {
        std::string path;
        int wantErrno;  // 0: opens
    };
    for (const Row& row : {Row{file, 0}, Row{fifo, EINVAL}, Row{dir.path(), EISDIR}, Row{"/dev/null", EINVAL},
                           Row{dir / "missing", ENOENT}}) {
        SCOPED_TRACE(row.path);
        // errno is the opening thread's own.
        const auto [opened, err] = WithinOrFreeFifo(fifo, 1000, [&] {
            errno = 0;
            std::FILE* f = OpenRegularFile(row.path);
            return std::pair<std::FILE*, int>(f, errno);
        });
        if (row.wantErrno == 0) {
            ASSERT_NE(nullptr, opened);
            char text[8] = {};
            EXPECT_EQ(5u, std::fread(text, 1, sizeof text, opened));
            EXPECT_STREQ("bytes", text);
            std::fclose(opened);
        } else {
            EXPECT_EQ(nullptr, opened);
            EXPECT_EQ(row.wantErrno, err);
            if (opened)
                std::fclose(opened);
        }
    }
}

}  // namespace
