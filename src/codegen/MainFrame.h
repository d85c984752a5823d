// Main window form of the configuration tool: builds the menus, the notebook
// of the four setting pages and the bottom row, keeps every control as a
// member and binds the control events to virtual handlers that only pass the
// event on. The logic class derives from it and overrides the handlers.
//
// The page members live in one struct per page (PageGeneral.h, ...), each page
// is built, bound and unbound by its own source, and every text comes from the
// language tables in codegen_en/ and codegen_de/.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Language.h"
#include "PageAdvanced.h"
#include "PageGeneral.h"
#include "PageLog.h"
#include "PageSpecial.h"

class MainFrame : public wxFrame,
                  public PageGeneralControls,
                  public PageSpecialControls,
                  public PageAdvancedControls,
                  public PageLogControls {
public:
    MainFrame(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(-1, -1),
              long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, Language lang = ProgramLanguage());
    ~MainFrame() override;

    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    wxMenuBar* m_menubar = nullptr;
    wxMenu* m_menuFile = nullptr;
    wxMenu* m_menuConfig = nullptr;
    wxMenu* m_menuHelp = nullptr;
    wxMenuItem* m_menuItemLoad = nullptr;
    wxMenuItem* m_menuItemSave = nullptr;
    wxNotebook* m_notebook2 = nullptr;
    wxPanel* m_panelGeneral = nullptr;
    wxPanel* m_panelSpecial = nullptr;
    wxPanel* m_panelAdvanced = nullptr;
    wxPanel* m_panelLog = nullptr;
    wxButton* m_buttonRead = nullptr;
    wxButton* m_buttonConnect = nullptr;
    wxButton* m_buttonWrite = nullptr;
    wxBoxSizer* bSizerUserView = nullptr;
    wxCheckBox* m_checkBoxUserView = nullptr;
    wxFlexGridSizer* m_fgSizerLogo2 = nullptr;
    wxGauge* m_gaugeProcessing = nullptr;
    wxTextCtrl* m_textCtrlStatusSmall = nullptr;
    wxFlexGridSizer* fgSizerAll = nullptr;

protected:
    // Handlers: each form body only calls Skip().
    virtual void OnMenuLoadClicked(wxCommandEvent& event);
    virtual void OnMenuSaveClicked(wxCommandEvent& event);
    virtual void OnMenuExitClicked(wxCommandEvent& event);
    virtual void OnMenuConnection(wxCommandEvent& event);
    virtual void OnMenuAbout(wxCommandEvent& event);
    virtual void OnRadioModeChanged(wxCommandEvent& event);
    virtual void onBecSlider(wxScrollEvent& event);
    virtual void OnRadioBoxPowerCutClicked(wxCommandEvent& event);
    virtual void OnCheckBoxFixedVoltageClicked(wxCommandEvent& event);
    virtual void OnTextCtrlFixedVoltage(wxCommandEvent& event);
    virtual void OnRadioButtonAccuNixxClicked(wxCommandEvent& event);
    virtual void OnRadioButtonLiFeClicked(wxCommandEvent& event);
    virtual void OnRadioButtonLiPoClicked(wxCommandEvent& event);
    virtual void OnRadioButtonAccuCustomClicked(wxCommandEvent& event);
    virtual void OnChoiceTimingSelected(wxCommandEvent& event);
    virtual void OnCheckBoxAutotimingClicked(wxCommandEvent& event);
    virtual void OnSpinCtrlPwmFreqUpdated(wxSpinEvent& event);
    virtual void OnCheckBoxFreewheelClicked(wxCommandEvent& event);
    virtual void OnSpinCtrlMinStartPwmUpdated(wxSpinEvent& event);
    virtual void OnSpinCtrlMaxStartPwmUpdated(wxSpinEvent& event);
    virtual void OnChoiceStartupBehave(wxCommandEvent& event);
    virtual void OnChoiceThrRespSelected(wxCommandEvent& event);
    virtual void OnSpinCtrlThrRespStartUpdated(wxSpinEvent& event);
    virtual void OnSpinCtrlThrottleRespRunUpdated(wxSpinEvent& event);
    virtual void OnSpinCtrlThrottleRespExpoUpdated(wxSpinEvent& event);
    virtual void OnShowSpinUpClicked(wxCommandEvent& event);
    virtual void OnRadioBoxBrakeClicked(wxCommandEvent& event);
    virtual void OnRadioBoxRpmClicked(wxCommandEvent& event);
    virtual void onGovStoreTeachedInClicked(wxCommandEvent& event);
    virtual void OnTextCtrlMotConstUpdated(wxCommandEvent& event);
    virtual void OnGearRatioChanged(wxSpinEvent& event);
    virtual void OnButtonRpmCalcClicked(wxCommandEvent& event);
    virtual void OnSpinCtrlStZeroUpdated(wxSpinEvent& event);
    virtual void OnSpinCtrlRangeUpdated(wxSpinEvent& event);
    virtual void OnCheckBoxRevClicked(wxCommandEvent& event);
    virtual void OnTorqueTypeChoice(wxCommandEvent& event);
    virtual void OnSpinCtrlIOffsetFractUpdated(wxSpinEvent& event);
    virtual void OnSpinCtrlIGainUpdated(wxSpinEvent& event);
    virtual void OnChoiceTeleType(wxCommandEvent& event);
    virtual void OnSigInTypeChoice(wxCommandEvent& event);
    virtual void OnCheckBoxLockSetupClicked(wxCommandEvent& event);
    virtual void OnButtonClearClicked(wxCommandEvent& event);
    virtual void onChoiceRpmSi(wxCommandEvent& event);
    virtual void onButtonCalibrateToMinimumClicked(wxCommandEvent& event);
    virtual void onButtonResetClicked(wxCommandEvent& event);
    virtual void OnButtonReadClicked(wxCommandEvent& event);
    virtual void OnButtonConnectClicked(wxCommandEvent& event);
    virtual void OnButtonWriteClicked(wxCommandEvent& event);
    virtual void OnCheckBoxUserViewClicked(wxCommandEvent& event);

private:
    // Shell (MainFrame.cpp).
    void BuildMenus(Language lang);
    void BuildBottomRow(Language lang);
    void ConnectMenus();
    void DisconnectMenus();
    void ConnectBottomRow();
    void DisconnectBottomRow();

    // One set per page, each in the page's own source. Build creates the
    // panel, its sizers and controls and adds it to the notebook; Connect binds
    // the page's control events in creation order; Disconnect removes them in
    // the same order.
    void BuildPageGeneral(Language lang);
    void ConnectPageGeneral();
    void DisconnectPageGeneral();
    void BuildPageSpecial(Language lang);
    void ConnectPageSpecial();
    void DisconnectPageSpecial();
    void BuildPageAdvanced(Language lang);
    void ConnectPageAdvanced();
    void DisconnectPageAdvanced();
    void BuildPageLog(Language lang);
    void ConnectPageLog();
    void DisconnectPageLog();

    wxMenuItem* m_menuItemExit = nullptr;
    wxMenuItem* m_menuItemConnection = nullptr;
    wxMenuItem* m_menuItemAbout = nullptr;
};
