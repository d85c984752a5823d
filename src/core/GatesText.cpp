#include "Gates.h"

const GatesText kGatesTextEn = {
    .compatMessage = L" This ESC Software-Version is not suitable for this Config-Tool Version",
    .compatUpdateTool = L"Please Update PC-Tool!!",
    .compatUpdateFirmware = L"Please Update ESC-Firmware!!",
    .notifyCaption = L"Error figuring out ESC-Type",
    .notifyMessage = L"This tool could not figure out exact ESC-Type!\n please check if tool is up to date\n and "
                     L"update/replace if newer available",
};

const GatesText kGatesTextDe = {
    .compatMessage = L" Diese Reglersoftware passt nicht zu diesem Konfigurationstool",
    .compatUpdateTool = L"Bitte PC-Tool Aktualisieren!",
    .compatUpdateFirmware = L"Bitte aktualisieren Sie den Regler!",
    .notifyCaption = L"Fehler Erkennung des Regler-Typs",
    .notifyMessage = L"Dieses Tool konnte den angeschlossenen Regler nicht zuordnen!\n Prüfen Sie die Aktualität des "
                     L"Tools\n und  aktualisieren sie ggf.",
};
