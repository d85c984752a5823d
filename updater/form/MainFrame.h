// The updater's main-window form: creates the controls and binds their events
// to virtual handlers that only let the events pass on.
#pragma once

#include <span>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The updater's own names, apart from the configuration tool's form of the
// same name.
namespace escupdate {

class MainFrame : public wxFrame {
public:
    using Handler = void (MainFrame::*)(wxCommandEvent&);

    // One binding of the form: a menu item's selection, bound on the frame by
    // the item's id, or a button's click, bound on the button.
    struct Binding {
        const char* handlerName;
        wxMenuItem* MainFrame::*menuItem;  // null for a button
        wxButton* MainFrame::*button;      // null for a menu item
        Handler handler;
    };
    // Every binding, in the order they are made (and undone).
    static std::span<const Binding> Bindings();

    MainFrame(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL);
    ~MainFrame() override;

protected:
    wxMenuBar* m_menubar;
    wxMenu* m_menuFile;
    wxMenu* m_menuConfig;
    wxMenu* m_menuHelp;
    wxPanel* m_panelGeneral;
    wxButton* m_buttonConnect;
    wxButton* m_buttonUpdate;
    wxCheckBox* m_checkBoxPreserveConfig;
    wxFlexGridSizer* fgSizer10;
    wxTextCtrl* m_textCtrlSN;
    wxTextCtrl* m_textCtrlStatus;
    wxStaticText* m_staticTextType;
    wxTextCtrl* m_textCtrlType;
    wxStaticText* m_staticText53;
    wxTextCtrl* m_textCtrlVersion;
    wxStaticText* m_staticTextOldVersion;
    wxTextCtrl* m_textCtrlOldVersion;
    wxPanel* m_panelLogo;
    wxTextCtrl* m_textCtrlFile;
    wxGauge* m_gaugeProcessing;
    wxMenuItem* m_menuItemLoad;

    virtual void OnMenuLoadClicked(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMenuExitClicked(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMenuConnection(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMenuAbout(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMenuSpecialInfo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnButtonConnectClicked(wxCommandEvent& event) { event.Skip(); }
    virtual void OnButtonUpdateClicked(wxCommandEvent& event) { event.Skip(); }

private:
    // The menu items without a member of their own in the form's interface.
    wxMenuItem* m_menuItemExit;
    wxMenuItem* m_menuItemConnection;
    wxMenuItem* m_menuItemAbout;
    wxMenuItem* m_menuItemSpecialInfo;

    void BuildMenus();
    void BuildLayout();
    void ApplyBindings(bool bind);
};

}  // namespace escupdate
