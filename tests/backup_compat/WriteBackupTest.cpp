// The updater's side: writes each case's backup into its own folder, where
// the configuration tool's side loads it (backup_compat.load).
#include <gtest/gtest.h>

#include <filesystem>

#include "CompatCases.h"
#include "ConfigBackup.h"
#include "TestFiles.h"

namespace fs = std::filesystem;

// For each case, clears and recreates the case's folder under BACKUP_COMPAT_DIR and makes it the
// working directory. It then saves the record with SaveConfigBackup for the case's device, and
// checks the status, the returned name, and that the file holds exactly the record's bytes.
class WriteBackup : public ::testing::TestWithParam<CompatCase> {};

TEST_P(WriteBackup, WrittenWholeUnderTheDevicesName)
{
    const CompatCase& c = GetParam();
    const fs::path dir = fs::path(BACKUP_COMPAT_DIR) / c.name;
    // Cleared first, so a file left by an earlier run cannot pass for this run's backup.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ScopedWorkingDir cwd(dir);

    const BackupSaveOutcome out = SaveConfigBackup(c.record, CompatDevice(c));
    ASSERT_EQ(out.status, BackupSave::Saved) << out.error;
    EXPECT_EQ(out.name, c.fileName);
    EXPECT_EQ(ReadBytes((dir / c.fileName).string()),
              std::string(reinterpret_cast<const char*>(&c.record), sizeof c.record));
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteBackup, ::testing::ValuesIn(CompatCases()),
                         [](const auto& info) { return std::string(info.param.name); });
