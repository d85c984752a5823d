#include "FileUtil.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kWriteProtectedText = "the file is write-protected";
const char* const kReadOnlyFileSystemText = "the file system is read-only";
const char* const kNotRegularText = "not a regular file";

namespace {

struct Failure {
    std::string* error;
    FileReplace operator()(FileReplace step, const std::string& where, int err, const char* reason = nullptr) const
    {
        if (error)
            *error = where + ": " + (reason ? reason : std::strerror(err));
        errno = err;
        return step;
    }
};

// The file a path names after following symbolic links (also a dangling
// one, whose target is then created). The path itself when it is no link.
std::string FollowLinks(std::string path)
{
    for (int depth = 0; depth < 40; ++depth) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0)
            return path;
        target[n] = '\0';
        if (target[0] == '/') {
            path = target;
        } else {
            const std::size_t slash = path.rfind('/');
            path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + target;
        }
    }
    return path;  // a loop: the open below fails with its reason
}

// Refuses a target that exists but must not be replaced. Done when it may be
// written; st is filled and existed set when there is a file.
FileReplace CheckTarget(const std::string& path, struct stat& st, bool& existed, const Failure& fail)
{
    existed = ::stat(path.c_str(), &st) == 0;
    if (!existed)
        return FileReplace::Done;
    if (!S_ISREG(st.st_mode))
        return fail(FileReplace::NotRegular, path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL, kNotRegularText);
    const bool writable = ::access(path.c_str(), W_OK) == 0;
    if (!writable && errno == EROFS)
        return fail(FileReplace::ReadOnlyFileSystem, path, EROFS, kReadOnlyFileSystemText);
    // No write bit at all counts for every user (root too), as for a write
    // through the file itself.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !writable)
        return fail(FileReplace::WriteProtected, path, EACCES, kWriteProtectedText);
    return FileReplace::Done;
}

// Writes data into a fresh file beside path, flushed and closed; its name in
// temp. With keep, the file gets the permission bits and owner of keep.
// Done, NotCreated or NotWritten (then nothing is left behind).
FileReplace WriteTemporary(const std::string& path, const void* data, std::size_t size, std::string& temp,
                           const struct stat* keep, const Failure& fail)
{
    // A fresh short name in the target's folder, created with the usual
    // permissions: short, so that it fits wherever the target's name fits.
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + ".esc" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0 && errno == EROFS)
        return fail(FileReplace::ReadOnlyFileSystem, path, EROFS, kReadOnlyFileSystemText);
    if (fd < 0)
        return fail(FileReplace::NotCreated, path, errno);

    int err = 0;
    if (keep) {
        // The owner only where allowed; the bits before any data is in.
        [[maybe_unused]] const int owned = ::fchown(fd, keep->st_uid, keep->st_gid);
        if (::fchmod(fd, keep->st_mode & 07777) != 0)
            err = errno;
    }
    const char* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (err == 0 && done < size) {
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            err = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0)
        return FileReplace::Done;
    ::unlink(temp.c_str());
    return fail(FileReplace::NotWritten, path, err);
}

// The target checked, then the new content in a temporary file beside it.
FileReplace Prepare(const std::string& path, const void* data, std::size_t size, std::string& temp,
                    bool& existed, const Failure& fail)
{
    struct stat st;
    const FileReplace checked = CheckTarget(path, st, existed, fail);
    if (checked != FileReplace::Done)
        return checked;
    return WriteTemporary(path, data, size, temp, existed ? &st : nullptr, fail);
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path)
{
    // Look before opening: opening a device moves its lines (a serial port's
    // DTR and RTS), opening a FIFO may stall.
    struct stat looked;
    if (::stat(path.c_str(), &looked) != 0)
        return nullptr;
    if (!S_ISREG(looked.st_mode)) {
        errno = S_ISDIR(looked.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // What opened must be the file looked at: the name may have been given
    // to something else in between.
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else if (st.st_dev != looked.st_dev || st.st_ino != looked.st_ino)
        err = EAGAIN;
    std::FILE* file = err == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        err = err ? err : errno;
        ::close(fd);
        errno = err;
    }
    return file;
}

FileReplace ReplaceFile(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    const Failure fail{error};
    const std::string target = FollowLinks(path);
    std::string temp;
    bool existed = false;
    const FileReplace written = Prepare(target, data, size, temp, existed, fail);
    if (written != FileReplace::Done)
        return written;
    if (::rename(temp.c_str(), target.c_str()) == 0)
        return FileReplace::Done;
    const int err = errno;
    ::unlink(temp.c_str());
    return fail(FileReplace::NotReplaced, target, err);
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error)
{
    return ReplaceFile(path, data, size, error) == FileReplace::Done;
}

FileReplace ReplaceFileKeepingPrevious(const std::string& path, const std::string& previous, const void* data,
                                       std::size_t size, std::string* error)
{
    const Failure fail{error};
    std::string temp;
    bool existed = false;
    const FileReplace written = Prepare(path, data, size, temp, existed, fail);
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
