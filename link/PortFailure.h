// The line that tells the user why a port could not be opened and what to do,
// shown below the port-error box's own text. No window needed.
#pragma once

#include <string>

#include "ComThread.h"
#include "Language.h"
#include "PortFile.h"
#include "serial.h"

// The cause of a failed open as the user is told it: a port file without a
// usable name comes first, then the serial layer's cause.
ser_open_failure_t PortOpenFailure(PortFileStatus portFile, const ser_open_failure_t& open);

// One line: the port's name, the reason and what to do.
std::wstring PortFailureLine(const std::string& port, const ser_open_failure_t& failure, Language lang);

// One line on the fault of a command that failed on the line (the port's
// name, what the port received, what to do); empty for LineFault::None.
// record: the record that made a download fail, with its answer
// (UnexpectedAnswer, RecordNotAnswered, RecordError).
std::wstring LineFaultLine(const std::string& port, LineFault fault, Language lang, const RecordAnswer& record = {});

// An answer byte as the lines name it: 0x6E ('n'); one that is no printable
// ASCII character only in hex.
std::string AnswerByteText(unsigned char byte);

// The link's line on what made com's last command fail, if anything did.
inline std::wstring LineFaultLine(const std::string& port, const ComThread& com, Language lang)
{
    return LineFaultLine(port, com.Fault(), lang, com.FailedRecord());
}

// Opens com's port and returns ComOpen's result (1 when open); when the port
// does not open, events receive the line that says why (PostSerialError).
template <class Link, class Events>
int OpenPortOrReport(Link& com, const std::string& port, PortFileStatus portFile, Language lang, Events& events)
{
    const int opened = com.ComOpen();
    if (opened != 1)
        events.PostSerialError(PortFailureLine(port, PortOpenFailure(portFile, com.OpenFailure()), lang));
    return opened;
}
