// The settings mapping on the main window's controls: the rules live in the
// window-free mapping (SettingsMapping.h); here the model of the controls is
// moved into the real controls and back, and the other features' operations
// run at their steps.
#include <cstdio>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Zelto_ConfigMainFrame.h"

using mapping::Ctl;
using mapping::Kind;

// Runs the other features' operations on the real controls: the model goes
// into them before and is read back after.
class Zelto_ConfigMainFrame::MappingBridge : public mapping::MappingSteps {
public:
    explicit MappingBridge(Zelto_ConfigMainFrame& frame) : f(frame) {}

    void EvalSpinUp() override
    {
        OnControls([this] { f.EvalSpinUp(); });
    }
    void RpmModeClicked() override
    {
        OnControls([this] {
            wxCommandEvent empty(wxEVT_NULL, 0);
            f.OnRadioBoxRpmClicked(empty);
        });
    }
    void AutotimingClicked() override
    {
        OnControls([this] {
            wxCommandEvent empty(wxEVT_NULL, 0);
            f.OnCheckBoxAutotimingClicked(empty);
        });
    }
    void EnableMultiChannel(bool enable) override
    {
        OnControls([this, enable] {
            if (enable)
                f.EnableMultiChannelFunc();
            else
                f.DisableMultiChannelFunc();
        });
    }
    void EnableBecSettings(bool enable) override
    {
        OnControls([this, enable] { f.EnableBecSettings(enable); });
    }
    void ShowLogValues() override
    {
        OnControls([this] { f.CopyLogValuesToWidgets(); });
    }
    void StoreLogCounters() override { f.CopyLogCountersToConfig(); }
    void CheckCompat() override
    {
        OnControls([this] { f.CheckCompat(); });
    }
    void WarnEndMarker() override
    {
        const MappingText& text = MappingTextFor(f.m_lang);
        wxMessageBox(text.endMarkerMessage, text.endMarkerCaption, wxOK | wxICON_INFORMATION, &f);
    }
    void ConsoleLine(const std::string& line) override
    {
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
    }

private:
    template <typename Op>
    void OnControls(Op op)
    {
        f.PutModelIntoControls();
        op();
        f.TakeModelFromControls();
    }

    Zelto_ConfigMainFrame& f;
};

void Zelto_ConfigMainFrame::CopyValuesToWidgets()
{
    RunMapping(mapping::CopyValuesToControls);
}

void Zelto_ConfigMainFrame::CopyWidgetValuesToConfig()
{
    RunMapping(mapping::CopyControlsToValues);
}

void Zelto_ConfigMainFrame::RunMapping(void (*direction)(mapping::MappingContext&))
{
    if (WorkerMayTouchRecord())
        return;
    TakeModelFromControls();
    mapping::MappingState state{.fwVersion = m_FW_FileheaderTarget.FW_Version,
                                .origModeSelection = m_orig_Mode_selection,
                                .fixedBattCapEna = m_FixedBattCapEna,
                                .reservedTeleType = m_reservedTeleType};
    MappingBridge bridge(*this);
    mapping::MappingContext context{Config, m_mapModel, state, bridge, GovernorSetP, GovernorSetI,
                                    MappingTextFor(m_lang)};
    direction(context);
    PutModelIntoControls();  // also the controls corrected in place
    m_orig_Mode_selection = state.origModeSelection;
    m_FixedBattCapEna = state.fixedBattCapEna;
    m_reservedTeleType = state.reservedTeleType;
}

wxWindow* Zelto_ConfigMainFrame::MappedControl(Ctl id)
{
    switch (id) {
    case Ctl::ModeSetting: return m_radioBoxModeSetting;
    case Ctl::Timing: return m_choiceTiming;
    case Ctl::Autotiming: return m_checkBoxAutotiming;
    case Ctl::CellCount: return m_choiceCellCount;
    case Ctl::CutOffVolt: return m_choiceCutOffVolt;
    case Ctl::PowerCut: return m_radioBoxPowerCut;
    case Ctl::AccuNixx: return m_radioBtnAccuNixx;
    case Ctl::AccuLiPo: return m_radioBtnAccuLiPo;
    case Ctl::AccuCustom: return m_radioBtnAccuCustom;
    case Ctl::AccuLiFe: return m_radioBtnAccuLiFe;
    case Ctl::AccuLiPoHV: return m_radioBtnAccuLiPoHV;
    case Ctl::FixedVoltageBox: return m_checkBoxFixedVoltage;
    case Ctl::FixedVoltageText: return m_textCtrlFixedVoltage;
    case Ctl::BrakeStrength: return m_spinCtrlBrakeStrength;
    case Ctl::BrakeLimit: return m_spinCtrlBrakeLimit;
    case Ctl::BrakeType: return m_radioBoxBrakeType;
    case Ctl::FreeWheel: return m_checkBoxFreeWheel;
    case Ctl::FreeWheelAlwaysOn: return m_checkBoxFreeWheelAlwaysOn;
    case Ctl::PwmMin: return m_spinCtrlPwmMin;
    case Ctl::PwmMax: return m_spinCtrlPwmMax;
    case Ctl::PwmFreq: return m_spinCtrlPwmFreq;
    case Ctl::StartPwmFreq: return m_spinCtrlStartPwmFreq;
    case Ctl::StartupBehave: return m_choiceStartupBehave;
    case Ctl::ThrRespStart: return m_spinCtrlThrRespStart;
    case Ctl::ThrRespRun: return m_spinCtrlThrRespRun;
    case Ctl::ThrRespFade: return m_spinCtrlThrRespFade;
    case Ctl::SpinnUp: return m_choiceSpinnUp;
    case Ctl::BecVoltage: return m_textCtrlBecVoltage;
    case Ctl::PpmPeriod: return m_spinCtrlPpmPeriod;
    case Ctl::StZero: return m_spinCtrlStZero;
    case Ctl::StRange: return m_spinCtrlStRange;
    case Ctl::Rpm: return m_radioBoxRpm;
    case Ctl::GovStoreTeachedIn: return m_checkBoxGovStoreTeachedIn;
    case Ctl::MotConst: return m_textCtrlMotConst;
    case Ctl::PGain: return m_textCtrlPGain;
    case Ctl::IGain: return m_textCtrlIGain;
    case Ctl::Pt1Gain: return m_textCtrlPt1Gain;
    case Ctl::Pt1: return m_spinCtrlPt1;
    case Ctl::GovSpeed: return m_textCtrlGovSpeed;
    case Ctl::GovPValue: return m_spinCtrlGovPValue;
    case Ctl::GovIValue: return m_spinCtrlGovIValue;
    case Ctl::Poles: return m_spinCtrlPoles;
    case Ctl::MotPinTooths: return m_spinCtrlMotPinTooths;
    case Ctl::MainPinTooths: return m_spinCtrlMainPinTooths;
    case Ctl::GearRatio: return m_textCtrlGearRatio;
    case Ctl::CalcRpm: return m_buttonCalcRpm;
    case Ctl::CurLimit: return m_spinCtrlCurLimit;
    case Ctl::TorqueControl: return m_checkBoxTorqueControl;
    case Ctl::CurMinTorque: return m_spinCtrlCurMinTorque;
    case Ctl::FineOffset: return m_spinCtrlFineCalibrationIOffsetFract;
    case Ctl::FineGain: return m_spinCtrlFineCalibrationIGain;
    case Ctl::AmpCalibLabel: return m_staticTextHW_AmpCalib;
    case Ctl::AmpCalibText: return m_textCtrlHW_AmpCalib;
    case Ctl::TeleType: return m_choiceTeleType;
    case Ctl::AddrUBat: return m_choiceADDR_UBAT;
    case Ctl::AddrIBat: return m_choiceADDR_IBAT;
    case Ctl::AddrRpm: return m_choiceADDR_RPM;
    case Ctl::AddrTFet: return m_choiceADDR_T_FET;
    case Ctl::AddrmAh: return m_choiceADDR_mAh;
    case Ctl::AddrPwm: return m_choiceADDR_PWM;
    case Ctl::AddrSetp: return m_choiceADDR_Setp;
    case Ctl::ID1: return m_spinCtrlID1;
    case Ctl::SigInType: return m_SigInType;
    case Ctl::ID2: return m_spinCtrlID2;
    case Ctl::FuncID2: return m_choiceFuncID2;
    case Ctl::PosSetp: return m_spinCtrlPosSetp;
    case Ctl::PropMechAdjust: return m_spinCtrlPropMechAdjust;
    case Ctl::PropPosPower: return m_spinCtrlPropPosPower;
    case Ctl::PosDir: return m_checkBoxPosDir;
    case Ctl::PosAfterBrake: return m_checkBoxPosAfterBrake;
    case Ctl::LockRCSetup: return m_checkBoxLockRCSetup;
    case Ctl::MinPeriod: return m_spinCtrlMinPeriod;
    case Ctl::MaxPeriod: return m_spinCtrlMaxPeriod;
    case Ctl::CalibrateToMinimum: return m_buttonCalibrateToMinimum;
    case Ctl::mAhKeep: return m_checkBoxmAhKeep;
    case Ctl::TelemAhAlarm: return m_spinCtrlTelemAhAlarm;
    case Ctl::UBatAlarmMin: return m_textCtrlUBatAlarmMin;
    case Ctl::CurrentAlarmHigh: return m_textCtrlCurrentAlarmHigh;
    case Ctl::Count: break;
    }
    return nullptr;
}

void Zelto_ConfigMainFrame::PutModelIntoControls()
{
    for (const mapping::ControlSpec& spec : mapping::kControlSpecs) {
        const mapping::ControlState& s = m_mapModel[spec.id];
        wxWindow* w = MappedControl(spec.id);
        switch (spec.kind) {
        case Kind::RadioBox: {
            auto* box = static_cast<wxRadioBox*>(w);
            if (box->GetSelection() != s.number && s.number >= 0 && s.number < static_cast<int>(box->GetCount()))
                box->SetSelection(s.number);
            break;
        }
        case Kind::Choice: {
            auto* choice = static_cast<wxChoice*>(w);
            const int n = s.number >= 0 && s.number < static_cast<int>(choice->GetCount()) ? s.number : wxNOT_FOUND;
            if (choice->GetSelection() != n)
                choice->SetSelection(n);
            break;
        }
        case Kind::CheckBox: {
            auto* box = static_cast<wxCheckBox*>(w);
            if (box->GetValue() != (s.number != 0))
                box->SetValue(s.number != 0);
            break;
        }
        case Kind::RadioButton: {
            auto* button = static_cast<wxRadioButton*>(w);
            if (s.number != 0 && !button->GetValue())
                button->SetValue(true);
            break;
        }
        case Kind::Spin: {
            auto* spin = static_cast<wxSpinCtrl*>(w);
            if (spin->GetValue() != s.number)
                spin->SetValue(s.number);
            break;
        }
        case Kind::Text: {
            auto* text = static_cast<wxTextCtrl*>(w);
            if (text->GetValue() != wxString(s.text))
                text->ChangeValue(s.text);
            break;
        }
        case Kind::Label:
            if (w->GetLabel() != wxString(s.text))
                w->SetLabel(s.text);
            break;
        case Kind::Button:
            break;
        }
        if (w->IsThisEnabled() != s.enabled)
            w->Enable(s.enabled);
    }
}

void Zelto_ConfigMainFrame::TakeModelFromControls()
{
    for (const mapping::ControlSpec& spec : mapping::kControlSpecs) {
        mapping::ControlState& s = m_mapModel[spec.id];
        wxWindow* w = MappedControl(spec.id);
        switch (spec.kind) {
        case Kind::RadioBox: {
            auto* box = static_cast<wxRadioBox*>(w);
            s.number = box->GetSelection();
            s.min = 0;
            s.max = static_cast<int>(box->GetCount()) - 1;
            break;
        }
        case Kind::Choice: {
            auto* choice = static_cast<wxChoice*>(w);
            s.number = choice->GetSelection();
            s.min = 0;
            s.max = static_cast<int>(choice->GetCount()) - 1;
            break;
        }
        case Kind::CheckBox:
            s.number = static_cast<wxCheckBox*>(w)->GetValue() ? 1 : 0;
            break;
        case Kind::RadioButton:
            s.number = static_cast<wxRadioButton*>(w)->GetValue() ? 1 : 0;
            break;
        case Kind::Spin: {
            auto* spin = static_cast<wxSpinCtrl*>(w);
            s.number = spin->GetValue();
            s.min = spin->GetMin();
            s.max = spin->GetMax();
            break;
        }
        case Kind::Text:
            s.text = static_cast<wxTextCtrl*>(w)->GetValue().ToStdWstring();
            break;
        case Kind::Label:
            s.text = w->GetLabel().ToStdWstring();
            break;
        case Kind::Button:
            break;
        }
        s.enabled = w->IsThisEnabled();
        s.shown = w->IsShown();
    }
}
