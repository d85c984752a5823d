// Page "Advanced" of the main window form: its members and its text table.
// The members stay null until the page is built (PageAdvanced.cpp).
#pragma once

// The struct below holds only pointers, so forward declarations of the wx classes are enough here;
// the full headers are needed only where the controls are created.
class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxSpinCtrl;
class wxStaticBoxSizer;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

// One pointer for each widget and sizer of the page that is kept after building. Every member has
// a nullptr default initializer, so a default-constructed struct holds no indeterminate pointers.
// It may still hold nulls until the page is built.
struct PageAdvancedControls {
    // The outer grid of the page; the groups below are laid out inside it.
    wxFlexGridSizer* fgSizerPanelAdvanced = nullptr;

    // "Current-Options"
    wxFlexGridSizer* fgSizerCurrentOptions = nullptr;
    // The fields follow the order of the boxes on the page, and each label sits next to the
    // control it names.
    wxStaticText* m_staticTextMaxCurrent1 = nullptr;
    wxSpinCtrl* m_spinCtrlCurLimit = nullptr;
    wxStaticText* m_staticText31111 = nullptr;
    wxFlexGridSizer* fgSizerCheckboxCurControl = nullptr;
    wxCheckBox* m_checkBoxTorqueControl = nullptr;
    wxFlexGridSizer* fgSizerMinCurrentControl = nullptr;
    wxStaticText* m_staticTextMaxCurrent11 = nullptr;
    wxSpinCtrl* m_spinCtrlCurMinTorque = nullptr;
    wxStaticText* m_staticText311111 = nullptr;
    wxStaticLine* m_staticline18 = nullptr;
    wxFlexGridSizer* fgSizerFineCalib = nullptr;
    wxStaticText* m_staticTextFineCalibrationIOffs = nullptr;
    wxFlexGridSizer* fgSizerFineCalibOffset = nullptr;
    wxSpinCtrl* m_spinCtrlFineCalibrationIOffsetFract = nullptr;
    wxStaticText* m_staticText751 = nullptr;
    wxStaticText* m_staticTextFineCalIGain = nullptr;
    wxFlexGridSizer* fgSizerFineCalibGain = nullptr;
    wxSpinCtrl* m_spinCtrlFineCalibrationIGain = nullptr;
    wxStaticText* m_staticText75 = nullptr;
    wxStaticText* m_staticTextHW_AmpCalib = nullptr;
    wxTextCtrl* m_textCtrlHW_AmpCalib = nullptr;
    wxStaticText* m_staticTextAmpCalib = nullptr;

    // "Telemetrie"
    wxChoice* m_choiceTeleType = nullptr;
    // The address section has seven label and choice pairs, one for each telemetry value. The text
    // table has one addr*Label text for each label, plus a single 16-entry addressItems list.
    wxBoxSizer* bSizerTeleAddrs = nullptr;
    wxStaticText* m_staticTextTeleAddrs = nullptr;
    wxFlexGridSizer* fgSizerTeleAddr = nullptr;
    wxStaticText* m_staticTextU_BAT = nullptr;
    wxChoice* m_choiceADDR_UBAT = nullptr;
    wxStaticText* m_staticTextI_BAT = nullptr;
    wxChoice* m_choiceADDR_IBAT = nullptr;
    wxStaticText* m_staticTextRPM = nullptr;
    wxChoice* m_choiceADDR_RPM = nullptr;
    wxStaticText* m_staticTextT_FET = nullptr;
    wxChoice* m_choiceADDR_T_FET = nullptr;
    wxStaticText* m_staticTextCAP = nullptr;
    wxChoice* m_choiceADDR_mAh = nullptr;
    wxStaticText* m_staticTextPWM = nullptr;
    wxChoice* m_choiceADDR_PWM = nullptr;
    wxStaticText* m_staticTextSetp = nullptr;
    wxChoice* m_choiceADDR_Setp = nullptr;

    // "Com/Tele Options"
    wxStaticText* m_staticText311 = nullptr;
    wxSpinCtrl* m_spinCtrlID1 = nullptr;
    wxStaticLine* m_staticline111 = nullptr;
    wxBoxSizer* bSizerSetpComType = nullptr;
    wxStaticText* m_staticTextComType = nullptr;
    // It pairs with the 7-entry sigInItems list of the text table.
    wxChoice* m_SigInType = nullptr;
    wxBoxSizer* bSizerID2Func = nullptr;
    wxStaticText* m_staticText3111 = nullptr;
    wxSpinCtrl* m_spinCtrlID2 = nullptr;
    wxStaticText* m_staticTextFuncID2 = nullptr;
    // It pairs with the 3-entry funcId2Items list of the text table.
    wxChoice* m_choiceFuncID2 = nullptr;
    wxStaticText* m_staticTextStZeroID2 = nullptr;
    wxSpinCtrl* m_spinCtrlStZeroID2 = nullptr;
    wxStaticText* m_staticTextStRangeID2 = nullptr;
    wxSpinCtrl* m_spinCtrlStRangeID2 = nullptr;

    // "Advanced Features"
    wxStaticText* m_staticTextProPos = nullptr;
    wxSpinCtrl* m_spinCtrlPosSetp = nullptr;
    wxStaticText* m_staticText88 = nullptr;
    wxSpinCtrl* m_spinCtrlPropMechAdjust = nullptr;
    wxStaticText* m_staticText85 = nullptr;
    wxSpinCtrl* m_spinCtrlPropPosPower = nullptr;
    wxCheckBox* m_checkBoxPosDir = nullptr;
    wxCheckBox* m_checkBoxPosAfterBrake = nullptr;
    wxCheckBox* m_checkBoxLockRCSetup = nullptr;
    wxStaticText* m_staticTextMaxPeriod1 = nullptr;
    wxSpinCtrl* m_spinCtrlMinPeriod = nullptr;
    wxStaticText* m_staticTextMaxPeriod = nullptr;
    wxSpinCtrl* m_spinCtrlMaxPeriod = nullptr;

    // The group sizers that the window logic shows, hides and lays out.
    wxStaticBoxSizer* sbSizerTeleOpt = nullptr;
    wxStaticBoxSizer* sbSizerComOptions = nullptr;
    wxStaticBoxSizer* sbSizerAdvancedFeatures = nullptr;
};

// Texts and language differences of the page. A null tooltip means none.
struct PageAdvancedText {
    // The fields are grouped by box in the same order as the controls above. A builder reads the
    // labels, tips, units and item lists from here instead of hard-coding them.
    const wchar_t* title;

    const wchar_t* boxCurrent;
    const wchar_t* maxCurrentLabel;
    const wchar_t* curLimitText;
    const wchar_t* curLimitTip;
    const wchar_t* curLimitUnit;
    const wchar_t* torqueControl;
    const wchar_t* minCurrentLabel;
    const wchar_t* curMinTorqueText;
    const wchar_t* curMinTorqueTip;
    // These two ints are not texts. They are per-language layout values for the minimum-torque
    // row, in the same way as fineCalibFlags below.
    int curMinTorqueProportion;
    int curMinTorqueFlags;
    const wchar_t* curMinTorqueUnit;
    const wchar_t* fineOffsetLabel;
    const wchar_t* fineOffsetText;
    const wchar_t* fineOffsetTip;
    const wchar_t* fineOffsetUnit;
    const wchar_t* fineGainLabel;
    const wchar_t* fineGainText;
    const wchar_t* fineGainTip;
    const wchar_t* fineGainUnit;
    const wchar_t* ampCalibLabel;
    const wchar_t* ampCalibValue;
    const wchar_t* ampCalibUnit;
    int fineCalibFlags;  // sizer flags of the two fine-calibration spins and the gain value

    const wchar_t* boxTelemetry;
    // These are fixed-size arrays. In an aggregate initializer that gives fewer entries than the
    // size, the remaining pointers are null.
    const wchar_t* teleTypeItems[11];
    const wchar_t* teleAddrsLabel;
    const wchar_t* addressItems[16];
    const wchar_t* addrUBatLabel;
    const wchar_t* addrIBatLabel;
    const wchar_t* addrRpmLabel;
    const wchar_t* addrTFetLabel;
    const wchar_t* addrMahLabel;
    const wchar_t* addrPwmLabel;
    const wchar_t* addrSetpLabel;

    const wchar_t* boxCom;
    const wchar_t* id1Label;
    const wchar_t* id1Tip;
    const wchar_t* comTypeLabel;
    const wchar_t* sigInItems[7];
    const wchar_t* id2Label;
    const wchar_t* id2Tip;
    const wchar_t* funcId2Label;
    const wchar_t* funcId2Items[3];
    const wchar_t* stZeroId2Label;
    const wchar_t* stZeroId2Text;
    const wchar_t* stRangeId2Label;
    const wchar_t* stRangeId2Text;

    const wchar_t* boxFeatures;
    const wchar_t* posSetpLabel;
    const wchar_t* posSetpTip;
    const wchar_t* mechAdjustLabel;
    const wchar_t* mechAdjustTip;
    const wchar_t* posPowerLabel;
    const wchar_t* posPowerTip;
    const wchar_t* posDir;
    const wchar_t* posDirTip;
    const wchar_t* posAfterBrake;
    const wchar_t* lockRcSetup;
    const wchar_t* lockRcSetupTip;
    const wchar_t* minPeriodLabel;
    const wchar_t* minPeriodText;
    const wchar_t* minPeriodTip;
    const wchar_t* maxPeriodLabel;
    const wchar_t* maxPeriodText;
    const wchar_t* maxPeriodTip;
};

// The two tables are defined elsewhere. A page builder picks one of them, as BuildPageGeneral does
// with its own English and German pair.
extern const PageAdvancedText kPageAdvancedTextEn;
extern const PageAdvancedText kPageAdvancedTextDe;
