// Message texts of the setting-page handlers in both language builds.
#pragma once

#include "Language.h"

struct SettingHandlersText {
    // RPM calculator.
    const wchar_t* rpmErrorCaption;
    const wchar_t* rpmImpossiblePoles;
    // Telemetry notices.
    const wchar_t* teleNoticeCaption;
    const wchar_t* teleNoticeExternal;   // "Zelto": for external devices
    const wchar_t* teleNoticeNotYet;     // "(Spektrum SRXL)": not available
    const wchar_t* teleNoticeCable;      // X-BUS, S-Port, Futaba, PowerBox: extra cable
    const wchar_t* teleNoticeReserved;   // "Other (Industrial)"
};

extern const SettingHandlersText kSettingHandlersTextEn;
extern const SettingHandlersText kSettingHandlersTextDe;

inline const SettingHandlersText& SettingHandlersTextFor(Language lang)
{
    return lang == Language::German ? kSettingHandlersTextDe : kSettingHandlersTextEn;
}
