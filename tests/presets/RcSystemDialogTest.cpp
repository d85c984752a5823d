// The RC-system dialog form in both builds: items, texts, size, bindings,
// and how OK, Cancel and the close box end it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/stockitem.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include "DialogRCSystem.h"
#include "BothLanguages.h"
#include "GuiTest.h"

namespace {

using guitest::SendTo;

// The dialog as if shown modally: records how it would end.
class RcSystemProbe : public DialogRCSystem {
public:
    using DialogRCSystem::DialogRCSystem;
    // The codes passed to EndModal, in call order.
    std::vector<int> ended;
    // Reporting modal makes the dialog's ending code call EndModal, which here only records the
    // code instead of leaving a modal loop.
    bool IsModal() const override { return true; }
    void EndModal(int code) override { ended.push_back(code); }
};

class RcSystemFormTest : public ::testing::TestWithParam<Language> {
protected:
    // Uses the title, size and language that the main window passes, so the form is checked as it
    // is shown there.
    void SetUp() override
    {
        // As the main window creates it.
        dialog = new RcSystemProbe(nullptr, -1, wxT("RC-System"), wxDefaultPosition, wxSize(220, 145),
                                   wxDEFAULT_DIALOG_STYLE, lang());
        dialog->Show();
        guitest::Pump();
    }
    void TearDown() override
    {
        dialog->Destroy();
        guitest::Pump();
    }
    Language lang() const { return GetParam(); }

    RcSystemProbe* dialog = nullptr;
};

TEST_P(RcSystemFormTest, ItemsTextsAndSize)
{
    DialogRCSystem& d = *dialog;
    EXPECT_EQ("RC-System", d.GetTitle());
    EXPECT_EQ(wxSize(220, 145), d.GetSize());
    // The label differs per language, while the title and the box label stay the same.
    EXPECT_EQ(lang() == Language::German ? L"Auswahl: RC-System" : L"Select your RC-System",
              d.m_staticText15->GetLabel());

    // The order fixes the index by which each system is chosen; index 0, Graupner, is the one
    // preselected.
    const std::vector<wxString> items = {"Graupner", "Jeti", "Multiplex", "Futaba", "Mikado VBC", "Others"};
    ASSERT_EQ(items.size(), d.m_choiceRCSystem->GetCount());
    for (unsigned i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], d.m_choiceRCSystem->GetString(i));
    EXPECT_EQ(0, d.m_choiceRCSystem->GetSelection());

    // The box around everything carries the same label in both builds.
    int boxes = 0;
    // GetChildren lists only direct children, so only a box placed directly in the dialog is
    // counted.
    for (wxWindow* w : d.GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(w)) {
            ++boxes;
            EXPECT_EQ("RC-System", box->GetLabel());
        }
    EXPECT_EQ(1, boxes);

    // Stock buttons with the toolkit's labels.
    EXPECT_EQ(wxID_OK, d.m_sdbSizer1OK->GetId());
    EXPECT_EQ(wxID_CANCEL, d.m_sdbSizer1Cancel->GetId());
    // wxStripMenuCodes drops mnemonic markers, so the labels compare whatever accelerator the
    // toolkit adds.
    EXPECT_EQ(wxStripMenuCodes(wxGetStockLabel(wxID_OK)), wxStripMenuCodes(d.m_sdbSizer1OK->GetLabel()));
    EXPECT_EQ(wxStripMenuCodes(wxGetStockLabel(wxID_CANCEL)), wxStripMenuCodes(d.m_sdbSizer1Cancel->GetLabel()));
    for (wxWindow* w : {static_cast<wxWindow*>(d.m_staticText15), static_cast<wxWindow*>(d.m_choiceRCSystem),
                        static_cast<wxWindow*>(d.m_sdbSizer1OK), static_cast<wxWindow*>(d.m_sdbSizer1Cancel)}) {
        EXPECT_EQ(&d, w->GetParent());
        EXPECT_TRUE(w->IsShown());
        EXPECT_TRUE(w->IsThisEnabled());
    }
    // The choice in the first row, the buttons below it.
    EXPECT_LT(d.m_staticText15->GetRect().GetBottom(), d.m_choiceRCSystem->GetRect().GetTop());
    EXPECT_LE(d.m_choiceRCSystem->GetRect().GetBottom(), d.m_sdbSizer1OK->GetRect().GetTop());
    EXPECT_FALSE(d.m_sdbSizer1OK->GetRect().Intersects(d.m_sdbSizer1Cancel->GetRect()));
    // Placed at the origin because the children's rects are in client coordinates.
    const wxRect client(wxPoint(0, 0), d.GetClientSize());
    for (wxWindow* w : {static_cast<wxWindow*>(d.m_staticText15), static_cast<wxWindow*>(d.m_choiceRCSystem),
                        static_cast<wxWindow*>(d.m_sdbSizer1OK), static_cast<wxWindow*>(d.m_sdbSizer1Cancel)})
        EXPECT_TRUE(client.Contains(w->GetRect())) << w->GetLabel();
    // One screenshot per language, told apart by name.
    guitest::Screenshot(&d, lang() == Language::German ? "rcsystem_de" : "rcsystem_en");
}

// A size too small for the content (the window frame counts in the size)
// grows the dialog so that the buttons stay whole.
TEST_P(RcSystemFormTest, TooSmallASizeNeverCutsTheButtons)
{
    // 120x60 is smaller than the content. After Show, the sizer's minimum must fit in the client
    // area, so the dialog has grown.
    auto* small = new DialogRCSystem(nullptr, -1, wxT("RC-System"), wxDefaultPosition, wxSize(120, 60),
                                     wxDEFAULT_DIALOG_STYLE, lang());
    small->Show();
    guitest::Pump();
    const wxRect client(wxPoint(0, 0), small->GetClientSize());
    EXPECT_TRUE(small->GetSizer()->GetMinSize().x <= client.width && small->GetSizer()->GetMinSize().y <= client.height);
    for (wxWindow* w : {static_cast<wxWindow*>(small->m_choiceRCSystem), static_cast<wxWindow*>(small->m_sdbSizer1OK),
                        static_cast<wxWindow*>(small->m_sdbSizer1Cancel)})
        EXPECT_TRUE(client.Contains(w->GetRect())) << w->GetLabel();
    // Only this extra dialog is destroyed here; the fixture's dialog is destroyed in TearDown.
    small->Destroy();
    guitest::Pump();
}

// A choice event reaches the form, but no EndModal follows and the selection stays.
TEST_P(RcSystemFormTest, ChoosingAnItemKeepsTheDialogOpen)
{
    dialog->m_choiceRCSystem->SetSelection(3);
    wxCommandEvent chosen(wxEVT_CHOICE, dialog->m_choiceRCSystem->GetId());
    chosen.SetInt(3);
    SendTo(dialog->m_choiceRCSystem, chosen);
    guitest::Pump();
    EXPECT_TRUE(dialog->ended.empty());
    EXPECT_EQ(3, dialog->m_choiceRCSystem->GetSelection());
}

// OK leaves the untouched selection at 0, and Cancel ends the dialog even with item 4 chosen.
// Close adds a third wxID_CANCEL, so the close box ends the dialog as Cancel does.
TEST_P(RcSystemFormTest, OkCancelAndCloseBoxEndTheDialog)
{
    // OK without touching the choice: Graupner.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    SendTo(dialog->m_sdbSizer1OK, ok);
    EXPECT_EQ(0, dialog->m_choiceRCSystem->GetSelection());
    dialog->m_choiceRCSystem->SetSelection(4);
    wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
    SendTo(dialog->m_sdbSizer1Cancel, cancel);
    // Pump processes the close event that Close sends.
    dialog->Close();
    guitest::Pump();
    EXPECT_EQ((std::vector<int>{wxID_OK, wxID_CANCEL, wxID_CANCEL}), dialog->ended);
}

// Records each handler and consumes the event.
class RecordingForm : public DialogRCSystem {
public:
    using DialogRCSystem::DialogRCSystem;
    std::vector<std::string> calls;

protected:
    // The event is not skipped, so each send records only the handler it reached.
    void OnChoiceRcSystemClicked(wxCommandEvent&) override { calls.push_back("OnChoiceRcSystemClicked"); }
    void OnRcSystemCancelButtonClicked(wxCommandEvent&) override { calls.push_back("OnRcSystemCancelButtonClicked"); }
    void OnRcSystemOkButtonClicked(wxCommandEvent&) override { calls.push_back("OnRcSystemOkButtonClicked"); }
};

// A plain TEST: the binding table does not depend on the language.
TEST(RcSystemBindingTest, TheThreeBindings)
{
    struct Expected {
        const char* control;
        wxEventType type;
        const char* handler;
    };
    const Expected expected[] = {
        {"m_choiceRCSystem", wxEVT_CHOICE, "OnChoiceRcSystemClicked"},
        {"m_sdbSizer1Cancel", wxEVT_BUTTON, "OnRcSystemCancelButtonClicked"},
        {"m_sdbSizer1OK", wxEVT_BUTTON, "OnRcSystemOkButtonClicked"},
    };
    // The table is compared entry by entry, so its order matters as well as its contents.
    const auto& table = DialogRCSystem::Bindings();
    // ASSERT rather than EXPECT, so the loop never reads past the three expected entries.
    ASSERT_EQ(std::size(expected), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(expected[i].control, table[i].control) << i;
        EXPECT_EQ(expected[i].type, table[i].type) << i;
        EXPECT_STREQ(expected[i].handler, table[i].handler) << i;
    }

    auto* d = new RecordingForm(nullptr, wxID_ANY, "", wxDefaultPosition, wxSize(220, 145), wxDEFAULT_DIALOG_STYLE,
                                Language::English);
    // Each binding gets an event of its type from its own control, and exactly its handler must be
    // recorded, once.
    for (const auto& b : table) {
        d->calls.clear();
        wxCommandEvent event(b.type, b.window(*d)->GetId());
        SendTo(b.window(*d), event);
        EXPECT_EQ(std::vector<std::string>{b.handler}, d->calls) << b.control;
    }
    d->Destroy();
    guitest::Pump();
}

// The form's own handlers let every event pass on, and the destructor
// removes the bindings.
TEST(RcSystemBindingTest, FormHandlersPassEventsOn)
{
    // A probe, so that a handler that ends the dialog only records the code.
    auto* d = new RcSystemProbe(nullptr, wxID_ANY, "", wxDefaultPosition, wxSize(220, 145), wxDEFAULT_DIALOG_STYLE,
                                Language::English);
    // The dialog sees what its controls' handlers pass on.
    const int passed = guitest::CountEventsPassedOn(*d, DialogRCSystem::Bindings(), [&](const auto& b) {
        wxCommandEvent event(b.type, b.window(*d)->GetId());
        SendTo(b.window(*d), event);
    });
    // One passed event per binding: every form handler let its event go on.
    EXPECT_EQ(static_cast<int>(DialogRCSystem::Bindings().size()), passed);
    d->Destroy();
    guitest::Pump();
}

// Creates the parameterised runs of RcSystemFormTest for both languages.
INSTANTIATE_FOR_BOTH_LANGUAGES(RcSystemFormTest);

}  // namespace
