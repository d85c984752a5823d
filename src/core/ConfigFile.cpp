/*
 * Loads and saves the configuration record as raw bytes or as Intel HEX, and turns a failure into
 * a sentence in the chosen language. A load peeks at the first byte to choose the HEX parser or a
 * raw read, fills a local buffer and copies it into the caller's record only after the identifier
 * check. A save checks the identifier first, hands the content to ReplaceFile and maps each
 * outcome onto a ConfigFileError kind. The hook commands go through the runner passed in, so a
 * caller can pass one that does not start a shell.
 */
#include "ConfigFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>

#include <sys/stat.h>

#include "FileUtil.h"
#include "WideFormat.h"

// std::system returns the interpreter's status, which is dropped here; the [[maybe_unused]]
// variable only keeps the compiler quiet about it.
void RunLocalCommand(const char* command)
{
    // The command's result is not of interest; the shell reports its errors.
    [[maybe_unused]] const int ignored = std::system(command);
}

bool IsReadHookName(const std::string& bareName) { return bareName == "conf_in.qcf"; }

bool IsWriteHookName(const std::string& bareName) { return bareName == "conf_out.qcf"; }

// Only these two exact spellings count, so "a.Hex" is saved raw.
bool SavesAsIntelHex(const std::string& bareName)
{
    return bareName.ends_with(".hex") || bareName.ends_with(".HEX");
}

// Both forms come from the record's in-memory bytes, EECONFIG_SIZE of them. The raw form copies
// them unchanged into the string, zero bytes included, with no terminator counted in its size.
std::string ConfigFileContent(const EEConfig& record, bool intelHex)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    if (intelHex)
        return MakeIntelHexFile(bytes, EECONFIG_SIZE, 16, 0);
    return std::string(reinterpret_cast<const char*>(bytes), EECONFIG_SIZE);
}

namespace {

// Fills kind, the errno value and, for WrongSize only, the file size; hex keeps its default.
ConfigFileError Failure(ConfigFileError::Kind kind, int err, long size = 0)
{
    ConfigFileError error;
    error.kind = kind;
    error.err = err;
    error.size = size;
    return error;
}

}  // namespace

namespace {

// Intel HEX text that a byte-order mark or blank lines push off the first byte.
bool IsHexBehindStart(const uint8_t* bytes, std::size_t size)
{
    // Skips a UTF-8 byte-order mark (EF BB BF), then any newlines, carriage returns, spaces and
    // tabs. Example: EF BB BF followed by a start code gives i = 3 and true. A file whose very
    // first byte is examined gives i = 0 and false, since that case belongs to the HEX branch.
    std::size_t i = size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    while (i < size && (bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    return i > 0 && i < size && IsIntelHexStart(bytes[i]);
}

}  // namespace

bool LoadConfigFile(const std::string& path, const std::string& bareName, EEConfig& record, ConfigFileError& error,
                    const LocalCommandRunner& run)
{
    // Clears what an earlier call left, so a success reports None.
    error = {};
    // Only a regular file is opened: a pipe or a device could block or answer
    // without end, and opening a serial port moves its lines.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFile(path), std::fclose);
    // OpenRegularFile reports through errno. EISDIR and EINVAL are read as "not a regular file";
    // any other value is a plain open failure that carries errno.
    if (!file) {
        const int err = errno;
        error = Failure(err == EISDIR || err == EINVAL ? ConfigFileError::NotRegular : ConfigFileError::Open, err);
        return false;
    }
    // fread and fseek need not set errno, so errno is cleared before each read, and EIO is
    // reported when it is still 0.
    auto readFailed = [&] {
        error = Failure(ConfigFileError::Read, errno ? errno : EIO);
        return false;
    };
    errno = 0;
    // Peeks at one byte to choose the format and pushes it back, so both readers start at the
    // first byte. An empty file yields EOF with no stream error and is not treated as a read
    // failure.
    const int first = std::getc(file.get());
    if (first == EOF && std::ferror(file.get()))
        return readFailed();
    if (first != EOF)
        std::ungetc(first, file.get());

    // One byte larger than a record, so the raw read can notice an overlong file. The HEX reader
    // is told EECONFIG_SIZE only.
    uint8_t loaded[EECONFIG_SIZE + 1];
    if (IsIntelHexStart(first)) {
        if (!ReadIntelHexFile(loaded, file.get(), EECONFIG_SIZE, 0, error.hex)) {
            // A stream error inside the HEX reader becomes a plain read failure carrying its
            // errno. Any other HEX fault keeps its detail in error.hex for ConfigFileReason.
            if (error.hex.kind == IntelHexError::ReadError) {
                errno = error.hex.err;
                return readFailed();
            }
            error.kind = ConfigFileError::Hex;
            return false;
        }
    } else {
        // The read hook lives in the raw branch only, so an Intel HEX file named conf_in.qcf never
        // triggers it.
        if (IsReadHookName(bareName)) {
            run(kReadHookCommand);
            // Read from the start: the command may have rewritten the file.
            if (std::fseek(file.get(), 0, SEEK_SET) != 0)
                return readFailed();
        }
        errno = 0;
        // One byte more than a record, so that a longer file shows.
        const std::size_t got = std::fread(loaded, 1, sizeof loaded, file.get());
        if (std::ferror(file.get()))
            return readFailed();
        // Tested before the size, so HEX text behind a byte-order mark gets this explanation
        // rather than a wrong-size one.
        if (IsHexBehindStart(loaded, got)) {
            error.kind = ConfigFileError::HexNotAtStart;
            return false;
        }
        // Example: a 400-byte file reads only 387 bytes because the buffer caps it, so got cannot
        // give the size. fstat supplies 400, and got is used only if fstat fails.
        if (got != EECONFIG_SIZE) {
            struct stat st;
            const long size =
                ::fstat(::fileno(file.get()), &st) == 0 ? static_cast<long>(st.st_size) : static_cast<long>(got);
            error = Failure(ConfigFileError::WrongSize, 0, size);
            return false;
        }
    }
    // Both forms: the record's identifier. Whether its values are plausible
    // is the window's to judge, as for a record read from the ESC.
    if (loaded[0] != EECONFIG_ID) {
        error.kind = ConfigFileError::NotARecord;
        return false;
    }
    // The caller's record changes only here, so every failure above leaves it untouched.
    std::memcpy(&record, loaded, EECONFIG_SIZE);
    return true;
}

bool SaveConfigFile(const std::string& path, const std::string& bareName, const EEConfig& record,
                    ConfigFileError& error, const LocalCommandRunner& run)
{
    error = {};
    // Only what loads again is saved.
    if (record.Id != EECONFIG_ID) {
        // The file is not touched on this path.
        error.kind = ConfigFileError::NoRecord;
        return false;
    }
    const std::string content = ConfigFileContent(record, SavesAsIntelHex(bareName));
    // Each FileReplace outcome has its own case, and each failure copies errno. NotWritten and
    // NotReplaced both map to Write.
    switch (ReplaceFile(path, content.data(), content.size())) {
    case FileReplace::Done:
        break;
    case FileReplace::NotCreated:
        error = Failure(ConfigFileError::Open, errno);
        return false;
    case FileReplace::WriteProtected:
        error = Failure(ConfigFileError::WriteProtected, errno);
        return false;
    case FileReplace::ReadOnlyFileSystem:
        error = Failure(ConfigFileError::ReadOnlyFileSystem, errno);
        return false;
    case FileReplace::NotRegular:
        error = Failure(ConfigFileError::NotRegular, errno);
        return false;
    case FileReplace::NotWritten:
    case FileReplace::NotReplaced:
        error = Failure(ConfigFileError::Write, errno);
        return false;
    }
    // Reached only after Done, so a failed save never starts the write hook.
    if (IsWriteHookName(bareName))
        run(kWriteHookCommand);
    return true;
}

std::wstring ConfigFileReason(const ConfigFileError& error, Language lang)
{
    // Works in two stages. The outer switch returns a fixed or formatted text for each kind, and
    // only Hex falls through to the second switch on the HEX reader's detail, whose line or offset
    // fills the %u. A HEX detail of None or ReadError ends in the generic read-failed text, using
    // EIO when no errno was kept.
    const ConfigFileText& t = ConfigFileTextFor(lang);
    const IntelHexError& hex = error.hex;
    switch (error.kind) {
    case ConfigFileError::None:
        return {};
    case ConfigFileError::Open:
        return FormatWide(t.openReason, std::strerror(error.err));
    case ConfigFileError::NotRegular:
        return t.notRegular;
    case ConfigFileError::WriteProtected:
        return t.writeProtected;
    case ConfigFileError::ReadOnlyFileSystem:
        return t.readOnlyFileSystem;
    case ConfigFileError::Read:
    case ConfigFileError::Write:
        // Read and Write share one formatting call and differ only in the template.
        return FormatWide(error.kind == ConfigFileError::Write ? t.writeFailed : t.readFailed,
                          std::strerror(error.err));
    case ConfigFileError::WrongSize:
        return FormatWide(t.wrongSize, error.size);
    case ConfigFileError::NotARecord:
        return t.notARecord;
    case ConfigFileError::NoRecord:
        return t.noRecord;
    case ConfigFileError::HexNotAtStart:
        return t.hexNotAtStart;
    case ConfigFileError::Hex:
        break;
    }
    switch (hex.kind) {
    case IntelHexError::NoStartCode:
        return FormatWide(t.hexNoStartCode, hex.line);
    case IntelHexError::NotHex:
        return FormatWide(t.hexNotHex, hex.line);
    case IntelHexError::LengthMismatch:
        return FormatWide(t.hexLength, hex.line);
    case IntelHexError::Checksum:
        return FormatWide(t.hexChecksum, hex.line);
    case IntelHexError::RecordType:
        return FormatWide(t.hexRecordType, hex.line);
    case IntelHexError::ExtendedAddress:
        return FormatWide(t.hexExtendedAddress, hex.line);
    case IntelHexError::NoEndRecord:
        return FormatWide(t.hexNoEnd);
    case IntelHexError::Uncovered:
        return FormatWide(t.hexUncovered, hex.offset);
    case IntelHexError::Conflict:
        return FormatWide(t.hexConflict, hex.line, hex.offset);
    case IntelHexError::OutsideImage:
        return FormatWide(t.hexOutside, hex.line);
    case IntelHexError::AfterEnd:
        return FormatWide(t.hexAfterEnd, hex.line);
    case IntelHexError::None:
    case IntelHexError::ReadError:
        break;
    }
    return FormatWide(t.readFailed, std::strerror(hex.err ? hex.err : EIO));
}
