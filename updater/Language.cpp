// The updater has English texts only.
#include "Language.h"

Language ProgramLanguage() { return Language::English; }
