// Test suites that run once in each language of the configuration tool.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Language.h"

// Any value other than German is named English; the names also end the parameterised test names.
inline const char* LanguageName(Language lang) { return lang == Language::German ? "German" : "English"; }

// GoogleTest prints a Language parameter in failure messages through this overload.
inline void PrintTo(Language lang, std::ostream* os) { *os << LanguageName(lang); }

inline std::string LanguageParamName(const ::testing::TestParamInfo<Language>& info)
{
    return LanguageName(info.param);
}

// Each suite runs twice, as Languages/Suite.Test/English and Languages/Suite.Test/German.
#define INSTANTIATE_FOR_BOTH_LANGUAGES(suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Languages, suite, ::testing::Values(Language::English, Language::German), \
                             LanguageParamName)
