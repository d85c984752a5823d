// The Log and Alarms page in the real main window, both language builds: the
// display of a record, the speed-unit choice, Reset, Clear, the counters
// written back and the guard while a worker may touch the record.
#include <cstring>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "LogValues.h"
#include "WindowFixture.h"

std::atomic<int> g_workerBodyResult{0};
std::atomic<int> g_workerBodies{0};

namespace {

using namespace std::chrono_literals;

// Compares every byte of two records, so a write to any field shows, including a field no test
// names.
bool SameBytes(const EEConfig& a, const EEConfig& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A logged flight: counters 1 to 8 (each in its own text), values in every row.
EEConfig LoggedRecord()
{
    // Starts from all zero bytes, so fields not set here read 0. The page test expects battery
    // 1050..1260 as 10.50..12.60 and current 500..2500 as 5.00..25.00, both in hundredths.
    EEConfig c{};
    c.Id = EECONFIG_ID;
    c.TxDropouts = 1;
    c.TempHighs = 2;
    c.OverCurrents = 3;
    c.BrownOutResets = 4;
    c.BattLows = 5;
    c.OvrSpeeds = 6;
    c.SyncLostPrev = 7;
    c.OverVoltages = 8;
    // Pattern 15 is expected as the over-current message. The later value 2 has no text and
    // empties the error field.
    c.DilaPattern = 15;
    c.MotPolePairs = 5;
    // Main gear 125 over pinion 12 gives the non-integer ratio 10.4167 that the speed-unit test
    // divides by.
    c.HZR = 125;
    c.PinionTooths = 12;
    peak_values_t& p = c.PeakValues;
    p.VoltageBECMinDigits = 5000;
    p.VoltageBECMaxDigits = 6150;
    p.TempBecMinDigits8 = 60;
    p.TempBecMaxDigits8 = 85;
    p.VoltageBattMinDigits = 1050;
    p.VoltageBattMaxDigits = 1260;
    p.FreqMinDigits = 100;
    p.FreqMaxDigits = 2500;
    p.SetpointMinDigits = 0;
    p.SetpointMaxDigits = 100;
    p.PowerAmpMinDigits = 8192;
    p.PowerAmpMaxDigits = 16384;
    p.TempAmpMinDigits = 65;
    p.TempAmpMaxDigits = 110;
    p.PrimCurrentMinDigits = 500;
    p.PrimCurrentMaxDigits = 2500;
    p.mAhPrim = 123;
    p.LastMotorStopBattVoltage = 1111;
    p.TempCapMinDigits8 = 70;
    p.TempCapMaxDigits8 = 90;
    c.Crc = EECONFIG_END_MARKER;
    return c;
}

// Runs in both language builds through the instantiation at the end. The base fixture supplies
// frame, sim, lang() and PumpUntil.
class LogPageWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        // Pages are enabled before the record is loaded. Firmware 103300 is at or above 103295, so
        // the BEC temperature row shows while the BEC voltage control is enabled.
        WindowTest::SetUp();
        frame->EnablePages(true);
        frame->Record() = LoggedRecord();
        frame->FirmwareHeader().FW_Version = 103300;
    }

    // Builds a command event carrying the control's id and the selection, and sends it through the
    // control's own handler. The page's handler has therefore run by the time Click returns.
    static void Click(wxWindow* control, wxEventType type, int selection = 0)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        event.SetInt(selection);
        control->GetEventHandler()->ProcessEvent(event);
    }
    void ClickReset() { Click(frame->m_button93, wxEVT_BUTTON); }
    void ClickClear() { Click(frame->m_buttonClearRxFails, wxEVT_BUTTON); }
    void ChooseSpeedUnit(int unit)
    {
        // In wxWidgets, SetSelection raises no event of its own. The selection is set first, so a
        // handler that reads GetSelection sees the unit, and then the choice event is sent.
        frame->m_choiceFreqSi->SetSelection(unit);
        Click(frame->m_choiceFreqSi, wxEVT_CHOICE, unit);
    }

    // The order matches kEventCounters and LoggedRecord's values 1 to 8, so text i should read
    // i+1.
    std::vector<wxTextCtrl*> CounterTexts() const
    {
        ConfigWindowProbe& f = *frame;
        return {f.m_textCtrlRxFails,        f.m_textCtrlOvertemp,    f.m_textCtrlOverCurrents,
                f.m_textCtrlBrownOutResets, f.m_textCtrlBattLows,    f.m_textCtrlOverSpeeds,
                f.m_textCtrlSyncLostPrev,   f.m_textCtrlOvrVolts};
    }

    // The page's texts that Reset, Clear and the choice may change.
    std::vector<wxString> AllTexts() const
    {
        ConfigWindowProbe& f = *frame;
        std::vector<wxString> out;
        for (wxTextCtrl* t : CounterTexts())
            out.push_back(t->GetValue());
        for (wxTextCtrl* t : {f.m_textCtrlBECSpgMin, f.m_textCtrlBECSpgMax, f.m_textCtrlTempBecMin,
                              f.m_textCtrlTempBecMax, f.m_textCtrlBatSpgMin, f.m_textCtrlBatSpgMax,
                              f.m_textCtrlFreqMin, f.m_textCtrlFreqMax, f.m_textCtrlSetpointMin,
                              f.m_textCtrlSetpointMax, f.m_textCtrlPwmMin, f.m_textCtrlPwmMax,
                              f.m_textCtrlTempAmpMin, f.m_textCtrlTempAmpMax, f.m_textCtrlCurPrimMin,
                              f.m_textCtrlCurPrimMax, f.m_textCtrlmAhPrim, f.m_textCtrlAccuRi,
                              f.m_textCtrlLastErrorCode})
            out.push_back(t->GetValue());
        return out;
    }
};

TEST_P(LogPageWindowTest, ShowsTheRecordsValues)
{
    ConfigWindowProbe& f = *frame;
    // Fills every text from Record() and the firmware header.
    frame->ShowLogValues();

    const std::vector<wxTextCtrl*> counters = CounterTexts();
    for (size_t i = 0; i < counters.size(); ++i)
        EXPECT_EQ(wxString::Format("%d", int(i + 1)), counters[i]->GetValue()) << i;

    struct Row {
        wxTextCtrl* min;
        wxTextCtrl* max;
        const char* minText;
        const char* maxText;
    };
    // Temperatures show digits minus 40 (65..110 as 25..70). PWM is a share of 16384 as 100
    // percent (8192 as 50.00). Speed digits are divided by 10 in the default Hz unit (100 as
    // 10.00).
    const Row rows[] = {
        {f.m_textCtrlBECSpgMin, f.m_textCtrlBECSpgMax, "5.00", "6.15"},
        {f.m_textCtrlTempBecMin, f.m_textCtrlTempBecMax, "20", "45"},
        {f.m_textCtrlBatSpgMin, f.m_textCtrlBatSpgMax, "10.50", "12.60"},
        {f.m_textCtrlFreqMin, f.m_textCtrlFreqMax, "10.00", "250.00"},
        {f.m_textCtrlSetpointMin, f.m_textCtrlSetpointMax, "0.00", "100.00"},
        {f.m_textCtrlPwmMin, f.m_textCtrlPwmMax, "50.00", "100.00"},
        {f.m_textCtrlTempAmpMin, f.m_textCtrlTempAmpMax, "25", "70"},
        {f.m_textCtrlCurPrimMin, f.m_textCtrlCurPrimMax, "5.00", "25.00"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.minText, r.min->GetValue()) << r.min->GetName();
        EXPECT_EQ(r.maxText, r.max->GetValue()) << r.max->GetName();
    }
    // Capacity shows ten times the stored 123.
    EXPECT_EQ("1230", f.m_textCtrlmAhPrim->GetValue());
    EXPECT_EQ("105.00", f.m_textCtrlAccuRi->GetValue());  // 2.10 V over 20 A
    // Pattern 15's text depends on the language build under test.
    EXPECT_EQ(lang() == Language::German ? wxString(L"OVER CURRENT, maximaler Strom wurde erreicht!")
                                         : wxString(L"OVER CURRENT, maximum current reached"),
              f.m_textCtrlLastErrorCode->GetValue());
    for (wxWindow* w : std::initializer_list<wxWindow*>{f.m_staticTextBECTemp, f.m_staticTextBECVoltage,
                                                        f.m_textCtrlTempBecMin, f.m_textCtrlTempBecMax})
        EXPECT_TRUE(w->IsThisEnabled()) << w->GetName();

    // An unknown pattern and a minimum above its maximum leave texts empty.
    std::swap(f.Record().PeakValues.VoltageBattMinDigits, f.Record().PeakValues.VoltageBattMaxDigits);
    f.Record().DilaPattern = 2;
    frame->ShowLogValues();
    EXPECT_EQ("", f.m_textCtrlBatSpgMin->GetValue());
    EXPECT_EQ("", f.m_textCtrlBatSpgMax->GetValue());
    EXPECT_EQ("", f.m_textCtrlLastErrorCode->GetValue());
    // The resistance ignores the order of the voltage peaks: (1050 - 1260) x 1000 / (2500 - 500)
    // gives -105.00.
    EXPECT_EQ("-105.00", f.m_textCtrlAccuRi->GetValue());
}

TEST_P(LogPageWindowTest, SpeedUnitChoiceRedisplaysTheSpeedPair)
{
    ConfigWindowProbe& f = *frame;
    frame->ShowLogValues();
    // A copy used to check that switching units only redisplays and never writes the record.
    const EEConfig before = f.Record();
    struct Step {
        int unit;
        const char* min;
        const char* max;
    };
    // Gear 125:12 with 5 pole pairs.
    for (const Step& s : {Step{1, "600.00", "15000.00"}, Step{2, "120.00", "3000.00"}, Step{3, "11.52", "288.00"},
                          Step{0, "10.00", "250.00"}}) {
        // With 5 pole pairs and gear 125:12, unit 1 is Hz x 60 (10 to 600). Unit 2 divides that by
        // 5 pole pairs (120). Unit 3 divides unit 2 by 125/12: 120 / 10.4167 = 11.52. Unit 0
        // returns to Hz.
        ChooseSpeedUnit(s.unit);
        EXPECT_EQ(s.min, f.m_textCtrlFreqMin->GetValue()) << s.unit;
        EXPECT_EQ(s.max, f.m_textCtrlFreqMax->GetValue()) << s.unit;
    }
    EXPECT_TRUE(SameBytes(before, f.Record()));

    // Pole pairs and gear come from the record; a zero divisor shows nothing.
    f.Record().PinionTooths = 0;
    // A zero pinion gives the gear ratio a zero divisor, so unit 3 leaves both texts empty.
    ChooseSpeedUnit(3);
    EXPECT_EQ("", f.m_textCtrlFreqMin->GetValue());
    EXPECT_EQ("", f.m_textCtrlFreqMax->GetValue());
    // Zero pole pairs likewise empty unit 2.
    f.Record().MotPolePairs = 0;
    ChooseSpeedUnit(2);
    EXPECT_EQ("", f.m_textCtrlFreqMin->GetValue());
    EXPECT_EQ("", f.m_textCtrlFreqMax->GetValue());
    // The display step uses the selected unit too.
    f.Record().MotPolePairs = 4;
    frame->ShowLogValues();
    EXPECT_EQ("150.00", f.m_textCtrlFreqMin->GetValue());
    EXPECT_EQ("3750.00", f.m_textCtrlFreqMax->GetValue());
}

TEST_P(LogPageWindowTest, BecTemperatureRowFollowsFirmwareAndBecVoltage)
{
    ConfigWindowProbe& f = *frame;
    struct Case {
        uint32_t firmware;
        bool becEnabled;
    };
    // 103294 is one below the firmware threshold. 103300 passes it, but the BEC voltage control is
    // disabled. Either condition alone greys and empties the temperature row.
    for (const Case& k : {Case{103294, true}, Case{103300, false}}) {
        f.FirmwareHeader().FW_Version = k.firmware;
        f.m_textCtrlBecVoltage->Enable(k.becEnabled);
        frame->ShowLogValues();
        for (wxWindow* w : std::initializer_list<wxWindow*>{f.m_staticTextBECTemp, f.m_staticTextBECVoltage,
                                                            f.m_textCtrlTempBecMin, f.m_textCtrlTempBecMax})
            EXPECT_FALSE(w->IsThisEnabled()) << w->GetName() << ' ' << k.firmware;
        EXPECT_EQ("", f.m_textCtrlTempBecMin->GetValue()) << k.firmware;
        EXPECT_EQ("", f.m_textCtrlTempBecMax->GetValue()) << k.firmware;
        // The voltage pair is shown all the same.
        EXPECT_EQ("5.00", f.m_textCtrlBECSpgMin->GetValue());
    }

    // The lowest passing firmware, with the control enabled, shows the row again: 60..85 as
    // 20..45.
    f.FirmwareHeader().FW_Version = 103295;
    f.m_textCtrlBecVoltage->Enable(true);
    frame->ShowLogValues();
    for (wxWindow* w : std::initializer_list<wxWindow*>{f.m_staticTextBECTemp, f.m_textCtrlTempBecMin,
                                                        f.m_textCtrlTempBecMax})
        EXPECT_TRUE(w->IsThisEnabled()) << w->GetName();
    EXPECT_EQ("20", f.m_textCtrlTempBecMin->GetValue());
    EXPECT_EQ("45", f.m_textCtrlTempBecMax->GetValue());
}

TEST_P(LogPageWindowTest, ResetStartsANewPeakLog)
{
    ConfigWindowProbe& f = *frame;
    frame->ShowLogValues();
    EEConfig expected = f.Record();
    // The expected record comes from ResetPeakLog on a copy, which ties the window's Reset to that
    // same function.
    ResetPeakLog(expected);
    // Counter texts before the click, kept to show that Reset leaves them alone.
    const std::vector<wxString> countersBefore = [&] {
        std::vector<wxString> v;
        for (wxTextCtrl* t : CounterTexts())
            v.push_back(t->GetValue());
        return v;
    }();

    const EEConfig before = f.Record();
    ClickReset();
    // The record takes the new log with the next copy of the controls.
    EXPECT_TRUE(SameBytes(before, f.Record()));

    // Reset empties these texts at once, while the record itself waits for ToConfig.
    for (wxTextCtrl* t : {f.m_textCtrlBECSpgMin, f.m_textCtrlBECSpgMax, f.m_textCtrlBatSpgMin, f.m_textCtrlBatSpgMax,
                          f.m_textCtrlCurPrimMin, f.m_textCtrlCurPrimMax, f.m_textCtrlFreqMin, f.m_textCtrlFreqMax,
                          f.m_textCtrlPwmMin, f.m_textCtrlPwmMax, f.m_textCtrlSetpointMin, f.m_textCtrlSetpointMax,
                          f.m_textCtrlTempAmpMin, f.m_textCtrlTempAmpMax, f.m_textCtrlmAhPrim,
                          f.m_textCtrlLastErrorCode})
        EXPECT_EQ("", t->GetValue()) << t->GetName();
    // Left as they were: BEC temperature, resistance, counters.
    EXPECT_EQ("20", f.m_textCtrlTempBecMin->GetValue());
    EXPECT_EQ("45", f.m_textCtrlTempBecMax->GetValue());
    EXPECT_EQ("105.00", f.m_textCtrlAccuRi->GetValue());
    const std::vector<wxTextCtrl*> counters = CounterTexts();
    for (size_t i = 0; i < counters.size(); ++i)
        EXPECT_EQ(countersBefore[i], counters[i]->GetValue()) << i;

    // The reset record shown again: nothing logged in any unit.
    for (int unit = 0; unit < 4; ++unit) {
        // Record() compared equal just after the click, yet these displays already show the reset
        // log. Its 0xFFFF minimums, 0 maximums and PWM maximum of -1 leave every pair empty.
        ChooseSpeedUnit(unit);
        frame->ShowLogValues();
        for (wxTextCtrl* t : {f.m_textCtrlBatSpgMin, f.m_textCtrlFreqMin, f.m_textCtrlFreqMax, f.m_textCtrlPwmMax})
            EXPECT_EQ("", t->GetValue()) << t->GetName() << ' ' << unit;
    }
    // 0 mAh shows as 0. The reset peaks give a resistance of (0 - 65535) x 1000 / (0 - 65535) =
    // 1000.00.
    EXPECT_EQ("0", f.m_textCtrlmAhPrim->GetValue());
    EXPECT_EQ("1000.00", f.m_textCtrlAccuRi->GetValue());
    EXPECT_EQ(lang() == Language::German ? "Keine Fehler, keine Warnungen" : "NO ERROR, NO WARNING",
              f.m_textCtrlLastErrorCode->GetValue());

    // Only this copy of the controls writes the reset peaks into Record().
    frame->ToConfig();
    EXPECT_EQ(0, std::memcmp(&expected.PeakValues, &f.Record().PeakValues, sizeof expected.PeakValues));
    // Raw reset values. The last stop voltage 1111 and the 8-bit BEC temperature 60 are kept from
    // LoggedRecord.
    EXPECT_EQ(0xFFFF, f.Record().PeakValues.VoltageBattMinDigits);
    EXPECT_EQ(-1, f.Record().PeakValues.PowerAmpMaxDigits);
    EXPECT_EQ(1111, f.Record().PeakValues.LastMotorStopBattVoltage);
    EXPECT_EQ(60, f.Record().PeakValues.TempBecMinDigits8);
}

TEST_P(LogPageWindowTest, ClearZeroesSevenCountersAndTheirTexts)
{
    ConfigWindowProbe& f = *frame;
    frame->ShowLogValues();
    EEConfig expected = f.Record();
    // The expected record comes from ClearEventCounters applied to a copy.
    ClearEventCounters(expected);

    const EEConfig before = f.Record();
    // Clear changes only the texts; the record catches up on ToConfig.
    ClickClear();
    EXPECT_TRUE(SameBytes(before, f.Record()));  // until the next copy of the controls
    frame->ToConfig();
    // Compares through the member pointers of every counter, including the one Clear keeps.
    for (const EventCounter& c : kEventCounters)
        EXPECT_EQ(expected.*c.field, f.Record().*c.field);
    // The eighth counter, OverVoltages, keeps its 8.
    EXPECT_EQ(8, f.Record().OverVoltages);
    const std::vector<wxTextCtrl*> counters = CounterTexts();
    // i + 1 < size skips the last text, the over-voltage one.
    for (size_t i = 0; i + 1 < counters.size(); ++i)
        EXPECT_EQ("0", counters[i]->GetValue()) << i;
    EXPECT_EQ("8", f.m_textCtrlOvrVolts->GetValue());
    // The peak texts are not touched.
    EXPECT_EQ("10.50", f.m_textCtrlBatSpgMin->GetValue());
}

// Only the first five counters travel back; Clear reaches the others.
TEST_P(LogPageWindowTest, CountersWrittenBack)
{
    ConfigWindowProbe& f = *frame;
    frame->ShowLogValues();
    const EEConfig before = f.Record();

    // ChangeValue sets the text without a text event, so only StoreLogCounters reads it.
    f.m_textCtrlRxFails->ChangeValue("7");
    // "12.9" is stored as 12, and "none" leaves BrownOutResets at 4. OverSpeeds and OvrVolts are
    // the sixth and eighth counters, so their typed 9 is not written back.
    f.m_textCtrlBattLows->ChangeValue("12.9");
    f.m_textCtrlBrownOutResets->ChangeValue("none");  // no number: kept
    f.m_textCtrlOverSpeeds->ChangeValue("9");
    f.m_textCtrlOvrVolts->ChangeValue("9");
    frame->StoreLogCounters();

    EEConfig expected = before;
    expected.TxDropouts = 7;
    expected.BattLows = 12;
    EXPECT_TRUE(SameBytes(expected, f.Record()));

    // Clear zeroes the first seven counters. The 9 typed afterwards into the sixth text is not
    // written back, so ToConfig keeps Clear's 0. TxDropouts takes the "0" text that Clear left.
    ClickClear();
    f.m_textCtrlOverSpeeds->ChangeValue("9");
    frame->ToConfig();
    EXPECT_EQ(0, f.Record().OvrSpeeds);
    EXPECT_EQ(0, f.Record().TxDropouts);
    EXPECT_EQ(8, f.Record().OverVoltages);
}

// While a worker waits for the ESC's login, Reset, Clear and the unit choice
// change neither the record nor the page.
TEST_P(LogPageWindowTest, NothingChangesWhileAWorkerMayTouchTheRecord)
{
    ConfigWindowProbe& f = *frame;
    frame->ShowLogValues();
    // -1 keeps the simulator unpowered, so the login worker keeps waiting.
    sim.SetAutoPowerOn(-1);  // nobody powers the ESC
    ASSERT_TRUE(frame->Start(LOGIN_TARGET));
    // Waiting for the first byte at the simulator shows that the worker has started and holds the
    // record before the clicks.
    ASSERT_TRUE(PumpUntil([&] { return !sim.Received().empty(); }));
    ASSERT_TRUE(frame->RecordBusy());
    const EEConfig before = f.Record();
    const std::vector<wxString> textsBefore = AllTexts();

    ClickReset();
    ClickClear();
    ChooseSpeedUnit(2);

    // Neither the record nor any text moved.
    EXPECT_TRUE(SameBytes(before, f.Record()));
    EXPECT_EQ(textsBefore, AllTexts());

    // The abort flag ends the waiting worker. PumpUntil runs events for up to 10 s until its
    // result arrives, and the record is then free and still unchanged.
    gAbortWorkerThread = true;
    ASSERT_TRUE(PumpUntil([&] { return !frame->results.empty(); }, 10s));
    EXPECT_FALSE(frame->RecordBusy());
    EXPECT_TRUE(SameBytes(before, f.Record()));
}

// Instantiates every test above once per language build.
INSTANTIATE_FOR_BOTH_LANGUAGES(LogPageWindowTest);

}  // namespace
