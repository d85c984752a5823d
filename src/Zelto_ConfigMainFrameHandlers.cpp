// Handlers of the setting pages: controls that depend on each other, the
// RPM calculator, the gear ratio, the BEC text, the current calibration and
// the telemetry notices. None passes its event on. Those that read or write
// the record or the headers do nothing while the worker may touch them.
#include <initializer_list>

#include <wx/msgdlg.h>

#include "SettingFormulas.h"
#include "SettingHandlersText.h"
#include "Zelto_ConfigMainFrame.h"

namespace {

void EnableAll(std::initializer_list<wxWindow*> controls, bool enable)
{
    for (wxWindow* control : controls)
        control->Enable(enable);
}

wxString FromAscii(const std::string& text) { return wxString::FromAscii(text.c_str()); }

// Pulse period the ESC expects from an analogue throttle input, µs.
constexpr int kAnalogPpmPeriod = 25000;
// Pulse period of the Mikado telemetry protocol, µs.
constexpr int kMikadoPpmPeriod = 17400;
// Brake limit preset of the Acro brake, %.
constexpr int kAcroBrakeLimit = 79;

// Items of the choices and radio boxes the handlers tell apart.
enum SigInItem { SIG_IN_ITEM_PPM_STD = 0, SIG_IN_ITEM_ANALOG = 5 };
enum BrakeItem { BRAKE_OFF = 0, BRAKE_NORMAL = 1, BRAKE_ACRO = 2 };
enum RpmItem { RPM_OFF = 0, RPM_GOV = 1, RPM_GOV_STORE = 2 };

}  // namespace

// ---- Battery type and cut-off ----------------------------------------------

void Zelto_ConfigMainFrame::OnRadioButtonAccuNixxClicked(wxCommandEvent&)
{
    EnableAll({m_choiceCellCount, m_choiceCutOffVolt, m_checkBoxFixedVoltage}, false);
    m_checkBoxFixedVoltage->SetValue(false);
}

void Zelto_ConfigMainFrame::OnRadioButtonLiPoClicked(wxCommandEvent&)
{
    EnableAll({m_choiceCellCount, m_choiceCutOffVolt}, true);
    m_checkBoxFixedVoltage->Enable(false);
    m_checkBoxFixedVoltage->SetValue(false);
}

// LiFe and LiPo+HV: cells counted like LiPo.
void Zelto_ConfigMainFrame::OnRadioButtonLiFeClicked(wxCommandEvent& event) { OnRadioButtonLiPoClicked(event); }

void Zelto_ConfigMainFrame::OnRadioButtonAccuCustomClicked(wxCommandEvent&)
{
    EnableAll({m_choiceCellCount, m_choiceCutOffVolt}, false);
    m_checkBoxFixedVoltage->Enable(true);
    m_checkBoxFixedVoltage->SetValue(true);
    m_textCtrlFixedVoltage->Enable(true);
}

void Zelto_ConfigMainFrame::OnCheckBoxFixedVoltageClicked(wxCommandEvent&)
{
    const bool fixed = m_checkBoxFixedVoltage->GetValue();
    EnableAll({m_choiceCellCount, m_choiceCutOffVolt, m_radioBtnAccuNixx, m_radioBtnAccuLiFe, m_radioBtnAccuLiPo},
              !fixed);
    if (fixed) {
        m_radioBtnAccuCustom->Enable(true);
        m_radioBtnAccuCustom->SetValue(true);
    } else {
        m_radioBtnAccuLiPo->SetValue(true);
    }
    m_textCtrlFixedVoltage->Enable(fixed);
}

void Zelto_ConfigMainFrame::OnRadioBoxPowerCutClicked(wxCommandEvent&)
{
    if (m_radioBoxPowerCut->GetSelection() == 0) {  // "Off"
        EnableAll({m_choiceCellCount, m_choiceCutOffVolt, m_radioBtnAccuNixx, m_radioBtnAccuLiPo, m_radioBtnAccuLiFe,
                   m_staticTextCellCount, m_textCtrlFixedVoltage},
                  false);
        m_textCtrlFixedVoltage->ChangeValue(wxT("0.0"));
        m_checkBoxFixedVoltage->Enable(false);
        return;
    }
    m_radioBtnAccuLiPo->SetValue(true);
    m_checkBoxFixedVoltage->SetValue(false);
    EnableAll({m_choiceCutOffVolt, m_choiceCellCount, m_radioBtnAccuNixx, m_radioBtnAccuLiPo, m_radioBtnAccuLiFe,
               m_staticTextCellCount},
              true);
    if (m_FixedBattCapEna)
        EnableAll({m_textCtrlFixedVoltage, m_checkBoxFixedVoltage}, true);
}

// ---- Motor drive, brake, start power, BEC -------------------------------------

void Zelto_ConfigMainFrame::OnRadioBoxBrakeClicked(wxCommandEvent&)
{
    if (WorkerMayTouchRecord())
        return;
    switch (m_radioBoxBrakeType->GetSelection()) {
    case BRAKE_OFF:
        EnableAll({m_spinCtrlBrakeLimit, m_spinCtrlBrakeStrength}, false);
        break;
    case BRAKE_NORMAL:
        m_spinCtrlBrakeLimit->Enable(false);
        m_spinCtrlBrakeLimit->SetValue(100);
        m_spinCtrlBrakeStrength->Enable(true);
        break;
    case BRAKE_ACRO:
        EnableAll({m_spinCtrlBrakeLimit, m_spinCtrlBrakeStrength}, true);
        m_spinCtrlBrakeLimit->SetValue(kAcroBrakeLimit);
        Config.BrakeLimit = uint8_t(m_spinCtrlBrakeLimit->GetValue() * 255 / 100);
        break;
    default:
        break;
    }
}

void Zelto_ConfigMainFrame::OnCheckBoxFreewheelClicked(wxCommandEvent&)
{
    if (m_checkBoxFreeWheel->GetValue()) {
        m_checkBoxFreeWheelAlwaysOn->Enable(true);
    } else {
        m_checkBoxFreeWheelAlwaysOn->SetValue(false);
        m_checkBoxFreeWheelAlwaysOn->Enable(false);
    }
}

void Zelto_ConfigMainFrame::OnCheckBoxAutotimingClicked(wxCommandEvent&)
{
    m_choiceTiming->Enable(!m_checkBoxAutotiming->GetValue());
}

void Zelto_ConfigMainFrame::OnChoiceTimingSelected(wxCommandEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlPwmFreqUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlMinStartPwmUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlMaxStartPwmUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnChoiceStartupBehave(wxCommandEvent&)
{
    m_spinCtrlStartPwmFreq->SetValue(m_choiceStartupBehave->GetSelection() == 0 ? 18 : 32);
}

void Zelto_ConfigMainFrame::onBecSlider(wxScrollEvent&)
{
    m_textCtrlBecVoltage->ChangeValue(FromAscii(settings::BecVoltageText(m_sliderBECVoltage->GetValue())));
}

// ---- Governor, gear, RPM calculator, stick values ------------------------------

void Zelto_ConfigMainFrame::OnRadioBoxRpmClicked(wxCommandEvent&)
{
    const int item = m_radioBoxRpm->GetSelection();
    EnableAll({m_textCtrlMotConst, m_textCtrlPGain, m_textCtrlIGain, m_textCtrlPt1Gain, m_spinCtrlPt1,
               m_textCtrlGovSpeed},
              item != RPM_OFF);
    if (item != RPM_OFF) {
        if (item == RPM_GOV)
            m_textCtrlMotConst->ChangeValue(wxT("0"));
        else if (item == RPM_GOV_STORE)
            m_textCtrlMotConst->ChangeValue(wxT("1"));
        else
            m_textCtrlMotConst->ChangeValue(wxEmptyString);
    }
    EvalSpinUp();  // a governor steps every 50 ms, not per pulse
}

void Zelto_ConfigMainFrame::onGovStoreTeachedInClicked(wxCommandEvent&)
{
    if (WorkerMayTouchRecord())
        return;
    // Unticking forgets the taught-in motor constant.
    if (m_checkBoxGovStoreTeachedIn->GetValue() || m_radioBoxRpm->GetSelection() != RPM_GOV_STORE)
        return;
    Config.KMotor = 1;
    Config.KMotorExt = 1;
    m_textCtrlMotConst->ChangeValue(wxT("1"));
}

void Zelto_ConfigMainFrame::OnTextCtrlMotConstUpdated(wxCommandEvent&) {}

void Zelto_ConfigMainFrame::OnGearRatioChanged(wxSpinEvent&)
{
    m_textCtrlGearRatio->ChangeValue(
        FromAscii(settings::GearRatioText(unsigned(m_spinCtrlMainPinTooths->GetValue()),
                                          unsigned(m_spinCtrlMotPinTooths->GetValue()))));
}

void Zelto_ConfigMainFrame::OnButtonRpmCalcClicked(wxCommandEvent&)
{
    if (WorkerMayTouchRecord())
        return;
    settings::RpmEstimateInput in;
    in.motorTeeth = unsigned(m_spinCtrlMotPinTooths->GetValue());
    in.mainTeeth = unsigned(m_spinCtrlMainPinTooths->GetValue());
    in.poles = unsigned(m_spinCtrlPoles->GetValue());
    in.motorConstant = Config.KMotorExt;
    in.stickRange = unsigned(m_spinCtrlStRange->GetValue());
    in.demand = unsigned(m_spinCtrlDemand->GetValue());
    const settings::RpmEstimate estimate = settings::EstimateRpm(in);
    if (estimate.status == settings::RpmEstimateStatus::ImpossiblePoles) {
        const SettingHandlersText& text = SettingHandlersTextFor(m_lang);
        wxMessageBox(text.rpmImpossiblePoles, text.rpmErrorCaption, wxOK | wxICON_INFORMATION, this);
        return;
    }
    m_textCtrlResultRpm->ChangeValue(FromAscii(settings::RpmText(estimate)));
}

void Zelto_ConfigMainFrame::OnSpinCtrlStZeroUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlRangeUpdated(wxSpinEvent&) { EvalSpinUp(); }

void Zelto_ConfigMainFrame::OnCheckBoxRevClicked(wxCommandEvent&) {}

// ---- Current, telemetry, signal input, lock ----------------------------------

void Zelto_ConfigMainFrame::OnTorqueTypeChoice(wxCommandEvent&)
{
    m_spinCtrlCurMinTorque->Enable(m_checkBoxTorqueControl->GetValue());
}

void Zelto_ConfigMainFrame::OnSpinCtrlIOffsetFractUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlIGainUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::EnableMultiChannelFunc()
{
    EnableAll({m_spinCtrlID2, m_choiceFuncID2, m_spinCtrlStRangeID2, m_spinCtrlStZeroID2}, true);
}

void Zelto_ConfigMainFrame::DisableMultiChannelFunc()
{
    EnableAll({m_spinCtrlID2, m_choiceFuncID2, m_spinCtrlStRangeID2, m_spinCtrlStZeroID2}, false);
}

void Zelto_ConfigMainFrame::OnSigInTypeChoice(wxCommandEvent&)
{
    if (WorkerMayTouchRecord())
        return;
    const int item = m_SigInType->GetSelection();
    if (item == SIG_IN_ITEM_PPM_STD) {
        DisableMultiChannelFunc();
        return;
    }
    EnableMultiChannelFunc();
    if (item == SIG_IN_ITEM_ANALOG) {
        Config.PpmPeriod = kAnalogPpmPeriod;
        m_spinCtrlPpmPeriod->SetValue(kAnalogPpmPeriod);
        EvalSpinUp();  // the run-up time follows the new period
    }
}

void Zelto_ConfigMainFrame::ShowTelemetryNotice(const wchar_t* text)
{
    wxMessageBox(text, SettingHandlersTextFor(m_lang).teleNoticeCaption, wxOK | wxICON_INFORMATION, this);
}

void Zelto_ConfigMainFrame::OnChoiceTeleType(wxCommandEvent&)
{
    if (WorkerMayTouchRecord())
        return;
    const SettingHandlersText& text = SettingHandlersTextFor(m_lang);
    bSizerTeleAddrs->ShowItems(false);
    // Only the alarms the protocol and the firmware support stay enabled.
    const TelemetryAlarms alarms = EnableTelemetryAlarms();
    switch (m_choiceTeleType->GetSelection()) {
    case TELE_TYPE_ZELTO:
        ShowTelemetryNotice(text.teleNoticeExternal);
        break;
    case TELE_TYPE_MIK:
        m_spinCtrlPpmPeriod->SetValue(kMikadoPpmPeriod);
        EvalSpinUp();  // the run-up time follows the new period
        break;
    case TELE_TYPE_MSBV2:
        if (alarms.showAddressRow) {
            sbSizerTeleOpt->ShowItems(true);
            sbSizerTeleOpt->Layout();
            fgSizerPanelAdvanced->Layout();
        }
        break;
    case TELE_TYPE_SPEKTR_SRXL:
        ShowTelemetryNotice(text.teleNoticeNotYet);
        m_choiceTeleType->SetSelection(TELE_TYPE_ZELTO);
        break;
    case TELE_TYPE_SPEKTR_X_BUS:
    case TELE_TYPE_FRSKY:
    case TELE_TYPE_FUTABA:
    case TELE_TYPE_PB_SYS:
        ShowTelemetryNotice(text.teleNoticeCable);
        break;
    case TELE_TYPE_FW_SPEC:
        ShowTelemetryNotice(text.teleNoticeReserved);
        break;
    default:
        break;
    }
}

void Zelto_ConfigMainFrame::OnCheckBoxLockSetupClicked(wxCommandEvent&) {}

// ---- Current calibration ------------------------------------------------------

void Zelto_ConfigMainFrame::onButtonCalibrateToMinimumClicked(wxCommandEvent&)
{
    const settings::Calibration cal = settings::CalibrateToMinimum(m_textCtrlCurPrimMin->GetValue().utf8_string());
    m_spinCtrlFineCalibrationIOffsetFract->SetValue(cal.offset);
    if (cal.disableButton)
        m_buttonCalibrateToMinimum->Enable(false);
}
