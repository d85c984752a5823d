/*
 * Computes the update file dialog's filter and compares firmware versions. It gates an update file
 * in a fixed order: file shape first, then fit to the device, then the downgrade check.
 */
#include "UpdateChecks.h"

#include <cwchar>

std::wstring UpdateFileWildcard(const Boot_Header_t& hw)
{
    wchar_t pattern[64];
    // The leading * matches any prefix; for example, serial 12 with id 0xAB gives
    // "*12#00000000AB.qfu".
    std::swprintf(pattern, sizeof pattern / sizeof *pattern, L"*%d#%10.10X.qfu", int32_t(hw.HW_SerialNumber),
                  unsigned(hw.HW_ID));
    return std::wstring(L"Specific file (Serial#Id.qfu)|") + pattern;
}

VersionOrder CompareFirmwareVersion(uint32_t file, uint32_t installed)
{
    // A plain unsigned comparison, so 0x0100 against 0x00FF counts as Newer.
    if (file > installed)
        return VersionOrder::Newer;
    return file == installed ? VersionOrder::Equal : VersionOrder::Older;
}

UpdateGate CheckUpdateFile(UpdateFileShape shape, const FW_Header_t& file, const Boot_Header_t& hw,
                           const FW_Header_t& installed, bool installedValid)
{
    switch (shape) {
    case UpdateFileShape::NoHeader:
        return UpdateGate::NoHeader;
    case UpdateFileShape::NoImage:
        return UpdateGate::NoImage;
    case UpdateFileShape::Complete:
        break;
    }
    if (!FirmwareFitsDevice(file, hw))
        return UpdateGate::DoesNotFit;
    // Without a valid installed header no downgrade can be judged, so the file goes on to Proceed.
    if (installedValid && CompareFirmwareVersion(file.FW_Version, installed.FW_Version) == VersionOrder::Older)
        return UpdateGate::AskDowngrade;
    return UpdateGate::Proceed;
}

bool BackupOfferedForRestore(int loadResult, const EEConfig& record)
{
    // A zero or negative load result never offers a restore, whatever the record holds.
    return loadResult > 0 && record.Id == EECONFIG_ID;
}
