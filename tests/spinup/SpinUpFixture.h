// Helpers of the spin-up GUI tests.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/window.h>

#include "BothLanguages.h"
#include "GuiTest.h"
#include "Language.h"
#include "ShownWindowTest.h"

using guitest::SendTo;

