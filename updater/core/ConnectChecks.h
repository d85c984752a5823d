// Decisions of the updater's connect sequence that need no window.
#pragma once

#include "Boot_Header.h"
#include "FW_Header.h"
#include "VexaConfig.h"

// The record read at connect is plausible; true when none was read (the
// "Save config(qcf)" box unchecked).
bool ConnectDataConsistent(bool preserveConfig, const EEConfig& record);

// What follows a firmware header read during a connect.
enum class AfterFirmwareHeader {
    CheckFirmware,       // firmware check, record read, backup
    ShowSuccess,         // box unchecked: the connect ends
    ShowSuccessNoBackup  // box checked, but the boot loader gives no version:
                         // the connect ends without a record read or backup
};
AfterFirmwareHeader NextAfterFirmwareHeader(bool preserveConfig, const Boot_Header_t& hw);

// Status note of ShowSuccessNoBackup.
extern const wchar_t* const kNoBootVersionText;
