// The settings mapping in the real main window, both language builds: the
// controls are the ones the mapping expects, a record goes into the controls
// and comes back unchanged, the end-marker warning.
#include <cstring>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "MappingFixture.h"
#include "WindowFixture.h"

std::atomic<int> g_workerBodyResult{0};
std::atomic<int> g_workerBodies{0};

// Reaches the mapping operations and the members they use.
class MappingProbe {
public:
    // Holds a reference to the window fixture's frame, so the probe must go before the frame does;
    // TearDown resets it before the base TearDown runs.
    explicit MappingProbe(Zelto_ConfigMainFrame& frame) : f(frame) {}

    // CopyValuesToWidgets shows Config in the controls and CopyWidgetValuesToConfig reads the
    // controls back into it; the tests call them in that order, so each read-back starts from what
    // was shown.
    void ToWidgets() { f.CopyValuesToWidgets(); }
    void ToConfig() { f.CopyWidgetValuesToConfig(); }
    // Looks the control up by its mapping id; ControlsAreTheFormsOwn expects a non-null control of
    // the spec's kind for each id.
    wxWindow* Control(mapping::Ctl id) { return f.MappedControl(id); }
    EEConfig& Record() { return f.Config; }
    FW_Header_t& FwHeader() { return f.m_FW_FileheaderTarget; }
    // Reading stands for a running command; NothingMovesWhileTheWorkerMayTouchTheRecord expects
    // both copies to leave controls and record alone then, and Idle lets them run again.
    void SetBusy(bool busy) { f.m_stage = busy ? CommandStage::Reading : CommandStage::Idle; }
    void EnableBec(bool enable) { f.EnableBecSettings(enable); }
    int OrigMode() const { return f.m_orig_Mode_selection; }
    int ReservedTeleType() const { return f.m_reservedTeleType; }
    wxString SpinUpButtonText() const { return f.m_buttonSpinUp->GetLabel(); }
    // A text of the Log page.
    wxTextCtrl* LogTextCtrl(wxTextCtrl* PageLogControls::*member) { return f.*member; }
    wxString LogText(wxTextCtrl* PageLogControls::*member) { return (f.*member)->GetValue(); }

    // Yields nullptr when the mapped control is not a T; the fixture's Spin, Choice, Radio, Ticked
    // and Text helpers dereference the result directly.
    template <typename T>
    T* As(mapping::Ctl id)
    {
        return dynamic_cast<T*>(Control(id));
    }

private:
    Zelto_ConfigMainFrame& f;
};

namespace {

using mapping::Ctl;
using mapping::Kind;

// A record as an ESC in use holds it: every mapped value one the controls can
// show.
EEConfig ShowableRecord()
{
    // Starts from the simulator's default record, so the fields not set here keep its values.
    EEConfig r = escsim::DefaultRecord();
    r.ProgrammedMode = 0x72;  // governor mode
    r.Timing = 2;
    r.LiCellCount = 6;
    r.BattType = 1;
    r.CutOffVoltageNr = 3;
    r.PowerCutOffType = 1;
    r.BrakePwm = 128;  // 50 %
    r.BrakeLimit = 201;
    r.FreeRunDemand = 3;
    r.MinStartPwm = 80;
    r.MaxStartPwm = 20;
    r.PwmFreq = 24;
    r.StartPwmFreq = 18;
    r.SoftAccel = 4;
    r.SoftPower = 35;
    r.SoftBlendingFactor = 4;
    r.DisableGovMode = 0;
    r.KMotor = 0;
    r.KMotorExt = 300;
    r.DilaPattern = 0;
    // The governor values come from table entries; the expected spins of 4 for index 3 of
    // kGovernorSetP and 3 for index 2 of kGovernorSetI show each one above its index.
    const GovernorSet_t& p = kGovernorSetP[3];
    r.PGain = p.PGain;
    r.PGainFilt = p.Pt1Gain;
    r.DGain = p.Pt1Gain;
    r.PGainFilter = p.Pt1Filter;
    r.IGain = kGovernorSetI[2];
    r.GovTmrTicks = 100;
    r.LockSetup = 0xFE;
    r.FeatureFlags = 0x40;
    r.ID1 = 3;
    r.ID2 = 7;
    r.SigInType = 0;
    r.FuncModeID2 = 1;
    r.PropPositionOffset = 0x8001;
    r.PropPosMechAdjust = 1234;
    r.PropPositionPower = 500;
    r.BecVoltage = 74;
    r.CurrentLimit = 12000;
    r.CurrentOffsDelta = 0;
    r.CurrentGain = 2050;
    r.CurrentGainDelta = 62;  // 3 %
    r.CurGovOn = 1;
    r.MaxCurGov = 12000;
    r.MinCurGov = 2000;
    r.MotPolePairs = 5;
    r.TeleType = 5;  // MSBv2
    r.EnableTeleValMask = 0x0003;
    r.SensAddr01 = 0x12;
    r.mAhLimit = 250;
    r.VoltLimitLow = 113;
    r.AmpLimitHigh = 57;
    r.MinPeriod_ms = 7;
    r.MaxPeriod_ms = 200;
    r.TxDropouts = 4;
    r.BattLows = 2;
    r.PeakValues.VoltageBattMinDigits = 1050;
    r.PeakValues.VoltageBattMaxDigits = 1260;
    return r;
}

class MappingWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The probe needs the frame that WindowTest::SetUp creates, so it is made after that call.
        probe = std::make_unique<MappingProbe>(*frame);
        // 103300 is not below kFirstFirmwareLiPoHV, pinned at 103244, so the LiPo+HV button is
        // enabled in every test that leaves the version as it is.
        probe->FwHeader().FW_Version = 103300;
        probe->EnableBec(true);  // an ESC with BEC
    }
    void TearDown() override
    {
        probe.reset();
        WindowTest::TearDown();
    }

    int Spin(Ctl id) { return probe->As<wxSpinCtrl>(id)->GetValue(); }
    int Choice(Ctl id) { return probe->As<wxChoice>(id)->GetSelection(); }
    int Radio(Ctl id) { return probe->As<wxRadioBox>(id)->GetSelection(); }
    bool Ticked(Ctl id) { return probe->As<wxCheckBox>(id)->GetValue(); }
    wxString Text(Ctl id) { return probe->As<wxTextCtrl>(id)->GetValue(); }

    std::unique_ptr<MappingProbe> probe;
};

// The mapping knows each control as the form creates it.
TEST_P(MappingWindowTest, ControlsAreTheFormsOwn)
{
    // Each spec's kind decides which wx type the control must have; a list has max + 1 items, one
    // for each value 0 through max, and a spin's range is the spec's min and max.
    for (const mapping::ControlSpec& spec : mapping::kControlSpecs) {
        SCOPED_TRACE(spec.member);
        wxWindow* w = probe->Control(spec.id);
        ASSERT_NE(nullptr, w);
        switch (spec.kind) {
        case Kind::RadioBox:
            ASSERT_NE(nullptr, dynamic_cast<wxRadioBox*>(w));
            EXPECT_EQ(spec.max + 1, static_cast<int>(dynamic_cast<wxRadioBox*>(w)->GetCount()));
            break;
        case Kind::Choice:
            ASSERT_NE(nullptr, dynamic_cast<wxChoice*>(w));
            EXPECT_EQ(spec.max + 1, static_cast<int>(dynamic_cast<wxChoice*>(w)->GetCount()));
            break;
        case Kind::CheckBox:
            EXPECT_NE(nullptr, dynamic_cast<wxCheckBox*>(w));
            break;
        case Kind::RadioButton:
            EXPECT_NE(nullptr, dynamic_cast<wxRadioButton*>(w));
            break;
        case Kind::Spin:
            ASSERT_NE(nullptr, dynamic_cast<wxSpinCtrl*>(w));
            EXPECT_EQ(spec.min, dynamic_cast<wxSpinCtrl*>(w)->GetMin());
            EXPECT_EQ(spec.max, dynamic_cast<wxSpinCtrl*>(w)->GetMax());
            break;
        case Kind::Text:
            EXPECT_NE(nullptr, dynamic_cast<wxTextCtrl*>(w));
            break;
        case Kind::Label:
            EXPECT_NE(nullptr, dynamic_cast<wxStaticText*>(w));
            break;
        case Kind::Button:
            EXPECT_NE(nullptr, dynamic_cast<wxButton*>(w));
            break;
        }
    }
}

TEST_P(MappingWindowTest, RecordShownAndWrittenBackUnchanged)
{
    NoUnexpectedDialogs noDialogs;
    const EEConfig record = ShowableRecord();
    probe->Record() = record;
    probe->ToWidgets();

    // Expected values are how the controls show ShowableRecord; texts give a value over 100 with
    // two decimals, as 113 gives "1.13" and 57 gives "0.57", and 5 pole pairs show as 10 poles.
    EXPECT_EQ(1, Radio(Ctl::ModeSetting));
    // The mode shown is also kept as the original selection.
    EXPECT_EQ(1, probe->OrigMode());
    EXPECT_EQ(3, Choice(Ctl::Timing));
    EXPECT_EQ(5, Choice(Ctl::CellCount));
    EXPECT_TRUE(probe->As<wxRadioButton>(Ctl::AccuLiPo)->GetValue());
    EXPECT_EQ(2, Radio(Ctl::PowerCut));
    EXPECT_EQ(2, Radio(Ctl::BrakeType));
    EXPECT_EQ(50, Spin(Ctl::BrakeStrength));
    EXPECT_EQ(79, Spin(Ctl::BrakeLimit));
    EXPECT_TRUE(Ticked(Ctl::FreeWheelAlwaysOn));
    EXPECT_EQ(8, Spin(Ctl::PwmMin));
    EXPECT_EQ(248, Spin(Ctl::ThrRespFade));
    EXPECT_EQ(2, Choice(Ctl::SpinnUp));  // helicopter Fast
    EXPECT_EQ(1, Radio(Ctl::Rpm));
    EXPECT_EQ("300", Text(Ctl::MotConst));
    EXPECT_EQ("6.43", Text(Ctl::GovSpeed));
    EXPECT_EQ(4, Spin(Ctl::GovPValue));
    EXPECT_EQ(3, Spin(Ctl::GovIValue));
    EXPECT_EQ("7.40", Text(Ctl::BecVoltage));
    EXPECT_EQ(120, Spin(Ctl::CurLimit));
    EXPECT_EQ(3, Spin(Ctl::FineGain));
    EXPECT_EQ("AmpCal. Gain", probe->As<wxStaticText>(Ctl::AmpCalibLabel)->GetLabel());
    EXPECT_EQ("20500", Text(Ctl::AmpCalibText));
    EXPECT_EQ(10, Spin(Ctl::Poles));
    EXPECT_EQ("10.00", Text(Ctl::GearRatio));
    EXPECT_EQ(4, Choice(Ctl::TeleType));
    EXPECT_EQ(1, Choice(Ctl::AddrUBat));
    EXPECT_EQ(2, Choice(Ctl::AddrIBat));
    EXPECT_EQ(16384, Spin(Ctl::PosSetp));
    EXPECT_TRUE(Ticked(Ctl::PosDir));
    EXPECT_TRUE(Ticked(Ctl::mAhKeep));
    EXPECT_EQ(2500, Spin(Ctl::TelemAhAlarm));
    EXPECT_EQ("1.13", Text(Ctl::UBatAlarmMin));
    EXPECT_EQ("0.57", Text(Ctl::CurrentAlarmHigh));

    // The same copy fills the Log page: TxDropouts 4 as "4" and the maximum battery digits 1260 as
    // "12.60".
    EXPECT_EQ("4", probe->LogText(&Zelto_ConfigMainFrame::m_textCtrlRxFails));
    EXPECT_EQ("12.60", probe->LogText(&Zelto_ConfigMainFrame::m_textCtrlBatSpgMax));

    probe->ToConfig();
    // The whole struct is compared bytewise, so any field the controls do not hold unchanged fails
    // here; ByteDiff's output is attached to the failure.
    EXPECT_EQ(0, std::memcmp(&record, &probe->Record(), sizeof record)) << ByteDiff(record, probe->Record());

    // An edit reaches the record; nothing else changes.
    probe->As<wxSpinCtrl>(Ctl::StZero)->SetValue(1520);
    // ChangeValue sets the text without a text event, so only the next ToConfig carries the 7 into
    // BattLows.
    probe->LogTextCtrl(&Zelto_ConfigMainFrame::m_textCtrlBattLows)->ChangeValue("7");
    probe->ToConfig();
    // The expected record is the shown one with just the two edited fields changed, so an edit
    // that also moves another field fails the comparison.
    EEConfig edited = record;
    edited.StickZero = 1520;
    edited.BattLows = 7;
    EXPECT_EQ(0, std::memcmp(&edited, &probe->Record(), sizeof edited)) << ByteDiff(edited, probe->Record());
}

// Values without an item never select an invalid one and come back unchanged.
TEST_P(MappingWindowTest, ValuesWithoutAnItemKept)
{
    NoUnexpectedDialogs noDialogs;
    EEConfig record = ShowableRecord();
    // Each of these fields gets a value that no item of its control stands for.
    record.Timing = 9;
    record.LiCellCount = 20;
    record.CutOffVoltageNr = 6;
    record.PowerCutOffType = 5;
    record.BattType = 8;
    record.DisableGovMode = 4;
    record.StartupBehave = 6;
    record.SigInType = 7;
    record.FuncModeID2 = 3;
    record.TeleType = 0;
    record.Autotiming = 2;
    record.FreeRunDemand = 2;
    record.LockSetup = 0x10;
    record.CurGovOn = 2;
    record.ProgrammedMode = 0x70;
    record.MinStartPwm = 50;  // the initial torque is not Normal: 5 % at most
    probe->Record() = record;
    probe->ToWidgets();
    // Such values leave a choice with no selection, wxNOT_FOUND, instead of an item that would
    // change the value on read-back.
    EXPECT_EQ(wxNOT_FOUND, Choice(Ctl::Timing));
    EXPECT_EQ(wxNOT_FOUND, Choice(Ctl::TeleType));
    // The frame holds the record's TeleType of 0 apart from the choice, which shows nothing.
    EXPECT_EQ(0, probe->ReservedTeleType());
    probe->ToConfig();
    EXPECT_EQ(0, std::memcmp(&record, &probe->Record(), sizeof record)) << ByteDiff(record, probe->Record());
}

// The second channel's controls follow the record's signal input: enabled
// for every input but the single channel.
TEST_P(MappingWindowTest, SecondChannelFollowsTheSignalInput)
{
    NoUnexpectedDialogs noDialogs;
    // 0 comes twice, after 1 and after 3, so the controls must be disabled again once an earlier
    // record enabled them.
    for (const uint8_t input : {1, 0, 3, 0}) {
        EEConfig record = ShowableRecord();
        record.SigInType = input;
        probe->Record() = record;
        probe->ToWidgets();
        for (const Ctl id : {Ctl::ID2, Ctl::FuncID2})
            EXPECT_EQ(input != 0, probe->As<wxWindow>(id)->IsThisEnabled()) << "input " << int(input);
        probe->ToConfig();
        // Enabling or disabling the controls must not change what goes back into the record.
        EXPECT_EQ(0, std::memcmp(&record, &probe->Record(), sizeof record)) << ByteDiff(record, probe->Record());
    }
}

// The spin-up time on its button follows the record's throttle response.
TEST_P(MappingWindowTest, SpinUpTimeFollowsTheRecord)
{
    NoUnexpectedDialogs noDialogs;
    probe->Record() = ShowableRecord();
    probe->ToWidgets();
    // The text for ShowableRecord's SoftAccel 4 and SoftBlendingFactor 4; other values must give
    // another, non-empty text, so the button is updated on each ToWidgets.
    const wxString fast = probe->SpinUpButtonText();
    probe->Record().SoftAccel = 1;
    probe->Record().SoftBlendingFactor = 52;
    probe->ToWidgets();
    EXPECT_NE(fast, probe->SpinUpButtonText());
    EXPECT_FALSE(probe->SpinUpButtonText().empty());
}

// Random records through the real controls: the bytes passed through never
// change, and a second read and write changes nothing.
TEST_P(MappingWindowTest, SeededRandomRecordsRoundTrip)
{
    NoUnexpectedDialogs noDialogs;
    // The seed differs between the language builds but is fixed, so a failing record can be made
    // again from the same seed and n.
    std::mt19937 rng(lang() == Language::German ? 11 : 12);
    for (int n = 0; n < 25; ++n) {
        SCOPED_TRACE(n);
        EEConfig record = RandomRecord(rng);
        record.DataSetVersion = 6;  // a data set the tool edits: no gate box
        // With Crc already EECONFIG_END_MARKER the read-back shows no end-marker box, which
        // NoUnexpectedDialogs would not allow.
        record.Crc = EECONFIG_END_MARKER;
        probe->Record() = record;
        probe->ToWidgets();
        probe->ToConfig();
        // After one pass only the spans the mapping passes through must match the random input, as
        // a random mapped value can be one the controls do not hold; the second pass must then
        // leave the whole record as the first left it.
        const EEConfig once = probe->Record();
        const auto* a = reinterpret_cast<const uint8_t*>(&record);
        const auto* b = reinterpret_cast<const uint8_t*>(&once);
        for (const mapping::FieldSpan& f : mapping::PassedThrough())
            for (size_t i = f.offset; i < f.offset + f.size; ++i)
                ASSERT_EQ(a[i], b[i]) << f.name;
        probe->ToWidgets();
        probe->ToConfig();
        ASSERT_EQ(0, std::memcmp(&once, &probe->Record(), sizeof once)) << ByteDiff(once, probe->Record());
    }
}

TEST_P(MappingWindowTest, EndMarkerWarnedOnceAndSet)
{
    // Caption and message come from the text set of the build's language.
    const MappingText& text = MappingTextFor(lang());
    probe->Record() = ShowableRecord();
    // With this Crc the first read-back shows one information box, parented to the frame, and sets
    // Crc to EECONFIG_END_MARKER and Signature to EECONFIG_SIGNATURE.
    probe->Record().Crc = 0xFFFF;
    probe->ToWidgets();
    SeenBox seen;
    wxTEST_DIALOG(probe->ToConfig(), ExpectBox(&seen));
    EXPECT_EQ(1, seen.shown);
    EXPECT_EQ(wxString(text.endMarkerCaption), seen.caption);
    EXPECT_EQ(wxString(text.endMarkerMessage), seen.message);
    // Only the button and icon bits are compared, so other style flags of the box do not matter.
    EXPECT_EQ(wxOK | wxICON_INFORMATION, seen.style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK));
    EXPECT_EQ(frame, seen.parent);
    EXPECT_EQ(EECONFIG_END_MARKER, probe->Record().Crc);
    EXPECT_EQ(EECONFIG_SIGNATURE, probe->Record().Signature);

    // Once Crc holds the marker, a second read-back shows no box and keeps it.
    NoUnexpectedDialogs noDialogs;
    probe->ToConfig();
    EXPECT_EQ(EECONFIG_END_MARKER, probe->Record().Crc);
}

TEST_P(MappingWindowTest, NothingMovesWhileTheWorkerMayTouchTheRecord)
{
    NoUnexpectedDialogs noDialogs;
    probe->Record() = ShowableRecord();
    probe->Record().Crc = 0xFFFF;
    // While the stage is Reading the worker may use the record, so ToWidgets must not show its
    // PropPosMechAdjust of 1234 and ToConfig must neither touch Crc nor warn about it.
    probe->SetBusy(true);
    probe->ToWidgets();
    EXPECT_NE(1234, Spin(Ctl::PropMechAdjust));
    probe->ToConfig();
    EXPECT_EQ(0xFFFF, probe->Record().Crc);
    probe->SetBusy(false);
}

// The LiPo+HV button from exactly its first firmware on, also after a record
// of an older one.
TEST_P(MappingWindowTest, LiPoHvEnabledFromItsFirstFirmware)
{
    NoUnexpectedDialogs noDialogs;
    // The third case repeats the first after the one below it, so the button must be enabled again
    // after a record of older firmware.
    const std::pair<uint32_t, bool> cases[] = {
        {mapping::kFirstFirmwareLiPoHV, true}, {mapping::kFirstFirmwareLiPoHV - 1, false},
        {mapping::kFirstFirmwareLiPoHV, true}};
    for (const auto& [firmware, enabled] : cases) {
        probe->FwHeader().FW_Version = firmware;
        probe->Record() = ShowableRecord();
        probe->ToWidgets();
        EXPECT_EQ(enabled, probe->Control(Ctl::AccuLiPoHV)->IsThisEnabled()) << firmware;
    }
    // Pins the threshold itself, so a changed constant is caught as well as a wrong comparison.
    EXPECT_EQ(103244u, mapping::kFirstFirmwareLiPoHV);
}

// Each test runs once for the German and once for the English build; lang() tells which.
INSTANTIATE_FOR_BOTH_LANGUAGES(MappingWindowTest);

}  // namespace
