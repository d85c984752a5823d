/*
 * Saves and loads a device's configuration record as a raw file, named from the serial number and
 * id in its boot-loader header. Saving checks the record first, then hands the file replacement to
 * ReplaceFileKeepingPrevious together with the older name, and folds that helper's outcomes into
 * fewer statuses. Loading opens the file without blocking and requires a regular file of exactly
 * one record's size. It accepts only a consistent record; in every other case the caller's record
 * is left as it was.
 */
#include "ConfigBackup.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileUtil.h"

namespace {

std::string FormatName(const Boot_Header_t& hw, const char* format)
{
    char name[kBackupNameLength];
    // The serial number is cast to int32_t so that it prints signed. "%10.10X" pads to ten digits,
    // so an HW_ID of 0x1A prints as 000000001A. If the result were longer than the buffer,
    // snprintf would cut it at kBackupNameLength - 1 characters.
    std::snprintf(name, sizeof name, format, int32_t(hw.HW_SerialNumber), unsigned(hw.HW_ID));
    return name;
}

}  // namespace

std::string ConfigBackupName(const Boot_Header_t& hw) { return FormatName(hw, "%d#%10.10X.qcf"); }

std::string OlderConfigBackupName(const Boot_Header_t& hw) { return FormatName(hw, "%d#%10.10X_old.qcf"); }

BackupSaveOutcome SaveConfigBackup(const EEConfig& record, const Boot_Header_t& hw)
{
    // The name is set before any check, so every outcome, failures included, tells which file it
    // concerned.
    BackupSaveOutcome out{BackupSave::Saved, ConfigBackupName(hw), {}};
    if (!RecordIsConsistent(record)) {
        out.status = BackupSave::Implausible;
        out.error = "the record is not a valid configuration";
        return out;
    }
    // Each FileReplace value maps to one of two failure statuses. The four creation-type results
    // become NotCreated, while NotWritten and NotReplaced become NotWritten.
    switch (ReplaceFileKeepingPrevious(out.name, OlderConfigBackupName(hw), &record, sizeof record, &out.error)) {
    case FileReplace::Done:
        break;
    case FileReplace::NotCreated:
    case FileReplace::WriteProtected:
    case FileReplace::ReadOnlyFileSystem:
    case FileReplace::NotRegular:
        out.status = BackupSave::NotCreated;
        break;
    case FileReplace::NotWritten:
    case FileReplace::NotReplaced:
        out.status = BackupSave::NotWritten;
        break;
    }
    return out;
}

BackupLoadOutcome LoadConfigBackup(EEConfig& record, const Boot_Header_t& hw)
{
    BackupLoadOutcome out{BackupLoad::Loaded, ConfigBackupName(hw), -1, {}};
    // Sets the status and, only for a nonzero errno, an error text made of the name followed by
    // strerror's text. The size and plausibility failures pass 0 and so carry no text.
    auto fail = [&](BackupLoad status, int err) {
        out.status = status;
        if (err)
            out.error = out.name + ": " + std::strerror(err);
        return out;
    };

    // Non-blocking, so that a pipe or a device of that name cannot stall the open.
    const int fd = ::open(out.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(BackupLoad::NotOpened, errno);
    // Closes the descriptor on every return below, the early failures included.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st;
    if (::fstat(fd, &st) != 0)
        return fail(BackupLoad::NotRead, errno);
    // A directory or any other non-regular file is reported as NotOpened with EISDIR's text,
    // whatever kind it really is.
    if (!S_ISREG(st.st_mode))
        return fail(BackupLoad::NotOpened, EISDIR);
    out.size = st.st_size;

    // Read one byte more than a record, so a file that grew since fstat is seen too.
    unsigned char buffer[sizeof(EEConfig) + 1];
    std::size_t got = 0;
    while (got < sizeof buffer) {
        const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(BackupLoad::NotRead, errno);
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    // The bytes read and the fstat size must both equal one record. A file one byte too big fills
    // the whole buffer and ends as TooLong. A file cut short after fstat reads fewer bytes and
    // ends as TooShort.
    if (got < sizeof(EEConfig) || out.size < (long long)sizeof(EEConfig))
        return fail(BackupLoad::TooShort, 0);
    if (got > sizeof(EEConfig) || out.size > (long long)sizeof(EEConfig))
        return fail(BackupLoad::TooLong, 0);

    // The bytes are copied into a local record and checked there, so the caller's record is
    // assigned only when the whole load has succeeded.
    EEConfig loaded;
    std::memcpy(&loaded, buffer, sizeof loaded);
    if (!RecordIsConsistent(loaded))
        return fail(BackupLoad::Implausible, 0);
    record = loaded;
    return out;
}
