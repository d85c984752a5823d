/*
 * Builds the interface dialog's controls inside one static box: a name field, a port choice with a
 * Check button, and the standard buttons (Help only for the updater). The texts and the choice's
 * minimum width come from one of three tables chosen by variant and language. The constructor
 * binds five control events to virtual handlers that derived classes override, and the destructor
 * unbinds the same five.
 */
#include "DialogComm.h"

#include <wx/statbox.h>

namespace {

// The constructor reads every field of this table.
struct DialogCommTexts {
    const wchar_t* box;
    const wchar_t* nameLabel;
    const wchar_t* initialName;
    const wchar_t* selectionLabel;
    const wchar_t* check;
    const wchar_t* checkTip;
    int choiceMinWidth;  // -1: the choice's own width
};

// The updater's table is used whatever the language; its choice is at least 100 px wide.
const DialogCommTexts kUpdater = {
    .box = L"Communication",
    .nameLabel = L"Interface name",
    .initialName = L"no Valid COM-Port",
    .selectionLabel = L"Interface Selection",
    .check = L"Check",
    .checkTip = L"Connect Adapter and Click",
    .choiceMinWidth = 100,
};

const DialogCommTexts kEnglish = {
    .box = L"Communication",
    .nameLabel = L"Interface name",
    .initialName = L"/dev/ttyS0",
    .selectionLabel = L"Interface Selection",
    .check = L"Check",
    .checkTip = L"Plug USB-Adapter to PC then click \"Check\" to find the interface",
    .choiceMinWidth = -1,
};

const DialogCommTexts kGerman = {
    .box = L"Kommunikation",
    .nameLabel = L"Schnittstellen Name",
    .initialName = L"/dev/ttyS0",
    .selectionLabel = L"Schnittstellenauswahl",
    .check = L"Prüfen",
    .checkTip = L"Stecken Sie den USB-Adapter in den PC und klicken Sie auf Prüfen, die neu hinzu gekommene "
                L"Schnittstelle sollte die richtige sein",
    .choiceMinWidth = -1,
};

// The variant is checked before the language.
const DialogCommTexts& TextsFor(Language lang, CommDialogVariant variant)
{
    if (variant == CommDialogVariant::Updater)
        return kUpdater;  // English only
    return lang == Language::German ? kGerman : kEnglish;
}

// The choice keeps this many items; ConfigDialogComm renames them and never adds more.
constexpr int kPortChoiceItems = 13;

// The field is wide enough for a stable adapter name like this one (and so
// the dialog for its title).
constexpr const char* kWidestPortName =
    "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller_D-if00-port0";

}  // namespace

DialogComm::DialogComm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style, Language lang, CommDialogVariant variant)
    : wxDialog(parent, id, title, pos, size, style)
{
    const DialogCommTexts& texts = TextsFor(lang, variant);

    // Clears any minimum and maximum size, so the sizer's Fit below alone decides the size.
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    wxStaticBoxSizer* sbSizer = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, texts.box), wxVERTICAL);
    wxStaticBox* box = sbSizer->GetStaticBox();

    // Controls are created as children of the static box that holds them.
    m_staticText15 = new wxStaticText(box, wxID_ANY, texts.nameLabel);
    m_staticText15->Wrap(-1);
    sbSizer->Add(m_staticText15, 0, wxTOP | wxLEFT | wxRIGHT, 5);

    m_textCtrlComm = new wxTextCtrl(box, wxID_ANY, texts.initialName, wxDefaultPosition, wxDefaultSize, 0);
    // The width of the sample name plus the control's borders; Fit below makes the dialog at least
    // that wide.
    m_textCtrlComm->SetMinSize(m_textCtrlComm->GetSizeFromTextSize(m_textCtrlComm->GetTextExtent(kWidestPortName)));
    sbSizer->Add(m_textCtrlComm, 0, wxEXPAND | wxBOTTOM | wxLEFT | wxRIGHT, 5);

    m_staticText34 = new wxStaticText(box, wxID_ANY, texts.selectionLabel);
    m_staticText34->Wrap(-1);
    sbSizer->Add(m_staticText34, 0, wxALL, 5);

    wxFlexGridSizer* fgSizer = new wxFlexGridSizer(2, 2, 0, 0);
    fgSizer->SetFlexibleDirection(wxBOTH);
    fgSizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    wxArrayString items;
    for (int i = 0; i < kPortChoiceItems; ++i)
        items.Add("--");
    m_choiceComPort = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, items, 0);
    m_choiceComPort->SetSelection(0);
    // A width of -1 leaves the choice its own width; the updater asks for 100 px.
    m_choiceComPort->SetMinSize(wxSize(texts.choiceMinWidth, -1));
    fgSizer->Add(m_choiceComPort, 0, wxALL, 5);

    m_buttonCheck = new wxButton(box, wxID_ANY, texts.check);
    m_buttonCheck->SetToolTip(texts.checkTip);
    fgSizer->Add(m_buttonCheck, 0, wxALL, 5);

    sbSizer->Add(fgSizer, 1, wxEXPAND, 5);

    m_sdbSizer1 = new wxStdDialogButtonSizer();
    // The wxID_OK and wxID_CANCEL IDs let the standard button sizer place the buttons in the
    // platform's order.
    m_sdbSizer1OK = new wxButton(box, wxID_OK);
    m_sdbSizer1->AddButton(m_sdbSizer1OK);
    m_sdbSizer1Cancel = new wxButton(box, wxID_CANCEL);
    m_sdbSizer1->AddButton(m_sdbSizer1Cancel);
    if (variant == CommDialogVariant::Updater) {
        m_sdbSizer1Help = new wxButton(box, wxID_HELP);
        m_sdbSizer1->AddButton(m_sdbSizer1Help);
    }
    m_sdbSizer1->Realize();
    sbSizer->Add(m_sdbSizer1, 1, wxEXPAND, 5);

    SetSizer(sbSizer);
    Layout();
    // Fit makes the dialog the sizer's minimum size after Layout.
    sbSizer->Fit(this);

    // The member pointers name virtual functions, so overrides such as ConfigDialogComm's get the
    // events; the base versions only Skip.
    m_textCtrlComm->Bind(wxEVT_TEXT, &DialogComm::OnTextCtrlConnChanged, this);
    m_choiceComPort->Bind(wxEVT_CHOICE, &DialogComm::OnCoiceComPortClicked, this);
    m_buttonCheck->Bind(wxEVT_BUTTON, &DialogComm::OnButtonCheckClicked, this);
    m_sdbSizer1Cancel->Bind(wxEVT_BUTTON, &DialogComm::OnCommCancelButtonClicked, this);
    m_sdbSizer1OK->Bind(wxEVT_BUTTON, &DialogComm::OnCommOkButtonClicked, this);
}

DialogComm::~DialogComm()
{
    // Each Unbind repeats its Bind's exact arguments, as the match requires.
    m_textCtrlComm->Unbind(wxEVT_TEXT, &DialogComm::OnTextCtrlConnChanged, this);
    m_choiceComPort->Unbind(wxEVT_CHOICE, &DialogComm::OnCoiceComPortClicked, this);
    m_buttonCheck->Unbind(wxEVT_BUTTON, &DialogComm::OnButtonCheckClicked, this);
    m_sdbSizer1Cancel->Unbind(wxEVT_BUTTON, &DialogComm::OnCommCancelButtonClicked, this);
    m_sdbSizer1OK->Unbind(wxEVT_BUTTON, &DialogComm::OnCommOkButtonClicked, this);
}
