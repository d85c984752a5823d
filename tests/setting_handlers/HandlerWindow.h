// The main window with the setting pages enabled (as after a connect), its
// controls by name, and the control events a user's input sends.
#pragma once

#include <cstring>
#include <map>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "WindowFixture.h"

// Reaches what the handlers read and write besides the controls.
class HandlersProbe : public Zelto_ConfigMainFrame {
public:
    explicit HandlersProbe(Language lang) : Zelto_ConfigMainFrame(nullptr, lang) {}

    EEConfig& Record() { return Config; }
    FW_Header_t& FwHeader() { return m_FW_FileheaderTarget; }
    void SetWorkerBusy(bool busy) { m_stage = busy ? CommandStage::Reading : CommandStage::Idle; }
    void SetFixedBattCapEna(bool ena) { m_FixedBattCapEna = ena; }
    void EnablePages() { EnableAllPanels(true); }
    void MultiChannel(bool on) { on ? EnableMultiChannelFunc() : DisableMultiChannelFunc(); }
    // The controls as they are now are what the window shows.
    void SyncModel() { TakeModelFromControls(); }

    // As the record-to-controls copy runs them: an empty command event.
    void RunRpmHandlerAsTheCopyDoes()
    {
        wxCommandEvent empty;
        OnRadioBoxRpmClicked(empty);
    }
    void RunAutotimingHandlerAsTheCopyDoes()
    {
        wxCommandEvent empty;
        OnCheckBoxAutotimingClicked(empty);
    }
};

// The controls the handlers read or change, and their neighbours, by name.
inline std::map<std::string, wxWindow*> ControlsByName(HandlersProbe& f)
{
#define CONTROL(m) {#m, f.m}
    return {
        // General
        CONTROL(m_radioBtnAccuNixx), CONTROL(m_radioBtnAccuLiFe), CONTROL(m_radioBtnAccuLiPo),
        CONTROL(m_radioBtnAccuLiPoHV), CONTROL(m_radioBtnAccuCustom), CONTROL(m_choiceCellCount),
        CONTROL(m_staticTextCellCount), CONTROL(m_choiceCutOffVolt), CONTROL(m_checkBoxFixedVoltage),
        CONTROL(m_textCtrlFixedVoltage), CONTROL(m_radioBoxPowerCut), CONTROL(m_radioBoxBrakeType),
        CONTROL(m_spinCtrlBrakeLimit), CONTROL(m_spinCtrlBrakeStrength), CONTROL(m_checkBoxFreeWheel),
        CONTROL(m_checkBoxFreeWheelAlwaysOn), CONTROL(m_checkBoxAutotiming), CONTROL(m_choiceTiming),
        CONTROL(m_choiceStartupBehave), CONTROL(m_spinCtrlStartPwmFreq), CONTROL(m_spinCtrlPwmFreq),
        CONTROL(m_spinCtrlPwmMin), CONTROL(m_spinCtrlPwmMax), CONTROL(m_sliderBECVoltage),
        CONTROL(m_textCtrlBecVoltage), CONTROL(m_buttonSpinUp), CONTROL(m_spinCtrlThrRespStart),
        CONTROL(m_spinCtrlThrRespRun), CONTROL(m_spinCtrlThrRespFade),
        // Special
        CONTROL(m_radioBoxRpm), CONTROL(m_checkBoxGovStoreTeachedIn), CONTROL(m_textCtrlMotConst),
        CONTROL(m_textCtrlPGain), CONTROL(m_textCtrlIGain), CONTROL(m_textCtrlPt1Gain), CONTROL(m_spinCtrlPt1),
        CONTROL(m_textCtrlGovSpeed), CONTROL(m_spinCtrlPoles), CONTROL(m_spinCtrlMotPinTooths),
        CONTROL(m_spinCtrlMainPinTooths), CONTROL(m_textCtrlGearRatio), CONTROL(m_spinCtrlDemand),
        CONTROL(m_buttonCalcRpm), CONTROL(m_textCtrlResultRpm), CONTROL(m_spinCtrlStZero),
        CONTROL(m_spinCtrlStRange), CONTROL(m_spinCtrlPpmPeriod), CONTROL(m_checkBoxEnaRev),
        // Advanced
        CONTROL(m_checkBoxTorqueControl), CONTROL(m_spinCtrlCurMinTorque),
        CONTROL(m_spinCtrlFineCalibrationIOffsetFract), CONTROL(m_spinCtrlFineCalibrationIGain),
        CONTROL(m_choiceTeleType), CONTROL(m_staticTextTeleAddrs), CONTROL(m_choiceADDR_UBAT),
        CONTROL(m_choiceADDR_Setp), CONTROL(m_SigInType), CONTROL(m_spinCtrlID2), CONTROL(m_choiceFuncID2),
        CONTROL(m_spinCtrlStRangeID2), CONTROL(m_spinCtrlStZeroID2), CONTROL(m_checkBoxLockRCSetup),
        // Log and Alarms
        CONTROL(m_textCtrlUBatAlarmMin), CONTROL(m_textCtrlCurrentAlarmHigh), CONTROL(m_spinCtrlTelemAhAlarm),
        CONTROL(m_textCtrlCurPrimMin), CONTROL(m_buttonCalibrateToMinimum),
    };
#undef CONTROL
}

// What a user sees of a control: its value (a selection, a number, a text,
// a tick or a label), whether it is enabled (its own state) and shown.
struct ControlState {
    wxString value;
    bool enabled = false;
    bool shown = false;
    friend bool operator==(const ControlState&, const ControlState&) = default;
};

inline wxString ValueOf(wxWindow* w)
{
    if (auto* c = dynamic_cast<wxRadioButton*>(w))
        return c->GetValue() ? "ticked" : "unticked";
    if (auto* c = dynamic_cast<wxCheckBox*>(w))
        return c->GetValue() ? "ticked" : "unticked";
    if (auto* c = dynamic_cast<wxSpinCtrl*>(w))
        return wxString::Format("%d", c->GetValue());
    if (auto* c = dynamic_cast<wxSlider*>(w))
        return wxString::Format("%d", c->GetValue());
    if (auto* c = dynamic_cast<wxChoice*>(w))
        return wxString::Format("item %d", c->GetSelection());
    if (auto* c = dynamic_cast<wxRadioBox*>(w))
        return wxString::Format("item %d", c->GetSelection());
    if (auto* c = dynamic_cast<wxTextCtrl*>(w))
        return c->GetValue();
    return w->GetLabel();
}

inline ControlState StateOf(wxWindow* w) { return {ValueOf(w), w->IsThisEnabled(), w->IsShown()}; }

inline void PrintTo(const ControlState& s, std::ostream* os)
{
    *os << s.value.utf8_string() << (s.enabled ? ", enabled" : ", disabled") << (s.shown ? "" : ", hidden");
}

// Posts a control's event to the control's own handler.
template <class Event>
void PostFrom(wxWindow* control, Event ev, int value)
{
    ev.SetId(control->GetId());
    ev.SetInt(value);
    ev.SetEventObject(control);
    wxPostEvent(control->GetEventHandler(), ev);
}

// Sets a control as the user's input would and sends the event the control
// sends for it.
inline void UserInput(wxWindow* w, int value)
{
    if (auto* c = dynamic_cast<wxRadioButton*>(w)) {
        c->SetValue(true);
        PostFrom(c, wxCommandEvent(wxEVT_RADIOBUTTON), 1);
    } else if (auto* c = dynamic_cast<wxCheckBox*>(w)) {
        c->SetValue(value != 0);
        PostFrom(c, wxCommandEvent(wxEVT_CHECKBOX), value != 0);
    } else if (auto* c = dynamic_cast<wxSpinCtrl*>(w)) {
        c->SetValue(value);
        PostFrom(c, wxSpinEvent(wxEVT_SPINCTRL), c->GetValue());
    } else if (auto* c = dynamic_cast<wxSlider*>(w)) {
        c->SetValue(value);
        PostFrom(c, wxScrollEvent(wxEVT_SCROLL_THUMBTRACK, 0, 0, wxHORIZONTAL), c->GetValue());
    } else if (auto* c = dynamic_cast<wxChoice*>(w)) {
        c->SetSelection(value);
        PostFrom(c, wxCommandEvent(wxEVT_CHOICE), value);
    } else if (auto* c = dynamic_cast<wxRadioBox*>(w)) {
        c->SetSelection(value);
        PostFrom(c, wxCommandEvent(wxEVT_RADIOBOX), value);
    } else if (auto* c = dynamic_cast<wxButton*>(w)) {
        PostFrom(c, wxCommandEvent(wxEVT_BUTTON), 0);
    } else {
        ADD_FAILURE() << "no input for " << w->GetName();
    }
}

// Sets a control to a value as ValueOf shows it, without any event.
inline void SetQuietly(wxWindow* w, const wxString& value)
{
    long n = 0;
    wxString number = value;
    number.StartsWith("item ", &number);
    number.ToLong(&n);
    if (auto* c = dynamic_cast<wxRadioButton*>(w))
        c->SetValue(value == "ticked");
    else if (auto* c = dynamic_cast<wxCheckBox*>(w))
        c->SetValue(value == "ticked");
    else if (auto* c = dynamic_cast<wxSpinCtrl*>(w))
        c->SetValue(int(n));
    else if (auto* c = dynamic_cast<wxSlider*>(w))
        c->SetValue(int(n));
    else if (auto* c = dynamic_cast<wxChoice*>(w))
        c->SetSelection(int(n));
    else if (auto* c = dynamic_cast<wxRadioBox*>(w))
        c->SetSelection(int(n));
    else if (auto* c = dynamic_cast<wxTextCtrl*>(w))
        c->ChangeValue(value);
    else if (auto* c = dynamic_cast<wxButton*>(w))
        c->SetLabel(value);
    else
        ADD_FAILURE() << "cannot set " << w->GetName();
}

// A fresh window per case: shown, pages enabled, a record of known bytes.
class HandlerWindowTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        guitest::SetProgramLanguage(lang());
        NewWindow();
    }
    void TearDown() override
    {
        CloseWindow();
        guitest::SetProgramLanguage(Language::English);
    }

    void NewWindow()
    {
        frame = new HandlersProbe(lang());
        frame->Show();
        frame->EnablePages();
        controls = ControlsByName(*frame);
        guitest::Pump();
        baseline = Snapshot();
        ResetState();
    }
    // Puts the window back to its state after NewWindow: every named control
    // as it was, a record of known bytes (each differs from its neighbours),
    // a firmware above every threshold, the worker idle.
    void ResetState()
    {
        for (const auto& [name, state] : baseline) {
            wxWindow* w = controls.at(name);
            if (ValueOf(w) != state.value)
                SetQuietly(w, state.value);
            if (w->IsThisEnabled() != state.enabled)
                w->Enable(state.enabled);
            if (w->IsShown() != state.shown)
                w->Show(state.shown);
        }
        auto* bytes = reinterpret_cast<uint8_t*>(&frame->Record());
        for (size_t i = 0; i < sizeof(EEConfig); ++i)
            bytes[i] = uint8_t(0x5A + 7 * i);
        frame->FwHeader() = FW_Header_t{};
        frame->FwHeader().FW_Version = 103300;
        frame->SetFixedBattCapEna(false);
        frame->SetWorkerBusy(false);
        guitest::Pump();
    }
    void CloseWindow()
    {
        if (frame) {
            frame->SetWorkerBusy(false);
            frame->Destroy();
        }
        frame = nullptr;
        guitest::Pump();
    }

    Language lang() const { return GetParam(); }
    wxWindow* Control(const std::string& name)
    {
        auto it = controls.find(name);
        if (it == controls.end()) {
            ADD_FAILURE() << "unknown control " << name;
            return nullptr;
        }
        return it->second;
    }
    std::map<std::string, ControlState> Snapshot()
    {
        std::map<std::string, ControlState> states;
        for (const auto& [name, w] : controls)
            states[name] = StateOf(w);
        return states;
    }

    HandlersProbe* frame = nullptr;
    std::map<std::string, wxWindow*> controls;
    std::map<std::string, ControlState> baseline;
};
