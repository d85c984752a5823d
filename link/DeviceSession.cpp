/*
 * Runs the connect as a fixed chain of ComThread calls: login, baud change, hardware header,
 * firmware header, then, on the plan's choice, a firmware check and a record read. Each step
 * either fills the outcome and reports through stepDone, or stops with that step's error code. The
 * flags and result therefore show how far the connect got.
 */
#include "DeviceSession.h"

namespace {

// An unset stepDone hook is skipped.
void Report(const ConnectPlan& plan, ConnectStep step)
{
    if (plan.stepDone)
        plan.stepDone(step);
}

}  // namespace

ConnectOutcome RunConnect(ComThread& com, const ConnectPlan& plan)
{
    ConnectOutcome out;
    const ComResult_t login = com.Login();
    if (login != LOGIN_TARGET_DONE) {
        out.result = login == LOGIN_TARGET_ABORT ? LOGIN_TARGET_ABORT : LOGIN_TARGET_ERROR;
        return out;
    }
    out.answered = true;
    if (plan.answered)
        plan.answered();

    // A failed baud change leaves both sides at the rate the port was opened with.
    const int baud = com.ChangeBaudTarget();
    // A rate of zero or less falls back to com.Baud, the opening rate.
    out.baud = baud > 0 ? uint32_t(baud) : com.Baud;
    // Checked before LoggedIn is reported; answered is already true here.
    if (com.Fault() != LineFault::None) {
        out.result = LOGIN_TARGET_ERROR;
        return out;
    }
    Report(plan, ConnectStep::LoggedIn);

    // The link reports _DONE only for a header that came whole.
    Boot_Header_t hw{};
    if (com.ReadHwInfo(&hw) != READ_TARGET_HW_INFO_DONE) {
        out.result = READ_TARGET_HW_INFO_ERROR;
        return out;
    }
    Report(plan, ConnectStep::HwHeader);
    FW_Header_t fw{};
    if (com.ReadFwInfo(&fw) != READ_TARGET_FW_INFO_DONE) {
        out.result = READ_TARGET_FW_INFO_ERROR;
        return out;
    }
    // Both headers are copied into the outcome only once both were read.
    out.headers = true;
    out.hw = hw;
    out.fw = fw;
    Report(plan, ConnectStep::FwHeader);

    // An unset afterHeaders hook means Done, so neither the check nor the record read runs.
    out.after = plan.afterHeaders ? plan.afterHeaders(hw, fw) : AfterHeaders::Done;
    if (out.after == AfterHeaders::CheckFirmwareAndRead) {
        if (com.CheckFirmwareInitEE() != CHECK_FIRMWARE_INIT_EE_DONE) {
            out.result = CHECK_FIRMWARE_INIT_EE_ERROR;
            return out;
        }
        Report(plan, ConnectStep::FirmwareCheck);
    }
    // ReadRecord and CheckFirmwareAndRead both read the record; only the latter runs the check
    // first.
    if (out.after != AfterHeaders::Done) {
        EEConfig record{};
        if (com.ReadEeprom(&record) != READ_EEPROM_DONE) {
            out.result = READ_EEPROM_ERROR;
            return out;
        }
        out.haveRecord = true;
        out.record = record;
        Report(plan, ConnectStep::Record);
    }
    out.result = LOGIN_TARGET_DONE;
    return out;
}
