// How a worker thread reports to its main window: it queues a copy of one of
// the program's static worker events, carrying its payload, and makes no
// virtual call on the window, whose destruction may already have begun.
#pragma once

#include <any>
#include <utility>

#include <wx/event.h>
#include <wx/textctrl.h>

#include "types.h"

// The port-error box's text: the program's own, then the line that says why.
inline wxString PortErrorMessage(const wxString& text, const wxString& reason)
{
    return reason.empty() ? text : text + "\n" + reason;
}

// The line that says why a command failed, below the window's own text in
// its status box; nothing when there is none.
inline void AppendReason(wxTextCtrl* status, const wxString& reason)
{
    if (reason.empty())
        return;
    const wxString shown = status->GetValue();
    status->AppendText(shown.empty() || shown.EndsWith("\n") ? reason : "\n" + reason);
    status->ShowPosition(0);  // the program's own text first; the reason below it
}

// A worker event that also carries a value (a command's outcome) by copy.
class WorkerPayloadEvent : public wxCommandEvent {
public:
    WorkerPayloadEvent(const wxCommandEvent& prototype, std::any payload)
        : wxCommandEvent(prototype), m_payload(std::move(payload))
    {
    }
    wxEvent* Clone() const override { return new WorkerPayloadEvent(*this); }
    const std::any& Payload() const { return m_payload; }

private:
    std::any m_payload;
};

// The value of type T that event carries, or null.
template <class T>
const T* PayloadOf(const wxEvent& event)
{
    const auto* carrier = dynamic_cast<const WorkerPayloadEvent*>(&event);
    return carrier ? std::any_cast<T>(&carrier->Payload()) : nullptr;
}

// value travels in the event's integer, number (the command's number) in its
// extra long, text in its string, payload (when given) by copy.
inline void QueueWorkerEvent(wxEvtHandler& window, const wxCommandEvent& prototype, int value, long number,
                             const wxString& text = wxString(), std::any payload = {})
{
    wxCommandEvent* event = payload.has_value() ? new WorkerPayloadEvent(prototype, std::move(payload))
                                                : static_cast<wxCommandEvent*>(prototype.Clone());
    event->SetInt(value);
    event->SetExtraLong(number);
    if (!text.empty())
        event->SetString(text);
    window.wxEvtHandler::QueueEvent(event);
}

// An event without an outcome is the ESC's answer to a login; only the
// running connect's counts (its number, while the connect still runs).
inline bool IsEarlyAnswerOf(const wxCommandEvent& event, long number, bool connectRunning)
{
    return event.GetInt() == REACTION_FROM_TARGET && event.GetExtraLong() == number && connectRunning;
}
