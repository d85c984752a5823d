// User texts of the main window logic in both language builds.
#pragma once

#include "Language.h"

struct MainFrameText {
    const wchar_t* aboutText;
    const wchar_t* aboutCaption;
    // Tool tips of the command buttons; null: none.
    const wchar_t* connectTip;
    const wchar_t* readTip;
    const wchar_t* writeTip;
    const wchar_t* portErrorText;
    const wchar_t* portErrorCaption;
};

extern const MainFrameText kMainFrameTextEn;
extern const MainFrameText kMainFrameTextDe;

inline const MainFrameText& MainFrameTextFor(Language lang)
{
    return lang == Language::German ? kMainFrameTextDe : kMainFrameTextEn;
}
