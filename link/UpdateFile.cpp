#include "UpdateFile.h"

bool FirmwareFitsDevice(const FW_Header_t& fw, const Boot_Header_t& hw)
{
    return fw.FW_ID == hw.HW_ID && fw.FW_SerialNumber == hw.HW_SerialNumber;
}

int DownloadRecordSize(uint32_t hwVersion)
{
    const uint32_t version = hwVersion & 0xFFFF;
    if (version <= 3)
        return 16;
    if (version <= 10)
        return 2048;
    return 0;
}

int32_t FirmwareAreaSize(const Boot_Header_t& hw)
{
    return hw.HW_Size ? int32_t(hw.HW_Size) : kDefaultFirmwareArea;
}
