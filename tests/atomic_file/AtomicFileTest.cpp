// The atomic file writer when the disk refuses: a write that fails or comes
// up short, a flush that fails. It reports the failure and the old file stays.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FifoGuard.h"
#include "FileUtil.h"
#include "ReadOnlyMount.h"
#include "TestFiles.h"

namespace {
// Set to an errno value to make the next flushes to disk fail with it.
std::atomic<int> gFlushError{0};

// When set, the next look at gSwapPath (stat) sees the file as it is, and
// then the name is given to gSwapTo (renamed over it), as another program
// could do between a look and an open.
std::string gSwapPath;
std::string gSwapTo;
}  // namespace

// The looks at a file go through this (it replaces the C library's in this
// program), so a test can swap the file right after the look.
extern "C" int stat(const char* path, struct stat* buf) noexcept
{
    const int r = ::fstatat(AT_FDCWD, path, buf, 0);
    if (!gSwapPath.empty() && gSwapPath == path) {
        gSwapPath.clear();
        if (::rename(gSwapTo.c_str(), path) != 0)
            std::abort();
    }
    return r;
}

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

// OpenRegularFile(path) and the errno it left (the opening thread's own);
// should the open block on the FIFO, the FIFO is freed and the test fails.
std::pair<std::FILE*, int> OpenRegularNoted(const std::string& path, const std::string& fifo)
{
    return WithinOrFreeFifo(fifo, 1000, [&] {
        errno = 0;
        std::FILE* f = OpenRegularFile(path);
        return std::pair<std::FILE*, int>(f, errno);
    });
}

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
        const auto [opened, err] = OpenRegularNoted(row.path, fifo);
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

// Opening a device moves its lines (a serial port's DTR and RTS), and opening
// a FIFO may wake a writer that waits for a reader: what is no regular file
// is looked at, never opened. The file system's own record of every open
// (inotify) shows it; the regular file's open shows that it is recorded.
TEST(OpenRegularFileTest, NeverOpensWhatIsNoRegularFile)
{
    TempDir dir("open-regular");
    const std::string file = dir / "comm.cfg";
    WriteBytes(file, "COM3");
    const std::string fifo = dir / "fifo.qfu";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(0, ::grantpt(master));
    ASSERT_EQ(0, ::unlockpt(master));
    char serialPort[128] = "";
    ASSERT_EQ(0, ::ptsname_r(master, serialPort, sizeof serialPort));
    const std::string linkToPort = dir / "adapter";
    std::filesystem::create_symlink(serialPort, linkToPort);

    struct Row {
        std::string path;    // what OpenRegularFile is given
        std::string opened;  // what the open would open
        bool opens;
    };
    for (const Row& row : {Row{file, file, true}, Row{fifo, fifo, false}, Row{serialPort, serialPort, false},
                           Row{linkToPort, serialPort, false}}) {
        SCOPED_TRACE(row.path);
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, row.opened.c_str(), IN_OPEN), 0) << std::strerror(errno);
        std::FILE* f = WithinOrFreeFifo(fifo, 1000, [&] { return OpenRegularFile(row.path); });
        EXPECT_EQ(row.opens, f != nullptr);
        if (f)
            std::fclose(f);
        // Events are queued as the open happens: whatever came is there now.
        alignas(inotify_event) char events[4096];
        const ssize_t n = ::read(watch, events, sizeof events);
        bool openSeen = false;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(events + at);
            openSeen = openSeen || (e->mask & IN_OPEN) != 0;
            at += ssize_t(sizeof(inotify_event) + e->len);
        }
        EXPECT_EQ(row.opens, openSeen) << (openSeen ? "opened" : "not opened");
        ::close(watch);
    }
    ::close(master);
}

// A name given to another file between the look and the open is refused: what
// opened must be the regular file that was looked at.
TEST(OpenRegularFileTest, RefusesWhatTookTheNameAfterTheLook)
{
    TempDir dir("open-regular");
    const std::string path = dir / "update.qfu";
    struct Row {
        const char* what;
        std::function<void(const std::string&)> make;  // the newcomer
        int wantErrno;
    };
    const Row rows[] = {
        {"another file", [](const std::string& p) { WriteBytes(p, "other"); }, EAGAIN},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(0, ::mkfifo(p.c_str(), 0600)); }, EINVAL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(path);
        WriteBytes(path, "bytes");
        const std::string newcomer = dir / "newcomer";
        row.make(newcomer);
        gSwapPath = path;
        gSwapTo = newcomer;
        const auto [opened, err] = OpenRegularNoted(path, path);
        EXPECT_TRUE(gSwapPath.empty()) << "the name was not looked at";
        gSwapPath.clear();
        EXPECT_EQ(nullptr, opened);
        EXPECT_EQ(row.wantErrno, err) << std::strerror(err);
        if (opened)
            std::fclose(opened);
    }
}

// Saving onto a read-only file system names it as such, for a file that is
// there and for a new one, and writes nothing.
TEST(ReadOnlyFileSystemTest, IsNamedAndNothingIsWritten)
{
    TempDir dir("atomic-file");
    const std::filesystem::path folder = dir.path() / "card";
    std::filesystem::create_directory(folder);
    const std::string old = (folder / "old.qcf").string();
    WriteBytes(old, "the old content");
    ReadOnlyMount readOnly(folder.string());
    if (!readOnly.Ok())
        GTEST_SKIP() << readOnly.Why();

    for (const std::string name : {"old.qcf", "new.qcf"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder / name).string();
        struct Writer {
            const char* what;
            std::function<FileReplace(std::string*)> write;
        };
        const Writer writers[] = {
            {"ReplaceFile", [&](std::string* e) { return ReplaceFile(path, "new", 3, e); }},
            {"ReplaceFileKeepingPrevious",
             [&](std::string* e) { return ReplaceFileKeepingPrevious(path, (folder / "prev.qcf").string(), "new", 3, e); }},
        };
        for (const Writer& w : writers) {
            SCOPED_TRACE(w.what);
            std::string error;
            errno = 0;
            EXPECT_EQ(FileReplace::ReadOnlyFileSystem, w.write(&error));
            EXPECT_EQ(EROFS, errno);
            EXPECT_EQ(path + ": the file system is read-only", error);
        }
    }
    EXPECT_EQ("the old content", ReadBytes(old));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace
