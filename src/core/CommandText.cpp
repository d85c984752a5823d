/*
 * Holds the English and German text sets for the Connect button, the one-line and multi-line
 * status boxes, the exit and write-running prompts and the data usage notice. CommandTextFor picks
 * a set by language, so both sets fill the same fields, and a field left out of either set would
 * stay a null pointer.
 */
#include "CommandText.h"

// English set. The short status words (connect, read..., write..., OK, error!, error) are
// identical in both sets, so only the button labels, the multi-line messages and the prompts
// change with the language. Adjacent wide literals, as in writeRunning, join into one string whose
// embedded newlines break the message into lines.
const CommandText kCommandTextEn = {
    .connectLabel = L"Connect",
    .abortLabel = L"Abort",
    .reconnectLabel = L"Reconnect",
    .smallConnect = L"connect",
    .smallRead = L"read...",
    .smallWrite = L"write...",
    .smallOk = L"OK",
    .smallError = L"error!",
    .smallInconsistent = L"error",
    .waitingForTarget = L"Waiting for target, please apply or cycle power\n",
    .connecting = L"connecting... please wait...\n",
    .connectFailed = L"Connection Failed!!!!\nPlease check connections an Retry!\n",
    .connectionOk = L"Connection OK!\nreading values...\n",
    .inconsistent = L"actual parameters are not consistent!\nConnection problem!!\n",
    .readDone = L"actual parameters read from device.\n",
    .readFailed = L"Read Failed! Connect again!!\n",
    .writeDone = L"new parameters written to device.\n",
    .writeFailed = L"Write Failed! Connect again!!\n",
    .writeRefused = L"Write refused by the ESC: no room for these parameters!\nThe values were not written.\n",
    .exitQuestion = L"Do you really want to Exit?",
    .exitCaption = L"Exit",
    .writeRunning = L"The parameters are being written to the ESC!\n"
                    L"Stopping now can leave the ESC with incomplete parameters.\n"
                    L"Please wait until the write has ended.",
    .writeRunningCaption = L"Write running",
    .usageText = L"Data usage agreement",
    .usageCaption = L"Data usage agreement",
};

// German set. Designated initializers must follow the struct's declaration order in C++, so a
// field moved out of order fails to compile, while a field left out compiles and stays null. Keep
// both sets in step whenever CommandText gains a field.
const CommandText kCommandTextDe = {
    .connectLabel = L"Verbinden",
    .abortLabel = L"Abbruch",
    .reconnectLabel = L"neu verbinden",
    .smallConnect = L"connect",
    .smallRead = L"read...",
    .smallWrite = L"write...",
    .smallOk = L"OK",
    .smallError = L"error!",
    .smallInconsistent = L"error",
    .waitingForTarget = L"Warte auf Reaktion vom Regler, bitte korrekten Akku polungsrichtig anschließen\n",
    .connecting = L"Verbindungsaufbau... Bitte warten...\n",
    .connectFailed = L"Missglückter Verbindungsaufbau!!\nBitte prüfen Sie alle Verbindungen!\n",
    .connectionOk = L"Verbinung OK!\nLese Parameter...\n",
    .inconsistent = L"die aktuellen Parameter sind nicht konsistent!\nVerbindungsproblem!!\n",
    .readDone = L"Parameter vom Regler gelesen\n",
    .readFailed = L"Lesen der PArameter fehlgeschlagen! Bitte neue Verbindung aufbauen!\n",
    .writeDone = L"Neue Parameter zum Regler zurückgeschrieben\n",
    .writeFailed = L"Fehler beim Rückschreiben! Bitte neue Verbindung aufbauen!\n",
    .writeRefused = L"Schreiben vom Regler abgelehnt: kein Platz für diese Parameter!\nDie Werte wurden nicht "
                    L"geschrieben.\n",
    .exitQuestion = L"Wollen Sie das Programm wirklich beenden?",
    .exitCaption = L"Beenden",
    .writeRunning = L"Die Parameter werden gerade zum Regler geschrieben!\n"
                    L"Ein Abbruch kann den Regler mit unvollständigen Parametern zurücklassen.\n"
                    L"Bitte warten, bis das Schreiben beendet ist.",
    .writeRunningCaption = L"Schreiben läuft",
    .usageText = L"Datenschutz Einverständniserklärung:\n\nIch erklärme mich einverstanden, dass Daten des Produktes "
                 L"wie z.B. Einstellungen und Log-Daten zum Zweck der ständigen Produktverbesserung und für Ihre "
                 L"eigene Übersicht ggf. zur weiteren Auswertung gespeichert werden dürfen, hierbei werden "
                 L"ausschließlich Daten des Produktes verarbeitet\n\ndies ist Voraussetzung für die Nutzung dieses "
                 L"Programms",
    .usageCaption = L"Achtung: Datenschutz",
};
