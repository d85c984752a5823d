// German texts of the main window's menus and bottom row.
#include "ShellText.h"

const ShellText kShellTextDe = {
    L"&Datei",  // menuFile
    L"&Laden",  // itemLoad
    L"&Speichern",  // itemSave
    L"&Beenden",  // itemExit
    L"K&onfiguration",  // menuConfig
    L"Verbindung",  // itemConnection
    L"&Hilfe",  // menuHelp
    L"&Info",  // itemAbout

    L"Transaktionen",  // boxControl
    L"lese Werte",  // buttonRead
    L"Verbinden",  // buttonConnect
    L"schreibe Werte",  // buttonWrite
    L"User Sicht",  // checkUserView
    L"Fortschritt",  // boxProgress
    L"Verbindung",  // boxConnection
    true,  // readIsDefault
    110,  // buttonMinWidth
};
