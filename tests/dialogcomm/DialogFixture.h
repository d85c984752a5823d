// Opens the interface dialog in a fresh working directory with a fake sysfs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "ConfigDialogComm.h"
#include "GuiTest.h"
#include "TestFiles.h"

// The dialog with its controls in reach and its message box replaced by a list.
class TestDialog : public ConfigDialogComm {
public:
    using ConfigDialogComm::ConfigDialogComm;
    using DialogComm::m_buttonCheck;
    using DialogComm::m_choiceComPort;
    using DialogComm::m_sdbSizer1Cancel;
    using DialogComm::m_sdbSizer1OK;
    using DialogComm::m_staticText15;
    using DialogComm::m_staticText34;
    using DialogComm::m_textCtrlComm;

    // Each text the dialog would have shown in its message box, in the order shown; tests check
    // both the count and the wording.
    std::vector<wxString> errors;

protected:
    // Records the text instead of showing a box, so no message box appears during a test.
    void ShowPortNameError(const wxString& text) override { errors.push_back(text); }
};

inline void Click(wxButton* button)
{
    // Sends the button event straight to the button's handler, so the dialog's OK or Cancel code
    // runs at once without a real click.
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

inline void Choose(wxChoice* choice, int item)
{
    // Sets the selection first and then sends wxEVT_CHOICE carrying the item, so the handler can
    // read either the event or the control.
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(item);
    choice->GetEventHandler()->ProcessEvent(event);
}

inline std::vector<std::string> Items(wxChoice* choice)
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        items.push_back(std::string(choice->GetString(i).utf8_str()));
    return items;
}

template <class Base>
class DialogFixtureT : public Base {
protected:
    void SetUp() override
    {
        // Relative comm.cfg resolves inside the temp folder, and root_ starts as an empty tty
        // tree.
        cwd_ = std::make_unique<ScopedWorkingDir>(dir_.path());
        root_ = dir_.path() / "root";
        MakeTtyTree(root_, {});
    }

    void TearDown() override
    {
        // Destroys any windows a test left open and pumps so deletion completes before the working
        // folder is restored.
        for (wxWindow* win : wxTopLevelWindows)
            win->Destroy();
        guitest::Pump();
        cwd_.reset();
    }

    TestDialog* Open(Language lang = Language::English, CommDialogVariant variant = CommDialogVariant::ConfigTool)
    {
        auto* dlg = new TestDialog(nullptr, lang, root_.string(), variant);
        // The flag is shared with the bound handler. destroyed_ keeps only the last dialog's flag,
        // so Gone is meaningful only for the dialog opened last.
        auto destroyed = std::make_shared<bool>(false);
        dlg->Bind(wxEVT_DESTROY, [dlg, destroyed](wxWindowDestroyEvent& event) {
            // Ignores destroy events that do not come from the dialog itself.
            if (event.GetEventObject() == dlg)
                *destroyed = true;
            event.Skip();
        });
        destroyed_ = destroyed;
        dlg->Show();
        guitest::Pump();
        return dlg;
    }

    // The dialog opened last is gone: destroyed and no longer a top-level window.
    bool Gone(TestDialog* dlg)
    {
        // Pumping first lets a delayed Destroy complete before the flag and the top-level list are
        // checked.
        guitest::Pump();
        return *destroyed_ && !wxTopLevelWindows.Find(dlg);
    }

    bool PortFileExists() const { return std::filesystem::exists("comm.cfg"); }

    TempDir dir_{"esc-dialog"};
    std::filesystem::path root_;
    std::unique_ptr<ScopedWorkingDir> cwd_;
    std::shared_ptr<bool> destroyed_;
};

using DialogFixture = DialogFixtureT<::testing::Test>;
