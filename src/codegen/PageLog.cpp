// Page "Log and Alarms" of the main window form: the event counters and the
// log grid of minimum and maximum values with their alarm thresholds.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "FormBuild.h"
#include "MainFrame.h"

using form::Group;
using form::Items;
using form::Label;
using form::Spin;

namespace {

// A text box with the given initial text.
wxTextCtrl* Text(wxWindow* parent, const wchar_t* value, long style = 0)
{
    // Only the last-error box passes a style (wxTE_READONLY); every other call keeps the default
    // 0. A control created with a parent window is destroyed along with that parent by wxWidgets,
    // so none of these helpers' results are deleted by hand.
    return new wxTextCtrl(parent, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, style);
}

// An empty cell of the log grid.
void Gap(wxFlexGridSizer* grid)
{
    // Adds a 0×0 spacer with proportion 1 and wxEXPAND. A flex grid fills its cells in order, so
    // each call moves the next item one column to the right. Dropping or adding a call would shift
    // every later item of the grid into the wrong column.
    grid->Add(0, 0, 1, wxEXPAND, 5);
}

// A row caption of the log grid.
wxStaticText* Caption(wxWindow* parent, wxFlexGridSizer* grid, const wchar_t* text)
{
    // The caption is centred vertically in its cell and returned, so the caller can store it in
    // its member in the same statement.
    wxStaticText* label = Label(parent, text);
    grid->Add(label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    return label;
}

// A counter: caption, box and the separator line below.
wxTextCtrl* Counter(wxWindow* parent, wxSizer* box, const wchar_t* caption, wxStaticText*& label,
                    wxStaticLine*& line)
{
    // Fills both out-parameters and returns the value box, so one call sets three members. The box
    // starts as "0". The items go in the order caption, box, full-width line.
    label = Label(parent, caption);
    box->Add(label, 0, wxALL, 5);
    wxTextCtrl* text = Text(parent, L"0");
    box->Add(text, 0, wxALL, 5);
    line = new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    box->Add(line, 0, wxALL | wxEXPAND, 5);
    return text;
}

}  // namespace

void MainFrame::BuildPageLog(Language lang)
{
    // Any language other than German falls back to the English table.
    const PageLogText& t = lang == Language::German ? kPageLogTextDe : kPageLogTextEn;
    // m_notebook2 must already exist. The panel is created as its child here and added as one of
    // its pages at the end.
    m_panelLog = new wxPanel(m_notebook2, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxPanel* const p = m_panelLog;

    // The grid has two rows and two columns with no gaps. Only two groups are ever added to it, so
    // they fill the first row side by side.
    fgSizer19 = new wxFlexGridSizer(2, 2, 0, 0);

    // "Event counters"
    wxStaticBoxSizer* sbSizerCounters = Group(p, t.boxCounters);
    m_textCtrlRxFails = Counter(p, sbSizerCounters, t.rxFails, m_staticText31, m_staticline8);
    m_textCtrlOvertemp = Counter(p, sbSizerCounters, t.overTemps, m_staticTextOverTemp, m_staticline9);
    m_textCtrlOverCurrents = Counter(p, sbSizerCounters, t.motorProtect, m_staticText33, m_staticline10);
    m_textCtrlBrownOutResets = Counter(p, sbSizerCounters, t.resets, m_staticText332, m_staticline101);
    m_textCtrlBattLows = Counter(p, sbSizerCounters, t.batteryProtect, m_staticText3321, m_staticline1011);
    m_textCtrlOverSpeeds = Counter(p, sbSizerCounters, t.overSpeeds, m_staticText332111, m_staticline10112);
    m_textCtrlSyncLostPrev = Counter(p, sbSizerCounters, t.syncLostPrev, m_staticText33211, m_staticline10111);

    // The over-voltage counter is built by hand because it differs from the seven Counter calls
    // above. It has no separator line, and its value box is disabled.
    m_staticText332112 = Label(p, t.overVoltages);
    sbSizerCounters->Add(m_staticText332112, 0, wxALL, 5);
    m_textCtrlOvrVolts = Text(p, L"0");
    m_textCtrlOvrVolts->Enable(false);
    sbSizerCounters->Add(m_textCtrlOvrVolts, 0, wxALL, 5);

    // This button gets its click handler only in ConnectPageLog, not here.
    m_buttonClearRxFails = new wxButton(p, wxID_ANY, t.clear, wxDefaultPosition, wxDefaultSize, 0);
    sbSizerCounters->Add(m_buttonClearRxFails, 0, wxALL, 5);
    fgSizer19->Add(sbSizerCounters, 1, wxEXPAND, 5);

    // "LogData": five columns (name, option, minimum, maximum, alarm), filled
    // row by row; 56 items fit the 40 rows declared.
    wxStaticBoxSizer* sbSizerLog = Group(p, t.boxLog);
    // A fifth item starts a new row: the first five items are the headings.
    auto* fgSizerLog = new wxFlexGridSizer(40, 5, 0, 0);

    m_staticText312 = Label(p, t.headName);
    fgSizerLog->Add(m_staticText312, 0, wxALL, 5);
    m_staticText3123 = Label(p, t.headOption);
    fgSizerLog->Add(m_staticText3123, 0, wxALL, 5);
    m_staticText3121 = Label(p, t.headMin);
    fgSizerLog->Add(m_staticText3121, 0, wxALL, 5);
    m_staticText31211 = Label(p, t.headMax);
    fgSizerLog->Add(m_staticText31211, 0, wxALL, 5);
    m_staticTextAlarms = Label(p, t.headAlarm);
    fgSizerLog->Add(m_staticTextAlarms, 0, wxALL, 5);

    m_staticTextBECVoltage = Caption(p, fgSizerLog, t.becVoltage);
    // Hidden, but keeps its cell so that the row's other items stay in their
    // columns.
    m_textCtrlImplementVal = Text(p, L"0");
    m_textCtrlImplementVal->Show(false);
    fgSizerLog->Add(m_textCtrlImplementVal, 0, wxALL, 5);
    m_textCtrlBECSpgMin = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlBECSpgMin, 0, wxALL | wxALIGN_BOTTOM, 5);
    m_textCtrlBECSpgMax = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlBECSpgMax, 0, wxALL, 5);
    Gap(fgSizerLog);

    m_staticTextBECTemp = Caption(p, fgSizerLog, t.becTemp);
    m_textCtrlImplementVal1 = Text(p, L"0");
    m_textCtrlImplementVal1->Show(false);
    fgSizerLog->Add(m_textCtrlImplementVal1, 0, wxALL, 5);
    m_textCtrlTempBecMin = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlTempBecMin, 0, wxALL, 5);
    m_textCtrlTempBecMax = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlTempBecMax, 0, wxALL, 5);
    Gap(fgSizerLog);

    // Each row must add exactly five items. This row is caption, gap, minimum, maximum, alarm box,
    // which puts the alarm box under the alarm heading.
    m_staticTextOverTemp1 = Caption(p, fgSizerLog, t.batVoltage);
    Gap(fgSizerLog);
    m_textCtrlBatSpgMin = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlBatSpgMin, 0, wxALL, 5);
    m_textCtrlBatSpgMax = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlBatSpgMax, 0, wxALL, 5);
    m_textCtrlUBatAlarmMin = Text(p, L"");
    m_textCtrlUBatAlarmMin->SetToolTip(t.uBatAlarmTip);
    // uBatAlarmCentred decides per language whether this box also gets wxALIGN_CENTER_VERTICAL.
    // Both branches keep wxALL, so the 5-pixel border stays the same.
    fgSizerLog->Add(m_textCtrlUBatAlarmMin, 0, t.uBatAlarmCentred ? wxALL | wxALIGN_CENTER_VERTICAL : wxALL, 5);

    m_staticText331 = Caption(p, fgSizerLog, t.speed);
    // The choices come from the language's four-slot array. Selecting index 0 means the control
    // never starts without a selection.
    m_choiceFreqSi = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(t.freqSiItems), 0);
    m_choiceFreqSi->SetSelection(0);
    fgSizerLog->Add(m_choiceFreqSi, 0, wxALL, 5);
    m_textCtrlFreqMin = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlFreqMin, 0, wxALL, 5);
    m_textCtrlFreqMax = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlFreqMax, 0, wxALL, 5);
    Gap(fgSizerLog);

    m_staticText3311 = Caption(p, fgSizerLog, t.setpoint);
    Gap(fgSizerLog);
    m_textCtrlSetpointMin = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlSetpointMin, 0, wxALL, 5);
    m_textCtrlSetpointMax = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlSetpointMax, 0, wxALL, 5);
    Gap(fgSizerLog);

    m_staticText3312 = Caption(p, fgSizerLog, t.pwm);
    Gap(fgSizerLog);
    m_textCtrlPwmMin = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlPwmMin, 0, wxALL, 5);
    m_textCtrlPwmMax = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlPwmMax, 0, wxALL, 5);
    Gap(fgSizerLog);

    m_staticText33121 = Caption(p, fgSizerLog, t.tempAmp);
    Gap(fgSizerLog);
    m_textCtrlTempAmpMin = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlTempAmpMin, 0, wxALL, 5);
    m_textCtrlTempAmpMax = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlTempAmpMax, 0, wxALL, 5);
    Gap(fgSizerLog);

    // In this row the calibrate button takes the option column. The minimum and maximum tooltips
    // are set only when the language table supplies them, while the alarm box below gets its
    // tooltip without a check.
    m_staticTextCurPrim = Caption(p, fgSizerLog, t.curPrim);
    m_buttonCalibrateToMinimum =
        new wxButton(p, wxID_ANY, t.calibrateToMinimum, wxDefaultPosition, wxDefaultSize, 0);
    fgSizerLog->Add(m_buttonCalibrateToMinimum, 0, wxALL, 5);
    m_textCtrlCurPrimMin = Text(p, L"0");
    if (t.curPrimMinTip)
        m_textCtrlCurPrimMin->SetToolTip(t.curPrimMinTip);
    fgSizerLog->Add(m_textCtrlCurPrimMin, 0, wxALL, 5);
    m_textCtrlCurPrimMax = Text(p, L"0");
    if (t.curPrimMaxTip)
        m_textCtrlCurPrimMax->SetToolTip(t.curPrimMaxTip);
    fgSizerLog->Add(m_textCtrlCurPrimMax, 0, wxALL, 5);
    m_textCtrlCurrentAlarmHigh = Text(p, L"");
    m_textCtrlCurrentAlarmHigh->SetToolTip(t.currentAlarmTip);
    fgSizerLog->Add(m_textCtrlCurrentAlarmHigh, 0, wxALL, 5);

    // The checkbox takes the option column and a gap takes the minimum column. So
    // m_textCtrlmAhPrim falls under the maximum heading and the spin control under the alarm
    // heading.
    m_staticTextmAhCons = Caption(p, fgSizerLog, t.mAhConsumed);
    m_checkBoxmAhKeep = new wxCheckBox(p, wxID_ANY, t.mAhKeep, wxDefaultPosition, wxDefaultSize, 0);
    m_checkBoxmAhKeep->SetToolTip(t.mAhKeepTip);
    fgSizerLog->Add(m_checkBoxmAhKeep, 0, wxALL, 5);
    Gap(fgSizerLog);
    m_textCtrlmAhPrim = Text(p, L"0");
    fgSizerLog->Add(m_textCtrlmAhPrim, 0, wxALL, 5);
    m_spinCtrlTelemAhAlarm = Spin(p, -1, 0, 65535, 2500);
    m_spinCtrlTelemAhAlarm->SetToolTip(t.telemAhAlarmTip);
    fgSizerLog->Add(m_spinCtrlTelemAhAlarm, 0, wxALL, 5);

    // Two gaps skip the option and minimum columns, so m_textCtrlAccuRi sits under the maximum
    // heading. A last gap fills the alarm column to close the row.
    m_staticText67 = Caption(p, fgSizerLog, t.accuRi);
    Gap(fgSizerLog);
    Gap(fgSizerLog);
    m_textCtrlAccuRi = Text(p, L"");
    fgSizerLog->Add(m_textCtrlAccuRi, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    Gap(fgSizerLog);

    // Alone in a twelfth row, below the names.
    m_button93 = new wxButton(p, wxID_ANY, t.reset, wxDefaultPosition, wxDefaultSize, 0);
    fgSizerLog->Add(m_button93, 0, wxALL, 5);
    // Proportion 1 with wxEXPAND gives the grid the group's spare space. The message label and
    // error box below keep their natural height.
    sbSizerLog->Add(fgSizerLog, 1, wxEXPAND, 5);

    m_staticText66 = Label(p, t.lastMessage);
    // A vertical box cannot centre vertically; the flag is left out.
    sbSizerLog->Add(m_staticText66, 0, wxALL, 5);
    // The box is read-only, so its text can be shown and selected but not edited. Its initial text
    // comes from the language table.
    m_textCtrlLastErrorCode = Text(p, t.lastErrorCode, wxTE_READONLY);
    sbSizerLog->Add(m_textCtrlLastErrorCode, 0, wxEXPAND, 5);
    fgSizer19->Add(sbSizerLog, 1, wxEXPAND, 5);

    // SetSizer hands fgSizer19 to the panel, Layout places the children, and Fit sizes the panel
    // to the sizer's minimum. Passing false to AddPage leaves the currently selected notebook page
    // unchanged.
    p->SetSizer(fgSizer19);
    p->Layout();
    fgSizer19->Fit(p);
    m_notebook2->AddPage(p, t.title, false);
}

void MainFrame::ConnectPageLog()
{
    // Call this only after BuildPageLog: each Bind dereferences a control pointer that is null
    // until that method has run. Four handlers are bound, two on buttons of the grid, one on the
    // unit choice and one on the clear button.
    m_buttonClearRxFails->Bind(wxEVT_BUTTON, &MainFrame::OnButtonClearClicked, this);
    m_choiceFreqSi->Bind(wxEVT_CHOICE, &MainFrame::onChoiceRpmSi, this);
    m_buttonCalibrateToMinimum->Bind(wxEVT_BUTTON, &MainFrame::onButtonCalibrateToMinimumClicked, this);
    m_button93->Bind(wxEVT_BUTTON, &MainFrame::onButtonResetClicked, this);
}

void MainFrame::DisconnectPageLog()
{
    // Unbind removes a handler only when the event type, handler and this pointer match the
    // earlier Bind, so this list mirrors ConnectPageLog entry for entry. It must run while the
    // four controls still exist.
    m_buttonClearRxFails->Unbind(wxEVT_BUTTON, &MainFrame::OnButtonClearClicked, this);
    m_choiceFreqSi->Unbind(wxEVT_CHOICE, &MainFrame::onChoiceRpmSi, this);
    m_buttonCalibrateToMinimum->Unbind(wxEVT_BUTTON, &MainFrame::onButtonCalibrateToMinimumClicked, this);
    m_button93->Unbind(wxEVT_BUTTON, &MainFrame::onButtonResetClicked, this);
}
