#include "FileUtil.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Failure {
    std::string* error;
    FileReplace operator()(FileReplace step, const std::string& where, int err) const
    {
        if (error)
            *error = where + ": " + std::strerror(err);
        errno = err;
        return step;
    }
};

// Writes data into a fresh file beside path, flushed and closed; its name in
// temp. Done, NotCreated or NotWritten (then nothing is left behind).
FileReplace WriteTemporary(const std::string& path, const void* data, std::size_t size, std::string& temp,
                           const Failure& fail)
{
    // A fresh name beside the target, created with the usual permissions.
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(FileReplace::NotCreated, temp, errno);

    const char* p = static_cast<const char*>(data);
    std::size_t done = 0;
    int err = 0;
    while (done < size) {
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (done == size && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0)
        return FileReplace::Done;
    ::unlink(temp.c_str());
    return fail(FileReplace::NotWritten, path, err);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    const Failure fail{error};
    std::string temp;
    if (WriteTemporary(path, data, size, temp, fail) != FileReplace::Done)
        return false;
    if (::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    const int err = errno;
    ::unlink(temp.c_str());
    fail(FileReplace::NotReplaced, path, err);
    return false;
}

FileReplace ReplaceFileKeepingPrevious(const std::string& path, const std::string& previous, const void* data,
                                       std::size_t size, std::string* error)
{
    const Failure fail{error};
    std::string temp;
    const FileReplace written = WriteTemporary(path, data, size, temp, fail);
    if (written != FileReplace::Done)
        return written;

    struct stat st;
    const bool hadFile = ::lstat(path.c_str(), &st) == 0;
    if (hadFile && ::rename(path.c_str(), previous.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail(FileReplace::NotReplaced, previous, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        if (hadFile)
            ::rename(previous.c_str(), path.c_str());  // the good file back under its name
        return fail(FileReplace::NotReplaced, path, err);
    }
    return FileReplace::Done;
}
