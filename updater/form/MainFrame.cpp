/*
 * Builds the updater's main window. It creates a menu bar and a panel with three rows: the
 * buttons, then the serial, status, version and logo boxes, then the file box and gauge. A static
 * table then binds the menu items and buttons to the form's virtual handlers. The constructor
 * needs this order because ApplyBindings dereferences the member pointers that BuildMenus and
 * BuildLayout set. The destructor walks the same table to unbind. The status, type and file boxes
 * take their minimum sizes from character metrics or sample texts. The frame's minimum follows the
 * fitted content.
 */
#include "MainFrame.h"

#include <algorithm>

#include <wx/font.h>
#include <wx/statbox.h>

#include "MainFrameText.h"
#include "TypeLookup.h"
#include "WidgetLook.h"

namespace {

// Given as the border of every Add call; it only takes effect on the sides named in each item's
// flags, so items added with flags 0 get none.
constexpr int kBorder = 5;

// The status box shows this many characters per line (the longest message,
// the tool-too-old one, has 60) and this many lines (a connect that saves
// the configuration writes 11) whole.
constexpr int kStatusColumns = 60;
constexpr int kStatusLines = 14;
// Room for the status box's vertical scroll bar.
constexpr int kScrollBarRoom = 16;

// The file box is wide enough for a path like this one.
constexpr const wchar_t* kUsualUpdatePath = 
    L"/home/pilot/Downloads/Zelto firmware/Harrier 95/sample#12345#001A2B3C4D.qfu";

// A flexible grid without gaps, flexible in both directions.
wxFlexGridSizer* Grid(int rows, int cols)
{
    // Both gaps are 0, so the space between items comes only from the kBorder of each item.
    auto* grid = new wxFlexGridSizer(rows, cols, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

wxStaticText* Label(wxWindow* parent, const wchar_t* text)
{
    auto* label = new wxStaticText(parent, wxID_ANY, text);
    // With -1 the label is never wrapped and stays on one line.
    label->Wrap(-1);
    return label;
}

}  // namespace

namespace escupdate {

std::span<const MainFrame::Binding> MainFrame::Bindings()
{
    // Each row sets exactly one of menuItem and button. ApplyBindings uses that to pick the frame
    // or the button as the bind target. handlerName is not read there.
    static const Binding bindings[] = {
        {"OnMenuLoadClicked", &MainFrame::m_menuItemLoad, nullptr, &MainFrame::OnMenuLoadClicked},
        {"OnMenuExitClicked", &MainFrame::m_menuItemExit, nullptr, &MainFrame::OnMenuExitClicked},
        {"OnMenuConnection", &MainFrame::m_menuItemConnection, nullptr, &MainFrame::OnMenuConnection},
        {"OnMenuAbout", &MainFrame::m_menuItemAbout, nullptr, &MainFrame::OnMenuAbout},
        {"OnMenuSpecialInfo", &MainFrame::m_menuItemSpecialInfo, nullptr, &MainFrame::OnMenuSpecialInfo},
        {"OnButtonConnectClicked", nullptr, &MainFrame::m_buttonConnect, &MainFrame::OnButtonConnectClicked},
        {"OnButtonUpdateClicked", nullptr, &MainFrame::m_buttonUpdate, &MainFrame::OnButtonUpdateClicked},
    };
    return bindings;
}

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxFrame(parent, id, title, pos, size, style, "frame")
{
    // The program's message boxes show their titles whole.
    KeepMessageBoxTitlesWhole();
    // The same 425 by 305 floor is passed to KeepMinSizeFitted after layout.
    SetSizeHints(wxSize(425, 305), wxDefaultSize);
    BuildMenus();
    BuildLayout();
    // Must come after both builders, because the table's member pointers are only valid once the
    // menu items and buttons exist.
    ApplyBindings(true);
}

// Unbinding needs the same handler, the same target and, for menus, the same id as the bind;
// walking the same table gives exactly that.
MainFrame::~MainFrame() { ApplyBindings(false); }

void MainFrame::BuildMenus()
{
    const UpdaterFormText& t = kUpdaterFormText;
    m_menubar = new wxMenuBar(0);

    m_menuFile = new wxMenu();
    m_menuItemLoad = new wxMenuItem(m_menuFile, wxID_ANY, t.menuItemLoad, wxEmptyString, wxITEM_NORMAL);
    m_menuFile->Append(m_menuItemLoad);
    // Load starts disabled in the form.
    m_menuItemLoad->Enable(false);
    m_menuItemExit = new wxMenuItem(m_menuFile, wxID_ANY, t.menuItemExit, wxEmptyString, wxITEM_NORMAL);
    m_menuFile->Append(m_menuItemExit);
    m_menubar->Append(m_menuFile, t.menuFile);

    m_menuConfig = new wxMenu();
    m_menuItemConnection = new wxMenuItem(m_menuConfig, wxID_ANY, t.menuItemConnection, wxEmptyString, wxITEM_NORMAL);
    m_menuConfig->Append(m_menuItemConnection);
    m_menubar->Append(m_menuConfig, t.menuConfig);

    m_menuHelp = new wxMenu();
    m_menuItemAbout = new wxMenuItem(m_menuHelp, wxID_ANY, t.menuItemAbout, wxEmptyString, wxITEM_NORMAL);
    m_menuHelp->Append(m_menuItemAbout);
    m_menuItemSpecialInfo = new wxMenuItem(m_menuHelp, wxID_ANY, t.menuItemSpecialInfo, wxEmptyString, wxITEM_NORMAL);
    m_menuHelp->Append(m_menuItemSpecialInfo);
    m_menubar->Append(m_menuHelp, t.menuHelp);

    SetMenuBar(m_menubar);
}

void MainFrame::BuildLayout()
{
    const UpdaterFormText& t = kUpdaterFormText;

    // A larger window gives the panel its room: the middle row takes the
    // height, the file box and the gauge the width.
    wxFlexGridSizer* fgSizerFrame = Grid(1, 1);
    // The single cell grows both ways, so a larger frame goes entirely to the panel.
    fgSizerFrame->AddGrowableRow(0);
    fgSizerFrame->AddGrowableCol(0);
    m_panelGeneral = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxFlexGridSizer* fgSizerPanel = Grid(3, 1);
    // Only the middle row takes extra height; the button row and the file row keep their fitted
    // heights.
    fgSizerPanel->AddGrowableRow(1);
    fgSizerPanel->AddGrowableCol(0);

    // Button row.
    wxFlexGridSizer* fgSizerButtons = Grid(1, 5);
    // Only three controls go into the five columns. Extra width is spread over the growable
    // columns 1 to 3, which separates the Update button and the checkbox from Connect.
    fgSizerButtons->AddGrowableCol(1);
    fgSizerButtons->AddGrowableCol(2);
    fgSizerButtons->AddGrowableCol(3);
    m_buttonConnect = new wxButton(m_panelGeneral, wxID_ANY, t.connect, wxDefaultPosition, wxSize(90, -1), 0);
    m_buttonConnect->SetToolTip(t.connectTip);
    fgSizerButtons->Add(m_buttonConnect, 0, wxALL, kBorder);
    m_buttonUpdate = new wxButton(m_panelGeneral, wxID_ANY, t.update, wxDefaultPosition, wxSize(90, -1), 0);
    m_buttonUpdate->SetToolTip(t.updateTip);
    fgSizerButtons->Add(m_buttonUpdate, 0, wxALL, kBorder);
    m_checkBoxPreserveConfig = new wxCheckBox(m_panelGeneral, wxID_ANY, t.preserveConfig);
    // Saving the configuration is on by default.
    m_checkBoxPreserveConfig->SetValue(true);
    m_checkBoxPreserveConfig->SetToolTip(t.preserveConfigTip);
    fgSizerButtons->Add(m_checkBoxPreserveConfig, 0, wxALL, kBorder);
    fgSizerPanel->Add(fgSizerButtons, 0, 0, kBorder);

    // Middle row: serial number and progress, versions and logo.
    wxFlexGridSizer* fgSizerMiddle = Grid(1, 3);
    // Stored in a member rather than a local, unlike the other sizers, so code outside this method
    // can reach it.
    fgSizer10 = Grid(1, 3);

    wxFlexGridSizer* fgSizerLeft = Grid(2, 1);
    fgSizerLeft->SetMinSize(wxSize(100, -1));
    auto* sbSizerSerial = new wxStaticBoxSizer(new wxStaticBox(m_panelGeneral, wxID_ANY, t.serialBox), wxVERTICAL);
    wxFlexGridSizer* fgSizerSerial = Grid(2, 2);
    m_textCtrlSN = new wxTextCtrl(sbSizerSerial->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                  wxSize(180, -1), 0);
    m_textCtrlSN->SetFont(wxFont(wxNORMAL_FONT->GetPointSize(), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                 wxFONTWEIGHT_NORMAL, false, wxEmptyString));
    fgSizerSerial->Add(m_textCtrlSN, 0, wxALL, kBorder);
    sbSizerSerial->Add(fgSizerSerial, 1, wxEXPAND, kBorder);
    fgSizerLeft->Add(sbSizerSerial, 1, wxEXPAND, kBorder);
    auto* sbSizerProgress =
        new wxStaticBoxSizer(new wxStaticBox(m_panelGeneral, wxID_ANY, t.progressBox), wxVERTICAL);
    m_textCtrlStatus = new StatusTextCtrl(sbSizerProgress->GetStaticBox(), wxID_ANY, wxEmptyString,
                                          wxDefaultPosition, wxSize(180, 115), wxTE_MULTILINE);
    // Worked example: with a 7 by 15 pixel character the text area is 420 by 210.
    // GetSizeFromTextSize adds the control's frame, kScrollBarRoom adds 16 to the width, and each
    // side is then held to at least 180 by 115.
    const wxSize statusText(m_textCtrlStatus->GetCharWidth() * kStatusColumns,
                            m_textCtrlStatus->GetCharHeight() * kStatusLines);
    const wxSize statusNeed = m_textCtrlStatus->GetSizeFromTextSize(statusText);
    m_textCtrlStatus->SetMinSize(wxSize(std::max(180, statusNeed.x + kScrollBarRoom), std::max(115, statusNeed.y)));
    sbSizerProgress->Add(m_textCtrlStatus, 0, wxALL, kBorder);
    // Flags 0: the status box sits in the left column at its minimum size rather than stretching
    // with it.
    fgSizerLeft->Add(sbSizerProgress, 1, 0, kBorder);
    fgSizer10->Add(fgSizerLeft, 1, wxEXPAND, kBorder);

    wxFlexGridSizer* fgSizerRight = Grid(1, 3);
    fgSizerRight->SetMinSize(wxSize(100, -1));
    auto* sbSizerVersion = new wxStaticBoxSizer(new wxStaticBox(m_panelGeneral, wxID_ANY, t.versionBox), wxVERTICAL);
    wxWindow* versionBox = sbSizerVersion->GetStaticBox();
    // The labels' vertical centring means nothing in a vertical box (wx 3.2 asserts on it).
    m_staticTextType = Label(versionBox, t.type);
    sbSizerVersion->Add(m_staticTextType, 0, wxALL, kBorder);
    m_textCtrlType = new wxTextCtrl(versionBox, wxID_ANY, wxEmptyString);
    m_textCtrlType->SetMinSize(wxSize(90, -1));
    WideEnoughFor(m_textCtrlType, UpdaterTypeTexts());
    sbSizerVersion->Add(m_textCtrlType, 0, wxALL, kBorder);
    m_staticText53 = Label(versionBox, t.updateVersion);
    sbSizerVersion->Add(m_staticText53, 0, wxALL, kBorder);
    // Shows the no-version text until a version is written into it.
    m_textCtrlVersion = new wxTextCtrl(versionBox, wxID_ANY, t.noUpdateVersion);
    m_textCtrlVersion->SetMinSize(wxSize(90, -1));
    sbSizerVersion->Add(m_textCtrlVersion, 0, wxALL, kBorder);
    m_staticTextOldVersion = Label(versionBox, t.actualVersion);
    sbSizerVersion->Add(m_staticTextOldVersion, 0, wxALL, kBorder);
    m_textCtrlOldVersion = new wxTextCtrl(versionBox, wxID_ANY, wxEmptyString);
    m_textCtrlOldVersion->SetMinSize(wxSize(90, -1));
    sbSizerVersion->Add(m_textCtrlOldVersion, 0, wxALL, kBorder);
    fgSizerRight->Add(sbSizerVersion, 1, wxEXPAND, kBorder);

    auto* sbSizerLogo = new wxStaticBoxSizer(new wxStaticBox(m_panelGeneral, wxID_ANY, wxEmptyString), wxVERTICAL);
    m_panelLogo = new wxPanel(sbSizerLogo->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Disabled, so the logo panel takes no clicks or focus.
    m_panelLogo->Enable(false);
    m_panelLogo->SetMinSize(wxSize(100, -1));
    sbSizerLogo->Add(m_panelLogo, 1, wxEXPAND | wxALL, kBorder);
    fgSizerRight->Add(sbSizerLogo, 1, wxEXPAND, kBorder);
    fgSizer10->Add(fgSizerRight, 1, wxEXPAND, kBorder);

    fgSizerMiddle->Add(fgSizer10, 1, wxEXPAND, kBorder);
    fgSizerPanel->Add(fgSizerMiddle, 1, wxEXPAND, kBorder);

    // Bottom row: the update file and the progress gauge.
    wxFlexGridSizer* fgSizerBottom = Grid(1, 2);
    fgSizerBottom->AddGrowableCol(1);
    // Disabled because the field only displays the chosen file. Its 25-pixel height matches the
    // gauge beside it.
    m_textCtrlFile = new wxTextCtrl(m_panelGeneral, wxID_ANY, t.noFile, wxDefaultPosition, wxSize(-1, 25), 0);
    m_textCtrlFile->Enable(false);
    m_textCtrlFile->SetMinSize(wxSize(302, 25));
    // WideEnoughFor takes a sequence of texts, as with UpdaterTypeTexts above, so the single
    // sample path is wrapped in a one-element array.
    const wchar_t* const usualPath[] = {kUsualUpdatePath};
    WideEnoughFor(m_textCtrlFile, usualPath);
    fgSizerBottom->Add(m_textCtrlFile, 0, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    // A range of 100 lets the worker's percent values, 0 at the start and 100 on completion, be
    // set directly.
    m_gaugeProcessing = new wxGauge(m_panelGeneral, wxID_ANY, 100, wxDefaultPosition, wxSize(-1, 25), wxGA_HORIZONTAL);
    m_gaugeProcessing->SetValue(0);
    MakeGaugeFillItsHeight(m_gaugeProcessing);
    fgSizerBottom->Add(m_gaugeProcessing, 0, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, kBorder);
    fgSizerPanel->Add(fgSizerBottom, 1, wxEXPAND, kBorder);

    m_panelGeneral->SetSizer(fgSizerPanel);
    m_panelGeneral->Layout();
    // The panel is laid out and fitted before it is added, so the frame sizer sees its full
    // minimum size.
    fgSizerPanel->Fit(m_panelGeneral);
    fgSizerFrame->Add(m_panelGeneral, 1, wxEXPAND | wxALL, kBorder);

    SetSizer(fgSizerFrame);
    Layout();
    // Fit sizes the frame to its content once. KeepMinSizeFitted below holds the minimum there.
    fgSizerFrame->Fit(this);
    // Never smaller than the contents need (nor than the size hints above).
    KeepMinSizeFitted(this, wxSize(425, 305));
}

void MainFrame::ApplyBindings(bool bind)
{
    for (const Binding& b : Bindings()) {
        if (b.menuItem) {
            // Menu events are delivered to the frame, so they are bound there and told apart by
            // the item's id.
            const int id = (this->*b.menuItem)->GetId();
            if (bind)
                Bind(wxEVT_MENU, b.handler, this, id);
            else
                Unbind(wxEVT_MENU, b.handler, this, id);
        } else {
            // Button clicks are bound on the button itself, so no id is needed to tell them apart.
            wxButton* button = this->*b.button;
            if (bind)
                button->Bind(wxEVT_BUTTON, b.handler, this);
            else
                button->Unbind(wxEVT_BUTTON, b.handler, this);
        }
    }
}

}  // namespace escupdate
