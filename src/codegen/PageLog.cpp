// Page "Log and Alarms" of the main window form. How to fill in a page: see
// the comment at the top of PageSpecial.cpp.
//
// Bindings of this page, in creation order:
//   m_buttonClearRxFails          wxEVT_BUTTON   OnButtonClearClicked
//   m_choiceFreqSi                wxEVT_CHOICE   onChoiceRpmSi
//   m_buttonCalibrateToMinimum    wxEVT_BUTTON   onButtonCalibrateToMinimumClicked
//   m_button93                    wxEVT_BUTTON   onButtonResetClicked
#include <wx/notebook.h>
#include <wx/panel.h>

#include "FormBuild.h"
#include "MainFrame.h"

void MainFrame::BuildPageLog(Language lang)
{
    const PageLogText& t = lang == Language::German ? kPageLogTextDe : kPageLogTextEn;
    m_panelLog = new wxPanel(m_notebook2, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_notebook2->AddPage(m_panelLog, t.title, false);
}

void MainFrame::ConnectPageLog() {}

void MainFrame::DisconnectPageLog() {}
