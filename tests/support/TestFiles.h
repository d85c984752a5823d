// Files and folders for tests: a fresh temporary folder removed afterwards,
// a working folder that is restored, raw file contents, a fake sysfs.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Owns a new, uniquely named folder under the system temporary folder and removes it with all its
// contents when destroyed; copying is deleted so that only one object ever removes the folder.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "esc-test")
    {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable buffer; after
        // the call it holds the created folder's name.
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Gives the full path of a name inside the folder as a string, for example dir / "a.qcf".
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Makes a folder the working folder until destroyed.
class ScopedWorkingDir {
public:
    // The previous folder is captured in the initializer, before current_path changes it, so the
    // destructor can go back to it.
    explicit ScopedWorkingDir(const std::filesystem::path& dir) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~ScopedWorkingDir() { std::filesystem::current_path(previous_); }
    ScopedWorkingDir(const ScopedWorkingDir&) = delete;
    ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;

private:
    std::filesystem::path previous_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Binary mode writes the bytes untranslated; an existing file is truncated first.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the file in binary mode; a file that does not open gives an empty
    // string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fake sysfs: <root>/sys/class/tty/<name> for each tty name given.
inline void MakeTtyTree(const std::filesystem::path& root, const std::vector<std::string>& ttys)
{
    std::filesystem::path dir = root / "sys" / "class" / "tty";
    // The tty folder is cleared first, so names from an earlier call do not linger next to the new
    // ones.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const std::string& name : ttys)
        std::filesystem::create_directories(dir / name / "device");
}
