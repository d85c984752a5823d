// Texts of the spin-up calculator dialog and its language differences.
#pragma once

struct SpinUpCalculatorText {
    const wchar_t* title;
    const wchar_t* canvasTip;
    const wchar_t* boxLabel;
    const wchar_t* startLabel;
    const wchar_t* startTip;
    const wchar_t* runLabel;
    const wchar_t* runTip;
    const wchar_t* fadeLabel;
    const wchar_t* fadeTip;
    const wchar_t* govLabel;
    const wchar_t* rangeLabel;
    const wchar_t* periodLabel;
    const wchar_t* okLabel;
    const wchar_t* cancelLabel;
    const wchar_t* cancelTip;
    const wchar_t* curveTip;
    // Leading words of the curve labels.
    const wchar_t* runUpWord;
    const wchar_t* bailoutWord;
    bool resizable;  // resize border and minimise box
};

extern const SpinUpCalculatorText kSpinUpCalculatorTextEn;
extern const SpinUpCalculatorText kSpinUpCalculatorTextDe;
