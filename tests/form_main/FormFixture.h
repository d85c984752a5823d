// A shown main window form in one language, destroyed after the test.
#pragma once

#include <gtest/gtest.h>

#include "FormChecks.h"
#include "GuiTest.h"
#include "MainFrame.h"

class FormTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        // The language parameter reaches the frame's constructor, so each test gets a fresh form
        // built for that language.
        frame = new MainFrame(nullptr, wxID_ANY, wxT("Zelto Quillon"), wxDefaultPosition, wxSize(-1, -1),
                              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, GetParam());
        frame->Show();
        guitest::Pump();
    }
    void TearDown() override
    {
        // Destroy defers deletion, so the pump after it lets the frame go before the next test.
        if (frame)
            frame->Destroy();
        guitest::Pump();
    }
    Language lang() const { return GetParam(); }

    MainFrame* frame = nullptr;
};

