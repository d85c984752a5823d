// Identification and compatibility gates of the main window: the decisions
// come from Gates.h, here they are applied to the controls.
#include <cwchar>

#include <wx/msgdlg.h>

#include "Gates.h"
#include "Zelto_ConfigMainFrame.h"

wxString Zelto_ConfigMainFrame::GetTypeString(unsigned type, unsigned variant)
{
    // The lookup's actions are applied in order, then the optional update note is shown. The
    // lookup's text wins if present; otherwise the hardware header's type is shown in hex.
    const ModelLookup model = LookupModel(type, variant, m_lang);
    for (const ModelAction& action : model.actions) {
        switch (action.kind) {
        case ModelAction::BecOn:
            EnableBecSettings(true);
            break;
        case ModelAction::BecOff:
            EnableBecSettings(false);
            break;
        case ModelAction::CurLimit:
            m_spinCtrlCurLimit->SetRange(1, action.first);
            break;
        case ModelAction::Presets:
            TargetSpecificUserPGain = static_cast<uint8_t>(action.first);
            TargetSpecificUserIGain = static_cast<uint8_t>(action.second);
            break;
        case ModelAction::None:
            break;
        }
    }
    if (model.notify)
        ShowUpdateNotification();
    if (model.text)
        return model.text;

    // The fallback uses m_HW_Fileheader.HW_Type, not the type argument.
    const std::wstring hex = HexTypeText(m_HW_Fileheader.HW_Type);
    // wcsncpy leaves the buffer unterminated when the text fills it, so the last element is zeroed
    // explicitly.
    std::wcsncpy(m_TypeStr, hex.c_str(), std::size(m_TypeStr) - 1);
    m_TypeStr[std::size(m_TypeStr) - 1] = L'\0';
    return m_TypeStr;
}

void Zelto_ConfigMainFrame::ShowUpdateNotification()
{
    const GatesText& text = GatesTextFor(m_lang);
    wxMessageBox(text.notifyMessage, text.notifyCaption, wxOK | wxICON_INFORMATION, this);
}

void Zelto_ConfigMainFrame::EnableBecSettings(bool ena)
{
    // These seven controls follow ena in both directions.
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_staticText54, m_textCtrlBecVoltage,
                                                              m_staticTextBecVoltage, m_staticTextBECVoltage,
                                                              m_textCtrlBECSpgMin, m_textCtrlBECSpgMax,
                                                              m_sliderBECVoltage})
        control->Enable(ena);

    // Enabled with a firmware that reports the BEC temperature, never disabled here.
    if (EnablesBecTemperature(m_textCtrlBecVoltage->IsThisEnabled(), m_FW_FileheaderTarget.FW_Version)) {
        m_textCtrlTempBecMin->Enable(true);
        m_textCtrlTempBecMax->Enable(true);
    }
    // The temperature label follows ena, even when the temperature boxes were enabled above.
    m_staticTextBECTemp->Enable(ena);

    // Below the slider's range the toolkit shows its minimum.
    m_sliderBECVoltage->SetValue(BecSliderValue(ena, Config.BecVoltage));
}

// Judges Config alone. Values still only in the widgets are not checked.
bool Zelto_ConfigMainFrame::CheckDataConsistency() { return RecordIsConsistent(Config); }

void Zelto_ConfigMainFrame::EnableTelemetryAlarms()
{
    const uint32_t fwVersion = m_FW_FileheaderTarget.FW_Version;
    bool showAddressRow = false;
    // The mapping decides, from the firmware version, which alarms apply and whether the address
    // row appears. This code can only show the row, never hide it.
    ChangeModel([&](mapping::Controls& ui) { showAddressRow = mapping::EnableTelemetryAlarms(ui, fwVersion); });
    if (showAddressRow)
        ShowTeleAddressRow();
}

void Zelto_ConfigMainFrame::ShowTeleAddressRow()
{
    bSizerTeleAddrs->ShowItems(true);
    bSizerTeleAddrs->Layout();
    // Laying out the sizer alone doesn't resize its page.
    m_panelAdvanced->Layout();  // gives the row its room on the page
}

bool Zelto_ConfigMainFrame::CheckCompat()
{
    const uint32_t fwVersion = m_FW_FileheaderTarget.FW_Version;
    // Runs before the gate, so the alarms follow the firmware even when the record is refused.
    EnableTelemetryAlarms();

    const CompatGate gate = CompatGateFor(Config.DataSetVersion, fwVersion);
    if (gate == CompatGate::Pass)
        return true;
    const GatesText& text = GatesTextFor(m_lang);
    // The caption tells whether the tool or the firmware needs updating. The box has no parent
    // window.
    wxMessageBox(text.compatMessage, gate == CompatGate::UpdateTool ? text.compatUpdateTool : text.compatUpdateFirmware,
                 wxOK | wxICON_ERROR, nullptr);
    return false;
}

bool Zelto_ConfigMainFrame::WarnAndCloseIfUnsuitable(bool afterConnect)
{
    const ClosingGate gate =
        afterConnect ? ConnectClosingGate(Config.DataSetVersion, m_FW_FileheaderTarget.FW_Version, Config.Signature)
                     : ReadClosingGate(Config.DataSetVersion);
    if (gate == ClosingGate::Pass)
        return false;
    const GatesText& text = GatesTextFor(m_lang);
    const wchar_t* message = gate == ClosingGate::ToolTooOld  ? text.closingToolTooOld
                             : gate == ClosingGate::UpdateEsc ? text.closingUpdateEsc
                                                              : text.closingDataSetMismatch;
    wxMessageBox(message, text.closingCaption, wxOK | wxICON_INFORMATION, this);
    // Every non-passing gate closes the window once the box is dismissed. The caller must stop on
    // true.
    Close(true);
    return true;
}
