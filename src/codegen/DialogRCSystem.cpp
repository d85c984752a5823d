// RC-system dialog form.
#include "DialogRCSystem.h"

#include "FormBuild.h"

// The item order fixes the index that m_choiceRCSystem->GetSelection() returns to the caller.
const wchar_t* const DialogRCSystem::kItems[6] = {L"Graupner", L"Jeti",       L"Multiplex",
                                                  L"Futaba",   L"Mikado VBC", L"Others"};

const RcSystemText& DialogRCSystem::TextFor(Language lang)
{
    // German text for German, and English for every other language.
    return lang == Language::German ? kRcSystemTextDe : kRcSystemTextEn;
}

DialogRCSystem::DialogRCSystem(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style, Language lang)
    : wxDialog(parent, id, title, pos, size, style)
{
    const RcSystemText& t = TextFor(lang);
    SetSizeHints(wxDefaultSize, wxDefaultSize);

    wxStaticBoxSizer* sbSizerTop = form::Group(this, t.boxLabel);
    m_staticText15 = form::Label(this, t.prompt);
    sbSizerTop->Add(m_staticText15, 0, wxLEFT | wxRIGHT | wxTOP, 5);

    // The grid is two by two. Row one holds the choice and an empty spacer, and the button sizer
    // takes the first cell of row two.
    auto* fgSizer = new wxFlexGridSizer(2, 2, 0, 0);
    fgSizer->SetFlexibleDirection(wxBOTH);
    fgSizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    m_choiceRCSystem = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, form::Items(kItems), 0);
    // With the first item preselected, a caller reading the choice after OK gets an index, never
    // wxNOT_FOUND.
    m_choiceRCSystem->SetSelection(0);
    fgSizer->Add(m_choiceRCSystem, 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 5);
    fgSizer->Add(0, 0, 1, wxEXPAND, 5);

    m_sdbSizer1 = new wxStdDialogButtonSizer();
    m_sdbSizer1OK = new wxButton(this, wxID_OK);
    m_sdbSizer1->AddButton(m_sdbSizer1OK);
    m_sdbSizer1Cancel = new wxButton(this, wxID_CANCEL);
    m_sdbSizer1->AddButton(m_sdbSizer1Cancel);
    // Realize arranges OK and Cancel in the platform's order.
    m_sdbSizer1->Realize();
    fgSizer->Add(m_sdbSizer1, 1, wxRIGHT, 5);

    sbSizerTop->Add(fgSizer, 1, wxEXPAND, 5);
    // Keeps the size and position its caller gives (no fit, no centring),
    // but never cuts off the buttons: a client area smaller than the content
    // (the window frame counts in the size) grows to hold it.
    SetSizer(sbSizerTop);
    // For example, a caller's size of 220 by 145 might leave a 200 by 110 client area. If the
    // content needs 210 by 130, IncTo grows the client area to 210 by 130. A smaller need leaves
    // the size untouched.
    wxSize client = GetClientSize();
    const wxSize need = sbSizerTop->GetMinSize();
    if (need.x > client.x || need.y > client.y) {
        client.IncTo(need);
        SetClientSize(client);
    }
    Layout();

    // Binding comes last, because the table's accessors dereference members that exist only once
    // the controls are built.
    BindAll(true);
}

// The destructor unbinds the same table with the same arguments, which Unbind needs to find each
// binding.
DialogRCSystem::~DialogRCSystem() { BindAll(false); }

// The macro yields the member's name as a string and an accessor lambda for it, so the two cannot
// drift apart.
#define RCSYSTEM_MEMBER(name) #name, [](DialogRCSystem& d) -> wxWindow* { return d.name; }

const std::vector<DialogRCSystem::Binding>& DialogRCSystem::Bindings()
{
    static const std::vector<Binding> bindings = {
        {RCSYSTEM_MEMBER(m_choiceRCSystem), wxEVT_CHOICE, "OnChoiceRcSystemClicked",
         &DialogRCSystem::OnChoiceRcSystemClicked},
        {RCSYSTEM_MEMBER(m_sdbSizer1Cancel), wxEVT_BUTTON, "OnRcSystemCancelButtonClicked",
         &DialogRCSystem::OnRcSystemCancelButtonClicked},
        {RCSYSTEM_MEMBER(m_sdbSizer1OK), wxEVT_BUTTON, "OnRcSystemOkButtonClicked",
         &DialogRCSystem::OnRcSystemOkButtonClicked},
    };
    return bindings;
}

#undef RCSYSTEM_MEMBER

// Bind and Unbind use identical type, method and handler pointers, because Unbind matches on all
// three.
void DialogRCSystem::BindAll(bool bind)
{
    for (const Binding& b : Bindings()) {
        wxWindow* w = b.window(*this);
        if (bind)
            w->Bind(wxEventTypeTag<wxCommandEvent>(b.type), b.method, this);
        else
            w->Unbind(wxEventTypeTag<wxCommandEvent>(b.type), b.method, this);
    }
}

// Skip passes the event on. For the buttons with wxID_OK and wxID_CANCEL, wxDialog's default
// handling then ends the modal loop with that id.
void DialogRCSystem::OnChoiceRcSystemClicked(wxCommandEvent& event) { event.Skip(); }
void DialogRCSystem::OnRcSystemCancelButtonClicked(wxCommandEvent& event) { event.Skip(); }
void DialogRCSystem::OnRcSystemOkButtonClicked(wxCommandEvent& event) { event.Skip(); }
