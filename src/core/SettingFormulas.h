// Values the setting pages compute from their controls: the RPM estimate of
// the governor calculator, the gear ratio, the BEC voltage text and the
// current-offset calibration. Texts use "." as the decimal point.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

struct RpmEstimateInput {
    unsigned motorTeeth = 0;      // pinion on the motor
    unsigned mainTeeth = 0;       // main gear
    unsigned poles = 0;           // magnets of the motor
    unsigned stickRange = 0;      // µs from stick zero to full throttle
    unsigned demand = 0;          // throttle, %
    uint16_t motorConstant = 0;   // governor value taught in at full throttle (KMotorExt)
};

enum class RpmEstimateStatus {
    Ok,
    ImpossiblePoles,  // odd or zero magnet count: the user is told so
    NoMainGear,       // main gear of 0 teeth: no estimate, nothing shown
};

struct RpmEstimate {
    RpmEstimateStatus status = RpmEstimateStatus::Ok;
    double rpm = 0;  // main-rotor speed, valid with Ok
};

// E = 2 × range × constant (unsigned 32 bits), pairs = poles / 2,
// rpm = demand × (6 × (E / 256) / pairs × motor / main) / 100.
RpmEstimate EstimateRpm(const RpmEstimateInput& in);

// The estimate with two decimals; "" unless it is Ok.
std::string RpmText(const RpmEstimate& estimate);

// main / motor teeth with two decimals; "" for a motor pinion of 0 teeth.
std::string GearRatioText(unsigned mainTeeth, unsigned motorTeeth);

// The BEC slider (tenths of a volt) as volts with two decimals: 50 → "5.00".
std::string BecVoltageText(int sliderTenths);

// Offset limits of the current calibration spin, mA.
inline constexpr int kCalibrationOffsetMin = -999;
inline constexpr int kCalibrationOffsetMax = 999;

struct Calibration {
    int offset = 0;              // mA that cancel the logged minimum current
    bool disableButton = false;  // a minimum other than 0 was taken over
};

// The current offset from the logged minimum battery current text (A). Text
// that is no number counts as 0. The offset is −(minimum in whole mA, toward
// zero), limited to the spin's range.
Calibration CalibrateToMinimum(std::string_view minimumAmpsText);

}  // namespace settings
