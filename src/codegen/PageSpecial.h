// Page "Special" of the main window form: its members and its text table.
// The members stay null until the page is built (PageSpecial.cpp).
#pragma once

class wxButton;
class wxCheckBox;
class wxFlexGridSizer;
class wxRadioBox;
class wxSpinCtrl;
class wxStaticBoxSizer;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

// Non-owning pointers to the page's sizers and controls. The controls are children of the page
// panel and the sizers belong to it after SetSizer, so wx destroys both with the panel and nothing
// here may delete them. Every pointer stays null until BuildPageSpecial assigns it.
struct PageSpecialControls {
    // The top three-by-four grid that the page panel holds as its sizer.
    wxFlexGridSizer* fgSizerSpecial = nullptr;
    // "Speed control"
    wxRadioBox* m_radioBoxRpm = nullptr;
    // Its clicks go to onGovStoreTeachedInClicked.
    wxCheckBox* m_checkBoxGovStoreTeachedIn = nullptr;
    wxStaticText* m_staticTextPGain1 = nullptr;
    wxSpinCtrl* m_spinCtrlGovPValue = nullptr;
    wxStaticText* m_staticTextIGain1 = nullptr;
    wxSpinCtrl* m_spinCtrlGovIValue = nullptr;
    // Six label/field rows. Apart from fgSizerMotorSpecific, the page's other inner grids are
    // locals of BuildPageSpecial.
    wxFlexGridSizer* fgSizerGovExpertParams = nullptr;
    wxStaticText* m_staticTextMotConst = nullptr;
    // Disabled at build time. wxEVT_TEXT on it goes to OnTextCtrlMotConstUpdated.
    wxTextCtrl* m_textCtrlMotConst = nullptr;
    wxStaticText* m_staticTextPGain = nullptr;
    wxTextCtrl* m_textCtrlPGain = nullptr;
    wxStaticText* m_staticTextIGain = nullptr;
    wxTextCtrl* m_textCtrlIGain = nullptr;
    wxStaticText* m_staticTextPt1Gain = nullptr;
    wxTextCtrl* m_textCtrlPt1Gain = nullptr;
    wxStaticText* m_staticTextPt1Trim = nullptr;
    // Range 1 to 255, bound to OnSpinCtrlPwmFreqUpdated.
    wxSpinCtrl* m_spinCtrlPt1 = nullptr;
    wxStaticText* m_staticTextGovSpeed = nullptr;
    wxTextCtrl* m_textCtrlGovSpeed = nullptr;
    // "Gear settings"
    wxStaticText* m_staticTextPoles = nullptr;
    wxSpinCtrl* m_spinCtrlPoles = nullptr;
    wxStaticText* m_staticTextMotPinTooth = nullptr;
    wxSpinCtrl* m_spinCtrlMotPinTooths = nullptr;
    wxStaticText* m_staticTextMainPinTooth = nullptr;
    wxSpinCtrl* m_spinCtrlMainPinTooths = nullptr;
    wxStaticText* m_staticText86 = nullptr;
    wxStaticText* m_staticText90 = nullptr;
    // Disabled, starting at "1".
    wxTextCtrl* m_textCtrlGearRatio = nullptr;
    wxStaticLine* m_staticline17 = nullptr;
    wxStaticLine* m_staticline181 = nullptr;
    wxStaticText* m_staticText23 = nullptr;
    wxSpinCtrl* m_spinCtrlDemand = nullptr;
    // Created disabled.
    wxButton* m_buttonCalcRpm = nullptr;
    wxStaticText* m_staticText24 = nullptr;
    // The only computed field that is left enabled.
    wxTextCtrl* m_textCtrlResultRpm = nullptr;
    // "Stick values"
    wxStaticText* m_staticTextStZero = nullptr;
    wxSpinCtrl* m_spinCtrlStZero = nullptr;
    wxStaticText* m_staticTextStRange = nullptr;
    // Shares OnSpinCtrlRangeUpdated with m_spinCtrlPpmPeriod.
    wxSpinCtrl* m_spinCtrlStRange = nullptr;
    wxStaticText* m_staticTextPpmPeriod = nullptr;
    wxSpinCtrl* m_spinCtrlPpmPeriod = nullptr;
    wxStaticLine* m_staticlineStickVal = nullptr;
    wxStaticLine* m_staticlineStickVal2 = nullptr;
    // Created disabled.
    wxCheckBox* m_checkBoxEnaRev = nullptr;
    // "Motor Parameter(FOC)"
    wxStaticText* m_staticTextKv = nullptr;
    // The four motor fields start empty and editable, with no handler bound on this page.
    wxTextCtrl* m_textCtrlMotoKv = nullptr;
    wxStaticText* m_staticText105 = nullptr;
    wxTextCtrl* m_textCtrlRiReziprok = nullptr;
    wxStaticText* m_staticText106 = nullptr;
    wxTextCtrl* m_textCtrlLi = nullptr;
    wxStaticText* m_staticText107 = nullptr;
    wxTextCtrl* m_textCtrlObsGain = nullptr;

    // Group sizers that the window logic shows and hides; declared last.
    wxStaticBoxSizer* sbSizerStickValues = nullptr;
    wxStaticBoxSizer* sbSizerMotorSpecific = nullptr;
    wxFlexGridSizer* fgSizerMotorSpecific = nullptr;
};

// Texts of the page; the two builds differ in nothing else. A null tooltip or
// help text means none.
struct PageSpecialText {
    const wchar_t* title;

    const wchar_t* boxSpeedControl;
    const wchar_t* rpmLabel;
    // Exactly three radio items. BuildPageSpecial passes this array through Items to build
    // m_radioBoxRpm.
    const wchar_t* rpmItems[3];
    const wchar_t* govStoreTeachedIn;
    const wchar_t* pValueLabel;
    const wchar_t* iValueLabel;
    const wchar_t* motConstLabel;
    const wchar_t* motConstTip;
    const wchar_t* pGainLabel;
    const wchar_t* iGainLabel;
    const wchar_t* pt1GainLabel;
    const wchar_t* pt1TrimLabel;
    const wchar_t* govSpeedLabel;

    const wchar_t* boxGear;
    const wchar_t* polesLabel;
    const wchar_t* polesTip;
    const wchar_t* motPinToothLabel;
    const wchar_t* motPinToothTip;
    const wchar_t* mainPinToothLabel;
    const wchar_t* mainPinToothTip;
    const wchar_t* gearRatioLabel;
    const wchar_t* gearRatioLabelTip;
    const wchar_t* gearRatioPrefix;
    const wchar_t* boxRpmCalculator;
    const wchar_t* demandLabel;
    const wchar_t* demandTip;
    const wchar_t* calcRpmButton;
    const wchar_t* resultRpmLabel;
    const wchar_t* resultRpmTip;

    const wchar_t* boxStickValues;
    const wchar_t* stZeroLabel;
    const wchar_t* stZeroTip;
    const wchar_t* stRangeLabel;
    // Applied with SetHelpText, not as a tooltip.
    const wchar_t* stRangeHelp;
    const wchar_t* ppmPeriodLabel;
    const wchar_t* ppmPeriodTip;
    const wchar_t* enaRev;

    const wchar_t* boxMotorSpecific;
    const wchar_t* kvLabel;
    const wchar_t* riReziprokLabel;
    const wchar_t* liLabel;
    const wchar_t* obsGainLabel;
};

// BuildPageSpecial picks the German table for Language::German and this English one for any other
// language.
extern const PageSpecialText kPageSpecialTextEn;
extern const PageSpecialText kPageSpecialTextDe;
