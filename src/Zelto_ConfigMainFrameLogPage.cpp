// The Log and Alarms page: event counters, logged peak values, capacity,
// battery resistance and last error; Reset and Clear, which reach the record
// with the next controls-to-record run. The conversions are in core/LogValues.
#include <iterator>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "LogValues.h"
#include "Zelto_ConfigMainFrame.h"

namespace {

using TextMember = wxTextCtrl* PageLogControls::*;

// The counter texts, in the order of kEventCounters.
constexpr TextMember kCounterTexts[kEventCounterCount] = {
    &PageLogControls::m_textCtrlRxFails,        &PageLogControls::m_textCtrlOvertemp,
    &PageLogControls::m_textCtrlOverCurrents,   &PageLogControls::m_textCtrlBrownOutResets,
    &PageLogControls::m_textCtrlBattLows,       &PageLogControls::m_textCtrlOverSpeeds,
    &PageLogControls::m_textCtrlSyncLostPrev,   &PageLogControls::m_textCtrlOvrVolts,
};

// Links one log pair to the min and max text members of the page. emptiedByReset tells Reset
// whether to blank them.
struct PairTexts {
    LogPair pair;
    TextMember min;
    TextMember max;
    bool emptiedByReset;
};

// The minimum/maximum texts of the log grid, in the order the page fills them.
constexpr PairTexts kPairTexts[] = {
    {.pair = LOG_BEC_VOLTAGE,
     .min = &PageLogControls::m_textCtrlBECSpgMin,
     .max = &PageLogControls::m_textCtrlBECSpgMax,
     .emptiedByReset = true},
    {.pair = LOG_BEC_TEMP,
     .min = &PageLogControls::m_textCtrlTempBecMin,
     .max = &PageLogControls::m_textCtrlTempBecMax,
     .emptiedByReset = false},
    {.pair = LOG_BATT_VOLTAGE,
     .min = &PageLogControls::m_textCtrlBatSpgMin,
     .max = &PageLogControls::m_textCtrlBatSpgMax,
     .emptiedByReset = true},
    {.pair = LOG_SPEED,
     .min = &PageLogControls::m_textCtrlFreqMin,
     .max = &PageLogControls::m_textCtrlFreqMax,
     .emptiedByReset = true},
    {.pair = LOG_SETPOINT,
     .min = &PageLogControls::m_textCtrlSetpointMin,
     .max = &PageLogControls::m_textCtrlSetpointMax,
     .emptiedByReset = true},
    {.pair = LOG_PWM,
     .min = &PageLogControls::m_textCtrlPwmMin,
     .max = &PageLogControls::m_textCtrlPwmMax,
     .emptiedByReset = true},
    {.pair = LOG_TEMP_AMP,
     .min = &PageLogControls::m_textCtrlTempAmpMin,
     .max = &PageLogControls::m_textCtrlTempAmpMax,
     .emptiedByReset = true},
    {.pair = LOG_CURRENT,
     .min = &PageLogControls::m_textCtrlCurPrimMin,
     .max = &PageLogControls::m_textCtrlCurPrimMax,
     .emptiedByReset = true},
};
// The table must have exactly one row per log pair, so adding a pair without its texts stops the
// build.
static_assert(std::size(kPairTexts) == kLogPairCount, "every pair has its texts");

// ChangeValue fills the box without a text event. The string's size is passed, so the UTF-8
// conversion doesn't depend on a terminator.
void ShowText(wxTextCtrl* text, const std::string& value) { text->ChangeValue(wxString::FromUTF8(value.data(), value.size())); }

}  // namespace

void Zelto_ConfigMainFrame::CopyLogValuesToWidgets()
{
    // The frame is a PageLogControls, so the tables' member pointers can be applied to it.
    PageLogControls& page = *this;
    const bool becVoltageEnabled = m_textCtrlBecVoltage->IsThisEnabled();
    // Shows the record with pending Reset and Clear applied. Units and empty rows depend on the
    // firmware version, BEC state, speed unit choice and language.
    const LogDisplay shown = MakeLogDisplay(LogRecordShown(), m_FW_FileheaderTarget.FW_Version, becVoltageEnabled,
                                            m_choiceFreqSi->GetSelection(), m_lang);

    for (int i = 0; i < kEventCounterCount; ++i)
        ShowText(page.*kCounterTexts[i], shown.counters[i]);

    // The BEC temperature row (its texts are empty while it is inactive).
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_staticTextBECTemp, m_textCtrlTempBecMin,
                                                        m_textCtrlTempBecMax})
        w->Enable(shown.becTempRowActive);
    // An active row shows the BEC temperature and voltage boxes; an inactive one only greys the
    // BEC voltage label.
    if (shown.becTempRowActive) {
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_textCtrlTempBecMin, m_textCtrlTempBecMax,
                                                            m_textCtrlBECSpgMin, m_textCtrlBECSpgMax})
            w->Show(true);
    } else {
        m_staticTextBECVoltage->Enable(false);
    }

    // Each pair's min and max are looked up by the pair index in the table, not by the table's
    // order.
    for (const PairTexts& p : kPairTexts) {
        ShowText(page.*p.min, shown.pairs[p.pair].min);
        ShowText(page.*p.max, shown.pairs[p.pair].max);
    }
    ShowText(m_textCtrlmAhPrim, shown.capacity);
    ShowText(m_textCtrlAccuRi, shown.accuRi);
    m_textCtrlLastErrorCode->ChangeValue(shown.lastError);
}

// Only counters marked writtenBack are stored. Text that CounterFromText can't parse leaves the
// field in Config unchanged.
void Zelto_ConfigMainFrame::CopyLogCountersToConfig()
{
    PageLogControls& page = *this;
    for (int i = 0; i < kEventCounterCount; ++i) {
        if (!kEventCounters[i].writtenBack)
            continue;
        if (const std::optional<uint8_t> value = CounterFromText((page.*kCounterTexts[i])->GetValue().utf8_string()))
            Config.*kEventCounters[i].field = *value;
    }
}

EEConfig Zelto_ConfigMainFrame::LogRecordShown() const
{
    // A copy is used, so Reset and Clear change only what is shown until the record is written
    // from the controls.
    EEConfig shown = Config;
    mapping::ApplyLogActions(m_mapModel, shown);
    return shown;
}

void Zelto_ConfigMainFrame::ShowLogSpeed()
{
    // Redraws just the speed pair, in the unit now selected.
    const MinMaxText speed = SpeedText(LogRecordShown(), m_choiceFreqSi->GetSelection());
    ShowText(m_textCtrlFreqMin, speed.min);
    ShowText(m_textCtrlFreqMax, speed.max);
}

void Zelto_ConfigMainFrame::onChoiceRpmSi(wxCommandEvent&)
{
    if (WorkerMayTouchRecord()) {
        // Refused: the choice shows the unit of the speeds shown.
        PutModelIntoControl(mapping::Ctl::FreqSi);
        return;
    }
    // The new unit goes into the model before the speeds are redrawn.
    TakeModelFromControls();  // the unit the speeds are shown in
    ShowLogSpeed();
}

void Zelto_ConfigMainFrame::onButtonResetClicked(wxCommandEvent&)
{
    if (WorkerMayTouchRecord())
        return;
    PageLogControls& page = *this;
    // The BEC temperature pair is the only one Reset leaves visible. Reset doesn't touch the
    // counters.
    for (const PairTexts& p : kPairTexts) {
        if (p.emptiedByReset) {
            (page.*p.min)->ChangeValue(wxString());
            (page.*p.max)->ChangeValue(wxString());
        }
    }
    m_textCtrlmAhPrim->ChangeValue(wxString());
    m_textCtrlLastErrorCode->ChangeValue(wxString());
    // Recording the press in the model makes LogRecordShown and later copies apply the reset.
    ChangeModel([](mapping::Controls& ui) { ui.Press(mapping::Ctl::LogReset); });
}

void Zelto_ConfigMainFrame::OnButtonClearClicked(wxCommandEvent&)
{
    if (WorkerMayTouchRecord())
        return;
    // The press is recorded first; then every counter marked cleared shows 0.
    ChangeModel([](mapping::Controls& ui) { ui.Press(mapping::Ctl::LogClear); });
    PageLogControls& page = *this;
    for (int i = 0; i < kEventCounterCount; ++i)
        if (kEventCounters[i].cleared)
            ShowText(page.*kCounterTexts[i], "0");
}
