// The command state of a main window as one value, and the Connect button
// that follows from it. Both programs derive every control that starts or
// stops a command from their stage (CommandControls.h, UpdaterControls.h);
// nothing here needs a window.
#pragma once

enum class CommandStage {
    Idle,           // no command runs; the last outcome has been applied
    WaitingForEsc,  // a connect waits for the ESC's login announcement
    Connecting,     // the ESC has answered; baud change, headers, record
    Reading,        // a record read
    Writing,        // a record write: the link does not stop it
    Flashing,       // a firmware image download
    Ending,         // Abort was clicked: the command ends with its failure
};

enum class ConnectLabel { Connect, Reconnect, Abort };

// The program's text for label, among its three.
inline const wchar_t* ConnectLabelText(ConnectLabel label, const wchar_t* connect, const wchar_t* reconnect,
                                       const wchar_t* abort)
{
    return label == ConnectLabel::Abort ? abort : label == ConnectLabel::Reconnect ? reconnect : connect;
}

struct ConnectButton {
    ConnectLabel label;
    bool enabled;
};

// A click on Connect now stops the running command.
inline bool AbortsCommand(CommandStage stage)
{
    return stage == CommandStage::WaitingForEsc || stage == CommandStage::Connecting ||
           stage == CommandStage::Flashing;
}

// The Connect button in stage; idleLabel is what the last outcome left
// (Connect or Reconnect). While a command runs that cannot be stopped, and
// while an aborted one ends, it takes no click.
inline ConnectButton ConnectButtonFor(CommandStage stage, ConnectLabel idleLabel)
{
    if (stage == CommandStage::Idle)
        return {idleLabel, true};
    if (AbortsCommand(stage))
        return {ConnectLabel::Abort, true};
    if (stage == CommandStage::Ending)
        return {ConnectLabel::Connect, false};
    return {idleLabel, false};
}
