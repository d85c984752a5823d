#include "PortFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

const char* const kPortFileName = "comm.cfg";
const char* const kNoValidComPort = "no valid COM-Port";

namespace {

std::string TooLongText(const std::string& path)
{
    return path + ": the port name is longer than " + std::to_string(kPortNameMax) +
           " bytes and is not used";
}

bool WriteAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string FirstLineOf(const std::string& text)
{
    std::string line = text.substr(0, text.find('\n'));
    if (line.size() < text.size() && !line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

PortFileRead ReadPortFile(const std::string& fallback, const std::string& path)
{
    PortFileRead result;
    result.name = fallback;

    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return result;

    // Read no further than a byte-order mark, a name of the longest length, CR and LF.
    std::string line;
    bool ended = false;
    while (line.size() <= kPortNameMax + 4) {
        int c = std::getc(file);
        if (c == EOF)
            break;
        if (c == '\n') {
            ended = true;
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return result;

    if (line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.erase(0, 3);
    if (ended && !line.empty() && line.back() == '\r')
        line.pop_back();

    if (line.empty()) {
        result.status = PortFileStatus::Empty;
    } else if (line.size() > kPortNameMax) {
        result.status = PortFileStatus::TooLong;
        result.message = TooLongText(path);
    } else {
        result.status = PortFileStatus::Ok;
        result.name = line;
    }
    return result;
}

std::string ReadPortNameForWorker(const std::string& path)
{
    PortFileRead read = ReadPortFile(kNoValidComPort, path);
    if (!read.message.empty())
        std::fprintf(stderr, "%s\n", read.message.c_str());
    return read.name;
}

PortFileWriteStatus WritePortFile(const std::string& name, std::string* message,
                                  const std::string& path)
{
    auto fail = [&](PortFileWriteStatus status, const std::string& text) {
        if (message)
            *message = text;
        return status;
    };
    if (name.size() > kPortNameMax)
        return fail(PortFileWriteStatus::TooLong,
                    "The port name is longer than " + std::to_string(kPortNameMax) + " bytes");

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
        return fail(PortFileWriteStatus::Failed, temp + ": " + std::strerror(errno));

    bool written = WriteAll(fd, name) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (written && ::rename(temp.c_str(), path.c_str()) == 0)
        return PortFileWriteStatus::Ok;
    if (written)
        err = errno;
    ::unlink(temp.c_str());
    return fail(PortFileWriteStatus::Failed, path + ": " + std::strerror(err));
}
