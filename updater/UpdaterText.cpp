/*
 * Defines the updater's fixed window texts: titles, captions, questions and error messages.
 * Several of them are printf-style formats that their callers fill in.
 */
#include "FW_MainFrame.h"

// The cannotWrite and cannotRead texts each take one %s name. backupWrongSize takes a name, a long
// long file size and an int record size, so the arguments passed must keep those types.
const UpdaterText kUpdaterText = {
    .title = L"FW-Updater",
    .exitQuestion = L"Do you really want to Exit?",
    .exitCaption = L"Exit",
    .about = L"Version V0.841",
    .aboutCaption = L"About Morvane",
    .portError = L"Interface could not be opend!\nplease click Config to manage the Connection",
    .portErrorCaption = L"Error opening interface",
    .fileCaption = L"Selected file",
    .cannotWrite = L"Can't open for Write %s\n",
    .cannotRead = L"Can't open for Read: %s\n",
    .backupWrongSize = L"%s holds %lld bytes, a configuration has %d.\nIt is not used.\n",
    .backupInvalid = L"%s does not hold a valid configuration.\nIt is not used.\n",
    .backupSaved = L"Saving params to qcf-File...\nDone\n",
    .backupNotSaved = L"Error saving params qcf-File!\n",
    .writeRunning = L"An update is running!\n"
                    L"Stopping it leaves the ESC without working firmware.\n"
                    L"Please wait until it has ended (Abort stops it).",
    .writeRunningCaption = L"Update running",
};
