#include <gtest/gtest.h>

#include <cstring>

#include "Boot_Header.h"
#include "FW_Header.h"
#include "VexaConfig.h"
#include "types.h"

TEST(Records, RecordImageFieldsSitWhereTheEscPutsThem)
{
    unsigned char image[EECONFIG_SIZE];
    for (size_t i = 0; i < sizeof image; ++i)
        image[i] = uint8_t(i * 7 + 3);
    image[0] = 0xFA;
    image[382] = 0xB1;  // Signature, low byte first
    image[383] = 0xFA;
    image[384] = 0xC0;
    image[385] = 0xC0;
    EEConfig c;
    std::memcpy(&c, image, sizeof c);
    EXPECT_EQ(0xFA, c.Id);
    EXPECT_EQ(EECONFIG_SIGNATURE, c.Signature);
    EXPECT_EQ(EECONFIG_END_MARKER, c.Crc);
    EXPECT_EQ(uint16_t(image[46] | image[47] << 8), c.CurrentGain);
    EXPECT_EQ(uint16_t(image[128] | image[129] << 8), c.PeakValues.VoltageBattMinDigits);
    EXPECT_EQ(image[128 + 35], c.PeakValues.TempCapMaxDigits8);
    EXPECT_EQ(image[251], c.ProgrammedMode);
    unsigned char back[EECONFIG_SIZE];
    std::memcpy(back, &c, sizeof back);
    EXPECT_EQ(0, std::memcmp(image, back, sizeof back));
}

TEST(Records, HeadersReadLittleEndian)
{
    const unsigned char hw[44] = {1, 0, 0, 0, 0x39, 0x30, 0, 0, 0, 0, 0, 0, 4, 0, 1, 0};
    Boot_Header_t h;
    std::memcpy(&h, hw, sizeof h);
    EXPECT_EQ(1u, h.HW_ID);
    EXPECT_EQ(12345u, h.HW_SerialNumber);
    EXPECT_EQ(0x10004u, h.HW_Version);
    EXPECT_EQ(4u, h.HW_Version & 0xFFFF);
}

TEST(Records, FirmwareVersionText)
{
    const struct {
        uint32_t value;
        const char* text;
    } cases[] = {
        {0, "0.00000"},         {5, "0.00005"},       {99999, "0.99999"},
        {100000, "1.00000"},    {103228, "1.03228"}, {200000, "2.00000"},
        {4294967295u, "42949.67295"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, FormatFirmwareVersion(c.value)) << c.value;
        EXPECT_EQ(std::wstring(c.text, c.text + std::strlen(c.text)), FormatFirmwareVersionW(c.value));
    }
}

TEST(Records, BothProgramsNumberCommandsAndResultsTheirOwnWay)
{
    namespace C = ConfigToolNumbering;
    namespace U = UpdaterNumbering;
    EXPECT_EQ(0, C::DONE);
    EXPECT_EQ(1, C::LOGIN_TARGET);
    EXPECT_EQ(10, C::WRITE_EEPROM);
    EXPECT_EQ(11, C::READ_EEPROM);
    EXPECT_EQ(3, U::CHECK_FIRMWARE_INIT_EE);
    EXPECT_EQ(4, U::READ_TARGET_HW_INFO);
    EXPECT_EQ(5, U::READ_TARGET_FW_INFO);
    EXPECT_EQ(8, U::WRITE_FILE);
    EXPECT_EQ(12, U::READ_EEPROM);

    const struct {
        int cfg, upd;
    } results[] = {
        {C::UNKNOW_RESULT, U::UNKNOW_RESULT},
        {C::NO_RESULT, U::NO_RESULT},
        {C::LOGIN_TARGET_ABORT, U::LOGIN_TARGET_ABORT},
        {C::LOGIN_TARGET_DONE, U::LOGIN_TARGET_DONE},
        {C::LOGIN_TARGET_ERROR, U::LOGIN_TARGET_ERROR},
        {C::CHECK_FIRMWARE_INIT_EE_DONE, U::CHECK_FIRMWARE_INIT_EE_DONE},
        {C::CHECK_FIRMWARE_INIT_EE_ERROR, U::CHECK_FIRMWARE_INIT_EE_ERROR},
        {C::READ_TARGET_FW_INFO_DONE, U::READ_TARGET_FW_INFO_DONE},
        {C::READ_TARGET_FW_INFO_ERROR, U::READ_TARGET_FW_INFO_ERROR},
        {C::READ_TARGET_HW_INFO_DONE, U::READ_TARGET_HW_INFO_DONE},
        {C::READ_TARGET_HW_INFO_ERROR, U::READ_TARGET_HW_INFO_ERROR},
        {C::WRITE_FILE_DONE, U::WRITE_FILE_DONE},
        {C::WRITE_FILE_ERROR, U::WRITE_FILE_ERROR},
        {C::READ_EEPROM_DONE, U::READ_EEPROM_DONE},
        {C::READ_EEPROM_ERROR, U::READ_EEPROM_ERROR},
        {C::WRITE_EEPROM_DONE, U::WRITE_EEPROM_DONE},
        {C::WRITE_EEPROM_ERROR, U::WRITE_EEPROM_ERROR},
        {C::REACTION_FROM_TARGET, U::REACTION_FROM_TARGET},
    };
    const int expected[][2] = {{-1, -1}, {0, 0},   {1, 1},   {2, 2},   {3, 4},   {6, 7},
                               {7, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 12}, {12, 13},
                               {13, 14}, {18, 19}, {19, 20}, {20, 21}, {21, 22}, {24, 25}};
    ASSERT_EQ(sizeof results / sizeof results[0], sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i) {
        EXPECT_EQ(expected[i][0], results[i].cfg) << i;
        EXPECT_EQ(expected[i][1], results[i].upd) << i;
    }
    // The open port's 1 doubles as LOGIN_TARGET_ABORT; -1 as UNKNOW_RESULT.
    EXPECT_EQ(1, C::LOGIN_TARGET_ABORT);
    EXPECT_STREQ("LOGIN_TARGET_ERROR", ComResultName(C::LOGIN_TARGET_ERROR));
}
