// Device type texts of the updater: from the installed firmware's header and
// from the boot loader's header. No window needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Boot_Header.h"

// Mask applied to FW_Variant before the firmware lookup.
constexpr uint32_t kFwVariantLookupMask = 0x8000FFFFu;

// Type text for a firmware header's FW_Type and masked FW_Variant. hw is the
// boot-loader header of the same device: some keys name it instead, and an
// unknown family shows its HW_Type ("%X").
std::wstring UpdaterTypeString(uint32_t type, uint32_t variant, const Boot_Header_t& hw);

// Type text for a boot-loader header's HW_Type and HW_Variant; unknown keys
// show the type ("ko%X" or "nk:%X").
std::wstring UpdaterTypeStringHw(uint32_t type, uint32_t variant);

// Every named type text of the two lookups (the hexadecimal fallbacks are
// shorter than the longest), so that the Type box can be made wide enough.
std::vector<const wchar_t*> UpdaterTypeTexts();
