// Test suites that run once in each language on a window of type W, made in
// that language (W(nullptr, lang)) and shown; destroyed after each test.
#pragma once

#include <gtest/gtest.h>

#include "BothLanguages.h"
#include "GuiTest.h"

template <class W>
class ShownWindowTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        guitest::SetProgramLanguage(lang());
        window = new W(nullptr, lang());
        window->Show();
        guitest::Pump();
    }
    void TearDown() override
    {
        window->Destroy();
        guitest::Pump();
        guitest::SetProgramLanguage(Language::English);
    }
    Language lang() const { return GetParam(); }

    W* window = nullptr;
};
