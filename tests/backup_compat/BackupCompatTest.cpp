// A backup written by the updater loads in the configuration tool as the
// identical record. Both programs' cores are linked into this one program:
// they share the link and name nothing twice.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CompatCases.h"
#include "ConfigBackup.h"
#include "ConfigFile.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

class BackupCompat : public ::testing::TestWithParam<CompatCase> {};

TEST_P(BackupCompat, WrittenByTheUpdaterLoadsAsTheIdenticalRecord)
{
    const CompatCase& c = GetParam();
    TempDir dir{"esc-compat"};
    ScopedWorkingDir cwd(dir.path());

    const BackupSaveOutcome out = SaveConfigBackup(c.record, CompatDevice(c));
    ASSERT_EQ(out.status, BackupSave::Saved) << out.error;
    EXPECT_EQ(out.name, c.fileName);
    const fs::path path = dir.path() / c.fileName;
    ASSERT_TRUE(fs::is_regular_file(path)) << path << " was not written";
    EXPECT_EQ(fs::file_size(path), EECONFIG_SIZE);

    EEConfig loaded;
    std::memset(&loaded, 0x55, sizeof loaded);
    ConfigFileError error;
    std::vector<std::string> commands;
    ASSERT_TRUE(LoadConfigFile(path.string(), c.fileName, loaded, error,
                               [&](const char* command) { commands.push_back(command); }))
        << "error kind " << int(error.kind) << ", errno " << error.err;
    EXPECT_EQ(0, std::memcmp(&loaded, &c.record, sizeof loaded)) << "the record changed on its way";
    EXPECT_TRUE(commands.empty()) << "a backup ran " << commands.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, BackupCompat, ::testing::ValuesIn(CompatCases()),
                         [](const auto& info) { return std::string(info.param.name); });
