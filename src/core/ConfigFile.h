// Configuration files: the 386-byte record in its raw form (the bytes as they
// are) or as Intel HEX, loaded and saved without a window.
//
// A load reads into a temporary record and hands it over only when the whole
// file is good: a regular file holding exactly one record, as a good Intel
// HEX image or as its 386 raw bytes, whose first byte is the record's
// identifier (0xFA). Whether the record's values are plausible is not judged
// here. A save refuses a record without that identifier (it would not load
// again), replaces the file whole or not at all, keeps its permission bits and
// writes through a symbolic link; a write-protected file, or one on a read-only
// file system, is refused. Loading a raw
// "conf_in.qcf" runs the fixed command "./read.ini" after the file is open
// and before it is read; saving "conf_out.qcf" runs "./write.ini" after the
// file is complete. The commands are fixed strings: nothing of a chosen name
// reaches the shell.
#pragma once

#include <functional>
#include <string>

#include "Language.h"
#include "VexaConfig.h"
#include "intelhex.h"

// Runs a fixed local command through the system's command interpreter and
// waits for it; its result is ignored.
using LocalCommandRunner = std::function<void(const char* command)>;
void RunLocalCommand(const char* command);

// A loaded file stands in for an ESC with a firmware above every threshold
// and allows the full current-limit range.
constexpr uint32_t kFwVersionOfFile = 200000;
constexpr int kFileCurLimitMax = 655;

constexpr const char* kReadHookCommand = "./read.ini";
constexpr const char* kWriteHookCommand = "./write.ini";

// Decisions on the bare file name (without folder), all case-sensitive.
bool IsReadHookName(const std::string& bareName);   // "conf_in.qcf"
bool IsWriteHookName(const std::string& bareName);  // "conf_out.qcf"
bool SavesAsIntelHex(const std::string& bareName);  // ends in ".hex" or ".HEX"

// Why a load or a save failed.
struct ConfigFileError {
    enum Kind : uint8_t {
        None,
        Open,            // the file could not be opened (err)
        NotRegular,      // not a regular file (a folder, a pipe, a device): not opened
        WriteProtected,  // saving: the file is write-protected; nothing written
        ReadOnlyFileSystem,  // saving: the file system is read-only; nothing written
        Read,            // reading failed (err)
        WrongSize,       // a raw file of other than 386 bytes (size)
        NotARecord,      // a record whose identifier is not 0xFA
        NoRecord,        // saving: the record's identifier is not 0xFA; nothing written
        HexNotAtStart,   // Intel HEX text behind a byte-order mark or blank lines
        Hex,             // an Intel HEX file that is not good (hex)
        Write,           // the file could not be written (err); the old one is kept
    };
    // The file could not be opened for reading or writing at all.
    bool NotOpened() const
    {
        return kind == Open || kind == NotRegular || kind == WriteProtected || kind == ReadOnlyFileSystem;
    }
    Kind kind = None;
    int err = 0;
    long size = 0;
    IntelHexError hex;
};

// Loads path into record; bareName decides about "./read.ini". record is
// changed only on success.
bool LoadConfigFile(const std::string& path, const std::string& bareName, EEConfig& record, ConfigFileError& error,
                    const LocalCommandRunner& run = RunLocalCommand);

// Saves record to path, as Intel HEX or raw by bareName; "./write.ini" runs
// only after a successful save.
bool SaveConfigFile(const std::string& path, const std::string& bareName, const EEConfig& record,
                    ConfigFileError& error, const LocalCommandRunner& run = RunLocalCommand);

// The file's content in its raw or Intel HEX form.
std::string ConfigFileContent(const EEConfig& record, bool intelHex);

// ---- Texts ----------------------------------------------------------------

// The same in both builds.
struct ConfigFileCommonText {
    const wchar_t* fileIdentity;     // type and firmware-version boxes after a load
    const wchar_t* fileSerial;       // serial-number box after a load
    const wchar_t* openTitle;        // load dialog
    const wchar_t* saveTitle;        // save dialog
    const wchar_t* defaultSaveName;  // save dialog
    const wchar_t* filter;           // both dialogs
    const wchar_t* boxCaption;       // every failure box
    const wchar_t* openFailed;       // full path, folder, bare name; the reason follows on a line of its own
};

extern const ConfigFileCommonText kConfigFileCommonText;

struct ConfigFileText {
    const wchar_t* loadedStatus;  // status box after a load
    // Below it when the loaded record fails the consistency check.
    const wchar_t* loadedInconsistent;
    const wchar_t* loadRefused;   // full path, reason
    const wchar_t* saveFailed;    // full path, reason
    // Reasons; %u is a line number or an offset, %s the system's error text.
    const wchar_t* readFailed;
    const wchar_t* openReason;      // %s: the system's error text
    const wchar_t* notRegular;
    const wchar_t* writeProtected;
    const wchar_t* readOnlyFileSystem;
    const wchar_t* wrongSize;       // %ld: the file's size
    const wchar_t* notARecord;
    const wchar_t* noRecord;
    const wchar_t* hexNotAtStart;
    const wchar_t* hexConflict;     // %u line, %u offset
    const wchar_t* hexNoStartCode;
    const wchar_t* hexNotHex;
    const wchar_t* hexLength;
    const wchar_t* hexChecksum;
    const wchar_t* hexRecordType;
    const wchar_t* hexExtendedAddress;
    const wchar_t* hexNoEnd;
    const wchar_t* hexUncovered;
    const wchar_t* hexOutside;      // %u line
    const wchar_t* hexAfterEnd;     // %u line
    const wchar_t* writeFailed;
};

extern const ConfigFileText kConfigFileTextEn;
extern const ConfigFileText kConfigFileTextDe;

inline const ConfigFileText& ConfigFileTextFor(Language lang)
{
    return lang == Language::German ? kConfigFileTextDe : kConfigFileTextEn;
}

// The reason of a failed load or save in the given language.
std::wstring ConfigFileReason(const ConfigFileError& error, Language lang);
