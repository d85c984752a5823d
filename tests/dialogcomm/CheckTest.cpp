// Check against fake adapter lists: the console lines, the selected item and
// the field, step by step.
#include "DialogFixture.h"

#include <cstdio>

namespace {

// Check's comparison line over the first 20 positions.
std::string CompareLine(std::vector<int> now, std::vector<int> old)
{
    now.resize(20);
    old.resize(20);
    std::string line;
    char part[64];
    for (int i = 0; i < 20; ++i) {
        std::snprintf(part, sizeof part, "%d: New:%d Old:%d|", i, now[i], old[i]);
        line += part;
    }
    return line + "\n";
}

std::string Found(int number) { return "A: " + std::to_string(number) + "\n"; }

const std::string kPlaceholder = "no valid POM-Port";
const std::vector<std::string> kNoTree = {"<none>"};

struct CheckStep {
    std::vector<std::string> ttys;     // adapters present when Check is pressed (kNoTree: no tty folder)
    std::string console;               // what Check writes to standard output
    int selection;                     // selected item afterwards
    std::string field;                 // the name field afterwards
    std::vector<std::string> items;    // leading items of the choice afterwards
};

struct CheckScenario {
    const char* name;
    std::vector<std::string> initial;  // adapters present when the dialog opens
    std::vector<CheckStep> steps;
};

void PrintTo(const CheckScenario& s, std::ostream* os) { *os << s.name; }

class DialogCommCheck : public DialogFixtureT<::testing::TestWithParam<CheckScenario>> {};

TEST_P(DialogCommCheck, FindsTheNewPort)
{
    const CheckScenario& s = GetParam();
    MakeTtyTree(root_, s.initial);
    TestDialog* dlg = Open();

    for (std::size_t n = 0; n < s.steps.size(); ++n) {
        const CheckStep& step = s.steps[n];
        SCOPED_TRACE("step " + std::to_string(n + 1));
        if (step.ttys == kNoTree)
            std::filesystem::remove_all(root_);
        else
            MakeTtyTree(root_, step.ttys);

        ::testing::internal::CaptureStdout();
        Click(dlg->m_buttonCheck);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), step.console);

        EXPECT_EQ(dlg->m_choiceComPort->GetSelection(), step.selection);
        EXPECT_EQ(std::string(dlg->m_textCtrlComm->GetValue().utf8_str()), step.field);
        std::vector<std::string> items = Items(dlg->m_choiceComPort);
        items.resize(step.items.size());
        EXPECT_EQ(items, step.items);
    }
    EXPECT_FALSE(PortFileExists());
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, DialogCommCheck,
    ::testing::Values(
        // Two adapters present, a third is plugged in: it comes last and is found.
        CheckScenario{"NewAdapter",
                      {"ttyS0", "ttyUSB0", "ttyUSB1"},
                      {{{"ttyS0", "ttyUSB0", "ttyUSB1", "ttyUSB2"},
                        CompareLine({1, 2, 3}, {1, 2}) + Found(3),
                        2,
                        "/dev/ttyUSB2",
                        {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "--"}},
                       // The new scan is the baseline: pressing Check again finds nothing.
                       {{"ttyS0", "ttyUSB0", "ttyUSB1", "ttyUSB2"},
                        CompareLine({1, 2, 3}, {1, 2, 3}),
                        2,
                        "/dev/ttyUSB2",
                        {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "--"}}}},
        // The new adapter sorts first: the others shift, position 0 differs first.
        CheckScenario{"ShiftedPositions",
                      {"ttyACM0"},
                      {{{"ttyACM0", "ttyUSB0"},
                        CompareLine({1, 1001}, {1001}) + Found(1),
                        0,
                        "/dev/ttyUSB0",
                        {"/dev/ttyUSB0", "/dev/ttyACM0", "--"}}}},
        // The only adapter unplugged: nothing happens and the baseline stays, so
        // plugging it in again shows no difference.
        CheckScenario{"UnplugAndReplugTheOnlyAdapter",
                      {"ttyUSB0"},
                      {{{}, "", 0, kPlaceholder, {"--", "--"}},
                       {{"ttyUSB0"}, CompareLine({1}, {1}), 0, kPlaceholder, {"/dev/ttyUSB0", "--"}}}},
        // Of two, the second is unplugged: position 1 now reads "--".
        CheckScenario{"UnplugTheSecond",
                      {"ttyUSB0", "ttyUSB1"},
                      {{{"ttyUSB0"}, CompareLine({1}, {1, 2}) + Found(0), 1, "--", {"/dev/ttyUSB0", "--", "--"}}}},
        // Of two, the first is unplugged: the other moves to position 0.
        CheckScenario{"UnplugTheFirst",
                      {"ttyUSB0", "ttyUSB1"},
                      {{{"ttyUSB1"},
                        CompareLine({2}, {1, 2}) + Found(2),
                        0,
                        "/dev/ttyUSB1",
                        {"/dev/ttyUSB1", "--", "--"}},
                       // Plugged in again it gets its old name back and sorts first.
                       {{"ttyUSB0", "ttyUSB1"},
                        CompareLine({1, 2}, {2}) + Found(1),
                        0,
                        "/dev/ttyUSB0",
                        {"/dev/ttyUSB0", "/dev/ttyUSB1", "--"}}}},
        // The adapter list cannot be read: the failure text and nothing else.
        CheckScenario{"UnreadableList",
                      {"ttyUSB0"},
                      {{kNoTree, "konnte REG-Path nicht oeffnen!!", 0, kPlaceholder, {"/dev/ttyUSB0", "--"}},
                       {{"ttyUSB0", "ttyUSB1"},
                        CompareLine({1, 2}, {1}) + Found(2),
                        1,
                        "/dev/ttyUSB1",
                        {"/dev/ttyUSB0", "/dev/ttyUSB1", "--"}}}},
        // A new adapter beyond the 13 items of the choice is reported but cannot be selected.
        CheckScenario{"BeyondTheChoice",
                      {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB3", "ttyUSB4", "ttyUSB5", "ttyUSB6", "ttyUSB7",
                       "ttyUSB8", "ttyUSB9", "ttyUSB10", "ttyUSB11", "ttyUSB12"},
                      {{{"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB3", "ttyUSB4", "ttyUSB5", "ttyUSB6", "ttyUSB7",
                         "ttyUSB8", "ttyUSB9", "ttyUSB10", "ttyUSB11", "ttyUSB12", "ttyUSB13"},
                        CompareLine({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) +
                            Found(14),
                        0,
                        kPlaceholder,
                        {"/dev/ttyUSB0"}}}}),
    [](const ::testing::TestParamInfo<CheckScenario>& info) { return std::string(info.param.name); });

}  // namespace
