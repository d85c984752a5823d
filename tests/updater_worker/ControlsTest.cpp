// The updater's command controls as its stage decides them, and the result
// of an aborted command, without a window.
#include <gtest/gtest.h>

#include "UpdaterControls.h"

namespace {

TEST(UpdaterControlsTest, NothingStartsWhileACommandRuns)
{
    const UpdaterIdleFacts all{ConnectLabel::Reconnect, true, true};
    for (CommandStage stage : {CommandStage::WaitingForEsc, CommandStage::Connecting, CommandStage::Flashing,
                               CommandStage::Writing, CommandStage::Ending}) {
        const UpdaterControls c = UpdaterControlsFor(stage, all);
        EXPECT_FALSE(c.update || c.load) << int(stage);
        EXPECT_EQ(AbortsCommand(stage), c.connect.enabled) << int(stage);
    }
    EXPECT_EQ(ConnectLabel::Abort, UpdaterControlsFor(CommandStage::Flashing, all).connect.label);
    // The record after the image is written whole: no Abort for it.
    EXPECT_FALSE(UpdaterControlsFor(CommandStage::Writing, all).connect.enabled);

    const UpdaterControls idle = UpdaterControlsFor(CommandStage::Idle, all);
    EXPECT_TRUE(idle.update && idle.load && idle.connect.enabled);
    EXPECT_EQ(ConnectLabel::Reconnect, idle.connect.label);
    EXPECT_FALSE(UpdaterControlsFor(CommandStage::Idle, UpdaterIdleFacts{}).update);
}

// A connect stopped in whichever step (Abort, a line without pause) shows as
// a failed login; a connect that completed before the stop stays done, and an
// update keeps its own result.
TEST(UpdaterControlsTest, StoppedConnectShowsAsAFailedLogin)
{
    for (ComResult_t r : {LOGIN_TARGET_ERROR, READ_TARGET_HW_INFO_ERROR, READ_TARGET_FW_INFO_ERROR,
                          CHECK_FIRMWARE_INIT_EE_ERROR, READ_EEPROM_ERROR})
        EXPECT_EQ(LOGIN_TARGET_ERROR, ResultAfterStop(LOGIN_TARGET, r)) << ComResultName(r);
    EXPECT_EQ(LOGIN_TARGET_DONE, ResultAfterStop(LOGIN_TARGET, LOGIN_TARGET_DONE));
    EXPECT_EQ(UNKNOW_RESULT, ResultAfterStop(WRITE_FILE, UNKNOW_RESULT));
}

}  // namespace
