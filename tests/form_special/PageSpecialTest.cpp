// The Special page: every control in both languages, the sizer tree with its
// grids, placements and member sizers, what GTK shows for values created
// below their minimum, and a layout with nothing cut off or overlapping.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FormFixture.h"

using formcheck::Control;
using formcheck::kSame;

namespace {

// Getter handed to each Special-page Control; it yields the Special panel, where these controls
// belong.
wxWindow* Special(MainFrame& f) { return f.m_panelSpecial; }

// The 51 entries follow the four groups of the page in order, with the RPM calculator inside the
// gear group. For spin controls, Label gives the text shown in the entry, which GTK fills from the
// value.
std::vector<Control> SpecialControls()
{
    return {
        // "Speed control"
        Control(FORM_MEMBER(m_radioBoxRpm), "wxRadioBox", Special)
            .Label(L"RPM-Control", L"Drehz. Regler")
            .Choices({L"Off", L"Gov.(Heli) ", L"Gov. store(Heli)"})
            .Value(0),
        Control(FORM_MEMBER(m_checkBoxGovStoreTeachedIn), "wxCheckBox", Special)
            .Label(L"Gov. Store teached in", L"Gov. Store eingelernt")
            .Value(0),
        Control(FORM_MEMBER(m_staticTextPGain1), "wxStaticText", Special).Label(L"P-Value", L"P-Wert"),
        // Created with 0 below the minimum 1: GTK holds and shows 1.
        Control(FORM_MEMBER(m_spinCtrlGovPValue), "wxSpinCtrl", Special).Range(1, 10).Value(1).Label(L"1"),
        Control(FORM_MEMBER(m_staticTextIGain1), "wxStaticText", Special).Label(L"I-Value", L"I-Wert"),
        Control(FORM_MEMBER(m_spinCtrlGovIValue), "wxSpinCtrl", Special).Range(1, 10).Value(1).Label(L"1"),
        Control(FORM_MEMBER(m_staticTextMotConst), "wxStaticText", Special)
            .Label(L"Motor const.", L"Motor Konst.")
            .Tip(L"represents the kv of the motor", L"Repräsentiert das Kv(nicht absolut) des Motors"),
        Control(FORM_MEMBER(m_textCtrlMotConst), "wxTextCtrl", Special).Label(L"").Disabled(),
        Control(FORM_MEMBER(m_staticTextPGain), "wxStaticText", Special).Label(L"P-Gain", L"P-Wert"),
        Control(FORM_MEMBER(m_textCtrlPGain), "wxTextCtrl", Special).Label(L"").Disabled(),
        Control(FORM_MEMBER(m_staticTextIGain), "wxStaticText", Special).Label(L"I-Gain", L"I-Wert"),
        Control(FORM_MEMBER(m_textCtrlIGain), "wxTextCtrl", Special).Label(L"").Disabled(),
        Control(FORM_MEMBER(m_staticTextPt1Gain), "wxStaticText", Special).Label(L"Kpt1"),
        Control(FORM_MEMBER(m_textCtrlPt1Gain), "wxTextCtrl", Special).Label(L"").Disabled(),
        Control(FORM_MEMBER(m_staticTextPt1Trim), "wxStaticText", Special).Label(L"1/T pt1"),
        Control(FORM_MEMBER(m_spinCtrlPt1), "wxSpinCtrl", Special).Range(1, 255).Value(78).Label(L"78"),
        Control(FORM_MEMBER(m_staticTextGovSpeed), "wxStaticText", Special).Label(L"Gov. Speed(ms)"),
        Control(FORM_MEMBER(m_textCtrlGovSpeed), "wxTextCtrl", Special).Label(L"").Disabled(),

        // "Gear settings"
        Control(FORM_MEMBER(m_staticTextPoles), "wxStaticText", Special)
            .Label(L"Magnets (poles)", L"Magnetanzahl (Pole)"),
        Control(FORM_MEMBER(m_spinCtrlPoles), "wxSpinCtrl", Special)
            .Range(2, 200)
            .Value(2)
            .Tip(L"Motor polepairs times 2(count of magnets)",
                 L"Motor Polpaarzahlx2 bzw. Anzahl einzelner Pole/Magnete"),
        Control(FORM_MEMBER(m_staticTextMotPinTooth), "wxStaticText", Special)
            .Label(L"Motor pin. tooth", L"Motorritzel Zähnezahl"),
        Control(FORM_MEMBER(m_spinCtrlMotPinTooths), "wxSpinCtrl", Special)
            .Range(1, 255)
            .Value(1)
            .Tip(L"Pinion tooth count", L"Ritzel Zähnezahl (1 wenn kein Getriebe)"),
        Control(FORM_MEMBER(m_staticTextMainPinTooth), "wxStaticText", Special)
            .Label(L"Main pin. tooth", L"Haupzahnrad Zähnezahl"),
        Control(FORM_MEMBER(m_spinCtrlMainPinTooths), "wxSpinCtrl", Special)
            .Range(1, 1800)
            .Value(1)
            .Tip(L"Main tooth count", L"Hauptzahnrad, Anzahl Zähne (1 wenn kein Getriebe)"),
        Control(FORM_MEMBER(m_staticText86), "wxStaticText", Special)
            .Label(L"Act. Gear ratio", L"Übersetzung")
            .Tip(L"resulting gear ratio",
                 L"Resultierende Getriebeübersetzung, hinweis: Bei mehrstufigen getrieben ist mit dem verhältnis "
                 L"von Ritzel und Hauptzahnrad das Verhältnis einzustellen"),
        Control(FORM_MEMBER(m_staticText90), "wxStaticText", Special).Label(L"1:"),
        Control(FORM_MEMBER(m_textCtrlGearRatio), "wxTextCtrl", Special).Label(L"1").Disabled(),
        Control(FORM_MEMBER(m_staticline17), "wxStaticLine", Special),
        Control(FORM_MEMBER(m_staticline181), "wxStaticLine", Special),
        Control(FORM_MEMBER(m_staticText23), "wxStaticText", Special).Label(L"Throttle (%)", L"Drossel (%)"),
        Control(FORM_MEMBER(m_spinCtrlDemand), "wxSpinCtrl", Special)
            .Range(0, 100)
            .Value(83)
            .Tip(L"ESC-Setpoint for RPM estimation",
                 L"Regleröffnung für die zu berechnene Drehzahl: Gov. Store muss eingelernt sein!"),
        Control(FORM_MEMBER(m_buttonCalcRpm), "wxButton", Special).Label(L"Calculate", L"Berechnen").Disabled(),
        Control(FORM_MEMBER(m_staticText24), "wxStaticText", Special).Label(L"RPM"),
        Control(FORM_MEMBER(m_textCtrlResultRpm), "wxTextCtrl", Special)
            .Label(L"")
            .Tip(L"For calculating RPM \"Gov. store\" must be set and teached in at 100% throttle! Otherwise the "
                 L"values are not correct!",
                 L"Rotordrehzahl bei obenstehender Regleröffnung im aktuellen Gov. Store"),

        // "Stick values"
        Control(FORM_MEMBER(m_staticTextStZero), "wxStaticText", Special)
            .Label(L"Stick Zero(µs)", L"Knüppelnull(µs)"),
        Control(FORM_MEMBER(m_spinCtrlStZero), "wxSpinCtrl", Special)
            .Range(600, 1900)
            .Value(1000)
            .Label(L"1000")
            .Tip(L"Stick neutral setting", L"Experteneinstellung!\nFeinanpassung Knüppelneutralstellung"),
        Control(FORM_MEMBER(m_staticTextStRange), "wxStaticText", Special)
            .Label(L"Stick Range(µs)", L"Knüppelweg(µs)"),
        Control(FORM_MEMBER(m_spinCtrlStRange), "wxSpinCtrl", Special)
            .Range(300, 1500)
            .Value(1000)
            .Label(L"1000")
            .Help(L"Wirksamer Gasbereich ab Neutralstellung",
                  L"Experteneinstellung!\nWirksamer Gasbereich ab Neutralstellung"),
        Control(FORM_MEMBER(m_staticTextPpmPeriod), "wxStaticText", Special)
            .Label(L"Ppm-Period(us)", L"Ppm-Periode(us)"),
        Control(FORM_MEMBER(m_spinCtrlPpmPeriod), "wxSpinCtrl", Special)
            .Range(2500, 65000)
            .Value(18000)
            .Label(L"18000")
            .Tip(L"PPM-Period in us if not using Gov. Modes this has a great impact to the calculated throttle "
                 L"response!!",
                 L"Impuls-Periodendauer (Gemessen oder Manuell eingestellt) Hat bei abgeschalteter "
                 L"Drehzahlregelung Einfluss auf die Geschwindigkeit der Gasannahme!\n Muss normalerweise NIEMALS "
                 L"eingestellt werden dient nur als Anzeige"),
        Control(FORM_MEMBER(m_staticlineStickVal), "wxStaticLine", Special),
        Control(FORM_MEMBER(m_staticlineStickVal2), "wxStaticLine", Special),
        Control(FORM_MEMBER(m_checkBoxEnaRev), "wxCheckBox", Special)
            .Label(L"Enable Reverse\n(NAVY only)", L"Erlaube Rückw.\n(NAVY only)")
            .Value(0)
            .Disabled(),

        // "Motor Parameter(FOC)"
        Control(FORM_MEMBER(m_staticTextKv), "wxStaticText", Special).Label(L"Kv"),
        Control(FORM_MEMBER(m_textCtrlMotoKv), "wxTextCtrl", Special).Label(L""),
        Control(FORM_MEMBER(m_staticText105), "wxStaticText", Special).Label(L"1/Ri"),
        Control(FORM_MEMBER(m_textCtrlRiReziprok), "wxTextCtrl", Special).Label(L""),
        Control(FORM_MEMBER(m_staticText106), "wxStaticText", Special).Label(L"Li"),
        Control(FORM_MEMBER(m_textCtrlLi), "wxTextCtrl", Special).Label(L""),
        Control(FORM_MEMBER(m_staticText107), "wxStaticText", Special).Label(L"Obs.Gain"),
        Control(FORM_MEMBER(m_textCtrlObsGain), "wxTextCtrl", Special).Label(L""),
    };
}

// One node of the page's sizer tree as the page description gives it: a
// control, or a sizer with its children. Flags are the described ones;
// `ignored` names the alignment flags among them that the toolkit ignores in
// that place and that the form therefore leaves out.
struct Node {
    // Window is a leaf control, Box a plain wxBoxSizer, Grid a wxFlexGridSizer and Group a
    // vertical wxStaticBoxSizer with a title.
    enum Kind { Window, Box, Grid, Group };
    Kind kind = Window;
    // Appended to the trace path so that a failure names where in the tree it happened.
    const char* name = "";
    // Set only for Window nodes, by W through the CTRL macro.
    formcheck::Getter window;
    // When set, the sizer found in the tree must also be stored in this frame member.
    std::function<wxSizer*(MainFrame&)> member;  // a member sizer, if any
    int proportion = 0;
    int flags = 0;
    // Must be a subset of flags; the item is expected to carry flags without these bits.
    int ignored = 0;
    // Read only for Box nodes; rows, cols and growMode are read only for Grid nodes.
    int orient = wxVERTICAL;
    int rows = 0, cols = 0;
    wxFlexSizerGrowMode growMode = wxFLEX_GROWMODE_SPECIFIED;
    // The default size means no check; otherwise only the width is checked, as a lower bound.
    wxSize minSize = wxDefaultSize;
    // Read only for Group nodes and compared with the static box label in the current language.
    formcheck::Text title;
    std::vector<Node> children;

    // Chainable setters, each returning the node so they can be applied after W, Grid or Group.
    Node& Ignored(int f) { ignored = f; return *this; }
    Node& Member(std::function<wxSizer*(MainFrame&)> m) { member = std::move(m); return *this; }
    Node& GrowNone() { growMode = wxFLEX_GROWMODE_NONE; return *this; }
    Node& MinSize(wxSize s) { minSize = s; return *this; }
};

// Expands to two arguments, the member name as text and a getter, so W(CTRL(x), ...) fills both
// the node name and its window getter.
#define CTRL(name) #name, [](MainFrame& f) -> wxWindow* { return f.name; }
// Getter for a member sizer, passed to Node::Member.
#define SIZER(name) [](MainFrame& f) -> wxSizer* { return f.name; }

// Leaf node for one control with its sizer item proportion and flags.
Node W(const char* name, formcheck::Getter get, int proportion, int flags)
{
    Node n;
    n.kind = Node::Window;
    n.name = name;
    n.window = std::move(get);
    n.proportion = proportion;
    n.flags = flags;
    return n;
}

// A grid keeps wxFLEX_GROWMODE_SPECIFIED unless GrowNone is chained.
Node Grid(int rows, int cols, int proportion, int flags, std::vector<Node> children)
{
    Node n;
    n.kind = Node::Grid;
    n.name = "grid";
    n.rows = rows;
    n.cols = cols;
    n.proportion = proportion;
    n.flags = flags;
    n.children = std::move(children);
    return n;
}

Node Box(int orient, int proportion, int flags, std::vector<Node> children)
{
    Node n;
    n.kind = Node::Box;
    n.name = "box";
    n.orient = orient;
    n.proportion = proportion;
    n.flags = flags;
    n.children = std::move(children);
    return n;
}

// A group's title is given per language; kSame as the German text marks a title that is the same
// in both.
Node Group(const wchar_t* en, const wchar_t* de, int proportion, int flags, std::vector<Node> children)
{
    Node n;
    n.kind = Node::Group;
    n.name = "group";
    n.title = {en, de};
    n.proportion = proportion;
    n.flags = flags;
    n.children = std::move(children);
    return n;
}

// Flags for most left-column labels: no right border, centred in their row.
constexpr int kLabelFlags = wxLEFT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL;

// The expected sizer tree of the Special page: a 4-column top grid holding the groups Speed
// control, Gear settings, Stick values and Motor Parameter(FOC). Gear settings nests a fifth
// group, the RPM calculator, so 5 static boxes hold 51 controls in all.
Node SpecialTree()
{
    Node speedControl = Group(
        L"Speed control", kSame, 0, wxEXPAND,
        {
            W(CTRL(m_radioBoxRpm), 0, wxTOP | wxBOTTOM | wxEXPAND),
            W(CTRL(m_checkBoxGovStoreTeachedIn), 0, wxALL),
            Grid(3, 2, 0, 0,
                 {
                     W(CTRL(m_staticTextPGain1), 0, kLabelFlags),
                     W(CTRL(m_spinCtrlGovPValue), 0, wxALL),
                     W(CTRL(m_staticTextIGain1), 0, kLabelFlags),
                     W(CTRL(m_spinCtrlGovIValue), 0, wxALL),
                 })
                .GrowNone(),
            Grid(12, 2, 1, wxEXPAND,
                 {
                     W(CTRL(m_staticTextMotConst), 0, kLabelFlags),
                     W(CTRL(m_textCtrlMotConst), 0, wxALL),
                     W(CTRL(m_staticTextPGain), 0, kLabelFlags),
                     W(CTRL(m_textCtrlPGain), 0, wxALL),
                     W(CTRL(m_staticTextIGain), 0, kLabelFlags),
                     W(CTRL(m_textCtrlIGain), 0, wxALL),
                     W(CTRL(m_staticTextPt1Gain), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                     W(CTRL(m_textCtrlPt1Gain), 0, wxALL),
                     W(CTRL(m_staticTextPt1Trim), 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL),
                     W(CTRL(m_spinCtrlPt1), 0, wxALL),
                     W(CTRL(m_staticTextGovSpeed), 0, kLabelFlags),
                     W(CTRL(m_textCtrlGovSpeed), 0, wxALL),
                 })
                .Member(SIZER(fgSizerGovExpertParams)),
        });

    Node gear = Group(
        L"Gear settings", L"Getriebeeinstellungen", 1, wxEXPAND,
        {
            Grid(5, 2, 0, 0,
                 {
                     W(CTRL(m_staticTextPoles), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                     W(CTRL(m_spinCtrlPoles), 0, wxALL),
                     W(CTRL(m_staticTextMotPinTooth), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                     W(CTRL(m_spinCtrlMotPinTooths), 0, wxALL),
                     W(CTRL(m_staticTextMainPinTooth), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                     W(CTRL(m_spinCtrlMainPinTooths), 0, wxALL),
                     W(CTRL(m_staticText86), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                     Box(wxHORIZONTAL, 0, 0,
                         {
                             W(CTRL(m_staticText90), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                             W(CTRL(m_textCtrlGearRatio), 0, wxRIGHT | wxTOP | wxBOTTOM | wxEXPAND),
                         }),
                     W(CTRL(m_staticline17), 0, wxALL | wxEXPAND),
                     W(CTRL(m_staticline181), 0, wxALL | wxEXPAND),
                 }),
            Grid(1, 3, 0, 0,
                 {
                     Group(L"RPM-Calculator", L"RPM-Rechner", 1, wxEXPAND,
                           {
                               Grid(2, 2, 0, 0,
                                    {
                                        W(CTRL(m_staticText23), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                                        W(CTRL(m_spinCtrlDemand), 0, wxALL),
                                    }),
                               W(CTRL(m_buttonCalcRpm), 0, wxALL | wxEXPAND | wxALIGN_CENTER_HORIZONTAL)
                                   .Ignored(wxALIGN_CENTER_HORIZONTAL),
                               Box(wxHORIZONTAL, 1, wxEXPAND,
                                   {
                                       W(CTRL(m_staticText24), 0,
                                         wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL),
                                       W(CTRL(m_textCtrlResultRpm), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL)
                                           .Ignored(wxALIGN_CENTER_VERTICAL),
                                   }),
                           }),
                 })
                .GrowNone(),
        });

    Node stick = Group(L"Stick values", L"Knüppelwerte", 0, wxLEFT | wxEXPAND,
                       {
                           Grid(6, 1, 0, wxEXPAND,
                                {
                                    W(CTRL(m_staticTextStZero), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                                    W(CTRL(m_spinCtrlStZero), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND),
                                    W(CTRL(m_staticTextStRange), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                                    W(CTRL(m_spinCtrlStRange), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND),
                                    W(CTRL(m_staticTextPpmPeriod), 0, wxALL),
                                    W(CTRL(m_spinCtrlPpmPeriod), 0, wxALL),
                                })
                               .MinSize(wxSize(100, -1)),
                           W(CTRL(m_staticlineStickVal), 0, wxALL | wxEXPAND),
                           W(CTRL(m_staticlineStickVal2), 0, wxALL | wxEXPAND),
                           W(CTRL(m_checkBoxEnaRev), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND),
                       })
                     .Member(SIZER(sbSizerStickValues));

    Node motor = Group(L"Motor Parameter(FOC)", kSame, 1, wxEXPAND,
                       {
                           Grid(2, 2, 1, wxEXPAND,
                                {
                                    W(CTRL(m_staticTextKv), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                                    W(CTRL(m_textCtrlMotoKv), 0, wxALL),
                                    W(CTRL(m_staticText105), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                                    W(CTRL(m_textCtrlRiReziprok), 0, wxALL),
                                    W(CTRL(m_staticText106), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                                    W(CTRL(m_textCtrlLi), 0, wxALL),
                                    W(CTRL(m_staticText107), 0, wxALL | wxALIGN_CENTER_VERTICAL),
                                    W(CTRL(m_textCtrlObsGain), 0, wxALL),
                                })
                               .Member(SIZER(fgSizerMotorSpecific)),
                       })
                     .Member(SIZER(sbSizerMotorSpecific));

    // The top grid has room for 12 cells but holds only the four groups.
    return Grid(3, 4, 0, 0, {speedControl, gear, stick, motor}).Member(SIZER(fgSizerSpecial));
}

// Walks the live sizer tree along the described one. `box` is the static box
// of the innermost group, which every control of the group lies within.
class TreeCheck {
public:
    TreeCheck(MainFrame& frame, Language lang) : f(frame), lang(lang) {}

    // Checks one sizer against its node, then each child item through Item, which recurses back
    // here for nested sizers. A fatal assert ends only the current call, so the walk goes on with
    // the siblings. The path grows per child, for example "fgSizerSpecial/0:group/3:grid", and is
    // restored after each child.
    void Sizer(const Node& n, wxSizer* s, wxStaticBox* box)
    {
        SCOPED_TRACE(path);
        ASSERT_NE(s, nullptr);
        if (n.member) {
            EXPECT_EQ(n.member(f), s) << "member sizer";
        }
        switch (n.kind) {
        case Node::Group: {
            // A group must be a static box sizer; its box becomes the frame against which every
            // deeper control is checked, until an inner group replaces it.
            auto* sb = dynamic_cast<wxStaticBoxSizer*>(s);
            ASSERT_NE(sb, nullptr);
            EXPECT_EQ(sb->GetOrientation(), wxVERTICAL);
            box = sb->GetStaticBox();
            EXPECT_EQ(box->GetLabel(), n.title.For(lang));
            EXPECT_EQ(box->GetParent(), f.m_panelSpecial);
            EXPECT_TRUE(box->IsShown());
            // Counted so the test can require exactly 5 groups.
            ++boxes;
            break;
        }
        case Node::Box: {
            auto* bs = dynamic_cast<wxBoxSizer*>(s);
            ASSERT_NE(bs, nullptr);
            EXPECT_EQ(dynamic_cast<wxStaticBoxSizer*>(s), nullptr);
            EXPECT_EQ(bs->GetOrientation(), n.orient);
            break;
        }
        case Node::Grid: {
            auto* g = dynamic_cast<wxFlexGridSizer*>(s);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->GetCols(), n.cols);
            // A grid described with fewer cells than items is made with 0
            // rows, so that its rows grow with the items.
            const bool tooSmall = static_cast<int>(n.children.size()) > n.rows * n.cols;
            EXPECT_EQ(g->GetRows(), tooSmall ? 0 : n.rows);
            EXPECT_EQ(g->GetVGap(), 0);
            EXPECT_EQ(g->GetHGap(), 0);
            EXPECT_EQ(g->GetFlexibleDirection(), wxBOTH);
            EXPECT_EQ(g->GetNonFlexibleGrowMode(), n.growMode);
            // No row or column may be growable; GetEffectiveRowsCount is used because GetRows can
            // be 0.
            for (int c = 0; c < n.cols; ++c)
                EXPECT_FALSE(g->IsColGrowable(c)) << c;
            for (int r = 0; r < g->GetEffectiveRowsCount(); ++r)
                EXPECT_FALSE(g->IsRowGrowable(r)) << r;
            break;
        }
        case Node::Window:
            FAIL() << "a control described as a sizer";
        }
        // The toolkit keeps a sizer's own minimum only within the larger of it
        // and what its items need.
        if (n.minSize != wxDefaultSize) {
            // Only the stick grid sets one, 100 wide; its live minimum can be wider if its spins
            // need more.
            EXPECT_GE(s->GetMinSize().x, n.minSize.x);
        }
        // A fatal failure on the item count skips the children, since indexing them would not
        // match the description.
        ASSERT_EQ(s->GetItemCount(), n.children.size());
        for (size_t i = 0; i < n.children.size(); ++i) {
            const Node& c = n.children[i];
            wxSizerItem* item = s->GetItem(i);
            const std::string saved = path;
            path += "/" + std::to_string(i) + ":" + c.name;
            Item(c, item, box);
            path = saved;
        }
    }

    // Totals over the whole walk, read by the test afterwards: leaf controls seen and static boxes
    // seen.
    int controls = 0;
    int boxes = 0;

private:
    // Checks one item: proportion, flags less the ignored bits, and a border of 5 for every item.
    // Sizer items recurse into Sizer with the same group box. Control items must hold the
    // described window and, after layout, lie wholly inside their group's static box rectangle.
    void Item(const Node& n, wxSizerItem* item, wxStaticBox* box)
    {
        SCOPED_TRACE(path);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetProportion(), n.proportion);
        // Fails when the description lists an ignored flag that is not among its own flags.
        EXPECT_EQ(n.ignored & ~n.flags, 0) << "an ignored flag the description does not give";
        EXPECT_EQ(item->GetFlag(), n.flags & ~n.ignored);
        EXPECT_EQ(item->GetBorder(), 5);
        if (n.kind != Node::Window) {
            ASSERT_TRUE(item->IsSizer());
            Sizer(n, item->GetSizer(), box);
            return;
        }
        ASSERT_TRUE(item->IsWindow());
        wxWindow* w = n.window(f);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(item->GetWindow(), w);
        ++controls;
        // Within the frame of its group, after the layout.
        if (box) {
            const wxRect inside = box->GetRect();
            EXPECT_TRUE(inside.Contains(w->GetRect())) << "outside its group " << box->GetLabel();
        }
    }

    MainFrame& f;
    Language lang;
    std::string path = "fgSizerSpecial";
};

using SpecialPage = FormTest;

TEST_P(SpecialPage, EveryControlAsDescribed)
{
    const auto rows = SpecialControls();
    // Guards the table itself, so a dropped or duplicated entry shows up as a count change.
    EXPECT_EQ(rows.size(), 51u);
    for (const Control& row : rows)
        formcheck::CheckControl(*frame, row, lang());
}

// The whole tree: every sizer, its kind, grid and group title, every item's
// place, proportion, flags and border, the member sizers, and nothing else on
// the panel.
TEST_P(SpecialPage, SizerTreeAsDescribed)
{
    wxPanel* page = frame->m_panelSpecial;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSizer(), frame->fgSizerSpecial);
    TreeCheck check(*frame, lang());
    // The walk starts with no box, because the top grid belongs to no group.
    check.Sizer(SpecialTree(), page->GetSizer(), nullptr);
    EXPECT_EQ(check.controls, 51);
    EXPECT_EQ(check.boxes, 5);
    // 56 is the 51 controls plus the 5 static boxes, so the panel may hold no other child window.
    EXPECT_EQ(page->GetChildren().size(), 56u);
}

// The four groups sit side by side in the first row of the page's grid.
TEST_P(SpecialPage, GroupsSideBySideInTheFirstRow)
{
    wxFlexGridSizer* grid = frame->fgSizerSpecial;
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetItemCount(), 4u);
    EXPECT_EQ(grid->GetCols(), 4);
    // -1 marks that no group has been seen yet; the first box's top edge becomes the row's top.
    int top = -1;
    int right = 0;
    for (size_t i = 0; i < 4; ++i) {
        auto* group = dynamic_cast<wxStaticBoxSizer*>(grid->GetItem(i)->GetSizer());
        ASSERT_NE(group, nullptr) << i;
        const wxRect r = group->GetStaticBox()->GetRect();
        if (top < 0)
            top = r.y;
        EXPECT_EQ(r.y, top) << i;
        // Each box must start no further left than the right edge of the box before it, so the
        // four run left to right.
        EXPECT_GE(r.x, right) << i;
        right = r.GetRight();
    }
}

TEST_P(SpecialPage, NotebookPageTwo)
{
    wxNotebook* nb = frame->m_notebook2;
    // At least two pages are needed before page 1 is read.
    ASSERT_GE(nb->GetPageCount(), 2u);
    EXPECT_EQ(nb->GetPage(1), frame->m_panelSpecial);
    EXPECT_EQ(nb->GetPageText(1), lang() == Language::German ? L"Spezielles" : L"Special");
    EXPECT_EQ(frame->m_panelSpecial->GetParent(), nb);
    EXPECT_TRUE(frame->m_panelSpecial->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(nb->GetSelection(), 0) << "the General page stays selected";
}

// The reverse check box's label breaks into two lines: it stands taller than
// the one-line check box above it.
TEST_P(SpecialPage, ReverseLabelHasTwoLines)
{
    const wxString label = frame->m_checkBoxEnaRev->GetLabel();
    // Exactly one line break, so the label has two lines.
    EXPECT_EQ(label.Freq('\n'), 1) << label;
    // The two-line label must make the check box taller than the one-line Gov. Store check box.
    EXPECT_GT(frame->m_checkBoxEnaRev->GetBestSize().y, frame->m_checkBoxGovStoreTeachedIn->GetBestSize().y);
}

// Spin controls are never narrower than GTK draws them; the PT1 spin keeps its
// width of 80 where GTK needs no more.
TEST_P(SpecialPage, SpinControlsAreAtLeastAsWideAsGtkDrawsThem)
{
    for (wxSpinCtrl* spin : {frame->m_spinCtrlGovPValue, frame->m_spinCtrlGovIValue, frame->m_spinCtrlPt1,
                             frame->m_spinCtrlPoles, frame->m_spinCtrlMotPinTooths, frame->m_spinCtrlMainPinTooths,
                             frame->m_spinCtrlDemand, frame->m_spinCtrlStZero, frame->m_spinCtrlStRange,
                             frame->m_spinCtrlPpmPeriod})
        EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x) << spin->GetValue();
    // On top of the best-size check, the PT1 spin must keep a width of at least 80.
    EXPECT_GE(frame->m_spinCtrlPt1->GetSize().x, 80);
}

// A value typed or set below the minimum of the governor spins stays at 1,
// as at creation.
TEST_P(SpecialPage, GovernorSpinsClampToTheirRange)
{
    for (wxSpinCtrl* spin : {frame->m_spinCtrlGovPValue, frame->m_spinCtrlGovIValue}) {
        // With range 1 to 10, setting 0 must read back 1 and setting 11 must read back 10.
        spin->SetValue(0);
        EXPECT_EQ(spin->GetValue(), 1);
        spin->SetValue(11);
        EXPECT_EQ(spin->GetValue(), 10);
    }
}

// With the page selected, every control lies within the page and no two
// controls overlap (static boxes frame controls and are left out).
TEST_P(SpecialPage, NothingClippedOrOverlapping)
{
    // The page is selected and events are pumped first, so it is shown and laid out before
    // positions are read.
    frame->m_notebook2->SetSelection(1);
    guitest::Pump();
    // Expects the 51 controls and 5 boxes counted by the tree walk, with groups nested inside
    // groups.
    formcheck::CheckPageLayout(frame->m_panelSpecial, frame->fgSizerSpecial, 51, 5, /*nestedGroups=*/true);
}

// For review only: the frame with the Special page, never compared by pixel.
TEST_P(SpecialPage, Screenshot)
{
    frame->m_notebook2->SetSelection(1);
    // About half a second of pumping lets GTK draw the newly selected page before the capture.
    for (int i = 0; i < 25; ++i) {
        guitest::Pump(1);
        wxMilliSleep(20);
    }
    const wxString path =
        guitest::Screenshot(frame, lang() == Language::German ? "main_special_de" : "main_special_en");
    EXPECT_FALSE(path.empty());
}

INSTANTIATE_FOR_BOTH_LANGUAGES(SpecialPage);

}  // namespace
