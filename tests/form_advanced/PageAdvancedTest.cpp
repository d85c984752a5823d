// The Advanced page: every control in both languages, the sizer tree with
// its placements and member sizers, the values GTK really shows, and a
// screenshot of the page.
#include <set>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FormFixture.h"

using formcheck::Control;
using formcheck::kAny;
using formcheck::kSame;

namespace {

// Passed to each Control row as the accessor of the page that the control lives on.
wxWindow* Advanced(MainFrame& f) { return f.m_panelAdvanced; }

// The page's four group boxes, in creation order, and its other windows.
std::vector<wxStaticBox*> GroupBoxes(MainFrame& f)
{
    std::vector<wxStaticBox*> boxes;
    for (wxWindow* child : f.m_panelAdvanced->GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            boxes.push_back(box);
    return boxes;
}

// Every non-box child of the page, labels and static lines included. HoldsNothingElse matches
// these against the table.
std::vector<wxWindow*> PageControls(MainFrame& f)
{
    std::vector<wxWindow*> controls;
    for (wxWindow* child : f.m_panelAdvanced->GetChildren())
        if (!dynamic_cast<wxStaticBox*>(child))
            controls.push_back(child);
    return controls;
}

// Index 0 is "Not Used" and index n is "Addr n", so the Value(n) of each address choice below
// selects "Addr n". For example, U_BAT with Value(2) shows "Addr 2".
const std::vector<const wchar_t*> kAddressList = {
    L"Not Used", L"Addr 1",  L"Addr 2",  L"Addr 3",  L"Addr 4",  L"Addr 5",  L"Addr 6",  L"Addr 7",
    L"Addr 8",   L"Addr 9",  L"Addr 10", L"Addr 11", L"Addr 12", L"Addr 13", L"Addr 14", L"Addr 15"};

std::vector<Control> AdvancedControls()
{
    // Both texts serve as tip for m_spinCtrlID1 and m_spinCtrlID2.
    const wchar_t* idTipEn = L"Adress eg. for Jeti-ExBUS use for twin motor configuration also priority on the BUS";
    const wchar_t* idTipDe = L"Adresse des Reglers, für z.B. Jeti-ExBUS bei Mehrmotor-Konfiguration";
    const wchar_t* offsetTipDe =
        L"Stromnullkalibierungswert in mA (10mA Steps) dies steigert u.U. nochmals die normalerweise bereits gute "
        L"Genauigkeit der Strommessung und kann Alterungseffekte ausgleichen.\nVorgehensweise:\nEinen möglichst "
        L"kleinen Batteriestrom mit einem kleinen Motor im Leelauf erzeugen (z.B. 1A). Der Strom muss wenigstens "
        L"so hoch sein, dass die Anzeige einen von 0 verschiedenen Wert hat. Den mit einem externen  Messgerät "
        L"gemessenen Strom vom angezeigten Reglerstrom abziehen und diesen Wert (mA) hier eintragen. Achten sie "
        L"darauf dass ein vorh.  BEC während der Messung nicht stark belastet wird. Sollte der Wert auch ohne "
        L"Motorlauf schon größer als null sein kann sogar auf den Motorlauf verzichtet werden.";
    // Rows run through the four groups in page order. Each comment names the English title of its
    // group, and those titles are checked in the sizer tree further down.
    return {
        // "Current-Options"
        Control(FORM_MEMBER(m_staticTextMaxCurrent1), "wxStaticText", Advanced)
            .Label(L"MaxCurrentPeaks", L"Max.Stromspitzen"),
        // Created with the text "---" and the value 1: GTK's numeric entry
        // takes no such text, so the entry is empty; the value stays 1.
        Control(FORM_MEMBER(m_spinCtrlCurLimit), "wxSpinCtrl", Advanced)
            .Label(L"")
            .Range(1, 655)
            .Value(1)
            .Tip(L"Maximum current", L"Maximaler kuzzeitiger Spitzenstrom dieser kann hier begrenzt werden"),
        Control(FORM_MEMBER(m_staticText31111), "wxStaticText", Advanced).Label(L"A"),
        Control(FORM_MEMBER(m_checkBoxTorqueControl), "wxCheckBox", Advanced)
            .Label(L"Cur./Torque-Control", L"Strom./Drehm.-Steuerung")
            .Value(0),
        Control(FORM_MEMBER(m_staticTextMaxCurrent11), "wxStaticText", Advanced)
            .Label(L"MinCurrent\n(@StickZero)", L"MinStrom\n(@Knüppelnull)"),
        Control(FORM_MEMBER(m_spinCtrlCurMinTorque), "wxSpinCtrl", Advanced)
            .Label(L"")
            .Range(1, 65536)
            .Value(1)
            .Tip(L"Maximum current for stick controlled torque control",
                 L"Minimaler Begrenzungs-Stromwert der bei  variabler Drehmoment-Begrenzung eingestellt wird(bei "
                 L"niederem Knüppelwert)"),
        Control(FORM_MEMBER(m_staticText311111), "wxStaticText", Advanced).Label(L"A"),
        Control(FORM_MEMBER(m_staticline18), "wxStaticLine", Advanced),
        Control(FORM_MEMBER(m_staticTextFineCalibrationIOffs), "wxStaticText", Advanced)
            .Label(L"Fine Calibration IOffset", L"Feinkalibrierung Strom-Nullwert"),
        Control(FORM_MEMBER(m_spinCtrlFineCalibrationIOffsetFract), "wxSpinCtrl", Advanced)
            .Label(L"0")
            .Range(-999, 999)
            .Value(0)
            .Tip(L"offset correction of telemetry-value in mA(10mA steps)", offsetTipDe),
        Control(FORM_MEMBER(m_staticText751), "wxStaticText", Advanced).Label(L"mA"),
        Control(FORM_MEMBER(m_staticTextFineCalIGain), "wxStaticText", Advanced)
            .Label(L"Fine Calibration IGain", L"Feinkalibrierung Stromverstärkung"),
        Control(FORM_MEMBER(m_spinCtrlFineCalibrationIGain), "wxSpinCtrl", Advanced)
            .Label(L"0")
            .Range(-15, 30)
            .Value(0)
            .Tip(L"gain-correction in A", L"Strom-Mess-Korrektur Verstärkung"),
        Control(FORM_MEMBER(m_staticText75), "wxStaticText", Advanced).Label(L"%"),
        Control(FORM_MEMBER(m_staticTextHW_AmpCalib), "wxStaticText", Advanced).Label(L"AmpCalGain"),
        Control(FORM_MEMBER(m_textCtrlHW_AmpCalib), "wxTextCtrl", Advanced).Label(L"????"),
        Control(FORM_MEMBER(m_staticTextAmpCalib), "wxStaticText", Advanced).Label(L"mA"),

        // "Telemetrie"
        Control(FORM_MEMBER(m_choiceTeleType), "wxChoice", Advanced)
            .Choices({L"Zelto", L"Mikado", L"HoTTv4", L"JetiExBUS", L"MSBv2", L"(Spektrum SRXL)", L"Spektrum X-BUS",
                      L"FrSky S-Port", L"Futaba", L"PowerBoxSystems", L"Other (Industrial)"})
            .Value(0),
        Control(FORM_MEMBER(m_staticTextTeleAddrs), "wxStaticText", Advanced)
            .Label(L"MPX addrs:", L"MPX Adressen:"),
        Control(FORM_MEMBER(m_staticTextU_BAT), "wxStaticText", Advanced).Label(L"U_BAT"),
        Control(FORM_MEMBER(m_choiceADDR_UBAT), "wxChoice", Advanced).Choices(kAddressList).Value(2),
        Control(FORM_MEMBER(m_staticTextI_BAT), "wxStaticText", Advanced).Label(L"I_BAT"),
        Control(FORM_MEMBER(m_choiceADDR_IBAT), "wxChoice", Advanced).Choices(kAddressList).Value(3),
        Control(FORM_MEMBER(m_staticTextRPM), "wxStaticText", Advanced).Label(L"RPM"),
        Control(FORM_MEMBER(m_choiceADDR_RPM), "wxChoice", Advanced).Choices(kAddressList).Value(4),
        Control(FORM_MEMBER(m_staticTextT_FET), "wxStaticText", Advanced).Label(L"T_FET"),
        Control(FORM_MEMBER(m_choiceADDR_T_FET), "wxChoice", Advanced).Choices(kAddressList).Value(5),
        Control(FORM_MEMBER(m_staticTextCAP), "wxStaticText", Advanced).Label(L"mAh"),
        Control(FORM_MEMBER(m_choiceADDR_mAh), "wxChoice", Advanced).Choices(kAddressList).Value(6),
        Control(FORM_MEMBER(m_staticTextPWM), "wxStaticText", Advanced).Label(L"PWM"),
        Control(FORM_MEMBER(m_choiceADDR_PWM), "wxChoice", Advanced).Choices(kAddressList).Value(7),
        Control(FORM_MEMBER(m_staticTextSetp), "wxStaticText", Advanced).Label(L"Setp."),
        Control(FORM_MEMBER(m_choiceADDR_Setp), "wxChoice", Advanced).Choices(kAddressList).Value(8),

        // "Com/Tele Options"
        Control(FORM_MEMBER(m_staticText311), "wxStaticText", Advanced).Label(L"ESC-Prim. BUS-Addr"),
        Control(FORM_MEMBER(m_spinCtrlID1), "wxSpinCtrl", Advanced)
            .Label(L"0")
            .Range(0, 31)
            .Value(0)
            .Tip(idTipEn, idTipDe),
        Control(FORM_MEMBER(m_staticline111), "wxStaticLine", Advanced),
        Control(FORM_MEMBER(m_staticTextComType), "wxStaticText", Advanced).Label(L"Com-Type", L"Anst.-Type"),
        Control(FORM_MEMBER(m_SigInType), "wxChoice", Advanced)
            .Choices({L"PPM(Std.)", L"PPM(Dual.)", L"SUM-PPM", L"S-BUS", L"SUMD", L"ANALOG", L"CAN"})
            .Value(0),
        Control(FORM_MEMBER(m_staticText3111), "wxStaticText", Advanced).Label(L"Chan2/ID2"),
        // Created with 0 below its minimum 1: GTK clamps, the control shows 1.
        Control(FORM_MEMBER(m_spinCtrlID2), "wxSpinCtrl", Advanced)
            .Label(L"1")
            .Range(1, 255)
            .Value(1)
            .Disabled()
            .Tip(idTipEn, idTipDe),
        Control(FORM_MEMBER(m_staticTextFuncID2), "wxStaticText", Advanced).Label(L"Func ID2", L"Funkt. ID2"),
        Control(FORM_MEMBER(m_choiceFuncID2), "wxChoice", Advanced)
            .Choices({L"OFF", L"GOV-Direct", L"Torque/Current"})
            .Value(0)
            .Disabled(),
        Control(FORM_MEMBER(m_staticTextStZeroID2), "wxStaticText", Advanced)
            .Label(L"Stick Zero(µs)", L"Knüppelnull(µs)"),
        Control(FORM_MEMBER(m_spinCtrlStZeroID2), "wxSpinCtrl", Advanced)
            .Label(L"1000")
            .Range(600, 1900)
            .Value(1000)
            .Disabled(),
        Control(FORM_MEMBER(m_staticTextStRangeID2), "wxStaticText", Advanced)
            .Label(L"Stick Range(µs)", L"Knüppelweg(µs)"),
        Control(FORM_MEMBER(m_spinCtrlStRangeID2), "wxSpinCtrl", Advanced)
            .Label(L"1000")
            .Range(300, 1500)
            .Value(1000)
            .Disabled(),

        // "Advanced Features"
        Control(FORM_MEMBER(m_staticTextProPos), "wxStaticText", Advanced)
            .Label(L"PropPositioning Setp.", L"Positionierung Vorgabe-Pos."),
        Control(FORM_MEMBER(m_spinCtrlPosSetp), "wxSpinCtrl", Advanced)
            .Range(0, 32767)
            .Value(0)
            .Tip(L"positioning setpoint - 32767 equals 360°", L"Positionier-Position 32767 entspricht 360°"),
        Control(FORM_MEMBER(m_staticText88), "wxStaticText", Advanced)
            .Label(L"MechAdjust(learned)", L"Gelernter Mech. Versatz"),
        Control(FORM_MEMBER(m_spinCtrlPropMechAdjust), "wxSpinCtrl", Advanced)
            .Range(-32768, 65535)
            .Value(0)
            .Tip(L"mechanical devitaion rotor to resolver", L"Mechanische Abweichung Resolver zu Rotor"),
        Control(FORM_MEMBER(m_staticText85), "wxStaticText", Advanced)
            .Label(L"PropPositioningPower", L"Positionier-Leistung"),
        Control(FORM_MEMBER(m_spinCtrlPropPosPower), "wxSpinCtrl", Advanced)
            .Range(0, 65535)
            .Value(0)
            .Tip(L"unit for the power of positioning force", L"Maß für die Leistung mit der max. Positioniert wird"),
        Control(FORM_MEMBER(m_checkBoxPosDir), "wxCheckBox", Advanced)
            .Label(L"Rev. Pos.")
            .Value(0)
            .Tip(L"if 2 phases swapped the direction must be swapped her too (only for positioning)",
                 L"Bei umgekehrter Motor-Drehrichtung (Phasentausch) muss hier angewält werden"),
        Control(FORM_MEMBER(m_checkBoxPosAfterBrake), "wxCheckBox", Advanced)
            .Label(L"Activate PosAfterBrake", L"Aktiviere. Pos.")
            .Value(0)
            .Disabled(),
        Control(FORM_MEMBER(m_checkBoxLockRCSetup), "wxCheckBox", Advanced)
            .Label(L"Lock RC-Setup", L"Sperre RC-Setup")
            .Value(0)
            .Tip(L"Sperrt das Knüppel-Setup"),
        Control(FORM_MEMBER(m_staticTextMaxPeriod1), "wxStaticText", Advanced).Label(L"Min Period"),
        Control(FORM_MEMBER(m_spinCtrlMinPeriod), "wxSpinCtrl", Advanced)
            .Label(L"0")
            .Range(0, 255)
            .Value(0)
            .Tip(L"Minimum spin-period in starting sequence",
                 L"Minimale Drehperiode in ms (im Startup) 0=Software Default-Wert gilt"),
        Control(FORM_MEMBER(m_staticTextMaxPeriod), "wxStaticText", Advanced).Label(L"Max Period"),
        // Created with an empty text in the English build and "0" in the
        // German one; GTK shows the value 0 in both.
        Control(FORM_MEMBER(m_spinCtrlMaxPeriod), "wxSpinCtrl", Advanced)
            .Label(L"0")
            .Range(0, 255)
            .Value(0)
            .Tip(L"Max spinperiod in ms 0=Software default-value",
                 L"Maximale Drehperiode in ms 0=Software Default-Wert gilt"),
    };
}

using AdvancedPage = FormTest;

TEST_P(AdvancedPage, EveryControlAsDescribed)
{
    const auto rows = AdvancedControls();
    // Guards the table itself, so a row dropped or added by mistake is noticed before the rows are
    // checked one by one.
    EXPECT_EQ(rows.size(), 59u);
    for (const Control& row : rows)
        formcheck::CheckControl(*frame, row, lang());
}

// Every window on the page is a control of the table or one of the four
// group boxes.
TEST_P(AdvancedPage, HoldsNothingElse)
{
    // Holds the window of each table row. Comparing its size with the page's non-box children also
    // catches two rows that resolve to the same window.
    std::set<wxWindow*> known;
    for (const Control& row : AdvancedControls())
        known.insert(row.get(*frame));
    for (wxWindow* w : PageControls(*frame))
        EXPECT_TRUE(known.count(w)) << w->GetClassInfo()->GetClassName() << " " << w->GetLabel();
    // Together with the membership check above, the sizes being equal means the table and the page
    // hold exactly the same windows.
    EXPECT_EQ(PageControls(*frame).size(), known.size());
    EXPECT_EQ(GroupBoxes(*frame).size(), 4u);
}

// ---------------------------------------------------------------------------
// The sizer tree.

using SizerGetter = std::function<wxSizer*(MainFrame&)>;
// Expands to two arguments, the member name as a string and a lambda returning that MainFrame
// member, to fit Node::Member(name, getter).
#define SIZER_MEMBER(name) #name, [](MainFrame& f) -> wxSizer* { return f.name; }

// Expected shape of one sizer item. kind selects the fields that matter: window for Window, rows,
// cols and mode for Grid, title for Group, spacer for Spacer. proportion and flags describe the
// item inside its parent.
struct Node {
    enum Kind { Window, VBox, HBox, Grid, Group, Spacer };
    Kind kind = Window;
    const char* name = "";
    // Getter for the frame member of a Window node; CheckItem compares its result with the window
    // the sizer actually holds.
    formcheck::Getter window;
    // Set only through Member. When set, CheckSizer requires that this frame member points at the
    // sizer found at this place in the tree.
    SizerGetter member;
    // For a grid, the row and column counts the sizer was created with. 0 rows lets the rows grow
    // with the items, as in the address grid.
    int rows = 0, cols = 0;
    // wxFLEX_GROWMODE_SPECIFIED is the wx default, so only grids created with another mode call
    // Mode.
    wxFlexSizerGrowMode mode = wxFLEX_GROWMODE_SPECIFIED;
    formcheck::Text title;
    wxSize spacer;
    formcheck::Pair proportion;
    formcheck::Pair flags;
    std::vector<Node> children;

    // Proportion and flags in the enclosing sizer (kAny: the German build
    // is the same).
    Node& At(int prop, int flag, int propDe = kAny, int flagDe = kAny)
    {
        proportion = {prop, propDe};
        flags = {flag, flagDe};
        return *this;
    }
    Node& Member(const char* memberName, SizerGetter get)
    {
        name = memberName;
        member = std::move(get);
        return *this;
    }
    Node& Mode(wxFlexSizerGrowMode m) { mode = m; return *this; }
    Node& Holds(std::vector<Node> items) { children = std::move(items); return *this; }
};

Node Win(const char* name, formcheck::Getter get)
{
    Node n;
    n.kind = Node::Window;
    n.name = name;
    n.window = std::move(get);
    return n;
}

Node Box(int orient)
{
    Node n;
    // Any orientation other than wxVERTICAL gives a horizontal box.
    n.kind = orient == wxVERTICAL ? Node::VBox : Node::HBox;
    n.name = orient == wxVERTICAL ? "vertical box" : "horizontal box";
    return n;
}

Node GridOf(int rows, int cols)
{
    Node n;
    n.kind = Node::Grid;
    n.name = "grid";
    n.rows = rows;
    n.cols = cols;
    return n;
}

// The German title defaults to kSame, so a one-argument call (such as Telemetrie) expects the same
// title in both builds.
Node GroupOf(const wchar_t* en, const wchar_t* de = kSame)
{
    Node n;
    n.kind = Node::Group;
    n.name = "group";
    n.title = {en, de};
    return n;
}

Node SpacerOf(int w, int h)
{
    Node n;
    n.kind = Node::Spacer;
    n.name = "spacer";
    n.spacer = wxSize(w, h);
    return n;
}

constexpr int kCentre = wxALIGN_CENTER_VERTICAL | wxALIGN_CENTER_HORIZONTAL;

// The page's sizers as the page description gives them, with the mends for
// wx 3.2 (each named where it applies).
Node PageTree()
{
    // The spin and text controls of the fine calibration sit with no flags in the English build
    // and with wxLEFT in the German one, proportion 0 in both.
    const int fine = 0, fineDe = wxLEFT;
    // The group itself has no Member, so its static box is identified only by its title and by
    // being first among the page's boxes. Only some of its nested grids are tied to frame members.
    Node current =
        GroupOf(L"Current-Options", L"Strom-Einstellungen").At(1, wxEXPAND).Holds({
            GridOf(3, 1).At(1, 0).Holds({
                GridOf(2, 1).Member(SIZER_MEMBER(fgSizerCurrentOptions)).At(1, 0).Holds({
                    GridOf(2, 2).At(1, wxEXPAND).Holds({
                        GridOf(4, 1).At(1, 0).Holds({
                            GridOf(1, 3).At(1, wxEXPAND).Holds({
                                Box(wxVERTICAL).At(1, wxEXPAND).Holds({
                                    Win(FORM_MEMBER(m_staticTextMaxCurrent1)).At(0, wxALL),
                                    Box(wxHORIZONTAL).At(1, wxEXPAND).Holds({
                                        // wxALIGN_RIGHT left out: a horizontal box ignores it.
                                        Win(FORM_MEMBER(m_spinCtrlCurLimit)).At(0, wxLEFT | wxTOP | wxBOTTOM),
                                        Win(FORM_MEMBER(m_staticText31111)).At(1, wxRIGHT | wxTOP | wxBOTTOM | kCentre),
                                    }),
                                }),
                            }),
                            GridOf(2, 2).Member(SIZER_MEMBER(fgSizerCheckboxCurControl)).At(1, wxEXPAND).Holds({
                                Win(FORM_MEMBER(m_checkBoxTorqueControl)).At(0, wxALL),
                            }),
                            GridOf(2, 2).Member(SIZER_MEMBER(fgSizerMinCurrentControl)).At(1, 0).Holds({
                                Win(FORM_MEMBER(m_staticTextMaxCurrent11)).At(0, 0),
                                SpacerOf(0, 0).At(1, wxEXPAND),
                                // German: the bottom and right alignment left out,
                                // the expansion overrides them.
                                Win(FORM_MEMBER(m_spinCtrlCurMinTorque))
                                    .At(1, wxLEFT | wxTOP | wxBOTTOM | wxALIGN_BOTTOM | wxALIGN_RIGHT, 0,
                                        wxLEFT | wxTOP | wxBOTTOM | wxEXPAND),
                                Win(FORM_MEMBER(m_staticText311111)).At(1, wxRIGHT | wxTOP | wxBOTTOM | kCentre),
                            }),
                        }),
                    }),
                }),
                Win(FORM_MEMBER(m_staticline18)).At(0, wxALL | wxEXPAND),
                GridOf(0, 1).Member(SIZER_MEMBER(fgSizerFineCalib)).Mode(wxFLEX_GROWMODE_NONE).At(1, 0).Holds({
                    Win(FORM_MEMBER(m_staticTextFineCalibrationIOffs)).At(0, wxALL | wxALIGN_CENTER_VERTICAL),
                    GridOf(2, 4)
                        .Member(SIZER_MEMBER(fgSizerFineCalibOffset))
                        .Mode(wxFLEX_GROWMODE_NONE)
                        .At(1, wxEXPAND)
                        .Holds({
                            Win(FORM_MEMBER(m_spinCtrlFineCalibrationIOffsetFract)).At(0, fine, 0, fineDe),
                            Win(FORM_MEMBER(m_staticText751)).At(0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL),
                        }),
                    Win(FORM_MEMBER(m_staticTextFineCalIGain)).At(0, wxALL | wxALIGN_CENTER_VERTICAL),
                    GridOf(2, 4)
                        .Member(SIZER_MEMBER(fgSizerFineCalibGain))
                        .Mode(wxFLEX_GROWMODE_NONE)
                        .At(1, 0)
                        .Holds({
                            Win(FORM_MEMBER(m_spinCtrlFineCalibrationIGain)).At(0, fine, 0, fineDe),
                            Win(FORM_MEMBER(m_staticText75)).At(0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL),
                        }),
                    Win(FORM_MEMBER(m_staticTextHW_AmpCalib)).At(0, wxLEFT | wxTOP | wxALIGN_CENTER_VERTICAL),
                    Box(wxHORIZONTAL).At(1, wxEXPAND).Holds({
                        Win(FORM_MEMBER(m_textCtrlHW_AmpCalib)).At(0, fine, 0, fineDe),
                        Win(FORM_MEMBER(m_staticTextAmpCalib)).At(0, wxRIGHT | wxTOP | wxBOTTOM),
                    }),
                }),
            }),
        });

    // Flags shared by every address label, so each label is centred against its choice in the same
    // row.
    const int label = wxALL | wxALIGN_CENTER_VERTICAL;
    Node telemetry =
        GroupOf(L"Telemetrie").Member(SIZER_MEMBER(sbSizerTeleOpt)).At(0, 0).Holds({
            Win(FORM_MEMBER(m_choiceTeleType)).At(0, wxALL),
            Box(wxVERTICAL).Member(SIZER_MEMBER(bSizerTeleAddrs)).At(1, wxEXPAND).Holds({
                Win(FORM_MEMBER(m_staticTextTeleAddrs)).At(0, wxALL),
                // Given 6 rows for 7 rows of items: 0 rows, they grow.
                GridOf(0, 2).Member(SIZER_MEMBER(fgSizerTeleAddr)).Mode(wxFLEX_GROWMODE_ALL).At(1, wxEXPAND).Holds({
                    Win(FORM_MEMBER(m_staticTextU_BAT)).At(0, label),
                    Win(FORM_MEMBER(m_choiceADDR_UBAT)).At(0, wxALL),
                    Win(FORM_MEMBER(m_staticTextI_BAT)).At(0, label),
                    Win(FORM_MEMBER(m_choiceADDR_IBAT)).At(0, wxALL),
                    Win(FORM_MEMBER(m_staticTextRPM)).At(0, label),
                    Win(FORM_MEMBER(m_choiceADDR_RPM)).At(0, wxALL),
                    Win(FORM_MEMBER(m_staticTextT_FET)).At(0, label),
                    Win(FORM_MEMBER(m_choiceADDR_T_FET)).At(0, wxALL),
                    Win(FORM_MEMBER(m_staticTextCAP)).At(0, label),
                    Win(FORM_MEMBER(m_choiceADDR_mAh)).At(0, wxALL),
                    Win(FORM_MEMBER(m_staticTextPWM)).At(0, label),
                    Win(FORM_MEMBER(m_choiceADDR_PWM)).At(0, wxALL),
                    Win(FORM_MEMBER(m_staticTextSetp)).At(0, label),
                    Win(FORM_MEMBER(m_choiceADDR_Setp)).At(0, wxALL),
                }),
            }),
        });

    // Flags shared by the two stick spin controls: no top border, so each one sits right under its
    // label.
    const int stick = wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND;
    Node com =
        GroupOf(L"Com/Tele Options", L"Steuer/Tele Optionen").Member(SIZER_MEMBER(sbSizerComOptions)).At(1, wxEXPAND)
            .Holds({
                Win(FORM_MEMBER(m_staticText311)).At(0, wxALL),
                Win(FORM_MEMBER(m_spinCtrlID1)).At(0, wxALL),
                Win(FORM_MEMBER(m_staticline111)).At(0, wxALL | wxEXPAND),
                Box(wxVERTICAL).Member(SIZER_MEMBER(bSizerSetpComType)).At(0, wxEXPAND).Holds({
                    Win(FORM_MEMBER(m_staticTextComType)).At(0, wxALL),
                    Win(FORM_MEMBER(m_SigInType)).At(0, wxALL),
                }),
                Box(wxVERTICAL).Member(SIZER_MEMBER(bSizerID2Func)).At(1, wxEXPAND).Holds({
                    Win(FORM_MEMBER(m_staticText3111)).At(0, wxALL),
                    Win(FORM_MEMBER(m_spinCtrlID2)).At(0, wxALL),
                    Win(FORM_MEMBER(m_staticTextFuncID2)).At(0, wxALL),
                    Win(FORM_MEMBER(m_choiceFuncID2)).At(0, wxALL),
                    // wxALIGN_CENTER_VERTICAL left out of the two stick
                    // labels: a vertical box ignores it.
                    Win(FORM_MEMBER(m_staticTextStZeroID2)).At(0, wxALL),
                    Win(FORM_MEMBER(m_spinCtrlStZeroID2)).At(0, stick),
                    Win(FORM_MEMBER(m_staticTextStRangeID2)).At(0, wxALL),
                    Win(FORM_MEMBER(m_spinCtrlStRangeID2)).At(0, stick),
                }),
            });

    Node features =
        GroupOf(L"Advanced Features", L"Erweiterungen").Member(SIZER_MEMBER(sbSizerAdvancedFeatures)).At(1, wxEXPAND)
            .Holds({
                Win(FORM_MEMBER(m_staticTextProPos)).At(0, wxALL),
                Win(FORM_MEMBER(m_spinCtrlPosSetp)).At(0, wxALL),
                Win(FORM_MEMBER(m_staticText88)).At(0, wxALL),
                Win(FORM_MEMBER(m_spinCtrlPropMechAdjust)).At(0, wxALL),
                Win(FORM_MEMBER(m_staticText85)).At(0, wxALL),
                Win(FORM_MEMBER(m_spinCtrlPropPosPower)).At(0, wxALL),
                Win(FORM_MEMBER(m_checkBoxPosDir)).At(0, wxALL),
                Win(FORM_MEMBER(m_checkBoxPosAfterBrake)).At(0, wxALL),
                Win(FORM_MEMBER(m_checkBoxLockRCSetup)).At(0, wxALL),
                Win(FORM_MEMBER(m_staticTextMaxPeriod1)).At(0, wxALL),
                Win(FORM_MEMBER(m_spinCtrlMinPeriod)).At(0, wxALL),
                Win(FORM_MEMBER(m_staticTextMaxPeriod)).At(0, wxALL),
                Win(FORM_MEMBER(m_spinCtrlMaxPeriod)).At(0, wxALL),
            });

    // The root is never an item of another sizer, so it calls no At. TreeChecker checks only its
    // kind, member, shape and its four groups in order.
    return GridOf(4, 4).Member(SIZER_MEMBER(fgSizerPanelAdvanced)).Holds({current, telemetry, com, features});
}

// Walks the real sizer tree depth first, in step with a Node tree. It collects every window and
// group box it meets, so the caller can count them afterwards.
class TreeChecker {
public:
    // lang picks the English or German member of every Pair and Text in the nodes.
    TreeChecker(MainFrame& frame, Language lang) : f(frame), lang(lang) {}

    // A failing ASSERT returns only from this call, so a wrong kind or item count skips that
    // sizer's children while the siblings are still checked.
    void CheckSizer(wxSizer* s, const Node& n)
    {
        SCOPED_TRACE(n.name);
        ASSERT_NE(s, nullptr);
        if (n.member) {
            EXPECT_EQ(n.member(f), s) << "member " << n.name;
        }
        switch (n.kind) {
        case Node::VBox:
        case Node::HBox: {
            auto* box = dynamic_cast<wxBoxSizer*>(s);
            ASSERT_NE(box, nullptr);
            // wxStaticBoxSizer derives from wxBoxSizer, so the cast above alone would also accept
            // a group; this check keeps plain boxes apart.
            EXPECT_EQ(dynamic_cast<wxStaticBoxSizer*>(s), nullptr);
            EXPECT_EQ(dynamic_cast<wxFlexGridSizer*>(s), nullptr);
            EXPECT_EQ(box->GetOrientation(), n.kind == Node::VBox ? wxVERTICAL : wxHORIZONTAL);
            break;
        }
        case Node::Group: {
            auto* group = dynamic_cast<wxStaticBoxSizer*>(s);
            ASSERT_NE(group, nullptr);
            // Every group on the page is a vertical static box sizer whose box belongs to the
            // Advanced panel; the box is recorded for the count in SizerTreeAsDescribed.
            EXPECT_EQ(group->GetOrientation(), wxVERTICAL);
            EXPECT_EQ(group->GetStaticBox()->GetLabel(), n.title.For(lang));
            EXPECT_EQ(group->GetStaticBox()->GetParent(), f.m_panelAdvanced);
            boxes.push_back(group->GetStaticBox());
            break;
        }
        case Node::Grid: {
            auto* grid = dynamic_cast<wxFlexGridSizer*>(s);
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->GetRows(), n.rows);
            EXPECT_EQ(grid->GetCols(), n.cols);
            EXPECT_EQ(grid->GetVGap(), 0);
            EXPECT_EQ(grid->GetHGap(), 0);
            EXPECT_EQ(grid->GetFlexibleDirection(), wxBOTH);
            EXPECT_EQ(grid->GetNonFlexibleGrowMode(), n.mode);
            // Rows are checked up to the larger of the declared rows and the item count, so a grid
            // declared with 0 rows is still checked. For the address grid (0 rows, 14 items) that
            // covers rows 0 to 13.
            const int items = static_cast<int>(n.children.size());
            for (int r = 0; r < std::max(n.rows, items); ++r)
                EXPECT_FALSE(grid->IsRowGrowable(r)) << r;
            for (int c = 0; c < n.cols; ++c)
                EXPECT_FALSE(grid->IsColGrowable(c)) << c;
            break;
        }
        default:
            // Reached only when a Window or Spacer node stands where a sizer is expected, which is
            // an error in the Node tree itself.
            FAIL() << "not a sizer";
        }
        // The count is asserted first, so GetItem(i) below never runs past the sizer's items.
        ASSERT_EQ(s->GetItemCount(), n.children.size());
        for (size_t i = 0; i < n.children.size(); ++i)
            CheckItem(s->GetItem(i), n.children[i], i);
    }

    std::vector<wxWindow*> windows;
    std::vector<wxStaticBox*> boxes;

private:
    // Checks how an item sits in its parent: proportion and flags for the current language, and a
    // border of 5 on every item, spacers included. Sizer items recurse into CheckSizer with the
    // same node, and the nested SCOPED_TRACE messages give the path to a failure.
    void CheckItem(wxSizerItem* item, const Node& n, size_t index)
    {
        SCOPED_TRACE(testing::Message() << "item " << index << " (" << n.name << ")");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetProportion(), n.proportion.For(lang));
        EXPECT_EQ(item->GetFlag(), n.flags.For(lang));
        EXPECT_EQ(item->GetBorder(), 5);
        switch (n.kind) {
        case Node::Window:
            ASSERT_TRUE(item->IsWindow());
            EXPECT_EQ(item->GetWindow(), n.window(f));
            // The window actually held is recorded even if it differs from the expected one, so
            // the uniqueness and count checks still see it.
            windows.push_back(item->GetWindow());
            break;
        case Node::Spacer:
            ASSERT_TRUE(item->IsSpacer());
            // A spacer is compared by its minimum size; the one spacer on this page is 0 by 0.
            EXPECT_EQ(item->GetMinSize(), n.spacer);
            break;
        default:
            ASSERT_TRUE(item->IsSizer());
            CheckSizer(item->GetSizer(), n);
        }
    }

    MainFrame& f;
    Language lang;
};

TEST_P(AdvancedPage, SizerTreeAsDescribed)
{
    // The root is checked directly, not through CheckItem, so it has no proportion or flags to
    // match.
    ASSERT_NE(frame->fgSizerPanelAdvanced, nullptr);
    EXPECT_EQ(frame->m_panelAdvanced->GetSizer(), frame->fgSizerPanelAdvanced);
    TreeChecker checker(*frame, lang());
    checker.CheckSizer(frame->m_panelAdvanced->GetSizer(), PageTree());
    // Every control sits in the tree once.
    EXPECT_EQ(checker.windows.size(), AdvancedControls().size());
    // A window added to two sizers would appear twice in the list but only once in the set.
    EXPECT_EQ(std::set<wxWindow*>(checker.windows.begin(), checker.windows.end()).size(), checker.windows.size());
    EXPECT_EQ(checker.boxes.size(), 4u);
}

// ---------------------------------------------------------------------------
// Geometry: what the page really shows.

wxRect RectOf(wxWindow* w) { return wxRect(w->GetPosition(), w->GetSize()); }

TEST_P(AdvancedPage, GroupsSideBySideInTheFirstRow)
{
    // Index 2 is the Advanced page (the screenshot test checks this). Pumping the events lets the
    // notebook lay the page out before positions are read.
    frame->m_notebook2->SetSelection(2);
    guitest::Pump();
    const std::vector<wxStaticBox*> boxes = GroupBoxes(*frame);
    ASSERT_EQ(boxes.size(), 4u);
    // boxes[0] belongs to the Current-Options group, which has no member sizer, so only the other
    // three boxes are compared with members.
    EXPECT_EQ(boxes[1], frame->sbSizerTeleOpt->GetStaticBox());
    EXPECT_EQ(boxes[2], frame->sbSizerComOptions->GetStaticBox());
    EXPECT_EQ(boxes[3], frame->sbSizerAdvancedFeatures->GetStaticBox());
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(boxes[i]->GetLabel());
        EXPECT_EQ(boxes[i]->GetPosition().y, boxes[0]->GetPosition().y);
        // Each group must start to the right of the previous group's right edge and share its top,
        // which rules out wrapping or overlapping.
        EXPECT_GT(boxes[i]->GetPosition().x, boxes[i - 1]->GetRect().GetRight());
    }
}

TEST_P(AdvancedPage, AddressRowsPairLabelAndChoice)
{
    const std::pair<wxStaticText*, wxChoice*> rows[] = {
        {frame->m_staticTextU_BAT, frame->m_choiceADDR_UBAT}, {frame->m_staticTextI_BAT, frame->m_choiceADDR_IBAT},
        {frame->m_staticTextRPM, frame->m_choiceADDR_RPM},     {frame->m_staticTextT_FET, frame->m_choiceADDR_T_FET},
        {frame->m_staticTextCAP, frame->m_choiceADDR_mAh},     {frame->m_staticTextPWM, frame->m_choiceADDR_PWM},
        {frame->m_staticTextSetp, frame->m_choiceADDR_Setp}};
    // Starts at 0, so the first choice must already lie below the top edge of the panel.
    int previousBottom = 0;
    for (const auto& [label, choice] : rows) {
        SCOPED_TRACE(label->GetLabel());
        const wxRect l = RectOf(label), c = RectOf(choice);
        EXPECT_LT(l.GetRight(), c.GetLeft());
        // The label's and the choice's vertical midpoints may differ by at most one pixel, which
        // allows for the integer halving. For example, a label at top 10 with height 17 and a
        // choice at top 5 with height 27 both give 18.
        EXPECT_NEAR(l.GetTop() + l.GetHeight() / 2, c.GetTop() + c.GetHeight() / 2, 1);  // centred in the row
        EXPECT_GT(c.GetTop(), previousBottom);
        previousBottom = c.GetBottom();
        // Every choice must share the left edge of the first one, so the choices form one column.
        EXPECT_EQ(c.GetLeft(), RectOf(rows[0].second).GetLeft());
    }
}

// Nothing on the page is cut off or covers another control: every control
// has at least its natural size, lies inside the page and inside its group,
// and no two controls (or two groups) overlap.
TEST_P(AdvancedPage, NothingClippedNothingOverlapping)
{
    frame->m_notebook2->SetSelection(2);
    guitest::Pump();
    // 59 and 4 are the same counts as the table rows and the group boxes checked above.
    formcheck::CheckPageLayout(frame->m_panelAdvanced, frame->m_panelAdvanced->GetSizer(), 59, 4);
}

// GTK cannot draw a spin control narrower than its natural width; the form
// keeps every spin control at least that wide.
TEST_P(AdvancedPage, SpinControlsAreAtLeastAsWideAsGtkDrawsThem)
{
    // All 13 spin controls of the table.
    for (wxSpinCtrl* spin :
         {frame->m_spinCtrlCurLimit, frame->m_spinCtrlCurMinTorque, frame->m_spinCtrlFineCalibrationIOffsetFract,
          frame->m_spinCtrlFineCalibrationIGain, frame->m_spinCtrlID1, frame->m_spinCtrlID2,
          frame->m_spinCtrlStZeroID2, frame->m_spinCtrlStRangeID2, frame->m_spinCtrlPosSetp,
          frame->m_spinCtrlPropMechAdjust, frame->m_spinCtrlPropPosPower, frame->m_spinCtrlMinPeriod,
          frame->m_spinCtrlMaxPeriod})
        EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x) << spin->GetValue();
}

// The spin controls take every value of their ranges, also beyond 16 bits
// and below zero.
TEST_P(AdvancedPage, SpinControlsTakeTheirWholeRange)
{
    struct Case {
        wxSpinCtrl* spin;
        int set;
        int shown;
    };
    // Each case pairs the value set with the value expected back. Values past a bound come back as
    // that bound: 65537 gives 65536, -40000 gives -32768 and 0 gives 1 for ID2.
    const Case cases[] = {
        {frame->m_spinCtrlCurMinTorque, 65536, 65536},   {frame->m_spinCtrlCurMinTorque, 65537, 65536},
        {frame->m_spinCtrlPropMechAdjust, -32768, -32768}, {frame->m_spinCtrlPropMechAdjust, 65535, 65535},
        {frame->m_spinCtrlPropMechAdjust, -40000, -32768}, {frame->m_spinCtrlFineCalibrationIOffsetFract, -999, -999},
        {frame->m_spinCtrlFineCalibrationIGain, -15, -15},  {frame->m_spinCtrlID2, 0, 1},
    };
    for (const Case& c : cases) {
        c.spin->SetValue(c.set);
        EXPECT_EQ(c.spin->GetValue(), c.shown) << c.set;
        // The text must match the clamped number as well, so the entry never shows a value the
        // control does not hold.
        EXPECT_EQ(c.spin->GetTextValue(), wxString::Format("%d", c.shown)) << c.set;
    }
}

// The two labels wrapped with the width 0 keep their lines: one line, and two
// lines by its own line break, both shown whole.
TEST_P(AdvancedPage, LabelsWrappedAtZeroKeepTheirLines)
{
    wxStaticText* const peaks = frame->m_staticTextMaxCurrent1;
    wxStaticText* const minimum = frame->m_staticTextMaxCurrent11;
    // Freq counts the occurrences of '\n': none in the peak label, one in the minimum label.
    EXPECT_EQ(peaks->GetLabel().Freq('\n'), 0u);
    EXPECT_EQ(minimum->GetLabel().Freq('\n'), 1u);
    // Two lines must come out taller than one, which shows that the second line is not cut off.
    EXPECT_GT(minimum->GetSize().y, peaks->GetSize().y);
    EXPECT_GE(minimum->GetSize().x, minimum->GetBestSize().x);
}

TEST_P(AdvancedPage, UnitLabelsCarryTheNormalFont)
{
    // Both are the "A" unit labels next to the two current spin controls.
    for (wxStaticText* label : {frame->m_staticText31111, frame->m_staticText311111}) {
        const wxFont font = label->GetFont();
        EXPECT_EQ(font.GetPointSize(), wxNORMAL_FONT->GetPointSize());
        EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
        EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
        EXPECT_FALSE(font.GetUnderlined());
    }
}

// For review only: the frame with the Advanced page, never compared by pixel.
TEST_P(AdvancedPage, Screenshot)
{
    frame->m_notebook2->SetSelection(2);
    // About half a second of event pumping and sleeping, so the page is fully drawn before the
    // capture.
    for (int i = 0; i < 25; ++i) {
        guitest::Pump(1);
        wxMilliSleep(20);
    }
    EXPECT_EQ(frame->m_notebook2->GetCurrentPage(), frame->m_panelAdvanced);
    const wxString path =
        guitest::Screenshot(frame, lang() == Language::German ? "main_advanced_de" : "main_advanced_en");
    EXPECT_FALSE(path.empty());
}

// Runs each AdvancedPage test once per language; lang() tells the running test which one.
INSTANTIATE_FOR_BOTH_LANGUAGES(AdvancedPage);

}  // namespace
