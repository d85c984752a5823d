// The identification and compatibility gates in the real main window, both
// language builds: the model text, the BEC and current-limit controls
// following the model, the telemetry alarms, and the boxes.
#include <wx/choice.h>
#include <wx/modalhook.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Gates.h"
#include "WindowFixture.h"

std::atomic<int> g_workerBodyResult{0};
std::atomic<int> g_workerBodies{0};

// Reaches the window's gate operations and the members they use.
class GatesProbe {
public:
    explicit GatesProbe(Zelto_ConfigMainFrame& frame) : f(frame) {}

    // As a connect shows the model: the type box cleared, then the text.
    void ShowType(unsigned type, unsigned fwVariant)
    {
        f.m_textCtrlType->Clear();
        f.m_textCtrlType->WriteText(f.GetTypeString(type, ModelFamilyOf(fwVariant)));
    }
    wxString TypeString(unsigned type, unsigned family) { return f.GetTypeString(type, family); }
    void EnableBec(bool ena) { f.EnableBecSettings(ena); }
    bool Consistent() { return f.CheckDataConsistency(); }
    bool Compat() { return f.CheckCompat(); }
    bool WarnAndClose(bool afterConnect) { return f.WarnAndCloseIfUnsuitable(afterConnect); }

    EEConfig& Record() { return f.Config; }
    Boot_Header_t& HwHeader() { return f.m_HW_Fileheader; }
    FW_Header_t& FwHeader() { return f.m_FW_FileheaderTarget; }
    int P() const { return f.TargetSpecificUserPGain; }
    int I() const { return f.TargetSpecificUserIGain; }
    const wchar_t* TypeStr() const { return f.m_TypeStr; }

private:
    Zelto_ConfigMainFrame& f;
};

namespace {

constexpr long kBoxKind = wxOK | wxCANCEL | wxYES_NO | wxICON_MASK;

class GatesWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        gates = std::make_unique<GatesProbe>(*frame);
        gates->Record().BecVoltage = 74;
        gates->FwHeader().FW_Version = 103300;
        gates->Record().DataSetVersion = 6;
    }
    void TearDown() override
    {
        gates.reset();
        WindowTest::TearDown();
    }

    const GatesText& Text() const { return GatesTextFor(lang()); }

    // The controls that EnableBecSettings switches with its argument.
    std::vector<wxWindow*> BecControls() const
    {
        ConfigWindowProbe& f = *frame;
        return {f.m_staticText54,         f.m_textCtrlBecVoltage, f.m_staticTextBecVoltage, f.m_staticTextBECVoltage,
                f.m_textCtrlBECSpgMin,    f.m_textCtrlBECSpgMax,  f.m_sliderBECVoltage,     f.m_staticTextBECTemp};
    }
    void ExpectBec(bool on, const std::string& where) const
    {
        for (wxWindow* w : BecControls())
            EXPECT_EQ(on, w->IsThisEnabled()) << where << ": " << w->GetName();
        wxSlider* slider = frame->m_sliderBECVoltage;
        // Off sets 0, which the slider shows as its minimum.
        EXPECT_EQ(on ? 74 : slider->GetMin(), slider->GetValue()) << where;
    }
    void ExpectCurLimitRange(int max, const std::string& where) const
    {
        EXPECT_EQ(1, frame->m_spinCtrlCurLimit->GetMin()) << where;
        EXPECT_EQ(max, frame->m_spinCtrlCurLimit->GetMax()) << where;
    }
    void ExpectPresetNumbers(int p, int i, const std::string& where = {}) const
    {
        EXPECT_EQ(p, gates->P()) << where;
        EXPECT_EQ(i, gates->I()) << where;
    }
    // The model lookup as a connect runs it, answering the update notice.
    void ShowTypeWithNotice(unsigned type, unsigned fwVariant)
    {
        SeenBox seen;
        wxTEST_DIALOG(gates->ShowType(type, fwVariant), ExpectBox(&seen));
        EXPECT_EQ(1, seen.shown);
        EXPECT_EQ(Text().notifyCaption, seen.caption);
        EXPECT_EQ(Text().notifyMessage, seen.message);
        EXPECT_EQ(wxOK | wxICON_INFORMATION, seen.style & kBoxKind);
    }
    std::vector<wxTextCtrl*> BecTemperature() const { return {frame->m_textCtrlTempBecMin, frame->m_textCtrlTempBecMax}; }

    std::unique_ptr<GatesProbe> gates;
    NoUnexpectedDialogs noDialogs;
};

// Connects of several models one after the other, as the connect writes the
// model text: each model switches what it names and leaves the rest.
TEST_P(GatesWindowTest, ModelTextBecAndCurrentLimitFollowTheModel)
{
    ConfigWindowProbe& f = *frame;
    struct Step {
        unsigned type;
        unsigned fwVariant;  // unmasked, as read from the header
        const wchar_t* text;
        int bec;  // 1 on, 0 off
        int curLimitMax;
        int p, i;
    };
    const Step steps[] = {
        // Bits 16 to 19 of the variant are no part of the family.
        {0x650, 0x00050044, L"Zelto Osprey 65", 1, 110, 5, 4},
        {0x900, 0x00000053, L"Zelto Condor 90", 0, 140, 5, 4},
        {0x1651, 0x000F0136, L"Zelto Albatross 165 BEC", 1, 240, 5, 4},
        // No range of its own: keeps the previous connect's.
        {0x600, 0x00000054, L"Zelto Condor 60", 0, 240, 5, 4},
        // The preset numbers stay until another row sets them.
        {0x950, 0x00000045, L"Zelto Harrier 95", 1, 160, 5, 4},
        {0x350, 0x00000019, L"Zelto Kestrel 35", 1, 60, 4, 3},
        {0x3200, 0x00008110, L"Zelto Titan 320", 0, 400, 4, 3},
        {0x850, 0x00000055, L"Zelto Falcon 85", 1, 160, 4, 3},
    };
    for (const Step& s : steps) {
        const std::string where = wxString(s.text).utf8_string();
        gates->ShowType(s.type, s.fwVariant);
        EXPECT_EQ(wxString(s.text), f.m_textCtrlType->GetValue()) << where;
        ExpectBec(s.bec == 1, where);
        ExpectCurLimitRange(s.curLimitMax, where);
        ExpectPresetNumbers(s.p, s.i, where);
    }
}

// A type without a row of family 0x43: range 1..110, the notice, the
// family's placeholder; the BEC controls are not touched.
TEST_P(GatesWindowTest, UnknownTypeOfAKnownFamilyShowsTheNoticeAndThePlaceholder)
{
    ConfigWindowProbe& f = *frame;
    for (bool bec : {false, true}) {
        gates->EnableBec(bec);
        f.m_spinCtrlCurLimit->SetRange(1, 655);
        ShowTypeWithNotice(0x777, 0x43);
        EXPECT_EQ(wxString(LookupModel(0x777, 0x43, lang()).text), f.m_textCtrlType->GetValue());
        EXPECT_EQ(lang() == Language::German ? wxString(L"Zelto Osprey LV (unbekannter Typ)")
                                              : wxString(L"Zelto Osprey LV (unknown type)"),
                  f.m_textCtrlType->GetValue());
        ExpectBec(bec, "BEC untouched");
        ExpectCurLimitRange(110, "family range");
        ExpectPresetNumbers(4, 3);
    }
}

// Family 0x55 without a row: HW_Type in hexadecimal, no notice, BEC on.
TEST_P(GatesWindowTest, UnknownTypeOfFamily55ShowsTheHardwareTypeWithoutNotice)
{
    ConfigWindowProbe& f = *frame;
    gates->EnableBec(false);
    f.m_spinCtrlCurLimit->SetRange(1, 300);
    gates->HwHeader().HW_Type = 0x00ABC12;
    gates->ShowType(0x999, 0x55);
    EXPECT_EQ("ABC12", f.m_textCtrlType->GetValue());
    EXPECT_STREQ(L"ABC12", gates->TypeStr());
    ExpectBec(true, "family 0x55");
    ExpectCurLimitRange(300, "no row: range kept");
}

// A family without a row group: notice, then HW_Type in hexadecimal; BEC,
// range and preset numbers stay.
TEST_P(GatesWindowTest, UnknownFamilyShowsTheNoticeAndTheHardwareType)
{
    ConfigWindowProbe& f = *frame;
    gates->ShowType(0x650, 0x44);  // preset numbers 5 and 4, BEC on, range 110
    gates->EnableBec(false);
    f.m_spinCtrlCurLimit->SetRange(1, 333);
    gates->HwHeader().HW_Type = 0x0000FA0;

    ShowTypeWithNotice(0x650, 0x20);
    EXPECT_EQ("FA0", f.m_textCtrlType->GetValue());
    ExpectBec(false, "untouched");
    ExpectCurLimitRange(333, "untouched");
    ExpectPresetNumbers(5, 4);
}

// The switched controls follow the argument; the BEC temperature texts are
// only ever enabled, by a firmware above 103294 - also while the pages are
// disabled, as they are before the first connect.
TEST_P(GatesWindowTest, BecSwitchAndTheTemperatureRow)
{
    ConfigWindowProbe& f = *frame;
    ASSERT_FALSE(f.m_panelGeneral->IsThisEnabled());
    struct Case {
        uint32_t fw;
        bool tempBefore;
        bool ena;
        bool tempAfter;
    };
    const Case cases[] = {
        {103294, false, true, false},
        {103295, false, true, true},
        {200000, false, true, true},
        {103295, true, false, true},   // never disabled here
        {103295, false, false, false},
        {103294, true, true, true},
        {0, false, true, false},
    };
    for (const Case& c : cases) {
        const std::string where = "firmware " + std::to_string(c.fw) + (c.ena ? " on" : " off");
        for (wxTextCtrl* t : BecTemperature())
            t->Enable(c.tempBefore);
        gates->FwHeader().FW_Version = c.fw;
        gates->EnableBec(!c.ena);
        for (wxTextCtrl* t : BecTemperature())
            t->Enable(c.tempBefore);
        gates->EnableBec(c.ena);
        ExpectBec(c.ena, where);
        for (wxTextCtrl* t : BecTemperature())
            EXPECT_EQ(c.tempAfter, t->IsThisEnabled()) << where;
    }

    // The slider shows the record's voltage when on.
    gates->Record().BecVoltage = 60;
    gates->EnableBec(true);
    EXPECT_EQ(60, f.m_sliderBECVoltage->GetValue());
}

// Alarm controls by the telemetry item and the firmware; a passing gate
// shows no box.
TEST_P(GatesWindowTest, TelemetryAlarmsFollowTheItemAndTheFirmware)
{
    ConfigWindowProbe& f = *frame;
    struct Case {
        int item;
        uint32_t fw;
        bool capacity, voltage, current, addressRow;
    };
    const Case cases[] = {
        {kTeleItemHottV4, 103292, true, false, false, false},
        {kTeleItemHottV4, 103293, true, true, true, false},
        {kTeleItemJetiExBus, 200000, true, false, false, false},
        {kTeleItemMsbV2, 103292, true, false, false, false},
        {kTeleItemMsbV2, 103293, true, true, true, true},
        {0, 200000, false, false, false, false},
        {7, 200000, false, false, false, false},
        {10, 200000, false, false, false, false},
        {wxNOT_FOUND, 200000, false, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string where = "item " + std::to_string(c.item) + ", firmware " + std::to_string(c.fw);
        f.EnablePages(true);  // hides the address row
        for (wxWindow* w : std::initializer_list<wxWindow*>{f.m_textCtrlUBatAlarmMin, f.m_textCtrlCurrentAlarmHigh,
                                                            f.m_spinCtrlTelemAhAlarm})
            w->Enable(true);
        f.m_choiceTeleType->SetSelection(c.item);
        gates->FwHeader().FW_Version = c.fw;

        EXPECT_TRUE(gates->Compat()) << where;
        EXPECT_EQ(c.capacity, f.m_spinCtrlTelemAhAlarm->IsThisEnabled()) << where;
        EXPECT_EQ(c.voltage, f.m_textCtrlUBatAlarmMin->IsThisEnabled()) << where;
        EXPECT_EQ(c.current, f.m_textCtrlCurrentAlarmHigh->IsThisEnabled()) << where;
        EXPECT_EQ(c.addressRow, f.m_staticTextTeleAddrs->IsShown()) << where;
    }

    // Another item does not hide the row again.
    f.m_choiceTeleType->SetSelection(kTeleItemMsbV2);
    gates->FwHeader().FW_Version = 103293;
    EXPECT_TRUE(gates->Compat());
    ASSERT_TRUE(f.m_staticTextTeleAddrs->IsShown());
    f.m_choiceTeleType->SetSelection(kTeleItemHottV4);
    EXPECT_TRUE(gates->Compat());
    EXPECT_TRUE(f.m_staticTextTeleAddrs->IsShown());
}

// The version gate's boxes: OK, error icon, the caption by the reason; the
// alarm controls keep what the telemetry item gave them.
TEST_P(GatesWindowTest, GateBoxesByDataSetAndFirmware)
{
    ConfigWindowProbe& f = *frame;
    struct Case {
        unsigned dataSet;
        uint32_t fw;
        int box;  // 0 none, 1 update the tool, 2 update the firmware
    };
    const Case cases[] = {
        {9, 200000, 1}, {4, 200000, 2}, {5, 103229, 0}, {8, 103229, 0},
        {6, 103228, 2}, {6, 103229, 0}, {5, 200000, 0}, {0, 0, 2},
    };
    for (const Case& c : cases) {
        const std::string where = "data set " + std::to_string(c.dataSet) + ", firmware " + std::to_string(c.fw);
        gates->Record().DataSetVersion = static_cast<uint8_t>(c.dataSet);
        gates->FwHeader().FW_Version = c.fw;
        f.m_choiceTeleType->SetSelection(kTeleItemHottV4);
        if (c.box == 0) {
            EXPECT_TRUE(gates->Compat()) << where;
        } else {
            SeenBox seen;
            bool result = true;
            wxTEST_DIALOG(result = gates->Compat(), ExpectBox(&seen));
            EXPECT_FALSE(result) << where;
            EXPECT_EQ(1, seen.shown) << where;
            EXPECT_EQ(Text().compatMessage, seen.message) << where;
            EXPECT_EQ(c.box == 1 ? Text().compatUpdateTool : Text().compatUpdateFirmware, seen.caption) << where;
            EXPECT_EQ(wxOK | wxICON_ERROR, seen.style & kBoxKind) << where;
        }
        EXPECT_TRUE(f.m_spinCtrlTelemAhAlarm->IsThisEnabled()) << where;
        EXPECT_EQ(c.fw > 103292, f.m_textCtrlUBatAlarmMin->IsThisEnabled()) << where;
    }
}

TEST_P(GatesWindowTest, ConsistencyOfTheRecordRead)
{
    EEConfig& r = gates->Record();
    r.Id = 0xFA;
    r.CurrentGain = 1;
    for (auto [range, consistent] : {std::pair{150, true}, {3000, true}, {149, false}, {3001, false}}) {
        r.StickRange = static_cast<uint16_t>(range);
        EXPECT_EQ(consistent, gates->Consistent()) << range;
    }
    r.StickRange = 1000;
    EXPECT_TRUE(gates->Consistent());
    r.CurrentGain = 0;
    EXPECT_FALSE(gates->Consistent());
    r.CurrentGain = 1;
    r.Id = 0xFB;
    EXPECT_FALSE(gates->Consistent());
}

// A record that does not suit the tool: the warning, then the window is
// closed with force. The test takes the close event itself, so the window
// stays for the fixture.
TEST_P(GatesWindowTest, UnsuitableRecordWarnsAndClosesTheWindow)
{
    int closes = 0;
    bool couldVeto = true;
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
        ++closes;
        couldVeto = event.CanVeto();
    });
    const bool de = lang() == Language::German;
    const wchar_t* const tooOld =
        de ? L"Dieses Programm ist zur Verwendung mit dieser Reglersoftware zu alt, bitte nutzen sie das neueste "
             L"Tool!! Program wird jetzt beendet!"
           : L"This Tool is too old for the actual Device-Firmware, please use newest Tool!! Program will exit now!";
    const wchar_t* const updateEsc = L"Please update your ESC to use this Tool!  Firmware/DataSet seems to old\n";
    const wchar_t* const mismatch =
        de ? L"Der Regler-Datensatz passt nicht zu dieser Programmversion, benutzen Sie ein \u00e4lteres Programm "
             L"oder aktualisieren Sie Ihren Regler wenn m\u00f6glich! Program wird jetzt beendet!"
           : L"Data-Set does not match to this tool, User older tool or update ESC!! Program will exit now!";
    struct Case {
        bool afterConnect;
        unsigned dataSet;
        uint32_t fw;
        uint16_t signature;
        const wchar_t* warning;  // null: passes
    };
    const Case cases[] = {
        {true, 9, 200000, EECONFIG_SIGNATURE, tooOld},
        {true, 6, 103228, EECONFIG_SIGNATURE, updateEsc},
        {true, 6, 103229, 0x0000, updateEsc},
        {true, 6, 103229, EECONFIG_SIGNATURE, nullptr},
        {true, 4, 103229, EECONFIG_SIGNATURE, nullptr},
        {false, 9, 200000, EECONFIG_SIGNATURE, tooOld},
        {false, 4, 200000, EECONFIG_SIGNATURE, mismatch},
        {false, 6, 0, 0x0000, nullptr},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.afterConnect ? "connect" : "read") + ", data set " +
                                  std::to_string(c.dataSet) + ", firmware " + std::to_string(c.fw);
        gates->Record().DataSetVersion = static_cast<uint8_t>(c.dataSet);
        gates->Record().Signature = c.signature;
        gates->FwHeader().FW_Version = c.fw;
        const int closesBefore = closes;
        if (!c.warning) {
            EXPECT_FALSE(gates->WarnAndClose(c.afterConnect)) << where;
            EXPECT_EQ(closesBefore, closes) << where;
            continue;
        }
        SeenBox seen;
        bool closed = false;
        wxTEST_DIALOG(closed = gates->WarnAndClose(c.afterConnect),
                      ExpectBox(&seen, wxID_OK, [&] { EXPECT_EQ(closesBefore, closes) << "box first"; }));
        EXPECT_TRUE(closed) << where;
        EXPECT_EQ(wxString(c.warning), seen.message) << where;
        EXPECT_EQ(de ? wxString(L"Warnung!!!") : wxString(L"Warning!!!"), seen.caption) << where;
        EXPECT_EQ(wxOK | wxICON_INFORMATION, seen.style & kBoxKind) << where;
        EXPECT_EQ(closesBefore + 1, closes) << where;
        EXPECT_FALSE(couldVeto) << where << ": closed with force";
    }
}

INSTANTIATE_FOR_BOTH_LANGUAGES(GatesWindowTest);

}  // namespace
