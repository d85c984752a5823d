// Helpers of the spin-up GUI tests.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

#include "GuiTest.h"
#include "Language.h"

// Sends an event to a window's handlers as the toolkit does.
inline void SendTo(wxWindow* w, wxEvent& event)
{
    event.SetEventObject(w);
    w->HandleWindowEvent(event);
}

inline std::string SpinUpLanguageName(const ::testing::TestParamInfo<Language>& info)
{
    return info.param == Language::German ? "German" : "English";
}

#define SPINUP_FOR_BOTH_LANGUAGES(suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(Languages, suite, ::testing::Values(Language::English, Language::German), \
                             SpinUpLanguageName)
