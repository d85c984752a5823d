// Page "Special" of the main window form: governor, gear and RPM calculator,
// stick values and motor parameters, four groups side by side.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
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

// Makes a single-line text control with any id, default position and size, and style 0. The caller
// supplies the starting text and adds the control to a sizer.
wxTextCtrl* Text(wxWindow* parent, const wchar_t* value)
{
    return new wxTextCtrl(parent, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, 0);
}

// Makes a horizontal separator. It only gets a width when added with wxEXPAND, as every use on
// this page does.
wxStaticLine* Line(wxWindow* parent)
{
    return new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
}

}  // namespace

void MainFrame::BuildPageSpecial(Language lang)
{
    // Any language other than German falls back to the English table. Every label, tooltip, help
    // text and radio item below is read from t.
    const PageSpecialText& t = lang == Language::German ? kPageSpecialTextDe : kPageSpecialTextEn;
    // The panel is a child of m_notebook2, which AddPage at the end needs. Every control below is
    // a child of this panel, so destroying the panel frees them. wxTAB_TRAVERSAL lets Tab move
    // focus between the controls.
    m_panelSpecial = new wxPanel(m_notebook2, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxPanel* const p = m_panelSpecial;

    // Three rows by four columns with no gaps. The four groups are added in order and fill only
    // the first row, left to right. A flex grid with both counts fixed holds at most twelve items.
    fgSizerSpecial = new wxFlexGridSizer(3, 4, 0, 0);

    // "Speed control"
    wxStaticBoxSizer* sbSizerSpeedControl = Group(p, t.boxSpeedControl);
    // One column with wxRA_SPECIFY_COLS stacks the three rpmItems vertically. A new choice reaches
    // OnRadioBoxRpmClicked only after ConnectPageSpecial has run.
    m_radioBoxRpm = new wxRadioBox(p, wxID_ANY, t.rpmLabel, wxDefaultPosition, wxDefaultSize, Items(t.rpmItems), 1,
                                   wxRA_SPECIFY_COLS);
    // Starts on the first of the three items.
    m_radioBoxRpm->SetSelection(0);
    sbSizerSpeedControl->Add(m_radioBoxRpm, 0, wxTOP | wxBOTTOM | wxEXPAND, 5);

    m_checkBoxGovStoreTeachedIn =
        new wxCheckBox(p, wxID_ANY, t.govStoreTeachedIn, wxDefaultPosition, wxDefaultSize, 0);
    sbSizerSpeedControl->Add(m_checkBoxGovStoreTeachedIn, 0, wxALL, 5);

    // Sized for three rows of two, but only two label/spin rows are added.
    auto* fgSizerGovUser = new wxFlexGridSizer(3, 2, 0, 0);
    // No row or column is made growable. With grow mode none, every cell keeps its minimum size,
    // so the spins do not stretch when the group widens.
    fgSizerGovUser->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE);
    m_staticTextPGain1 = Label(p, t.pValueLabel);
    fgSizerGovUser->Add(m_staticTextPGain1, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    // P and I are created with 0 below their minimum 1; the controls hold 1.
    m_spinCtrlGovPValue = Spin(p, -1, 1, 10, 0);
    fgSizerGovUser->Add(m_spinCtrlGovPValue, 0, wxALL, 5);
    m_staticTextIGain1 = Label(p, t.iValueLabel);
    fgSizerGovUser->Add(m_staticTextIGain1, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    m_spinCtrlGovIValue = Spin(p, -1, 1, 10, 0);
    fgSizerGovUser->Add(m_spinCtrlGovIValue, 0, wxALL, 5);
    // Proportion 0 and no wxEXPAND, so this grid keeps its minimum size inside the group.
    sbSizerSpeedControl->Add(fgSizerGovUser, 0, 0, 5);

    // Twelve rows by two columns, of which six label/field rows are used. Unlike most inner grids
    // on this page it is kept in a member rather than a local.
    fgSizerGovExpertParams = new wxFlexGridSizer(12, 2, 0, 0);
    m_staticTextMotConst = Label(p, t.motConstLabel);
    m_staticTextMotConst->SetToolTip(t.motConstTip);
    fgSizerGovExpertParams->Add(m_staticTextMotConst, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlMotConst = Text(p, L"");
    // Disabled, so only code changes its text. wx raises wxEVT_TEXT on a programmatic SetValue,
    // and ConnectPageSpecial routes that event to OnTextCtrlMotConstUpdated.
    m_textCtrlMotConst->Enable(false);
    fgSizerGovExpertParams->Add(m_textCtrlMotConst, 0, wxALL, 5);

    m_staticTextPGain = Label(p, t.pGainLabel);
    fgSizerGovExpertParams->Add(m_staticTextPGain, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    // The gain and speed fields below follow the same pattern: empty at first, disabled, filled
    // only by code.
    m_textCtrlPGain = Text(p, L"");
    m_textCtrlPGain->Enable(false);
    fgSizerGovExpertParams->Add(m_textCtrlPGain, 0, wxALL, 5);

    m_staticTextIGain = Label(p, t.iGainLabel);
    fgSizerGovExpertParams->Add(m_staticTextIGain, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlIGain = Text(p, L"");
    m_textCtrlIGain->Enable(false);
    fgSizerGovExpertParams->Add(m_textCtrlIGain, 0, wxALL, 5);

    m_staticTextPt1Gain = Label(p, t.pt1GainLabel);
    fgSizerGovExpertParams->Add(m_staticTextPt1Gain, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlPt1Gain = Text(p, L"");
    m_textCtrlPt1Gain->Enable(false);
    fgSizerGovExpertParams->Add(m_textCtrlPt1Gain, 0, wxALL, 5);

    m_staticTextPt1Trim = Label(p, t.pt1TrimLabel);
    fgSizerGovExpertParams->Add(m_staticTextPt1Trim, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL, 5);
    // The only editable value in this grid: range 1 to 255, starting at 78, with text to match.
    // Its changes go to OnSpinCtrlPwmFreqUpdated.
    m_spinCtrlPt1 = Spin(p, 80, 1, 255, 78, L"78");
    fgSizerGovExpertParams->Add(m_spinCtrlPt1, 0, wxALL, 5);

    m_staticTextGovSpeed = Label(p, t.govSpeedLabel);
    fgSizerGovExpertParams->Add(m_staticTextGovSpeed, 0, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlGovSpeed = Text(p, L"");
    m_textCtrlGovSpeed->Enable(false);
    fgSizerGovExpertParams->Add(m_textCtrlGovSpeed, 0, wxALL, 5);
    // Proportion 1 with wxEXPAND gives the expert grid the group's spare height and full width.
    sbSizerSpeedControl->Add(fgSizerGovExpertParams, 1, wxEXPAND, 5);
    fgSizerSpecial->Add(sbSizerSpeedControl, 0, wxEXPAND, 5);

    // "Gear settings"
    wxStaticBoxSizer* sbSizerGear = Group(p, t.boxGear);
    // Five rows of two: three label/spin pairs, the gear ratio pair, then one separator in each
    // column. The separator row therefore spans both columns.
    auto* fgSizerGear = new wxFlexGridSizer(5, 2, 0, 0);
    m_staticTextPoles = Label(p, t.polesLabel);
    fgSizerGear->Add(m_staticTextPoles, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Pole count, range 2 to 200, starting at 2. No handler is bound to it.
    m_spinCtrlPoles = Spin(p, -1, 2, 200, 2);
    m_spinCtrlPoles->SetToolTip(t.polesTip);
    fgSizerGear->Add(m_spinCtrlPoles, 0, wxALL, 5);

    m_staticTextMotPinTooth = Label(p, t.motPinToothLabel);
    fgSizerGear->Add(m_staticTextMotPinTooth, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The motor count goes up to 255 and the main count up to 1800. Both spins feed the same
    // OnGearRatioChanged handler.
    m_spinCtrlMotPinTooths = Spin(p, -1, 1, 255, 1);
    m_spinCtrlMotPinTooths->SetToolTip(t.motPinToothTip);
    fgSizerGear->Add(m_spinCtrlMotPinTooths, 0, wxALL, 5);

    m_staticTextMainPinTooth = Label(p, t.mainPinToothLabel);
    fgSizerGear->Add(m_staticTextMainPinTooth, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_spinCtrlMainPinTooths = Spin(p, -1, 1, 1800, 1);
    m_spinCtrlMainPinTooths->SetToolTip(t.mainPinToothTip);
    fgSizerGear->Add(m_spinCtrlMainPinTooths, 0, wxALL, 5);

    m_staticText86 = Label(p, t.gearRatioLabel);
    m_staticText86->SetToolTip(t.gearRatioLabelTip);
    fgSizerGear->Add(m_staticText86, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The ratio cell is a horizontal box: the prefix label, then the ratio field.
    auto* bSizerGearRatio = new wxBoxSizer(wxHORIZONTAL);
    m_staticText90 = Label(p, t.gearRatioPrefix);
    bSizerGearRatio->Add(m_staticText90, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Starts at "1" and is disabled, so only code changes it.
    m_textCtrlGearRatio = Text(p, L"1");
    m_textCtrlGearRatio->Enable(false);
    bSizerGearRatio->Add(m_textCtrlGearRatio, 0, wxRIGHT | wxTOP | wxBOTTOM | wxEXPAND, 5);
    fgSizerGear->Add(bSizerGearRatio, 0, 0, 5);

    m_staticline17 = Line(p);
    fgSizerGear->Add(m_staticline17, 0, wxALL | wxEXPAND, 5);
    m_staticline181 = Line(p);
    fgSizerGear->Add(m_staticline181, 0, wxALL | wxEXPAND, 5);
    sbSizerGear->Add(fgSizerGear, 0, 0, 5);

    // Holds just the calculator group inside the gear group. Grow mode none keeps that group at
    // its minimum size.
    auto* fgSizerRpmCalculator = new wxFlexGridSizer(1, 3, 0, 0);
    fgSizerRpmCalculator->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE);
    wxStaticBoxSizer* sbSizerRpmCalculator = Group(p, t.boxRpmCalculator);
    auto* fgSizerDemand = new wxFlexGridSizer(2, 2, 0, 0);
    m_staticText23 = Label(p, t.demandLabel);
    fgSizerDemand->Add(m_staticText23, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Range 0 to 100, starting at 83. No event is bound to it.
    m_spinCtrlDemand = Spin(p, -1, 0, 100, 83);
    m_spinCtrlDemand->SetToolTip(t.demandTip);
    fgSizerDemand->Add(m_spinCtrlDemand, 0, wxALL, 5);
    sbSizerRpmCalculator->Add(fgSizerDemand, 0, 0, 5);

    m_buttonCalcRpm = new wxButton(p, wxID_ANY, t.calcRpmButton, wxDefaultPosition, wxDefaultSize, 0);
    // Starts disabled, so OnButtonRpmCalcClicked cannot fire until the button is enabled.
    m_buttonCalcRpm->Enable(false);
    // Expanded across the vertical box, so horizontal centring is left out.
    sbSizerRpmCalculator->Add(m_buttonCalcRpm, 0, wxALL | wxEXPAND, 5);

    auto* bSizerResultRpm = new wxBoxSizer(wxHORIZONTAL);
    m_staticText24 = Label(p, t.resultRpmLabel);
    bSizerResultRpm->Add(m_staticText24, 0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    // Unlike the other computed fields, the result field is left enabled.
    m_textCtrlResultRpm = Text(p, L"");
    m_textCtrlResultRpm->SetToolTip(t.resultRpmTip);
    // Expanded to the row's height, so vertical centring is left out.
    bSizerResultRpm->Add(m_textCtrlResultRpm, 1, wxEXPAND, 5);
    // Proportion 1 in the vertical group gives the result row the calculator's spare height.
    // Because the field is expanded, it grows to that height.
    sbSizerRpmCalculator->Add(bSizerResultRpm, 1, wxEXPAND, 5);
    fgSizerRpmCalculator->Add(sbSizerRpmCalculator, 1, wxEXPAND, 5);
    sbSizerGear->Add(fgSizerRpmCalculator, 0, 0, 5);
    fgSizerSpecial->Add(sbSizerGear, 1, wxEXPAND, 5);

    // "Stick values"
    sbSizerStickValues = Group(p, t.boxStickValues);
    // One column of six rows: each stick setting is a label above its spin control.
    auto* fgSizerStick = new wxFlexGridSizer(6, 1, 0, 0);
    // Sets a 100-pixel minimum width for the column; -1 leaves the height to the content.
    fgSizerStick->SetMinSize(wxSize(100, -1));
    m_staticTextStZero = Label(p, t.stZeroLabel);
    fgSizerStick->Add(m_staticTextStZero, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Range 600 to 1900, starting at 1000, with text to match. Changes go to
    // OnSpinCtrlStZeroUpdated.
    m_spinCtrlStZero = Spin(p, -1, 600, 1900, 1000, L"1000");
    m_spinCtrlStZero->SetToolTip(t.stZeroTip);
    fgSizerStick->Add(m_spinCtrlStZero, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 5);

    m_staticTextStRange = Label(p, t.stRangeLabel);
    fgSizerStick->Add(m_staticTextStRange, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // Range 300 to 1500, starting at 1000. It shares OnSpinCtrlRangeUpdated with the PPM period
    // spin.
    m_spinCtrlStRange = Spin(p, -1, 300, 1500, 1000, L"1000");
    // This is help text, not a tooltip: wx shows it only through context help, never on hover.
    m_spinCtrlStRange->SetHelpText(t.stRangeHelp);
    fgSizerStick->Add(m_spinCtrlStRange, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 5);

    m_staticTextPpmPeriod = Label(p, t.ppmPeriodLabel);
    fgSizerStick->Add(m_staticTextPpmPeriod, 0, wxALL, 5);
    // Range 2500 to 65000, starting at 18000. It is added with wxALL and no wxEXPAND, so unlike
    // the two spins above it keeps its own width.
    m_spinCtrlPpmPeriod = Spin(p, -1, 2500, 65000, 18000, L"18000");
    m_spinCtrlPpmPeriod->SetToolTip(t.ppmPeriodTip);
    fgSizerStick->Add(m_spinCtrlPpmPeriod, 0, wxALL, 5);
    sbSizerStickValues->Add(fgSizerStick, 0, wxEXPAND, 5);

    // Two separators stand between the stick values and the reverse checkbox.
    m_staticlineStickVal = Line(p);
    sbSizerStickValues->Add(m_staticlineStickVal, 0, wxALL | wxEXPAND, 5);
    m_staticlineStickVal2 = Line(p);
    sbSizerStickValues->Add(m_staticlineStickVal2, 0, wxALL | wxEXPAND, 5);

    m_checkBoxEnaRev = new wxCheckBox(p, wxID_ANY, t.enaRev, wxDefaultPosition, wxDefaultSize, 0);
    // Starts disabled, so OnCheckBoxRevClicked cannot fire until the checkbox is enabled.
    m_checkBoxEnaRev->Enable(false);
    sbSizerStickValues->Add(m_checkBoxEnaRev, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 5);
    // wxLEFT puts 5 pixels between this group and the gear group on its left.
    fgSizerSpecial->Add(sbSizerStickValues, 0, wxLEFT | wxEXPAND, 5);

    // "Motor Parameter(FOC)": four rows of two; created with 0 rows so that
    // the rows grow.
    sbSizerMotorSpecific = Group(p, t.boxMotorSpecific);
    fgSizerMotorSpecific = new wxFlexGridSizer(0, 2, 0, 0);
    m_staticTextKv = Label(p, t.kvLabel);
    fgSizerMotorSpecific->Add(m_staticTextKv, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    // The four motor fields start empty and stay editable. None of them has a handler bound on
    // this page.
    m_textCtrlMotoKv = Text(p, L"");
    fgSizerMotorSpecific->Add(m_textCtrlMotoKv, 0, wxALL, 5);
    m_staticText105 = Label(p, t.riReziprokLabel);
    fgSizerMotorSpecific->Add(m_staticText105, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlRiReziprok = Text(p, L"");
    fgSizerMotorSpecific->Add(m_textCtrlRiReziprok, 0, wxALL, 5);
    m_staticText106 = Label(p, t.liLabel);
    fgSizerMotorSpecific->Add(m_staticText106, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlLi = Text(p, L"");
    fgSizerMotorSpecific->Add(m_textCtrlLi, 0, wxALL, 5);
    m_staticText107 = Label(p, t.obsGainLabel);
    fgSizerMotorSpecific->Add(m_staticText107, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_textCtrlObsGain = Text(p, L"");
    fgSizerMotorSpecific->Add(m_textCtrlObsGain, 0, wxALL, 5);
    sbSizerMotorSpecific->Add(fgSizerMotorSpecific, 1, wxEXPAND, 5);
    fgSizerSpecial->Add(sbSizerMotorSpecific, 1, wxEXPAND, 5);

    // SetSizer gives the top grid, and through it every nested sizer, to the panel, which deletes
    // them with itself. Layout then places the controls.
    p->SetSizer(fgSizerSpecial);
    p->Layout();
    // Fit sizes the panel to the grid's minimum size, so the page is at least as large as its four
    // groups need.
    fgSizerSpecial->Fit(p);
    // false appends the page without selecting it.
    m_notebook2->AddPage(p, t.title, false);
}

// Must run after BuildPageSpecial, because every control pointer is null until then. It binds
// eleven handlers. The two tooth spins share OnGearRatioChanged, and the range and PPM period
// spins share OnSpinCtrlRangeUpdated. The P, I, poles and demand spins and the motor fields get no
// handler.
void MainFrame::ConnectPageSpecial()
{
    m_radioBoxRpm->Bind(wxEVT_RADIOBOX, &MainFrame::OnRadioBoxRpmClicked, this);
    m_checkBoxGovStoreTeachedIn->Bind(wxEVT_CHECKBOX, &MainFrame::onGovStoreTeachedInClicked, this);
    m_textCtrlMotConst->Bind(wxEVT_TEXT, &MainFrame::OnTextCtrlMotConstUpdated, this);
    m_spinCtrlPt1->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlPwmFreqUpdated, this);
    m_spinCtrlMotPinTooths->Bind(wxEVT_SPINCTRL, &MainFrame::OnGearRatioChanged, this);
    m_spinCtrlMainPinTooths->Bind(wxEVT_SPINCTRL, &MainFrame::OnGearRatioChanged, this);
    m_buttonCalcRpm->Bind(wxEVT_BUTTON, &MainFrame::OnButtonRpmCalcClicked, this);
    m_spinCtrlStZero->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlStZeroUpdated, this);
    m_spinCtrlStRange->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlRangeUpdated, this);
    m_spinCtrlPpmPeriod->Bind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlRangeUpdated, this);
    m_checkBoxEnaRev->Bind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxRevClicked, this);
}

// Mirrors ConnectPageSpecial call for call. Unbind only removes a handler whose event type, method
// and this match the Bind exactly, so a change to one list needs the same change in the other.
void MainFrame::DisconnectPageSpecial()
{
    m_radioBoxRpm->Unbind(wxEVT_RADIOBOX, &MainFrame::OnRadioBoxRpmClicked, this);
    m_checkBoxGovStoreTeachedIn->Unbind(wxEVT_CHECKBOX, &MainFrame::onGovStoreTeachedInClicked, this);
    m_textCtrlMotConst->Unbind(wxEVT_TEXT, &MainFrame::OnTextCtrlMotConstUpdated, this);
    m_spinCtrlPt1->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlPwmFreqUpdated, this);
    m_spinCtrlMotPinTooths->Unbind(wxEVT_SPINCTRL, &MainFrame::OnGearRatioChanged, this);
    m_spinCtrlMainPinTooths->Unbind(wxEVT_SPINCTRL, &MainFrame::OnGearRatioChanged, this);
    m_buttonCalcRpm->Unbind(wxEVT_BUTTON, &MainFrame::OnButtonRpmCalcClicked, this);
    m_spinCtrlStZero->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlStZeroUpdated, this);
    m_spinCtrlStRange->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlRangeUpdated, this);
    m_spinCtrlPpmPeriod->Unbind(wxEVT_SPINCTRL, &MainFrame::OnSpinCtrlRangeUpdated, this);
    m_checkBoxEnaRev->Unbind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxRevClicked, this);
}
