// Files that are replaced whole or not at all.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Opens path for reading in binary mode without blocking on it: only a
// regular file is opened, since a FIFO or a device of that name could stall
// the open or every read, and opening a serial port moves its lines. Anything
// else is never opened: the name is looked at first, and what opened is
// checked to be the regular file looked at. nullptr otherwise, with errno
// telling why (EISDIR for a folder, EINVAL for anything else that is no
// regular file, EAGAIN when the name was given to another file meanwhile).
std::FILE* OpenRegularFile(const std::string& path);

// How far a replacing write came.
enum class FileReplace {
    Done,
    NotCreated,      // the temporary file beside the target could not be created
    WriteProtected,  // the target is write-protected: refused, nothing written
    ReadOnlyFileSystem,  // the target lies on a read-only file system: refused, nothing written
    NotRegular,      // the target is not a regular file (a folder, a device): refused
    NotWritten,      // the data or the close failed
    NotReplaced,     // a rename failed
};

// Writes data as the new content of path: a fresh temporary file beside it
// (a short name in the same folder, so any name the folder takes can be
// written), flushed to disk, then renamed over path, so a reader sees either
// the old or the new content. A symbolic link is followed: its target gets the new
// content and the link stays. The new file keeps the old one's permission
// bits (and owner, where allowed). On failure the old file stays as it was,
// nothing is left behind, errno tells why and error (when given) receives
// "path: reason".
FileReplace ReplaceFile(const std::string& path, const void* data, std::size_t size, std::string* error = nullptr);

// ReplaceFile, true when Done.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// As ReplaceFile (without following a link), and a file at path is kept as
// previous: only once the new content is whole on disk, path is renamed to
// previous (replacing a file of that name) and the new file takes its place.
// When the result is not Done or NotReplaced, or the first rename fails, path
// and previous hold what they held before; should the last rename fail, the
// earlier content of path is put back under its name (previous then is lost).
FileReplace ReplaceFileKeepingPrevious(const std::string& path, const std::string& previous, const void* data,
                                       std::size_t size, std::string* error = nullptr);

// The reason texts of a refused target, as error receives them after "path: ".
extern const char* const kWriteProtectedText;      // "the file is write-protected"
extern const char* const kReadOnlyFileSystemText;  // "the file system is read-only"
extern const char* const kNotRegularText;          // "not a regular file"
