// Intel HEX records: the writer of configuration files and a strict reader.
//
// The writer produces type-00 records of a fixed length (the last one holds
// what remains) from a base address, upper-case digits, LF line ends, and the
// end record ":00000001FF".
//
// The reader fills an image only when the whole file is good and holds that
// image and nothing else: every line a well-formed record with a correct
// checksum, only data (00), end (01), extended addresses (02/04) of zero and
// start addresses (03/05, ignored), every byte of the image covered, no byte
// outside it, no byte given two different values, an end record and nothing
// but blank lines after it. Digits of either case, records of any length and
// in any order are taken, and a byte repeated with the same value. Lines may
// end in CR LF and carry trailing blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// A file is taken as Intel HEX when its first byte is ':'.
constexpr bool IsIntelHexStart(int firstByte) { return firstByte == ':'; }

// The value of the two hexadecimal digits at the start of text (either case);
// false when there are fewer than two or one is not a hexadecimal digit.
bool GetByteFromHexStream(std::string_view text, uint8_t& value);

// One type-00 record of size bytes (at most 255) from src at addr, with its
// checksum and a line feed.
std::string MakeIntelHexString(const uint8_t* src, unsigned size, uint16_t addr);

// The whole file: records of length bytes (1 to 255) from addr on, then the
// end record.
std::string MakeIntelHexFile(const uint8_t* src, std::size_t count, uint8_t length, uint16_t addr);

// Why a HEX file was refused; line counts from 1.
struct IntelHexError {
    enum Kind : uint8_t {
        None,
        NoStartCode,      // a non-empty line that does not begin with ':'
        NotHex,           // a character that is not a hexadecimal digit
        LengthMismatch,   // the count does not match the line's length
        Checksum,         // the checksum does not match
        RecordType,       // a record type other than 00 to 05
        ExtendedAddress,  // an extended address (02/04) that is not zero
        ReadError,        // the stream reported an error (err: errno)
        NoEndRecord,      // the file ends without an end record
        Uncovered,        // offset is the first byte of the image no record gave
        Conflict,         // line gives the byte at offset a value other than an earlier line
        OutsideImage,     // line gives a byte outside the image
        AfterEnd,         // line, not blank, follows the end record
    };
    Kind kind = None;
    unsigned line = 0;
    unsigned offset = 0;
    int err = 0;
};

// One record, parsed from a line without its line end.
struct IntelHexRecord {
    uint8_t count = 0;
    uint16_t address = 0;
    uint8_t type = 0;
    uint8_t data[255] = {};
};

// Parses and checks one line (its line end removed). On failure returns
// false with error.kind set; record is then unspecified.
bool ReadIntelHexString(std::string_view line, IntelHexRecord& record, IntelHexError& error);

// Reads the whole stream and fills dest[0..size) with the bytes at the
// addresses addr to addr + size - 1. dest is changed only when the whole file
// is good; otherwise returns false with the reason in error.
bool ReadIntelHexFile(uint8_t* dest, std::FILE* src, std::size_t size, uint16_t addr, IntelHexError& error);
