// The dialog as the updater opens it.
#include "DialogFixture.h"

namespace {

TEST_F(DialogFixture, UpdaterShowsItsOwnPlaceholder)
{
    // Before comm.cfg is written, the updater variant shows its own placeholder text in place of a
    // port name.
    TestDialog* dlg = Open(Language::English, CommDialogVariant::Updater);
    EXPECT_EQ(dlg->m_textCtrlComm->GetValue(), "no valid COM-Port");
    dlg->Destroy();

    // The port is shown without its CR LF. OK saves it back without the line end and closes the
    // dialog.
    WriteBytes("comm.cfg", "/dev/ttyUSB3\r\n");
    dlg = Open(Language::English, CommDialogVariant::Updater);
    EXPECT_EQ(dlg->m_textCtrlComm->GetValue(), "/dev/ttyUSB3");
    Click(dlg->m_sdbSizer1OK);
    EXPECT_EQ(ReadBytes("comm.cfg"), "/dev/ttyUSB3");
    EXPECT_TRUE(Gone(dlg));
}

}  // namespace
