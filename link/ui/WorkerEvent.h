// How a worker thread reports to its main window: it queues a copy of one of
// the program's static worker events, carrying its payload, and makes no
// virtual call on the window, whose destruction may already have begun.
#pragma once

#include <wx/event.h>

// The port-error box's text: the program's own, then the line that says why.
inline wxString PortErrorMessage(const wxString& text, const wxString& reason)
{
    return reason.empty() ? text : text + "\n" + reason;
}

// value travels in the event's integer, number (the command's number) in its
// extra long, text in its string.
inline void QueueWorkerEvent(wxEvtHandler& window, const wxCommandEvent& prototype, int value, long number,
                             const wxString& text = wxString())
{
    auto* event = static_cast<wxCommandEvent*>(prototype.Clone());
    event->SetInt(value);
    event->SetExtraLong(number);
    if (!text.empty())
        event->SetString(text);
    window.wxEvtHandler::QueueEvent(event);
}
