#include "FileUtil.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    auto fail = [&](const std::string& where, int err) {
        if (error)
            *error = where + ": " + std::strerror(err);
        errno = err;
        return false;
    };
    // A fresh name beside the target, created with the usual permissions.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(temp, errno);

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
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        err = errno;
    if (err == 0)
        return true;
    ::unlink(temp.c_str());
    return fail(path, err);
}
