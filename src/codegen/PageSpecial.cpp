// Page "Special" of the main window form.
//
// HOWTO fill in a page (the same for Special, Advanced and Log and Alarms;
// PageGeneral.cpp is the finished example). Each page touches only its own
// files: PageX.h, PageX.cpp, codegen_en/PageXTextEn.cpp,
// codegen_de/PageXTextDe.cpp and its test folder.
// - Members: declare every control and member sizer of the page in
//   PageSpecialControls (PageSpecial.h), in creation order, each initialised
//   to nullptr. The controls whose events are bound are declared already; keep
//   their names and classes.
// - Texts: give PageSpecialText a field for every text and for every
//   difference between the language builds (selections, grid sizes, flags,
//   sizes), and fill both tables. Texts with non-ASCII characters are L"..."
//   literals (the sources are UTF-8). Tables are data only.
// - Build: BuildPageSpecial creates the panel (m_notebook2 as parent,
//   wxTAB_TRAVERSAL), then the sizers and controls in tree order with the
//   helpers of FormBuild.h (form::Group, form::Label, form::Spin, form::Items,
//   form::SelectOrNone); then SetSizer, Layout, Fit, and AddPage with the
//   title, not selected. wx 3.2 asserts where wx 2.8 did not: a grid with more
//   items than rows x columns is created with 0 rows; an alignment flag that
//   the sizer ignores (vertical centring in a vertical box, horizontal
//   alignment with wxEXPAND in a vertical box, ...) is left out; spin controls
//   go through form::Spin, which keeps them as wide as GTK can draw them.
// - Bindings: ConnectPageSpecial binds the page's control events in creation
//   order, control->Bind(type, &MainFrame::Handler, this); the handlers are
//   declared in MainFrame.h. DisconnectPageSpecial unbinds the same list in
//   the same order (the destructor calls it while the controls still exist).
// - Tests: a folder tests/form_special/ (esc_add_gui_test ... LIBS
//   form_checks) with a table of the page's controls transcribed from the
//   page description, both languages, checked through the members with
//   formcheck::CheckControl (FormChecks.h; FormFixture.h builds the shown
//   form in either language). The binding test of tests/form_main checks
//   this page's bindings as soon as the bound members are not null.
//
// Bindings of this page, in creation order:
//   m_radioBoxRpm                 wxEVT_RADIOBOX    OnRadioBoxRpmClicked
//   m_checkBoxGovStoreTeachedIn   wxEVT_CHECKBOX    onGovStoreTeachedInClicked
//   m_textCtrlMotConst            wxEVT_TEXT        OnTextCtrlMotConstUpdated
//   m_spinCtrlPt1                 wxEVT_SPINCTRL    OnSpinCtrlPwmFreqUpdated
//   m_spinCtrlMotPinTooths        wxEVT_SPINCTRL    OnGearRatioChanged
//   m_spinCtrlMainPinTooths       wxEVT_SPINCTRL    OnGearRatioChanged
//   m_buttonCalcRpm               wxEVT_BUTTON      OnButtonRpmCalcClicked
//   m_spinCtrlStZero              wxEVT_SPINCTRL    OnSpinCtrlStZeroUpdated
//   m_spinCtrlStRange             wxEVT_SPINCTRL    OnSpinCtrlRangeUpdated
//   m_spinCtrlPpmPeriod           wxEVT_SPINCTRL    OnSpinCtrlRangeUpdated
//   m_checkBoxEnaRev              wxEVT_CHECKBOX    OnCheckBoxRevClicked
#include <wx/notebook.h>
#include <wx/panel.h>

#include "FormBuild.h"
#include "MainFrame.h"

void MainFrame::BuildPageSpecial(Language lang)
{
    const PageSpecialText& t = lang == Language::German ? kPageSpecialTextDe : kPageSpecialTextEn;
    m_panelSpecial = new wxPanel(m_notebook2, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_notebook2->AddPage(m_panelSpecial, t.title, false);
}

void MainFrame::ConnectPageSpecial() {}

void MainFrame::DisconnectPageSpecial() {}
