/*
 * Holds the two language sets of the gate texts that GatesTextFor in Gates.h picks between: the
 * German set for Language::German and the English set for every other language. Both sets use
 * designated initializers, which C++20 requires in the struct's declaration order, so a field
 * added to GatesText has to go in at the same position in both sets; a field left out of a set
 * stays a null pointer.
 */
#include "Gates.h"

// Adjacent wide literals are joined into one string, so each split message is a single text, and
// its "\n" breaks lines inside that message.
const GatesText kGatesTextEn = {
    .compatMessage = L" This ESC Software-Version is not suitable for this Config-Tool Version",
    .compatUpdateTool = L"Please Update PC-Tool!!",
    .compatUpdateFirmware = L"Please Update ESC-Firmware!!",
    .notifyCaption = L"Error figuring out ESC-Type",
    .notifyMessage = L"This tool could not figure out exact ESC-Type!\n please check if tool is up to date\n and "
                     L"update/replace if newer available",
    .closingCaption = L"Warning!!!",
    .closingToolTooOld = L"This Tool is too old for the actual Device-Firmware, please use newest Tool!! Program will "
                         L"exit now!",
    .closingUpdateEsc = L"Please update your ESC to use this Tool!  Firmware/DataSet seems to old\n",
    .closingDataSetMismatch = L"Data-Set does not match to this tool, User older tool or update ESC!! Program will "
                              L"exit now!",
};

// Same field order as the English set, entry for entry.
const GatesText kGatesTextDe = {
    .compatMessage = L" Diese Reglersoftware passt nicht zu diesem Konfigurationstool",
    .compatUpdateTool = L"Bitte PC-Tool Aktualisieren!",
    .compatUpdateFirmware = L"Bitte aktualisieren Sie den Regler!",
    .notifyCaption = L"Fehler Erkennung des Regler-Typs",
    .notifyMessage = L"Dieses Tool konnte den angeschlossenen Regler nicht zuordnen!\n Prüfen Sie die Aktualität des "
                     L"Tools\n und  aktualisieren sie ggf.",
    .closingCaption = L"Warnung!!!",
    .closingToolTooOld = L"Dieses Programm ist zur Verwendung mit dieser Reglersoftware zu alt, bitte nutzen sie das "
                         L"neueste Tool!! Program wird jetzt beendet!",
    // The same English text in both builds.
    .closingUpdateEsc = L"Please update your ESC to use this Tool!  Firmware/DataSet seems to old\n",
    .closingDataSetMismatch = L"Der Regler-Datensatz passt nicht zu dieser Programmversion, benutzen Sie ein älteres "
                              L"Programm oder aktualisieren Sie Ihren Regler wenn möglich! Program wird jetzt beendet!",
};
