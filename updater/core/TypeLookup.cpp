/*
 * Turns type and variant numbers into display texts through two constant tables: one keyed by the
 * firmware header's variant, one by the boot loader's. Each family joins a variant key with its
 * known types and a rule for any type it lacks. That rule gives the family's text, a fixed Unknown
 * or Wrong SW text, or the type in hexadecimal. The firmware lookup can hand over to the
 * boot-loader lookup, and UpdaterTypeTexts gathers every text of both tables. Nothing here changes
 * after start, so lookups share no mutable state.
 */
#include "TypeLookup.h"

#include <cwchar>
#include <span>

namespace {

struct TypeText {
    uint32_t type;
    const wchar_t* text;
};

// What a family shows for a type without a text of its own.
enum class Otherwise { Board, Unknown, WrongSw, Text, Ko };

// A variant key, its table of known types, and what to show for a type not in that table. Several
// keys may share one types table, as keys 24 and 25 of the boot-loader table do.
struct Family {
    uint32_t key;
    std::span<const TypeText> types;
    Otherwise otherwise;
    const wchar_t* text;  // board text, or the further text of Otherwise::Text
};

constexpr const wchar_t* kAccessoryUsb = L"Zelto USB Link";
constexpr const wchar_t* kAccessoryBt = L"Zelto Bluetooth Link";
constexpr const wchar_t* kAccessoryLog = L"Zelto Data Logger";
// Besides naming the logger, this type under firmware key 0 with the variant's top bit set sends
// the firmware lookup to the boot-loader header instead.
constexpr uint32_t kLoggerType = 0x50000000u;
constexpr const wchar_t* kUnknownText = L"Unknown";
constexpr const wchar_t* kWrongSwText = L"Wrong SW!!";

// Key 0 of both tables uses this list, so these three types give the same text in either lookup.
// Unlisted types under key 0 differ: the firmware lookup shows Unknown, the boot-loader lookup
// shows "ko" plus the type in hex.
constexpr TypeText kAccessories[] = {
    {.type = 0xC0000000u, .text = kAccessoryUsb},
    {.type = 0xD0000000u, .text = kAccessoryBt},
    {.type = kLoggerType, .text = kAccessoryLog},
};

// ---- Firmware header ----

constexpr TypeText kFw25[] = {{.type = 0x350, .text = L"Zelto Kestrel 35"}};
constexpr TypeText kFw67[] = {
    {.type = 0x650, .text = L"Zelto Osprey 65 LV"},
    {.type = 0x750, .text = L"Zelto Osprey 75 LV"},
    {.type = 0x950, .text = L"Zelto Osprey 95 LV"},
};
constexpr TypeText kFw68[] = {
    {.type = 0x650, .text = L"Zelto Osprey 65"},
    {.type = 0x850, .text = L"Zelto Osprey 85"},
};
constexpr TypeText kFw69[] = {
    {.type = 0x950, .text = L"Zelto Harrier 95"},
    {.type = 0x95B, .text = L"Zelto Harrier 95 B"},
    {.type = 0x1350, .text = L"Zelto Harrier 135"},
    {.type = 0x135B, .text = L"Zelto Harrier 135 B"},
};
constexpr TypeText kFw83[] = {
    {.type = 0x600, .text = L"Zelto Condor 60"},    {.type = 0x60A, .text = L"Zelto Condor 60 A"},
    {.type = 0x60B, .text = L"Zelto Condor 60 B"},  {.type = 0x900, .text = L"Zelto Condor 90"},
    {.type = 0x90A, .text = L"Zelto Condor 90 A"},  {.type = 0x90B, .text = L"Zelto Condor 90 B"},
    {.type = 0x1200, .text = L"Zelto Condor 120"},  {.type = 0x120A, .text = L"Zelto Condor 120 A"},
    {.type = 0x120B, .text = L"Zelto Condor 120 B"}, {.type = 0x120C, .text = L"Zelto Condor 120 C"},
};
// Used by both kFw309 and kFw310, so type 0x2051 shows the same text under key 309 and under key
// 310.
constexpr const wchar_t* kAlbatross205Bec = L"Zelto Albatross 205 BEC";
constexpr TypeText kFw309[] = {
    {.type = 0x1650, .text = L"Zelto Albatross 165"},   {.type = 0x1651, .text = L"Zelto Albatross 165 BEC"},
    {.type = 0x165A, .text = L"Zelto Albatross 165 A"}, {.type = 0x165B, .text = L"Zelto Albatross 165 B"},
    {.type = 0x165F, .text = L"Zelto Albatross 165 F"}, {.type = 0x2050, .text = L"Zelto Albatross 205"},
    {.type = 0x2051, .text = kAlbatross205Bec},          {.type = 0x3250, .text = L"Zelto Albatross 325"},
    {.type = 0x3251, .text = L"Zelto Albatross 325 X"},
};
constexpr TypeText kFw310[] = {{.type = 0x2051, .text = kAlbatross205Bec}};
constexpr TypeText kFw8110[] = {
    {.type = 0x1600, .text = L"Zelto Titan 160"},   {.type = 0x160A, .text = L"Zelto Titan 160 A"},
    {.type = 0x160B, .text = L"Zelto Titan 160 B"}, {.type = 0x160F, .text = L"Zelto Titan 160 F"},
    {.type = 0x2000, .text = L"Zelto Titan 200"},   {.type = 0x3200, .text = L"Zelto Titan 320"},
};

// Searched front to back, with the first equal key winning, so a duplicate key would never be
// reached. Key 68's Otherwise::Text takes the same default branch as Board and shows the family
// text. Every Board and Text family here must keep a non-null text.
constexpr Family kFwFamilies[] = {
    {.key = 0, .types = kAccessories, .otherwise = Otherwise::Unknown, .text = nullptr},
    {.key = 25, .types = kFw25, .otherwise = Otherwise::Board, .text = L"Zelto Kestrel board"},
    {.key = 67, .types = kFw67, .otherwise = Otherwise::Board, .text = L"Zelto Osprey LV board"},
    {.key = 68, .types = kFw68, .otherwise = Otherwise::Text, .text = L"Zelto Osprey 65 A/B"},
    {.key = 69, .types = kFw69, .otherwise = Otherwise::Board, .text = L"Zelto Harrier board"},
    {.key = 83, .types = kFw83, .otherwise = Otherwise::Board, .text = L"Zelto Condor board"},
    {.key = 309, .types = kFw309, .otherwise = Otherwise::Board, .text = L"Zelto Albatross board"},
    {.key = 310, .types = kFw310, .otherwise = Otherwise::WrongSw, .text = nullptr},
    {.key = 0x8110, .types = kFw8110, .otherwise = Otherwise::Board, .text = L"Zelto Titan board"},
};

// ---- Boot-loader header ----

constexpr TypeText kHw25[] = {
    {.type = 0x35, .text = L"Zelto Kestrel 35"},
    {.type = 0x80000030u, .text = L"Zelto Kestrel 35"},
};
constexpr TypeText kHw67[] = {
    {.type = 0x80000060u, .text = L"Zelto Osprey 65 LV"},
    {.type = 0x80000090u, .text = L"Zelto Osprey 95 LV"},
};
constexpr TypeText kHw68[] = {
    {.type = 0x65, .text = L"Zelto Osprey 65"},
    {.type = 0x80000065u, .text = L"Zelto Osprey 65"},
};
constexpr TypeText kHw69[] = {
    {.type = 0x95, .text = L"Zelto Harrier 95"},
    {.type = 0x80000135u, .text = L"Zelto Harrier 135"},
};
constexpr TypeText kHw83[] = {
    {.type = 0x90, .text = L"Zelto Condor 90"},
    {.type = 0x120, .text = L"Zelto Condor 120"},
    {.type = 0x80000060u, .text = L"Zelto Condor 60"},
};
constexpr TypeText kHw85[] = {
    {.type = 0x85, .text = L"Zelto Falcon 85"},
    {.type = 0x125, .text = L"Zelto Falcon 125"},
};
constexpr TypeText kHw309[] = {
    {.type = 0x165, .text = L"Zelto Albatross 165"},
    {.type = 0x205, .text = L"Zelto Albatross 205"},
};
constexpr TypeText kHw8000[] = {{.type = 0x80000060u, .text = L"Zelto Merlin 60"}};
constexpr TypeText kHw8110[] = {
    {.type = 0x121, .text = L"Zelto Titan 120"},          {.type = 0x160, .text = L"Zelto Titan 160"},
    {.type = 0x320, .text = L"Zelto Titan 320"},          {.type = 0x40000160u, .text = L"Zelto Titan 160 HV"},
    {.type = 0x80000001u, .text = L"Zelto Titan prototype"}, {.type = 0x80000160u, .text = L"Zelto Titan 160 A"},
    {.type = 0x80000320u, .text = L"Zelto Titan 320 A"},  {.type = 0x81000160u, .text = L"Zelto Titan 160 F"},
};

// The last two keys have no types, so any type under them shows the family text. Keys 0 and 0x8000
// show "ko" plus the hex type for unlisted types; for example, type 0x35 under key 0x8000 gives
// "ko35".
constexpr Family kHwFamilies[] = {
    {.key = 0, .types = kAccessories, .otherwise = Otherwise::Ko, .text = nullptr},
    {.key = 24, .types = kHw25, .otherwise = Otherwise::Board, .text = L"Zelto Kestrel board"},
    {.key = 25, .types = kHw25, .otherwise = Otherwise::Board, .text = L"Zelto Kestrel board"},
    {.key = 67, .types = kHw67, .otherwise = Otherwise::Board, .text = L"Zelto Osprey LV board"},
    {.key = 68, .types = kHw68, .otherwise = Otherwise::Board, .text = L"Zelto Osprey board"},
    {.key = 69, .types = kHw69, .otherwise = Otherwise::Board, .text = L"Zelto Harrier board"},
    {.key = 83, .types = kHw83, .otherwise = Otherwise::Board, .text = L"Zelto Condor board"},
    {.key = 84, .types = kHw83, .otherwise = Otherwise::Board, .text = L"Zelto Condor board"},
    {.key = 85, .types = kHw85, .otherwise = Otherwise::Board, .text = L"Zelto Falcon board"},
    {.key = 309, .types = kHw309, .otherwise = Otherwise::Board, .text = L"Zelto Albatross board"},
    {.key = 0x8000, .types = kHw8000, .otherwise = Otherwise::Ko, .text = nullptr},
    {.key = 0x8110, .types = kHw8110, .otherwise = Otherwise::Board, .text = L"Zelto Titan board"},
    {.key = 0x40AC0B1, .types = {}, .otherwise = Otherwise::Text, .text = L"Zelto Telemetry Adapter"},
    {.key = 0x90AC0B1, .types = {}, .otherwise = Otherwise::Text, .text = L"Zelto Governor Sensor"},
};

// The prefix followed by the value in uppercase hex without padding; for example, (L"nk:", 0x1A)
// gives "nk:1A". The 40-character buffer holds each prefix used here plus at most eight digits.
std::wstring Hex(const wchar_t* prefix, uint32_t value)
{
    wchar_t buf[40];
    std::swprintf(buf, 40, L"%ls%X", prefix, unsigned(value));
    return buf;
}

// Linear search that returns null when no family has the key. Both callers turn that null into a
// hexadecimal fallback.
const Family* FindFamily(std::span<const Family> families, uint32_t key)
{
    for (const Family& f : families)
        if (f.key == key)
            return &f;
    return nullptr;
}

// Returns the first text whose type matches, or null. A family with an empty types span always
// yields null.
const wchar_t* FindType(const Family& family, uint32_t type)
{
    for (const TypeText& t : family.types)
        if (t.type == type)
            return t.text;
    return nullptr;
}

}  // namespace

// Starts with the two fixed fallback texts, then appends every table text and family text. A text
// shared by several entries appears once per use.
std::vector<const wchar_t*> UpdaterTypeTexts()
{
    std::vector<const wchar_t*> texts = {kUnknownText, kWrongSwText};
    for (std::span<const Family> families : {std::span<const Family>(kFwFamilies), std::span<const Family>(kHwFamilies)})
        for (const Family& f : families) {
            for (const TypeText& t : f.types)
                texts.push_back(t.text);
            // Families without a text of their own hold nullptr and are skipped, so the list
            // contains no null pointer.
            if (f.text)
                texts.push_back(f.text);
        }
    return texts;
}

std::wstring UpdaterTypeString(uint32_t type, uint32_t variant, const Boot_Header_t& hw)
{
    // The top bit is dropped for the family search but tested again below. For example, variant
    // 0x80000000 with type 0x50000000 finds key 0 and then defers to the boot-loader header.
    const uint32_t key = variant & 0x7FFFFFFFu;
    const Family* family = FindFamily(kFwFamilies, key);
    // An unknown firmware family shows the boot loader's HW_Type in hex with no prefix, not the
    // firmware type.
    if (!family)
        return Hex(L"", hw.HW_Type);
    if (key == 0 && type == kLoggerType && (variant & 0x80000000u))
        return UpdaterTypeStringHw(hw.HW_Type, hw.HW_Variant);
    if (const wchar_t* text = FindType(*family, type))
        return text;
    // Board and Text both reach default and show the family's text. Unknown (key 0) and WrongSw
    // (key 310) return fixed texts, since those families have none of their own.
    switch (family->otherwise) {
    case Otherwise::Unknown:
        return kUnknownText;
    case Otherwise::WrongSw:
        return kWrongSwText;
    default:
        return family->text;
    }
}

std::wstring UpdaterTypeStringHw(uint32_t type, uint32_t variant)
{
    // Unlike the firmware lookup, the variant is used unmasked here, so its top bits are part of
    // the key, as in 0x40AC0B1.
    const Family* family = FindFamily(kHwFamilies, variant);
    // An unknown variant shows the type with an "nk:" prefix; for example, type 0x121 gives
    // "nk:121".
    if (!family)
        return Hex(L"nk:", type);
    if (const wchar_t* text = FindType(*family, type))
        return text;
    if (family->otherwise == Otherwise::Ko)
        return Hex(L"ko", type);
    // Only Ko families in kHwFamilies lack a text, and they have already returned above, so every
    // family reaching this line has a non-null text.
    return family->text;
}
