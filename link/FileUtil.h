// Files that are replaced whole or not at all.
#pragma once

#include <cstddef>
#include <string>

// Writes data as the new content of path: a fresh temporary file beside it,
// flushed to disk, then renamed over path, so a reader sees either the old
// or the new content. On failure the old file stays as it was, nothing is
// left behind, errno tells why and error (when given) receives
// "path: reason".
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// How far a replacing write came.
enum class FileReplace {
    Done,
    NotCreated,   // the temporary file could not be created
    NotWritten,   // the data or the close failed
    NotReplaced,  // a rename failed
};

// As WriteFileAtomically, and a file at path is kept as previous: only once
// the new content is whole on disk, path is renamed to previous (replacing a
// file of that name) and the new file takes its place. When the result is
// NotCreated or NotWritten, or the first rename fails, path and previous hold
// what they held before; should the last rename fail, the earlier content of
// path is put back under its name (previous then is lost).
FileReplace ReplaceFileKeepingPrevious(const std::string& path, const std::string& previous, const void* data,
                                       std::size_t size, std::string* error = nullptr);
