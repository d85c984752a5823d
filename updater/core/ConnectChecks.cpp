/*
 * Decides two steps of the connect sequence from the Save-config setting and the boot-loader
 * header.
 */
#include "ConnectChecks.h"

#include "RecordCheck.h"

const wchar_t* const kNoBootVersionText = L"Boot loader version unknown: config not saved!\n";

bool ConnectDataConsistent(bool preserveConfig, const EEConfig& record)
{
    return !preserveConfig || RecordIsConsistent(record);
}

AfterFirmwareHeader NextAfterFirmwareHeader(bool preserveConfig, const Boot_Header_t& hw)
{
    if (!preserveConfig)
        return AfterFirmwareHeader::ShowSuccess;
    // Only the low 16 bits of HW_Version count. For example, 0x00010000 has them all zero and
    // skips the record read and backup.
    if ((hw.HW_Version & 0xFFFFu) == 0)
        return AfterFirmwareHeader::ShowSuccessNoBackup;
    return AfterFirmwareHeader::CheckFirmware;
}
