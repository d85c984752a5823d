// The main window's operating-mode, RC-system and throttle-response presets:
// the questions and hints, the RC-system dialog, and the results in the
// record and the controls. What each preset writes is decided in Presets.
#include <cstdio>

#include <wx/msgdlg.h>

#include "DialogRCSystem.h"
#include "Presets.h"
#include "Zelto_ConfigMainFrame.h"

using presets::BoxText;

presets::PresetSource Zelto_ConfigMainFrame::CurrentPresetSource() const
{
    return {SpinUpChoicesCompare,    GovernorSetP,
            GovernorSetI,            TargetSpecificUserPGain,
            TargetSpecificUserIGain, m_FW_FileheaderTarget.FW_Version,
            m_HW_Fileheader.HW_Variant};
}

void Zelto_ConfigMainFrame::SetCommonHeliSettings() { presets::SetCommonHeliSettings(Config, CurrentPresetSource()); }

void Zelto_ConfigMainFrame::SetCommonPlaneSettings()
{
    presets::SetCommonPlaneSettings(Config, CurrentPresetSource());
}

void Zelto_ConfigMainFrame::SetupSetDefaultMode() { presets::SetupSetDefaultMode(Config, CurrentPresetSource()); }

bool Zelto_ConfigMainFrame::PerformModeSwitch(int sel)
{
    if (sel < 0 || sel >= kModeCount)
        return false;
    const presets::PresetsText& text = presets::PresetsTextFor(m_lang);
    if (sel == MODE_FREE) {
        const BoxText notice = presets::FreeModeNotice(text);
        wxMessageBox(notice.message, notice.caption, wxOK | wxICON_INFORMATION, this);
    } else {
        const BoxText question = presets::ModeQuestion(sel, text);
        // Only an explicit Yes: a box closed by the window manager answers
        // Cancel, which changes nothing either.
        // No is the default: Enter keeps the settings.
        if (wxMessageBox(question.message, question.caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr) !=
            wxYES)
            return false;
    }
    const presets::ModeHint hint = presets::HintFor(sel, Config.ProgrammedMode);
    if (hint != presets::ModeHint::None) {
        const BoxText box = presets::HintText(hint, text);
        wxMessageBox(box.message, box.caption, wxOK | wxICON_INFORMATION, this);
    }
    presets::ApplyModePreset(Config, sel, CurrentPresetSource());
    CopyValuesToWidgets();
    return true;
}

void Zelto_ConfigMainFrame::RestoreModeSelection()
{
    const int item = presets::ModeItemToRestore(m_orig_Mode_selection, Config.ProgrammedMode);
    ChangeModel([item](mapping::Controls& ui) { ui.Select(mapping::Ctl::ModeSetting, item); });
}

void Zelto_ConfigMainFrame::ApplyRcSystemPreset(int system, int mode)
{
    const auto preset = presets::RcSystemPresetFor(system, mode, m_FW_FileheaderTarget.FW_Version);
    if (!preset) {
        const presets::PresetsText& text = presets::PresetsTextFor(m_lang);
        wxMessageBox(text.heliHint, text.noModeCaption, wxOK | wxICON_INFORMATION, this);
        RestoreModeSelection();
        return;
    }
    // Into the controls only: the record takes them at the next Write or Save.
    ChangeModel([&preset](mapping::Controls& ui) {
        ui.Select(mapping::Ctl::TeleType, preset->teleItem);
        if (preset->enable.capacity)
            ui.Enable(mapping::Ctl::TelemAhAlarm, true);
        if (preset->enable.voltage)
            ui.Enable(mapping::Ctl::UBatAlarmMin, true);
        if (preset->enable.current)
            ui.Enable(mapping::Ctl::CurrentAlarmHigh, true);
        ui.SetSpin(mapping::Ctl::StZero, preset->stickZero);
        ui.SetSpin(mapping::Ctl::StRange, preset->stickRange);
        ui.SetSpin(mapping::Ctl::PpmPeriod, preset->ppmPeriod);
    });
    if (preset->enable.showAddressRow)
        ShowTeleAddressRow();
    if (preset->hideAddressRow)
        bSizerTeleAddrs->ShowItems(false);
    // The run-up time depends on the stick range and the pulse period.
    EvalSpinUp();
}

void Zelto_ConfigMainFrame::OnRadioModeChanged(wxCommandEvent&)
{
    if (WorkerMayTouchRecord()) {
        // Refused: the radio shows the mode it showed before.
        PutModelIntoControl(mapping::Ctl::ModeSetting);
        return;
    }
    const int sel = m_radioBoxModeSetting->GetSelection();
    if (!presets::NeedsRcSystemDialog(Config.ProgrammedMode, sel)) {
        if (PerformModeSwitch(sel))
            EvalSpinUp();
        else
            RestoreModeSelection();
        return;
    }

    // No mode programmed yet: recommend, ask for the RC system, then preset.
    const presets::PresetsText& text = presets::PresetsTextFor(m_lang);
    if (sel == MODE_V_GOV)
        wxMessageBox(text.recommendation, text.recommendCaption, wxOK | wxICON_INFORMATION, this);
    wxMessageBox(text.noModeNotice, text.noModeCaption, wxOK | wxICON_INFORMATION, this);
    DialogRCSystem dialog(this, -1, text.rcSystemTitle, wxDefaultPosition, wxSize(220, 145), wxDEFAULT_DIALOG_STYLE,
                          m_lang);
    if (dialog.ShowModal() != wxID_OK) {
        // Nothing was applied: the radio shows the mode the record holds.
        RestoreModeSelection();
        return;
    }
    if (PerformModeSwitch(sel))
        EvalSpinUp();
    else
        RestoreModeSelection();
    // The stick values and telemetry of the RC system whatever the answer.
    ApplyRcSystemPreset(dialog.m_choiceRCSystem->GetSelection(), sel);
}

void Zelto_ConfigMainFrame::OnChoiceThrRespSelected(wxCommandEvent&)
{
    const int selection = m_choiceSpinnUp->GetSelection();
    const int category = m_radioBoxModeSetting->GetSelection();
    wxWindow* const customControls[] = {m_spinCtrlThrRespStart,   m_spinCtrlThrRespRun,   m_spinCtrlThrRespFade,
                                        m_staticTextThrRespStart, m_staticTextThrRespRun, m_staticTextThrRespExpo};
    if (selection == presets::kThrRespCustomized) {
        for (wxWindow* w : customControls)
            w->Enable(true);
        OpenSpinUpCalculator();
        EvalSpinUp();
        return;
    }
    bool clipped = false;
    const auto row = presets::ThrottleResponseRow(selection, category, &clipped);
    if (!row)
        return;
    if (clipped) {
        std::fputs(presets::kClippedWarning, stdout);
        std::fflush(stdout);
    }
    const presets::ThrottleResponseSpins spins = presets::SpinsOf(SpinUpChoicesCompare[*row]);
    m_spinCtrlThrRespStart->SetValue(spins.start);
    m_spinCtrlThrRespRun->SetValue(spins.run);
    m_spinCtrlThrRespFade->SetValue(spins.fade);
    for (wxWindow* w : customControls)
        w->Enable(false);
    EvalSpinUp();
}
