// The General page: every control in both languages, the page's member
// sizers and the differences between the builds.
#include <algorithm>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FormFixture.h"

using formcheck::Control;
using formcheck::kSame;

namespace {

// Parent getter for every row: each control on this page must be a direct child of m_panelGeneral.
wxWindow* General(MainFrame& f) { return f.m_panelGeneral; }

// Builds the 62 rows compared in EveryControlAsDescribed, grouped by the page's boxes. A row
// without Tip or Help expects none, so the BEC slider, for example, must have no tip at all; a row
// without Label, such as the address text, leaves its text to another test.
std::vector<Control> GeneralControls()
{
    // Shared by the per-cell label and the cut-off choice, whose English tips differ by one letter
    // and so are written out in each row.
    const wchar_t* perCellTipDe =
        L"Einzelzellenspannung bei der abgeregelt/Abgeschaltet wird, wirksam wenn eine der Lithium-Zellen-Arten "
        L"ausgewählt ist";
    // Both PWM frequency spin controls carry the same tip in each language.
    const wchar_t* pwmFreqTipEn = L"the lower the inductance of the motor the higer the PWM frequency";
    const wchar_t* pwmFreqTipDe =
        L"Je niedriger die Motorinduktivität desto höher sollte die PWM-Frequenz gewählt werden!";
    // The German minimum-PWM tip is shared by label and spin control, whose English tips differ in
    // capitalization.
    const wchar_t* pwmMinTipDe = L"die Mindestleistung des Motors um ihn loszudrehen";
    // Rows follow the page's groups, named in the quoted comments; each row is checked on its own,
    // so their order does not matter to the checks. A row with a single Choices list, as for the
    // cut-off choice, expects the same items in both languages.
    return {
        // "Basic"
        Control(FORM_MEMBER(m_radioBoxModeSetting), "wxRadioBox", General)
            .Label(L"Mode Setting", L"Modus Einstellung")
            .Choices({L"(Heli)Ext.-Gov.", L"(Heli)Gov.", L"(Heli)Gov. Store", L"(Plane)Glider", L"(Plane)Motor",
                      L"(Plane)F3A", L"Free (Attention!)"},
                     {L"(Heli)Ext.-Gov.", L"(Heli)Gov.", L"(Heli)Gov. Store", L"(Plane)E-Segler", L"(Plane)Motor",
                      L"(Plane)F3A", L"Frei (Vorsicht!)"})
            .Value(0, 6)
            .Tip(L"Ext. Gov.: (e.g. V-Stabi or other FBL systems with governor)\nGov.: Normal governor mode\nGov. "
                 L"Store: (having always the same RPMs (needs to be teached in)\nGlider: Plane with folding "
                 L"prop(normal brake is on)\nMotor: Normal Motor-Mode without any brake\nF3A: Special acrobatic "
                 L"plane mode with specalized brake",
                 L"Ext. Gov.: (z.B. V-Stabi oder anderes FBL System mit Drehzahlregler)\nGov.: Normal governor "
                 L"mode\nGov. Store: (für reproduzierbare Drehzahlen (muss eingelernt werden)\nGlider: E-Segler "
                 L"mit Klappluftschraube(Normal-Bremse ist aktiv)\nMotor: Normaler Motor-Modus ohne Bremse\nF3A: "
                 L"Spezieller Kunstflug Motor Mode mit Teil-Bremsung der Luftschraube"),
        Control(FORM_MEMBER(m_staticTextBecVoltage), "wxStaticText", General).Label(L"BEC Voltage", L"BEC Spannung"),
        Control(FORM_MEMBER(m_sliderBECVoltage), "wxSlider", General).Range(48, 84).Value(50).MinSize(100, -1),
        Control(FORM_MEMBER(m_textCtrlBecVoltage), "wxTextCtrl", General)
            .Label(L"?,?")
            .Tip(L"BEC-Voltage, if available on this ESC", L"BEC Spannung falls verfügbar(nicht abei allen Reglern)"),
        Control(FORM_MEMBER(m_staticText54), "wxStaticText", General).Label(L"Volt"),

        // "Accu protect"
        Control(FORM_MEMBER(m_radioBoxPowerCut), "wxRadioBox", General)
            .Label(L"Cutoff type", L"Abregel-Art")
            .Choices({L"Off", L"Slow down", L"Cut off"})
            .Value(1)
            .Tip(L"power reduction type when battery is indicated low",
                 L"Verhalten der Leistungsrücknahme bei lerrem Akku"),
        Control(FORM_MEMBER(m_staticTextPerCell), "wxStaticText", General)
            .Label(L"Per cell:", L"Pro Zelle:")
            .Tip(L"The voltage per cell to slow down or cut off, only if one of the Li-Type is selected", perCellTipDe),
        Control(FORM_MEMBER(m_choiceCutOffVolt), "wxChoice", General)
            .Choices({L"2.9V/2.2V", L"3.0V/2.3V", L"3.1V/2.4V", L"3.2V/2.5V", L"3.3V/2.6V", L"3.4V/2.7V"})
            .Value(3)
            .Tip(L"The voltage per cell to slow down or cut off, only if one of the Li-Types is selected",
                 perCellTipDe)
            .Help(L"The voltage per cell to slow down or cut off, only if one of the Li-Type is selected"),
        Control(FORM_MEMBER(m_checkBoxFixedVoltage), "wxCheckBox", General)
            .Label(L"Fixed:", L"Fix:")
            .Value(0)
            .Tip(L"Fixed voltage for power cut\nmaybe used for HV LiPo",
                 L"Manuell eingestellte Abregelspannung z.B. für HV-Lipos"),
        Control(FORM_MEMBER(m_textCtrlFixedVoltage), "wxTextCtrl", General)
            .Label(L"")
            .Tip(L"Fixed voltage for power cut", L"Feste Abregel/Abschaltspannung"),
        Control(FORM_MEMBER(m_staticText22), "wxStaticText", General).Label(L"V"),

        // "Accu type"
        Control(FORM_MEMBER(m_radioBtnAccuNixx), "wxRadioButton", General).Label(L"NiXX").Value(0),
        Control(FORM_MEMBER(m_radioBtnAccuLiFe), "wxRadioButton", General).Label(L"LiFe").Value(0),
        Control(FORM_MEMBER(m_radioBtnAccuLiPo), "wxRadioButton", General)
            .Label(L"LiPo")
            .Value(1)
            .Tip(L"Autodetect Lipo-Cells with 4,2V Max. Voltage",
                 L"Automatische Zellenzahlerkennung bei vollem Li-Akku"),
        Control(FORM_MEMBER(m_radioBtnAccuLiPoHV), "wxRadioButton", General)
            .Label(L"LiPo+HV")
            .Value(0)
            .Tip(L"Save Autodetection only for max. 6 Cells from 4,15V-4,32",
                 L"Sichere Auto-Erkennung geht nur bis max. 6 Cells from 4,15V-4,32"),
        Control(FORM_MEMBER(m_staticTextCellCount), "wxStaticText", General).Label(L"Cell count", L"Zellenzahl"),
        Control(FORM_MEMBER(m_choiceCellCount), "wxChoice", General)
            .Choices({L"Auto", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12", L"13", L"14",
                      L"15"})
            .Value(0)
            .Tip(L"selects if cell-count is fixed to a number or autoetect",
                 L"Auswahl ob fixe Zellenzahl oder Automatische Erkennung")
            .Help(L"selects if cell-count is fixed to a number or autoetect"),
        Control(FORM_MEMBER(m_radioBtnAccuCustom), "wxRadioButton", General)
            .Label(L"User def.", L"Freie Einst.")
            .Value(0)
            .Tip(L"User defined Accu e.g. HV-Lipos, then you must provide fixed cutoff voltage!",
                 L"Frei definierter Akku, fixe Schwelle muss definiert werden!"),

        // "Motor drive"
        Control(FORM_MEMBER(m_staticTextTiming), "wxStaticText", General).Label(L"Timing"),
        Control(FORM_MEMBER(m_choiceTiming), "wxChoice", General)
            .Choices({L"0°", L"6°", L"12°", L"18°", L"24°", L"30°"})
            .Value(3)
            .MinSize(80, -1),
        Control(FORM_MEMBER(m_checkBoxAutotiming), "wxCheckBox", General)
            .Label(L"Autotiming")
            .Value(0)
            .Tip(L"Automatic timing adjustment during runtime", L"Automatische Timinganpassung während des Betriebs"),
        Control(FORM_MEMBER(m_staticline1), "wxStaticLine", General),
        Control(FORM_MEMBER(m_staticTextStartPwmFreq), "wxStaticText", General).Label(L"Start PWM Freq."),
        Control(FORM_MEMBER(m_spinCtrlStartPwmFreq), "wxSpinCtrl", General)
            .Range(8, 64)
            .Value(18)
            .Tip(pwmFreqTipEn, pwmFreqTipDe),
        Control(FORM_MEMBER(m_staticTextPwmFreq), "wxStaticText", General)
            .Label(L"Ref./Run PWM Freq.", L"Ref./Betr. PWM Freq."),
        Control(FORM_MEMBER(m_spinCtrlPwmFreq), "wxSpinCtrl", General)
            .Range(8, 64)
            .Value(24)
            .Tip(pwmFreqTipEn, pwmFreqTipDe),
        Control(FORM_MEMBER(m_staticline4), "wxStaticLine", General),
        Control(FORM_MEMBER(m_checkBoxFreeWheel), "wxCheckBox", General)
            .Label(L"Act. freewheel", L"Akt. Freilauf")
            .Value(0)
            .Tip(L"active freewheeling is allowed for partial load heat up reduction",
                 L"Regler nutzt aktiven Freilauf um die wärmeentwicklung im Teillast zu reduzieren\nAktiver "
                 L"Freilauf zur Reduktion der Teillast-Erwärmung"),
        Control(FORM_MEMBER(m_checkBoxFreeWheelAlwaysOn), "wxCheckBox", General)
            .Label(L"Reg. braking", L"Reg. Bremsen")
            .Value(0)
            .Tip(L"if selected the act. Freeweeling is always on: Attetio! Strong braking when trottle is reduced "
                 L"will be an effect!",
                 L"Wenn dies ausgewählt ist bleibt der Akt. Freilauf dauerhaft an, achtung dies führt zu ggf. "
                 L"unerwünschten starken Bremseffekten bei Gasrücknahme und zu rauhe Laufkultueren mancher "
                 L"Motoren bei geringer Last!"),

        // "Info"
        Control(FORM_MEMBER(m_staticText971), "wxStaticText", General).Label(L"FW Ver.:"),
        Control(FORM_MEMBER(m_textCtrlFWVersion), "wxTextCtrl", General)
            .Label(L"")
            .Tip(L"firmware version", L"Firmware Version"),
        Control(FORM_MEMBER(m_staticText97), "wxStaticText", General).Label(L"Type:", L"Typ:"),
        Control(FORM_MEMBER(m_textCtrlType), "wxTextCtrl", General)
            .Label(L"")
            .Tip(L"name of the product", L"Name des Produkts"),
        Control(FORM_MEMBER(m_staticTextSWRevision1), "wxStaticText", General).Label(L"Serial Nr.", L"Serien Nr."),
        Control(FORM_MEMBER(m_textCtrlSerialNr), "wxTextCtrl", General)
            .Label(L"????")
            .Tip(L"serial number", L"Seriennummer"),
        Control(FORM_MEMBER(m_staticTextStatus), "wxStaticText", General).Label(L"State", L"Aktionen/Meldungen"),
        Control(FORM_MEMBER(m_textCtrlStatus), "wxTextCtrl", General)
            .Label(L"Please press connect and apply power to the BL-Controller",
                   L"Clicken Sie Verbinden und stecken Sie den Regler polungsrichtig an den Akku.\nDer USB-Adapter "
                   L"muss mit dem Regler und dem PC verbunden sein")
            .Tip(L"What's going on...", L"Aktueller Status")
            .MinSize(-1, 100, -1, 150),

        // "Power"
        Control(FORM_MEMBER(m_staticTextPwmMin), "wxStaticText", General)
            .Label(L"Min:")
            .Tip(L"the minimum very first power to start the motor", pwmMinTipDe),
        Control(FORM_MEMBER(m_spinCtrlPwmMin), "wxSpinCtrl", General)
            .Range(0, 26)
            .Value(0)
            .Tip(L"The minimum very first Power to start the motor", pwmMinTipDe)
            .Help(L"The initial torque before any first start"),
        Control(FORM_MEMBER(m_staticTextPwmMax), "wxStaticText", General).Label(L"Max:"),
        Control(FORM_MEMBER(m_spinCtrlPwmMax), "wxSpinCtrl", General)
            .Range(0, 31)
            .Value(0)
            .Tip(L"maximum power in startup", L"Maximale Startleistung des Motors (Begrenzung!)")
            .Help(L"Maximal Startleistung - The maximum start-power allowed"),
        Control(FORM_MEMBER(m_staticline25), "wxStaticLine", General),
        Control(FORM_MEMBER(m_staticTextStartupBehave), "wxStaticText", General)
            .Label(L"Initial torque", L"Anf. Drehmoment")
            .Tip(L"beaviour of the first motor movements", L"Verhalten der ersten Motorbewegung nach Start"),
        Control(FORM_MEMBER(m_choiceStartupBehave), "wxChoice", General)
            .Choices({L"Normal", L"Smooth", L"Reserved", L"Smooth Slow", L"Reserved", L"Smooth2"})
            .Value(3)
            .Tip(L"determines the very first motion of the motor;Smooth: Maybe noisy, but with high Torque and "
                 L"smooth\nnormal: Legacy Block-Mode in Startup\nReserved: Do not use!!",
                 L"Verhalten der ersten Motorumdrehungen im start"),
        Control(FORM_MEMBER(m_staticText753), "wxStaticText", General).Label(L""),
        // Selection 7 lies beyond the four items: nothing is selected.
        Control(FORM_MEMBER(m_choiceSpinnUp), "wxChoice", General)
            .Choices({L"Slow", L"Middle", L"Fast", L"Customized"}, {L"Slow", L"Middle", L"Fast", L"User def."})
            .Value(wxNOT_FOUND),  // width: ThrottleResponseChoiceShowsItsLongestItem
        Control(FORM_MEMBER(m_staticTextThrRespStart), "wxStaticText", General)
            .Label(L"StartResp:", L"Gasannahme Start/Softanlauf:")
            .Disabled(),
        Control(FORM_MEMBER(m_spinCtrlThrRespStart), "wxSpinCtrl", General)
            .Range(0, 100)
            .Value(35)
            .Disabled()
            .Tip(L"Softstart/Startupspeed value\nhigher values results in faster response",
                 L"Je höher desto schneller der Hochlauf"),
        Control(FORM_MEMBER(m_staticTextThrRespRun), "wxStaticText", General)
            .Label(L"RunResp:", L"Gasannahme nach Hochlauf:")
            .Disabled(),
        Control(FORM_MEMBER(m_spinCtrlThrRespRun), "wxSpinCtrl", General)
            .Range(1, 200)
            .Value(70)
            .Disabled()
            .Tip(L"Throttle Response AFTER\nstartup (eg. Autorotation Bailout), the higher the value the faster the "
                 L"response",
                 L"Gasannahme nach dem Hochlauf, je höher desto direkter, dies bestimmt bei Heli-Modus auch die "
                 L"Gasannahme bei Auro-Abbruch!"),
        Control(FORM_MEMBER(m_staticTextThrRespExpo), "wxStaticText", General)
            .Label(L"FadeSpeed:", L"Übergangs Geschwindigkeit")
            .Disabled(),
        Control(FORM_MEMBER(m_spinCtrlThrRespFade), "wxSpinCtrl", General)
            .Range(0, 250)
            .Value(120)
            .Disabled()
            .Tip(L"Throttle Response Expo, the higher the value the faster value \"Run\" is reached",
                 L"Überblendungsgeschwindigkeit der Gasannahme von Start bis Run bzw. Expo-Wert der Hochlaufkurve"),
        Control(FORM_MEMBER(m_staticText68), "wxStaticText", General).Label(L"0-100%", L"Gas Kurven  0-100%"),
        Control(FORM_MEMBER(m_buttonSpinUp), "wxButton", General)
            .Label(L"-", L"Grafik")
            .Tip(L"Spin up time to 100%, click here to open spin up calulator",
                 L"Hochlaufzeit bis 100%: Auf die Zeit klicken für einen Hochlaufrechner"),

        // Logo and address
        Control(FORM_MEMBER(m_panelLogo), "wxPanel", General).MinSize(100, 180),
        Control(FORM_MEMBER(m_staticText752), "wxStaticText", General),

        // "Brake tuning"
        Control(FORM_MEMBER(m_radioBoxBrakeType), "wxRadioBox", General)
            .Label(L"Brake type", L"Bremse Typ")
            .Choices({L"Off", L"Normal", L"Acro"})
            .Value(0, 1),
        Control(FORM_MEMBER(m_staticTextBrakeStrength), "wxStaticText", General)
            .Label(L"Brake strength", L"Bremshärte"),
        Control(FORM_MEMBER(m_spinCtrlBrakeStrength), "wxSpinCtrl", General)
            .Range(0, 80)
            .Value(0)
            .Tip(L"value how fast brake limit (eg. full) is reached", L"Wert der betimmt wie schnell die Bremse greift"),
        Control(FORM_MEMBER(m_staticText96), "wxStaticText", General).Label(L""),
        Control(FORM_MEMBER(m_staticTextBrakeSpeed), "wxStaticText", General)
            .Label(L"Brake Limit (%)", L"Bremse Limitierung (%)"),
        // Created with 0 below its minimum 1: the control holds 1.
        Control(FORM_MEMBER(m_spinCtrlBrakeLimit), "wxSpinCtrl", General)
            .Range(1, 100)
            .Value(1)
            .Tip(L"maximum PWM when brakeing 255 means full", L"Maximale PWM beim Bremsen in Prozent"),
    };
}

using GeneralPage = FormTest;

// Each row is compared in the parameter's language; a fatal failure inside one row ends only that
// row's check.
TEST_P(GeneralPage, EveryControlAsDescribed)
{
    const auto rows = GeneralControls();
    // 62 is also the control count CheckPageLayout expects below, so adding a control to the page
    // means a new row here and a new count in both places.
    EXPECT_EQ(rows.size(), 62u);
    for (const Control& row : rows)
        formcheck::CheckControl(*frame, row, lang());
}

// Nothing on the page is cut off or covers another control.
TEST_P(GeneralPage, NothingClippedNothingOverlapping)
{
    // The layout is measured on m_panelGeneral, so page 0 of m_notebook2 must be that panel; the
    // pump follows before anything is measured.
    frame->m_notebook2->SetSelection(0);
    guitest::Pump();
    // nestedGroups lets one of the 12 boxes lie inside another, so each control must sit in at
    // least one box rather than exactly one.
    formcheck::CheckPageLayout(frame->m_panelGeneral, frame->m_panelGeneral->GetSizer(), 62, 12, true);
}

// The throttle-response choice is 110 pixels wide, or wider where its longest
// item needs more (the English "Customized" in GTK's font).
TEST_P(GeneralPage, ThrottleResponseChoiceShowsItsLongestItem)
{
    wxChoice* choice = frame->m_choiceSpinnUp;
    // Worked case: a best width of 95 gives a minimum of 110; a best width of 124 gives 124.
    EXPECT_EQ(choice->GetMinSize().x, std::max(110, choice->GetBestSize().x));
    // -1 leaves the height to the control's best height.
    EXPECT_EQ(choice->GetMinSize().y, -1);
    // The laid-out width must also reach the best width, not just the minimum.
    EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x);
}

TEST_P(GeneralPage, AddressIsThreeLinesNamingTheMaker)
{
    // The address label has no Label in the table; its content is checked here by shape only.
    const wxString address = frame->m_staticText752->GetLabel();
    // Two line breaks mean three lines; a trailing newline would count as one of them.
    EXPECT_EQ(address.Freq('\n'), 2) << address;
    // StartsWith compares exactly, so the case of the first word matters.
    EXPECT_TRUE(address.StartsWith("Zelto")) << address;
}

TEST_P(GeneralPage, BatteryRadioButtonsFormOneGroup)
{
    // The five buttons of the Accu type group, in table order.
    wxRadioButton* const buttons[] = {frame->m_radioBtnAccuNixx, frame->m_radioBtnAccuLiFe,
                                      frame->m_radioBtnAccuLiPo, frame->m_radioBtnAccuLiPoHV,
                                      frame->m_radioBtnAccuCustom};
    // Selecting each button in turn must clear the other four; a button that started a group of
    // its own would stay set and fail the comparison with false.
    for (wxRadioButton* chosen : buttons) {
        // The frame is rebuilt for each test, so leaving the last button selected affects no other
        // test.
        chosen->SetValue(true);
        for (wxRadioButton* other : buttons)
            EXPECT_EQ(other->GetValue(), other == chosen) << other->GetLabel() << " after " << chosen->GetLabel();
    }
}

// Checks two sizers the frame exposes as members: their exact item counts and which controls they
// hold directly.
TEST_P(GeneralPage, MemberSizersHoldTheirControls)
{
    ASSERT_NE(frame->bSizerPwmAndFreewheel, nullptr);
    // Six items, and all six are the windows listed below, so the sizer holds no spacer or other
    // window.
    EXPECT_EQ(frame->bSizerPwmAndFreewheel->GetItemCount(), 6u);
    const std::vector<wxWindow*> inside = {frame->m_staticTextStartPwmFreq, frame->m_spinCtrlStartPwmFreq,
                                           frame->m_staticTextPwmFreq,      frame->m_spinCtrlPwmFreq,
                                           frame->m_staticline4,            frame->m_checkBoxFreeWheel};
    // GetItem with a window searches only the sizer's own items, so a control in a nested sizer
    // counts as absent here.
    for (wxWindow* w : inside)
        EXPECT_NE(frame->bSizerPwmAndFreewheel->GetItem(w), nullptr) << w->GetLabel();
    // The always-on check box must not be among this sizer's direct items.
    EXPECT_EQ(frame->bSizerPwmAndFreewheel->GetItem(frame->m_checkBoxFreeWheelAlwaysOn), nullptr);

    ASSERT_NE(frame->fgSizerBrakeLimit, nullptr);
    // Exactly the brake-limit label and its spin control, with nothing else.
    EXPECT_EQ(frame->fgSizerBrakeLimit->GetItemCount(), 2u);
    EXPECT_NE(frame->fgSizerBrakeLimit->GetItem(frame->m_staticTextBrakeSpeed), nullptr);
    EXPECT_NE(frame->fgSizerBrakeLimit->GetItem(frame->m_spinCtrlBrakeLimit), nullptr);
}

// The layout differences between the two builds on this page.
TEST_P(GeneralPage, LayoutDiffersByLanguageAsDescribed)
{
    // The expected values below switch on the build: each pair reads German first, then English.
    const bool de = lang() == Language::German;

    // The per-cell label's containing sizer must be a flex grid; any other sizer makes the cast
    // yield null and the assert stop the test.
    auto* perCell = dynamic_cast<wxFlexGridSizer*>(frame->m_staticTextPerCell->GetContainingSizer());
    ASSERT_NE(perCell, nullptr);
    // With the same three items, English uses two columns, so the spacer wraps to a second row;
    // German uses three, keeping text, choice and spacer on one row.
    EXPECT_EQ(perCell->GetCols(), de ? 3 : 2);
    EXPECT_EQ(perCell->GetItemCount(), 3u);  // text, choice, 10x0 spacer
    // The spacer is the third item in both builds.
    ASSERT_TRUE(perCell->GetItem(2)->IsSpacer());
    EXPECT_EQ(perCell->GetItem(2)->GetMinSize(), wxSize(10, 0));

    // The sizer item, not the window, carries proportion and flags.
    wxSizerItem* status = frame->m_textCtrlStatus->GetContainingSizer()->GetItem(frame->m_textCtrlStatus);
    ASSERT_NE(status, nullptr);
    // Proportion 1 lets the English status text take spare room along its sizer; German keeps 0,
    // and its row sets a minimum height of 150 rather than 100.
    EXPECT_EQ(status->GetProportion(), de ? 0 : 1);
    // Both builds expand it across the sizer.
    EXPECT_TRUE(status->GetFlag() & wxEXPAND);

    // The row that holds m_staticText68 and m_buttonSpinUp.
    auto* spinUpRow = dynamic_cast<wxFlexGridSizer*>(frame->m_staticText68->GetContainingSizer());
    ASSERT_NE(spinUpRow, nullptr);
    // English has three columns holding text, a 19x0 spacer and the button; German has four
    // columns holding only text and button, so its single row leaves two cells empty.
    EXPECT_EQ(spinUpRow->GetCols(), de ? 4 : 3);
    // ASSERT, because the index checks below depend on the count.
    ASSERT_EQ(spinUpRow->GetItemCount(), de ? 2u : 3u);
    if (!de) {
        ASSERT_TRUE(spinUpRow->GetItem(1)->IsSpacer());
        EXPECT_EQ(spinUpRow->GetItem(1)->GetMinSize(), wxSize(19, 0));
    }
    // The button is the last item in either build: index 2 in English, 1 in German.
    EXPECT_EQ(spinUpRow->GetItem(spinUpRow->GetItemCount() - 1)->GetWindow(), frame->m_buttonSpinUp);
}

// The type label has a fixed width of 30 that grows to its text where the
// font needs more, so the label is never cut off.
TEST_P(GeneralPage, TypeLabelHasAFixedWidthThatHoldsItsText)
{
    // The width is read back and then required to meet every bound, so the test holds for any
    // font.
    wxStaticText* label = frame->m_staticText97;
    const int width = label->GetMinSize().x;
    // Max and min both pin the width, while -1 leaves the height free.
    EXPECT_EQ(label->GetMaxSize(), wxSize(width, -1));
    EXPECT_EQ(label->GetMinSize(), wxSize(width, -1));
    EXPECT_GE(width, 30);
    // Worked case: a label measuring 26 pixels keeps width 30; one measuring 34 needs width 34.
    EXPECT_GE(width, label->GetTextExtent(label->GetLabel()).x);
    // The laid-out width equals the fixed width, neither squeezed nor stretched by its sizer.
    EXPECT_EQ(label->GetSize().x, width);
}

// GTK cannot draw a spin control narrower than its natural width; the form
// keeps every spin control at least that wide (the harness fails the test on
// the criticals GTK reports otherwise).
TEST_P(GeneralPage, SpinControlsAreAtLeastAsWideAsGtkDrawsThem)
{
    // All nine spin controls from the table; the streamed value tells which one failed.
    for (wxSpinCtrl* spin : {frame->m_spinCtrlStartPwmFreq, frame->m_spinCtrlPwmFreq, frame->m_spinCtrlPwmMin,
                             frame->m_spinCtrlPwmMax, frame->m_spinCtrlThrRespStart, frame->m_spinCtrlThrRespRun,
                             frame->m_spinCtrlThrRespFade, frame->m_spinCtrlBrakeStrength,
                             frame->m_spinCtrlBrakeLimit})
        EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x) << spin->GetValue();
}

// Runs every GeneralPage test for both languages, so each check above meets the English and the
// German build.
INSTANTIATE_FOR_BOTH_LANGUAGES(GeneralPage);

}  // namespace
