// The updater's window: start-up state, command line, menus and their boxes,
// the interface dialog's updater variant.
#include "UpdaterFixture.h"

#include <wx/statbmp.h>
#include <wx/filename.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "ConfigDialogComm.h"
#include "EmbeddedImages.h"

namespace {

// Looks a menu item up by the menu's index in the bar and the item's position in that menu, not by
// id. The tests below use menu 0 position 1 for Exit, menu 1 position 0 for Connection, and menu 2
// positions 0 and 1 for About and SpecialInfo, so reordering a menu breaks them.
wxMenuItem* ItemAt(wxFrame* frame, size_t menu, size_t pos) { return frame->GetMenuBar()->GetMenu(menu)->FindItemByPosition(pos); }

TEST_F(UpdaterTest, StartStateTextsAndEnabledControls)
{
    EXPECT_EQ("FW-Updater", frame->GetTitle());
    EXPECT_EQ("frame", frame->GetName());
    // Never below 425 x 305, nor below what the contents need.
    EXPECT_GE(frame->GetMinSize().x, 425);
    EXPECT_GE(frame->GetMinSize().y, 305);
    // The outer minimum height must cover the frame's decorations (outer height minus client
    // height) plus the sizer's minimum, so the contents are not clipped at the smallest size.
    EXPECT_GE(frame->GetMinSize().y, frame->GetSize().y - frame->GetClientSize().y + frame->GetSizer()->GetMinSize().y);

    EXPECT_EQ("Connect", frame->m_buttonConnect->GetLabel());
    EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());
    EXPECT_EQ("Update", frame->m_buttonUpdate->GetLabel());
    // Update starts disabled while Connect is enabled. The Load menu item also starts disabled.
    EXPECT_FALSE(frame->m_buttonUpdate->IsThisEnabled());
    EXPECT_EQ("Save config(qcf)", frame->m_checkBoxPreserveConfig->GetLabel());
    EXPECT_FALSE(frame->m_checkBoxPreserveConfig->GetValue());
    EXPECT_TRUE(frame->m_checkBoxPreserveConfig->IsThisEnabled());
    EXPECT_FALSE(frame->m_menuItemLoad->IsEnabled());

    EXPECT_EQ("No Open File", frame->m_textCtrlFile->GetValue());
    EXPECT_FALSE(frame->m_textCtrlFile->IsThisEnabled());
    EXPECT_FALSE(frame->m_textCtrlFile->IsEditable());
    // The version box starts with a dash placeholder rather than empty, so it is checked apart
    // from the four boxes in the loop.
    EXPECT_EQ("----------", frame->m_textCtrlVersion->GetValue());
    EXPECT_EQ("Type", frame->m_staticTextType->GetLabel());
    EXPECT_EQ("Update Version", frame->m_staticText53->GetLabel());
    EXPECT_EQ("Actual Version", frame->m_staticTextOldVersion->GetLabel());
    for (wxTextCtrl* box : {frame->m_textCtrlStatus, frame->m_textCtrlOldVersion, frame->m_textCtrlSN,
                            frame->m_textCtrlType}) {
        EXPECT_TRUE(box->IsEmpty());
        EXPECT_FALSE(box->IsEditable());
    }
    EXPECT_FALSE(frame->m_textCtrlVersion->IsEditable());
    EXPECT_TRUE(frame->m_textCtrlStatus->IsMultiLine());
    EXPECT_EQ(100, frame->m_gaugeProcessing->GetRange());
    EXPECT_EQ(0, frame->m_gaugeProcessing->GetValue());

    // The worker side starts idle: command DONE, no result, no thread running, and
    // m_first_connection set while every other flag is clear.
    EXPECT_EQ(DONE, frame->m_Command.load());
    EXPECT_EQ(NO_RESULT, frame->m_CommandResult.load());
    EXPECT_FALSE(frame->WorkerRunning());
    EXPECT_FALSE(frame->m_connect_status);
    EXPECT_TRUE(frame->m_first_connection);
    EXPECT_FALSE(frame->m_file_path_selected);
    EXPECT_FALSE(frame->m_TransferParameters);
    EXPECT_FALSE(frame->m_FW_ValidForHW);
    EXPECT_FALSE(frame->m_deviceKnown);
    EXPECT_EQ(0u, uint32_t{frame->m_HW_Fileheader.HW_ID});  // a packed member: compared as a copy
    // Saves an image of the start window under this name.
    guitest::Screenshot(frame, "updater_start");
}

TEST_F(UpdaterTest, ToolTipsAndGroupLabels)
{
    // A wide literal, because the tip holds non-ASCII text.
    EXPECT_EQ(L"Anclicken und dann Spannung an den Regler anschließen - click and connect device with battery",
              frame->m_buttonConnect->GetToolTipText());
    EXPECT_EQ("Start Update", frame->m_buttonUpdate->GetToolTipText());
    EXPECT_EQ("Save the parameters of the device to restore it after update",
              frame->m_checkBoxPreserveConfig->GetToolTipText());
    std::vector<wxString> boxes;
    // Walks the whole tree under the panel depth-first, collecting each static box label in child
    // order. The expected vector therefore depends on creation order, and its last box has an
    // empty label.
    std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
        if (auto* box = dynamic_cast<wxStaticBox*>(w))
            boxes.push_back(box->GetLabel());
        for (wxWindow* child : w->GetChildren())
            collect(child);
    };
    collect(frame->m_panelGeneral);
    EXPECT_EQ((std::vector<wxString>{"Serial-Number", "Progress-Info", "Version-Info", ""}), boxes);
}

TEST_F(UpdaterTest, LogoShownOnItsDisabledPanel)
{
    ASSERT_NE(nullptr, frame->m_bitmap1);
    EXPECT_EQ(frame->m_panelLogo, frame->m_bitmap1->GetParent());
    EXPECT_EQ("staticBitmap", frame->m_bitmap1->GetName());
    // The bitmap sits in no sizer, so it is placed directly on its panel rather than laid out.
    EXPECT_EQ(nullptr, frame->m_bitmap1->GetContainingSizer());
    const wxBitmap logo = LogoBitmap();
    ASSERT_TRUE(logo.IsOk());
    // Only the size is compared with the embedded logo, not the pixels.
    EXPECT_EQ(logo.GetSize(), frame->m_bitmap1->GetBitmap().GetSize());
    EXPECT_FALSE(frame->m_panelLogo->IsThisEnabled());
}

TEST_F(UpdaterTest, CommandLineArgumentIsTheUpdateFile)
{
    // The fixture's window is destroyed first, so each case builds its own window and the
    // top-window check refers to it.
    frame->Destroy();
    guitest::Pump();
    // The update file exists on disk, zero-filled and 4096 + 100 bytes long.
    WriteBytes("12#0000000001.qfu", std::string(4096 + 100, '\0'));
    struct Case {
        wxArrayString args;
        wxString file;
        bool selected;
    };
    // Three argument lists: the program name alone, then with the file path, then with an extra
    // argument after it. The third case expects the same result as the second, so only the first
    // argument after the name counts.
    wxArrayString none, one, two;
    none.Add("escupdate");
    one.Add("escupdate");
    one.Add(dir / "12#0000000001.qfu");
    two = one;
    two.Add("--ignored");
    for (const Case& c : {Case{none, "No Open File", false}, Case{one, dir / "12#0000000001.qfu", true},
                          Case{two, dir / "12#0000000001.qfu", true}}) {
        // With a file the connect starts at once, without a click; there is no
        // comm.cfg here: the port's box, then the failed login.
        SeenBox portBox;
        UpdaterProbe* started = nullptr;
        const wxString failed = "Connection Failed!!!!\nPlease check connections an Retry!\n";
        // Builds and shows a fresh window with the case's arguments. Only when a file is given, it
        // polls up to 2000 rounds of a 1-unit pump and a 5 ms sleep until the status box shows the
        // failed-login text. With no file the loop runs zero rounds.
        auto start = [&] {
            started = new UpdaterProbe(nullptr);
            EXPECT_EQ(started, ShowUpdater(started, c.args));
            for (int i = 0; i < 2000 && c.selected && started->m_textCtrlStatus->GetValue() != failed; ++i) {
                guitest::Pump(1);
                wxMilliSleep(5);
            }
            guitest::Pump();
        };
        if (c.selected) {
            // With a file, the port's message box must appear during start-up and is answered by
            // ExpectBox. Without one, start runs bare, so any box would be unexpected and fail the
            // test.
            wxTEST_DIALOG(start(), ExpectBox(&portBox));
        } else {
            start();
        }
        ASSERT_NE(nullptr, started);
        EXPECT_EQ(c.selected ? 1 : 0, portBox.shown);
        EXPECT_EQ(c.selected ? failed : wxString(), started->m_textCtrlStatus->GetValue());
        EXPECT_FALSE(started->WorkerRunning());
        EXPECT_EQ(started, wxTheApp->GetTopWindow());
        EXPECT_TRUE(started->IsShown());
        EXPECT_TRUE(started->GetIcon().IsOk());
        EXPECT_EQ(c.file, started->m_textCtrlFile->GetValue());
        EXPECT_EQ(c.selected, started->m_file_path_selected);
        EXPECT_EQ("----------", started->m_textCtrlVersion->GetValue());  // no device has answered yet
        started->Destroy();
        guitest::Pump();
    }
    // The fixture's window was destroyed at the start, so the pointer is cleared.
    frame = nullptr;
}

TEST_F(UpdaterTest, GaugeBarIsVisiblyHigh) { guitest::ExpectGaugeBarFillsItsHeight(frame->m_gaugeProcessing); }

TEST_F(UpdaterTest, ExitAsksAndNoKeepsEverything)
{
    SeenBox seen;
    // First answer No: the frame must stay alive and shown. SeenBox counts across both calls,
    // which is why the second check expects 2.
    wxTEST_DIALOG(Choose(frame, ItemAt(frame, 0, 1)), ExpectBox(&seen, wxID_NO));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ("Do you really want to Exit?", seen.message);
    EXPECT_EQ("Exit", seen.caption);
    // The mask includes wxOK, so a box that also carried OK would fail the comparison.
    EXPECT_EQ(wxYES_NO | wxICON_QUESTION, seen.style & (wxYES_NO | wxICON_QUESTION | wxOK));
    guitest::Pump();
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_TRUE(frame->IsShown());

    wxTEST_DIALOG(Choose(frame, ItemAt(frame, 0, 1)), ExpectBox(&seen, wxID_YES));
    EXPECT_EQ(2, seen.shown);
    // Yes only schedules destruction; the following pump carries it out, so the pointer is cleared
    // after it.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    guitest::Pump();
    frame = nullptr;
}

TEST_F(UpdaterTest, AboutBoxAndSpecialInfo)
{
    SeenBox seen;
    wxTEST_DIALOG(Choose(frame, ItemAt(frame, 2, 0)), ExpectBox(&seen));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ("Version V0.841", seen.message);
    EXPECT_EQ("About Morvane", seen.caption);
    EXPECT_EQ(wxOK | wxICON_INFORMATION, seen.style & (wxYES_NO | wxICON_INFORMATION | wxOK));
    EXPECT_EQ(frame, seen.parent);

    // SpecialInfo consumes its event and does nothing: no box (one would fail
    // the test as unexpected), no window.
    const size_t windows = wxTopLevelWindows.size();
    wxCommandEvent event(wxEVT_MENU, ItemAt(frame, 2, 1)->GetId());
    event.SetEventObject(frame);
    // ProcessWindowEvent returns true only if a handler took the event. Not being skipped means
    // the handler consumed it rather than passing it on.
    EXPECT_TRUE(frame->ProcessWindowEvent(event));
    EXPECT_FALSE(event.GetSkipped());
    EXPECT_EQ(windows, wxTopLevelWindows.size());
}

// Dialogs already scheduled for destruction are left out, so a closed dialog still pending
// deletion is not counted as open.
std::vector<ConfigDialogComm*> OpenDialogs()
{
    std::vector<ConfigDialogComm*> dialogs;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<ConfigDialogComm*>(w); d && !wxTheApp->IsScheduledForDestruction(d))
            dialogs.push_back(d);
    return dialogs;
}

// The controls of a dialog the window made, found in its window tree.
struct DialogView {
    explicit DialogView(wxWindow* dialog) { Walk(dialog); }

    // Recurses depth-first through all descendants. A later match overwrites an earlier one of the
    // same kind, so with several text controls the last one found wins. `button` is declared in
    // the else-if condition, so the branch after it reuses the same cast.
    void Walk(wxWindow* parent)
    {
        for (wxWindow* w : parent->GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(w))
                m_textCtrlComm = text;
            else if (auto* choice = dynamic_cast<wxChoice*>(w))
                m_choiceComPort = choice;
            else if (auto* button = dynamic_cast<wxButton*>(w); button && button->GetId() == wxID_HELP)
                m_sdbSizer1Help = button;
            else if (button && button->GetId() != wxID_OK && button->GetId() != wxID_CANCEL)
                m_buttonCheck = button;  // the one button without a standard id
            Walk(w);
        }
    }

    // Each stays null if no control of its kind is found; the tests assert on them before use.
    wxTextCtrl* m_textCtrlComm = nullptr;
    wxChoice* m_choiceComPort = nullptr;
    wxButton* m_buttonCheck = nullptr;
    wxButton* m_sdbSizer1Help = nullptr;
};

TEST_F(UpdaterTest, ConnectionOpensAnotherModelessDialogEachTime)
{
    // Choosing Connection twice gives two dialogs: an open one is not reused.
    Choose(frame, ItemAt(frame, 1, 0));
    guitest::Pump();
    ASSERT_EQ(1u, OpenDialogs().size());
    Choose(frame, ItemAt(frame, 1, 0));
    guitest::Pump();
    std::vector<ConfigDialogComm*> dialogs = OpenDialogs();
    ASSERT_EQ(2u, dialogs.size());
    for (ConfigDialogComm* d : dialogs) {
        EXPECT_EQ(nullptr, d->GetParent());
        EXPECT_TRUE(d->IsShown());
        EXPECT_FALSE(d->IsModal());
        EXPECT_EQ("Communication", d->GetTitle());
    }

    // The updater's variant: its placeholder, tool tip, port choice width and
    // a Help button that does nothing.
    const DialogView found(dialogs[0]);
    const DialogView* view = &found;
    ASSERT_NE(nullptr, view->m_textCtrlComm);
    ASSERT_NE(nullptr, view->m_buttonCheck);
    ASSERT_NE(nullptr, view->m_choiceComPort);
    EXPECT_EQ("no valid COM-Port", view->m_textCtrlComm->GetValue());
    EXPECT_EQ("Connect Adapter and Click", view->m_buttonCheck->GetToolTipText());
    EXPECT_EQ(100, view->m_choiceComPort->GetMinSize().GetWidth());
    ASSERT_NE(nullptr, view->m_sdbSizer1Help);
    EXPECT_EQ(wxID_HELP, view->m_sdbSizer1Help->GetId());
    // The Help button must really be laid out: its containing sizer holds an item that refers back
    // to it.
    EXPECT_EQ(view->m_sdbSizer1Help, view->m_sdbSizer1Help->GetContainingSizer()->GetItem(view->m_sdbSizer1Help)->GetWindow());
    // A Help click is sent directly. The dialog count is unchanged afterwards and no comm.cfg
    // appears, showing that Help does nothing.
    wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
    help.SetEventObject(view->m_sdbSizer1Help);
    view->m_sdbSizer1Help->ProcessWindowEvent(help);
    guitest::Pump();
    EXPECT_EQ(2u, OpenDialogs().size());
    EXPECT_FALSE(wxFileName::FileExists("comm.cfg"));
}

TEST_F(UpdaterTest, ConnectionShowsThePortOfCommCfg)
{
    // The file's whole content is the port name, and the dialog shows it verbatim.
    WriteBytes("comm.cfg", "/dev/ttyUSB7");
    Choose(frame, ItemAt(frame, 1, 0));
    guitest::Pump();
    ASSERT_EQ(1u, OpenDialogs().size());
    const DialogView view(OpenDialogs()[0]);
    ASSERT_NE(nullptr, view.m_textCtrlComm);
    EXPECT_EQ("/dev/ttyUSB7", view.m_textCtrlComm->GetValue());
}

}  // namespace
