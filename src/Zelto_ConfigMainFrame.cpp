#include "Zelto_ConfigMainFrame.h"

#include <algorithm>

#include <wx/msgdlg.h>
#include <wx/settings.h>

#include "CommandText.h"
#include "EmbeddedImages.h"
#include "MainFrameText.h"

Zelto_ConfigMainFrame::Zelto_ConfigMainFrame(wxWindow* parent, Language lang)
    : MainFrame(parent, wxID_ANY, wxT("Zelto Quillon"), wxDefaultPosition, wxSize(-1, -1),
                wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, lang),
      m_lang(lang),
      m_closeGuard(this, [this] { return m_stage == CommandStage::Writing; },
                   [lang] {
                       const CommandText& text = CommandTextFor(lang);
                       return CloseGuard::Box{text.writeRunning, text.writeRunningCaption};
                   })
{
    const MainFrameText& text = MainFrameTextFor(lang);

    const wxBitmap logo = LogoBitmap();

    // The window always runs in the user view.
    m_checkBoxUserView->SetValue(true);
    bSizerUserView->ShowItems(false);
    bSizerUserView->Layout();

    m_spinCtrlPpmPeriod->Enable(false);
    DisplayAllSettings(false);
    m_Baud = 9600;

    m_bitmapLogo = new wxStaticBitmap(m_panelLogo, wxID_ANY, logo, wxDefaultPosition, wxDefaultSize, 0,
                                      wxT("staticBitmap"));
    m_bitmapLogo->Enable(false);  // until the first successful connect

    m_buttonConnect->Enable(true);
    m_connectClickGuard.SetDoubleClickTime(
        ConnectClickGuard::DoubleClickTimeFrom(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this)));
    m_gaugeValue = 0;

    if (text.connectTip)
        m_buttonConnect->SetToolTip(text.connectTip);
    if (text.readTip)
        m_buttonRead->SetToolTip(text.readTip);
    if (text.writeTip)
        m_buttonWrite->SetToolTip(text.writeTip);

    m_textCtrlStatusSmall->SetEditable(false);
    m_textCtrlStatus->SetEditable(false);
    for (wxTextCtrl* box : {m_textCtrlStatusSmall, m_textCtrlStatus})
        box->SetForegroundColour(*wxBLACK);

    ConnectEvents();

    m_FixedBattCapEna = false;

    for (wxTextCtrl* box : {m_textCtrlStatusSmall, m_textCtrlStatus, m_textCtrlFWVersion, m_textCtrlHW_AmpCalib,
                            m_textCtrlRxFails, m_textCtrlOverCurrents, m_textCtrlOvertemp})
        box->SetEditable(false);

    m_StringSW_Version[0] = L'\0';
    m_StringSerial[0] = L'\0';
    m_Command = DONE;
    m_HW_Fileheader = Boot_Header_t{};
    m_FW_FileheaderTarget = FW_Header_t{};

    DisableMultiChannelFunc();
    EnableAllPanels(false);

    std::copy(std::begin(kSpinUpChoicesCompare), std::end(kSpinUpChoicesCompare), SpinUpChoicesCompare);
    std::copy(std::begin(kGovernorSetP), std::end(kGovernorSetP), GovernorSetP);
    std::copy(std::begin(kGovernorSetI), std::end(kGovernorSetI), GovernorSetI);
    TargetSpecificUserPGain = kTargetSpecificUserPGain;
    TargetSpecificUserIGain = kTargetSpecificUserIGain;

    m_reservedTeleType = -1;
}

Zelto_ConfigMainFrame::~Zelto_ConfigMainFrame()
{
    // The worker uses this window's members and posts to it: it ends before
    // any of them goes (normally Destroy has ended it already).
    EndWorker();
}

bool Zelto_ConfigMainFrame::Destroy()
{
    EndWorker();
    return MainFrame::Destroy();
}

namespace {

// A group shown or hidden with all its items (a static box too), then laid out.
void ShowGroup(wxSizer* sizer, bool show)
{
    sizer->ShowItems(show);
    sizer->Layout();
}

// A single control shown or hidden, then its sizer laid out.
void ShowControl(wxWindow* control, bool show)
{
    control->Show(show);
    if (wxSizer* sizer = control->GetContainingSizer())
        sizer->Layout();
}

}  // namespace

void Zelto_ConfigMainFrame::DisplayAllSettings(bool val)
{
    ShowGroup(bSizerID2Func, val);
    ShowGroup(bSizerSetpComType, val);
    ShowGroup(sbSizerAdvancedFeatures, val);
    ShowGroup(bSizerPwmAndFreewheel, val);
    ShowGroup(fgSizerCheckboxCurControl, val);
    ShowGroup(fgSizerMinCurrentControl, val);
    ShowControl(m_staticTextAmpCalib, val);
    ShowControl(m_staticTextFineCalIGain, val);
    m_staticTextHW_AmpCalib->Show(val);
    ShowControl(m_textCtrlHW_AmpCalib, val);
    ShowGroup(fgSizerFineCalibGain, val);
    ShowGroup(fgSizerGovExpertParams, val);
    fgSizerPanelAdvanced->Layout();
    ShowGroup(fgSizerBrakeLimit, val);
    m_spinCtrlPpmPeriod->Enable(val);  // stays in view, disabled
    ShowGroup(sbSizerMotorSpecific, val);
    fgSizerSpecial->Layout();
    // The OverSpeeds and SyncLostPrev counters with their labels and lines.
    for (wxWindow* counter : std::initializer_list<wxWindow*>{m_staticText332111, m_staticText33211,
                                                              m_textCtrlOverSpeeds, m_staticline10111,
                                                              m_staticline10112, m_textCtrlSyncLostPrev})
        counter->Show(val);
    fgSizer19->Layout();

    Refresh(true);
}

void Zelto_ConfigMainFrame::EnableAllPanels(bool enable)
{
    for (wxPanel* page : {m_panelGeneral, m_panelAdvanced, m_panelLog, m_panelSpecial})
        page->Enable(enable);
    // Shown again by the compatibility check where the firmware supports it.
    bSizerTeleAddrs->ShowItems(false);
    ApplyCommandControls();  // Read and Write go with the pages
}

void Zelto_ConfigMainFrame::OnMenuAbout(wxCommandEvent&)
{
    const MainFrameText& text = MainFrameTextFor(m_lang);
    wxMessageBox(text.aboutText, text.aboutCaption, wxOK | wxICON_INFORMATION, this);
}
