/*
 * Tests the configuration backup: file names made from serial number and hardware id, the
 * plausibility rule, saves that rotate the previous backup to "_old", and loads that restore only
 * a whole plausible record. Each BackupTest runs in its own temporary folder, made the working
 * folder, so the backups land there. Failures are forced in two ways: a child process whose file
 * size is limited makes writes fail, and a rename defined here can refuse a rename onto one chosen
 * name.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "ConfigBackup.h"
#include "TestFiles.h"

// Renames made to fail (the C library's rename otherwise): a rename onto
// gFailRenameOnto from any other file than gRenameAllowedFrom.
std::string gFailRenameOnto;
// The only source allowed to be renamed onto gFailRenameOnto; an empty gFailRenameOnto lets every
// rename through.
std::string gRenameAllowedFrom;

// Defined in the test program, this rename takes the place of the C library's; a refused call
// fails as a refused rename would (-1, EACCES), and every other call goes on to the next
// definition found through RTLD_NEXT.
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (!gFailRenameOnto.empty() && gFailRenameOnto == to && gRenameAllowedFrom != from) {
        errno = EACCES;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    // Looked up once, on the first call.
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;

Boot_Header_t Device(uint32_t serial, uint32_t id)
{
    // Fields other than serial and id stay zero.
    Boot_Header_t hw{};
    hw.HW_SerialNumber = serial;
    hw.HW_ID = id;
    return hw;
}

// A plausible record whose bytes tell saves apart.
EEConfig Record(uint8_t mark)
{
    // Filling byte i with i*7+mark makes records with different marks differ in every byte; Id,
    // StickRange and CurrentGain are then set to values inside the plausible ranges.
    EEConfig r;
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    for (size_t i = 0; i < sizeof r; ++i)
        bytes[i] = uint8_t(i * 7 + mark);
    r.Id = 0xFA;
    r.StickRange = 1000;
    r.CurrentGain = 512;
    return r;
}

// The record's raw bytes, the form in which backups are compared.
std::string Image(const EEConfig& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

// A set, so the check does not depend on the order of directory entries.
std::set<std::string> Files(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

class BackupTest : public ::testing::Test {
protected:
    // Member order matters: the folder exists before it becomes the working folder, and the
    // working folder is restored before the folder is removed.
    TempDir dir{"esc-backup"};
    ScopedWorkingDir cwd{dir.path()};
    const Boot_Header_t hw = Device(1234, 0x1A2B);
    // Serial 1234 in decimal, '#', then the id 0x1A2B as ten uppercase hex digits.
    const std::string name = "1234#0000001A2B.qcf";
    const std::string old = "1234#0000001A2B_old.qcf";
};

TEST(BackupName, FromSerialNumberAndHardwareId)
{
    struct Case {
        uint32_t serial, id;
        const char *name, *old;
    } cases[] = {
        {1234, 0x1A2B, "1234#0000001A2B.qcf", "1234#0000001A2B_old.qcf"},
        {12345, 0x1234ABCD, "12345#001234ABCD.qcf", "12345#001234ABCD_old.qcf"},
        {0, 0, "0#0000000000.qcf", "0#0000000000_old.qcf"},
        {0x80000001u, 0xFFFFFFFFu, "-2147483647#00FFFFFFFF.qcf", "-2147483647#00FFFFFFFF_old.qcf"},
        {0xFFFFFFFFu, 0xabcdefu, "-1#0000ABCDEF.qcf", "-1#0000ABCDEF_old.qcf"},
        {0x80000000u, 1, "-2147483648#0000000001.qcf", "-2147483648#0000000001_old.qcf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, ConfigBackupName(Device(c.serial, c.id)));
        EXPECT_EQ(c.old, OlderConfigBackupName(Device(c.serial, c.id)));
        // Even the longer "_old" name stays below kBackupNameLength.
        EXPECT_LT(std::strlen(c.old), size_t(kBackupNameLength));
    }
}

TEST(BackupPlausibility, IdStickRangeAndCurrentGain)
{
    struct Case {
        uint8_t id;
        uint16_t stickRange, currentGain;
        bool plausible;
    } cases[] = {
        {0xFA, 150, 1, true},    {0xFA, 3000, 0xFFFF, true}, {0xFA, 149, 1, false}, {0xFA, 3001, 1, false},
        {0xFA, 1000, 0, false},  {0xF9, 1000, 1, false},     {0x00, 0, 0, false},   {0xFA, 0, 1, false},
    };
    for (const Case& c : cases) {
        EEConfig r = Record(0);
        r.Id = c.id;
        r.StickRange = c.stickRange;
        r.CurrentGain = c.currentGain;
        EXPECT_EQ(c.plausible, RecordIsConsistent(r)) << int(c.id) << " " << c.stickRange << " " << c.currentGain;
    }
}

TEST_F(BackupTest, FirstSecondAndThirdSaveRotateTheOlderBackup)
{
    const EEConfig first = Record(1), second = Record(2), third = Record(3);

    BackupSaveOutcome out = SaveConfigBackup(first, hw);
    EXPECT_EQ(BackupSave::Saved, out.status);
    EXPECT_EQ(name, out.name);
    EXPECT_EQ(std::set<std::string>({name}), Files(dir.path()));
    EXPECT_EQ(Image(first), ReadBytes(name));

    EXPECT_EQ(BackupSave::Saved, SaveConfigBackup(second, hw).status);
    EXPECT_EQ(std::set<std::string>({name, old}), Files(dir.path()));
    EXPECT_EQ(Image(second), ReadBytes(name));
    EXPECT_EQ(Image(first), ReadBytes(old));

    EXPECT_EQ(BackupSave::Saved, SaveConfigBackup(third, hw).status);
    EXPECT_EQ(std::set<std::string>({name, old}), Files(dir.path()));  // no temporary file left
    EXPECT_EQ(Image(third), ReadBytes(name));
    EXPECT_EQ(Image(second), ReadBytes(old));
}

TEST_F(BackupTest, AnotherDeviceHasItsOwnBackups)
{
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(1), hw).status);
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(2), Device(1235, 0x1A2B)).status);
    EXPECT_EQ(std::set<std::string>({name, "1235#0000001A2B.qcf"}), Files(dir.path()));
    EXPECT_EQ(Image(Record(1)), ReadBytes(name));
}

// Saves in a child process whose files may not grow beyond limit bytes.
BackupSave SaveWithFileSizeLimit(const EEConfig& record, const Boot_Header_t& hw, rlim_t limit)
{
    // The size limit is set in a forked child, so it never applies to the test process.
    const pid_t pid = fork();
    if (pid == 0) {
        // With SIGXFSZ ignored, a write beyond the limit returns EFBIG instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        struct rlimit rl = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &rl) != 0)
            _exit(100);
        // The BackupSave value travels back as the exit status; _exit skips the exit handlers
        // inherited from the parent.
        _exit(int(SaveConfigBackup(record, hw).status));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    return BackupSave(WEXITSTATUS(status));
}

TEST_F(BackupTest, FailedWriteKeepsBothEarlierBackups)
{
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(1), hw).status);
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(2), hw).status);
    // Each limit is below the 386-byte record (385 is one byte short), and each must leave both
    // earlier backups untouched.
    for (rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(385)}) {
        EXPECT_EQ(BackupSave::NotWritten, SaveWithFileSizeLimit(Record(3), hw, limit)) << limit;
        EXPECT_EQ(std::set<std::string>({name, old}), Files(dir.path())) << limit;
        EXPECT_EQ(Image(Record(2)), ReadBytes(name));
        EXPECT_EQ(Image(Record(1)), ReadBytes(old));
    }
    // The same limit lets a whole record through.
    EXPECT_EQ(BackupSave::Saved, SaveWithFileSizeLimit(Record(3), hw, 386));
    EXPECT_EQ(Image(Record(3)), ReadBytes(name));
    EXPECT_EQ(Image(Record(2)), ReadBytes(old));
}

// The new backup is written, the previous one moved aside, and then the new
// one cannot take the backup's name: the previous one is back under it.
TEST_F(BackupTest, FailedFinalRenameBringsThePreviousBackupBack)
{
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(1), hw).status);
    // Every rename onto the backup's name is refused except the one from "_old", so the new file
    // cannot take the name but the previous backup can move back.
    gFailRenameOnto = name;
    gRenameAllowedFrom = old;  // the way back
    const BackupSaveOutcome out = SaveConfigBackup(Record(2), hw);
    // Cleared at once, so later renames in the test go through.
    gFailRenameOnto.clear();
    EXPECT_EQ(BackupSave::NotWritten, out.status);
    // Only the restored backup is left: nothing stays under "_old" and no temporary file remains.
    EXPECT_EQ(std::set<std::string>({name}), Files(dir.path()));
    EXPECT_EQ(Image(Record(1)), ReadBytes(name));
}

TEST_F(BackupTest, FailedFirstWriteLeavesNoFile)
{
    // With no earlier backup, a failed write leaves neither a partial backup nor a temporary file.
    EXPECT_EQ(BackupSave::NotWritten, SaveWithFileSizeLimit(Record(1), hw, 200));
    EXPECT_TRUE(Files(dir.path()).empty());
}

TEST_F(BackupTest, ImplausibleRecordIsNotSaved)
{
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(1), hw).status);
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(2), hw).status);
    EEConfig bad = Record(3);
    bad.CurrentGain = 0;
    EXPECT_EQ(BackupSave::Implausible, SaveConfigBackup(bad, hw).status);
    EEConfig empty{};
    // An all-zero record fails the Id check too; neither attempt touches the two backups.
    EXPECT_EQ(BackupSave::Implausible, SaveConfigBackup(empty, hw).status);
    EXPECT_EQ(Image(Record(2)), ReadBytes(name));
    EXPECT_EQ(Image(Record(1)), ReadBytes(old));
}

TEST_F(BackupTest, FolderThatIsGoneGivesNotCreated)
{
    fs::create_directory(dir.path() / "gone");
    ScopedWorkingDir inside(dir.path() / "gone");
    // The working folder is deleted while it is current, so no file can be created in it; the
    // inner ScopedWorkingDir returns to the test folder before the fixture's does.
    fs::remove(dir.path() / "gone");
    const BackupSaveOutcome out = SaveConfigBackup(Record(1), hw);
    EXPECT_EQ(BackupSave::NotCreated, out.status);
    EXPECT_FALSE(out.error.empty());
}

TEST_F(BackupTest, LineEndAndEndOfFileBytesSurviveSaveAndLoad)
{
    EEConfig r = Record(0);
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    const uint8_t special[] = {0x0A, 0x0D, 0x1A, 0x0D, 0x0A, 0x00, 0xFF};
    // Bytes from 8 up to the last four, except the two bytes of CurrentGain, become LF, CR, 0x1A,
    // NUL and 0xFF, which a text-mode write or read would change or stop at.
    for (size_t i = 8; i < sizeof r - 4; ++i)  // Id, StickRange, CurrentGain stay plausible
        if (i != offsetof(EEConfig, CurrentGain) && i != offsetof(EEConfig, CurrentGain) + 1)
            bytes[i] = special[i % sizeof special];
    ASSERT_TRUE(RecordIsConsistent(r));
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(r, hw).status);
    // Exactly the record's size: nothing is added or translated.
    EXPECT_EQ(386u, fs::file_size(name));
    EXPECT_EQ(Image(r), ReadBytes(name));

    EEConfig loaded{};
    EXPECT_EQ(BackupLoad::Loaded, LoadConfigBackup(loaded, hw).status);
    EXPECT_EQ(Image(r), Image(loaded));
}

// The backup is the configuration tool's raw configuration file: the 386 bytes
// of the record and nothing else; its first byte is Id (0xFA), never the ':'
// by which the tool tells an Intel HEX file.
TEST_F(BackupTest, BackupIsTheRawConfigurationFile)
{
    const EEConfig r = Record(9);
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(r, hw).status);
    const std::string file = ReadBytes(name);
    ASSERT_EQ(EECONFIG_SIZE, file.size());
    EXPECT_EQ(0, std::memcmp(file.data(), &r, EECONFIG_SIZE));
    EXPECT_EQ(char(0xFA), file[0]);
    EXPECT_EQ(char(r.Crc & 0xFF), file[384]);  // little-endian image, nothing swapped
    EXPECT_EQ(char(r.Crc >> 8), file[385]);
}

TEST_F(BackupTest, LoadRefusesWhatIsNotAWholePlausibleRecord)
{
    const EEConfig before = Record(5);
    // StickRange 3001 is one above the plausible range.
    EEConfig bad = Record(6);
    bad.StickRange = 3001;
    struct Case {
        const char* what;
        std::string content;
        BackupLoad status;
        long long size;
    } cases[] = {
        {"empty", "", BackupLoad::TooShort, 0},
        {"one byte short", Image(Record(6)).substr(0, 385), BackupLoad::TooShort, 385},
        {"one byte long", Image(Record(6)) + "x", BackupLoad::TooLong, 387},
        {"twice", Image(Record(6)) + Image(Record(6)), BackupLoad::TooLong, 772},
        {"implausible", Image(bad), BackupLoad::Implausible, 386},
    };
    for (const Case& c : cases) {
        WriteBytes(name, c.content);
        // Each load starts from a copy of before, so any restored byte would show up as a
        // difference.
        EEConfig record = before;
        const BackupLoadOutcome out = LoadConfigBackup(record, hw);
        EXPECT_EQ(c.status, out.status) << c.what;
        EXPECT_EQ(c.size, out.size) << c.what;
        EXPECT_EQ(Image(before), Image(record)) << c.what;  // nothing restored
    }
}

TEST_F(BackupTest, LoadWithoutBackupOrFromAFolderOrAPipe)
{
    EEConfig record = Record(5);
    EXPECT_EQ(BackupLoad::NotOpened, LoadConfigBackup(record, hw).status);
    fs::create_directory(name);
    EXPECT_EQ(BackupLoad::NotOpened, LoadConfigBackup(record, hw).status);
    // A named pipe nobody writes to is refused at once, without waiting.
    fs::remove(name);
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    // The FIFO has no writer, so opening it for reading with blocking would wait forever.
    EXPECT_EQ(BackupLoad::NotOpened, LoadConfigBackup(record, hw).status);
    // None of the three refused loads changes the record.
    EXPECT_EQ(Image(Record(5)), Image(record));
}

TEST_F(BackupTest, LoadReadsTheConnectedDevicesBackupOnly)
{
    // Serial 99 gives another file name, so that device's backup is never read for hw.
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(1), Device(99, 0x1A2B)).status);
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(2), hw).status);
    ASSERT_EQ(BackupSave::Saved, SaveConfigBackup(Record(3), hw).status);
    EEConfig record{};
    EXPECT_EQ(BackupLoad::Loaded, LoadConfigBackup(record, hw).status);
    // The third save rotated Record(2) to "_old", so the file under the plain name holds
    // Record(3).
    EXPECT_EQ(Image(Record(3)), Image(record));  // the newer backup, never "_old"
}

}  // namespace
