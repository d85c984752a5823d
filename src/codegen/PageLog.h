// Page "Log and Alarms" of the main window form: its members and its text
// table. The controls below are the ones whose events the form binds; they
// stay null until the page is built (PageLog.cpp).
#pragma once

class wxButton;
class wxChoice;

struct PageLogControls {
    wxButton* m_buttonClearRxFails = nullptr;
    wxChoice* m_choiceFreqSi = nullptr;
    wxButton* m_buttonCalibrateToMinimum = nullptr;
    wxButton* m_button93 = nullptr;
};

struct PageLogText {
    const wchar_t* title;
};

extern const PageLogText kPageLogTextEn;
extern const PageLogText kPageLogTextDe;
