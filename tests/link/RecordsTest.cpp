/*
 * Checks the fixed byte layouts and the numbering that the tool and the ESC share. Each layout
 * test fills a raw byte image, copies it into the structure with memcpy and compares fields, so
 * the structures must match the bytes exactly, little-endian and without padding. The
 * firmware-version test checks the version-text formatting, and the last test checks that command
 * and result codes never collide.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include <cstring>

#include "Boot_Header.h"
#include "FW_Header.h"
#include "VexaConfig.h"
#include "types.h"

TEST(Records, RecordImageFieldsSitWhereTheEscPutsThem)
{
    // The i*7+3 pattern gives neighbouring bytes different values, so a field read one byte off
    // would not compare equal by chance.
    unsigned char image[EECONFIG_SIZE];
    for (size_t i = 0; i < sizeof image; ++i)
        image[i] = uint8_t(i * 7 + 3);
    image[0] = 0xFA;
    // The 16-bit Signature sits at 382..383 and Crc at 384..385, the last two bytes of the image.
    image[382] = 0xB1;  // Signature, low byte first
    image[383] = 0xFA;
    image[384] = 0xC0;
    image[385] = 0xC0;
    EEConfig c;
    std::memcpy(&c, image, sizeof c);
    EXPECT_EQ(0xFA, c.Id);
    EXPECT_EQ(EECONFIG_SIGNATURE, c.Signature);
    EXPECT_EQ(EECONFIG_END_MARKER, c.Crc);
    // CurrentGain is read low byte first from offsets 46 and 47.
    EXPECT_EQ(uint16_t(image[46] | image[47] << 8), c.CurrentGain);
    // PeakValues starts at offset 128, and VoltageBattMinDigits is its first field;
    // TempCapMaxDigits8 is 35 bytes into it.
    EXPECT_EQ(uint16_t(image[128] | image[129] << 8), c.PeakValues.VoltageBattMinDigits);
    EXPECT_EQ(image[128 + 35], c.PeakValues.TempCapMaxDigits8);
    EXPECT_EQ(image[251], c.ProgrammedMode);
    // Copying the structure back must give the identical image, so no field reorders or drops
    // bytes.
    unsigned char back[EECONFIG_SIZE];
    std::memcpy(back, &c, sizeof back);
    EXPECT_EQ(0, std::memcmp(image, back, sizeof back));
}

TEST(Records, HeadersReadLittleEndian)
{
    // Only the first 16 of the 44 bytes are set: HW_ID = 1 at 0..3, serial 0x39,0x30 = 0x3039 =
    // 12345 at 4..7, and version 04 00 01 00 = 0x10004 at 12..15.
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
    // The version is value/100000 followed by value%100000 as five digits, so 103228 gives
    // "1.03228" and the largest uint32 gives "42949.67295".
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

TEST(Records, OneNumberingWithDistinctCommandsAndResults)
{
    // A set drops duplicates, so equal sizes prove every command code is distinct, and likewise
    // for the results.
    const int commands[] = {DONE, LOGIN_TARGET, CHECK_FIRMWARE_INIT_EE, READ_TARGET_HW_INFO, READ_TARGET_FW_INFO,
                            WRITE_FILE, WRITE_EEPROM, READ_EEPROM};
    const int results[] = {UNKNOW_RESULT,
                           NO_RESULT,
                           LOGIN_TARGET_ABORT,
                           LOGIN_TARGET_DONE,
                           LOGIN_TARGET_ERROR,
                           CHECK_FIRMWARE_INIT_EE_DONE,
                           CHECK_FIRMWARE_INIT_EE_ERROR,
                           READ_TARGET_FW_INFO_DONE,
                           READ_TARGET_FW_INFO_ERROR,
                           READ_TARGET_HW_INFO_DONE,
                           READ_TARGET_HW_INFO_ERROR,
                           WRITE_FILE_DONE,
                           WRITE_FILE_ERROR,
                           READ_EEPROM_DONE,
                           READ_EEPROM_ERROR,
                           WRITE_EEPROM_DONE,
                           WRITE_EEPROM_ERROR,
                           REACTION_FROM_TARGET};
    EXPECT_EQ(std::size(commands), std::set<int>(std::begin(commands), std::end(commands)).size());
    EXPECT_EQ(std::size(results), std::set<int>(std::begin(results), std::end(results)).size());
    for (int r : results)
        EXPECT_STRNE("?", ComResultName(r)) << r;
    // What callers rely on: an open port's 1 doubles as LOGIN_TARGET_ABORT,
    // the record write's -1 as UNKNOW_RESULT.
    EXPECT_EQ(1, LOGIN_TARGET_ABORT);
    EXPECT_EQ(-1, UNKNOW_RESULT);
    EXPECT_STREQ("LOGIN_TARGET_ERROR", ComResultName(LOGIN_TARGET_ERROR));
}
