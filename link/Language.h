// The text set a program is built with. Each program defines
// ProgramLanguage() in a small source of its own; forms take the language as a
// constructor argument that defaults to it, so tests can build either set.
#pragma once

enum class Language { English, German };

Language ProgramLanguage();
