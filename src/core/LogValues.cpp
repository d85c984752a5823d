/*
 * Turns the record's peak values and counters into the Log page texts, and carries out the page's
 * Reset and Clear. MakeLogDisplay fills a whole LogDisplay: it formats the counters in
 * kEventCounters, takes each min/max row from LogPairText (the speed row from SpeedText), and adds
 * the capacity, the internal resistance and the last error text. ResetPeakLog leaves every logged
 * minimum above its maximum, and PairIfLogged reads that as nothing logged, so the two have to
 * keep this convention together.
 */
#include "LogValues.h"

#include <cmath>

#include "LogPageText.h"
#include "NumberText.h"

// The array's order is the position of each text in LogDisplay::counters. ClearEventCounters looks
// only at the cleared flag.
const EventCounter kEventCounters[kEventCounterCount] = {
    {.field = &EEConfig::TxDropouts, .writtenBack = true, .cleared = true},
    {.field = &EEConfig::TempHighs, .writtenBack = true, .cleared = true},
    {.field = &EEConfig::OverCurrents, .writtenBack = true, .cleared = true},
    {.field = &EEConfig::BrownOutResets, .writtenBack = true, .cleared = true},
    {.field = &EEConfig::BattLows, .writtenBack = true, .cleared = true},
    {.field = &EEConfig::OvrSpeeds, .writtenBack = false, .cleared = true},
    {.field = &EEConfig::SyncLostPrev, .writtenBack = false, .cleared = true},
    {.field = &EEConfig::OverVoltages, .writtenBack = false, .cleared = false},
};

namespace {

// A pair shown only when something has been logged (minimum not above maximum).
template <typename T, typename Convert>
MinMaxText PairIfLogged(T min, T max, Convert convert)
{
    // A reset log has minimum 0xFFFF and maximum 0, so it shows two empty texts. A minimum equal
    // to its maximum is still shown.
    if (min > max)
        return {};
    return {convert(min), convert(max)};
}

std::string Real(double v) { return numtext::Real2(v); }

// Example: a stored 65 shows as "25".
std::string Celsius(long digits) { return numtext::Int(digits - 40); }  // stored as degrees + 40

}  // namespace

MinMaxText SpeedText(const EEConfig& config, int speedUnit)
{
    const peak_values_t& p = config.PeakValues;
    const int poles = config.MotPolePairs;
    const int pinion = config.PinionTooths;
    const int mainGear = config.HZR;
    switch (speedUnit) {
    case SPEED_HZ_2POLE:
        // The digits are tenths of a hertz: 1234 gives "123.40".
        return PairIfLogged(p.FreqMinDigits, p.FreqMaxDigits, [](uint16_t f) { return Real(f / 10.0); });
    case SPEED_RPM_2POLE:
        // Hertz times 60 is RPM, and f / 10 * 60 = f * 6, so 1234 gives "7404.00".
        return PairIfLogged(p.FreqMinDigits, p.FreqMaxDigits, [](uint16_t f) { return Real(f * 6.0); });
    case SPEED_RPM_SHAFT:
        // The pole pairs are the divisor here; with none set, both texts are empty.
        if (poles == 0)
            return {};
        // Example: 5 pole pairs and 1234 digits give 7404 / 5 = "1480.80".
        return PairIfLogged(p.FreqMinDigits, p.FreqMaxDigits, [&](uint16_t f) { return Real(f * 6.0 / poles); });
    case SPEED_RPM_TRANSM: {
        if (poles == 0 || pinion == 0 || mainGear == 0)
            return {};
        // Single precision, the gear ratio not rounded to an integer.
        const float ratio = static_cast<float>(mainGear) / static_cast<float>(pinion);
        // Example: a main gear of 120 and a pinion of 12 give a ratio of 10; with 5 pole pairs the
        // divisor is 50, so 1234 digits give 7404 / 50 = "148.08". f * 6 is computed in int, and
        // even 65535 * 6 fits.
        const float divisor = static_cast<float>(poles) * ratio;
        return PairIfLogged(p.FreqMinDigits, p.FreqMaxDigits,
                            [&](uint16_t f) { return Real(static_cast<float>(f * 6) / divisor); });
    }
    default:
        return {};
    }
}

MinMaxText LogPairText(const EEConfig& config, LogPair pair, int speedUnit)
{
    const peak_values_t& p = config.PeakValues;
    switch (pair) {
    case LOG_BEC_VOLTAGE:  // mV
        return PairIfLogged(p.VoltageBECMinDigits, p.VoltageBECMaxDigits, [](uint16_t v) { return Real(v / 1000.0); });
    case LOG_BEC_TEMP:
        return PairIfLogged(p.TempBecMinDigits8, p.TempBecMaxDigits8, [](uint8_t v) { return Celsius(v); });
    case LOG_BATT_VOLTAGE:  // 0.01 V
        return PairIfLogged(p.VoltageBattMinDigits, p.VoltageBattMaxDigits, [](uint16_t v) { return Real(v / 100.0); });
    case LOG_SPEED:
        return SpeedText(config, speedUnit);
    case LOG_SETPOINT:  // %
        return PairIfLogged(p.SetpointMinDigits, p.SetpointMaxDigits, [](uint16_t v) { return Real(v); });
    case LOG_PWM:  // 16384 = 100 %; a maximum of 0 or below: nothing logged
        if (p.PowerAmpMaxDigits <= 0)
            return {};
        // v * 100 is computed in int before the float division: 8192 digits give "50.00".
        return PairIfLogged(p.PowerAmpMinDigits, p.PowerAmpMaxDigits,
                            [](int16_t v) { return Real(static_cast<float>(v * 100) / 16384.0f); });
    case LOG_TEMP_AMP:
        return PairIfLogged(p.TempAmpMinDigits, p.TempAmpMaxDigits, [](uint16_t v) { return Celsius(v); });
    case LOG_CURRENT:  // 0.01 A
        return PairIfLogged(p.PrimCurrentMinDigits, p.PrimCurrentMaxDigits,
                            [](uint16_t v) { return Real(v / 100.0); });
    default:
        return {};
    }
}

// long{} widens the value before the multiplication by 10: a stored 123 shows as "1230".
std::string CapacityText(const peak_values_t& peaks) { return numtext::Int(long{peaks.mAhPrim} * 10); }

std::string AccuRiText(const peak_values_t& peaks)
{
    // Single precision from the unsigned values; no condition on the order of
    // the peaks, so a reset log shows 1000.00.
    const float current = static_cast<float>(peaks.PrimCurrentMaxDigits) - static_cast<float>(peaks.PrimCurrentMinDigits);
    // Equal current peaks give a span of zero, which would be a division by zero, so the text
    // stays empty.
    if (current == 0.0f)
        return {};
    const float voltage = static_cast<float>(peaks.VoltageBattMaxDigits) - static_cast<float>(peaks.VoltageBattMinDigits);
    // Example: current peaks 500 and 1500 (0.01 A) and voltage peaks 2400 and 2520 (0.01 V) give
    // 120 * 1000 / 1000 = "120.00" milliohms.
    return Real(voltage * 1000.0f / current);
}

const wchar_t* LastErrorText(uint8_t pattern, Language lang)
{
    // A linear search that returns the first match. The empty literal returned for no match has
    // static storage, so the pointer stays valid.
    for (const LastErrorMessage& m : kLastErrorMessages)
        if (m.pattern == pattern)
            return lang == Language::German ? m.german : m.english;
    return L"";
}

bool BecTempRowActive(uint32_t firmwareVersion, bool becVoltageEnabled)
{
    // With kBecTempFirstFirmware at 103295, this is the same test as EnablesBecTemperature's
    // fwVersion > kFwBecTemperature (103294).
    return firmwareVersion >= kBecTempFirstFirmware && becVoltageEnabled;
}

LogDisplay MakeLogDisplay(const EEConfig& config, uint32_t firmwareVersion, bool becVoltageEnabled, int speedUnit,
                          Language lang)
{
    LogDisplay d;
    for (int i = 0; i < kEventCounterCount; ++i)
        d.counters[i] = numtext::Int(config.*kEventCounters[i].field);
    d.becTempRowActive = BecTempRowActive(firmwareVersion, becVoltageEnabled);
    for (int i = 0; i < kLogPairCount; ++i) {
        const LogPair pair = static_cast<LogPair>(i);
        // When the row is inactive, the BEC temperature pair keeps its default, two empty texts.
        if (pair != LOG_BEC_TEMP || d.becTempRowActive)
            d.pairs[i] = LogPairText(config, pair, speedUnit);
    }
    d.capacity = CapacityText(config.PeakValues);
    d.accuRi = AccuRiText(config.PeakValues);
    d.lastError = LastErrorText(config.DilaPattern, lang);
    return d;
}

void ResetPeakLog(EEConfig& config)
{
    peak_values_t& p = config.PeakValues;
    // Pattern 0 maps to the no-error message.
    config.DilaPattern = 0;
    // Each minimum starts at the top of its uint16_t range and each maximum at 0, so every pair
    // shows empty until new values are logged.
    p.FreqMinDigits = p.SetpointMinDigits = p.TempAmpMinDigits = 0xFFFF;
    p.VoltageBECMinDigits = p.PrimCurrentMinDigits = p.VoltageBattMinDigits = 0xFFFF;
    p.FreqMaxDigits = p.SetpointMaxDigits = p.TempAmpMaxDigits = 0;
    p.VoltageBECMaxDigits = p.PrimCurrentMaxDigits = p.VoltageBattMaxDigits = 0;
    // The PWM peaks are int16_t, so their minimum starts at that type's largest value. The -1
    // maximum is also caught by the maximum <= 0 test in LogPairText.
    p.PowerAmpMinDigits = 0x7FFF;
    p.PowerAmpMaxDigits = -1;
    p.mAhPrim = 0;
}

void ClearEventCounters(EEConfig& config)
{
    for (const EventCounter& c : kEventCounters)
        if (c.cleared)
            config.*c.field = 0;
}

std::optional<uint8_t> CounterFromText(std::string_view text)
{
    // Text after the number is ignored: "12 x" reads as 12.
    const std::optional<double> x = numtext::ParseLeading(text);
    if (!x)
        return std::nullopt;
    // Read as "%f" reads it (single precision), then truncated.
    const float f = static_cast<float>(*x);
    // The cast to long is defined only for values inside long's range. These bounds are those of a
    // 32-bit long, so they also hold for a wider one.
    if (!std::isfinite(f) || f <= -2147483648.0f || f >= 2147483648.0f)
        return std::nullopt;
    // The low byte is kept: "300" stores 44, "-1" stores 255 and "3.9" stores 3.
    return static_cast<uint8_t>(static_cast<long>(f) & 0xFF);
}
