/*
 * Pure calculations behind the setting pages; each one returns a status, a text or a calibration
 * result without touching any control.
 */
#include "SettingFormulas.h"

#include <algorithm>
#include <cmath>

#include "NumberText.h"

namespace settings {

RpmEstimate EstimateRpm(const RpmEstimateInput& in)
{
    if (in.poles == 0 || in.poles % 2 != 0)
        return {RpmEstimateStatus::ImpossiblePoles, 0};
    if (in.mainTeeth == 0)
        return {RpmEstimateStatus::NoMainGear, 0};

    // Example: a range of 800, a constant of 100 and 10 poles give E = 160000 and s = 625 / 5 =
    // 125; with 10 and 100 teeth and 100 % demand, the estimate is 6 × 125 × 0.1 = 75.
    const uint32_t e = 2u * uint32_t(in.stickRange) * uint32_t(in.motorConstant);
    const unsigned pairs = in.poles / 2;
    const double s = (double(e) / 256.0) / double(pairs);
    const double ratio = double(in.motorTeeth) / double(in.mainTeeth);
    return {RpmEstimateStatus::Ok, double(in.demand) * (6.0 * s * ratio) / 100.0};
}

std::string RpmText(const RpmEstimate& estimate)
{
    return estimate.status == RpmEstimateStatus::Ok ? numtext::Fixed(estimate.rpm, 2) : std::string();
}

std::string GearRatioText(unsigned mainTeeth, unsigned motorTeeth)
{
    if (motorTeeth == 0)
        return {};
    return numtext::Fixed(double(mainTeeth) / double(motorTeeth), 2);
}

std::string BecVoltageText(int sliderTenths) { return numtext::Fixed(double(sliderTenths) / 10.0, 2); }

Calibration CalibrateToMinimum(std::string_view minimumAmpsText)
{
    const double value = numtext::Parse(minimumAmpsText).value_or(0.0);
    // Beyond ±1000 A the offset is at its limit anyway; this keeps the
    // conversion to int defined.
    const double milli = std::trunc(std::clamp(value, -1000.0, 1000.0) * 1000.0);
    // Example: "0.0123" A gives milli 12 and an offset of −12; "2.5" gives −2500, which is limited
    // to −999.
    const int offset = std::clamp(-int(milli), kCalibrationOffsetMin, kCalibrationOffsetMax);
    return {offset, value != 0.0};
}

}  // namespace settings
