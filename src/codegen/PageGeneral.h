// Page "General" of the main window form: its members and its text table.
#pragma once

// Forward declarations suffice because this header holds only pointers to these classes. The full
// wx headers are needed only where the widgets are created or used.
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxPanel;
class wxRadioBox;
class wxRadioButton;
class wxSlider;
class wxSpinCtrl;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

// Holds one pointer per widget of the page, grouped under the captions of the page's boxes. Every
// member is initialised to nullptr, so one that is read before its widget is created is null
// rather than indeterminate.
struct PageGeneralControls {
    // "Basic"
    wxRadioBox* m_radioBoxModeSetting = nullptr;
    wxStaticText* m_staticTextBecVoltage = nullptr;
    wxSlider* m_sliderBECVoltage = nullptr;
    wxTextCtrl* m_textCtrlBecVoltage = nullptr;
    wxStaticText* m_staticText54 = nullptr;
    // "Accu protect"
    wxRadioBox* m_radioBoxPowerCut = nullptr;
    wxStaticText* m_staticTextPerCell = nullptr;
    wxChoice* m_choiceCutOffVolt = nullptr;
    wxCheckBox* m_checkBoxFixedVoltage = nullptr;
    wxTextCtrl* m_textCtrlFixedVoltage = nullptr;
    wxStaticText* m_staticText22 = nullptr;
    // "Accu type"
    wxRadioButton* m_radioBtnAccuNixx = nullptr;
    wxRadioButton* m_radioBtnAccuLiFe = nullptr;
    wxRadioButton* m_radioBtnAccuLiPo = nullptr;
    wxRadioButton* m_radioBtnAccuLiPoHV = nullptr;
    wxStaticText* m_staticTextCellCount = nullptr;
    wxChoice* m_choiceCellCount = nullptr;
    wxRadioButton* m_radioBtnAccuCustom = nullptr;
    // "Motor drive"
    wxStaticText* m_staticTextTiming = nullptr;
    wxChoice* m_choiceTiming = nullptr;
    wxCheckBox* m_checkBoxAutotiming = nullptr;
    wxStaticLine* m_staticline1 = nullptr;
    // This is a sizer rather than a control. bSizerPwmAndFreewheel and fgSizerBrakeLimit are the
    // only sizers this struct keeps, so these two layout groups stay reachable after the page is
    // built.
    wxBoxSizer* bSizerPwmAndFreewheel = nullptr;
    wxStaticText* m_staticTextStartPwmFreq = nullptr;
    wxSpinCtrl* m_spinCtrlStartPwmFreq = nullptr;
    wxStaticText* m_staticTextPwmFreq = nullptr;
    wxSpinCtrl* m_spinCtrlPwmFreq = nullptr;
    wxStaticLine* m_staticline4 = nullptr;
    wxCheckBox* m_checkBoxFreeWheel = nullptr;
    wxCheckBox* m_checkBoxFreeWheelAlwaysOn = nullptr;
    // "Info"
    wxStaticText* m_staticText971 = nullptr;
    wxTextCtrl* m_textCtrlFWVersion = nullptr;
    wxStaticText* m_staticText97 = nullptr;
    wxTextCtrl* m_textCtrlType = nullptr;
    wxStaticText* m_staticTextSWRevision1 = nullptr;
    wxTextCtrl* m_textCtrlSerialNr = nullptr;
    wxStaticText* m_staticTextStatus = nullptr;
    wxTextCtrl* m_textCtrlStatus = nullptr;
    // "Power"
    wxStaticText* m_staticTextPwmMin = nullptr;
    wxSpinCtrl* m_spinCtrlPwmMin = nullptr;
    wxStaticText* m_staticTextPwmMax = nullptr;
    wxSpinCtrl* m_spinCtrlPwmMax = nullptr;
    wxStaticLine* m_staticline25 = nullptr;
    wxStaticText* m_staticTextStartupBehave = nullptr;
    wxChoice* m_choiceStartupBehave = nullptr;
    wxStaticText* m_staticText753 = nullptr;
    wxChoice* m_choiceSpinnUp = nullptr;
    wxStaticText* m_staticTextThrRespStart = nullptr;
    wxSpinCtrl* m_spinCtrlThrRespStart = nullptr;
    wxStaticText* m_staticTextThrRespRun = nullptr;
    wxSpinCtrl* m_spinCtrlThrRespRun = nullptr;
    wxStaticText* m_staticTextThrRespExpo = nullptr;
    wxSpinCtrl* m_spinCtrlThrRespFade = nullptr;
    wxStaticText* m_staticText68 = nullptr;
    wxButton* m_buttonSpinUp = nullptr;
    // logo and address
    wxPanel* m_panelLogo = nullptr;
    wxStaticText* m_staticText752 = nullptr;
    // "Brake tuning"
    wxRadioBox* m_radioBoxBrakeType = nullptr;
    wxStaticText* m_staticTextBrakeStrength = nullptr;
    wxSpinCtrl* m_spinCtrlBrakeStrength = nullptr;
    wxStaticText* m_staticText96 = nullptr;
    wxFlexGridSizer* fgSizerBrakeLimit = nullptr;
    wxStaticText* m_staticTextBrakeSpeed = nullptr;
    wxSpinCtrl* m_spinCtrlBrakeLimit = nullptr;
};

// Texts and language differences of the page. A null tooltip or help text
// means none.
struct PageGeneralText {
    const wchar_t* title;

    // Each block starts with its group caption. The texts that follow it run in the same order as
    // the matching members of PageGeneralControls, so a text can be paired with its control box by
    // box.
    const wchar_t* boxBasic;
    const wchar_t* modeLabel;
    // Array lengths are part of the type, so both language tables fill the same number of slots.
    // In an aggregate initialiser, any slot left out becomes a null pointer.
    const wchar_t* modeItems[7];
    int modeSelection;
    const wchar_t* modeTip;
    const wchar_t* becVoltageLabel;
    const wchar_t* becVoltageValue;
    const wchar_t* becVoltageTip;
    const wchar_t* becVoltageUnit;

    const wchar_t* boxAccuProtect;
    const wchar_t* powerCutLabel;
    const wchar_t* powerCutItems[3];
    const wchar_t* powerCutTip;
    const wchar_t* boxThreshold;
    // Plain numbers and flags among the strings carry the layout differences between the two
    // languages, next to the texts of the box they affect. Besides perCellColumns, these are
    // statusMinHeight, statusProportion, spinUpRowColumns and spinUpRowSpacer.
    int perCellColumns;
    const wchar_t* perCellLabel;
    const wchar_t* perCellTip;
    const wchar_t* cutOffItems[6];
    const wchar_t* cutOffTip;
    const wchar_t* cutOffHelp;
    const wchar_t* fixedVoltageLabel;
    const wchar_t* fixedVoltageCheckTip;
    const wchar_t* fixedVoltageTip;
    const wchar_t* fixedVoltageUnit;

    const wchar_t* boxAccuType;
    const wchar_t* accuNixx;
    const wchar_t* accuLiFe;
    const wchar_t* accuLiPo;
    const wchar_t* accuLiPoTip;
    const wchar_t* accuLiPoHV;
    const wchar_t* accuLiPoHVTip;
    const wchar_t* cellCountLabel;
    const wchar_t* cellCountItems[15];
    const wchar_t* cellCountTip;
    const wchar_t* cellCountHelp;
    const wchar_t* accuCustom;
    const wchar_t* accuCustomTip;

    const wchar_t* boxMotorDrive;
    const wchar_t* timingLabel;
    const wchar_t* timingItems[6];
    const wchar_t* autotiming;
    const wchar_t* autotimingTip;
    const wchar_t* startPwmFreqLabel;
    const wchar_t* startPwmFreqTip;
    const wchar_t* pwmFreqLabel;
    const wchar_t* pwmFreqTip;
    const wchar_t* freeWheel;
    const wchar_t* freeWheelTip;
    const wchar_t* freeWheelAlwaysOn;
    const wchar_t* freeWheelAlwaysOnTip;

    const wchar_t* boxInfo;
    const wchar_t* fwVersionLabel;
    const wchar_t* fwVersionTip;
    const wchar_t* typeLabel;
    const wchar_t* typeTip;
    const wchar_t* serialLabel;
    const wchar_t* serialValue;
    const wchar_t* serialTip;
    const wchar_t* stateLabel;
    const wchar_t* statusValue;
    const wchar_t* statusTip;
    // These are layout numbers for the status box rather than text. The English and German tables
    // may set them to different values.
    int statusMinHeight;
    int statusProportion;

    const wchar_t* boxPower;
    const wchar_t* boxStartPwm;
    const wchar_t* pwmMinLabel;
    const wchar_t* pwmMinLabelTip;
    const wchar_t* pwmMinTip;
    const wchar_t* pwmMinHelp;
    const wchar_t* pwmMaxLabel;
    const wchar_t* pwmMaxTip;
    const wchar_t* pwmMaxHelp;
    const wchar_t* startupBehaveLabel;
    const wchar_t* startupBehaveLabelTip;
    const wchar_t* startupBehaveItems[6];
    const wchar_t* startupBehaveTip;
    const wchar_t* boxThrottleResponse;
    const wchar_t* spinnUpLabel;
    const wchar_t* spinnUpItems[4];
    const wchar_t* thrRespStartLabel;
    const wchar_t* thrRespStartTip;
    const wchar_t* thrRespRunLabel;
    const wchar_t* thrRespRunTip;
    const wchar_t* thrRespExpoLabel;
    const wchar_t* thrRespFadeTip;
    int spinUpRowColumns;
    // This is the only bool among the language differences of this struct. The other layout
    // differences are ints.
    bool spinUpRowSpacer;
    const wchar_t* spinUpRowLabel;
    const wchar_t* spinUpButton;
    const wchar_t* spinUpButtonTip;

    const wchar_t* address;

    const wchar_t* boxBrake;
    const wchar_t* brakeTypeLabel;
    const wchar_t* brakeTypeItems[3];
    int brakeTypeSelection;
    const wchar_t* brakeStrengthLabel;
    const wchar_t* brakeStrengthTip;
    const wchar_t* brakeStrengthNote;
    const wchar_t* brakeLimitLabel;
    const wchar_t* brakeLimitTip;
};

// Both tables are const objects defined outside this header. Each is read-only after static
// initialisation, and a caller chooses one per language, as BuildPageLog does with its own pair of
// tables.
extern const PageGeneralText kPageGeneralTextEn;
extern const PageGeneralText kPageGeneralTextDe;
