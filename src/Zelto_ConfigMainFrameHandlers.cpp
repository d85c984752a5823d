// Handlers of the setting pages. The rules by which controls follow each
// other are the mapping's (SettingsMapping.h): a handler runs the rule of its
// control on the model of the controls and shows the result and its boxes.
// None passes its event on; none writes the record.
#include <wx/msgdlg.h>

#include "SettingFormulas.h"
#include "SettingHandlersText.h"
#include "Zelto_ConfigMainFrame.h"

using mapping::Ctl;

// ---- Battery type and cut-off ----------------------------------------------

void Zelto_ConfigMainFrame::OnRadioButtonAccuNixxClicked(wxCommandEvent&) { UserInput(Ctl::AccuNixx); }

// Each UserInput(Ctl::…) runs the mapping rule of that control on the model and shows the result.
void Zelto_ConfigMainFrame::OnRadioButtonLiPoClicked(wxCommandEvent&) { UserInput(Ctl::AccuLiPo); }

// LiFe and LiPo+HV: cells counted like LiPo.
void Zelto_ConfigMainFrame::OnRadioButtonLiFeClicked(wxCommandEvent&) { UserInput(Ctl::AccuLiFe); }

// Custom battery type; the mapping decides which cut-off controls follow.
void Zelto_ConfigMainFrame::OnRadioButtonAccuCustomClicked(wxCommandEvent&) { UserInput(Ctl::AccuCustom); }

// The fixed-voltage box is treated as its own control by the mapping, separate from the battery
// type buttons.
void Zelto_ConfigMainFrame::OnCheckBoxFixedVoltageClicked(wxCommandEvent&) { UserInput(Ctl::FixedVoltageBox); }

// The power cut choice is also handed to the mapping, like the battery type.
void Zelto_ConfigMainFrame::OnRadioBoxPowerCutClicked(wxCommandEvent&) { UserInput(Ctl::PowerCut); }

// ---- Motor drive, brake, start power, BEC -------------------------------------

void Zelto_ConfigMainFrame::OnRadioBoxBrakeClicked(wxCommandEvent&) { UserInput(Ctl::BrakeType); }

// Freewheel, autotiming and startup behaviour each run their own mapping rule.
void Zelto_ConfigMainFrame::OnCheckBoxFreewheelClicked(wxCommandEvent&) { UserInput(Ctl::FreeWheel); }

void Zelto_ConfigMainFrame::OnCheckBoxAutotimingClicked(wxCommandEvent&) { UserInput(Ctl::Autotiming); }

// This handler and the other empty ones react to nothing, so no other control follows these
// values.
void Zelto_ConfigMainFrame::OnChoiceTimingSelected(wxCommandEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlPwmFreqUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlMinStartPwmUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlMaxStartPwmUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnChoiceStartupBehave(wxCommandEvent&) { UserInput(Ctl::StartupBehave); }

// The slider's position is read once and captured by value into the mapping call, which updates
// the model of the controls.
void Zelto_ConfigMainFrame::onBecSlider(wxScrollEvent&)
{
    const int tenths = m_sliderBECVoltage->GetValue();
    ChangeModel([tenths](mapping::Controls& ui) { mapping::BecSliderMoved(ui, tenths); });
}

// ---- Governor, gear, RPM calculator, stick values ------------------------------

void Zelto_ConfigMainFrame::OnRadioBoxRpmClicked(wxCommandEvent&) { UserInput(Ctl::Rpm); }

// Governor store-teached-in and the main gear's tooth count each run their own rule.
void Zelto_ConfigMainFrame::onGovStoreTeachedInClicked(wxCommandEvent&) { UserInput(Ctl::GovStoreTeachedIn); }

void Zelto_ConfigMainFrame::OnTextCtrlMotConstUpdated(wxCommandEvent&) {}

void Zelto_ConfigMainFrame::OnGearRatioChanged(wxSpinEvent&) { UserInput(Ctl::MainPinTooths); }

void Zelto_ConfigMainFrame::OnButtonRpmCalcClicked(wxCommandEvent&)
{
    // Refused while the worker may use the record, because the motor constant comes from
    // Config.KMotorExt, not from a text box.
    if (WorkerMayTouchRecord())
        return;  // reads the record's motor constant
    settings::RpmEstimateInput in;
    in.motorTeeth = unsigned(m_spinCtrlMotPinTooths->GetValue());
    in.mainTeeth = unsigned(m_spinCtrlMainPinTooths->GetValue());
    in.poles = unsigned(m_spinCtrlPoles->GetValue());
    in.motorConstant = Config.KMotorExt;
    in.stickRange = unsigned(m_spinCtrlStRange->GetValue());
    in.demand = unsigned(m_spinCtrlDemand->GetValue());
    // The estimate combines the gearing, pole count, motor constant, stick range and demand from
    // the spin controls.
    const settings::RpmEstimate estimate = settings::EstimateRpm(in);
    // For an impossible pole count, only the box is shown and the previous result text stays.
    if (estimate.status == settings::RpmEstimateStatus::ImpossiblePoles) {
        const SettingHandlersText& text = SettingHandlersTextFor(m_lang);
        wxMessageBox(text.rpmImpossiblePoles, text.rpmErrorCaption, wxOK | wxICON_INFORMATION, this);
        return;
    }
    // ChangeValue sets the result without raising a text event.
    m_textCtrlResultRpm->ChangeValue(wxString::FromAscii(settings::RpmText(estimate).c_str()));
}

void Zelto_ConfigMainFrame::OnSpinCtrlStZeroUpdated(wxSpinEvent&) {}

// The stick range doesn't go through the mapping; EvalSpinUp handles it.
void Zelto_ConfigMainFrame::OnSpinCtrlRangeUpdated(wxSpinEvent&) { EvalSpinUp(); }

void Zelto_ConfigMainFrame::OnCheckBoxRevClicked(wxCommandEvent&) {}

// ---- Current, telemetry, signal input, lock ----------------------------------

void Zelto_ConfigMainFrame::OnTorqueTypeChoice(wxCommandEvent&) { UserInput(Ctl::TorqueControl); }

void Zelto_ConfigMainFrame::OnSpinCtrlIOffsetFractUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::OnSpinCtrlIGainUpdated(wxSpinEvent&) {}

void Zelto_ConfigMainFrame::EnableMultiChannelFunc()
{
    // Enabling and disabling multi-channel functions are two calls to the same mapping rule with
    // opposite flags.
    ChangeModel([](mapping::Controls& ui) { mapping::MultiChannel(ui, true); });
}

void Zelto_ConfigMainFrame::DisableMultiChannelFunc()
{
    ChangeModel([](mapping::Controls& ui) { mapping::MultiChannel(ui, false); });
}

void Zelto_ConfigMainFrame::OnSigInTypeChoice(wxCommandEvent&) { UserInput(Ctl::SigInType); }

void Zelto_ConfigMainFrame::OnChoiceTeleType(wxCommandEvent&)
{
    // The alarms the protocol supports depend on the firmware header.
    const mapping::InputEffect effect = UserInput(Ctl::TeleType, true);
    const SettingHandlersText& text = SettingHandlersTextFor(m_lang);
    const wchar_t* notice = nullptr;
    switch (effect.notice) {
    case mapping::Notice::TeleExternal: notice = text.teleNoticeExternal; break;
    case mapping::Notice::TeleNotYet: notice = text.teleNoticeNotYet; break;
    case mapping::Notice::TeleCable: notice = text.teleNoticeCable; break;
    case mapping::Notice::TeleReserved: notice = text.teleNoticeReserved; break;
    case mapping::Notice::None: break;
    }
    if (notice)
        wxMessageBox(notice, text.teleNoticeCaption, wxOK | wxICON_INFORMATION, this);
}

void Zelto_ConfigMainFrame::OnCheckBoxLockSetupClicked(wxCommandEvent&) {}

// ---- Current calibration ------------------------------------------------------

void Zelto_ConfigMainFrame::onButtonCalibrateToMinimumClicked(wxCommandEvent&)
{
    // The current minimum text is taken as UTF-8 and handed to the mapping, which calibrates from
    // it.
    const std::string minimum = m_textCtrlCurPrimMin->GetValue().utf8_string();
    ChangeModel([&minimum](mapping::Controls& ui) { mapping::CalibrateToMinimum(ui, minimum); });
}
