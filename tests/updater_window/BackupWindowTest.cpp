// The configuration backup as the window saves and loads it, with its boxes
// and status texts.
#include "UpdaterFixture.h"

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>

#include "ConfigBackup.h"

namespace {

namespace fs = std::filesystem;

EEConfig Plausible(uint8_t mark)
{
    EEConfig r;
    // Filling every byte with the mark gives each mark its own byte image, so the tests can tell
    // which record a file holds.
    std::memset(&r, mark, sizeof r);
    // The three fields are then set to values the tests treat as plausible; other tests break one
    // of them to get a rejected record.
    r.Id = 0xFA;
    r.StickRange = 150;
    r.CurrentGain = 1;
    return r;
}

// Raw bytes of the record, in the form they are compared with file contents; the load messages
// give this size as 386 bytes.
std::string Image(const EEConfig& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

class BackupWindowTest : public UpdaterTest {
protected:
    void SetUp() override
    {
        UpdaterTest::SetUp();
        // Read as a signed 32-bit number, 0x80000000 | 1234 is -2147483648 + 1234 = -2147482414,
        // the number both expected file names begin with; the hardware ID 0x1A2B follows it in
        // hex, zero-padded to ten digits.
        frame->m_HW_Fileheader.HW_SerialNumber = 0x80000000u | 1234;  // top bit set
        frame->m_HW_Fileheader.HW_ID = 0x1A2B;
    }
    const std::string name = "-2147482414#0000001A2B.qcf";
    // Name the previous backup is expected to be moved to when a newer one is saved.
    const std::string old = "-2147482414#0000001A2B_old.qcf";
};

TEST_F(BackupWindowTest, SavedTwiceWithDoneInTheStatus)
{
    frame->m_Ee_config = Plausible(0x0A);
    // The first save into the empty folder writes only the main backup file.
    EXPECT_TRUE(frame->SaveConfigBackupWithStatus());
    EXPECT_EQ("Saving params to qcf-File...\nDone\n", frame->m_textCtrlStatus->GetValue());
    EXPECT_EQ(Image(Plausible(0x0A)), ReadBytes(name));

    frame->m_Ee_config = Plausible(0x1A);
    // SaveEEConfig returns 1 on success; this second save must move the first backup to the old
    // name before writing the new one.
    EXPECT_EQ(1, frame->SaveEEConfig(&frame->m_Ee_config));
    EXPECT_EQ(Image(Plausible(0x1A)), ReadBytes(name));
    EXPECT_EQ(Image(Plausible(0x0A)), ReadBytes(old));
}

TEST_F(BackupWindowTest, ImplausibleRecordIsNotSavedAndTheStatusSaysSo)
{
    WriteBytes(name, Image(Plausible(1)));
    frame->m_textCtrlStatus->AppendText("earlier text\n");
    frame->m_Ee_config = Plausible(2);
    frame->m_Ee_config.StickRange = 3001;
    EXPECT_FALSE(frame->SaveConfigBackupWithStatus());  // no box: one would fail the test
    EXPECT_EQ("Error saving params qcf-File!\n", frame->m_textCtrlStatus->GetValue());
    // A rejected record leaves the existing backup untouched and creates no old file.
    EXPECT_EQ(Image(Plausible(1)), ReadBytes(name));
    EXPECT_FALSE(fs::exists(old));
}

TEST_F(BackupWindowTest, WriteFailingAtTheFileSizeLimitKeepsBothEarlierBackups)
{
    WriteBytes(name, Image(Plausible(1)));
    WriteBytes(old, Image(Plausible(2)));
    frame->m_Ee_config = Plausible(3);

    // Files of this process may not grow beyond 100 bytes for the save.
    struct rlimit saved;
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // With SIGXFSZ ignored, exceeding the size limit makes the write fail with an error instead of
    // ending the test process.
    auto* previousHandler = signal(SIGXFSZ, SIG_IGN);
    // 100 bytes is less than one 386-byte record, so the write fails partway; the hard limit is
    // kept so the saved limits can be restored.
    struct rlimit small = {100, saved.rlim_max};
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const bool ok = frame->SaveConfigBackupWithStatus();
    // Limits and handler are restored before any file is read back, so the checks below run
    // without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ("Error saving params qcf-File!\n", frame->m_textCtrlStatus->GetValue());
    EXPECT_EQ(Image(Plausible(1)), ReadBytes(name));
    EXPECT_EQ(Image(Plausible(2)), ReadBytes(old));
    // Exactly the two earlier files remain: the failed write leaves no partial or extra file
    // behind.
    EXPECT_EQ(2, std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
}

TEST_F(BackupWindowTest, FileThatCannotBeCreatedShowsItsBox)
{
    fs::create_directory(dir.path() / "gone");
    ScopedWorkingDir inside(dir.path() / "gone");
    // The working folder is removed while the process is inside it, so the backup file cannot be
    // created.
    fs::remove(dir.path() / "gone");
    frame->m_Ee_config = Plausible(1);
    SeenBox seen;
    int result = 0;
    wxTEST_DIALOG(result = frame->SaveEEConfig(&frame->m_Ee_config), ExpectBox(&seen));
    EXPECT_EQ(-1, result);
    EXPECT_EQ("Can't open for Write " + name + "\n", seen.message);
    EXPECT_EQ("Selected file", seen.caption);
    // Only these style bits are compared: the box must offer OK, be centred and not ask yes or no.
    EXPECT_EQ(wxOK | wxCENTRE, seen.style & (wxOK | wxCENTRE | wxYES_NO));
    EXPECT_EQ(frame, seen.parent);
}

TEST_F(BackupWindowTest, LoadTakesOnlyAWholePlausibleBackup)
{
    EEConfig implausible = Plausible(9);
    implausible.Id = 0xF0;
    struct Case {
        const char* what;
        bool exists;
        std::string content;
        int result;
        const char* box;  // empty: no box
    } cases[] = {
        {"missing", false, "", -1, "Can't open for Read: -2147482414#0000001A2B.qcf\n"},
        {"short", true, Image(Plausible(9)).substr(0, 300), 0,
         "-2147482414#0000001A2B.qcf holds 300 bytes, a configuration has 386.\nIt is not used.\n"},
        {"long", true, Image(Plausible(9)) + "\r\n", 0,
         "-2147482414#0000001A2B.qcf holds 388 bytes, a configuration has 386.\nIt is not used.\n"},
        {"implausible", true, Image(implausible), 0,
         "-2147482414#0000001A2B.qcf does not hold a valid configuration.\nIt is not used.\n"},
        {"good", true, Image(Plausible(9)), 1, ""},
    };
    for (const Case& c : cases) {
        // Each case starts with no backup file, so the previous case's file cannot leak into it.
        fs::remove(name);
        if (c.exists)
            WriteBytes(name, c.content);
        // A different record beforehand shows whether the load overwrote it.
        frame->m_Ee_config = Plausible(7);
        SeenBox seen;
        // 99 is none of the expected results, so a result that was never assigned cannot pass.
        int result = 99;
        // An empty box text means this case must show no dialog at all.
        if (*c.box) {
            wxTEST_DIALOG(result = frame->LoadEEConfig(&frame->m_Ee_config), ExpectBox(&seen));
            EXPECT_EQ(c.box, seen.message) << c.what;
            EXPECT_EQ("Selected file", seen.caption) << c.what;
        } else {
            result = frame->LoadEEConfig(&frame->m_Ee_config);
        }
        EXPECT_EQ(c.result, result) << c.what;
        // Only the good case may change the record; a missing, short (300 bytes), long (386 + 2 =
        // 388 bytes) or implausible file leaves it as it was.
        EXPECT_EQ(Image(c.result == 1 ? Plausible(9) : Plausible(7)), Image(frame->m_Ee_config)) << c.what;
    }
}

}  // namespace
