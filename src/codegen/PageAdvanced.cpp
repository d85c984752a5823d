// Page "Advanced" of the main window form: current limits and calibration,
// telemetry protocol and sensor addresses, bus address and input signal, and
// the special features.
//
// Bindings of this page, in creation order:
//   m_checkBoxTorqueControl                 wxEVT_CHECKBOX   OnTorqueTypeChoice
//   m_spinCtrlFineCalibrationIOffsetFract   wxEVT_SPINCTRL   OnSpinCtrlIOffsetFractUpdated
//   m_spinCtrlFineCalibrationIGain          wxEVT_SPINCTRL   OnSpinCtrlIGainUpdated
//   m_choiceTeleType                        wxEVT_CHOICE     OnChoiceTeleType
//   m_SigInType                             wxEVT_CHOICE     OnSigInTypeChoice
//   m_spinCtrlStZeroID2                     wxEVT_SPINCTRL   OnSpinCtrlStZeroUpdated
//   m_spinCtrlStRangeID2                    wxEVT_SPINCTRL   OnSpinCtrlRangeUpdated
//   m_checkBoxLockRCSetup                   wxEVT_CHECKBOX   OnCheckBoxLockSetupClicked
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FormBuild.h"
#include "MainFrame.h"

using form::Group;
using form::Items;
using form::Label;
using form::Spin;

namespace {

// A static text with Wrap(0) in place of the usual Wrap(-1).
wxStaticText* LabelWrappedAtZero(wxWindow* parent, const wchar_t* text)
{
    // Differs from form::Label only in the wrap width passed to Wrap.
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0);
    label->Wrap(0);
    return label;
}

// A unit label with an explicit normal font.
wxStaticText* UnitLabel(wxWindow* parent, const wchar_t* text)
{
    // Replaces the label's font with a plain one of wxNORMAL_FONT's point size: default family,
    // normal style and weight, no underline and no face name.
    wxStaticText* label = Label(parent, text);
    label->SetFont(wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                          wxFONTWEIGHT_NORMAL, false, wxEmptyString));
    return label;
}

// Builds a flex grid with zero gaps that is flexible in both directions. With rows set to 0, wx
// adds rows as items arrive, based on the column count.
wxFlexGridSizer* Grid(int rows, int cols, wxFlexSizerGrowMode mode = wxFLEX_GROWMODE_SPECIFIED)
{
    auto* grid = new wxFlexGridSizer(rows, cols, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(mode);
    return grid;
}

// A sensor address choice: the address list with address n selected.
wxChoice* AddressChoice(wxWindow* parent, const PageAdvancedText& t, int n)
{
    // The choice is filled from the table's address list. SetSelection(n) picks index n, so the
    // list needs more than n items.
    auto* choice = new wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(t.addressItems), 0);
    choice->SetSelection(n);
    return choice;
}

}  // namespace

// Builds the Advanced page on m_notebook2, which must already exist. The German table is used only
// for Language::German. Four group boxes go into the first row of the page grid: current,
// telemetry, com and features. ConnectPageAdvanced must run after this, because it binds controls
// created here.
void MainFrame::BuildPageAdvanced(Language lang)
{
    const PageAdvancedText& t = lang == Language::German ? kPageAdvancedTextDe : kPageAdvancedTextEn;
    m_panelAdvanced = new wxPanel(m_notebook2, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxPanel* const p = m_panelAdvanced;

    // The four groups side by side in the first row.
    fgSizerPanelAdvanced = Grid(4, 4);

    // "Current-Options"
    wxStaticBoxSizer* sbSizerCurrentOptions = Group(p, t.boxCurrent);
    // Three rows: the current options, a separator line and the fine calibration grid.
    wxFlexGridSizer* fgSizerCurrent = Grid(3, 1);
    fgSizerCurrentOptions = Grid(2, 1);
    wxFlexGridSizer* fgSizerCurrentLimits = Grid(2, 2);
    // Stacks the max current row, the torque check box and the min current grid.
    wxFlexGridSizer* fgSizerCurrentRows = Grid(4, 1);
    wxFlexGridSizer* fgSizerMaxCurrent = Grid(1, 3);

    auto* bSizerMaxCurrent = new wxBoxSizer(wxVERTICAL);
    m_staticTextMaxCurrent1 = LabelWrappedAtZero(p, t.maxCurrentLabel);
    bSizerMaxCurrent->Add(m_staticTextMaxCurrent1, 0, wxALL, 5);

    auto* bSizerCurLimit = new wxBoxSizer(wxHORIZONTAL);
    // Width 70, range 1 to 655, starting at 1; the text table supplies the shown text.
    m_spinCtrlCurLimit = Spin(p, 70, 1, 655, 1, t.curLimitText);
    m_spinCtrlCurLimit->SetToolTip(t.curLimitTip);
    // A horizontal box cannot align horizontally; wxALIGN_RIGHT is left out.
    bSizerCurLimit->Add(m_spinCtrlCurLimit, 0, wxLEFT | wxTOP | wxBOTTOM, 5);

    m_staticText31111 = UnitLabel(p, t.curLimitUnit);
    // Proportion 1 lets the unit label take the rest of the horizontal box.
    bSizerCurLimit->Add(m_staticText31111, 1,
                        wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL, 5);
    bSizerMaxCurrent->Add(bSizerCurLimit, 1, wxEXPAND, 5);
    fgSizerMaxCurrent->Add(bSizerMaxCurrent, 1, wxEXPAND, 5);
    fgSizerCurrentRows->Add(fgSizerMaxCurrent, 1, wxEXPAND, 5);

    // Assigned to a member, not a local, so the sizer stays reachable after the build, as do the
    // other sizers assigned without a type.
    fgSizerCheckboxCurControl = Grid(2, 2);
    // Bound in ConnectPageAdvanced to OnTorqueTypeChoice.
    m_checkBoxTorqueControl = new wxCheckBox(p, wxID_ANY, t.torqueControl, wxDefaultPosition, wxDefaultSize, 0);
    fgSizerCheckboxCurControl->Add(m_checkBoxTorqueControl, 0, wxALL, 5);
    fgSizerCurrentRows->Add(fgSizerCheckboxCurControl, 1, wxEXPAND, 5);

    fgSizerMinCurrentControl = Grid(2, 2);
    m_staticTextMaxCurrent11 = LabelWrappedAtZero(p, t.minCurrentLabel);
    fgSizerMinCurrentControl->Add(m_staticTextMaxCurrent11, 0, 0, 5);
    // The spacer takes the second cell of the 2 by 2 grid. The label sits alone in row one, and
    // the spin and its unit fill row two.
    fgSizerMinCurrentControl->Add(0, 0, 1, wxEXPAND, 5);

    // Range 1 to 65536, starting at 1. The proportion and flags come from the text table, so the
    // layout of this spin can differ between languages.
    m_spinCtrlCurMinTorque = Spin(p, 70, 1, 65536, 1, t.curMinTorqueText);
    m_spinCtrlCurMinTorque->SetToolTip(t.curMinTorqueTip);
    fgSizerMinCurrentControl->Add(m_spinCtrlCurMinTorque, t.curMinTorqueProportion, t.curMinTorqueFlags, 5);

    m_staticText311111 = UnitLabel(p, t.curMinTorqueUnit);
    fgSizerMinCurrentControl->Add(m_staticText311111, 1,
                                  wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL,
                                  5);
    fgSizerCurrentRows->Add(fgSizerMinCurrentControl, 1, 0, 5);
    fgSizerCurrentLimits->Add(fgSizerCurrentRows, 1, 0, 5);
    fgSizerCurrentOptions->Add(fgSizerCurrentLimits, 1, wxEXPAND, 5);
    fgSizerCurrent->Add(fgSizerCurrentOptions, 1, 0, 5);

    m_staticline18 = new wxStaticLine(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    fgSizerCurrent->Add(m_staticline18, 0, wxALL | wxEXPAND, 5);

    // One column whose rows grow. It holds six rows: the offset label, the offset row, the gain
    // label, the gain row, the amp calibration label and its row.
    fgSizerFineCalib = Grid(0, 1, wxFLEX_GROWMODE_NONE);
    m_staticTextFineCalibrationIOffs = Label(p, t.fineOffsetLabel);
    fgSizerFineCalib->Add(m_staticTextFineCalibrationIOffs, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    fgSizerFineCalibOffset = Grid(2, 4, wxFLEX_GROWMODE_NONE);
    // Width 50 and range -999 to 999, starting at 0; bound to OnSpinCtrlIOffsetFractUpdated.
    m_spinCtrlFineCalibrationIOffsetFract = Spin(p, 50, -999, 999, 0, t.fineOffsetText);
    m_spinCtrlFineCalibrationIOffsetFract->SetToolTip(t.fineOffsetTip);
    fgSizerFineCalibOffset->Add(m_spinCtrlFineCalibrationIOffsetFract, 0, t.fineCalibFlags, 5);

    m_staticText751 = Label(p, t.fineOffsetUnit);
    fgSizerFineCalibOffset->Add(m_staticText751, 0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    fgSizerFineCalib->Add(fgSizerFineCalibOffset, 1, wxEXPAND, 5);

    m_staticTextFineCalIGain = Label(p, t.fineGainLabel);
    fgSizerFineCalib->Add(m_staticTextFineCalIGain, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    fgSizerFineCalibGain = Grid(2, 4, wxFLEX_GROWMODE_NONE);
    // Width 70 and range -15 to 30, starting at 0; bound to OnSpinCtrlIGainUpdated.
    m_spinCtrlFineCalibrationIGain = Spin(p, 70, -15, 30, 0, t.fineGainText);
    m_spinCtrlFineCalibrationIGain->SetToolTip(t.fineGainTip);
    fgSizerFineCalibGain->Add(m_spinCtrlFineCalibrationIGain, 0, t.fineCalibFlags, 5);

    m_staticText75 = Label(p, t.fineGainUnit);
    fgSizerFineCalibGain->Add(m_staticText75, 0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    fgSizerFineCalib->Add(fgSizerFineCalibGain, 1, 0, 5);

    m_staticTextHW_AmpCalib = Label(p, t.ampCalibLabel);
    fgSizerFineCalib->Add(m_staticTextHW_AmpCalib, 0, wxLEFT | wxTOP | wxALIGN_CENTER_VERTICAL, 5);

    auto* bSizerAmpCalib = new wxBoxSizer(wxHORIZONTAL);
    // Starts with the table's text and has no event binding on this page.
    m_textCtrlHW_AmpCalib = new wxTextCtrl(p, wxID_ANY, t.ampCalibValue, wxDefaultPosition, wxDefaultSize, 0);
    bSizerAmpCalib->Add(m_textCtrlHW_AmpCalib, 0, t.fineCalibFlags, 5);

    m_staticTextAmpCalib = Label(p, t.ampCalibUnit);
    bSizerAmpCalib->Add(m_staticTextAmpCalib, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    fgSizerFineCalib->Add(bSizerAmpCalib, 1, wxEXPAND, 5);
    fgSizerCurrent->Add(fgSizerFineCalib, 1, 0, 5);
    sbSizerCurrentOptions->Add(fgSizerCurrent, 1, 0, 5);
    fgSizerPanelAdvanced->Add(sbSizerCurrentOptions, 1, wxEXPAND, 5);

    // "Telemetrie"
    sbSizerTeleOpt = Group(p, t.boxTelemetry);
    // Starts on the first entry; bound to OnChoiceTeleType.
    m_choiceTeleType = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(t.teleTypeItems), 0);
    m_choiceTeleType->SetSelection(0);
    sbSizerTeleOpt->Add(m_choiceTeleType, 0, wxALL, 5);

    bSizerTeleAddrs = new wxBoxSizer(wxVERTICAL);
    m_staticTextTeleAddrs = Label(p, t.teleAddrsLabel);
    bSizerTeleAddrs->Add(m_staticTextTeleAddrs, 0, wxALL, 5);

    // Seven rows of two: created with 0 rows so that the rows grow.
    fgSizerTeleAddr = Grid(0, 2, wxFLEX_GROWMODE_ALL);
    // Pairs each label member with its choice member as pointers to members of
    // PageAdvancedControls. The loop can then create and store both through this->*, and
    // MainFrame's inheritance makes those pointers valid for this.
    const struct {
        wxStaticText* PageAdvancedControls::*label;
        const wchar_t* text;
        wxChoice* PageAdvancedControls::*choice;
    } addressRows[] = {
        {&PageAdvancedControls::m_staticTextU_BAT, t.addrUBatLabel, &PageAdvancedControls::m_choiceADDR_UBAT},
        {&PageAdvancedControls::m_staticTextI_BAT, t.addrIBatLabel, &PageAdvancedControls::m_choiceADDR_IBAT},
        {&PageAdvancedControls::m_staticTextRPM, t.addrRpmLabel, &PageAdvancedControls::m_choiceADDR_RPM},
        {&PageAdvancedControls::m_staticTextT_FET, t.addrTFetLabel, &PageAdvancedControls::m_choiceADDR_T_FET},
        {&PageAdvancedControls::m_staticTextCAP, t.addrMahLabel, &PageAdvancedControls::m_choiceADDR_mAh},
        {&PageAdvancedControls::m_staticTextPWM, t.addrPwmLabel, &PageAdvancedControls::m_choiceADDR_PWM},
        {&PageAdvancedControls::m_staticTextSetp, t.addrSetpLabel, &PageAdvancedControls::m_choiceADDR_Setp},
    };
    // The counter rises by one per row: U_BAT 2, I_BAT 3, RPM 4, T_FET 5, mAh 6, PWM 7 and Setp 8.
    // The address list therefore needs at least nine entries.
    int address = 2;  // U_BAT starts at address 2, the others follow
    for (const auto& row : addressRows) {
        this->*row.label = Label(p, row.text);
        fgSizerTeleAddr->Add(this->*row.label, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        // The post-increment passes the current address to this row and leaves the next value for
        // the following row.
        this->*row.choice = AddressChoice(p, t, address++);
        fgSizerTeleAddr->Add(this->*row.choice, 0, wxALL, 5);
    }
    bSizerTeleAddrs->Add(fgSizerTeleAddr, 1, wxEXPAND, 5);
    sbSizerTeleOpt->Add(bSizerTeleAddrs, 1, wxEXPAND, 5);
    // Added with proportion 0 and no flags, unlike the other three groups, which expand.
    fgSizerPanelAdvanced->Add(sbSizerTeleOpt, 0, 0, 5);

    // "Com/Tele Options"
    sbSizerComOptions = Group(p, t.boxCom);
    m_staticText311 = Label(p, t.id1Label);
    sbSizerComOptions->Add(m_staticText311, 0, wxALL, 5);

    // Range 0 to 31, starting at 0, with default width.
    m_spinCtrlID1 = Spin(p, -1, 0, 31, 0);
    m_spinCtrlID1->SetToolTip(t.id1Tip);
    sbSizerComOptions->Add(m_spinCtrlID1, 0, wxALL, 5);

    m_staticline111 = new wxStaticLine(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    sbSizerComOptions->Add(m_staticline111, 0, wxALL | wxEXPAND, 5);

    bSizerSetpComType = new wxBoxSizer(wxVERTICAL);
    m_staticTextComType = Label(p, t.comTypeLabel);
    bSizerSetpComType->Add(m_staticTextComType, 0, wxALL, 5);

    // Starts on the first entry; bound to OnSigInTypeChoice.
    m_SigInType = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(t.sigInItems), 0);
    m_SigInType->SetSelection(0);
    bSizerSetpComType->Add(m_SigInType, 0, wxALL, 5);
    sbSizerComOptions->Add(bSizerSetpComType, 0, wxEXPAND, 5);

    bSizerID2Func = new wxBoxSizer(wxVERTICAL);
    m_staticText3111 = Label(p, t.id2Label);
    bSizerID2Func->Add(m_staticText3111, 0, wxALL, 5);

    // The initial value 0 lies below the minimum; the control holds 1.
    m_spinCtrlID2 = Spin(p, -1, 1, 255, 0);
    // Disabled from the start, like the function choice and both stick spins below.
    m_spinCtrlID2->Enable(false);
    m_spinCtrlID2->SetToolTip(t.id2Tip);
    bSizerID2Func->Add(m_spinCtrlID2, 0, wxALL, 5);

    m_staticTextFuncID2 = Label(p, t.funcId2Label);
    bSizerID2Func->Add(m_staticTextFuncID2, 0, wxALL, 5);

    m_choiceFuncID2 = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(t.funcId2Items), 0);
    m_choiceFuncID2->SetSelection(0);
    // Disabled and unbound on this page, so it shows its first entry until other code changes it.
    m_choiceFuncID2->Enable(false);
    bSizerID2Func->Add(m_choiceFuncID2, 0, wxALL, 5);

    // A vertical box cannot centre vertically; the flag is left out of the
    // two stick labels.
    m_staticTextStZeroID2 = Label(p, t.stZeroId2Label);
    bSizerID2Func->Add(m_staticTextStZeroID2, 0, wxALL, 5);

    // Range 600 to 1900, starting at 1000. It is disabled, yet ConnectPageAdvanced still binds
    // OnSpinCtrlStZeroUpdated to it.
    m_spinCtrlStZeroID2 = Spin(p, -1, 600, 1900, 1000, t.stZeroId2Text);
    m_spinCtrlStZeroID2->Enable(false);
    // No top border, so the spin sits close to its label, and wxEXPAND stretches it to the box
    // width.
    bSizerID2Func->Add(m_spinCtrlStZeroID2, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 5);

    m_staticTextStRangeID2 = Label(p, t.stRangeId2Label);
    bSizerID2Func->Add(m_staticTextStRangeID2, 0, wxALL, 5);

    // Range 300 to 1500, starting at 1000; disabled but bound to OnSpinCtrlRangeUpdated.
    m_spinCtrlStRangeID2 = Spin(p, -1, 300, 1500, 1000, t.stRangeId2Text);
    m_spinCtrlStRangeID2->Enable(false);
    bSizerID2Func->Add(m_spinCtrlStRangeID2, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 5);
    sbSizerComOptions->Add(bSizerID2Func, 1, wxEXPAND, 5);
    fgSizerPanelAdvanced->Add(sbSizerComOptions, 1, wxEXPAND, 5);

    // "Advanced Features"
    sbSizerAdvancedFeatures = Group(p, t.boxFeatures);
    m_staticTextProPos = Label(p, t.posSetpLabel);
    sbSizerAdvancedFeatures->Add(m_staticTextProPos, 0, wxALL, 5);

    // Range 0 to 32767, starting at 0.
    m_spinCtrlPosSetp = Spin(p, -1, 0, 32767, 0);
    m_spinCtrlPosSetp->SetToolTip(t.posSetpTip);
    sbSizerAdvancedFeatures->Add(m_spinCtrlPosSetp, 0, wxALL, 5);

    m_staticText88 = Label(p, t.mechAdjustLabel);
    sbSizerAdvancedFeatures->Add(m_staticText88, 0, wxALL, 5);

    // Range -32768 to 65535, starting at 0.
    m_spinCtrlPropMechAdjust = Spin(p, -1, -32768, 65535, 0);
    m_spinCtrlPropMechAdjust->SetToolTip(t.mechAdjustTip);
    sbSizerAdvancedFeatures->Add(m_spinCtrlPropMechAdjust, 0, wxALL, 5);

    m_staticText85 = Label(p, t.posPowerLabel);
    sbSizerAdvancedFeatures->Add(m_staticText85, 0, wxALL, 5);

    // Range 0 to 65535, starting at 0.
    m_spinCtrlPropPosPower = Spin(p, -1, 0, 65535, 0);
    m_spinCtrlPropPosPower->SetToolTip(t.posPowerTip);
    sbSizerAdvancedFeatures->Add(m_spinCtrlPropPosPower, 0, wxALL, 5);

    m_checkBoxPosDir = new wxCheckBox(p, wxID_ANY, t.posDir, wxDefaultPosition, wxDefaultSize, 0);
    m_checkBoxPosDir->SetToolTip(t.posDirTip);
    sbSizerAdvancedFeatures->Add(m_checkBoxPosDir, 0, wxALL, 5);

    m_checkBoxPosAfterBrake = new wxCheckBox(p, wxID_ANY, t.posAfterBrake, wxDefaultPosition, wxDefaultSize, 0);
    // Disabled from the start and without a binding on this page.
    m_checkBoxPosAfterBrake->Enable(false);
    sbSizerAdvancedFeatures->Add(m_checkBoxPosAfterBrake, 0, wxALL, 5);

    // The only control in the features group with an event binding: OnCheckBoxLockSetupClicked.
    m_checkBoxLockRCSetup = new wxCheckBox(p, wxID_ANY, t.lockRcSetup, wxDefaultPosition, wxDefaultSize, 0);
    m_checkBoxLockRCSetup->SetToolTip(t.lockRcSetupTip);
    sbSizerAdvancedFeatures->Add(m_checkBoxLockRCSetup, 0, wxALL, 5);

    m_staticTextMaxPeriod1 = Label(p, t.minPeriodLabel);
    sbSizerAdvancedFeatures->Add(m_staticTextMaxPeriod1, 0, wxALL, 5);

    // Both period spins run from 0 to 255 and start at 0.
    m_spinCtrlMinPeriod = Spin(p, -1, 0, 255, 0, t.minPeriodText);
    m_spinCtrlMinPeriod->SetToolTip(t.minPeriodTip);
    sbSizerAdvancedFeatures->Add(m_spinCtrlMinPeriod, 0, wxALL, 5);

    m_staticTextMaxPeriod = Label(p, t.maxPeriodLabel);
    sbSizerAdvancedFeatures->Add(m_staticTextMaxPeriod, 0, wxALL, 5);

    m_spinCtrlMaxPeriod = Spin(p, -1, 0, 255, 0, t.maxPeriodText);
    m_spinCtrlMaxPeriod->SetToolTip(t.maxPeriodTip);
    sbSizerAdvancedFeatures->Add(m_spinCtrlMaxPeriod, 0, wxALL, 5);
    fgSizerPanelAdvanced->Add(sbSizerAdvancedFeatures, 1, wxEXPAND, 5);

    // Fit sizes the panel to its sizer's minimum. AddPage with false adds the page without
    // selecting it.
    p->SetSizer(fgSizerPanelAdvanced);
    p->Layout();
    fgSizerPanelAdvanced->Fit(p);
    m_notebook2->AddPage(p, t.title, false);
}

// Binds eight controls, each to a virtual MainFrame handler on this, so a derived class's override
// is the one that runs. The page's other controls get no handler here.
void MainFrame::ConnectPageAdvanced()
{
    m_checkBoxTorqueControl->Bind(wxEVT_CHECKBOX, &MainFrame::OnTorqueTypeChoice, this);
    m_spinCtrlFineCalibrationIOffsetFract->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlIOffsetFractUpdated, this);
    m_spinCtrlFineCalibrationIGain->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlIGainUpdated, this);
    m_choiceTeleType->Bind(wxEVT_CHOICE, &MainFrame::OnChoiceTeleType, this);
    m_SigInType->Bind(wxEVT_CHOICE, &MainFrame::OnSigInTypeChoice, this);
    m_spinCtrlStZeroID2->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlStZeroUpdated, this);
    m_spinCtrlStRangeID2->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlRangeUpdated, this);
    m_checkBoxLockRCSetup->Bind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxLockSetupClicked, this);
}

// Mirrors ConnectPageAdvanced entry for entry. Unbind removes a binding only when the event type,
// handler and this all match the Bind call.
void MainFrame::DisconnectPageAdvanced()
{
    m_checkBoxTorqueControl->Unbind(wxEVT_CHECKBOX, &MainFrame::OnTorqueTypeChoice, this);
    m_spinCtrlFineCalibrationIOffsetFract->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlIOffsetFractUpdated, this);
    m_spinCtrlFineCalibrationIGain->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlIGainUpdated, this);
    m_choiceTeleType->Unbind(wxEVT_CHOICE, &MainFrame::OnChoiceTeleType, this);
    m_SigInType->Unbind(wxEVT_CHOICE, &MainFrame::OnSigInTypeChoice, this);
    m_spinCtrlStZeroID2->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlStZeroUpdated, this);
    m_spinCtrlStRangeID2->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlRangeUpdated, this);
    m_checkBoxLockRCSetup->Unbind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxLockSetupClicked, this);
}
