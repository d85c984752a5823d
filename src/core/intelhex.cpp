/*
 * Writes a byte buffer as Intel HEX text and reads such a file back into a fixed-size buffer.
 * MakeIntelHexFile splits the buffer into data records built by MakeIntelHexString and ends with
 * an end record. ReadIntelHexFile pulls lines through ReadLine, checks each with
 * ReadIntelHexString and places data records into a staging image, rejecting bytes outside the
 * image and disagreeing repeats. Only when the end record was seen and every byte is covered is
 * the image copied to dest. Failures report a kind, the line and, where it applies, the offset in
 * the IntelHexError.
 */
#include "intelhex.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Start code, count, address, type and checksum around the data.
constexpr std::size_t kRecordOverhead = 1 + 2 + 4 + 2 + 2;
// That is 521 characters, for a record of 255 data bytes, the most a one-byte count allows.
constexpr std::size_t kLongestRecord = kRecordOverhead + 2 * 255;
// Longest line read, line end and trailing blanks included; a longer one is
// no record.
constexpr std::size_t kLongestLine = 4 * kLongestRecord;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void AppendByte(std::string& out, uint8_t value)
{
    out += kDigits[value >> 4];
    out += kDigits[value & 0x0F];
}

enum class LineRead { Line, End, Error, TooLong };

// Reads one line without its LF and without the CRs, blanks and tabs before
// it into line; never more than limit characters.
LineRead ReadLine(std::FILE* src, std::string& line, std::size_t limit)
{
    line.clear();
    int c;
    while ((c = std::getc(src)) != EOF) {
        if (c == '\n')
            break;
        if (line.size() == limit)
            return LineRead::TooLong;
        line += static_cast<char>(c);
    }
    if (c == EOF) {
        if (std::ferror(src))
            return LineRead::Error;
        if (line.empty())
            return LineRead::End;
    }
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return LineRead::Line;
}

}  // namespace

bool GetByteFromHexStream(std::string_view text, uint8_t& value)
{
    if (text.size() < 2)
        return false;
    const int high = HexValue(text[0]);
    const int low = HexValue(text[1]);
    if (high < 0 || low < 0)
        return false;
    value = static_cast<uint8_t>(high * 16 + low);
    return true;
}

std::string MakeIntelHexString(const uint8_t* src, unsigned size, uint16_t addr)
{
    std::string out = ":";
    // count keeps only the low byte of size; MakeIntelHexFile stays within it because its length
    // is a uint8_t.
    const uint8_t count = static_cast<uint8_t>(size);
    uint8_t sum = count + static_cast<uint8_t>(addr >> 8) + static_cast<uint8_t>(addr & 0xFF);
    AppendByte(out, count);
    AppendByte(out, static_cast<uint8_t>(addr >> 8));
    AppendByte(out, static_cast<uint8_t>(addr & 0xFF));
    out += "00";
    for (unsigned i = 0; i < count; ++i) {
        AppendByte(out, src[i]);
        sum += src[i];
    }
    // The checksum is the two's complement of the byte sum. For count 1, address 0x0010 and data
    // 0xAB, the sum is 0xBC and the line is :01001000AB44.
    AppendByte(out, static_cast<uint8_t>(-sum));
    out += '\n';
    return out;
}

std::string MakeIntelHexFile(const uint8_t* src, std::size_t count, uint8_t length, uint16_t addr)
{
    std::string out;
    // A length of 0 would never advance offset, so 16 bytes per record are used instead. For
    // example, 40 bytes at length 16 give records of 16, 16 and 8 bytes at addr, addr + 16 and
    // addr + 32.
    if (length == 0)
        length = 16;
    for (std::size_t offset = 0; offset < count; offset += length) {
        const std::size_t n = count - offset < length ? count - offset : length;
        out += MakeIntelHexString(src + offset, static_cast<unsigned>(n), static_cast<uint16_t>(addr + offset));
    }
    out += ":00000001FF\n";
    return out;
}

bool ReadIntelHexString(std::string_view line, IntelHexRecord& record, IntelHexError& error)
{
    if (line.empty() || line[0] != ':') {
        error.kind = IntelHexError::NoStartCode;
        return false;
    }
    // Every character is checked here, so the byte parses below cannot fail and their results are
    // ignored.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (HexValue(line[i]) < 0) {
            error.kind = IntelHexError::NotHex;
            return false;
        }
    }
    // A record is 11 characters plus two per data byte, so an odd excess cannot be a record.
    if (line.size() < kRecordOverhead || (line.size() - kRecordOverhead) % 2 != 0) {
        error.kind = IntelHexError::LengthMismatch;
        return false;
    }
    uint8_t head[4];
    for (int i = 0; i < 4; ++i)
        GetByteFromHexStream(line.substr(1 + 2 * i), head[i]);
    record.count = head[0];
    // The count must match the line: a count of 1 on a line with 3 data bytes fails here.
    if (line.size() != kRecordOverhead + 2u * record.count) {
        error.kind = IntelHexError::LengthMismatch;
        return false;
    }
    record.address = static_cast<uint16_t>(head[1] << 8 | head[2]);
    record.type = head[3];
    uint8_t sum = head[0] + head[1] + head[2] + head[3];
    // The loop runs count + 1 times, so the checksum byte joins the sum; a correct record sums to
    // 0 modulo 256.
    for (unsigned i = 0; i <= record.count; ++i) {
        uint8_t b;
        GetByteFromHexStream(line.substr(9 + 2 * i), b);
        if (i < record.count)
            record.data[i] = b;
        sum += b;  // the last one is the checksum
    }
    if (sum != 0) {
        error.kind = IntelHexError::Checksum;
        return false;
    }
    if (record.type > 5) {
        error.kind = IntelHexError::RecordType;
        return false;
    }
    // Types 2 and 4 move the base address, which this reader never applies, so only a zero base is
    // accepted and the file reader skips them.
    if ((record.type == 2 || record.type == 4) &&
        (record.count != 2 || record.data[0] != 0 || record.data[1] != 0)) {
        error.kind = IntelHexError::ExtendedAddress;
        return false;
    }
    return true;
}

bool ReadIntelHexFile(uint8_t* dest, std::FILE* src, std::size_t size, uint16_t addr, IntelHexError& error)
{
    // The data is staged here so that dest is written only after the whole file passed; a failed
    // read leaves dest as it was.
    std::vector<uint8_t> image(size);
    std::vector<bool> covered(size, false);
    std::string line;
    IntelHexRecord record;
    error = {};
    bool ended = false;  // the end record was read; only blank lines may follow
    for (unsigned number = 1;; ++number) {
        const LineRead got = ReadLine(src, line, kLongestLine);
        if (got == LineRead::End) {
            if (ended)
                break;
            error.kind = IntelHexError::NoEndRecord;
            return false;
        }
        if (got == LineRead::Error) {
            error.kind = IntelHexError::ReadError;
            // errno is reported, or EIO when errno is 0.
            error.err = errno ? errno : EIO;
            error.line = number;
            return false;
        }
        // This is set before the remaining checks so that each later error names the line it came
        // from.
        error.line = number;
        if (ended && (got == LineRead::TooLong || !line.empty())) {
            error.kind = IntelHexError::AfterEnd;
            return false;
        }
        if (got == LineRead::TooLong) {
            error.kind = IntelHexError::LengthMismatch;
            return false;
        }
        if (line.empty())
            continue;
        if (!ReadIntelHexString(line, record, error))
            return false;
        if (record.type == 1) {
            ended = true;
            continue;
        }
        if (record.type != 0)
            continue;  // a zero extended address or a start address
        for (unsigned i = 0; i < record.count; ++i) {
            // With addr 0x1000 and size 0x100, a 16-byte record at 0x10F8 reaches offset 0x100 at
            // its ninth byte and fails.
            const long offset = static_cast<long>(record.address) + i - addr;
            if (offset < 0 || static_cast<std::size_t>(offset) >= size) {
                // A file holds one image: more data is another image, or a
                // longer one, never a part of this one.
                error.kind = IntelHexError::OutsideImage;
                return false;
            }
            // A byte given twice is accepted only when both records agree on its value.
            if (covered[offset] && image[offset] != record.data[i]) {
                error.kind = IntelHexError::Conflict;
                error.offset = static_cast<unsigned>(offset);
                return false;
            }
            image[offset] = record.data[i];
            covered[offset] = true;
        }
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (!covered[i]) {
            // The first gap is reported by offset; the rebuilt error carries no line, since no
            // line caused it.
            error = {.kind = IntelHexError::Uncovered, .offset = static_cast<unsigned>(i)};
            return false;
        }
    }
    error = {};
    for (std::size_t i = 0; i < size; ++i)
        dest[i] = image[i];
    return true;
}
