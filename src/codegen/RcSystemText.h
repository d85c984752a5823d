// Texts of the RC-system dialog; the builds differ only in the prompt.
#pragma once

struct RcSystemText {
    const wchar_t* boxLabel;
    const wchar_t* prompt;
};

extern const RcSystemText kRcSystemTextEn;
extern const RcSystemText kRcSystemTextDe;
