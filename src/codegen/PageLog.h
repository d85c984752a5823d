// Page "Log and Alarms" of the main window form: its members and its text
// table.
#pragma once

// Only the classes of the members below are declared. The page builder includes the full wx
// headers.
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxSpinCtrl;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

// Members follow the order in which BuildPageLog creates them: the counters from top to bottom,
// then the log grid row by row and left to right. BuildPageLog assigns every member, replacing the
// nullptr defaults.
struct PageLogControls {
    // The page's top grid: the two groups side by side.
    wxFlexGridSizer* fgSizer19 = nullptr;

    // "Event counters"
    wxStaticText* m_staticText31 = nullptr;
    // Each caption, value box and line triple up to m_staticline10111 is filled by one Counter
    // call.
    wxTextCtrl* m_textCtrlRxFails = nullptr;
    wxStaticLine* m_staticline8 = nullptr;
    wxStaticText* m_staticTextOverTemp = nullptr;
    wxTextCtrl* m_textCtrlOvertemp = nullptr;
    wxStaticLine* m_staticline9 = nullptr;
    wxStaticText* m_staticText33 = nullptr;
    wxTextCtrl* m_textCtrlOverCurrents = nullptr;
    wxStaticLine* m_staticline10 = nullptr;
    wxStaticText* m_staticText332 = nullptr;
    wxTextCtrl* m_textCtrlBrownOutResets = nullptr;
    wxStaticLine* m_staticline101 = nullptr;
    wxStaticText* m_staticText3321 = nullptr;
    wxTextCtrl* m_textCtrlBattLows = nullptr;
    wxStaticLine* m_staticline1011 = nullptr;
    wxStaticText* m_staticText332111 = nullptr;
    wxTextCtrl* m_textCtrlOverSpeeds = nullptr;
    wxStaticLine* m_staticline10112 = nullptr;
    wxStaticText* m_staticText33211 = nullptr;
    wxTextCtrl* m_textCtrlSyncLostPrev = nullptr;
    wxStaticLine* m_staticline10111 = nullptr;
    wxStaticText* m_staticText332112 = nullptr;
    // Unlike the counter boxes above it, this box is created disabled, and no separator line
    // follows it.
    wxTextCtrl* m_textCtrlOvrVolts = nullptr;
    wxButton* m_buttonClearRxFails = nullptr;

    // "LogData": the log grid, row by row
    wxStaticText* m_staticText312 = nullptr;
    wxStaticText* m_staticText3123 = nullptr;
    wxStaticText* m_staticText3121 = nullptr;
    wxStaticText* m_staticText31211 = nullptr;
    wxStaticText* m_staticTextAlarms = nullptr;
    wxStaticText* m_staticTextBECVoltage = nullptr;
    // This hidden box, and m_textCtrlImplementVal1 below, hold the option column of their rows so
    // the later items keep their columns.
    wxTextCtrl* m_textCtrlImplementVal = nullptr;
    wxTextCtrl* m_textCtrlBECSpgMin = nullptr;
    wxTextCtrl* m_textCtrlBECSpgMax = nullptr;
    wxStaticText* m_staticTextBECTemp = nullptr;
    wxTextCtrl* m_textCtrlImplementVal1 = nullptr;
    wxTextCtrl* m_textCtrlTempBecMin = nullptr;
    wxTextCtrl* m_textCtrlTempBecMax = nullptr;
    // This holds the caption of the row built from batVoltage, whose alarm box is
    // m_textCtrlUBatAlarmMin.
    wxStaticText* m_staticTextOverTemp1 = nullptr;
    wxTextCtrl* m_textCtrlBatSpgMin = nullptr;
    wxTextCtrl* m_textCtrlBatSpgMax = nullptr;
    wxTextCtrl* m_textCtrlUBatAlarmMin = nullptr;
    wxStaticText* m_staticText331 = nullptr;
    wxChoice* m_choiceFreqSi = nullptr;
    wxTextCtrl* m_textCtrlFreqMin = nullptr;
    wxTextCtrl* m_textCtrlFreqMax = nullptr;
    wxStaticText* m_staticText3311 = nullptr;
    wxTextCtrl* m_textCtrlSetpointMin = nullptr;
    wxTextCtrl* m_textCtrlSetpointMax = nullptr;
    wxStaticText* m_staticText3312 = nullptr;
    wxTextCtrl* m_textCtrlPwmMin = nullptr;
    wxTextCtrl* m_textCtrlPwmMax = nullptr;
    wxStaticText* m_staticText33121 = nullptr;
    wxTextCtrl* m_textCtrlTempAmpMin = nullptr;
    wxTextCtrl* m_textCtrlTempAmpMax = nullptr;
    wxStaticText* m_staticTextCurPrim = nullptr;
    wxButton* m_buttonCalibrateToMinimum = nullptr;
    wxTextCtrl* m_textCtrlCurPrimMin = nullptr;
    wxTextCtrl* m_textCtrlCurPrimMax = nullptr;
    wxTextCtrl* m_textCtrlCurrentAlarmHigh = nullptr;
    wxStaticText* m_staticTextmAhCons = nullptr;
    wxCheckBox* m_checkBoxmAhKeep = nullptr;
    wxTextCtrl* m_textCtrlmAhPrim = nullptr;
    wxSpinCtrl* m_spinCtrlTelemAhAlarm = nullptr;
    wxStaticText* m_staticText67 = nullptr;
    wxTextCtrl* m_textCtrlAccuRi = nullptr;
    // The only item in the grid's last row. Its label is the reset text, and ConnectPageLog binds
    // its click.
    wxButton* m_button93 = nullptr;
    // below the grid
    wxStaticText* m_staticText66 = nullptr;
    wxTextCtrl* m_textCtrlLastErrorCode = nullptr;
};

// Texts and language differences of the page. A null tooltip means none.
struct PageLogText {
    // Label of the notebook tab, passed to AddPage.
    const wchar_t* title;

    const wchar_t* boxCounters;
    const wchar_t* rxFails;
    const wchar_t* overTemps;
    const wchar_t* motorProtect;
    const wchar_t* resets;
    const wchar_t* batteryProtect;
    const wchar_t* overSpeeds;
    const wchar_t* syncLostPrev;
    const wchar_t* overVoltages;
    const wchar_t* clear;

    const wchar_t* boxLog;
    const wchar_t* headName;
    const wchar_t* headOption;
    const wchar_t* headMin;
    const wchar_t* headMax;
    const wchar_t* headAlarm;
    const wchar_t* becVoltage;
    const wchar_t* becTemp;
    const wchar_t* batVoltage;
    const wchar_t* uBatAlarmTip;
    bool uBatAlarmCentred;  // battery alarm box centred vertically in its row
    const wchar_t* speed;
    // The four entries of m_choiceFreqSi; entry 0 is selected when the page is built.
    const wchar_t* freqSiItems[4];
    const wchar_t* setpoint;
    const wchar_t* pwm;
    const wchar_t* tempAmp;
    const wchar_t* curPrim;
    const wchar_t* calibrateToMinimum;
    // These two tooltips are checked for null before use. uBatAlarmTip, currentAlarmTip,
    // mAhKeepTip and telemAhAlarmTip are set without a check.
    const wchar_t* curPrimMinTip;
    const wchar_t* curPrimMaxTip;
    const wchar_t* currentAlarmTip;
    const wchar_t* mAhConsumed;
    const wchar_t* mAhKeep;
    const wchar_t* mAhKeepTip;
    const wchar_t* telemAhAlarmTip;
    const wchar_t* accuRi;
    const wchar_t* reset;
    const wchar_t* lastMessage;
    // Initial content of the read-only error box, not a label.
    const wchar_t* lastErrorCode;
};

// BuildPageLog uses the German table only for Language::German and the English one for every other
// value.
extern const PageLogText kPageLogTextEn;
extern const PageLogText kPageLogTextDe;
