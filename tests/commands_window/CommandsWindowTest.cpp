// Connect/Abort, Read, Write, Exit and Config > Connection in the real main
// window, against the simulated ESC on a pseudo-terminal, in both language
// builds: status texts and colours, button labels, identity fields, pages,
// the bytes on the wire, the gates that close the window.
#include <cstring>
#include <thread>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/modalhook.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "CommandText.h"
#include "ConnectClickGuard.h"
#include "ConfigDialogComm.h"
#include "Gates.h"
#include "PortFailure.h"
#include "WindowFixture.h"

std::atomic<int> g_workerBodyResult{0};
std::atomic<int> g_workerBodies{0};

namespace {

using namespace std::chrono_literals;

const wxColour kGreen(0, 255, 0);
const wxColour kYellow(255, 255, 0);
const wxColour kRed(255, 63, 0);

constexpr long kBoxKind = wxOK | wxCANCEL | wxYES_NO | wxICON_MASK;

// What the user sees of a command's state.
struct View {
    wxColour smallColour, statusColour;
    wxString small, status, connectLabel;
    bool read = false, write = false;
    bool pages = false;  // all four setting pages enabled
    bool noPage = false; // none of them enabled
};

// Records every message box and answers it (OK, or the answer given), for
// sequences of boxes whose number depends on the record.
class AllBoxes : public wxModalDialogHook {
public:
    explicit AllBoxes(int answer = wxID_OK) : m_answer(answer) { Register(); }
    ~AllBoxes() override { Unregister(); }
    std::vector<SeenBox> seen;

protected:
    int Enter(wxDialog* dialog) override
    {
        SeenBox box;
        if (auto* msg = dynamic_cast<wxMessageDialog*>(dialog)) {
            box.message = msg->GetMessage();
            box.caption = msg->GetCaption();
            box.style = msg->GetMessageDialogStyle();
            box.parent = msg->GetParent();
        } else {
            box.caption = dialog->GetTitle();
        }
        box.shown = 1;
        seen.push_back(box);
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
};

class CommandsWindowTest : public WindowTest {
protected:
    const CommandText& Text() const { return CommandTextFor(lang()); }

    View Look() const
    {
        const ConfigWindowProbe& f = *frame;
        View v;
        v.smallColour = f.m_textCtrlStatusSmall->GetBackgroundColour();
        v.statusColour = f.m_textCtrlStatus->GetBackgroundColour();
        v.small = f.m_textCtrlStatusSmall->GetValue();
        v.status = f.m_textCtrlStatus->GetValue();
        v.connectLabel = f.m_buttonConnect->GetLabel();
        v.read = f.m_buttonRead->IsThisEnabled();
        v.write = f.m_buttonWrite->IsThisEnabled();
        int enabled = 0;
        for (wxWindow* page : {f.m_panelGeneral, f.m_panelAdvanced, f.m_panelLog, f.m_panelSpecial})
            enabled += page->IsThisEnabled();
        v.pages = enabled == 4;
        v.noPage = enabled == 0;
        return v;
    }

    // Presses an enabled button as the user does.
    void Click(wxButton* button)
    {
        ASSERT_TRUE(button->IsThisEnabled()) << button->GetLabel();
        Press(button);
    }
    // Runs a button's handler whatever its state (as a stray event would).
    static void Press(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->HandleWindowEvent(event);
    }
    void ChooseMenu(wxMenu* menu, size_t position)
    {
        wxCommandEvent event(wxEVT_MENU, menu->FindItemByPosition(position)->GetId());
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }

    // Handles events until the window has reacted to n more results.
    bool AwaitResults(size_t before, size_t n, std::chrono::seconds limit = 20s)
    {
        return PumpUntil([&] { return frame->results.size() >= before + n && !frame->RecordBusy(); }, limit);
    }

    // Connect pressed, the ESC answering at once; the two results handled.
    void ConnectOk()
    {
        const size_t before = frame->results.size();
        Click(frame->m_buttonConnect);
        ASSERT_TRUE(AwaitResults(before, 2));
        ASSERT_EQ(LOGIN_TARGET_DONE, frame->results.back());
        ASSERT_EQ(kGreen, Look().smallColour);
    }

    void ExpectFailureColours(const View& v, const std::string& where) const
    {
        EXPECT_EQ(kRed, v.smallColour) << where;
        EXPECT_EQ(kRed, v.statusColour) << where;
    }

    // Connect clicked, and Abort the moment the ESC answers: the connect ends
    // within 2 s as a failed one, and no new command starts by itself.
    void AbortAtTheAnswer()
    {
        ConfigWindowProbe& f = *frame;
        const size_t before = f.results.size();
        std::chrono::steady_clock::time_point clicked;
        f.afterResult = [&](ComResult_t result) {
            if (result != REACTION_FROM_TARGET)
                return;
            EXPECT_EQ(wxString(Text().abortLabel), Look().connectLabel);
            clicked = std::chrono::steady_clock::now();
            Click(f.m_buttonConnect);
            EXPECT_FALSE(f.m_buttonConnect->IsThisEnabled());  // until the connect has ended
        };
        Click(f.m_buttonConnect);
        ASSERT_TRUE(AwaitResults(before, 2));
        const auto took = std::chrono::steady_clock::now() - clicked;
        f.afterResult = nullptr;
        // The promise to the user, not a speed.
        EXPECT_LT(took, std::chrono::seconds(2 * testsupport::kTimeScale));
        EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_ERROR}), ResultsFrom(before));
        EXPECT_EQ(wxString(Text().reconnectLabel), Look().connectLabel);
        EXPECT_TRUE(f.m_buttonConnect->IsThisEnabled());
        EXPECT_EQ(9600u, f.Baud());

        const long number = f.CommandNumber();
        const unsigned logins = sim.GetStats().loginsAnswered;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        guitest::Pump();
        EXPECT_EQ(number, f.CommandNumber());
        EXPECT_EQ(before + 2, f.results.size());
        EXPECT_EQ(logins, sim.GetStats().loginsAnswered);
    }

    // The window's close requests, taken here so that the window stays for the fixture.
    void CatchClose()
    {
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++closes;
            forced = !event.CanVeto();
        });
    }
    int closes = 0;
    bool forced = false;
    NoUnexpectedDialogs noDialogs;
};

TEST_P(CommandsWindowTest, ConnectShowsEachStepThenTheDevice)
{
    ConfigWindowProbe& f = *frame;
    std::vector<View> seen;
    f.afterResult = [&](ComResult_t) { seen.push_back(Look()); };

    f.m_gaugeProcessing->SetValue(40);
    Click(f.m_buttonConnect);
    // Waiting for the ESC.
    const View waiting = Look();
    EXPECT_EQ("connect", waiting.small);
    EXPECT_EQ(wxString(Text().waitingForTarget), waiting.status);
    EXPECT_EQ(wxString(Text().abortLabel), waiting.connectLabel);
    EXPECT_EQ(0, f.m_gaugeProcessing->GetValue());
    EXPECT_TRUE(waiting.noPage);
    EXPECT_FALSE(waiting.read);
    EXPECT_FALSE(waiting.write);

    ASSERT_TRUE(AwaitResults(0, 2));
    ASSERT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), f.results);
    ASSERT_EQ(2u, seen.size());

    // The ESC answered.
    const View& answered = seen[0];
    EXPECT_EQ(kYellow, answered.smallColour);
    EXPECT_EQ(kYellow, answered.statusColour);
    EXPECT_EQ("", answered.small);
    EXPECT_EQ(wxString(Text().connecting), answered.status);
    EXPECT_EQ(wxString(Text().abortLabel), answered.connectLabel);
    EXPECT_TRUE(answered.noPage);

    // Connected.
    const View& done = seen[1];
    EXPECT_EQ(kGreen, done.smallColour);
    EXPECT_EQ(kGreen, done.statusColour);
    EXPECT_EQ("OK", done.small);
    EXPECT_EQ(wxString(Text().readDone), done.status);
    EXPECT_EQ(wxString(Text().reconnectLabel), done.connectLabel);
    EXPECT_TRUE(done.read);
    EXPECT_TRUE(done.write);
    EXPECT_TRUE(done.pages);
    EXPECT_TRUE(f.Logo()->IsThisEnabled());
    EXPECT_EQ("Zelto Harrier 95", f.m_textCtrlType->GetValue());
    EXPECT_EQ("1.03300", f.m_textCtrlFWVersion->GetValue());
    EXPECT_EQ("12345", f.m_textCtrlSerialNr->GetValue());
    EXPECT_EQ(100, f.m_gaugeProcessing->GetValue());

    // Login, baud proposal and confirmation, both headers, the record.
    EXPECT_EQ((std::vector<uint8_t>{0xEA, 0xEA, 'B', 'b', 'H', 'F', 'R'}), sim.Received());
    EXPECT_EQ(115200u, sim.CurrentBaud());
    EXPECT_EQ(115200u, f.Baud());

    guitest::Screenshot(frame, lang() == Language::German ? "commands_connected_de" : "commands_connected_en");
}

// Abort while the ESC stays silent, after an earlier connect had enabled Read and Write.
TEST_P(CommandsWindowTest, AbortOfASilentLoginEndsAsAFailedConnect)
{
    ConnectOk();
    sim.PowerOff();
    sim.SetAutoPowerOn(-1);
    sim.ClearReceived();
    const size_t before = frame->results.size();

    Click(frame->m_buttonConnect);
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    EXPECT_EQ(9600u, frame->Baud());
    Click(frame->m_buttonConnect);  // reads "Abort"
    View aborted = Look();
    EXPECT_EQ(wxString(Text().connectLabel), aborted.connectLabel);
    EXPECT_FALSE(aborted.read);
    EXPECT_FALSE(aborted.write);

    ASSERT_TRUE(AwaitResults(before, 1, 10s));
    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), ResultsFrom(before));
    const View failed = Look();
    ExpectFailureColours(failed, "aborted");
    EXPECT_EQ("error!", failed.small);
    EXPECT_EQ(wxString(Text().connectFailed), failed.status);
    EXPECT_EQ(wxString(Text().reconnectLabel), failed.connectLabel);
    EXPECT_TRUE(failed.noPage);
    EXPECT_EQ(9600u, frame->Baud());
}

// A line that never falls silent (a wrong device on the port): Abort ends
// the connect within 2 s and the window is ready for a new one.
TEST_P(CommandsWindowTest, AbortOnAStreamingLineLeavesTheWindowReady)
{
    escsim::Faults streaming;
    streaming.stream = escsim::Stream::Always;
    sim.SetFaults(streaming);
    Click(frame->m_buttonConnect);
    guitest::Pump();
    std::this_thread::sleep_for(300ms);
    guitest::Pump();
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    ASSERT_TRUE(frame->results.empty());

    const auto start = std::chrono::steady_clock::now();
    Click(frame->m_buttonConnect);  // reads "Abort"
    ASSERT_TRUE(AwaitResults(0, 1, 10s));
    // The promise to the user, not a speed: Abort ends the command within 2 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2 * testsupport::kTimeScale));
    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), frame->results);
    EXPECT_EQ(DONE, frame->Command());
    EXPECT_EQ(wxString(Text().reconnectLabel), Look().connectLabel);

    // The line quiet again: the next Connect reaches the ESC.
    sim.SetFaults(escsim::Faults{});
    sim.PowerOff();
    ConnectOk();
}

TEST_P(CommandsWindowTest, MissingPortShowsTheBoxThenTheFailure)
{
    WritePortFile(dir / "no-such-adapter");
    View duringBox;
    SeenBox seen;
    wxTEST_DIALOG(
        {
            Click(frame->m_buttonConnect);
            ASSERT_TRUE(AwaitResults(0, 1));
        },
        ExpectBox(&seen, wxID_OK, [&] { duringBox = Look(); }));

    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ(frame, seen.parent);
    EXPECT_EQ("connect", duringBox.small);  // the failure follows the box
    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), frame->results);
    const View failed = Look();
    ExpectFailureColours(failed, "missing port");
    EXPECT_EQ("error!", failed.small);
    EXPECT_EQ(wxString(Text().connectFailed), failed.status);
    EXPECT_EQ(wxString(Text().reconnectLabel), failed.connectLabel);
    EXPECT_TRUE(failed.noPage);
}

// Failures of the connect: a wrong second login answer, the adapter unplugged
// while the record is read.
TEST_P(CommandsWindowTest, FailedConnectsShowTheFailure)
{
    struct Case {
        const char* what;
        escsim::Faults faults;
        std::vector<ComResult_t> results;
    };
    escsim::Faults wrongAnswer;
    wrongAnswer.loginReply = 'x';
    escsim::Faults unplugged;
    unplugged.hangUpAfterReceived = 7;  // the 'R' of the record read
    const Case cases[] = {
        {"wrong login answer", wrongAnswer, {LOGIN_TARGET_ERROR}},
        {"unplugged during the record read", unplugged, {REACTION_FROM_TARGET, LOGIN_TARGET_ERROR}},
    };
    for (const Case& c : cases) {
        escsim::EscSim esc;
        esc.SetAutoPowerOn(0);
        esc.SetFaults(c.faults);
        WritePortFile(esc.SlavePath());
        const size_t before = frame->results.size();
        Click(frame->m_buttonConnect);
        ASSERT_TRUE(AwaitResults(before, c.results.size())) << c.what;
        guitest::Pump();
        EXPECT_EQ(c.results, ResultsFrom(before)) << c.what;
        const View v = Look();
        ExpectFailureColours(v, c.what);
        EXPECT_EQ("error!", v.small) << c.what;
        EXPECT_EQ(wxString(Text().connectFailed), v.status) << c.what;
        EXPECT_EQ(wxString(Text().reconnectLabel), v.connectLabel) << c.what;
        EXPECT_TRUE(v.noPage) << c.what;
        EXPECT_FALSE(v.write) << c.what;
        EXPECT_EQ(9600u, frame->Baud()) << c.what;
    }
}

// Reconnect to another ESC (serial 777, firmware too old for the tool) with
// Read pressed the moment it answers: the connect's outcome comes first, with
// its identity and its gates; a Read is not offered before.
TEST_P(CommandsWindowTest, ReconnectToAnotherEscThenReadShowsItAndRunsItsGates)
{
    ConnectOk();
    ASSERT_EQ("12345", frame->m_textCtrlSerialNr->GetValue());
    Boot_Header_t hw = escsim::DefaultHwHeader();
    hw.HW_SerialNumber = 777;
    FW_Header_t fw = escsim::DefaultFwHeader();
    fw.FW_SerialNumber = 777;
    fw.FW_Version = 103228;
    sim.SetHwHeader(hw);
    sim.SetFwHeader(fw);
    sim.PowerOff();
    CatchClose();

    bool readOffered = false;
    bool answered = false;
    frame->afterResult = [&](ComResult_t result) {
        if (result == REACTION_FROM_TARGET && !answered) {
            answered = true;
            readOffered = frame->m_buttonRead->IsThisEnabled();
            if (readOffered)
                Click(frame->m_buttonRead);
        }
    };
    AllBoxes boxes;
    const size_t before = frame->results.size();
    Click(frame->m_buttonConnect);
    ASSERT_TRUE(AwaitResults(before, 2));
    guitest::Pump();

    EXPECT_TRUE(answered);
    EXPECT_FALSE(readOffered);
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), ResultsFrom(before));
    EXPECT_EQ("777", frame->m_textCtrlSerialNr->GetValue());
    EXPECT_EQ("1.03228", frame->m_textCtrlFWVersion->GetValue());
    ASSERT_FALSE(boxes.seen.empty());
    EXPECT_EQ(wxString(GatesTextFor(lang()).closingUpdateEsc), boxes.seen.back().message);
    EXPECT_EQ(1, closes);
}

// A firmware header cut short is no header: a failed connect, the identity of
// the ESC shown before cleared, no gate judged (no box, the window stays).
TEST_P(CommandsWindowTest, FirmwareHeaderCutShortIsAFailedConnect)
{
    ConnectOk();
    CatchClose();
    sim.PowerOff();
    escsim::Faults faults;
    faults.fwHeaderBytes = 30;
    sim.SetFaults(faults);
    const size_t before = frame->results.size();
    Click(frame->m_buttonConnect);
    ASSERT_TRUE(AwaitResults(before, 2));

    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_ERROR}), ResultsFrom(before));
    const View v = Look();
    ExpectFailureColours(v, "short header");
    EXPECT_EQ(wxString(Text().connectFailed), v.status);
    EXPECT_EQ("", frame->m_textCtrlSerialNr->GetValue());
    EXPECT_EQ("", frame->m_textCtrlFWVersion->GetValue());
    EXPECT_EQ("", frame->m_textCtrlType->GetValue());
    EXPECT_FALSE(v.write);
    EXPECT_EQ(0, closes);
}

TEST_P(CommandsWindowTest, ReadAfterConnect)
{
    ConnectOk();
    EEConfig changed = sim.Record();
    changed.PGain = 131;
    sim.SetRecord(changed);
    sim.ClearReceived();
    const size_t before = frame->results.size();

    Click(frame->m_buttonRead);
    EXPECT_EQ("read...", Look().small);
    ASSERT_TRUE(AwaitResults(before, 1));
    EXPECT_EQ((std::vector<ComResult_t>{READ_EEPROM_DONE}), ResultsFrom(before));
    EXPECT_EQ((std::vector<uint8_t>{'R'}), sim.Received());
    EXPECT_EQ(131, frame->Record().PGain);
    const View v = Look();
    EXPECT_EQ(kGreen, v.smallColour);
    EXPECT_EQ("OK", v.small);
    EXPECT_EQ(wxString(Text().readDone), v.status);
    EXPECT_TRUE(v.write);
    EXPECT_TRUE(v.pages);
}

TEST_P(CommandsWindowTest, AdapterUnpluggedDuringARead)
{
    ConnectOk();
    escsim::Faults faults;
    faults.hangUpAfterReceived = 8;  // the Read's 'R'
    sim.SetFaults(faults);
    const size_t before = frame->results.size();
    Click(frame->m_buttonRead);
    ASSERT_TRUE(AwaitResults(before, 1));
    EXPECT_EQ((std::vector<ComResult_t>{READ_EEPROM_ERROR}), ResultsFrom(before));
    const View v = Look();
    ExpectFailureColours(v, "read");
    EXPECT_EQ("error!", v.small);
    EXPECT_EQ(wxString(Text().readFailed), v.status);
    EXPECT_EQ(wxString(Text().reconnectLabel), v.connectLabel);
    EXPECT_FALSE(v.read);
    EXPECT_FALSE(v.write);
    EXPECT_TRUE(v.noPage);
}

// While a Read runs, Connect is off; its handler called anyway changes
// nothing (the rate the ESC agreed stays), and the next Read still reaches
// the ESC.
TEST_P(CommandsWindowTest, ConnectIsOffDuringAReadAndTheAgreedRateStays)
{
    escsim::Faults slow;
    slow.baudProposal = 19200;  // a record read then takes 0.2 s
    sim.SetFaults(slow);
    ConnectOk();
    ASSERT_EQ(19200u, frame->Baud());
    sim.SetPacing(true);
    const unsigned answered = sim.GetStats().commandsAnswered;
    const size_t before = frame->results.size();
    Click(frame->m_buttonRead);
    ASSERT_TRUE(WaitUntil([&] { return sim.GetStats().commandsAnswered > answered; }));
    ASSERT_EQ(READ_EEPROM, frame->Command());
    EXPECT_FALSE(frame->m_buttonConnect->IsThisEnabled());
    const wxString status = Look().status;
    Press(frame->m_buttonConnect);
    EXPECT_EQ(status, Look().status);
    EXPECT_EQ(19200u, frame->Baud());
    EXPECT_FALSE(gAbortWorkerThread.load());
    ASSERT_TRUE(AwaitResults(before, 1));
    ASSERT_EQ(READ_EEPROM_DONE, frame->results.back());
    EXPECT_TRUE(frame->m_buttonConnect->IsThisEnabled());

    sim.SetPacing(false);
    Click(frame->m_buttonRead);
    ASSERT_TRUE(AwaitResults(before + 1, 1));
    EXPECT_EQ(READ_EEPROM_DONE, frame->results.back());
    EXPECT_EQ("OK", Look().small);
}

// The two status boxes carry the only confirmations: whatever their colour,
// and also while the General page is disabled, their text is drawn in full
// contrast (read-only boxes, never disabled ones).
TEST_P(CommandsWindowTest, StatusBoxesStayReadableInEveryState)
{
    auto expectReadable = [&](const char* state) {
        for (wxTextCtrl* box : {frame->m_textCtrlStatusSmall, frame->m_textCtrlStatus}) {
            EXPECT_TRUE(box->IsThisEnabled()) << state;
            EXPECT_FALSE(box->IsEditable()) << state;
            // Black on orange-red, the lowest of the three, is 6:1; grey text 2 to 3:1.
            if (!box->GetValue().empty()) {
                EXPECT_GE(guitest::DrawnContrast(box), 4.5) << state;
            }
        }
    };
    expectReadable("start");

    WritePortFile(dir / "no-such-adapter");
    SeenBox box;
    wxTEST_DIALOG(
        {
            Click(frame->m_buttonConnect);
            ASSERT_TRUE(AwaitResults(0, 1));
        },
        ExpectBox(&box));
    ASSERT_TRUE(Look().noPage);
    expectReadable("failed (orange-red, pages disabled)");
    guitest::Screenshot(frame, lang() == Language::German ? "status_failed_de" : "status_failed_en");

    WritePortFile(sim.SlavePath());
    EEConfig bad = sim.Record();
    bad.StickRange = 149;
    sim.SetRecord(bad);
    Click(frame->m_buttonConnect);
    ASSERT_TRUE(AwaitResults(1, 2));
    ASSERT_EQ(kYellow, Look().statusColour);
    expectReadable("inconsistent (yellow)");

    sim.SetRecord(escsim::DefaultRecord());
    sim.PowerOff();
    ConnectOk();
    expectReadable("connected (green)");
}

TEST_P(CommandsWindowTest, InconsistentRecordIsShownButCannotBeWritten)
{
    EEConfig bad = sim.Record();
    bad.StickRange = 149;
    sim.SetRecord(bad);
    Click(frame->m_buttonConnect);
    ASSERT_TRUE(AwaitResults(0, 2));
    View v = Look();
    EXPECT_EQ(kYellow, v.smallColour);
    EXPECT_EQ(kYellow, v.statusColour);
    EXPECT_EQ("error", v.small);
    EXPECT_EQ(wxString(Text().inconsistent), v.status);
    EXPECT_FALSE(v.write);
    EXPECT_TRUE(v.read);
    EXPECT_TRUE(v.pages);

    // Read again: the same record, "OK" in the small box.
    const size_t before = frame->results.size();
    Click(frame->m_buttonRead);
    ASSERT_TRUE(AwaitResults(before, 1));
    v = Look();
    EXPECT_EQ(kYellow, v.smallColour);
    EXPECT_EQ("OK", v.small);
    EXPECT_EQ(wxString(Text().inconsistent), v.status);
    EXPECT_FALSE(v.write);

    // A good record read afterwards may be written again.
    bad.StickRange = 150;
    sim.SetRecord(bad);
    Click(frame->m_buttonRead);
    ASSERT_TRUE(AwaitResults(before + 1, 1));
    v = Look();
    EXPECT_EQ(kGreen, v.smallColour);
    EXPECT_EQ(wxString(Text().readDone), v.status);
    EXPECT_TRUE(v.write);
}

// The ESC receives exactly the record shown, with the edit and the end marker.
TEST_P(CommandsWindowTest, WriteSendsTheEditedRecord)
{
    ConnectOk();
    // The record as the controls show it (the mapping's business): written unedited first.
    size_t before = frame->results.size();
    Click(frame->m_buttonWrite);
    ASSERT_TRUE(AwaitResults(before, 1));
    ASSERT_EQ(WRITE_EEPROM_DONE, frame->results.back());
    EEConfig expected = sim.Record();
    EXPECT_EQ(EECONFIG_END_MARKER, expected.Crc);

    ASSERT_NE(1200, expected.StickZero);
    frame->m_spinCtrlStZero->SetValue(1200);
    expected.StickZero = 1200;
    sim.ClearReceived();
    before = frame->results.size();
    Click(frame->m_buttonWrite);
    EXPECT_EQ("write...", Look().small);
    ASSERT_TRUE(AwaitResults(before, 1));
    EXPECT_EQ((std::vector<ComResult_t>{WRITE_EEPROM_DONE}), ResultsFrom(before));
    const EEConfig stored = sim.Record();
    EXPECT_EQ(0, std::memcmp(&expected, &stored, sizeof stored));
    std::vector<uint8_t> wire{'W'};
    const auto* bytes = reinterpret_cast<const uint8_t*>(&expected);
    wire.insert(wire.end(), bytes, bytes + sizeof expected);
    EXPECT_EQ(wire, sim.Received());
    const View v = Look();
    EXPECT_EQ(kGreen, v.smallColour);
    EXPECT_EQ("OK", v.small);
    EXPECT_EQ(wxString(Text().writeDone), v.status);
    EXPECT_TRUE(v.read);
    EXPECT_TRUE(v.write);
}

// Closing while the record is written (close button or window manager, File >
// Exit) shows why not and keeps the window; the record arrives whole.
TEST_P(CommandsWindowTest, ClosingDuringTheWriteKeepsTheWindowAndTheWriteGoesOn)
{
    ConnectOk();
    sim.SetPacing(true);
    sim.ClearReceived();
    const size_t before = frame->results.size();
    Click(frame->m_buttonWrite);
    ASSERT_EQ(WRITE_EEPROM, frame->Command());

    SeenBox seen;
    wxTEST_DIALOG(EXPECT_FALSE(frame->Close()), ExpectBox(&seen));
    ASSERT_EQ(WRITE_EEPROM, frame->Command());
    wxTEST_DIALOG(ChooseMenu(frame->m_menuFile, 2), ExpectBox(&seen));  // no Exit question
    EXPECT_EQ(2, seen.shown);
    EXPECT_EQ(wxString(Text().writeRunning), seen.message);
    EXPECT_EQ(wxString(Text().writeRunningCaption), seen.caption);
    EXPECT_EQ(wxOK | wxICON_EXCLAMATION, seen.style & kBoxKind);
    EXPECT_EQ(frame, seen.parent);
    EXPECT_FALSE(gAbortWorkerThread.load());
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));

    ASSERT_TRUE(AwaitResults(before, 1));
    EXPECT_EQ(WRITE_EEPROM_DONE, frame->results.back());
    // The whole record went out once and the ESC stores exactly it.
    const EEConfig stored = sim.Record();
    std::vector<uint8_t> wire{'W'};
    const auto* bytes = reinterpret_cast<const uint8_t*>(&stored);
    wire.insert(wire.end(), bytes, bytes + sizeof stored);
    EXPECT_EQ(wire, sim.Received());
    EXPECT_EQ(1u, sim.GetStats().writesCompleted);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));

    // Once the write has ended, closing works as before.
    CatchClose();
    frame->Close();
    EXPECT_EQ(1, closes);
}

// A write the ESC refuses or that fails part-way is shown as a failure, never
// as "write..." or as done.
TEST_P(CommandsWindowTest, FailedWritesAreShownAsFailures)
{
    struct Case {
        const char* what;
        escsim::Faults faults;
        ComResult_t result;
        const wchar_t* status;
        bool buttonsAfter;  // Read and Write still enabled
    };
    escsim::Faults refused;
    refused.capacity = EECONFIG_SIZE - 1;  // no room for the record
    escsim::Faults echoDiffers;
    echoDiffers.echoDiffersAt = 100;
    escsim::Faults stopsEchoing;
    stopsEchoing.echoLimit = 200;
    const Case cases[] = {
        {"refused for lack of room", refused, UNKNOW_RESULT, Text().writeRefused, true},
        {"echo differs", echoDiffers, WRITE_EEPROM_ERROR, Text().writeFailed, false},
        {"echo stops part-way", stopsEchoing, WRITE_EEPROM_ERROR, Text().writeFailed, false},
    };
    for (const Case& c : cases) {
        escsim::EscSim esc;
        esc.SetAutoPowerOn(0);
        WritePortFile(esc.SlavePath());
        const size_t before = frame->results.size();
        Click(frame->m_buttonConnect);
        ASSERT_TRUE(AwaitResults(before, 2)) << c.what;
        const EEConfig onEsc = esc.Record();
        esc.SetFaults(c.faults);

        Click(frame->m_buttonWrite);
        ASSERT_TRUE(AwaitResults(before + 2, 1)) << c.what;
        EXPECT_EQ(c.result, frame->results.back()) << c.what;
        const View v = Look();
        ExpectFailureColours(v, c.what);
        EXPECT_EQ("error!", v.small) << c.what;
        EXPECT_EQ(wxString(c.status), v.status) << c.what;
        EXPECT_EQ(c.buttonsAfter, v.read) << c.what;
        EXPECT_EQ(c.buttonsAfter, v.write) << c.what;
        EXPECT_EQ(c.buttonsAfter, v.pages) << c.what;
        EXPECT_EQ(wxString(Text().reconnectLabel), v.connectLabel) << c.what;
        EXPECT_EQ(0u, esc.GetStats().writesCompleted) << c.what;
        if (c.result == UNKNOW_RESULT) {
            const EEConfig after = esc.Record();
            EXPECT_EQ(0, std::memcmp(&onEsc, &after, sizeof after)) << c.what << ": nothing written";
        }
    }
}

// A record or firmware that does not suit the tool: the boxes, then the
// window is closed with force.
TEST_P(CommandsWindowTest, UnsuitableDeviceWarnsAndClosesTheWindow)
{
    const GatesText& gates = GatesTextFor(lang());
    struct Case {
        const char* what;
        bool byRead;
        uint8_t dataSet;
        uint32_t fw;
        uint16_t signature;
        const wchar_t* warning;
    };
    const Case cases[] = {
        {"data set 9 at connect", false, 9, 103300, EECONFIG_SIGNATURE, gates.closingToolTooOld},
        {"firmware 1.03228 at connect", false, 8, 103228, EECONFIG_SIGNATURE, gates.closingUpdateEsc},
        {"wrong signature at connect", false, 8, 103300, 0x1234, gates.closingUpdateEsc},
        {"data set 9 by Read", true, 9, 103300, EECONFIG_SIGNATURE, gates.closingToolTooOld},
        {"data set 4 by Read", true, 4, 103300, EECONFIG_SIGNATURE, gates.closingDataSetMismatch},
    };
    CatchClose();
    for (const Case& c : cases) {
        escsim::EscSim esc;
        esc.SetAutoPowerOn(0);
        FW_Header_t fw = escsim::DefaultFwHeader();
        fw.FW_Version = c.fw;
        esc.SetFwHeader(fw);
        EEConfig record = esc.Record();
        record.DataSetVersion = c.dataSet;
        record.Signature = c.signature;
        WritePortFile(esc.SlavePath());
        if (c.byRead) {
            const size_t before = frame->results.size();
            Click(frame->m_buttonConnect);
            ASSERT_TRUE(AwaitResults(before, 2)) << c.what;
            ASSERT_TRUE(Look().write) << c.what;
        }
        esc.SetRecord(record);

        const int closesBefore = closes;
        AllBoxes boxes;
        const size_t before = frame->results.size();
        Click(c.byRead ? frame->m_buttonRead : frame->m_buttonConnect);
        ASSERT_TRUE(AwaitResults(before, c.byRead ? 1 : 2)) << c.what;

        ASSERT_FALSE(boxes.seen.empty()) << c.what;
        // The compatibility check's own boxes may come first; the warning is last.
        const SeenBox& warning = boxes.seen.back();
        EXPECT_EQ(wxString(c.warning), warning.message) << c.what;
        EXPECT_EQ(wxString(gates.closingCaption), warning.caption) << c.what;
        EXPECT_EQ(wxOK | wxICON_INFORMATION, warning.style & kBoxKind) << c.what;
        EXPECT_EQ(frame, warning.parent) << c.what;
        for (size_t i = 0; i + 1 < boxes.seen.size(); ++i)
            EXPECT_EQ(wxOK | wxICON_ERROR, boxes.seen[i].style & kBoxKind) << c.what << ": box " << i;
        EXPECT_EQ(closesBefore + 1, closes) << c.what;
        EXPECT_TRUE(forced) << c.what;
    }
}

TEST_P(CommandsWindowTest, ExitAsksAndClosesOnlyOnYes)
{
    CatchClose();
    wxMenu* file = frame->m_menuFile;
    SeenBox seen;
    // No during a connect that waits for the ESC: the connect goes on waiting.
    sim.SetAutoPowerOn(-1);
    Click(frame->m_buttonConnect);
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    wxTEST_DIALOG(ChooseMenu(file, 2), ExpectBox(&seen, wxID_NO));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ(wxString(Text().exitQuestion), seen.message);
    EXPECT_EQ(wxString(Text().exitCaption), seen.caption);
    EXPECT_EQ(wxYES_NO | wxICON_QUESTION, seen.style & kBoxKind);
    EXPECT_EQ(0, closes);
    EXPECT_FALSE(gAbortWorkerThread.load());
    EXPECT_EQ(wxString(Text().abortLabel), Look().connectLabel);

    // The ESC powered now: the same connect reaches it.
    sim.PowerOn();
    ASSERT_TRUE(AwaitResults(0, 2));
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), frame->results);

    wxTEST_DIALOG(ChooseMenu(file, 2), ExpectBox(&seen, wxID_YES));
    EXPECT_EQ(2, seen.shown);
    EXPECT_EQ(1, closes);
    EXPECT_TRUE(forced);
}

// Each control that would start another command (or replace the record one
// sends), tried during each command: off, its handler called anyway does
// nothing, on again with the command's outcome.
TEST_P(CommandsWindowTest, ControlsThatStartACommandAreOffWhileOneRuns)
{
    ConfigWindowProbe& f = *frame;
    struct Control {
        const char* name;
        std::function<bool()> enabled;
        std::function<void()> use;
    };
    const Control controls[] = {
        {"Connect", [&] { return f.m_buttonConnect->IsThisEnabled(); }, [&] { Press(f.m_buttonConnect); }},
        {"Read", [&] { return f.m_buttonRead->IsThisEnabled(); }, [&] { Press(f.m_buttonRead); }},
        {"Write", [&] { return f.m_buttonWrite->IsThisEnabled(); }, [&] { Press(f.m_buttonWrite); }},
        {"File > Load", [&] { return f.m_menuItemLoad->IsEnabled(); }, [&] { ChooseMenu(f.m_menuFile, 0); }},
        {"File > Save", [&] { return f.m_menuItemSave->IsEnabled(); }, [&] { ChooseMenu(f.m_menuFile, 1); }},
    };
    // Every control but Connect while it reads "Abort".
    auto tryControls = [&](const std::string& during, bool connectAborts) {
        for (const Control& c : controls) {
            if (connectAborts && std::string(c.name) == "Connect") {
                EXPECT_TRUE(c.enabled()) << during;
                EXPECT_EQ(wxString(Text().abortLabel), Look().connectLabel) << during;
                continue;
            }
            EXPECT_FALSE(c.enabled()) << c.name << " during " << during;
            const View before = Look();
            const long number = f.CommandNumber();
            const ComCommand_t command = f.Command();
            c.use();  // a dialog would fail the test
            const View after = Look();
            EXPECT_EQ(number, f.CommandNumber()) << c.name << " during " << during;
            EXPECT_EQ(command, f.Command()) << c.name << " during " << during;
            EXPECT_EQ(before.small, after.small) << c.name << " during " << during;
            EXPECT_EQ(before.status, after.status) << c.name << " during " << during;
            EXPECT_EQ(before.connectLabel, after.connectLabel) << c.name << " during " << during;
            EXPECT_FALSE(gAbortWorkerThread.load()) << c.name << " during " << during;
        }
    };
    auto expectAllOn = [&](const std::string& after) {
        for (const Control& c : controls)
            EXPECT_TRUE(c.enabled()) << c.name << " after " << after;
    };

    ConnectOk();
    expectAllOn("the first connect");

    // A connect waiting for the ESC.
    sim.PowerOff();
    sim.SetAutoPowerOn(-1);
    sim.ClearReceived();
    size_t before = f.results.size();
    Click(f.m_buttonConnect);
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    tryControls("a connect waiting for the ESC", true);
    sim.PowerOn();
    ASSERT_TRUE(AwaitResults(before, 2));
    ASSERT_EQ(LOGIN_TARGET_DONE, f.results.back());
    expectAllOn("a connect");

    // A connect after the ESC's answer (headers and record under way).
    sim.PowerOff();
    sim.SetAutoPowerOn(0);
    bool tried = false;
    f.afterResult = [&](ComResult_t result) {
        if (result == REACTION_FROM_TARGET && !tried) {
            tried = true;
            tryControls("a connect after the ESC's answer", true);
        }
    };
    before = f.results.size();
    Click(f.m_buttonConnect);
    ASSERT_TRUE(AwaitResults(before, 2));
    f.afterResult = nullptr;
    EXPECT_TRUE(tried);
    ASSERT_EQ(LOGIN_TARGET_DONE, f.results.back());
    expectAllOn("a connect");

    // A Read and a Write, each on a paced line.
    sim.SetPacing(true);
    for (wxButton* command : {f.m_buttonRead, f.m_buttonWrite}) {
        const std::string what(command == f.m_buttonRead ? "a Read" : "a Write");
        before = f.results.size();
        Click(command);
        ASSERT_NE(DONE, f.Command()) << what;
        tryControls(what, false);
        if (command == f.m_buttonRead) {
            g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
            guitest::Screenshot(frame, lang() == Language::German ? "commands_reading_de" : "commands_reading_en");
        }
        ASSERT_TRUE(AwaitResults(before, 1)) << what;
        EXPECT_EQ(command == f.m_buttonRead ? READ_EEPROM_DONE : WRITE_EEPROM_DONE, f.results.back()) << what;
        expectAllOn(what);
    }
}

// File > Exit answered No leaves a running command alone: a connect after the
// ESC's answer and a paced Read both complete and report success.
TEST_P(CommandsWindowTest, ExitAnsweredNoLeavesTheRunningCommand)
{
    ConfigWindowProbe& f = *frame;
    escsim::Faults slow;
    slow.baudProposal = 19200;  // the record read takes 0.2 s
    sim.SetFaults(slow);
    sim.SetPacing(true);
    SeenBox seen;
    f.afterResult = [&](ComResult_t result) {
        if (result == REACTION_FROM_TARGET)
            wxTEST_DIALOG(ChooseMenu(f.m_menuFile, 2), ExpectBox(&seen, wxID_NO));
    };
    Click(f.m_buttonConnect);
    ASSERT_TRUE(AwaitResults(0, 2));
    f.afterResult = nullptr;
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), f.results);
    EXPECT_EQ(wxString(Text().readDone), Look().status);
    EXPECT_FALSE(gAbortWorkerThread.load());

    const unsigned answered = sim.GetStats().commandsAnswered;
    Click(f.m_buttonRead);
    ASSERT_TRUE(WaitUntil([&] { return sim.GetStats().commandsAnswered > answered; }));
    ASSERT_EQ(READ_EEPROM, f.Command());
    wxTEST_DIALOG(ChooseMenu(f.m_menuFile, 2), ExpectBox(&seen, wxID_NO));
    EXPECT_EQ(2, seen.shown);
    ASSERT_TRUE(AwaitResults(2, 1));
    EXPECT_EQ(READ_EEPROM_DONE, f.results.back());
    const View v = Look();
    EXPECT_EQ(kGreen, v.smallColour);
    EXPECT_EQ("OK", v.small);
    EXPECT_EQ(wxString(Text().readDone), v.status);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
}

// A line that streams once the ESC has taken the baud change (telemetry of a
// running ESC, a noisy adapter). Abort after the answer ends the connect
// within 2 s, nothing starts by itself, and the next Connect logs in at 9600;
// without Abort the connect fails by itself within the link's bound plus 2 s,
// with the reason below the failure text.
TEST_P(CommandsWindowTest, LineStreamingAfterTheAnswer)
{
    ConfigWindowProbe& f = *frame;
    escsim::Faults streaming;
    streaming.stream = escsim::Stream::Answered;
    sim.SetFaults(streaming);
    AbortAtTheAnswer();
    View v = Look();
    ExpectFailureColours(v, "aborted");
    EXPECT_TRUE(v.status.StartsWith(Text().connectFailed));

    // Without Abort.
    sim.PowerOff();
    const auto start = std::chrono::steady_clock::now();
    Click(f.m_buttonConnect);
    ASSERT_TRUE(AwaitResults(2, 2));
    if (!sim.StreamLeftNoGap(ser_timing.drain_ms))
        GTEST_SKIP() << sim.StreamGapNote();
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(ser_timing.drain_busy_ms + 2000 * testsupport::kTimeScale));
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_ERROR}), ResultsFrom(2));
    v = Look();
    ExpectFailureColours(v, "streaming");
    EXPECT_EQ(wxString(Text().connectFailed) + wxString(LineFaultLine(sim.SlavePath(), LineFault::Busy, lang())),
              v.status);
    EXPECT_EQ(wxString(Text().reconnectLabel), v.connectLabel);
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    guitest::Screenshot(frame, lang() == Language::German ? "commands_line_busy_de" : "commands_line_busy_en");

    // The line quiet again: the next Connect logs in at 9600 and connects.
    sim.SetFaults(escsim::Faults{});
    sim.PowerOff();
    EXPECT_EQ(9600u, f.Baud());
    ConnectOk();
}

// The ESC answers the login but its hardware header never comes: Abort ends
// the connect within 2 s as failed, nothing starts by itself, and the next
// Connect logs in at 9600.
TEST_P(CommandsWindowTest, AbortWhileTheHardwareHeaderNeverComes)
{
    escsim::Faults noHeader;
    noHeader.hwHeaderBytes = 0;
    sim.SetFaults(noHeader);
    AbortAtTheAnswer();
    const View failed = Look();
    ExpectFailureColours(failed, "aborted");
    EXPECT_EQ(wxString(Text().connectFailed), failed.status);

    sim.SetFaults(escsim::Faults{});
    sim.PowerOff();
    ConnectOk();
}

// A failed connect, and a Read whose port does not open, leave nothing of
// the ESC shown before, and Read and Write go off with the pages.
TEST_P(CommandsWindowTest, FailuresClearTheEscShownAndTurnReadAndWriteOffWithThePages)
{
    ConfigWindowProbe& f = *frame;
    auto expectNothingConnected = [&](const char* what) {
        const View v = Look();
        ExpectFailureColours(v, what);
        EXPECT_EQ(wxString(Text().connectFailed), v.status) << what;
        EXPECT_TRUE(v.noPage) << what;
        EXPECT_FALSE(v.read) << what;
        EXPECT_FALSE(v.write) << what;
        EXPECT_EQ(wxString(Text().reconnectLabel), v.connectLabel) << what;
        for (wxTextCtrl* box : {f.m_textCtrlType, f.m_textCtrlFWVersion, f.m_textCtrlSerialNr})
            EXPECT_EQ("", box->GetValue()) << what;
    };

    // The port does not open for a Read.
    ConnectOk();
    ASSERT_EQ("12345", f.m_textCtrlSerialNr->GetValue());
    WritePortFile(dir / "no-such-adapter");
    SeenBox box;
    size_t before = f.results.size();
    wxTEST_DIALOG(
        {
            Click(f.m_buttonRead);
            ASSERT_TRUE(AwaitResults(before, 1));
        },
        ExpectBox(&box));
    EXPECT_EQ(LOGIN_TARGET_ERROR, f.results.back());
    expectNothingConnected("port not opened for a Read");
    guitest::Screenshot(frame, lang() == Language::German ? "read_port_failed_de" : "read_port_failed_en");

    // A connect that the ESC answers wrongly (no identity of its own).
    WritePortFile(sim.SlavePath());
    sim.PowerOff();
    ConnectOk();
    ASSERT_EQ("12345", f.m_textCtrlSerialNr->GetValue());
    sim.PowerOff();
    escsim::Faults wrongAnswer;
    wrongAnswer.loginReply = 'x';
    sim.SetFaults(wrongAnswer);
    before = f.results.size();
    Click(f.m_buttonConnect);
    ASSERT_TRUE(AwaitResults(before, 1));
    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), ResultsFrom(before));
    expectNothingConnected("failed connect");
}

// The interface dialog opened by the menu, at once with a port file, after
// the data usage box without one.
TEST_P(CommandsWindowTest, ConnectionOpensTheInterfaceDialog)
{
    auto openDialogs = [] {
        std::vector<ConfigDialogComm*> found;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<ConfigDialogComm*>(w); d && !wxTheApp->IsScheduledForDestruction(d))
                found.push_back(d);
        return found;
    };
    for (bool withFile : {true, false}) {
        const char* what = withFile ? "with comm.cfg" : "without comm.cfg";
        if (!withFile)
            std::filesystem::remove(dir / "comm.cfg");
        SeenBox seen;
        if (withFile) {
            ChooseMenu(frame->m_menuConfig, 0);
        } else {
            wxTEST_DIALOG(ChooseMenu(frame->m_menuConfig, 0), ExpectBox(&seen, wxID_NO));
            EXPECT_EQ(1, seen.shown);
            EXPECT_EQ(wxString(Text().usageText), seen.message);
            EXPECT_EQ(wxString(Text().usageCaption), seen.caption);
            EXPECT_EQ(wxYES_NO | wxICON_INFORMATION, seen.style & kBoxKind);
            EXPECT_EQ(frame, seen.parent);
        }
        guitest::Pump();
        const std::vector<ConfigDialogComm*> dialogs = openDialogs();
        ASSERT_EQ(1u, dialogs.size()) << what;
        EXPECT_TRUE(dialogs[0]->IsShown()) << what;
        EXPECT_FALSE(dialogs[0]->IsModal()) << what;
        EXPECT_EQ(nullptr, dialogs[0]->GetParent()) << what;
        dialogs[0]->Destroy();
        guitest::Pump();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "comm.cfg"));
}

// A click on Connect right after its label changed was aimed at the label
// before and does nothing; one after the interval counts. On a clock the test
// moves, with the window's own interval.
TEST_P(CommandsWindowTest, ConnectTakesNoClickRightAfterItsLabelChanged)
{
    ConfigWindowProbe& f = *frame;
    ConnectClickGuard::Clock::time_point now{};
    f.UseClickClock([&] { return now; });
    const auto nothingHappens = [&](const char* what) {
        const View before = Look();
        const long number = f.CommandNumber();
        const ComCommand_t command = f.Command();
        const size_t results = f.results.size();
        Press(f.m_buttonConnect);
        guitest::Pump();
        EXPECT_EQ(number, f.CommandNumber()) << what;
        EXPECT_EQ(command, f.Command()) << what;
        EXPECT_EQ(results, f.results.size()) << what;
        EXPECT_EQ(before.connectLabel, Look().connectLabel) << what;
        EXPECT_EQ(before.status, Look().status) << what;
        EXPECT_FALSE(gAbortWorkerThread.load()) << what;
    };

    // The connect ends by itself as "Abort" is about to be clicked: the click
    // lands on "Reconnect" and starts nothing.
    Click(f.m_buttonConnect);
    ASSERT_TRUE(AwaitResults(0, 2));
    ASSERT_EQ(LOGIN_TARGET_DONE, f.results.back());
    ASSERT_EQ(wxString(Text().reconnectLabel), Look().connectLabel);
    sim.PowerOff();
    nothingHappens("right after the connect ended");
    now += ConnectClickGuard::kInterval - 1ms;
    nothingHappens("1 ms before the interval ended");
    now += 1ms;
    ASSERT_TRUE(f.ConnectTakesClick());
    const long number = f.CommandNumber();
    Click(f.m_buttonConnect);
    EXPECT_EQ(number + 1, f.CommandNumber());
    EXPECT_EQ(wxString(Text().abortLabel), Look().connectLabel);
    ASSERT_TRUE(AwaitResults(2, 2));
    EXPECT_EQ(LOGIN_TARGET_DONE, f.results.back());

    // A double click on Connect: the second click lands on "Abort" and does
    // not stop the connect that the first one started; the next click does.
    now += 1h;
    sim.PowerOff();
    sim.SetAutoPowerOn(-1);
    Click(f.m_buttonConnect);
    ASSERT_EQ(wxString(Text().abortLabel), Look().connectLabel);
    nothingHappens("the second click of a double click");
    now += ConnectClickGuard::kInterval;
    Click(f.m_buttonConnect);  // Abort
    EXPECT_TRUE(gAbortWorkerThread.load());
    ASSERT_TRUE(AwaitResults(4, 1, 10s));
    EXPECT_EQ(LOGIN_TARGET_ERROR, f.results.back());

    // On the steady clock Abort takes clicks again once the double-click time
    // after the click that started the connect has passed.
    f.UseClickClock(&ConnectClickGuard::Clock::now);
    Click(f.m_buttonConnect);
    ASSERT_TRUE(PumpUntil([&] { return f.ConnectTakesClick(); }, 10s));
    Click(f.m_buttonConnect);  // Abort
    EXPECT_TRUE(gAbortWorkerThread.load());
    ASSERT_TRUE(AwaitResults(5, 1, 10s));
    EXPECT_EQ(LOGIN_TARGET_ERROR, f.results.back());
}

// A double click on Connect, as the X server delivers it: the second click
// lands on "Abort" and leaves the connect waiting for the ESC, which it then
// reaches; a click right after the label turned to "Reconnect" starts
// nothing. The guard has the window's double-click time from the toolkit, on
// a clock that stands still: the two clicks come within it however busy the
// machine is.
TEST_P(CommandsWindowTest, DoubleClickOnConnectLeavesTheConnectRunning)
{
    ConfigWindowProbe& f = *frame;
    EXPECT_EQ(ConnectClickGuard::DoubleClickTimeFrom(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, &f)),
              f.windowDoubleClickTime);
    ConnectClickGuard::Clock::time_point now{};
    f.UseClickClock([&] { return now; });
    sim.SetAutoPowerOn(-1);  // the login waits until the ESC is powered
    const long number = f.CommandNumber();

    f.Raise();
    guitest::Pump();
    wxUIActionSimulator mouse;
    const wxRect button = f.m_buttonConnect->GetScreenRect();
    mouse.MouseMove(button.GetPosition() + wxPoint(button.width / 2, button.height / 2));
    guitest::Pump();
    mouse.MouseDblClick();
    ASSERT_TRUE(PumpUntil([&] { return f.connectClicks == 2; }, 10s)) << f.connectClicks << " clicks arrived";
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    EXPECT_EQ(number + 1, f.CommandNumber());
    EXPECT_EQ(LOGIN_TARGET, f.Command());
    EXPECT_FALSE(gAbortWorkerThread.load());
    EXPECT_EQ(wxString(Text().abortLabel), Look().connectLabel);
    EXPECT_TRUE(f.m_buttonConnect->IsThisEnabled());
    EXPECT_EQ(wxString(Text().waitingForTarget), Look().status);
    EXPECT_TRUE(f.results.empty());

    sim.PowerOn();
    ASSERT_TRUE(AwaitResults(0, 2));
    EXPECT_EQ((std::vector<ComResult_t>{REACTION_FROM_TARGET, LOGIN_TARGET_DONE}), f.results);
    ASSERT_EQ(wxString(Text().reconnectLabel), Look().connectLabel);

    const View before = Look();
    Press(f.m_buttonConnect);
    guitest::Pump();
    EXPECT_EQ(number + 1, f.CommandNumber());
    EXPECT_EQ(DONE, f.Command());
    EXPECT_EQ(2u, f.results.size());
    EXPECT_EQ(before.connectLabel, Look().connectLabel);
    EXPECT_EQ(before.status, Look().status);
}

// The ESC's answer to the login that comes in as Abort is clicked (posted
// before the click, handled after it): the connect goes on ending as a failed
// one; it does not turn back into "connecting" with Abort offered again.
TEST_P(CommandsWindowTest, EarlyAnswerAfterAbortLeavesTheConnectEnding)
{
    ConfigWindowProbe& f = *frame;
    sim.SetAutoPowerOn(-1);
    Click(f.m_buttonConnect);
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    std::vector<View> seen;
    f.afterResult = [&](ComResult_t) { seen.push_back(Look()); };

    f.QueueEarlyAnswer(f.CommandNumber());
    Click(f.m_buttonConnect);  // reads "Abort"
    ASSERT_TRUE(AwaitResults(0, 1, 10s));
    guitest::Pump();
    f.afterResult = nullptr;

    EXPECT_EQ((std::vector<ComResult_t>{LOGIN_TARGET_ERROR}), f.results);
    ASSERT_EQ(1u, seen.size());
    ExpectFailureColours(seen[0], "aborted");
    EXPECT_EQ(wxString(Text().connectFailed), seen[0].status);
    EXPECT_EQ(wxString(Text().reconnectLabel), seen[0].connectLabel);
    EXPECT_EQ(DONE, f.Command());
}

INSTANTIATE_FOR_BOTH_LANGUAGES(CommandsWindowTest);

}  // namespace
