// "comm.cfg" in the working directory: its first line is the serial port name.
// Written by the interface dialog, read by the dialog and before every worker
// command of both programs. UTF-8, no line end when written; the name ends at
// the first LF, CR or NUL, and a leading UTF-8 byte-order mark is not part of it.
#pragma once

#include <cstddef>
#include <string>

extern const char* const kPortFileName;    // "comm.cfg"
extern const char* const kNoValidComPort;  // the workers' name when the file holds none

// Longest port name in bytes that is read or written. Names are never cut:
// a longer one is refused.
constexpr std::size_t kPortNameMax = 255;

enum class PortFileStatus {
    Ok,       // name holds the file's first line
    Missing,  // the file does not exist or cannot be read
    Empty,    // the first line is empty
    TooLong,  // the first line is longer than kPortNameMax
};

struct PortFileRead {
    PortFileStatus status = PortFileStatus::Missing;
    std::string name;     // the port name, or the fallback unless status is Ok
    std::string message;  // why the file's name was refused (TooLong), else empty
};

// Reads the first line of the port file; uses fallback when it holds no usable
// name. Only a regular file is read, opened without blocking: anything else
// of that name (a FIFO, a device, a folder) counts as Missing.
PortFileRead ReadPortFile(const std::string& fallback, const std::string& path = kPortFileName);

// The port name a worker opens: the file's name or kNoValidComPort. A refused
// name is reported on standard error; status (when given) tells which it is.
std::string ReadPortNameForWorker(const std::string& path = kPortFileName, PortFileStatus* status = nullptr);

// The port file opens for reading as ReadPortFile opens it (a regular file).
bool PortFileOpens(const std::string& path = kPortFileName);

// The text up to its first LF, CR or NUL.
std::string FirstLineOf(const std::string& text);

enum class PortFileWriteStatus {
    Ok,
    Empty,    // no name: nothing written (an empty file names no port)
    TooLong,  // name longer than kPortNameMax: nothing written
    // The reader would not give the name back byte for byte (a LF, CR or NUL,
    // a leading byte-order mark): nothing written.
    NotReadBack,
    Failed,   // the file could not be written: the old one stays as it was
};

// Writes name as the whole file, without a line end. The file is replaced in one
// step (temporary file in the same folder, then rename), so a reader sees either
// the old or the new name. message (when given) receives the reason of a failure.
PortFileWriteStatus WritePortFile(const std::string& name, std::string* message = nullptr,
                                  const std::string& path = kPortFileName);
