// The connect that both programs and escdriver make, in one place: log in
// while the ESC is powered up, agree the baud rate, read the boot-loader and
// firmware headers, and on request check for firmware and read the
// configuration record. Everything read comes back by value in the outcome.
#pragma once

#include <cstdint>
#include <functional>

#include "Boot_Header.h"
#include "ComThread.h"
#include "FW_Header.h"
#include "VexaConfig.h"
#include "types.h"

// What follows the firmware header.
enum class AfterHeaders {
    Done,                 // the connect ends with the headers
    ReadRecord,           // the record is read
    CheckFirmwareAndRead  // the firmware check, then the record
};

// The steps of a connect, as the hooks report them.
enum class ConnectStep { LoggedIn, HwHeader, FwHeader, FirmwareCheck, Record };

struct ConnectPlan {
    // Decides after both headers came whole; unset means Done.
    std::function<AfterHeaders(const Boot_Header_t&, const FW_Header_t&)> afterHeaders;
    // The ESC answered the login (before the baud change, which goes on).
    std::function<void()> answered;
    // A step succeeded; step is the one that just ended.
    std::function<void(ConnectStep step)> stepDone;
};

struct ConnectOutcome {
    // LOGIN_TARGET_DONE when every step of the plan succeeded; otherwise the
    // failed step's result: LOGIN_TARGET_ABORT (the abort flag ended the
    // wait), LOGIN_TARGET_ERROR, READ_TARGET_HW_INFO_ERROR,
    // READ_TARGET_FW_INFO_ERROR, CHECK_FIRMWARE_INIT_EE_ERROR (no firmware),
    // READ_EEPROM_ERROR.
    ComResult_t result = LOGIN_TARGET_ERROR;
    // The ESC answered the login.
    bool answered = false;
    // The rate both sides use after the baud change (the opening rate when
    // the ESC named none); 0 when the login failed.
    uint32_t baud = 0;
    // Both headers came whole. Only then do hw and fw hold them (otherwise
    // zero): no check is ever judged on a header cut short.
    bool headers = false;
    Boot_Header_t hw{};
    FW_Header_t fw{};
    // What the plan chose after the headers.
    AfterHeaders after = AfterHeaders::Done;
    // The record came whole (it is zero otherwise).
    bool haveRecord = false;
    EEConfig record{};
};

// Runs the connect on an open link. The plan's hooks run on the caller's
// thread, in the order of the steps. A line that does not fall quiet after
// the ESC's answer ends the connect there; com.Fault() tells so.
ConnectOutcome RunConnect(ComThread& com, const ConnectPlan& plan);
