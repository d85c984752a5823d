// Page "Advanced" of the main window form. How to fill in a page: see the
// comment at the top of PageSpecial.cpp.
//
// Bindings of this page, in creation order:
//   m_checkBoxTorqueControl                 wxEVT_CHECKBOX   OnTorqueTypeChoice
//   m_spinCtrlFineCalibrationIOffsetFract   wxEVT_SPINCTRL   OnSpinCtrlIOffsetFractUpdated
//   m_spinCtrlFineCalibrationIGain          wxEVT_SPINCTRL   OnSpinCtrlIGainUpdated
//   m_choiceTeleType                        wxEVT_CHOICE     OnChoiceTeleType
//   m_SigInType                             wxEVT_CHOICE     OnSigInTypeChoice
//   m_spinCtrlStZeroID2                     wxEVT_SPINCTRL   OnSpinCtrlStZeroUpdated
//   m_spinCtrlStRangeID2                    wxEVT_SPINCTRL   OnSpinCtrlRangeUpdated
//   m_checkBoxLockRCSetup                   wxEVT_CHECKBOX   OnCheckBoxLockSetupClicked
#include <wx/notebook.h>
#include <wx/panel.h>

#include "FormBuild.h"
#include "MainFrame.h"

void MainFrame::BuildPageAdvanced(Language lang)
{
    const PageAdvancedText& t = lang == Language::German ? kPageAdvancedTextDe : kPageAdvancedTextEn;
    m_panelAdvanced = new wxPanel(m_notebook2, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_notebook2->AddPage(m_panelAdvanced, t.title, false);
}

void MainFrame::ConnectPageAdvanced() {}

void MainFrame::DisconnectPageAdvanced() {}
