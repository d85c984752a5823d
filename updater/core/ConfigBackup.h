// The updater's per-device configuration backup: the raw 386-byte record in
// the working folder, named after the device, the one before it kept as
// "_old". No window needed.
#pragma once

#include <string>

#include "Boot_Header.h"
#include "RecordCheck.h"
#include "VexaConfig.h"

// Buffer size of a backup name, terminator included.
constexpr int kBackupNameLength = 50;

// "%d#%10.10X.qcf" and "%d#%10.10X_old.qcf" of HW_SerialNumber (signed) and HW_ID.
std::string ConfigBackupName(const Boot_Header_t& hw);
std::string OlderConfigBackupName(const Boot_Header_t& hw);

// Only records that pass RecordIsConsistent are saved and loaded.

enum class BackupSave {
    Saved,
    Implausible,  // nothing written
    NotCreated,   // the file could not be created; earlier backups untouched
    NotWritten,   // writing or closing failed; earlier backups untouched
};

struct BackupSaveOutcome {
    BackupSave status;
    std::string name;   // the backup's name
    std::string error;  // why it failed
};

// Saves a plausible record whole as the device's backup; a backup already
// there becomes the older one only once the new one is safely written.
BackupSaveOutcome SaveConfigBackup(const EEConfig& record, const Boot_Header_t& hw);

enum class BackupLoad {
    Loaded,
    NotOpened,    // no backup of this device (or not readable)
    TooShort,     // fewer than 386 bytes
    TooLong,      // more than 386 bytes
    Implausible,  // 386 bytes, but not a record of an ESC
    NotRead,      // reading failed
};

struct BackupLoadOutcome {
    BackupLoad status;
    std::string name;
    long long size = -1;  // bytes in the file, when known
    std::string error;
};

// Loads the device's backup into record; record changes only when the
// result is Loaded.
BackupLoadOutcome LoadConfigBackup(EEConfig& record, const Boot_Header_t& hw);
