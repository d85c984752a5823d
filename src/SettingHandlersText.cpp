/*
 * Defines the English and German message texts of the RPM calculator and the telemetry notices,
 * one set per language; SettingHandlersTextFor picks the German set only for German and the
 * English set for any other language.
 */
#include "SettingHandlersText.h"

// Fields follow the header's order; the longer telemetry notices are split over adjacent wide
// literals that the language joins into one string.
const SettingHandlersText kSettingHandlersTextEn = {
    .rpmErrorCaption = L"Error",
    .rpmImpossiblePoles = L"impossible count of poles/magnets",
    .teleNoticeCaption = L"Please note!!",
    .teleNoticeExternal =
        L"this type of telemetry is for external devices such as:\nZelto Vondo\nS32\nSpirit\nMSH-brain\nand others\n",
    .teleNoticeNotYet =
        L"This function is not yet implemented please contact Zelto for information when it will be avilable",
    .teleNoticeCable = L"For this selection you need additional hardware:\n> ------- Vondo ---------<\n"
                       L"This ist our PlugAndPlay solution for this type of telemtry!",
    .teleNoticeReserved = L"This setting is reserved for special purpose usage!",
};

// The German set keeps the English captions, and its poles message adds that the count must be
// even.
const SettingHandlersText kSettingHandlersTextDe = {
    .rpmErrorCaption = L"Error",
    .rpmImpossiblePoles = L"nicht mögliche Anzahl an Magneten/Polen (Muss gerade sein!)",
    .teleNoticeCaption = L"Please note!!",
    .teleNoticeExternal =
        L"Diese Einstellung bedient externe Geraete wie:\nZelto Vondo\nS32\nSpirit\nMSH-Brain\nund andere",
    .teleNoticeNotYet = L"Diese Funktion ist derzeit bzw. in dieser Version noch nicht Implementiert, bitte fragen "
                        L"sie beim Zelto-Support nach",
    .teleNoticeCable = L"Für diese Telemetrie-Art benötigen Sie ein Zusatzkabel:\n--------- Vondo ----------\n"
                       L"dies ist unser PlugAndPlay Erweiterungskabel für die gewünschte Telemetrie-Auswahl",
    .teleNoticeReserved = L"Diese Einstellung ist fuer Spezialanwendugen reserviert!",
};
