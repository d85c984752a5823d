// Main window form: the shell (menus, notebook, bottom row), the bindings of
// the shell and the pass-through handlers. Each page is built in its own
// source (PageGeneral.cpp, PageSpecial.cpp, PageAdvanced.cpp, PageLog.cpp).
#include "MainFrame.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cshelp.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "FormBuild.h"
#include "WidgetLook.h"
#include "ShellText.h"

// Installs the help provider that keeps the help texts of the controls.
class wxFBContextSensitiveHelpSetter {
public:
    // This runs at static initialisation, before main and before any control gets a help text.
    wxFBContextSensitiveHelpSetter() { wxHelpProvider::Set(new wxHelpControllerHelpProvider); }
};

// Constructing this object is its only effect.
static wxFBContextSensitiveHelpSetter s_wxFBSetTheHelpProvider;

namespace {

const ShellText& ShellTextFor(Language lang)
{
    // German text for German, and English for every other language.
    return lang == Language::German ? kShellTextDe : kShellTextEn;
}

wxMenuItem* AppendItem(wxMenu* menu, const wchar_t* text, const wchar_t* accelerator)
{
    wxString label(text);
    // The accelerator follows a tab, for example "Load" plus "Ctrl+S" gives "Load\tCtrl+S", which
    // wx parses as the shortcut. A null accelerator leaves the label plain.
    if (accelerator)
        label << wxT('\t') << accelerator;
    // wxID_ANY gives the item a generated id. ConnectMenus binds the handlers by reading that id
    // back.
    auto* item = new wxMenuItem(menu, wxID_ANY, label, wxEmptyString, wxITEM_NORMAL);
    menu->Append(item);
    return item;
}

}  // namespace

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style, Language lang)
    : wxFrame(parent, id, title, pos, size, style)
{
    // The program's message boxes show their titles whole.
    KeepMessageBoxTitlesWhole();
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    // The menu bar is set before the fit below, so the frame's size is computed with it.
    BuildMenus(lang);

    // The grid is two rows by one column. The notebook goes into row 0 here, and BuildBottomRow
    // appends row 1, so the notebook must be added first.
    fgSizerAll = new wxFlexGridSizer(2, 1, 0, 0);
    // The notebook takes what a larger window gives; the bottom row stays at
    // the bottom and as wide as the window.
    fgSizerAll->AddGrowableRow(0);
    fgSizerAll->AddGrowableCol(0);
    fgSizerAll->SetFlexibleDirection(wxBOTH);
    fgSizerAll->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE);

    // The notebook exists before the page builders run.
    m_notebook2 = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    BuildPageGeneral(lang);
    BuildPageSpecial(lang);
    BuildPageAdvanced(lang);
    BuildPageLog(lang);
    // With proportion 0 the notebook still fills row 0, because the row and column are growable
    // and the item expands.
    fgSizerAll->Add(m_notebook2, 0, wxEXPAND, 5);

    BuildBottomRow(lang);

    // The frame owns the sizer. Layout places the items, and Fit then sizes the frame to the
    // sizer's minimum.
    SetSizer(fgSizerAll);
    Layout();
    fgSizerAll->Fit(this);
    // Never smaller than the contents: nothing can be cut off.
    KeepMinSizeFitted(this);

    // Every control exists at this point, and the Connect methods dereference the member pointers.
    ConnectMenus();
    ConnectPageGeneral();
    ConnectPageSpecial();
    ConnectPageAdvanced();
    ConnectPageLog();
    ConnectBottomRow();
}

MainFrame::~MainFrame()
{
    // The bindings are removed group by group with the same arguments the Connect methods used.
    DisconnectMenus();
    DisconnectPageGeneral();
    DisconnectPageSpecial();
    DisconnectPageAdvanced();
    DisconnectPageLog();
    DisconnectBottomRow();
}

void MainFrame::BuildMenus(Language lang)
{
    const ShellText& t = ShellTextFor(lang);
    // Each menu is filled before it is appended to the bar, and the bar is set on the frame last.
    m_menubar = new wxMenuBar(0);

    m_menuFile = new wxMenu();
    m_menuItemLoad = AppendItem(m_menuFile, t.itemLoad, L"CTRL+L");
    m_menuItemSave = AppendItem(m_menuFile, t.itemSave, L"Ctrl+S");
    m_menuItemExit = AppendItem(m_menuFile, t.itemExit, L"Ctrl+Q");
    m_menubar->Append(m_menuFile, t.menuFile);

    m_menuConfig = new wxMenu();
    m_menuItemConnection = AppendItem(m_menuConfig, t.itemConnection, nullptr);
    m_menubar->Append(m_menuConfig, t.menuConfig);

    m_menuHelp = new wxMenu();
    m_menuItemAbout = AppendItem(m_menuHelp, t.itemAbout, nullptr);
    m_menubar->Append(m_menuHelp, t.menuHelp);

    SetMenuBar(m_menubar);
}

void MainFrame::BuildBottomRow(Language lang)
{
    const ShellText& t = ShellTextFor(lang);
    // The bottom row is one row of three groups: control, progress and connection. Only the first
    // column grows with the window.
    auto* fgSizerBottom = new wxFlexGridSizer(1, 3, 0, 0);
    fgSizerBottom->AddGrowableCol(0);

    wxStaticBoxSizer* sbSizerControl = form::Group(this, t.boxControl);
    // Read, Connect, Write and the user-view box sit in four cells. The first three columns share
    // any extra width.
    auto* fgSizerButtons = new wxFlexGridSizer(1, 4, 0, 0);
    fgSizerButtons->AddGrowableCol(0);
    fgSizerButtons->AddGrowableCol(1);
    fgSizerButtons->AddGrowableCol(2);
    fgSizerButtons->SetFlexibleDirection(wxHORIZONTAL);

    // The minimum width comes from the language's text table, and a height of -1 keeps the natural
    // height. It applies only when the width is positive.
    const wxSize buttonMinSize(t.buttonMinWidth, -1);
    m_buttonRead = new wxButton(this, wxID_ANY, t.buttonRead, wxDefaultPosition, wxDefaultSize, 0);
    // Read becomes the Enter default only when the text table asks for it.
    if (t.readIsDefault)
        m_buttonRead->SetDefault();
    // Read and Write start disabled and Connect starts enabled. Nothing in this form enables them.
    m_buttonRead->Enable(false);
    if (t.buttonMinWidth > 0)
        m_buttonRead->SetMinSize(buttonMinSize);
    fgSizerButtons->Add(m_buttonRead, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    m_buttonConnect = new wxButton(this, wxID_ANY, t.buttonConnect, wxDefaultPosition, wxDefaultSize, 0);
    if (t.buttonMinWidth > 0)
        m_buttonConnect->SetMinSize(buttonMinSize);
    fgSizerButtons->Add(m_buttonConnect, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    m_buttonWrite = new wxButton(this, wxID_ANY, t.buttonWrite, wxDefaultPosition, wxDefaultSize, 0);
    m_buttonWrite->Enable(false);
    if (t.buttonMinWidth > 0)
        m_buttonWrite->SetMinSize(buttonMinSize);
    fgSizerButtons->Add(m_buttonWrite, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    // The checkbox has its own vertical sizer, which fills the fourth cell.
    bSizerUserView = new wxBoxSizer(wxVERTICAL);
    m_checkBoxUserView = new wxCheckBox(this, wxID_ANY, t.checkUserView, wxDefaultPosition, wxDefaultSize, 0);
    bSizerUserView->Add(m_checkBoxUserView, 0, wxALL, 5);
    fgSizerButtons->Add(bSizerUserView, 1, wxEXPAND, 5);

    sbSizerControl->Add(fgSizerButtons, 1, wxEXPAND, 5);
    fgSizerBottom->Add(sbSizerControl, 1, wxEXPAND, 5);

    wxStaticBoxSizer* sbSizerProgress = form::Group(this, t.boxProgress);
    m_fgSizerLogo2 = new wxFlexGridSizer(1, 1, 0, 0);
    // The gauge runs from 0 to 100 and starts empty.
    m_gaugeProcessing = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
    m_gaugeProcessing->SetValue(0);
    MakeGaugeFillItsHeight(m_gaugeProcessing);
    m_fgSizerLogo2->Add(m_gaugeProcessing, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    sbSizerProgress->Add(m_fgSizerLogo2, 1, wxALL | wxEXPAND, 5);
    fgSizerBottom->Add(sbSizerProgress, 1, wxEXPAND, 5);

    wxStaticBoxSizer* sbSizerConnection = form::Group(this, t.boxConnection);
    m_textCtrlStatusSmall = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0);
    // Expanding fills the width; a horizontal centring would be ignored.
    sbSizerConnection->Add(m_textCtrlStatusSmall, 1, wxALL | wxEXPAND, 5);
    fgSizerBottom->Add(sbSizerConnection, 1, wxEXPAND, 5);

    // The bottom row becomes row 1 of fgSizerAll, under the notebook.
    fgSizerAll->Add(fgSizerBottom, 1, wxEXPAND, 5);
}

void MainFrame::ConnectMenus()
{
    // Menu events arrive at the frame, so they are bound on the frame and filtered by each item's
    // id.
    Bind(wxEVT_MENU, &MainFrame::OnMenuLoadClicked, this, m_menuItemLoad->GetId());
    Bind(wxEVT_MENU, &MainFrame::OnMenuSaveClicked, this, m_menuItemSave->GetId());
    Bind(wxEVT_MENU, &MainFrame::OnMenuExitClicked, this, m_menuItemExit->GetId());
    Bind(wxEVT_MENU, &MainFrame::OnMenuConnection, this, m_menuItemConnection->GetId());
    Bind(wxEVT_MENU, &MainFrame::OnMenuAbout, this, m_menuItemAbout->GetId());
}

void MainFrame::DisconnectMenus()
{
    // Unbind needs the same event, method, handler and id as the Bind above.
    Unbind(wxEVT_MENU, &MainFrame::OnMenuLoadClicked, this, m_menuItemLoad->GetId());
    Unbind(wxEVT_MENU, &MainFrame::OnMenuSaveClicked, this, m_menuItemSave->GetId());
    Unbind(wxEVT_MENU, &MainFrame::OnMenuExitClicked, this, m_menuItemExit->GetId());
    Unbind(wxEVT_MENU, &MainFrame::OnMenuConnection, this, m_menuItemConnection->GetId());
    Unbind(wxEVT_MENU, &MainFrame::OnMenuAbout, this, m_menuItemAbout->GetId());
}

void MainFrame::ConnectBottomRow()
{
    // The bottom-row controls are bound on the controls themselves, not on the frame.
    m_buttonRead->Bind(wxEVT_BUTTON, &MainFrame::OnButtonReadClicked, this);
    m_buttonConnect->Bind(wxEVT_BUTTON, &MainFrame::OnButtonConnectClicked, this);
    m_buttonWrite->Bind(wxEVT_BUTTON, &MainFrame::OnButtonWriteClicked, this);
    m_checkBoxUserView->Bind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxUserViewClicked, this);
}

void MainFrame::DisconnectBottomRow()
{
    // Unbinding mirrors ConnectBottomRow call for call.
    m_buttonRead->Unbind(wxEVT_BUTTON, &MainFrame::OnButtonReadClicked, this);
    m_buttonConnect->Unbind(wxEVT_BUTTON, &MainFrame::OnButtonConnectClicked, this);
    m_buttonWrite->Unbind(wxEVT_BUTTON, &MainFrame::OnButtonWriteClicked, this);
    m_checkBoxUserView->Unbind(wxEVT_CHECKBOX, &MainFrame::OnCheckBoxUserViewClicked, this);
}

// Pass-through handlers.
void MainFrame::OnMenuLoadClicked(wxCommandEvent& event) { event.Skip(); }
// Each pass-through handler only calls Skip, so the event goes on to the next handler in wx's
// processing chain.
void MainFrame::OnMenuSaveClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnMenuExitClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnMenuConnection(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnMenuAbout(wxCommandEvent& event) { event.Skip(); }
// Zelto_ConfigMainFrame defines its own OnRadioModeChanged with this signature.
void MainFrame::OnRadioModeChanged(wxCommandEvent& event) { event.Skip(); }
void MainFrame::onBecSlider(wxScrollEvent& event) { event.Skip(); }
void MainFrame::OnRadioBoxPowerCutClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnCheckBoxFixedVoltageClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnTextCtrlFixedVoltage(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnRadioButtonAccuNixxClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnRadioButtonLiFeClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnRadioButtonLiPoClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnRadioButtonAccuCustomClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnChoiceTimingSelected(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnCheckBoxAutotimingClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlPwmFreqUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnCheckBoxFreewheelClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlMinStartPwmUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlMaxStartPwmUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnChoiceStartupBehave(wxCommandEvent& event) { event.Skip(); }
// Zelto_ConfigMainFrame also defines OnChoiceThrRespSelected and the three throttle-response spin
// handlers below with these signatures.
void MainFrame::OnChoiceThrRespSelected(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlThrRespStartUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlThrottleRespRunUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlThrottleRespExpoUpdated(wxSpinEvent& event) { event.Skip(); }
// Zelto_ConfigMainFrame defines OnShowSpinUpClicked too, and it opens the spin-up calculator.
void MainFrame::OnShowSpinUpClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnRadioBoxBrakeClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnRadioBoxRpmClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::onGovStoreTeachedInClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnTextCtrlMotConstUpdated(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnGearRatioChanged(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnButtonRpmCalcClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlStZeroUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlRangeUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnCheckBoxRevClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnTorqueTypeChoice(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlIOffsetFractUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnSpinCtrlIGainUpdated(wxSpinEvent& event) { event.Skip(); }
void MainFrame::OnChoiceTeleType(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnSigInTypeChoice(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnCheckBoxLockSetupClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnButtonClearClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::onChoiceRpmSi(wxCommandEvent& event) { event.Skip(); }
void MainFrame::onButtonCalibrateToMinimumClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::onButtonResetClicked(wxCommandEvent& event) { event.Skip(); }
// These last four handlers are the ones ConnectBottomRow binds to the bottom-row controls.
void MainFrame::OnButtonReadClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnButtonConnectClicked(wxCommandEvent& event) { event.Skip(); }
void MainFrame::OnButtonWriteClicked(wxCommandEvent& event) { event.Skip(); }
// The user-view checkbox handler, bound for wxEVT_CHECKBOX.
void MainFrame::OnCheckBoxUserViewClicked(wxCommandEvent& event) { event.Skip(); }
