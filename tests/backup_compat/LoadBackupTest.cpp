// The configuration tool's side: loads each backup that the updater's side
// (backup_compat.write) wrote, as a configuration file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "CompatCases.h"
#include "ConfigFile.h"

namespace fs = std::filesystem;

class LoadBackup : public ::testing::TestWithParam<CompatCase> {};

TEST_P(LoadBackup, LoadsAsTheIdenticalRecord)
{
    const CompatCase& c = GetParam();
    const fs::path path = fs::path(BACKUP_COMPAT_DIR) / c.name / c.fileName;
    ASSERT_TRUE(fs::is_regular_file(path)) << path << " was not written";
    EXPECT_EQ(fs::file_size(path), EECONFIG_SIZE);

    EEConfig loaded;
    // Filled with 0x55 first, so a byte the load leaves unset shows in the comparison wherever the
    // expected byte differs.
    std::memset(&loaded, 0x55, sizeof loaded);
    ConfigFileError error;
    std::vector<std::string> commands;
    ASSERT_TRUE(LoadConfigFile(path.string(), c.fileName, loaded, error,
                               [&](const char* command) { commands.push_back(command); }))
        << "error kind " << int(error.kind) << ", errno " << error.err;
    EXPECT_EQ(0, std::memcmp(&loaded, &c.record, sizeof loaded)) << "the record changed on its way";
    // The streamed message is evaluated only on failure, so front() is reached only when commands
    // holds at least one entry.
    EXPECT_TRUE(commands.empty()) << "a backup ran " << commands.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadBackup, ::testing::ValuesIn(CompatCases()),
                         [](const auto& info) { return std::string(info.param.name); });
