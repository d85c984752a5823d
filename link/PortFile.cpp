/*
 * Reads and writes the one-line port file. ReadPortFile opens it only through OpenRegularFile and
 * reads at most 260 bytes up to the first LF. NameInPortFile then drops a leading byte-order mark
 * and cuts at CR or NUL, and the length left picks Ok, Empty or TooLong. ReadPortNameForWorker
 * adds the workers' fallback and prints a refusal to standard error. WritePortFile runs a name
 * through the same NameInPortFile, so it stores only names that the reader returns unchanged.
 */
#include "PortFile.h"

#include "FileUtil.h"

#include <cstdio>

const char* const kPortFileName = "comm.cfg";
const char* const kNoValidComPort = "no valid COM-Port";

namespace {

std::string TooLongText(const std::string& path)
{
    return path + ": the port name is longer than " + std::to_string(kPortNameMax) +
           " bytes and is not used";
}

// The three UTF-8 byte-order-mark bytes; compare stops at the terminating NUL, so only these three
// count.
const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The name as the reader takes it from the file's bytes: without a leading
// byte-order mark, up to the first LF, CR or NUL.
std::string NameInPortFile(std::string bytes)
{
    // A text shorter than three bytes compares unequal and is kept whole.
    if (bytes.compare(0, 3, kByteOrderMark) == 0)
        bytes.erase(0, 3);
    return FirstLineOf(bytes);
}

}  // namespace

bool PortFileOpens(const std::string& path)
{
    FILE* file = OpenRegularFile(path);
    if (file)
        std::fclose(file);
    return file != nullptr;
}

std::string FirstLineOf(const std::string& text)
{
    // The explicit length 3 keeps NUL among the stop characters, which a plain literal would end
    // before; with none present, npos returns the whole text.
    return text.substr(0, text.find_first_of(std::string("\n\r\0", 3)));
}

PortFileRead ReadPortFile(const std::string& fallback, const std::string& path)
{
    PortFileRead result;
    result.name = fallback;

    FILE* file = OpenRegularFile(path);
    if (!file)
        return result;

    // Read no further than a byte-order mark, a name of the longest length, CR and LF.
    std::string line;
    // Keeps up to 260 bytes (mark, longest name, CR and one more), so a 300-byte name stops at
    // 260, still above kPortNameMax, and is refused as TooLong rather than cut to a valid length.
    while (line.size() <= kPortNameMax + 4) {
        int c = std::getc(file);
        if (c == EOF)
            break;
        // A CR before the LF stays in line until NameInPortFile cuts it.
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    // A read error leaves status Missing and the fallback name, as an absent file does.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return result;

    line = NameInPortFile(line);

    // Empty and TooLong keep the fallback set above; only Ok replaces it.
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

std::string ReadPortNameForWorker(const std::string& path, PortFileStatus* status)
{
    PortFileRead read = ReadPortFile(kNoValidComPort, path);
    if (!read.message.empty())
        std::fprintf(stderr, "%s\n", read.message.c_str());
    if (status)
        *status = read.status;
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
    if (name.empty())
        return fail(PortFileWriteStatus::Empty, "The port name is empty");
    if (name.size() > kPortNameMax)
        return fail(PortFileWriteStatus::TooLong,
                    "The port name is longer than " + std::to_string(kPortNameMax) + " bytes");
    // Only a name that reads back byte for byte is stored.
    if (NameInPortFile(name) != name)
        return fail(PortFileWriteStatus::NotReadBack,
                    "The port name holds a line end, a NUL byte or a leading byte-order mark");

    std::string reason;
    if (WriteFileAtomically(path, name.data(), name.size(), &reason))
        return PortFileWriteStatus::Ok;
    return fail(PortFileWriteStatus::Failed, reason);
}
