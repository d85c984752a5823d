// Loading and saving configuration files in the real main window, both
// language builds: the dialogs, the loaded-file state, refusals that change
// nothing, failure boxes, the fixed commands, and nothing while a worker runs.
#include <cstring>

#include <sys/stat.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/filedlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "ChooseFile.h"
#include "ConfigFile.h"
#include "HexText.h"
#include "ReadOnlyMount.h"
#include "WindowFixture.h"

std::atomic<int> g_workerBodyResult{0};
std::atomic<int> g_workerBodies{0};

// Reaches the file operations and the members they use.
class FilesProbe {
public:
    // Holds a reference, so the frame must outlive the probe. TearDown releases the probe first.
    explicit FilesProbe(Zelto_ConfigMainFrame& frame) : f(frame) {}

    // As the File menu's Load or Save item.
    void Menu(bool load)
    {
        wxCommandEvent event(wxEVT_MENU);
        if (load)
            f.OnMenuLoadClicked(event);
        else
            f.OnMenuSaveClicked(event);
    }
    // Replaced by the tests, so commands are recorded rather than run.
    void SetRunner(LocalCommandRunner run) { f.m_runLocalCommand = std::move(run); }
    // The chooser the handlers ask for a path. Tests supply one they answer themselves.
    void SetChooser(FileChooser choose) { f.m_chooseFile = std::move(choose); }
    // Reading stands in for a running worker, Idle for none.
    void SetBusy(bool busy) { f.m_stage = busy ? CommandStage::Reading : CommandStage::Idle; }
    // ToWidgets copies the record into the controls. ToConfig copies the controls back into the
    // record.
    void ToWidgets() { f.CopyValuesToWidgets(); }
    void ToConfig() { f.CopyWidgetValuesToConfig(); }
    EEConfig& Record() { return f.Config; }
    FW_Header_t& FwHeader() { return f.m_FW_FileheaderTarget; }
    wxTextCtrl* Status() { return f.m_textCtrlStatus; }
    wxTextCtrl* Type() { return f.m_textCtrlType; }
    wxTextCtrl* FwVersion() { return f.m_textCtrlFWVersion; }
    wxTextCtrl* Serial() { return f.m_textCtrlSerialNr; }
    wxSpinCtrl* CurLimit() { return f.m_spinCtrlCurLimit; }
    wxButton* Write() { return f.m_buttonWrite; }
    // True only when both the General and the Advanced pages are enabled.
    bool PagesEnabled() { return f.m_panelGeneral->IsThisEnabled() && f.m_panelAdvanced->IsThisEnabled(); }

private:
    Zelto_ConfigMainFrame& f;
};

namespace {

std::string Bytes(const EEConfig& record) { return std::string(reinterpret_cast<const char*>(&record), sizeof record); }

bool Same(const EEConfig& a, const EEConfig& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The filter both file dialogs must offer: .qcf first, then .hex, then all files.
const wchar_t* kFilter = L"QCF files (*.qcf)|*.qcf;*.QCF| Hex files (*.hex)|*.hex;*.HEX| All files(*.*)|*.*";

class FilesWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        probe = std::make_unique<FilesProbe>(*frame);
        probe->SetRunner([this](const char* command) { commands.emplace_back(command); });
        probe->SetChooser(files.Chooser());
        // As after a connect: an ESC's record in the controls.
        probe->FwHeader().FW_Version = 103300;
        probe->Record() = escsim::DefaultRecord();
        probe->ToWidgets();
        // Narrower than the file's limit, so widening by a load can be seen.
        probe->CurLimit()->SetRange(1, 110);
        probe->Status()->ChangeValue(L"connected");
        probe->Type()->ChangeValue(L"Zelto Osprey 65");
        probe->FwVersion()->ChangeValue(L"1.03300");
        probe->Serial()->ChangeValue(L"12345");
        // Disabled, so a load that enables it can be seen.
        probe->Write()->Enable(false);
        // The file's record differs from the default in its limit and cell count, and carries the
        // end marker.
        fileRecord = escsim::DefaultRecord();
        fileRecord.CurrentLimit = 30000;
        fileRecord.LiCellCount = 8;
        fileRecord.Crc = EECONFIG_END_MARKER;
    }
    void TearDown() override
    {
        // The probe is released before the base tear-down, since it refers to the window.
        probe.reset();
        WindowTest::TearDown();
    }

    // Loads or saves path through the menu; box: the failure box expected.
    // Returns the file dialog the window asked for.
    ChooseFiles::Seen Run(bool load, const std::string& path, SeenBox* box)
    {
        const size_t before = files.seen.size();
        files.Answer(wxString(path));
        if (box) {
            wxTEST_DIALOG(probe->Menu(load), ExpectBox(box));
        } else {
            probe->Menu(load);
        }
        EXPECT_TRUE(files.AllTaken());
        EXPECT_EQ(before + 1, files.seen.size());
        // An empty Seen if nothing was recorded, so callers can still read it after a failed
        // expectation.
        return files.seen.empty() ? ChooseFiles::Seen{} : files.seen.back();
    }
    ChooseFiles::Seen Load(const std::string& path, SeenBox* box = nullptr) { return Run(true, path, box); }

    // What a refused load must leave as it was.
    struct Shown {
        // The record as raw bytes, so every byte is compared.
        std::string record;
        wxString status, type, fw, serial;
        // The limit control's maximum, which a load widens.
        int curMax;
        bool write;
        uint32_t fwVersion;
        // Defaulted, so two snapshots are equal only when every member is.
        bool operator==(const Shown&) const = default;
    };
    Shown Now()
    {
        return {Bytes(probe->Record()), probe->Status()->GetValue(), probe->Type()->GetValue(),
                probe->FwVersion()->GetValue(), probe->Serial()->GetValue(), probe->CurLimit()->GetMax(),
                probe->Write()->IsThisEnabled(), probe->FwHeader().FW_Version};
    }

    std::unique_ptr<FilesProbe> probe;
    ChooseFiles files;
    // Commands the window ran through the replaced runner, in order.
    std::vector<std::string> commands;
    EEConfig fileRecord{};
};

TEST_P(FilesWindowTest, LoadShowsTheFileAsTheConnectedDevice)
{
    // Both forms, with ConfigFileContent told to write hex when the name ends in ".hex".
    for (const char* name : {"a.qcf", "a.hex"}) {
        WriteBytes(dir / name, ConfigFileContent(fileRecord, std::string(name).ends_with(".hex")));
        // Reset before each load, so the second round shows the load enabling Write and widening
        // the range again.
        probe->Write()->Enable(false);
        probe->CurLimit()->SetRange(1, 110);
        const ChooseFiles::Seen seen = Load(dir / name);
        // The open dialog: its title, filter, first filter selected, open style, no default name,
        // centred on the main window.
        EXPECT_EQ(seen.choice.title, L"Open Zelto Config-File");
        EXPECT_EQ(seen.choice.wildcard, kFilter);
        EXPECT_EQ(seen.choice.filterIndex, 0);
        EXPECT_EQ(seen.choice.style, wxFD_OPEN);
        EXPECT_EQ(seen.choice.defaultName, L"");
        EXPECT_TRUE(seen.choice.centred);
        EXPECT_EQ(seen.parent, frame);

        EXPECT_TRUE(Same(probe->Record(), fileRecord)) << name;
        // After a load, the header version is 200000 and the limit's range is 1 to 655, both
        // unlike the values set before.
        EXPECT_EQ(probe->FwHeader().FW_Version, 200000u);
        EXPECT_EQ(probe->CurLimit()->GetMin(), 1);
        EXPECT_EQ(probe->CurLimit()->GetMax(), 655);
        // The file's limit, beyond the ESC's range before, comes back unclamped.
        probe->ToConfig();
        EXPECT_EQ(probe->Record().CurrentLimit, fileRecord.CurrentLimit) << name;
        // The status text as the window writes it, in the test's language.
        EXPECT_EQ(probe->Status()->GetValue(), lang() == Language::German
                                                   ? L"Parameter aus Konfigurations-Datei(.qcf) geladen!"
                                                   : L"Parameter loaded from paramterfile(.qcf)");
        EXPECT_EQ(probe->Type()->GetValue(), L"qcf-File");
        EXPECT_EQ(probe->FwVersion()->GetValue(), L"qcf-File");
        EXPECT_EQ(probe->Serial()->GetValue(), L"File(no ESC connect)");
        EXPECT_EQ(frame->m_textCtrlStatusSmall->GetValue(), L"OK");
        // A green status and "OK" in the small field mark a successful load.
        EXPECT_EQ(probe->Status()->GetBackgroundColour(), wxColour(0, 255, 0));
        EXPECT_TRUE(probe->Write()->IsThisEnabled());
        EXPECT_TRUE(probe->PagesEnabled());
    }
    // Neither name is the read-command name.
    EXPECT_TRUE(commands.empty());
}

TEST_P(FilesWindowTest, RefusedFileChangesNothingAndNamesFileAndReason)
{
    const std::string good = ConfigFileContent(fileRecord, true);
    std::string badChecksum = good;
    badChecksum[badChecksum.find('\n') - 1] ^= 1;  // line 1
    // Everything before the end record: the data lines with no end.
    std::string noEnd = good.substr(0, good.rfind(":00000001FF"));
    struct Case {
        const char* name;
        std::string content;
        const wchar_t* en;
        const wchar_t* de;
    };
    // Raw and Intel HEX refusals, each with the reason the box must give in each language. ext.hex
    // starts with an extended address record of 00 01, which moves the addresses after it outside
    // the record.
    const Case cases[] = {
        {"short.qcf", Bytes(fileRecord).substr(0, 385),
         L"the file holds 385 bytes, a configuration holds exactly 386",
         L"die Datei hat 385 Bytes, eine Konfiguration hat genau 386"},
        {"README", std::string(5000, 'x'), L"the file holds 5000 bytes, a configuration holds exactly 386",
         L"die Datei hat 5000 Bytes, eine Konfiguration hat genau 386"},
        {"text.qcf", std::string(386, 'x'), L"its 386 bytes are not an ESC configuration (wrong identifier)",
         L"ihre 386 Bytes sind keine Regler-Konfiguration (falsche Kennung)"},
        {"bom.hex", "\xEF\xBB\xBF" + good,
         L"it holds Intel HEX text that does not begin at its first byte (a byte-order mark or a blank line "
         L"comes first)",
         L"sie enthält Intel-HEX-Text, der nicht am ersten Byte beginnt (eine Byte-Order-Mark oder eine "
         L"Leerzeile steht davor)"},
        {"sum.hex", badChecksum, L"the checksum of line 1 is wrong", L"die Prüfsumme in Zeile 1 ist falsch"},
        {"end.hex", noEnd, L"the end record is missing", L"der Ende-Datensatz fehlt"},
        {"ext.hex", HexLine(4, 0, {0, 1}) + "\n" + good, L"line 1 sets an address outside the configuration",
         L"Zeile 1 setzt eine Adresse außerhalb der Konfiguration"},
        {"two.hex", good + good, L"line 27 follows the end record, where a configuration file ends",
         L"Zeile 27 folgt auf den Ende-Datensatz, mit dem eine Konfigurations-Datei endet"},
    };
    for (const Case& c : cases) {
        WriteBytes(dir / c.name, c.content);
        // Snapshot taken before the load. The box must say nothing changed, and the snapshot must
        // still match.
        const Shown before = Now();
        SeenBox box;
        Load(dir / c.name, &box);
        const wxString path = dir / c.name;
        // The path, then " was not loaded: " and the reason, then a line saying nothing changed.
        EXPECT_EQ(box.message, lang() == Language::German
                                   ? path + L" wurde nicht geladen: " + c.de + L"\nEs wurde nichts geändert."
                                   : path + L" was not loaded: " + c.en + L"\nNothing was changed.");
        EXPECT_EQ(box.caption, L"Selected file");
        EXPECT_EQ(box.parent, frame);
        EXPECT_TRUE(before == Now()) << c.name;
        // The pages stay enabled after a refusal.
        EXPECT_TRUE(probe->PagesEnabled());
    }
}

// The open-failure box's message: full path, its folder and its name on three lines.
wxString CantOpen(const std::filesystem::path& path)
{
    return wxString::Format(L"Can't open %s\nPath: %s\nName: %s", path.string(), path.parent_path().string(),
                            path.filename().string());
}

// A file that cannot be opened: the box names it, and the reason follows.
TEST_P(FilesWindowTest, UnopenedFileShowsTheOpenBoxWithItsReason)
{
    // A FIFO exists under the name but is not a regular file.
    ASSERT_EQ(::mkfifo((dir / "pipe.qcf").c_str(), 0600), 0);
    const bool de = lang() == Language::German;
    // German boxes keep the system's English error text after "Grund:" and translate only the
    // tool's own reason.
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"absent.qcf", de ? L"Grund: No such file or directory" : L"Reason: No such file or directory"},
        {"pipe.qcf", de ? L"Grund: es ist keine normale Datei" : L"Reason: it is not a regular file"},
    };
    for (const auto& [name, reason] : cases) {
        const Shown before = Now();
        SeenBox box;
        Load(dir / name, &box);
        EXPECT_EQ(box.message, CantOpen(dir.path() / name) + "\n" + reason);
        EXPECT_EQ(box.caption, L"Selected file");
        EXPECT_TRUE(before == Now()) << name;
    }
}

TEST_P(FilesWindowTest, SaveThatCannotOpenItsTargetShowsTheOpenBox)
{
    const bool de = lang() == Language::German;
    WriteBytes(dir / "protected.qcf", "old");
    // Read-only for all, so the save's open is refused.
    ASSERT_EQ(::chmod((dir / "protected.qcf").c_str(), 0444), 0);
    // A missing folder and a write-protected file, each with its reason after the open box's three
    // lines.
    const std::pair<std::filesystem::path, const wchar_t*> cases[] = {
        {dir.path() / "no-such-folder" / "a.qcf",
         de ? L"Grund: No such file or directory" : L"Reason: No such file or directory"},
        {dir.path() / "protected.qcf", de ? L"Grund: die Datei ist schreibgeschützt" : L"Reason: the file is write-protected"},
    };
    for (const auto& [path, reason] : cases) {
        SeenBox box;
        const ChooseFiles::Seen seen = Run(false, path.string(), &box);
        // The save dialog: its own title, "unnamed.qcf" preset, and an overwrite prompt.
        EXPECT_EQ(seen.choice.title, L"Testing save file dialog");
        EXPECT_EQ(seen.choice.defaultName, L"unnamed.qcf");
        EXPECT_EQ(seen.choice.wildcard, kFilter);
        EXPECT_EQ(seen.choice.filterIndex, 0);
        EXPECT_EQ(seen.choice.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        EXPECT_EQ(seen.parent, frame);
        EXPECT_EQ(box.message, CantOpen(path) + "\n" + reason);
        EXPECT_EQ(box.caption, L"Selected file");
        EXPECT_EQ(box.parent, frame);
    }
    // The protected file is unchanged and no folder was created.
    EXPECT_EQ(ReadBytes(dir / "protected.qcf"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no-such-folder"));
}

TEST_P(FilesWindowTest, SaveOntoAReadOnlyFileSystemSaysSo)
{
    const std::filesystem::path card = dir.path() / "card";
    std::filesystem::create_directory(card);
    WriteBytes(card / "old.qcf", "old");
    ReadOnlyMount readOnly(card.string());
    if (!readOnly.Ok())
        GTEST_SKIP() << readOnly.Why();
    const wchar_t* reason = lang() == Language::German ? L"Grund: das Dateisystem ist nur lesbar"
                                                       : L"Reason: the file system is read-only";
    // An existing name and a new name on the read-only card give the same box.
    for (const char* name : {"old.qcf", "new.qcf"}) {
        SeenBox box;
        Run(false, (card / name).string(), &box);
        EXPECT_EQ(box.message, CantOpen(card / name) + "\n" + reason);
        EXPECT_EQ(box.caption, L"Selected file");
    }
    EXPECT_EQ(ReadBytes(card / "old.qcf"), "old");
    EXPECT_FALSE(std::filesystem::exists(card / "new.qcf"));
}

// What would not load again is not saved: a record without its identifier
// (nothing read yet) gets the failure box, and no file.
TEST_P(FilesWindowTest, SaveOfNoRecordIsRefused)
{
    // An identifier of 0 is a record never read, which a save must refuse with the NoRecord text.
    probe->Record().Id = 0;
    SeenBox box;
    Run(false, dir / "none.qcf", &box);
    const wxString path = dir / "none.qcf";
    EXPECT_EQ(box.message,
              lang() == Language::German
                  ? path + L" wurde nicht gespeichert: die angezeigten Werte sind keine Regler-Konfiguration "
                           L"(falsche Kennung)\nDie Datei blieb unverändert."
                  : path + L" was not saved: the values shown are not an ESC configuration (wrong identifier)\nThe "
                           L"file was left as it was.");
    EXPECT_EQ(box.parent, frame);
    // The box was shown, and no file was created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "none.qcf"));
}

TEST_P(FilesWindowTest, CancelledLoadEnablesThePagesOnly)
{
    probe->Record().LiCellCount = 3;
    const Shown before = Now();
    // No answer stands for Cancel. Nothing shown changes, but the pages end up enabled.
    files.Answer(std::nullopt);
    probe->Menu(true);
    EXPECT_TRUE(files.AllTaken());
    EXPECT_TRUE(before == Now());
    EXPECT_TRUE(probe->PagesEnabled());
}

TEST_P(FilesWindowTest, ReadCommandForItsNameOnly)
{
    WriteBytes(dir / "conf_in.qcf", Bytes(fileRecord));
    WriteBytes(dir / "Conf_in.qcf", Bytes(fileRecord));
    // The case differs: no command.
    Load(dir / "Conf_in.qcf");
    EXPECT_TRUE(commands.empty());
    // The exact name with raw content runs "./read.ini" once.
    Load(dir / "conf_in.qcf");
    EXPECT_EQ(commands, std::vector<std::string>{"./read.ini"});
    // The same name with Intel HEX content loads without a second command.
    WriteBytes(dir / "conf_in.qcf", ConfigFileContent(fileRecord, true));
    Load(dir / "conf_in.qcf");
    EXPECT_EQ(commands.size(), 1u);
}

TEST_P(FilesWindowTest, NothingWhileAWorkerMayTouchTheRecord)
{
    // Any dialog shown here fails the test.
    NoUnexpectedDialogs noDialogs;
    WriteBytes(dir / "a.qcf", Bytes(fileRecord));
    // While a worker may use the record, both menu items do nothing, not even ask for a file.
    probe->SetBusy(true);
    const Shown before = Now();
    probe->Menu(true);
    probe->Menu(false);
    probe->SetBusy(false);
    EXPECT_TRUE(before == Now());
    EXPECT_TRUE(files.seen.empty());
}

// The chooser the window asks unless a test replaces it: the toolkit's file
// dialog, made from the choice, answered through wx/testing.h. An open
// dialog only: the GTK save dialog arms a timer when its name is set, which
// runs on after the dialog is gone when the chooser is released late (a
// GTK critical on a slow run), so no test makes one.
class AnswerFileDialog : public wxExpectModalBase<wxFileDialog, AnswerFileDialog> {
public:
    // seen and parent point at the test's own variables, which must outlive the dialog
    // expectation.
    AnswerFileDialog(FileChoice* seen, wxWindow** parent, const wxString& path, int answer)
        : m_seen(seen), m_parent(parent), m_path(path), m_answer(answer)
    {
    }

protected:
    // Records what the dialog was built with and returns the answer as its modal result.
    int OnInvoked(wxFileDialog* dlg) const override
    {
        m_seen->title = dlg->GetMessage();
        m_seen->defaultName = dlg->GetFilename();
        m_seen->wildcard = dlg->GetWildcard();
        // Masked to the three file-dialog flags, so other style bits stay out of the comparison.
        m_seen->style = dlg->GetWindowStyleFlag() & (wxFD_OPEN | wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        m_seen->filterIndex = dlg->GetFilterIndex();
        *m_parent = dlg->GetParent();
        // As the user's choice arrives: on the dialog's own side, starting
        // nothing of the native chooser.
        if (m_answer == wxID_OK)
            dlg->wxFileDialogBase::SetPath(m_path);
        // With wxID_CANCEL the path stays unset, and the chooser gives no path.
        return m_answer;
    }

private:
    FileChoice* m_seen;
    wxWindow** m_parent;
    wxString m_path;
    int m_answer;
};

TEST(FileDialogChooser, ShowsTheChoiceAndGivesThePathChosen)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "files");
    parent->Show();  // a modal dialog's parent is a shown window
    guitest::Pump();
    const FileChoice choice{.title = L"Open Zelto Config-File",
                            .defaultName = wxEmptyString,
                            .wildcard = kFilter,
                            .style = wxFD_OPEN,
                            .filterIndex = 1,
                            .centred = true};
    // Cancel first, then OK with a path.
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        FileChoice seen;
        wxWindow* seenParent = nullptr;
        std::optional<wxString> chosen;
        wxTEST_DIALOG(chosen = ChooseInFileDialog(parent, choice),
                      AnswerFileDialog(&seen, &seenParent, "/home/pilot/heli.qcf", answer));
        EXPECT_EQ(seen.title, choice.title);
        EXPECT_EQ(seen.defaultName, L"");
        EXPECT_EQ(seen.wildcard, choice.wildcard);
        EXPECT_EQ(seen.style, wxFD_OPEN);
        EXPECT_EQ(seen.filterIndex, 1);
        EXPECT_EQ(seenParent, parent);
        // Cancel gives no path; OK gives exactly the path set on the dialog.
        EXPECT_EQ(chosen, answer == wxID_OK ? std::optional<wxString>(L"/home/pilot/heli.qcf") : std::nullopt);
    }
    // wxWidgets deletes a destroyed top-level window later, so events are pumped to let the frame
    // go before the next test.
    parent->Destroy();
    guitest::Pump();
}

// Each TEST_P of FilesWindowTest runs for both languages, and lang() tells a test which one it is
// running in.
INSTANTIATE_FOR_BOTH_LANGUAGES(FilesWindowTest);

}  // namespace
