// The updater's form on its own: menus, and the binding table that binding,
// unbinding and this test read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>

#include "GuiTest.h"
#include "MainFrame.h"

using escupdate::MainFrame;

namespace {

// Notes every handler that is reached; lets the event pass on as the form does.
class RecordingForm : public MainFrame {
public:
    RecordingForm() : MainFrame(nullptr) {}
    std::vector<std::string> reached;

    // A binding holds pointers to members; applying one to this form gives its own item or button,
    // or null where the binding has none.
    wxMenuItem* Item(const MainFrame::Binding& b) { return b.menuItem ? this->*b.menuItem : nullptr; }
    wxButton* Button(const MainFrame::Binding& b) { return b.button ? this->*b.button : nullptr; }

protected:
    // Recording the name and then skipping lets each override show it was reached while Send still
    // sees the event passed on.
    void Note(const char* name, wxCommandEvent& event)
    {
        reached.push_back(name);
        event.Skip();
    }
    void OnMenuLoadClicked(wxCommandEvent& e) override { Note("OnMenuLoadClicked", e); }
    void OnMenuExitClicked(wxCommandEvent& e) override { Note("OnMenuExitClicked", e); }
    void OnMenuConnection(wxCommandEvent& e) override { Note("OnMenuConnection", e); }
    void OnMenuAbout(wxCommandEvent& e) override { Note("OnMenuAbout", e); }
    void OnMenuSpecialInfo(wxCommandEvent& e) override { Note("OnMenuSpecialInfo", e); }
    void OnButtonConnectClicked(wxCommandEvent& e) override { Note("OnButtonConnectClicked", e); }
    void OnButtonUpdateClicked(wxCommandEvent& e) override { Note("OnButtonUpdateClicked", e); }
};

// Sends the event of one binding's source; returns whether it was left to pass on.
bool Send(wxFrame* frame, wxMenuItem* item, wxButton* button)
{
    // Menu events go to the frame with the frame as their object, as from the menu bar; button
    // events go to the button itself.
    if (item) {
        wxCommandEvent event(wxEVT_MENU, item->GetId());
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        // True when the handler called Skip, leaving the event free to reach further handlers.
        return event.GetSkipped();
    }
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    return event.GetSkipped();
}

TEST(UpdaterForm, BindingTableNamesTheSevenHandlersInSlotOrder)
{
    std::vector<std::string> names;
    for (const MainFrame::Binding& b : MainFrame::Bindings()) {
        names.push_back(b.handlerName);
        // Comparing the two null tests with EXPECT_NE requires exactly one source per binding: a
        // menu item or a button, never both or neither.
        EXPECT_NE(b.menuItem == nullptr, b.button == nullptr) << b.handlerName;
    }
    // The names must come in this order, not just as this set.
    EXPECT_EQ((std::vector<std::string>{"OnMenuLoadClicked", "OnMenuExitClicked", "OnMenuConnection", "OnMenuAbout",
                                        "OnMenuSpecialInfo", "OnButtonConnectClicked", "OnButtonUpdateClicked"}),
              names);
}

TEST(UpdaterForm, EachBindingReachesExactlyItsHandlerAndPassesTheEventOn)
{
    // The form is created on the heap because wx deletes top-level windows itself after Destroy.
    auto* form = new RecordingForm;
    for (const MainFrame::Binding& b : MainFrame::Bindings()) {
        // Cleared for each binding so the check below sees only what this one send reached.
        form->reached.clear();
        EXPECT_TRUE(Send(form, form->Item(b), form->Button(b))) << b.handlerName;
        // Exactly one handler, the one the binding names, must be reached.
        EXPECT_EQ(std::vector<std::string>{b.handlerName}, form->reached);
    }
    form->Destroy();
    // Destroy only schedules deletion; pumping the events carries it out before the next test.
    guitest::Pump();
}

TEST(UpdaterForm, PlainFormLetsEveryEventPassOn)
{
    // The plain form's own handlers must also skip, so no binding swallows its event.
    auto* form = new MainFrame(nullptr);
    for (const MainFrame::Binding& b : MainFrame::Bindings()) {
        wxMenuItem* item = b.menuItem ? form->*b.menuItem : nullptr;
        wxButton* button = b.button ? form->*b.button : nullptr;
        EXPECT_TRUE(Send(form, item, button)) << b.handlerName;
    }
    form->Destroy();
    guitest::Pump();
}

TEST(UpdaterForm, MenusWithTheirItemsAndAccelerators)
{
    auto* form = new RecordingForm;
    wxMenuBar* bar = form->GetMenuBar();
    ASSERT_NE(nullptr, bar);
    struct Item {
        const char* label;
        bool enabled;
    };
    struct Menu {
        const char* title;
        std::vector<Item> items;
    } menus[] = {
        {"&File", {{"&Load\tCTRL+L", false}, {"E&xit\tCtrl+Q", true}}},
        {"C&onfig", {{"Connection", true}}},
        {"&Help", {{"&About", true}, {"SpecialInfo", true}}},
    };
    ASSERT_EQ(3u, bar->GetMenuCount());
    for (size_t m = 0; m < 3; ++m) {
        // The label is compared with its mnemonic ampersand kept.
        EXPECT_EQ(menus[m].title, bar->GetMenuLabel(m));
        wxMenu* menu = bar->GetMenu(m);
        ASSERT_EQ(menus[m].items.size(), menu->GetMenuItemCount());
        for (size_t i = 0; i < menus[m].items.size(); ++i) {
            wxMenuItem* item = menu->FindItemByPosition(i);
            // Item labels keep their mnemonics and the accelerator text after the tab; Load starts
            // disabled.
            EXPECT_EQ(menus[m].items[i].label, item->GetItemLabel());
            EXPECT_EQ(menus[m].items[i].enabled, item->IsEnabled()) << menus[m].items[i].label;
            EXPECT_EQ(wxITEM_NORMAL, item->GetKind());
            EXPECT_TRUE(item->GetHelp().empty());
        }
    }
    form->Destroy();
    guitest::Pump();
}

}  // namespace
