// Page "Advanced" of the main window form: its members and its text table.
// The controls below are the ones whose events the form binds; they stay null
// until the page is built (PageAdvanced.cpp).
#pragma once

class wxCheckBox;
class wxChoice;
class wxSpinCtrl;

struct PageAdvancedControls {
    wxCheckBox* m_checkBoxTorqueControl = nullptr;
    wxSpinCtrl* m_spinCtrlFineCalibrationIOffsetFract = nullptr;
    wxSpinCtrl* m_spinCtrlFineCalibrationIGain = nullptr;
    wxChoice* m_choiceTeleType = nullptr;
    wxChoice* m_SigInType = nullptr;
    wxSpinCtrl* m_spinCtrlStZeroID2 = nullptr;
    wxSpinCtrl* m_spinCtrlStRangeID2 = nullptr;
    wxCheckBox* m_checkBoxLockRCSetup = nullptr;
};

struct PageAdvancedText {
    const wchar_t* title;
};

extern const PageAdvancedText kPageAdvancedTextEn;
extern const PageAdvancedText kPageAdvancedTextDe;
