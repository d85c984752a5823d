// The connect that every program makes the same way: log in while the ESC is
// powered up, then let the ESC choose the baud rate.
#pragma once

#include <atomic>
#include <functional>

#include "ComThread.h"

struct LoginOutcome {
    // LOGIN_TARGET_DONE, LOGIN_TARGET_ABORT (gAbortWorkerThread ended the
    // wait) or LOGIN_TARGET_ERROR.
    ComResult_t result;
    // The rate both sides use after the baud change; 0 when the login failed
    // or the ESC named no rate (both sides then keep the opening rate).
    int baud;
};

// Logs in on an open link and, once the ESC has answered, calls answered
// (before the baud change, which the caller need not wait for) and agrees
// the baud rate.
LoginOutcome LoginAndChangeBaud(ComThread& com, const std::function<void()>& answered = {});

// The login of a worker command: when the ESC answers, the command returns
// to DONE, the result becomes REACTION_FROM_TARGET and early() posts the
// early notice, so that the window may act while the baud change finishes.
// Returns the outcome with a failed or aborted login as LOGIN_TARGET_ERROR.
LoginOutcome WorkerLogin(ComThread& com, std::atomic<ComCommand_t>& command, std::atomic<ComResult_t>& result,
                         const std::function<void()>& early);
