// The Intel HEX writer and the strict reader, on text in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>

#include "HexText.h"
#include "intelhex.h"

namespace {

// Image size for every test. 386 is not a multiple of 16 or 32, so both record lengths end on a
// short record: 16-byte records give 24 full ones plus 2 bytes at 0x0180, and 32-byte records give
// 12 full ones plus 2 bytes at 0x0180.
constexpr size_t kSize = 386;

// Byte i holds i modulo 256, so byte 384 is 0x80 and every record's data follows from its address
// alone.
std::vector<uint8_t> CountingImage()
{
    std::vector<uint8_t> image(kSize);
    for (size_t i = 0; i < kSize; ++i)
        image[i] = uint8_t(i);
    return image;
}

// Splits on '\n' only, so a CR before it would stay at the end of a line; the writer test rules
// out CR separately.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Reads text with ReadIntelHexFile into dest (kSize bytes).
bool Read(const std::string& text, uint8_t* dest, IntelHexError& error)
{
    // fmemopen takes a non-const buffer, hence the copy. POSIX lets fmemopen refuse a zero size,
    // so empty text is read from an empty temporary file instead.
    std::string copy = text;
    std::FILE* f = copy.empty() ? std::tmpfile() : fmemopen(copy.data(), copy.size(), "rb");
    EXPECT_NE(f, nullptr);
    const bool ok = ReadIntelHexFile(dest, f, kSize, 0, error);
    std::fclose(f);
    return ok;
}

TEST(IntelHexWriter, ConfigurationRecordAsSixteenByteRecordsFromZero)
{
    const std::vector<uint8_t> image = CountingImage();
    const std::string text = MakeIntelHexFile(image.data(), kSize, 16, 0);
    const std::vector<std::string> lines = SplitLines(text);
    // 386 bytes in 16-byte records make 25 data lines (24 full, 1 short), plus the end record: 26.
    ASSERT_EQ(lines.size(), 26u);
    // Checksum 78: count 0x10 plus the bytes 0 to 15 (sum 120) is 0x88, and 0x100 - 0x88 = 0x78.
    EXPECT_EQ(lines[0], ":10000000000102030405060708090A0B0C0D0E0F78");
    EXPECT_EQ(lines[1], ":10001000101112131415161718191A1B1C1D1E1F68");
    EXPECT_EQ(lines[23].substr(0, 9), ":10017000");
    // The short last record has count 02, address 0180 and bytes 80 81. The low byte of
    // 02+01+80+00+80+81 = 0x184 is 0x84, and 0x100 - 0x84 = 0x7C.
    EXPECT_EQ(lines[24], ":0201800080817C");
    EXPECT_EQ(lines[25], ":00000001FF");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // Hex digits must be upper case; the lowerCase good case below shows the reader still takes
    // lower case.
    EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos);
    // Every line as an independent encoder writes it.
    std::vector<std::string> expected = HexDataLines(image, 16);
    expected.push_back(":00000001FF");
    EXPECT_EQ(lines, expected);
}

TEST(IntelHexWriter, OneRecordLine)
{
    // These bytes equal line feed, carriage return and the text end-of-file mark; they must come
    // out as plain hex digits, with one '\n' after the record.
    const uint8_t bytes[] = {0xFA, 0x0A, 0x0D, 0x1A};
    EXPECT_EQ(MakeIntelHexString(bytes, 4, 0x1234), HexLine(0, 0x1234, {0xFA, 0x0A, 0x0D, 0x1A}) + "\n");
}

TEST(IntelHexReader, RoundTripsTheWritersOutput)
{
    std::vector<uint8_t> image = CountingImage();
    // Control characters and a start code planted in the data show that the reader treats record
    // contents only as hex pairs.
    image[5] = 0x0A;
    image[6] = 0x0D;
    image[7] = 0x1A;
    image[8] = ':';
    // Filled with 0xEE so that any byte the reader fails to write shows up as a mismatch.
    std::vector<uint8_t> back(kSize, 0xEE);
    IntelHexError error;
    ASSERT_TRUE(Read(MakeIntelHexFile(image.data(), kSize, 16, 0), back.data(), error));
    EXPECT_EQ(back, image);
}

TEST(IntelHexGetByte, BothCasesAndRefusals)
{
    uint8_t v = 0;
    EXPECT_TRUE(GetByteFromHexStream("aF", v));
    EXPECT_EQ(v, 0xAF);
    EXPECT_TRUE(GetByteFromHexStream("0c", v));
    EXPECT_EQ(v, 0x0C);
    // The last entry is the two literals "\0" and "1", so the NUL is not read as an octal escape
    // together with the 1; as a C string it ends at its first character.
    for (const char* bad : {"", "1", "G0", "0g", " 1", "\0" "1"})
        EXPECT_FALSE(GetByteFromHexStream(bad, v)) << bad;
}

// Files that are good though not as the writer makes them.
struct GoodCase {
    const char* name;
    std::string text;
};

std::vector<GoodCase> GoodCases()
{
    const std::vector<uint8_t> image = CountingImage();
    std::vector<std::string> l16 = HexDataLines(image, 16);
    std::vector<std::string> l32 = HexDataLines(image, 32);
    std::vector<GoodCase> cases;
    // As a standard tool writes it: 32-byte records after a zero type-04 record.
    cases.push_back({"tool32", JoinLines({HexLine(4, 0, {0, 0})}) + JoinLines(l32) + ":00000001FF\n"});
    cases.push_back({"crlf", JoinLines(l32, "\r\n") + ":00000001FF\r\n"});
    std::string lower = JoinLines(l16) + ":00000001ff\n";
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower(c)); });
    cases.push_back({"lowerCase", lower});
    std::vector<std::string> reversed(l16.rbegin(), l16.rend());
    // Records in reverse order: the reader has to place each by its address, not by where it
    // appears.
    cases.push_back({"anyOrder", JoinLines(reversed) + ":00000001FF\n"});
    // Zero extended addresses, start addresses, a repeated record, blank lines
    // (also after the end record), a final line without its line end.
    std::vector<std::string> mixed = l16;
    // Each insert index counts the lines already inserted. The type-02 record comes first, the
    // type-03 and type-05 records fall between data records, a copy of the first data record
    // repeats it, and the empty string becomes a blank line.
    mixed.insert(mixed.begin(), HexLine(2, 0, {0, 0}));
    mixed.insert(mixed.begin() + 3, HexLine(3, 0, {0, 0, 0x12, 0x34}));
    mixed.insert(mixed.begin() + 5, HexLine(5, 0, {0, 0, 0x12, 0x34}));
    mixed.insert(mixed.begin() + 7, l16[0]);
    mixed.insert(mixed.begin() + 8, "");
    cases.push_back({"mixed", JoinLines(mixed) + ":00000001FF\n\n  \r\n\t\n"});
    cases.push_back({"noFinalLineEnd", JoinLines(l16) + ":00000001FF"});
    // A record that holds no data.
    cases.push_back({"emptyDataRecord", JoinLines(l16) + HexLine(0, 0x10, {}) + "\n:00000001FF\n"});
    return cases;
}

TEST(IntelHexReader, TakesTheKeptTolerances)
{
    const std::vector<uint8_t> image = CountingImage();
    for (const GoodCase& c : GoodCases()) {
        std::vector<uint8_t> back(kSize, 0xEE);
        IntelHexError error;
        // On failure, the kind and line of the error name the tolerance that was lost.
        EXPECT_TRUE(Read(c.text, back.data(), error)) << c.name << " kind " << int(error.kind) << " line "
                                                       << error.line;
        EXPECT_EQ(back, image) << c.name;
    }
}

struct BadCase {
    const char* name;
    std::string text;
    IntelHexError::Kind kind;
    unsigned line;  // 0: not checked
};

std::vector<BadCase> BadCases()
{
    const std::vector<uint8_t> image = CountingImage();
    const std::vector<std::string> good = HexDataLines(image, 16);
    const std::string end = ":00000001FF\n";
    // Replaces the good line at index, which the reader reports as line index + 1.
    auto with = [&](size_t index, const std::string& line) {
        std::vector<std::string> lines = good;
        lines[index] = line;
        return JoinLines(lines) + end;
    };
    // Index 12 lies among the data digits, because the head ":10002000" takes the first 9
    // characters. The head stays intact and only the data is damaged.
    std::string badDigit = good[2];
    badDigit[12] = 'G';
    std::string nul = good[2];
    nul[12] = '\0';
    std::string space = good[2];
    space[12] = ' ';
    std::string shortLine = good[2];
    // Removing or inserting two digits changes the data by one byte against the count 10.
    shortLine.erase(12, 2);
    std::string longer = good[2];
    longer.insert(12, "00");
    std::vector<std::string> missing = good;
    missing.erase(missing.begin() + 7);
    std::vector<std::string> lastMissing = good;
    lastMissing.pop_back();
    // Only byte 384. As the last record it leaves byte 385 uncovered.
    std::vector<uint8_t> partial(image.begin() + 384, image.begin() + 385);
    // A last record of 16 bytes at 0180: 400 bytes.
    std::vector<uint8_t> beyond = image;
    beyond.resize(400, 0x55);
    // Two images, one after the other.
    std::vector<uint8_t> twice = image;
    twice.insert(twice.end(), image.begin(), image.end());
    std::vector<std::string> oneShort = good;
    oneShort.back() = HexLine(0, 0x0180, partial);
    return {
        {"checksum", with(2, HexLine(0, 0x20, std::vector<uint8_t>(image.begin() + 32, image.begin() + 48), 0x00)),
         IntelHexError::Checksum, 3},
        {"nonHexDigit", with(2, badDigit), IntelHexError::NotHex, 3},
        {"nulByte", with(2, nul), IntelHexError::NotHex, 3},
        {"space", with(2, space), IntelHexError::NotHex, 3},
        {"lineShorterThanCount", with(2, shortLine), IntelHexError::LengthMismatch, 3},
        {"lineLongerThanCount", with(2, longer), IntelHexError::LengthMismatch, 3},
        {"oddLength", with(2, good[2] + "0"), IntelHexError::LengthMismatch, 3},
        {"startCodeOnly", with(0, ":"), IntelHexError::LengthMismatch, 1},
        {"overlongLine", with(1, ":" + std::string(5000, '0')), IntelHexError::LengthMismatch, 2},
        {"noStartCode", with(4, good[4].substr(1)), IntelHexError::NoStartCode, 5},
        {"recordType06", with(3, HexLine(6, 0x30, {1, 2})), IntelHexError::RecordType, 4},
        {"recordTypeFF", with(3, HexLine(0xFF, 0x30, {1, 2})), IntelHexError::RecordType, 4},
        {"extendedLinearNonZero", with(0, HexLine(4, 0, {0, 1})), IntelHexError::ExtendedAddress, 1},
        {"extendedSegmentNonZero", with(0, HexLine(2, 0, {0x10, 0})), IntelHexError::ExtendedAddress, 1},
        {"extendedWrongCount", with(0, HexLine(4, 0, {0})), IntelHexError::ExtendedAddress, 1},
        {"recordMissing", JoinLines(missing) + end, IntelHexError::Uncovered, 0},
        {"lastRecordMissing", JoinLines(lastMissing) + end, IntelHexError::Uncovered, 0},
        {"lastByteMissing", JoinLines(oneShort) + end, IntelHexError::Uncovered, 0},
        {"onlyEndRecord", end, IntelHexError::Uncovered, 0},
        {"noEndRecord", JoinLines(good), IntelHexError::NoEndRecord, 0},
        {"empty", "", IntelHexError::NoEndRecord, 0},
        {"truncatedLastLine", JoinLines(good) + ":000000", IntelHexError::LengthMismatch, 26},
        // Exactly one image: nothing beyond it, nothing after the end record.
        {"lastRecordBeyondTheImage", JoinLines(HexDataLines(beyond, 16)) + end, IntelHexError::OutsideImage, 25},
        {"twoImages", JoinLines(HexDataLines(twice, 16)) + end, IntelHexError::OutsideImage, 25},
        {"recordWhollyBeyond", JoinLines(good) + HexLine(0, 0x0200, {1, 2, 3}) + "\n" + end,
         IntelHexError::OutsideImage, 26},
        {"imageAfterTheEndRecord", JoinLines(good) + end + JoinLines(good) + end, IntelHexError::AfterEnd, 27},
        {"textAfterTheEndRecord", JoinLines(good) + end + "\nanything\n", IntelHexError::AfterEnd, 28},
        {"secondEndRecord", JoinLines(good) + end + end, IntelHexError::AfterEnd, 27},
    };
}

TEST(IntelHexReader, RefusesMalformedFilesAndLeavesTheImage)
{
    for (const BadCase& c : BadCases()) {
        std::vector<uint8_t> dest(kSize, 0xEE);
        IntelHexError error;
        EXPECT_FALSE(Read(c.text, dest.data(), error)) << c.name;
        EXPECT_EQ(error.kind, c.kind) << c.name;
        if (c.line) {
            EXPECT_EQ(error.line, c.line) << c.name;
        }
        // Every refusal must leave the destination untouched, so the reader may only write once
        // the whole file has passed.
        EXPECT_EQ(dest, std::vector<uint8_t>(kSize, 0xEE)) << c.name;
    }
    IntelHexError error;
    std::vector<uint8_t> dest(kSize);
    const std::vector<std::string> good = HexDataLines(CountingImage(), 16);
    std::vector<std::string> missing = good;
    missing.erase(missing.begin() + 7);
    ASSERT_FALSE(Read(JoinLines(missing) + ":00000001FF\n", dest.data(), error));
    // The removed record is index 7, whose address is 7 * 16 = 112.
    EXPECT_EQ(error.offset, 7u * 16);
}

// Seeded random damage to a good file: the reader never fails other than by
// refusing, and a refusal leaves the image as it was.
TEST(IntelHexReader, SurvivesRandomMutations)
{
    const std::vector<uint8_t> image = CountingImage();
    const std::string good = MakeIntelHexFile(image.data(), kSize, 16, 0);
    // The explicit length of 29 keeps the embedded NUL and the three characters after it, which a
    // C-string constructor would drop.
    const std::string alphabet(":0123456789ABCDEFabcdef\r\n\0\xff G", 29);
    // A fixed seed makes every round repeatable; a failure is reported with its round number.
    std::mt19937 rng(20261214);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = good;
        const int edits = 1 + int(rng() % 4);
        // Stops once the text is empty, because the position below is taken modulo the text size.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 6) {
            case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
            case 1: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            case 2: text.erase(at, 1 + rng() % 40); break;
            case 3: text.resize(at); break;
            // Inserts a copy of up to 119 characters taken from a random place in the text, which
            // can duplicate whole records.
            case 4: text.insert(at, text.substr(rng() % text.size(), rng() % 120)); break;
            // An arbitrary byte, including values outside the alphabet.
            default: text[at] = char(rng()); break;
            }
        }
        std::vector<uint8_t> dest(kSize, 0xEE);
        IntelHexError error;
        if (Read(text, dest.data(), error)) {
            ++accepted;
            EXPECT_EQ(error.kind, IntelHexError::None);
        } else {
            // ASSERT ends the test at the first round where a refusal gives no error kind or
            // touches the image.
            ASSERT_NE(error.kind, IntelHexError::None) << round;
            ASSERT_EQ(dest, std::vector<uint8_t>(kSize, 0xEE)) << round;
        }
    }
    // Some mutations leave a valid file (a changed letter case, a duplicated record), so
    // acceptance is allowed. At least one round of the 3000 must still be refused.
    EXPECT_LT(accepted, 3000);  // the damage was noticed
}

}  // namespace
