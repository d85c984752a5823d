// What the Log and Alarms page makes of the record, without a window: the
// event counters, the logged minimum and maximum values in their units, the
// consumed capacity, the battery's internal resistance and the text of the
// last error pattern; and what its Reset and Clear buttons write.
//
// Every text is formatted with "." whatever the locale. A value whose
// conversion would divide by zero is shown as an empty text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Language.h"
#include "VexaConfig.h"

// Firmware from which on the ESC logs the BEC temperature.
constexpr uint32_t kBecTempFirstFirmware = 103295;

// Positions of the speed-unit choice (the same entries in both languages).
enum SpeedUnit : int {
    SPEED_HZ_2POLE = 0,     // "Hz/2-Pol": electrical frequency of a two-pole motor
    SPEED_RPM_2POLE = 1,    // "RPM/2-Pol"
    SPEED_RPM_SHAFT = 2,    // "RPM/Shaft": motor shaft, by the record's pole pairs
    SPEED_RPM_TRANSM = 3,   // "RPM/Transm.": behind the gear of the record
};

// The event counters in the order the page shows them.
struct EventCounter {
    uint8_t EEConfig::*field;
    bool writtenBack;  // the controls-to-record copy stores its text
    bool cleared;      // Clear sets it to 0
};
constexpr int kEventCounterCount = 8;
extern const EventCounter kEventCounters[kEventCounterCount];

// The minimum/maximum rows of the log grid.
enum LogPair : int {
    LOG_BEC_VOLTAGE,
    LOG_BEC_TEMP,
    LOG_BATT_VOLTAGE,
    LOG_SPEED,
    LOG_SETPOINT,
    LOG_PWM,
    LOG_TEMP_AMP,
    LOG_CURRENT,
    kLogPairCount
};

// Both texts empty: nothing logged (minimum above maximum) or not shown.
struct MinMaxText {
    std::string min;
    std::string max;
    bool operator==(const MinMaxText&) const = default;
};

// One pair in its unit. LOG_SPEED uses the unit and the record's pole pairs
// and gear; LOG_BEC_TEMP does not look at the firmware (see BecTempRowActive).
MinMaxText LogPairText(const EEConfig& config, LogPair pair, int speedUnit = SPEED_HZ_2POLE);

// The speed pair in a unit; empty for a position that is no unit, and for a
// unit whose divisor (pole pairs, gear teeth) is 0.
MinMaxText SpeedText(const EEConfig& config, int speedUnit);

// Consumed capacity in mAh ("%d").
std::string CapacityText(const peak_values_t& peaks);

// Estimated internal resistance of the battery in milliohms: the span of the
// battery voltage over the span of the current. Empty when the current peaks
// are equal.
std::string AccuRiText(const peak_values_t& peaks);

// The message for a last error pattern; empty for a pattern without one.
const wchar_t* LastErrorText(uint8_t pattern, Language lang);

// The BEC temperature row is active for a firmware that logs it and only
// while the BEC voltage setting is available.
bool BecTempRowActive(uint32_t firmwareVersion, bool becVoltageEnabled);

// Everything the page shows of a record, as its display step fills it.
struct LogDisplay {
    std::string counters[kEventCounterCount];  // order of kEventCounters
    MinMaxText pairs[kLogPairCount];
    bool becTempRowActive = false;  // inactive: the BEC temperature pair is empty
    std::string capacity;
    std::string accuRi;
    std::wstring lastError;
};
LogDisplay MakeLogDisplay(const EEConfig& config, uint32_t firmwareVersion, bool becVoltageEnabled, int speedUnit,
                          Language lang);

// Reset: starts a new peak-value log. Every minimum above its maximum, the
// PWM maximum -1, no capacity, no error. The BEC and capacitor temperature
// peaks and LastMotorStopBattVoltage are kept.
void ResetPeakLog(EEConfig& config);

// Clear: zeroes the counters marked cleared in kEventCounters (all but
// OverVoltages).
void ClearEventCounters(EEConfig& config);

// A written-back counter text as stored: the number read as "%f", truncated,
// its low byte. Empty when the text holds no number (the counter then keeps
// its value).
std::optional<uint8_t> CounterFromText(std::string_view text);
