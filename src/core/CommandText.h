// User texts of the device commands and their results in both language builds.
#pragma once

#include "Language.h"

struct CommandText {
    // Labels of the Connect button.
    const wchar_t* connectLabel;
    const wchar_t* abortLabel;
    const wchar_t* reconnectLabel;
    // The one-line status box.
    const wchar_t* smallConnect;
    const wchar_t* smallRead;
    const wchar_t* smallWrite;
    const wchar_t* smallOk;
    const wchar_t* smallError;         // a command failed
    const wchar_t* smallInconsistent;  // the record read at connect is not plausible
    // The multi-line status box.
    const wchar_t* waitingForTarget;
    const wchar_t* connecting;
    const wchar_t* connectFailed;
    const wchar_t* connectionOk;
    const wchar_t* inconsistent;
    const wchar_t* readDone;
    const wchar_t* readFailed;
    const wchar_t* writeDone;
    const wchar_t* writeFailed;
    const wchar_t* writeRefused;  // the ESC has no room for the record
    // File > Exit.
    const wchar_t* exitQuestion;
    const wchar_t* exitCaption;
    // Closing while the record is written.
    const wchar_t* writeRunning;
    const wchar_t* writeRunningCaption;
    // Config > Connection without "comm.cfg".
    const wchar_t* usageText;
    const wchar_t* usageCaption;
};

extern const CommandText kCommandTextEn;
extern const CommandText kCommandTextDe;

inline const CommandText& CommandTextFor(Language lang)
{
    return lang == Language::German ? kCommandTextDe : kCommandTextEn;
}
