// The configuration tool's command controls as its stage decides them,
// without a window.
#include <gtest/gtest.h>

#include "CommandControls.h"

namespace {

const CommandStage kStages[] = {CommandStage::Idle,    CommandStage::WaitingForEsc, CommandStage::Connecting,
                                CommandStage::Reading, CommandStage::Writing,       CommandStage::Flashing,
                                CommandStage::Ending};

// While a command runs nothing starts another one or touches the record it
// reads or sends; Connect takes a click only where it aborts, and then reads
// "Abort".
TEST(CommandControlsTest, NothingStartsWhileACommandRuns)
{
    const ConfigIdleFacts all{ConnectLabel::Reconnect, true, true};
    for (CommandStage stage : kStages) {
        if (stage == CommandStage::Idle)
            continue;
        const ConfigControls c = ConfigControlsFor(stage, all, true);
        EXPECT_FALSE(c.read || c.write || c.load || c.save) << int(stage);
        EXPECT_EQ(AbortsCommand(stage), c.connect.enabled) << int(stage);
        EXPECT_EQ(AbortsCommand(stage), c.connect.label == ConnectLabel::Abort) << int(stage);
    }
    // A record write is never offered an Abort; an aborted command ends first.
    EXPECT_FALSE(AbortsCommand(CommandStage::Writing));
    EXPECT_FALSE(AbortsCommand(CommandStage::Reading));
    EXPECT_EQ(ConnectLabel::Connect, ConfigControlsFor(CommandStage::Ending, all, true).connect.label);
}

// Idle: what the outcomes left decides, and Read and Write never go without
// the pages.
TEST(CommandControlsTest, IdleFollowsTheOutcomesAndThePages)
{
    struct Case {
        ConfigIdleFacts idle;
        bool pages, read, write;
    };
    const Case cases[] = {
        {{ConnectLabel::Connect, false, false}, false, false, false},     // at start
        {{ConnectLabel::Reconnect, true, true}, true, true, true},        // connected
        {{ConnectLabel::Reconnect, true, false}, true, true, false},      // record not consistent
        {{ConnectLabel::Reconnect, true, true}, false, false, false},     // pages off
        {{ConnectLabel::Connect, false, true}, true, false, true},        // a file loaded, no ESC
    };
    for (const Case& c : cases) {
        const ConfigControls got = ConfigControlsFor(CommandStage::Idle, c.idle, c.pages);
        EXPECT_EQ(c.read, got.read);
        EXPECT_EQ(c.write, got.write);
        EXPECT_TRUE(got.load && got.save && got.connect.enabled);
        EXPECT_EQ(c.idle.connectLabel, got.connect.label);
    }
}

}  // namespace
