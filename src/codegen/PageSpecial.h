// Page "Special" of the main window form: its members and its text table.
// The controls below are the ones whose events the form binds; they stay null
// until the page is built (PageSpecial.cpp).
#pragma once

class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxSpinCtrl;
class wxTextCtrl;

struct PageSpecialControls {
    wxRadioBox* m_radioBoxRpm = nullptr;
    wxCheckBox* m_checkBoxGovStoreTeachedIn = nullptr;
    wxTextCtrl* m_textCtrlMotConst = nullptr;
    wxSpinCtrl* m_spinCtrlPt1 = nullptr;
    wxSpinCtrl* m_spinCtrlMotPinTooths = nullptr;
    wxSpinCtrl* m_spinCtrlMainPinTooths = nullptr;
    wxButton* m_buttonCalcRpm = nullptr;
    wxSpinCtrl* m_spinCtrlStZero = nullptr;
    wxSpinCtrl* m_spinCtrlStRange = nullptr;
    wxSpinCtrl* m_spinCtrlPpmPeriod = nullptr;
    wxCheckBox* m_checkBoxEnaRev = nullptr;
};

struct PageSpecialText {
    const wchar_t* title;
};

extern const PageSpecialText kPageSpecialTextEn;
extern const PageSpecialText kPageSpecialTextDe;
