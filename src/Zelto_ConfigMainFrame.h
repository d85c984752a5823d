// Main window logic of the configuration tool: the form MainFrame with the
// worker thread of RThread. Holds what the window's logic shares: the worker
// command and its result, the link's baud rate, the progress, the record
// being edited, the two headers read from the ESC and the preset tables.
//
// Threads: one worker at a time runs one command (StartThreadJob) on copies
// and reports by posting events; it touches no member of the window. What it
// read comes back by value with its thread-end event, and the GUI thread
// applies it there. The window's command state is one value, m_stage: from
// a command's start until its outcome is applied it is not Idle,
// WorkerMayTouchRecord() is true, and every GUI action that would change the
// record, the headers or the identity texts does nothing (the outcome would
// replace them). The controls that start or stop a command follow from the
// stage in one place (ApplyCommandControls).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include <wx/statbmp.h>

#include "Boot_Header.h"
#include "CloseGuard.h"
#include "CommandControls.h"
#include "ConfigFile.h"
#include "ConnectClickGuard.h"
#include "ConfigWorker.h"
#include "FileChooser.h"
#include "FW_Header.h"
#include "Gates.h"
#include "Language.h"
#include "MainFrame.h"
#include "PresetTables.h"
#include "Presets.h"
#include "RThread.h"
#include "SettingsMapping.h"
#include "SpinUpModel.h"
#include "VexaConfig.h"
#include "types.h"

// Ids of the worker's events (all of one event type private to the window).
enum WorkerEvent_t {
    SER_ERR_EVT = 1,
    THREAD_END_EVT = 2,
    GAUGE_PROCESS_UPD_EVT = 5,
};

class Zelto_ConfigMainFrame : public MainFrame, public RThread {
public:
    explicit Zelto_ConfigMainFrame(wxWindow* parent, Language lang = ProgramLanguage());
    ~Zelto_ConfigMainFrame() override;

    // Ends the worker (see EndWorker) before the window is scheduled for
    // deletion, so that no worker runs while the window is torn down.
    bool Destroy() override;

    // Posts a gauge event (0 to 100) for the latest command; the gauge event
    // handler stores and shows it. A worker reports through its bridge, which
    // tags its events with its own command.
    void SetGaugeProcessValue(int percent);

protected:
    void OnMenuAbout(wxCommandEvent& event) override;

    // Worker events, bound at run time (ConnectEvents).
    void OnShowErrorSerialEvent(wxCommandEvent& event);
    void OnThreadEndEvent(wxCommandEvent& event);
    void OnProcessGaugeEvent(wxCommandEvent& event);

    // The GUI's reaction to a result of the current command: the ESC's answer
    // to a login (REACTION_FROM_TARGET) or the command's final result. Called
    // by OnThreadEndEvent only for an event of the latest command and only
    // while m_Command is DONE; act on result, not on m_CommandResult, which a
    // connect's worker may already have overwritten.
    virtual void OnCommandResult(ComResult_t result);

    // Spin-up model and calculator.

    // Runs the step model on m_spinup_step, shows the run-up time on
    // m_buttonSpinUp ("1.0 sec.") and returns the step index reached.
    int EvaluateSpinUp(int start, int run, int fade, int range, float period);
    // EvaluateSpinUp with the throttle-response spins, the stick range and
    // the time per step (50 ms with a governor, else the pulse period).
    void EvalSpinUp();
    // Runs the calculator dialog with the window's values; OK takes Start,
    // Run and Fade back and selects the user-defined throttle response.
    void OpenSpinUpCalculator();
    void OnSpinCtrlThrRespStartUpdated(wxSpinEvent& event) override;
    void OnSpinCtrlThrottleRespRunUpdated(wxSpinEvent& event) override;
    void OnSpinCtrlThrottleRespExpoUpdated(wxSpinEvent& event) override;
    void OnShowSpinUpClicked(wxCommandEvent& event) override;

    // Identification and compatibility gates.

    // Log page.
    // Clear zeroes the event counters but OverVoltages, Reset starts a new
    // peak-value log (texts now, the record with the next controls-to-record
    // run); the unit choice redisplays the speed pair. They do nothing while a
    // worker may touch the record.
    void OnButtonClearClicked(wxCommandEvent& event) override;
    void onButtonResetClicked(wxCommandEvent& event) override;
    void onChoiceRpmSi(wxCommandEvent& event) override;

    // Setting-page handlers.
    // Battery type and cut-off (General page).
    void OnRadioButtonAccuNixxClicked(wxCommandEvent& event) override;
    void OnRadioButtonLiPoClicked(wxCommandEvent& event) override;
    void OnRadioButtonLiFeClicked(wxCommandEvent& event) override;
    void OnRadioButtonAccuCustomClicked(wxCommandEvent& event) override;
    void OnRadioBoxPowerCutClicked(wxCommandEvent& event) override;
    void OnCheckBoxFixedVoltageClicked(wxCommandEvent& event) override;
    // Motor drive, brake, start power and BEC (General page).
    void OnRadioBoxBrakeClicked(wxCommandEvent& event) override;
    void OnCheckBoxFreewheelClicked(wxCommandEvent& event) override;
    // Also run by the record-to-controls copy, with an empty event.
    void OnCheckBoxAutotimingClicked(wxCommandEvent& event) override;
    void OnChoiceTimingSelected(wxCommandEvent& event) override;
    void OnSpinCtrlPwmFreqUpdated(wxSpinEvent& event) override;
    void OnSpinCtrlMinStartPwmUpdated(wxSpinEvent& event) override;
    void OnSpinCtrlMaxStartPwmUpdated(wxSpinEvent& event) override;
    void OnChoiceStartupBehave(wxCommandEvent& event) override;
    void onBecSlider(wxScrollEvent& event) override;
    // Governor, gear, RPM calculator and stick values (Special page).
    // OnRadioBoxRpmClicked is also run by the record-to-controls copy.
    void OnRadioBoxRpmClicked(wxCommandEvent& event) override;
    void onGovStoreTeachedInClicked(wxCommandEvent& event) override;
    void OnTextCtrlMotConstUpdated(wxCommandEvent& event) override;
    void OnGearRatioChanged(wxSpinEvent& event) override;
    void OnButtonRpmCalcClicked(wxCommandEvent& event) override;
    void OnSpinCtrlStZeroUpdated(wxSpinEvent& event) override;
    void OnSpinCtrlRangeUpdated(wxSpinEvent& event) override;
    void OnCheckBoxRevClicked(wxCommandEvent& event) override;
    // Current, telemetry, signal input and lock (Advanced page).
    void OnTorqueTypeChoice(wxCommandEvent& event) override;
    void OnChoiceTeleType(wxCommandEvent& event) override;
    void OnSpinCtrlIOffsetFractUpdated(wxSpinEvent& event) override;
    void OnSpinCtrlIGainUpdated(wxSpinEvent& event) override;
    void OnSigInTypeChoice(wxCommandEvent& event) override;
    void OnCheckBoxLockSetupClicked(wxCommandEvent& event) override;
    // Current calibration (Log and Alarms page).
    void onButtonCalibrateToMinimumClicked(wxCommandEvent& event) override;

    // Settings mapping. Move the whole record into the controls (after a
    // connect, a Read, a file load and a mode preset) and the controls into
    // the record (before a Write or Save; the record then carries its end
    // marker). GUI thread only; they do nothing while WorkerMayTouchRecord().
    void CopyValuesToWidgets();
    void CopyWidgetValuesToConfig();

    // Device commands and results.

    // Connect, or Abort while a connect runs (before or after the ESC's
    // answer): the connect ends as failed and no new one starts by itself.
    void OnButtonConnectClicked(wxCommandEvent& event) override;
    void OnButtonReadClicked(wxCommandEvent& event) override;
    void OnButtonWriteClicked(wxCommandEvent& event) override;
    void OnMenuExitClicked(wxCommandEvent& event) override;
    // Opens the interface dialog; asks for the data usage agreement first
    // while there is no "comm.cfg".
    void OnMenuConnection(wxCommandEvent& event) override;

    // Configuration files.
    void OnMenuLoadClicked(wxCommandEvent& event) override;
    void OnMenuSaveClicked(wxCommandEvent& event) override;
    // The load dialog and the load of a raw or Intel HEX file into Config;
    // a file that is not good changes nothing.
    void FileOpen(wxCommandEvent& event);
    // The save dialog and the save of Config; the old file stays unless the
    // new one is complete.
    void FileSave(wxCommandEvent& event);

    // Operating-mode and RC-system presets. A mode chosen on the radio asks
    // and applies its preset (with no mode programmed yet, after the
    // RC-system dialog); a throttle-response item loads its preset spins.
    void OnRadioModeChanged(wxCommandEvent& event) override;
    void OnChoiceThrRespSelected(wxCommandEvent& event) override;

private:
    friend class ConfigWindowProbe;  // tests

    // True from the start of a command until its outcome is applied: the
    // outcome may replace Config, the headers and the identity texts. GUI
    // actions that change them do nothing then.
    bool WorkerMayTouchRecord() const { return m_stage != CommandStage::Idle; }

    // The command controls as the stage and the last outcomes decide them,
    // and their application to the buttons and the File menu: the one place
    // that enables, disables and labels them.
    ConfigControls CurrentControls() const;
    void ApplyCommandControls();

    // Starts LOGIN_TARGET, READ_EEPROM or WRITE_EEPROM on a new worker thread
    // and sets the stage. False (nothing started) for another command or
    // while a command's outcome is pending: a worker is only ever joined after
    // its outcome has arrived, so the join does not wait.
    bool StartThreadJob(int command);
    // Starts a connect: rate 9600, status "waiting", Connect reads "Abort".
    void StartConnect();
    // Applies a finished command's outcome, then reacts to its result.
    void ApplyOutcome(const WorkerOutcome& outcome);

    Language m_lang;

    // Forwards one command's reports to the window as posted events, each
    // tagged with the command's number.
    class WorkerBridge : public WorkerEvents {
    public:
        WorkerBridge(Zelto_ConfigMainFrame& frame, long number) : m_frame(frame), m_number(number) {}
        void SetGaugeProcessValue(int percent) override;
        void PostSerialError(const std::wstring& reason) override;
        void PostEarlyAnswer() override;
        void PostThreadEnd(const WorkerOutcome& outcome) override;

    private:
        Zelto_ConfigMainFrame& m_frame;
        const long m_number;
    };

    wxThread::ExitCode Entry() override;
    // Worker thread: runs the request copied at the start, returns its result.
    int DoStateMachine(const WorkerRequest& request);
    void ConnectEvents();
    // Posts a copy of one of the static worker events with its payload and
    // the number of the command it belongs to.
    void PostWorkerEvent(int id, int value, long number, const wxString& text = wxString());

    void DisplayAllSettings(bool val);
    void EnableAllPanels(bool enable);

    std::atomic<ComCommand_t> m_Command{DONE};
    // Closing while the record is written: a box, and the window stays open.
    CloseGuard m_closeGuard;
    std::atomic<ComResult_t> m_CommandResult{NO_RESULT};
    std::atomic<uint32_t> m_Baud{9600};
    wxStaticBitmap* m_bitmapLogo = nullptr;
    std::atomic<int32_t> m_gaugeValue{0};
    bool m_FixedBattCapEna = false;
    uint16_t m_spinup_step[kSpinUpTableSize] = {};
    wchar_t m_StringSW_Version[kSwVersionTextLength] = {};
    wchar_t m_StringSerial[kSerialTextLength] = {};
    wchar_t m_TypeStr[40] = {};
    int32_t m_orig_Mode_selection = 0;
    SpinUpTripple_t SpinUpChoicesCompare[kSpinUpPresetCount] = {};
    GovernorSet_t GovernorSetP[kGovernorPresetCount] = {};
    uint8_t GovernorSetI[kGovernorPresetCount] = {};
    uint8_t TargetSpecificUserPGain = 0;
    uint8_t TargetSpecificUserIGain = 0;
    EEConfig Config = {};
    int32_t m_reservedTeleType = -1;
    Boot_Header_t m_HW_Fileheader = {};
    FW_Header_t m_FW_FileheaderTarget = {};

    // Worker bookkeeping (GUI thread only).
    CommandStage m_stage = CommandStage::Idle;
    // What the last outcomes left for the controls while no command runs.
    ConfigIdleFacts m_idle;
    // Which clicks on Connect count: not a late one, nor the second of a double click.
    ConnectClickGuard m_connectClickGuard;
    // Number of the latest command started; every worker event carries the
    // number of its command.
    std::atomic<long> m_commandNumber{0};
    // The request of the command about to start, copied by its worker.
    WorkerRequest m_request;
    // A thread end that arrived while the port-error box was open; handled
    // after the box, so that the failure reaction follows the box.
    bool m_portErrorBoxOpen = false;
    std::optional<WorkerOutcome> m_deferredOutcome;

    // Spin-up model and calculator.

    // Identification and compatibility gates. GUI thread only, never while
    // WorkerMayTouchRecord(): they read Config and the headers.
    friend class GatesProbe;  // tests
    // The model text for FW_Type `type` and the family key `variant`
    // (FW_Variant with bits 16 to 19 cleared). Sets the current-limit range,
    // switches the BEC controls and sets the governor preset numbers as the
    // model asks; notifies the user of a model it does not know.
    wxString GetTypeString(unsigned type, unsigned variant);
    void ShowUpdateNotification();
    // Switches the controls of the ESC's BEC (receiver supply) on or off.
    void EnableBecSettings(bool ena);
    // The record read from the ESC is plausible.
    bool CheckDataConsistency();
    // Enables the telemetry alarms the protocol and the firmware support (the
    // others disabled) and shows the address row where it applies.
    void EnableTelemetryAlarms();
    // Shows the telemetry address row and gives it its room on the page.
    void ShowTeleAddressRow();
    // Enables the telemetry alarms the protocol and the firmware support, then
    // gates the data set and firmware: false after an error box.
    bool CheckCompat();
    // After a record was read from the ESC (afterConnect: by a connect, else
    // by Read): when the record's data set or the firmware does not suit this
    // tool, warns and closes the window with force (the program ends). True
    // when it did.
    bool WarnAndCloseIfUnsuitable(bool afterConnect);

    // Log page.
    // Record to controls, the Log page's step of CopyValuesToWidgets: event
    // counters, peak values in their units, consumed capacity, battery
    // resistance, last-error text and the BEC temperature row's enabling
    // (from the firmware version and the BEC voltage text's own enabled
    // state, so the BEC voltage text must be set before). Run only while no
    // command is active.
    void CopyLogValuesToWidgets();
    // Controls to record, the Log page's step of CopyWidgetValuesToConfig:
    // the five written-back counters (a text without a number keeps its
    // counter).
    void CopyLogCountersToConfig();
    // The speed pair in the selected unit.
    void ShowLogSpeed();
    // The record as the Log page shows it: with Reset and Clear pressed since
    // it was shown.
    EEConfig LogRecordShown() const;

    // Setting-page handlers.
    friend class HandlersProbe;  // tests
    // The second channel's controls (ID, function, stick range and zero)
    // switched on or off.
    void EnableMultiChannelFunc();
    void DisableMultiChannelFunc();

    // Settings mapping.
    friend class MappingProbe;  // tests
    class MappingBridge;
    // Runs one direction of the mapping over Config and the controls.
    void RunMapping(void (*direction)(mapping::MappingContext&));
    // The control that shows a mapped value.
    wxWindow* MappedControl(mapping::Ctl id);
    // The model of the mapped controls into the real ones (only what differs
    // changes, raising no event) and back.
    void PutModelIntoControls();
    void PutModelIntoControl(mapping::Ctl id);
    void TakeModelFromControls();
    mapping::MappingState CurrentMappingState() const;
    // A user's input on control id: its rule runs on the model of the
    // controls, the window shows the result. An input whose rule reads the
    // record or the headers is refused while the worker may touch them: the
    // control goes back to what it showed.
    mapping::InputEffect UserInput(mapping::Ctl id, bool readsRecord = false);
    // A change of the controls made on their model.
    void ChangeModel(const std::function<void(mapping::Controls&)>& change);
    // Values, ranges and what the last record-to-controls run held.
    mapping::Controls m_mapModel;

    // Device commands and results.
    // Status colours of both status boxes.
    enum class StatusColour { Connected, Waiting, Failure };
    void SetStatusColour(StatusColour colour);
    // Clears a status box, then writes text into it.
    static void WriteStatus(wxTextCtrl* box, const wchar_t* text);
    // Reactions of OnCommandResult.
    void OnConnectDone();
    void OnReadDone();
    // A connect that failed (the ESC shown before is cleared), a Read or
    // Write that failed, a refused write.
    void OnConnectFailed();
    void OnTransferFailed(const wchar_t* statusText);
    // After a failure: no ESC logged in, Read and Write off with the pages.
    void NothingConnected();
    void OnWriteRefused();
    // The record just read is shown but may not be written back; statusText
    // replaces the status text of a record read from the ESC.
    void ShowInconsistent(const wchar_t* smallText, const wchar_t* statusText = nullptr);

    // Configuration files.
    friend class FilesProbe;  // tests
    // Runs the fixed commands "./read.ini" and "./write.ini".
    LocalCommandRunner m_runLocalCommand = RunLocalCommand;
    // Asks for the file to load or save.
    FileChooser m_chooseFile = ChooseInFileDialog;
    // The box after a failed load or save.
    void ShowFileFailure(const wxString& path, const ConfigFileError& error, bool saving);

    // Operating-mode and RC-system presets. GUI thread only, never while
    // WorkerMayTouchRecord(): they read and write Config.
    friend class PresetsProbe;  // tests
    // The preset tables and numbers and the headers the record presets read.
    presets::PresetSource CurrentPresetSource() const;
    void SetCommonHeliSettings();
    void SetCommonPlaneSettings();
    void SetupSetDefaultMode();
    // Asks (only Yes goes on), shows the mode's hint, writes the preset of
    // mode sel into Config and shows the record in the controls. True when
    // the preset was applied.
    bool PerformModeSwitch(int sel);
    // Puts the mode radio back to the record's mode (never to no item).
    void RestoreModeSelection();
    // The RC system's stick values and telemetry protocol into the controls
    // for the mode group of mode; the Others box for "Others" or no choice.
    void ApplyRcSystemPreset(int system, int mode);
};
