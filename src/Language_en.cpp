// The English build of the configuration tool.
#include "Language.h"

Language ProgramLanguage() { return Language::English; }
