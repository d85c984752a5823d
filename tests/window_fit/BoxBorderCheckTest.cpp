// The check that no control lies over a group's border, on small windows of
// its own: it finds a control laid out over its group's frame and a control
// from outside that crosses a group's edge, and passes groups that keep their
// controls inside. A form's group keeps room for its frame even around a
// control without a border of its own; a plain wxGTK group does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "FitChecks.h"
#include "FormBuild.h"

namespace {

enum class Box { Plain, Form };

struct Case {
    const char* name;
    Box box;
    int flags;           // the flags of the text box in the group (border 5)
    bool nested;         // the text box in a group inside the group
    bool stray;          // one more text box, in no sizer, over the group's left edge
    const char* fault;   // what the check reports, or nullptr for nothing
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

wxStaticBoxSizer* MakeGroup(Box box, wxWindow* parent, const wchar_t* title)
{
    if (box == Box::Form)
        return form::Group(parent, title);
    return new wxStaticBoxSizer(new wxStaticBox(parent, wxID_ANY, title), wxVERTICAL);
}

class BoxBorderCheck : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        guitest::Pump();
    }
    wxFrame* frame = nullptr;
};

TEST_P(BoxBorderCheck, ReportsWhatCrossesAGroupsBorder)
{
    const Case& c = GetParam();
    frame = new wxFrame(nullptr, wxID_ANY, "border check");
    auto* panel = new wxPanel(frame);
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* group = MakeGroup(c.box, panel, L"Group");
    wxSizer* holder = group;
    if (c.nested) {
        holder = MakeGroup(c.box, panel, L"Inner");
        group->Add(holder, 0, wxALL, 5);
    }
    holder->Add(new wxTextCtrl(panel, wxID_ANY, "inside"), 0, c.flags, 5);
    constexpr int kMargin = 20;
    top->Add(group, 0, wxALL, kMargin);
    panel->SetSizer(top);
    if (c.stray)
        new wxTextCtrl(panel, wxID_ANY, "stray", wxPoint(kMargin - 10, kMargin + 30), wxSize(40, -1));
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    frame->SetSizerAndFit(frameSizer);
    frame->Show();
    guitest::Pump();

    const std::vector<std::string> faults = guitest::ControlsOverBoxBorders(frame);
    if (!c.fault) {
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        return;
    }
    ASSERT_EQ(1u, faults.size()) << Lines(faults);
    EXPECT_NE(std::string::npos, faults[0].find(c.fault)) << faults[0];
}

const Case kCases[] = {
    {"PlainGroupItemWithoutBorder", Box::Plain, 0, false, false, "crosses the border of its box \"Group\""},
    {"PlainGroupItemWithTopAndBottomBorder", Box::Plain, wxTOP | wxBOTTOM, false, false,
     "crosses the border of its box \"Group\""},
    {"PlainGroupItemWithBorder", Box::Plain, wxALL, false, false, nullptr},
    {"PlainNestedGroupItemWithoutBorder", Box::Plain, 0, true, false, "crosses the border of its box \"Inner\""},
    {"FormGroupItemWithoutBorder", Box::Form, 0, false, false, nullptr},
    {"FormNestedGroupItemWithoutBorder", Box::Form, 0, true, false, nullptr},
    {"StrayControlOverTheEdge", Box::Form, wxALL, false, true, "overlaps the box \"Group\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, BoxBorderCheck, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The frame is measured as GTK draws it: a line on every side (the top one
// through the middle of an absent label's row).
TEST(BoxBorderCheckFrame, MeasuresTheDrawnFrame)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "frame measure");
    frame->SetSize(200, 150);
    frame->Show();
    guitest::Pump();
    const guitest::FrameInsets insets = guitest::MeasureFrameInsets(frame);
    std::printf("frame insets: left %d, top %d, right %d, bottom %d\n", insets.left, insets.top, insets.right,
                insets.bottom);  // for the log
    EXPECT_GT(insets.left, 0);
    EXPECT_GT(insets.right, 0);
    EXPECT_GT(insets.bottom, 0);
    EXPECT_GE(insets.top, insets.left);
    EXPECT_LT(insets.left, form::kGroupPadding) << "a form group leaves room for the line";
    EXPECT_LT(insets.right, form::kGroupPadding);
    EXPECT_LT(insets.bottom, form::kGroupPadding);
    frame->Destroy();
    guitest::Pump();
}

}  // namespace
