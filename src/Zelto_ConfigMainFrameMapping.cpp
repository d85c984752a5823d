// The settings mapping on the main window's controls: the rules live in the
// window-free mapping (SettingsMapping.h); here the model of the controls is
// moved into the real controls and back, and the other features' operations
// run at their steps.
#include <cstdio>
#include <functional>
#include <iterator>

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
    // RunMapping builds one bridge on its stack for each mapping pass, and the bridge keeps only a
    // reference to the frame.
    explicit MappingBridge(Zelto_ConfigMainFrame& frame) : f(frame) {}

    // Each step that works on the widgets runs inside OnControls. The frame's own code then reads
    // the model's current values from the widgets, and anything it changes there goes back into
    // the model before the mapping continues.
    void EvalSpinUp() override
    {
        OnControls([this] { f.EvalSpinUp(); });
    }
    void EnableBecSettings(bool enable) override
    {
        OnControls([this, enable] { f.EnableBecSettings(enable); });
    }
    void ShowLogValues() override
    {
        OnControls([this] { f.CopyLogValuesToWidgets(); });
    }
    // This step runs straight on the frame, with no round trip through the controls.
    void StoreLogCounters() override { f.CopyLogCountersToConfig(); }
    void CheckCompat() override
    {
        OnControls([this] { f.CheckCompat(); });
    }
    void WarnEndMarker() override
    {
        // Caption and message come in the frame's language, and the box is parented to the frame.
        const MappingText& text = MappingTextFor(f.m_lang);
        wxMessageBox(text.endMarkerMessage, text.endMarkerCaption, wxOK | wxICON_INFORMATION, &f);
    }
    void ConsoleLine(const std::string& line) override
    {
        std::fputs(line.c_str(), stdout);
        // The flush puts the line out at once, even when stdout is fully buffered, for example
        // when it is a pipe.
        std::fflush(stdout);
    }

private:
    // The order matters. The widgets get the model first, because the operation reads widgets
    // while the mapping works on m_mapModel. The read-back afterwards lets Took see what the
    // operation changed.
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
    // While the worker may touch the record, neither direction runs, so Config, the model and the
    // controls all stay as they are.
    if (WorkerMayTouchRecord())
        return;
    // Edits made on the widgets since the last sync reach the model before the mapping reads or
    // overwrites it.
    TakeModelFromControls();
    // This is a copy of three frame fields plus the firmware version. The mapping may change the
    // copy, and those three fields are written back at the end.
    mapping::MappingState state = CurrentMappingState();
    MappingBridge bridge(*this);
    mapping::MappingContext context{Config, m_mapModel, state, bridge, GovernorSetP, GovernorSetI,
                                    MappingTextFor(m_lang)};
    // The direction is CopyValuesToControls or CopyControlsToValues, and it works on the record
    // and the model through the context.
    direction(context);
    PutModelIntoControls();  // also the controls corrected in place
    // These are written back after the controls are refreshed, so a mapping step that read the
    // frame fields through the bridge saw the old values.
    m_orig_Mode_selection = state.origModeSelection;
    m_FixedBattCapEna = state.fixedBattCapEna;
    m_reservedTeleType = state.reservedTeleType;
}

wxWindow* Zelto_ConfigMainFrame::MappedControl(Ctl id)
{
    using Member = wxWindow* (*)(Zelto_ConfigMainFrame&);
    // There is one lambda per entry of ESC_MAPPED_CONTROLS, in the macro's order. A Ctl value
    // indexes the table, so the Ctl enumerators must follow the same order.
    static constexpr Member kMembers[] = {
#define ESC_CONTROL_MEMBER(id, kind, member, min, max) [](Zelto_ConfigMainFrame& f) -> wxWindow* { return f.member; },
        ESC_MAPPED_CONTROLS(ESC_CONTROL_MEMBER)
#undef ESC_CONTROL_MEMBER
    };
    // This checks only the count. Two entries swapped in order would still compile and would map a
    // control to the wrong member.
    static_assert(std::size(kMembers) == mapping::kControlCount);
    // There is no range check, so id must be a valid Ctl below kControlCount.
    return kMembers[static_cast<size_t>(id)](*this);
}

void Zelto_ConfigMainFrame::PutModelIntoControls()
{
    // Every control in kControlSpecs gets its value and its enabled state; the shown state is
    // never pushed.
    for (const mapping::ControlSpec& spec : mapping::kControlSpecs)
        PutModelIntoControl(spec.id);
}

void Zelto_ConfigMainFrame::PutModelIntoControl(Ctl id)
{
    const mapping::ControlState& s = m_mapModel[id];
    wxWindow* w = MappedControl(id);
    // Each setter runs only when the widget differs from the model, so unchanged widgets are left
    // alone.
    switch (mapping::SpecOf(id).kind) {
    case Kind::RadioBox: {
        auto* box = static_cast<wxRadioBox*>(w);
        // An out-of-range number, such as -1, or 5 on a three-item box, keeps the box's current
        // selection. A Choice shows no selection in that case.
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
        // A zero never clears the button. A radio button is cleared when another button of its
        // group is selected.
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
        // ChangeValue, unlike SetValue, sends no text event, so pushing the model does not fire
        // the text handlers.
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
    // IsThisEnabled is the window's own flag and ignores a disabled parent, so it compares like
    // with like against s.enabled.
    if (w->IsThisEnabled() != s.enabled)
        w->Enable(s.enabled);
}

void Zelto_ConfigMainFrame::TakeModelFromControls()
{
    for (const mapping::ControlSpec& spec : mapping::kControlSpecs) {
        mapping::ControlState& s = m_mapModel[spec.id];
        wxWindow* w = MappedControl(spec.id);
        // The values start from the model, so kinds without a number keep their number and kinds
        // without text keep their text.
        int number = s.number;
        std::wstring text = s.text;
        switch (spec.kind) {
        case Kind::RadioBox: {
            auto* box = static_cast<wxRadioBox*>(w);
            number = box->GetSelection();
            s.min = 0;
            // The range follows the item count: four items give min 0 and max 3, and an empty
            // control gives max -1. The selection may be wxNOT_FOUND (-1).
            s.max = static_cast<int>(box->GetCount()) - 1;
            break;
        }
        case Kind::Choice: {
            auto* choice = static_cast<wxChoice*>(w);
            number = choice->GetSelection();
            s.min = 0;
            s.max = static_cast<int>(choice->GetCount()) - 1;
            break;
        }
        case Kind::CheckBox:
            number = static_cast<wxCheckBox*>(w)->GetValue() ? 1 : 0;
            break;
        case Kind::RadioButton:
            number = static_cast<wxRadioButton*>(w)->GetValue() ? 1 : 0;
            break;
        case Kind::Spin: {
            auto* spin = static_cast<wxSpinCtrl*>(w);
            number = spin->GetValue();
            s.min = spin->GetMin();
            s.max = spin->GetMax();
            break;
        }
        case Kind::Text:
            text = static_cast<wxTextCtrl*>(w)->GetValue().ToStdWstring();
            break;
        case Kind::Label:
            text = w->GetLabel().ToStdWstring();
            break;
        case Kind::Button:
            break;
        }
        // A value that differs from the model's is the user's change.
        m_mapModel.Took(spec.id, number, std::move(text));
        s.enabled = w->IsThisEnabled();
        // IsShown reflects the window's own flag, which ShowItems on a sizer sets for the windows
        // in it.
        s.shown = w->IsShown();
    }
}

mapping::MappingState Zelto_ConfigMainFrame::CurrentMappingState() const
{
    return {.fwVersion = m_FW_FileheaderTarget.FW_Version,
            .origModeSelection = m_orig_Mode_selection,
            .fixedBattCapEna = m_FixedBattCapEna,
            .reservedTeleType = m_reservedTeleType};
}

mapping::InputEffect Zelto_ConfigMainFrame::UserInput(Ctl id, bool readsRecord)
{
    // Only inputs that read the record are refused while the worker may touch it. Other inputs go
    // through.
    if (readsRecord && WorkerMayTouchRecord()) {
        // Refused: the control shows what it showed before the input.
        PutModelIntoControl(id);
        // A refused input returns a value-initialised effect, and no other control is touched.
        return {};
    }
    // The user's new input reaches the model here, and Took marks it as changed.
    TakeModelFromControls();
    const mapping::InputEffect effect = mapping::ApplyInput(m_mapModel, CurrentMappingState(), id);
    // The model's corrections are on the widgets before any layout change or EvalSpinUp, which
    // read widgets directly.
    PutModelIntoControls();
    if (effect.hideAddressRow)
        bSizerTeleAddrs->ShowItems(false);
    // If an effect sets both flags, the row ends up shown, because the show runs second.
    if (effect.showAddressRow)
        ShowTeleAddressRow();
    if (effect.showTeleOptions) {
        sbSizerTeleOpt->ShowItems(true);
        sbSizerTeleOpt->Layout();
        // Both sizers are laid out again so the newly shown group gets its space in the advanced
        // panel.
        fgSizerPanelAdvanced->Layout();
    }
    if (effect.evalSpinUp)
        EvalSpinUp();
    return effect;
}

// Callers edit through the model. The read before keeps pending widget edits, and the push after
// shows the change.
void Zelto_ConfigMainFrame::ChangeModel(const std::function<void(mapping::Controls&)>& change)
{
    TakeModelFromControls();
    change(m_mapModel);
    PutModelIntoControls();
}
