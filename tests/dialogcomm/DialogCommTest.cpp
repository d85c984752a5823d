/*
 * Tests the communication dialog through DialogFixture: the texts of both languages, how the port
 * file comm.cfg in the working folder is read at construction, what OK, Cancel and the close box
 * do to that file and to the dialog, and how the adapter choice fills the name field. Each test
 * opens a TestDialog on a fake tty tree under root_ and drives it with Click and Choose. It then
 * checks the field, the file's bytes, the error list that stands in for the message box, and
 * whether the dialog was destroyed. A refused OK keeps the dialog open and the file unchanged,
 * while an accepted OK writes exactly the field text and destroys the dialog.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DialogFixture.h"
#include "PortFile.h"
#include "ReadOnlyMount.h"

#include <wx/sizer.h>
#include <wx/stockitem.h>
#include <wx/statbox.h>
#include <wx/tooltip.h>

namespace {

// A long by-id style path, used to show that a long name passes through reading and writing
// unchanged.
const std::string kLongPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";

// Returns the field as a UTF-8 std::string so it compares directly with the byte strings of the
// cases.
std::string FieldOf(TestDialog* dlg) { return std::string(dlg->m_textCtrlComm->GetValue().utf8_str()); }

// ---- texts of both text sets ------------------------------------------------

struct TextSet {
    // One language's expected texts: lang goes to the dialog, name becomes the test suffix and
    // screenshot name, and the wide strings are the exact labels and tooltip.
    Language lang;
    const char* name;
    const wchar_t* box;
    const wchar_t* nameLabel;
    const wchar_t* selectionLabel;
    const wchar_t* check;
    const wchar_t* tip;
};

// Lets gtest print a parameter by its name instead of dumping its raw bytes.
void PrintTo(const TextSet& t, std::ostream* os) { *os << t.name; }

class DialogCommTexts : public DialogFixtureT<::testing::TestWithParam<TextSet>> {};

TEST_P(DialogCommTexts, FormShowsTheTextsOfItsLanguage)
{
    const TextSet& t = GetParam();
    // Builds the bare DialogComm form without the ConfigDialogComm logic, so the form's own texts
    // and initial field value can be checked before anything replaces them.
    auto* form = new DialogComm(nullptr, wxID_ANY, "Communication", wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE, t.lang);
    form->Show();
    guitest::Pump();

    // The form's top sizer must be a static box sizer, and its box label is the language's group
    // title.
    auto* box = dynamic_cast<wxStaticBoxSizer*>(form->GetSizer());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetStaticBox()->GetLabel(), t.box);
    EXPECT_EQ(form->GetTitle(), "Communication");

    // The form's own initial field text, before the logic fills it.
    auto* field = dynamic_cast<wxTextCtrl*>(box->GetItem(size_t(1))->GetWindow());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "/dev/ttyS0");

    guitest::Screenshot(form, wxString("dialogcomm_form_") + t.name);
    form->Destroy();
}

TEST_P(DialogCommTexts, DialogShowsLabelsItemsAndToolTip)
{
    const TextSet& t = GetParam();
    // Open builds the full TestDialog on the empty tty tree made in SetUp.
    TestDialog* dlg = Open(t.lang);

    EXPECT_EQ(dlg->GetTitle(), "Communication");
    EXPECT_EQ(dlg->m_staticText15->GetLabel(), t.nameLabel);
    EXPECT_EQ(dlg->m_staticText34->GetLabel(), t.selectionLabel);
    EXPECT_EQ(dlg->m_buttonCheck->GetLabel(), t.check);
    ASSERT_NE(dlg->m_buttonCheck->GetToolTip(), nullptr);
    EXPECT_EQ(dlg->m_buttonCheck->GetToolTip()->GetTip(), t.tip);
    // All 13 items read "--" because the fake tty tree holds no adapters.
    EXPECT_EQ(Items(dlg->m_choiceComPort), std::vector<std::string>(13, "--"));
    EXPECT_EQ(dlg->m_choiceComPort->GetSelection(), 0);
    EXPECT_EQ(dlg->m_sdbSizer1OK->GetId(), wxID_OK);
    EXPECT_EQ(dlg->m_sdbSizer1Cancel->GetId(), wxID_CANCEL);
    EXPECT_EQ(dlg->m_sdbSizer1OK->GetLabel(), wxGetStockLabel(wxID_OK));
    EXPECT_EQ(dlg->m_sdbSizer1Cancel->GetLabel(), wxGetStockLabel(wxID_CANCEL));
    // The placeholder is the same in both text sets.
    EXPECT_EQ(FieldOf(dlg), "no valid POM-Port");

    guitest::Screenshot(dlg, wxString("dialogcomm_") + t.name);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DialogCommTexts,
    ::testing::Values(
        TextSet{Language::English, "English", L"Communication", L"Interface name", L"Interface Selection", L"Check",
                L"Plug USB-Adapter to PC then click \"Check\" to find the interface"},
        TextSet{Language::German, "German", L"Kommunikation", L"Schnittstellen Name", L"Schnittstellenauswahl",
                L"Prüfen",
                L"Stecken Sie den USB-Adapter in den PC und klicken Sie auf Prüfen, die neu hinzu gekommene "
                L"Schnittstelle sollte die richtige sein"}),
    [](const ::testing::TestParamInfo<TextSet>& info) { return std::string(info.param.name); });

TEST_F(DialogFixture, LanguageDefaultsToTheProgramsOne)
{
    // The program language is German only while the dialog is constructed. Finding the German
    // "Prüfen" button after switching back shows that the language was taken at construction.
    guitest::SetProgramLanguage(Language::German);
    auto* dlg = new ConfigDialogComm(nullptr);
    guitest::SetProgramLanguage(Language::English);
    auto* check = dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(L"Prüfen", dlg));
    EXPECT_NE(check, nullptr);
    dlg->Destroy();
}

// ---- the field at construction ----------------------------------------------

struct FileCase {
    const char* what;
    bool exists;
    std::string bytes;
    std::string field;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

class DialogCommReadsPortFile : public DialogFixtureT<::testing::TestWithParam<FileCase>> {};

TEST_P(DialogCommReadsPortFile, FieldShowsTheNameOrThePlaceholder)
{
    const FileCase& c = GetParam();
    // For the missing case nothing is written, so the dialog finds no comm.cfg at all.
    if (c.exists)
        WriteBytes("comm.cfg", c.bytes);
    ::testing::internal::CaptureStderr();
    TestDialog* dlg = Open();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(FieldOf(dlg), c.field);
    // The file is only read.
    if (c.exists) {
        EXPECT_EQ(ReadBytes("comm.cfg"), c.bytes);
    }
    // The warning is required only when the content exceeds kPortNameMax plus two bytes, as in the
    // 300-byte TooLong case. Shorter cases are not checked for it.
    if (c.bytes.size() > kPortNameMax + 2) {
        EXPECT_NE(err.find("longer than 255 bytes"), std::string::npos) << err;
    }
}

// A FIFO named comm.cfg would block the GUI thread in a plain open until a
// writer came: the dialog opens at once with the placeholder, as for a
// missing file.
TEST_F(DialogFixture, FifoAsPortFileOpensAtOnceWithThePlaceholder)
{
    ASSERT_EQ(0, mkfifo("comm.cfg", 0600));
    std::atomic<bool> opened{false};
    std::atomic<bool> freed{false};
    // If construction has not finished within one second, opening the FIFO for writing without
    // blocking releases a reader stuck in open. The test then fails through freed instead of
    // hanging.
    std::thread watchdog([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!opened && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!opened) {
            freed = true;
            const int writer = open("comm.cfg", O_WRONLY | O_NONBLOCK);  // ends a blocked open
            if (writer >= 0)
                close(writer);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    // Constructed directly rather than through Open, which also shows the dialog and pumps events,
    // so the timing covers construction alone.
    auto* dlg = new TestDialog(nullptr, Language::English, root_.string(), CommDialogVariant::ConfigTool);
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Set before join so the watchdog leaves its loop at its next 10 ms check.
    opened = true;
    watchdog.join();
    EXPECT_FALSE(freed) << "the dialog blocked on the FIFO";
    EXPECT_LT(tookMs, 1000);
    EXPECT_EQ(FieldOf(dlg), "no valid POM-Port");
    dlg->Destroy();
}

// A trailing LF or CRLF is dropped. An empty file, bytes that are not UTF-8, or 300 bytes all give
// the placeholder, just as a missing file does.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogCommReadsPortFile,
    ::testing::Values(FileCase{"missing", false, "", "no valid POM-Port"},
                      FileCase{"empty", true, "", "no valid POM-Port"},
                      FileCase{"COM5", true, "COM5", "COM5"},
                      FileCase{"CRLF", true, "COM4\r\n", "COM4"},
                      FileCase{"LF", true, "/dev/ttyUSB0\n", "/dev/ttyUSB0"},
                      FileCase{"LongPath", true, kLongPath, kLongPath},
                      FileCase{"Utf8", true, "/dev/tty\xC3\xA4\xE2\x82\xAC", "/dev/tty\xC3\xA4\xE2\x82\xAC"},
                      FileCase{"NotUtf8", true, "/dev/tty\xFF", "no valid POM-Port"},
                      FileCase{"TooLong", true, std::string(300, 'x'), "no valid POM-Port"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.what); });

// ---- OK, Cancel, close box --------------------------------------------------

struct OkCase {
    const char* what;
    wxString field;
    std::string bytes;
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.what; }

class DialogCommOk : public DialogFixtureT<::testing::TestWithParam<OkCase>> {};

TEST_P(DialogCommOk, WritesExactlyTheFieldAndDestroysItself)
{
    const OkCase& c = GetParam();
    // The old content ends in a newline, so the exact comparison shows that OK replaces the whole
    // file with the field's bytes and adds no line end.
    WriteBytes("comm.cfg", "OLD-NAME\n");
    TestDialog* dlg = Open();
    dlg->m_textCtrlComm->SetValue(c.field);

    Click(dlg->m_sdbSizer1OK);

    EXPECT_EQ(ReadBytes("comm.cfg"), c.bytes);
    EXPECT_TRUE(Gone(dlg));
    // Nothing but the port file and the fake sysfs is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

// The wide Utf8 field must land in the file as the listed UTF-8 bytes. Longest shows that exactly
// kPortNameMax bytes is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogCommOk,
    ::testing::Values(OkCase{"COM12", "COM12", "COM12"},
                      OkCase{"LongPath", wxString(kLongPath), kLongPath},
                      OkCase{"Utf8", wxString(L"/dev/ttyÄ€"), "/dev/tty\xC3\x84\xE2\x82\xAC"},
                      OkCase{"Longest", wxString(std::string(kPortNameMax, 'p')), std::string(kPortNameMax, 'p')}),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(info.param.what); });

TEST_F(DialogFixture, OkWithoutAFileCreatesIt)
{
    TestDialog* dlg = Open();
    dlg->m_textCtrlComm->SetValue("/dev/ttyACM0");
    Click(dlg->m_sdbSizer1OK);
    EXPECT_EQ(ReadBytes("comm.cfg"), "/dev/ttyACM0");
    EXPECT_TRUE(Gone(dlg));
}

TEST_F(DialogFixture, OkRefusesATooLongNameKeepsTheFileAndStaysOpen)
{
    for (Language lang : {Language::English, Language::German}) {
        WriteBytes("comm.cfg", "COM3");
        TestDialog* dlg = Open(lang);
        // kPortNameMax + 1 bytes is one past the longest accepted name, so OK must refuse it.
        dlg->m_textCtrlComm->SetValue(wxString(std::string(kPortNameMax + 1, 'x')));

        Click(dlg->m_sdbSizer1OK);
        // Pumping lets anything queued by the refused OK run before the test checks that the
        // dialog is still open.
        guitest::Pump();

        ASSERT_EQ(dlg->errors.size(), 1u);
        EXPECT_TRUE(dlg->errors[0].Contains("255")) << dlg->errors[0];
        EXPECT_EQ(ReadBytes("comm.cfg"), "COM3");
        EXPECT_TRUE(wxTopLevelWindows.Find(dlg));
        EXPECT_TRUE(dlg->IsShown());

        // Corrected, OK stores it.
        dlg->m_textCtrlComm->SetValue("COM12");
        Click(dlg->m_sdbSizer1OK);
        EXPECT_EQ(ReadBytes("comm.cfg"), "COM12");
        EXPECT_TRUE(Gone(dlg));
    }
}

// A name that was not stored keeps the dialog open with it, says why, and
// leaves the file as it was.
TEST_F(DialogFixture, OkKeepsTheDialogOpenWhenTheFileCannotBeWritten)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    // Each case leaves an obstacle named comm.cfg: a directory, or a file holding COM3 that only
    // its owner may read.
    const Case cases[] = {
        {"a folder of that name", [] { std::filesystem::create_directory("comm.cfg"); }, "not a regular file"},
        {"write-protected",
         [] {
             WriteBytes("comm.cfg", "COM3");
             std::filesystem::permissions("comm.cfg", std::filesystem::perms::owner_read);
         },
         "write-protected"},
    };
    for (const Case& c : cases) {
        // Removes whatever the previous case left, whether a folder or a file, before the next
        // obstacle is made.
        std::filesystem::remove_all("comm.cfg");
        c.make();
        for (Language lang : {Language::English, Language::German}) {
            TestDialog* dlg = Open(lang);
            dlg->m_textCtrlComm->SetValue("/dev/ttyUSB1");
            Click(dlg->m_sdbSizer1OK);
            guitest::Pump();
            ASSERT_EQ(dlg->errors.size(), 1u) << c.what;
            EXPECT_TRUE(dlg->errors[0].Contains(c.reason)) << dlg->errors[0];
            EXPECT_TRUE(dlg->errors[0].Contains(lang == Language::German ? L"nicht gespeichert" : L"not saved"))
                << dlg->errors[0];
            EXPECT_TRUE(wxTopLevelWindows.Find(dlg)) << c.what;
            EXPECT_TRUE(dlg->IsShown());
            EXPECT_EQ(FieldOf(dlg), "/dev/ttyUSB1");
            // A refused OK leaves the dialog open, so it is destroyed here. The pump lets the
            // destruction finish before the next Open.
            dlg->Destroy();
            guitest::Pump();
        }
    }
    // The write-protected case runs last, so its file must still hold COM3.
    EXPECT_EQ(ReadBytes("comm.cfg"), "COM3");
}

// The dialogs of the programs: the configuration tool's in both languages,
// the updater's.
struct ProgramDialog {
    Language lang;
    CommDialogVariant variant;
};
// Covers the configuration tool in both languages and the updater in English.
const ProgramDialog kProgramDialogs[] = {{Language::English, CommDialogVariant::ConfigTool},
                                         {Language::German, CommDialogVariant::ConfigTool},
                                         {Language::English, CommDialogVariant::Updater}};

// The "--" of a position without an adapter, and an empty field, are no
// names: nothing is written, and the box says what to do.
TEST_F(DialogFixture, OkRefusesNoNameAndTheEmptyPositionsDashes)
{
    MakeTtyTree(root_, {"ttyUSB0"});
    WriteBytes("comm.cfg", "COM3");
    for (const auto& [lang, variant] : kProgramDialogs) {
        SCOPED_TRACE(variant == CommDialogVariant::Updater ? "updater" : "configuration tool");
        TestDialog* dlg = Open(lang, variant);
        // With one adapter, position 1 is empty and shows "--". Choosing it copies those dashes
        // into the field.
        ASSERT_EQ(dlg->m_choiceComPort->GetString(1), "--");
        Choose(dlg->m_choiceComPort, 1);
        ASSERT_EQ(FieldOf(dlg), "--");
        Click(dlg->m_sdbSizer1OK);
        dlg->m_textCtrlComm->SetValue("");
        // The first click refused the dashes and this one refuses the empty field. Both must give
        // the same message.
        Click(dlg->m_sdbSizer1OK);
        guitest::Pump();
        ASSERT_EQ(dlg->errors.size(), 2u);
        EXPECT_EQ(dlg->errors[0], lang == Language::German
                                      ? L"Wählen Sie einen Adapter aus der Liste oder geben Sie den Namen der "
                                        L"Schnittstelle ein."
                                      : L"Choose an adapter from the list or type the interface name.");
        EXPECT_EQ(dlg->errors[0], dlg->errors[1]);
        EXPECT_TRUE(wxTopLevelWindows.Find(dlg));
        EXPECT_EQ(ReadBytes("comm.cfg"), "COM3");
        // A real adapter from the list is stored.
        Choose(dlg->m_choiceComPort, 0);
        Click(dlg->m_sdbSizer1OK);
        EXPECT_EQ(ReadBytes("comm.cfg"), "/dev/ttyUSB0");
        EXPECT_TRUE(Gone(dlg));
        // The accepted OK overwrote the file, so COM3 is restored for the next program dialog.
        WriteBytes("comm.cfg", "COM3");
    }
}

// A working folder on a read-only file system: the box names it, and the
// name stays in the field to be stored elsewhere (or later).
TEST_F(DialogFixture, OkOnAReadOnlyFileSystemSaysSo)
{
    // Runs with and without an existing file, because the read-only file system must block both
    // overwriting and creating it.
    for (const bool fileBefore : {true, false}) {
        std::filesystem::remove("comm.cfg");
        if (fileBefore)
            WriteBytes("comm.cfg", "COM3");
        {
            // Skips the test where a read-only mount over the temp folder cannot be made; Why
            // gives the reason.
            ReadOnlyMount readOnly(dir_.path().string());
            if (!readOnly.Ok())
                GTEST_SKIP() << readOnly.Why();
            // A working directory entered before the mount would still refer to the folder beneath
            // it, so relative comm.cfg would bypass the read-only view.
            std::filesystem::current_path(dir_.path());  // the working folder as the mount shows it
            for (const auto& [lang, variant] : kProgramDialogs) {
                TestDialog* dlg = Open(lang, variant);
                dlg->m_textCtrlComm->SetValue("/dev/ttyUSB1");
                Click(dlg->m_sdbSizer1OK);
                guitest::Pump();
                ASSERT_EQ(dlg->errors.size(), 1u);
                EXPECT_EQ(dlg->errors[0],
                          lang == Language::German
                              ? L"Der Schnittstellen Name wurde nicht gespeichert: comm.cfg: the file system is "
                                L"read-only\nDie bisherige Einstellung gilt weiter."
                              : L"The interface name was not saved: comm.cfg: the file system is read-only\nThe "
                                L"previous setting stays in use.");
                EXPECT_TRUE(wxTopLevelWindows.Find(dlg));
                EXPECT_EQ(FieldOf(dlg), "/dev/ttyUSB1");
                dlg->Destroy();
                guitest::Pump();
            }
        }
        std::filesystem::current_path(dir_.path());  // as it is without the mount
        EXPECT_EQ(PortFileExists(), fileBefore);
        if (fileBefore) {
            EXPECT_EQ(ReadBytes("comm.cfg"), "COM3");
        }
    }
}

// The title is not cut, and the field shows a stable adapter name whole.
TEST_F(DialogFixture, WideEnoughForItsTitleAndAByIdName)
{
    const wxString byId = "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0";
    for (Language lang : {Language::English, Language::German}) {
        TestDialog* dlg = Open(lang);
        dlg->m_textCtrlComm->SetValue(byId);
        const wxSize field = dlg->m_textCtrlComm->GetClientSize();
        // The field's client width must hold the full text extent of the by-id name.
        EXPECT_GE(field.x, dlg->m_textCtrlComm->GetTextExtent(byId).x) << field.x;
        // Title text plus room for the title bar's close button.
        EXPECT_GE(dlg->GetSize().x, dlg->GetTextExtent(dlg->GetTitle()).x + 120);
        guitest::Screenshot(dlg, lang == Language::German ? "dialogcomm_by_id_de" : "dialogcomm_by_id_en");
        dlg->Destroy();
        guitest::Pump();
    }
}

enum class CloseWay { CancelButton, CloseBox };

class DialogCommClose : public DialogFixtureT<::testing::TestWithParam<CloseWay>> {};

TEST_P(DialogCommClose, LeavesTheFileAloneAndDestroysItself)
{
    for (bool fileExists : {true, false}) {
        if (fileExists)
            WriteBytes("comm.cfg", "COM3");
        else
            std::filesystem::remove("comm.cfg");
        TestDialog* dlg = Open();
        dlg->m_textCtrlComm->SetValue("COM9");
        // Both the field and the choice are changed before closing, so the unchanged file shows
        // that neither reaches it.
        Choose(dlg->m_choiceComPort, 1);

        if (GetParam() == CloseWay::CancelButton)
            Click(dlg->m_sdbSizer1Cancel);
        else
            dlg->Close();  // what the window manager's close box does

        EXPECT_TRUE(Gone(dlg));
        // When there was no file before, closing must not create one.
        EXPECT_EQ(PortFileExists(), fileExists);
        if (fileExists) {
            EXPECT_EQ(ReadBytes("comm.cfg"), "COM3");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, DialogCommClose, ::testing::Values(CloseWay::CancelButton, CloseWay::CloseBox),
                         [](const ::testing::TestParamInfo<CloseWay>& info) {
                             return std::string(info.param == CloseWay::CancelButton ? "Cancel" : "CloseBox");
                         });

// ---- the port list ----------------------------------------------------------

TEST_F(DialogFixture, ChoiceListsTheAdaptersAndFillsTheField)
{
    // Only ttyUSB0 and ttyACM0 appear, in that order, and ttyS0 is not listed. The remaining items
    // stay "--".
    MakeTtyTree(root_, {"ttyS0", "ttyACM0", "ttyUSB0"});
    WriteBytes("comm.cfg", "COM5");
    TestDialog* dlg = Open();

    std::vector<std::string> items(13, "--");
    items[0] = "/dev/ttyUSB0";
    items[1] = "/dev/ttyACM0";
    EXPECT_EQ(Items(dlg->m_choiceComPort), items);
    EXPECT_EQ(FieldOf(dlg), "COM5");  // the list does not change the field

    Choose(dlg->m_choiceComPort, 1);
    EXPECT_EQ(FieldOf(dlg), "/dev/ttyACM0");
    Choose(dlg->m_choiceComPort, 2);
    // Choosing an empty position copies its "--" into the field.
    EXPECT_EQ(FieldOf(dlg), "--");
    Choose(dlg->m_choiceComPort, 0);

    Click(dlg->m_sdbSizer1OK);
    EXPECT_EQ(ReadBytes("comm.cfg"), "/dev/ttyUSB0");
    EXPECT_TRUE(Gone(dlg));
}

TEST_F(DialogFixture, ShowsAtMostThirteenOfSixteenAdapters)
{
    std::vector<std::string> ttys;
    for (int i = 0; i < 20; ++i)
        ttys.push_back("ttyUSB" + std::to_string(i));
    MakeTtyTree(root_, ttys);
    TestDialog* dlg = Open();
    // Twenty adapters exist. GetComPorts reports 16 of them, and the choice still holds only 13
    // items, ttyUSB0 through ttyUSB12.
    EXPECT_EQ(dlg->GetComPorts(), 16);
    std::vector<std::string> items = Items(dlg->m_choiceComPort);
    ASSERT_EQ(items.size(), 13u);
    EXPECT_EQ(items.front(), "/dev/ttyUSB0");
    EXPECT_EQ(items.back(), "/dev/ttyUSB12");
}

TEST_F(DialogFixture, UnreadableAdapterListPrintsTheFailureTextAndListsNothing)
{
    // Removing the fake sysfs root makes the adapter list unreadable.
    std::filesystem::remove_all(root_);
    ::testing::internal::CaptureStdout();
    TestDialog* dlg = Open();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "konnte REG-Path nicht oeffnen!!");
    EXPECT_EQ(Items(dlg->m_choiceComPort), std::vector<std::string>(13, "--"));
    ::testing::internal::CaptureStdout();
    // Calling GetComPorts again prints the same failure text and returns -1.
    EXPECT_EQ(dlg->GetComPorts(), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "konnte REG-Path nicht oeffnen!!");
}

}  // namespace
