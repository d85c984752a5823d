// Identification and compatibility decisions of the configuration tool,
// free of windows: the model lookup by firmware type and family, the
// plausibility of a record read from the ESC, the version gate for editing
// and writing, and which alarm and BEC controls the firmware supports. The
// main window only applies the results to its controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Language.h"
#include "RecordCheck.h"
#include "VexaConfig.h"

// Firmware versions (major * 100000 + minor) that gate features: the tool
// edits only firmware above kFwOldestUnsupported; the voltage and current
// telemetry alarms and the sensor-address row need one above
// kFwTelemetryAlarms, the BEC temperature row one above kFwBecTemperature.
constexpr uint32_t kFwOldestUnsupported = 103228;
constexpr uint32_t kFwTelemetryAlarms = 103292;
constexpr uint32_t kFwBecTemperature = 103294;

// Data-set versions (record layouts) this tool edits.
constexpr unsigned kDataSetOldest = 5;
constexpr unsigned kDataSetNewest = 8;

// Items of the telemetry-protocol choice that have alarms.
constexpr int kTeleItemHottV4 = 2;
constexpr int kTeleItemJetiExBus = 3;
constexpr int kTeleItemMsbV2 = 4;

// ---- Model lookup ---------------------------------------------------------

// The family key of a firmware header's FW_Variant: bits 16 to 19 cleared.
constexpr uint32_t ModelFamilyOf(uint32_t fwVariant) { return fwVariant & ~UINT32_C(0x000F0000); }

// One step of the lookup, applied by the window in order.
struct ModelAction {
    enum Kind : uint8_t { None, BecOn, BecOff, CurLimit, Presets };
    Kind kind = None;
    uint16_t first = 0;   // CurLimit: the range's maximum (minimum 1); Presets: P number
    uint16_t second = 0;  // Presets: I number

    friend bool operator==(const ModelAction&, const ModelAction&) = default;
};

constexpr ModelAction kBecOn{ModelAction::BecOn};
constexpr ModelAction kBecOff{ModelAction::BecOff};
constexpr ModelAction CurLimitTo(uint16_t max) { return {ModelAction::CurLimit, max, 0}; }
constexpr ModelAction PresetNumbers(uint16_t p, uint16_t i) { return {ModelAction::Presets, p, i}; }

struct ModelLookup {
    // Family-wide actions first, then the row's, in the order to apply.
    std::vector<ModelAction> actions;
    // Show the update notification after the actions.
    bool notify = false;
    // The model text: a row's display text or a family placeholder; null when
    // the text is the boot-loader header's HW_Type in hexadecimal (HexTypeText).
    const wchar_t* text = nullptr;
};

// The model lookup for FW_Type `type` and the family key `family`
// (ModelFamilyOf). Placeholders depend on the language; model names do not.
ModelLookup LookupModel(uint32_t type, uint32_t family, Language lang);

// Every model text LookupModel gives in `lang` (the rows' texts and the
// families' placeholders), so that the Type box can be made wide enough.
std::vector<const wchar_t*> ModelTexts(Language lang);

// HW_Type as "%X": upper-case hexadecimal digits, no prefix, no leading zeros.
std::wstring HexTypeText(uint32_t hwType);

// ---- Record and version gates --------------------------------------------

// RecordIsConsistent (RecordCheck.h): a record read from the ESC is plausible.

enum class CompatGate {
    Pass,
    UpdateTool,      // data set newer than this tool knows
    UpdateFirmware,  // data set too old, or firmware too old
};

// The version gate for editing and writing, in the order data set newer,
// data set older, firmware.
CompatGate CompatGateFor(unsigned dataSetVersion, uint32_t fwVersion);

// The gates after a record was read from the ESC, which end the program with
// a warning when the record does not suit this tool. After a connect: a data
// set newer than this tool knows, then firmware too old or a record without
// its signature. After a Read: a data set newer or older than this tool
// knows (firmware and signature are not looked at again).
enum class ClosingGate {
    Pass,
    ToolTooOld,       // data set newer than this tool knows
    UpdateEsc,        // connect: firmware too old or no signature
    DataSetMismatch,  // Read: data set older than this tool knows
};
ClosingGate ConnectClosingGate(unsigned dataSetVersion, uint32_t fwVersion, uint16_t signature);
ClosingGate ReadClosingGate(unsigned dataSetVersion);

// The telemetry alarm controls that the protocol item (wxNOT_FOUND / -1 for
// no selection) and the firmware support; everything else stays disabled.
// showAddressRow: the sensor-address row is to be shown (never hidden here).
struct TelemetryAlarms {
    bool capacity = false;
    bool voltage = false;
    bool current = false;
    bool showAddressRow = false;

    friend bool operator==(const TelemetryAlarms&, const TelemetryAlarms&) = default;
};
TelemetryAlarms TelemetryAlarmsFor(int teleItem, uint32_t fwVersion);

// ---- BEC controls ---------------------------------------------------------

// The BEC temperature texts of the log page are enabled when the BEC voltage
// text is enabled and the firmware supports the row; false means "leave them
// as they are" (never disabled here).
constexpr bool EnablesBecTemperature(bool becTextEnabled, uint32_t fwVersion)
{
    return becTextEnabled && fwVersion > kFwBecTemperature;
}

// The BEC slider's value: the record's BecVoltage when the BEC is on, else 0.
constexpr int BecSliderValue(bool ena, uint8_t becVoltage) { return ena ? becVoltage : 0; }

// ---- Texts ----------------------------------------------------------------

struct GatesText {
    const wchar_t* compatMessage;         // both compatibility boxes
    const wchar_t* compatUpdateTool;      // caption: data set newer than 8
    const wchar_t* compatUpdateFirmware;  // caption: data set 4 or older, or old firmware
    const wchar_t* notifyCaption;         // unknown ESC type
    const wchar_t* notifyMessage;
    // The warnings of the closing gates, all under one caption.
    const wchar_t* closingCaption;
    const wchar_t* closingToolTooOld;
    const wchar_t* closingUpdateEsc;
    const wchar_t* closingDataSetMismatch;
};

extern const GatesText kGatesTextEn;
extern const GatesText kGatesTextDe;

inline const GatesText& GatesTextFor(Language lang) { return lang == Language::German ? kGatesTextDe : kGatesTextEn; }
