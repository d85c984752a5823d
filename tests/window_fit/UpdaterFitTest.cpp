// The updater's windows on a laptop screen of 1366 x 768: each at most
// 1366 x 700 with every control inside, a minimum size that keeps them, and
// the type, the file path, the status lines and the About title shown whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "ConfigDialogComm.h"
#include "FitChecks.h"
#include "SampleUpdate.h"
#include "SimWindowFixture.h"
#include "TypeLookup.h"

namespace {

class UpdaterWindowsFit : public SimWindowTest {
protected:
    void SetUp() override
    {
        ExpectLaptopScreen();
        SimWindowTest::SetUp();
    }

    // The status box shows all it holds, no line wrapped.
    void ExpectStatusWhole(const char* when)
    {
        EXPECT_EQ("", guitest::TextCutIn(frame->m_textCtrlStatus)) << when << ":\n" << Status();
    }
};

TEST_F(UpdaterWindowsFit, MainWindow)
{
    ExpectFitsLaptop(frame, "updater");
    guitest::ScreenshotOfScreen("fit_screen_updater");
    ExpectMinimumKeepsControlsAndGrowingWorks(frame, "updater");
    // Never below the form's own size hints either.
    EXPECT_GE(frame->GetMinSize().x, 425);
    EXPECT_GE(frame->GetMinSize().y, 305);
}

TEST_F(UpdaterWindowsFit, ConnectionDialog)
{
    auto* dialog = new ConfigDialogComm(nullptr, Language::English, "/", CommDialogVariant::Updater);
    dialog->Show();
    ExpectFitsLaptop(dialog, "updater's connection dialog");
    dialog->Destroy();
}

TEST_F(UpdaterWindowsFit, AboutBoxShowsItsWholeTitle)
{
    noDialogs.Unregister();  // the box is shown for real
    ExpectAboutTitleWhole(frame, kUpdaterText.aboutCaption, "fit_screen_about_updater");
    noDialogs.Register();
}

TEST_F(UpdaterWindowsFit, TypeBoxShowsEveryTypeTextWhole)
{
    for (const wchar_t* text : UpdaterTypeTexts()) {
        frame->m_textCtrlType->ChangeValue(text);
        EXPECT_EQ("", guitest::TextCutIn(frame->m_textCtrlType)) << wxString(text);
    }
}

TEST_F(UpdaterWindowsFit, FileBoxShowsAUsualPathWhole)
{
    // A file in a folder like a download folder, its path as long as usual.
    std::filesystem::create_directories("home/pilot/Downloads");
    const std::string path = (std::filesystem::current_path() / "home/pilot/Downloads/12345#001A2B3C4D.qfu").string();
    WriteBytes(path, "not an update file");
    ASSERT_GE(path.size(), 50u);
    frame->TakeChosenFile(path);
    guitest::Pump();
    EXPECT_EQ(path, frame->m_textCtrlFile->GetValue());
    EXPECT_EQ("", guitest::TextCutIn(frame->m_textCtrlFile));
    // A longer one is shown whole as the box's tool tip.
    EXPECT_EQ(path, frame->m_textCtrlFile->GetToolTipText());
}

// The status box through a whole session: waiting, connected with the
// configuration saved, flashed with it restored, and a failed connect.
TEST_F(UpdaterWindowsFit, StatusBoxShowsEachStepWhole)
{
    frame->m_checkBoxPreserveConfig->SetValue(true);
    sim.SetAutoPowerOn(-1);  // the login waits until the power comes
    ClickConnect();
    ASSERT_TRUE(PumpUntil([&] { return Status().StartsWith("Waiting"); }));
    ExpectStatusWhole("waiting");
    sim.PowerOn();
    WaitFor(LOGIN_TARGET_DONE);
    ExpectStatusWhole("connected");

    const std::vector<uint8_t> bytes =
        escsim::MakeUpdateFile(escsim::DefaultHwHeader(), escsim::DefaultFwHeader(), 4096,
                               escsim::NewerVersion(escsim::DefaultFwHeader()));
    const std::string file = (std::filesystem::current_path() / "new.qfu").string();
    WriteBytes(file, std::string(bytes.begin(), bytes.end()));
    frame->TakeChosenFile(file);
    guitest::Pump();
    frame->results.clear();
    SeenBox restore;
    wxTEST_DIALOG(Click(frame->m_buttonUpdate), ExpectBox(&restore, wxID_YES));
    WaitFor(WRITE_FILE_DONE);
    EXPECT_TRUE(Status().Contains("Writing config")) << Status();
    ExpectStatusWhole("flashed");
    guitest::Screenshot(frame, "fit_updater_flashed");
    guitest::ScreenshotOfScreen("fit_screen_updater_flashed");

    std::ofstream("comm.cfg") << "/dev/no-such-port";
    frame->results.clear();
    SeenBox portError;
    wxTEST_DIALOG({ ClickConnect(); WaitFor(LOGIN_TARGET_ERROR); }, ExpectBox(&portError));
    EXPECT_TRUE(Status().StartsWith("Connection Failed")) << Status();
    ExpectStatusWhole("failed connect");
}

}  // namespace
