// Decisions of the updater's update sequence that need no window: the file
// dialog's pattern, the version comparison, the Update button's gates.
#pragma once

#include <cstdint>
#include <string>

#include "Boot_Header.h"
#include "FW_Header.h"
#include "UpdateFile.h"
#include "VexaConfig.h"

// The file dialog's wildcard: only names made for the device hw
// ("*<serial>#<id in ten hex digits>.qfu").
std::wstring UpdateFileWildcard(const Boot_Header_t& hw);

// An update file's version against the installed one (unsigned).
enum class VersionOrder { Newer, Equal, Older };
VersionOrder CompareFirmwareVersion(uint32_t file, uint32_t installed);

// What the Update button does with the update file.
enum class UpdateGate {
    NoHeader,      // too short for its header: refused
    NoImage,       // nothing behind the header region: refused
    DoesNotFit,    // made for another device (id or serial number): refused
    AskDowngrade,  // older than the installed firmware of this device: ask first
    Proceed,       // on to the restore question
};
// shape and file describe the update file as it is now; installedValid: the
// installed firmware belongs to the device.
UpdateGate CheckUpdateFile(UpdateFileShape shape, const FW_Header_t& file, const Boot_Header_t& hw,
                           const FW_Header_t& installed, bool installedValid);

// The backup just loaded (LoadEEConfig's result and record) may be offered
// for writing back after the image.
bool BackupOfferedForRestore(int loadResult, const EEConfig& record);
