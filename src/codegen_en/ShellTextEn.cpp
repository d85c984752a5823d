// English texts of the main window's menus and bottom row.
#include "ShellText.h"

const ShellText kShellTextEn = {
    L"&File",  // menuFile
    L"&Load",  // itemLoad
    L"&Save",  // itemSave
    L"E&xit",  // itemExit
    L"C&onfig",  // menuConfig
    L"Connection",  // itemConnection
    L"&Help",  // menuHelp
    L"&About",  // itemAbout

    L"Control",  // boxControl
    L"Read",  // buttonRead
    L"Connect",  // buttonConnect
    L"Write",  // buttonWrite
    L"User view",  // checkUserView
    L"progress",  // boxProgress
    L"connection",  // boxConnection
    false,  // readIsDefault
    -1,  // buttonMinWidth
};
