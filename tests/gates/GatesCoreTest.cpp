// The identification and compatibility decisions without a window: model
// lookup, record plausibility, version gate, telemetry alarms, BEC rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Gates.h"

namespace {

using Actions = std::vector<ModelAction>;

// One expected entry of the model lookup: the family key, the type and the exact ordered action
// list that LookupModel must return. The vectors are compared element by element, so order and
// repeats count. For example, 0x44/0x650 lists CurLimitTo(110) twice, and 0x135/0x1651 lists
// kBecOff before kBecOn.
struct RowCase {
    uint32_t family;
    uint32_t type;
    Actions actions;  // family-wide and row actions, in order
};

// Every row of the lookup with its actions.
const std::vector<RowCase> kRows = {
    {0x19, 0x350, {PresetNumbers(4, 3), CurLimitTo(60), kBecOn}},
    {0x43, 0x650, {CurLimitTo(110)}},
    {0x43, 0x750, {CurLimitTo(110)}},
    {0x43, 0x950, {CurLimitTo(110)}},
    {0x44, 0x650, {kBecOn, CurLimitTo(110), PresetNumbers(5, 4), CurLimitTo(110)}},
    {0x44, 0x850, {kBecOn, CurLimitTo(110)}},
    {0x44, 0x65A, {kBecOn, CurLimitTo(110)}},
    {0x44, 0x65B, {kBecOn, CurLimitTo(110)}},
    {0x45, 0x950, {kBecOn, CurLimitTo(160)}},
    {0x45, 0x1350, {kBecOn, CurLimitTo(180)}},
    {0x45, 0x95B, {kBecOn, CurLimitTo(150)}},
    {0x45, 0x135B, {kBecOn, CurLimitTo(170)}},
    {0x53, 0x600, {kBecOff}},
    {0x53, 0x60A, {kBecOff}},
    {0x53, 0x60B, {kBecOff}},
    {0x53, 0x900, {kBecOff, CurLimitTo(140)}},
    {0x53, 0x90A, {kBecOff, CurLimitTo(120)}},
    {0x53, 0x90B, {kBecOff, CurLimitTo(120)}},
    {0x53, 0x1200, {kBecOff, CurLimitTo(180)}},
    {0x53, 0x120A, {kBecOff, CurLimitTo(150)}},
    {0x53, 0x120B, {kBecOff, CurLimitTo(150)}},
    {0x53, 0x120C, {kBecOff, CurLimitTo(230)}},
    {0x53, 0x120F, {kBecOff, CurLimitTo(300)}},
    {0x55, 0x850, {kBecOn, CurLimitTo(160)}},
    {0x56, 0x13A1, {kBecOn, CurLimitTo(230)}},
    {0x135, 0x1650, {kBecOff, CurLimitTo(240)}},
    {0x135, 0x1651, {kBecOff, kBecOn, CurLimitTo(240)}},
    {0x135, 0x165A, {kBecOff, CurLimitTo(200)}},
    {0x135, 0x165B, {kBecOff, CurLimitTo(200)}},
    {0x135, 0x165F, {kBecOff, CurLimitTo(180)}},
    {0x135, 0x2050, {kBecOff, CurLimitTo(280)}},
    {0x135, 0x2051, {kBecOff, kBecOn, CurLimitTo(280)}},
    {0x135, 0x3250, {kBecOff, CurLimitTo(500)}},
    {0x135, 0x3251, {kBecOff, CurLimitTo(500)}},
    {0x8110, 0x1600, {kBecOff, CurLimitTo(200)}},
    {0x8110, 0x160A, {kBecOff, CurLimitTo(200)}},
    {0x8110, 0x160B, {kBecOff, CurLimitTo(200)}},
    {0x8110, 0x160F, {kBecOff, CurLimitTo(165)}},
    {0x8110, 0x2000, {kBecOff, CurLimitTo(260)}},
    {0x8110, 0x3200, {kBecOff, CurLimitTo(400)}},
};

std::string Describe(uint32_t family, uint32_t type)
{
    // The longest label is "family 0x" plus eight hex digits, " type 0x" plus eight more, and the
    // terminator: 34 characters, which fits in 48.
    char text[48];
    std::snprintf(text, sizeof text, "family 0x%X type 0x%X", family, type);
    return text;
}

// Every row is looked up in both languages and must give its listed actions, no notice and a
// non-null text. English runs first in the inner loop, so a German text for the same row must
// already be in the set of English texts.
TEST(ModelLookup, EveryRowGivesItsActionsAndItsOwnText)
{
    std::set<std::wstring> texts;
    for (const RowCase& row : kRows) {
        for (Language lang : {Language::English, Language::German}) {
            const ModelLookup model = LookupModel(row.type, row.family, lang);
            SCOPED_TRACE(Describe(row.family, row.type));
            EXPECT_EQ(row.actions, model.actions);
            EXPECT_FALSE(model.notify);
            ASSERT_NE(nullptr, model.text);
            if (lang == Language::English)
                texts.insert(model.text);
            else
                EXPECT_TRUE(texts.count(model.text)) << "model names are the same in both languages";
        }
    }
    // The set drops duplicates, so a size equal to the 40 rows proves that no two rows share a
    // model text.
    EXPECT_EQ(kRows.size(), texts.size()) << "every row has a text of its own";
}

// 0x54 shares the rows of 0x53, 0x136 those of 0x135.
TEST(ModelLookup, SecondFamilyKeysShareTheirGroup)
{
    for (const RowCase& row : kRows) {
        // The second key is chosen per row: 0x53 pairs with 0x54 and 0x135 with 0x136. Any other
        // family yields 0, which skips the row. Both keys must give the same actions and text
        // content.
        const uint32_t twin = row.family == 0x53 ? 0x54 : row.family == 0x135 ? 0x136 : 0;
        if (!twin)
            continue;
        const ModelLookup a = LookupModel(row.type, row.family, Language::English);
        const ModelLookup b = LookupModel(row.type, twin, Language::English);
        EXPECT_EQ(a.actions, b.actions) << Describe(twin, row.type);
        EXPECT_STREQ(a.text, b.text);
    }
}

// The expected result for a type that has no row in the given family. placeholder true means a
// non-null per-family placeholder text. False means a null text, which the caller replaces with
// HW_Type in hexadecimal.
struct FallbackCase {
    uint32_t family;
    Actions actions;  // the family-wide ones only
    bool placeholder;  // else HW_Type in hexadecimal
    bool notify;
};

TEST(ModelLookup, TypeWithoutARowGetsTheFamilyFallback)
{
    // Families 0x55 and 0x56 switch BEC on without a notice or a placeholder. 0x20, 0x0 and 0x8111
    // have no group at all, so their action list is empty.
    const std::vector<FallbackCase> cases = {
        {0x19, {}, true, true},
        {0x43, {CurLimitTo(110)}, true, true},
        {0x44, {kBecOn, CurLimitTo(110)}, true, true},
        {0x45, {kBecOn}, true, true},
        {0x53, {kBecOff}, true, true},
        {0x54, {kBecOff}, true, true},
        {0x55, {kBecOn}, false, false},
        {0x56, {kBecOn}, false, false},
        {0x135, {kBecOff}, true, true},
        {0x136, {kBecOff}, true, true},
        {0x8110, {kBecOff}, true, true},
        // No group: notice and hexadecimal text, nothing switched.
        {0x20, {}, false, true},
        {0x0, {}, false, true},
        {0x8111, {}, false, true},
    };
    // These sets collect the placeholder texts per language over every case and every probe type,
    // so their sizes count the distinct placeholders.
    std::set<std::wstring> placeholdersEn, placeholdersDe;
    for (const FallbackCase& c : cases) {
        // None of these types is a row type. 0x351 sits next to row type 0x350 of family 0x19, so
        // the lookup must match the type exactly and not a nearby value.
        for (uint32_t type : {0x0u, 0x123u, 0x351u, 0xFFFFFFFFu}) {
            SCOPED_TRACE(Describe(c.family, type));
            const ModelLookup en = LookupModel(type, c.family, Language::English);
            const ModelLookup de = LookupModel(type, c.family, Language::German);
            EXPECT_EQ(c.actions, en.actions);
            EXPECT_EQ(c.notify, en.notify);
            EXPECT_EQ(c.notify, de.notify);
            if (!c.placeholder) {
                EXPECT_EQ(nullptr, en.text);
                EXPECT_EQ(nullptr, de.text);
                continue;
            }
            ASSERT_NE(nullptr, en.text);
            ASSERT_NE(nullptr, de.text);
            // Placeholders differ between the two languages, unlike row texts, which are identical
            // in both.
            EXPECT_STRNE(en.text, de.text);
            placeholdersEn.insert(en.text);
            placeholdersDe.insert(de.text);
        }
    }
    // 0x53/0x54 and 0x135/0x136 share one: seven placeholders in each language.
    EXPECT_EQ(7u, placeholdersEn.size());
    EXPECT_EQ(7u, placeholdersDe.size());
    // No known row may produce a placeholder text, so an unmatched type is always distinguishable
    // from a matched one.
    for (const RowCase& row : kRows)
        EXPECT_FALSE(placeholdersEn.count(LookupModel(row.type, row.family, Language::English).text));
}

TEST(ModelLookup, FamilyKeyClearsBits16To19Only)
{
    // Only the mask of bits 16 to 19 is cleared. For example, 0x801F0044 keeps bits 31 and 20 and
    // becomes 0x80100044, and 0xFFFFFFFF becomes 0xFFF0FFFF.
    EXPECT_EQ(0x44u, ModelFamilyOf(0x000F0044));
    EXPECT_EQ(0x44u, ModelFamilyOf(0x00050044));
    EXPECT_EQ(0x80100044u, ModelFamilyOf(0x801F0044));
    EXPECT_EQ(0xFFF0FFFFu, ModelFamilyOf(0xFFFFFFFF));
    // Bit 20 is kept: such a family has no group.
    const ModelLookup model = LookupModel(0x650, ModelFamilyOf(0x00100044), Language::English);
    EXPECT_TRUE(model.notify);
    EXPECT_EQ(nullptr, model.text);
}

TEST(ModelLookup, HexTypeTextIsUpperCaseWithoutPrefixOrLeadingZeros)
{
    // Zero still gives one digit, "0", rather than an empty string.
    EXPECT_EQ(L"0", HexTypeText(0));
    EXPECT_EQ(L"ABC12", HexTypeText(0xABC12));
    EXPECT_EQ(L"650", HexTypeText(0x00000650));
    EXPECT_EQ(L"FFFFFFFF", HexTypeText(0xFFFFFFFF));
}

// ---- Record plausibility ---------------------------------------------------

EEConfig PlausibleRecord()
{
    // The record is zero-initialised. Then only the three fields the consistency check reads are
    // set to in-range values, and each case overrides exactly those three.
    EEConfig c{};
    c.Id = 0xFA;
    c.StickRange = 1000;
    c.CurrentGain = 512;
    return c;
}

// From the cases: stick range is accepted from 150 to 3000 inclusive, current gain must be
// nonzero, and Id must equal 0xFA exactly. The erased record (all 0xFF) fails on both Id and stick
// range.
TEST(RecordConsistency, IdStickRangeAndCurrentGainDecide)
{
    struct Case {
        const char* what;
        uint8_t id;
        uint16_t stickRange;
        uint16_t currentGain;
        bool consistent;
    };
    const Case cases[] = {
        {"plausible", 0xFA, 1000, 512, true},
        {"stick range 150", 0xFA, 150, 512, true},
        {"stick range 3000", 0xFA, 3000, 512, true},
        {"stick range 149", 0xFA, 149, 512, false},
        {"stick range 3001", 0xFA, 3001, 512, false},
        {"stick range 0", 0xFA, 0, 512, false},
        {"stick range 65535", 0xFA, 65535, 512, false},
        {"current gain 0", 0xFA, 1000, 0, false},
        {"current gain 1", 0xFA, 1000, 1, true},
        {"current gain 65535", 0xFA, 1000, 65535, true},
        {"id 0xFB", 0xFB, 1000, 512, false},
        {"id 0xF9", 0xF9, 1000, 512, false},
        {"id 0", 0x00, 1000, 512, false},
        {"erased record", 0xFF, 0xFFFF, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        EEConfig record = PlausibleRecord();
        record.Id = c.id;
        record.StickRange = c.stickRange;
        record.CurrentGain = c.currentGain;
        EXPECT_EQ(c.consistent, RecordIsConsistent(record)) << c.what;
    }
}

// Data set version, signature and BEC voltage take extreme values here, yet the record stays
// consistent, because only Id, stick range and current gain are checked.
TEST(RecordConsistency, OtherFieldsDoNotMatter)
{
    EEConfig record = PlausibleRecord();
    record.DataSetVersion = 200;
    record.Signature = 0;
    record.BecVoltage = 255;
    EXPECT_TRUE(RecordIsConsistent(record));
}

// ---- Version gate -----------------------------------------------------------

TEST(CompatGate, DataSetThenFirmware)
{
    // A data set above 8 gives UpdateTool whatever the firmware. A data set of 4 or below gives
    // UpdateFirmware. Between those, the firmware must be at least 103229, so {6, 103228} fails by
    // one.
    struct Case {
        unsigned dataSet;
        uint32_t fw;
        CompatGate gate;
    };
    const Case cases[] = {
        {9, 200000, CompatGate::UpdateTool},
        {255, 103300, CompatGate::UpdateTool},
        {9, 0, CompatGate::UpdateTool},  // the data set is looked at first
        {4, 200000, CompatGate::UpdateFirmware},
        {0, 200000, CompatGate::UpdateFirmware},
        {5, 103229, CompatGate::Pass},
        {8, 103229, CompatGate::Pass},
        {6, 103228, CompatGate::UpdateFirmware},
        {6, 103229, CompatGate::Pass},
        {6, 0, CompatGate::UpdateFirmware},
        // A loaded configuration file counts as firmware 200000.
        {5, 200000, CompatGate::Pass},
        {8, 200000, CompatGate::Pass},
        {7, 0xFFFFFFFF, CompatGate::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.gate, CompatGateFor(c.dataSet, c.fw)) << "data set " << c.dataSet << ", firmware " << c.fw;
}

TEST(ClosingGates, AfterConnectDataSetThenFirmwareAndSignature)
{
    // After a connect, a data set of 9 or more gives ToolTooOld even with a zero signature. Data
    // sets 5 to 8 need firmware 103229 or above and a signature equal to EECONFIG_SIGNATURE;
    // otherwise the result is UpdateEsc.
    struct Case {
        unsigned dataSet;
        uint32_t fw;
        uint16_t signature;
        ClosingGate gate;
    };
    const Case cases[] = {
        {9, 200000, EECONFIG_SIGNATURE, ClosingGate::ToolTooOld},
        {9, 103228, 0, ClosingGate::ToolTooOld},
        {8, 103228, EECONFIG_SIGNATURE, ClosingGate::UpdateEsc},
        {8, 103229, EECONFIG_SIGNATURE, ClosingGate::Pass},
        {6, 103229, 0xFAB0, ClosingGate::UpdateEsc},
        {6, 103229, 0xB1FA, ClosingGate::UpdateEsc},
        // A data set of 4 or older is not looked at here (the version gate
        // reports it).
        {4, 103300, EECONFIG_SIGNATURE, ClosingGate::Pass},
        {0, 103300, EECONFIG_SIGNATURE, ClosingGate::Pass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.gate, ConnectClosingGate(c.dataSet, c.fw, c.signature))
            << "data set " << c.dataSet << ", firmware " << c.fw << ", signature " << c.signature;
}

TEST(ClosingGates, AfterReadDataSetOnly)
{
    // The read gate looks only at the data set: 9 or more gives ToolTooOld, 5 to 8 passes, and 4
    // or below gives DataSetMismatch. The connect gate, by contrast, passes 4 or below.
    EXPECT_EQ(ClosingGate::ToolTooOld, ReadClosingGate(9));
    EXPECT_EQ(ClosingGate::ToolTooOld, ReadClosingGate(255));
    EXPECT_EQ(ClosingGate::Pass, ReadClosingGate(8));
    EXPECT_EQ(ClosingGate::Pass, ReadClosingGate(5));
    EXPECT_EQ(ClosingGate::DataSetMismatch, ReadClosingGate(4));
    EXPECT_EQ(ClosingGate::DataSetMismatch, ReadClosingGate(0));
}

// ---- Telemetry alarms --------------------------------------------------------

TEST(TelemetryAlarms, ByProtocolItemAndFirmware)
{
    // The capacity alarm is on for all three protocol items at any firmware. Voltage and current
    // are on only for HottV4 and MsbV2 from firmware 103293, and the address row only for MsbV2
    // from 103293. Any other item index, including -1, expects the value-initialised all-false
    // struct.
    struct Case {
        int item;
        uint32_t fw;
        TelemetryAlarms alarms;  // capacity, voltage, current, address row
    };
    const Case cases[] = {
        {kTeleItemHottV4, 103292, {true, false, false, false}},
        {kTeleItemHottV4, 103293, {true, true, true, false}},
        {kTeleItemHottV4, 200000, {true, true, true, false}},
        {kTeleItemHottV4, 0, {true, false, false, false}},
        {kTeleItemJetiExBus, 103292, {true, false, false, false}},
        {kTeleItemJetiExBus, 103293, {true, false, false, false}},
        {kTeleItemJetiExBus, 200000, {true, false, false, false}},
        {kTeleItemMsbV2, 103292, {true, false, false, false}},
        {kTeleItemMsbV2, 103293, {true, true, true, true}},
        {kTeleItemMsbV2, 200000, {true, true, true, true}},
        {-1, 200000, {}},  // no selection
        {0, 200000, {}},
        {1, 200000, {}},
        {5, 200000, {}},
        {6, 200000, {}},
        {7, 200000, {}},
        {8, 200000, {}},
        {9, 200000, {}},
        {10, 200000, {}},
        {11, 200000, {}},
    };
    for (const Case& c : cases) {
        const TelemetryAlarms got = TelemetryAlarmsFor(c.item, c.fw);
        // The fields are printed separately so that a mismatch shows which of the four flags
        // differs.
        EXPECT_EQ(c.alarms, got) << "item " << c.item << ", firmware " << c.fw << ": capacity " << got.capacity
                                 << " voltage " << got.voltage << " current " << got.current << " row "
                                 << got.showAddressRow;
    }
}

// ---- BEC rules --------------------------------------------------------------

TEST(BecRules, TemperatureRowNeedsTheBecTextAndNewFirmware)
{
    // The BEC text must be present and the firmware at least 103295; either condition alone is not
    // enough.
    EXPECT_FALSE(EnablesBecTemperature(true, 103294));
    EXPECT_TRUE(EnablesBecTemperature(true, 103295));
    EXPECT_TRUE(EnablesBecTemperature(true, 200000));
    EXPECT_FALSE(EnablesBecTemperature(false, 103295));
    EXPECT_FALSE(EnablesBecTemperature(false, 200000));
}

TEST(BecRules, SliderShowsTheRecordOnlyWhenOn)
{
    // Off always gives 0. On passes the record's value through unchanged, including 255, with no
    // clamping.
    EXPECT_EQ(74, BecSliderValue(true, 74));
    EXPECT_EQ(0, BecSliderValue(false, 74));
    EXPECT_EQ(255, BecSliderValue(true, 255));
}

// ---- Texts ------------------------------------------------------------------

TEST(GatesTexts, BothLanguages)
{
    // Both references come from GatesTextFor. The strings are compared character for character,
    // including the leading space of compatMessage and the doubled space in the German notice.
    const GatesText& en = GatesTextFor(Language::English);
    const GatesText& de = GatesTextFor(Language::German);
    EXPECT_STREQ(L" This ESC Software-Version is not suitable for this Config-Tool Version", en.compatMessage);
    EXPECT_STREQ(L" Diese Reglersoftware passt nicht zu diesem Konfigurationstool", de.compatMessage);
    EXPECT_STREQ(L"Please Update PC-Tool!!", en.compatUpdateTool);
    EXPECT_STREQ(L"Bitte PC-Tool Aktualisieren!", de.compatUpdateTool);
    EXPECT_STREQ(L"Please Update ESC-Firmware!!", en.compatUpdateFirmware);
    EXPECT_STREQ(L"Bitte aktualisieren Sie den Regler!", de.compatUpdateFirmware);
    EXPECT_STREQ(L"Error figuring out ESC-Type", en.notifyCaption);
    EXPECT_STREQ(L"Fehler Erkennung des Regler-Typs", de.notifyCaption);
    EXPECT_STREQ(L"This tool could not figure out exact ESC-Type!\n please check if tool is up to date\n and "
                 L"update/replace if newer available",
                 en.notifyMessage);
    EXPECT_STREQ(L"Dieses Tool konnte den angeschlossenen Regler nicht zuordnen!\n Pr\u00fcfen Sie die "
                 L"Aktualit\u00e4t des Tools\n und  aktualisieren sie ggf.",
                 de.notifyMessage);
    EXPECT_STREQ(L"Warning!!!", en.closingCaption);
    EXPECT_STREQ(L"Warnung!!!", de.closingCaption);
    EXPECT_STREQ(L"Please update your ESC to use this Tool!  Firmware/DataSet seems to old\n", en.closingUpdateEsc);
    // The German texts reuse the English update-ESC warning, so both languages must hold the same
    // content.
    EXPECT_STREQ(en.closingUpdateEsc, de.closingUpdateEsc);
}

}  // namespace
