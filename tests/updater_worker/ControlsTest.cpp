// The updater's command controls as its stage decides them, and the result
// of an aborted command, without a window.
#include <gtest/gtest.h>

#include "ComThread.h"
#include "UpdaterControls.h"

namespace {

TEST(UpdaterControlsTest, NothingStartsWhileACommandRuns)
{
    const UpdaterIdleFacts all{ConnectLabel::Reconnect, true, true};
    for (CommandStage stage : {CommandStage::WaitingForEsc, CommandStage::Connecting, CommandStage::Flashing,
                               CommandStage::Writing, CommandStage::Ending}) {
        const UpdaterControls c = UpdaterControlsFor(stage, all, true);
        EXPECT_FALSE(c.update || c.load) << int(stage);
        EXPECT_EQ(AbortsCommand(stage), c.connect.enabled) << int(stage);
    }
    EXPECT_EQ(ConnectLabel::Abort, UpdaterControlsFor(CommandStage::Flashing, all, true).connect.label);
    // The record after the image is written whole: no Abort for it.
    EXPECT_FALSE(UpdaterControlsFor(CommandStage::Writing, all, true).connect.enabled);

    const UpdaterControls idle = UpdaterControlsFor(CommandStage::Idle, all, true);
    EXPECT_TRUE(idle.update && idle.load && idle.connect.enabled);
    EXPECT_EQ(ConnectLabel::Reconnect, idle.connect.label);
    EXPECT_FALSE(UpdaterControlsFor(CommandStage::Idle, UpdaterIdleFacts{}, true).update);
}

// Update is offered for a file taken only while the last connect stands: a
// connect that failed in any step (the record read included) takes the offer
// away, whatever file is taken afterwards.
TEST(UpdaterControlsTest, UpdateOnlyWhileTheLastConnectStands)
{
    struct Case {
        bool connected, fileTaken, update;
    };
    const Case cases[] = {
        {true, true, true},
        {true, false, false},
        {false, true, false},
        {false, false, false},
    };
    for (const Case& c : cases) {
        UpdaterIdleFacts idle{ConnectLabel::Reconnect, true, c.fileTaken};
        EXPECT_EQ(c.update, UpdaterControlsFor(CommandStage::Idle, idle, c.connected).update)
            << c.connected << c.fileTaken;
    }

    for (ComResult_t r : {LOGIN_TARGET_ERROR, READ_TARGET_HW_INFO_ERROR, READ_TARGET_FW_INFO_ERROR,
                          CHECK_FIRMWARE_INIT_EE_ERROR, READ_EEPROM_ERROR})
        EXPECT_TRUE(EndsConnection(r)) << ComResultName(r);
    // The connect's early answer, its success, and the update's own results
    // leave the connection as it is.
    for (ComResult_t r : {REACTION_FROM_TARGET, LOGIN_TARGET_DONE, WRITE_FILE_DONE, UNKNOW_RESULT, LOGIN_TARGET_ABORT,
                          ComResult_t(DOWNLOAD_IMAGE_TOO_LARGE)})
        EXPECT_FALSE(EndsConnection(r)) << ComResultName(r);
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
