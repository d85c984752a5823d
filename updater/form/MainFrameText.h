// Texts of the updater's main-window form (English only).
#pragma once

// One wide-string pointer for each caption, tooltip or initial field text that BuildMenus and
// BuildLayout read. The fields ending in Tip become tooltips.
struct UpdaterFormText {
    const wchar_t* menuFile;
    const wchar_t* menuItemLoad;
    const wchar_t* menuItemExit;
    const wchar_t* menuConfig;
    const wchar_t* menuItemConnection;
    const wchar_t* menuHelp;
    const wchar_t* menuItemAbout;
    const wchar_t* menuItemSpecialInfo;
    const wchar_t* connect;
    const wchar_t* connectTip;
    const wchar_t* update;
    const wchar_t* updateTip;
    const wchar_t* preserveConfig;
    const wchar_t* preserveConfigTip;
    const wchar_t* serialBox;
    const wchar_t* progressBox;
    const wchar_t* versionBox;
    const wchar_t* type;
    const wchar_t* updateVersion;
    const wchar_t* noUpdateVersion;
    const wchar_t* actualVersion;
    const wchar_t* noFile;
};

// The one instance the form reads, through a const reference in each builder.
extern const UpdaterFormText kUpdaterFormText;
