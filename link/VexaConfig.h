// The ESC configuration record: a fixed 386-byte little-endian image of the
// ESC's EEPROM settings, exchanged whole with the boot loader and stored whole
// in configuration files.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Packed to 36 bytes: sixteen 16-bit values, then four single bytes, as the asserts below check.
typedef struct peak_values_tag {
    uint16_t VoltageBattMinDigits;
    uint16_t VoltageBattMaxDigits;
    uint16_t PrimCurrentMinDigits;
    uint16_t PrimCurrentMaxDigits;
    uint16_t TempAmpMinDigits;
    uint16_t TempAmpMaxDigits;
    uint16_t FreqMinDigits;
    uint16_t FreqMaxDigits;
    uint16_t SetpointMinDigits;
    uint16_t SetpointMaxDigits;
    // The only signed pair of the block, at offset 20 after ten unsigned 16-bit values.
    int16_t PowerAmpMinDigits;
    int16_t PowerAmpMaxDigits;
    uint16_t VoltageBECMinDigits;
    uint16_t VoltageBECMaxDigits;
    uint16_t mAhPrim;
    uint16_t LastMotorStopBattVoltage;
    // The 8-bit values start at offset 32, right after the sixteen 16-bit ones.
    uint8_t TempBecMinDigits8;
    uint8_t TempBecMaxDigits8;
    uint8_t TempCapMinDigits8;
    uint8_t TempCapMaxDigits8;
} peak_values_t;

// Packed with no padding so the struct's bytes are the record's bytes in order, Signature and Crc
// in the last four of 386. Adding, removing or resizing a field shifts every later offset and
// fails the asserts below.
typedef struct EEConfig_tag {
    // RecordIsConsistent requires EECONFIG_ID here.
    uint8_t Id;
    uint8_t SetupStatus;
    uint16_t PpmPeriod;
    // RecordIsConsistent accepts only 150 to 3000 here.
    uint16_t StickRange;
    uint16_t StickZero;
    uint8_t BrakePwm;
    uint8_t BattType;
    uint8_t SoftAccel;
    uint8_t MinStartPwm;
    uint8_t MaxStartPwm;
    uint8_t Timing;
    uint8_t Autotiming;
    uint8_t FeatureFlags;
    uint8_t PGainFilt;
    uint8_t PGainFilter;
    uint8_t PwmFreq;
    uint8_t FreeRunDemand;
    uint16_t BattLimit;
    uint8_t OverVoltages;
    uint8_t SyncLostPrev;
    uint8_t KMotor;
    uint8_t DisableGovMode;
    uint8_t PGain;
    uint8_t IGain;
    uint8_t DGain;
    uint8_t BrownOutResets;
    uint8_t TempHighs;
    uint8_t TxDropouts;
    uint8_t OverCurrents;
    uint8_t BattLows;
    uint8_t OvrSpeeds;
    uint8_t ID1;
    uint8_t MaxPeriod_ms;
    uint8_t ID2;
    uint8_t DataSetVersion;
    uint8_t LockSetup;
    uint8_t MaxPwmTicksPerRev;
    uint8_t GovTmrTicks;
    uint8_t SoftPower;
    uint8_t ReverseAllow;
    uint8_t LiCellCount;
    uint8_t BrakeLimit;
    // At offset 46; RecordIsConsistent refuses 0.
    uint16_t CurrentGain;
    uint8_t DilaPattern;
    uint8_t CutOffVoltageNr;
    uint8_t PowerCutOffType;
    uint8_t MotPolePairs;
    uint8_t SoftBlendingFactor;
    uint8_t SigInType;
    uint16_t StickRangeID2;
    uint16_t StickZeroID2;
    uint8_t EnaID2;
    uint8_t FuncModeID2;
    uint16_t KMotorExt;
    uint16_t CurrentLimit;
    uint8_t BecVoltage;
    uint8_t MinPeriod_ms;
    int16_t CurrentGainDelta;
    int16_t CurrentOffsDelta;
    uint8_t StartupBehave;
    uint8_t CurGovOn;
    uint16_t MaxCurGov;
    uint16_t MinCurGov;
    // 21 words, 42 bytes at offsets 76 to 117, which puts VoltLimitLow at 118.
    uint16_t res_array[21];
    uint16_t VoltLimitLow;
    uint16_t AmpLimitHigh;
    uint16_t mAhLimit;
    uint8_t TeleType;
    uint8_t PinionTooths;
    uint16_t HZR;
    // The nested block fills offsets 128 to 163.
    peak_values_t PeakValues;
    // 33 words, 66 bytes at offsets 164 to 229.
    uint16_t Reserve[33];
    uint16_t LambdaMotor_L;
    uint16_t LambdaMotor_H;
    uint16_t EnableTeleValMask;
    uint8_t SensAddr01;
    uint8_t SensAddr23;
    uint8_t SensAddr45;
    uint8_t SensAddr67;
    uint8_t SensAddr89;
    uint8_t SensAddrAB;
    uint8_t SensAddrCD;
    uint8_t SensAddrEF;
    uint16_t PropPosMechAdjust;
    uint16_t PropPositionOffset;
    uint16_t PropPositionPower;
    uint8_t TAdcBemf;
    uint8_t ProgrammedMode;
    uint8_t StartPwmFreq;
    uint8_t BlendPwmOvrRpm;
    // 64 words, 128 bytes at offsets 254 to 381, which brings Signature to 382.
    uint16_t Reserve2[64];
    uint16_t Signature;
    // The record's last two bytes, offsets 384 and 385.
    uint16_t Crc;
} EEConfig;

#pragma pack(pop)

// Values of the record that several parts of the system rely on.
constexpr uint8_t EECONFIG_ID = 0xFA;
constexpr uint16_t EECONFIG_SIGNATURE = 0xFAB1;
constexpr uint16_t EECONFIG_END_MARKER = 0xC0C0;  // held in Crc; not a checksum
// Must equal sizeof(EEConfig); the assert below stops the build otherwise.
constexpr size_t EECONFIG_SIZE = 386;

static_assert(sizeof(peak_values_t) == 36, "peak_values_t is 36 bytes");
static_assert(offsetof(peak_values_t, PowerAmpMinDigits) == 20, "peak layout");
static_assert(offsetof(peak_values_t, TempBecMinDigits8) == 32, "peak layout");

// The offset checks that follow each catch a size change in the fields before them, so a failing
// one narrows where the struct shifted.
static_assert(sizeof(EEConfig) == EECONFIG_SIZE, "EEConfig is 386 bytes");
static_assert(offsetof(EEConfig, PpmPeriod) == 2, "record layout");
static_assert(offsetof(EEConfig, BattLimit) == 20, "record layout");
static_assert(offsetof(EEConfig, CurrentGain) == 46, "record layout");
static_assert(offsetof(EEConfig, StickRangeID2) == 54, "record layout");
static_assert(offsetof(EEConfig, CurrentGainDelta) == 66, "record layout");
static_assert(offsetof(EEConfig, MaxCurGov) == 72, "record layout");
static_assert(offsetof(EEConfig, res_array) == 76, "record layout");
static_assert(offsetof(EEConfig, VoltLimitLow) == 118, "record layout");
static_assert(offsetof(EEConfig, TeleType) == 124, "record layout");
static_assert(offsetof(EEConfig, HZR) == 126, "record layout");
static_assert(offsetof(EEConfig, PeakValues) == 128, "record layout");
static_assert(offsetof(EEConfig, Reserve) == 164, "record layout");
static_assert(offsetof(EEConfig, LambdaMotor_L) == 230, "record layout");
static_assert(offsetof(EEConfig, SensAddr01) == 236, "record layout");
static_assert(offsetof(EEConfig, PropPosMechAdjust) == 244, "record layout");
static_assert(offsetof(EEConfig, TAdcBemf) == 250, "record layout");
static_assert(offsetof(EEConfig, ProgrammedMode) == 251, "record layout");
static_assert(offsetof(EEConfig, Reserve2) == 254, "record layout");
static_assert(offsetof(EEConfig, Signature) == 382, "record layout");
static_assert(offsetof(EEConfig, Crc) == 384, "record layout");

// Telemetry protocols, numbered like the entries of the configuration tool's
// telemetry choice (the record's TeleType holds the entry number + 1).
typedef enum {
    // TeleType holds the entry number plus one, so HOTT (2) is stored as 3.
    TELE_TYPE_ZELTO = 0,
    TELE_TYPE_MIK = 1,
    TELE_TYPE_HOTT = 2,
    TELE_TYPE_EXBUS = 3,
    TELE_TYPE_MSBV2 = 4,
    TELE_TYPE_SPEKTR_SRXL = 5,
    TELE_TYPE_SPEKTR_X_BUS = 6,
    TELE_TYPE_FRSKY = 7,
    TELE_TYPE_FUTABA = 8,
    TELE_TYPE_PB_SYS = 9,
    TELE_TYPE_FW_SPEC = 10,
} TeleType_t;

// Preset types of the configuration tool (values in its preset tables).

// Index into the throttle-response presets.
typedef enum {
    // Heli presets take 0 to 3, plane presets 4 to 6, and CUSTOM_IDX 7 follows them.
    HELI_SLOW_IDX = 0,
    HELI_MIDDLE_IDX = 1,
    HELI_FAST_IDX = 2,
    HELI_EXT_GOV_IDX = 3,
    PLANE_SLOW_IDX = 4,
    PLANE_MIDDLE_IDX = 5,
    PLANE_FAST_IDX = 6,
    CUSTOM_IDX = 7,
} SpinUpEnum_t;

// One throttle-response preset: the record's SoftAccel, SoftPower and
// SoftBlendingFactor.
typedef struct {
    // Each member is one byte, the width of the record field it stands for.
    uint8_t SpinUpStart;
    uint8_t SpinUpRun;
    uint8_t SpinUpExpo;
} SpinUpTripple_t;

// One governor P preset: the record's PGain, PGainFilt (and DGain) and PGainFilter.
typedef struct {
    // One byte each, like the record's PGain, PGainFilt, DGain and PGainFilter.
    uint8_t PGain;
    uint8_t Pt1Gain;
    uint8_t Pt1Filter;
} GovernorSet_t;
