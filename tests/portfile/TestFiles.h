// A fresh temporary folder per test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "esc-portfile-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder, which is why the buffer is
        // non-const data(); the returned pointer points into `pattern`.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // Copying is forbidden, so one folder is never removed by two destructors.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The temporary stream truncates any earlier content and is flushed and closed at the end of
    // the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fake sysfs: <root>/sys/class/tty/<name> for each tty name given.
inline void MakeTtyTree(const std::filesystem::path& root, const std::vector<std::string>& ttys)
{
    std::filesystem::path dir = root / "sys" / "class" / "tty";
    // The old tree is removed first, so after each call it holds exactly the given names, each
    // with a device subfolder.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const std::string& name : ttys)
        std::filesystem::create_directories(dir / name / "device");
}
