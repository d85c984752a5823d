// Texts and language differences of the main window's menus and bottom row.
#pragma once

struct ShellText {
    const wchar_t* menuFile;
    const wchar_t* itemLoad;
    const wchar_t* itemSave;
    const wchar_t* itemExit;
    const wchar_t* menuConfig;
    const wchar_t* itemConnection;
    const wchar_t* menuHelp;
    const wchar_t* itemAbout;

    const wchar_t* boxControl;
    const wchar_t* buttonRead;
    const wchar_t* buttonConnect;
    const wchar_t* buttonWrite;
    const wchar_t* checkUserView;
    const wchar_t* boxProgress;
    const wchar_t* boxConnection;
    bool readIsDefault;      // Read is made the default button
    int buttonMinWidth;      // minimum width of Read, Connect and Write; -1 for none
};

extern const ShellText kShellTextEn;
extern const ShellText kShellTextDe;
