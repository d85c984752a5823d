// Texts of the connect sequence that the update sequence shows too.
#pragma once

// Wide-string texts the connect sequence writes to the status box, the Connect button's label and
// its message boxes. Each text ends in its own line breaks where the status box needs them.
struct ConnectText {
    const wchar_t* connect;
    const wchar_t* reconnect;
    const wchar_t* abort;
    const wchar_t* noUpdateFile;
    const wchar_t* connecting;
    const wchar_t* readingHw;
    const wchar_t* connectionFailed;
    const wchar_t* gotHw;
    const wchar_t* readingFw;
    const wchar_t* initFirmware;
    const wchar_t* readConfig;
    const wchar_t* readFailed;
    const wchar_t* connectionError;
    const wchar_t* errorCaption;
    const wchar_t* noHandler;
    const wchar_t* noHandlerCaption;
    const wchar_t* notLoaded;
    const wchar_t* inconsistent;
    const wchar_t* notValid;
    const wchar_t* selectFile;
};
// Defined with designated initialisers in FW_MainFrameConnect.cpp, which reads it through its
// local reference kText.
extern const ConnectText kConnectText;
