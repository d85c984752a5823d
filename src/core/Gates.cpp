/*
 * Maps a device's hardware type and family key to a display text and a list of setup actions, and
 * lists every model text for a choice box. It also decides the compatibility gates from data-set
 * and firmware versions, and which telemetry alarms a firmware offers. LookupModel scans kFamilies
 * in order, takes the first family whose key matches and appends the family's actions before those
 * of the matching row. The gate functions are plain comparisons against constants from Gates.h,
 * with no shared state.
 */
#include "Gates.h"

#include <array>
#include <cstdio>
#include <span>

namespace {

// Up to three actions, unused ones None.
using Actions = std::array<ModelAction, 3>;

// One model: the HW_Type value it answers to, its fixed text in both languages, and up to three
// actions.
struct ModelRow {
    uint32_t type;
    const wchar_t* text;
    Actions actions;
};

struct ModelFamily {
    std::array<uint32_t, 2> keys;  // a second key 0: none
    Actions actions;               // family-wide, before the row's
    // Text for a type without a row, after the update notification; null:
    // HW_Type in hexadecimal without the notification.
    const wchar_t* placeholderEn;
    const wchar_t* placeholderDe;
    // A span over one of the row arrays below, so a family's row count follows from its array.
    std::span<const ModelRow> rows;
};

constexpr ModelRow kKestrel[] = {
    {.type = 0x350, .text = L"Zelto Kestrel 35", .actions = {PresetNumbers(4, 3), CurLimitTo(60), kBecOn}},
};

// Type values recur across tables (0x650 here and in the next table, 0x950 here and in the Harrier
// table, 0x850 in the next and in the Falcon table). Lookups stay unambiguous only because the
// family key picks the table first. Rows with empty actions still get their family's actions.
constexpr ModelRow kOspreyLv[] = {
    {.type = 0x650, .text = L"Zelto Osprey 65 LV", .actions = {}},
    {.type = 0x750, .text = L"Zelto Osprey 75 LV", .actions = {}},
    {.type = 0x950, .text = L"Zelto Osprey 95 LV", .actions = {}},
};

constexpr ModelRow kOsprey[] = {
    {.type = 0x650, .text = L"Zelto Osprey 65", .actions = {PresetNumbers(5, 4), CurLimitTo(110)}},
    {.type = 0x850, .text = L"Zelto Osprey 85", .actions = {}},
    {.type = 0x65A, .text = L"Zelto Osprey 65 A", .actions = {}},
    {.type = 0x65B, .text = L"Zelto Osprey 65 B", .actions = {}},
};

constexpr ModelRow kHarrier[] = {
    {.type = 0x950, .text = L"Zelto Harrier 95", .actions = {CurLimitTo(160)}},
    {.type = 0x1350, .text = L"Zelto Harrier 135", .actions = {CurLimitTo(180)}},
    {.type = 0x95B, .text = L"Zelto Harrier 95 B", .actions = {CurLimitTo(150)}},
    {.type = 0x135B, .text = L"Zelto Harrier 135 B", .actions = {CurLimitTo(170)}},
};

constexpr ModelRow kCondor[] = {
    {.type = 0x600, .text = L"Zelto Condor 60", .actions = {}},
    {.type = 0x60A, .text = L"Zelto Condor 60 A", .actions = {}},
    {.type = 0x60B, .text = L"Zelto Condor 60 B", .actions = {}},
    {.type = 0x900, .text = L"Zelto Condor 90", .actions = {CurLimitTo(140)}},
    {.type = 0x90A, .text = L"Zelto Condor 90 A", .actions = {CurLimitTo(120)}},
    {.type = 0x90B, .text = L"Zelto Condor 90 B", .actions = {CurLimitTo(120)}},
    {.type = 0x1200, .text = L"Zelto Condor 120", .actions = {CurLimitTo(180)}},
    {.type = 0x120A, .text = L"Zelto Condor 120 A", .actions = {CurLimitTo(150)}},
    {.type = 0x120B, .text = L"Zelto Condor 120 B", .actions = {CurLimitTo(150)}},
    {.type = 0x120C, .text = L"Zelto Condor 120 C", .actions = {CurLimitTo(230)}},
    {.type = 0x120F, .text = L"Zelto Condor 120 F", .actions = {CurLimitTo(300)}},
};

constexpr ModelRow kFalcon[] = {
    {.type = 0x850, .text = L"Zelto Falcon 85", .actions = {CurLimitTo(160)}},
};

constexpr ModelRow kFalconHv[] = {
    {.type = 0x13A1, .text = L"Zelto Falcon 130 HV", .actions = {CurLimitTo(230)}},
};

constexpr ModelRow kAlbatross[] = {
    {.type = 0x1650, .text = L"Zelto Albatross 165", .actions = {CurLimitTo(240)}},
    {.type = 0x1651, .text = L"Zelto Albatross 165 BEC", .actions = {kBecOn, CurLimitTo(240)}},
    {.type = 0x165A, .text = L"Zelto Albatross 165 A", .actions = {CurLimitTo(200)}},
    {.type = 0x165B, .text = L"Zelto Albatross 165 B", .actions = {CurLimitTo(200)}},
    {.type = 0x165F, .text = L"Zelto Albatross 165 F", .actions = {CurLimitTo(180)}},
    {.type = 0x2050, .text = L"Zelto Albatross 205", .actions = {CurLimitTo(280)}},
    {.type = 0x2051, .text = L"Zelto Albatross 205 BEC", .actions = {kBecOn, CurLimitTo(280)}},
    {.type = 0x3250, .text = L"Zelto Albatross 325", .actions = {CurLimitTo(500)}},
    {.type = 0x3251, .text = L"Zelto Albatross 325 X", .actions = {CurLimitTo(500)}},
};

constexpr ModelRow kTitan[] = {
    {.type = 0x1600, .text = L"Zelto Titan 160", .actions = {CurLimitTo(200)}},
    {.type = 0x160A, .text = L"Zelto Titan 160 A", .actions = {CurLimitTo(200)}},
    {.type = 0x160B, .text = L"Zelto Titan 160 B", .actions = {CurLimitTo(200)}},
    {.type = 0x160F, .text = L"Zelto Titan 160 F", .actions = {CurLimitTo(165)}},
    {.type = 0x2000, .text = L"Zelto Titan 200", .actions = {CurLimitTo(260)}},
    {.type = 0x3200, .text = L"Zelto Titan 320", .actions = {CurLimitTo(400)}},
};

// The first family with a matching key wins. Two families carry a second key, and the two with
// null placeholders give a type without a row neither a text nor a notification.
constexpr ModelFamily kFamilies[] = {
    {.keys = {0x19, 0},
     .actions = {},
     .placeholderEn = L"Zelto Kestrel (unknown type)",
     .placeholderDe = L"Zelto Kestrel (unbekannter Typ)",
     .rows = kKestrel},
    {.keys = {0x43, 0},
     .actions = {CurLimitTo(110)},
     .placeholderEn = L"Zelto Osprey LV (unknown type)",
     .placeholderDe = L"Zelto Osprey LV (unbekannter Typ)",
     .rows = kOspreyLv},
    {.keys = {0x44, 0},
     .actions = {kBecOn, CurLimitTo(110)},
     .placeholderEn = L"Zelto Osprey (unknown type)",
     .placeholderDe = L"Zelto Osprey (unbekannter Typ)",
     .rows = kOsprey},
    {.keys = {0x45, 0},
     .actions = {kBecOn},
     .placeholderEn = L"Zelto Harrier (unknown type)",
     .placeholderDe = L"Zelto Harrier (unbekannter Typ)",
     .rows = kHarrier},
    {.keys = {0x53, 0x54},
     .actions = {kBecOff},
     .placeholderEn = L"Zelto Condor (unknown type)",
     .placeholderDe = L"Zelto Condor (unbekannter Typ)",
     .rows = kCondor},
    {.keys = {0x55, 0}, .actions = {kBecOn}, .placeholderEn = nullptr, .placeholderDe = nullptr, .rows = kFalcon},
    {.keys = {0x56, 0}, .actions = {kBecOn}, .placeholderEn = nullptr, .placeholderDe = nullptr, .rows = kFalconHv},
    {.keys = {0x135, 0x136},
     .actions = {kBecOff},
     .placeholderEn = L"Zelto Albatross (unknown type)",
     .placeholderDe = L"Zelto Albatross (unbekannter Typ)",
     .rows = kAlbatross},
    {.keys = {0x8110, 0},
     .actions = {kBecOff},
     .placeholderEn = L"Zelto Titan (unknown type)",
     .placeholderDe = L"Zelto Titan (unbekannter Typ)",
     .rows = kTitan},
};

// Copies only the entries whose kind is not None, keeping their order.
void Append(std::vector<ModelAction>& out, const Actions& actions)
{
    for (const ModelAction& a : actions)
        if (a.kind != ModelAction::None)
            out.push_back(a);
}

}  // namespace

// Example: type 0x650 in family 0x44 matches the third family. Its kBecOn and CurLimitTo(110) are
// appended, then the row's PresetNumbers(5, 4) and CurLimitTo(110), giving four actions and that
// row's text. Type 0x651 in the same family finds no row: the family's two actions stay, the
// placeholder text is chosen and notify is set.
ModelLookup LookupModel(uint32_t type, uint32_t family, Language lang)
{
    ModelLookup result;
    for (const ModelFamily& group : kFamilies) {
        // A second key of 0 means none, so a family value of 0 matches no entry here.
        if (family != group.keys[0] && (group.keys[1] == 0 || family != group.keys[1]))
            continue;
        Append(result.actions, group.actions);
        for (const ModelRow& row : group.rows) {
            if (row.type == type) {
                Append(result.actions, row.actions);
                result.text = row.text;
                return result;
            }
        }
        result.text = lang == Language::German ? group.placeholderDe : group.placeholderEn;
        result.notify = result.text != nullptr;
        return result;
    }
    // No family matched: the actions stay empty and notify is set, while text keeps ModelLookup's
    // default.
    result.notify = true;
    return result;
}

// For each family in table order, adds every row's text and then the placeholder in the chosen
// language if there is one. Row texts are the same in both languages. With the tables above this
// gives 40 row texts and 7 placeholders, 47 entries.
std::vector<const wchar_t*> ModelTexts(Language lang)
{
    std::vector<const wchar_t*> texts;
    for (const ModelFamily& group : kFamilies) {
        for (const ModelRow& row : group.rows)
            texts.push_back(row.text);
        if (const wchar_t* placeholder = lang == Language::German ? group.placeholderDe : group.placeholderEn)
            texts.push_back(placeholder);
    }
    return texts;
}

std::wstring HexTypeText(uint32_t hwType)
{
    wchar_t text[16];
    // Upper-case hexadecimal without a prefix or padding: 0x1650 gives "1650" and 0x65A gives
    // "65A". Sixteen characters hold any 32-bit value, at most 8 digits plus the terminator.
    std::swprintf(text, std::size(text), L"%X", static_cast<unsigned>(hwType));
    return text;
}

// Checked in order. A data set newer than kDataSetNewest asks for a newer tool even when the
// firmware is also too old; otherwise an older data set, or firmware at or below
// kFwOldestUnsupported, asks for a firmware update.
CompatGate CompatGateFor(unsigned dataSetVersion, uint32_t fwVersion)
{
    if (dataSetVersion > kDataSetNewest)
        return CompatGate::UpdateTool;
    if (dataSetVersion < kDataSetOldest || fwVersion <= kFwOldestUnsupported)
        return CompatGate::UpdateFirmware;
    return CompatGate::Pass;
}

// Unlike CompatGateFor, an old data set alone does not stop a connect here, but a signature other
// than EECONFIG_SIGNATURE does.
ClosingGate ConnectClosingGate(unsigned dataSetVersion, uint32_t fwVersion, uint16_t signature)
{
    if (dataSetVersion > kDataSetNewest)
        return ClosingGate::ToolTooOld;
    if (fwVersion <= kFwOldestUnsupported || signature != EECONFIG_SIGNATURE)
        return ClosingGate::UpdateEsc;
    return ClosingGate::Pass;
}

// After a read only the data-set version is judged; the firmware is not compared.
ClosingGate ReadClosingGate(unsigned dataSetVersion)
{
    if (dataSetVersion > kDataSetNewest)
        return ClosingGate::ToolTooOld;
    if (dataSetVersion < kDataSetOldest)
        return ClosingGate::DataSetMismatch;
    return ClosingGate::Pass;
}

// newFirmware needs a version strictly above kFwTelemetryAlarms. Example: kTeleItemMsbV2 with old
// firmware sets capacity only, and with new firmware also sets voltage, current and the address
// row. Any item other than the three listed gets no alarms.
TelemetryAlarms TelemetryAlarmsFor(int teleItem, uint32_t fwVersion)
{
    TelemetryAlarms alarms;
    const bool newFirmware = fwVersion > kFwTelemetryAlarms;
    switch (teleItem) {
    case kTeleItemHottV4:
        alarms.capacity = true;
        alarms.voltage = alarms.current = newFirmware;
        break;
    case kTeleItemJetiExBus:
        alarms.capacity = true;
        break;
    case kTeleItemMsbV2:
        alarms.capacity = true;
        alarms.voltage = alarms.current = alarms.showAddressRow = newFirmware;
        break;
    default:
        break;
    }
    return alarms;
}
