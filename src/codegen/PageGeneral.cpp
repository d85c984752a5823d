// Page "General" of the main window form.
#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "FormBuild.h"
#include "Gates.h"
#include "WidgetLook.h"
#include "MainFrame.h"

using form::Group;
using form::Items;
using form::Label;
using form::Spin;

// This builds the General tab. It creates m_panelGeneral under m_notebook2, fills it with the
// page's groups and stores the controls in members. It must run before ConnectPageGeneral, which
// dereferences those members to bind handlers.
void MainFrame::BuildPageGeneral(Language lang)
{
    // Any language other than German falls back to the English table.
    const PageGeneralText& t = lang == Language::German ? kPageGeneralTextDe : kPageGeneralTextEn;
    // The panel is a child of the notebook. wxWidgets destroys child windows with their parent, so
    // it is never deleted here.
    m_panelGeneral = new wxPanel(m_notebook2, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxPanel* const p = m_panelGeneral;

    // A 1x1 outer grid whose only item is the grid bag that holds every group.
    auto* fgSizerGeneral = new wxFlexGridSizer(1, 1, 0, 0);
    // The groups in two rows: Accu type over the logo and Motor drive over
    // Brake tuning; Basic, Accu protect, Info and Power span both rows, Info
    // and Power on the right, so that the page is wide rather than tall.
    auto* gbSizerGroups = new wxGridBagSizer(0, 0);
    // Each group takes one column and a span of rows. For example, place(sbSizerBasic, 0, 0, 2)
    // puts Basic at row 0, column 0 and lets it reach through row 1. No border-direction flag is
    // given, so the border of 5 has no effect.
    auto place = [gbSizerGroups](wxSizer* group, int row, int col, int rows) {
        gbSizerGroups->Add(group, wxGBPosition(row, col), wxGBSpan(rows, 1), wxEXPAND, 5);
    };

    // "Basic"
    wxStaticBoxSizer* sbSizerBasic = Group(p, t.boxBasic);
    sbSizerBasic->Add(new wxFlexGridSizer(1, 2, 0, 0), 0, wxEXPAND, 5);

    // A single-column radio box. The item list, the preset selection and the tooltip all come from
    // the text table.
    m_radioBoxModeSetting = new wxRadioBox(p, wxID_ANY, t.modeLabel, wxDefaultPosition, wxDefaultSize,
                                           Items(t.modeItems), 1, wxRA_SPECIFY_COLS);
    m_radioBoxModeSetting->SetSelection(t.modeSelection);
    m_radioBoxModeSetting->SetToolTip(t.modeTip);
    sbSizerBasic->Add(m_radioBoxModeSetting, 0, wxTOP | wxBOTTOM, 5);

    // Three items in one column: created with 0 rows so that the rows grow.
    auto* fgSizerBec = new wxFlexGridSizer(0, 1, 0, 0);
    m_staticTextBecVoltage = Label(p, t.becVoltageLabel);
    fgSizerBec->Add(m_staticTextBecVoltage, 0, wxALL, 5);

    // The slider starts at 50 in the range 48..84, with a fixed width of 100 and the default
    // height. Its value is reported through the scroll events that ConnectPageGeneral binds to
    // onBecSlider.
    m_sliderBECVoltage = new wxSlider(p, wxID_ANY, 50, 48, 84, wxDefaultPosition, wxSize(100, -1), wxSL_HORIZONTAL);
    fgSizerBec->Add(m_sliderBECVoltage, 0, wxALL, 5);

    auto* fgSizerBecValue = new wxFlexGridSizer(1, 2, 0, 0);
    // The text box starts with the table's becVoltageValue. Nothing here links it to the slider.
    m_textCtrlBecVoltage = new wxTextCtrl(p, wxID_ANY, t.becVoltageValue, wxDefaultPosition, wxDefaultSize, 0);
    m_textCtrlBecVoltage->SetToolTip(t.becVoltageTip);
    fgSizerBecValue->Add(m_textCtrlBecVoltage, 0, wxALL, 5);

    m_staticText54 = Label(p, t.becVoltageUnit);
    fgSizerBecValue->Add(m_staticText54, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    fgSizerBec->Add(fgSizerBecValue, 1, wxEXPAND, 5);
    sbSizerBasic->Add(fgSizerBec, 0, 0, 5);
    // Basic spans both grid rows, so its height sets the height of rows 0 and 1 together with the
    // other two-row groups.
    place(sbSizerBasic, 0, 0, 2);

    // "Accu protect"
    wxStaticBoxSizer* sbSizerAccuProtect = Group(p, t.boxAccuProtect);
    m_radioBoxPowerCut = new wxRadioBox(p, wxID_ANY, t.powerCutLabel, wxDefaultPosition, wxDefaultSize,
                                        Items(t.powerCutItems), 1, wxRA_SPECIFY_COLS);
    // The preset is the second item, whatever the language. The powerCutItems list therefore needs
    // at least two entries.
    m_radioBoxPowerCut->SetSelection(1);
    m_radioBoxPowerCut->SetToolTip(t.powerCutTip);
    sbSizerAccuProtect->Add(m_radioBoxPowerCut, 0, wxTOP | wxBOTTOM | wxEXPAND, 5);

    auto* fgSizerThresholdRow = new wxFlexGridSizer(1, 3, 0, 0);
    wxStaticBoxSizer* sbSizerThreshold = Group(p, t.boxThreshold);
    // Text, choice and spacer; with two columns the spacer takes a second
    // row, so the grid is created with 0 rows.
    auto* fgSizerPerCell = new wxFlexGridSizer(0, t.perCellColumns, 0, 0);
    fgSizerPerCell->SetFlexibleDirection(wxHORIZONTAL);
    m_staticTextPerCell = Label(p, t.perCellLabel);
    m_staticTextPerCell->SetToolTip(t.perCellTip);
    fgSizerPerCell->Add(m_staticTextPerCell, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    m_choiceCutOffVolt = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(t.cutOffItems), 0);
    // The preset is the fourth item, so cutOffItems must have at least four entries.
    m_choiceCutOffVolt->SetSelection(3);
    m_choiceCutOffVolt->SetToolTip(t.cutOffTip);
    m_choiceCutOffVolt->SetHelpText(t.cutOffHelp);
    fgSizerPerCell->Add(m_choiceCutOffVolt, 0, wxALL, 5);
    // A 10 by 0 spacer with proportion 1, which takes up any extra width in its row.
    fgSizerPerCell->Add(10, 0, 1, wxEXPAND, 5);
    sbSizerThreshold->Add(fgSizerPerCell, 1, wxEXPAND, 5);

    auto* fgSizerFixedVoltage = new wxFlexGridSizer(1, 3, 0, 0);
    m_checkBoxFixedVoltage = new wxCheckBox(p, wxID_ANY, t.fixedVoltageLabel, wxDefaultPosition, wxDefaultSize, 0);
    m_checkBoxFixedVoltage->SetToolTip(t.fixedVoltageCheckTip);
    fgSizerFixedVoltage->Add(m_checkBoxFixedVoltage, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, 5);

    m_textCtrlFixedVoltage = new wxTextCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
    m_textCtrlFixedVoltage->SetToolTip(t.fixedVoltageTip);
    fgSizerFixedVoltage->Add(m_textCtrlFixedVoltage, 0, wxALL, 5);

    m_staticText22 = Label(p, t.fixedVoltageUnit);
    fgSizerFixedVoltage->Add(m_staticText22, 0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    sbSizerThreshold->Add(fgSizerFixedVoltage, 1, wxEXPAND, 5);
    fgSizerThresholdRow->Add(sbSizerThreshold, 1, wxEXPAND, 5);
    sbSizerAccuProtect->Add(fgSizerThresholdRow, 0, 0, 5);
    // Accu protect sits in column 1 and spans both rows, next to Basic.
    place(sbSizerAccuProtect, 0, 1, 2);

    // "Accu type": the five radio buttons are siblings without a group
    // style, so they form one group across the inner box.
    wxStaticBoxSizer* sbSizerAccuType = Group(p, t.boxAccuType);
    auto* bSizerAccu = new wxBoxSizer(wxVERTICAL);
    // Being the first of the five buttons without a group style, this one starts the group that
    // the following siblings join.
    m_radioBtnAccuNixx = new wxRadioButton(p, wxID_ANY, t.accuNixx, wxDefaultPosition, wxDefaultSize, 0);
    bSizerAccu->Add(m_radioBtnAccuNixx, 0, wxALL, 5);

    // An unlabelled box. It frames the three lithium types and their cell count inside the Accu
    // type group.
    wxStaticBoxSizer* sbSizerLithium = Group(p, L"");
    m_radioBtnAccuLiFe = new wxRadioButton(p, wxID_ANY, t.accuLiFe, wxDefaultPosition, wxDefaultSize, 0);
    sbSizerLithium->Add(m_radioBtnAccuLiFe, 0, wxTOP | wxBOTTOM, 5);

    m_radioBtnAccuLiPo = new wxRadioButton(p, wxID_ANY, t.accuLiPo, wxDefaultPosition, wxDefaultSize, 0);
    // LiPo is the initial choice. Because the five buttons form one group, marking this one clears
    // the others.
    m_radioBtnAccuLiPo->SetValue(true);
    m_radioBtnAccuLiPo->SetToolTip(t.accuLiPoTip);
    sbSizerLithium->Add(m_radioBtnAccuLiPo, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);

    m_radioBtnAccuLiPoHV = new wxRadioButton(p, wxID_ANY, t.accuLiPoHV, wxDefaultPosition, wxDefaultSize, 0);
    m_radioBtnAccuLiPoHV->SetToolTip(t.accuLiPoHVTip);
    sbSizerLithium->Add(m_radioBtnAccuLiPoHV, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);

    m_staticTextCellCount = Label(p, t.cellCountLabel);
    // A vertical box cannot centre vertically; the flag is left out.
    sbSizerLithium->Add(m_staticTextCellCount, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    m_choiceCellCount = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(t.cellCountItems), 0);
    // The cell count starts at the first item of cellCountItems.
    m_choiceCellCount->SetSelection(0);
    m_choiceCellCount->SetToolTip(t.cellCountTip);
    m_choiceCellCount->SetHelpText(t.cellCountHelp);
    sbSizerLithium->Add(m_choiceCellCount, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    bSizerAccu->Add(sbSizerLithium, 0, 0, 5);

    m_radioBtnAccuCustom = new wxRadioButton(p, wxID_ANY, t.accuCustom, wxDefaultPosition, wxDefaultSize, 0);
    m_radioBtnAccuCustom->SetToolTip(t.accuCustomTip);
    bSizerAccu->Add(m_radioBtnAccuCustom, 0, wxALL, 5);
    sbSizerAccuType->Add(bSizerAccu, 0, 0, 5);
    // Accu type takes only row 0 of column 2; the logo box fills row 1 of the same column.
    place(sbSizerAccuType, 0, 2, 1);

    // "Motor drive"
    wxStaticBoxSizer* sbSizerMotorDrive = Group(p, t.boxMotorDrive);
    m_staticTextTiming = Label(p, t.timingLabel);
    sbSizerMotorDrive->Add(m_staticTextTiming, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    // The choice has a fixed width of 80 and starts at the fourth timing item, so timingItems
    // needs at least four entries.
    m_choiceTiming = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxSize(80, -1), Items(t.timingItems), 0);
    m_choiceTiming->SetSelection(3);
    sbSizerMotorDrive->Add(m_choiceTiming, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

    m_checkBoxAutotiming = new wxCheckBox(p, wxID_ANY, t.autotiming, wxDefaultPosition, wxDefaultSize, 0);
    m_checkBoxAutotiming->SetToolTip(t.autotimingTip);
    sbSizerMotorDrive->Add(m_checkBoxAutotiming, 0, wxALL, 5);

    m_staticline1 = new wxStaticLine(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    sbSizerMotorDrive->Add(m_staticline1, 0, wxALL | wxEXPAND, 5);

    // Unlike most sizers here, this one is stored in a member rather than a local. It stays
    // reachable after building, together with the two PWM frequency spins, the line and the
    // free-wheel box it holds.
    bSizerPwmAndFreewheel = new wxBoxSizer(wxVERTICAL);
    m_staticTextStartPwmFreq = Label(p, t.startPwmFreqLabel);
    bSizerPwmAndFreewheel->Add(m_staticTextStartPwmFreq, 0, wxALL, 5);

    // Spin takes the parent, width, minimum, maximum and initial value, as the brake-limit comment
    // below shows. This spin is 80 wide, ranges from 8 to 64 and starts at 18.
    m_spinCtrlStartPwmFreq = Spin(p, 80, 8, 64, 18);
    m_spinCtrlStartPwmFreq->SetToolTip(t.startPwmFreqTip);
    bSizerPwmAndFreewheel->Add(m_spinCtrlStartPwmFreq, 0, wxALL, 5);

    m_staticTextPwmFreq = Label(p, t.pwmFreqLabel);
    bSizerPwmAndFreewheel->Add(m_staticTextPwmFreq, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    // Same width and range as the start PWM spin, but it starts at 24. Both spins are bound to the
    // same handler.
    m_spinCtrlPwmFreq = Spin(p, 80, 8, 64, 24);
    m_spinCtrlPwmFreq->SetToolTip(t.pwmFreqTip);
    bSizerPwmAndFreewheel->Add(m_spinCtrlPwmFreq, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

    m_staticline4 = new wxStaticLine(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    bSizerPwmAndFreewheel->Add(m_staticline4, 0, wxALL | wxEXPAND, 5);

    m_checkBoxFreeWheel = new wxCheckBox(p, wxID_ANY, t.freeWheel, wxDefaultPosition, wxDefaultSize, 0);
    m_checkBoxFreeWheel->SetToolTip(t.freeWheelTip);
    bSizerPwmAndFreewheel->Add(m_checkBoxFreeWheel, 0, wxALL, 5);
    sbSizerMotorDrive->Add(bSizerPwmAndFreewheel, 1, wxEXPAND, 5);

    auto* bSizerRegBraking = new wxBoxSizer(wxVERTICAL);
    m_checkBoxFreeWheelAlwaysOn =
        new wxCheckBox(p, wxID_ANY, t.freeWheelAlwaysOn, wxDefaultPosition, wxDefaultSize, 0);
    m_checkBoxFreeWheelAlwaysOn->SetToolTip(t.freeWheelAlwaysOnTip);
    bSizerRegBraking->Add(m_checkBoxFreeWheelAlwaysOn, 0, wxALL, 5);
    sbSizerMotorDrive->Add(bSizerRegBraking, 0, 0, 5);
    // Motor drive sits at row 0, column 3, directly above Brake tuning.
    place(sbSizerMotorDrive, 0, 3, 1);

    // "Info"
    wxStaticBoxSizer* sbSizerInfo = Group(p, t.boxInfo);
    // Four rows: the identity block, the serial number, the state label and the state box. Only
    // the vertical direction is flexible.
    auto* fgSizerInfo = new wxFlexGridSizer(4, 1, 0, 0);
    fgSizerInfo->SetFlexibleDirection(wxVERTICAL);
    auto* fgSizerInfoTop = new wxFlexGridSizer(3, 1, 0, 0);
    auto* fgSizerIdentity = new wxFlexGridSizer(2, 1, 0, 0);
    fgSizerIdentity->SetFlexibleDirection(wxVERTICAL);

    auto* bSizerFWVersion = new wxBoxSizer(wxHORIZONTAL);
    m_staticText971 = Label(p, t.fwVersionLabel);
    bSizerFWVersion->Add(m_staticText971, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlFWVersion = new wxTextCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
    m_textCtrlFWVersion->SetToolTip(t.fwVersionTip);
    bSizerFWVersion->Add(m_textCtrlFWVersion, 0, wxALL, 5);
    fgSizerIdentity->Add(bSizerFWVersion, 1, wxEXPAND, 5);

    auto* bSizerType = new wxBoxSizer(wxHORIZONTAL);
    m_staticText97 = Label(p, t.typeLabel);
    // A fixed width of 30, but never narrower than the text (GTK fonts are
    // wider than the ones the width was chosen for).
    const int typeWidth = std::max(30, m_staticText97->GetBestSize().x);
    m_staticText97->SetMinSize(wxSize(typeWidth, -1));
    m_staticText97->SetMaxSize(wxSize(typeWidth, -1));
    bSizerType->Add(m_staticText97, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlType = new wxTextCtrl(p, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
    m_textCtrlType->SetToolTip(t.typeTip);
    // The type box uses proportion 1 and wxEXPAND, so it also takes any extra width of its row.
    WideEnoughFor(m_textCtrlType, ModelTexts(lang));
    bSizerType->Add(m_textCtrlType, 1, wxALL | wxEXPAND, 5);
    fgSizerIdentity->Add(bSizerType, 1, wxEXPAND, 5);
    fgSizerInfoTop->Add(fgSizerIdentity, 1, 0, 5);
    fgSizerInfo->Add(fgSizerInfoTop, 1, wxEXPAND, 5);

    auto* bSizerSerial = new wxBoxSizer(wxVERTICAL);
    // The serial block is at least 180 wide, which also widens the Info group's single column.
    bSizerSerial->SetMinSize(wxSize(180, -1));
    m_staticTextSWRevision1 = Label(p, t.serialLabel);
    bSizerSerial->Add(m_staticTextSWRevision1, 0, wxALL | wxEXPAND, 5);
    m_textCtrlSerialNr = new wxTextCtrl(p, wxID_ANY, t.serialValue, wxDefaultPosition, wxDefaultSize, 0);
    m_textCtrlSerialNr->SetToolTip(t.serialTip);
    bSizerSerial->Add(m_textCtrlSerialNr, 1, wxALL | wxEXPAND, 5);
    fgSizerInfo->Add(bSizerSerial, 1, wxEXPAND, 5);

    m_staticTextStatus = Label(p, t.stateLabel);
    fgSizerInfo->Add(m_staticTextStatus, 0, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, 5);

    // The state box is a multi-line StatusTextCtrl. Its minimum height and its sizer proportion
    // come from the table, so each language can reserve a different height.
    m_textCtrlStatus = new StatusTextCtrl(p, wxID_ANY, t.statusValue, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    m_textCtrlStatus->SetToolTip(t.statusTip);
    m_textCtrlStatus->SetMinSize(wxSize(-1, t.statusMinHeight));
    fgSizerInfo->Add(m_textCtrlStatus, t.statusProportion, wxEXPAND, 5);
    // The state box takes the room the group has below the identity, so that
    // a failure text with its reason line shows whole.
    fgSizerInfo->AddGrowableRow(3);
    // Column 0 grows, so the identity, serial and state boxes follow the group's width.
    fgSizerInfo->AddGrowableCol(0);
    sbSizerInfo->Add(fgSizerInfo, 1, wxEXPAND, 5);
    // Info spans both rows at column 4, so the state box can use the full height of the page.
    place(sbSizerInfo, 0, 4, 2);

    // "Power"
    wxStaticBoxSizer* sbSizerPower = Group(p, t.boxPower);
    wxStaticBoxSizer* sbSizerStartPwm = Group(p, t.boxStartPwm);
    // Five rows for the minimum row, maximum row, line, startup label and startup choice. Since
    // only the vertical direction is flexible and the grow mode is NONE, columns keep their own
    // width instead of stretching.
    auto* fgSizerStartPwm = new wxFlexGridSizer(5, 1, 0, 0);
    fgSizerStartPwm->SetFlexibleDirection(wxVERTICAL);
    fgSizerStartPwm->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE);

    auto* fgSizerPwmMin = new wxFlexGridSizer(1, 3, 0, 0);
    fgSizerPwmMin->AddGrowableCol(2);
    fgSizerPwmMin->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_ALL);
    m_staticTextPwmMin = Label(p, t.pwmMinLabel);
    m_staticTextPwmMin->SetToolTip(t.pwmMinLabelTip);
    fgSizerPwmMin->Add(m_staticTextPwmMin, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The spacer pushes the spin to the right. Its fixed width of 38 differs from the 35 used in
    // the maximum row below, and proportion 1 gives it any extra width.
    fgSizerPwmMin->Add(38, 0, 1, wxEXPAND | wxALIGN_RIGHT, 5);
    // This spin is 50 wide, ranges from 0 to 26 and starts at 0.
    m_spinCtrlPwmMin = Spin(p, 50, 0, 26, 0);
    m_spinCtrlPwmMin->SetToolTip(t.pwmMinTip);
    m_spinCtrlPwmMin->SetHelpText(t.pwmMinHelp);
    fgSizerPwmMin->Add(m_spinCtrlPwmMin, 0, wxEXPAND | wxALIGN_RIGHT, 5);
    fgSizerStartPwm->Add(fgSizerPwmMin, 1, wxEXPAND, 5);

    auto* fgSizerPwmMax = new wxFlexGridSizer(1, 3, 0, 0);
    fgSizerPwmMax->AddGrowableCol(2);
    fgSizerPwmMax->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_ALL);
    m_staticTextPwmMax = Label(p, t.pwmMaxLabel);
    fgSizerPwmMax->Add(m_staticTextPwmMax, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    fgSizerPwmMax->Add(35, 0, 1, wxEXPAND, 5);
    // This spin ranges from 0 to 31 and starts at 0.
    m_spinCtrlPwmMax = Spin(p, 0, 0, 31, 0);
    m_spinCtrlPwmMax->SetToolTip(t.pwmMaxTip);
    m_spinCtrlPwmMax->SetHelpText(t.pwmMaxHelp);
    fgSizerPwmMax->Add(m_spinCtrlPwmMax, 0, wxEXPAND | wxALIGN_RIGHT, 5);
    fgSizerStartPwm->Add(fgSizerPwmMax, 1, wxEXPAND, 5);

    m_staticline25 = new wxStaticLine(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    fgSizerStartPwm->Add(m_staticline25, 0, wxALL | wxEXPAND, 5);

    m_staticTextStartupBehave = Label(p, t.startupBehaveLabel);
    m_staticTextStartupBehave->SetToolTip(t.startupBehaveLabelTip);
    fgSizerStartPwm->Add(m_staticTextStartupBehave, 0, wxALL, 5);

    m_choiceStartupBehave =
        new wxChoice(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, Items(t.startupBehaveItems), 0);
    // The startup behaviour starts at its fourth item, so startupBehaveItems needs at least four
    // entries.
    m_choiceStartupBehave->SetSelection(3);
    m_choiceStartupBehave->SetToolTip(t.startupBehaveTip);
    fgSizerStartPwm->Add(m_choiceStartupBehave, 0, wxALL, 5);
    sbSizerStartPwm->Add(fgSizerStartPwm, 0, 0, 5);
    sbSizerPower->Add(sbSizerStartPwm, 0, 0, 5);

    wxStaticBoxSizer* sbSizerThrottleResponse = Group(p, t.boxThrottleResponse);
    // Six rows: the spin-up choice, the three throttle-response rows, the spin-up button row and
    // an empty trailing grid.
    auto* fgSizerThrottleResponse = new wxFlexGridSizer(6, 1, 0, 0);
    fgSizerThrottleResponse->SetFlexibleDirection(wxVERTICAL);
    fgSizerThrottleResponse->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE);

    auto* fgSizerSpinnUp = new wxFlexGridSizer(1, 2, 0, 0);
    m_staticText753 = Label(p, t.spinnUpLabel);
    fgSizerSpinnUp->Add(m_staticText753, 0, wxALL, 5);
    m_choiceSpinnUp = new wxChoice(p, wxID_ANY, wxDefaultPosition, wxSize(110, -1), Items(t.spinnUpItems), 0);
    // 110 pixels cut the longest item ("Customized") in GTK's font: never
    // narrower than the items need.
    m_choiceSpinnUp->SetMinSize(wxSize(std::max(110, m_choiceSpinnUp->GetBestSize().x), -1));
    // Selection 7 lies beyond the items: the choice shows none until the
    // logic selects one.
    form::SelectOrNone(m_choiceSpinnUp, 7);
    fgSizerSpinnUp->Add(m_choiceSpinnUp, 0, wxALL | wxALIGN_RIGHT, 5);
    fgSizerThrottleResponse->Add(fgSizerSpinnUp, 1, 0, 5);

    auto* fgSizerThrRespStart = new wxFlexGridSizer(3, 3, 0, 0);
    fgSizerThrRespStart->AddGrowableCol(2);
    fgSizerThrRespStart->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_ALL);
    m_staticTextThrRespStart = Label(p, t.thrRespStartLabel);
    // The label and spin of each throttle-response row are created disabled. Nothing in this file
    // enables them again.
    m_staticTextThrRespStart->Enable(false);
    fgSizerThrRespStart->Add(m_staticTextThrRespStart, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    fgSizerThrRespStart->Add(7, 0, 1, wxEXPAND | wxALIGN_RIGHT, 5);
    // The start spin is 50 wide, ranges from 0 to 100 and starts at 35.
    m_spinCtrlThrRespStart = Spin(p, 50, 0, 100, 35);
    m_spinCtrlThrRespStart->Enable(false);
    m_spinCtrlThrRespStart->SetToolTip(t.thrRespStartTip);
    fgSizerThrRespStart->Add(m_spinCtrlThrRespStart, 0, wxEXPAND | wxALIGN_RIGHT, 5);
    fgSizerThrottleResponse->Add(fgSizerThrRespStart, 1, wxEXPAND, 5);

    auto* fgSizerThrRespRun = new wxFlexGridSizer(1, 3, 0, 0);
    fgSizerThrRespRun->AddGrowableCol(2);
    fgSizerThrRespRun->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_ALL);
    m_staticTextThrRespRun = Label(p, t.thrRespRunLabel);
    m_staticTextThrRespRun->Enable(false);
    fgSizerThrRespRun->Add(m_staticTextThrRespRun, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    fgSizerThrRespRun->Add(14, 0, 1, wxEXPAND | wxALIGN_RIGHT, 5);
    // The run spin ranges from 1 to 200 and starts at 70.
    m_spinCtrlThrRespRun = Spin(p, 50, 1, 200, 70);
    m_spinCtrlThrRespRun->Enable(false);
    m_spinCtrlThrRespRun->SetToolTip(t.thrRespRunTip);
    fgSizerThrRespRun->Add(m_spinCtrlThrRespRun, 0, wxEXPAND | wxALIGN_RIGHT, 5);
    fgSizerThrottleResponse->Add(fgSizerThrRespRun, 1, wxEXPAND, 5);

    auto* fgSizerThrRespFade = new wxFlexGridSizer(1, 3, 0, 0);
    fgSizerThrRespFade->AddGrowableCol(2);
    fgSizerThrRespFade->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_ALL);
    m_staticTextThrRespExpo = Label(p, t.thrRespExpoLabel);
    m_staticTextThrRespExpo->Enable(false);
    fgSizerThrRespFade->Add(m_staticTextThrRespExpo, 0, wxALL, 5);
    fgSizerThrRespFade->Add(0, 0, 1, wxEXPAND | wxALIGN_RIGHT, 5);
    // The fade spin ranges from 0 to 250 and starts at 120. This row's spacer is 0 wide, so the
    // spin sits right after the label.
    m_spinCtrlThrRespFade = Spin(p, 50, 0, 250, 120);
    m_spinCtrlThrRespFade->Enable(false);
    m_spinCtrlThrRespFade->SetToolTip(t.thrRespFadeTip);
    fgSizerThrRespFade->Add(m_spinCtrlThrRespFade, 0, wxEXPAND | wxALIGN_RIGHT, 5);
    fgSizerThrottleResponse->Add(fgSizerThrRespFade, 1, wxEXPAND, 5);

    // The column count comes from the table. The row holds the label, an optional spacer and the
    // button, so spinUpRowColumns must agree with spinUpRowSpacer: three columns with the spacer,
    // two without. Otherwise the single-row grid cannot place its items.
    auto* fgSizerSpinUp = new wxFlexGridSizer(1, t.spinUpRowColumns, 0, 0);
    fgSizerSpinUp->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_ALL);
    m_staticText68 = Label(p, t.spinUpRowLabel);
    fgSizerSpinUp->Add(m_staticText68, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    if (t.spinUpRowSpacer)
        fgSizerSpinUp->Add(19, 0, 1, wxEXPAND | wxALIGN_RIGHT, 5);
    m_buttonSpinUp = new wxButton(p, wxID_ANY, t.spinUpButton, wxDefaultPosition, wxDefaultSize, 0);
    m_buttonSpinUp->SetToolTip(t.spinUpButtonTip);
    fgSizerSpinUp->Add(m_buttonSpinUp, 0, wxALL, 5);
    fgSizerThrottleResponse->Add(fgSizerSpinUp, 1, wxEXPAND, 5);
    fgSizerThrottleResponse->Add(new wxFlexGridSizer(2, 2, 0, 0), 1, wxEXPAND, 5);
    sbSizerThrottleResponse->Add(fgSizerThrottleResponse, 0, 0, 5);
    sbSizerPower->Add(sbSizerThrottleResponse, 0, 0, 5);
    // Power spans both rows at column 5, the rightmost column of the page.
    place(sbSizerPower, 0, 5, 2);

    // Logo and address
    wxStaticBoxSizer* sbSizerLogo = Group(p, L"");
    auto* fgSizerLogo = new wxFlexGridSizer(2, 1, 0, 0);
    m_panelLogo = new wxPanel(p, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // The logo panel has no content here. Its minimum size of 100 by 180 reserves that space below
    // Accu type.
    m_panelLogo->SetMinSize(wxSize(100, 180));
    fgSizerLogo->Add(m_panelLogo, 1, wxALL | wxEXPAND, 5);
    m_staticText752 = Label(p, t.address);
    fgSizerLogo->Add(m_staticText752, 0, wxALL, 5);
    sbSizerLogo->Add(fgSizerLogo, 1, wxEXPAND, 5);
    place(sbSizerLogo, 1, 2, 1);

    // "Brake tuning"
    wxStaticBoxSizer* sbSizerBrake = Group(p, t.boxBrake);
    m_radioBoxBrakeType = new wxRadioBox(p, wxID_ANY, t.brakeTypeLabel, wxDefaultPosition, wxDefaultSize,
                                         Items(t.brakeTypeItems), 1, wxRA_SPECIFY_COLS);
    // The initial brake type comes from the text table, so it can differ per language.
    m_radioBoxBrakeType->SetSelection(t.brakeTypeSelection);
    sbSizerBrake->Add(m_radioBoxBrakeType, 0, wxLEFT | wxTOP | wxBOTTOM, 5);

    m_staticTextBrakeStrength = Label(p, t.brakeStrengthLabel);
    sbSizerBrake->Add(m_staticTextBrakeStrength, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    auto* fgSizerBrakeStrength = new wxFlexGridSizer(1, 2, 0, 0);
    fgSizerBrakeStrength->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE);
    // The brake strength spin has the default width, ranges from 0 to 80 and starts at 0.
    m_spinCtrlBrakeStrength = Spin(p, -1, 0, 80, 0);
    m_spinCtrlBrakeStrength->SetToolTip(t.brakeStrengthTip);
    fgSizerBrakeStrength->Add(m_spinCtrlBrakeStrength, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_staticText96 = Label(p, t.brakeStrengthNote);
    fgSizerBrakeStrength->Add(m_staticText96, 0, wxALL, 5);
    sbSizerBrake->Add(fgSizerBrakeStrength, 0, 0, 5);

    // Stored in a member like bSizerPwmAndFreewheel, so the brake limit label and spin stay
    // reachable as one unit.
    fgSizerBrakeLimit = new wxFlexGridSizer(2, 1, 0, 0);
    m_staticTextBrakeSpeed = Label(p, t.brakeLimitLabel);
    fgSizerBrakeLimit->Add(m_staticTextBrakeSpeed, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    // The initial value 0 lies below the minimum; the control holds 1.
    m_spinCtrlBrakeLimit = Spin(p, -1, 1, 100, 0);
    m_spinCtrlBrakeLimit->SetToolTip(t.brakeLimitTip);
    fgSizerBrakeLimit->Add(m_spinCtrlBrakeLimit, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    sbSizerBrake->Add(fgSizerBrakeLimit, 0, wxEXPAND, 5);
    place(sbSizerBrake, 1, 3, 1);

    fgSizerGeneral->Add(gbSizerGroups, 1, wxEXPAND, 5);
    // The panel takes ownership of the outer sizer. The layout and Fit that follow need the sizer
    // to be set first.
    p->SetSizer(fgSizerGeneral);
    p->Layout();
    // Fit resizes the panel to the minimum size of the sizer tree, so the panel starts no smaller
    // than its groups.
    fgSizerGeneral->Fit(p);
    // Passing true as the last argument selects this page as soon as it is added.
    m_notebook2->AddPage(p, t.title, true);
}

namespace {

// The nine scroll events of a slider, in binding order.
template <typename F>
void ForEachSliderEvent(F f)
{
    f(wxEVT_SCROLL_TOP);
    f(wxEVT_SCROLL_BOTTOM);
    f(wxEVT_SCROLL_LINEUP);
    f(wxEVT_SCROLL_LINEDOWN);
    f(wxEVT_SCROLL_PAGEUP);
    f(wxEVT_SCROLL_PAGEDOWN);
    f(wxEVT_SCROLL_THUMBTRACK);
    f(wxEVT_SCROLL_THUMBRELEASE);
    f(wxEVT_SCROLL_CHANGED);
}

}  // namespace

// This binds each control built by BuildPageGeneral to its MainFrame handler, so it must run after
// the build. Some handlers serve more than one control: the two PWM frequency spins share one, and
// so do the two free-wheel check boxes. Those handlers are reached from either control.
void MainFrame::ConnectPageGeneral()
{
    m_radioBoxModeSetting->Bind(wxEVT_RADIOBOX, &MainFrame::OnRadioModeChanged, this);
    // The slider gets one binding for each of the nine scroll events, all going to onBecSlider.
    ForEachSliderEvent([this](const wxEventTypeTag<wxScrollEvent>& type) {
        m_sliderBECVoltage->Bind(type, &MainFrame::onBecSlider, this);
    });
    m_radioBoxPowerCut->Bind(wxEVT_RADIOBOX, &MainFrame::OnRadioBoxPowerCutClicked, this);
    m_checkBoxFixedVoltage->Bind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxFixedVoltageClicked, this);
    m_textCtrlFixedVoltage->Bind(wxEVT_TEXT, &MainFrame::OnTextCtrlFixedVoltage, this);
    m_radioBtnAccuNixx->Bind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonAccuNixxClicked, this);
    m_radioBtnAccuLiFe->Bind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonLiFeClicked, this);
    m_radioBtnAccuLiPo->Bind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonLiPoClicked, this);
    m_radioBtnAccuLiPoHV->Bind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonLiFeClicked, this);
    m_radioBtnAccuCustom->Bind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonAccuCustomClicked, this);
    m_choiceTiming->Bind(wxEVT_CHOICE, &MainFrame::OnChoiceTimingSelected, this);
    m_checkBoxAutotiming->Bind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxAutotimingClicked, this);
    m_spinCtrlStartPwmFreq->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlPwmFreqUpdated, this);
    m_spinCtrlPwmFreq->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlPwmFreqUpdated, this);
    m_checkBoxFreeWheel->Bind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxFreewheelClicked, this);
    m_checkBoxFreeWheelAlwaysOn->Bind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxFreewheelClicked, this);
    m_spinCtrlPwmMin->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlMinStartPwmUpdated, this);
    m_spinCtrlPwmMax->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlMaxStartPwmUpdated, this);
    m_choiceStartupBehave->Bind(wxEVT_CHOICE, &MainFrame::OnChoiceStartupBehave, this);
    m_choiceSpinnUp->Bind(wxEVT_CHOICE, &MainFrame::OnChoiceThrRespSelected, this);
    m_spinCtrlThrRespStart->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlThrRespStartUpdated, this);
    m_spinCtrlThrRespRun->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlThrottleRespRunUpdated, this);
    m_spinCtrlThrRespFade->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlThrottleRespExpoUpdated, this);
    m_buttonSpinUp->Bind(wxEVT_BUTTON, &MainFrame::OnShowSpinUpClicked, this);
    m_radioBoxBrakeType->Bind(wxEVT_RADIOBOX, &MainFrame::OnRadioBoxBrakeClicked, this);
}

// This undoes ConnectPageGeneral line by line. wxWidgets removes a binding only when the event
// type, handler and this all match the ones given to Bind. If no match exists, Unbind returns
// false and leaves other bindings in place, so this list must stay in step with the one in
// ConnectPageGeneral.
void MainFrame::DisconnectPageGeneral()
{
    m_radioBoxModeSetting->Unbind(wxEVT_RADIOBOX, &MainFrame::OnRadioModeChanged, this);
    // The shared event list makes the slider's nine unbinds match its nine binds exactly.
    ForEachSliderEvent([this](const wxEventTypeTag<wxScrollEvent>& type) {
        m_sliderBECVoltage->Unbind(type, &MainFrame::onBecSlider, this);
    });
    m_radioBoxPowerCut->Unbind(wxEVT_RADIOBOX, &MainFrame::OnRadioBoxPowerCutClicked, this);
    m_checkBoxFixedVoltage->Unbind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxFixedVoltageClicked, this);
    m_textCtrlFixedVoltage->Unbind(wxEVT_TEXT, &MainFrame::OnTextCtrlFixedVoltage, this);
    m_radioBtnAccuNixx->Unbind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonAccuNixxClicked, this);
    m_radioBtnAccuLiFe->Unbind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonLiFeClicked, this);
    m_radioBtnAccuLiPo->Unbind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonLiPoClicked, this);
    m_radioBtnAccuLiPoHV->Unbind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonLiFeClicked, this);
    m_radioBtnAccuCustom->Unbind(wxEVT_RADIOBUTTON, &MainFrame::OnRadioButtonAccuCustomClicked, this);
    m_choiceTiming->Unbind(wxEVT_CHOICE, &MainFrame::OnChoiceTimingSelected, this);
    m_checkBoxAutotiming->Unbind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxAutotimingClicked, this);
    m_spinCtrlStartPwmFreq->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlPwmFreqUpdated, this);
    m_spinCtrlPwmFreq->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlPwmFreqUpdated, this);
    m_checkBoxFreeWheel->Unbind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxFreewheelClicked, this);
    m_checkBoxFreeWheelAlwaysOn->Unbind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxFreewheelClicked, this);
    m_spinCtrlPwmMin->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlMinStartPwmUpdated, this);
    m_spinCtrlPwmMax->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlMaxStartPwmUpdated, this);
    m_choiceStartupBehave->Unbind(wxEVT_CHOICE, &MainFrame::OnChoiceStartupBehave, this);
    m_choiceSpinnUp->Unbind(wxEVT_CHOICE, &MainFrame::OnChoiceThrRespSelected, this);
    m_spinCtrlThrRespStart->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlThrRespStartUpdated, this);
    m_spinCtrlThrRespRun->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlThrottleRespRunUpdated, this);
    m_spinCtrlThrRespFade->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlThrottleRespExpoUpdated, this);
    m_buttonSpinUp->Unbind(wxEVT_BUTTON, &MainFrame::OnShowSpinUpClicked, this);
    m_radioBoxBrakeType->Unbind(wxEVT_RADIOBOX, &MainFrame::OnRadioBoxBrakeClicked, this);
}
