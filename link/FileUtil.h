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
