/*
 * Logs in over a ComThread, then agrees the baud rate. The answered hook fires only after a
 * successful login and before ChangeBaudTarget. WorkerLogin uses that hook to release a waiting
 * worker's shared command and result early.
 */
#include "Connect.h"

LoginOutcome LoginAndChangeBaud(ComThread& com, const std::function<void()>& answered)
{
    const ComResult_t login = com.Login();
    if (login != LOGIN_TARGET_DONE)
        return {login == LOGIN_TARGET_ABORT ? LOGIN_TARGET_ABORT : LOGIN_TARGET_ERROR, 0};
    if (answered)
        answered();
    const int baud = com.ChangeBaudTarget();
    // A baud of zero or less from the ESC is reported as 0.
    return {LOGIN_TARGET_DONE, baud > 0 ? baud : 0};
}

LoginOutcome WorkerLogin(ComThread& com, std::atomic<ComCommand_t>& command, std::atomic<ComResult_t>& result,
                         const std::function<void()>& early)
{
    LoginOutcome login = LoginAndChangeBaud(com, [&] {
        result = REACTION_FROM_TARGET;
        command = DONE;
        early();
    });
    // A worker does not tell an abort from an error.
    if (login.result != LOGIN_TARGET_DONE)
        login.result = LOGIN_TARGET_ERROR;
    return login;
}
