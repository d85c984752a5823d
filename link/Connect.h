// The connect that every program makes the same way: log in while the ESC is
// powered up, then let the ESC choose the baud rate.
#pragma once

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
